#pragma once
// XLSX and ODS files read into a Workbook (Workbook.h): the names of the
// sheets first, with whether each is hidden, then the cells of the sheets
// asked for, the "_xHHHH_" escapes of an XLSX file's texts read back
// (SheetText.h; OpenDocument has none, an ODS file's texts are plain). A
// formula cell counts as the value its file keeps for it, a truth value as
// "VRAI" or "FAUX", a date as its ISO text; a cell that holds an error, or a
// formula whose file keeps no result for it, refuses the workbook with its
// place. The parts are unpacked with libzip, their names compared without
// case, and their XML read with liborcus's parser, namespaces resolved as
// XML has them, straight into the cells, after a check of what that parser
// does not take safely (character references, unclosed sections, anything
// outside the root element). Whatever the bytes, reading ends with a
// workbook or a refusal, in time and memory that follow what is kept: every
// part unpacked counts, each time, against one limit, and so does every
// cell kept. What the sheets mean is the business of others.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Result.h"
#include "exchange/Workbook.h"

namespace valembra {

enum class WorkbookKind { Xlsx, Ods };

// The most the parts read from one workbook may take once unpacked, each
// part counted every time it is unpacked: several times what the workbook of
// the largest document takes (a sheet of comments full is about 100 MiB),
// and read in a few seconds whatever the parts hold. The export refuses a
// document whose workbook would take more (WorkbookWrite.h).
inline constexpr std::uint64_t largestUnpackedWorkbook = std::uint64_t{256} * 1024 * 1024;

// A workbook file opened on its bytes, which must outlive it: the names of
// its sheets, read without their cells, so that only the sheets wanted are
// read.
class WorkbookFile {
public:
    WorkbookFile(std::string_view bytes, WorkbookKind kind);
    ~WorkbookFile();
    WorkbookFile(const WorkbookFile&) = delete;
    WorkbookFile& operator=(const WorkbookFile&) = delete;

    // Whether the sheets' names were read, or what is wrong (ImportRefused).
    Result<void> opening() const;
    // The names of the sheets, in the file's order.
    const std::vector<std::string>& sheetNames() const;
    // Whether the sheet at `index` in sheetNames() is hidden.
    bool sheetHidden(std::size_t index) const;
    // The index of the first sheet that is not hidden: the one a
    // spreadsheet opens on. 0 when every sheet is hidden, or there is none.
    std::size_t firstVisibleSheet() const;
    // The sheets at `indexes` in sheetNames(), read into a workbook that
    // holds these sheets only, in the file's order. A sheet whose part an
    // earlier one was read from is a copy of it, its cells counted again.
    // Every read of the file counts against the same limits. A refusal
    // (ImportRefused) says in its detail what is wrong with the file.
    Result<Workbook> read(const std::vector<std::size_t>& indexes);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    WorkbookKind kind_;
    std::string refusal_;
    std::vector<std::string> names_;
    std::vector<bool> hidden_;  // by sheet, as names_
};

// Every sheet of the workbook.
Result<Workbook> readWorkbook(std::string_view bytes, WorkbookKind kind);

}  // namespace valembra
