/*
 * Builds the whole window in its constructor at fixed pixel positions: a raised sand panel as
 * large as the yellow window, with the picture and name labels on it. Qt's parent ownership frees
 * them with the window.
 */
#include "shell/SplashWindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "shell/ProgramPicture.h"

namespace valembra {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(318, 221);
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    setPalette(yellow);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    panel->setGeometry(rect());
    panel->setAutoFillBackground(true);
    QPalette sand = panel->palette();
    sand.setColor(QPalette::Window, QColor(176, 160, 128));
    panel->setPalette(sand);

    auto* picture = new QLabel(panel);
    picture->setGeometry(32, 16, 89, 113);
    picture->setPixmap(programPicture(QSize(89, 113)));

    auto* name = new QLabel(QStringLiteral("Valembra"), panel);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(23);
    font.setBold(true);
    name->setFont(font);
    name->move(144, 48);
    name->adjustSize();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() starts at (0, 0), so its center is (158, 110) here. A 1920 by 1080 screen at the
        // origin has center (959, 539), which puts the window at (801, 429).
        move(screen->geometry().center() - rect().center());
    }
}

}  // namespace valembra
