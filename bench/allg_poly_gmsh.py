#!/usr/bin/env python3
"""The peer of bench_allg_poly_bench: the same boundary nodes of the L
outline (12 x 12 m less 6 x 6 m, h 0.2 m) meshed by gmsh -2 (Debian's gmsh
4.8, its default 2-D algorithm, the boundary nodes kept, size 0.2 at every
node). Prints the median wall time of the process and of gmsh's own 2-D
meshing over the rounds, the triangle count and the radius-ratio histogram
(circumradius / inradius, 2 for an equilateral triangle) in the bins of the
benchmark.

    allg_poly_gmsh.py [rounds] [boundary file]
"""
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def rand_knoten(datei):
    if datei and os.path.exists(datei):
        with open(datei) as f:
            return [tuple(float(w) for w in z.split()) for z in f if z.strip()]
    # The sides divided evenly, as the benchmark's boundary division does.
    ecken = [(0, 0), (12, 0), (12, 6), (6, 6), (6, 12), (0, 12)]
    p = []
    for i, (ax, ay) in enumerate(ecken):
        bx, by = ecken[(i + 1) % len(ecken)]
        m = max(1, int(math.floor(math.hypot(bx - ax, by - ay) / 0.2 + 0.5)))
        p += [(ax + (bx - ax) * j / m, ay + (by - ay) * j / m) for j in range(m)]
    return p


def geo(p, h):
    z = []
    for i, (x, y) in enumerate(p, 1):
        z.append(f"Point({i}) = {{{x!r}, {y!r}, 0, {h}}};")
    n = len(p)
    for i in range(1, n + 1):
        z.append(f"Line({i}) = {{{i}, {i % n + 1}}};")
    z.append("Curve Loop(1) = {" + ", ".join(str(i) for i in range(1, n + 1)) + "};")
    z.append("Plane Surface(1) = {1};")
    z.append("Mesh.MeshSizeExtendFromBoundary = 1;")
    return "\n".join(z) + "\n"


def dreiecke(msh):
    knoten, tri = {}, []
    with open(msh) as f:
        zeilen = f.read().split("\n")
    i = 0
    while i < len(zeilen):
        if zeilen[i] == "$Nodes":
            n = int(zeilen[i + 1])
            for z in zeilen[i + 2:i + 2 + n]:
                w = z.split()
                knoten[int(w[0])] = (float(w[1]), float(w[2]))
            i += n + 2
        elif zeilen[i] == "$Elements":
            n = int(zeilen[i + 1])
            for z in zeilen[i + 2:i + 2 + n]:
                w = [int(v) for v in z.split()]
                if w[1] == 2:
                    tri.append(w[3 + w[2]:])
            i += n + 2
        else:
            i += 1
    return [[knoten[k] for k in t] for t in tri]


def verhaeltnis(t):
    (x1, y1), (x2, y2), (x3, y3) = t
    a = math.hypot(x2 - x1, y2 - y1)
    b = math.hypot(x3 - x2, y3 - y2)
    c = math.hypot(x1 - x3, y1 - y3)
    s = (a + b + c) / 2
    f = math.sqrt(max(0.0, s * (s - a) * (s - b) * (s - c)))
    return math.inf if f <= 0 else (a * b * c / (4 * f)) / (f / s)


def main():
    runden = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    rand = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.environ.get("TMPDIR", "/tmp"),
                                                             "allg_poly_rand.txt")
    p = rand_knoten(rand)
    with tempfile.TemporaryDirectory() as d:
        g = os.path.join(d, "l.geo")
        m = os.path.join(d, "l.msh")
        with open(g, "w") as f:
            f.write(geo(p, 0.2))
        wand, innen = [], []
        for _ in range(runden):
            t0 = time.perf_counter()
            r = subprocess.run(["gmsh", "-2", "-format", "msh2", "-nt", "1", "-o", m, g], capture_output=True,
                               text=True, check=True)
            wand.append(time.perf_counter() - t0)
            s = re.search(r"Done meshing 2D \(Wall ([0-9.e+-]+)s", r.stdout)
            if s:
                innen.append(float(s.group(1)))
        t = dreiecke(m)
    grenzen = [2.1, 2.25, 2.5, 3.0, 4.0, math.inf]
    namen = ["<2.1", "2.1-2.25", "2.25-2.5", "2.5-3", "3-4", ">=4"]
    zahl = [0] * 6
    v = [verhaeltnis(x) for x in t]
    for w in v:
        for b, g in enumerate(grenzen):
            if w < g:
                zahl[b] += 1
                break
    print(f"gmsh -2: {len(p)} Randknoten, {len(t)} Dreiecke")
    print(f"gmsh Prozess {1000 * statistics.median(wand):.1f} ms, 2D-Vernetzung "
          f"{1000 * statistics.median(innen) if innen else float('nan'):.1f} ms (Median von {runden})")
    print("R/r: " + " ".join(f"{n} {z}" for n, z in zip(namen, zahl)) + f"; schlechteste {max(v):.3f}")


if __name__ == "__main__":
    main()
