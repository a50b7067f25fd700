// The robustness options of a headless evaluation: their mistakes, the
// table printed after the grid and the "robustness" member of the JSON object.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CommandOutput.h"
#include "document/VmbFile.h"
#include "engine/LaidOutDocument.h"
#include "support/TempFolder.h"

using namespace valembra;
using namespace command_output;

using namespace testing_documents;

namespace {

// A = (1, 0, 1), B = (0, 1, 0) on three criteria of coefficient 1, ranks
// and notes left as they are laid out.
std::string saveTwoCars(const TempFolder& folder) {
    Document document = withInputs({"A", "B"}, {{"Prix", "1"}, {"Confort", "1"}, {"Coffre", "1"}});
    // Criterion 1 is Confort, the one on which B has 1 and A has 0; on the other two it is the
    // reverse. With equal coefficients A therefore leads 2 to 1, and B wins only when Confort
    // outweighs Prix and Coffre together.
    layOut(
        document,
        [](int c, int a) { return std::to_string(a == 0 ? (c == 1 ? 0 : 1) : (c == 1 ? 1 : 0)); },
        noNotes(), noValues());
    // The file name is fixed, so a second call with the same folder would save to the same path.
    const std::string path = folder.path() + "/Voitures.vmb";
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return path;
}

}  // namespace

TEST(RobustnessCommand, MistakesAreToldInFrenchWithStatusTwo) {
    TempFolder folder;
    const std::string path = saveTwoCars(folder);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Several values sit one step past a bound: 10000001 draws, a seed of 2^64 and a margin of
    // 101. Others show how strict the reading is: 1e3 is no number of draws, "Libres" fails on its
    // capital, and "autour" needs its percentage.
    const std::vector<Case> cases = {
        {{"--robustness"}, "--robustness ne s'emploie qu'avec --evaluate."},
        {{"--evaluate", path, "--draws", "5"}, "--draws ne s'emploie qu'avec --robustness."},
        {{"--evaluate", path, "--ratings-noise"},
         "--ratings-noise ne s'emploie qu'avec --robustness."},
        {{"--evaluate", path, "--robustness", "--draws", "0"},
         "--draws attend un nombre de tirages de 1 à 10 000 000 : « 0 »."},
        {{"--evaluate", path, "--robustness", "--draws", "10000001"}, "« 10000001 »"},
        {{"--evaluate", path, "--robustness", "--draws", "1e3"}, "« 1e3 »"},
        {{"--evaluate", path, "--robustness", "--draws"}, "--draws attend un nombre de tirages."},
        {{"--evaluate", path, "--robustness", "--seed", "-1"},
         "--seed attend un entier de 0 à 18446744073709551615 : « -1 »."},
        {{"--evaluate", path, "--robustness", "--seed", "18446744073709551616"},
         "« 18446744073709551616 »"},
        {{"--evaluate", path, "--robustness", "--coefficients", "autour:101"},
         "--coefficients attend libres ou autour:P, P de 0 à 100 : « autour:101 »."},
        {{"--evaluate", path, "--robustness", "--coefficients", "autour"}, "« autour »"},
        {{"--evaluate", path, "--robustness", "--coefficients", "Libres"}, "« Libres »"},
        {{"--evaluate", path, "--robustness", "--seed", "1", "--seed", "2"},
         "--seed ne se donne qu'une fois."},
    };
    for (const Case& c : cases) {
        const Output output = run(c.arguments);
        EXPECT_EQ(output.status, 2) << c.message;
        EXPECT_EQ(output.out, "") << c.message;
        EXPECT_NE(output.err.find("valembra : "), std::string::npos) << output.err;
        // Some cases give the whole sentence and others just the quoted value, so the message is
        // searched for instead of compared.
        EXPECT_NE(output.err.find(c.message), std::string::npos) << output.err;
    }
}

TEST(RobustnessCommand, TextPrintsTheTableOfTheTotalAfterTheGrid) {
    TempFolder folder;
    const std::string path = saveTwoCars(folder);
    // The evaluation without the option serves as the reference: the robustness table may only be
    // added after it, never change it.
    const Output plain = run({"--evaluate", path});
    const Output output = run({"--evaluate", path, "--robustness", "--draws", "4000", "--seed", "7",
                               "--coefficients", "autour:20", "--ratings-noise"});
    ASSERT_EQ(output.status, 0) << output.err;
    // This has to hold before the next line cuts the output at that length, since the rest is read
    // as the table alone.
    ASSERT_EQ(output.out.substr(0, plain.out.size()), plain.out);
    std::istringstream lines(output.out.substr(plain.out.size()));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "");
    std::getline(lines, line);
    EXPECT_EQ(line,
              "Robustesse, Total des Stratégies\u00a0: 4\u00a0000\u00a0tirages, graine 7, "
              "coefficients à ±\u00a020\u00a0% près, notes à ±\u00a01 près");
    std::getline(lines, line);
    // Columns are separated by tabs, with one column for each possible rank: two cars, two ranks.
    EXPECT_EQ(line, "Choix\t1re\t2e\tConfiance");
    std::getline(lines, line);
    // Only the start of each row is checked, because the figures after it depend on the draws.
    EXPECT_TRUE(line.starts_with("A\t")) << line;
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("B\t")) << line;
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("A est premier dans ")) << line;
    // The same seed, the same text.
    EXPECT_EQ(run({"--evaluate", path, "--robustness", "--draws", "4000", "--seed", "7",
                   "--coefficients", "autour:20", "--ratings-noise"})
                  .out,
              output.out);
}

