/*
 * Reads the robustness options one at a time into a RobustnessRequest, checks them as a set, then
 * draws the figures and prints them. readRobustnessOption can judge a single option and its value;
 * what depends on the other options waits for robustnessRequestMistake, because --draws may come
 * before --robustness. figuresOfRun then hands the collected settings to the engine, and
 * printRobustness shows its figures as a table.
 */
#include "cli/RobustnessOptions.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "core/NumberText.h"
#include "presentation/RobustnessTable.h"

namespace valembra {

namespace {

// The number must fill the whole text: "12x" stops at the x and is refused, as are an empty text,
// a leading space or "+", and a number too large for the type of `value`.
bool readWhole(const std::string& text, auto& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// The limit is spelled out in the sentence, while the check uses largestDrawCount; the two must
// change together, along with the help.
std::string drawsMistake(const std::string& value) {
    return "--draws attend un nombre de tirages de 1 à 10 000 000 : « " + value + " ».";
}

}  // namespace

// True means that the option was one of these, not that it was right: a mistake also returns true,
// so the caller has to look at `mistake` as well.
bool readRobustnessOption(const std::vector<std::string>& arguments, std::size_t& at,
                          RobustnessRequest& request, std::string& mistake) {
    const std::string& option = arguments[at];
    // --robustness is not recorded in `given`, so repeating it is harmless.
    if (option == "--robustness") {
        request.asked = true;
        return true;
    }
    const std::vector<std::string> withValue = {"--draws", "--seed", "--coefficients"};
    const bool takesValue =
        std::find(withValue.begin(), withValue.end(), option) != withValue.end();
    if (!takesValue && option != "--ratings-noise") {
        return false;
    }
    if (std::find(request.given.begin(), request.given.end(), option) != request.given.end()) {
        mistake = option + " ne se donne qu'une fois.";
        return true;
    }
    // Recorded before the value is read, in the order of the command line, so that
    // robustnessRequestMistake can name the first of these options.
    request.given.push_back(option);
    RobustnessSettings& settings = request.settings;
    if (!takesValue) {
        settings.ratingsNoise = true;
        return true;
    }
    // The option is the last word, so there is no value to read. Otherwise the next word is taken
    // whatever it is: in "--draws --seed", "--seed" is read as the number of draws and refused.
    if (at + 1 == arguments.size()) {
        mistake = option + (option == "--draws"  ? " attend un nombre de tirages."
                            : option == "--seed" ? " attend un entier."
                                                 : " attend libres ou autour:P.");
        return true;
    }
    // `at` ends on the value, the last word used: with --draws at 3 and its number at 4, it is
    // left at 4.
    const std::string& value = arguments[++at];
    if (option == "--draws") {
        int draws = 0;
        if (!readWhole(value, draws) || draws < 1 || draws > largestDrawCount) {
            mistake = drawsMistake(value);
        }
        settings.draws = draws;
    } else if (option == "--seed") {
        if (!readWhole(value, settings.seed)) {
            mistake = "--seed attend un entier de 0 à 18446744073709551615 : « " + value + " ».";
        }
    } else if (value == "libres") {
        settings.spread = CoefficientSpread::Free;
    } else {
        // "autour:" is 7 characters long, so "autour:20" leaves "20" to parseDecimal. Any other
        // beginning gives no number and ends in the same message as a bad percentage.
        const auto percent =
            value.starts_with("autour:") ? parseDecimal(value.substr(7)) : std::nullopt;
        if (!percent || !(*percent >= 0 && *percent <= 100)) {
            mistake = "--coefficients attend libres ou autour:P, P de 0 à 100 : « " + value + " ».";
        } else {
            // The spread and its percentage are set together, once the percentage is known to lie
            // between 0 and 100.
            settings.spread = CoefficientSpread::AroundDocument;
            settings.spreadPercent = *percent;
        }
    }
    return true;
}

// An empty text means the options agree. --draws without --robustness is reported under its own
// name, and --robustness without --evaluate under that of --robustness.
std::string robustnessRequestMistake(const RobustnessRequest& request, bool evaluate) {
    if (!request.asked && !request.given.empty()) {
        return request.given.front() + " ne s'emploie qu'avec --robustness.";
    }
    if (request.asked && !evaluate) {
        return "--robustness ne s'emploie qu'avec --evaluate.";
    }
    return {};
}

std::string robustnessUsage() {
    return "  --robustness        avec --evaluate : tire des coefficients (et, avec\n"
           "                      --ratings-noise, des notes) au hasard et dit, pour\n"
           "                      chaque stratégie et le total, la part des tirages où\n"
           "                      chaque choix prend chaque place ; en JSON, un objet\n"
           "                      \"robustness\" : \"draws\", \"seed\", \"mode\" et, par\n"
           "                      stratégie, \"acceptability\", \"centralCoefficients\",\n"
           "                      \"confidence\", \"pairwiseWinning\".\n"
           "  --draws N           avec --robustness : N tirages (10 000 par défaut,\n"
           "                      jusqu'à 10 000 000).\n"
           "  --seed S            avec --robustness : la graine des tirages (1 par\n"
           "                      défaut) ; la même graine donne les mêmes chiffres.\n"
           "  --coefficients libres|autour:P\n"
           "                      avec --robustness : coefficients libres (de même\n"
           "                      somme que ceux du document, par défaut) ou chacun à\n"
           "                      P % près du sien (P de 0 à 100).\n"
           "  --ratings-noise     avec --robustness : chaque note tirée à 1 près,\n"
           "                      entre 0 et 9.\n";
}

RobustnessFigures figuresOfRun(const RobustnessRequest& request, const Decision& decision,
                               const std::vector<double>& weights) {
    return *drawRobustness(decision, weights, request.settings);
}

void printRobustness(const RobustnessFigures& figures, const RegionalSettings& settings,
                     std::ostream& out) {
    // The blank line parts the table from what was written before it; the table covers
    // Strategy::Total alone.
    out << '\n'
        << robustnessText(robustnessTable(figures, Strategy::Total, settings.decimalSeparator));
}

}  // namespace valembra
