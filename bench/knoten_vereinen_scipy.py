#!/usr/bin/env python3
"""The points of bench_knoten_vereinen_bench through python3-scipy's
cKDTree.query_pairs with the Chebyshev metric (p = inf): the pairs closer
than h = 0.01 in x and in y, tree built in each round; median of the rounds
in milliseconds, with the count of pairs."""
import math
import statistics
import sys
import time

import numpy as np
from scipy.spatial import cKDTree

FANGWEITE = 0.02
MASKE = (1 << 64) - 1


def punkte(n):
    s = 12345

    def zufall():
        nonlocal s
        s = (s * 6364136223846793005 + 1442695040888963407) & MASKE
        return (s >> 11) * 2.0 ** -53

    nah = n // 20
    basis = n - nah
    seite = math.sqrt(n)
    h = 0.5 * FANGWEITE
    x, y = [], []
    for _ in range(basis):
        x.append(seite * zufall())
        y.append(seite * zufall())
    for _ in range(nah):
        k = int(zufall() * basis)
        x.append(x[k] + 0.8 * h * (2 * zufall() - 1))
        y.append(y[k] + 0.8 * h * (2 * zufall() - 1))
    return np.column_stack([x, y])


def main():
    runden = int(sys.argv[1]) if len(sys.argv) > 1 else 11
    h = 0.5 * FANGWEITE
    # query_pairs takes distances up to r: r just below h keeps the strict test.
    r = h * (1 - 1e-12)
    for n in (10000, 50000, 100000):
        p = punkte(n)
        zeiten = []
        for _ in range(runden):
            t0 = time.perf_counter()
            paare = cKDTree(p).query_pairs(r, p=math.inf, output_type="ndarray")
            zeiten.append(time.perf_counter() - t0)
        print(f"scipy cKDTree.query_pairs/{n}: {1000 * statistics.median(zeiten):.2f} ms, {len(paare)} Paare")


if __name__ == "__main__":
    main()
