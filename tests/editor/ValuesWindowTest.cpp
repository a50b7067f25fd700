// A decision table of values opened in a window: "Critères" and "Notations"
// show the direction, the scale and the value as typed as tooltips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <utility>

#include "document/DerivedPages.h"
#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "platform/StringGrid.h"
#include "shell/MainWindow.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowDocuments.h"

using namespace valembra;

TEST(ValuesWindowTest, RatingsPlacedFromValuesShowTheValueAsTyped) {
    ScriptedPrompts prompts;
    const RegionalSettings settings = RegionalSettings::french();
    TempFolder folder;
    MainWindow main(prompts, settings);
    main.show();
    QApplication::setActiveWindow(&main);
    // The document a table of values imports to: Prix placed from prices.
    Document document;
    document.choices.setCell(1, 1, "Léger");
    document.choices.setCell(1, 2, "Costaud");
    document.criteria.setCell(1, 1, "Prix");
    document.criteria.setCell(2, 1, "1");
    document.criteria.setCell(1, 2, "Confort");
    document.criteria.setCell(2, 2, "1");
    // Choices and criteria are filled in before this call because the derived pages are laid out
    // from them; the ratings can then be addressed by row.
    layOutDerivedPages(document);
    // Rows 1 and 4 hold the criterion names, so Prix's notes go in rows 2 and 3 and Confort's in 5
    // and 6.
    for (const auto& [row, rating] : {std::pair{2, "0"}, {3, "9"}, {5, "7"}, {6, "4"}}) {
        document.ratings.setCell(2, row, rating);
    }
    // Tab-separated lines give Prix its direction and each alternative its note and typed value.
    // The notes 0 and 9 match the ratings set above; Confort gets no line.
    document.extensionLines = {"VALCTR\tPrix\tmoins\t", "VALNTN\tPrix\tLéger\t0\t1 299 €",
                               "VALNTN\tPrix\tCostaud\t9\t999 €"};
    const std::string table = folder.file("portables.vmb");
    writeFile(table, writeVmb(document));
    // The answer to the file prompt has to be queued before the action is triggered, as opening
    // asks for it.
    prompts.openFiles = {QString::fromStdString(table)};
    mainAction(main, "openAction")->trigger();
    DocumentWindow* child = main.currentDocument();
    ASSERT_NE(child, nullptr);
    const auto shown = [&](Page page, int column, int row, int role) {
        // Callers count columns and rows from 1, the model from 0: column 2, row 3 reads index(2,
        // 1).
        return child->grid(page)->model()->index(row - 1, column - 1).data(role);
    };
    // Notations: Prix, Léger, Costaud, then Confort and its two.
    EXPECT_EQ(shown(Page::Ratings, 2, 2, Qt::DisplayRole).toString(), "0");
    EXPECT_EQ(shown(Page::Ratings, 2, 2, Qt::ToolTipRole).toString(), "Valeur saisie : 1 299 €");
    EXPECT_EQ(shown(Page::Ratings, 2, 3, Qt::ToolTipRole).toString(), "Valeur saisie : 999 €");
    EXPECT_FALSE(shown(Page::Ratings, 2, 1, Qt::ToolTipRole).isValid());
    EXPECT_EQ(shown(Page::Ratings, 2, 5, Qt::DisplayRole).toString(), "7");
    // Confort's 7 was entered directly as a note, so it is displayed but has no typed value to
    // recall.
    EXPECT_FALSE(shown(Page::Ratings, 2, 5, Qt::ToolTipRole).isValid());
    EXPECT_EQ(shown(Page::Criteria, 1, 1, Qt::ToolTipRole).toString(),
              "Notes ramenées de valeurs : Prix (le moins est le mieux)");
    EXPECT_FALSE(shown(Page::Criteria, 1, 2, Qt::ToolTipRole).isValid());
}
