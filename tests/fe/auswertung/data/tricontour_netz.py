# Contour segments of a whole mesh through python3-matplotlib's tricontour:
# the quadrilaterals split into four triangles around their centre (the mean
# of the four corners in x, y and value), as the contour plot splits them.
# Input lines: "P x y v" (nodes in order, numbered from 1), "Q n1 n2 n3 n4"
# (quadrilaterals), "L l1 l2 ..." (levels). Output: one line
# "x1 y1 x2 y2 level" per segment of a path. Exit 3 without matplotlib.
import sys

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.tri as mtri
except ImportError:
    sys.exit(3)

xs, ys, vs, quads, levels = [], [], [], [], []
with open(sys.argv[1]) as f:
    for line in f:
        w = line.split()
        if not w:
            continue
        if w[0] == "P":
            xs.append(float(w[1])), ys.append(float(w[2])), vs.append(float(w[3]))
        elif w[0] == "Q":
            quads.append([int(t) - 1 for t in w[1:5]])
        elif w[0] == "L":
            levels = [float(t) for t in w[1:]]

tris = []
for q in quads:
    c = len(xs)
    xs.append(sum(xs[k] for k in q) / 4.0)
    ys.append(sum(ys[k] for k in q) / 4.0)
    vs.append(sum(vs[k] for k in q) / 4.0)
    for i in range(4):
        tris.append([q[i], q[(i + 1) % 4], c])

tri = mtri.Triangulation(xs, ys, tris)
with open(sys.argv[2], "w") as out:
    for lv in levels:
        cs = plt.tricontour(tri, vs, levels=[lv])
        for path in cs.allsegs[0]:
            for a, b in zip(path[:-1], path[1:]):
                out.write("%.17g %.17g %.17g %.17g %.17g\n" % (a[0], a[1], b[0], b[1], lv))
        plt.close("all")
