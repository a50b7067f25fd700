/*
 * Writes evaluation runs and robustness figures as CSV text, built up in one string that starts
 * with a byte-order mark. Both tables put a row together in a local addRow, which sets the
 * separators and line ends and passes each field through csvField with its kind. The kind matters
 * because csvField disarms a text that a spreadsheet would take for a formula, but leaves a
 * negative figure readable as a number.
 */
#include "serialization/ResultsCsv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "core/NumberText.h"
#include "presentation/ResultsListing.h"
#include "presentation/RobustnessTable.h"

namespace valembra {

std::string csvField(const std::string& text, char separator, CsvCell kind) {
    // A figure starts with a digit, or with a minus sign and a digit ("-INF" is none).
    const bool number =
        !text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text[0])) ||
         (text[0] == '-' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]))));
    // The kind alone does not spare a field: it must also look like a number. "-1,5" stays bare as
    // a figure but becomes "'-1,5" as a text, and "-INF" gets the apostrophe either way.
    const bool formula = (kind == CsvCell::Text || !number) && !text.empty() &&
                         std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    // A figure can still need quotes: "-1,5" is returned as it is when the separator is ';' but
    // quoted when it is ','.
    if (!formula &&
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        return text;
    }
    // The apostrophe goes inside the opening quote, so that it is part of the field's content.
    std::string quoted = formula ? "\"'" : "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

char csvSeparator(const RegionalSettings& settings) {
    return settings.decimalSeparator == ',' ? ';' : ',';
}

std::string resultsCsv(const Evaluation& evaluation, const RegionalSettings& settings) {
    // Wraps a copy of the run in a list of one, so that both overloads share the same layout.
    return resultsCsv(std::vector<Evaluation>{evaluation}, settings);
}

std::string resultsCsv(const std::vector<Evaluation>& runs, const RegionalSettings& settings) {
    const char separator = csvSeparator(settings);
    std::string csv = "\xEF\xBB\xBF";
    // Strategy and name are texts, place and score figures.
    const std::array<CsvCell, 4> kinds = {CsvCell::Text, CsvCell::Figure, CsvCell::Text,
                                          CsvCell::Figure};
    // Fields and kinds are matched by position, so a change of column order must be made in both.
    // The header row uses the same kinds, which does no harm as none of its words begins with a
    // formula character.
    const auto addRow = [&](const std::array<std::string, 4>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) {
                csv += separator;
            }
            csv += csvField(fields[i], separator, kinds[i]);
        }
        csv += "\r\n";
    };
    addRow({"Stratégie", "Place", "Choix", "Score"});
    for (const Evaluation& evaluation : runs) {
        for (const ResultBlock& block : evaluation.blocks) {
            for (const ListedEntry& entry : block.entries) {
                // The heading is repeated on every row, so a block without entries leaves no trace
                // in the table.
                addRow({block.heading, std::to_string(entry.number), entry.name,
                        formatScore(entry.score, settings.decimalSeparator)});
            }
        }
    }
    return csv;
}

std::string robustnessCsv(const RobustnessFigures& figures, Strategy strategy, char separator,
                          char decimalSeparator) {
    // The blocks are indexed by the strategy's numeric value.
    const RobustnessBlock& block = figures.blocks[static_cast<int>(strategy)];
    std::string csv = "\xEF\xBB\xBF";
    // The first field of a row is a text (a heading, a name), the others
    // are figures but for the header's.
    const auto addRow = [&](const std::vector<std::string>& fields, CsvCell others) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) {
                csv += separator;
            }
            csv += csvField(fields[i], separator, i == 0 ? CsvCell::Text : others);
        }
        csv += "\r\n";
    };
    const int count = static_cast<int>(figures.alternatives.size());
    std::vector<std::string> header = {"Choix"};
    // There are as many places as alternatives. With 3 alternatives and 2 criteria, a row has 1 +
    // 3 + 2 + 2 = 8 fields.
    for (int place = 1; place <= count; ++place) {
        header.push_back(placeHeading(place));
    }
    header.push_back("Marge à 95 % de la 1re place");
    header.push_back("Confiance");
    for (const std::string& criterion : figures.criteria) {
        header.push_back("Coefficient central : " + criterion);
    }
    addRow(header, CsvCell::Text);
    const auto number = [&](double value) { return formatGeneral(value, decimalSeparator); };
    // Each value is an index into the alternatives and into the block's own lists, so the rows
    // follow this order while the figures stay matched to their names.
    for (const int a : block.documentOrder) {
        std::vector<std::string> fields = {figures.alternatives[a]};
        for (const double share : block.acceptability[a]) {
            fields.push_back(number(share));
        }
        // The margin is worked out here from the share of first places, the entry at index 0, and
        // the number of draws.
        fields.push_back(number(shareHalfWidth(block.acceptability[a][0], figures.settings.draws)));
        fields.push_back(number(block.confidence[a]));
        for (std::size_t c = 0; c < figures.criteria.size(); ++c) {
            // An alternative without central coefficients still gets one empty field per
            // criterion, which keeps its row as wide as the header.
            fields.push_back(block.centralCoefficients[a]
                                 ? number((*block.centralCoefficients[a])[c])
                                 : std::string());
        }
        addRow(fields, CsvCell::Figure);
    }
    return csv;
}

}  // namespace valembra
