// The headless group decision: its arguments, its mistakes and failures with
// their statuses, and the fields of its JSON object.
#include "cli/GroupCommand.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandOutput.h"
#include "document/VmbFile.h"
#include "engine/LaidOutDocument.h"
#include "support/TempFolder.h"

using namespace valembra;
using namespace command_output;

using namespace testing_documents;

namespace {

// A member's copy: three towns rated on one criterion.
std::string saveMember(const TempFolder& folder, const std::string& name,
                       std::vector<std::string> ratings,
                       std::vector<std::string> towns = {"Lyon", "Nantes", "Brest"}) {
    // Prix is the one criterion and has coefficient 1, so a member's rating of a town reaches the
    // ratings strategy without being mixed with another criterion.
    Document document = withInputs(towns, {{"Prix", "1"}});
    // The lambda ignores the criterion index and looks the rating up by town: {"9", "5", "1"}
    // gives Lyon 9, Nantes 5 and Brest 1. at() throws if a caller passes fewer ratings than towns.
    layOut(
        document, [&](int, int a) { return ratings.at(a); }, noNotes(), noValues());
    // The command names a member after its file, so the name given here is the one that --weight
    // and the expected output must use. It may hold a folder, as in dir1/anne, but no folder is
    // made here.
    const std::string path = folder.file(name + ".vmb");
    EXPECT_TRUE(saveVmbFile(document, path).ok());
    return path;
}

}  // namespace

// Both members are saved as valid files with the same towns, so a refusal can come only from the
// arguments. Status 2 marks a mistake in the arguments, against status 1 for members that cannot
// be read or compared.
TEST(GroupCommand, ArgumentMistakesGiveStatusTwo) {
    TempFolder folder;
    const std::string anne = saveMember(folder, "Anne", {"9", "5", "1"});
    const std::string paul = saveMember(folder, "Paul", {"1", "5", "9"});
    // Each case pairs the arguments with a fragment of its message, not the whole text. The
    // weights sit on both sides of the accepted range: -1 is below 0, and 1000,01, written with a
    // decimal comma, is just above 1000.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--group", anne}, "au moins deux documents"},
        {{"--group", anne, paul, "--weight", "Anne"}, "--weight attend NOM=VALEUR"},
        {{"--group", anne, paul, "--weight", "Anne=-1"}, "n'est pas un poids"},
        {{"--group", anne, paul, "--weight", "Anne=x"}, "n'est pas un poids"},
        // Past the window's bound the weighted sums lose their figures.
        {{"--group", anne, paul, "--weight", "Anne=1e308"},
         "« 1e308 » n'est pas un poids : un nombre de 0 à 1000 est attendu"},
        {{"--group", anne, paul, "--weight", "Paul=1000,01"}, "un nombre de 0 à 1000"},
        {{"--group", anne, paul, "--weight", "Paul=inf"}, "un nombre de 0 à 1000"},
        {{"--group", anne, paul, "--weight", "Anne=1", "--weight", "Anne=2"}, "plusieurs poids"},
        {{"--group", anne, paul, "--weight", "Léa=2"}, "aucun membre ne s'appelle « Léa »"},
        {{"--group", anne, folder.file("Paul.xlsx")}, "ne lit que des documents .vmb"},
        {{"--group", anne, paul, "--evaluate", anne}, "aucune autre action"},
        {{"--group", anne, paul, "--coefficient", "Prix=2"}, "--coefficient"},
        {{anne, paul, "--weight", "Anne=2"}, "--weight ne s'emploie qu'avec --group"},
    };
    for (const auto& [arguments, message] : cases) {
        const Output output = run(arguments);
        EXPECT_EQ(output.status, 2) << message;
        // A script that reads the standard output must find nothing there after a mistake, so the
        // message is looked for on the error output alone.
        EXPECT_EQ(output.out, "") << message;
        EXPECT_NE(output.err.find(message), std::string::npos) << output.err;
    }
}

