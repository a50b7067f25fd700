#pragma once
// What one row of a derived page adds to an alternative's score in each
// strategy, given the weight of its criterion. The evaluation adds these up
// row by row; the analysis and the simulation take them per unit of weight
// (a weight of 1), since a score is linear in each weight.

// Notations: the rating times the weight.
inline double ratingShare(double rating, double weight) {
    return rating * weight;
}

// Comparaisons: the sum of the alternative's notes in the criterion's block,
// times the weight, divided by the number of other alternatives.
inline double comparisonShare(double notes, double weight, int otherAlternatives) {
    return notes * weight / otherAlternatives;
}

// Classements: 10 / rank times the weight; a rank of 0 adds nothing.
inline double rankingShare(double rank, double weight) {
    return rank == 0 ? 0 : 10.0 / rank * weight;
}
