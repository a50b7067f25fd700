/*
 * Turns the program's arguments into a Command, then carries out the commands that need no window.
 * parseCommandLine reads the arguments in one pass and settles conflicts between options
 * afterwards; a wrong argument becomes a Mistake command carrying its message, so parsing itself
 * prints nothing. runCommand passes the command to runCommandOnce, which prints or evaluates and
 * gives the exit status: 0 for success, 1 for a file that can't be read, 2 for a wrong command
 * line. It then flushes the output, since a failed write also changes the status.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <ostream>

#include "core/NumberText.h"
#include "core/SafeWrite.h"
#include "core/Version.h"
#include "document/FileName.h"
#include "document/ValueBounds.h"
#include "document/VmbFile.h"
#include "engine/Analysis.h"
#include "engine/ResultsJson.h"
#include "engine/ResultsListing.h"
#include "engine/Simulation.h"

namespace {

// Who holds the program and under which licence, after the version line as
// GNU programs print it.
const char* const versionNotice =
    "Copyright © 2026 The Valembra developers.\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>\n"
    "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
    "Il n'est accompagné d'aucune garantie, dans les limites permises par la loi.\n";

// Printed after a mistake and also the first line of the full help, so both show the same usage.
const char* const shortUsage =
    "Usage : valembra [FICHIER.vmb ...] | --evaluate FICHIER [--json] | --help | --version\n";

// Starts from a fresh Command, so files and coefficients gathered before the mistake are dropped.
Command mistake(std::string text) {
    Command command;
    command.kind = CommandKind::Mistake;
    command.mistake = std::move(text);
    return command;
}

// The window toolkit's own options, which it takes out of the arguments
// itself; the first list takes a value in the next argument.
bool isToolkitOption(const std::string& argument, bool& takesValue) {
    // Names are kept with a single dash, the form to which the argument is reduced before the
    // search.
    static const std::vector<std::string> withValue = {
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
        "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
        "-style",           "-stylesheet",         "-display",       "-geometry"};
    static const std::vector<std::string> alone = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                                   "-sync"};
    // The toolkit takes "--platform" for "-platform", and "-style=NAME" whole.
    std::string name = argument.starts_with("--") ? argument.substr(1) : argument;
    // "--style=fusion" has become "-style=fusion" here, and is cut to the name "-style" with its
    // value attached. Without an equals sign, substr up to npos keeps the whole text.
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string::npos;
    name = name.substr(0, equals);
    const auto among = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // True for "-style" alone, whose value is the next argument, and false for "-style=fusion",
    // where skipping one more argument would lose a file name.
    takesValue = among(withValue) && !valueAttached;
    return among(withValue) || among(alone);
}

// What is wrong with the text of a coefficient given on the command line,
// or nothing: it must read as a coefficient typed into "Critères" may be,
// from 0 to the largest coefficient (ValueBounds.h).
std::string coefficientMistake(const std::string& value) {
    const auto number = parseDecimal(value);
    if (!number) {
        return "« " + value + " » n'est pas un nombre";
    }
    if (*number < 0) {
        return "« " + value + " » : un coefficient ne peut pas être négatif";
    }
    // Negative numbers have already been answered above, so the message here speaks only of the
    // upper bound.
    if (!isUsableCoefficient(*number)) {
        return "« " + value + " » dépasse le plus grand coefficient permis, " +
               formatGeneral(largestCoefficient, ',');
    }
    return {};
}

// Reads three cells from each row, so every row of the grid must have at least that many.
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
        // A lone "-" counts as a file name, as does an empty argument. After "--" everything does,
        // so "-- --help" names a file called "--help".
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
        } else if (argument == "--coefficient") {
            if (at + 1 == arguments.size()) {
                return mistake("--coefficient attend NOM=VALEUR.");
            }
            // The next argument is taken as it stands, even if it starts with a dash, and stepping
            // the index keeps the loop from reading it again.
            const std::string& assignment = arguments[++at];
            // Splits at the last equals sign, so a criterion's name may contain one: "a=b=2" gives
            // the name "a=b" and the value "2". A sign at position 0 would leave the name empty
            // and is refused.
            const std::size_t equals = assignment.rfind('=');
            if (equals == std::string::npos || equals == 0) {
                return mistake("--coefficient attend NOM=VALEUR : " + assignment);
            }
            std::string name = assignment.substr(0, equals);
            const std::string value = assignment.substr(equals + 1);
            if (const std::string wrong = coefficientMistake(value); !wrong.empty()) {
                return mistake(wrong + " (--coefficient " + assignment + ").");
            }
            // Names are compared exactly, so two spellings that differ only in case count as two
            // criteria.
            const auto given = [&](const auto& coefficient) { return coefficient.first == name; };
            if (std::any_of(command.coefficients.begin(), command.coefficients.end(), given)) {
                return mistake("le critère « " + name +
                               " » reçoit plusieurs coefficients : un seul --coefficient " + name +
                               "=VALEUR est permis.");
            }
            // The value is stored as the text that was typed; the number parsed for the check is
            // not kept.
            command.coefficients.push_back({std::move(name), value});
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
            // Steps over the option's value so that it is not taken for a file to open: in "-style
            // fusion a.vmb" only "a.vmb" becomes a file. If the option comes last there is nothing
            // to skip.
            at += takesValue && at + 1 < arguments.size() ? 1 : 0;
        } else if (unknown.empty()) {
            // Only the first unknown option is kept, and it is reported after the loop. A mistake
            // found inside the loop returns at once and so comes before it, wherever the unknown
            // option stands.
            unknown = argument;
        }
    }
    if (!unknown.empty()) {
        return mistake("option inconnue : " + unknown);
    }
    // The file of --evaluate is held in command.file, so a name in command.files is one too many
    // here; these three options accept none.
    if ((evaluate || help || version) && !command.files.empty()) {
        return mistake("argument inconnu : " + command.files.front());
    }
    // When several are given, help wins over version, and version over evaluation. The two checks
    // at the end of the chain are reached only without any of the three, so "--help --json" still
    // shows the help.
    if (help) {
        command.kind = CommandKind::Help;
    } else if (version) {
        command.kind = CommandKind::Version;
    } else if (evaluate) {
        command.kind = CommandKind::Evaluate;
    } else if (command.json) {
        return mistake("--json ne s'emploie qu'avec --evaluate.");
    } else if (!command.coefficients.empty()) {
        return mistake("--coefficient ne s'emploie qu'avec --evaluate.");
    }
    return command;
}

// The upper bound shown for VALEUR comes from the same constant as the message of
// coefficientMistake, so the two agree.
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
           "                      stratégies, les contradictions et, dans\n"
           "                      \"emptyCells\", les cases vides comptées pour 1.\n"
           "  --coefficient NOM=VALEUR\n"
           "                      avec --evaluate : évalue avec le coefficient VALEUR\n"
           "                      (virgule ou point décimal) pour le critère NOM, au\n"
           "                      lieu de celui du document ; s'applique à tous les\n"
           "                      critères de ce nom. VALEUR va de 0 à " +
           formatGeneral(largestCoefficient, ',') +
           ".\n"
           "                      Peut être répété, une fois par nom.\n"
           "  --help, -h          affiche cette aide.\n"
           "  --version           affiche la version de valembra.\n";
}

namespace {

int runCommandOnce(const Command& command, const RegionalSettings& settings, std::ostream& out,
                   std::ostream& err) {
    switch (command.kind) {
        case CommandKind::OpenWindows:
            return 0;
        case CommandKind::Help:
            out << usageText();
            return 0;
        case CommandKind::Version:
            out << "valembra " << VALEMBRA_VERSION << '\n' << versionNotice;
            return 0;
        case CommandKind::Mistake:
            err << "valembra : " << command.mistake << '\n'
                << shortUsage << "Pour en savoir plus : valembra --help\n";
            return 2;
        case CommandKind::Evaluate: {
            // Declared outside the try block because the document is used long after loading; only
            // the load itself is guarded against running out of memory here.
            LoadOutcome loaded;
            try {
                loaded = loadVmbFile(command.file);
            } catch (const std::bad_alloc&) {
                // A file within the size limit whose rows still outgrow the memory.
                err << "valembra : "
                    << "Le fichier " << command.file
                    << " n'a pas pu être lu : mémoire insuffisante.\n";
                return 1;
            }
            if (!loaded.errorMessage.empty()) {
                err << "valembra : " << loaded.errorMessage << '\n';
                return 1;
            }
            // A warning does not stop the evaluation. It goes to the error stream, so the standard
            // output holds nothing but the results.
            if (!loaded.warning.empty()) {
                err << "valembra : " << loaded.warning << '\n';
            }
            // Changes the document in memory before it is evaluated. A name that matches no
            // criterion ends the run with status 2 before any result is written, so no partial
            // output precedes the message.
            for (const auto& [name, value] : command.coefficients) {
                if (replaceCoefficient(loaded.document, name, value) == 0) {
                    err << "valembra : aucun critère ne s'appelle « " << name << " » dans "
                        << command.file << ".\n";
                    return 2;
                }
            }
            ScoreLists lists;
            RunReading reading;
            // The overload that also fills the reading is used only for JSON, where writeRunJson
            // needs it; the grid is laid out from the evaluation alone.
            const Evaluation evaluation =
                command.json ? evaluate(loaded.document, lists, fileNamePart(command.file), reading)
                             : evaluate(loaded.document, lists, fileNamePart(command.file));
            if (command.json) {
                writeRunJson(out, evaluation, reading, lists);
                out << '\n';
            } else {
                printGrid(layoutResults(evaluation, settings), out);
            }
            return 0;
        }
    }
    // Each case above returns, so this is reached only by a kind outside those listed.
    return 2;
}

}  // namespace

int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err) {
    // The status is held back until the flush, because buffered output may fail only then.
    const int status = runCommandOnce(command, settings, out, err);
    // Output that never reached its file (a full disk, a closed output) is
    // a failure, not a run that ended well. A stream that failed writes no
    // more, so errno still holds the reason of the write that failed.
    out.flush();
    if (!out) {
        // Falls back to a general input/output error when errno is 0, so that the message still
        // gives a reason.
        const int error = errno != 0 ? errno : EIO;
        err << "valembra : la sortie standard n'a pas pu être écrite : " << systemReason(error)
            << ".\n";
        // Raises a status of 0 to 1 and leaves 2 as it is, so a wrong command line keeps its own
        // status.
        return std::max(status, 1);
    }
    return status;
}
