#pragma once

namespace valembra {

// The ticks of a chart's axis: a round step for a range, and the values from
// one end by that step, counted beforehand so that drawing them always ends.
// Plain arithmetic; where and how the ticks are drawn is the chart's business.

// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power
// of ten; 1 when the span is no positive finite number.
double tickStep(double span, int ticks);

// The largest number of ticks an axis takes: more could not be read.
inline constexpr int largestTickCount = 100;

// The values from, from + step, from + 2 step, ... up to `to` (a millionth of
// a step beyond it still counts). None when a figure is not finite, the step
// is not positive or `to` lies below `from`, and none either when there would
// be more than largestTickCount of them: such a step is lost against the
// range (or its values, where adding it no longer moves them).
struct Ticks {
    double from = 0;
    double step = 1;
    int count = 0;

    double at(int k) const { return from + k * step; }
};
Ticks ticksOver(double from, double to, double step);

}  // namespace valembra
