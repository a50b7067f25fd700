/*
 * Drives an editing session and judges it by the bytes its document is written as, by its step
 * counters and by its modified flag. One part gives a session seeded random commands, checks the
 * flag after each one, then undoes and redoes the whole history and compares both ends with bytes
 * noted earlier. The other part plays short scripted sequences on one example, with a new session
 * for each test. In both, typed text becomes a step only once the open cell edit has ended, so
 * counts and undo depend on when that happens.
 */
#include "editing/EditingSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "editing/EntryRules.h"
#include "editing/PageCopy.h"

using namespace valembra;

namespace {

using Clock = EditingSession::Clock;
using namespace std::chrono_literals;

const RegionalSettings settings = RegionalSettings::french();

// A failed load is reported here and an empty document returned, so the value of a failed result
// is never taken. The check is an EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value.
Document example(const std::string& name) {
    Result<LoadedFile> loaded = loadVmbFile(std::string(VALEMBRA_EXAMPLES) + "/" + name);
    EXPECT_TRUE(loaded.ok()) << name;
    return loaded ? std::move(loaded).value().document : Document();
}

// The written form is the yardstick of these tests: two documents count as equal when the writer
// gives the same bytes for both, whatever else differs in memory.
std::string bytesOf(const EditingSession& session) {
    return writeVmb(session.document());
}

// The first line where two files part, or nothing when they are the same.
std::string firstDifference(const std::string& one, const std::string& other) {
    if (one == other) {
        return {};
    }
    std::size_t start = 0;
    // Skips the whole lines both texts share, so `start` ends at the beginning of the first line
    // that differs. With "a\nb\n" and "a\nc\n" the first line matches, `start` becomes 2, and the
    // result sets "b" against "c".
    while (start < std::min(one.size(), other.size())) {
        const std::size_t end = one.find('\n', start);
        if (end == std::string::npos ||
            one.compare(start, end - start, other, start, end - start) != 0 ||
            other.size() <= end || other[end] != '\n') {
            break;
        }
        start = end + 1;
    }
    // `start` is at most the length of either text, because it only moves past a newline found in
    // both. So substr cannot throw, and a text that ended early shows as an empty line.
    const auto lineAt = [start](const std::string& bytes) {
        return bytes.substr(start, bytes.find('\n', start) - start);
    };
    return "\"" + lineAt(one) + "\" against \"" + lineAt(other) + "\"";
}

// The first row of a derived page that holds a value, not a title.
int firstValueRow(const Document& document, Page page) {
    // Row 0 is skipped, which leaves 0 free to mean that no row was found. A title row is told by
    // the slash in its column 2. The page must have a table, since the pointer is used unchecked.
    const Table& table = *document.table(page);
    for (int row = 1; row < table.rowCount(); ++row) {
        if (!table.cell(2, row).empty() && table.cell(2, row).find('/') == std::string::npos) {
            return row;
        }
    }
    return 0;
}

// Random use of a session, as a user of the window would make it: moves
// between cells, typing through the entry rules, row commands, page and cell
// pastes, cuts, comments, layouts, saves and some undoing on the way. After
// each command the session must be modified exactly when the document's
// bytes differ from the saved ones (or no saved state is left to come back
// to).
class SessionMonkey {
public:
    // With `proposals`, the notes and ranks start empty, and proposing from
    // the ratings and confirming a page are among the commands.
    SessionMonkey(unsigned seed, const std::string& file, bool proposals = false)
        : random_(seed), proposals_(proposals) {
        // The opened document counts as saved at step 0, so the saved bytes and the saved copy
        // start out as the opened ones. `opened_` stays as it is from here on, while the saved
        // members move with each save.
        session_.open(proposals ? withoutNotesAndRanks(example(file)) : example(file), file);
        opened_ = bytesOf(session_);
        saved_ = opened_;
        savedDocument_ = session_.document();
    }

    const std::string& opened() const { return opened_; }
    EditingSession& session() { return session_; }

