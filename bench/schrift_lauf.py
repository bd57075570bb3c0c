#!/usr/bin/env python3
"""Texts with umlauts and code page 1252's characters through the program.

Each path is a headless run of WinKALMO64 on typed lines under callgrind,
counting the instructions of its command alone (--toggle-collect): the
text import of German drawing texts and of texts dense in euro signs,
dashes and quotation marks, and then the plan holding both read, drawn
anew, plotted to PDF and written as DXF. Each build runs with its own
installation (its fonts), in a scratch folder of its own.

    bench/schrift_lauf.py NEU_EXE [ALT_EXE]

prints the instructions of each path in NEU (and in ALT, and NEU / ALT).
An executable's installation is the folder "installation" of its source
tree (the build folder's CMakeCache.txt names it).
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

ZEILEN_DEUTSCH = 1325
ZEILEN_TYPO = 1097

# Lines as a drawing's texts hold them (as bench/textdatei_bench.cpp).
MUSTER = [
    "Bewehrung der Wände im Erdgeschoß: Ø 12 / 15 cm, unten und oben",
    "Größe der Öffnung 1,20 m x 2,10 m; Sturz über die ganze Länge",
    "Betonfestigkeitsklasse C30/37, Expositionsklasse XC4, XF1",
    "Stütze S3: 4 Ø 20, Bügel Ø 8 / 20 cm, Übergreifung 60 cm",
    "Dachneigung 35°, Schneelast nach Zone 2, Höhe über NN 420 m",
    "Alle Maße in cm, vor Ort zu prüfen",
]
TYPOGRAFIE = [
    "Preis: 12 € – 15 € „netto“ – Lohn 48 € / h – „Zulage“ 3 €",
    "„Achse A“ – „Achse B“ – „Achse C“ – Abstand je 6,00 m",
    "Kosten 1.200 € – 1.450 € – 980 € – „Stand März“",
    "Position 12 – „Decke über EG“ – 34,5 € – „siehe Plan 7“",
]

PLAN = ["datei 1 P:\\BAU", "plles EG"]
# Path: (its lines, the function whose instructions count).
PFADE = {
    "importtext German": (["datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "importtext 1 P:\\DEUTSCH 1 20 40"],
                          "TEXTDATEI_IMPORT"),
    "importtext euro, dashes": (["datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "importtext 1 P:\\TYPO 1 20 40"],
                                "TEXTDATEI_IMPORT"),
    "plan read": (PLAN, "PLLES_WAHL"),
    "drawing": (PLAN + ["plgenerieren"], "REDRAW"),
    "plot to PDF": (PLAN + ["plotten 1 1 1 1 1 0 0 ]", "antwort drucken A1 P:\\PLAN.pdf"], "PLOTTEN"),
    "DXF out": (PLAN + ["dxfaus 1 1 P:\\TEXTE"], "DXF_AUSGABE"),
}


def installation(exe):
    ordner = os.path.dirname(os.path.abspath(exe))
    while ordner != "/":
        cache = os.path.join(ordner, "CMakeCache.txt")
        if os.path.exists(cache):
            for z in open(cache, encoding="utf-8", errors="replace"):
                if z.startswith("CMAKE_HOME_DIRECTORY:INTERNAL="):
                    return os.path.join(z.split("=", 1)[1].strip(), "installation")
        ordner = os.path.dirname(ordner)
    sys.exit("no CMakeCache.txt above " + exe)


def lauf(exe, wo, name, zeilen, vor=()):
    skript = os.path.join(wo, name + ".txt")
    with open(skript, "w", encoding="utf-8") as s:
        for z in zeilen + ["abbruch 2"]:
            s.write((z if z.startswith("antwort ") else "zeile " + z) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KALMO_SKRIPT=skript,
               KALMO_PROTOKOLL=os.path.join(wo, name + ".prot"), XDG_CONFIG_HOME=wo, XDG_DATA_HOME=wo,
               XDG_RUNTIME_DIR=wo, KALMO_FENSTER="1280x1024", WINKALMO64_DRIVE_P=os.path.join(wo, "P"),
               WINKALMO64_REG_EDITOR="true", WINKALMO64_REG_INSTALLPATH=installation(exe) + "/")
    r = subprocess.run(list(vor) + [exe], cwd=wo, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=3600)
    return r.returncode


# The plan of both texts, made by the build itself.
def vorbereiten(exe, wo):
    p = os.path.join(wo, "P")
    os.makedirs(p)
    with open(os.path.join(p, "DEUTSCH"), "w", encoding="utf-8", newline="\r\n") as f:
        for i in range(ZEILEN_DEUTSCH):
            f.write(MUSTER[i % len(MUSTER)] + " " + str(i) + "\n")
    with open(os.path.join(p, "TYPO"), "w", encoding="utf-8", newline="\r\n") as f:
        for i in range(ZEILEN_TYPO):
            f.write(TYPOGRAFIE[i % len(TYPOGRAFIE)] + " " + str(i) + "\n")
    lauf(exe, wo, "plan", ["datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "importtext 1 P:\\DEUTSCH 1 20 40",
                           "importtext 1 P:\\TYPO 1 120 40", "plspei"])
    if not os.path.exists(os.path.join(p, "BAU.P64")):
        sys.exit("the plan was not made in " + wo)


def instruktionen(exe, wo, pfad):
    zeilen, funktion = PFADE[pfad]
    name = re.sub(r"[^a-z]+", "_", pfad.lower())
    aus = os.path.join(wo, "callgrind." + name)
    # Each path on a copy of the plan's folder (a run may write into it);
    # the imports make the plan anew.
    ordner = os.path.join(wo, name)
    shutil.copytree(os.path.join(wo, "P"), os.path.join(ordner, "P"))
    for datei in ["BAU.S64"] + (["BAU.P64"] if funktion == "TEXTDATEI_IMPORT" else []):
        os.remove(os.path.join(ordner, "P", datei))
    lauf(exe, ordner, name, zeilen,
         ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=*" + funktion + "*",
          "--callgrind-out-file=" + aus])
    for z in open(aus, encoding="utf-8", errors="replace"):
        if z.startswith("totals:") or z.startswith("summary:"):
            return int(z.split()[1])
    return 0


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    exes = [os.path.abspath(e) for e in sys.argv[1:]]
    basis = tempfile.mkdtemp(prefix="kalmo-schrift-")
    orte = []
    for k, exe in enumerate(exes):
        wo = os.path.join(basis, "neu" if k == 0 else "alt")
        os.makedirs(wo)
        os.chmod(wo, 0o700)
        vorbereiten(exe, wo)
        orte.append(wo)
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        ergebnis = {(k, pfad): pool.submit(instruktionen, exe, orte[k], pfad)
                    for k, exe in enumerate(exes) for pfad in PFADE}
        for pfad in PFADE:
            n = [ergebnis[(k, pfad)].result() for k in range(len(exes))]
            zeile = "%-24s %14d" % (pfad, n[0])
            if len(n) == 2:
                zeile += " %14d  %.3f" % (n[1], n[0] / n[1] if n[1] else float("nan"))
            print(zeile, flush=True)
    shutil.rmtree(basis)


if __name__ == "__main__":
    main()
