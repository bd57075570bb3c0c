#include "graphics/kurven.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/geom2d.h"
#include "core/base/matrix.h"
#include "graphics/linientypen.h"
#include "graphics/replay.h"

namespace {

constexpr double kFakultaet[11] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800};

// Point lists of the drawing and distance routines. They may exceed the
// 4000 slots of GKS_KURVENPUNKTE (cubic and spline curves of more than 1000
// defining points): the list is built here, and its first 4000 points are
// left in GKS_KURVENPUNKTE as the scratch copy the callers know.
std::vector<double> kx, ky;

void in_kurvenpunkte() {
  const std::size_t c = std::min<std::size_t>(kx.size(), kKurvenpunkte);
  for (std::size_t i = 0; i < c; ++i) {
    GKS_KURVENPUNKTE.x[i + 1] = kx[i];
    GKS_KURVENPUNKTE.y[i + 1] = ky[i];
  }
}

void zeichnen(const gint& farbe, const gint& typ, const double& breite) {
  in_kurvenpunkte();
  const gint c = gint(kx.size());
  if (c >= 2) GKLTPL(c, kx.data(), ky.data(), farbe, typ, breite);
}

double abstand(double px, double py) {
  in_kurvenpunkte();
  double r = kKeinAbstand;
  for (std::size_t i = 0; i + 1 < kx.size(); ++i) {
    double fx, fy, d, t;
    V2LOTF(kx[i], ky[i], kx[i + 1], ky[i + 1], px, py, fx, fy, d, t);
    if (std::fabs(d) < std::fabs(r) && t >= 0 && t <= 1) r = d;
  }
  return r;
}

double potenz(double b, int e) {
  double r = 1;
  for (int k = 0; k < e; ++k) r *= b;
  return r;
}

// Bezier point list of N points; n >= 2 assumed by the callers. A count
// below 2 would divide by zero: it is taken as 2 (the end points).
void bezier(gint n, double* x, double* y, gint geschlossen, gint N, std::vector<double>& ox,
            std::vector<double>& oy) {
  int m;
  if (geschlossen == 1) {
    const gint k = std::min<gint>(n, 10);
    x[k] = x[0];
    y[k] = y[0];
    m = int(k);
  } else {
    m = int(std::min<gint>(n, 11)) - 1;
  }
  N = std::max<gint>(N, 2);
  ox.assign(std::size_t(N), 0.0);
  oy.assign(std::size_t(N), 0.0);
  ox[0] = x[0];
  oy[0] = y[0];
  const double r = 1.0 / double(N - 1);
  for (gint k = 1; k <= N - 2; ++k) {
    const double t = double(k) * r;
    double sx = 0, sy = 0;
    for (int j = 0; j <= m; ++j) {
      const double w = potenz(t, j) * potenz(1 - t, m - j) *
                       (kFakultaet[m] / (kFakultaet[j] * kFakultaet[m - j]));
      sx += w * x[j];
      sy += w * y[j];
    }
    ox[std::size_t(k)] = sx;
    oy[std::size_t(k)] = sy;
  }
  ox[std::size_t(N - 1)] = x[m];
  oy[std::size_t(N - 1)] = y[m];
}

