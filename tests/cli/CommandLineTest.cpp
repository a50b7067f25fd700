/*
 * Checks the command line at two levels: parseCommandLine, which turns words into a Command, and
 * run, which carries a command out and gives back its status, standard output and standard error.
 * The run tests mostly save a small document in a scratch folder, run a command on it and compare
 * the texts. Status 0 is success, 1 an unreadable file and 2 a mistake in the arguments. Expected
 * results are literal text or come by a second route, such as an edited document or the export
 * function called directly.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandOutput.h"
#include "document/VmbFile.h"
#include "engine/LaidOutDocument.h"
#include "presentation/EvaluationRun.h"
#include "serialization/ResultsCsv.h"
#include "support/ResultMessage.h"

using namespace valembra;
using namespace command_output;

using namespace testing_documents;

namespace {

// Creates a folder of its own and removes it with its contents on destruction. It is passed by
// reference: a copy would delete the same folder when it went out of scope.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer,
        // and pattern then holds the real path. On failure it returns null and path_ is left
        // empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "valembra-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// An unopened file also gives an empty string, so a caller comparing two readings may need to
// check that the first is not empty.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three alternatives rated on one criterion, everything else left empty.
std::string saveCities(const ScratchFolder& folder, std::vector<std::string> comments) {
    // The ratings are 0, 3 and 6 in the order of the names. At a coefficient of 1.5 they score 0,
    // 4.5 and 9, which puts Brest first and Lyon last in the ratings.
    Document document = withInputs({"Lyon", "Nantes", "Brest"}, {{"Prix", "1,5"}});
    layOut(
        document, [](int, int a) { return std::to_string(a * 3); }, noNotes(), noValues());
    // The first of these lines is what the JSON gives as its title.
    document.comments = std::move(comments);
    const std::string path = folder.file("Villes.vmb");
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return path;
}

}  // namespace

// Each case gives the words, the kind of command expected and, unless it is a mistake, the file
// and the JSON flag that must come with it.
TEST(ParseCommandLine, RecognisesOnlyItsOwnOptions) {
    struct Case {
        std::vector<std::string> arguments;
        CommandKind kind;
        std::string file;
        bool json;
    };
    // The word after --evaluate is its file whatever it looks like, so "--evaluate --json" names a
    // file called "--json". Help takes precedence over an evaluation already begun but keeps its
    // file. The extension of a report is read without regard to case, as "r.ODT" shows.
    const Case cases[] = {
        {{}, CommandKind::OpenWindows, "", false},
        {{"-platform", "offscreen"}, CommandKind::OpenWindows, "", false},
        {{"--evaluate", "a.vmb"}, CommandKind::Evaluate, "a.vmb", false},
        {{"--json", "--evaluate", "--json"}, CommandKind::Evaluate, "--json", true},
        {{"--evaluate", "a.vmb", "--json"}, CommandKind::Evaluate, "a.vmb", true},
        {{"--help"}, CommandKind::Help, "", false},
        {{"--evaluate", "a.vmb", "-h"}, CommandKind::Help, "a.vmb", false},
        {{"--evaluate"}, CommandKind::Mistake, "", false},
        {{"--json"}, CommandKind::Mistake, "", true},
        {{"--evaluate", "a.vmb", "b.vmb"}, CommandKind::Mistake, "", false},
        {{"--evaluate", "a.vmb", "--evaluate", "b.vmb"}, CommandKind::Mistake, "", false},
        {{"--report", "a.vmb", "r.pdf"}, CommandKind::Report, "a.vmb", false},
        {{"--sections", "titre", "--report", "a.vmb", "r.ODT"},
         CommandKind::Report,
         "a.vmb",
         false},
        {{"--report", "a.vmb", "r.txt"}, CommandKind::Mistake, "", false},
        {{"--report", "a.vmb"}, CommandKind::Mistake, "", false},
        {{"--report", "a.vmb", "r.md", "--json"}, CommandKind::Mistake, "", false},
        {{"--report", "a.vmb", "r.md", "--evaluate", "a.vmb"}, CommandKind::Mistake, "", false},
        {{"--report", "a.vmb", "r.md", "--sections", "titre,bilan"},
         CommandKind::Mistake,
         "",
         false},
        {{"--report", "a.vmb", "r.md", "--sections"}, CommandKind::Mistake, "", false},
        {{"--evaluate", "a.vmb", "--sections", "titre"}, CommandKind::Mistake, "", false},
    };
    for (const Case& c : cases) {
        const Command command = parseCommandLine(c.arguments);
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << what;
        // A mistake has to carry a message. Its file and JSON flag are not compared, so the values
        // the table gives them in those rows have no effect.
        if (c.kind == CommandKind::Mistake) {
            EXPECT_FALSE(command.mistake.empty()) << what;
        } else {
            EXPECT_EQ(command.file, c.file) << what;
            EXPECT_EQ(command.json, c.json) << what;
        }
    }
}

TEST(ParseCommandLine, DocumentFilesToolkitOptionsAndUnknownOptions) {
    struct Case {
        std::vector<std::string> arguments;
        CommandKind kind;
        std::vector<std::string> files;
    };
    // "-platform" takes the next word as its value, so "offscreen" is not listed as a file,
    // whereas "--style=fusion" and "-reverse" stand alone and the word after them is a file. An
    // unknown option is a mistake even beside --help, and neither --help nor --version accepts a
    // file.
    const Case cases[] = {
        {{"a.vmb", "Mes choix/b.vmb"}, CommandKind::OpenWindows, {"a.vmb", "Mes choix/b.vmb"}},
        {{"-platform", "offscreen", "a.vmb"}, CommandKind::OpenWindows, {"a.vmb"}},
        {{"--style=fusion", "-reverse", "a.vmb"}, CommandKind::OpenWindows, {"a.vmb"}},
        {{"--platform", "xcb"}, CommandKind::OpenWindows, {}},
        // After "--" every word is a file, even one that looks like an option.
        {{"--", "-x.vmb", "--help"}, CommandKind::OpenWindows, {"-x.vmb", "--help"}},
        {{"--version"}, CommandKind::Version, {}},
        {{"--verbose"}, CommandKind::Mistake, {}},
        {{"a.vmb", "-x"}, CommandKind::Mistake, {}},
        {{"--help", "--bogus"}, CommandKind::Mistake, {}},
        {{"--version", "a.vmb"}, CommandKind::Mistake, {}},
        {{"--help", "a.vmb"}, CommandKind::Mistake, {}},
    };
    for (const Case& c : cases) {
        const Command command = parseCommandLine(c.arguments);
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << what;
        if (c.kind != CommandKind::Mistake) {
            EXPECT_EQ(command.files, c.files) << what;
        }
    }
}

// The version goes to standard output with status 0, while an unknown option leaves standard
// output empty and explains itself on standard error with status 2.
TEST(RunCommand, VersionAndAShortUsageForAnUnknownOption) {
    const Output version = run({"--version"}, RegionalSettings::french());
    EXPECT_EQ(version.status, 0);
    // The version CMake wrote into core/Version.h, then the holder and the licence.
    EXPECT_TRUE(std::regex_search(version.out, std::regex("^valembra [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    EXPECT_NE(version.out.find("\nLicence GPLv3+ : GNU GPL version 3 ou ultérieure "
                               "<https://gnu.org/licenses/gpl.html>\n"),
              std::string::npos)
        << version.out;
    EXPECT_EQ(version.err, "");

    const Output unknown = run({"--bogus"}, RegionalSettings::french());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_TRUE(unknown.err.starts_with("valembra : option inconnue : --bogus\n")) << unknown.err;
    // The usage follows the line naming the option. The seven line feeds counted below include the
    // one that ends that first line.
    EXPECT_NE(unknown.err.find("Usage : valembra [FICHIER ...]"), std::string::npos);
    // Short: the usage lines and where to read more, not the whole help.
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 7) << unknown.err;
}

// The table is printed in the decimal style of the settings, and the file's bytes must be the same
// after the run.
TEST(Evaluate, PrintsTheResultsGridAndLeavesTheFileAlone) {
    ScratchFolder folder;
    const std::string path = saveCities(folder, {});
    const std::string before = contents(path);

    const Output output = run({"--evaluate", path}, RegionalSettings::french());

    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.err, "");
    std::vector<std::string> lines;
    std::istringstream text(output.out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "\tStratégie des Notations\t");
    EXPECT_EQ(lines[1], "1\t" + indent + "Brest\t9,00");
    EXPECT_EQ(lines[3], "3\t" + indent + "Lyon\t0,00");
    EXPECT_EQ(lines[4], "\t\t");
    EXPECT_EQ(lines[15], "\tTotal des Stratégies\t");
    // The total is the sum of the three strategies: 9 for the ratings, 1.5 for the comparisons and
    // 15 for the rankings.
    EXPECT_EQ(lines[16], "1\t" + indent + "Brest\t25,50");
    EXPECT_EQ(contents(path), before);

    // The same document under the other settings shows that the decimal mark comes from them and
    // not from the file.
    const Output point = run({"--evaluate", path}, RegionalSettings::pointDecimal());
    EXPECT_NE(point.out.find("Brest\t25.50\n"), std::string::npos);
}

TEST(Evaluate, PrintsOneJsonObjectWithUnroundedScores) {
    ScratchFolder folder;
    const std::string path = saveCities(folder, {"Où \"vivre\" ?", "suite"});

    const Output output = run({"--evaluate", path, "--json"}, RegionalSettings::french());

    EXPECT_EQ(output.status, 0);
    // The title is the first comment line only, with its quotes escaped. Scores use a decimal
    // point even under French settings, and whole numbers have no decimals. Where the scores are
    // level, the entries keep the document's order: Lyon, Nantes, Brest.
    const std::string blocks = R"({"title": "Où \"vivre\" ?", "blocks": [)"
                               R"({"heading": "Stratégie des Notations", "entries": [)"
                               R"({"number": 1, "name": "Brest", "score": 9}, )"
                               R"({"number": 2, "name": "Nantes", "score": 4.5}, )"
                               R"({"number": 3, "name": "Lyon", "score": 0}]}, )"
                               R"({"heading": "Stratégie des Comparaisons", "entries": [)"
                               R"({"number": 1, "name": "Lyon", "score": 1.5}, )"
                               R"({"number": 2, "name": "Nantes", "score": 1.5}, )"
                               R"({"number": 3, "name": "Brest", "score": 1.5}]}, )"
                               R"({"heading": "Stratégie des Classements", "entries": [)"
                               R"({"number": 1, "name": "Lyon", "score": 15}, )"
                               R"({"number": 2, "name": "Nantes", "score": 15}, )"
                               R"({"number": 3, "name": "Brest", "score": 15}]}, )"
                               R"({"heading": "Total des Stratégies", "entries": [)"
                               R"({"number": 1, "name": "Brest", "score": 25.5}, )"
                               R"({"number": 2, "name": "Nantes", "score": 21}, )"
                               R"({"number": 3, "name": "Lyon", "score": 16.5}]}], "analysis": )";
    // The comparison stops at the start of the analysis, whose parts are looked for separately
    // below.
    EXPECT_EQ(output.out.substr(0, blocks.size()), blocks);
    // Brest leads the ratings by 3 and 6 a unit of Prix; every comparison
    // note is 1, so all three are level there.
    EXPECT_NE(output.out.find(R"({"stability": [{"heading": "Stratégie des Notations", )"
                              R"("lead": "ahead", "leader": "Brest", "tiedWith": null, )"
                              R"("criteria": [{"name": "Prix", "coefficient": 1.5, "low": 0, )"
                              R"("lowRival": "Lyon", "high": null, "highRival": null, )"
                              R"("stableEverywhere": false}]}, )"
                              R"({"heading": "Stratégie des Comparaisons", "lead": "tied", )"
                              R"("leader": "Lyon", "tiedWith": "Nantes", "criteria": []}, )"),
              std::string::npos)
        << output.out;
    // "tau" is null for this pair of strategies, one of which puts all three alternatives level.
    EXPECT_NE(output.out.find(R"({"strategies": ["Notations", "Comparaisons"], "tau": null})"),
              std::string::npos);
    // Its notes and ranks were left empty: each counted as 1.
    EXPECT_NE(output.out.find(R"("contradictions": [{"criterion": "Prix", "pairs": []}], )"
                              R"("emptyCells": {"total": 9, "Notations": 0, "Comparaisons": 6, )"
                              R"("Classements": 3}}, "warnings": []}
)"),
              std::string::npos)
        << output.out;
    // The first line feed is also the last character, so the whole object stands on one line and
    // can be read as a single record.
    EXPECT_EQ(output.out.find('\n'), output.out.size() - 1);
}

TEST(Evaluate, JsonKeepsSeventeenDigitsAndEscapesTheTitle) {
    ScratchFolder folder;
    Document document = withInputs({"A"}, {{"P", "1"}});
    // A rank of 3 at coefficient 1 scores 10/3. That value needs seventeen significant digits to
    // be read back as the same double, hence the final 5 expected below.
    layOut(document, noValues(), noNotes(), [](int, int) { return std::string("3"); });
    document.comments = {"C:\\dossier\\choix"};
    const std::string path = folder.file("Un.vmb");
    ASSERT_TRUE(saveVmbFile(document, path).ok());

    const Output output = run({"--evaluate", path, "--json"}, RegionalSettings::french());

    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // beginning. In the raw string, each doubled backslash is what the JSON must really contain
    // for a single one in the title.
    EXPECT_EQ(output.out.rfind(R"({"title": "C:\\dossier\\choix", )", 0), 0u) << output.out;
    EXPECT_NE(output.out.find(R"("name": "A", "score": 3.3333333333333335})"), std::string::npos)
        << output.out;
}

// The message must name the file, and nothing may reach standard output, so that a script does not
// take an error for a result.
TEST(Evaluate, AFileThatCannotBeReadIsReportedWithStatusOne) {
    ScratchFolder folder;
    const Output output =
        run({"--evaluate", folder.file("absent.vmb")}, RegionalSettings::french());
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.out, "");
    EXPECT_NE(output.err.find("absent.vmb"), std::string::npos);
}

// Help that was asked for is a result and goes to standard output with status 0. The usage shown
// after a mistake goes to standard error with status 2.
TEST(Evaluate, HelpAndMistakes) {
    const Output help = run({"--help"}, RegionalSettings::french());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--evaluate FICHIER"), std::string::npos);
    EXPECT_NE(help.out.find("--json"), std::string::npos);

    const Output mistake = run({"--json"}, RegionalSettings::french());
    EXPECT_EQ(mistake.status, 2);
    EXPECT_EQ(mistake.out, "");
    EXPECT_NE(mistake.err.find("Usage"), std::string::npos);
}

TEST(Evaluate, TheExampleDocument) {
    // The macro is joined to the literal after it by the compiler, so the build must define it as
    // a quoted string.
    const std::string path = VALEMBRA_EXAMPLES "/Demenagement.vmb";
    const std::string before = contents(path);
    // Without this check, a missing example would read as empty both before and after, and the
    // last comparison of the test would pass for nothing.
    ASSERT_FALSE(before.empty());

    const Output text = run({"--evaluate", path}, RegionalSettings::french());
    EXPECT_EQ(text.status, 0);
    // Scores are rounded only for display. Lyon's total is 42.5 + 27.33... + 40, shown here as
    // 109,83 and given in full as 109.83333333333333 in the JSON below.
    EXPECT_EQ(text.out,
              "\tStratégie des Notations\t\n"
              "1\t          Bordeaux\t47,50\n"
              "2\t          Nantes\t43,00\n"
              "3\t          Lyon\t42,50\n"
              "4\t          Lyon Part-Dieu\t40,50\n"
              "\t\t\n"
              "\tStratégie des Comparaisons\t\n"
              "1\t          Nantes\t37,50\n"
              "2\t          Bordeaux\t32,50\n"
              "3\t          Lyon Part-Dieu\t29,50\n"
              "4\t          Lyon\t27,33\n"
              "\t\t\n"
              "\tStratégie des Classements\t\n"
              "1\t          Nantes\t44,17\n"
              "2\t          Lyon Part-Dieu\t42,50\n"
              "3\t          Bordeaux\t42,08\n"
              "4\t          Lyon\t40,00\n"
              "\t\t\n"
              "\tTotal des Stratégies\t\n"
              "1\t          Nantes\t124,67\n"
              "2\t          Bordeaux\t122,08\n"
              "3\t          Lyon Part-Dieu\t112,50\n"
              "4\t          Lyon\t109,83\n");

    const Output json = run({"--evaluate", path, "--json"}, RegionalSettings::french());
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out.rfind(R"({"title": "Où s'installer à la rentrée ?", "blocks": [)", 0), 0u);
    EXPECT_NE(json.out.find(R"({"number": 4, "name": "Lyon", "score": 109.83333333333333}]}], )"
                            R"("analysis": {"stability": [)"),
              std::string::npos);
    EXPECT_EQ(contents(path), before);
}

// Each run with coefficients on the command line is compared with a plain run on a document saved
// with those same coefficients. The expected output is thus computed, and the test holds no scores
// of its own.
TEST(Evaluate, CoefficientsGivenOnTheCommandLineReplaceTheDocumentsOwn) {
    ScratchFolder folder;
    // save uses one fixed file name, so the reference document needs another folder or it would
    // replace the document under test.
    ScratchFolder edited;
    auto save = [](const ScratchFolder& where, const std::string& price, const std::string& size) {
        Document document = withInputs({"Lyon", "Nantes", "Brest"},
                                       {{"Prix", price}, {"Surface", size}, {"Prix", price}});
        // Surface is rated 9, 6, 3 and the two Prix criteria 0, 3, 6. The opposite directions make
        // the scores depend on the balance between the coefficients, so one that was ignored would
        // show.
        layOut(
            document, [](int c, int a) { return std::to_string(c == 1 ? 9 - a * 3 : a * 3); },
            noNotes(), [](int, int a) { return std::to_string(a + 1); });
        const std::string path = where.file("Villes.vmb");
        EXPECT_TRUE(saveVmbFile(document, path).ok());
        return path;
    };
    const std::string path = save(folder, "1,5", "1");
    const std::string before = contents(path);

    struct Case {
        std::vector<std::string> options;
        std::string price;  // the same document edited to these coefficients
        std::string size;
    };
    // Both criteria named "Prix" take the value; either decimal mark reads.
    const std::vector<Case> cases = {
        {{"--coefficient", "Prix=4"}, "4", "1"},
        {{"--coefficient", "Prix=0,5", "--coefficient", "Surface=2.5"}, "0,5", "2,5"},
        {{"--coefficient", "Surface=0"}, "1,5", "0"},
        {{"--coefficient", "Prix=1e8", "--coefficient", "Surface=100000000"},
         "100000000",
         "100000000"},
    };
    // The text shows rounded scores, so the JSON is compared as well to catch smaller differences
    // and to cover the analysis.
    for (const bool json : {false, true}) {
        for (const Case& c : cases) {
            std::vector<std::string> arguments = {"--evaluate", path};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            // The reference file is written again for each case, over the one before.
            std::vector<std::string> reference = {"--evaluate", save(edited, c.price, c.size)};
            if (json) {
                arguments.push_back("--json");
                reference.push_back("--json");
            }
            const Output output = run(arguments, RegionalSettings::french());
            EXPECT_EQ(output.status, 0) << c.options.back();
            EXPECT_EQ(output.out, run(reference, RegionalSettings::french()).out)
                << c.options.back();
        }
    }
    // The coefficients given apply to the run alone and are not saved in the document.
    EXPECT_EQ(contents(path), before);
}

// The document has a single criterion, "Prix", so any other name is unknown, "prix" included:
// names are matched with their case.
TEST(Evaluate, CoefficientMistakesAreReportedInFrenchWithStatusTwo) {
    ScratchFolder folder;
    const std::string path = saveCities(folder, {});
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The limits are tight: 100000000,1 is refused though 100000000 is allowed. 1e308 is a
    // readable number that is too large, while 1e999 is beyond a double and counts as no number at
    // all. When a name is given twice with a negative value first, the negative value is what gets
    // reported.
    const std::vector<Case> cases = {
        {{"--evaluate", path, "--coefficient", "Climat=2"},
         "aucun critère ne s'appelle « Climat »"},
        {{"--evaluate", path, "--coefficient", "prix=2"}, "aucun critère ne s'appelle « prix »"},
        {{"--evaluate", path, "--coefficient", "Prix=deux"}, "« deux » n'est pas un nombre"},
        {{"--evaluate", path, "--coefficient", "Prix="}, "«  » n'est pas un nombre"},
        {{"--evaluate", path, "--coefficient", "Prix"}, "--coefficient attend NOM=VALEUR"},
        {{"--evaluate", path, "--coefficient"}, "--coefficient attend NOM=VALEUR"},
        {{"--coefficient", "Prix=2"}, "--coefficient ne s'emploie qu'avec --evaluate"},
        // Only what may be typed into "Critères": from 0 to 100000000.
        {{"--evaluate", path, "--coefficient", "Prix=-1"},
         "« -1 » : un coefficient ne peut pas être négatif (--coefficient Prix=-1)."},
        {{"--evaluate", path, "--coefficient", "Prix=-1e308", "--coefficient", "Prix=1e308"},
         "« -1e308 » : un coefficient ne peut pas être négatif"},
        {{"--evaluate", path, "--coefficient", "Prix=1e308"},
         "« 1e308 » dépasse le plus grand coefficient permis, 100000000 (--coefficient "
         "Prix=1e308)."},
        {{"--evaluate", path, "--coefficient", "Prix=100000000,1"},
         "« 100000000,1 » dépasse le plus grand coefficient permis"},
        {{"--evaluate", path, "--coefficient", "Prix=1e999"}, "« 1e999 » n'est pas un nombre"},
        {{"--evaluate", path, "--coefficient", "Prix=inf"}, "« inf » n'est pas un nombre"},
        // The same name twice: the first would have been lost without a word.
        {{"--evaluate", path, "--coefficient", "Prix=2", "--coefficient", "Prix=3"},
         "le critère « Prix » reçoit plusieurs coefficients"},
        {{"--coefficient", "Prix=2", "--evaluate", path, "--coefficient", "Prix=2"},
         "le critère « Prix » reçoit plusieurs coefficients"},
    };
    for (const Case& c : cases) {
        const Output output = run(c.arguments, RegionalSettings::french());
        EXPECT_EQ(output.status, 2) << c.message;
        EXPECT_EQ(output.out, "") << c.message;
        // The message is looked for anywhere in the error text; the full text is printed when it
        // is missing.
        EXPECT_NE(output.err.find(c.message), std::string::npos) << output.err;
    }
    // The usage text must state the same rules as the messages above: the range of the value, and
    // its effect on all the criteria that share a name.
    EXPECT_NE(usageText().find("s'applique à tous les\n"), std::string::npos);
    EXPECT_NE(usageText().find("VALEUR va de 0 à 100000000.\n"), std::string::npos);
}

namespace {

// Sixty alternatives and then `pastSixty` in rows 61 and 62, rated on one
// criterion.
std::string saveSixtyAnd(const ScratchFolder& folder, const std::vector<std::string>& pastSixty) {
    // The names past sixty are added at the end, because their position alone decides which
    // alternatives are left out.
    std::vector<std::string> names;
    for (int k = 1; k <= 60; ++k) {
        names.push_back("Choix " + std::to_string(k));
    }
    names.insert(names.end(), pastSixty.begin(), pastSixty.end());
    Document document = withInputs(names, {{"Prix", "1"}});
    // The ratings repeat from 0 to 9 along the rows; the tests that use this document look at
    // names and warnings, not at scores.
    layOut(
        document, [](int, int a) { return std::to_string(a % 10); }, noNotes(), noValues());
    const std::string path = folder.file("Soixante.vmb");
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return path;
}

// Whether the text holds a control character other than tab and line feed.
bool holdsControls(const std::string& text) {
    // The cast matters: where char is signed, the bytes of an accented letter are negative and
    // would count as below 0x20. Tab and line feed are let through because the printed tables use
    // them.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f;
    });
}

}  // namespace

// The CSV of the command line must equal, byte for byte, what the export function gives for the
// same document. Three examples are tried under both decimal styles, so that a difference in
// separators or in the decimal mark would show.
TEST(Evaluate, CsvIsTheFileTheResultsWindowExports) {
    for (const char* name : {"Voiture.vmb", "Demenagement.vmb", "Fournisseur.vmb"}) {
        const std::string path = std::string(VALEMBRA_EXAMPLES) + "/" + name;
        for (const RegionalSettings& settings :
             {RegionalSettings::french(), RegionalSettings::pointDecimal()}) {
            Result<LoadedFile> loaded = loadVmbFile(path);
            // Stops the test if the example did not load, since the value is used just below.
            ASSERT_EQ(messageOf(loaded), "");
            // As "Afficher" runs it, and as "Exporter..." writes the run it shows.
            const RunResults shown = runEvaluation(loaded.value().document, name, settings);
            const std::string exported = resultsCsv(shown.evaluation, settings);

            const Output output = run({"--evaluate", path, "--csv"}, settings);

            EXPECT_EQ(output.status, 0);
            EXPECT_EQ(output.err, "");
            EXPECT_EQ(output.out, exported) << name;
        }
    }
}

TEST(Evaluate, CsvGoesWithEvaluateAloneAndNeitherJsonNorRobustness) {
    ScratchFolder folder;
    const std::string path = saveCities(folder, {});
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The two orders of --csv and --json must give the same message, so the answer does not depend
    // on which word comes first. --convert and --group are complete commands of their own and
    // still refuse --csv.
    const Case cases[] = {
        {{"--evaluate", path, "--csv", "--json"}, "--csv et --json ne s'emploient pas ensemble"},
        {{"--json", "--csv", "--evaluate", path}, "--csv et --json ne s'emploient pas ensemble"},
        {{"--csv"}, "--csv ne s'emploie qu'avec --evaluate."},
        {{"--convert", path, folder.file("b.vmb"), "--csv"},
         "--csv ne s'emploie qu'avec --evaluate."},
        {{"--group", path, path, "--csv"}, "--csv ne s'emploie qu'avec --evaluate."},
        {{"--evaluate", path, "--csv", "--robustness"}, "--robustness ne s'emploie pas avec --csv"},
    };
    for (const Case& c : cases) {
        const Output output = run(c.arguments, RegionalSettings::french());
        EXPECT_EQ(output.status, 2) << c.message;
        EXPECT_EQ(output.out, "");
        // The message must come right after the program's name at the start, not merely somewhere
        // in the text.
        EXPECT_EQ(output.err.rfind("valembra : " + c.message, 0), 0u) << output.err;
    }
    EXPECT_NE(usageText().find("--csv"), std::string::npos);
}

TEST(Evaluate, AlternativesPastSixtyAreNamedOnStandardErrorAndInTheJson) {
    ScratchFolder folder;
    const std::string path = saveSixtyAnd(folder, {"Delta\x1b[31m", "Écho"});
    const std::string warning =
        "valembra : Les choix « Delta\\x1b[31m » (ligne 61) et « Écho » (ligne 62) ne sont pas "
        "évalués : l'évaluation ne prend que les 60 premières lignes de « Choix », celles que "
        "les pages Comparaisons et Classements tiennent.\n";
    for (const char* output : {"", "--csv", "--json"}) {
        std::vector<std::string> arguments = {"--evaluate", path};
        if (*output != '\0') {
            arguments.push_back(output);
        }
        const Output run60 = run(arguments, RegionalSettings::french());
        EXPECT_EQ(run60.status, 0) << output;
        // The warning goes to standard error in the same words for all three formats, so the
        // exported data stays free of it.
        EXPECT_EQ(run60.err, warning) << output;
        // The JSON is left out of this check because its own list of warnings names the
        // alternatives that were not evaluated.
        if (std::string(output) != "--json") {
            EXPECT_EQ(run60.out.find("Delta"), std::string::npos) << output;
        }
    }
    const Output json = run({"--evaluate", path, "--json"}, RegionalSettings::french());
    EXPECT_NE(json.out.find(R"("warnings": [{"kind": "alternativesLeftOut", "text": "Les choix )"
                            R"(« Delta\u001b[31m » (ligne 61) et « Écho » (ligne 62) ne sont )"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("alternatives": [{"row": 61, "name": "Delta\u001b[31m"}, )"
                            R"({"row": 62, "name": "Écho"}]}]}
)"),
              std::string::npos)
        << json.out;

    // Exactly sixty alternatives is the limit and gives no warning. The document is saved over the
    // previous one, which is no longer needed.
    const Output sixty = run({"--evaluate", saveSixtyAnd(folder, {})}, RegionalSettings::french());
    EXPECT_EQ(sixty.err, "");
}

TEST(Evaluate, ControlCharactersOfTheDocumentReachTheTerminalEscaped) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The last case is the control character U+009B, two bytes in UTF-8, which is shown by its
    // code point and not byte by byte. Its literal is cut in two because a hexadecimal escape
    // takes in every hexadecimal digit after it, and the "2" would become part of it.
    const Case cases[] = {
        {"\x1b]0;titre\x07", "\\x1b]0;titre\\x07"},
        {"Rouge\x1b[31m", "Rouge\\x1b[31m"},
        {"Efface\x1b[2J\x1b[H", "Efface\\x1b[2J\\x1b[H"},
        {"Monte\x1b[A\x1b[K", "Monte\\x1b[A\\x1b[K"},
        {"Suppr\x7f", "Suppr\\x7f"},
        {"CSI\xc2\x9b"
         "2J",
         "CSI\\u009b2J"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        // The name is put in the alternative and in the criterion, so both routes to the output
        // are covered. The rating of 9 against 1 places the alternative first, where the row
        // searched for below expects it.
        Document document = withInputs({c.name, "Calme"}, {{"Prix" + c.name, "1"}});
        layOut(
            document, [](int, int a) { return std::string(a == 0 ? "9" : "1"); }, noNotes(),
            noValues());
        const std::string path = folder.file("Commandes.vmb");
        ASSERT_TRUE(saveVmbFile(document, path).ok());

        // The robustness option adds a second table that prints the names again.
        const Output text =
            run({"--evaluate", path, "--robustness", "--draws", "50"}, RegionalSettings::french());

        EXPECT_EQ(text.status, 0) << text.err;
        // holdsControls looks at single bytes and would not notice U+009B, whose two bytes are
        // both above 0x7f. The searches for the escaped name below cover that case.
        EXPECT_FALSE(holdsControls(text.out)) << text.out;
        EXPECT_FALSE(holdsControls(text.err)) << text.err;
        EXPECT_NE(text.out.find("1\t          " + c.shown + "\t"), std::string::npos) << text.out;
        // The robustness table names it too.
        EXPECT_NE(text.out.find("\n" + c.shown + "\t"), std::string::npos) << text.out;
        // The ordinary name beside it must come out without any escape added.
        EXPECT_EQ(text.out.find("Calme\\x"), std::string::npos);
    }
}
