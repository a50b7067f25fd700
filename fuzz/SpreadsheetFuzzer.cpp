// Feeds arbitrary bytes to the spreadsheet readers. Read as a .vmb file, the
// document goes out as an XLSX and as an ODS workbook and must come back from
// each to the same bytes, whatever its texts hold (an ODS workbook refuses
// control characters, which ODF cannot hold). Read as a CSV file, it is
// a decision table: refused with a reason, or a document within the limits
// of the pages.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/PageFormat.h"
#include "document/VmbFormat.h"
#include "exchange/CsvRead.h"
#include "exchange/DecisionTable.h"
#include "exchange/DocumentSheets.h"
#include "exchange/WorkbookRead.h"
#include "exchange/WorkbookWrite.h"

using namespace valembra;

namespace {

void fail(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Document document = readVmb(bytes);
    const std::string saved = writeVmb(document);
    for (WorkbookKind kind : {WorkbookKind::Xlsx, WorkbookKind::Ods}) {
        const Result<std::string> written = writeReadableWorkbook(document, kind, ',');
        if (!written) {
            // An .ods workbook holds no control character; any other refusal
            // would be a document larger than the bytes read can make.
            if (kind == WorkbookKind::Ods &&
                written.reason().detail.find("ne peut pas tenir le caractère") !=
                    std::string::npos) {
                continue;
            }
            fail("a workbook of ours is refused by its writer\n");
        }
        const Result<Workbook> reading = readWorkbook(written.value(), kind);
        if (!reading) {
            fail("a workbook of ours is refused\n");
        }
        const ImportResult back = readDocumentSheets(reading.value(), '.');
        if (!back || writeVmb(back.value()) != saved) {
            fail("a document does not come back from its workbook to the byte\n");
        }
    }

    const Result<Workbook> table = readCsv(bytes, "tableau");
    if (!table) {
        return 0;
    }
    const ImportResult imported =
        readDecisionTable(table.value(), table.value().sheets.front(), size % 2 == 0 ? ',' : '.');
    if (imported && (!imported.value().choices.cell(1, lastPairedRow + 1).empty() ||
                     !imported.value().criteria.cell(1, lastInputRow + 1).empty())) {
        fail("a table past the limits of the pages was read\n");
    }
    return 0;
}
