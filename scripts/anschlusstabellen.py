#!/usr/bin/env python3
"""Writes the tables of the typified steel connections into the installation
folder "profile/": the beam tables tabipe.txt, tabhea.txt, tabheb.txt,
tabhem.txt, the moment end plates ih1.txt to ih4.txt, the shear end plates
is.txt (bolts 4.6) and ish.txt (10.9), their plate widths is16/20/24.txt and
ish16/20/24.txt, and the notches ik.txt.

NO DESIGN AID. The connection rows are an example set: resistances worked out
with a few formulas of EN 1993-1-8 (S235, gamma_M0 = 1.0, gamma_M2 = 1.25)
so that the program has consistent tables to work with; they are not checked
connection designs. Every row stays below
  - the bolts' shear resistance n Fv,Rd (threads in the shear plane: 4.6
    alpha_v 0.6, 10.9 alpha_v 0.5; Fv,Rd = alpha_v fub As / gamma_M2, M20:
    47.04 kN and 98.0 kN),
  - the two web fillet welds, 2 a l fvw,d with fvw,d = fu / (sqrt 3 beta_w
    gamma_M2) = 207.8 MN/m2 and l the plate height less 2 a,
  - the beam's plastic shear resistance Vpl,Rd = Av fy / sqrt 3 (IPE 300:
    348.4 kN),
and the moment rows below the tension bolt rows' 0.9 fub As / gamma_M2 times
their lever arm and below the beam's plastic moment.

Row order follows the program's scans: the rows of a key in ih*.txt
strongest first (the bounds come from a key's first row, the selection takes
the last row that suffices), in is.txt and ish.txt weakest first (the bound
comes from the key's last row for a bolt, the selection takes the first that
suffices). The connection tables begin with a line of text: the program
counts it as a row that matches no key. The beam and width tables end with
one (their reading stops at it).

Run from the repository root: scripts/anschlusstabellen.py
"""
import math
import os

import profiltabellen as pt

ROOT = pt.ROOT
HINWEIS = "Beispielwerte nach EN 1993-1-8 - no design aid - keine Bemessungshilfe"

FY, FU = 235.0, 360.0
FVW = FU / (math.sqrt(3) * 0.8 * 1.25)  # 207.8 MN/m2
AS = {16: 157.0, 20: 245.0, 24: 353.0}
FUB = {4.6: 400.0, 10.9: 1000.0}
ALPHA_V = {4.6: 0.6, 10.9: 0.5}
# Plate widths per bolt: (width, e2, e1) in mm; e1, e2 >= 1.2 d0 and the
# bolt columns bp - 2 e2 apart.
BREITEN = {16: [(120, 30, 30), (140, 30, 30), (160, 35, 35), (180, 40, 35)],
           20: [(140, 35, 40), (150, 35, 40), (170, 40, 40), (200, 45, 40)],
           24: [(160, 40, 45), (180, 40, 45), (200, 45, 50), (220, 50, 50)]}
SERIEN = [("IPE", 1, pt.IPE[1:]), ("HEA", 2, pt.HEA), ("HEB", 3, pt.HEB), ("HEM", 4, pt.HEM)]


def fv(d, klasse):
    return ALPHA_V[klasse] * FUB[klasse] * AS[d] / 1.25 / 1000.0  # kN


def ft(d, klasse):
    return 0.9 * FUB[klasse] * AS[d] / 1.25 / 1000.0  # kN


def vpl(h, b, tw, tf, r):
    a = pt.werte(h, b, tw, tf, r, 0, 0.0, 2)[0]
    av = max(a - 2 * b * tf + (tw + 2 * r) * tf, (h - 2 * tf) * tw)
    return av * FY / math.sqrt(3) / 1000.0  # kN


def mpl(h, b, tw, tf, r):
    return 2 * pt.werte(h, b, tw, tf, r, 0, 0.0, 2)[2] * FY / 1e6  # kNm


def naht(a, l):
    return 2 * a * max(l - 2 * a, 0) * FVW / 1000.0  # kN


def z(v):
    t = ("%.2f" % v).rstrip("0").rstrip(".")
    return t if t != "-0" else "0"


def schreiben(name, zeilen):
    with open(os.path.join(ROOT, name), "w", newline="\r\n") as f:
        for l in zeilen:
            f.write(l + "\n")


def profiltabellen():
    for name, _, liste in SERIEN:
        zeilen = []
        for n, h, b, tw, tf, r in liste:
            d = h - 2 * tf - 2 * r
            if name == "IPE":
                zeilen.append("'%s %d' %d %s %s %s %s" % (name, n, n, z(b), z(tw), z(d), z(tf)))
            else:
                zeilen.append("'%s %d' %d %s %s %s %s %s" % (name, n, n, z(b), z(h), z(tw), z(d), z(tf)))
        schreiben("tab%s.txt" % name.lower(), zeilen + [HINWEIS])


def breitentabellen():
    for klasse, vor in ((4.6, "is"), (10.9, "ish")):
        for d, reihen in BREITEN.items():
            zeilen = ["'b = %d mm' %d %d %d" % (w, w, e2, e1) for w, e2, e1 in reihen]
            schreiben("%s%d.txt" % (vor, d), zeilen + [HINWEIS])


