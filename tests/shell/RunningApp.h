#pragma once
// A fixture with the whole program started on the scripted dialogs.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

class RunningApp : public ::testing::Test {
protected:
    RunningApp() : valembra(startValembra(prompts, RegionalSettings::french())) {}

    MainWindow& main() { return *valembra->mainWindow; }
    // The captions of the document windows, in the order they were created.
    QStringList titles() {
        QStringList names;
        for (DocumentWindow* child : main().documentWindows()) {
            names << child->caption();
        }
        return names;
    }

    ScriptedPrompts prompts;
    std::unique_ptr<Valembra> valembra;
};
