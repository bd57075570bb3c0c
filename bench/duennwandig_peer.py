#!/usr/bin/python3
"""Peer of the thin-walled kernel: the same centre-line theory in numpy and
scipy. Section values of the walls as thin rectangles, It open = sum l t^3 / 3,
the circulating flows of a cycle basis (a spanning tree's chords) solved with
scipy.linalg.solve, It closed = sum 2 A q, sectorial coordinates with the
closed-cell correction along a spanning tree, shear centre and warping
constant about it.

Usage: duennwandig_peer.py FILE REPEATS
FILE holds the profiles: "profil NAME NP NE", NP lines "x y", NE lines
"von bis t" (points counted from 1). Prints per profile its name, the median
seconds of REPEATS analyses and the values
A xs ys Ixx Iyy Ixy It_offen It_geschlossen xm ym Cm.
"""
import sys
import time
from collections import deque

import numpy as np
import scipy.linalg


def analyse(P, W):
    a_i = W[:, 0].astype(int)
    b_i = W[:, 1].astype(int)
    t = W[:, 2]
    pa, pb = P[a_i], P[b_i]
    d = pb - pa
    l = np.hypot(d[:, 0], d[:, 1])
    c, s = d[:, 0] / l, d[:, 1] / l
    ae = l * t
    A = ae.sum()
    mitte = (pa + pb) / 2
    xs, ys = (ae[:, None] * mitte).sum(axis=0) / A
    dick, lang = t ** 3 * l / 12, t * l ** 3 / 12
    dx, dy = mitte[:, 0] - xs, mitte[:, 1] - ys
    ixx = (ae * dy * dy + dick * c * c + lang * s * s).sum()
    iyy = (ae * dx * dx + dick * s * s + lang * c * c).sum()
    ixy = (ae * dx * dy + s * c * (lang - dick)).sum()
    it_offen = (t ** 3 * l).sum() / 3

    # Graph: adjacency (neighbour, wall, direction +1 from von to bis).
    n = len(P)
    nachbarn = [[] for _ in range(n)]
    for e in range(len(W)):
        nachbarn[a_i[e]].append((b_i[e], e, 1))
        nachbarn[b_i[e]].append((a_i[e], e, -1))
    # Spanning tree by breadth-first search from point 0.
    eltern = [None] * n  # (parent, wall, direction parent -> point)
    tiefe = [-1] * n
    tiefe[a_i[0]] = 0
    reihe = deque([a_i[0]])
    folge = [a_i[0]]
    baum = np.zeros(len(W), dtype=bool)
    while reihe:
        p = reihe.popleft()
        for q, e, r in nachbarn[p]:
            if tiefe[q] < 0:
                tiefe[q] = tiefe[p] + 1
                eltern[q] = (p, e, r)
                baum[e] = True
                reihe.append(q)
                folge.append(q)

    # Cycles: each chord closed through the tree; signs of its walls.
    zyklen = []
    for e in np.nonzero(~baum)[0]:
        weg = {e: 1}
        u, v = b_i[e], a_i[e]  # along the chord von -> bis, back from bis to von
        links, rechts = [], []
        while u != v:
            if tiefe[u] >= tiefe[v]:
                p, w, r = eltern[u]
                links.append((w, -r))
                u = p
            else:
                p, w, r = eltern[v]
                rechts.append((w, r))
                v = p
        for w, r in links + rechts[::-1]:
            weg[w] = weg.get(w, 0) + r
        zyklen.append(weg)
    m = len(zyklen)
    psi = np.zeros(len(W))
    it_geschlossen = 0.0
    if m:
        S = np.zeros((m, len(W)))
        for k, weg in enumerate(zyklen):
            for w, r in weg.items():
                S[k, w] = r
        # Signed area of each cycle: sum over its walls of the cross products.
        kreuz = pa[:, 0] * pb[:, 1] - pb[:, 0] * pa[:, 1]
        flaeche = S @ kreuz / 2
        K = (S * (l / t)) @ S.T
        q = scipy.linalg.solve(K, 2 * flaeche, assume_a="sym")
        psi = S.T @ q
        it_geschlossen = float(2 * flaeche @ q)

    # Sectorial coordinates about the centroid along the tree.
    omega = np.zeros(n)
    for q in folge[1:]:
        p, e, r = eltern[q]
        ppx, ppy = P[p, 0] - xs, P[p, 1] - ys
        ddx, ddy = P[q, 0] - P[p, 0], P[q, 1] - P[p, 1]
        omega[q] = omega[p] + ppx * ddy - ppy * ddx - r * psi[e] * l[e] / t[e]
    wa, wb = omega[a_i], omega[b_i]
    xa, xb, ya, yb = pa[:, 0] - xs, pb[:, 0] - xs, pa[:, 1] - ys, pb[:, 1] - ys
    iwx = (ae * ((2 * wa + wb) * xa + (wa + 2 * wb) * xb)).sum() / 6
    iwy = (ae * ((2 * wa + wb) * ya + (wa + 2 * wb) * yb)).sum() / 6
    mx, my = np.linalg.solve(np.array([[-ixy, iyy], [-ixx, ixy]]), np.array([-iwx, -iwy]))
    wa = wa - mx * ya + my * xa
    wb = wb - mx * yb + my * xb
    mittel = (ae * (wa + wb)).sum() / 2 / A
    wa, wb = wa - mittel, wb - mittel
    cm = (ae * (wa * wa + wa * wb + wb * wb)).sum() / 3
    return [A, xs, ys, ixx, iyy, ixy, it_offen, it_geschlossen, xs + mx, ys + my, cm]


def lesen(pfad):
    profile = []
    with open(pfad) as f:
        zeilen = [z.split() for z in f if z.strip()]
    i = 0
    while i < len(zeilen):
        _, name, np_, ne = zeilen[i]
        np_, ne = int(np_), int(ne)
        P = np.array([[float(v) for v in z] for z in zeilen[i + 1:i + 1 + np_]])
        W = np.array([[float(v) for v in z] for z in zeilen[i + 1 + np_:i + 1 + np_ + ne]])
        W[:, :2] -= 1
        profile.append((name, P, W))
        i += 1 + np_ + ne
    return profile


def main():
    profile = lesen(sys.argv[1])
    wiederholungen = int(sys.argv[2])
    for name, P, W in profile:
        zeiten = []
        for _ in range(wiederholungen):
            t0 = time.perf_counter()
            werte = analyse(P, W)
            zeiten.append(time.perf_counter() - t0)
        print(name, float(np.median(zeiten)), " ".join(repr(float(v)) for v in werte))


if __name__ == "__main__":
    main()
