#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

void showErrorBox(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}
