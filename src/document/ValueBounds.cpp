#include "document/ValueBounds.h"

#include <cmath>

namespace valembra {

bool isUsableCoefficient(double value) {
    return value >= 0 && value <= largestCoefficient;
}

double countedCoefficient(double value) {
    // Written so that a value that is no number, which no reading gives but a
    // caller might, counts 0 as well; and -0 counts as 0.
    if (!(value > 0)) {
        return 0;
    }
    return value < largestCoefficient ? value : largestCoefficient;
}

double countedValue(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= smallestValue)) {
        return 0;
    }
    if (magnitude > largestValue) {
        return std::copysign(largestValue, value);
    }
    return value;
}

}  // namespace valembra
