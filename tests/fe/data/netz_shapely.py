"""Checks a mesh against its outline with shapely.

Input file: one line "U x1 y1 x2 y2 ..." (the outline), then one line
"E x1 y1 x2 y2 ..." per element. Prints the outline area, the area of the
union of the elements, the symmetric difference of union and outline, and
the sum of the element areas minus the union area (the overlap).
"""
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union


def polygon(werte):
    z = [float(w) for w in werte]
    return Polygon(list(zip(z[0::2], z[1::2])))


umriss = None
elemente = []
with open(sys.argv[1]) as f:
    for zeile in f:
        teile = zeile.split()
        if not teile:
            continue
        if teile[0] == "U":
            umriss = polygon(teile[1:])
        else:
            elemente.append(polygon(teile[1:]))
vereinigung = unary_union(elemente)
summe = sum(e.area for e in elemente)
print(f"{umriss.area:.12f} {vereinigung.area:.12f} "
      f"{vereinigung.symmetric_difference(umriss).area:.3e} {summe - vereinigung.area:.3e}")
