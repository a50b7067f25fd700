// Spreadsheets in the windows: "&Importer...", a file dropped on the frame
// or named on the command line opens a new unnamed document; a refused one
// opens nothing and says why; "E&xporter le document..." writes a workbook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>

#include "document/VmbFormat.h"
#include "exchange/SpreadsheetFile.h"
#include "shell/RunningApp.h"
#include "support/MainWindowParts.h"
#include "support/ResultMessage.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

// The refusal the scripted import gives for "refusé.csv".
Failure refusal() {
    return refusalFailure(FailureKind::ImportRefused, "refusé.csv", "refusé");
}

const std::string example = std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb";

class SpreadsheetWindowTest : public RunningApp {
protected:
    // A spreadsheet is read in the background: its window or its message
    // comes once the event loop has run.
    void waitForImports() {
        for (int waited = 0; main().isImporting() && waited < 20000; waited += 10) {
            QTest::qWait(10);
        }
        ASSERT_FALSE(main().isImporting());
    }
};

TEST_F(SpreadsheetWindowTest, ImportOpensATableAsANewUnnamedModifiedDocument) {
    const TempFolder folder;
    const std::string table = folder.file("voitures.csv");
    writeFile(table, "Quelle voiture ?;Prix;Confort\nPoids;3;1\nCitadine;8;5\nBreak;4;7\n");
    mainAction(main(), "newAction")->trigger();
    prompts.openFiles.push_back(QString::fromStdString(table));
    mainAction(main(), "importAction")->trigger();
    waitForImports();

    ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
    EXPECT_EQ(prompts.fileCaptions.back(), "Importer");
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2"}));
    DocumentWindow* child = main().currentDocument();
    EXPECT_EQ(child, main().documentWindows().last());
    EXPECT_EQ(child->activePage(), Page::Choices);
    EXPECT_EQ(child->document().choices.cell(1, 2), "Break");
    EXPECT_EQ(child->document().criteria.cell(2, 1), "3");
    EXPECT_EQ(child->commentsField()->toPlainText(), "Quelle voiture ?\n");
    EXPECT_TRUE(child->isModified());
    EXPECT_FALSE(child->canUndo());

    // Saving asks for a name: the table's file is no document of ours.
    const std::string saved = folder.file("voitures.vmb");
    prompts.saveFiles.push_back(QString::fromStdString(saved));
    mainAction(main(), "saveAction")->trigger();
    EXPECT_EQ(prompts.fileCaptions.back(), "Enregistrer sous");
    EXPECT_FALSE(child->isModified());
    EXPECT_EQ(readVmb(readFile(saved)).choices.cell(1, 1), "Citadine");
}

TEST_F(SpreadsheetWindowTest, ARefusedImportOpensNoWindowAndSaysWhy) {
    const TempFolder folder;
    const std::string table = folder.file("notes.csv");
    writeFile(table, "Q;Prix\nCitadine;douze\n");
    prompts.openFiles.push_back(QString::fromStdString(table));
    mainAction(main(), "importAction")->trigger();
    waitForImports();

    EXPECT_TRUE(main().documentWindows().isEmpty());
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors.front().toStdString(),
              "Le fichier " + table +
                  " n'a pas pu être importé : feuille « notes », ligne 2, colonne B : « douze » "
                  "n'est pas une note de 0 à 9.");
}

TEST_F(SpreadsheetWindowTest, FilesNamedOnTheCommandLineOrDroppedOnTheFrameOpenByTheirKind) {
    const TempFolder folder;
    const std::string workbook = folder.file("voiture.ods");
    ASSERT_TRUE(exportWorkbookFile(readVmb(readFile(example)), workbook, ',').ok());
    main().openDocumentFile(workbook);
    waitForImports();
    EXPECT_EQ(titles(), QStringList{"Sansnom1"});

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(example)),
                   QUrl::fromLocalFile(QString::fromStdString(workbook))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main(), &drop);
    waitForImports();

    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Voiture.vmb", "Sansnom3"}));
    const QList<DocumentWindow*> children = main().documentWindows();
    EXPECT_EQ(writeVmb(children[0]->document()), readFile(example));
    EXPECT_EQ(writeVmb(children[2]->document()), readFile(example));
    EXPECT_TRUE(children[2]->isModified());
    EXPECT_FALSE(children[1]->isModified());
}