// Cubic point list through n points sorted by x. Points whose x repeats the
// one before (within 1e-12) would divide by zero: they are left out of the
// curve (the first of equal x stays). Fewer than four distinct points give
// no list.
void kubisch(gint n, const double* xs, const double* ys, gint Nstrich, std::vector<double>& ox,
             std::vector<double>& oy) {
  ox.clear();
  oy.clear();
  std::vector<double> x, y;
  for (gint i = 0; i < n; ++i) {
    if (!x.empty() && std::fabs(xs[i] - x.back()) <= 1e-12) continue;
    x.push_back(xs[i]);
    y.push_back(ys[i]);
  }
  const gint nn = gint(x.size());
  if (nn <= 3) return;
  std::vector<double> m(std::size_t(nn), 0.0);
  auto steigung = [&](gint k, double a, double b, double p, double q, gint e1, gint f1, gint g1,
                      gint e2, gint f2, gint g2) {
    const double den = (a - b) * a * b;
    const double s = (a * a * q - b * b * p) / den;
    const double c = (b * p - a * q) / den;
    double sw = 0, sr = 0;
    const gint es[2] = {e1, e2}, fs[2] = {f1, f2}, gs[2] = {g1, g2};
    for (int z = 0; z < 2; ++z) {
      const gint e = es[z], f = fs[z], g = gs[z];
      if (e < 0 || e >= nn) continue;
      const double d = x[e] - x[k];
      const double V = (x[e] - x[g]) * d * (x[e] - x[f]);
      const double W = V / ((x[e] - x[f]) * (x[e] - x[f]));
      const double r = y[e] - y[k] - d * (s + c * d);
      sw += V * W;
      sr += W * r;
    }
    return s + (a * b) * sr / sw;
  };
  for (gint k = 1; k <= nn - 2; ++k)
    m[k] = steigung(k, x[k - 1] - x[k], x[k + 1] - x[k], y[k - 1] - y[k], y[k + 1] - y[k], k - 2,
                    k - 1, k + 1, k + 2, k + 1, k - 1);
  m[0] = steigung(0, x[1] - x[0], x[3] - x[0], y[1] - y[0], y[3] - y[0], 2, 1, 3, -1, 0, 0);
  const gint l = nn - 1;
  m[l] = steigung(l, x[l - 1] - x[l], x[l - 3] - x[l], y[l - 1] - y[l], y[l - 3] - y[l], l - 2,
                  l - 1, l - 3, -1, 0, 0);
  const gint u = std::max<gint>(Nstrich, 4 * n - 3) / n;
  for (gint i = 0; i + 1 < nn; ++i) {
    const double h = x[i + 1] - x[i], D = y[i + 1] - y[i];
    const double c2 = (3 * D - (2 * m[i] + m[i + 1]) * h) / (h * h);
    const double c3 = ((m[i] + m[i + 1]) * h - D - D) / (h * h * h);
    const double schritt = h / double(u - 1);
    ox.push_back(x[i]);
    oy.push_back(y[i]);
    double X = x[i];
    for (gint j = 1; j <= u - 2; ++j) {
      X += schritt;
      const double t = X - x[i];
      ox.push_back(X);
      oy.push_back(y[i] + t * (m[i] + t * (c2 + c3 * t)));
    }
  }
  ox.push_back(x[nn - 1]);
  oy.push_back(y[nn - 1]);
}

// Spline point list; the closing point is written into the caller's arrays.
// Repeated consecutive points (a segment of length 0) are left out; a
// singular periodic system gives no list.
void spline(gint n, double* x, double* y, gint geschlossen, gint Nstrich, std::vector<double>& ox,
            std::vector<double>& oy) {
  ox.clear();
  oy.clear();
  if (n < 3) return;
  const gint C = std::max<gint>(Nstrich, 4 * n - 3);
  const gint M = C / n;
  gint a = n;
  if (geschlossen == 1) {
    x[n] = x[0];
    y[n] = y[0];
    a = n + 1;
  }
  std::vector<double> px, py;
  for (gint i = 0; i < a; ++i) {
    if (!px.empty() && std::hypot(x[i] - px.back(), y[i] - py.back()) < 1e-30) continue;
    px.push_back(x[i]);
    py.push_back(y[i]);
  }
  a = gint(px.size());
  if (a < 3) return;
  const std::size_t A = std::size_t(a);
  std::vector<double> Ax(A), Ay(A), Bx(A), By(A), Cx(A), Cy(A), Dx(A), Dy(A), t(A), h(A);
  if (GKSPKO(a, px.data(), py.data(), geschlossen, Ax.data(), Ay.data(), Bx.data(), By.data(),
             Cx.data(), Cy.data(), Dx.data(), Dy.data(), t.data(), h.data()) != 0)
    return;
  for (gint k = 0; k + 1 < a; ++k) {
    const double schritt = h[k] / double(M - 1);
    double tt = t[k];
    const gint punkte = k + 2 == a ? M : M - 1;
    for (gint j = 0; j < punkte; ++j) {
      const double s = tt - t[k];
      ox.push_back(((Dx[k] * s + Cx[k]) * s + Bx[k]) * s + Ax[k]);
      oy.push_back(((Dy[k] * s + Cy[k]) * s + By[k]) * s + Ay[k]);
      tt += schritt;
    }
  }
}

