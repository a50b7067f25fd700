// --ask: its mistakes, the JSON object and the French sentences, and the
// document left as it was.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

// A failed save is recorded without ending the test, and the path is returned all the same.
std::string save(const Document& document, const TempFolder& folder, const std::string& name) {
    const std::string path = folder.path() + "/" + name;
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return path;
}

// Three cars rated on two criteria, their pairs and ranks all open; the
// second's name holds a quote, a backslash and a control character, which
// the JSON must escape and the terminal must not receive raw.
const std::string oddName = "Break \"diesel\" \\ 2\x01";

// Only the ratings are filled in. With two criteria and three cars, that leaves six pairs and six
// ranks open.
std::string saveOpenCars(const TempFolder& folder, const ItemValue& ratings) {
    Document document = withInputs({"Citadine", oddName, "SUV"}, {{"Prix", "3"}, {"Confort", "2"}});
    layOut(document, ratings, noNotes(), noValues());
    return save(document, folder, "Voitures.vmb");
}

// The three close: no answer yet settles them.
std::string saveOpenCars(const TempFolder& folder) {
    // Prix gets 5, 6, 5 and Confort 6, 5, 6. Weighted by 3 and 2, the cars come to 27, 28 and 27,
    // so the open cells can still change the leader.
    return saveOpenCars(
        folder, [](int c, int a) { return std::to_string(c == 0 ? 5 + a % 2 : 6 - a % 2); });
}

// Two cars alike in every cell and a third far behind, whose rank on Prix is
// the only open cell.
std::string saveLevelCars(const TempFolder& folder) {
    // The index a == 2 is C: it is rated 1 against 6 for the others, and its rank is the one left
    // empty.
    Document document = withInputs({"A", "B", "C"}, {{"Prix", "1"}});
    layOut(
        document, [](int, int a) { return a == 2 ? "1" : "6"; },
        [](int, int, int b) {
            // Against C a car is noted 8 to 1; A against B is 4.5 on both sides, so the
            // comparisons do not separate them either.
            return b == 2 ? std::pair<std::string, std::string>("8", "1")
                          : std::pair<std::string, std::string>("4.5", "4.5");
        },
        [](int, int a) { return a == 2 ? std::string() : std::string("1"); });
    return save(document, folder, "Egalite.vmb");
}

// Read in binary so that the comparison covers the exact bytes, with no line-end conversion. A
// file that cannot be opened gives an empty string.
std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// The document exists and is readable, so status 2 can only come from the arguments. Standard
// output must stay empty, which keeps an error out of whatever reads the results.
TEST(AskCommand, MistakesAreToldInFrenchWithStatusTwo) {
    TempFolder folder;
    const std::string path = saveOpenCars(folder);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The messages are fragments looked for within the error text. The refused percentages cover a
    // value below 50, one above 100, a trailing percent sign and a word that a number parser might
    // accept.
    const std::vector<Case> cases = {
        {{"--ask"}, "--ask attend un nom de fichier."},
        {{"--ask", path, "--ask", path}, "--ask ne prend qu'un fichier."},
        {{"--evaluate", path, "--target", "90"}, "--target ne s'emploie qu'avec --ask."},
        {{"--ask", path, "--target"}, "--target attend un pourcentage de 50 à 100."},
        {{"--ask", path, "--target", "30"}, "--target attend un pourcentage de 50 à 100 : « 30 »."},
        {{"--ask", path, "--target", "100,5"}, "« 100,5 »"},
        {{"--ask", path, "--target", "95%"}, "« 95% »"},
        {{"--ask", path, "--target", "nan"}, "« nan »"},
        {{"--ask", path, "--target", "90", "--target", "95"}, "--target ne se donne qu'une fois."},
        {{"--ask", path, "--evaluate", path}, "--ask ne s'emploie ni avec --evaluate"},
        {{"--ask", path, "--csv"}, "--csv ne s'emploie qu'avec --evaluate."},
        {{"--ask", path, "--robustness"}, "--robustness ne s'emploie qu'avec --evaluate."},
        {{"--ask", path, "--coefficient", "Prix=2"}, "--coefficient ne s'emploie qu'avec"},
        {{"--ask", path, "autre.vmb"}, "argument inconnu : autre.vmb"},
    };
    for (const Case& c : cases) {
        const Output output = run(c.arguments);
        EXPECT_EQ(output.status, 2) << c.message;
        EXPECT_EQ(output.out, "") << c.message;
        EXPECT_TRUE(output.err.starts_with("valembra : ")) << output.err;
        EXPECT_NE(output.err.find(c.message), std::string::npos) << output.err;
    }
}

// Status 1 tells an unreadable file apart from a mistake in the arguments, which gives 2.
TEST(AskCommand, AFileThatCannotBeReadIsTold) {
    TempFolder folder;
    const Output output = run({"--ask", folder.path() + "/absent.vmb"});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.out, "");
    EXPECT_NE(output.err.find("valembra : "), std::string::npos);
}

