// "Question suivante" (F4): from any page and any control of the document in
// front, the cursor goes to the question the certainty of the winner says to
// ask, on its page, and the status bar says how sure the winner is; a tie is
// said once, and a document with nothing open says so.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "editor/DocumentWindow.h"
#include "engine/Certainty.h"
#include "engine/LaidOutDocument.h"
#include "platform/StringGrid.h"
#include "presentation/CertaintyText.h"
#include "results/AnalysisPage.h"
#include "results/ResultsWindow.h"
#include "shell/RunningApp.h"
#include "support/MainWindowParts.h"
#include "support/WindowDocuments.h"

using namespace valembra;
using namespace testing_documents;

namespace {

std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Four alternatives rated on two criteria; every note and rank open (12
// pairs and 8 ranks), or as the ratings say them.
const std::vector<std::vector<double>> ratings = {{7, 4}, {6, 6}, {3, 8}, {5, 2}};

std::pair<std::string, std::string> truePair(int c, int a, int b) {
    const double noteA = (9 + ratings[a][c] - ratings[b][c]) / 2;
    return {number(noteA), number(9 - noteA)};
}
std::string trueRank(int c, int a) {
    int rank = 1;
    for (const auto& other : ratings) {
        rank += other[c] > ratings[a][c];
    }
    return std::to_string(rank);
}

Document fourAlternatives(bool answered) {
    Document document = withInputs({"A", "B", "C", "D"}, {{"Prix", "3"}, {"Confort", "2"}});
    layOut(
        document, [](int c, int a) { return number(ratings[a][c]); },
        [answered](int c, int a, int b) {
            return answered ? truePair(c, a, b) : std::pair<std::string, std::string>();
        },
        [answered](int c, int a) { return answered ? trueRank(c, a) : std::string(); });
    document.fileName = "quatre.vmb";
    return document;
}

class NextQuestionTest : public RunningApp {
protected:
    DocumentWindow& open(Document document) {
        mainAction(main(), "newAction")->trigger();
        DocumentWindow& child = *main().currentDocument();
        openInWindow(child, std::move(document));
        QApplication::setActiveWindow(&main());
        return child;
    }
    void pressF4() {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_F4);
    }
    std::string status() { return statusPanel(main(), 0)->text().toStdString(); }
    // What the engine says of the document in front at `target`.
    Certainty assessed(double target = defaultCertaintyTarget) {
        return assessCertainty(readDecision(main().currentDocument()->document()),
                               {.target = target});
    }
    std::string sentence(const Certainty& certainty) {
        return certaintySentence(certainty, readDecision(main().currentDocument()->document()),
                                 RegionalSettings::french());
    }
    static QuestionCell cursor(DocumentWindow& child) {
        const Page page = child.activePage();
        StringGrid* grid = child.grid(page);
        return grid ? QuestionCell{page, grid->currentColumn(), grid->currentRow()}
                    : QuestionCell{page, -1, -1};
    }
};

}  // namespace

