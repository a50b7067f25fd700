#include "editing/EditSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "reliability/DocumentChecks.h"

using namespace valembra;

namespace {

// Paris and Lyon against one criterion, laid out, with a rating for each.
Document laidOutDocument() {
    Document document;
    document.choices.setCell(1, 1, "Paris");
    document.choices.setCell(1, 2, "Lyon");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "2");
    layOutDerivedPages(document);
    document.ratings.setCell(2, 2, "7");
    document.ratings.setCell(2, 3, "4");
    return document;
}

// One cell of Choix written as an edit would: the change, already made.
DocumentEdit writeChoice(Document& document, int row, const std::string& text) {
    const std::vector<std::string> before = rowCells(document.choices, row);
    document.choices.setCell(1, row, text);
    return rowEdit(Page::Choices, document.choices, row, before);
}

TEST(EditSteps, ARenamedAlternativeKeepsItsValuesAndUndoRestoresEveryPage) {
    Document document = laidOutDocument();
    const Document saved = document;
    DocumentEdit edit = writeChoice(document, 1, "Paris 15e");
    layOutAfter(document, edit, ListChange::EditedInPlace);
    EXPECT_EQ(document.ratings.cell(1, 2), itemIndent + "Paris 15e");
    EXPECT_EQ(document.ratings.cell(2, 2), "7");
    EXPECT_FALSE(edit.laidOut.empty());
    const Document changed = document;

    undoEdit(document, edit);
    EXPECT_TRUE(sameDocument(document, saved));
    redoEdit(document, edit);
    EXPECT_TRUE(sameDocument(document, changed));

    // Emptied by a command, the row's values go with it; undo brings them back.
    DocumentEdit emptied = writeChoice(document, 1, "");
    layOutAfter(document, emptied, ListChange::RowsMoved);
    EXPECT_EQ(document.ratings.cell(1, 2), itemIndent + "Lyon");
    EXPECT_EQ(document.ratings.cell(2, 2), "4");
    undoEdit(document, emptied);
    EXPECT_TRUE(sameDocument(document, changed));
}

TEST(EditSteps, EditsHoldOnlyWhatChanged) {
    const Document document = laidOutDocument();
    Table after = document.ratings;
    EXPECT_TRUE(tableEdit(Page::Ratings, document.ratings, after).empty());
    after.setCell(2, 2, "8");
    after.setCell(2, 90, "1");  // past the row count: a change all the same
    const DocumentEdit edit = tableEdit(Page::Ratings, document.ratings, after);
    EXPECT_EQ(edit.cells, (std::vector<CellChange>{{2, 2, "7", "8"}, {2, 90, "", "1"}}));
    EXPECT_TRUE(rowEdit(Page::Ratings, after, 2, rowCells(after, 2)).empty());
    EXPECT_TRUE(commentLinesEdit({"a"}, {"a"}).empty());
    EXPECT_FALSE(commentLinesEdit({"a"}, {"a", "b"}).empty());
}

// The saved state and the document now, with the steps between them.
struct UnsavedCase {
    const char* what;
    std::vector<std::pair<int, std::string>> choices;  // written one step each
    int undone;                                        // of those steps, taken back since
    bool differ;
};

TEST(UnsavedChanges, OnlyWhatASaveWritesDiffers) {
    const UnsavedCase cases[] = {
        {"a name typed", {{1, "Nice"}}, 0, true},
        {"a name typed and typed away", {{3, "Nice"}, {3, ""}}, 0, false},
        {"a name changed and changed back", {{1, "Lille"}, {1, "Paris"}}, 0, false},
        {"a step taken back", {{3, "Nice"}}, 1, false},
        {"one of two steps taken back", {{3, "Nice"}, {4, "Lille"}}, 1, true},
        {"row 62, the last a save writes", {{62, "Nice"}}, 0, true},
        {"row 63, which no save writes", {{63, "Nice"}}, 0, false},
        {"row 63 and a change taken back", {{63, "Nice"}, {1, "Lille"}}, 1, false},
    };
    for (const UnsavedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Document document = laidOutDocument();
        std::vector<DocumentEdit> edits;
        for (const auto& [row, text] : c.choices) {
            edits.push_back(writeChoice(document, row, text));
        }
        std::vector<StepTaken> steps;
        const int kept = static_cast<int>(edits.size()) - c.undone;
        for (int step = 0; step < kept; ++step) {
            steps.push_back({&edits[step], true});
        }
        for (int step = static_cast<int>(edits.size()) - 1; step >= kept; --step) {
            undoEdit(document, edits[step]);
        }
        UnsavedChanges unsaved;
        unsaved.recount(document, steps);
        EXPECT_EQ(unsaved.tablesDiffer(document, Page::Choices, 0, {}), c.differ);
        EXPECT_FALSE(unsaved.commentsDiffer());
    }
}

// From a saved state, with the steps undone since it was written: the way
// back forward leads through them taken back.
TEST(UnsavedChanges, StepsUndoneSinceTheSaveLeadAwayFromIt) {
    Document document = laidOutDocument();
    const DocumentEdit edit = writeChoice(document, 3, "Nice");  // saved after this step
    undoEdit(document, edit);
    UnsavedChanges unsaved;
    unsaved.recount(document, {{&edit, false}});
    EXPECT_TRUE(unsaved.tablesDiffer(document, Page::Choices, 0, {}));
    redoEdit(document, edit);
    unsaved.recount(document, {});
    EXPECT_FALSE(unsaved.tablesDiffer(document, Page::Choices, 0, {}));
}

// The row being typed counts at each key, with the same bound as the steps.
TEST(UnsavedChanges, TheRowBeingTypedCountsWhereASaveWritesIt) {
    const struct {
        const char* what;
        int row;
        std::string typed;
        bool differ;
    } cases[] = {
        {"a new name", 3, "Nice", true},
        {"the name as saved", 1, "Paris", false},
        {"row 63 of Choix", 63, "Nice", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document document = laidOutDocument();
        const std::vector<std::string> before = rowCells(document.choices, c.row);
        document.choices.setCell(1, c.row, c.typed);
        UnsavedChanges unsaved;
        unsaved.recount(document, {});
        EXPECT_EQ(unsaved.tablesDiffer(document, Page::Choices, c.row, before), c.differ);
    }
}

// A last empty comment line is no line of the file: dropping it is no change.
TEST(UnsavedChanges, CommentsDifferAsTheirSavedLinesDo) {
    Document document;
    document.comments = {"Bonjour", ""};
    const DocumentEdit same = commentLinesEdit({"Bonjour", ""}, {"Bonjour"});
    const DocumentEdit other = commentLinesEdit({"Bonjour", ""}, {"Bonsoir"});
    for (const auto& [edit, differ] : {std::pair{&same, false}, std::pair{&other, true}}) {
        redoEdit(document, *edit);
        UnsavedChanges unsaved;
        unsaved.recount(document, {{edit, true}});
        EXPECT_EQ(unsaved.commentsDiffer(), differ);
        EXPECT_FALSE(unsaved.tablesDiffer(document, Page::Comments, 0, {}));
        undoEdit(document, *edit);
    }
}

}  // namespace
