// Workbooks as files: a .vmb file written as an XLSX or ODS workbook and read
// back gives back the same bytes, and another spreadsheet program (gnumeric's
// ssconvert, where installed) reads what we write and writes what we read.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SheetCollector.h"
#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "exchange/DocumentSheets.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/WorkbookRead.h"
#include "exchange/WorkbookWrite.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

#include <zip.h>

using namespace valembra;

namespace {

const WorkbookKind bothKinds[] = {WorkbookKind::Xlsx, WorkbookKind::Ods};

const char* nameOf(WorkbookKind kind) {
    return kind == WorkbookKind::Xlsx ? "xlsx" : "ods";
}

// The bytes of the file `vmb` written as a workbook and read back.
std::string throughWorkbook(const std::string& vmb, WorkbookKind kind) {
    const std::string workbook = writeWorkbook(readVmb(vmb), kind, ',');
    const Result<Workbook> reading = readWorkbook(workbook, kind);
    EXPECT_EQ(refusalOf(reading), "");
    // The mark the workbook keeps wins over the one given here.
    const ImportResult result = readDocumentSheets(reading.value(), '.');
    EXPECT_EQ(refusalOf(result), "");
    return writeVmb(result.value());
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
// names, markup characters, characters Windows-1252 lacks (so the file is
// UTF-8), values that read as numbers but are not written the program's
// way, a criterion without a name, a tab and empty lines in the comments; in
// a .xlsx file also control characters and texts that look like their
// escapes (an .ods file holds no control character, and its texts are
// plain: AnOdsWorkbookHoldsEveryTextPlainly).
Document awkwardDocument(WorkbookKind kind) {
    Document document;
    std::vector<std::string> names = {"  deux blancs devant", "deux blancs derrière  ", "a  b",
                                      "<a&b> \"c\" 'd'",      "façon ₹ 中文",           "€uro"};
    if (kind == WorkbookKind::Xlsx) {
        names.insert(names.end(),
                     {"_x0041_ et _x005F_", std::string("bip\x01\x1F"), std::string("nul\0!", 5)});
    }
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
    document.comments = {"Question ?", "", "  retrait", "une\ttabulation", "", "", ""};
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

// A later version's lines go into the hidden sheet and come back in their order.
TEST(WorkbookFiles, LinesOfALaterVersionComeBack) {
    const std::string vmb = "VMBLyon\r\nNTEbonjour\r\nPRPLyon\t7\r\nSCN1 & <b>\r\nSCN\r\n";
    ASSERT_EQ(writeVmb(readVmb(vmb)), vmb);
    for (WorkbookKind kind : bothKinds) {
        EXPECT_EQ(throughWorkbook(vmb, kind), vmb) << nameOf(kind);
    }
}

TEST(WorkbookFiles, AnAwkwardDocumentComesBackToTheByte) {
    for (WorkbookKind kind : bothKinds) {
        const std::string vmb = writeVmb(awkwardDocument(kind));
        ASSERT_TRUE(vmb.starts_with("\xEF\xBB\xBF"));
        EXPECT_EQ(throughWorkbook(vmb, kind), vmb) << nameOf(kind);
    }
}

namespace {

// Texts that look like the escapes of a workbook's XML, markup, blanks that
// a paragraph would collapse, characters past Windows-1252. (No tab: the
// <text:tab/> of an .ods cell, as LibreOffice writes it too, is dropped
// when LibreOffice reads it back.)
Document escapeLikeDocument() {
    Document document;
    const std::vector<std::string> names = {"_x0041_ et _x005F_",
                                            "a_x00E9_b_x000D_",
                                            "<a&b> \"c\" 'd'",
                                            "  deux blancs devant",
                                            "a  b",
                                            "façon ₹ 中文 \U0001F697"};
    for (std::size_t at = 0; at < names.size(); ++at) {
        document.choices.setCell(1, static_cast<int>(at) + 1, names[at]);
    }
    document.criteria.setCell(1, 1, "_x0032_");
    document.criteria.setCell(2, 1, "2,5");
    layOutDerivedPages(document);
    document.comments = {"_x0051_uestion ?", "  retrait", ""};
    return document;
}

// The part `name` of the zip file `bytes`; empty when it has none.
std::string zipPart(const std::string& bytes, const char* name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    std::string part;
    zip_stat_t stat;
    if (archive && zip_stat(archive, name, 0, &stat) == 0) {
        part.resize(stat.size);
        zip_file_t* file = zip_fopen(archive, name, 0);
        zip_fread(file, part.data(), stat.size);
        zip_fclose(file);
    }
    if (archive) {
        zip_close(archive);
    } else if (source) {
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return part;
}

}  // namespace

// ODF has no escape: a text that reads as an .xlsx escape is written as it
// is, and read back as it is.
TEST(WorkbookFiles, AnOdsWorkbookHoldsEveryTextPlainly) {
    const Document document = escapeLikeDocument();
    const std::string ods = writeWorkbook(document, WorkbookKind::Ods, ',');
    const std::string content = zipPart(ods, "content.xml");
    ASSERT_NE(content, "");
    EXPECT_NE(content.find("<text:p>_x0041_ et _x005F_</text:p>"), std::string::npos);
    EXPECT_NE(content.find("<text:p>_x0051_uestion ?</text:p>"), std::string::npos);
    EXPECT_EQ(content.find("_x005F_x"), std::string::npos);
    EXPECT_NE(content.find("&lt;a&amp;b&gt; &quot;c&quot; 'd'"), std::string::npos);
    const Result<Workbook> reading = readWorkbook(ods, WorkbookKind::Ods);
    ASSERT_EQ(refusalOf(reading), "");
    EXPECT_EQ(writeVmb(readDocumentSheets(reading.value(), ',').value()), writeVmb(document));
    // The .xlsx file keeps its escape, and reads back as well.
    const std::string xlsx = writeWorkbook(document, WorkbookKind::Xlsx, ',');
    EXPECT_NE(zipPart(xlsx, "xl/sharedStrings.xml").find("_x005F_x0041_ et _x005F_x005F_"),
              std::string::npos);
    EXPECT_EQ(
        writeVmb(readDocumentSheets(readWorkbook(xlsx, WorkbookKind::Xlsx).value(), ',').value()),
        writeVmb(document));
}

// XML holds no control character but tabs and line breaks, and ODF no
// escape for them: an .ods export of one is refused at its cell.
TEST(WorkbookFiles, AnOdsExportOfAControlCharacterIsRefusedAtItsCell) {
    Document document;
    document.choices.setCell(1, 1, "Lyon");
    document.choices.setCell(1, 2, std::string("bip\x01"));
    document.comments = {"Où vivre ?", std::string("nul\0", 4), ""};
    const TempFolder folder;
    const std::string ods = folder.file("controle.ods");
    // The first sheet, the decision table, holds the name first: its
    // second alternative is on row 4, under the question and the weights.
    const Result<SavedFile> refused = exportWorkbookFile(document, ods, ',');
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(messageOf(refused),
              "Le fichier " + ods +
                  " n'a pas pu être enregistré : feuille « Tableau de décision », ligne 4, "
                  "colonne A : un classeur .ods ne peut pas tenir le caractère U+0001 de cette "
                  "case (un .xlsx le peut).");
    EXPECT_FALSE(std::filesystem::exists(ods));
    document.choices.setCell(1, 2, "Nantes");
    EXPECT_NE(
        messageOf(exportWorkbookFile(document, ods, ','))
            .find("feuille « Commentaires », ligne 3, colonne A : un classeur .ods ne peut pas "
                  "tenir le caractère U+0000"),
        std::string::npos);
    const std::string xlsx = folder.file("controle.xlsx");
    ASSERT_TRUE(exportWorkbookFile(document, xlsx, ',').ok());
    EXPECT_EQ(importSpreadsheetFile(xlsx, ',').value().comments, document.comments);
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
        ASSERT_TRUE(exportWorkbookFile(document, workbook, ',').ok());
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
        const Result<Document> imported = importSpreadsheetFile(workbook, ',');
        ASSERT_EQ(messageOf(imported), "") << extension;
        const Document& document = imported.value();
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
    ASSERT_TRUE(exportWorkbookFile(readVmb(vmb), ours, ',').ok());
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string theirs = folder_.file(std::string("theirs") + extension);
        ASSERT_TRUE(convert(ours, theirs)) << extension;
        const Result<Document> imported = importSpreadsheetFile(theirs, ',');
        ASSERT_EQ(messageOf(imported), "") << extension;
        EXPECT_EQ(writeVmb(imported.value()), vmb) << extension;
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
        ASSERT_TRUE(exportWorkbookFile(document, path, ',').ok()) << extension;
        const Result<Document> imported = importSpreadsheetFile(path, ',');
        ASSERT_EQ(messageOf(imported), "") << extension;
        EXPECT_EQ(writeVmb(imported.value()), vmb) << extension;
    }
    document.comments.back() = "une ligne de trop";
    document.comments.emplace_back();
    for (const char* extension : {".xlsx", ".ods"}) {
        const std::string path = folder.file(std::string("trop") + extension);
        const Result<SavedFile> outcome = exportWorkbookFile(document, path, ',');
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(messageOf(outcome),
                  "Le fichier " + path +
                      " n'a pas pu être enregistré : la page « Commentaires » passerait la "
                      "dernière ligne d'une feuille (1048576).");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

namespace {

using Grid = std::vector<std::vector<std::string>>;

// The rows and fields of a CSV text as spreadsheets write it: "," between
// fields, a field in double quotes when it must be, a quote doubled there.
Grid csvRows(std::string_view text) {
    Grid rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool any = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.empty() || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The first place where another program's view of a sheet differs from the
// sheet we wrote, or nothing: every text as it is, every number as its
// value, nothing where the sheet has nothing.
std::string firstDifference(const Workbook& workbook, const Sheet& sheet, const Grid& shown) {
    const int rows = std::max(sheet.rowCount(), static_cast<int>(shown.size()));
    for (int row = 1; row <= rows; ++row) {
        const std::vector<std::string> none;
        const std::vector<std::string>& fields =
            row <= static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row - 1)] : none;
        const int columns = std::max(sheet.columnCount(), static_cast<int>(fields.size()));
        for (int column = 1; column <= columns; ++column) {
            const std::string field = column <= static_cast<int>(fields.size())
                                          ? fields[static_cast<std::size_t>(column - 1)]
                                          : std::string();
            const SheetCell cell = sheet.cell(row, column);
            const std::string place = sheet.name + "!" + columnName(column) + std::to_string(row);
            switch (cell.kind) {
                case SheetCell::Kind::Empty:
                    if (!field.empty()) {
                        return place + " shows [" + field + "] for no cell";
                    }
                    break;
                case SheetCell::Kind::Text:
                    if (field != workbook.text(cell.text)) {
                        return place + " shows [" + field + "] for [" + workbook.text(cell.text) +
                               "]";
                    }
                    break;
                case SheetCell::Kind::Number: {
                    double value = 0;
                    const auto [end, error] =
                        std::from_chars(field.data(), field.data() + field.size(), value);
                    if (error != std::errc() || end != field.data() + field.size() ||
                        value != cell.number) {
                        return place + " shows [" + field + "] for the number " +
                               workbook.cellText(cell, '.');
                    }
                    break;
                }
            }
        }
    }
    return {};
}

// Every example, and the document above, written as both kinds of workbook
// into a folder, with the sheets each workbook was written from.
class RoundTrip : public ::testing::Test {
protected:
    struct Written {
        std::string base;  // the file's name without its extension
        std::string path;
        SheetCollector sheets;
    };

    void SetUp() override {
        std::vector<std::pair<std::string, Document>> documents;
        for (const auto& entry : std::filesystem::directory_iterator(VALEMBRA_EXAMPLES)) {
            documents.emplace_back(entry.path().stem().string(),
                                   readVmb(readFile(entry.path().string())));
        }
        documents.emplace_back("Echappements", escapeLikeDocument());
        for (const auto& [name, document] : documents) {
            for (const char* extension : {"xlsx", "ods"}) {
                Written written{name + "_" + extension, {}, {}};
                written.path = folder_.file(written.base + "." + extension);
                ASSERT_TRUE(exportWorkbookFile(document, written.path, ',').ok()) << written.path;
                writeDocumentSheets(document, workbookDecimalMark(document, ','), written.sheets);
                written_.push_back(std::move(written));
            }
        }
    }

    // Checks each workbook's sheets against the CSV file `csvOf(workbook,
    // sheet)` that the other program wrote of them, but for the files
    // `passedOver` names.
    template <typename CsvOf>
    void expectTheSameSheets(const std::string& program, CsvOf csvOf,
                             const std::vector<std::string>& passedOver = {}) {
        for (const Written& written : written_) {
            if (std::find(passedOver.begin(), passedOver.end(), written.base) != passedOver.end()) {
                continue;
            }
            for (const Sheet& sheet : written.sheets.workbook.sheets) {
                const std::string csv = csvOf(written, sheet.name);
                ASSERT_TRUE(std::filesystem::exists(csv)) << program << " wrote no " << csv;
                EXPECT_EQ(firstDifference(written.sheets.workbook, sheet, csvRows(readFile(csv))),
                          "")
                    << program << " " << written.path;
            }
        }
    }

    TempFolder folder_;
    std::vector<Written> written_;
};

bool installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST_F(RoundTrip, GnumericShowsTheSameSheetsTextsAndNumbers) {
    if (!installed("ssconvert")) {
        GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
    }
    for (const Written& written : written_) {
        const std::string command = "LC_ALL=C.UTF-8 ssconvert -S '" + written.path + "' '" +
                                    folder_.file(written.base + ".gnumeric.%s.csv") +
                                    "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << written.path;
    }
    // gnumeric reads no "_xHHHH_" escape of an .xlsx text: it shows the
    // escapes of the texts that look like one as they are written, where
    // LibreOffice reads them back.
    expectTheSameSheets("gnumeric",
                        [&](const Written& written, const std::string& sheet) {
                            return folder_.file(written.base + ".gnumeric." + sheet + ".csv");
                        },
                        {"Echappements_xlsx"});
}

TEST_F(RoundTrip, LibreOfficeShowsTheSameSheetsTextsAndNumbers) {
    if (!installed("soffice")) {
        GTEST_SKIP() << "soffice (LibreOffice) is not installed";
    }
    // Every sheet of every file in one run, values as they are (not as
    // shown), UTF-8, with a profile of its own so that no other instance
    // takes the work.
    std::string command = "soffice -env:UserInstallation=file://" + folder_.file("profile") +
                          " --headless --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false,"
                          "false,false,-1' --outdir '" +
                          folder_.file("libreoffice") + "'";
    for (const Written& written : written_) {
        command += " '" + written.path + "'";
    }
    command += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    expectTheSameSheets("LibreOffice", [&](const Written& written, const std::string& sheet) {
        return folder_.file("libreoffice/" + written.base + "-" + sheet + ".csv");
    });
}
