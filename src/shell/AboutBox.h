#pragma once
// The About box "A propos de Valembra": the program's picture, name and purpose.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName;
    QLabel* Comments;
    QPushButton* OKButton;

private:
    void OKButtonClick();
};
