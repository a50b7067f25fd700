/*
 * Picks a readable step for an axis and counts its ticks before anything is drawn, refusing ranges
 * that would give too many.
 */
#include "presentation/ChartTicks.h"

#include <cmath>
#include <initializer_list>

namespace valembra {

double tickStep(double span, int ticks) {
    if (!(span > 0) || !std::isfinite(span) || ticks < 1) {
        return 1;
    }
    // A span of 20 over 6 ticks gives raw 3.33 and power 1; 1 and 2 are too small, so the step is
    // 5.
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) {
            return factor * power;
        }
    }
    return 10 * power;
}

Ticks ticksOver(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || !(step > 0) ||
        to < from) {
        return {from, step, 0};
    }
    // Counted in a double: (to - from) / step may be far beyond any int.
    const double steps = std::floor((to - from) / step + 1e-6);
    if (!(steps < largestTickCount) || from + step == from || to + step == to) {
        return {from, step, 0};
    }
    return {from, step, static_cast<int>(steps) + 1};
}

}  // namespace valembra