TEST(GroupCommand, UnreadableOrMismatchedMembersGiveStatusOne) {
    TempFolder folder;
    const std::string anne = saveMember(folder, "Anne", {"9", "5", "1"});
    // Same number of towns, but the third is Rennes instead of Brest: the members are compared by
    // the names of their choices, not by how many there are. The message names Brest, the first
    // member's choice that the second lacks.
    const std::string other =
        saveMember(folder, "Paul", {"1", "5", "9"}, {"Lyon", "Nantes", "Rennes"});
    for (const auto& [arguments, message] :
         {std::pair<std::vector<std::string>, std::string>{
              {"--group", anne, folder.file("absent.vmb")}, "absent.vmb"},
          {{"--group", anne, other},
           "Le document de « Paul » n'a pas les mêmes choix que celui de « Anne » : « Brest »"}}) {
        const Output output = run(arguments);
        EXPECT_EQ(output.status, 1);
        EXPECT_EQ(output.out, "");
        EXPECT_NE(output.err.find(message), std::string::npos) << output.err;
    }
}

TEST(GroupCommand, JsonHoldsEveryFigure) {
    TempFolder folder;
    // The list is evaluated from left to right, so the three files are written before run()
    // starts. Zoé's weight of 0,5 makes the total weight 1 + 1 + 0.5 = 2.5; the other two keep the
    // default of 1.
    const Output output =
        run({"--group", saveMember(folder, "Anne", {"9", "5", "1"}),
             saveMember(folder, "Paul", {"1", "5", "9"}),
             saveMember(folder, "Zoé", {"7", "8", "1"}), "--weight", "Zoé=0,5", "--json"});
    ASSERT_EQ(output.status, 0) << output.err;
    rapidjson::Document json;
    json.Parse(output.out.c_str());
    ASSERT_FALSE(json.HasParseError()) << output.out;

    const auto& members = json["members"];
    // Members come in the order of the command line, which the indices below rely on. A wrong size
    // stops the test before an index goes past the end.
    ASSERT_EQ(members.Size(), 3u);
    EXPECT_STREQ(members[2]["name"].GetString(), "Zoé");
    // 0.5 has an exact binary form, so the weight can be compared without a tolerance.
    EXPECT_EQ(members[2]["weight"].GetDouble(), 0.5);
    EXPECT_STREQ(members[0]["leader"].GetString(), "Lyon");
    EXPECT_STREQ(members[1]["leader"].GetString(), "Brest");

    // Ratings, weighted: Lyon (9 + 1 + 3.5) / 2.5 = 5.4, Nantes 5.6, Brest 4.2.
    for (const char* way : {"meanOfResults", "combinedInputs"}) {
        // With a single criterion, averaging the members' scores and scoring their averaged
        // ratings come to the same figure, so one expectation serves both ways. Nantes leads
        // although neither Anne nor Paul puts it first: (5 + 5 + 4) / 2.5 = 5.6.
        const auto& blocks = json[way]["blocks"];
        ASSERT_EQ(blocks.Size(), 4u) << way;
        EXPECT_STREQ(blocks[0]["heading"].GetString(), "Stratégie des Notations");
        EXPECT_STREQ(blocks[0]["entries"][0]["name"].GetString(), "Nantes") << way;
        EXPECT_NEAR(blocks[0]["entries"][0]["score"].GetDouble(), 5.6, 1e-12) << way;
    }
    EXPECT_STREQ(json["meanOfResults"]["title"].GetString(), "Moyenne des résultats");
    EXPECT_STREQ(json["combinedInputs"]["title"].GetString(), "Avis combinés");

    // Only the types of these two are checked here; the text test below fixes a value of W and its
    // wording.
    EXPECT_TRUE(json["kendallW"].IsNumber());
    EXPECT_TRUE(json["agreement"].IsString());
    // Three members make three pairs. The first is Anne and Paul, whose ratings run in exactly
    // opposite orders, hence a tau of -1.
    ASSERT_EQ(json["pairwiseTau"].Size(), 3u);
    EXPECT_EQ(json["pairwiseTau"][0]["tau"].GetDouble(), -1.0);

    const auto& differences = json["differences"];
    EXPECT_EQ(differences["count"].GetInt(), 3);  // Nantes' rating differs too: 5, 5, 8
    // Lyon (9, 1, 7) and Brest (1, 9, 1) both spread over 8, Nantes (5, 5, 8) over 3. The widest
    // cell comes first, and of the two equal ones Lyon is expected, the earlier town.
    const auto& widest = differences["cells"][0];
    EXPECT_STREQ(widest["page"].GetString(), "Notations");
    EXPECT_STREQ(widest["criterion"].GetString(), "Prix");
    EXPECT_STREQ(widest["alternative"].GetString(), "Lyon");
    EXPECT_EQ(widest["spread"].GetDouble(), 8);
    EXPECT_EQ(widest["values"].Size(), 3u);

    // One entry for each member. A smallest weight may be null instead of a number, so a reader of
    // the JSON has to accept both.
    const auto& tipping = json["tippingMembers"];
    ASSERT_EQ(tipping.Size(), 3u);
    EXPECT_TRUE(tipping[0]["leavingOutChangesLeader"].IsBool());
    EXPECT_TRUE(tipping[0]["smallestWeight"].IsNumber() || tipping[0]["smallestWeight"].IsNull());
}

