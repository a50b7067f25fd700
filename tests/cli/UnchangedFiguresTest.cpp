// Every figure the headless runs give, compared byte for byte with what the
// program gave before the run stopped writing its "1" into the empty cells:
// the listing, the JSON with its analysis, the CSV, the robustness draws and
// the group, on the examples and on documents with many empty cells. The
// expected files in figures/ were written once by that program; a change in
// them is a change of the figures, not of their format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "support/SparseDocuments.h"
#include "support/TempFolder.h"

using namespace valembra;

using namespace sparse_documents;

namespace {

// An output too large to keep as it is (the JSON of 60 alternatives and their
// pairs) is kept as its length and a digest of its bytes (64-bit FNV-1a).
std::string kept(const std::string& output) {
    constexpr std::size_t largestKept = 100'000;
    if (output.size() <= largestKept) {
        return output;
    }
    std::uint64_t digest = 14695981039346656037u;
    for (const char c : output) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    std::ostringstream text;
    text << output.size() << " octets, empreinte " << std::hex << digest;
    return text.str();
}

// The runs over one document file, each headed by its arguments, then what
// it wrote on each stream and its status.
std::string figuresOf(const std::vector<std::vector<std::string>>& runs) {
    std::string figures;
    for (const std::vector<std::string>& arguments : runs) {
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            runCommand(parseCommandLine(arguments), RegionalSettings::french(), out, err);
        figures += "===";
        for (const std::string& argument : arguments) {
            figures += " " + argument.substr(argument.rfind('/') + 1);
        }
        figures += "\n" + kept(out.str()) + "\n--- " + std::to_string(status) + "\n" + err.str();
    }
    return figures;
}

std::vector<std::vector<std::string>> documentRuns(const std::string& path) {
    return {
        {"--evaluate", path},
        {"--evaluate", path, "--json"},
        {"--evaluate", path, "--csv"},
        {"--evaluate", path, "--json", "--robustness", "--draws", "1500", "--seed", "7",
         "--ratings-noise"},
        {"--evaluate", path, "--robustness", "--draws", "800", "--coefficients", "autour:30"},
    };
}

struct Documents {
    TempFolder folder;
    std::vector<std::pair<std::string, std::string>> files;  // figures' name, path

