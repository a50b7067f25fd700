// Workbooks as files: a .vmb file written as an XLSX or ODS workbook and read
// back gives back the same bytes, and another spreadsheet program (gnumeric's
// ssconvert, where installed) reads what we write and writes what we read.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "exchange/DocumentSheets.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/WorkbookRead.h"
#include "exchange/WorkbookWrite.h"
#include "support/TempFolder.h"

namespace {

const WorkbookKind bothKinds[] = {WorkbookKind::Xlsx, WorkbookKind::Ods};

const char* nameOf(WorkbookKind kind) {
    return kind == WorkbookKind::Xlsx ? "xlsx" : "ods";
}

// The bytes of the file `vmb` written as a workbook and read back.
std::string throughWorkbook(const std::string& vmb, WorkbookKind kind) {
    const std::string workbook = writeWorkbook(readVmb(vmb), kind, ',');
    const WorkbookReading reading = readWorkbook(workbook, kind);
    EXPECT_EQ(reading.refusal, "");
    // The mark the workbook keeps wins over the one given here.
    const ImportResult result = readDocumentSheets(reading.workbook, '.');
    EXPECT_EQ(result.refusal, "");
    return writeVmb(result.document);
}

// The largest document the pages allow, every value filled in.
Document largestDocument() {
    Document document;
    for (int row = 1; row <= 60; ++row) {
        document.choices.setCell(1, row, "Possibilité numéro " + std::to_string(row));
    }
    for (int row = 1; row <= 62; ++row) {
        document.criteria.setCell(1, row, "Critère numéro " + std::to_string(row));
        document.criteria.setCell(2, row, row % 2 ? std::to_string(row) + ",5" : "3");
    }
    layOutDerivedPages(document);
    for (Page page : derivedPages) {
        Table& table = *document.table(page);
        for (int row = 1; row < table.storedRowCount(); ++row) {
            if (!table.cell(1, row).starts_with(' ')) {
                continue;  // a criterion's title
            }
            table.setCell(2, row, std::to_string(row % 10));
            if (page == Page::Comparisons) {
                table.setCell(3, row, std::to_string(9 - row % 10));
            }
        }
    }
    document.comments = {"Le plus grand document", ""};
    return document;
}

// What a file holds that a spreadsheet must keep to the byte: blanks around
// names, markup characters, control characters and texts that look like
// the escapes of those, characters Windows-1252 lacks (so the file is
// UTF-8), values that read as numbers but are not written the program's
// way, a criterion without a name, and empty comment lines at the end.
Document awkwardDocument() {
    Document document;
    const std::vector<std::string> names = {
        "  deux blancs devant",   "deux blancs derrière  ", "a  b",
        "<a&b> \"c\" 'd'",        "_x0041_ et _x005F_",     std::string("bip\x01\x1F"),
        std::string("nul\0!", 5), "façon ₹ 中文",           "€uro"};
    for (std::size_t at = 0; at < names.size(); ++at) {
        document.choices.setCell(1, static_cast<int>(at) + 1, names[at]);
    }
    const std::vector<std::pair<std::string, std::string>> criteria = {
        {"Prix", "2,5"},  {"Poids", "02"}, {"", "7"},         {"Exposant", "1e3"},
        {"Point", "2.5"}, {"Zéro", "-0"},  {"Grand", "1E15"}, {"Vide", ""}};
    for (std::size_t at = 0; at < criteria.size(); ++at) {
        document.criteria.setCell(1, static_cast<int>(at) + 1, criteria[at].first);
        document.criteria.setCell(2, static_cast<int>(at) + 1, criteria[at].second);
    }
    layOutDerivedPages(document);
    document.ratings.setCell(2, 2, "3,50");
    document.ratings.setCell(2, 3, "7");
    document.comparisons.setCell(2, 2, "4");
    document.comparisons.setCell(3, 2, "5");
    document.ranks.setCell(2, 2, "1");
    document.comments = {"Question ?", "", "  retrait", "", "", ""};
    return document;
}

}  // namespace

TEST(WorkbookFiles, TheExamplesComeBackToTheByte) {
    for (const auto& entry : std::filesystem::directory_iterator(VALEMBRA_EXAMPLES)) {
        const std::string vmb = readFile(entry.path().string());
        ASSERT_FALSE(vmb.empty());
        for (WorkbookKind kind : bothKinds) {
            EXPECT_EQ(throughWorkbook(vmb, kind), vmb) << entry.path() << " " << nameOf(kind);
        }
    }
}

TEST(WorkbookFiles, AnAwkwardDocumentComesBackToTheByte) {
    const std::string vmb = writeVmb(awkwardDocument());
    ASSERT_TRUE(vmb.starts_with("\xEF\xBB\xBF"));
    for (WorkbookKind kind : bothKinds) {
        EXPECT_EQ(throughWorkbook(vmb, kind), vmb) << nameOf(kind);
    }
}

