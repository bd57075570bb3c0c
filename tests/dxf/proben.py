#!/usr/bin/python3
"""Prints the model-space LINEs, CIRCLEs and ARCs of DXF files as ezdxf reads
them, in world coordinates (the object coordinates of circles and arcs
converted): "LINE x1 y1 x2 y2", "CIRCLE cx cy r", "ARC cx cy sx sy ex ey"
(start and end of the counter-clockwise arc seen from +z), 9 digits.

    proben.py file.dxf
"""
import sys

import ezdxf


def z(v):
    return "%.9g" % (v + 0.0 if abs(v) > 1e-12 else 0.0)


doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        w = [e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y]
    elif t in ("CIRCLE", "ARC"):
        c = e.ocs().to_wcs(e.dxf.center)
        w = [c.x, c.y]
        if t == "CIRCLE":
            w.append(e.dxf.radius)
        else:
            s, n = e.start_point, e.end_point
            if e.dxf.extrusion.z < 0:
                s, n = n, s  # seen from +z the arc runs the other way
            w += [s.x, s.y, n.x, n.y]
    else:
        continue
    print(t, " ".join(z(v) for v in w))