TEST_F(NextQuestionTest, FromEveryPageAndControlTheCursorGoesToTheQuestion) {
    EXPECT_EQ(mainAction(main(), "nextQuestionAction")->text(), "&Question suivante");
    for (int start = 0; start <= static_cast<int>(Page::Comments); ++start) {
        SCOPED_TRACE(start);
        DocumentWindow& child = open(fourAlternatives(false));
        child.pages()->setCurrentIndex(start);
        if (start == static_cast<int>(Page::Comments)) {
            ASSERT_EQ(QApplication::focusWidget(), child.commentsField());
        }
        const Certainty expected = assessed();
        ASSERT_EQ(expected.status, CertaintyStatus::Ask);
        ASSERT_TRUE(expected.next);
        const QuestionCell cell = questionCell(*expected.next, readDecision(child.document()));

        pressF4();
        EXPECT_EQ(cursor(child), cell);
        EXPECT_EQ(child.grid(cell.page)->table().cell(cell.column, cell.row), "");
        EXPECT_TRUE(child.grid(cell.page)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(status(), sentence(expected));
        EXPECT_TRUE(status().starts_with("Certitude que ")) << status();
        EXPECT_TRUE(status().ends_with(" pour 95 %")) << status();
        child.close();
    }
}

// The rank being typed is part of the document the certainty reads.
TEST_F(NextQuestionTest, TheCellBeingTypedIsAnsweredFirst) {
    DocumentWindow& child = open(fourAlternatives(false));
    child.pages()->setCurrentIndex(static_cast<int>(Page::Ranks));
    StringGrid* grid = child.grid(Page::Ranks);
    ASSERT_TRUE(grid->setCurrentCell(2, 5));  // Prix, D
    QTest::keyClicks(grid->editor(), "2");
    pressF4();
    EXPECT_EQ(child.document().ranks.cell(2, 5), "2");
    EXPECT_EQ(assessed().open, 19);
    EXPECT_EQ(status(), sentence(assessed()));
}

// Answering each question as the ratings say ends with the winner certain
// well before every open cell is answered; from then on F4 moves nothing.
TEST_F(NextQuestionTest, AnsweringTheQuestionsEndsCertain) {
    DocumentWindow& child = open(fourAlternatives(false));
    int answers = 0;
    std::vector<QuestionCell> asked;
    for (; answers <= 20; ++answers) {
        const Certainty certainty = assessed();
        pressF4();
        if (certainty.status != CertaintyStatus::Ask) {
            break;
        }
        const QuestionCell cell = cursor(child);
        ASSERT_EQ(cell, questionCell(*certainty.next, readDecision(child.document())));
        EXPECT_TRUE(std::find(asked.begin(), asked.end(), cell) == asked.end());
        asked.push_back(cell);
        const OpenQuestion& question = *certainty.next;
        if (question.page == Page::Comparisons) {
            const auto [left, right] =
                truePair(question.criterion, question.alternative, question.other);
            child.applyCellChanges(cell.page, {{2, cell.row, left}, {3, cell.row, right}});
        } else {
            child.applyCellChanges(
                cell.page, {{2, cell.row, trueRank(question.criterion, question.alternative)}});
        }
    }
    EXPECT_LT(answers, 20);
    EXPECT_EQ(assessed().status, CertaintyStatus::Certain);
    EXPECT_EQ(status(), sentence(assessed()));
    EXPECT_TRUE(status().starts_with("A est premier dans ")) << status();
    EXPECT_TRUE(status().ends_with(
        " des complétions : les cases encore vides ne changeraient presque jamais le premier."))
        << status();
    const QuestionCell before = cursor(child);
    pressF4();
    EXPECT_EQ(cursor(child), before);
}

// Two alternatives alike in every cell: no answer can part them. F4 says so
// once, with their names and that no criterion separates them, moves
// nothing, and then only says it has stopped asking, until the document
// changes.
TEST_F(NextQuestionTest, ATieIsSaidOnceAndThenNothingMoreIsAsked) {
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "1"}, {"Confort", "1"}});
    layOut(
        document, [](int, int a) { return a == 2 ? std::string("1") : std::string("6"); },
        [](int, int, int b) {
            return b == 2 ? std::pair<std::string, std::string>("8", "1")
                          : std::pair<std::string, std::string>("4,5", "4,5");
        },
        [](int, int a) { return a == 2 ? std::string() : std::string("1"); });
    DocumentWindow& child = open(std::move(document));
    child.pages()->setCurrentIndex(static_cast<int>(Page::Ratings));
    const Certainty tie = assessed();
    ASSERT_EQ(tie.status, CertaintyStatus::Tie);
    const QuestionCell before = cursor(child);

    pressF4();
    const std::string said = status();
    EXPECT_EQ(said, sentence(tie));
    EXPECT_TRUE(said.starts_with("A et B sont trop proches") ||
                said.starts_with("B et A sont trop proches"))
        << said;
    EXPECT_TRUE(said.ends_with("Aucun critère ne les sépare. Plus aucune question n'est posée."))
        << said;
    EXPECT_EQ(cursor(child), before);

    for (int press = 0; press < 2; ++press) {
        pressF4();
        EXPECT_TRUE(status().starts_with("Plus aucune question n'est posée : ")) << status();
        EXPECT_TRUE(status().ends_with(" restent trop proches.")) << status();
        EXPECT_EQ(cursor(child), before);
    }

    // Another document as it stands: said again in full.
    child.applyCellChanges(Page::Ranks, {{2, 4, "3"}});  // Prix, C
    ASSERT_EQ(assessed().status, CertaintyStatus::Tie);
    pressF4();
    EXPECT_EQ(status(), sentence(assessed()));
}

TEST_F(NextQuestionTest, NothingOpenSaysWhoIsFirst) {
    DocumentWindow& child = open(fourAlternatives(true));
    child.pages()->setCurrentIndex(static_cast<int>(Page::Comparisons));
    const QuestionCell before = cursor(child);
    pressF4();
    EXPECT_EQ(assessed().status, CertaintyStatus::Complete);
    EXPECT_EQ(status(), "Aucune case n'est vide : A est premier.");
    EXPECT_EQ(cursor(child), before);
}

// The target chosen in the "Analyse" tab is the one F4 says, for every
// document, until another is chosen.
TEST_F(NextQuestionTest, TheTargetIsTheOneChosenInTheAnalysis) {
    DocumentWindow& child = open(fourAlternatives(false));
    for (const double target : {0.99, 0.90}) {
        SCOPED_TRACE(target);
        prompts.whileModal = [this, target](QDialog&) {
            QComboBox* choice = valembra->resultsWindow->analysisPage->targetChoice;
            const int index = choice->findData(target);
            ASSERT_GE(index, 0);
            choice->setCurrentIndex(index);
            emit choice->activated(index);
        };
        mainAction(main(), "showResultsAction")->trigger();
        prompts.whileModal = {};
        QApplication::setActiveWindow(&main());
        child.setFocus();
        pressF4();
        const Certainty certainty = assessed(target);
        EXPECT_EQ(status(), sentence(certainty));
        EXPECT_NE(status(), sentence(assessed()));  // not the sentence at 95 %
    }
    // Another document takes the same target.
    open(fourAlternatives(false));
    pressF4();
    EXPECT_EQ(status(), sentence(assessed(0.90)));
}
