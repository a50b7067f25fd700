/*
 * Sends key and mouse events to a StringGrid and checks the cursor, the editor's text and the
 * table behind it. Between grid and table stands a model whose rules a test can set: the grid asks
 * it about keys, typed characters and cursor moves, and typed text reaches the table through it.
 * Tests that change the table directly call refresh() before they look at the grid again. Table
 * coordinates count the header row and column, while the Qt model's indexes start after them.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/Table.h"
#include "platform/StringGrid.h"
#include "platform/TableModel.h"

using namespace valembra;

namespace {

// A model that writes into its table and asks the rules a test sets.
class RulesModel final : public TableModel {
public:
    explicit RulesModel(Table& table) : TableModel(table), table_(table) {}

    std::function<void(GridKey)> keyDownRule;
    std::function<void(char32_t&)> typedRule;
    // The row comes by reference, so a rule can refuse a move by returning false or redirect it by
    // changing the row. With no rule set, moves are accepted.
    std::function<bool(int column, int& row)> cursorRule;

    void setCurrentCell(int column, int row) override { table_.setCurrentCell(column, row); }
    bool keyDown(GridKey key) override {
        if (keyDownRule) {
            keyDownRule(key);
        }
        // Tells whether a rule is set, not whether that rule did anything with this key.
        return static_cast<bool>(keyDownRule);
    }
    void filterTyped(int, char32_t& typed, const EditorText&) override {
        if (typedRule) {
            typedRule(typed);
        }
    }
    bool acceptsCursor(int column, int& row) const override {
        return !cursorRule || cursorRule(column, row);
    }

protected:
    void writeCell(int column, int row, std::string_view text) override {
        table_.setCell(column, row, text);
    }

private:
    Table& table_;
};

class StringGridTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the model needs the table and the grid
    // needs the model. Destruction runs the other way, so the table outlives the model that refers
    // to it.
    StringGridTest() : table(3, 64), rules(new RulesModel(table)), grid(rules) {
        table.setCell(1, 0, "Nom");
        for (int row = 1; row < 64; ++row) {
            table.setCell(0, row, std::to_string(row));
        }
        grid.resize(400, 300);
        grid.show();
        grid.refresh();
    }

    void press(Qt::Key key, const QString& text = {}) {
        QTest::keyClick(grid.editor(), key, Qt::NoModifier);
        (void)text;
    }
    void type(char c) { QTest::keyClick(grid.editor(), c); }

    Table table;
    RulesModel* rules;  // the grid's own
    StringGrid grid;
    std::vector<std::string> events;
};

TEST_F(StringGridTest, HeadersShowRowZeroAndColumnZero) {
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Nom");
    // Section 4 is table row 5, because row 0 is the header; likewise 64 rows and 3 columns give
    // 63 and 2.
    EXPECT_EQ(grid.model()->headerData(4, Qt::Vertical).toString(), "5");
    EXPECT_EQ(grid.model()->rowCount(), 63);
    EXPECT_EQ(grid.model()->columnCount(), 2);
}

TEST_F(StringGridTest, KeyDownComesBeforeKeyPressAndTheEditor) {
    rules->keyDownRule = [&](GridKey) {
        events.push_back("down:" + std::string(table.cell(1, 1)));
    };
    rules->typedRule = [&](char32_t& c) {
        events.push_back(std::string("press:") + static_cast<char>(c) + ":" +
                         std::string(table.cell(1, 1)));
    };
    type('a');
    type('b');
    // Both rules see an empty cell at 'a' and "a" at 'b': a character is in the table before the
    // next key is handled.
    EXPECT_EQ(events, (std::vector<std::string>{"down:", "press:a:", "down:a", "press:b:a"}));
    EXPECT_EQ(table.cell(1, 1), "ab");
}

TEST_F(StringGridTest, TypedCharacterRuleCanReplaceOrDiscard) {
    rules->typedRule = [](char32_t& c) {
        if (c == U'x') {
            c = 0;
        } else if (c == U'.') {
            c = U',';
        }
    };
    // Both x become 0 and vanish, and the point turns into a comma, so five keys leave "1,5".
    for (char c : std::string("1x.5x")) {
        type(c);
    }
    EXPECT_EQ(table.cell(1, 1), "1,5");
    EXPECT_EQ(grid.editor()->text(), "1,5");
}

TEST_F(StringGridTest, UpAndDownMoveFromWhereTheKeyRuleLeftTheRow) {
    grid.setCurrentCell(1, 5);
    rules->keyDownRule = [&](GridKey key) {
        if (key == GridKey::Down) {
            grid.setCurrentRow(grid.currentRow() + 1);  // passes one row itself
        }
    };
    // The rule goes from 5 to 6 and the grid's own step then starts from there, giving 7. For Up
    // the rule does nothing, so the grid moves one row, to 6.
    press(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 7);
    press(Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 6);
}

TEST_F(StringGridTest, MovesStayWithinTheEditableRows) {
    press(Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setCurrentCell(1, 63);
    press(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 63);
    EXPECT_FALSE(grid.setCurrentCell(0, 5));
    EXPECT_FALSE(grid.setCurrentCell(1, 64));
}

TEST_F(StringGridTest, CursorRuleCanRefuseEveryKindOfMove) {
    std::vector<std::pair<int, int>> asked;
    rules->cursorRule = [&](int column, int& row) {
        asked.emplace_back(column, row);
        return row != 3;
    };
    press(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 2);
    press(Qt::Key_Down);  // refused
    EXPECT_EQ(grid.currentRow(), 2);

    // Index (2, 1) is table row 3, column 2.
    const QModelIndex rowThree = grid.model()->index(2, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(rowThree).center());
    EXPECT_EQ(grid.currentRow(), 2);
    // The refused click left the column at 1 as well, so this asks about {1, 3}, and not {2, 3}.
    EXPECT_FALSE(grid.setCurrentRow(3));
    EXPECT_TRUE(grid.setCurrentCell(2, 4));
    // A refused key asks about the cell it stays on.
    EXPECT_EQ(asked,
              (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 2}, {2, 3}, {1, 3}, {2, 4}}));
}

// The rule may send the cursor elsewhere in the column: every move goes
// there, and so does a current cell the table brings back.
TEST_F(StringGridTest, CursorRuleCanSendTheCursorToAnotherRow) {
    rules->cursorRule = [](int, int& row) {
        row = row == 3 ? 4 : row;
        return true;
    };
    grid.setCurrentRow(2);
    press(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 4);
    grid.setCurrentRow(1);
    const QModelIndex rowThree = grid.model()->index(2, 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(rowThree).center());
    EXPECT_EQ(grid.currentRow(), 4);
    type('x');
    EXPECT_EQ(table.cell(1, 4), "x");

    // This bypasses the grid, so the rule is applied only when refresh() reads the current cell
    // back. The editor must then show row 4's "x" without writing it into row 3.
    table.setCurrentCell(1, 3);
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.editor()->text(), "x");
    EXPECT_EQ(table.cell(1, 3), "");
}

TEST_F(StringGridTest, TheEditorShowsTextWrittenByTheProgram) {
    table.setCell(1, 1, "écrit");
    grid.refresh();
    EXPECT_EQ(grid.editor()->text(), "écrit");
    grid.setCurrentRow(2);
    table.setCell(1, 200, "loin");  // past the row count: kept, not shown
    table.setRowCount(202);
    grid.refresh();
    EXPECT_EQ(grid.model()->rowCount(), 201);
    // Index 199 is table row 200, whose text was set while the table had only 64 rows.
    EXPECT_EQ(grid.model()->index(199, 0).data().toString(), "loin");
}

TEST_F(StringGridTest, TabNeverMovesOrEntersACell) {
    type('a');
    // The 'a' typed first would show a tab character added to the cell or a cell left behind.
    QTest::keyClick(grid.editor(), Qt::Key_Tab);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(table.cell(1, 1), "a");
}

TEST_F(StringGridTest, NegativeWidthsShowAsZero) {
    grid.setTableColumnWidth(1, -50);
    grid.setTableColumnWidth(0, 30);
    EXPECT_EQ(grid.tableColumnWidth(1), 0);
    EXPECT_EQ(grid.tableColumnWidth(0), 30);
}

}  // namespace
