# Contour segments of triangles through python3-matplotlib's tricontour.
# Input lines: "T x1 y1 v1 x2 y2 v2 x3 y3 v3 L l1 l2 ..." (one triangle and
# its levels); output per input line: "S n" then n lines "x1 y1 x2 y2 level".
# Exit 3 when matplotlib is missing.
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.tri as mtri
except ImportError:
    sys.exit(3)

with open(sys.argv[1]) as f, open(sys.argv[2], "w") as out:
    for line in f:
        w = line.split()
        if not w or w[0] != "T":
            continue
        z = [float(t) for t in w[1:10]]
        levels = [float(t) for t in w[11:]]
        x, y, v = z[0::3], z[1::3], z[2::3]
        tri = mtri.Triangulation(x, y, [[0, 1, 2]])
        segs = []
        for lv in levels:
            cs = plt.tricontour(tri, v, levels=[lv])
            for path in cs.allsegs[0]:
                for a, b in zip(path[:-1], path[1:]):
                    segs.append((a[0], a[1], b[0], b[1], lv))
            plt.close("all")
        out.write("S %d\n" % len(segs))
        for s in segs:
            out.write("%.17g %.17g %.17g %.17g %.17g\n" % s)
