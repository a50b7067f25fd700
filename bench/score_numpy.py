#!/usr/bin/env python3
# Scores a .vmb document with numpy the way "valembra --evaluate" does: the
# ratings, comparisons and rankings strategies and their total, best first.
# bench/run times it as a whole process beside the program.
import sys

import numpy as np


def number(text):
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return np.nan


def read(path):
    with open(path, "rb") as file:
        data = file.read()
    data = data.split(b"\x1a", 1)[0]
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8", "replace")
    else:
        text = data.decode("cp1252", "replace")
    alternatives, criteria = [], []
    pages = {"NTN": [], "CMP": [], "CLT": []}
    for line in text.split("\r"):
        line = line.lstrip("\n")
        tag = line[:3]
        if tag == "VMB":
            alternatives.append(line[3:])
        elif tag == "CTR":
            name, _, coefficient = line[3:].partition("\t")
            criteria.append((name, coefficient))
        elif tag in pages:
            pages[tag].append((line[3:] + "\t\t").split("\t")[:3])
    return alternatives, criteria, pages


def block_weights(titles, criteria):
    # The k-th title of a name takes the weight of the k-th criterion of that name.
    by_name = {}
    for name, coefficient in criteria:
        if name:
            by_name.setdefault(name, []).append(number(coefficient or "1"))
    seen = {}
    weights = []
    for title in titles:
        k = seen.get(title, 0)
        seen[title] = k + 1
        found = by_name.get(title, [])
        weights.append(found[k] if k < len(found) else np.nan)
    w = np.array(weights, dtype=float)
    return np.where(np.isnan(w), 0.0, w), ~np.isnan(w)


def page_arrays(rows, marker, items):
    cells = np.array(rows, dtype=object).reshape(-1, 3)
    titles = cells[:, 1] == marker
    block = np.cumsum(titles) - 1
    indent = " " * 10
    entry = np.array([items.get(c[10:], -1) if c.startswith(indent) else -1 for c in cells[:, 0]])
    return cells, titles, block, entry


def values(column):
    return np.array([number(c) if c else 1.0 for c in column], dtype=float)


def score(alternatives, criteria, pages):
    named = [(k, name) for k, name in enumerate(alternatives[:60]) if name]
    n = len(alternatives)
    index = {name: k for k, name in reversed(named)}
    totals = {}
    for tag, marker, strategy in (("NTN", "////////////", "Notations"), ("CLT", "////////////", "Classements")):
        scores = np.zeros(max(n, 1))
        cells, titles, block, entry = page_arrays(pages[tag], marker, index)
        if len(cells):
            weights, valid = block_weights(cells[titles, 0], criteria)
            keep = (~titles) & (entry >= 0) & (block >= 0)
            keep &= valid[np.maximum(block, 0)]
            v = values(cells[keep, 1])
            w = weights[block[keep]]
            if strategy == "Classements":
                part = np.where(v != 0, 10.0 / np.where(v != 0, v, 1) * w, 0.0)
            else:
                part = v * w
            np.add.at(scores, entry[keep], np.nan_to_num(part, nan=0.0) + np.where(np.isnan(part), np.nan, 0))
        totals[strategy] = scores
    scores = np.zeros(max(n, 1))
    pairs = {}
    for a, left in named:
        for b, right in named:
            if a != b:
                pairs.setdefault(left + " / " + right, (a, b))
    cells, titles, block, entry = page_arrays(pages["CMP"], "////////", {t: i for i, t in enumerate(pairs)})
    others = len(named) - 1
    if len(cells) and others > 0:
        ends = list(pairs.values())
        weights, valid = block_weights(cells[titles, 0], criteria)
        keep = (~titles) & (entry >= 0) & (block >= 0)
        keep &= valid[np.maximum(block, 0)]
        left = np.array([ends[e][0] for e in entry[keep]], dtype=int)
        right = np.array([ends[e][1] for e in entry[keep]], dtype=int)
        # Per block, the sum of an alternative's notes, times the weight,
        # divided by the number of other alternatives.
        blocks = len(weights)
        notes = np.zeros((blocks, max(n, 1)))
        np.add.at(notes, (block[keep], left), values(cells[keep, 1]))
        np.add.at(notes, (block[keep], right), values(cells[keep, 2]))
        for b in range(blocks):
            if valid[b]:
                scores += notes[b] * weights[b] / others
    totals["Comparaisons"] = scores
    totals["Total"] = totals["Notations"] + totals["Comparaisons"] + totals["Classements"]
    return named, totals


def exchange_sort(names, scores):
    # Each later entry with a strictly greater score changes places with the
    # current one: the order the program gives to level scores.
    for i in range(len(scores) - 1):
        for j in range(i + 1, len(scores)):
            if scores[i] < scores[j]:
                scores[i], scores[j] = scores[j], scores[i]
                names[i], names[j] = names[j], names[i]


def main():
    alternatives, criteria, pages = read(sys.argv[1])
    named, totals = score(alternatives, criteria, pages)
    headings = {"Notations": "Stratégie des Notations", "Comparaisons": "Stratégie des Comparaisons",
                "Classements": "Stratégie des Classements", "Total": "Total des Stratégies"}
    out = []
    for strategy in ("Notations", "Comparaisons", "Classements", "Total"):
        names = [""] * 60
        for k, name in named:
            names[k] = name
        scores = [float(totals[strategy][k]) if k < len(totals[strategy]) else 0.0 for k in range(60)]
        exchange_sort(names, scores)
        out.append("\t" + headings[strategy] + "\t")
        for place in range(60):
            if names[place]:
                out.append("%d\t          %s\t%.2f" % (place + 1, names[place], scores[place]))
        out.append("\t\t")
    sys.stdout.write("\n".join(out[:-1]) + "\n")


if __name__ == "__main__":
    main()
