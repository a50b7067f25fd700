// Proposals through the real windows: the menu items, the grey italics of
// a proposal, confirming one by typing over it, by Enter and by the menu,
// and undoing the step that proposed them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

namespace {

// Voiture.vmb with its ratings alone: every note and rank left empty.
std::string carWithRatingsOnly() {
    const std::string vmb = readFile(std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb");
    const std::string item = "          ";
    std::string out;
    std::size_t start = 0;
    while (start < vmb.size()) {
        const std::size_t end = vmb.find("\r\n", start);
        std::string line = vmb.substr(start, end - start);
        start = end + 2;
        const bool pairs = line.starts_with("CMP" + item);
        if (pairs || line.starts_with("CLT" + item)) {
            line = line.substr(0, line.find('\t')) + (pairs ? "\t\t" : "\t");
        }
        out += line + "\r\n";
    }
    return out;
}

class ProposalsWindowTest : public ::testing::Test {
protected:
    ProposalsWindowTest() : main(prompts, settings) {
        main.show();
        QApplication::setActiveWindow(&main);
        writeFile(opened, carWithRatingsOnly());
        prompts.openFiles = {QString::fromStdString(opened)};
        mainAction(main, "openAction")->trigger();
        child = main.currentDocument();
    }

    QString frameCaption() const { return shownTitle(*child->parentWidget()); }
    void showPage(Page page) { child->pages()->setCurrentIndex(static_cast<int>(page)); }
    QVariant shown(Page page, int column, int row, int role) const {
        return child->grid(page)->model()->index(row - 1, column - 1).data(role);
    }
    // Drawn as a proposal: grey and italic.
    bool drawnProposed(Page page, int column, int row) const {
        const QVariant font = shown(page, column, row, Qt::FontRole);
        const QVariant foreground = shown(page, column, row, Qt::ForegroundRole);
        const bool italic = font.isValid() && font.value<QFont>().italic();
        EXPECT_EQ(italic, foreground.isValid()) << column << ", " << row;
        if (foreground.isValid()) {
            EXPECT_EQ(foreground.value<QBrush>().color(),
                      QGuiApplication::palette().placeholderText().color());
        }
        return italic;
    }

    ScriptedPrompts prompts;
    RegionalSettings settings = RegionalSettings::french();
    TempFolder folder;
    const std::string opened = folder.file("Voiture.vmb");
    MainWindow main;
    DocumentWindow* child = nullptr;
};

}  // namespace

TEST_F(ProposalsWindowTest, TheMenuProposesInGreyItalicsAndUndoTakesThemBack) {
    ASSERT_NE(child, nullptr);
    QAction* propose = mainAction(main, "proposeAction");
    ASSERT_NE(propose, nullptr);
    EXPECT_EQ(propose->text(), "Proposer depuis les &notations");
    EXPECT_TRUE(propose->isEnabled());
    showPage(Page::Comparisons);
    EXPECT_EQ(shown(Page::Comparisons, 2, 2, Qt::DisplayRole).toString(), "");

    propose->trigger();
    // Prix d'achat: Citadine essence 8, Compacte hybride 6, and the first.
    struct Case {
        Page page;
        int column;
        int row;
        QString text;
    };
    const Case cases[] = {
        {Page::Comparisons, 2, 2, "5,5"},
        {Page::Comparisons, 3, 2, "3,5"},
        {Page::Ranks, 2, 2, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.page, c.column, c.row, Qt::DisplayRole).toString(), c.text);
        // What an editor shows, and a copy reads, is the plain value.
        EXPECT_EQ(shown(c.page, c.column, c.row, Qt::EditRole).toString(), c.text);
        EXPECT_TRUE(drawnProposed(c.page, c.column, c.row));
    }
    // The cell under the cursor shows its proposal in its editor.
    EXPECT_EQ(child->grid(Page::Comparisons)->editor()->text(), "5,5");
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 1, 2));  // the pair's name
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 2, 1));  // a title
    EXPECT_FALSE(drawnProposed(Page::Ratings, 2, 2));
    EXPECT_EQ(frameCaption(), "Voiture.vmb*");

    mainAction(main, "undoAction")->trigger();
    EXPECT_EQ(shown(Page::Comparisons, 2, 2, Qt::DisplayRole).toString(), "");
    EXPECT_EQ(shown(Page::Ranks, 2, 2, Qt::DisplayRole).toString(), "");
    EXPECT_FALSE(drawnProposed(Page::Ranks, 2, 2));
    EXPECT_EQ(frameCaption(), "Voiture.vmb");
    mainAction(main, "redoAction")->trigger();
    EXPECT_EQ(shown(Page::Ranks, 2, 2, Qt::DisplayRole).toString(), "1");
    EXPECT_TRUE(drawnProposed(Page::Ranks, 2, 2));
}

TEST_F(ProposalsWindowTest, TypingOverAProposalOrEnterOnItConfirmsIt) {
    mainAction(main, "proposeAction")->trigger();
    showPage(Page::Comparisons);
    StringGrid* pairs = child->grid(Page::Comparisons);

    // Typed over: the value typed, drawn as any other once left, and the
    // pair's other note with it: a pair is answered as one.
    pairs->setCurrentCell(2, 3);
    pairs->editor()->selectAll();
    QTest::keyClick(pairs->editor(), Qt::Key_7);
    pairs->setCurrentCell(2, 4);
    EXPECT_EQ(child->document().comparisons.cell(2, 3), "7");
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 2, 3));
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 3, 3));
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 2, 4));

    // Enter: the values stay, confirmed at once.
    const std::string note = std::string(child->document().comparisons.cell(2, 4));
    QTest::keyClick(pairs->editor(), Qt::Key_Return);
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 2, 4));
    EXPECT_FALSE(drawnProposed(Page::Comparisons, 3, 4));
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 2, 5));
    EXPECT_EQ(child->document().comparisons.cell(2, 4), note);

    // Each is a step of its own.
    mainAction(main, "undoAction")->trigger();
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 2, 4));
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 3, 4));
    mainAction(main, "undoAction")->trigger();
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 2, 3));
    EXPECT_EQ(child->document().comparisons.cell(2, 3), "6");
    EXPECT_EQ(child->document().comparisons.cell(3, 3), "3");
}

TEST_F(ProposalsWindowTest, ConfirmingThePageInFrontLeavesTheOtherPagesProposals) {
    QAction* confirm = mainAction(main, "confirmProposalsAction");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Con&firmer les propositions");
    mainAction(main, "proposeAction")->trigger();
    const std::string proposedFile = writeVmb(child->document());
    showPage(Page::Ranks);
    confirm->trigger();
    EXPECT_FALSE(drawnProposed(Page::Ranks, 2, 2));
    EXPECT_EQ(shown(Page::Ranks, 2, 2, Qt::DisplayRole).toString(), "1");
    EXPECT_TRUE(drawnProposed(Page::Comparisons, 2, 2));
    // A page without proposals: nothing to confirm, no step.
    const bool couldRedo = child->canRedo();
    confirm->trigger();
    EXPECT_EQ(child->canRedo(), couldRedo);
    mainAction(main, "undoAction")->trigger();
    EXPECT_TRUE(drawnProposed(Page::Ranks, 2, 2));
    EXPECT_EQ(writeVmb(child->document()), proposedFile);
}