    // Makes one command and checks the flag. The roll runs from 0 to 99, so the width of each
    // range is its share in percent: 12 for moves, 20 for a single typed character. Every draw
    // comes from one generator, so adding, dropping or reordering a pick changes the run that a
    // seed replays.
    void act() {
        // The draw is made only when proposals are on, so runs without them use the same random
        // sequence as if this branch were absent.
        if (proposals_ && pick(100) < 8) {
            // Marks a proposal command in failure messages, since no ordinary roll is negative.
            roll_ = -1;
            if (pick(3) > 0) {
                session_.proposeFromRatings(settings);
            } else {
                session_.confirmProposals(laidOutPages[pick(std::size(laidOutPages))]);
            }
            checkModified();
            return;
        }
        const int roll = pick(100);
        roll_ = roll;
        if (roll < 12) {
            moveTo(tablePages[pick(std::size(tablePages))]);
        } else if (roll < 16) {
            const Page target = commandPage();
            // Draws from 0 up to and including the row count, so row 0 is asked for as well as the
            // last usable row.
            session_.insertRow(target, pick(rows(target) + 1));
        } else if (roll < 20) {
            const Page target = commandPage();
            session_.deleteRow(target, pick(rows(target) + 1));
        } else if (roll < 23) {
            std::vector<std::string> lines;
            // The copied page is drawn independently of the target, so lines laid out for one page
            // also get pasted into another.
            copyPage(session_.document(), allPages[pick(std::size(allPages))], lines);
            session_.pastePage(commandPage(), lines);
        } else if (roll < 28) {
            pasteBlock();
        } else if (roll < 31) {
            session_.cutCells(page(), range(), settings);
        } else if (roll < 33) {
            session_.clearCells(page(), range());
        } else if (roll < 36) {
            // The time is the test's own and moves on by 0 to 2999 ms, so the gaps between comment
            // edits vary without any waiting and replay exactly.
            now_ += std::chrono::milliseconds(pick(3000));
            std::vector<std::string> lines = session_.document().comments;
            lines.push_back(words[pick(std::size(words))]);
            // Removing the first line makes some edits more than an addition at the end. With at
            // least two lines present, the one just added survives.
            if (pick(3) == 0 && lines.size() > 1) {
                lines.erase(lines.begin());
            }
            session_.setComments(std::move(lines), now_);
        } else if (roll < 38) {
            session_.layOutPage(laidOutPages[pick(std::size(laidOutPages))]);
        } else if (roll < 40) {
            std::vector<CoefficientText> coefficients;
            for (int row = 1; row <= 3; ++row) {
                coefficients.push_back({row, std::to_string(pick(20))});
            }
            session_.applyCoefficients(coefficients);
        } else if (roll < 42) {
            session_.markSaved();
            // The bytes, the copy and the step index are taken after the call, so whatever saving
            // does to an open cell edit is already in them.
            saved_ = bytesOf(session_);
            savedDocument_ = session_.document();
            savedAt_ = session_.stepIndex();
        } else if (roll < 45) {
            session_.undo();
        } else if (roll < 47) {
            session_.redo();
        } else if (roll < 55) {
            const GridKey keys[] = {GridKey::Up, GridKey::Down, GridKey::Home, GridKey::End};
            if (session_.cellEditOpen()) {
                // The session returns the row from which the grid makes its own move. Adding -1, 0
                // or 1 stands in for that move: from 5 the cursor goes to 4, 5 or 6, held within
                // the page's rows.
                row_ = session_.keyDown(keys[pick(std::size(keys))], settings);
                moveTo(page_, std::clamp(row_ + pick(3) - 1, 1, rows(page_)));
            }
        } else if (roll < 70) {
            type(U'\b');
        } else if (roll < 80) {
            // Each letter goes through the entry rules on its own, so a word may arrive in the
            // cell with some letters refused or changed.
            for (const char c : std::string(words[pick(std::size(words))])) {
                type(static_cast<unsigned char>(c));
            }
        } else {
            // The size less one leaves out the terminating null, which would otherwise be typed as
            // character 0, the value that means refused.
            type(static_cast<unsigned char>(typed[pick(sizeof typed - 1)]));
        }
        checkModified();
    }

    // A save that would write other bytes is never missed, and the saved
    // state itself is unmodified. (Rows moved across empty ones count as a
    // change though the file, which leaves empty rows out, reads the same.)
    void checkModified() {
        const std::string bytes = bytesOf(session_);
        // Once the saved step has been cut off from the history, no undo or redo can lead back to
        // it, so the document must count as modified even if its bytes happen to match.
        if (!session_.hasSavedState()) {
            ASSERT_TRUE(session_.modified());
        } else if (bytes != saved_) {
            ASSERT_TRUE(session_.modified())
                << "roll " << roll_ << ", " << firstDifference(bytes, saved_);
        }
        // An open row with changed text counts as modified though the step index has not moved
        // yet, so that case is left out of the check for an unmodified document.
        if (session_.hasSavedState() && session_.stepIndex() == savedAt_ &&
            !session_.cellEditChanged()) {
            ASSERT_FALSE(session_.modified()) << "roll " << roll_ << cellsApart();
        }
    }

private:
    // Used both as typed text and as comment lines. The empty word types nothing in a cell but
    // adds an empty line to the comments.
    static constexpr const char* words[] = {"Prix", "12", "3,5", "Lyon", "-4", "9", "abc", ""};
    static constexpr char typed[] = "0123456789,.-aZ /";
    static constexpr Page laidOutPages[] = {Page::Ratings, Page::Comparisons, Page::Ranks};
    static constexpr Page allPages[] = {Page::Choices,     Page::Criteria, Page::Ratings,
                                        Page::Comparisons, Page::Ranks,    Page::Comments};

