#pragma once
// What the decimal separator of a locale name depends on in the window
// toolkit's locale data: the codes it reads for languages, scripts and
// territories, and the separator of each language per script and territory.
// tools/make_decimal_table.cpp writes the data at build time from the
// toolkit the program is built with; NumericLocale.cpp reads it.

#include <cstddef>
#include <cstdint>

namespace valembra {

namespace locale_table {

// A language or territory code and the number the toolkit gives it.
struct Code {
    char text[4];  // lower case for languages, upper case for territories
    std::uint16_t id;
};

// The separator of one language, written in one script (0: none named), in
// any territory but those listed in territorySeparators from firstRule on.
struct SeparatorRow {
    std::uint16_t language;
    std::uint16_t script;
    char separator;
    std::uint16_t firstRule;
    std::uint16_t ruleCount;
};

struct TerritorySeparator {
    std::uint16_t territory;
    char separator;
};

extern const Code languageCodes[];  // sorted by text
extern const std::size_t languageCodesCount;
extern const Code territoryCodes[];  // sorted by text
extern const std::size_t territoryCodesCount;
// The four letters of every script, in the toolkit's order, and the number the
// toolkit reads for each of them.
extern const char scriptCodes[];
extern const std::uint16_t scriptIds[];
extern const std::size_t scriptCount;
extern const SeparatorRow separatorRows[];  // sorted by language, then script
extern const std::size_t separatorRowCount;
extern const TerritorySeparator territorySeparators[];

}  // namespace locale_table

}  // namespace valembra
