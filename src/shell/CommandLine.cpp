#include "shell/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "document/FileName.h"
#include "document/VmbFile.h"
#include "engine/Analysis.h"
#include "engine/ResultsListing.h"

namespace {

const char* const shortUsage =
    "Usage : valembra [FICHIER.vmb ...] | --evaluate FICHIER [--json] | --help | --version\n";

Command mistake(std::string text) {
    Command command;
    command.kind = CommandKind::Mistake;
    command.mistake = std::move(text);
    return command;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t utf8SequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A JSON string; a byte that is no part of valid UTF-8 becomes U+FFFD, so that
// the output stays valid whatever the document holds.
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            json += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json.append(text, at, length);
        }
        at += length;
    }
    return json + "\"";
}

// Seventeen significant digits read back as the same double; JSON has no
// infinity, so a score that is not finite is written as null.
std::string jsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Writes `items` as a JSON array, each with `print(item)`.
template <typename Items, typename Print>
void printArray(std::ostream& out, const Items& items, Print print) {
    out << '[';
    bool first = true;
    for (const auto& item : items) {
        out << (first ? "" : ", ");
        first = false;
        print(item);
    }
    out << ']';
}

std::string jsonOptional(const std::optional<double>& value) {
    return value ? jsonNumber(*value) : "null";
}

const char* leadText(Lead lead) {
    switch (lead) {
        case Lead::NoAlternative:
            return "none";
        case Lead::Ahead:
            return "ahead";
        case Lead::Tied:
            return "tied";
        case Lead::NotANumber:
            return "not a number";
    }
    return "none";
}

const char* strategyText(Strategy strategy) {
    switch (strategy) {
        case Strategy::Notations:
            return "\"Notations\"";
        case Strategy::Comparaisons:
            return "\"Comparaisons\"";
        case Strategy::Classements:
            return "\"Classements\"";
        case Strategy::Total:
            return "\"Total\"";
    }
    return "null";
}

// An end of an interval: the coefficient and the rival, or null for an end
// the leader never meets.
void printEnd(std::ostream& out, const char* name, const std::optional<IntervalEnd>& end) {
    out << ", \"" << name << "\": " << (end ? jsonNumber(end->coefficient) : "null") << ", \""
        << name << "Rival\": " << (end ? jsonString(end->rival) : "null");
}

void printAnalysis(const Evaluation& evaluation, const RunAnalysis& analysis, std::ostream& out) {
    out << "{\"stability\": ";
    for (int s = 0; s < strategyCount; ++s) {
        const StrategyStability& stability = analysis.stability[s];
        out << (s == 0 ? "[" : ", ") << "{\"heading\": " << jsonString(evaluation.blocks[s].heading)
            << ", \"lead\": \"" << leadText(stability.lead) << "\", \"leader\": "
            << (stability.leader.empty() ? "null" : jsonString(stability.leader))
            << ", \"tiedWith\": "
            << (stability.tiedWith.empty() ? "null" : jsonString(stability.tiedWith))
            << ", \"criteria\": ";
        printArray(out, stability.criteria, [&](const CoefficientStability& criterion) {
            out << "{\"name\": " << jsonString(criterion.criterion)
                << ", \"coefficient\": " << jsonNumber(criterion.coefficient);
            printEnd(out, "low", criterion.low);
            printEnd(out, "high", criterion.high);
            out << ", \"stableEverywhere\": " << (criterion.stableEverywhere() ? "true" : "false")
                << "}";
        });
        out << "}";
    }
    out << "], \"agreement\": {\"kendallTau\": ";
    printArray(out, analysis.agreement.pairs, [&](const StrategyAgreement& pair) {
        out << "{\"strategies\": [" << strategyText(pair.first) << ", " << strategyText(pair.second)
            << "], \"tau\": " << jsonOptional(pair.tau) << "}";
    });
    out << ", \"placesApart\": ";
    printArray(out, analysis.agreement.apart, [&](const PlacesApart& apart) {
        out << "{\"name\": " << jsonString(apart.name) << ", \"places\": [" << apart.places[0]
            << ", " << apart.places[1] << ", " << apart.places[2] << "]}";
    });
    out << "}, \"contradictions\": ";
    printArray(out, analysis.contradictions, [&](const CriterionContradictions& criterion) {
        out << "{\"criterion\": " << jsonString(criterion.criterion) << ", \"pairs\": ";
        printArray(out, criterion.found, [&](const Contradiction& found) {
            out << "{\"kind\": \""
                << (found.kind == ContradictionKind::Rank ? "rank" : "comparison")
                << "\", \"higher\": " << jsonString(analysis.names[found.higher])
                << ", \"lower\": " << jsonString(analysis.names[found.lower]) << ", \"ratings\": ["
                << jsonNumber(found.higherRating) << ", " << jsonNumber(found.lowerRating)
                << "], \"values\": [" << jsonNumber(found.higherValue) << ", "
                << jsonNumber(found.lowerValue) << "]}";
        });
        out << "}";
    });
    out << "}";
}

