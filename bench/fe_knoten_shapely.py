#!/usr/bin/env python3
"""The questions of bench_fe_knoten_bench through python3-shapely: the
22 801 nodes of a 150 x 150 mesh of 1 m quadrilaterals in an STRtree, and
for each of the 600 boundary sides the nodes within 0.01 m of it (the
tree's candidates in the side's box widened by 0.01, then the distance).
Tree and queries are timed together; median of the rounds in ms."""
import statistics
import sys
import time
import warnings

from shapely.geometry import LineString, Point
from shapely.strtree import STRtree

K = 150
T = 0.01


def seiten():
    for i in range(K):
        yield (i, 0, i + 1, 0)
        yield (K, i, K, i + 1)
        yield (i + 1, K, i, K)
        yield (0, i + 1, 0, i)


def runde(punkte, strecken):
    t0 = time.perf_counter()
    baum = STRtree(punkte)
    treffer = 0
    for s in strecken:
        for i in baum.query_items(s.buffer(T, cap_style=3)):
            if punkte[i].distance(s) <= T:
                treffer += 1
    return 1000 * (time.perf_counter() - t0), treffer


def main():
    warnings.simplefilter("ignore")
    runden = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    punkte = [Point(i, j) for j in range(K + 1) for i in range(K + 1)]
    strecken = [LineString([(a, b), (c, d)]) for a, b, c, d in seiten()]
    zeiten = []
    treffer = 0
    for _ in range(runden):
        ms, treffer = runde(punkte, strecken)
        zeiten.append(ms)
    print(f"shapely STRtree: {len(punkte)} Knoten, 600 Randseiten: {statistics.median(zeiten):.2f} ms "
          f"({treffer} Treffer), Median aus {runden} Runden")


if __name__ == "__main__":
    main()
