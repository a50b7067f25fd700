/*
 * Turns the program's arguments into one Command and carries it out without a window, giving back
 * an exit status. parseCommandLine reads the arguments in one pass, then checks which options go
 * together; what is wrong becomes a Mistake command, and running that prints the reason with the
 * short usage. runHeadless sets the locale and passes the standard streams to runCommand, which
 * runs the command and then checks that its output was written. Documents are loaded and saved
 * through the DocumentFiles the caller hands in, except a .csv output, which is written here.
 * Outside --group, status 0 is success, 1 a failed file, output or report, and 2 a request that
 * can't be carried out as given.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <iostream>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/AskCommand.h"
#include "cli/GroupCommand.h"
#include "core/MessageText.h"
#include "core/NumberText.h"
#include "core/NumericLocale.h"
#include "core/SafeWrite.h"
#include "core/Version.h"
#include "document/FileName.h"
#include "document/ValueBounds.h"
#include "document/VmbFile.h"
#include "engine/Analysis.h"
#include "engine/Simulation.h"
#include "presentation/ResultsListing.h"
#include "serialization/DecisionTableCsv.h"
#include "serialization/ResultsCsv.h"
#include "serialization/ResultsJson.h"

namespace valembra {

namespace {

// Who holds the program and under which licence, after the version line as
// GNU programs print it.
const char* const versionNotice =
    "Copyright © 2026 The Valembra developers.\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>\n"
    "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
    "Il n'est accompagné d'aucune garantie, dans les limites permises par la loi.\n";

// Shared by the error output after a mistake and by the top of --help, so the two summaries can't
// drift apart. A new option needs an entry here and a longer one in usageText.
const char* const shortUsage =
    "Usage : valembra [FICHIER ...] | --evaluate FICHIER [--json | --csv]\n"
    "        | --ask FICHIER [--target P] [--json]\n"
    "        | --convert ENTRÉE SORTIE | --report FICHIER SORTIE [--sections LISTE]\n"
    "        | --group A.vmb B.vmb [C.vmb ...] [--weight NOM=VALEUR] [--json]\n"
    "        | --help | --version\n";

// Starts from a fresh Command, so nothing parsed before the mistake survives in it. runCommandOnce
// prints the text after "valembra : " and returns 2.
Command mistake(std::string text) {
    Command command;
    command.kind = CommandKind::Mistake;
    command.mistake = std::move(text);
    return command;
}

// The window toolkit's own options, which it takes out of the arguments
// itself; the first list takes a value in the next argument.
bool isToolkitOption(const std::string& argument, bool& takesValue) {
    // Names are listed with a single dash, the form an argument is brought to below before the
    // lookup. Both lists are static, so they are built on the first call only.
    static const std::vector<std::string> withValue = {
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
        "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
        "-style",           "-stylesheet",         "-display",       "-geometry"};
    static const std::vector<std::string> alone = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                                   "-sync"};
    // The toolkit takes "--platform" for "-platform", and "-style=NAME" whole.
    std::string name = argument.starts_with("--") ? argument.substr(1) : argument;
    // "--style=fusion" has lost one dash by now and reads "-style=fusion"; the part before '=' is
    // "-style", found in the first list, and takesValue is false because the value came attached.
    // For "-style" followed by "fusion", takesValue is true and the parser has to step over
    // "fusion" too.
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string::npos;
    // Without '=', equals is npos and substr keeps the whole name.
    name = name.substr(0, equals);
    const auto among = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Set on every call, so the caller never acts on an answer left from an earlier argument.
    takesValue = among(withValue) && !valueAttached;
    return among(withValue) || among(alone);
}

// What is wrong with the text of a coefficient given on the command line,
// or nothing: it must read as a coefficient typed into "Critères" may be,
// from 0 to the largest coefficient (ValueBounds.h).
std::string coefficientMistake(const std::string& value) {
    // The number serves the check alone. The command keeps the text as typed, and the evaluation
    // hands that text to replaceCoefficient.
    const auto number = parseDecimal(value);
    if (!number) {
        return "« " + value + " » n'est pas un nombre";
    }
    // With negative numbers dealt with first, a refusal by isUsableCoefficient can be told as a
    // value above the largest coefficient.
    if (*number < 0) {
        return "« " + value + " » : un coefficient ne peut pas être négatif";
    }
    if (!isUsableCoefficient(*number)) {
        return "« " + value + " » dépasse le plus grand coefficient permis, " +
               formatGeneral(largestCoefficient, ',');
    }
    return {};
}

// Whether a name ends in ".vmb", in any case.
bool isVmbName(const std::string& path) {
    // Holds as long as normalizedFileName changes a name just when the ending is missing.
    return normalizedFileName(path) == path;
}

// Each cell escaped on its own, so that no text of the document moves a
// column or reaches the terminal as a control.
void printGrid(const ResultsGrid& grid, std::ostream& out) {
    // Every row must have at least three cells. The tabs and the line break are written outside
    // terminalText, so they stay real separators while those inside a cell are escaped.
    for (const auto& row : grid.rows) {
        out << terminalText(row[0]) << '\t' << terminalText(row[1]) << '\t' << terminalText(row[2])
            << '\n';
    }
}

}  // namespace

// Works in two stages: the loop gathers options and values in any order, and the checks after it
// compare what was gathered, so "--json --evaluate a.vmb" and "--evaluate a.vmb --json" give the
// same command. The arguments must not include the program's own name, since reading starts at
// index 0 and would take it for a file.
Command parseCommandLine(const std::vector<std::string>& arguments) {
    Command command;
    // The flags are kept beside the Command because its kind holds a single command, while the
    // checks after the loop must see two conflicting ones at once.
    bool evaluate = false;
    bool ask = false;
    bool targetGiven = false;
    bool convert = false;
    bool report = false;
    bool sectionsGiven = false;
    bool group = false;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    // The first unrecognised option waits here until the loop ends, so a bad value of a known
    // option is reported before it, wherever the two stand.
    std::string unknown;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        bool takesValue = false;
        // A lone "-" is a file name, and so is everything after "--", which lets a file called
        // "--json" be named. The options handled below that take a value fetch it with ++at, so it
        // never passes this test: in "--evaluate --json" the file is "--json".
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
        } else if (argument == "--csv") {
            command.csv = true;
        } else if (std::string wrong;
                   readRobustnessOption(arguments, at, command.robustness, wrong)) {
            // The branch is entered for any option readRobustnessOption recognises, even with a
            // faulty value; the reason then stands in `wrong`, and the option doesn't end up among
            // the unknown ones.
            if (!wrong.empty()) {
                return mistake(wrong);
            }
        } else if (argument == "--coefficient") {
            // Must come before ++at, which would otherwise index past the end of the arguments.
            if (at + 1 == arguments.size()) {
                return mistake("--coefficient attend NOM=VALEUR.");
            }
            const std::string& assignment = arguments[++at];
            // Splitting at the last '=' lets a criterion name contain one: "a=b=3" gives the name
            // "a=b" and the value "3". A sole '=' at the very start would leave the name empty and
            // is refused.
            const std::size_t equals = assignment.rfind('=');
            if (equals == std::string::npos || equals == 0) {
                return mistake("--coefficient attend NOM=VALEUR : " + assignment);
            }
            std::string name = assignment.substr(0, equals);
            const std::string value = assignment.substr(equals + 1);
            if (const std::string wrong = coefficientMistake(value); !wrong.empty()) {
                return mistake(wrong + " (--coefficient " + assignment + ").");
            }
            const auto given = [&](const auto& coefficient) { return coefficient.first == name; };
            // A name given twice is a mistake; neither value silently wins. The lambda refers to
            // `name`, so this search has to run before name is moved into the list.
            if (std::any_of(command.coefficients.begin(), command.coefficients.end(), given)) {
                return mistake("le critère « " + name +
                               " » reçoit plusieurs coefficients : un seul --coefficient " + name +
                               "=VALEUR est permis.");
            }
            command.coefficients.push_back({std::move(name), value});
        } else if (argument == "--convert") {
            if (convert) {
                return mistake("--convert ne prend qu'une ENTRÉE et une SORTIE.");
            }
            // Two arguments must follow. With at = 0, "--convert a b" has size 3 and passes, while
            // "--convert a" has size 2 and stops here.
            if (at + 2 >= arguments.size()) {
                return mistake("--convert attend ENTRÉE et SORTIE.");
            }
            convert = true;
            // --evaluate, --ask, --convert and --report all store into `file`. Without --group,
            // the checks after the loop refuse any two of them together, so no command runs on a
            // name another one put there.
            command.file = arguments[++at];
            command.output = arguments[++at];
            // The output name is judged before any file is read. An answer of Vmb doesn't settle
            // it: the name must also pass isVmbName, so one counted as Vmb without that ending is
            // refused.
            if (fileFormatOf(command.output) == FileFormat::XlsxVariant ||
                (fileFormatOf(command.output) == FileFormat::Vmb && !isVmbName(command.output))) {
                return mistake("--convert écrit un fichier .vmb, .xlsx, .ods ou .csv, pas " +
                               command.output + ".");
            }
        } else if (argument == "--report") {
            if (report) {
                return mistake("--report ne prend qu'un FICHIER et une SORTIE.");
            }
            if (at + 2 >= arguments.size()) {
                return mistake("--report attend FICHIER et SORTIE.");
            }
            report = true;
            command.file = arguments[++at];
            command.output = arguments[++at];
            // No format for the extension means no report can be written, and the run stops before
            // the document is opened.
            if (!reportFormatOf(command.output)) {
                return mistake("--report écrit un fichier .odt, .html, .pdf ou .md, pas " +
                               command.output + ".");
            }
        } else if (argument == "--sections") {
            if (at + 1 == arguments.size()) {
                return mistake(
                    "--sections attend une LISTE de sections séparées par des virgules.");
            }
            // The choice carries both the sections and a possible mistake, whose final period is
            // added here. A second --sections replaces the list of the first.
            SectionChoice choice = parseSectionList(arguments[++at]);
            if (!choice.mistake.empty()) {
                return mistake(choice.mistake + ".");
            }
            command.sections = std::move(choice.sections);
            sectionsGiven = true;
        } else if (argument == "--group") {
            // Takes no value: the documents of the group are ordinary file arguments, gathered in
            // command.files and passed on with the command to groupCommand.
            group = true;
        } else if (argument == "--weight") {
            if (at + 1 == arguments.size()) {
                return mistake("--weight attend NOM=VALEUR.");
            }
            std::string wrong;
            // Either a weight comes back or `wrong` says why not; the text is used only in the
            // second case.
            auto weight = parseMemberWeight(arguments[++at], wrong);
            if (!weight) {
                return mistake(wrong);
            }
            command.weights.push_back(std::move(*weight));
        } else if (argument == "--evaluate") {
            if (evaluate) {
                return mistake("--evaluate ne prend qu'un fichier.");
            }
            if (at + 1 == arguments.size()) {
                return mistake("--evaluate attend un nom de fichier.");
            }
            evaluate = true;
            command.file = arguments[++at];
        } else if (argument == "--ask") {
            if (ask) {
                return mistake("--ask ne prend qu'un fichier.");
            }
            if (at + 1 == arguments.size()) {
                return mistake("--ask attend un nom de fichier.");
            }
            ask = true;
            command.file = arguments[++at];
        } else if (argument == "--target") {
            if (targetGiven) {
                return mistake("--target ne se donne qu'une fois.");
            }
            if (at + 1 == arguments.size()) {
                return mistake("--target attend un pourcentage de 50 à 100.");
            }
            const std::string& value = arguments[++at];
            const auto target = readTargetPercent(value);
            if (!target) {
                return mistake("--target attend un pourcentage de 50 à 100 : « " + value + " ».");
            }
            // Stored as a share: "90" becomes 0.9. Without --target the field keeps what a fresh
            // Command holds, so targetGiven is what tells that the user chose a value.
            command.target = *target;
            targetGiven = true;
        } else if (isToolkitOption(argument, takesValue)) {
            // Steps over the option's value, which would otherwise be taken for a file: "-style
            // fusion a.vmb" leaves a.vmb as the only one. If no argument follows, the option is
            // passed over without a mistake.
            at += takesValue && at + 1 < arguments.size() ? 1 : 0;
        } else if (unknown.empty()) {
            unknown = argument;
        }
    }
    if (!unknown.empty()) {
        return mistake("option inconnue : " + unknown);
    }
    // From here on the first check that fails decides the message, so the order of the checks
    // settles what the user reads when several things are wrong.
    if (targetGiven && !ask) {
        return mistake("--target ne s'emploie qu'avec --ask.");
    }
    if (sectionsGiven && !report) {
        return mistake("--sections ne s'emploie qu'avec --report.");
    }
    // Asked after the loop, once all the robustness options are in and it is known whether
    // --evaluate was given, before or after them.
    if (const std::string wrong = robustnessRequestMistake(command.robustness, evaluate);
        !wrong.empty()) {
        return mistake(wrong);
    }
    if (command.csv && !evaluate) {
        return mistake("--csv ne s'emploie qu'avec --evaluate.");
    }
    if (command.csv && command.json) {
        return mistake(
            "--csv et --json ne s'emploient pas ensemble : choisissez l'une des deux "
            "sorties.");
    }
    // The CSV file is the results window's export, which holds no robustness.
    if (command.csv && command.robustness.asked) {
        return mistake(
            "--robustness ne s'emploie pas avec --csv : le fichier CSV des résultats "
            "ne tient que les quatre classements.");
    }
    // Has to come before the checks below: they would refuse the weights, and a group without any
    // would run on to the end as if its files were to be opened in windows. The second argument
    // tells whether another command was asked for as well.
    if (group) {
        return groupCommand(std::move(command),
                            evaluate || ask || convert || report || help || version);
    }
    if (!command.weights.empty()) {
        return mistake("--weight ne s'emploie qu'avec --group.");
    }
    // File arguments belong to opening windows; these commands have already taken their own files
    // in the loop. "--evaluate a.vmb b.vmb" is refused for b.vmb.
    if ((evaluate || ask || convert || report || help || version) && !command.files.empty()) {
        return mistake("argument inconnu : " + command.files.front());
    }
    // Any two of the three bring the sum to 2 or more. If --evaluate and --convert are both there,
    // the first text is used even when --report is too; otherwise --report must be one of the
    // pair.
    if (int(evaluate) + int(convert) + int(report) > 1) {
        return mistake(evaluate && convert ? "--evaluate et --convert ne s'emploient pas ensemble."
                                           : "--report ne s'emploie ni avec --evaluate ni avec "
                                             "--convert.");
    }
    if (ask && (evaluate || convert || report)) {
        return mistake(
            "--ask ne s'emploie ni avec --evaluate, ni avec --convert, ni avec --report.");
    }
    // Refuses --json for the two commands that write a file. --json with no command at all is
    // caught at the end of the chain below.
    if ((convert || report) && command.json) {
        return mistake("--json ne s'emploie qu'avec --evaluate, --ask ou --group.");
    }
    if ((ask || convert || report) && !command.coefficients.empty()) {
        return mistake("--coefficient ne s'emploie qu'avec --evaluate.");
    }
    // --help comes before --version, and both come before a command given with them, since the
    // checks above don't count them as conflicts: "--help --evaluate a.vmb" prints the help. When
    // no branch applies, the kind stays that of a fresh Command, and a --json or --coefficient
    // left over has no command to act on.
    if (help) {
        command.kind = CommandKind::Help;
    } else if (version) {
        command.kind = CommandKind::Version;
    } else if (evaluate) {
        command.kind = CommandKind::Evaluate;
    } else if (ask) {
        command.kind = CommandKind::Ask;
    } else if (convert) {
        command.kind = CommandKind::Convert;
    } else if (report) {
        command.kind = CommandKind::Report;
    } else if (command.json) {
        return mistake("--json ne s'emploie qu'avec --evaluate, --ask ou --group.");
    } else if (!command.coefficients.empty()) {
        return mistake("--coefficient ne s'emploie qu'avec --evaluate.");
    }
    return command;
}

// The largest coefficient, the robustness options and the group options are inserted from the code
// that defines them, so the help follows when they change. The std::string in front is needed: two
// char pointers can't be joined with +.
std::string usageText() {
    return std::string(shortUsage) +
           "\n"
           "Sans option, valembra ouvre sa fenêtre principale, puis chaque FICHIER\n"
           "dans sa propre fenêtre de document, comme la commande Ouvrir ; un\n"
           "FICHIER .xlsx (ou .xlsm, .xltx, .xltm), .ods ou .csv est importé, comme\n"
           "par la commande Importer, dans un nouveau document sans nom.\n"
           "\n"
           "  --evaluate FICHIER  évalue le document FICHIER (.vmb, ou classeur ou\n"
           "                      .csv importé) comme la commande Afficher, sans\n"
           "                      fenêtre, et écrit la grille des résultats : une\n"
           "                      ligne par ligne de la grille, les colonnes séparées\n"
           "                      par des tabulations. Le fichier n'est jamais\n"
           "                      modifié. Les choix des lignes 61 et 62, que\n"
           "                      l'évaluation laisse de côté, sont nommés sur la\n"
           "                      sortie d'erreur.\n"
           "  --json              avec --evaluate : écrit les résultats en un objet JSON\n"
           "                      {\"title\", \"blocks\": [{\"heading\", \"entries\": "
           "[{\"number\",\n"
           "                      \"name\", \"score\"}]}], \"analysis\", \"warnings\"},\n"
           "                      les scores non arrondis ; \"analysis\" donne la\n"
           "                      stabilité du premier par coefficient (null : aucune\n"
           "                      limite), l'accord des stratégies, les contradictions\n"
           "                      et, dans \"emptyCells\", les cases vides comptées\n"
           "                      pour 1 ; \"warnings\" nomme les choix laissés de côté.\n"
           "  --csv               avec --evaluate : écrit les résultats au format CSV,\n"
           "                      octet pour octet le fichier que le bouton Exporter\n"
           "                      de la fenêtre des résultats enregistre (séparateur\n"
           "                      ; sous une virgule décimale, sinon ,). Ne s'emploie\n"
           "                      ni avec --json ni avec --robustness.\n"
           "  --coefficient NOM=VALEUR\n"
           "                      avec --evaluate : évalue avec le coefficient VALEUR\n"
           "                      (virgule ou point décimal) pour le critère NOM, au\n"
           "                      lieu de celui du document ; s'applique à tous les\n"
           "                      critères de ce nom. VALEUR va de 0 à " +
           formatGeneral(largestCoefficient, ',') +
           ".\n"
           "                      Peut être répété, une fois par nom.\n" +
           robustnessUsage() +
           "  --ask FICHIER       dit à quel point le premier du document FICHIER est\n"
           "                      sûr tant que des cases des pages Notations,\n"
           "                      Comparaisons et Classements restent vides (la part\n"
           "                      des complétions plausibles de ces cases où il est\n"
           "                      premier), et la question à poser ensuite. Le\n"
           "                      fichier n'est jamais modifié.\n"
           "  --target P          avec --ask : la certitude visée, en pourcentage, de\n"
           "                      50 à 100 ; 95 par défaut.\n"
           "  --json              avec --ask : écrit un objet JSON {\"leader\",\n"
           "                      \"certainty\", \"target\", \"open\", \"status\", \"next\",\n"
           "                      \"remaining\", \"contenders\"}.\n"
           "  --convert ENTRÉE SORTIE\n"
           "                      lit le document ENTRÉE (.vmb, classeur ou .csv)\n"
           "                      et l'écrit dans SORTIE (.vmb, .xlsx, .ods ou .csv,\n"
           "                      le tableau de décision), les\n"
           "                      formats pris des extensions. Un classeur écrit par\n"
           "                      valembra se relit tel quel ; tout autre classeur\n"
           "                      ou fichier .csv se lit comme un tableau de\n"
           "                      décision : la question en A1, les critères en\n"
           "                      ligne 1, les coefficients en ligne 2 si A2 vaut\n"
           "                      Coefficients ou Poids, puis une ligne par choix.\n"
           "  --report FICHIER SORTIE\n"
           "                      écrit le rapport de décision du document FICHIER\n"
           "                      dans SORTIE, au format que dit son extension :\n"
           "                      .odt, .html, .pdf ou .md (les graphiques d'un\n"
           "                      rapport .html ou .md vont dans un dossier à côté\n"
           "                      de lui, du nom de SORTIE suivi de -images :\n"
           "                      rapport.html-images).\n"
           "  --sections LISTE    avec --report : les sections du rapport, séparées\n"
           "                      par des virgules, parmi titre, commentaires,\n"
           "                      listes, notations, classements, comparaisons,\n"
           "                      methode, resultats, analyse, graphiques,\n"
           "                      robustesse et cases-vides ; toutes par défaut.\n" +
           groupUsage() +
           "  --help, -h          affiche cette aide.\n"
           "  --version           affiche la version de valembra.\n";
}

namespace {

// Used where std::bad_alloc is caught. The caller adds the program's name in front and the line
// break.
std::string outOfMemory(const std::string& path) {
    return "Le fichier " + path + " n'a pas pu être lu : mémoire insuffisante.";
}

// Turns the plain success or failure of writeFileSafely into a Result<SavedFile>, so that
// convertFile can choose between this and files.save in one expression. On success the SavedFile
// is a default one.
Result<SavedFile> saveDecisionTable(const Document& document, const std::string& path,
                                    const RegionalSettings& settings) {
    if (Result<void> written = writeFileSafely(path, decisionTableCsv(document, settings));
        !written) {
        return written.reason();
    }
    return SavedFile{};
}

// Returns 0 once the output is saved and 1 after telling the failure on `err`. The output is left
// alone if the input can't be loaded.
int convertFile(const Command& command, const RegionalSettings& settings, std::ostream& err,
                const DocumentFiles& files) {
    try {
        const Result<LoadedFile> loaded = files.load(command.file, settings.decimalSeparator);
        if (!loaded) {
            printMessage(failureMessage(loaded.reason()), err);
            return 1;
        }
        // A .csv file is the decision table, in the user's separators.
        const Result<SavedFile> saved =
            fileFormatOf(command.output) == FileFormat::Csv
                ? saveDecisionTable(loaded.value().document, command.output, settings)
                : files.save(loaded.value().document, command.output, settings.decimalSeparator);
        if (!saved) {
            err << "valembra : " << failureMessage(saved.reason()) << '\n';
            return 1;
        }
    } catch (const std::bad_alloc&) {
        err << "valembra : " << outOfMemory(command.file) << '\n';
        return 1;
    }
    return 0;
}

// The document of an evaluation or of --ask, or nothing once the reason is
// told on `err`.
std::optional<LoadedFile> loadDocument(const Command& command, const RegionalSettings& settings,
                                       std::ostream& err, const DocumentFiles& files) {
    // Declared outside the try and filled inside it, so std::bad_alloc is caught around the load
    // alone while the result is used afterwards. Past the try the optional is always filled, and
    // *read tells whether the load itself succeeded.
    std::optional<Result<LoadedFile>> read;
    try {
        read.emplace(files.load(command.file, settings.decimalSeparator));
    } catch (const std::bad_alloc&) {
        // A file within the size limit whose rows still outgrow the memory.
        err << "valembra : " << outOfMemory(command.file) << '\n';
        return std::nullopt;
    }
    if (!*read) {
        printMessage(failureMessage(read->reason()), err);
        return std::nullopt;
    }
    return std::move(*read).value();
}

// Results go to `out`; warnings and failures go to `err`, so a redirected output holds nothing but
// what was asked for. The status is 2 for a mistake in the request and 1 when a document can't be
// loaded.
int runCommandOnce(const Command& command, const RegionalSettings& settings, std::ostream& out,
                   std::ostream& err, const DocumentFiles& files) {
    switch (command.kind) {
        // No window is opened here, so the command succeeds without writing anything.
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
        case CommandKind::Convert:
            return convertFile(command, settings, err, files);
        case CommandKind::Report:
            // Made by the window program (shell/ReportCommand.h), which the
            // command hands a report over to.
            err << "valembra : le rapport ne peut être fait que par le programme des fenêtres.\n";
            return 1;
        case CommandKind::Group:
            return runGroup(command, settings, out, err);
        case CommandKind::Ask: {
            std::optional<LoadedFile> loaded = loadDocument(command, settings, err, files);
            if (!loaded) {
                return 1;
            }
            // No coefficient is replaced on this path, because the parser refuses --coefficient
            // together with --ask. The target arrives as a share, already checked to lie between
            // 0.5 and 1 if the user gave one.
            writeCertainty(readDecision(loaded->document), command.target, command.json, settings,
                           out);
            return 0;
        }
        case CommandKind::Evaluate: {
            std::optional<LoadedFile> read = loadDocument(command, settings, err, files);
            if (!read) {
                return 1;
            }
            LoadedFile loaded = std::move(*read);
            // The coefficients are replaced in the loaded document, in memory, and this must come
            // before readDecision, or the evaluation would still use the document's own. A count
            // of 0 means no criterion has the name; the run then ends before any result is
            // written.
            for (const auto& [name, value] : command.coefficients) {
                if (replaceCoefficient(loaded.document, name, value) == 0) {
                    err << "valembra : aucun critère ne s'appelle « " << name << " » dans "
                        << command.file << ".\n";
                    return 2;
                }
            }
            // The run the results window shows, whatever view of it is asked.
            const Decision decision = readDecision(loaded.document);
            const Evaluation evaluation =
                evaluate(decision, loaded.document.comments, fileNamePart(command.file));
            const bool robustness = command.robustness.asked;
            // Told on `err` whichever output form was chosen, so `out` carries the grid, the JSON
            // or the CSV alone.
            for (const RunWarning& warning : evaluation.warnings) {
                printMessage(warning.text, err);
            }
            std::optional<RobustnessFigures> figures;
            // Takes the same decision as the evaluation, so coefficients replaced above count in
            // the robustness figures too. Without --robustness, figures stays empty: the JSON
            // writer then gets a null pointer and the text form leaves the table out.
            if (robustness) {
                figures = figuresOfRun(command.robustness, decision, decision.weights());
            }
            if (command.json) {
                writeRunJson(out, evaluation, decision, figures ? &*figures : nullptr);
                // The line break is added after the object. The CSV form below gets no such
                // addition, since it has to match the exported file byte for byte.
                out << '\n';
            } else if (command.csv) {
                // The very file "Exporter..." of the results window writes.
                out << resultsCsv(evaluation, settings);
            } else {
                printGrid(layoutResults(evaluation, settings), out);
                if (figures) {
                    // The table is first written to a string so that it can be escaped as one text
                    // with its layout kept. The grid above is escaped cell by cell instead.
                    std::ostringstream table;
                    printRobustness(*figures, settings, table);
                    out << terminalText(table.str(), TerminalLayout::Kept);
                }
            }
            return 0;
        }
    }
    // Each case returns, so this is reached only if kind holds a value outside the enumerators.
    return 2;
}

}  // namespace

// The load and save functions for .vmb documents alone. Both receive the decimal separator, as
// DocumentFiles requires, and ignore it.
DocumentFiles vmbFiles() {
    return {[](const std::string& path, char) { return loadVmbFile(path); },
            [](const Document& document, const std::string& path, char) {
                return saveVmbFile(document, path);
            }};
}

// Looks at the names only and opens nothing. A conversion counts if either end is a spreadsheet,
// so "a.vmb" to "b.xlsx" answers true.
bool needsSpreadsheets(const Command& command) {
    // Every kind is listed and there is no default, so a compiler that checks enum switches can
    // point out a kind added later.
    switch (command.kind) {
        case CommandKind::Evaluate:
        case CommandKind::Ask:
            return isSpreadsheetFile(command.file);
        case CommandKind::Convert:
            return isSpreadsheetFile(command.file) || isSpreadsheetFile(command.output);
        case CommandKind::Group:
        case CommandKind::OpenWindows:
        case CommandKind::Report:
        case CommandKind::Help:
        case CommandKind::Version:
        case CommandKind::Mistake:
            return false;
    }
    // Needed for a value outside the enumerators, where the function would otherwise end without a
    // return.
    return false;
}

int runCommand(const Command& command, const RegionalSettings& settings, std::ostream& out,
               std::ostream& err, const DocumentFiles& files) {
    const int status = runCommandOnce(command, settings, out, err, files);
    // Output that never reached its file (a full disk, a closed output) is
    // a failure, not a run that ended well. A stream that failed writes no
    // more, so errno still holds the reason of the write that failed.
    out.flush();
    // Tested after the flush, because a short output may sit in the buffer until then and fail
    // only when it is pushed out. An errno of 0 gives no reason, so EIO stands in for it.
    if (!out) {
        const int error = errno != 0 ? errno : EIO;
        err << "valembra : la sortie standard n'a pas pu être écrite : " << systemReason(error)
            << ".\n";
        // A run that went well becomes 1, while a status of 2 stays 2.
        return std::max(status, 1);
    }
    return status;
}

// Ties runCommand to the process's own output and error streams; the result is meant as the exit
// status.
int runHeadless(const Command& command, const DocumentFiles& files) {
    if (command.kind == CommandKind::Evaluate || command.kind == CommandKind::Ask ||
        command.kind == CommandKind::Convert || command.kind == CommandKind::Group) {
        // The system's reasons in the user's language, as in the windows;
        // numbers keep their C form. Only reading or writing a file can give one.
        std::setlocale(LC_CTYPE, "");
        // Set together with LC_CTYPE, so the messages come in the user's language and in the
        // character encoding of the terminal. LC_NUMERIC is left alone, since a decimal comma
        // there would change how C functions read and write numbers. setlocale acts on the whole
        // process.
        std::setlocale(LC_MESSAGES, "");
    }
    // The numeric settings are fetched once and serve the whole run: separators for reading files
    // as well as for the grid and the CSV.
    return runCommand(command, numericRegionalSettings(), std::cout, std::cerr, files);
}

void printMessage(const std::string& message, std::ostream& err) {
    // The message may quote a file name or text from a document, so it is escaped whole, with its
    // layout kept. The prefix and the final line break stay outside the escaping.
    err << "valembra : " << terminalText(message, TerminalLayout::Kept) << '\n';
}

}  // namespace valembra
