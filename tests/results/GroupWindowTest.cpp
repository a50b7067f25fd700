// The group window on three members: the figures follow the weights and the
// names, the results go to a CSV file and a printer, and the keyboard
// reaches every part.
#include "results/GroupWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "engine/LaidOutDocument.h"
#include "results/ReportDialog.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

using namespace testing_documents;

namespace {

// Builds one member of weight 1 who judges X, Y and Z on the single criterion "Prix". The lambda
// keeps its own copy of the ratings and picks one by the choice's index, so {"9", "5", "1"} gives
// X 9, Y 5 and Z 1. A list shorter than the three choices makes at() throw instead of leaving a
// rating blank.
GroupMember member(const std::string& name, std::vector<std::string> ratings) {
    GroupMember given{name, 1, withInputs({"X", "Y", "Z"}, {{"Prix", "1"}})};
    layOut(
        given.document, [ratings](int, int a) { return ratings.at(a); }, noNotes(), noValues());
    return given;
}

class GroupWindowTest : public ::testing::Test {
protected:
    GroupWindowTest()
        : window(prepareGroup({member("Anne", {"9", "5", "1"}), member("Paul", {"5", "9", "1"}),
                               member("Zoé", {"7", "8", "1"})})
                     .value(),
                 prompts, RegionalSettings::french()) {}

    // item() is null for a cell that was never filled, so such a cell reads as an empty text. That
    // is why a title row compares as "Total des Stratégies||".
    QString cell(const QTableWidget& table, int row, int column) {
        const QTableWidgetItem* item = table.item(row, column);
        return item ? item->text() : QString();
    }

    // Declared before the window, which is constructed with it: members are built in this order
    // and destroyed in reverse, so the prompts outlive the window.
    ScriptedPrompts prompts;
    GroupWindow window;
    QTemporaryDir folder;
};

}  // namespace

TEST_F(GroupWindowTest, ShowsBothWaysBesideEachMembersTotal) {
    // The mean's total block comes last; Y leads it.
    const QTableWidget& mean = *window.meanGrid;
    // Each row is joined into one text so that the checks find a title or a ranking line wherever
    // it stands, and a failure prints the whole grid.
    QStringList texts;
    for (int row = 0; row < mean.rowCount(); ++row) {
        texts << cell(mean, row, 0) + "|" + cell(mean, row, 1) + "|" + cell(mean, row, 2);
    }
    EXPECT_TRUE(texts.contains("Total des Stratégies||")) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.contains("1|Y|18,33")) << texts.join("\n").toStdString();
    EXPECT_EQ(window.memberGrids.size(), 3u);
    EXPECT_EQ(cell(*window.memberGrids[0], 1, 1), "X");
    EXPECT_EQ(window.firstChoiceLabels[1]->text(), "Y");
    // Kendall's W by hand: the ranks add up to X 2+2+1... in member order 1+2+2 = 5, Y 2+1+1 = 4
    // and Z 9, around a mean of 6. The squared gaps give 1 + 4 + 9 = 14, and 12 × 14 / (9 × 24) =
    // 0.78.
    EXPECT_TRUE(window.concordanceLabel->text().contains("0,78"))
        << window.concordanceLabel->text().toStdString();
    EXPECT_TRUE(window.concordanceLabel->text().contains("accord fort"));
    // One row per pair of members: Anne and Paul, Anne and Zoé, Paul and Zoé.
    EXPECT_EQ(window.tauTable->rowCount(), 3);
    // Row 1 is Paul. Without him X has 9 + 7 = 16 against 5 + 8 = 13 for Y, so the first place
    // passes from Y to X.
    EXPECT_EQ(cell(*window.tippingTable, 1, 2), "X (il fait pencher)");
    // At weight w for Anne, X has 9w + 12 and Y has 5w + 17. They meet at w = 1.25, where both
    // reach 23.25.
    EXPECT_EQ(cell(*window.tippingTable, 0, 3), "1,25");
    EXPECT_EQ(window.differencesTable->horizontalHeaderItem(3)->text(), "Anne");
}

TEST_F(GroupWindowTest, FiguresFollowTheWeightsAndTheNames) {
    window.weightBoxes[2]->setValue(0);  // Zoé left out: X and Y tie, X first
    // Only Anne and Paul still count, which leaves a single pair.
    EXPECT_EQ(window.tauTable->rowCount(), 1);
    EXPECT_TRUE(window.leaderLabel->text().contains("<b>X</b>"));
    // Row 2 is Zoé: her weight is already 0, so the result without her is the same one.
    EXPECT_EQ(cell(*window.tippingTable, 2, 2), "inchangé");

    window.nameEdits[0]->setFocus();
    // The selection makes the typed letters replace "Anne" instead of joining it. No Enter
    // follows, so the checks below need the new name to reach the group and the tables as it is
    // typed.
    window.nameEdits[0]->selectAll();
    QTest::keyClicks(window.nameEdits[0], "Annie");
    EXPECT_EQ(window.group().members[0].name, "Annie");
    EXPECT_EQ(cell(*window.tauTable, 0, 0), "Annie");
    EXPECT_EQ(window.differencesTable->horizontalHeaderItem(3)->text(), "Annie");
}

