#include "serialization/DecisionTableCsv.h"

#include <vector>

#include "core/NumberText.h"
#include "document/DecisionTableRows.h"
#include "serialization/ResultsCsv.h"

namespace valembra {

namespace {

// A number cell written with the settings' mark, so that the file's
// separator does not cut it; any other text as it stands.
std::string numberText(std::string_view text, char mark) {
    const std::optional<double> number = parseDecimal(text);
    return number ? formatGeneral(*number, mark) : std::string(text);
}

}  // namespace

std::string decisionTableCsv(const Document& document, const RegionalSettings& settings) {
    const char separator = csvSeparator(settings);
    std::string csv = "\xEF\xBB\xBF";
    for (const DecisionTableRow& row : decisionTableRows(document)) {
        for (std::size_t at = 0; at < row.size(); ++at) {
            if (at > 0) {
                csv += separator;
            }
            const DecisionTableCell& cell = row[at];
            csv += cell.figure ? csvField(numberText(cell.text, settings.decimalSeparator),
                                          separator, CsvCell::Figure)
                               : csvField(cell.text, separator, CsvCell::Text);
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace valembra