    int pick(std::size_t count) {
        // Gives 0 to count - 1, so count must be at least 1; callers add 1 or take a maximum where
        // a page could be empty. The standard does not fix how the distribution maps its numbers,
        // so a seed may give another run with another standard library.
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
    }

    Page page() const { return page_; }
    // The page in front, or now and then Commentaires.
    Page commandPage() { return pick(6) == 0 ? Page::Comments : page_; }
    // Leaves out row 0 and the last row of a table: with 10 rows the usable ones are 1 to 8, which
    // makes 8. A page without a table is taken to be the comments, counted by line.
    int rows(Page page) const {
        const Table* table = session_.document().table(page);
        return table ? table->rowCount() - 2
                     : static_cast<int>(session_.document().comments.size());
    }

    // Moves to a cell the grid lets the cursor reach.
    void moveTo(Page page, int row = -1) {
        page_ = page;
        const Table& table = *session_.document().table(page);
        // A row below 1, as the default is, asks for a random one.
        row_ = row >= 1 ? row : 1 + pick(std::max(1, rows(page)));
        if (isDerivedPage(page)) {
            row_ = cursorRow(table, page, row_);
        }
        // Draws again until the column may take the cursor, so every table page needs at least one
        // such column for the loop to end.
        do {
            column_ = 1 + pick(table.columnCount() - 1);
        } while (!maySelect(page, column_));
        // No endCellEdit comes first, so the session itself has to settle the row that was being
        // edited when the cursor moves on.
        session_.beginCellEdit(page_, row_);
    }

    CellRange range() {
        // One or two columns wide and one to three rows high. The bottom is not held to the page,
        // so ranges reaching past its last usable row are given to the session too. The braces
        // evaluate left to right, which keeps the order of the draws fixed.
        const int column = 1 + pick(2);
        const int row = 1 + pick(std::max(1, rows(page_)));
        return {column, row, column + pick(2), row + pick(3)};
    }

    void pasteBlock() {
        const CellBlock blocks[] = {
            {{"7"}}, {{"Nord", "2"}, {"Sud", "5"}}, {{"12"}, {"3"}}, {{""}}, {{"x", "y", "z"}}};
        const CellRange at = range();
        // Only the corner of the range is used; the size of the pasted area comes from the block,
        // which may be wider than the page.
        session_.pasteCells(page_, at.left, at.top, blocks[pick(std::size(blocks))], settings);
    }

    // A character typed at the end of the open cell's text, as the editor
    // would put it there once the entry rules let it pass.
    void type(char32_t character) {
        if (!session_.cellEditOpen()) {
            return;
        }
        // Copied before the key is handled, because the session may change the document the text
        // lies in.
        std::string text(session_.document().table(page_)->cell(column_, row_));
        // The character is passed by reference: the entry rules may set it to 0 to refuse it or
        // replace it, as a point becomes a comma under French settings. What follows must use the
        // changed value.
        session_.keyPress(column_, character, settings, {text, ""});
        if (character == 0) {
            return;
        }
        if (character == U'\b') {
            // Backspace in an empty cell changes nothing, and pop_back on an empty string would be
            // undefined.
            if (text.empty()) {
                return;
            }
            text.pop_back();
        } else {
            text.push_back(static_cast<char>(character));
        }
        session_.typeCell(column_, text);
    }

    static Document withoutNotesAndRanks(Document document) {
        // Ratings are left filled because proposals are made from them. Title rows and column 1
        // keep their text too, so the pages stay laid out and only their values are missing.
        for (const Page page : {Page::Comparisons, Page::Ranks}) {
            Table& table = *document.table(page);
            for (int row = 1; row < table.storedRowCount(); ++row) {
                for (int column = 2; column < table.columnCount() && !isTitleRow(table, page, row);
                     ++column) {
                    table.setCell(column, row, "");
                }
            }
        }
        return document;
    }

