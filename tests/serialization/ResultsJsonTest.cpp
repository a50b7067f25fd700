/*
 * Checks the JSON written for a run, down to the spelling of texts and numbers, the empty and
 * missing values, the counts of cells and the warnings. Some tests fill an evaluation and its
 * analysis by hand and compare the output of resultsJson. Others lay out a document and take it
 * along two paths: runEvaluation followed by resultsJson, and readDecision followed by evaluate
 * and writeRunJson. Those two paths have to agree, the second one working from the decision
 * without a finished analysis.
 */
#include "serialization/ResultsJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/Analysis.h"
#include "engine/LaidOutDocument.h"
#include "presentation/EvaluationRun.h"

using namespace valembra;

namespace {

// A run of one block with one entry named `name` scored `score`; the other
// blocks and the analysis are empty.
Evaluation oneEntry(const std::string& name, double score) {
    Evaluation evaluation;
    evaluation.title = "T";
    evaluation.blocks[0].heading = "H";
    evaluation.blocks[0].entries.push_back({1, name, score});
    return evaluation;
}

// The text the entry's name and score take in the output.
std::string entryOf(const std::string& json) {
    // Cuts from the entry's opening brace to the first closing brace after it, both included, so a
    // name used here must hold no closing brace. If the entry is not found, substr throws and the
    // test fails.
    const std::size_t start = json.find(R"({"number": 1, )");
    return json.substr(start, json.find('}', start) + 1 - start);
}

TEST(ResultsJson, TextsAndScoresAsTheOutputAlwaysSpelledThem) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string name;
        double score;
        std::string entry;
    };
    const Case cases[] = {
        {"Lyon", 109.83333333333333,
         R"({"number": 1, "name": "Lyon", "score": 109.83333333333333})"},
        {"a, b: c", 3.0, R"({"number": 1, "name": "a, b: c", "score": 3})"},
        {"\"q\" \\ /", 0.1, R"({"number": 1, "name": "\"q\" \\ /", "score": 0.10000000000000001})"},
        {"\t\n\r", -2.5, R"({"number": 1, "name": "\t\n\r", "score": -2.5})"},
        {"\b\f\x01\x1F\x7F", 1e21,
         "{\"number\": 1, \"name\": \"\\u0008\\u000c\\u0001\\u001f\x7F\", \"score\": 1e+21}"},
        {"été ✓ 𝄞", 1e-7, R"({"number": 1, "name": "été ✓ 𝄞", "score": 9.9999999999999995e-08})"},
        // Bytes of no valid UTF-8 sequence follow the program's one rule.
        {"a\xFF"
         "b\xC3",
         -0.0, "{\"number\": 1, \"name\": \"a\uFFFDb\uFFFD\", \"score\": -0}"},
        {"\xF4\x90\x80\x80", infinity,
         "{\"number\": 1, \"name\": \"\uFFFD\uFFFD\uFFFD\uFFFD\", \"score\": null}"},
        {"n", std::nan(""), R"({"number": 1, "name": "n", "score": null})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entryOf(resultsJson(oneEntry(c.name, c.score), RunAnalysis{})), c.entry);
    }
}

