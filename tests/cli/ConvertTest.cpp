// The command's runs on spreadsheet files, as the spreadsheet program makes
// them: --convert between the formats, --evaluate of a workbook or a table.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "exchange/SmallWorkbooks.h"
#include "exchange/SpreadsheetFile.h"
#include "support/TempFolder.h"

using namespace valembra;
using command_output::Output;

namespace {

// Conversions read and write workbooks too.
Output run(const std::vector<std::string>& arguments,
           const RegionalSettings& settings = RegionalSettings::french()) {
    // Replaces the default pair, vmbFiles(), that the shared helper would pass: the first function
    // loads a document, the second saves one. With the default, these tests would not go through
    // the spreadsheet load and save.
    return command_output::run(arguments, settings, {&loadDocumentFile, &saveDocumentFile});
}

// Each run takes this file as an input and writes its results to a temporary folder, so the tests
// can share it in any order.
const std::string example = std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb";

}  // namespace

// Only parses, so none of the files named here has to exist. The flag must be right before a run
// starts, since it tells whether the arguments call for the spreadsheet formats.
TEST(Convert, ReadsTheArgumentsAndTellsWhichRunsNeedTheSpreadsheets) {
    struct Case {
        std::vector<std::string> arguments;
        CommandKind kind;
        bool spreadsheets;
    };
    // One spreadsheet at either end of a conversion is enough: a.csv to b.vmb needs them, a.vmb to
    // b.VMB does not. Capitals in an extension make no difference, as b.VMB and a.XLTX show. A
    // file with no option opens the windows and answers false, even for a.xlsx.
    const Case cases[] = {
        {{"--convert", "a.vmb", "b.xlsx"}, CommandKind::Convert, true},
        {{"--convert", "a.csv", "b.vmb"}, CommandKind::Convert, true},
        {{"--convert", "a.vmb", "b.VMB"}, CommandKind::Convert, false},
        {{"--convert", "a.txt", "b.vmb"}, CommandKind::Convert, false},
        {{"--convert", "a.xlsm", "b.vmb"}, CommandKind::Convert, true},
        {{"--evaluate", "a.XLTX"}, CommandKind::Evaluate, true},
        {{"--evaluate", "a.xltm"}, CommandKind::Evaluate, true},
        {{"--evaluate", "a.ods"}, CommandKind::Evaluate, true},
        {{"--evaluate", "a.vmb"}, CommandKind::Evaluate, false},
        {{"a.xlsx"}, CommandKind::OpenWindows, false},
    };
    for (const Case& test : cases) {
        const Command command = parseCommandLine(test.arguments);
        // Names the failing row by its arguments, as the loop shares the same checks for all rows.
        const std::string what = ::testing::PrintToString(test.arguments);
        EXPECT_EQ(command.kind, test.kind) << what;
        EXPECT_EQ(needsSpreadsheets(command), test.spreadsheets) << what;
    }
    // The order on the command line decides the roles: the first path is read, the second is
    // written.
    const Command convert = parseCommandLine({"--convert", "a.vmb", "b.ods"});
    EXPECT_EQ(convert.file, "a.vmb");
    EXPECT_EQ(convert.output, "b.ods");
}

// Status 2 is for arguments that make no sense together; a file that fails to load or save ends
// with 1, as the tests below check.
TEST(Convert, UsageMistakesEndWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mistake;
    };
    // The output formats are fewer than the input ones: .xlsm and .xltx can be read but are
    // refused as a SORTIE, like a name without extension. A third path is an unknown argument,
    // while a repeated --convert has a message of its own.
    const Case cases[] = {
        {{"--convert", "a.vmb"}, "--convert attend ENTRÉE et SORTIE."},
        {{"--convert", "a.vmb", "b"},
         "--convert écrit un fichier .vmb, .xlsx, .ods ou .csv, pas b."},
        {{"--convert", "a.vmb", "b.xlsm"},
         "--convert écrit un fichier .vmb, .xlsx, .ods ou .csv, pas b.xlsm."},
        {{"--convert", "a.vmb", "b.xltx"},
         "--convert écrit un fichier .vmb, .xlsx, .ods ou .csv, pas b.xltx."},
        {{"--convert", "a.vmb", "b.xlsx", "c.ods"}, "argument inconnu : c.ods"},
        {{"--convert", "a.vmb", "b.xlsx", "--json"},
         "--json ne s'emploie qu'avec --evaluate, --ask ou --group."},
        {{"--convert", "a.vmb", "b.xlsx", "--coefficient", "Prix=2"},
         "--coefficient ne s'emploie qu'avec --evaluate."},
        {{"--convert", "a.vmb", "b.xlsx", "--evaluate", "a.vmb"},
         "--evaluate et --convert ne s'emploient pas ensemble."},
        {{"--convert", "a.vmb", "b.xlsx", "--convert", "c.vmb", "d.ods"},
         "--convert ne prend qu'une ENTRÉE et une SORTIE."},
    };
    for (const Case& test : cases) {
        const Output output = run(test.arguments);
        EXPECT_EQ(output.status, 2) << test.mistake;
        // Compares the start only, so text may follow the mistake. The newline closes the compared
        // message, so nothing can be added to its sentence unnoticed.
        EXPECT_TRUE(output.err.starts_with("valembra : " + test.mistake + "\n")) << output.err;
    }
}

