// The error box with a message that quotes megabytes (a sheet's name, a
// cell's text) shows at once, the text cut short.

#include "platform/ErrorBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>

using namespace valembra;

namespace {

TEST(ErrorBox, AHugeMessageIsShownCutAndAtOnce) {
    const QString start = QStringLiteral("Le fichier a.xlsx n'a pas pu être importé : feuille « ");
    const QString message = start + QString(5'000'000, QLatin1Char('N')) + QStringLiteral(" »");
    QString shown;
    const auto begin = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration drawn{};
    // The box is modal: once drawn it is read and closed from its own loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->grab();
        drawn = std::chrono::steady_clock::now() - begin;
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    showErrorBox(nullptr, message);
    EXPECT_LT(drawn, std::chrono::seconds(1));
    EXPECT_TRUE(shown.startsWith(start));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
    EXPECT_EQ(shown.size(), 2000);
}

}  // namespace
