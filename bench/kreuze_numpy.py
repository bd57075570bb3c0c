"""The stress crosses' peer: reads the element result file of the n x n plate
(per element four station records of nine 4-byte reals, then four node
records) with numpy and computes the end points of the principal moment
arms as command 4 draws them: the largest magnitude of m1/m2 gives the scale
(a twentieth of the diagonal), each non-zero value an arm centred on its
station along its direction (m2 turned by 90 degrees), shifted like the
placed picture. Prints "ms arms sum" (the time from reading the file to the
last end point, the arms, the sum of x1 + 2 y1 + 3 x2 + 4 y2 over the
arms).

    kreuze_numpy.py FILE N H GAUSS1 GAUSS2 DEGREE PLACE_X PLACE_Y
"""
import sys
import time

import numpy as np


def main():
    datei = sys.argv[1]
    n = int(sys.argv[2])
    h = float(sys.argv[3])
    g = np.array([float(sys.argv[4]), float(sys.argv[5])])
    grad = float(sys.argv[6])
    ex, ey = float(sys.argv[7]), float(sys.argv[8])
    seite = n + 1
    # Nodes and incidences as the model holds them (not timed).
    i, j = np.meshgrid(np.arange(n), np.arange(n))
    a = (j * seite + i).ravel()
    ecken = np.stack([a, a + 1, a + seite + 1, a + seite], axis=1)
    kx = (np.arange(seite * seite) % seite) * h
    ky = (np.arange(seite * seite) // seite) * h
    # Station k: r = g[k // 2], s = g[k % 2]; bilinear shape functions.
    r = g[np.arange(4) // 2]
    s = g[np.arange(4) % 2]
    N = 0.25 * np.stack([(1 - r) * (1 - s), (1 + r) * (1 - s), (1 + r) * (1 + s), (1 - r) * (1 + s)], axis=1)

    t0 = time.perf_counter()
    saetze = np.fromfile(datei, dtype=np.float32).reshape(n * n, 8, 9)
    st = saetze[:, :4, :].astype(np.float64)
    m1, m2, w = st[:, :, 3], st[:, :, 4], st[:, :, 5] * grad
    sigmax = max(np.abs(m1).max(), np.abs(m2).max())
    mass = np.sqrt(2.0) * n * h / sigmax / 20.0
    px = np.einsum("kc,ec->ek", N, kx[ecken])
    py = np.einsum("kc,ec->ek", N, ky[ecken])
    px += ex - 0.5 * n * h
    py += ey - 0.5 * n * h
    c, sn = np.cos(w), np.sin(w)
    arme = 0
    summe = 0.0
    for v, dx, dy in ((m1, c, sn), (m2, -sn, c)):
        hh = v / 2.0 * mass
        x1, x2 = px + hh * dx, px - hh * dx
        y1, y2 = py + hh * dy, py - hh * dy
        da = v != 0.0
        arme += int(da.sum())
        summe += float((x1 + 2.0 * y1 + 3.0 * x2 + 4.0 * y2)[da].sum())
    t1 = time.perf_counter()
    print("%.3f %d %.6f" % (1000.0 * (t1 - t0), arme, summe))


if __name__ == "__main__":
    main()