TEST(Convert, ADocumentGoesToEveryFormatAndComesBackToTheByte) {
    const TempFolder folder;
    const std::string original = readFile(example);
    for (const char* format : {"xlsx", "ods"}) {
        const std::string workbook = folder.file(std::string("voiture.") + format);
        const std::string back = folder.file(std::string("retour-") + format + ".vmb");
        EXPECT_EQ(run({"--convert", example, workbook}).status, 0) << format;
        // The way back must also be silent on both streams: a warning about something lost would
        // fail here even with status 0.
        const Output output = run({"--convert", workbook, back});
        EXPECT_EQ(output.status, 0) << format;
        EXPECT_EQ(output.out + output.err, "") << format;
        EXPECT_EQ(readFile(back), original) << format;
    }
    // From one workbook to the other.
    const std::string ods = folder.file("voiture-bis.ods");
    // Starts from the voiture.xlsx that the loop left in the folder, so it has to come after it.
    // The new name keeps this result apart from the loop's voiture.ods, which could otherwise hide
    // a conversion that wrote nothing.
    EXPECT_EQ(run({"--convert", folder.file("voiture.xlsx"), ods}).status, 0);
    EXPECT_EQ(run({"--convert", ods, folder.file("ter.vmb")}).status, 0);
    EXPECT_EQ(readFile(folder.file("ter.vmb")), original);
}

TEST(Convert, ATableIsReadAndARefusedOneWritesNothing) {
    const TempFolder folder;
    const std::string table = folder.file("table.csv");
    // The corner cell is the question, the rest of the first line holds the criteria, and each
    // later line is an option with its notes. No line of coefficients is given.
    writeFile(table, "Quelle ville ?;Loyer\nLyon;7\nBrest;4\n");
    const std::string document = folder.file("villes.vmb");
    ASSERT_EQ(run({"--convert", table, document}).status, 0);
    // The missing coefficient becomes 1 in the CTR line, the corner cell ends up in NTE, and
    // "Lyon;7" gives both VMBLyon and the note 7 under Loyer. Two options make a single pair to
    // compare, Lyon / Brest.
    EXPECT_EQ(readFile(document),
              "VMBLyon\r\nVMBBrest\r\nCTRLoyer\t1\r\nNTNLoyer\t////////////\r\n"
              "NTN          Lyon\t7\r\nNTN          Brest\t4\r\n"
              "CMPLoyer\t////////\t////////\r\nCMP          Lyon / Brest\t\t\r\n"
              "CLTLoyer\t////////////\r\nCLT          Lyon\t\r\nCLT          Brest\t\r\n"
              "NTEQuelle ville ?\r\n");

    writeFile(table, "Quelle ville ?;Loyer\nLyon;douze\n");
    const std::string refused = folder.file("refus.xlsx");
    const Output output = run({"--convert", table, refused});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.err, "valembra : Le fichier " + table +
                              " n'a pas pu être importé : feuille « table », ligne 2, colonne "
                              "B : « douze » n'est pas une note de 0 à 9.\n");
    // The refusal comes before any output: no empty or partial workbook may be left behind.
    EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST(Convert, FilesThatCannotBeReadOrWrittenEndWithStatusOne) {
    const TempFolder folder;
    const Output missing = run({"--convert", folder.file("absent.xlsx"), folder.file("a.vmb")});
    EXPECT_EQ(missing.status, 1);
    // Stops at the colon, as the reason after it is not fixed by this test.
    EXPECT_TRUE(missing.err.starts_with("valembra : Le fichier " + folder.file("absent.xlsx") +
                                        " n'a pas pu être lu : "))
        << missing.err;
    // The folder "absent" is never created, so the save fails while the input loads normally. The
    // message must then name the output, not the input.
    const std::string nowhere = folder.file("absent/b.ods");
    const Output unwritable = run({"--convert", example, nowhere});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.err.starts_with("valembra : Le fichier " + nowhere +
                                           " n'a pas pu être enregistré : "))
        << unwritable.err;
}

