#!/usr/bin/python3
"""Writes the DXF reader's fixture with ezdxf: a drawing centred on the
origin (extents -20 .. 20), layers 0, Walls (red, dashed), "01 Achsen" and
DEFPOINTS, and one of each entity the reader makes elements of.

    lesefixture.py version file.dxf      (version R2000, R2018, ...)
"""
import sys

import ezdxf

version, name = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version, setup=True)
doc.layers.add("Walls", color=1, linetype="DASHED")
doc.layers.add("01 Achsen", color=5)
if "DEFPOINTS" not in doc.layers:
    doc.layers.add("DEFPOINTS")
m = doc.modelspace()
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
doc.saveas(name)