    void add(const std::string& name, const std::string& vmb) {
        const std::string path = folder.file(name + ".vmb");
        writeFile(path, vmb);
        files.emplace_back(name, path);
    }
};

const char* const examples[] = {"Voiture", "Demenagement", "Fournisseur", "OffreEmploi"};

// The documents, and the groups of them, whose figures are kept.
std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> allRuns(
    Documents& documents) {
    for (const char* example : examples) {
        documents.files.emplace_back(example,
                                     std::string(VALEMBRA_EXAMPLES) + "/" + example + ".vmb");
    }
    const std::string car = readFile(std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb");
    documents.add("VoitureTrous", withValuesEmptied(car, 3, 1));
    documents.add("Moitie", laidOut(halfEmpty()));
    documents.add("Vide", laidOut(allEmpty()));
    documents.add("Large", laidOut(wide()));
    documents.add("Bizarre", oddRows());
    Shape other = halfEmpty();
    other.seed = 12;
    other.emptyOneIn = 3;
    documents.add("bruno", laidOut(other));
    other.emptyOneIn = 1;
    documents.add("carla", laidOut(other));

    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> runs;
    for (const auto& [name, path] : documents.files) {
        runs.emplace_back(name, documentRuns(path));
        if (name == "Moitie") {
            // An empty coefficient given on the command line, and one left empty.
            runs.back().second.push_back({"--evaluate", path, "--coefficient", "Confort=4"});
        }
    }
    const std::string moitie = documents.folder.file("Moitie.vmb");
    const std::string bruno = documents.folder.file("bruno.vmb");
    const std::string carla = documents.folder.file("carla.vmb");
    runs.emplace_back("Groupe", std::vector<std::vector<std::string>>{
                                    {"--group", moitie, bruno, carla, "--json"},
                                    {"--group", moitie, bruno, carla, "--weight", "bruno=2"},
                                    {"--group", moitie, carla, "--json"},
                                });
    const std::string car0 = std::string(VALEMBRA_EXAMPLES) + "/Voiture.vmb";
    const std::string carHoles = documents.folder.file("VoitureTrous.vmb");
    runs.emplace_back("GroupeVoiture", std::vector<std::vector<std::string>>{
                                           {"--group", car0, carHoles, "--json"},
                                           {"--group", car0, carHoles},
                                       });
    return runs;
}

// A document drawn from seeds, as a file edited by hand may hold it: names
// that repeat, coefficients and values of every kind, and rows dropped,
// doubled or moved, titles that name nobody. The names and the rows come
// from `shapeSeed`, the values from `valueSeed`, so that documents of one
// shape and other values make a group.
std::string drawnDocument(std::uint32_t shapeSeed, std::uint32_t valueSeed) {
    std::mt19937 shape(shapeSeed);
    std::mt19937 values(valueSeed);
    const auto pick = [](std::mt19937& random, const std::vector<std::string>& among) {
        return among[random() % among.size()];
    };
    // The files are written in their own encoding, "Été" among the names.
    const std::vector<std::string> alternativeNames = {
        "Lyon", "Nantes", "Brest", "Lyon", "Pau", "\xC9t\xE9", "Metz", "Nice", "Albi"};
    const std::vector<std::string> criterionNames = {"Prix", "Calme", "Prix", "Vue", "Trajet"};
    const std::vector<std::string> coefficients = {"",    "1",  "2",   "3",  "0",
                                                   "2,5", "-1", "abc", "1E9"};
    const std::vector<std::string> valueTexts = {"",  "",    "0", "1",  "3",   "5",    "7",
                                                 "9", "2,5", "x", "-3", "1E9", "1e-9", "12"};
    std::vector<std::string> alternatives;
    for (std::uint32_t k = 0, count = 2 + shape() % 6; k < count; ++k) {
        alternatives.push_back(pick(shape, alternativeNames));
    }
    std::vector<std::string> criteria;
    for (std::uint32_t k = 0, count = 1 + shape() % 4; k < count; ++k) {
        criteria.push_back(pick(shape, criterionNames));
    }
    VmbText vmb;
    for (const std::string& name : alternatives) {
        vmb.line("VMB", {name});
    }
    for (const std::string& name : criteria) {
        vmb.line("CTR", {name, pick(values, coefficients)});
    }
    // An item row is dropped, doubled or kept; a title may name nobody.
    const auto items = [&](const std::string& tag, const std::vector<std::string>& texts,
                           int valueCount) {
        for (const std::string& criterion : criteria) {
            const std::string title = shape() % 8 == 0 ? "Personne" : criterion;
            vmb.line(tag, tag == "CMP" ? std::vector<std::string>{title, "////////", "////////"}
                                       : std::vector<std::string>{title, "////////////"});
            for (const std::string& text : texts) {
                const std::uint32_t fate = shape() % 12;
                for (std::uint32_t copy = 0; copy < (fate == 0   ? 0u
                                                     : fate == 1 ? 2u
                                                                 : 1u);
                     ++copy) {
                    std::vector<std::string> cells = {indent + text};
                    for (int v = 0; v < valueCount; ++v) {
                        cells.push_back(pick(values, valueTexts));
                    }
                    vmb.line(tag, cells);
                }
            }
        }
    };
    std::vector<std::string> pairs;
    for (std::size_t a = 0; a < alternatives.size(); ++a) {
        for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
            // One pair in ten is written the other way round.
            pairs.push_back(shape() % 10 == 0 ? alternatives[b] + " / " + alternatives[a]
                                              : alternatives[a] + " / " + alternatives[b]);
        }
    }
    items("NTN", alternatives, 1);
    items("CMP", pairs, 2);
    items("CLT", alternatives, 1);
    if (shape() % 2 == 0) {
        vmb.line("NTE", {"Au hasard " + std::to_string(shapeSeed)});
    }
    return vmb.text();
}

// Where the figures of a run go when VALEMBRA_KEEP_FIGURES names a folder:
// how the expected files were written, and how they are written again when
// a change of the figures is meant.
void keepWhenAsked(const std::string& name, const std::string& figures) {
    if (const char* folder = std::getenv("VALEMBRA_KEEP_FIGURES")) {
        writeFile(std::string(folder) + "/" + name + ".txt", figures);
    }
}

}  // namespace

TEST(UnchangedFigures, TheFiguresOfDrawnDocumentsAreTheOnesKept) {
    Documents documents;
    std::vector<std::vector<std::string>> runs;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        const std::string name = "hasard" + std::to_string(seed);
        documents.add(name, drawnDocument(seed, seed + 100));
        const std::string path = documents.files.back().second;
        runs.push_back({"--evaluate", path});
        runs.push_back({"--evaluate", path, "--json"});
        runs.push_back({"--evaluate", path, "--csv"});
        runs.push_back({"--evaluate", path, "--json", "--robustness", "--draws", "200", "--seed",
                        "3", "--ratings-noise"});
    }
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        std::vector<std::string> group = {"--group"};
        for (std::uint32_t member = 0; member < 3; ++member) {
            const std::string name = "membre" + std::to_string(seed) + "-" + std::to_string(member);
            documents.add(name, drawnDocument(seed, 200 + 10 * seed + member));
            group.push_back(documents.files.back().second);
        }
        runs.push_back(group);
        group.push_back("--json");
        runs.push_back(group);
    }
    const std::string figures = figuresOf(runs);
    keepWhenAsked("Hasard", figures);
    const std::string expected = readFile(std::string(VALEMBRA_FIGURES) + "/Hasard.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(figures == expected) << "the figures of the drawn documents changed";
}

TEST(UnchangedFigures, EveryHeadlessFigureIsTheOneKept) {
    Documents documents;
    for (const auto& [name, runs] : allRuns(documents)) {
        SCOPED_TRACE(name);
        const std::string expected = readFile(std::string(VALEMBRA_FIGURES) + "/" + name + ".txt");
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(figuresOf(runs) == expected) << "the figures of " << name << " changed";
    }
}
