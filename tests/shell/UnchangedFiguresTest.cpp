// Every figure the headless runs give, compared byte for byte with what the
// program gave before the run stopped writing its "1" into the empty cells:
// the listing, the JSON with its analysis, the CSV, the robustness draws and
// the group, on the examples and on documents with many empty cells. The
// expected files in figures/ were written once by that program; a change in
// them is a change of the figures, not of their format.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "support/SparseDocuments.h"
#include "support/TempFolder.h"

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

}  // namespace

TEST(UnchangedFigures, EveryHeadlessFigureIsTheOneKept) {
    Documents documents;
    for (const auto& [name, runs] : allRuns(documents)) {
        SCOPED_TRACE(name);
        const std::string expected = readFile(std::string(VALEMBRA_FIGURES) + "/" + name + ".txt");
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(figuresOf(runs) == expected) << "the figures of " << name << " changed";
    }
}