// With every weight at 0 the window says there is no group, in place of
// a ranking of zeros, and offers nothing of the group's to export or open;
// a weight given back brings the figures back.
TEST_F(GroupWindowTest, EveryWeightAtZeroIsNoGroup) {
    // isVisible() is false for any child of a window that is not shown, so the checks on the label
    // need this.
    window.show();
    for (QDoubleSpinBox* weight : window.weightBoxes) {
        weight->setValue(0);
    }
    EXPECT_TRUE(window.noGroupLabel->isVisible());
    EXPECT_TRUE(window.noGroupLabel->text().startsWith("Tous les membres ont le poids 0"));
    EXPECT_EQ(window.meanGrid->rowCount(), 0);
    EXPECT_EQ(window.combinedGrid->rowCount(), 0);
    EXPECT_EQ(window.leaderLabel->text(), window.noGroupLabel->text());
    EXPECT_EQ(window.tippingTable->rowCount(), 0);
    for (QPushButton* button : {window.openCombinedButton, window.exportButton, window.printButton,
                                window.reportButton}) {
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }
    EXPECT_EQ(cell(*window.memberGrids[0], 1, 1), "X");  // each member's own total stays

    window.weightBoxes[1]->setValue(1);
    EXPECT_FALSE(window.noGroupLabel->isVisible());
    EXPECT_TRUE(window.exportButton->isEnabled());
    // Paul is now the only member with a weight, and he rates Y highest, 9 against 5 for X.
    EXPECT_TRUE(window.leaderLabel->text().contains("<b>Y</b>"));
    // The weights stop where the command line stops them.
    EXPECT_EQ(window.weightBoxes[0]->maximum(), largestMemberWeight);
}

TEST_F(GroupWindowTest, ExportsAndPrintsTheResults) {
    const QString csv = folder.filePath("groupe.csv");
    // The scripted answer has no suffix while the file is read back as groupe.csv, so the export
    // has to add ".csv" itself.
    prompts.saveFiles.push_back(folder.filePath("groupe"));
    window.exportButton->click();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Moyenne des résultats : Total des Stratégies;1;Y;18,33"))
        << text.toStdString();
    // The combined rating of Y is (5 + 9 + 8) / 3 = 7.33. Fields are parted by semicolons, which
    // leaves the comma free for decimals.
    EXPECT_TRUE(text.contains("Avis combinés : Stratégie des Notations;1;Y;7,33"));

    const QString pdf = folder.filePath("groupe.pdf");
    // Stands in for the print dialog: it sends the output to a PDF file, so the test needs no real
    // printer and can read the result back.
    prompts.printerSetUp = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    window.printButton->click();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(GroupWindowTest, TheKeyboardReachesEveryPart) {
    window.show();
    QApplication::setActiveWindow(&window);
    // focusWidget() is null until one of the application's windows is active. The test stops here
    // if that fails, because the lines below send keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.nameEdits[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.weightBoxes[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.nameEdits[1]);

    // The weight goes down by keys; the figures follow.
    window.weightBoxes[2]->setFocus();
    // With the old value selected, the typed 0 replaces it; otherwise the digit would be added to
    // what the box holds.
    window.weightBoxes[2]->selectAll();
    QTest::keyClicks(window.weightBoxes[2], "0");
    EXPECT_EQ(window.group().members[2].weight, 0);

    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(window.pageTabs->currentIndex(), 2);
    QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(window.pageTabs->currentIndex(), 3);
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.nameEdits[0]);

    // After the export dialog, the focus is back where it was.
    // A button's access letter clicks it once its press has been shown.
    window.weightBoxes[1]->setFocus();
    // An empty answer is a save dialog closed without a file, so nothing is written and only the
    // caption and the focus are checked.
    prompts.saveFiles.push_back(std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.fileCaptions.empty(); }));
    EXPECT_EQ(prompts.fileCaptions.back(), "Exporter les résultats du groupe");
    EXPECT_EQ(QApplication::focusWidget(), window.weightBoxes[1]);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // The access key's click comes a little later, so the test waits for the window to close
    // before it takes the document.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    const std::optional<Document> combined = window.takeDocumentToOpen();
    ASSERT_TRUE(combined.has_value());
    EXPECT_EQ(combined->ratings.cell(2, 2), "7");  // X: (9 + 5) / 2, Zoé left out
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GroupWindowTest, TheReportHoldsTheGroupsFigures) {
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("groupe.md"));
    prompts.saveFiles.push_back(path);
    // Stays false if the dialog never opens or is of another type: the ASSERT inside the callback
    // leaves only the callback, and the check after the click then fails.
    bool offersTheGroup = false;
    // Runs while the report dialog is open, inside the click on the report button, so it must be
    // set before that click.
    prompts.whileModal = [&](QDialog& dialog) {
        auto* report = qobject_cast<ReportDialog*>(&dialog);
        ASSERT_NE(report, nullptr);
        const std::vector<ReportSection> chosen = report->chosenSections();
        offersTheGroup =
            std::find(chosen.begin(), chosen.end(), ReportSection::Group) != chosen.end();
        report->formatBox->setCurrentIndex(3);  // Markdown
        report->onSaveClicked();
    };
    // Changed before the report is asked for, so that the table below can only show 2 if the
    // report takes the window's current weights.
    window.weightBoxes[1]->setValue(2);
    window.reportButton->click();
    EXPECT_TRUE(offersTheGroup);
    EXPECT_TRUE(prompts.errors.empty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("## Décision à plusieurs")));
    // The members' table, Paul with the weight given in the window.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\|Paul *\\|2 *\\|Y"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anne, Paul et Zoé")));
}