TEST(ResultsJson, AnEmptyRunIsOneObjectOnOneLine) {
    Evaluation evaluation;
    evaluation.title = "Titre";
    const char* headings[] = {"N", "C", "Cl", "T"};
    for (int b = 0; b < 4; ++b) {
        evaluation.blocks[b].heading = headings[b];
    }
    // Just the first block gets a stability result; the other three show what the defaults give, a
    // lead of "none" and null for the leader. The taus are not set either and come out as null.
    RunAnalysis analysis;
    analysis.stability[0].lead = Lead::Ahead;
    analysis.stability[0].leader = "A";
    // Only the lower end of the interval is given. The missing upper end writes null for both the
    // bound and its rival, so the keys stay the same for every criterion.
    analysis.stability[0].criteria.push_back({"P", 2, IntervalEnd{0.5, "B"}, std::nullopt});
    analysis.agreement.apart.push_back({"B", {1, 3, 2}});
    analysis.names[0] = "A";
    analysis.names[1] = "B";
    // The 0 and 1 are indices into the names set above, so the higher alternative is A and the
    // lower is B. Then come the two ratings, 5 and 4, and the two values, 2 and 7.
    analysis.contradictions.push_back({"P", {{ContradictionKind::Comparison, 0, 1, 5, 4, 2, 7}}});
    // The order is ratings, comparisons, ranks; the total 3 in the output is their sum, 2 + 0 + 1.
    analysis.emptyCells = {2, 0, 1};

    EXPECT_EQ(
        resultsJson(evaluation, analysis),
        R"({"title": "Titre", "blocks": [{"heading": "N", "entries": []}, )"
        R"({"heading": "C", "entries": []}, {"heading": "Cl", "entries": []}, )"
        R"({"heading": "T", "entries": []}], "analysis": {"stability": [)"
        R"({"heading": "N", "lead": "ahead", "leader": "A", "tiedWith": null, "criteria": [)"
        R"({"name": "P", "coefficient": 2, "low": 0.5, "lowRival": "B", "high": null, )"
        R"("highRival": null, "stableEverywhere": false}]}, )"
        R"({"heading": "C", "lead": "none", "leader": null, "tiedWith": null, "criteria": []}, )"
        R"({"heading": "Cl", "lead": "none", "leader": null, "tiedWith": null, "criteria": []}, )"
        R"({"heading": "T", "lead": "none", "leader": null, "tiedWith": null, "criteria": []}], )"
        R"("agreement": {"kendallTau": [)"
        R"({"strategies": ["Notations", "Comparaisons"], "tau": null}, )"
        R"({"strategies": ["Notations", "Comparaisons"], "tau": null}, )"
        R"({"strategies": ["Notations", "Comparaisons"], "tau": null}], )"
        R"("placesApart": [{"name": "B", "places": [1, 3, 2]}]}, )"
        R"("contradictions": [{"criterion": "P", "pairs": [{"kind": "comparison", )"
        R"("higher": "A", "lower": "B", "ratings": [5, 4], "values": [2, 7]}]}], )"
        R"("emptyCells": {"total": 3, "Notations": 2, "Comparaisons": 0, "Classements": 1}}, )"
        R"("warnings": []})");
}

// The run's own object, scored from the values the run read, finds each
// criterion's contradictions as it writes them; it is the object of the
// run's steps and of the analysis that keeps them all, to the byte.
TEST(ResultsJson, TheRunsObjectIsTheObjectOfItsAnalysis) {
    using namespace testing_documents;
    // The names hold a quote, a backslash, control characters and accented letters, so a
    // difference in escaping between the two paths would show.
    Document document = withInputs({"A \"1\"", "B\\\x01", "\xC3\xA9t\xC3\xA9", "D\x1F"},
                                   {{"Prix", "1,5"}, {"Calme\t", "2"}, {"Vue", "-0,25"}});
    // Eight ratings, among them an empty one, a minus zero and a very large one. The formulas
    // below pick them modulo 8, which keeps the index in range and spreads them unevenly over
    // criteria and alternatives, so that ratings contradict each other.
    const std::string ratings[] = {"9", "-0", "2,5", "1e17", "0,1", "7", "", "3"};
    layOut(
        document, [&](int c, int a) { return ratings[(3 * c + a) % 8]; },
        [&](int c, int a, int b) {
            return std::pair<std::string, std::string>(ratings[(c + a + 2 * b) % 8],
                                                       ratings[(5 + c + b) % 8]);
        },
        [&](int c, int a) { return ratings[(7 * c + 5 * a + 1) % 8]; });
    // The title "Essai" is part of the output, so both paths must be given the same one.
    const RunResults shown = runEvaluation(document, "Essai", RegionalSettings::french());
    const std::string kept = resultsJson(shown.evaluation, shown.analysis);
    const Decision decision = readDecision(document);
    const Evaluation evaluation = evaluate(decision, document.comments, "Essai");
    std::ostringstream run;
    writeRunJson(run, evaluation, decision);

    EXPECT_EQ(run.str(), kept);
    // Without these two checks the comparison above could pass with both lists of contradictions
    // empty. The name of B also shows its backslash and control character escaped inside a
    // contradiction.
    EXPECT_NE(kept.find(R"("higher": "B\\\u0001")"), std::string::npos);
    EXPECT_NE(kept.find(R"("ratings": [)"), std::string::npos);
}

