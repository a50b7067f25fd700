// The command's decimal separator, found without Qt, against the one Qt gives:
// for every locale name Qt knows, every code it reads, and odd names; and the
// order in which the environment is read, each case in a process of its own
// since Qt reads the environment once per process.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QLocale>
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "LocaleCodeStrings.h"
#include "core/NumericLocale.h"

using namespace valembra;

namespace {

// Checks the decimal separator found without Qt against the one QLocale gives, treating Qt as the
// reference. The sweeps build locale names from Qt's own enumerations or from every possible code
// string and pass them to a Disagreements object, whose report stays empty while both sides agree.
// The environment test instead starts a child process for each case and reads both separators from
// its output through a pipe. Qt's answer is reduced to two values: a point stays a point, and any
// other mark, such as the Arabic one, counts as a comma.
char qtSeparator(const std::string& name) {
    return QLocale(QString::fromLatin1(name)).decimalPoint() == QStringLiteral(".") ? '.' : ',';
}

// Names whose two answers differ, a few of them spelled out.
class Disagreements {
public:
    // Asks both sides about one name. Nothing is asserted here, so a sweep runs to its end and
    // fails once with a summary instead of once per name.
    void check(const std::string& name) {
        ++checked_;
        const char ours = decimalSeparatorOfLocale(name);
        const char qt = qtSeparator(name);
        if (ours != qt) {
            // Only the first 20 names are spelled out while all are counted: with 300 differences
            // the report opens with "300 names disagree:" and lists 20.
            if (count_ < 20) {
                listed_ += "\n  \"" + name + "\": " + ours + " here, " + qt + " in Qt";
            }
            ++count_;
        }
    }
    // Lets a test make sure that it compared something, since a sweep over nothing would also give
    // an empty report.
    int checked() const { return checked_; }
    // Empty when every name agreed. Comparing it with "" makes the test framework print the list
    // of names when it is not.
    std::string report() const {
        return count_ == 0 ? "" : std::to_string(count_) + " names disagree:" + listed_;
    }

private:
    int checked_ = 0;
    int count_ = 0;
    std::string listed_;
};

std::string code(QLocale::Language language) {
    return QLocale::languageToCode(language).toStdString();
}
// AnyScript is given the code Zzzz, which ISO 15924 keeps for an undetermined script, so that
// names built from it still have four letters where a script goes.
std::string code(QLocale::Script script) {
    return script == QLocale::AnyScript ? "Zzzz" : QLocale::scriptToCode(script).toStdString();
}
std::string code(QLocale::Territory territory) {
    return QLocale::territoryToCode(territory).toStdString();
}

TEST(NumericLocaleTest, EveryLocaleQtHasUnderTheNamesASystemGivesIt) {
    Disagreements names;
    // The three wildcards ask for every locale Qt has data for.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const std::string name = locale.name().toStdString();  // "fr_FR", "C"
        const std::string language = code(locale.language());
        const std::string script = code(locale.script());
        const std::string territory = code(locale.territory());
        // Eleven spellings for each locale. French in France gives, among others,
        // fr_FR.ISO-8859-1@euro, fr_Latn_FR, fr-Latn-FR and plain fr, so encodings, modifiers,
        // hyphens and missing fields are all covered.
        for (const std::string& variant :
             {name, name + ".UTF-8", name + ".ISO-8859-1@euro", name + "@latin",
              locale.bcp47Name().toStdString(), language, language + ".UTF-8",
              language + "_" + script + "_" + territory, language + "-" + script + "-" + territory,
              language + "_" + script, language + "_" + territory + ".UTF-8"}) {
            names.check(variant);
        }
    }
    // Guards against an empty or very short list of locales, which would leave nothing to disagree
    // about. At eleven names each, passing 5,000 takes at least 455 locales.
    EXPECT_GT(names.checked(), 5000);
    EXPECT_EQ(names.report(), "");
}

// Every two- and three-letter string as a language, alone and with a
// territory, so that no code Qt reads (fra, fre, iw, no...) is missed.
TEST(NumericLocaleTest, EveryStringALanguageCodeCouldBe) {
    Disagreements names;
    for (const std::string& text : codeStrings(languageCodeCharacters)) {
        names.check(text);
        // Switzerland is a telling territory because it can change the answer: de_DE has a comma
        // and de_CH a point, so a language code that is misread is more likely to show.
        names.check(text + "_CH");
    }
    EXPECT_EQ(names.report(), "");
}

// Every string a territory code could be, after languages whose separator
// changes with the territory.
TEST(NumericLocaleTest, EveryStringATerritoryCodeCouldBe) {
    Disagreements names;
    for (const std::string& text : codeStrings(territoryCodeCharacters)) {
        // Two German names show why the territory matters: de_DE must give a comma and de_CH a
        // point. A territory code that one side knows and the other ignores would therefore show
        // up as a difference.
        for (const char* language : {"de_", "en_", "es_"}) {
            names.check(language + text);
        }
    }
    EXPECT_EQ(names.report(), "");
}