def querkrafttabellen():
    for klasse, datei in ((4.6, "is.txt"), (10.9, "ish.txt")):
        zeilen = [HINWEIS]
        for _, s, liste in SERIEN:
            for n, h, b, tw, tf, r in liste:
                key = 1000 * s + n
                hw = h - 2 * tf - 2 * r  # the plate fits between the fillets
                grenze = vpl(h, b, tw, tf, r)
                for d in (16, 20, 24):
                    e1 = BREITEN[d][0][2]
                    a = max(3, min(int(0.5 * tw), 7))
                    for nb in (2, 4, 6, 8):
                        reihen = nb // 2
                        p = 3 * (d + 2)
                        hp = 2 * e1 + (reihen - 1) * p
                        if hp > hw:
                            continue
                        v = min(nb * fv(d, klasse), naht(a, hp), grenze)
                        tp = 10 if d < 24 else 12
                        tmin = math.ceil(nb * fv(d, klasse) * 1000 / (nb * 2.5 * d * FU / 1.25) + 2)
                        zeilen.append(" ".join([str(key), str(d), str(nb), z(math.floor(v * 10) / 10), str(tmin),
                                                str(a), str(hp), str(tp)]))
        schreiben(datei, zeilen)


def c17_(typ, d):
    return 3 * d if typ == 4 else 0


def momententabellen():
    # IH1 flush plate with 2 bolt rows, IH2 flush with 4 rows, IH3 plate
    # extended below the beam (3 rows), IH4 extended below with 4 columns.
    for typ in (1, 2, 3, 4):
        zeilen = [HINWEIS]
        for _, s, liste in SERIEN:
            for n, h, b, tw, tf, r in liste:
                if b < 100 or h < 140:
                    continue
                key = 1000 * s + n
                for d in (24, 20):  # strongest first
                    e = 2 * d + 5
                    ueber = 0 if typ <= 2 else 2 * e
                    hp = h + ueber
                    reihen = 2 if typ == 1 else 4 if typ == 2 else 3
                    spalten = 4 if typ == 4 else 2
                    bp = b + (20 if typ >= 3 else 0)
                    w = max(b - 2.5 * (d + 2) - 2 * c17_(typ, d), 3 * d)  # gauge of the inner columns
                    if bp - w < 2 * 1.2 * (d + 2):
                        continue
                    c17 = 3 * d if spalten == 4 else 0
                    c18 = (bp - w) / 2 - c17
                    if c18 < 1.2 * (d + 2):
                        continue
                    c12 = tf + e
                    if typ == 1:
                        c13, c15, c14 = h - 2 * c12, 0, 0
                    elif typ == 2:
                        p = 3 * d
                        c13, c15, c14 = p, h - 2 * c12 - 2 * p, p
                    else:
                        c13, c15, c14 = h - 2 * c12, ueber - e + c12 - tf, 0
                    if min(x for x in (c13, c15, c14) if x != 0) < 2.2 * (d + 2) or c15 < 0:
                        continue
                    nb = reihen * spalten
                    zug = spalten * ft(d, 10.9)
                    arm = (h - tf) / 1000.0
                    m_oben = min(zug * arm * (2 if typ == 2 else 1) * 0.8, mpl(h, b, tw, tf, r))
                    m_unten = m_oben if typ <= 2 else min(zug * (arm + e / 1000.0) * 1.6, mpl(h, b, tw, tf, r))
                    af = max(4, min(int(0.5 * tf), 12))
                    aw = max(3, min(int(0.5 * tw), 7))
                    v = min((nb - spalten) * fv(d, 10.9), naht(aw, h - 2 * tf), vpl(h, b, tw, tf, r))
                    tp = max(12, int(d * 0.8) + 2 * (typ >= 3))
                    werte = [key, m_oben, m_unten, math.floor(v * 10) / 10, d, tp, hp, bp, 0, 0, ueber, c12, c13,
                             c14, c15, w, c17, c18, 0, af, aw]
                    zeilen.append(" ".join(z(x) for x in werte))
        schreiben("ih%d.txt" % typ, zeilen)


def klinkentabelle():
    zeilen = [HINWEIS]
    # The program holds 2000 rows: the notched beams are IPE, HEA and HEB.
    for _, s, liste in SERIEN[:3]:
        for n, h, b, tw, tf, r in liste:
            key = 1000 * s + n
            for art in (1, 2, 3, 4):
                for tiefe in (20, 30, 40, 50, 60, 70, 80):
                    unten = tiefe if art in (2, 4) else 0
                    e = h - tiefe - unten
                    if e < 0.5 * h:
                        continue
                    # Shear of the remaining web e x tw, less for longer
                    # notches (the bending of the notched section).
                    vr = []
                    for laenge in (40, 60, 80, 100, 120, 140, 150):
                        v = e * tw * FY / math.sqrt(3) / 1000.0
                        wel = tw * e * e / 6.0 * FY / 1e6  # kNm
                        v = min(v, wel / (laenge / 1000.0))
                        vr.append(math.floor(v * 10) / 10)
                    zeilen.append(" ".join([str(key), str(art), str(tiefe), z(e)] + [z(v) for v in vr]))
    schreiben("ik.txt", zeilen)


def main():
    os.makedirs(ROOT, exist_ok=True)
    profiltabellen()
    breitentabellen()
    querkrafttabellen()
    momententabellen()
    klinkentabelle()


if __name__ == "__main__":
    main()