void kopieren(const std::vector<double>& ox, const std::vector<double>& oy, gint& anzahl,
              double* xo, double* yo) {
  std::copy(ox.begin(), ox.end(), xo);
  std::copy(oy.begin(), oy.end(), yo);
  anzahl = gint(ox.size());
}

}  // namespace

void GKBZAU(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const gint& farbe, const gint& linientyp, const double& breite) {
  if (n < 2) return;
  bezier(n, x, y, geschlossen, N, kx, ky);
  zeichnen(farbe, linientyp, breite);
}

void GKBZPT(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            gint& anzahl, double* xo, double* yo) {
  if (n <= 2) {
    xo[0] = x[0], yo[0] = y[0];
    xo[1] = x[1], yo[1] = y[1];
    anzahl = 2;
    return;
  }
  std::vector<double> ox, oy;
  bezier(n, x, y, geschlossen, N, ox, oy);
  kopieren(ox, oy, anzahl, xo, yo);
}

void GKBZDI(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const double& px, const double& py, double& d) {
  d = kKeinAbstand;
  if (n < 3) return;
  bezier(n, x, y, geschlossen, N, kx, ky);
  d = abstand(px, py);
}

void GKSORT(const gint& art, const gint& n, double* x, double* y) {
  double* key = art == 1 ? x : y;
  for (gint i = 0; i + 1 < n; ++i) {
    double mn = key[i];
    gint wahl = -1;
    for (gint j = i + 1; j < n; ++j)
      if (key[j] < mn) {
        mn = key[j];
        wahl = j;
      }
    if (wahl >= 0) {
      std::swap(x[i], x[wahl]);
      std::swap(y[i], y[wahl]);
    }
  }
}

void GKCUAU(const gint& n, double* x, double* y, const gint&, const gint& N, const gint& farbe,
            const gint& linientyp, const double& breite) {
  if (n <= 3) return;
  GKSORT(1, n, x, y);
  kubisch(n, x, y, std::min<gint>(N, kKurvenDrawMax), kx, ky);
  zeichnen(farbe, linientyp, breite);
}

void GKCUPT(const gint& n, double* x, double* y, const gint&, const gint& N, gint& anzahl,
            double* xo, double* yo) {
  GKSORT(1, n, x, y);
  if (n <= 3) return;
  std::vector<double> ox, oy;
  kubisch(n, x, y, N, ox, oy);
  if (ox.empty()) return;
  kopieren(ox, oy, anzahl, xo, yo);
}

void GKCUDI(const gint& n, double* x, double* y, const gint&, const gint& N, const double& px,
            const double& py, double& d) {
  d = kKeinAbstand;
  if (n <= 3) return;
  GKSORT(1, n, x, y);
  kubisch(n, x, y, std::min<gint>(N, kKurvenDrawMax), kx, ky);
  d = abstand(px, py);
}

void GKSPAU(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const gint& farbe, const gint& linientyp, const double& breite) {
  spline(n, x, y, geschlossen, std::min<gint>(N, kKurvenDrawMax), kx, ky);
  zeichnen(farbe, linientyp, breite);
}

void GKSPPT(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            gint& anzahl, double* xo, double* yo) {
  std::vector<double> ox, oy;
  spline(n, x, y, geschlossen, N, ox, oy);
  if (ox.empty()) return;
  kopieren(ox, oy, anzahl, xo, yo);
}

void GKSPDI(const gint& n, double* x, double* y, const gint& geschlossen, const gint& N,
            const double& px, const double& py, double& d) {
  d = kKeinAbstand;
  spline(n, x, y, geschlossen, std::min<gint>(N, kKurvenDrawMax), kx, ky);
  if (kx.size() < 2) return;
  d = abstand(px, py);
}