// The file was read on the window thread: a crafted one froze the windows
// and the program heard no stop signal until it was read. It is read on a
// thread of its own, files one after the other, the frame taking no input
// meanwhile; the outcome is then shown as before.
TEST_F(SpreadsheetWindowTest, AFileBeingReadLeavesTheEventLoopRunning) {
    // What the reading thread shares with the test, kept until it is done.
    struct Reading {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::mutex mutex;
        std::vector<std::string> paths;
    };
    const auto reading = std::make_shared<Reading>();
    // However the test ends, the reading ends too.
    std::unique_ptr<Reading, void (*)(Reading*)> releasing(
        reading.get(), [](Reading* shared) { shared->release.set_value(); });
    main().importSpreadsheet = [reading](const std::string& path, char) {
        // Read on the window thread, it would wait for a release that the
        // test cannot give: it gives up after a while instead.
        reading->released.wait_for(std::chrono::seconds(3));
        const std::lock_guard lock(reading->mutex);
        reading->paths.push_back(path);
        if (path == "refusé.csv") {
            return Result<Document>(refusal());
        }
        Document document;
        document.choices.setCell(1, 1, path);
        return Result<Document>(std::move(document));
    };
    main().openDocumentFile(std::string("premier.xlsx"));
    main().openDocumentFile(std::string("refusé.csv"));
    main().openDocumentFile(std::string("second.ods"));
    EXPECT_TRUE(main().isImporting());
    EXPECT_FALSE(main().isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    bool ticked = false;
    QTimer::singleShot(20, [&ticked] { ticked = true; });
    for (int waited = 0; !ticked && waited < 5000; waited += 10) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(ticked) << "the event loop waited for the file";
    EXPECT_TRUE(main().documentWindows().isEmpty());

    releasing.reset();
    waitForImports();
    EXPECT_EQ(reading->paths,
              (std::vector<std::string>{"premier.xlsx", "refusé.csv", "second.ods"}));
    EXPECT_EQ(titles(), (QStringList{"Sansnom1", "Sansnom2"}));
    EXPECT_EQ(main().documentWindows()[1]->document().choices.cell(1, 1), "second.ods");
    EXPECT_EQ(prompts.errors,
              std::vector<QString>{QString::fromStdString(failureMessage(refusal()))});
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SpreadsheetWindowTest, ExportWritesTheWorkbookTheChosenNameSays) {
    const TempFolder folder;
    main().openDocumentFile(example);
    DocumentWindow* child = main().currentDocument();
    // The comments as they stand go with the rest.
    child->pages()->setCurrentIndex(static_cast<int>(Page::Comments));
    child->commentsField()->appendPlainText(QStringLiteral("Exporté"));

    prompts.saveFiles.push_back(QString::fromStdString(folder.file("voiture")));
    prompts.saveFiles.push_back(QString::fromStdString(folder.file("voiture.ods")));
    mainAction(main(), "exportAction")->trigger();
    mainAction(main(), "exportAction")->trigger();

    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_EQ(prompts.fileCaptions,
              (std::vector<QString>{"Exporter le document", "Exporter le document"}));
    EXPECT_EQ(prompts.saveFilters.back(),
              "Classeurs XLSX (*.xlsx);;Classeurs OpenDocument (*.ods)");
    const std::string expected = writeVmb(child->document());
    for (const char* name : {"voiture.xlsx", "voiture.ods"}) {
        const Result<Document> back = importSpreadsheetFile(folder.file(name), ',');
        ASSERT_EQ(messageOf(back), "") << name;
        EXPECT_EQ(writeVmb(back.value()), expected) << name;
    }
    EXPECT_NE(expected.find("NTEExport\xE9\r\n"), std::string::npos);  // in Windows-1252
    // Exporting is no save: the document keeps its own file and state.
    EXPECT_TRUE(child->isModified());
    EXPECT_EQ(child->caption(), "Voiture.vmb");

    // A file that is there is replaced only when the user says so.
    const std::string before = readFile(folder.file("voiture.ods"));
    prompts.saveFiles.push_back(QString::fromStdString(folder.file("voiture.ods")));
    prompts.replaceAnswers.push_back(false);
    mainAction(main(), "exportAction")->trigger();
    EXPECT_EQ(prompts.replaceQuestions.size(), 1u);
    EXPECT_EQ(readFile(folder.file("voiture.ods")), before);
}

// A workbook the import would refuse is not written: the box says why, as
// the command line does.
TEST_F(SpreadsheetWindowTest, ExportRefusesWhatWouldNotReadBack) {
    const TempFolder folder;
    mainAction(main(), "newAction")->trigger();
    DocumentWindow* child = main().currentDocument();
    Document imported;
    imported.choices.setCell(1, 1, "Lyon");
    imported.comments.assign(1048577, "un commentaire");  // one past a sheet's last row
    child->showImported(std::move(imported));

    const std::string path = folder.file("long.ods");
    prompts.saveFiles.push_back(QString::fromStdString(path));
    mainAction(main(), "exportAction")->trigger();

    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("passerait la dernière ligne")))
        << prompts.errors[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
