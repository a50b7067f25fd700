// Qt's own texts follow the language of the locale given at start-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "platform/QtTranslation.h"

using namespace valembra;

namespace {

// With no translator installed that knows the text, translate() returns the source string, so
// "Look in:" coming back means no translation is in effect.
QString lookIn() {
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

TEST(QtTranslation, FrenchForAFrenchLocaleEnglishForAnEnglishOne) {
    QTranslator* english =
        installQtTranslation(*QApplication::instance(), QLocale(QLocale::English));
    EXPECT_EQ(lookIn(), "Look in:");
    // Null is accepted here, whereas French must yield a translator.
    if (english) {
        QCoreApplication::removeTranslator(english);
        delete english;
    }

    QTranslator* french =
        installQtTranslation(*QApplication::instance(), QLocale(QLocale::French, QLocale::France));
    ASSERT_NE(french, nullptr);
    EXPECT_NE(lookIn(), "Look in:");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Ouvrir");
    QCoreApplication::removeTranslator(french);
    delete french;
    // Removing the translator must bring the source text back, which leaves the application clean
    // for later tests.
    EXPECT_EQ(lookIn(), "Look in:");
}

}  // namespace