    std::mt19937 random_;
    bool proposals_;
    EditingSession session_;
    std::string opened_;
    std::string saved_;
    Page page_ = Page::Choices;
    int row_ = 1;
    int column_ = 1;
    Clock::time_point now_{};
    int roll_ = 0;
    // Kept beside the saved bytes so that a failure message can name the cells that differ, which
    // the bytes alone do not show.
    Document savedDocument_;
    int savedAt_ = 0;

    std::string cellsApart() const {
        std::string text;
        for (Page page : tablePages) {
            const Table& now = *session_.document().table(page);
            const Table& then = *savedDocument_.table(page);
            for (int row = 0; row < std::max(now.rowCount(), then.rowCount()); ++row) {
                for (int column = 1; column < now.columnCount(); ++column) {
                    // A row that only one of the tables has reads as empty in the other, so extra
                    // rows without text are not listed. Each entry gives page, column, row, the
                    // present text, the saved text and the present row count.
                    const std::string_view a = row < now.rowCount() ? now.cell(column, row) : "";
                    const std::string_view b = row < then.rowCount() ? then.cell(column, row) : "";
                    if (a != b) {
                        text += " [" + std::to_string(static_cast<int>(page)) + " " +
                                std::to_string(column) + "," + std::to_string(row) + " '" +
                                std::string(a) + "' '" + std::string(b) + "' of " +
                                std::to_string(now.rowCount()) + "]";
                    }
                }
            }
        }
        return text;
    }
};

struct MonkeyRun {
    unsigned seed;
    const char* file;
    bool proposals = false;
};

class SessionMonkeyTest : public testing::TestWithParam<MonkeyRun> {};

TEST_P(SessionMonkeyTest, UndoingAllGivesBackTheOpenedBytesAndRedoingAllTheEditedOnes) {
    // VALEMBRA_SESSION_SEED replays one seed on each row's example, and
    // VALEMBRA_SESSION_COMMANDS sets the length of a run.
    const char* seed = std::getenv("VALEMBRA_SESSION_SEED");
    const char* length = std::getenv("VALEMBRA_SESSION_COMMANDS");
    // Text that is no number gives 0, and the run then makes no commands at all.
    const int commands = length ? std::atoi(length) : 300;
    SessionMonkey monkey(
        seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : GetParam().seed,
        GetParam().file, GetParam().proposals);
    EditingSession& session = monkey.session();
    for (int command = 0; command < commands; ++command) {
        monkey.act();
        // A fatal assertion only leaves the function it stands in, here checkModified, so the loop
        // has to look for it and stop. Otherwise later commands would bury the first failure.
        if (testing::Test::HasFatalFailure()) {
            FAIL() << "after command " << command;
        }
    }
    // The edited state is the last step's: the run may have ended undoing.
    session.endCellEdit();
    while (session.canRedo()) {
        session.redo();
    }
    const std::string edited = bytesOf(session);
    while (session.canUndo()) {
        session.undo();
        // The way back may cross the saved step, so the flag is checked at every step and not just
        // at the end.
        monkey.checkModified();
    }
    EXPECT_EQ(session.stepIndex(), 0);
    EXPECT_EQ(firstDifference(bytesOf(session), monkey.opened()), "") << "undoing everything";
    while (session.canRedo()) {
        session.redo();
        monkey.checkModified();
    }
    EXPECT_EQ(firstDifference(bytesOf(session), edited), "") << "redoing everything";
}

// The number is the seed, so each row repeats the same run. Each example appears three times
// without proposals and once with them.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SessionMonkeyTest,
    testing::Values(MonkeyRun{1, "Voiture.vmb"}, MonkeyRun{2, "Voiture.vmb"},
                    MonkeyRun{3, "Demenagement.vmb"}, MonkeyRun{4, "Demenagement.vmb"},
                    MonkeyRun{5, "Fournisseur.vmb"}, MonkeyRun{6, "Fournisseur.vmb"},
                    MonkeyRun{7, "OffreEmploi.vmb"}, MonkeyRun{8, "OffreEmploi.vmb"},
                    MonkeyRun{38, "Voiture.vmb"}, MonkeyRun{46, "Demenagement.vmb"},
                    MonkeyRun{79, "Fournisseur.vmb"}, MonkeyRun{84, "OffreEmploi.vmb"},
                    MonkeyRun{11, "Voiture.vmb", true}, MonkeyRun{12, "Demenagement.vmb", true},
                    MonkeyRun{13, "Fournisseur.vmb", true},
                    MonkeyRun{14, "OffreEmploi.vmb", true}));

