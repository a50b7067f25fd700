#pragma once
// Documents with many empty cells, written as .vmb text line by line so that
// every odd row a file may hold can be put where it shows a fault: empty
// coefficients, empty ratings, notes and ranks, rows above the first title,
// titles and items that name nobody, repeated names, numbers out of bounds
// and texts that are no number. The same seed gives the same bytes on every
// machine: only the generator's raw output is used, never a distribution.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sparse_documents {

inline const std::string indent(10, ' ');

class VmbText {
public:
    void line(const std::string& tag, const std::vector<std::string>& cells) {
        text_ += tag;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            text_ += (k == 0 ? "" : "\t") + cells[k];
        }
        text_ += "\r\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A value cell's text: empty one time in `emptyOneIn`, otherwise a number
// from `low` to `high`.
class Values {
public:
    explicit Values(std::uint32_t seed) : random_(seed) {}

    std::string pick(int low, int high, int emptyOneIn) {
        if (emptyOneIn > 0 && random_() % static_cast<std::uint32_t>(emptyOneIn) == 0) {
            return {};
        }
        return std::to_string(
            low + static_cast<int>(random_() % static_cast<std::uint32_t>(high - low + 1)));
    }
    // A pair's notes, which share 9 points; either or both may be empty.
    std::vector<std::string> notes(int emptyOneIn) {
        const std::string left = pick(0, 9, emptyOneIn);
        std::string right = pick(0, 9, emptyOneIn);
        if (!left.empty() && !right.empty()) {
            right = std::to_string(9 - std::stoi(left));
        }
        return {left, right};
    }

private:
    std::mt19937 random_;
};

struct Shape {
    std::vector<std::string> alternatives;
    std::vector<std::pair<std::string, std::string>> criteria;  // name, coefficient text
    int emptyOneIn = 2;                                         // 0: no cell left empty
    std::uint32_t seed = 1;
    std::string question;
};

// The document laid out as the program lays out its pages: per criterion a
// title, then an item per alternative (the pairs of the first 60 on
// "Comparaisons" and "Classements", each of the pairs A above B).
inline std::string laidOut(const Shape& shape) {
    VmbText vmb;
    Values values(shape.seed);
    for (const std::string& name : shape.alternatives) {
        vmb.line("VMB", {name});
    }
    for (const auto& [name, coefficient] : shape.criteria) {
        vmb.line("CTR", {name, coefficient});
    }
    const std::size_t paired = std::min<std::size_t>(shape.alternatives.size(), 60);
    for (const auto& criterion : shape.criteria) {
        vmb.line("NTN", {criterion.first, "////////////"});
        for (const std::string& name : shape.alternatives) {
            vmb.line("NTN", {indent + name, values.pick(0, 9, shape.emptyOneIn)});
        }
    }
    for (const auto& criterion : shape.criteria) {
        vmb.line("CMP", {criterion.first, "////////", "////////"});
        for (std::size_t a = 0; a < paired; ++a) {
            for (std::size_t b = a + 1; b < paired; ++b) {
                std::vector<std::string> cells = {indent + shape.alternatives[a] + " / " +
                                                  shape.alternatives[b]};
                for (std::string& note : values.notes(shape.emptyOneIn)) {
                    cells.push_back(std::move(note));
                }
                vmb.line("CMP", cells);
            }
        }
    }
    for (const auto& criterion : shape.criteria) {
        vmb.line("CLT", {criterion.first, "////////////"});
        for (std::size_t a = 0; a < paired; ++a) {
            vmb.line("CLT", {indent + shape.alternatives[a],
                             values.pick(1, static_cast<int>(paired), shape.emptyOneIn)});
        }
    }
    if (!shape.question.empty()) {
        vmb.line("NTE", {shape.question});
    }
    return vmb.text();
}

inline std::vector<std::string> names(const std::string& stem, int count) {
    std::vector<std::string> named;
    for (int k = 1; k <= count; ++k) {
        named.push_back(stem + " " + std::to_string(k));
    }
    return named;
}

// Eight alternatives, six criteria, about half the cells empty, two
// coefficients among them.
inline Shape halfEmpty() {
    Shape shape;
    shape.alternatives = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"};
    shape.criteria = {{"Prix", "3"},    {"Confort", ""},   {"Place", "2"},
                      {"Bruit", "1,5"}, {"Entretien", ""}, {"Style", "4"}};
    shape.seed = 11;
    shape.question = "Laquelle choisir ?";
    return shape;
}

// Nothing answered: every coefficient and every value cell empty.
inline Shape allEmpty() {
    Shape shape;
    shape.alternatives = {"Nord", "Sud", "Est", "Ouest", "Centre"};
    shape.criteria = {{"Calme", ""}, {"Trajet", ""}, {"Loyer", ""}, {"Jardin", ""}};
    shape.emptyOneIn = 1;
    return shape;
}

// 62 alternatives (the last two left out), one named twice, and twelve
// criteria, one named twice; a third of the cells empty.
inline Shape wide() {
    Shape shape;
    shape.alternatives = names("Choix", 62);
    shape.alternatives[40] = "Choix 7";
    for (int k = 1; k <= 12; ++k) {
        shape.criteria.emplace_back("Critere " + std::to_string(k),
                                    k % 4 == 0 ? "" : std::to_string(k % 5));
    }
    shape.criteria[9].first = "Critere 2";
    shape.emptyOneIn = 3;
    shape.seed = 5;
    return shape;
}

// The rows a file may hold that no layout writes, each next to empty cells:
// rows above the first title, a title and an item that name nobody, a
// third title of a name given to two criteria, a pair written the other
// way round, an item twice in one block, a row without the indent, numbers
// out of bounds, texts that are no number, and coefficients that are none.
inline std::string oddRows() {
    VmbText vmb;
    for (const char* name : {"Un", "Deux", "Trois", ""}) {
        vmb.line("VMB", {name});
    }
    vmb.line("VMB", {"Quatre"});
    vmb.line("CTR", {"Vue", ""});
    vmb.line("CTR", {"", "7"});
    vmb.line("CTR", {"Vue", "2"});
    vmb.line("CTR", {"Prix", "abc"});
    vmb.line("CTR", {"Taille", "-5"});
    vmb.line("CTR", {"Poids", "1E12"});
    vmb.line("CTR", {"Couleur", ""});
    const std::vector<std::string> criteria = {"Vue", "Vue", "Prix", "Taille", "Poids", "Couleur"};
    const std::vector<std::string> alternatives = {"Un", "Deux", "Trois", "Quatre"};
    const std::vector<std::string> oddValues = {"",  "x", "2,5",  "1E9", "-3",
                                                "0", "",  "1e-9", "9",   ""};
    std::size_t next = 0;
    const auto value = [&] { return oddValues[next++ % oddValues.size()]; };
    for (const char* tag : {"NTN", "CLT"}) {
        vmb.line(tag, {indent + "Un", ""});  // above the first title
        for (const std::string& criterion : criteria) {
            vmb.line(tag, {criterion, "////////////"});
            for (const std::string& name : alternatives) {
                vmb.line(tag, {indent + name, value()});
            }
            vmb.line(tag, {indent + "Deux", ""});  // a second row of the same item
        }
        vmb.line(tag, {"Vue", "////////////"});  // a third "Vue" for two criteria
        vmb.line(tag, {indent + "Un", ""});
        vmb.line(tag, {"Personne", "////////////"});
        vmb.line(tag, {indent + "Trois", ""});
        vmb.line(tag, {indent + "Inconnu", ""});
        vmb.line(tag, {"sans retrait", ""});
        vmb.line(tag, {indent + "Quatre", ""});
    }
    for (const std::string& criterion : criteria) {
        vmb.line("CMP", {criterion, "////////", "////////"});
        for (std::size_t a = 0; a < alternatives.size(); ++a) {
            for (std::size_t b = a + 1; b < alternatives.size(); ++b) {
                vmb.line("CMP",
                         {indent + alternatives[a] + " / " + alternatives[b], value(), value()});
            }
        }
        vmb.line("CMP", {indent + "Trois / Un", "", ""});  // the other way round
        vmb.line("CMP", {indent + "Un / Inconnu", "", ""});
    }
    vmb.line("NTE", {"Des lignes de toutes sortes"});
    return vmb.text();
}

// A copy of a document's text with every `step`-th value of an item row
// emptied (from the `first`-th on), the other lines as they are.
inline std::string withValuesEmptied(const std::string& vmb, int step, int first) {
    std::string result;
    int item = 0;
    std::size_t at = 0;
    while (at < vmb.size()) {
        std::size_t end = vmb.find("\r\n", at);
        end = end == std::string::npos ? vmb.size() : end + 2;
        std::string line = vmb.substr(at, end - at);
        at = end;
        const std::string tag = line.substr(0, 3);
        const bool itemRow = (tag == "NTN" || tag == "CMP" || tag == "CLT") &&
                             line.compare(3, indent.size(), indent) == 0;
        if (itemRow && item++ % step == first % step) {
            const std::size_t tab = line.find('\t');
            const bool crlf = line.ends_with("\r\n");
            std::string emptied = line.substr(0, tab + 1);
            if (tag == "CMP") {
                emptied += '\t';
            }
            line = emptied + (crlf ? "\r\n" : "");
        }
        result += line;
    }
    return result;
}

}  // namespace sparse_documents
