// Seeded random editing of an example document through the real window
// (keys into the grids and the comments, page tabs clicked, the "Edition"
// menu's row commands, copy and paste, and in a second run the cell
// commands: ranges, blocks pasted from the clipboard, cuts), then Ctrl+Z until nothing is left to
// take back and Ctrl+Y until nothing is left to make again. The saved bytes
// must be those of the document as opened after the undoing, whatever page
// is in front, and those of the edited document after the redoing, with the
// page in front that it was saved with.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace valembra;

namespace {

const char* const examples[] = {"Voiture.vmb", "Fournisseur.vmb", "Demenagement.vmb",
                                "OffreEmploi.vmb"};
// Mostly characters that stay in a name, and the entry rules' digits and marks.
const char typed[] = "0123456789,;es aZ";
const char* const words[] = {"Lyon", "Prix", "s", "Nantes", "x"};
// Blocks as a spreadsheet puts them on the clipboard: names, numbers, refused
// values, line ends of both kinds, quotes.
const char* const blocks[] = {
    "Lyon\nNantes\r\n",         "7\n12\n3,5\n", "Prix\t2\r\nBruit\t\r\n", "4\t5\n6\t3\n",
    "\"a\tb\"\t1\n\"\"\"x\"\n", "\n\n",         "x\ty\tz\n1\t2\t3\n4",    "2",
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Equal bytes, or the first line where they part.
::testing::AssertionResult sameBytes(const std::string& saved, const std::string& expected) {
    if (saved == expected) {
        return ::testing::AssertionSuccess();
    }
    std::size_t start = 0;
    for (std::size_t at = 0; at < std::min(saved.size(), expected.size()); ++at) {
        if (saved[at] != expected[at]) {
            break;
        }
        if (saved[at] == '\n') {
            start = at + 1;
        }
    }
    const auto lineAt = [start](const std::string& bytes) {
        return bytes.substr(start, bytes.find('\n', start) - start);
    };
    return ::testing::AssertionFailure()
           << "saved \"" << lineAt(saved) << "\" where \"" << lineAt(expected) << "\" was expected";
}

class UndoMonkey {
public:
    UndoMonkey(unsigned seed, const TempFolder& folder, bool cellCommands = false)
        : random_(seed), folder_(folder), main_(prompts_, settings_), cellCommands_(cellCommands) {
        main_.show();
        QApplication::setActiveWindow(&main_);
        const std::string example = examples[pick(std::size(examples))];
        const std::string copy = folder_.file(example);
        std::filesystem::copy_file(std::string(VALEMBRA_EXAMPLES) + "/" + example, copy);
        prompts_.openFiles = {QString::fromStdString(copy)};
        mainAction(main_, "openAction")->trigger();
        window_ = main_.currentDocument();
    }

    DocumentWindow* window() const { return window_; }

    // Saves under a fresh name with the page in front; the file's bytes.
    std::string saveAs(int page) {
        showPage(page);
        const std::string path = folder_.file("saved" + std::to_string(++saves_) + ".vmb");
        prompts_.saveFiles = {QString::fromStdString(path)};
        mainAction(main_, "saveAsAction")->trigger();
        return fileBytes(path);
    }

    void edit(int actions) {
        for (int action = 0; action < actions; ++action) {
            act();
        }
    }

    // Presses `key` until `item` is disabled; the number of presses.
    int pressUntilDisabled(QAction* item, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        int presses = 0;
        for (; item->isEnabled() && presses < 5000; ++presses) {
            QTest::keyClick(focusTarget(), key, modifiers);
        }
        return presses;
    }

    int randomPage() { return pick(6); }

    void showPage(int index) {
        QTabBar* tabs = window_->pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    }

    QAction* undoItem() const { return mainAction(main_, "undoAction"); }
    QAction* redoItem() const { return mainAction(main_, "redoAction"); }

private:
    int pick(std::size_t count) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
    }

    QWidget* focusTarget() const {
        StringGrid* grid = window_->grid(window_->activePage());
        return grid ? static_cast<QWidget*>(grid->editor()) : window_->commentsField();
    }

    void act() {
        const int roll = pick(100);
        if (cellCommands_ && roll >= 90) {
            actOnCells();
        } else if (roll < 10) {
            showPage(pick(6));
        } else if (roll < 14) {
            mainAction(main_, "insertRowAction")->trigger();
        } else if (roll < 18) {
            mainAction(main_, "deleteRowAction")->trigger();
        } else if (roll < 20) {
            mainAction(main_, "copyPageAction")->trigger();
        } else if (roll < 22) {
            if (mainAction(main_, "pastePageAction")->isEnabled()) {
                mainAction(main_, "pastePageAction")->trigger();
            }
        } else if (roll < 40) {
            const Qt::Key moves[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
                                     Qt::Key_Left, Qt::Key_Home, Qt::Key_End};
            QTest::keyClick(focusTarget(), moves[pick(std::size(moves))]);
        } else if (roll < 55) {
            QTest::keyClick(focusTarget(), Qt::Key_Backspace);
        } else if (roll < 60) {
            QTest::keyClicks(focusTarget(), QString::fromUtf8(words[pick(std::size(words))]));
        } else {
            QTest::keyClicks(focusTarget(),
                             QString(QChar::fromLatin1(typed[pick(sizeof typed - 1)])));
        }
    }

    // A range grown with Shift, then a paste of a block, a cut or Delete.
    void actOnCells() {
        const Qt::Key grows[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
        for (int press = pick(3); press > 0; --press) {
            QTest::keyClick(focusTarget(), grows[pick(std::size(grows))], Qt::ShiftModifier);
        }
        const int command = pick(4);
        if (command < 2) {
            QGuiApplication::clipboard()->setText(
                QString::fromUtf8(blocks[pick(std::size(blocks))]));
            QTest::keyClick(focusTarget(), Qt::Key_V, Qt::ControlModifier);
        } else if (command == 2) {
            QTest::keyClick(focusTarget(), Qt::Key_X, Qt::ControlModifier);
        } else {
            QTest::keyClick(focusTarget(), Qt::Key_Delete);
        }
    }

    std::mt19937 random_;
    const TempFolder& folder_;
    ScriptedPrompts prompts_;
    RegionalSettings settings_ = RegionalSettings::french();
    MainWindow main_;
    bool cellCommands_;
    DocumentWindow* window_ = nullptr;
    int saves_ = 0;
};

// Edits, undoes everything, then redoes everything, saving at each end.
void runMonkey(unsigned seed, int actions, bool cellCommands) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder folder;
    UndoMonkey monkey(seed, folder, cellCommands);
    ASSERT_NE(monkey.window(), nullptr);
    const std::string opened = monkey.saveAs(monkey.randomPage());
    monkey.edit(actions);
    // Showing another page lays it out, emptying values typed below its
    // layout: a step, and the bytes after it are the edited document's. The
    // redone document is saved from the same page, shown before the redoing.
    const int front = monkey.randomPage();
    const std::string edited = monkey.saveAs(front);
    EXPECT_GT(monkey.pressUntilDisabled(monkey.undoItem(), Qt::Key_Z, Qt::ControlModifier), 0);
    EXPECT_TRUE(sameBytes(monkey.saveAs(monkey.randomPage()), opened)) << "undoing everything";
    monkey.showPage(front);
    monkey.pressUntilDisabled(monkey.redoItem(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(sameBytes(monkey.saveAs(front), edited)) << "redoing everything";
}

int actionCount() {
    const char* count = std::getenv("VALEMBRA_UNDO_ACTIONS");
    return count ? std::atoi(count) : 300;
}

// Seeds kept because each once gave back another document; VALEMBRA_UNDO_SEED
// replays one seed, VALEMBRA_UNDO_ACTIONS sets the length of a run.
TEST(UndoMonkey, UndoingAllGivesBackTheOpenedBytesAndRedoingAllTheEditedOnes) {
    std::vector<unsigned> seeds = {1, 2, 3};
    if (const char* seed = std::getenv("VALEMBRA_UNDO_SEED")) {
        seeds = {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    }
    for (const unsigned seed : seeds) {
        runMonkey(seed, actionCount(), false);
    }
}

// The shortest runs that once gave back another document, one per way a
// cell changed outside the steps: Up from row 2 of Notations or Classements
// bringing row 3 into range, and a page shown again emptying the values
// typed below its layout.
TEST(UndoMonkey, ShortRunsThatOnceLostARewrite) {
    struct Run {
        unsigned seed;
        int actions;
    };
    for (const Run run : {Run{31, 81}, Run{109, 160}}) {
        runMonkey(run.seed, run.actions, false);
    }
}

// Longer runs of seeds that once lost such a rewrite: about 2 s here, but a
// minute and more under the sanitizers, so they run when VALEMBRA_UNDO_ACTIONS
// asks for runs of that length (2000 shows all four).
TEST(UndoMonkey, LongRunsOfSeedsThatOnceLostARewrite) {
    if (!std::getenv("VALEMBRA_UNDO_ACTIONS")) {
        GTEST_SKIP() << "VALEMBRA_UNDO_ACTIONS sets the length of these runs";
    }
    for (const unsigned seed : {38U, 46U, 79U, 84U}) {
        runMonkey(seed, actionCount(), false);
    }
}

// The same with the cell commands among the actions; VALEMBRA_UNDO_CELL_SEED
// replays one seed.
TEST(UndoMonkey, CellPastesAndCutsAreUndoneToo) {
    std::vector<unsigned> seeds = {11, 12, 13};
    if (const char* seed = std::getenv("VALEMBRA_UNDO_CELL_SEED")) {
        seeds = {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    }
    for (const unsigned seed : seeds) {
        runMonkey(seed, actionCount(), true);
    }
}

}  // namespace
