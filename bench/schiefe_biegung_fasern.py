#!/usr/bin/env python3
"""The peer of bench_schiefe_biegung_bench: the same two sections as a fibre
model in numpy (the outline's bounding box cut into 200 x 300 fibres, those
inside the outline kept, the bars as points that displace their concrete
when compressed) solved for the strain plane with scipy.optimize.root.
Concrete: parabola-rectangle of C25/30 (fcd 14.167, eps_c2 -2.0, no
tension); steel: elastic-plastic, fyd 434.78, Es 200000. Prints the plane
(strain at the origin in per mille, curvatures in per mille per metre), the
time per solve, and with the unit's planes (from the bench binary) the
largest strain difference over the outline and the time ratio."""
import math
import os
import subprocess
import sys
import time

import numpy as np
from scipy.optimize import root

FCD, EC2, ES, FYD = 14.1667e3, -2.0e-3, 200e6, 434.783e3  # kN/m², strain


def sig_c(eps):
    eta = np.clip(eps / EC2, 0.0, 1.0)
    s = -FCD * (1.0 - (1.0 - eta) ** 2)
    return np.where(eps < 0.0, np.where(eps <= EC2, -FCD, s), 0.0)


def sig_s(eps):
    return np.clip(ES * eps, -FYD, FYD)


def fasern(y, z, ny=200, nz=300):
    y = np.asarray(y)
    z = np.asarray(z)
    y0, y1, z0, z1 = y.min(), y.max(), z.min(), z.max()
    dy, dz = (y1 - y0) / ny, (z1 - z0) / nz
    gy, gz = np.meshgrid(y0 + dy * (np.arange(ny) + 0.5), z0 + dz * (np.arange(nz) + 0.5))
    py, pz = gy.ravel(), gz.ravel()
    innen = np.zeros(py.shape, dtype=bool)
    for i in range(len(y) - 1):
        ya, za, yb, zb = y[i], z[i], y[i + 1], z[i + 1]
        quer = (za > pz) != (zb > pz)
        with np.errstate(divide="ignore", invalid="ignore"):
            ys = ya + (pz - za) / (zb - za) * (yb - ya)
        innen ^= quer & (py < ys)
    return py[innen], pz[innen], dy * dz


def loesen(umriss, staebe, n, my, mz):
    fy, fz, da = fasern(*umriss)
    sy, sz, sa = (np.array(v) for v in staebe)
    ziel = np.array([n, -mz, my])
    # Elastic start plane of the gross section.
    a = len(fy) * da
    iy = np.sum(fz * fz) * da
    iz = np.sum(fy * fy) * da
    e = 30000e3
    start = np.array([n / (e * a), -mz / (e * iz), my / (e * iy)])

    def rest(p):
        ec = p[0] + p[1] * fy + p[2] * fz
        es = p[0] + p[1] * sy + p[2] * sz
        sc = sig_c(ec) * da
        ss = (sig_s(es) - np.where(es < 0.0, sig_c(es), 0.0)) * sa
        r = np.array([sc.sum() + ss.sum(), (sc * fy).sum() + (ss * sy).sum(), (sc * fz).sum() + (ss * sz).sum()])
        return (r - ziel) / np.array([1000.0, 100.0, 100.0])

    t = time.perf_counter()
    lsg = root(rest, start, method="hybr", options={"xtol": 1e-12})
    return lsg.x, time.perf_counter() - t, lsg.success


def saeule():
    umriss = ([0.2, -0.2, -0.2, 0.2, 0.2], [0.3, 0.3, -0.3, -0.3, 0.3])
    staebe = ([0.15, 0.15, -0.15, -0.15], [0.25, -0.25, 0.25, -0.25], [15e-4] * 4)
    return umriss, staebe, -1200.0, 450.0, 220.0


def vieleck():
    w = [2 * math.pi * (k % 99) / 99 for k in range(100)]
    umriss = ([0.3 * math.cos(t) for t in w], [0.3 * math.sin(t) for t in w])
    v = [2 * math.pi * j / 150 for j in range(150)]
    staebe = ([0.25 * math.cos(t) for t in v], [0.25 * math.sin(t) for t in v], [2e-4] * 150)
    return umriss, staebe, -2000.0, 250.0, 150.0


def main():
    einheit = {}
    binaer = sys.argv[1] if len(sys.argv) > 1 else None
    if binaer and os.path.exists(binaer):
        for z in subprocess.run([binaer, "--ebenen"], capture_output=True, text=True, check=True).stdout.split("\n"):
            t = z.split()
            if len(t) == 6:
                einheit[(t[0], int(t[1]))] = [float(x) for x in t[2:5]]
    for name, fall in (("saeule", saeule()), ("vieleck", vieleck())):
        umriss, staebe, n, my, mz = fall
        zeiten = []
        for _ in range(5):
            p, dt, ok = loesen(umriss, staebe, n, my, mz)
            zeiten.append(dt)
        dt = sorted(zeiten)[2]
        ebene = (p[0] * 1e3, p[1] * 1e3, p[2] * 1e3)
        print(f"{name}: Faser-Ebene {ebene[0]:.4f} {ebene[1]:.4f} {ebene[2]:.4f}  {dt * 1e3:.1f} ms  ok={ok}")
        for art in (1, 2, 3):
            e = einheit.get((name, art))
            if not e:
                continue
            d = max(abs((e[0] - ebene[0]) + (e[1] - ebene[1]) * y + (e[2] - ebene[2]) * z)
                    for y, z in zip(*umriss))
            print(f"  Art {art}: Einheit {e[0]:.4f} {e[1]:.4f} {e[2]:.4f}  grösste Differenz {d:.4f} o/oo")


if __name__ == "__main__":
    main()
