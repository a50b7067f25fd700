/*
 * Turns failures into the French sentences a user reads, and cuts quoted text to a length that
 * fits them. failureMessage picks a sentence by the failure's kind and completes it, as the kind
 * requires, with the system's reason, the name of the file's type, the detail or the limit.
 * systemReason tries its own table, then the C library, then the bare number, so it has an answer
 * for every value. quotedText wraps what shortenedText returns, which walks the text with
 * characterLength so that a cut falls between characters.
 */
#include "core/MessageText.h"

#include <sys/stat.h>

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace valembra {

namespace {

// One row of the table below: an errno value and its wording, which has no final stop because the
// sentences built around it add their own.
struct Reason {
    int error;
    const char* text;
};

// The reasons a file, a folder or an output meets, in the words a user
// reads in a message box. EAGAIN and EWOULDBLOCK, EOPNOTSUPP and ENOTSUP
// may be one value: the first row found wins.
constexpr Reason frenchReasons[] = {
    {ENOSPC, "Plus de place sur le disque"},
    {EDQUOT, "Quota d'espace disque dépassé"},
    {EFBIG, "Fichier trop volumineux pour le système de fichiers"},
    {EACCES, "Permission refusée"},
    {EPERM, "Opération non permise"},
    {EROFS, "Système de fichiers en lecture seule"},
    {EEXIST, "Le fichier existe déjà"},
    {ENOENT, "Aucun fichier ou dossier de ce type"},
    {ENOTDIR, "Un élément du chemin n'est pas un dossier"},
    {EISDIR, "C'est un dossier"},
    {ENOTEMPTY, "Le dossier n'est pas vide"},
    {EMFILE, "Trop de fichiers ouverts par le programme"},
    {ENFILE, "Trop de fichiers ouverts sur le système"},
    {EIO, "Erreur d'entrée/sortie"},
    {ENAMETOOLONG, "Nom de fichier trop long"},
    {ELOOP, "Trop de niveaux de liens symboliques"},
    {EXDEV, "Déplacement impossible d'un système de fichiers à un autre"},
    {EMLINK, "Trop de liens"},
    {EBADF, "Mauvais descripteur de fichier"},
    {EBUSY, "Périphérique ou ressource occupé"},
    {ETXTBSY, "Fichier exécutable occupé"},
    {ENOMEM, "Mémoire insuffisante"},
    {EINVAL, "Argument invalide"},
    {EAGAIN, "Ressource temporairement indisponible"},
    {EINTR, "Appel système interrompu"},
    {ENXIO, "Aucun périphérique ou adresse de ce type"},
    {ENODEV, "Aucun périphérique de ce type"},
    {EOVERFLOW, "Valeur trop grande pour le type de données"},
    {ESTALE, "Le fichier distant n'est plus accessible"},
    {EOPNOTSUPP, "Opération non prise en charge"},
    {EPIPE, "Le lecteur de la sortie est parti (tube rompu)"},
    {ETIMEDOUT, "Délai d'attente dépassé"},
    {ENOSYS, "Fonction non disponible sur ce système"},
};

// The C library's French text for `error`, or nothing when the system has
// no French messages (it then gives the same text as untranslated).
std::string libraryReason(int error) {
    // Both locales are made at the first call and kept for the rest of the run, so later calls pay
    // only for the lookup. A null one means that the system could not supply it, and the caller
    // then falls back to the number.
    static const locale_t french = ::newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t{});
    static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (french == locale_t{} || plain == locale_t{}) {
        return {};
    }
    // Copied into a string before the second call, since strerror_l may reuse the storage of its
    // result.
    std::string translated = ::strerror_l(error, french);
    return translated == ::strerror_l(error, plain) ? std::string() : translated;
}

// Bytes of the form 10xxxxxx, from 0x80 to 0xBF, continue a UTF-8 character and never start one.
bool continuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes the UTF-8 character starting at `text[at]` takes, or 1 for a
// byte that starts none.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Below 0xC2 lie ASCII, the continuation bytes, and 0xC0 and 0xC1, which valid UTF-8 never
    // uses; from 0xF5 on, no character starts either. For "é", the bytes C3 A9, the lead gives 2.
    const std::size_t length = lead < 0xC2   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 1;
    // A character cut off by the end of the text counts byte by byte, so a caller that advances by
    // the result never steps past the end.
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t next = at + 1; next < at + length; ++next) {
        if (!continuationByte(static_cast<unsigned char>(text[next]))) {
            return 1;
        }
    }
    return length;
}

}  // namespace