TEST(GroupCommand, TextListsTheFiguresInFrench) {
    TempFolder folder;
    // No weights are given, so both members count equally.
    const Output output = run({"--group", saveMember(folder, "Anne", {"9", "5", "1"}),
                               saveMember(folder, "Paul", {"1", "5", "9"})});
    ASSERT_EQ(output.status, 0) << output.err;
    // The fragments are searched anywhere in the output, so their order is not checked. Lyon,
    // Nantes and Brest each have ranks that add up to 4 (1 + 3, 2 + 2, 3 + 1), which makes W 0.
    // Both members rate Nantes 5, so two cells differ, not three.
    for (const char* line : {"Moyenne des résultats\n", "Avis combinés\n", "Total des Stratégies",
                             "W de Kendall 0,00 (accord faible)", "Anne et Paul : tau-b -1,00",
                             "Où les avis diffèrent : 2 cases diffèrent",
                             "Notations, Prix, Lyon\técart 8\tAnne 9 ; Paul 1"}) {
        EXPECT_NE(output.out.find(line), std::string::npos) << line << "\n" << output.out;
    }
    const Output help = run({"--help"});
    EXPECT_NE(help.out.find("--group A.vmb B.vmb"), std::string::npos);
    EXPECT_NE(help.out.find("--weight NOM=VALEUR"), std::string::npos);
}

// A name's controls would drive the terminal: the text shows them escaped.
TEST(GroupCommand, TextShowsTheControlsOfNamesEscaped) {
    TempFolder folder;
    // Both members need these same names, or the command would refuse them as having different
    // choices. The first name holds the escape sequence that clears a terminal, the second a bell
    // (byte 7).
    const std::vector<std::string> towns = {"Lyon\x1b[2J", "Nan\atès", "Brest"};
    const Output output = run({"--group", saveMember(folder, "Anne", {"9", "5", "1"}, towns),
                               saveMember(folder, "Paul", {"1", "5", "9"}, towns)});
    ASSERT_EQ(output.status, 0) << output.err;
    // Neither raw byte may appear anywhere in the text; the next two checks make sure that the
    // names are shown with a visible escape and not just stripped.
    EXPECT_EQ(output.out.find_first_of("\x1b\a"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("Lyon\\x1b[2J"), std::string::npos) << output.out;
    EXPECT_NE(output.out.find("Nan\\x07tès"), std::string::npos) << output.out;
}

TEST(GroupCommand, WeightsUpToTheWindowsBoundAreTaken) {
    TempFolder folder;
    // 1000 itself is accepted, so the bound is inclusive. The other weight is tiny, to show that a
    // ratio of a million to one keeps its figures.
    const Output output = run({"--group", saveMember(folder, "Anne", {"9", "5", "1"}),
                               saveMember(folder, "Paul", {"1", "5", "9"}), "--weight", "Paul=1000",
                               "--weight", "Anne=0,001", "--json"});
    ASSERT_EQ(output.status, 0) << output.err;
    rapidjson::Document json;
    json.Parse(output.out.c_str());
    ASSERT_FALSE(json.HasParseError()) << output.out;
    const auto& first = json["meanOfResults"]["blocks"][0]["entries"][0];
    EXPECT_STREQ(first["name"].GetString(), "Brest");
    // Brest has 1 from Anne and 9 from Paul: 9000.001 / 1000.001, about 8.999992. The tolerance of
    // 1e-9 is fine enough to notice if Anne's small weight were dropped, which would give exactly
    // 9.
    EXPECT_NEAR(first["score"].GetDouble(), (0.001 * 1 + 1000 * 9) / 1000.001, 1e-9);
}

// With every weight at 0 there is no group: a message and status 1, and
// no ranking of zeros on the output.
TEST(GroupCommand, EveryWeightAtZeroIsNoGroup) {
    TempFolder folder;
    const std::string anne = saveMember(folder, "Anne", {"9", "5", "1"});
    const std::string paul = saveMember(folder, "Paul", {"1", "5", "9"});
    // The empty list stands for the text output, the other for JSON; both must fail in the same
    // way.
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        std::vector<std::string> arguments = {"--group", anne,       paul,      "--weight",
                                              "Anne=0",  "--weight", "Paul=0,0"};
        arguments.insert(arguments.end(), format.begin(), format.end());
        const Output output = run(arguments);
        // Each 0 is a valid weight by itself, so this is not an argument mistake with status 2:
        // the failure comes from the weights taken together.
        EXPECT_EQ(output.status, 1);
        EXPECT_EQ(output.out, "");
        EXPECT_EQ(output.err,
                  "valembra : Tous les membres ont le poids 0 : il n'y a pas de groupe, donc ni "
                  "moyenne des résultats ni avis combinés. Donnez à un membre au moins un poids "
                  "au-dessus de 0.\n");
    }
}

