/*
 * Builds a small modal-style dialog of fixed pixel size, with a sunken panel holding the picture
 * and three labels, and an OK button below it. Each widget has a parent, so Qt deletes them with
 * the dialog.
 */
#include "shell/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/ProgramPicture.h"

namespace valembra {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos de Valembra"));
    // The children sit at fixed pixel positions with no layout, so the size is fixed too; the
    // button, for one, ends at 219 + 41 = 260 of the 268 pixels.
    setFixedSize(367, 268);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(10, 10, 346, 198);

    auto* programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setGeometry(10, 10, 80, 70);
    programIcon->setPixmap(programPicture(QSize(80, 70)));

    productName = new QLabel(QStringLiteral("Valembra"), panel);
    QFont bold = productName->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    productName->setFont(bold);
    productName->move(108, 20);
    // Comes after setFont, because the label takes its size from the text in the bold font.
    productName->adjustSize();

    licenceLabel = new QLabel(
        QStringLiteral("Logiciel libre sous licence GNU GPL version 3 ou ultérieure."), panel);
    licenceLabel->setWordWrap(true);
    licenceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    licenceLabel->setGeometry(108, 50, 229, 48);

    commentsLabel = new QLabel(QStringLiteral("Logiciel d'aide à la décison."), panel);
    commentsLabel->setWordWrap(true);
    commentsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    commentsLabel->setGeometry(10, 128, 327, 64);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(148, 219, 80, 41);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
}

void AboutBox::onOkClicked() {
    // Hides the dialog and sets its result to Accepted.
    accept();
}

}  // namespace valembra
