/*
 * Turns evaluations into CSV text and into bar lengths relative to the best score of each block.
 * The CSV path goes from the runs through one row builder to csvField, which quotes by separator
 * and by kind of cell. The bar lengths exist per block and, built on that, per row of the results
 * layout.
 */
#include "engine/ResultsExport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace valembra {

namespace {

// Also rejects NaN and infinities, which would spoil the best score and the ratios built on it.
bool positive(double score) {
    return std::isfinite(score) && score > 0;
}

}  // namespace

// Returns plain text as is and quotes it when it holds the separator, a quote or a line break. A
// cell that a spreadsheet could read as a formula also gets a leading apostrophe: "-5" is left
// alone as a figure but becomes "'-5" in quotes as a text.
std::string csvField(const std::string& text, char separator, CsvCell kind) {
    // A figure starts with a digit, or with a minus sign and a digit ("-INF" is none).
    const bool number =
        !text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text[0])) ||
         (text[0] == '-' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]))));
    const bool formula = (kind == CsvCell::Text || !number) && !text.empty() &&
                         std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    if (!formula &&
        text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        return text;
    }
    std::string quoted = formula ? "\"'" : "\"";
    for (const char c : text) {
        quoted += c;
        // A quote inside a quoted field is written twice.
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// One length per entry, in order: scores 8, 6 and -1 give 1, 0.75 and 0. Without a positive score
// all are 0, and nothing is divided.
std::vector<double> scoreBarLengths(const ResultBlock& block) {
    double best = 0;
    for (const ListedEntry& entry : block.entries) {
        if (positive(entry.score)) {
            best = std::max(best, entry.score);
        }
    }
    std::vector<double> lengths;
    for (const ListedEntry& entry : block.entries) {
        const bool counts = best > 0 && positive(entry.score);
        lengths.push_back(counts ? std::min(1.0, entry.score / best) : 0.0);
    }
    return lengths;
}

std::vector<std::optional<double>> scoreBarLengths(const Evaluation& evaluation) {
    std::vector<std::optional<double>> lengths;
    // The rows follow layoutResults: a blank row between blocks, a heading,
    // then one row per entry.
    for (const ResultBlock& block : evaluation.blocks) {
        // True for every block but the first, as each one adds at least its heading row.
        if (!lengths.empty()) {
            lengths.emplace_back();
        }
        lengths.emplace_back();
        for (const double length : scoreBarLengths(block)) {
            lengths.emplace_back(length);
        }
    }
    return lengths;
}

// With a decimal comma, a comma between fields would clash with every score such as "7,5".
char csvSeparator(const RegionalSettings& settings) {
    return settings.decimalSeparator == ',' ? ';' : ',';
}

std::string resultsCsv(const Evaluation& evaluation, const RegionalSettings& settings) {
    return resultsCsv(std::vector<Evaluation>{evaluation}, settings);
}

std::string resultsCsv(const std::vector<Evaluation>& runs, const RegionalSettings& settings) {
    const char separator = csvSeparator(settings);
    // The UTF-8 byte order mark, which lets spreadsheets recognise the encoding of accented names.
    std::string csv = "\xEF\xBB\xBF";
    // Strategy and name are texts, place and score figures.
    const std::array<CsvCell, 4> kinds = {CsvCell::Text, CsvCell::Figure, CsvCell::Text,
                                          CsvCell::Figure};
    // Fields and kinds are matched by position, so a new column has to be added to both.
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
                addRow({block.heading, std::to_string(entry.number), entry.name,
                        formatScore(entry.score, settings.decimalSeparator)});
            }
        }
    }
    return csv;
}

}  // namespace valembra
