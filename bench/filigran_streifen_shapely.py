#!/usr/bin/env python3
"""The outline of bench_filigran_streifen_bench through python3-shapely: the
49-corner polygon intersected with the 20 strips of 2.5 m; time per division
in microseconds (median of rounds), the parts and their total area."""
import statistics
import time

from shapely.geometry import Polygon, box


def umriss():
    pts = [(0.0, 0.0), (50.0, 0.0)]
    for k in range(47):
        pts.append((50.0 - 50.0 * k / 46.0, 6.0 if k % 2 else 8.0))
    return Polygon(pts)


def teilen(u, streifen):
    teile = []
    for s in streifen:
        g = u.intersection(s)
        teile.extend(getattr(g, "geoms", [g]) if not g.is_empty else [])
    return teile


def main():
    u = umriss()
    streifen = [box(2.5 * j, -1.0, 2.5 * (j + 1), 10.0) for j in range(20)]
    runden = []
    for _ in range(7):
        n = 2000
        t0 = time.perf_counter()
        for _ in range(n):
            teile = teilen(u, streifen)
        runden.append((time.perf_counter() - t0) / n * 1e6)
    print(f"shapely Streifen: {statistics.median(runden):.1f} us, {len(teile)} Teile, "
          f"Fläche {sum(t.area for t in teile):.6f}, {len(u.exterior.coords) - 1} Ecken")


if __name__ == "__main__":
    main()
