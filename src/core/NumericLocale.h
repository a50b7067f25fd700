#pragma once
// The decimal separator of the system's locale, found the way the window
// toolkit finds it (QLocale::system() on Linux) but with the standard library
// only, for the command's headless runs. The window program keeps reading all
// of its regional settings from the toolkit itself.

#include <string_view>

#include "core/RegionalSettings.h"

namespace valembra {

// The locale that numbers follow: the first of LC_ALL, LC_NUMERIC and LANG
// that is set and not empty, "C" when none is. Null pointers stand for unset
// variables.
std::string_view numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

// The decimal separator of a locale name such as "fr_FR.UTF-8", "de_CH@euro",
// "fr" (a language alone goes to its likely territory) or "sr_Latn_RS": ','
// or '.', as the program writes it. A name the toolkit cannot read ("C",
// "POSIX", "C.UTF-8", "", an unknown language) gives '.'.
char decimalSeparatorOfLocale(std::string_view name);

// The decimal separator of this process's environment.
char systemDecimalSeparator();

// Settings for output that shows numbers but no time or date: the system's
// decimal separator; the other fields keep their defaults.
RegionalSettings numericRegionalSettings();

}  // namespace valembra
