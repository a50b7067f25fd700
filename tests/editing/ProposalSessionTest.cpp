// Proposals in an editing session: the step that writes them, their marks
// through typing, layouts, undo and redo, and the modified state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/DerivedPages.h"
#include "document/PageFormat.h"
#include "document/ValueLinks.h"
#include "document/VmbFile.h"
#include "document/VmbFormat.h"
#include "editing/EditingSession.h"

using namespace valembra;

namespace {

const RegionalSettings settings = RegionalSettings::french();

// The example with every note and rank emptied: its ratings only.
Document ratingsOnly() {
    Result<LoadedFile> loaded = loadVmbFile(std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb");
    EXPECT_TRUE(loaded.ok());
    Document document = loaded ? std::move(loaded).value().document : Document();
    for (const Page page : {Page::Comparisons, Page::Ranks}) {
        Table& table = *document.table(page);
        for (int row = 1; row < table.storedRowCount(); ++row) {
            if (!isTitleRow(table, page, row)) {
                for (int column = 2; column < table.columnCount(); ++column) {
                    table.setCell(column, row, "");
                }
            }
        }
    }
    return document;
}

// The first item row of a derived page (of its first criterion).
int firstItemRow(const Document& document, Page page) {
    const Table& table = *document.table(page);
    for (int row = 1; row < table.storedRowCount(); ++row) {
        if (!table.cell(1, row).empty() && !isTitleRow(table, page, row)) {
            return row;
        }
    }
    return 0;
}

class ProposalSession : public testing::Test {
protected:
    void SetUp() override {
        session.open(ratingsOnly(), "Voiture.vmb");
        opened = writeVmb(session.document());
        pairRow = firstItemRow(session.document(), Page::Comparisons);
        rankRow = firstItemRow(session.document(), Page::Ranks);
    }

    std::string cell(Page page, int column, int row) const {
        return std::string(session.document().table(page)->cell(column, row));
    }
    std::size_t proposed(Page page) const { return session.document().proposals(page)->size(); }

    void propose() {
        ASSERT_TRUE(session.proposeFromRatings(settings));
        proposedBytes = writeVmb(session.document());
    }

    EditingSession session;
    std::string opened;
    std::string proposedBytes;
    int pairRow = 0;
    int rankRow = 0;
};

TEST_F(ProposalSession, ProposingFillsBothPagesAsOneStepThatUndoAndRedoTakeBackAndMakeAgain) {
    // Voiture: 4 alternatives, 5 criteria: 6 pairs of two notes and 4 ranks each.
    propose();
    EXPECT_EQ(session.stepCount(), 1);
    EXPECT_EQ(proposed(Page::Comparisons), 60u);
    EXPECT_EQ(proposed(Page::Ranks), 20u);
    EXPECT_EQ(proposed(Page::Ratings), 0u);
    // Prix d'achat: Citadine essence 8 against Compacte hybride 6; the
    // citadine is rated highest.
    EXPECT_EQ(cell(Page::Comparisons, 2, pairRow), "5,5");
    EXPECT_EQ(cell(Page::Comparisons, 3, pairRow), "3,5");
    EXPECT_EQ(cell(Page::Ranks, 2, rankRow), "1");
    EXPECT_TRUE(session.isProposed(Page::Comparisons, 3, pairRow));
    EXPECT_TRUE(session.modified());
    // Nothing is left to propose: a second time is no step.
    EXPECT_FALSE(session.proposeFromRatings(settings));
    EXPECT_EQ(session.stepCount(), 1);

    session.undo();
    EXPECT_EQ(writeVmb(session.document()), opened);
    EXPECT_EQ(proposed(Page::Comparisons), 0u);
    EXPECT_EQ(proposed(Page::Ranks), 0u);
    EXPECT_FALSE(session.modified());
    session.redo();
    EXPECT_EQ(writeVmb(session.document()), proposedBytes);
    EXPECT_EQ(proposed(Page::Comparisons), 60u);
    EXPECT_TRUE(session.modified());
}

TEST_F(ProposalSession, ConfirmingAPageIsAStepOfItsMarksAlone) {
    propose();
    session.markSaved();
    ASSERT_FALSE(session.modified());
    ASSERT_TRUE(session.confirmProposals(Page::Comparisons));
    EXPECT_EQ(proposed(Page::Comparisons), 0u);
    EXPECT_EQ(proposed(Page::Ranks), 20u);
    EXPECT_EQ(cell(Page::Comparisons, 2, pairRow), "5,5");
    // The file keeps the marks: without them, a save writes other bytes.
    EXPECT_TRUE(session.modified());
    EXPECT_NE(writeVmb(session.document()), proposedBytes);
    EXPECT_FALSE(session.confirmProposals(Page::Comparisons));
    EXPECT_FALSE(session.confirmProposals(Page::Choices));

    session.undo();
    EXPECT_EQ(proposed(Page::Comparisons), 60u);
    EXPECT_EQ(writeVmb(session.document()), proposedBytes);
    EXPECT_FALSE(session.modified());
    session.redo();
    EXPECT_EQ(proposed(Page::Comparisons), 0u);
    EXPECT_TRUE(session.modified());
}

TEST_F(ProposalSession, TypingOverAProposalOrEnterOnItConfirmsItInTheCellsStep) {
    propose();
    struct Case {
        const char* what;
        std::function<void(EditingSession&, int row)> act;
        const char* text;  // the note left in column 2
    };
    const Case cases[] = {
        {"another value typed",
         [](EditingSession& s, int row) {
             s.beginCellEdit(Page::Comparisons, row);
             s.typeCell(2, "7");
             s.endCellEdit();
         },
         "7"},
        {"the same value typed",
         [](EditingSession& s, int row) {
             s.beginCellEdit(Page::Comparisons, row);
             s.typeCell(2, "5,5");
             s.endCellEdit();
         },
         "5,5"},
        {"Enter",
         [](EditingSession& s, int row) {
             s.moveCursor(Page::Comparisons, 2, row);
             s.beginCellEdit(Page::Comparisons, row);
             s.keyDown(GridKey::Enter, settings);
             s.endCellEdit();
         },
         "5,5"},
    };
    for (const Case& c : cases) {
        const int steps = session.stepIndex();
        c.act(session, pairRow);
        EXPECT_EQ(session.stepIndex(), steps + 1) << c.what;
        EXPECT_EQ(cell(Page::Comparisons, 2, pairRow), c.text) << c.what;
        // A pair is answered as one: its second note is confirmed with it.
        EXPECT_FALSE(session.isProposed(Page::Comparisons, 2, pairRow)) << c.what;
        EXPECT_FALSE(session.isProposed(Page::Comparisons, 3, pairRow)) << c.what;
        EXPECT_TRUE(session.isProposed(Page::Comparisons, 2, pairRow + 1)) << c.what;
        session.undo();
        EXPECT_EQ(cell(Page::Comparisons, 2, pairRow), "5,5") << c.what;
        EXPECT_TRUE(session.isProposed(Page::Comparisons, 2, pairRow)) << c.what;
        EXPECT_EQ(writeVmb(session.document()), proposedBytes) << c.what;
    }
    // On a page of one value a row, only the cell typed over is confirmed.
    session.beginCellEdit(Page::Ranks, rankRow);
    session.typeCell(2, "2");
    session.endCellEdit();
    EXPECT_FALSE(session.isProposed(Page::Ranks, 2, rankRow));
    EXPECT_TRUE(session.isProposed(Page::Ranks, 2, rankRow + 1));
    // A key the rules discard types nothing, and confirms nothing.
    session.beginCellEdit(Page::Ranks, rankRow + 1);
    char32_t letter = U'x';
    session.keyPress(2, letter, settings, {"2", ""});
    ASSERT_EQ(letter, 0u);
    session.endCellEdit();
    EXPECT_TRUE(session.isProposed(Page::Ranks, 2, rankRow + 1));
    // Moving over a proposal confirms nothing.
    session.moveCursor(Page::Comparisons, 2, pairRow);
    session.beginCellEdit(Page::Comparisons, pairRow);
    session.keyDown(GridKey::Down, settings);
    session.endCellEdit();
    EXPECT_TRUE(session.isProposed(Page::Comparisons, 2, pairRow));
}

TEST_F(ProposalSession, EmptyingAProposalTakesItsMarkAndUndoGivesBothBack) {
    propose();
    ASSERT_TRUE(session.clearCells(Page::Ranks, {2, rankRow, 2, rankRow + 1}));
    EXPECT_FALSE(session.isProposed(Page::Ranks, 2, rankRow));
    EXPECT_FALSE(session.isProposed(Page::Ranks, 2, rankRow + 1));
    EXPECT_TRUE(session.isProposed(Page::Ranks, 2, rankRow + 2));
    // An empty cell is open again: proposing fills it again.
    ASSERT_TRUE(session.proposeFromRatings(settings));
    EXPECT_TRUE(session.isProposed(Page::Ranks, 2, rankRow));
    session.undo();
    session.undo();
    EXPECT_EQ(writeVmb(session.document()), proposedBytes);
}

TEST_F(ProposalSession, MarksFollowTheirCellsWhenTheListsChange) {
    propose();
    // Deleting the first alternative moves every row of the derived pages.
    const std::string secondPair = cell(Page::Comparisons, 1, pairRow + 3);
    const std::string note = cell(Page::Comparisons, 2, pairRow + 3);
    session.deleteRow(Page::Choices, 1);
    const Document& document = session.document();
    ASSERT_EQ(cell(Page::Comparisons, 1, pairRow), secondPair);
    EXPECT_EQ(cell(Page::Comparisons, 2, pairRow), note);
    EXPECT_TRUE(session.isProposed(Page::Comparisons, 2, pairRow));
    // Three alternatives are left: 3 pairs and 3 ranks a criterion.
    EXPECT_EQ(document.proposedComparisons.size(), 30u);
    EXPECT_EQ(document.proposedRanks.size(), 15u);
    // Every mark stands on a cell that holds a value.
    for (const Page page : {Page::Comparisons, Page::Ranks}) {
        for (const MarkedCell& marked : document.proposals(page)->cells()) {
            EXPECT_FALSE(cell(page, marked.column, marked.row).empty());
        }
    }
    session.undo();
    EXPECT_EQ(writeVmb(session.document()), proposedBytes);
    EXPECT_EQ(session.document().proposedComparisons.size(), 60u);
    session.redo();
    EXPECT_EQ(session.document().proposedComparisons.size(), 30u);
}

TEST_F(ProposalSession, ASavedFileWithProposalsOpensWithTheSameMarks) {
    propose();
    const Document read = readVmb(proposedBytes);
    EXPECT_EQ(read.proposedComparisons, session.document().proposedComparisons);
    EXPECT_EQ(read.proposedRanks, session.document().proposedRanks);
    EXPECT_EQ(writeVmb(read), proposedBytes);
}

}  // namespace

// A rating placed from a value keeps its link to the value as typed until
// another rating is typed over it; undoing the typing brings the link back.
TEST(ValueLinkSession, TypingARatingDropsItsValueUndoably) {
    Document document;
    document.choices.setCell(1, 1, "Léger");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "1");
    layOutDerivedPages(document);
    const int row = firstItemRow(document, Page::Ratings);
    document.ratings.setCell(2, row, "9");
    document.extensionLines = {"VALCTR\tPrix\tmoins\t", "VALNTN\tPrix\tLéger\t9\t999 €",
                               "ABCautre"};
    EditingSession session;
    session.open(document, "Portable.vmb");
    const std::string opened = writeVmb(session.document());
    ASSERT_NE(opened.find("VALNTN"), std::string::npos);

    session.beginCellEdit(Page::Ratings, row);
    session.typeCell(2, "4");
    session.endCellEdit();
    EXPECT_TRUE(valueLinks(session.document()).values.empty());
    EXPECT_EQ(valueLinks(session.document()).criteria.size(), 1u);
    const std::string typed = writeVmb(session.document());
    EXPECT_EQ(typed.find("VALNTN"), std::string::npos);
    EXPECT_NE(typed.find("VALCTR\tPrix\tmoins\t\r\nABCautre\r\n"), std::string::npos);

    session.undo();
    EXPECT_EQ(valueLinks(session.document()).values.size(), 1u);
    EXPECT_EQ(writeVmb(session.document()), opened);
    session.redo();
    EXPECT_EQ(writeVmb(session.document()), typed);
}
