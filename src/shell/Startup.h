#pragma once
// Starting the program: the splash window, the application title, and the
// main window and the results window. The caller runs the loop.

#include <memory>

#include "core/RegionalSettings.h"

namespace valembra {

class Prompts;
class MainWindow;
class CalculatorWindow;
class ResultsWindow;

// The windows that live from start-up to the end, owned by the application.
struct Valembra {
    RegionalSettings settings;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ResultsWindow> resultsWindow;

    ~Valembra();
};

// The descriptors the windows must be able to open at start, besides the
// reserve held for the dialogs (core/DescriptorReserve.h): the toolkit takes
// about fifteen (the display, its event loop's wake-ups, fonts, plugins), the
// recovery lock and the signal pipe three, and a document being read, the
// settings or a save a few more. With fewer, the program does not start.
constexpr int descriptorsToStart = 32;

// Loads Qt's own texts for the system's language, shows the splash window,
// sets the title and creates the long-lived windows.
// The main window is shown (maximized); the splash window is gone on return.
std::unique_ptr<Valembra> startValembra(Prompts& prompts, const RegionalSettings& settings);

}  // namespace valembra