class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        session.open(example("Voiture.vmb"), "Voiture.vmb");
        // Noted before any test edits the session, so undoing everything can be compared with it.
        opened = bytesOf(session);
    }

    // Types `text` into a cell and leaves it.
    void commitCell(Page page, int column, int row, const std::string& text) {
        // Ending the edit is what makes the step. The text goes in without keyPress, so a test can
        // store text such as "03" exactly as written.
        session.beginCellEdit(page, row);
        session.typeCell(column, text);
        session.endCellEdit();
    }

    EditingSession session;
    std::string opened;
};

TEST_F(SessionTest, ACharacterTheEntryRulesRefuseMakesNoStep) {
    const int row = firstValueRow(session.document(), Page::Ratings);
    ASSERT_GT(row, 0);
    session.beginCellEdit(Page::Ratings, row);
    char32_t typed = U'x';
    // Refusal shows as the character set to 0. No text is typed afterwards, so ending the edit
    // finds an unchanged row and adds no step.
    session.keyPress(2, typed, settings, {"", ""});
    EXPECT_EQ(typed, 0U);
    session.endCellEdit();
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
}

TEST_F(SessionTest, ACellPasteTheEntryRulesRefuseMakesNoStep) {
    const int row = firstValueRow(session.document(), Page::Ratings);
    // A pasted 12 is refused outright, whereas a 12 already in a rating cell is brought down to 9
    // when a key is handled there.
    const CellPaste paste = session.pasteCells(Page::Ratings, 2, row, {{"12"}}, settings);
    EXPECT_TRUE(paste.cells.empty());
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.modified());
}

TEST_F(SessionTest, ATypedTextLeftAsItWasMakesNoStep) {
    const std::string name(session.document().choices.cell(1, 1));
    commitCell(Page::Choices, 1, 1, name + "x");
    // Leaves one step to redo. Typing the original name again must then neither add a step nor cut
    // that one off.
    session.undo();
    commitCell(Page::Choices, 1, 1, name);
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.canRedo());
}

TEST_F(SessionTest, TheLayoutARenameCausesIsPartOfItsStep) {
    commitCell(Page::Choices, 1, 1, "Citadine diesel");
    ASSERT_EQ(session.stepCount(), 1);
    // The count of one step shows that the rename and the pages rewritten after it were recorded
    // together, so the single undo below restores both.
    EXPECT_NE(bytesOf(session).find("Citadine diesel\t"), std::string::npos)
        << "the derived pages follow the new name";
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
    EXPECT_FALSE(session.canUndo());
}

TEST_F(SessionTest, TheLayoutARowCommandCausesIsPartOfItsStep) {
    session.deleteRow(Page::Criteria, 1);
    ASSERT_EQ(session.stepCount(), 1);
    // The whole written file is searched, so the name must also be gone from the pages that repeat
    // the criteria.
    EXPECT_EQ(bytesOf(session).find("Prix d'achat"), std::string::npos);
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
    session.redo();
    EXPECT_EQ(bytesOf(session).find("Prix d'achat"), std::string::npos);
}

// A value written past the page's rows, which a layout clears: the layout
// is a step, so undo brings the value back and the change counts.
TEST_F(SessionTest, ALayoutThatMovesCellsIsAStep) {
    const int row = session.document().ranks.rowCount() - 3;
    commitCell(Page::Ranks, 2, row, "2");
    session.markSaved();
    session.layOutPage(Page::Ranks);
    ASSERT_EQ(session.document().ranks.cell(2, row), "");
    EXPECT_EQ(session.stepCount(), 2);
    EXPECT_TRUE(session.modified());
    session.undo();
    EXPECT_EQ(session.document().ranks.cell(2, row), "2");
    EXPECT_FALSE(session.modified());
    // After the undo, the first layout replaces the step taken back and the second finds nothing
    // to move, so the count stays at 2.
    session.layOutPage(Page::Ranks);
    session.layOutPage(Page::Ranks);
    EXPECT_EQ(session.stepCount(), 2) << "a page laid out already is no step";
}

