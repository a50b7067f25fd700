#pragma once
// The names of the chart images beside an HTML or Markdown report, so that
// each report's images are its own: "graphique-01-<tag>.png", with a tag
// fresh for each write. A new report's images then go in beside the earlier
// report's, which stays whole until the new report takes its place, and the
// images the earlier report linked are the ones to remove after. Writing the
// files is ReportDocument.h's business.

#include <string>
#include <string_view>
#include <vector>

namespace valembra {

// "graphique-01-<tag>.png" for the chart `index` (from 0).
std::string chartImageFileName(int index, std::string_view tag);

// A tag under which none of `count` images exists in `folder` yet.
std::string freshImageTag(const std::string& folder, int count);

// The names of the images in the folder linked as `folderLink` that the
// report `bytes` shows (an HTML image or a Markdown one), those named as the
// report names its images only (also without a tag, as they once were).
std::vector<std::string> linkedImageNames(std::string_view bytes, std::string_view folderLink);

// What stands at `path`, the link itself and not what it points to.
enum class EntryKind { Missing, Folder, SymbolicLink, Other };
EntryKind entryKind(const std::string& path);

}  // namespace valembra
