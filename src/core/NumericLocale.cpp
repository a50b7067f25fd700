#include "core/NumericLocale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/LocaleDecimalTable.h"

namespace valembra {

namespace {

// The parts of a locale name: language[_Script][_TERRITORY], then anything
// (a codeset after '.', a modifier after '@'), which is ignored.
struct LocaleTags {
    std::string_view language;
    std::string_view script;
    std::string_view territory;
};

bool isTagSeparator(char c) {
    return c == '_' || c == '-' || c == '.' || c == '@';
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isValidTag(std::string_view tag) {
    return !tag.empty() && std::all_of(tag.begin(), tag.end(), isAsciiAlphanumeric);
}

std::string_view allScriptCodes() {
    return {locale_table::scriptCodes, 4 * locale_table::scriptCount};
}

// A tag is a script when its first occurrence in the list of script codes
// (case as listed) starts a code.
std::optional<std::size_t> scriptIndex(std::string_view tag) {
    if (tag.size() != 4) {
        return std::nullopt;
    }
    const std::size_t at = allScriptCodes().find(tag);
    if (at == std::string_view::npos || at % 4 != 0) {
        return std::nullopt;
    }
    return at / 4;
}

// Reads the tags as the toolkit does: tags of ASCII letters and digits
// between any of "_-.@"; the first tag is the language and must have two or
// three characters; the second is the script if it is one, else the
// territory; the reading stops at the territory or at the first tag that is
// empty or holds anything else.
std::optional<LocaleTags> splitLocaleName(std::string_view name) {
    enum class Expect { Language, Script, Territory, Nothing };
    LocaleTags tags;
    Expect expect = Expect::Language;
    while (!name.empty() && expect != Expect::Nothing) {
        const auto end = std::find_if(name.begin(), name.end(), isTagSeparator);
        const std::string_view tag = name.substr(0, static_cast<std::size_t>(end - name.begin()));
        if (!isValidTag(tag)) {
            break;
        }
        name.remove_prefix(tag.size());
        const bool more = !name.empty();
        if (more) {
            name.remove_prefix(1);
        }
        switch (expect) {
            case Expect::Language:
                if (tag.size() != 2 && tag.size() != 3) {
                    return std::nullopt;
                }
                tags.language = tag;
                expect = more ? Expect::Script : Expect::Nothing;
                break;
            case Expect::Script:
                if (scriptIndex(tag)) {
                    tags.script = tag;
                    expect = more ? Expect::Territory : Expect::Nothing;
                    break;
                }
                tags.territory = tag;
                expect = Expect::Nothing;
                break;
            case Expect::Territory:
                tags.territory = tag;
                expect = Expect::Nothing;
                break;
            case Expect::Nothing:
                break;
        }
    }
    if (expect == Expect::Language) {
        return std::nullopt;
    }
    return tags;
}

// The number of a language or territory code (case ignored); 0 when the
// toolkit does not know it.
int codeId(const locale_table::Code* codes, std::size_t count, std::string_view tag, bool upper) {
    if (tag.size() != 2 && tag.size() != 3) {
        return 0;
    }
    std::string text(tag);
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!upper && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const locale_table::Code* end = codes + count;
    const locale_table::Code* found = std::lower_bound(
        codes, end, text, [](const locale_table::Code& code, const std::string& t) {
            return std::strcmp(code.text, t.c_str()) < 0;
        });
    return found != end && text == found->text ? found->id : 0;
}

const locale_table::SeparatorRow* findRow(int language, int script) {
    const locale_table::SeparatorRow* begin = locale_table::separatorRows;
    const locale_table::SeparatorRow* end = begin + locale_table::separatorRowCount;
    const auto* found =
        std::lower_bound(begin, end, std::pair{language, script},
                         [](const locale_table::SeparatorRow& row, const std::pair<int, int>& key) {
                             return std::pair<int, int>{row.language, row.script} < key;
                         });
    return found != end && found->language == language && found->script == script ? found : nullptr;
}

}  // namespace

std::string_view numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
    for (const char* value : {lcAll, lcNumeric, lang}) {
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

char decimalSeparatorOfLocale(std::string_view name) {
    const std::optional<LocaleTags> tags = splitLocaleName(name);
    if (!tags) {
        return '.';  // the toolkit's C locale
    }
    const int language = codeId(locale_table::languageCodes, locale_table::languageCodesCount,
                                tags->language, false);
    if (language == 0) {
        return '.';
    }
    const int script =
        tags->script.empty() ? 0 : locale_table::scriptIds[*scriptIndex(tags->script)];
    const int territory = codeId(locale_table::territoryCodes, locale_table::territoryCodesCount,
                                 tags->territory, true);
    // A script the language has no locale in leads where no script does.
    const locale_table::SeparatorRow* row = findRow(language, script);
    if (row == nullptr) {
        row = findRow(language, 0);
    }
    if (row == nullptr) {
        return '.';
    }
    const locale_table::TerritorySeparator* rules =
        locale_table::territorySeparators + row->firstRule;
    for (std::size_t i = 0; i < row->ruleCount; ++i) {
        if (rules[i].territory == territory) {
            return rules[i].separator;
        }
    }
    return row->separator;
}

char systemDecimalSeparator() {
    return decimalSeparatorOfLocale(
        numericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")));
}

RegionalSettings numericRegionalSettings() {
    RegionalSettings settings;
    settings.decimalSeparator = systemDecimalSeparator();
    return settings;
}

}  // namespace valembra
