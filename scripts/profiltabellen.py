#!/usr/bin/env python3
"""Writes the rolled-steel profile tables of the installation folder "profile/".

profile.tab: the series list, one record per series: the series name in
columns 1-30 and its code (one digit) in column 31; series code k stands in
record k (IPN 1, IPE 2, HEA 3, HEB 4, HEM 5, UPN 6).

<series>.tab: a header line, the number of values per row (15), then per
profile a name line (" 300": the profile name is the series name followed by
this line) and a line with its 15 values:

   1 h  height (mm)               2 b   flange width (mm)
   3 tw web thickness (mm)        4 tf  flange thickness (mm); UPN: root
                                          radius r1 = tf (DIN 1026-1)
   5 r  root radius (mm); IPN and UPN: toe radius r2
   6 d  straight part of the web (mm)
   7 A  area (cm2)                8 Iy  second moment of area (cm4)
   9 Wy elastic modulus (cm3)    10 iy  radius of gyration (cm)
  11-13 not used (0)             14 Sy  static moment of the half section (cm3)
  15 e  UPN: distance of the centroid from the back of the web (mm); else 0

The dimensions are those of EN 10365 (IPE, HEA, HEB, HEM), DIN 1025-1 (IPN:
root radius r1 = tw, toe radius r2 = 0.6 tw, flange slope 14 %) and
DIN 1026-1 (UPN: r1 = tf, r2 = tf/2, flange slope 8 % up to 300 mm height,
5 % above; e as the standard lists it). A, Iy and Sy follow in closed form
from the outline: web rectangle, flange outstands (trapezoids; tf is
measured b/4 from the flange edge for IPN, b/2 for UPN, so the outstand's
mean thickness is tf - 0.14 tw/4 and tf - s tw/2), root fillets added and
toe roundings taken off as circular spandrels. The spandrel area is exact for
the corner angle; its centroid and own inertia are those of the right-angled
spandrel (the difference is far below the tables' last digit). d of the I
sections is the height between the fillets' ends on the web: h - 2 tf - 2 r
for parallel flanges; for IPN the height at which the fillet of radius tw
meets the web when its other end lies on the sloped face at 1.5 tw from the
web axis (the point the girder drawing places there).

The typified-connection tables (tabipe.txt ... ik.txt) are written by
scripts/anschlusstabellen.py.

Run from the repository root: scripts/profiltabellen.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installation", "profile")

# EN 10365: nominal size: h, b, tw, tf, r
IPE = [(80, 80, 46, 3.8, 5.2, 5), (100, 100, 55, 4.1, 5.7, 7), (120, 120, 64, 4.4, 6.3, 7),
       (140, 140, 73, 4.7, 6.9, 7), (160, 160, 82, 5.0, 7.4, 9), (180, 180, 91, 5.3, 8.0, 9),
       (200, 200, 100, 5.6, 8.5, 12), (220, 220, 110, 5.9, 9.2, 12), (240, 240, 120, 6.2, 9.8, 15),
       (270, 270, 135, 6.6, 10.2, 15), (300, 300, 150, 7.1, 10.7, 15), (330, 330, 160, 7.5, 11.5, 18),
       (360, 360, 170, 8.0, 12.7, 18), (400, 400, 180, 8.6, 13.5, 21), (450, 450, 190, 9.4, 14.6, 21),
       (500, 500, 200, 10.2, 16.0, 21), (550, 550, 210, 11.1, 17.2, 24), (600, 600, 220, 12.0, 19.0, 24)]
HEA = [(100, 96, 100, 5, 8, 12), (120, 114, 120, 5, 8, 12), (140, 133, 140, 5.5, 8.5, 12),
       (160, 152, 160, 6, 9, 15), (180, 171, 180, 6, 9.5, 15), (200, 190, 200, 6.5, 10, 18),
       (220, 210, 220, 7, 11, 18), (240, 230, 240, 7.5, 12, 21), (260, 250, 260, 7.5, 12.5, 24),
       (280, 270, 280, 8, 13, 24), (300, 290, 300, 8.5, 14, 27), (320, 310, 300, 9, 15.5, 27),
       (340, 330, 300, 9.5, 16.5, 27), (360, 350, 300, 10, 17.5, 27), (400, 390, 300, 11, 19, 27),
       (450, 440, 300, 11.5, 21, 27), (500, 490, 300, 12, 23, 27), (550, 540, 300, 12.5, 24, 27),
       (600, 590, 300, 13, 25, 27), (650, 640, 300, 13.5, 26, 27), (700, 690, 300, 14.5, 27, 27),
       (800, 790, 300, 15, 28, 30), (900, 890, 300, 16, 30, 30), (1000, 990, 300, 16.5, 31, 30)]
HEB = [(100, 100, 100, 6, 10, 12), (120, 120, 120, 6.5, 11, 12), (140, 140, 140, 7, 12, 12),
       (160, 160, 160, 8, 13, 15), (180, 180, 180, 8.5, 14, 15), (200, 200, 200, 9, 15, 18),
       (220, 220, 220, 9.5, 16, 18), (240, 240, 240, 10, 17, 21), (260, 260, 260, 10, 17.5, 24),
       (280, 280, 280, 10.5, 18, 24), (300, 300, 300, 11, 19, 27), (320, 320, 300, 11.5, 20.5, 27),
       (340, 340, 300, 12, 21.5, 27), (360, 360, 300, 12.5, 22.5, 27), (400, 400, 300, 13.5, 24, 27),
       (450, 450, 300, 14, 26, 27), (500, 500, 300, 14.5, 28, 27), (550, 550, 300, 15, 29, 27),
       (600, 600, 300, 15.5, 30, 27), (650, 650, 300, 16, 31, 27), (700, 700, 300, 17, 32, 27),
       (800, 800, 300, 17.5, 33, 30), (900, 900, 300, 18.5, 35, 30), (1000, 1000, 300, 19, 36, 30)]
HEM = [(100, 120, 106, 12, 20, 12), (120, 140, 126, 12.5, 21, 12), (140, 160, 146, 13, 22, 12),
       (160, 180, 166, 14, 23, 15), (180, 200, 186, 14.5, 24, 15), (200, 220, 206, 15, 25, 18),
       (220, 240, 226, 15.5, 26, 18), (240, 270, 248, 18, 32, 21), (260, 290, 268, 18, 32.5, 24),
       (280, 310, 288, 18.5, 33, 24), (300, 340, 310, 21, 39, 27), (320, 359, 309, 21, 40, 27),
       (340, 377, 309, 21, 40, 27), (360, 395, 308, 21, 40, 27), (400, 432, 307, 21, 40, 27),
       (450, 478, 307, 21, 40, 27), (500, 524, 306, 21, 40, 27), (550, 572, 306, 21, 40, 27),
       (600, 620, 305, 21, 40, 27), (650, 668, 305, 21, 40, 27), (700, 716, 304, 21, 40, 27),
       (800, 814, 303, 21, 40, 30), (900, 910, 302, 21, 40, 30), (1000, 1008, 302, 21, 40, 30)]
# DIN 1025-1: nominal size: h, b, tw, tf (r1 = tw, r2 = 0.6 tw as listed)
IPN = [(80, 80, 42, 3.9, 5.9, 2.3), (100, 100, 50, 4.5, 6.8, 2.7), (120, 120, 58, 5.1, 7.7, 3.1),
       (140, 140, 66, 5.7, 8.6, 3.4), (160, 160, 74, 6.3, 9.5, 3.8), (180, 180, 82, 6.9, 10.4, 4.1),
       (200, 200, 90, 7.5, 11.3, 4.5), (220, 220, 98, 8.1, 12.2, 4.9), (240, 240, 106, 8.7, 13.1, 5.2),
       (260, 260, 113, 9.4, 14.1, 5.6), (280, 280, 119, 10.1, 15.2, 6.1), (300, 300, 125, 10.8, 16.2, 6.5),
       (320, 320, 131, 11.5, 17.3, 6.9), (340, 340, 137, 12.2, 18.3, 7.3), (360, 360, 143, 13.0, 19.5, 7.8),
       (380, 380, 149, 13.7, 20.5, 8.2), (400, 400, 155, 14.4, 21.6, 8.6), (450, 450, 170, 16.2, 24.3, 9.7),
       (500, 500, 185, 18.0, 27.0, 10.8), (550, 550, 200, 19.0, 30.0, 11.9), (600, 600, 215, 21.6, 32.4, 13.0)]
# DIN 1026-1: nominal size: h, b, tw, tf (= r1), r2, e
UPN = [(80, 80, 45, 6, 8, 4, 14.5), (100, 100, 50, 6, 8.5, 4.5, 15.5), (120, 120, 55, 7, 9, 4.5, 16.0),
       (140, 140, 60, 7, 10, 5, 17.5), (160, 160, 65, 7.5, 10.5, 5.5, 18.4), (180, 180, 70, 8, 11, 5.5, 19.2),
       (200, 200, 75, 8.5, 11.5, 6, 20.1), (220, 220, 80, 9, 12.5, 6.5, 21.4), (240, 240, 85, 9.5, 13, 6.5, 22.3),
       (260, 260, 90, 10, 14, 7, 23.6), (280, 280, 95, 10, 15, 7.5, 25.3), (300, 300, 100, 10, 16, 8, 27.0),
       (320, 320, 100, 14, 17.5, 8.75, 26.0), (350, 350, 100, 14, 16, 8, 24.0),
       (380, 380, 102, 13.5, 16, 8, 23.8), (400, 400, 110, 14, 18, 9, 26.5)]

SPANDREL_C = (10 - 3 * math.pi) / (12 - 3 * math.pi)  # centroid from each edge / r
SPANDREL_I = 1 / 3 - math.pi / 16 - (1 - math.pi / 4) * SPANDREL_C ** 2  # own inertia / r^4


def spandrel(r, winkel):
    """Area between a corner of the given opening angle and the arc of radius r
    tangent to both sides; centroid offset from the corner's faces and own
    inertia as for the right angle, scaled by the area."""
    a = r * r * (1 / math.tan(winkel / 2) - (math.pi - winkel) / 2)
    a90 = r * r * (1 - math.pi / 4)
    return a, SPANDREL_C * r, SPANDREL_I * r ** 4 * a / a90


def outstand(h, c, t, s):
    """A flange outstand of length c and mean thickness t whose inner face
    slopes by s (thickness t - s c/2 at the toe, t + s c/2 at the root): area,
    second moment and static moment about the section's axis (h/2 below the
    outer face)."""
    u0 = h / 2 - (t + s * c / 2)  # inner face at the root, distance from the axis
    u1 = h / 2 - (t - s * c / 2)  # at the toe
    a = c * t
    if abs(u0 - u1) < 1e-12:
        i_u3 = c * u0 ** 3
        i_u2 = c * u0 ** 2
    else:
        i_u3 = c * (u0 ** 4 - u1 ** 4) / (4 * (u0 - u1))
        i_u2 = c * (u0 ** 3 - u1 ** 3) / (3 * (u0 - u1))
    iy = (c * (h / 2) ** 3 - i_u3) / 3
    sy = (c * (h / 2) ** 2 - i_u2) / 2
    return a, iy, sy


def werte(h, b, tw, tf, r1, r2, s, ausladungen):
    """A, Iy, Sy (mm units) of a doubly symmetric I (ausladungen 2 per flange)
    or a channel (1 per flange) with web tw, flange outstands of mean
    thickness tf and slope s, root radius r1 and toe radius r2."""
    c = (b - tw) / ausladungen
    a_o, i_o, s_o = outstand(h, c, tf, s)
    winkel = math.pi / 2 + math.atan(s)
    n = 2 * ausladungen  # outstands, root fillets and toes of the section
    a = h * tw + n * a_o
    iy = tw * h ** 3 / 12 + n * i_o
    sy = tw * (h / 2) ** 2 / 2 + ausladungen * s_o
    # Root fillets: corner on the web face at the inner face's root level.
    af, ef, jf = spandrel(r1, winkel)
    zf = h / 2 - (tf + s * c / 2) - ef
    a += n * af
    iy += n * (jf + af * zf ** 2)
    sy += ausladungen * af * zf
    if r2 > 0:
        at, et, jt = spandrel(r2, winkel)
        zt = h / 2 - (tf - s * c / 2) + et
        a -= n * at
        iy -= n * (jt + at * zt ** 2)
        sy -= ausladungen * at * zt
    return a, iy, sy


def zahl(v):
    t = ("%.3f" % v).rstrip("0").rstrip(".")
    return t if t != "-0" else "0"


def reihe(name, w):
    return [" %d" % name, " ".join(zahl(v) for v in w)]


def parallel(liste):
    zeilen = []
    for n, h, b, tw, tf, r in liste:
        a, iy, sy = werte(h, b, tw, tf, r, 0, 0.0, 2)
        d = h - 2 * tf - 2 * r
        a, iy, sy = a / 100, iy / 1e4, sy / 1e3
        zeilen += reihe(n, [h, b, tw, tf, r, d, a, iy, iy / (h / 20), math.sqrt(iy / a), 0, 0, 0, sy, 0])
    return zeilen


def ipn():
    zeilen = []
    for n, h, b, tw, tf, r2 in IPN:
        # tf is measured b/4 from the flange edge: the outstand's mean
        # thickness lies tw/4 further out.
        a, iy, sy = werte(h, b, tw, tf - 0.14 * tw / 4, tw, r2, 0.14, 2)
        d = 2 * (h / 2 - tf - 0.14 * (b / 4 - 1.5 * tw) - tw)
        a, iy, sy = a / 100, iy / 1e4, sy / 1e3
        zeilen += reihe(n, [h, b, tw, tf, r2, d, a, iy, iy / (h / 20), math.sqrt(iy / a), 0, 0, 0, sy, 0])
    return zeilen


def upn():
    zeilen = []
    for n, h, b, tw, tf, r2, e in UPN:
        s = 0.08 if h <= 300 else 0.05
        # tf is measured b/2 from the flange edge: the outstand's mean
        # thickness lies tw/2 further out.
        tm = tf - s * tw / 2
        a, iy, sy = werte(h, b, tw, tm, tf, r2, s, 1)
        d = h - 2 * (tm + s * (b - tw) / 2) - 2 * tf
        a, iy, sy = a / 100, iy / 1e4, sy / 1e3
        zeilen += reihe(n, [h, b, tw, tf, r2, d, a, iy, iy / (h / 20), math.sqrt(iy / a), 0, 0, 0, sy, e])
    return zeilen


KOPF = {
    "IPN": "IPN nach DIN 1025-1: h b tw tf r2 d A Iy Wy iy - - - Sy -",
    "IPE": "IPE nach EN 10365: h b tw tf r d A Iy Wy iy - - - Sy -",
    "HEA": "HEA nach EN 10365: h b tw tf r d A Iy Wy iy - - - Sy -",
    "HEB": "HEB nach EN 10365: h b tw tf r d A Iy Wy iy - - - Sy -",
    "HEM": "HEM nach EN 10365: h b tw tf r d A Iy Wy iy - - - Sy -",
    "UPN": "UPN nach DIN 1026-1: h b tw r1=tf r2 d A Iy Wy iy - - - Sy e",
}


def schreiben(name, zeilen):
    with open(os.path.join(ROOT, name), "w", newline="\r\n") as f:
        for z in zeilen:
            f.write(z + "\n")


def main():
    os.makedirs(ROOT, exist_ok=True)
    reihen = [("IPN", ipn()), ("IPE", parallel(IPE)), ("HEA", parallel(HEA)), ("HEB", parallel(HEB)),
              ("HEM", parallel(HEM)), ("UPN", upn())]
    schreiben("profile.tab", ["%-30s%d" % (n, k + 1) for k, (n, _) in enumerate(reihen)])
    for n, z in reihen:
        schreiben(n + ".tab", [KOPF[n], "15"] + z)


if __name__ == "__main__":
    main()
