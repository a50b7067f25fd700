#pragma once
// "Co&pier" and "C&oller": the whole of the page "Choix", "Critères" or
// "Commentaires" as a list of lines, and that list written back into the
// page in front, whichever page it came from. The derived pages take no
// part. The list itself (the application's page clipboard) is the caller's.

#include <string>
#include <vector>

#include "document/Document.h"

namespace valembra {

// Replaces `lines` by the page's lines: 62 names on "Choix", 62 name and
// coefficient pairs on "Critères", the comment lines on "Commentaires",
// nothing on the derived pages.
void copyPage(const Document& document, Page page, std::vector<std::string>& lines);

// Writes `lines` into the page from row 1 on ("Critères" takes them in pairs)
// or replaces the comments with them; lines that would fall below the last
// row are dropped.
void pastePage(Document& document, Page page, const std::vector<std::string>& lines);

}  // namespace valembra
