#!/usr/bin/python3
"""Reads pairs of polygons, a load polygon ("A x y x y ...") followed by an
element polygon ("E x y ..."), and prints for each pair its common area as
python3-shapely finds it: "i area cx cy pieces" (pairs counted from 0, the
centroid 0 0 when the area is 0), then, when the common part is one
polygon, its outline without repeated or collinear vertices as
"i V x y x y ...": what the common polygon of a load and an element must
give."""
import sys

from shapely.geometry import Polygon


def ohne_kollineare(punkte):
    p = punkte[:-1] if punkte[0] == punkte[-1] else punkte[:]
    geaendert = True
    while geaendert and len(p) > 3:
        geaendert = False
        for k in range(len(p)):
            a, b, c = p[k - 1], p[k], p[(k + 1) % len(p)]
            kreuz = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
            if abs(kreuz) < 1e-12:
                del p[k]
                geaendert = True
                break
    return p


paare = []
for zeile in open(sys.argv[1]):
    w = zeile.split()
    if not w:
        continue
    z = [float(v) for v in w[1:]]
    punkte = list(zip(z[0::2], z[1::2]))
    if w[0] == "A":
        paare.append([punkte])
    else:
        paare[-1].append(punkte)
for i, (a, e) in enumerate(paare):
    g = Polygon(a).intersection(Polygon(e))
    teile = [t for t in getattr(g, "geoms", [g]) if t.geom_type == "Polygon" and t.area > 1e-12]
    flaeche = sum(t.area for t in teile)
    if flaeche > 0:
        cx = sum(t.area * t.centroid.x for t in teile) / flaeche
        cy = sum(t.area * t.centroid.y for t in teile) / flaeche
    else:
        cx = cy = 0.0
    print("%d %.12f %.12f %.12f %d" % (i, flaeche, cx, cy, len(teile)))
    if len(teile) == 1:
        p = ohne_kollineare(list(teile[0].exterior.coords))
        print("%d V %s" % (i, " ".join("%.12f %.12f" % q for q in p)))
