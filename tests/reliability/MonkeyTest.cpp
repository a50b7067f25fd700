// Random use of the whole program, offscreen: keys into the grids and the
// comments, page changes, and the main window's commands (new, insert,
// delete, copy, paste, evaluate, save, close) on several document windows.
// Each run follows a seed, so a failure names the seed and event that
// reproduce it. After every key the entry rules' ranges must hold where the
// rules just ran, and every file saved must reload to the document saved.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <random>

#include "DocumentChecks.h"
#include "core/NumberText.h"
#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "editing/EntryRules.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ResultMessage.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

constexpr int maximumWindows = 4;

// Keys worth pressing in a grid: moves, editing keys, and characters the
// entry rules map, keep or drop.
const Qt::Key gridKeys[] = {Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_PageUp,   Qt::Key_PageDown, Qt::Key_Left,   Qt::Key_Right,
                            Qt::Key_Home,     Qt::Key_End,      Qt::Key_Return, Qt::Key_Delete,
                            Qt::Key_Backspace};
const char typedCharacters[] = "0123456789012345678,.;-/ aZ";
const char* const names[] = {"Lyon", "Nantes", "Lille", "Prix", "Confort", "Lyon", ""};

class Monkey {
public:
    explicit Monkey(unsigned seed)
        : random_(seed), valembra_(startValembra(prompts_, RegionalSettings::french())) {}

    // Runs `count` events; stops at the first broken invariant.
    void run(int count) {
        for (event_ = 0; event_ < count && !::testing::Test::HasFailure(); ++event_) {
            step();
        }
        main().updateActions();
    }

    int savesChecked() const { return savesChecked_; }
    int evaluations() const { return evaluations_; }
    int rangeChecks() const { return rangeChecks_; }
    int windowsClosed() const { return windowsClosed_; }

private:
    MainWindow& main() { return *valembra_->mainWindow; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    std::string where() const { return " (event " + std::to_string(event_) + ")"; }

    void step() {
        const int roll = pick(100);
        DocumentWindow* window = main().currentDocument();
        if (window == nullptr && !main().documentWindows().isEmpty()) {
            activateAnyWindow();
            window = main().currentDocument();
        }
        if (window == nullptr || (roll < 3 && main().documentWindows().size() < maximumWindows)) {
            mainAction(main(), "newAction")->trigger();
            return;
        }
        if (roll < 6) {
            activateAnyWindow();
        } else if (roll < 14) {
            window->pages()->setCurrentIndex(pick(6));
        } else if (roll < 16) {
            mainAction(main(), "insertRowAction")->trigger();
        } else if (roll < 18) {
            mainAction(main(), "deleteRowAction")->trigger();
        } else if (roll < 19) {
            mainAction(main(), "copyPageAction")->trigger();
        } else if (roll < 20) {
            mainAction(main(), "pastePageAction")->trigger();
        } else if (roll < 21) {
            mainAction(main(), "showResultsAction")->trigger();
            ++evaluations_;
        } else if (roll < 23) {
            save(window);
        } else if (roll < 24) {
            close(window);
        } else {
            press(window);
        }
    }

    void activateAnyWindow() {
        const QList<QMdiSubWindow*> frames = documentArea(main())->subWindowList();
        if (!frames.isEmpty()) {
            documentArea(main())->setActiveSubWindow(frames[pick(static_cast<int>(frames.size()))]);
        }
    }

    void press(DocumentWindow* window) {
        const Page page = window->activePage();
        if (page == Page::Comments) {
            if (pick(4) == 0) {
                QTest::keyClick(window->commentsField(), Qt::Key_Return);
            } else {
                QTest::keyClicks(window->commentsField(), "note ");
            }
            return;
        }
        StringGrid* grid = window->grid(page);
        if (pick(3) == 0) {
            QString text;
            if (page == Page::Choices || page == Page::Criteria) {
                text = QString::fromUtf8(names[pick(std::size(names))]);
            } else {
                text = QChar::fromLatin1(typedCharacters[pick(sizeof typedCharacters - 1)]);
            }
            QTest::keyClicks(grid->editor(), text);
            return;
        }
        if (pick(40) == 0) {  // a character outside ASCII
            QTest::sendKeyEvent(QTest::Click, grid->editor(), Qt::Key_Eacute, QStringLiteral("é"),
                                Qt::NoModifier);
            return;
        }
        const Qt::Key key = gridKeys[pick(std::size(gridKeys))];
        const Table before = grid->table();
        QTest::keyClick(grid->editor(), key);
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            checkRangeRule(window->document(), before, page,
                           key == Qt::Key_Up ? GridKey::Up : GridKey::Down);
        }
        if (page == Page::Ratings || page == Page::Comparisons || page == Page::Ranks) {
            EXPECT_EQ(grid->currentColumn(), 2) << where();
        }
    }

    // Up and Down bring one row into range: the row left on Comparaisons,
    // the row the cursor stands on after passing the titles elsewhere.
    void checkRangeRule(const Document& document, const Table& before, Page page, GridKey key) {
        if (page != Page::Ratings && page != Page::Comparisons && page != Page::Ranks) {
            return;
        }
        const Table& table = *document.table(page);
        const int row = page == Page::Comparisons ? before.currentRow()
                                                  : rowAfterPassingTitles(before, page, key);
        const std::string_view value = table.cell(2, row);
        ++rangeChecks_;
        if (value.empty() || value.front() == '/') {
            EXPECT_EQ(value, before.cell(2, row))
                << "a rule rewrote a title or an empty cell" << where();
            return;
        }
        switch (page) {
            case Page::Ratings:
                if (const auto rating = parseDecimal(value)) {
                    EXPECT_TRUE(*rating >= 0 && *rating <= 9) << value << where();
                }
                return;
            case Page::Comparisons:
                if (const auto note = parseDecimal(value)) {
                    const auto other = parseDecimal(table.cell(3, row));
                    ASSERT_TRUE(other.has_value()) << where();
                    EXPECT_TRUE(*note >= 0 && *note <= 9) << value << where();
                    EXPECT_NEAR(*note + *other, 9.0, 1e-9) << where();
                }
                return;
            case Page::Ranks:
                if (const auto rank = parseInteger(value)) {
                    const int count = rankedAlternativeCount(document);
                    EXPECT_TRUE(count == 0 ? *rank == 0 : *rank >= 1 && *rank <= count)
                        << value << where();
                }
                return;
            case Page::Choices:
            case Page::Criteria:
            case Page::Comments:
                return;
        }
    }

