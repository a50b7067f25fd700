/*
 * Renders the toolbar glyphs and the program's picture to images and judges them by counting
 * painted pixels and looking for colour, so no reference images are needed. The glyph test runs
 * once per ToolGlyph value, and a last test starts the program to see that the pictures reach its
 * windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QToolButton>

#include "shell/AboutBox.h"
#include "shell/MainWindow.h"
#include "shell/ProgramPicture.h"
#include "shell/Startup.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedPrompts.h"

using namespace valembra;

namespace {

// How many pixels of the image are not fully transparent.
int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return painted;
}

// True when some pixel has a colour rather than a shade of grey.
bool hasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Saturation runs from 0 to 255, so a faint tint of 60 or less still passes as grey.
            // Fully transparent pixels are skipped because their colour cannot be seen.
            if (pixel.alpha() > 0 && pixel.hsvSaturation() > 60) {
                return true;
            }
        }
    }
    return false;
}

QImage glyphImage(ToolGlyph glyph, QIcon::Mode mode) {
    return toolGlyph(glyph).pixmap(QSize(16, 16), mode).toImage();
}

// The enum value is the index into the names, so their order must follow ToolGlyph, and a new
// glyph needs a name here as well as in the list of values below.
std::string glyphTestName(const ::testing::TestParamInfo<ToolGlyph>& info) {
    static const char* const names[] = {"New", "Open", "Save", "Copy", "Paste", "Results"};
    return names[static_cast<int>(info.param)];
}

class GlyphTest : public ::testing::TestWithParam<ToolGlyph> {};

// A glyph whose file is missing from the resources comes out blank; one whose
// disabled image is missing comes out as Qt's greyed copy of the normal one.
TEST_P(GlyphTest, HasItsOwnNormalAndDisabledImages) {
    const QImage normal = glyphImage(GetParam(), QIcon::Normal);
    const QImage disabled = glyphImage(GetParam(), QIcon::Disabled);
    EXPECT_GT(paintedPixels(normal), 30);
    EXPECT_GT(paintedPixels(disabled), 20);
    EXPECT_TRUE(hasColour(normal));
    EXPECT_FALSE(hasColour(disabled));
    // With colour taken out of both, the images must differ in shape or brightness, not merely in
    // hue.
    EXPECT_NE(normal.convertToFormat(QImage::Format_Grayscale8),
              disabled.convertToFormat(QImage::Format_Grayscale8));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, GlyphTest,
                         ::testing::Values(ToolGlyph::New, ToolGlyph::Open, ToolGlyph::Save,
                                           ToolGlyph::Copy, ToolGlyph::Paste, ToolGlyph::Results),
                         glyphTestName);

TEST(ProgramPictureTest, FillsTheSizeItIsAskedFor) {
    for (const QSize size : {QSize(80, 70), QSize(89, 113), QSize(16, 16)}) {
        const QImage picture = programPicture(size).toImage();
        // The product is taken before the division, since 8 / 10 alone would be 0 in integers. For
        // 80 by 70, more than 4480 of the 5600 pixels must be painted.
        EXPECT_EQ(picture.size(), size);
        // The card covers the picture to its corners, less the rounding.
        EXPECT_GT(paintedPixels(picture), size.width() * size.height() * 8 / 10);
        EXPECT_TRUE(hasColour(picture));
    }
    EXPECT_FALSE(programIcon().pixmap(QSize(48, 48)).isNull());
}

TEST(ProgramPictureTest, ShowsInTheWindowsAndTheTitleBars) {
    // Declared before the program that uses them, the prompts are destroyed after it.
    ScriptedPrompts prompts;
    const auto valembra = startValembra(prompts, RegionalSettings::french());
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    MainWindow& main = *valembra->mainWindow;
    mainAction(main, "aboutAction")->trigger();
    ASSERT_EQ(prompts.modalsShown.size(), 1u);
    // The label is found by its object name, so renaming it in the dialog makes this null.
    const auto* aboutPicture = prompts.modalsShown[0]->findChild<QLabel*>("ProgramIcon");
    ASSERT_NE(aboutPicture, nullptr);
    EXPECT_EQ(aboutPicture->pixmap().size(), QSize(80, 70));

    for (const QToolButton* button :
         {mainToolButton(main, "newAction"), mainToolButton(main, "openAction"),
          mainToolButton(main, "saveAction"), mainToolButton(main, "copyPageAction"),
          mainToolButton(main, "pastePageAction"), mainToolButton(main, "showResultsAction")}) {
        EXPECT_GT(paintedPixels(button->icon().pixmap(QSize(16, 16)).toImage()), 30);
    }
}

}  // namespace
