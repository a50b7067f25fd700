// An empty cell counts as a typed 1 for every reader of a run: the listing,
// the JSON with its analysis, the robustness draws and the simulation give
// the figures of the same document with a 1 typed into each cell the run
// counts, and the run leaves the document as it was.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "document/VmbFormat.h"
#include "engine/Robustness.h"
#include "engine/Simulation.h"
#include "presentation/ResultsListing.h"
#include "serialization/ResultsJson.h"
#include "support/SparseDocuments.h"

using namespace valembra;

using namespace sparse_documents;

namespace {

// The document with "1" typed where a run counts 1: the empty coefficient of
// each named criterion and every empty value cell of a row whose first
// column holds text, up to the last row but one. `typed` counts the cells of
// the derived pages so filled.
Document withOnesTyped(Document document, int& typed) {
    Table& criteria = document.criteria;
    for (int row = 1; row <= criteria.rowCount() - 2; ++row) {
        if (!criteria.cell(1, row).empty() && criteria.cell(2, row).empty()) {
            criteria.setCell(2, row, "1");
        }
    }
    typed = 0;
    for (Table* page : {&document.ratings, &document.comparisons, &document.ranks}) {
        const int lastColumn = page == &document.comparisons ? 3 : 2;
        for (int row = 1; row <= page->rowCount() - 2; ++row) {
            for (int column = 2; column <= lastColumn; ++column) {
                if (!page->cell(1, row).empty() && page->cell(column, row).empty()) {
                    page->setCell(column, row, "1");
                    ++typed;
                }
            }
        }
    }
    return document;
}

// Everything a run shows of a document, the empty cells' count left out.
struct Figures {
    std::vector<std::array<std::string, 3>> grid;
    std::string json;        // with the analysis and the robustness draws
    std::string simulation;  // one step with the first coefficient moved
    EmptyCellCounts emptyCells;
};

std::string withoutEmptyCells(const std::string& json) {
    static const std::regex count(R"("emptyCells": \{[^}]*\})");
    return std::regex_replace(json, count, "");
}

Figures figuresOf(const Document& document) {
    Figures figures;
    const RegionalSettings settings = RegionalSettings::french();
    figures.grid = layoutResults(evaluate(document, "Essai"), settings).rows;

    const Decision decision = readDecision(document);
    const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
    figures.emptyCells = decision.emptyCells;
    RobustnessSettings draws;
    draws.draws = 300;
    draws.ratingsNoise = true;
    const auto robustness = drawRobustness(decision, decision.weights(), draws);
    std::ostringstream json;
    writeRunJson(json, evaluation, decision, robustness ? &*robustness : nullptr);
    figures.json = withoutEmptyCells(json.str());

    std::vector<double> coefficients = decision.weights();
    if (!coefficients.empty()) {
        coefficients[0] += 2.5;
    }
    const Simulation simulation(decision, decision.weights());
    const SimulationStep step = simulation.step(coefficients);
    Evaluation simulated;
    for (int s = 0; s < strategyCount; ++s) {
        simulated.blocks[s].heading = strategyHeading(static_cast<Strategy>(s));
        for (const RankedEntry& entry : step.ranked[s]) {
            simulated.blocks[s].entries.push_back({entry.number, entry.name, entry.score});
        }
    }
    figures.simulation = withoutEmptyCells(resultsJson(simulated, step.analysis));
    for (const auto& ranked : step.ranked) {
        for (const RankedEntry& entry : ranked) {
            figures.simulation += " " + std::to_string(entry.placeChange);
        }
    }
    return figures;
}

}  // namespace

TEST(EmptyAsOne, EveryFigureIsThatOfTheOnesTyped) {
    struct Case {
        std::string what;
        std::string vmb;
        bool laidOut;  // the typing fills no row the run leaves out
    };
    std::vector<Case> cases = {
        {"nothing answered", laidOut(allEmpty()), true},
        {"62 alternatives, names repeated", laidOut(wide()), false},
        {"odd rows", oddRows(), false},
    };
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Shape shape = halfEmpty();
        shape.seed = seed;
        shape.emptyOneIn = 1 + static_cast<int>(seed % 4);
        cases.push_back({"half empty, seed " + std::to_string(seed), laidOut(shape), true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document document = readVmb(c.vmb);
        int typed = 0;
        const Document ones = withOnesTyped(document, typed);
        ASSERT_GT(typed, 0);
        const std::string bytes = writeVmb(document);

        const Figures counted = figuresOf(document);
        const Figures typedOnes = figuresOf(ones);

        EXPECT_EQ(counted.grid, typedOnes.grid);
        EXPECT_TRUE(counted.json == typedOnes.json);
        EXPECT_TRUE(counted.simulation == typedOnes.simulation);
        EXPECT_EQ(typedOnes.emptyCells, EmptyCellCounts{});
        if (c.laidOut) {
            EXPECT_EQ(counted.emptyCells.total(), typed);
        }
        EXPECT_EQ(writeVmb(document), bytes);
    }
}
