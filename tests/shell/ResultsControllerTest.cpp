// The report dialog that "Rapport..." opens on a document window: the
// document as the user sees it, the cell being typed included.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "results/ReportDialog.h"
#include "shell/ResultsController.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

namespace {

TEST(ResultsController, TheReportHasTheCellBeingTypedAndItBecomesAStep) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    DocumentWindow window(prompts, settings);
    window.setCaption("Villes.vmb");
    window.show();
    window.showFirstPage();
    QTest::keyClicks(window.grid(Page::Choices)->editor(), "Nantes");
    ASSERT_EQ(window.document().choices.cell(1, 1), "Nantes");

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapport.md"));
    bool offered = false;
    prompts.whileModal = [&](QDialog& shown) {
        auto* dialog = qobject_cast<ReportDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), &window);
        // The typed cell is already a step of its own.
        EXPECT_EQ(window.session().stepCount(), 1);
        offered = dialog->chosenSections() == documentReportSections();
        dialog->formatBox->setCurrentIndex(3);  // Markdown
        prompts.saveFiles.push_back(path);
        dialog->onSaveClicked();
    };
    ResultsController(prompts, settings).showReport(window);

    ASSERT_EQ(prompts.modalsShown.size(), 1u);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(prompts.errors.empty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("Villes.vmb"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Nantes"))) << written.toStdString();
    // Taking the step back empties the cell: the report changed nothing else.
    window.undo();
    EXPECT_EQ(window.document().choices.cell(1, 1), "");
    EXPECT_FALSE(window.canUndo());
}

}  // namespace
