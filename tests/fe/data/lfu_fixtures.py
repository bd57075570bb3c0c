#!/usr/bin/env python3
"""Writes the design results files (.lfu) the read-back tests use.

Record length 104 bytes, little-endian. Record 1: the FE stamp (seven
8-byte integers). Record 2: D, E, I, concrete and steel number (8-byte
integers), then d2x, d1x, d2y, d1y (8-byte reals). Result set k occupies
records (k - 1) * D + 3 to k * D + 2; each mesh element has its inner point
records, then one record per corner, of 4-byte reals (plates 13 values,
membranes 6). Corner records hold 99 so that reading one by mistake shows.
"""
import os
import struct

SATZ = 104
STEMPEL = (14, 12, 2026, 19, 30, 0, 0)
HIER = os.path.dirname(os.path.abspath(__file__))


def satz(daten):
    assert len(daten) <= SATZ
    return daten + b"\0" * (SATZ - len(daten))


def kopf(d, e, i=2, beton=5, stahl=2, abstaende=(0.03, 0.04, 0.05, 0.06)):
    return [satz(struct.pack("<7q", *STEMPEL)), satz(struct.pack("<5q4d", d, e, i, beton, stahl, *abstaende))]


def punkt(werte):
    return satz(struct.pack("<%df" % len(werte), *werte))


def schreiben(name, saetze):
    with open(os.path.join(HIER, name), "wb") as f:
        for s in saetze:
            f.write(s)


def platte(v1, v2, v3, v4, v9, v13):
    w = [0.0] * 13
    w[0], w[1], w[2], w[3], w[8], w[12] = v1, v2, v3, v4, v9, v13
    return punkt(w)


def membran(v1, v2, v6):
    return punkt([v1, v2, 7.0, 8.0, 9.0, v6])


# One membrane quadrilateral: x 2, -5, 3, 1; y 1, 4, -2, 0.5; stress -3, -7,
# -1, 0. One result set of 8 records.
ecke_m = membran(99.0, 99.0, 99.0)
m = [membran(2, 1, -3), membran(-5, 4, -7), membran(3, -2, -1), membran(1, 0.5, 0)] + [ecke_m] * 4
schreiben("membran_viereck.lfu", kopf(8, 1) + m)

# A plate triangle (row 1) and quadrilateral (row 2), two result sets of 15
# records (triangle 4 + 3, quadrilateral 4 + 4).
ecke_p = platte(99, 99, 99, 99, 99, 99)


def satzgruppe(f):
    dreieck = [platte(1 * f, 2 * f, 3 * f, 4 * f, 5 * f, s) for s in (-1.0, -3.0, -2.0, -0.5)]
    # the largest of each value sits at another point
    dreieck[2] = platte(9 * f, 2 * f, 3 * f, 4 * f, 5 * f, -2.0)
    dreieck[1] = platte(1 * f, 8 * f, 3 * f, 4 * f, 6 * f, -3.0)
    schub = (2.0, -0.5, 3.0, 1.0) if f == 1 else (1.0, 2.0, 3.0, 0.5)
    viereck = [platte(0.5 * f, 0.25 * f, 7 * f if k == 3 else f, 6 * f if k == 0 else f, f, s)
               for k, s in enumerate(schub)]
    return dreieck + [ecke_p] * 3 + viereck + [ecke_p] * 4


schreiben("platte_zwei_lastfaelle.lfu", kopf(15, 2) + satzgruppe(1) + satzgruppe(2))