// Files of the same name are told apart by their folders, in the output
// and in --weight; the same file given twice by a number.
TEST(GroupCommand, MembersOfTheSameFileNameAreToldApart) {
    TempFolder folder;
    // saveMember makes no folders, so these must exist before the two files are written.
    std::filesystem::create_directories(folder.file("dir1"));
    std::filesystem::create_directories(folder.file("dir2"));
    const std::string first = saveMember(folder, "dir1/anne", {"9", "5", "1"});
    const std::string second = saveMember(folder, "dir2/anne", {"1", "5", "9"});
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> names;  // in the JSON's members, or the message
    };
    // The second case gives one file twice, which folders cannot tell apart, so the repeat becomes
    // "anne (2)". In the third, both members carry their folder in their name, so plain "anne" no
    // longer matches either.
    const Case cases[] = {
        {{"--group", first, second, "--weight", "dir2/anne=3", "--json"},
         0,
         {"dir1/anne", "dir2/anne"}},
        {{"--group", first, first, "--json"}, 0, {"anne", "anne (2)"}},
        {{"--group", first, second, "--weight", "anne=3"},
         2,
         {"aucun membre ne s'appelle « anne » (le nom d'un membre est celui de son fichier, sans "
          ".vmb, précédé de ses dossiers quand deux fichiers portent le même nom)"}},
    };
    for (const Case& test : cases) {
        const Output output = run(test.arguments);
        ASSERT_EQ(output.status, test.status) << output.err;
        // A failed case has no JSON to parse; its single entry in names is a part of the message.
        if (test.status != 0) {
            EXPECT_NE(output.err.find(test.names.front()), std::string::npos) << output.err;
            continue;
        }
        rapidjson::Document json;
        json.Parse(output.out.c_str());
        ASSERT_FALSE(json.HasParseError()) << output.out;
        const auto& members = json["members"];
        ASSERT_EQ(members.Size(), test.names.size());
        for (rapidjson::SizeType m = 0; m < members.Size(); ++m) {
            // The right side is a std::string, so the characters are compared and not the
            // pointers.
            EXPECT_EQ(members[m]["name"].GetString(), test.names[m]);
        }
        EXPECT_STREQ(json["pairwiseTau"][0]["first"].GetString(), test.names[0].c_str());
    }
    // The weight went to the member in dir2.
    const Output weighted = run(cases[0].arguments);
    EXPECT_NE(weighted.out.find("\"name\":\"dir2/anne\",\"weight\":3.0"), std::string::npos)
        << weighted.out;
}