TEST(WorkbookFiles, TheLargestDocumentComesBackToTheByte) {
    const std::string vmb = writeVmb(largestDocument());
    for (WorkbookKind kind : bothKinds) {
        EXPECT_EQ(throughWorkbook(vmb, kind), vmb) << nameOf(kind);
    }
}

namespace {

// gnumeric's converter, run in the C locale: it writes its numbers with a
// point, so "1,5" read as a number comes out as 1.5 and a text stays as it is.
class OtherSpreadsheet : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v ssconvert >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
        }
    }

    static bool convert(const std::string& from, const std::string& to,
                        const std::string& options = "") {
        const std::string command =
            "LC_ALL=C.UTF-8 ssconvert " + options + " '" + from + "' '" + to + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    TempFolder folder_;
};

}  // namespace

TEST_F(OtherSpreadsheet, ReadsOurWorkbooksWithNumbersAsNumbers) {
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "1,5");
    document.criteria.setCell(1, 2, "Poids");
    document.criteria.setCell(2, 2, "02");
    document.criteria.setCell(1, 3, "Trajet");
    document.criteria.setCell(2, 3, "12");
    layOutDerivedPages(document);
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string workbook = folder_.file(std::string("document") + extension);
        ASSERT_TRUE(exportWorkbookFile(document, workbook, ',').saved);
        ASSERT_TRUE(convert(workbook, folder_.file("page_%s.csv"), "-S")) << extension;
        EXPECT_EQ(readFile(folder_.file("page_Critères.csv")),
                  "Critères,Coefficients\nPrix,1.5\nPoids,02\nTrajet,12\n")
            << extension;
        EXPECT_EQ(readFile(folder_.file("page_Choix.csv")), "\"Choisir entre\"\nLyon\n")
            << extension;
        EXPECT_EQ(readFile(folder_.file("page_Notations.csv")),
                  "\"Notations par Critère\",Note\nPrix,////////////\n\"          Lyon\",\n"
                  "Poids,////////////\n\"          Lyon\",\nTrajet,////////////\n"
                  "\"          Lyon\",\n")
            << extension;
    }
}

TEST_F(OtherSpreadsheet, ItsTablesImportHere) {
    const std::string csv = folder_.file("table.csv");
    writeFile(
        csv, "Quelle voiture ?,Prix,Confort\nPoids,3,1.5\nCitadine,8,5\n\"  Break diesel\",4.5,\n");
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string workbook = folder_.file(std::string("table") + extension);
        ASSERT_TRUE(convert(csv, workbook)) << extension;
        const ImportOutcome imported = importSpreadsheetFile(workbook, ',');
        ASSERT_EQ(imported.errorMessage, "") << extension;
        const Document& document = imported.document;
        EXPECT_EQ(document.comments, (std::vector<std::string>{"Quelle voiture ?", ""}));
        EXPECT_EQ(document.criteria.cell(1, 2), "Confort") << extension;
        EXPECT_EQ(document.criteria.cell(2, 2), "1,5") << extension;
        EXPECT_EQ(document.choices.cell(1, 2), "Break diesel") << extension;
        EXPECT_EQ(document.ratings.cell(2, 3), "4,5") << extension;
    }
}

TEST_F(OtherSpreadsheet, ItsCopyOfOurWorkbookReadsBackAsTheDocument) {
    const std::string vmb = readFile(std::string(VALEMBRA_EXAMPLES) + "/Demenagement.vmb");
    const std::string ours = folder_.file("ours.xlsx");
    ASSERT_TRUE(exportWorkbookFile(readVmb(vmb), ours, ',').saved);
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string theirs = folder_.file(std::string("theirs") + extension);
        ASSERT_TRUE(convert(ours, theirs)) << extension;
        const ImportOutcome imported = importSpreadsheetFile(theirs, ',');
        ASSERT_EQ(imported.errorMessage, "") << extension;
        EXPECT_EQ(writeVmb(imported.document), vmb) << extension;
    }
}

TEST(WorkbookFiles, WhatTheExportWritesTheImportReads) {
    // A sheet holds 1,048,576 rows: the title, then as many comment lines
    // less one. One more line would pass the last row: the export says so
    // and writes nothing.
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.comments.assign(1048575, "un commentaire");
    document.comments.back() = "le dernier";
    document.comments.emplace_back();
    const std::string vmb = writeVmb(document);
    const TempFolder folder;
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string path = folder.file(std::string("long") + extension);
        ASSERT_TRUE(exportWorkbookFile(document, path, ',').saved) << extension;
        const ImportOutcome imported = importSpreadsheetFile(path, ',');
        ASSERT_EQ(imported.errorMessage, "") << extension;
        EXPECT_EQ(writeVmb(imported.document), vmb) << extension;
    }
    document.comments.back() = "une ligne de trop";
    document.comments.emplace_back();
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string path = folder.file(std::string("trop") + extension);
        const SaveOutcome outcome = exportWorkbookFile(document, path, ',');
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.errorMessage,
                  "Le fichier " + path +
                      " n'a pas pu être enregistré : la page « Commentaires » passerait la "
                      "dernière ligne d'une feuille (1048576).");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
