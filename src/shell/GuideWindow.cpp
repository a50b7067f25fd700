#include "shell/GuideWindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The guide lives in a static library, whose resources are registered only
// when asked for. (The resource macro declares a global function, so this one
// stays outside any namespace.)
static void registerGuide() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(guide);
        return true;
    }();
    (void)registered;
}

namespace valembra {

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
    registerGuide();
    setObjectName(QStringLiteral("Guide"));
    setWindowTitle(QStringLiteral("Guide d'utilisation"));
    // A window of its own beside the frame: the user reads while working.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(760, 620);

    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName(QStringLiteral("Guide d'utilisation"));
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl(QStringLiteral("qrc:/guide/guide.html")));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
}

}  // namespace valembra
