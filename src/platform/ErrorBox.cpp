#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "core/DescriptorReserve.h"

// The box may be telling that the descriptors have run out: it needs one to
// be drawn at all.
void showErrorBox(QWidget* parent, const QString& message) {
    const DescriptorReserveRelease spare;
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}