TEST(RobustnessCommand, JsonHoldsTheFiguresOfEveryBlock) {
    TempFolder folder;
    const std::string path = saveTwoCars(folder);
    const int draws = 20000;
    // Neither seed, mode nor noise is given, so the checks below also fix the defaults: seed 1,
    // "libres" and no noise on the ratings.
    const Output output =
        run({"--evaluate", path, "--robustness", "--draws", std::to_string(draws), "--json"});
    ASSERT_EQ(output.status, 0) << output.err;
    rapidjson::Document json;
    json.Parse(output.out.c_str());
    ASSERT_FALSE(json.HasParseError());
    // The robustness figures are added to the object of the plain evaluation, whose own members
    // must still be there.
    ASSERT_TRUE(json.HasMember("blocks") && json.HasMember("analysis"));
    const auto& robustness = json["robustness"];
    EXPECT_EQ(robustness["draws"].GetInt(), draws);
    EXPECT_EQ(robustness["seed"].GetUint64(), 1u);
    EXPECT_STREQ(robustness["mode"].GetString(), "libres");
    EXPECT_FALSE(robustness["ratingsNoise"].GetBool());
    const auto& blocks = robustness["blocks"];
    for (const char* heading : {"Stratégie des Notations", "Stratégie des Comparaisons",
                                "Stratégie des Classements", "Total des Stratégies"}) {
        ASSERT_TRUE(blocks.HasMember(heading)) << heading;
        const auto& block = blocks[heading];
        for (const char* member : {"alternatives", "acceptability", "firstPlaceHalfWidth",
                                   "centralCoefficients", "confidence", "pairwiseWinning"}) {
            // Looking up a missing member is an error in RapidJSON, so its presence is asserted
            // first. Each list has two entries, one for each car.
            ASSERT_TRUE(block.HasMember(member) && block[member].Size() == 2) << member;
        }
        // A car is not compared with itself, so the diagonal holds null.
        EXPECT_TRUE(block["pairwiseWinning"][0][0].IsNull());
    }
    // The ratings strategy is the known case: A first three times in four,
    // in the table's first row.
    const auto& ratings = blocks["Stratégie des Notations"];
    EXPECT_STREQ(ratings["alternatives"][0].GetString(), "A");
    const double share = ratings["acceptability"][0][0].GetDouble();
    // With free coefficients spread evenly over all shares, B is first when Confort takes more
    // than half, which happens one time in four. The margin is five standard errors, with 0.25 as
    // the largest variance a proportion can have: 5 * sqrt(0.25 / 20000), about 0.018.
    EXPECT_NEAR(share, 0.75, 5 * std::sqrt(0.25 / draws));
    const auto& central = ratings["centralCoefficients"][1];
    // Row 1 is B. Given that Confort has more than half, its mean share is 1/2 + 1/2 * 1/3 = 2/3;
    // dividing by 3 brings coefficients that add up to 3 back to shares. Only B's wins count here,
    // about 5000 draws, so the margin widens to about 0.035.
    EXPECT_NEAR(central["Confort"].GetDouble() / 3, 2.0 / 3,
                5 * 0.5 / std::sqrt((1 - share) * draws));
    // Without noise on the ratings, A wins every time at its own central coefficients, so its
    // confidence is exactly 1.
    EXPECT_EQ(ratings["confidence"][0].GetDouble(), 1);
    // With two cars, being first and beating the other are the same event, so both figures must
    // agree.
    EXPECT_DOUBLE_EQ(ratings["pairwiseWinning"][0][1].GetDouble(), share);
}

TEST(RobustnessCommand, UsageNamesTheOptions) {
    // The usage text is read directly, without running the command. The fragments include the
    // placeholders, so renaming a value in the help breaks this test too.
    for (const char* option : {"--robustness", "--draws N", "--seed S",
                               "--coefficients libres|autour:P", "--ratings-noise"}) {
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
    }
}
