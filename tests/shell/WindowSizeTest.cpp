// The main window on a virtual X server, with no window manager and with
// one. Without one nothing maximized it: it kept its first 530 x 415, with
// no border to enlarge it by, and a new document stood out of it. It takes
// the screen's available area either way.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(const Rect& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }
};

// "cadre 0 0 1024 768" as the child tells it: the name, then the rectangle.
Rect rectOf(const std::string& line, const std::string& name) {
    std::istringstream words(line);
    std::string said;
    Rect rect;
    words >> said >> rect.x >> rect.y >> rect.width >> rect.height;
    EXPECT_EQ(said, name) << line;
    return rect;
}

bool onPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

class WindowSizeTest : public ::testing::TestWithParam<bool> {};

TEST_P(WindowSizeTest, TheMainWindowTakesTheScreenAndHoldsANewDocument) {
    const bool windowManager = GetParam();
    if (windowManager && !onPath("openbox")) {
        GTEST_SKIP() << "no window manager (openbox) to start";
    }
    const VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no virtual X server (Xvfb) to start";
    }
    const TempFolder home;
    ChildProcess::Options options;
    options.environment = {{"HOME", home.path()},
                           {"XDG_CONFIG_HOME", home.file("config")},
                           {"XDG_DATA_HOME", home.file("data")},
                           {"DISPLAY", display.name()},
                           {"QT_QPA_PLATFORM", "xcb"}};
    VirtualDisplay::excuseLibraries(options.environment, home.path());
    options.errorFile = home.file("stderr");
    std::unique_ptr<ChildProcess> manager;
    if (windowManager) {
        ChildProcess::Options managerOptions = options;
        managerOptions.errorFile = home.file("openbox");
        manager = std::make_unique<ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", "exec openbox"}, managerOptions);
        std::this_thread::sleep_for(1s);  // its hold on the screen, before any window
    }
    ChildProcess program(VALEMBRA_WINDOW_SIZE_CHILD, {}, options);
    const Rect frame = rectOf(program.line(), "cadre");
    const Rect screen = rectOf(program.line(), "écran");
    const Rect area = rectOf(program.line(), "zone");
    const Rect document = rectOf(program.line(), "document");
    const std::optional<int> status = program.waitFor(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    if (manager) {
        manager->signal(SIGTERM);
        manager->wait();
    }

    EXPECT_EQ(screen.width, 1024);
    EXPECT_TRUE(frame.contains(screen) && screen.contains(frame))
        << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
    EXPECT_TRUE(area.contains(document))
        << document.width << "x" << document.height << " in " << area.width << "x" << area.height;
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowSizeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "openbox" : "none");
                         });

}  // namespace
