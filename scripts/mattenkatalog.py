#!/usr/bin/env python3
"""Writes the mesh catalogue user/matten.mt of the installation.

The stock welded meshes of the German stock-mesh programme (B500A, DIN 488-4),
6.00 m long and 2.30 m wide (Q636A 2.35 m), with their mesh numbers 40 to
50. Per type one name line, then the 14 properties as free-form numbers:
width, height (m), least lap across and along (m), weight (kg/m2), steel
area of the cross and of the longitudinal bars (cm2/m), spacing of the
cross and of the longitudinal bars (m), overhang of the cross and of the
longitudinal bars (m), diameter of the cross and of the longitudinal bars
(mm), mesh number.

The weights per square metre are the published ones (weight per mesh
divided by its area); the spacings, diameters and overhangs follow the
published bar layouts (Q meshes: 16 longitudinal bars, 40 cross bars at
150 mm; R meshes: 24 cross bars at 250 mm). tests/reinforcement checks the
weights against the published weight per mesh and, for the meshes without
edge savings, against the bars themselves.

Run from the repository root: scripts/mattenkatalog.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installation", "user")

# name, width, height, least lap across, along, kg/m2, as across, as along,
# spacing of the cross bars, of the longitudinal bars, overhang of the cross
# bars, of the longitudinal bars, diameter across, along, mesh number
MESHES = [
    ("Q188A", 2.30, 6.00, 0.20, 0.20, 3.02, 1.88, 1.88, 0.15, 0.15, 0.025, 0.075, 6.0, 6.0, 40),
    ("Q257A", 2.30, 6.00, 0.20, 0.20, 4.12, 2.57, 2.57, 0.15, 0.15, 0.025, 0.075, 7.0, 7.0, 41),
    ("Q335A", 2.30, 6.00, 0.20, 0.20, 5.38, 3.35, 3.35, 0.15, 0.15, 0.025, 0.075, 8.0, 8.0, 42),
    ("Q424A", 2.30, 6.00, 0.20, 0.20, 6.12, 4.24, 4.24, 0.15, 0.15, 0.025, 0.075, 9.0, 9.0, 43),
    ("Q524A", 2.30, 6.00, 0.20, 0.20, 7.31, 5.24, 5.24, 0.15, 0.15, 0.025, 0.075, 10.0, 10.0, 44),
    ("Q636A", 2.35, 6.00, 0.20, 0.20, 9.36, 6.28, 6.36, 0.125, 0.15, 0.05, 0.0625, 10.0, 11.0, 45),
    ("R188A", 2.30, 6.00, 0.20, 0.20, 2.43, 1.13, 1.88, 0.25, 0.15, 0.025, 0.125, 6.0, 6.0, 46),
    ("R257A", 2.30, 6.00, 0.20, 0.20, 2.99, 1.13, 2.57, 0.25, 0.15, 0.025, 0.125, 6.0, 7.0, 47),
    ("R335A", 2.30, 6.00, 0.20, 0.20, 3.64, 1.13, 3.35, 0.25, 0.15, 0.025, 0.125, 6.0, 8.0, 48),
    ("R424A", 2.30, 6.00, 0.20, 0.20, 4.87, 2.01, 4.24, 0.25, 0.15, 0.025, 0.125, 8.0, 9.0, 49),
    ("R524A", 2.30, 6.00, 0.20, 0.20, 5.49, 2.01, 5.24, 0.25, 0.15, 0.025, 0.125, 8.0, 10.0, 50),
]


def main():
    lines = []
    for m in MESHES:
        lines.append(m[0])
        lines.append(" ".join(f"{v:g}" for v in m[1:8]))
        lines.append(" ".join(f"{v:g}" for v in m[8:15]))
    with open(os.path.join(ROOT, "matten.mt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
