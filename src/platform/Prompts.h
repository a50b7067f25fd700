#pragma once
// Everything that waits for the user: the save question, the file dialogs,
// the error box and modal windows. The program reaches them only through this
// interface, so that tests can answer with a scripted fake and never block.

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace valembra {

enum class SaveAnswer { Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    // The warning box "Avertissement": "&Oui" (default), "&Non", "Annuler".
    virtual SaveAnswer askSaveChanges(QWidget* parent, const QString& question) = 0;
    // The file-open dialog, titled `caption`; nothing when the user cancels.
    // It opens at `startIn` (a document's absolute path) where given, else in the
    // folder of the last file chosen in any file dialog, else in the home
    // folder: never in whatever folder the program was started from.
    std::optional<QString> chooseOpenFile(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& startIn = {});
    // The file-save dialog, titled `caption`, starting as the open dialog
    // does; nothing when the user cancels. It does not ask about existing
    // files: the program asks with confirmReplace.
    // The same dialog for several files at once; an empty list when the
    // user cancels.
    QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& filter);
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& startIn = {});
    // "Confirmer l'enregistrement": whether the existing file `path` may be
    // replaced; "&Non" is the default.
    virtual bool confirmReplace(QWidget* parent, const QString& path) = 0;
    // "Avertissement": the file `path` was changed by another program since
    // this window read or wrote it; whether to write over it. "&Non" is the default.
    virtual bool confirmOverwriteChanged(QWidget* parent, const QString& path) = 0;
    // "Récupération": whether to open the documents a stopped Valembra left
    // unsaved. "&Oui" is the default.
    virtual bool askRecover(QWidget* parent) = 0;
    // The application's error box: the message, titled with the application title.
    virtual void showError(QWidget* parent, const QString& message) = 0;
    // Shows a long-lived window modally until the user closes it. The focus
    // then goes back to the widget and window that had it, also where no
    // window manager hands it back, so the next key acts where the user was.
    void runModal(QDialog& dialog);
    // The print dialog: sets up `printer` (a printer or a PDF file); false
    // when the user cancels.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;

protected:
    // The modal showing itself, without the return of the focus.
    virtual void showModal(QDialog& dialog) = 0;
    // The file dialogs themselves, opening at `start` (a folder or a path).
    virtual std::optional<QString> showOpenDialog(QWidget* parent, const QString& caption,
                                                  const QString& filter, const QString& start) = 0;
    virtual std::optional<QString> showSaveDialog(QWidget* parent, const QString& caption,
                                                  const QString& filter, const QString& start) = 0;
    // The open dialog for several files; by default the one-file dialog.
    virtual QStringList showOpenFilesDialog(QWidget* parent, const QString& caption,
                                            const QString& filter, const QString& start);

private:
    QString startOf(const QString& startIn) const;
    std::optional<QString> remembered(std::optional<QString> chosen);

    QString lastFolder_;  // of the last file chosen in a file dialog
};

// The way to a new file the program is about to write: the save dialog, then
// `defaultSuffix` added to a name whose suffix is none of `knownSuffixes`
// (with no known suffixes, to a name without any suffix), then the question
// before an existing file is replaced. Nothing when the user cancels either.
std::optional<QString> chooseFileToWrite(Prompts& prompts, QWidget* parent, const QString& caption,
                                         const QString& filter, const QString& defaultSuffix,
                                         const QStringList& knownSuffixes = {});

// The real dialogs, on Qt. Each lets the descriptor reserve go while it is up
// (core/DescriptorReserve.h), so that it can still be drawn once the program
// has run out of descriptors.
class QtPrompts final : public Prompts {
public:
    SaveAnswer askSaveChanges(QWidget* parent, const QString& question) override;
    bool confirmReplace(QWidget* parent, const QString& path) override;
    bool confirmOverwriteChanged(QWidget* parent, const QString& path) override;
    bool askRecover(QWidget* parent) override;
    void showError(QWidget* parent, const QString& message) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;

protected:
    void showModal(QDialog& dialog) override;
    std::optional<QString> showOpenDialog(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& start) override;
    std::optional<QString> showSaveDialog(QWidget* parent, const QString& caption,
                                          const QString& filter, const QString& start) override;
    QStringList showOpenFilesDialog(QWidget* parent, const QString& caption, const QString& filter,
                                    const QString& start) override;
};

}  // namespace valembra
