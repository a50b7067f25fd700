#include "engine/Certainty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numeric>

#include "engine/DrawGenerator.h"
#include "engine/Scoring.h"

namespace valembra {

bool isOpenCell(const ValueCell& cell) {
    // A proposal counts in a run like a typed value, but the user has not
    // given it: its completions are drawn around it, as the question it is.
    return cell.state() == CellState::Open || cell.proposed();
}

namespace {

// The model of the completions. Per criterion, each alternative has a value
// on the ratings' scale that the user has in mind: its rating when typed
// (give or take ratedSpread, a rating of 0 or 9 read as "at most" and "at
// least"), else the mean of the criterion's ratings (give or take
// unratedSpread), moved towards what its typed pair notes say. An open
// rating is that value; an open pair note splits the 9 points by the two
// values' difference, give or take noteSpread; an open rank is 1 + the
// number of alternatives whose value, rounded, is higher.
constexpr double lowestRating = 0;
constexpr double highestRating = 9;
constexpr double pairPoints = 9;
constexpr double ratedSpread = 1.0;
constexpr double unratedSpread = 2.5;
constexpr double noteSpread = 1.0;

// The answers of a question are sorted into this many bins, at the
// quartiles of a normal spread around their mean, to see how much knowing
// one tells about the leader; the leaders are told apart up to
// trackedContenders, the others counted together.
constexpr int answerBins = 4;
constexpr double quartile = 0.6744897501960817;
constexpr int trackedContenders = 5;
// The answers still needed are counted over this many questions at most.
constexpr std::size_t estimatedQuestions = 2000;

// Completions drawn when the settings leave it to the size: about
// drawBudget answers in all, within these bounds.
constexpr int mostDraws = 4000;
constexpr int fewestDraws = 400;
constexpr double drawBudget = 4e6;

enum class Bound : std::uint8_t { None, AtMost, AtLeast };

struct Latent {
    double mean = (lowestRating + highestRating) / 2;
    double spread = unratedSpread;
    Bound bound = Bound::None;
};

// A normal draw of unit variance, near enough for a spread: four uniforms
// of 16 bits added up.
double normalDraw(DrawGenerator& generator) {
    std::uint64_t bits = generator.next();
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
        sum += (static_cast<double>(bits & 0xffff) + 0.5) * 0x1.0p-16;
        bits >>= 16;
    }
    return (sum - 2) * 1.7320508075688772;
}

// A triangular draw of unit variance from the two halves of one number.
double noteNoise(DrawGenerator& generator) {
    const std::uint64_t bits = generator.next();
    const double first = (static_cast<double>(bits & 0xffffffffULL) + 0.5) * 0x1.0p-32;
    const double second = (static_cast<double>(bits >> 32) + 0.5) * 0x1.0p-32;
    return (first + second - 1) * 2.449489742783178;
}

// The seed of one completion, so that any completion can be drawn again.
std::uint64_t completionSeed(std::uint64_t seed, int draw) {
    std::uint64_t z = seed * 0xd1342543de82ef95ULL +
                      (static_cast<std::uint64_t>(draw) + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A number the completions keep and read as evidence: not one still open.
bool isTyped(const ValueCell& cell) {
    return cell.state() == CellState::Number && !isOpenCell(cell);
}

double clampRating(double value) {
    return std::clamp(value, lowestRating, highestRating);
}

class CompletionModel {
public:
    explicit CompletionModel(const Decision& decision)
        : decision_(decision),
          count_(static_cast<int>(decision.alternatives.size())),
          weights_(decision.weights()),
          questions_(openQuestions(decision)) {
        alternativeOf_.fill(-1);
        for (int a = 0; a < count_; ++a) {
            alternativeOf_[decision.alternatives[a].entry] = a;
        }
        const ScoringTerms terms(decision);
        StrategyScores scores;
        terms.scoreAll(weights_.data(), scores);
        base_ = scores[static_cast<int>(Strategy::Total)];
        slotOf_.assign(decision.criteria.size(), -1);
        for (std::size_t q = 0; q < questions_.size(); ++q) {
            countedShares(q, [this](int a, double share) { base_[a] -= share; });
            const OpenQuestion& question = questions_[q];
            if (slotOf_[question.criterion] < 0) {
                slotOf_[question.criterion] = static_cast<int>(drawn_.size());
                drawn_.push_back(question.criterion);
            }
        }
        for (const int c : drawn_) {
            latents_.push_back(latentsOf(decision.criteria[c]));
        }
        values_.resize(drawn_.size() * count_);
        rounded_.resize(values_.size());
    }

    const Decision& decision() const { return decision_; }
    int count() const { return count_; }
    const std::vector<OpenQuestion>& questions() const { return questions_; }
    const std::vector<double>& weights() const { return weights_; }

    // What a note counts in the comparisons strategy.
    double noteShare(double note, double weight) const {
        return count_ > 1 ? comparisonShare(note, weight, count_ - 1) : 0.0;
    }

    // One completion: the answer of each question (a pair's answer is the
    // note of its first alternative; the other gets the rest of the 9 points).
    void draw(std::uint64_t seed, std::vector<double>& answers) {
        DrawGenerator generator(seed);
        for (std::size_t slot = 0; slot < drawn_.size(); ++slot) {
            double* values = values_.data() + (slot * count_);
            double* rounded = rounded_.data() + (slot * count_);
            for (int a = 0; a < count_; ++a) {
                const Latent& latent = latents_[slot][a];
                const double step = latent.spread * normalDraw(generator);
                switch (latent.bound) {
                    case Bound::None:
                        values[a] = latent.mean + step;
                        break;
                    case Bound::AtLeast:
                        values[a] = latent.mean + std::fabs(step);
                        break;
                    case Bound::AtMost:
                        values[a] = latent.mean - std::fabs(step);
                        break;
                }
                rounded[a] = std::round(values[a]);
            }
        }
        answers.resize(questions_.size());
        for (std::size_t q = 0; q < questions_.size(); ++q) {
            const OpenQuestion& question = questions_[q];
            const std::size_t slot = slotOf_[question.criterion];
            const double* values = values_.data() + (slot * count_);
            switch (question.page) {
                case Page::Ratings:
                    answers[q] = clampRating(values[question.alternative]);
                    break;
                case Page::Comparisons:
                    answers[q] = std::clamp(
                        (pairPoints + values[question.alternative] - values[question.other]) / 2 +
                            noteSpread * noteNoise(generator),
                        0.0, pairPoints);
                    break;
                default: {
                    const double* rounded = rounded_.data() + (slot * count_);
                    const double own = rounded[question.alternative];
                    int above = 0;
                    for (int b = 0; b < count_; ++b) {
                        above += rounded[b] > own;
                    }
                    answers[q] = 1 + above;
                    break;
                }
            }
        }
    }

    // What a run counts for the open cells of question q, through
    // `add(alternative, share)`: emptyCellValue for an empty cell, the number
    // of a cell that holds one but is still open.
    template <typename Add>
    void countedShares(std::size_t q, Add add) const {
        const OpenQuestion& question = questions_[q];
        const double weight = weights_[question.criterion];
        const DecisionCriterion& criterion = decision_.criteria[question.criterion];
        const int entry = decision_.alternatives[question.alternative].entry;
        switch (question.page) {
            case Page::Ratings:
                add(question.alternative,
                    ratingShare(criterion.ratings[entry].counted().value_or(0), weight));
                break;
            case Page::Comparisons: {
                const PairCells& pair = decision_.pairCells[question.pair];
                if (isOpenCell(pair.leftNote())) {
                    add(question.alternative,
                        noteShare(pair.leftNote().counted().value_or(0), weight));
                }
                if (isOpenCell(pair.rightNote())) {
                    add(question.other, noteShare(pair.rightNote().counted().value_or(0), weight));
                }
                break;
            }
            default: {
                const auto rank = criterion.ranks[entry].counted();
                add(question.alternative, rank ? rankingShare(rankTerm(*rank), weight) : 0.0);
                break;
            }
        }
    }

    // What the answer of question q adds to each alternative's total, over
    // the document's own cells, through `add(alternative, share)`.
    template <typename Add>
    void contribute(std::size_t q, double answer, Add add) const {
        const OpenQuestion& question = questions_[q];
        const double weight = weights_[question.criterion];
        switch (question.page) {
            case Page::Ratings:
                add(question.alternative, ratingShare(answer, weight));
                break;
            case Page::Comparisons: {
                const PairCells& pair = decision_.pairCells[question.pair];
                if (isOpenCell(pair.leftNote())) {
                    add(question.alternative, noteShare(answer, weight));
                }
                if (isOpenCell(pair.rightNote())) {
                    add(question.other, noteShare(pairPoints - answer, weight));
                }
                break;
            }
            default:
                add(question.alternative, rankingShare(rankTerm(answer), weight));
                break;
        }
    }

    // The totals of one completion.
    void score(const std::vector<double>& answers, double* totals) const {
        std::copy(base_.begin(), base_.end(), totals);
        for (std::size_t q = 0; q < questions_.size(); ++q) {
            contribute(q, answers[q], [totals](int a, double share) { totals[a] += share; });
        }
    }

    int alternativeOf(int entry) const { return alternativeOf_[entry]; }

private:
    // The values the user has in mind on one criterion, before any draw.
    std::vector<Latent> latentsOf(const DecisionCriterion& criterion) const {
        std::vector<Latent> latents(count_);
        double sum = 0;
        int rated = 0;
        for (int a = 0; a < count_; ++a) {
            const ValueCell& rating = criterion.ratings[decision_.alternatives[a].entry];
            if (isTyped(rating)) {
                sum += rating.number();
                ++rated;
            }
        }
        const double unratedMean = rated > 0 ? sum / rated : latents[0].mean;
        for (int a = 0; a < count_; ++a) {
            const ValueCell& rating = criterion.ratings[decision_.alternatives[a].entry];
            Latent& latent = latents[a];
            if (isTyped(rating)) {
                latent.mean = rating.number();
                latent.spread = ratedSpread;
                latent.bound = rating.number() >= highestRating  ? Bound::AtLeast
                               : rating.number() <= lowestRating ? Bound::AtMost
                                                                 : Bound::None;
            } else {
                latent.mean = unratedMean;
            }
        }
        // Typed pair notes move each value towards what they say of it
        // against the other's value: one step of a normal update, from the
        // values before it, so that the order of the pairs does not matter.
        // A 9-0 split says "at least 9 apart".
        const std::vector<Latent> before = latents;
        std::vector<double> precision(count_), weighted(count_);
        for (int a = 0; a < count_; ++a) {
            precision[a] = 1 / (before[a].spread * before[a].spread);
            weighted[a] = before[a].mean * precision[a];
        }
        bool moved = false;
        for (const PairCells& pair : decision_.pairsOf(criterion)) {
            const ValueCell left = pair.leftNote();
            const ValueCell right = pair.rightNote();
            const int a = alternativeOf_[pair.left];
            const int b = alternativeOf_[pair.right];
            if (a < 0 || b < 0 || !isTyped(left) || !isTyped(right)) {
                continue;
            }
            double difference = left.number() - right.number();
            const double prior = before[a].mean - before[b].mean;
            if (std::fabs(difference) >= pairPoints) {
                difference =
                    difference > 0 ? std::max(pairPoints, prior) : std::min(-pairPoints, prior);
            }
            const auto pull = [&](int own, int against, double gap) {
                const double variance =
                    before[against].spread * before[against].spread + noteSpread * noteSpread;
                precision[own] += 1 / variance;
                weighted[own] += (before[against].mean + gap) / variance;
            };
            pull(a, b, difference);
            pull(b, a, -difference);
            moved = true;
        }
        if (moved) {
            for (int a = 0; a < count_; ++a) {
                latents[a].mean = weighted[a] / precision[a];
                latents[a].spread = std::sqrt(1 / precision[a]);
            }
        }
        return latents;
    }

    const Decision& decision_;
    int count_;
    std::vector<double> weights_;
    std::vector<OpenQuestion> questions_;
    std::array<int, alternativeRows> alternativeOf_{};
    Scores base_;                               // the totals without the open cells
    std::vector<int> drawn_;                    // the criteria with open questions
    std::vector<int> slotOf_;                   // by criterion: its place in drawn_, or -1
    std::vector<std::vector<Latent>> latents_;  // by slot, then alternative
    std::vector<double> values_;                // one completion's values, by slot
    std::vector<double> rounded_;
};

int drawCountFor(const CertaintySettings& settings, std::size_t questions, int count) {
    if (settings.draws > 0) {
        return settings.draws;
    }
    const double work = static_cast<double>(questions) + count;
    return static_cast<int>(
        std::clamp(drawBudget / std::max(work, 1.0), double(fewestDraws), double(mostDraws)));
}

// The completions of the first pass: every total, who comes first in each,
// and the answers' sums for the bins.
struct Completions {
    int draws = 0;
    std::vector<double> totals;  // [draw][alternative]
    std::vector<int> first;      // [draw]: the first of those level at the top
    std::vector<double> firstShares;
    std::vector<double> answerSums, answerSquares;  // [question]
};

Completions drawCompletions(CompletionModel& model, std::uint64_t seed, int draws) {
    Completions completions;
    const int count = model.count();
    const std::size_t questions = model.questions().size();
    completions.draws = draws;
    completions.totals.resize(static_cast<std::size_t>(draws) * count);
    completions.first.resize(draws);
    completions.firstShares.assign(count, 0.0);
    completions.answerSums.assign(questions, 0.0);
    completions.answerSquares.assign(questions, 0.0);
    std::vector<double> answers;
    for (int d = 0; d < draws; ++d) {
        model.draw(completionSeed(seed, d), answers);
        double* totals = completions.totals.data() + (static_cast<std::size_t>(d) * count);
        model.score(answers, totals);
        for (std::size_t q = 0; q < questions; ++q) {
            completions.answerSums[q] += answers[q];
            completions.answerSquares[q] += answers[q] * answers[q];
        }
        if (count == 0) {
            continue;
        }
        const double top = *std::max_element(totals, totals + count);
        const int level = static_cast<int>(std::count(totals, totals + count, top));
        completions.first[d] = static_cast<int>(std::find(totals, totals + count, top) - totals);
        for (int a = 0; a < count; ++a) {
            if (totals[a] == top) {
                completions.firstShares[a] += 1.0 / level;
            }
        }
    }
    return completions;
}

// The leader, its share and the contenders.
void findLeader(const Completions& completions, int count, Certainty& result) {
    result.draws = completions.draws;
    if (count == 0) {
        return;
    }
    const std::vector<double>& shares = completions.firstShares;
    result.leader =
        static_cast<int>(std::max_element(shares.begin(), shares.end()) - shares.begin());
    result.certainty = shares[result.leader] / completions.draws;
    for (int a = 0; a < count; ++a) {
        if (shares[a] > 0) {
            result.contenders.push_back({a, shares[a] / completions.draws});
        }
    }
    std::stable_sort(result.contenders.begin(), result.contenders.end(),
                     [](const Contender& a, const Contender& b) { return a.share > b.share; });
}

// Half the smallest step one answer can move a total by: totals closer than
// that are level as far as any answer can tell.
double levelDistance(const CompletionModel& model) {
    const Decision& decision = model.decision();
    const int count = model.count();
    double step = INFINITY;
    const auto consider = [&step](double value) {
        if (value > 0) {
            step = std::min(step, value);
        }
    };
    for (std::size_t page = 0; page < valuePages.size(); ++page) {
        for (const int c : decision.blockOrder[page]) {
            const double weight = model.weights()[c];
            switch (valuePages[page]) {
                case Page::Ratings:
                    consider(ratingShare(1, weight));
                    break;
                case Page::Comparisons:
                    consider(model.noteShare(1, weight));
                    break;
                default:
                    if (count > 1) {
                        consider(rankingShare(rankTerm(count - 1) - rankTerm(count), weight));
                    }
                    break;
            }
        }
    }
    return std::isfinite(step) ? step / 2 : 0;
}

// The share of the normal law below z.
double normalShare(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

double normalQuantile(double share) {
    double low = -10, high = 10;
    for (int k = 0; k < 100; ++k) {
        const double middle = (low + high) / 2;
        (normalShare(middle) < share ? low : high) = middle;
    }
    return (low + high) / 2;
}

double entropy(const std::uint32_t* counts, int classes) {
    double total = 0;
    for (int k = 0; k < classes; ++k) {
        total += counts[k];
    }
    if (total == 0) {
        return 0;
    }
    double sum = 0;
    for (int k = 0; k < classes; ++k) {
        if (counts[k] > 0) {
            const double p = counts[k] / total;
            sum -= p * std::log(p);
        }
    }
    return sum;
}

// The second and third passes: the same completions drawn again, each
// question's answers binned against who came first and the leader's margin,
// for the next question, then once more for the answers still needed.
void chooseQuestion(CompletionModel& model, const Completions& completions,
                    const CertaintySettings& settings, Certainty& result) {
    const int count = model.count();
    const std::size_t questions = model.questions().size();
    const int draws = completions.draws;
    // The classes of the leaders: the first contenders, then all others.
    std::vector<int> classOf(count, 0);
    const int tracked =
        std::min<int>(trackedContenders, static_cast<int>(result.contenders.size()));
    std::fill(classOf.begin(), classOf.end(), tracked);
    for (int k = 0; k < tracked; ++k) {
        classOf[result.contenders[k].alternative] = k;
    }
    const int classes = tracked + 1;
    // The leader's margin over the best other in each completion.
    std::vector<double> margins(draws);
    double marginSum = 0;
    for (int d = 0; d < draws; ++d) {
        const double* totals = completions.totals.data() + (static_cast<std::size_t>(d) * count);
        double best = -INFINITY;
        for (int a = 0; a < count; ++a) {
            if (a != result.leader) {
                best = std::max(best, totals[a]);
            }
        }
        margins[d] = totals[result.leader] - best;
        marginSum += margins[d];
    }
    const double marginMean = marginSum / draws;
    std::vector<std::array<double, answerBins - 1>> edges(questions);
    for (std::size_t q = 0; q < questions; ++q) {
        const double mean = completions.answerSums[q] / draws;
        const double variance = std::max(completions.answerSquares[q] / draws - mean * mean, 0.0);
        const double spread = std::sqrt(variance);
        edges[q] = {mean - quartile * spread, mean, mean + quartile * spread};
    }
    std::vector<std::uint32_t> counts(questions * answerBins * classes);
    std::vector<double> marginSums(questions * answerBins);
    std::vector<double> answers;
    for (int d = 0; d < draws; ++d) {
        model.draw(completionSeed(settings.seed, d), answers);
        const int leaderClass = classOf[completions.first[d]];
        const double margin = margins[d];
        for (std::size_t q = 0; q < questions; ++q) {
            const auto& edge = edges[q];
            const double x = answers[q];
            const int bin = (x >= edge[0]) + (x >= edge[1]) + (x >= edge[2]);
            const std::size_t cell = q * answerBins + static_cast<std::size_t>(bin);
            ++counts[cell * classes + leaderClass];
            marginSums[cell] += margin;
        }
    }
    // The question whose answer tells most about the leader (its mutual
    // information with the leader's class); the margin's spread it explains
    // breaks ties and gives the answers still needed.
    // A question whose cells add nothing to any contender's total can only
    // look informative by the draws' chance: it is no candidate while
    // another one is.
    const auto touchesContender = [&](const OpenQuestion& question) {
        return classOf[question.alternative] < tracked ||
               (question.other >= 0 && classOf[question.other] < tracked);
    };
    const bool anyTouches =
        std::any_of(model.questions().begin(), model.questions().end(), touchesContender);
    std::vector<double> explained(questions);
    std::size_t best = 0;
    double bestGain = -1, bestExplained = -1;
    for (std::size_t q = 0; q < questions; ++q) {
        std::vector<std::uint32_t> overall(classes);
        double conditional = 0;
        double between = 0;
        for (int bin = 0; bin < answerBins; ++bin) {
            const std::uint32_t* binCounts = counts.data() + ((q * answerBins + bin) * classes);
            const double inBin = std::accumulate(binCounts, binCounts + classes, 0.0);
            for (int k = 0; k < classes; ++k) {
                overall[k] += binCounts[k];
            }
            if (inBin > 0) {
                conditional += inBin / draws * entropy(binCounts, classes);
                const double binMean = marginSums[q * answerBins + bin] / inBin;
                between += inBin / draws * (binMean - marginMean) * (binMean - marginMean);
            }
        }
        const double gain = std::max(entropy(overall.data(), classes) - conditional, 0.0);
        explained[q] = between;
        if (anyTouches && !touchesContender(model.questions()[q])) {
            continue;
        }
        if (gain > bestGain + 1e-12 || (gain > bestGain - 1e-12 && between > bestExplained)) {
            best = q;
            bestGain = gain;
            bestExplained = between;
        }
    }
    result.next = model.questions()[best];
    // The answers still needed. Each completion stands in turn for the
    // truth: the questions that explain most of the leader's margin are
    // answered from it one by one, largest first, each moving the margin by
    // the mean of its answer's bin, and the margin left unexplained is taken
    // as normal; that completion needs the answers after which the margin
    // stands the target's quantile from zero. The estimate is the median.
    std::vector<std::size_t> order;
    for (std::size_t q = 0; q < questions; ++q) {
        if (explained[q] > 0) {
            order.push_back(q);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&explained](std::size_t a, std::size_t b) {
        return explained[a] > explained[b];
    });
    order.resize(std::min(order.size(), estimatedQuestions));
    const std::size_t steps = order.size();
    if (steps == 0) {
        result.remaining = static_cast<int>(questions);
        return;
    }
    std::vector<double> moved(static_cast<std::size_t>(draws) * steps);
    std::vector<double> unexplained(steps);
    for (int d = 0; d < draws; ++d) {
        model.draw(completionSeed(settings.seed, d), answers);
        double* movedHere = moved.data() + static_cast<std::size_t>(d) * steps;
        double shift = 0;
        for (std::size_t i = 0; i < steps; ++i) {
            const std::size_t q = order[i];
            const auto& edge = edges[q];
            const double x = answers[q];
            const int bin = (x >= edge[0]) + (x >= edge[1]) + (x >= edge[2]);
            const std::size_t cell = q * answerBins + static_cast<std::size_t>(bin);
            std::uint32_t inBin = 0;
            for (int k = 0; k < classes; ++k) {
                inBin += counts[cell * classes + k];
            }
            shift += marginSums[cell] / inBin - marginMean;
            movedHere[i] = shift;
            const double left = margins[d] - marginMean - shift;
            unexplained[i] += left * left;
        }
    }
    // The figure tells how far the leader is from the target if it is the
    // winner: the completions in which it is first stand for the truth, and
    // the margin must stand on its side of zero. (Read on either side, a
    // weak leader's margin, reliably below zero when another is first, said
    // one answer was enough while nobody was near the target.)
    const double wanted = normalQuantile(std::min(settings.target, 1 - 1e-9));
    std::vector<int> needed;
    for (int d = 0; d < draws; ++d) {
        if (margins[d] <= 0) {
            continue;
        }
        const double* movedHere = moved.data() + static_cast<std::size_t>(d) * steps;
        int answers = static_cast<int>(questions);
        for (std::size_t i = 0; i < steps; ++i) {
            const double spread = std::sqrt(unexplained[i] / draws);
            if (marginMean + movedHere[i] >= wanted * spread) {
                answers = static_cast<int>(i) + 1;
                break;
            }
        }
        needed.push_back(answers);
    }
    if (needed.empty()) {
        result.remaining = static_cast<int>(questions);
        return;
    }
    const auto middle = needed.begin() + static_cast<std::ptrdiff_t>(needed.size() / 2);
    std::nth_element(needed.begin(), middle, needed.end());
    result.remaining = std::max(*middle, 1);
}

// The criterion on which two alternatives differ most over the
// completions, or -1 when none tells them apart.
int separatingCriterion(CompletionModel& model, const CertaintySettings& settings, int draws,
                        int first, int second) {
    const Decision& decision = model.decision();
    const int count = model.count();
    const ScoringTerms terms(decision);
    std::vector<double> known(decision.criteria.size());
    for (std::size_t page = 0; page < valuePages.size(); ++page) {
        const auto strategy = static_cast<Strategy>(page);
        const std::vector<double>& pageTerms = terms.terms(strategy);
        const std::vector<int>& criteria = terms.criteria(strategy);
        for (std::size_t block = 0; block < criteria.size(); ++block) {
            const int c = criteria[block];
            const double weight = model.weights()[c];
            known[c] += terms.share(strategy, pageTerms[block * count + first], weight) -
                        terms.share(strategy, pageTerms[block * count + second], weight);
        }
    }
    // The open cells counted as a run counts them are in `known`: taken out
    // again, as the draws put their answers in their place.
    const std::vector<OpenQuestion>& questions = model.questions();
    std::vector<double> sums(decision.criteria.size());
    std::vector<double> differences;
    std::vector<double> answers;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        double& value = known[questions[q].criterion];
        model.countedShares(q, [&](int a, double share) {
            value -= a == first ? share : a == second ? -share : 0.0;
        });
    }
    for (int d = 0; d < draws; ++d) {
        model.draw(completionSeed(settings.seed, d), answers);
        differences = known;
        for (std::size_t q = 0; q < questions.size(); ++q) {
            double& value = differences[questions[q].criterion];
            model.contribute(q, answers[q], [&](int a, double share) {
                value += a == first ? share : a == second ? -share : 0.0;
            });
        }
        for (std::size_t c = 0; c < sums.size(); ++c) {
            sums[c] += std::fabs(differences[c]);
        }
    }
    int criterion = -1;
    double largest = 0;
    for (std::size_t c = 0; c < sums.size(); ++c) {
        if (sums[c] > largest * (1 + 1e-12) + 1e-300) {
            largest = sums[c];
            criterion = static_cast<int>(c);
        }
    }
    return criterion;
}

Certainty assess(const Decision& decision, const CertaintySettings& settings, bool whole) {
    CompletionModel model(decision);
    Certainty result;
    result.target = settings.target;
    result.open = static_cast<int>(model.questions().size());
    const int draws = model.questions().empty()
                          ? 1
                          : drawCountFor(settings, model.questions().size(), model.count());
    const Completions completions = drawCompletions(model, settings.seed, draws);
    findLeader(completions, model.count(), result);
    if (model.questions().empty() || model.count() == 0) {
        result.status = CertaintyStatus::Complete;
        result.remaining = 0;
        return result;
    }
    if (result.certainty >= settings.target) {
        result.status = CertaintyStatus::Certain;
        result.remaining = 0;
        return result;
    }
    result.status = CertaintyStatus::Ask;
    if (!whole) {
        return result;
    }
    // Too close to tell: the runner-up within half a step of the leader in
    // most completions, which no answer can then part.
    const int count = model.count();
    int runnerUp = -1;
    for (const Contender& contender : result.contenders) {
        if (contender.alternative != result.leader) {
            runnerUp = contender.alternative;
            break;
        }
    }
    if (runnerUp >= 0) {
        const double distance = levelDistance(model);
        int level = 0;
        for (int d = 0; d < draws; ++d) {
            const double* totals =
                completions.totals.data() + (static_cast<std::size_t>(d) * count);
            level += std::fabs(totals[result.leader] - totals[runnerUp]) <= distance;
        }
        if (level * 2 >= draws) {
            result.status = CertaintyStatus::Tie;
            result.tiedWith = runnerUp;
            result.separatingCriterion =
                separatingCriterion(model, settings, draws, result.leader, runnerUp);
            return result;
        }
    }
    chooseQuestion(model, completions, settings, result);
    return result;
}

}  // namespace

std::vector<OpenQuestion> openQuestions(const Decision& decision) {
    std::array<int, alternativeRows> alternativeOf{};
    alternativeOf.fill(-1);
    for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
        alternativeOf[decision.alternatives[a].entry] = static_cast<int>(a);
    }
    std::vector<OpenQuestion> questions;
    for (const int c : decision.blockOrder[0]) {
        for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
            if (isOpenCell(decision.criteria[c].ratings[decision.alternatives[a].entry])) {
                questions.push_back({Page::Ratings, c, static_cast<int>(a)});
            }
        }
    }
    for (const int c : decision.blockOrder[1]) {
        const DecisionCriterion& criterion = decision.criteria[c];
        for (std::size_t k = 0; k < criterion.pairs.count; ++k) {
            const std::size_t at = criterion.pairs.first + k;
            const PairCells& pair = decision.pairCells[at];
            const int left = alternativeOf[pair.left];
            const int right = alternativeOf[pair.right];
            if (left >= 0 && right >= 0 &&
                (isOpenCell(pair.leftNote()) || isOpenCell(pair.rightNote()))) {
                questions.push_back({Page::Comparisons, c, left, right, at});
            }
        }
    }
    for (const int c : decision.blockOrder[2]) {
        for (std::size_t a = 0; a < decision.alternatives.size(); ++a) {
            if (isOpenCell(decision.criteria[c].ranks[decision.alternatives[a].entry])) {
                questions.push_back({Page::Ranks, c, static_cast<int>(a)});
            }
        }
    }
    return questions;
}

Certainty assessCertainty(const Decision& decision, const CertaintySettings& settings) {
    return assess(decision, settings, true);
}

Certainty winnerCertainty(const Decision& decision, const CertaintySettings& settings) {
    return assess(decision, settings, false);
}

}  // namespace valembra
