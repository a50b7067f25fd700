#pragma once
// Reads the regional settings of the system from QLocale.

#include "core/RegionalSettings.h"

namespace valembra {

RegionalSettings systemRegionalSettings();

}  // namespace valembra
