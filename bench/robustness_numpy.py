#!/usr/bin/env python3
# The robustness draws of "valembra --evaluate F --robustness" done with
# numpy, for bench/run to time as a whole process beside the program: the
# document read and its unweighted values per block found as score_numpy.py
# finds them, then 10,000 coefficient vectors uniform over the simplex of the
# document's coefficient sum, the three strategies and their total scored
# for each, and per strategy the acceptability of every place, the central
# coefficients, the confidence and the pairwise winning shares.
#   robustness_numpy.py DOCUMENT [DRAWS]
import sys

import numpy as np

sys.dont_write_bytecode = True  # no __pycache__ in the tree from the import below
from score_numpy import block_weights, page_arrays, read, values


def unweighted(alternatives, criteria, pages):
    # Per strategy, a (blocks x alternatives) matrix of each block's values
    # for a weight of 1, and each block's coefficient; block k of each page
    # stands for criterion k, as the pages are laid out.
    named = [(k, name) for k, name in enumerate(alternatives[:60]) if name]
    n = len(named)
    column = {k: i for i, (k, _) in enumerate(named)}
    index = {name: k for k, name in reversed(named)}
    matrices = []
    coefficients = None
    for tag, marker in (("NTN", "////////////"), ("CLT", "////////////")):
        cells, titles, block, entry = page_arrays(pages[tag], marker, index)
        weights, valid = block_weights(cells[titles, 0], criteria)
        coefficients = weights
        keep = (~titles) & (entry >= 0) & (block >= 0)
        v = values(cells[keep, 1])
        if tag == "CLT":
            v = np.where(v != 0, 10.0 / np.where(v != 0, v, 1), 0.0)
        matrix = np.zeros((len(weights), n))
        np.add.at(matrix, (block[keep], [column[e] for e in entry[keep]]), v)
        matrices.append(matrix)
    pairs = {}
    for a, left in named:
        for b, right in named:
            if a != b:
                pairs.setdefault(left + " / " + right, (a, b))
    cells, titles, block, entry = page_arrays(pages["CMP"], "////////", {t: i for i, t in enumerate(pairs)})
    ends = list(pairs.values())
    keep = (~titles) & (entry >= 0) & (block >= 0)
    left = np.array([column[ends[e][0]] for e in entry[keep]], dtype=int)
    right = np.array([column[ends[e][1]] for e in entry[keep]], dtype=int)
    notes = np.zeros((int(titles.sum()), n))
    np.add.at(notes, (block[keep], left), values(cells[keep, 1]))
    np.add.at(notes, (block[keep], right), values(cells[keep, 2]))
    matrices.insert(1, notes / max(n - 1, 1))
    return matrices, coefficients


def figures(scores, weights, draws):
    count = scores.shape[1]
    order = np.argsort(-scores, axis=1, kind="stable")
    places = np.empty_like(order)
    places[np.arange(draws)[:, None], order] = np.arange(count)[None, :]
    acceptability = np.zeros((count, count))
    np.add.at(acceptability, (np.tile(np.arange(count), draws), places.ravel()), 1)
    acceptability /= draws
    first = order[:, 0]
    central = np.zeros((count, weights.shape[1]))
    np.add.at(central, first, weights)
    firsts = np.bincount(first, minlength=count)
    central = np.divide(central, firsts[:, None], out=np.full_like(central, np.nan), where=firsts[:, None] > 0)
    pairwise = np.zeros((count, count))
    for start in range(0, draws, 1000):
        part = scores[start:start + 1000]
        pairwise += (part[:, :, None] > part[:, None, :]).sum(axis=0)
    return acceptability, central, pairwise / draws


def main():
    document = sys.argv[1]
    draws = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    matrices, coefficients = unweighted(*read(document))
    criteria = len(coefficients)
    total = coefficients.sum() or 1.0
    rng = np.random.default_rng(1)
    cuts = np.sort(rng.random((draws, criteria - 1)), axis=1)
    weights = np.diff(np.concatenate([np.zeros((draws, 1)), cuts, np.ones((draws, 1))], axis=1)) * total
    parts = [weights @ matrix for matrix in matrices]
    blocks = parts + [parts[0] + parts[1] + parts[2]]
    lines = []
    for b, scores in enumerate(blocks):
        acceptability, central, pairwise = figures(scores, weights, draws)
        # Confidence: first with its own central coefficients.
        confidence = []
        for a in range(scores.shape[1]):
            if np.isnan(central[a, 0]):
                confidence.append(0.0)
                continue
            own = [central[a] @ matrix for matrix in matrices]
            own = own + [own[0] + own[1] + own[2]]
            confidence.append(float(np.argmax(own[b]) == a))
        lines.append("%d %.4f %.4f" % (b, acceptability[:, 0].max(), max(confidence)))
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
