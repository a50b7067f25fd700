// The pieces of messages: the system's reasons in French on any machine,
// texts from files cut to what a message can show, and the sentence of every
// kind of failure, which the window and the command line show as it is.

#include "core/MessageText.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace valembra;

namespace {

// No test here sets a locale, so the process may well run in the default "C" one, where strerror
// answers in English. The exact French wording is expected all the same, so systemReason cannot
// simply pass on what the current locale gives.
TEST(MessageText, TheReasonsAFileMeetsAreFrench) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "Plus de place sur le disque"},
        {EACCES, "Permission refusée"},
        {EROFS, "Système de fichiers en lecture seule"},
        {ENOENT, "Aucun fichier ou dossier de ce type"},
        {EMFILE, "Trop de fichiers ouverts par le programme"},
        {EDQUOT, "Quota d'espace disque dépassé"},
        {EXDEV, "Déplacement impossible d'un système de fichiers à un autre"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemReason(c.error), c.reason);
    }
}

// Whatever the code and whether or not the system has French messages, the
// reason is never the C library's English text.
TEST(MessageText, NoReasonIsEnglish) {
    // A locale object of its own gives strerror_l the English text without changing the locale of
    // the process, which could alter what systemReason returns.
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(plain, locale_t{});
    // Two codes that no Linux error has: strerror_l answers "Unknown error 9999" for the second,
    // so unknown codes need a French text as well.
    std::vector<int> errors = {-7, 9999};
    // On Linux the codes run to 133, with gaps such as 41 and 58 that name no error; 0 is left
    // out, as it means success.
    for (int error = 1; error < 134; ++error) {
        errors.push_back(error);
    }
    for (int error : errors) {
        SCOPED_TRACE(error);
        const std::string reason = systemReason(error);
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason, ::strerror_l(error, plain));
    }
    ::freelocale(plain);
}

// The limit is 80 characters, not bytes, and the ellipsis takes one of them: 80 letters stay
// whole, while 81 become 79 and the ellipsis.
TEST(MessageText, LongTextsAreCutOnACharacter) {
    const std::string eighty(80, 'a');
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"short", "Notes", "Notes"},
        {"eighty characters", eighty, eighty},
        {"one more", eighty + "b", std::string(79, 'a') + "…"},
        {"accents",
         [] {
             std::string text;
             // 100 accented letters take 200 bytes in UTF-8, and 79 of them, 158 bytes, must
             // remain. Counting bytes would cut far earlier and could split a letter.
             for (int i = 0; i < 100; ++i) {
                 text += "é";
             }
             return text;
         }(),
         [] {
             std::string text;
             for (int i = 0; i < 79; ++i) {
                 text += "é";
             }
             return text + "…";
         }()},
        {"a character at the cut", std::string(78, 'a') + "€€€", std::string(78, 'a') + "€…"},
        {"bytes that are no UTF-8", std::string(100, '\xE9'), std::string(79, '\xE9') + "…"},
        {"a character cut short", std::string(79, 'a') + "\xE2\x82", std::string(79, 'a') + "…"},
    };
    // 78 letters and three € make 81 characters, so one € stays with all its three bytes before
    // the ellipsis. In the run of \xE9 bytes, which is not valid UTF-8, each byte counts as one
    // character: 79 of the 100 stay. An € missing its last byte gives way whole to the ellipsis,
    // so no half character is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shortenedText(c.text), c.shown);
    }
    EXPECT_EQ(quotedText("Notes"), "« Notes »");
    // The limit can be given: with 4, three letters and the ellipsis remain.
    EXPECT_EQ(shortenedText("abcdef", 4), "abc…");
}

// Cutting looks at the first characters only: megabytes cost nothing.
TEST(MessageText, AHugeTextIsCutAtOnce) {
    const std::string huge(5'000'000, 'N');
    const auto start = std::chrono::steady_clock::now();
    const std::string shown = quotedText(huge);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    // The cut comes before the quoting: the marks and their spaces are added to the 80 characters,
    // not counted among them.
    EXPECT_EQ(shown, "« " + std::string(79, 'N') + "… »");
}