TEST(Convert, AWorkbookOrATableIsEvaluatedAsItsDocumentWouldBe) {
    const TempFolder folder;
    const Output fromFile = run({"--evaluate", example});
    // The runs below are compared with this output, so the test stops here if it failed.
    ASSERT_EQ(fromFile.status, 0);
    for (const char* format : {"xlsx", "ods"}) {
        const std::string workbook = folder.file(std::string("Voiture.") + format);
        ASSERT_EQ(run({"--convert", example, workbook}).status, 0);
        const Output output = run({"--evaluate", workbook});
        EXPECT_EQ(output.status, 0) << format;
        EXPECT_EQ(output.out, fromFile.out) << format;
    }
    const std::string table = folder.file("table.csv");
    // Tabs separate the cells this time, and a line of coefficients is given. Lyon scores 7 × 2 +
    // 5 × 1 = 19 and Brest 4 × 2 + 9 × 1 = 17, which puts Lyon first in the JSON.
    writeFile(table, "Où vivre ?\tLoyer\tClimat\nCoefficients\t2\t1\nLyon\t7\t5\nBrest\t4\t9\n");
    const Output output = run({"--evaluate", table, "--json"});
    EXPECT_EQ(output.status, 0);
    EXPECT_TRUE(output.out.starts_with(R"({"title": "Où vivre ?", )")) << output.out;
    EXPECT_NE(output.out.find(R"({"number": 1, "name": "Lyon", "score": 19})"), std::string::npos)
        << output.out;
}