TEST(NumericLocaleTest, EveryLanguageInEveryTerritory) {
    Disagreements names;
    // Starting after C leaves out AnyLanguage and C, which are not languages with a code to build
    // a name from. The loop counts in int because an enumeration cannot be incremented.
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const std::string prefix = code(QLocale::Language(language));
        // Territory 0 is AnyTerritory, so the count starts at 1. Many of the pairs have no locale
        // of their own, and there both sides must fall back to the same one.
        for (int territory = 1; territory <= QLocale::LastTerritory; ++territory) {
            names.check(prefix + "_" + code(QLocale::Territory(territory)));
        }
    }
    EXPECT_EQ(names.report(), "");
}

// Every script with every language, alone and in the territories the
// language has locales in: a script the language has no locale in must lead
// where no script does.
TEST(NumericLocaleTest, EveryLanguageInEveryScript) {
    Disagreements names;
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const std::string prefix = code(QLocale::Language(language));
        // The empty string tests the script with no territory. _US and _FR are tried for every
        // language, even one with no locale there, and the set drops them if the language's own
        // territories bring them again.
        std::set<std::string> territories{"", "_US", "_FR"};
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::Language(language), QLocale::AnyScript, QLocale::AnyTerritory)) {
            territories.insert("_" + code(locale.territory()));
        }
        // Script 0 is AnyScript, so each language is also tried with Zzzz.
        for (int script = 0; script <= QLocale::LastScript; ++script) {
            for (const std::string& territory : territories) {
                names.check(prefix + "_" + code(QLocale::Script(script)) + territory);
            }
        }
    }
    EXPECT_EQ(names.report(), "");
}

// The list mixes empty and C-like names, misplaced separators, changes of case, three-letter and
// numeric codes, old language codes, and scripts that do or do not suit the language. No separator
// is written down for any of them: the only demand is that both sides answer alike.
TEST(NumericLocaleTest, OddNames) {
    Disagreements names;
    for (const char* name : {"",
                             "C",
                             "c",
                             "POSIX",
                             "C.UTF-8",
                             "C.utf8",
                             "garbage",
                             "x",
                             "e1",
                             "fr FR",
                             "fr\xe9_FR",
                             "_FR",
                             "-",
                             ".",
                             "@",
                             "fr_",
                             "fr__CH",
                             "de__CH",
                             "de_CH_",
                             "de-CH",
                             "DE_ch",
                             "de_ch",
                             "De_Ch",
                             "de_CH.UTF-8@euro",
                             "de_CH@euro",
                             "de.UTF-8_CH",
                             "de@CH",
                             "de_Latn_CH",
                             "de_latn_CH",
                             "de_LATN_CH",
                             "de_Zzzz_CH",
                             "de_Yiii_CH",
                             "de_Qaaa_CH",
                             "de_CHE",
                             "de_756",
                             "sr@latin",
                             "sr_RS@latin",
                             "sr_Latn_RS",
                             "uz_UZ@cyrillic",
                             "ca_ES@valencia",
                             "en_DE",
                             "en_GBR",
                             "en_826",
                             "es_419",
                             "es_419.UTF-8",
                             "fr_FR_xx",
                             "fr_FR_CH",
                             "xx_FR",
                             "zz",
                             "fra",
                             "fre_CH",
                             "ger_CH",
                             "deu_CH",
                             "iw_IL",
                             "no_NO",
                             "sh",
                             "mo",
                             "in",
                             "ji",
                             "tl",
                             "ar",
                             "ar_EG",
                             "ar_MA",
                             "ar_Latn",
                             "fa",
                             "az_Cyrl_AZ",
                             "az_Arab",
                             "pa_Arab_PK",
                             "pa_PK",
                             "ks_Deva",
                             "en_Dsrt",
                             "ff_Adlm_GN",
                             "ms_Arab",
                             "sd_Deva_IN",
                             "zh_Hant_TW",
                             "en_US.ISO-8859-1",
                             "fr_CA.utf8",
                             "pt",
                             "pt_PT",
                             "it_CH",
                             "gsw",
                             "en_ZA",
                             "nb",
                             "abc_DEF_GHI_JKL"}) {
        names.check(name);
    }
    EXPECT_EQ(names.report(), "");
}