std::string systemReason(int error) {
    for (const Reason& reason : frenchReasons) {
        if (reason.error == error) {
            return reason.text;
        }
    }
    if (std::string translated = libraryReason(error); !translated.empty()) {
        return translated;
    }
    // Reached when neither the table nor the library has French words for the value; the number at
    // least lets the user look it up.
    return "Erreur du système n° " + std::to_string(error);
}

std::string_view fileKindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "un dossier";
    }
    if (S_ISFIFO(mode)) {
        return "un tube nommé";
    }
    if (S_ISSOCK(mode)) {
        return "un socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "un périphérique";
    }
    // Takes whatever the tests above leave over, so a caller should already know that the mode is
    // not a regular file's.
    return "un fichier spécial";
}

std::string shortenedText(std::string_view text, std::size_t characters) {
    // The cut is found walking at most `characters` characters: a text of
    // megabytes costs no more than a short one.
    std::size_t at = 0;
    // Stays one character behind the limit to leave room for the "…". With a limit of 3, "abc"
    // ends the loop and comes back whole, while "abcd" still has text left at count 3 and becomes
    // "ab…".
    std::size_t kept = 0;  // the bytes of the first `characters - 1` characters
    for (std::size_t count = 0; at < text.size(); ++count) {
        // Tested only while text remains, so a text of exactly `characters` characters is not cut.
        // A limit of 0 turns any text that is not empty into "…" alone.
        if (count == characters) {
            return std::string(text.substr(0, kept)) + "…";
        }
        at += characterLength(text, at);
        if (count + 1 < characters) {
            kept = at;
        }
    }
    return std::string(text);
}

std::string quotedText(std::string_view text) {
    return "« " + shortenedText(text) + " »";
}

std::string failureMessage(const Failure& failure) {
    const std::string file = "Le fichier " + failure.path;
    const std::string notRead = file + " n'a pas pu être lu : ";
    const std::string notImported = file + " n'a pas pu être importé : ";
    const std::string notSaved = file + " n'a pas pu être enregistré : ";
    const std::string notDocument = file + " n'est pas un document Valembra : ";
    // A lambda, so that the mode is looked at only for the kinds whose sentence names the type of
    // file.
    const auto kind = [&] { return std::string(fileKindName(failure.fileMode)); };
    switch (failure.kind) {
        case FailureKind::Unreadable:
            return notRead + systemReason(failure.error) + ".";
        case FailureKind::NotRegularFile:
            return notRead + "c'est " + kind() + ", pas un document.";
        case FailureKind::TooLargeForDocument:
            return file + " est trop volumineux pour être un document Valembra.";
        case FailureKind::TooLargeToImport:
            return file + " est trop volumineux pour être importé.";
        case FailureKind::NoData:
            return notDocument + "il ne contient aucune donnée.";
        case FailureKind::Utf16Text:
            return notDocument +
                   "son texte est en UTF-16, que Valembra ne lit pas ; enregistré en UTF-8, il "
                   "pourra être ouvert.";
        case FailureKind::ImportRefused:
            // The detail goes in the middle of a sentence and gets its stop here, so it should
            // come without one; the same holds for WouldNotReadBack.
            return notImported + failure.detail + ".";
        case FailureKind::ImportOutOfMemory:
            return notImported + "mémoire insuffisante.";
        case FailureKind::Unwritable:
            return notSaved + systemReason(failure.error) + ".";
        case FailureKind::WriteOverSpecialFile:
            return notSaved + "c'est " + kind() + ", pas un fichier ordinaire.";
        case FailureKind::TooLargeToReadBack:
            // Whole mebibytes, rounded down: a limit of 67108864 bytes reads "64 Mio".
            return notSaved + "le document est trop volumineux (plus de " +
                   std::to_string(failure.limit / (1024 * 1024)) + " Mio) pour être relu.";
        case FailureKind::WouldNotReadBack:
            return notSaved + failure.detail + ".";
        case FailureKind::WriteOutOfMemory:
            return notSaved + "mémoire insuffisante.";
        case FailureKind::FormatNotWritten:
            return notSaved + "un document s'écrit en .vmb, .xlsx ou .ods.";
        case FailureKind::ImageFolderIsLink:
            // This sentence and the one for FolderNotMade are about a folder, so they do not use
            // the openings above, which say "Le fichier".
            return "Les images du rapport n'ont pas pu être enregistrées : " + failure.path +
                   " est un lien symbolique, pas un dossier.";
        case FailureKind::FolderNotMade:
            return "Le dossier " + failure.path +
                   " n'a pas pu être créé : " + systemReason(failure.error) + ".";
    }
    // A kind that matches no case is told as a failed read, so the function returns a sentence
    // whatever the value.
    return notRead + systemReason(failure.error) + ".";
}

}  // namespace valembra
