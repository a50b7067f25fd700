#pragma once
// The user's guide "Guide d'utilisation": a window that shows the French guide
// shipped in the program's resources (text and pictures). It only shows it;
// the main window opens it from "&Aide".

#include <QDialog>

class QTextBrowser;

namespace valembra {

class GuideWindow final : public QDialog {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace valembra