    std::string nextFileName() {
        // A few names, so that saves also replace files of other windows.
        return folder_.file("monkey" + std::to_string(pick(6)) + ".vmb");
    }

    // Saving writes a modified document, and "Enregistrer sous" always does,
    // unless the user refuses to replace another file. Layouts and the
    // evaluation's default values do not make a document modified, so an
    // unmodified document is only checked where it is written.
    void save(DocumentWindow* window) {
        const bool replace = pick(2) == 0;
        prompts_.saveFiles = {QString::fromStdString(nextFileName())};
        prompts_.replaceAnswers = {replace};
        prompts_.overwriteAnswers = {replace};  // another window wrote to its file meanwhile
        const std::size_t errors = prompts_.errors.size();
        const std::size_t replaceQuestions = prompts_.replaceQuestions.size();
        const std::size_t overwriteQuestions = prompts_.overwriteQuestions.size();
        const bool saveAs = pick(3) == 0;
        const bool mustWrite = saveAs || window->isModified();
        (saveAs ? mainAction(main(), "saveAsAction") : mainAction(main(), "saveAction"))->trigger();
        EXPECT_EQ(prompts_.errors.size(), errors) << "a save failed" << where();
        const bool refused = (prompts_.replaceQuestions.size() > replaceQuestions ||
                              prompts_.overwriteQuestions.size() > overwriteQuestions) &&
                             !replace;
        const Document& document = window->document();
        if (mustWrite && !refused) {
            EXPECT_FALSE(window->isModified()) << where();
            checkFileHolds(document, document.fileName);
        }
    }

    void close(DocumentWindow* window) {
        const Document copy = window->document();
        const bool wasModified = window->isModified();
        const SaveAnswer answer = static_cast<SaveAnswer>(pick(3));
        prompts_.saveAnswers = {answer};
        lastSaveFile_ = nextFileName();
        prompts_.saveFiles = {QString::fromStdString(lastSaveFile_)};
        prompts_.replaceAnswers = {true};
        prompts_.overwriteAnswers = {true};
        const int windows = static_cast<int>(main().documentWindows().size());
        // Closing ends the cell being typed, and with it the layout it
        // leads to: the file holds the document as it was when written.
        Document written = copy;
        const QMetaObject::Connection watch = QObject::connect(
            window, &DocumentWindow::writtenOnClose, [&] { written = window->document(); });
        mainAction(main(), "closeAction")->trigger();
        QObject::disconnect(watch);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool closed = static_cast<int>(main().documentWindows().size()) < windows;
        windowsClosed_ += closed ? 1 : 0;
        if (!wasModified) {
            EXPECT_TRUE(closed) << where();
        } else if (answer == SaveAnswer::Cancel) {
            EXPECT_FALSE(closed) << where();
        } else if (answer == SaveAnswer::Yes && closed) {
            Document saved = written;
            saved.fileName = normalizedSavedName(copy);
            checkFileHolds(saved, saved.fileName);
        }
    }

    // The name a close with "&Oui" saved under: the document's own, or the
    // one the fake gave.
    std::string normalizedSavedName(const Document& document) {
        if (!document.fileName.empty()) {
            return document.fileName;
        }
        return lastSaveFile_;
    }

    void checkFileHolds(const Document& document, const std::string& path) {
        if (path.empty()) {
            return;
        }
        const Result<LoadedFile> loaded = loadVmbFile(path);
        ASSERT_EQ(messageOf(loaded), "") << where();
        EXPECT_EQ(savedRows(loaded.value().document), savedRows(document))
            << path << " does not reload to the document saved" << where();
        ++savesChecked_;
    }

    std::mt19937 random_;
    ScriptedPrompts prompts_;
    std::unique_ptr<Valembra> valembra_;
    TempFolder folder_;
    int event_ = 0;
    int savesChecked_ = 0;
    int evaluations_ = 0;
    int rangeChecks_ = 0;
    int windowsClosed_ = 0;
    std::string lastSaveFile_;
};

// VALEMBRA_MONKEY_SEED replays one seed; VALEMBRA_MONKEY_EVENTS sets the length.
TEST(Monkey, RandomUseKeepsTheRulesAndEverySavedFile) {
    std::vector<unsigned> seeds = {1, 2, 3};
    if (const char* seed = std::getenv("VALEMBRA_MONKEY_SEED")) {
        seeds = {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    }
    int events = 2000;
    if (const char* count = std::getenv("VALEMBRA_MONKEY_EVENTS")) {
        events = std::atoi(count);
    }
    for (const unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Monkey monkey(seed);
        monkey.run(events);
        EXPECT_GT(monkey.savesChecked(), 0);
        EXPECT_GT(monkey.evaluations(), 0);
        std::printf(
            "seed %u: %d events, %d values checked after a key, %d saved files "
            "reloaded, %d evaluations, %d windows closed\n",
            seed, events, monkey.rangeChecks(), monkey.savesChecked(), monkey.evaluations(),
            monkey.windowsClosed());
    }
}

}  // namespace