TEST(AskCommand, JsonNamesTheNextQuestionWithTheNamesAsTyped) {
    TempFolder folder;
    const std::string path = saveOpenCars(folder);
    // Both the bytes and the modification time are kept: equal bytes alone would not show a file
    // that was written again with the same content.
    const std::string before = bytes(path);
    const auto modified = std::filesystem::last_write_time(path);
    const Output output = run({"--ask", path, "--json", "--target", "99,5"});
    ASSERT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), modified);
    ASSERT_TRUE(output.out.ends_with("}\n"));
    rapidjson::Document json;
    json.Parse(output.out.c_str());
    ASSERT_FALSE(json.HasParseError()) << output.out;
    // The keys are collected in the order they were printed, so the comparison below fixes their
    // order as well as their names.
    std::vector<std::string> keys;
    for (const auto& member : json.GetObject()) {
        keys.emplace_back(member.name.GetString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"leader", "certainty", "target", "open", "status",
                                              "next", "remaining", "contenders"}));
    // "99,5" was typed as a percentage with a decimal comma; the JSON gives it as a fraction.
    EXPECT_DOUBLE_EQ(json["target"].GetDouble(), 0.995);
    // Two criteria with three pairs each, plus two criteria with three ranks each: 12 open cells.
    EXPECT_EQ(json["open"].GetInt(), 2 * 3 + 2 * 3);
    ASSERT_STREQ(json["status"].GetString(), "ask") << output.out;
    // A certainty still under the target goes with the "ask" status; at least one more answer is
    // then expected.
    EXPECT_LT(json["certainty"].GetDouble(), 0.995);
    EXPECT_GE(json["remaining"].GetInt(), 1);
    const auto& next = json["next"];
    const std::string page = next["page"].GetString();
    // Parsing has undone the JSON escapes, so the odd name must come back exactly as it was typed,
    // control character included.
    const std::vector<std::string> names = {"Citadine", oddName, "SUV"};
    // Either kind of question is accepted, since the test does not fix which cell is the most
    // useful. A comparison names a pair and has no "alternative"; a ranking names one alternative.
    if (page == "Comparaisons") {
        ASSERT_EQ(next["pair"].Size(), 2u);
        EXPECT_NE(std::find(names.begin(), names.end(), next["pair"][0].GetString()), names.end());
        EXPECT_FALSE(next.HasMember("alternative"));
    } else {
        EXPECT_EQ(page, "Classements");
        EXPECT_NE(std::find(names.begin(), names.end(), next["alternative"].GetString()),
                  names.end());
    }
    EXPECT_TRUE(std::string(next["criterion"].GetString()) == "Prix" ||
                std::string(next["criterion"].GetString()) == "Confort");
    // The contenders' shares must add up to the whole, within the rounding of a floating sum, and
    // the first contender must be the leader.
    double shares = 0;
    for (const auto& contender : json["contenders"].GetArray()) {
        EXPECT_NE(std::find(names.begin(), names.end(), contender["name"].GetString()),
                  names.end());
        shares += contender["share"].GetDouble();
    }
    EXPECT_NEAR(shares, 1.0, 1e-9);
    EXPECT_STREQ(json["contenders"][0]["name"].GetString(), json["leader"].GetString());
}

TEST(AskCommand, TextSaysEachStatusInAFrenchSentence) {
    TempFolder folder;
    const std::string open = saveOpenCars(folder);
    const std::string level = saveLevelCars(folder);
    // A wins in every part, with ratings 7 to 3, notes 6 to 3 and rank 1 against 2, and no cell is
    // left empty.
    Document complete = withInputs({"A", "B"}, {{"Prix", "1"}});
    layOut(
        complete, [](int, int a) { return a == 0 ? "7" : "3"; },
        [](int, int, int) { return std::pair<std::string, std::string>("6", "3"); },
        [](int, int a) { return std::to_string(a + 1); });
    const std::string full = save(complete, folder, "Complet.vmb");

    const Output asking = run({"--ask", open, "--target", "99.5"});
    ASSERT_EQ(asking.status, 0) << asking.err;
    // A search anchored at the start is enough here, because the text of the question that follows
    // may vary. The target was typed with a point and is still shown with a comma.
    EXPECT_TRUE(std::regex_search(
        asking.out, std::regex("^Certitude que .+ reste premier : [0-9]{1,2} % — encore environ "
                               "[0-9]+ réponses? pour 99,5 %\nQuestion suivante : ")))
        << asking.out;
    // The control character of a name never reaches the terminal.
    EXPECT_EQ(asking.out.find('\x01'), std::string::npos);

    // saveOpenCars uses a fixed file name, so a second folder keeps the first document from being
    // overwritten.
    TempFolder other;
    // The third car is rated 8 against 3 on both criteria, a lead that the open cells can hardly
    // overturn.
    const std::string ahead =
        saveOpenCars(other, [](int, int a) { return std::string(a == 2 ? "8" : "3"); });
    const Output certain = run({"--ask", ahead});
    ASSERT_EQ(certain.status, 0) << certain.err;
    // This answer must match from its first to its last character, so a question added after it
    // would fail.
    EXPECT_TRUE(std::regex_match(
        certain.out, std::regex(".+ est premier dans [0-9]+ % des complétions : les cases encore "
                                "vides ne changeraient presque jamais le premier\\.\n")))
        << certain.out;

    // No target is given, so the 95 % in the expected sentence is the default.
    const Output tie = run({"--ask", level});
    ASSERT_EQ(tie.status, 0) << tie.err;
    // A and B are level, so either may be named first; the second form is checked by its beginning
    // only.
    EXPECT_TRUE(tie.out ==
                    "A et B sont trop proches : même avec toutes les cases remplies, la "
                    "certitude n'atteindrait pas 95 %. Aucun critère ne les sépare. Plus "
                    "aucune question n'est posée.\n" ||
                tie.out.starts_with("B et A sont trop proches"))
        << tie.out;

    EXPECT_EQ(run({"--ask", full}).out, "Aucune case n'est vide : A est premier.\n");
    // With nothing open, the certainty is exactly 1, there is no next question and the leader is
    // the only contender. The default target is written as 0.95.
    EXPECT_EQ(run({"--ask", full, "--json"}).out,
              "{\"leader\":\"A\",\"certainty\":1.0,\"target\":0.95,\"open\":0,\"status\":"
              "\"complete\",\"next\":null,\"remaining\":0,\"contenders\":[{\"name\":\"A\","
              "\"share\":1.0}]}\n");
}
