#!/usr/bin/env python3
"""A floor of precast planks through the FE calculation of two builds.

Planks of 1 m x 2 m (or 1 m x 1 m), side by side along x, each on line
supports along both its ends (w held), a hinge line with M = 0 between
neighbours, 5 kN/m² over all: typed into a headless WinKALMO64, then
calculated (FE command 6, without design) under callgrind. Counted are the
instructions of the calculation alone (--toggle-collect; the solver,
WinSULM, runs as its own process and is not counted), and within it those
of the writing of its input and of the check whether the model can stand. Each build runs with its own installation and its
own WinSULM, in a scratch folder of its own.

    bench/dielen_lauf.py NEU_EXE [ALT_EXE] [planks[xlength] ...]

e.g. `bench/dielen_lauf.py build/release/WinKALMO64 ../alt/build/release/WinKALMO64
25 50 100 200 300x1`; prints the millions of instructions of each floor in
NEU (and in ALT, and the calculation's NEU / ALT).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

from schrift_lauf import installation


def zahl(x):
    return ("%.3f" % x).rstrip("0").rstrip(".")


# The typed lines of the floor of n planks of 1 x l m, then its calculation.
def zeilen(n, l):
    z = ["datei 1 P:\\DECKE", "plneu 9 3 1 eg ]", "fe_was_rechnen 1"]
    for i in range(n):
        z.append("netz_addieren_platte 3 4 %d 0 %d 0 %d %s %d %s ]" % (i, i + 1, i + 1, zahl(l), i, zahl(l)))
    # a line typed holds at most 153 characters: a command for each plank
    for i in range(n):
        z.append("fel_addieren_platte 2 2 1 1 %d 0 %d 0 %d %s %d %s ]" % (i, i + 1, i, zahl(l), i + 1, zahl(l)))
    for i in range(1, n):
        z.append("fe_gelenk_addieren 2 1 %d 0 %d %s ]" % (i, i, zahl(l)))
    z.append("last_addieren_platte 3 1 5 0 0 %d 0 %d %s 0 %s ] ]" % (n, n, zahl(l), zahl(l)))
    z += ["taste ESC", "fe_berechnung", "antwort 502 haken 1006 0", "antwort 502 haken 1008 0",
          "antwort 502 ok", "antwort 510 ok", "abbruch 2"]
    return z


def lauf(exe, wo, name, z, vor=()):
    skript = os.path.join(wo, name + ".txt")
    with open(skript, "w", encoding="utf-8") as s:
        for zeile in z:
            s.write((zeile if zeile.startswith(("antwort ", "taste ")) else "zeile " + zeile) + "\n")
    os.makedirs(os.path.join(wo, "P"), exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KALMO_SKRIPT=skript,
               KALMO_PROTOKOLL=os.path.join(wo, name + ".prot"), XDG_CONFIG_HOME=wo, XDG_DATA_HOME=wo,
               XDG_RUNTIME_DIR=wo, KALMO_FENSTER="1280x1024", WINKALMO64_DRIVE_P=os.path.join(wo, "P"),
               WINKALMO64_REG_EDITOR="true", WINKALMO64_REG_INSTALLPATH=installation(exe) + "/",
               WinSULM=os.path.join(os.path.dirname(os.path.abspath(exe)), "solver") + "/")
    return subprocess.run(list(vor) + [exe], cwd=wo, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=7200).returncode


# The instructions of the calculation (FE command 6), of the writing of its
# input and of the check whether the model can stand within it (0 where the
# build has none), counted in one run; whether WinSULM calculated.
TEILE = ("SCHREIBE_SULM_EINGABE", "kinematik_pruefen")


def instruktionen(exe, wo, n, l):
    name = "dielen_%d_%s" % (n, zahl(l))
    ordner = os.path.join(wo, name)
    os.makedirs(ordner)
    aus = os.path.join(ordner, "callgrind.out")
    lauf(exe, ordner, name, zeilen(n, l),
         ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=FE_BERECHNUNG*",
          "--callgrind-out-file=" + aus])
    ergebnis = {"gerechnet": "Die Berechnung durch WinSULM wurde erfolgreich" in
                open(os.path.join(ordner, name + ".prot"), encoding="utf-8", errors="replace").read()}
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", aus], capture_output=True,
                          text=True).stdout
    for z in text.splitlines():
        teile = z.split()
        if not teile or not teile[0].replace(",", "").isdigit():
            continue
        zahl_ = int(teile[0].replace(",", ""))
        if "PROGRAM TOTALS" in z:
            ergebnis["FE_BERECHNUNG"] = zahl_
        for t in TEILE:
            if t + "(" in z and t not in ergebnis:
                ergebnis[t] = zahl_
    return ergebnis


def main():
    args = sys.argv[1:]
    exes = [os.path.abspath(a) for a in args if not a[0].isdigit()]
    if len(exes) not in (1, 2):
        sys.exit(__doc__)
    boeden = []
    for a in args:
        if a[0].isdigit():
            n, _, l = a.partition("x")
            boeden.append((int(n), float(l or 2)))
    boeden = boeden or [(25, 2.0), (50, 2.0), (100, 2.0), (200, 2.0)]
    basis = tempfile.mkdtemp(prefix="kalmo-dielen-")
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("DIELEN_PROZESSE", "3"))) as pool:
        ergebnis = {(k, b): pool.submit(instruktionen, exe, os.path.join(basis, "neu" if k == 0 else "alt"), *b)
                    for k, exe in enumerate(exes) for b in boeden}
        spalten = ("FE_BERECHNUNG",) + TEILE
        print("%-12s" % "floor" + "".join(" %21s" % t[:21] for t in spalten) + "   (M; new / old)", flush=True)
        for b in boeden:
            r = [ergebnis[(k, b)].result() for k in range(len(exes))]
            zeile = "%-12s" % ("%d x 1 x %s" % (b[0], zahl(b[1])))
            for t in spalten:
                n = [e.get(t, 0) / 1e6 for e in r]
                zeile += " %10.1f" % n[0]
                zeile += " %10s" % ("" if len(n) < 2 else "%.1f" % n[1])
            if len(r) == 2 and r[1].get("FE_BERECHNUNG"):
                zeile += "   %.3f" % (r[0]["FE_BERECHNUNG"] / r[1]["FE_BERECHNUNG"])
            zeile += "".join("" if e["gerechnet"] else " (not calculated)" for e in r)
            print(zeile, flush=True)
    shutil.rmtree(basis)


if __name__ == "__main__":
    main()
