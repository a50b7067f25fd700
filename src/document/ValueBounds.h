#pragma once
// The bounds within which a number read from a cell counts in a score: a
// coefficient of "Critères" from 0 to largestCoefficient, a rating, note or
// rank of a derived page from -largestValue to largestValue, and nothing
// nearer to 0 than smallestValue. Typing keeps a coefficient cell within them
// (EntryRules.h) and the command line refuses a coefficient outside them; a
// file or a paste may hold any number, which the run brings into them here.
//
// Within these bounds every score stays a finite number. Per unit of weight,
// one criterion adds to an alternative at most 1e8 from its rating, 2e8 from
// its notes (at most two per pair of its, over the number of pairs) and
// 10 / 1e-8 = 1e9 from its rank; at a weight of 1e8 and over 62 criteria that
// is below 1e19, far from the largest double (about 1.8e308). The analysis
// divides score gaps by differences of those shares, which stay finite too.
//
// The coefficient's bound also keeps the simulation's sliders whole: they
// count in tenths in an int and reach at most largestCoefficient, 1e9 tenths,
// below the int's 2,147,483,647. A coefficient of 1e8 against others of 1
// already decides alone: no weighing needs more.

namespace valembra {

inline constexpr double largestCoefficient = 1e8;
inline constexpr double largestValue = 1e8;
inline constexpr double smallestValue = 1e-8;

// Whether `value` may stand as a coefficient as it is: a number from 0 to
// largestCoefficient.
bool isUsableCoefficient(double value);

// A coefficient brought into 0 to largestCoefficient: below 0 (or no number)
// it counts 0, above the bound it counts the bound.
double countedCoefficient(double value);

// A rating, note or rank as the strategies count it: beyond largestValue
// either way it counts the bound with its sign, nearer to 0 than smallestValue
// it counts 0 (a rank of 0 ranks no one).
double countedValue(double value);

}  // namespace valembra