// Runs the child program with exactly these environment variables and returns
// what it prints: Qt's separator, then the command's.
std::string childSeparators(const std::vector<std::string>& environment) {
    // out[0] is the end to read from and out[1] the end to write to. The child makes out[1] its
    // standard output, so whatever it prints arrives here.
    int out[2];
    if (::pipe(out) != 0) {
        return "no pipe";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        // The array holds pointers into the strings of the argument, which stay valid until execve
        // replaces the process image. execve does not modify them, so casting the const away is
        // harmless.
        std::vector<char*> envp;
        for (const std::string& variable : environment) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        // execve finds the end of the list by this null pointer. With no variables it is the only
        // entry, and the child starts with an empty environment.
        envp.push_back(nullptr);
        // The path comes from a macro set by the build. If the program cannot be started, the
        // child exits without printing and the empty result fails the comparison.
        char* argv[] = {const_cast<char*>(VALEMBRA_NUMERIC_LOCALE_CHILD), nullptr};
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char bytes[64];
    ssize_t count = 0;
    // read returns 0 only once every copy of the writing end is closed, which is why the parent
    // closes its own copy before this loop. Output longer than 64 bytes is gathered over several
    // turns.
    while ((count = ::read(out[0], bytes, sizeof bytes)) > 0) {
        printed.append(bytes, static_cast<std::size_t>(count));
    }
    ::close(out[0]);
    // Waiting comes after the output has been read to its end, so a child stuck writing to a full
    // pipe could not block both processes. It also keeps finished children from piling up over the
    // cases.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return printed;
}

TEST(NumericLocaleTest, EnvironmentIsReadInQtsOrder) {
    struct Case {
        std::vector<std::string> environment;
        char separator;
    };
    // LC_ALL wins over LC_NUMERIC, which wins over LANG, and a variable that is set but empty is
    // passed over. A name that is set but unknown is not: LC_ALL=garbage gives the point, although
    // LANG=fr_FR.UTF-8 would give a comma.
    const Case cases[] = {
        {{}, '.'},
        {{"LANG=fr_FR.UTF-8"}, ','},
        {{"LANG=en_US.UTF-8"}, '.'},
        {{"LANG=en_US.UTF-8", "LC_NUMERIC=fr_FR.UTF-8"}, ','},
        {{"LANG=fr_FR.UTF-8", "LC_NUMERIC=en_US.UTF-8"}, '.'},
        {{"LC_ALL=en_US.UTF-8", "LC_NUMERIC=fr_FR.UTF-8", "LANG=fr_FR.UTF-8"}, '.'},
        {{"LC_ALL=fr_FR.UTF-8", "LC_NUMERIC=en_US.UTF-8", "LANG=en_US.UTF-8"}, ','},
        {{"LC_ALL=", "LC_NUMERIC=de_DE", "LANG=en_US"}, ','},
        {{"LC_ALL=", "LC_NUMERIC=", "LANG=de_DE.UTF-8"}, ','},
        {{"LC_ALL=", "LC_NUMERIC=", "LANG="}, '.'},
        {{"LC_NUMERIC=fr_FR.UTF-8"}, ','},
        {{"LC_ALL=de_CH.UTF-8", "LANG=fr_FR.UTF-8"}, '.'},
        {{"LC_NUMERIC=C.UTF-8", "LANG=de_DE.UTF-8"}, '.'},
        {{"LC_NUMERIC=POSIX", "LANG=fr_FR.UTF-8"}, '.'},
        {{"LC_ALL=garbage", "LANG=fr_FR.UTF-8"}, '.'},
        {{"LC_ALL=fr", "LANG=C"}, ','},
        {{"LANG=ar_EG.UTF-8"}, ','},  // the Arabic decimal mark, written as a comma
        // Variables that say nothing about numbers.
        {{"LANG=en_US.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LANGUAGE=fr"}, '.'},
        {{"LANG=fr_FR.UTF-8", "LC_MESSAGES=en_US.UTF-8", "LANGUAGE=en"}, ','},
        {{"LANG=C", "LC_MONETARY=fr_FR.UTF-8", "LC_TIME=fr_FR.UTF-8"}, '.'},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const std::string& variable : c.environment) {
            described += variable + " ";
        }
        // The braces make a string of three characters, Qt's separator, the command's and the
        // newline the child prints. For ',' that is ",,\n", so the case fails if either side is
        // wrong, even when both agree.
        const std::string expected{c.separator, c.separator, '\n'};
        EXPECT_EQ(childSeparators(c.environment), expected) << described;
    }
}

// A null pointer and an empty string both pass the choice on to the next argument. When all three
// are passed over, the answer is the name C and not an empty name.
TEST(NumericLocaleTest, NumericLocaleNameTakesTheFirstSetAndNotEmpty) {
    EXPECT_EQ(numericLocaleName("de_DE", "fr_FR", "en_US"), "de_DE");
    EXPECT_EQ(numericLocaleName("", "fr_FR", "en_US"), "fr_FR");
    EXPECT_EQ(numericLocaleName(nullptr, nullptr, "en_US"), "en_US");
    EXPECT_EQ(numericLocaleName(nullptr, "", ""), "C");
}

}  // namespace