// Each factory carries the detail its kind needs besides the path: an errno that becomes a French
// reason, a file type that becomes words such as « un tube nommé », or a refusal already in words.
// Refusals are given without a final full stop, as failureMessage ends the sentence itself.
TEST(MessageText, EveryFailureIsToldWithItsFile) {
    const std::string path = "/tmp/achat.vmb";
    Failure tooLargeToReadBack = fileFailure(FailureKind::TooLargeToReadBack, path);
    // The limit is in bytes, 64 × 1024 × 1024 = 67108864, and is told in Mio; fileFailure takes
    // only the kind and the path here, so it is set afterwards.
    tooLargeToReadBack.limit = std::int64_t{64} * 1024 * 1024;
    const struct {
        Failure failure;
        std::string message;
    } cases[] = {
        {systemFailure(FailureKind::Unreadable, path, ENOENT),
         "Le fichier /tmp/achat.vmb n'a pas pu être lu : Aucun fichier ou dossier de ce type."},
        {specialFileFailure(FailureKind::NotRegularFile, path, S_IFIFO),
         "Le fichier /tmp/achat.vmb n'a pas pu être lu : c'est un tube nommé, pas un document."},
        {fileFailure(FailureKind::TooLargeForDocument, path),
         "Le fichier /tmp/achat.vmb est trop volumineux pour être un document Valembra."},
        {fileFailure(FailureKind::TooLargeToImport, path),
         "Le fichier /tmp/achat.vmb est trop volumineux pour être importé."},
        {fileFailure(FailureKind::NoData, path),
         "Le fichier /tmp/achat.vmb n'est pas un document Valembra : il ne contient aucune "
         "donnée."},
        {fileFailure(FailureKind::Utf16Text, path),
         "Le fichier /tmp/achat.vmb n'est pas un document Valembra : son texte est en UTF-16, que "
         "Valembra ne lit pas ; enregistré en UTF-8, il pourra être ouvert."},
        {refusalFailure(FailureKind::ImportRefused, path,
                        "feuille « Notes » : la feuille est vide"),
         "Le fichier /tmp/achat.vmb n'a pas pu être importé : feuille « Notes » : la feuille est "
         "vide."},
        {fileFailure(FailureKind::ImportOutOfMemory, path),
         "Le fichier /tmp/achat.vmb n'a pas pu être importé : mémoire insuffisante."},
        {systemFailure(FailureKind::Unwritable, path, ENOSPC),
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : Plus de place sur le disque."},
        {specialFileFailure(FailureKind::WriteOverSpecialFile, path, S_IFDIR),
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : c'est un dossier, pas un fichier "
         "ordinaire."},
        {tooLargeToReadBack,
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : le document est trop volumineux "
         "(plus de 64 Mio) pour être relu."},
        {refusalFailure(FailureKind::WouldNotReadBack, path, "la page « Notations » passerait"),
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : la page « Notations » passerait."},
        {fileFailure(FailureKind::WriteOutOfMemory, path),
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : mémoire insuffisante."},
        {fileFailure(FailureKind::FormatNotWritten, path),
         "Le fichier /tmp/achat.vmb n'a pas pu être enregistré : un document s'écrit en .vmb, "
         ".xlsx ou .ods."},
        {fileFailure(FailureKind::ImageFolderIsLink, "/tmp/r.md-images"),
         "Les images du rapport n'ont pas pu être enregistrées : /tmp/r.md-images est un lien "
         "symbolique, pas un dossier."},
        {systemFailure(FailureKind::FolderNotMade, "/tmp/r.md-images", EEXIST),
         "Le dossier /tmp/r.md-images n'a pas pu être créé : Le fichier existe déjà."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureMessage(c.failure), c.message);
    }
}

}  // namespace
