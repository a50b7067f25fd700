#include "shell/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/ProgramPicture.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos de Valembra"));
    setFixedSize(367, 268);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(10, 10, 346, 198);

    auto* programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setGeometry(10, 10, 80, 70);
    programIcon->setPixmap(programPicture(QSize(80, 70)));

    ProductName = new QLabel(QStringLiteral("Valembra"), panel);
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    ProductName->setFont(bold);
    ProductName->move(108, 20);
    ProductName->adjustSize();

    Comments = new QLabel(QStringLiteral("Logiciel d'aide à la décison."), panel);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setGeometry(10, 128, 327, 64);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(148, 219, 80, 41);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TAboutBox::OKButtonClick() {
    accept();
}
