// "Décision à plusieurs..." in the main window: the members' files chosen in
// one dialog, the group window shown, the combined document opened as a new
// unnamed document; members that do not match open nothing and say why.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "document/VmbFile.h"
#include "engine/LaidOutDocument.h"
#include "results/GroupWindow.h"
#include "shell/RunningApp.h"
#include "support/MainWindowParts.h"
#include "support/TempFolder.h"

using namespace valembra;

using namespace testing_documents;

namespace {

using GroupDecisionWindowTest = RunningApp;

// Saves one member's document with the single criterion Prix. Ratings are matched to alternatives
// by position, and at() throws if there are fewer ratings than alternatives. The file's name
// without its extension is what the window later shows as the member's name.
QString saveMember(const TempFolder& folder, const std::string& name,
                   std::vector<std::string> alternatives, std::vector<std::string> ratings) {
    Document document = withInputs(alternatives, {{"Prix", "2"}});
    layOut(
        document, [&](int, int a) { return ratings.at(a); }, noNotes(), noValues());
    const std::string path = folder.file(name);
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return QString::fromStdString(path);
}

TEST_F(GroupDecisionWindowTest, OpensTheGroupWindowAndThenTheCombinedDocument) {
    const TempFolder folder;
    // The answer of the file dialog is queued before the action asks for it. Paul lists the
    // choices in the other order, so his 6 belongs to Y and his 4 to X; averaging by position
    // would give 7 and 3 instead of 6 and 4.
    prompts.openFileLists.push_back({saveMember(folder, "Anne.vmb", {"X", "Y"}, {"8", "2"}),
                                     saveMember(folder, "Paul.vmb", {"Y", "X"}, {"6", "4"})});
    GroupWindow* shown = nullptr;
    // Runs while the dialog is open, the time to read its contents and press its button. A failed
    // ASSERT leaves just this function, so the pointer is checked again after the trigger.
    prompts.whileModal = [&](QDialog& dialog) {
        shown = qobject_cast<GroupWindow*>(&dialog);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), "Décision à plusieurs");
        EXPECT_EQ(shown->group().members[1].name, "Paul");
        EXPECT_EQ(shown->group().alternatives, (std::vector<std::string>{"X", "Y"}));
        shown->openCombinedButton->click();
    };
    mainAction(main(), "groupDecisionAction")->trigger();

    // Fatal, so that a refused group stops here with its message before the current document is
    // read.
    ASSERT_TRUE(prompts.errors.empty()) << prompts.errors.front().toStdString();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(mainAction(main(), "groupDecisionAction")->text(), "&Décision à plusieurs...");
    EXPECT_EQ(titles(), (QStringList{"Sansnom1"}));
    const Document& combined = main().currentDocument()->document();
    EXPECT_EQ(combined.ratings.cell(2, 2), "6");  // X: (8 + 4) / 2
    EXPECT_EQ(combined.ratings.cell(2, 3), "4");  // Y: (2 + 6) / 2
    EXPECT_TRUE(main().currentDocument()->isModified());
}

TEST_F(GroupDecisionWindowTest, MembersThatDoNotMatchOpenNothing) {
    const TempFolder folder;
    const QString anne = saveMember(folder, "Anne.vmb", {"X", "Y"}, {"8", "2"});
    // Each case pairs the chosen files with a text the error must contain. For the absent file
    // that is its name alone, which leaves the rest of the wording free.
    const std::pair<QStringList, QString> cases[] = {
        {{anne, saveMember(folder, "Paul.vmb", {"X", "Z"}, {"6", "4"})},
         "Le document de « Paul » n'a pas les mêmes choix que celui de « Anne » : « Y » ne "
         "figure pas autant de fois dans les deux."},
        {{anne}, "Une décision à plusieurs demande au moins deux documents .vmb, un par membre."},
        {{anne, QString::fromStdString(folder.file("absent.vmb"))}, "absent.vmb"},
    };
    for (const auto& [files, message] : cases) {
        // Cleared for each case, so that the count of one below belongs to the files just chosen.
        prompts.errors.clear();
        prompts.openFileLists.push_back(files);
        mainAction(main(), "groupDecisionAction")->trigger();
        ASSERT_EQ(prompts.errors.size(), 1u) << message.toStdString();
        EXPECT_TRUE(prompts.errors.front().contains(message))
            << prompts.errors.front().toStdString();
    }
    // Looked at once after the loop, which covers the three cases together: no dialog was shown
    // and no document opened.
    EXPECT_TRUE(prompts.modalsShown.empty());
    EXPECT_TRUE(titles().isEmpty());
}

}  // namespace
