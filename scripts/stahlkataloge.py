#!/usr/bin/env python3
"""Writes the bar catalogue STAHL.CAD and the support-type table APSTA.CAD of
the installation.

STAHL.CAD: one free-format record per line: diameter (mm), unit weight
(kg/m), maximum delivery length (m), bar area (cm2) and bar program (1
Germany, 2 USA, 3 Canada, 99 mesh wires). The German bars and mesh wires
follow from the diameter (steel density 7850 kg/m3: 0.00617 d^2 kg/m; area
pi d^2 / 400 cm2); the American (ASTM A615 #3-#18) and Canadian (CSA
G30.18 10M-55M) bars carry their nominal diameters, areas and masses. The
mesh wires begin in row 31, where the wire-diameter query starts.

APSTA.CAD: one record per line in fixed columns (I3, F7.3, 1X, A15): key,
weight of one support (kg, an illustrative figure from its height) and
name. The records stand in the group order of the mesh list's support
choice (U, SBA, S, DBV-DK, DBV-DS, DBV-DT, DBV-BK, DBV-BS, DBV-BT, DBV-DKI)
with the group sizes that choice expects.

Run from the repository root: scripts/stahlkataloge.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installation")

GERMAN = [6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 40]
# ASTM A615: bar size, nominal diameter (in), area (in2), mass (lb/ft).
ASTM = [(3, 0.375, 0.11, 0.376), (4, 0.500, 0.20, 0.668), (5, 0.625, 0.31, 1.043),
        (6, 0.750, 0.44, 1.502), (7, 0.875, 0.60, 2.044), (8, 1.000, 0.79, 2.670),
        (9, 1.128, 1.00, 3.400), (10, 1.270, 1.27, 4.303), (11, 1.410, 1.56, 5.313),
        (14, 1.693, 2.25, 7.650), (18, 2.257, 4.00, 13.600)]
# CSA G30.18: size, nominal diameter (mm), area (mm2), mass (kg/m).
CSA = [("10M", 11.3, 100, 0.785), ("15M", 16.0, 200, 1.570), ("20M", 19.5, 300, 2.355),
       ("25M", 25.2, 500, 3.925), ("30M", 29.9, 700, 5.495), ("35M", 35.7, 1000, 7.850),
       ("45M", 43.7, 1500, 11.775), ("55M", 56.4, 2500, 19.625)]
MESH = [6.0 + 0.5 * i for i in range(17)]  # 6.0 .. 14.0 mm

INCH = 25.4
LB_FT = 0.45359237 / 0.3048

GROUPS = [("U", 29), ("SBA", 36), ("S", 26), ("DBV-DK", 22), ("DBV-DS", 37), ("DBV-DT", 36),
          ("DBV-BK", 21), ("DBV-BS", 39), ("DBV-BT", 36), ("DBV-DKI", 27)]


def num(v, decimals):
    return f"{v:.{decimals}f}"


def stahl_rows():
    rows = []
    for d in GERMAN:
        rows.append((d, 0.00617 * d * d, 14.0, math.pi * d * d / 400.0, 1))
    for _, d_in, a_in2, w in ASTM:
        rows.append((d_in * INCH, w * LB_FT, 18.288, a_in2 * INCH * INCH / 100.0, 2))
    for _, d, a, w in CSA:
        rows.append((d, w, 18.0, a / 100.0, 3))
    assert len(rows) == 30, len(rows)
    for d in MESH:
        rows.append((d, 0.00617 * d * d, 6.0, math.pi * d * d / 400.0, 99))
    return rows


def apsta_rows():
    rows = []
    key = 0
    for group, count in GROUPS:
        for i in range(count):
            key += 1
            height = 5 + i  # cm
            weight = 0.3 + 0.045 * height + 0.02 * len(group)
            rows.append((key, weight, f"{group} H={height}cm"))
    assert len(rows) == 309
    return rows


def write(name, lines):
    with open(os.path.join(ROOT, name), "wb") as f:
        for line in lines:
            f.write(line.encode("cp1252") + b"\r\n")


def main():
    write("STAHL.CAD", [f"{num(d, 3)}, {num(g, 5)}, {num(l, 3)}, {num(a, 8)}, {k}"
                        for d, g, l, a, k in stahl_rows()])
    write("APSTA.CAD", [f"{key:3d}{w:7.3f} {name[:15]:<15s}" for key, w, name in apsta_rows()])


if __name__ == "__main__":
    main()
