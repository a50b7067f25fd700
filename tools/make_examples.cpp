// Writes the example documents of examples/ with the program's own document
// logic and file writer, so that they are exactly what Valembra saves:
//   valembra_make_examples FOLDER
// Each document is filled as a user would fill it: alternatives, criteria
// with whole coefficients (read alike under every decimal separator), a
// rating per criterion and alternative, the pairwise notes that follow from
// the ratings (the two notes of a pair add up to 9), the ranks that follow
// from the ratings (1 for the best), and comments whose first line is the
// title of the results.

#include <cmath>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "core/MessageText.h"
#include "document/Decision.h"
#include "document/DerivedPages.h"
#include "document/Document.h"
#include "document/VmbFile.h"

using namespace valembra;

namespace {

struct Criterion {
    std::string name;
    int coefficient;
    std::vector<int> ratings;  // one per alternative, 0 to 9
};

struct Example {
    std::string file;
    std::vector<std::string> alternatives;
    std::vector<Criterion> criteria;
    std::vector<std::string> comments;
};

// Rank 1 for the best rating; equal ratings share a rank.
int rankOf(const std::vector<int>& ratings, int alternative) {
    int better = 0;
    for (const int rating : ratings) {
        better += rating > ratings[alternative] ? 1 : 0;
    }
    return better + 1;
}

// The left-hand note of a pair: the 9 points shared in proportion to the ratings.
int leftNote(int leftRating, int rightRating) {
    if (leftRating + rightRating == 0) {
        return 4;
    }
    return static_cast<int>(std::lround(9.0 * leftRating / (leftRating + rightRating)));
}

Document build(const Example& example) {
    Document document;
    for (std::size_t i = 0; i < example.alternatives.size(); ++i) {
        document.choices.setCell(1, static_cast<int>(i) + 1, example.alternatives[i]);
    }
    for (std::size_t i = 0; i < example.criteria.size(); ++i) {
        document.criteria.setCell(1, static_cast<int>(i) + 1, example.criteria[i].name);
        document.criteria.setCell(2, static_cast<int>(i) + 1,
                                  std::to_string(example.criteria[i].coefficient));
    }
    layOutRatings(document);
    layOutComparisons(document);
    layOutRanks(document);

    // The value cells of the laid-out pages, where the decision's model
    // finds them: an example's criteria and alternatives are its rows, in order.
    const Decision decision = readDecision(document);
    for (std::size_t c = 0; c < example.criteria.size(); ++c) {
        const std::vector<int>& ratings = example.criteria[c].ratings;
        const DecisionCriterion& criterion = decision.criteria[c];
        for (std::size_t a = 0; a < ratings.size(); ++a) {
            document.ratings.setCell(2, criterion.ratings[a].row(), std::to_string(ratings[a]));
            document.ranks.setCell(2, criterion.ranks[a].row(),
                                   std::to_string(rankOf(ratings, static_cast<int>(a))));
        }
        for (const PairCells& pair : decision.pairsOf(criterion)) {
            const int note = leftNote(ratings[pair.left], ratings[pair.right]);
            document.comparisons.setCell(2, pair.row(), std::to_string(note));
            document.comparisons.setCell(3, pair.row(), std::to_string(9 - note));
        }
    }
    document.comments = example.comments;
    return document;
}

const std::vector<Example> examples = {
    {"Voiture.vmb",
     {"Citadine essence", "Compacte hybride", "Break diesel", "SUV électrique"},
     {{"Prix d'achat", 3, {8, 6, 5, 2}},
      {"Coût à l'usage", 3, {5, 7, 6, 8}},
      {"Coffre", 2, {2, 5, 9, 7}},
      {"Confort sur autoroute", 1, {3, 6, 8, 8}},
      {"Émissions de CO2", 2, {5, 7, 3, 9}}},
     {"Quelle voiture pour la famille ?",
      "Budget : 30 000 € au plus, reprise de l'ancienne voiture comprise.",
      "Environ 15 000 km par an, dont les trajets des vacances avec le vélo.",
      "Le SUV électrique suppose une borne de recharge au garage (devis à demander)."}},
    {"Fournisseur.vmb",
     {"Minoterie Roche", "Moulins du Val", "Coopérative Épis d'Or"},
     {{"Prix au quintal", 4, {6, 8, 5}},
      {"Qualité de la farine", 5, {9, 6, 8}},
      {"Délai de livraison", 2, {7, 4, 9}},
      {"Agriculture biologique", 2, {3, 2, 9}},
      {"Souplesse des commandes", 1, {8, 5, 6}}},
     {"Fournisseur de farine de la boulangerie",
      "Besoin : 12 quintaux par semaine de T65, plus du seigle pour les tourtes.",
      "Essais de panification faits en mars avec les trois échantillons."}},
    {"OffreEmploi.vmb",
     {"Bureau d'études à Grenoble", "Start-up à Nantes", "Collectivité à Rennes",
      "Télétravail pour Lille"},
     {{"Salaire", 3, {7, 8, 5, 6}},
      {"Intérêt du poste", 4, {8, 9, 6, 5}},
      {"Temps de trajet", 2, {4, 6, 7, 9}},
      {"Stabilité de l'emploi", 3, {7, 3, 9, 6}},
      {"Équipe et ambiance", 2, {8, 7, 6, 4}}},
     {"Quelle offre d'emploi accepter ?",
      "Réponse attendue avant la fin du mois pour les trois premières offres.",
      "Le télétravail demande une journée par mois au siège de Lille."}},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: valembra_make_examples FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    int status = 0;
    for (const Example& example : examples) {
        const std::string path = folder + "/" + example.file;
        const Result<SavedFile> saved = saveVmbFile(build(example), path);
        if (!saved) {
            std::cerr << failureMessage(saved.reason()) << '\n';
            status = 1;
        } else {
            std::cout << "wrote " << path << '\n';
        }
    }
    return status;
}
