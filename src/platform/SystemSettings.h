#pragma once
// Reads the regional settings of the system from QLocale.

#include "platform/RegionalSettings.h"

RegionalSettings systemRegionalSettings();
