#pragma once
// How sure the leader is: many draws of the coefficients (and, if asked, of
// the ratings within one point), each scored as the run scores, and for the
// total and each strategy how often every alternative takes every place, the
// mean coefficients where it comes first, how often it stays first with those,
// and how often each one is ahead of each other. The draws come from the
// program's own generator, so one seed gives the same figures everywhere.
// Showing the figures is RobustnessTable.h's and the windows' business.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Strategy.h"

namespace valembra {

enum class CoefficientSpread {
    Free,            // "libres": uniform over all coefficients with the document's sum
    AroundDocument,  // "autour des coefficients": each within ± a percentage of its own
};

inline constexpr int defaultDrawCount = 10000;
inline constexpr int largestDrawCount = 10000000;
inline constexpr std::uint64_t defaultSeed = 1;
inline constexpr double defaultSpreadPercent = 50;

struct RobustnessSettings {
    int draws = defaultDrawCount;
    std::uint64_t seed = defaultSeed;
    CoefficientSpread spread = CoefficientSpread::Free;
    double spreadPercent = defaultSpreadPercent;  // with AroundDocument, from 0 to 100
    bool ratingsNoise = false;                    // "notes à ± 1 près"

    bool operator==(const RobustnessSettings&) const = default;
};

// The figures of one strategy, or of the total. Alternatives are numbered as
// in RobustnessFigures::alternatives.
struct RobustnessBlock {
    // The alternatives as the run ranks them with the document's own
    // coefficients, best first (the run's own sort, ties included).
    std::vector<int> documentOrder;
    // [alternative][place - 1]: the share of draws in which it takes that
    // place. Alternatives level in a draw share the places they hold together.
    std::vector<std::vector<double>> acceptability;
    // [alternative]: the mean coefficients, one per criterion, over the draws
    // in which it comes first; none when it never does.
    std::vector<std::optional<std::vector<double>>> centralCoefficients;
    // [alternative]: the share of draws in which it comes first with its
    // central coefficients, the ratings drawn as the settings ask (without
    // their noise, one scoring decides: 1, 0, or a share of a tie).
    std::vector<double> confidence;
    // [a][b]: the share of draws in which a is ahead of b, a draw in which
    // they are level counting a half.
    std::vector<std::vector<double>> pairwiseWinning;
};

struct RobustnessFigures {
    RobustnessSettings settings;
    std::vector<std::string> alternatives;  // the named rows of "Choix", in order
    std::vector<std::string> criteria;      // one per coefficient, as in the run's weights
    std::array<RobustnessBlock, strategyCount> blocks;  // in Strategy order
};

// What a computation on another thread is told and tells: it stops soon
// after `cancel` turns true, and calls `progress` (draws done, of all it
// makes) now and then from its own thread.
struct RobustnessControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(long long done, long long total)> progress;
};

// Draws as `settings` ask over the decision of a run and the coefficients
// that run used (one per criterion), and gathers the figures; nothing when
// cancelled. Draws and figures depend on nothing but the arguments.
std::optional<RobustnessFigures> drawRobustness(const Decision& decision,
                                                const std::vector<double>& weights,
                                                const RobustnessSettings& settings,
                                                const RobustnessControl& control = {});

// The half-width of the 95 % interval of a share measured over `draws`
// draws (normal approximation).
double shareHalfWidth(double share, int draws);

}  // namespace valembra