TEST(Convert, WorkbooksWithMacrosAndTemplatesAreReadAsTheXlsxTheyAre) {
    // As a spreadsheet saves them: the main part's type says which, a
    // workbook with macros carries them in a part of its own.
    const auto workbookOfType = [](const std::string& mainType, bool macros) {
        // Starts from the parts of the small .xlsx and replaces the content types, so the cells
        // are the same in every case and only the declared type and the macros vary.
        WorkbookParts parts = xlsxParts();
        parts["[Content_Types].xml"] =
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/"
            "vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
            mainType + "\"/></Types>";
        if (macros) {
            parts["xl/vbaProject.bin"] = std::string("\xD0\xCF\x11\xE0 macros", 10);
        }
        return zipOf(parts);
    };
    struct Case {
        std::string name;
        std::string mainType;
        bool macros;
    };
    // The second row repeats the first with a name in capitals, to check that the extension is
    // matched in either case. The .xltx row is the one without macros.
    const Case cases[] = {
        {"table.xlsm", "application/vnd.ms-excel.sheet.macroEnabled.main+xml", true},
        {"TABLE.XLSM", "application/vnd.ms-excel.sheet.macroEnabled.main+xml", true},
        {"table.xltx",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml", false},
        {"table.xltm", "application/vnd.ms-excel.template.macroEnabled.main+xml", true},
    };
    const TempFolder folder;
    for (const Case& test : cases) {
        const std::string workbook = folder.file(test.name);
        writeFile(workbook, workbookOfType(test.mainType, test.macros));
        // Gives names such as table.xlsm.vmb: the last extension decides the format written, and
        // each case keeps its own output.
        const std::string document = folder.file(test.name + ".vmb");
        const Output converted = run({"--convert", workbook, document});
        EXPECT_EQ(converted.status, 0) << test.name << converted.err;
        // One expected document serves all four cases, so neither the type nor the macro part may
        // leave a trace in it. With Lyon as the only option there is no pair, hence no line under
        // CMPPrix.
        EXPECT_EQ(readFile(document),
                  "VMBLyon\r\nCTRPrix\t1\r\nNTNPrix\t////////////\r\nNTN          Lyon\t7\r\n"
                  "CMPPrix\t////////\t////////\r\nCLTPrix\t////////////\r\n"
                  "CLT          Lyon\t\r\nNTEQuestion\r\n")
            << test.name;
        const Output evaluated = run({"--evaluate", workbook});
        EXPECT_EQ(evaluated.status, 0) << test.name << evaluated.err;
        EXPECT_NE(evaluated.out.find("Lyon"), std::string::npos) << test.name;
    }
}

// Real values go through every format with their direction, scale and text
// as typed: CSV to .vmb to .xlsx and back to the same bytes, and out as the
// decision table again in the user's separators.
TEST(Convert, ValuesAsTypedGoThroughEveryFormat) {
    const TempFolder folder;
    const std::string table = folder.file("portables.csv");
    // Each column tests something different: Prix is better when lower, Autonomie has a unit and
    // no direction, Test is on a scale of 20, and Confort holds plain notes, one with a decimal.
    writeFile(table,
              "Quel portable ?;Prix;Autonomie;Test;Confort\n"
              "Poids;3;2;1;1\n"
              "Sens;moins;;;\n"
              "Échelle;;;20;\n"
              "Léger;1 299 €;12 h;15;7\n"
              "Costaud;999 €;8 h;2;4,5\n");
    const std::string first = folder.file("portables.vmb");
    // Comparing the error stream instead of the status shows the message itself when a conversion
    // fails.
    ASSERT_EQ(run({"--convert", table, first}).err, "");
    const std::string workbook = folder.file("portables.xlsx");
    ASSERT_EQ(run({"--convert", first, workbook}).err, "");
    const std::string second = folder.file("encore.vmb");
    ASSERT_EQ(run({"--convert", workbook, second}).err, "");
    EXPECT_EQ(readFile(second), readFile(first));
    // The dearer of the two prices gets the note 0 because the direction is "moins", and its text
    // is kept beside it as typed. The bytes \xE9 and \x80 are é and € in Windows-1252, the
    // encoding of the .vmb file.
    EXPECT_NE(readFile(first).find("VALNTN\tPrix\tL\xE9ger\t0\t1 299 \x80\r\n"), std::string::npos);
    // The note for Test: 15 on a scale of 20, brought to 9, is 15 / 20 × 9 = 6,75.
    EXPECT_NE(readFile(first).find("NTN          L\xE9ger\t6,75\r\n"), std::string::npos);

    const std::string french = folder.file("tableau.csv");
    ASSERT_EQ(run({"--convert", second, french}).err, "");
    // Not quite the table typed above: the directions left blank for Autonomie and Test come out
    // as "plus", while Confort, made of notes, stays blank. The file starts with a UTF-8 byte
    // order mark and its lines end in CRLF.
    EXPECT_EQ(readFile(french),
              "\xEF\xBB\xBFQuel portable ?;Prix;Autonomie;Test;Confort\r\n"
              "Poids;3;2;1;1\r\n"
              "Sens;moins;plus;plus;\r\n"
              "Échelle;;;20;\r\n"
              "Léger;1 299 €;12 h;15;7\r\n"
              "Costaud;999 €;8 h;2;4,5\r\n");
    const std::string english = folder.file("table.csv");
    // The settings change the separator to a comma and the note 4,5 to 4.5. Values typed as text,
    // such as "1 299 €", and the French row labels stay as they are.
    ASSERT_EQ(run({"--convert", second, english}, RegionalSettings::pointDecimal()).err, "");
    EXPECT_EQ(readFile(english),
              "\xEF\xBB\xBFQuel portable ?,Prix,Autonomie,Test,Confort\r\n"
              "Poids,3,2,1,1\r\n"
              "Sens,moins,plus,plus,\r\n"
              "Échelle,,,20,\r\n"
              "Léger,1 299 €,12 h,15,7\r\n"
              "Costaud,999 €,8 h,2,4.5\r\n");
    // Read back, the table is the same document.
    const std::string again = folder.file("retour.vmb");
    // Reads the French table, which matches the default settings of run(). Its explicit "plus"
    // must give the same bytes as the blanks of the first table.
    ASSERT_EQ(run({"--convert", french, again}).err, "");
    EXPECT_EQ(readFile(again), readFile(first));
}
