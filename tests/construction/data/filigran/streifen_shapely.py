#!/usr/bin/python3
"""Reads outlines ("P x y x y ...") each followed by its strips ("S xmin
xmax", the strips run along y) and prints the area of every part of outline
and strip, one a line as "outline area" (outlines counted from 0, areas with
9 decimals): what the division's element outlines must give."""
import sys

from shapely.geometry import Polygon, box


def teile(i, punkte, streifen):
    u = Polygon(punkte)
    ymin, ymax = min(p[1] for p in punkte) - 1, max(p[1] for p in punkte) + 1
    for x0, x1 in streifen:
        g = u.intersection(box(x0, ymin, x1, ymax))
        for t in getattr(g, "geoms", [g]):
            if t.geom_type == "Polygon" and t.area > 1e-9:
                print("%d %.9f" % (i, t.area))


umrisse = []
for zeile in open(sys.argv[1]):
    w = zeile.split()
    if w and w[0] == "P":
        z = [float(v) for v in w[1:]]
        umrisse.append((list(zip(z[0::2], z[1::2])), []))
    elif w and w[0] == "S":
        umrisse[-1][1].append((float(w[1]), float(w[2])))
for i, (punkte, streifen) in enumerate(umrisse):
    teile(i, punkte, streifen)
