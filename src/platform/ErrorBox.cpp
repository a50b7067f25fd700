#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "core/DescriptorReserve.h"
#include "core/MessageText.h"

namespace valembra {

namespace {

// The most characters a box shows. A message quotes texts from files cut
// short already; this bounds the rest (a long path, a text that came
// whole), as laying out megabytes of text would hold the box for many
// seconds.
constexpr std::size_t longestShownMessage = 2000;

}  // namespace

// The box may be telling that the descriptors have run out: it needs one to
// be drawn at all.
void showErrorBox(QWidget* parent, const QString& message) {
    const DescriptorReserveRelease spare;
    const QString shown =
        message.size() <= static_cast<qsizetype>(longestShownMessage)
            ? message
            : QString::fromStdString(shortenedText(message.toStdString(), longestShownMessage));
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), shown);
}

}  // namespace valembra
