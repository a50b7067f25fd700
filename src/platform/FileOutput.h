#pragma once
// The ways a window's output reaches a file or a printer: a file the user
// chooses, written whole through the safe write, and printing, where a PDF
// file goes through the same write. Failures are told in the error box. What
// is written or painted is the caller's business.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace valembra {

class Prompts;

// Writes `bytes` to `path` (a name as the dialogs give it) through the safe
// write; a failure is told with the file's name and the reason. True when
// written.
bool writeFileTelling(Prompts& prompts, QWidget* parent, const QString& path,
                      const std::string& bytes);

// The file dialog and its questions (chooseFileToWrite, Prompts.h), then the
// bytes `bytesFor` gives for the chosen path, written as writeFileTelling
// does. True when written; false when the user cancelled or the write failed.
struct FileToWrite {
    QString caption;
    QString filter;
    QString defaultSuffix;
    QStringList knownSuffixes;
};
bool writeChosenFile(Prompts& prompts, QWidget* parent, const FileToWrite& file,
                     const std::function<std::string(const QString& path)>& bytesFor);

// The print dialog, then `paint` on the pages of the printer it set up, or
// of a PDF file made in memory and written as writeFileTelling does. `paint`
// gets the painter, the device (for its page layout and new pages) and the
// device's resolution. `failure` is told when no painting can start.
using PaintPages = std::function<void(QPainter&, QPagedPaintDevice&, int resolution)>;
void printPages(Prompts& prompts, QWidget* parent, const QString& documentName,
                const QString& failure, const PaintPages& paint);

}  // namespace valembra