void printJson(const Evaluation& evaluation, const RunAnalysis& analysis, std::ostream& out) {
    out << "{\"title\": " << jsonString(evaluation.title) << ", \"blocks\": [";
    bool firstBlock = true;
    for (const ResultBlock& block : evaluation.blocks) {
        out << (firstBlock ? "" : ", ") << "{\"heading\": " << jsonString(block.heading)
            << ", \"entries\": [";
        firstBlock = false;
        bool firstEntry = true;
        for (const ListedEntry& entry : block.entries) {
            out << (firstEntry ? "" : ", ") << "{\"number\": " << entry.number
                << ", \"name\": " << jsonString(entry.name)
                << ", \"score\": " << jsonNumber(entry.score) << "}";
            firstEntry = false;
        }
        out << "]}";
    }
    out << "], \"analysis\": ";
    printAnalysis(evaluation, analysis, out);
    out << "}\n";
}

// The window toolkit's own options, which it takes out of the arguments
// itself; the first list takes a value in the next argument.
bool isToolkitOption(const std::string& argument, bool& takesValue) {
    static const std::vector<std::string> withValue = {
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
        "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
        "-style",           "-stylesheet",         "-display",       "-geometry"};
    static const std::vector<std::string> alone = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                                   "-sync"};
    // The toolkit takes "--platform" for "-platform", and "-style=NAME" whole.
    std::string name = argument.starts_with("--") ? argument.substr(1) : argument;
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string::npos;
    name = name.substr(0, equals);
    const auto among = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    takesValue = among(withValue) && !valueAttached;
    return among(withValue) || among(alone);
}

void printGrid(const ResultsGrid& grid, std::ostream& out) {
    for (const auto& row : grid.rows) {
        out << row[0] << '\t' << row[1] << '\t' << row[2] << '\n';
    }
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& arguments) {
    Command command;
    bool evaluate = false;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::string unknown;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        bool takesValue = false;
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            command.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--json") {
            command.json = true;
        } else if (argument == "--evaluate") {
            if (evaluate) {
                return mistake("--evaluate ne prend qu'un fichier.");
            }
            if (at + 1 == arguments.size()) {
                return mistake("--evaluate attend un nom de fichier.");
            }
            evaluate = true;
            command.file = arguments[++at];
        } else if (isToolkitOption(argument, takesValue)) {
            at += takesValue && at + 1 < arguments.size() ? 1 : 0;
        } else if (unknown.empty()) {
            unknown = argument;
        }
    }
    if (!unknown.empty()) {
        return mistake("option inconnue : " + unknown);
    }
    if ((evaluate || help || version) && !command.files.empty()) {
        return mistake("argument inconnu : " + command.files.front());
    }
    if (help) {
        command.kind = CommandKind::Help;
    } else if (version) {
        command.kind = CommandKind::Version;
    } else if (evaluate) {
        command.kind = CommandKind::Evaluate;
    } else if (command.json) {
        return mistake("--json ne s'emploie qu'avec --evaluate.");
    }
    return command;
}

std::string usageText() {
    return std::string(shortUsage) +
           "\n"
           "Sans option, valembra ouvre sa fenêtre principale, puis chaque FICHIER\n"
           "dans sa propre fenêtre de document, comme la commande Ouvrir.\n"
           "\n"
           "  --evaluate FICHIER  évalue le document FICHIER (.vmb) comme la commande\n"
           "                      Afficher, sans fenêtre, et écrit la grille des\n"
           "                      résultats : une ligne par ligne de la grille, les\n"
           "                      colonnes séparées par des tabulations. Le fichier\n"
           "                      n'est jamais modifié.\n"
           "  --json              avec --evaluate : écrit les résultats en un objet JSON\n"
           "                      {\"title\", \"blocks\": [{\"heading\", \"entries\": "
           "[{\"number\",\n"
           "                      \"name\", \"score\"}]}], \"analysis\"}, les scores non\n"
           "                      arrondis ; \"analysis\" donne la stabilité du premier\n"
           "                      par coefficient (null : aucune limite), l'accord des\n"
           "                      stratégies et les contradictions.\n"
           "  --help, -h          affiche cette aide.\n"
           "  --version           affiche la version de valembra.\n";
}

int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err) {
    switch (command.kind) {
        case CommandKind::OpenWindows:
            return 0;
        case CommandKind::Help:
            out << usageText();
            return 0;
        case CommandKind::Version:
            out << "valembra " << VALEMBRA_VERSION << '\n';
            return 0;
        case CommandKind::Mistake:
            err << "valembra : " << command.mistake << '\n'
                << shortUsage << "Pour en savoir plus : valembra --help\n";
            return 2;
        case CommandKind::Evaluate: {
            LoadOutcome loaded = loadVmbFile(command.file);
            if (!loaded.errorMessage.empty()) {
                err << "valembra : " << loaded.errorMessage << '\n';
                return 1;
            }
            ScoreLists lists;
            const Evaluation evaluation =
                evaluate(loaded.document, lists, fileNamePart(command.file));
            if (command.json) {
                printJson(evaluation, analyse(loaded.document, lists), out);
            } else {
                printGrid(layoutResults(evaluation, settings), out);
            }
            return 0;
        }
    }
    return 2;
}
