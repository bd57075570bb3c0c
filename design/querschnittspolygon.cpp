#include "design/querschnittspolygon.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/setters.h"

void I_HAUPTACHSEN(const double& ix, const double& iy, const double& ixy, double& phi, double& i1, double& i2) {
  const double d = (iy - ix) / 2.0, m = (ix + iy) / 2.0;
  const double r = std::sqrt(ixy * ixy + d * d);
  const double winkel = std::atan2(ixy, d) * 28.64788975654116;
  i1 = m - r;
  i2 = m + r;
  phi = winkel;
}

namespace {

constexpr double kMinFlaeche = 1e-10;
constexpr double kGradZuRad = 0.01745329251994;

// One cut of the polygon (u, v of n + 1 points, the last repeating the
// first) along the horizontal line v = achse. A vertex counts on the upper
// side when v >= achse (half-open), so a vertex lying on the axis splits no
// portion away. Crossings are paired in boundary order; each pair bounds a
// portion on one side, whose static moment about the axis and chord width
// are summed (a portion that runs the other way round counts negatively,
// which removes notches again).
struct Schnitt {
  double breite = 0.0, moment = 0.0;
};

bool oben(double v, double achse) { return v >= achse; }

Schnitt schneiden(std::int64_t n, const std::vector<double>& u, const std::vector<double>& v, double achse,
                  bool beschriften, bool& beschriftung_ok, bool tausch, double phi_rad, double xs, double ys) {
  Schnitt s;
  auto kreuzung = [&](std::int64_t h, double& cu) {
    const double t = (achse - v[h]) / (v[h + 1] - v[h]);
    cu = u[h] + t * (u[h + 1] - u[h]);
  };
  std::int64_t nr = 0;
  std::int64_t h = 0;
  std::vector<double> pu, pv;
  while (h < n) {
    if (oben(v[h], achse) == oben(v[h + 1], achse)) {
      ++h;
      continue;
    }
    double c1 = 0.0;
    kreuzung(h, c1);
    pu.assign(1, c1);
    pv.assign(1, achse);
    std::int64_t i = h + 1;
    bool zu = false;
    double c2 = 0.0;
    for (; i < n; ++i) {
      pu.push_back(u[i]);
      pv.push_back(v[i]);
      if (oben(v[i], achse) != oben(v[i + 1], achse)) {
        kreuzung(i, c2);
        zu = true;
        break;
      }
    }
    if (!zu) break;
    pu.push_back(c2);
    pv.push_back(achse);
    pu.push_back(c1);
    pv.push_back(achse);
    const std::int64_t m = static_cast<std::int64_t>(pu.size());
    double a = 0.0, su = 0.0, sv = 0.0;
    V2FPOLY(m, pu.data(), pv.data(), a);
    // With the axes exchanged the portion runs the other way round.
    if (tausch) a = -a;
    V2SPOLY(m, pu.data(), pv.data(), su, sv);
    const double sk = std::fabs(sv - achse) * a;
    const double wk = std::fabs(c1 - c2);
    s.moment += sk;
    s.breite += sk < 0.0 ? -wk : wk;
    ++nr;
    if (beschriften && beschriftung_ok) {
      // Text preset of the portion numbers: size 1, colour 4, right aligned.
      SV_TXTATT(1, 0.0, 4, 3, 0, -1, 0, 0.8, 0.0, 1, 0, 0);
      std::string text(10, ' ');
      std::int64_t erst = 0, letzt = 0;
      ITEXT(nr, text, erst, letzt);
      text = text.substr(static_cast<std::size_t>(erst - 1), static_cast<std::size_t>(letzt - erst + 1));
      for (double c : {c1, c2}) {
        // Back from the rotated frame (and the exchanged axes) into the plan.
        double ru = tausch ? achse : c, rv = tausch ? c : achse;
        double px = 0.0, py = 0.0;
        V2ROTP(xs, ys, ru, rv, phi_rad, px, py);
        std::int64_t iel = 0, ipkt = 0, iref = 0;
        double winkel = 0.0;
        if (TEXTE(iel, ipkt, px, py, winkel, iref, text) != 0) {
          beschriftung_ok = false;
          break;
        }
      }
    }
    h = i + 1;
  }
  return s;
}

}  // namespace

int QS_SCHNITT_HAUPTACHSEN(const std::int64_t& label, const std::int64_t& n, double* x, double* y,
                           const double& phi_rad, double& b_eta, double& b_zeta, double& s_eta,
                           double& s_zeta) {
  x[n] = x[0];
  y[n] = y[0];
  const std::int64_t m = n + 1;
  double xs = 0.0, ys = 0.0;
  V2SPOLY(m, x, y, xs, ys);
  std::vector<double> u(static_cast<std::size_t>(m)), v(static_cast<std::size_t>(m));
  if (std::fabs(phi_rad) > 1e-10) {
    V2ROTPI(xs, ys, -phi_rad, m, x, y, u.data(), v.data());
  } else {
    u.assign(x, x + m);
    v.assign(y, y + m);
  }
  bool ok = true;
  const bool beschriften = label == 1;
  const Schnitt eta = schneiden(n, u, v, ys, beschriften, ok, false, phi_rad, xs, ys);
  const Schnitt zeta = schneiden(n, v, u, xs, beschriften, ok, true, phi_rad, xs, ys);
  b_eta = eta.breite;
  s_eta = eta.moment;
  b_zeta = zeta.breite;
  s_zeta = zeta.moment;
  return 0;
}

int QUERSCHNITTSWERTE_POLYGON(const std::int64_t& label, const std::int64_t& n, double* x, double* y,
                              QS_WERTE& werte) {
  if (n < 3) return 1;
  x[n] = x[0];
  y[n] = y[0];
  double sa = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const double a = x[i] * y[i + 1] - x[i + 1] * y[i];
    const double u = x[i] + x[i + 1], v = y[i] + y[i + 1];
    sa += a;
    sx += a * u;
    sy += a * v;
    sxx += a * (u * u - x[i] * x[i + 1]);
    syy += a * (v * v - y[i] * y[i + 1]);
    sxy += a * (v * u - (y[i] * x[i + 1] + x[i] * y[i + 1]) / 2.0);
  }
  const double a = sa / 2.0;
  werte(1) = a;
  if (std::fabs(a) < kMinFlaeche) return 1;
  const double xs = sx / 6.0 / a, ys = sy / 6.0 / a;
  const double iy = sxx / 12.0 - xs * (a * xs);
  const double ix = syy / 12.0 - a * ys * ys;
  const double ixy = sxy / 12.0 - ys * (a * xs);
  double phi = 0, i1 = 0, i2 = 0;
  I_HAUPTACHSEN(ix, iy, ixy, phi, i1, i2);
  werte(2) = xs;
  werte(3) = ys;
  werte(6) = ix;
  werte(7) = iy;
  werte(8) = ixy;
  werte(9) = i1;
  werte(10) = i2;
  werte(11) = phi;
  double be = 0, bz = 0, se = 0, sz = 0;
  QS_SCHNITT_HAUPTACHSEN(label, n, x, y, phi * kGradZuRad, be, bz, se, sz);
  werte(4) = be;
  werte(5) = bz;
  werte(12) = se;
  werte(13) = sz;
  return 0;
}
