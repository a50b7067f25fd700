#pragma once
// The About box "A propos de Valembra": the program's picture, name, licence
// and purpose.

#include <QDialog>

class QLabel;
class QPushButton;

namespace valembra {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* productName;
    QLabel* licenceLabel;
    QLabel* commentsLabel;
    QPushButton* okButton;

private:
    void onOkClicked();
};

}  // namespace valembra