// The headless run and the window's run count the same empty cells, and
// neither writes into them.
TEST(ResultsJson, EmptyCellsCountedAsTheWindowsRunCountsThem) {
    using namespace testing_documents;
    // Builds a new document on each call, so that one run cannot change what another reads. It
    // leaves eight cells empty: one rating, the comparisons of the first alternative with two
    // others under the first criterion, at two cells each, and the three ranks of the second
    // criterion.
    auto document = [] {
        Document written = withInputs({"A", "B", "C"}, {{"Prix", "2"}, {"Vue", "1"}});
        layOut(
            written, [](int c, int a) { return c == 1 && a == 2 ? "" : "5"; },
            [](int c, int a, int) {
                return c == 0 && a == 0 ? std::pair<std::string, std::string>("", "")
                                        : std::pair<std::string, std::string>("4", "5");
            },
            [](int c, int a) { return c == 0 ? std::to_string(a + 1) : ""; });
        return written;
    };
    Document headless = document();
    const Decision decision = readDecision(headless);
    const Evaluation evaluation = evaluate(decision, headless.comments, "Essai");
    std::ostringstream json;
    writeRunJson(json, evaluation, decision);
    EXPECT_NE(json.str().find(R"("contradictions": [)"), std::string::npos);
    EXPECT_NE(json.str().find(R"("emptyCells": {"total": 8, "Notations": 1, "Comparaisons": 4, )"
                              R"("Classements": 3}}, "warnings": []})"),
              std::string::npos)
        << json.str();

    Document shown = document();
    const RunResults results = runEvaluation(shown, "Essai", RegionalSettings::french());
    EXPECT_EQ(results.analysis.emptyCells, decision.emptyCells);
    // Row 8 is the rating left empty, the third alternative under the second criterion: each
    // criterion takes four rows, one ahead of its three ratings. It must still be empty after the
    // run.
    EXPECT_EQ(shown.ratings.cell(2, 8), "");
    EXPECT_EQ(json.str().find("proposedCells"), std::string::npos);

    // Proposals are counted beside them, and only where there are some.
    Document proposed = document();
    const Table& ranks = proposed.ranks;
    // The first criterion ranks its alternatives 1, 2 and 3, so two cells are marked; the second
    // has none to match. The marks are kept apart from the ranks, so the count of empty ranks
    // stays 3.
    for (int row = 1; row < ranks.storedRowCount(); ++row) {
        if (ranks.cell(2, row) == "2" || ranks.cell(2, row) == "3") {
            proposed.proposedRanks.set(2, row, true);
        }
    }
    // The decision is read after the marks are set, because the JSON takes its counts from the
    // decision.
    const Decision withProposals = readDecision(proposed);
    std::ostringstream proposedJson;
    writeRunJson(proposedJson, evaluate(withProposals, proposed.comments, "Essai"), withProposals);
    EXPECT_NE(proposedJson.str().find(
                  R"("Classements": 3}, "proposedCells": {"total": 2, "Comparaisons": 0, )"
                  R"("Classements": 2}}, "warnings": []})"),
              std::string::npos)
        << proposedJson.str();
}

}  // namespace

TEST(ResultsJson, WarningsNameTheAlternativesLeftOut) {
    Evaluation evaluation = oneEntry("A", 1);
    // The list of warnings is written even when it is empty, so a reader can count on the key.
    EXPECT_NE(resultsJson(evaluation, RunAnalysis{}).find(R"(}, "warnings": []})"),
              std::string::npos);
    evaluation.warnings.push_back({RunWarningKind::AlternativesLeftOut,
                                   "Le choix « D\x1b[1m\x07 » (ligne 61) n'est pas évalué.",
                                   {{61, "D\x1b[1m\x07"}}});
    const std::string json = resultsJson(evaluation, RunAnalysis{});
    EXPECT_NE(json.find(R"(}, "warnings": [{"kind": "alternativesLeftOut", )"
                        R"("text": "Le choix « D\u001b[1m\u0007 » (ligne 61) n'est pas évalué.", )"
                        R"("alternatives": [{"row": 61, "name": "D\u001b[1m\u0007"}]}]})"),
              std::string::npos)
        << json;
}