// Up from the first rank passes the title and brings the next row into
// range: that rewrite is part of the step, so undo gives the file back.
TEST_F(SessionTest, AKeyThatBringsTheNextRowIntoRangeIsUndone) {
    commitCell(Page::Ranks, 2, 3, "03");
    session.beginCellEdit(Page::Ranks, 2);
    // Row 3 is returned so that the grid's own move up lands on row 2 again instead of the title.
    // Row 3 is thereby the row brought into range, and "03" becomes "3" in a second step.
    EXPECT_EQ(session.keyDown(GridKey::Up, settings), 3);
    ASSERT_EQ(session.document().ranks.cell(2, 3), "3");
    EXPECT_EQ(session.stepCount(), 2);
    session.undo();
    EXPECT_EQ(session.document().ranks.cell(2, 3), "03");
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
}

TEST_F(SessionTest, UndoAfterASaveMakesTheDocumentModifiedAndRedoBackToItUnmodified) {
    commitCell(Page::Choices, 1, 1, "Une");
    commitCell(Page::Choices, 1, 2, "Deux");
    // The save is at step 2. Undoing passes through 1 and 0, both modified, and two redos return
    // to 2.
    session.markSaved();
    EXPECT_FALSE(session.modified());
    session.undo();
    EXPECT_TRUE(session.modified());
    session.undo();
    EXPECT_TRUE(session.modified());
    session.redo();
    session.redo();
    EXPECT_FALSE(session.modified());
}

TEST_F(SessionTest, TheRowBeingTypedIsModifiedAndUndoneFirst) {
    commitCell(Page::Choices, 1, 1, "Une");
    session.undo();
    session.beginCellEdit(Page::Choices, 2);
    session.typeCell(1, "Deux");
    EXPECT_TRUE(session.modified());
    EXPECT_FALSE(session.canRedo()) << "the typing would cut the step off";
    // The open row is first made a step, which replaces the undone rename, and that step is then
    // taken back. Hence one step remains and redo gives "Deux".
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
    ASSERT_EQ(session.stepCount(), 1) << "the typed row replaced the step taken back";
    session.redo();
    EXPECT_EQ(session.document().choices.cell(1, 2), "Deux");
    EXPECT_NE(session.document().choices.cell(1, 1), "Une");
}

TEST_F(SessionTest, ANewStepAfterUndoingPastTheSaveLeavesNoSavedState) {
    commitCell(Page::Choices, 1, 1, "Une");
    session.markSaved();
    session.undo();
    // The save was at step 1. This edit makes a different step 1, so the saved state is lost
    // although the index can reach 1 again.
    commitCell(Page::Choices, 1, 2, "Deux");
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
    EXPECT_FALSE(session.hasSavedState());
    EXPECT_TRUE(session.modified()) << "no step leads back to the saved file";
}

TEST_F(SessionTest, CommentsTypedInOneBurstAreOneStep) {
    const Clock::time_point start{};
    session.setComments({"a"}, start);
    // A gap of one second joins the step before, while the three seconds to the next edit start a
    // new one. The last edit comes only 100 ms later and would join too, but for the save between
    // them.
    session.setComments({"ab"}, start + 1s);
    session.setComments({"abc"}, start + 4s);
    EXPECT_EQ(session.stepCount(), 2);
    session.markSaved();
    session.setComments({"abcd"}, start + 4s + 100ms);
    EXPECT_EQ(session.stepCount(), 3) << "typing does not join the saved step";
    session.undo();
    EXPECT_FALSE(session.modified());
    session.undo();
    EXPECT_EQ(session.document().comments, std::vector<std::string>{"ab"});
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
}

TEST_F(SessionTest, AnImportedDocumentStaysModifiedUntilSaved) {
    session.openUnsaved(example("Voiture.vmb"));
    // No command has been given, so the flag comes from the missing saved state and not from the
    // history.
    EXPECT_TRUE(session.modified());
    EXPECT_TRUE(session.ownFileName().empty());
    session.markSaved();
    EXPECT_FALSE(session.modified());
}

TEST_F(SessionTest, AppliedCoefficientsAreOneStep) {
    EXPECT_TRUE(session.applyCoefficients({{1, "7"}, {2, "8"}}));
    EXPECT_EQ(session.stepCount(), 1);
    EXPECT_EQ(session.document().criteria.cell(2, 2), "8");
    // The result tells whether anything changed: row 1 already holds 7, so this call returns false
    // and the single undo below is still enough.
    EXPECT_FALSE(session.applyCoefficients({{1, "7"}})) << "nothing differs";
    session.undo();
    EXPECT_EQ(firstDifference(bytesOf(session), opened), "");
}

}  // namespace
