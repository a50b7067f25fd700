/*
 * Checks how file names are handled as plain text: completing a chosen name with the vmb
 * extension, cutting off the folder, and telling the file format from the extension. The paths
 * need not exist on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/FileName.h"

using namespace valembra;

namespace {

struct NameCase {
    const char* chosen;
    const char* normalized;
};

TEST(FileName, NormalizedNameEndsInVmbAndKeepsItsFolder) {
    // Only the last extension is replaced, so achat.old.txt keeps .old, and a vmb extension in
    // capitals stays as typed. A dot in a folder name does not count, and without a dot the
    // letters vmb are part of the name.
    const NameCase cases[] = {
        {"achat", "achat.vmb"},
        {"achat.txt", "achat.vmb"},
        {"achat.vmb", "achat.vmb"},
        {"achat.old.vmb", "achat.old.vmb"},
        {"achat.VMB", "achat.VMB"},
        {"achat.Vmb", "achat.Vmb"},
        {"achat.old.txt", "achat.old.vmb"},
        {"achat.", "achat.vmb"},
        {"/home/léa/Mes.dossiers/achat", "/home/léa/Mes.dossiers/achat.vmb"},
        {"/home/léa/Mes.dossiers/achat.txt", "/home/léa/Mes.dossiers/achat.vmb"},
        {"Mes.dossiers/notes.txt", "Mes.dossiers/notes.vmb"},
        {"/dossier/.vmb", "/dossier/.vmb"},
        {"/dossier/vmb", "/dossier/vmb.vmb"},
        {"/dossier/achatvmb", "/dossier/achatvmb.vmb"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(normalizedFileName(c.chosen), c.normalized) << c.chosen;
    }
}

TEST(FileName, FileNamePartIsTheTextAfterTheLastSlash) {
    EXPECT_EQ(fileNamePart("/home/léa/achat.vmb"), "achat.vmb");
    EXPECT_EQ(fileNamePart("achat.vmb"), "achat.vmb");
    // A backslash is no separator here, so the whole text comes back.
    EXPECT_EQ(fileNamePart("C:\\Dossiers\\achat.vmb"), "C:\\Dossiers\\achat.vmb");
    EXPECT_EQ(fileNamePart(""), "");
}

}  // namespace

TEST(FileFormat, TheExtensionSaysTheFormat) {
    struct Case {
        std::string path;
        FileFormat format;
    };
    // Case is ignored and only the last extension of the last path part decides; none, or an
    // unknown one, gives Vmb.
    const Case cases[] = {{"a.xlsx", FileFormat::Xlsx},
                          {"/x/b.ODS", FileFormat::Ods},
                          {"c.Csv", FileFormat::Csv},
                          {"d.vmb", FileFormat::Vmb},
                          {"h.xlsm", FileFormat::XlsxVariant},
                          {"i.XLTX", FileFormat::XlsxVariant},
                          {"j.xltm", FileFormat::XlsxVariant},
                          {"k.xlsm.vmb", FileFormat::Vmb},
                          {"e", FileFormat::Vmb},
                          {"f.xlsx.txt", FileFormat::Vmb},
                          {"/dossier.xlsx/g", FileFormat::Vmb}};
    for (const Case& test : cases) {
        EXPECT_EQ(fileFormatOf(test.path), test.format) << test.path;
    }
}