int GKSPKO(const gint& a, const double* x, const double* y, const gint& geschlossen, double* Ax,
           double* Ay, double* Bx, double* By, double* Cx, double* Cy, double* Dx, double* Dy,
           double* t, double* h) {
  if (a < 3) return 0;
  t[0] = 0;
  for (gint k = 0; k + 1 < a; ++k)
    t[k + 1] = t[k] + std::sqrt((x[k + 1] - x[k]) * (x[k + 1] - x[k]) +
                                (y[k + 1] - y[k]) * (y[k + 1] - y[k]));
  for (gint k = 0; k + 1 < a; ++k) h[k] = t[k + 1] - t[k];
  const std::size_t A = std::size_t(a);
  std::vector<double> S(A);
  for (int achse = 0; achse < 2; ++achse) {
    const double* v = achse == 0 ? x : y;
    double* Ak = achse == 0 ? Ax : Ay;
    double* Bk = achse == 0 ? Bx : By;
    double* Ck = achse == 0 ? Cx : Cy;
    double* Dk = achse == 0 ? Dx : Dy;
    for (gint k = 0; k + 1 < a; ++k) S[k] = (v[k + 1] - v[k]) / h[k];
    if (geschlossen == 1) {
      const gint p = a - 1;
      const std::size_t P = std::size_t(p);
      std::vector<double> mat(P * P), rhs(P), loes(P);
      MZER(p, p, mat.data());
      auto hm = [&](gint k) { return h[(k % p + p) % p]; };
      auto sm = [&](gint k) { return S[(k % p + p) % p]; };
      for (gint k = 0; k < p; ++k) {
        const gint km = (k - 1 + p) % p, kp = (k + 1) % p;
        mat[std::size_t(km * p + k)] += hm(k - 1);
        mat[std::size_t(k * p + k)] += 2 * (hm(k - 1) + hm(k));
        mat[std::size_t(kp * p + k)] += hm(k);
        rhs[std::size_t(k)] = 3 * (sm(k) - sm(k - 1));
      }
      if (MGAUSS(p, p, mat.data(), 1, rhs.data(), loes.data()) != 0) return 1;
      for (gint k = 0; k < p; ++k) Ck[k] = loes[std::size_t(k)];
      Ck[p] = Ck[0];
    } else {
      const gint m = a - 2;
      const std::size_t Mm = std::size_t(m);
      std::vector<double> dg(Mm), un(Mm), ob(Mm), rs(Mm), lo(Mm);
      for (gint j = 0; j < m; ++j) {
        dg[j] = 2 * (h[j] + h[j + 1]);
        rs[j] = 3 * (S[j + 1] - S[j]);
        if (j + 1 < m) ob[j] = h[j + 1];
        if (j >= 1) un[j] = h[j];
      }
      GKTRID(dg.data(), un.data(), ob.data(), rs.data(), lo.data(), m);
      Ck[0] = Ck[a - 1] = 0;
      for (gint j = 0; j < m; ++j) Ck[j + 1] = lo[j];
    }
    for (gint k = 0; k + 1 < a; ++k) {
      Ak[k] = v[k];
      Bk[k] = S[k] - h[k] * (Ck[k + 1] + 2 * Ck[k]) / 3;
      Dk[k] = ((Ck[k + 1] - Ck[k]) / 3) / h[k];
    }
  }
  return 0;
}

void GKTRID(const double* D, const double* L, const double* U, const double* R, double* X,
            const gint& m) {
  if (m < 1) return;
  std::vector<double> d(static_cast<std::size_t>(m)), r(static_cast<std::size_t>(m));
  d[0] = D[0];
  r[0] = R[0];
  for (gint j = 1; j < m; ++j) {
    d[j] = D[j] - (U[j - 1] * L[j]) / d[j - 1];
    r[j] = R[j] - (L[j] * r[j - 1]) / d[j - 1];
  }
  X[m - 1] = r[m - 1] / d[m - 1];
  for (gint j = m - 2; j >= 0; --j) X[j] = (r[j] - U[j] * X[j + 1]) / d[j];
}
