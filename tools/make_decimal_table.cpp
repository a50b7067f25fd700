// Writes, from the Qt the program is built with, the tables that let the
// command find the decimal separator of the system's locale without loading
// Qt (see src/core/NumericLocale.h and src/core/LocaleDecimalTable.h):
//   valembra_make_decimal_table OUTPUT.cpp
// The build runs it, so the tables always describe the Qt the window program
// links: a Qt with other locale data gives other tables on the next build.
//
// A locale name reaches Qt's data as three numbers: its language, script and
// territory, read from codes. Every code Qt reads is listed with its number,
// found by asking Qt about every string a code can be. Then, for each language,
// the separator Qt gives for the language alone and with each territory, and
// the same for each script the language has a locale in. Any other script
// leads to the language's locales as no script does (the test in
// tests/platform checks it for every script).

#include <QLocale>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "LocaleCodeStrings.h"

namespace {

struct Code {
    std::string text;
    int id;
};

struct Row {
    int language;
    int script;
    char separator;                                    // without a territory, or an unknown one
    std::vector<std::pair<int, char>> territoryRules;  // where a territory changes it
};

char separatorOf(const QString& localeName) {
    // The program writes a point only where Qt's decimal point is one.
    return QLocale(localeName).decimalPoint() == QStringLiteral(".") ? '.' : ',';
}

// Every code of two or three characters from `alphabet` to which `idOf`
// gives a number (0 being none), with that number.
template <class IdOf>
std::vector<Code> knownCodes(const std::string& alphabet, IdOf idOf) {
    std::vector<Code> codes;
    for (const std::string& text : codeStrings(alphabet)) {
        if (const int id = idOf(QString::fromLatin1(text)); id != 0) {
            codes.push_back({text, id});
        }
    }
    return codes;
}

std::vector<Code> languageCodes() {
    return knownCodes(languageCodeCharacters,
                      [](const QString& text) { return int(QLocale::codeToLanguage(text)); });
}

std::vector<Code> territoryCodes() {
    return knownCodes(territoryCodeCharacters,
                      [](const QString& text) { return int(QLocale::codeToTerritory(text)); });
}

// Qt's list of script codes in its own order, "Zzzz" (no script) first: a tag
// counts as a script only where it is found at a code's start in this list.
std::vector<std::string> scriptCodes() {
    std::vector<std::string> codes{"Zzzz"};
    for (int script = 1; script <= QLocale::LastScript; ++script) {
        codes.push_back(QLocale::scriptToCode(QLocale::Script(script)).toStdString());
    }
    return codes;
}

Row rowFor(int language, int script) {
    QString prefix = QLocale::languageToCode(QLocale::Language(language));
    if (script != QLocale::AnyScript) {
        prefix += u'_' + QLocale::scriptToCode(QLocale::Script(script));
    }
    Row row{language, script, separatorOf(prefix), {}};
    for (int territory = 1; territory <= QLocale::LastTerritory; ++territory) {
        const char separator =
            separatorOf(prefix + u'_' + QLocale::territoryToCode(QLocale::Territory(territory)));
        if (separator != row.separator) {
            row.territoryRules.emplace_back(territory, separator);
        }
    }
    return row;
}

bool sameSeparators(const Row& a, const Row& b) {
    return a.separator == b.separator && a.territoryRules == b.territoryRules;
}

std::vector<Row> separatorRows() {
    std::vector<Row> rows;
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const Row plain = rowFor(language, QLocale::AnyScript);
        rows.push_back(plain);
        std::set<int> scripts;
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::Language(language), QLocale::AnyScript, QLocale::AnyTerritory)) {
            // The number Qt reads for the script's code, which is the one a name gives.
            const int script = QLocale::codeToScript(QLocale::scriptToCode(locale.script()));
            if (script != QLocale::AnyScript) {
                scripts.insert(script);
            }
        }
        for (const int script : scripts) {
            Row written = rowFor(language, script);
            if (!sameSeparators(written, plain)) {
                rows.push_back(std::move(written));
            }
        }
    }
    return rows;
}

QString quoted(const std::string& text) {
    return u'"' + QString::fromStdString(text) + u'"';
}

void writeCodes(QTextStream& out, const char* name, std::vector<Code> codes) {
    std::sort(codes.begin(), codes.end(),
              [](const Code& a, const Code& b) { return a.text < b.text; });
    out << "const Code " << name << "[] = {\n";
    for (const Code& code : codes) {
        out << "    {" << quoted(code.text) << ", " << code.id << "},\n";
    }
    out << "};\nconst std::size_t " << name << "Count = " << codes.size() << ";\n\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: valembra_make_decimal_table OUTPUT.cpp\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "valembra_make_decimal_table: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by valembra_make_decimal_table from Qt " << qVersion()
        << "'s locale data. Do not edit.\n\n"
        << "#include \"core/LocaleDecimalTable.h\"\n\n"
        << "namespace valembra::locale_table {\n\n";

    writeCodes(out, "languageCodes", languageCodes());
    writeCodes(out, "territoryCodes", territoryCodes());

    const std::vector<std::string> scripts = scriptCodes();
    out << "const char scriptCodes[] =";
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : "") << quoted(scripts[i]);
    }
    out << ";\nconst std::uint16_t scriptIds[] = {";
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ")
            << QLocale::codeToScript(QString::fromStdString(scripts[i])) << ',';
    }
    out << "\n};\nconst std::size_t scriptCount = " << scripts.size() << ";\n\n";

    const std::vector<Row> rows = separatorRows();
    std::size_t ruleCount = 0;
    out << "const SeparatorRow separatorRows[] = {\n";
    for (const Row& row : rows) {
        out << "    {" << row.language << ", " << row.script << ", '" << row.separator << "', "
            << ruleCount << ", " << row.territoryRules.size() << "},\n";
        ruleCount += row.territoryRules.size();
    }
    out << "};\nconst std::size_t separatorRowCount = " << rows.size() << ";\n\n"
        << "const TerritorySeparator territorySeparators[] = {\n";
    for (const Row& row : rows) {
        for (const auto& [territory, separator] : row.territoryRules) {
            out << "    {" << territory << ", '" << separator << "'},\n";
        }
    }
    if (ruleCount == 0) {
        out << "    {0, '.'},\n";  // an array may not be empty
    }
    out << "};\n\n}  // namespace valembra::locale_table\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        std::fprintf(stderr, "valembra_make_decimal_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
