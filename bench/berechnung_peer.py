#!/usr/bin/env python3
"""The peer of bench/berechnung_bench.cpp: a plain script that writes the
solver input of the square slab of 6 m (n x n quadrilaterals, h 0.20 m,
E 30 000 MN/m2, nu 0.2, four line supports holding the vertical, 10 kN/m2 in
load case 1) in the solver's text format and runs WinSULM on it.

    berechnung_peer.py n base stamp(7 numbers, comma-separated) winsulm [first point row]
"""
import subprocess
import sys

SEITE, LAST, E, NU, H = 6.0, 10.0, 30e6, 0.2, 0.2
STRICH = " ;" + "-" * 53


def main():
    n = int(sys.argv[1])
    basis = sys.argv[2]
    stempel = [int(v) for v in sys.argv[3].split(",")]
    winsulm = sys.argv[4]
    erster_punkt = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    h = SEITE / n
    m = n + 1
    # Nodes in element and corner order: element (i, j) row by row, corners
    # counter-clockwise from the lower left; the point rows in the order the
    # mesh made them.
    knoten = {}
    punkt = {}
    elemente = []
    for j in range(n):
        for i in range(n):
            ecken = [(i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)]
            for e in ecken:
                if e not in punkt:
                    punkt[e] = erster_punkt + len(punkt)
            nummern = []
            for e in ecken:
                if e not in knoten:
                    knoten[e] = len(knoten) + 1
                nummern.append(knoten[e])
            elemente.append(nummern)
    reihe = sorted(knoten, key=knoten.get)
    z = []
    a = z.append
    a(" ; CODE : %2d%3d%6d%5d%3d%3d%3d" % tuple(stempel))
    for t in (" ; modex     : 1", " ; opt_band  : 1", " ; nproto    : 0", " ; plot_graf : 0",
              " ; n_hed     : 1", ' " Mein ganz pers\xf6nlicher Text"', " ;", " ;",
              " ; ISTADY   0 = lineare Statik mit Lastf\xe4llen      : 0",
              " ; ITERATION  0 = nein   1 = ja                    : 0",
              " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0",
              " ; lin. Anteil der Steifigkeitsmatrix auf Platte   : 0", " ;"):
        a(t)
    a(" ; numnp, Anzahl der Knoten : %5d" % len(reihe))
    a(" ; numeg, Anzahl der Elementgruppen : %5d" % 1)
    a(" ; nlstep, Anzahl der Lastf\xe4lle/Laststufen : %5d" % 1)
    a(" ; MAXNDF: 6")
    a(" ; Richtg_vorz     ux   uy   uz   Ix   Iy   Iz")
    a(" " * 16 + "".join("%5.1f" % v for v in (1.0, 1.0, -1.0, 1.0, 1.0, 1.0)))
    a(" ; isys: %5d ; nrefsm: 2" % 3)
    a(" ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0")
    a(" ; id_disp(): 1  2  3")
    a(" ; isolver: %2d" % 1)
    for t in (" ; epse: 0.0001    ;epsf: 100.0", " ; ftol: 0.00002   ;dtol: 0.0003",
              " ; iteration method: 4  ;line search: 0   ;update: 20", " ; max updates: 30 ;condmx: 1.e7",
              " ; itemax: 5", " ; STOL convergenz tolerance:  0.25", " ;"):
        a(t)
    a(" ; nlhistory: %5d   ;nload: %5d  ;eload: %5d" % (1, 0, 1))
    a(" ; dispcontrol: 0     ;ncondisp: 0")
    a(" ; time_flag : 0")
    a(" ; 1 = fest   0 = frei      x         y       z")
    a(" ; KNOTENKOORDINATEN VZ DX DY  X Y Z")
    for k, (i, j) in enumerate(reihe, 1):
        rand = i == 0 or j == 0 or i == n or j == n
        a("%5d ;%5d;    1    1%5d%5d%5d    1%10.3f%10.3f%10.3f"
          % (k, punkt[(i, j)], -1 if rand else 0, 0, 0, i * h, j * h, 0.0))
    for t in (" ; nsupp_rot : 0", " ;", " ; Keine doppelten Knoten : 0", " ;", " ;", " ; KNOTENLASTEN", " ;"):
        a(t)
    a(" ; Nummer der Lastgeschichte : %5d" % 1)
    a(" ; Lasttyp, 1 = Kraefte : %5d" % 1)
    a(" ; ReadFile : 0")
    a(" ; Lastfaktor(en) : %10.2f" % 1.0)
    a(" ;   No.  Knoten   Richtung   Lastgeschichte      Last")
    a(" ;")
    a(STRICH)
    a(" ; DKT / DKQ  Platten-Elemente")
    a(STRICH)
    a(" ;")
    ne = len(elemente)
    a(" ; DKT Elemente : 13     ; nume : %5d ; nummat : %5d ;dummy : 0 ; mxnods : 4" % (ne, ne))
    a(" ; nint : 2 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0")
    a(" ; pr_group : 0 ; neloads :%5d ; dummy : 0 ; Mxy : %2d ; dummy : 0 " % (ne, 0))
    a(" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ")
    a(" 3 4 5")
    a(" ; Materialmodell  E-modul  Querdehnung  Elast_bettung gamma")
    for e in range(1, ne + 1):
        a("%7d   %14.0f.%10.2f%15.2f%15.2f" % (e, E, NU, 0.0, 0.0))
    for e, k in enumerate(elemente, 1):
        a("%7d%5d%7d    0%10.3f%10.3f%7d%7d%7d%7d%10.2f%10.2f" % (e, 4, e, H, H, *k, 0.0, 90.0))
    a(STRICH)
    a(" ; Lasten auf Platten - Elementen")
    a(STRICH)
    for e in range(1, ne + 1):
        a(" ; Element : %5d%5d%5d  0  %15.3f" % (e, 1, 3, LAST))
    with open(basis + ".slm", "w", encoding="latin-1", newline="\n") as f:
        f.write("\n".join(z) + "\n")
    with open(basis + ".log", "w") as log:
        r = subprocess.run([winsulm, basis], stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    return r.returncode


if __name__ == "__main__":
    sys.exit(main())
