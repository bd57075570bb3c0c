#!/usr/bin/python3
"""Writes the DXF reader's fixtures with ezdxf, one drawing per topic:

    lesefixture.py version file.dxf [topic [N]]  (version R12, R2000, R2018, ...)

grund (the default): a drawing centred on the origin (extents -20 .. 20),
layers 0, Walls (red, dashed), "01 Achsen" and DEFPOINTS, and one of each
entity the reader makes edges, marks, circles and ellipses of.
schraffur: hatches (solid and patterned, polyline paths with bulges, edge
paths of lines, arcs in both senses, an elliptic arc and a spline, an
island) and dimensions (linear, aligned, rotated, ordinate, diameter).
gross [N]: N/8 layers with a line each, N blocks inserted once each, a HATCH
of 5 N / 2 points (N = 2000: 250 layers, 2000 blocks, 5000 points).
bench N: an R12 file of N lines, N/10 arcs and N/10 texts.
"""
import math
import sys

import ezdxf


def grund(doc, m, version):
    doc.layers.add("Walls", color=1, linetype="DASHED")
    doc.layers.add("01 Achsen", color=5)
    if "DEFPOINTS" not in doc.layers:
        doc.layers.add("DEFPOINTS")
    m.reset_extents((-20, -20, 0), (20, 20, 0))
    m.reset_limits((-20, -20), (20, 20))
    m.add_line((-10, -10), (10, -10), dxfattribs={"layer": "Walls"})
    m.add_line((10, -10), (10, 10), dxfattribs={"layer": "Walls", "color": 3})
    m.add_line((-15, 0), (15, 0), dxfattribs={"layer": "01 Achsen"})
    m.add_circle((2, 3), 1.5)
    m.add_arc((0, 5), 2, 350, 10)
    m.add_arc((0, 8), 1, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
    m.add_point((-5, -5))
    if version == "R12":
        m.add_polyline2d([(0, -5, 0, 0, 1), (2, -5, 0, 0, 0)], format="xyseb")
        m.add_polyline2d([(-8, 4), (-6, 4), (-6, 6), (-8, 6)], close=True)
    else:
        m.add_lwpolyline([(0, -5, 1), (2, -5, 0)], format="xyb")
        m.add_lwpolyline([(-8, 4), (-6, 4), (-6, 6), (-8, 6)], close=True)
    m.add_polyline2d([(12, 12), (14, 12), (14, 14)], close=True)
    if version != "R12":
        m.add_ellipse((-12, 10), major_axis=(2, 0), ratio=0.5)
        m.add_ellipse((-12, 15), major_axis=(0, 2), ratio=0.5, start_param=0.5, end_param=2.0)


def schraffur(doc, m, version):
    doc.layers.add("Walls", color=1)
    m.reset_extents((-20, -20, 0), (20, 20, 0))
    # Solid square with a round-ended side (bulge 1 from (4,0) to (4,2)).
    h = m.add_hatch(color=3, dxfattribs={"layer": "Walls"})
    h.paths.add_polyline_path([(0, 0, 0), (4, 0, 1), (4, 2, 0), (0, 2, 0)], is_closed=True)
    # Patterned (ANSI31: lines at 45 degrees) with an island.
    h = m.add_hatch(color=5)
    h.set_pattern_fill("ANSI31", scale=0.5)
    h.paths.add_polyline_path([(-10, -10), (-2, -10), (-2, -2), (-10, -2)], is_closed=True, flags=1)
    h.paths.add_polyline_path([(-7, -7), (-5, -7), (-5, -5), (-7, -5)], is_closed=True, flags=16)
    # Edge path: a line, a counter-clockwise half circle, a line and a
    # clockwise quarter arc back to the start.
    h = m.add_hatch(color=1)
    h.set_pattern_fill("ANSI37", scale=0.5, angle=90)
    e = h.paths.add_edge_path()
    e.add_line((10, 0), (14, 0))
    e.add_arc((14, 1), 1, -90, 90, ccw=True)
    e.add_line((14, 2), (12, 2))
    e.add_arc((12, 0), 2, 90, 180, ccw=True)
    e.add_line((10, 0), (10, 0))
    # A whole circle and an elliptic arc with a spline.
    h = m.add_hatch(color=2)
    e = h.paths.add_edge_path()
    e.add_arc((0, 12), 2, 0, 360)
    h = m.add_hatch(color=4)
    e = h.paths.add_edge_path()
    e.add_ellipse((-12, 12), major_axis=(2, 0), ratio=0.5, start_angle=0, end_angle=180)
    e.add_spline(control_points=[(-14, 12), (-14, 10), (-10, 10), (-10, 12)], degree=3)
    # Dimensions.
    m.add_linear_dim(base=(2, -14), p1=(0, -16), p2=(6, -16)).render()
    m.add_linear_dim(base=(10, -14), p1=(8, -16), p2=(8, -12), angle=90).render()
    m.add_aligned_dim(p1=(12, -18), p2=(15, -14), distance=1).render()
    m.add_diameter_dim((-12, -15), radius=2, angle=45).render()
    m.add_circle((-12, -15), 2)
    m.add_ordinate_x_dim(feature_location=(18, -10), offset=(1, 2), origin=(16, -16)).render()


def gross(doc, m, version, n=2000):
    for k in range(n // 8):
        name = "L%03d" % k
        doc.layers.add(name, color=1 + k % 7)
        m.add_line((k * 0.1, 0), (k * 0.1, 1), dxfattribs={"layer": name})
    for k in range(n):
        b = doc.blocks.new(name="B%04d" % k)
        b.add_line((0, 0), (1, k * 0.001))
        m.add_blockref("B%04d" % k, (k % 50, 10 + k // 50))
    h = m.add_hatch(color=3)
    punkte = n * 5 // 2
    p = [(math.cos(2 * math.pi * k / punkte), math.sin(2 * math.pi * k / punkte)) for k in range(punkte)]
    h.paths.add_polyline_path(p, is_closed=True)
    m.add_line((-5, -5), (5, 5))


def bench(doc, m, n):
    for k in range(n):
        m.add_line((k % 300, k // 300), (k % 300 + 0.5, k // 300 + 0.5))
    for k in range(n // 10):
        m.add_arc((k % 100, -1 - k // 100), 0.4, 10, 200)
    for k in range(n // 10):
        m.add_text("T%d" % k, dxfattribs={"height": 0.2, "insert": (k % 100, -200 - k // 100)})


def main():
    version, name = sys.argv[1], sys.argv[2]
    thema = sys.argv[3] if len(sys.argv) > 3 else "grund"
    doc = ezdxf.new(version, setup=thema != "bench")
    m = doc.modelspace()
    if thema == "bench":
        bench(doc, m, int(sys.argv[4]))
    elif thema == "gross" and len(sys.argv) > 4:
        gross(doc, m, version, int(sys.argv[4]))
    else:
        {"grund": grund, "schraffur": schraffur, "gross": gross}[thema](doc, m, version)
    doc.saveas(name)


main()
