// Section resultants of the biaxial bending unit for one strain plane: the
// concrete integrated in closed form over the part of the outline that lies
// in one strain range (found by clipping between two lines of constant
// strain), the bars one by one, and the 3×3 system matrices of the three
// iteration kinds. Calculation units throughout (dm, kN, kN/dm², absolute
// strains).
//
// The region's vertices are carried as values with their derivatives with
// respect to the plane (ε0, ky, kz): a crossing of an edge with a line of
// constant strain moves with the plane, a vertex of the outline does not. The
// polygon sums over such vertices give the moments and their derivatives at
// once, so the tangent of a region is the full derivative of its resultant
// (the stress field's own part and the moving boundary's part).
#include <algorithm>
#include <cmath>

#include "core/base/fixtext.h"
#include "design/schiefe_biegung.h"
#include "design/werkstoffgesetze.h"
#include "dialogue/meldezeile.h"

namespace ksb {
namespace {

// A value with its gradient with respect to (ε0, ky, kz).
struct D {
  double v = 0.0;
  double g[3] = {0.0, 0.0, 0.0};
  D() = default;
  D(double x) : v(x) {}  // NOLINT: constants mix freely
};
inline D operator+(const D &a, const D &b) {
  D r(a.v + b.v);
  for (int i = 0; i < 3; ++i) r.g[i] = a.g[i] + b.g[i];
  return r;
}
inline D operator-(const D &a, const D &b) {
  D r(a.v - b.v);
  for (int i = 0; i < 3; ++i) r.g[i] = a.g[i] - b.g[i];
  return r;
}
inline D operator*(const D &a, const D &b) {
  D r(a.v * b.v);
  for (int i = 0; i < 3; ++i) r.g[i] = a.g[i] * b.v + a.v * b.g[i];
  return r;
}
inline D operator/(const D &a, const D &b) {
  D r(a.v / b.v);
  for (int i = 0; i < 3; ++i) r.g[i] = (a.g[i] - r.v * b.g[i]) / b.v;
  return r;
}
inline D &operator+=(D &a, const D &b) { return a = a + b; }

// Polygon sums of a closed polygon (last vertex = first): M2 and M3 by
// columns as in the header; mode 1 only A, SY, SZ.
template <class T>
void momente(const T *y, const T *z, std::int64_t n, std::int64_t modus, std::array<T, 9> &m2, std::array<T, 9> &m3) {
  T a = 0.0, sy = 0.0, sz = 0.0, iyy = 0.0, izz = 0.0, iyz = 0.0, y3 = 0.0, z3 = 0.0, y2z = 0.0, yz2 = 0.0;
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    const T &y0 = y[k];
    const T &z0 = z[k];
    const T &y1 = y[k + 1];
    const T &z1 = z[k + 1];
    const T c = y0 * z1 - y1 * z0;
    a += c;
    sy += c * (y0 + y1);
    sz += c * (z0 + z1);
    if (modus == 1) continue;
    const T yy = y0 * y0 + y0 * y1 + y1 * y1;
    const T zz = z0 * z0 + z0 * z1 + z1 * z1;
    iyy += c * yy;
    izz += c * zz;
    iyz += c * (2.0 * y0 * z0 + y0 * z1 + y1 * z0 + 2.0 * y1 * z1);
    if (modus == 2) continue;
    y3 += c * (y0 + y1) * (y0 * y0 + y1 * y1);
    z3 += c * (z0 + z1) * (z0 * z0 + z1 * z1);
    y2z += c * (3.0 * y0 * y0 * z0 + y0 * y0 * z1 + 2.0 * y0 * y1 * z0 + 2.0 * y0 * y1 * z1 + y1 * y1 * z0 +
                3.0 * y1 * y1 * z1);
    yz2 += c * (3.0 * z0 * z0 * y0 + z0 * z0 * y1 + 2.0 * z0 * z1 * y0 + 2.0 * z0 * z1 * y1 + z1 * z1 * y0 +
                3.0 * z1 * z1 * y1);
  }
  a = a * (1.0 / 2.0);
  sy = sy * (1.0 / 6.0);
  sz = sz * (1.0 / 6.0);
  iyy = iyy * (1.0 / 12.0);
  izz = izz * (1.0 / 12.0);
  iyz = iyz * (1.0 / 24.0);
  y3 = y3 * (1.0 / 20.0);
  z3 = z3 * (1.0 / 20.0);
  y2z = y2z * (1.0 / 60.0);
  yz2 = yz2 * (1.0 / 60.0);
  m2 = {a, sy, sz, sy, iyy, iyz, sz, iyz, izz};
  if (modus == 1) m2 = {a, 0.0, 0.0, sy, 0.0, 0.0, sz, 0.0, 0.0};
  if (modus == 0)
    m3 = {iyz, y2z, yz2, iyy, y3, y2z, izz, yz2, z3};
  else
    m3 = {};
}

template <class T>
std::array<T, 3> matvek(const std::array<T, 9> &a, const std::array<T, 3> &x) {
  std::array<T, 3> y;
  for (int i = 0; i < 3; ++i) y[i] = a[i] * x[0] + a[3 + i] * x[1] + a[6 + i] * x[2];
  return y;
}

// The clipped region with derivatives.
struct Bereich {
  std::int64_t n = 0;
  D y[kSbBereich], z[kSbBereich];
};
Bereich BEREICH;

void anhaengen(Bereich &b, const D &y, const D &z) {
  if (b.n >= kSbBereich) return;
  b.y[b.n] = y;
  b.z[b.n] = z;
  ++b.n;
}

// Clips the outline of the state to g2 < ε <= g1.
void clippen(const SbVektor &p, double g1, double g2, Bereich &b) {
  const auto &rz = SB_EINHEIT.rz;
  b.n = 0;
  D e0(p[0]), ky(p[1]), kz(p[2]);
  e0.g[0] = 1.0;
  ky.g[1] = 1.0;
  kz.g[2] = 1.0;
  auto innen = [&](double e) { return e > g2 && e <= g1; };
  const std::int64_t n = rz.n;
  if (n < 2) return;
  if (std::fabs(p[1]) < 1e-20 && std::fabs(p[2]) < 1e-20) {
    // Constant strain: the whole outline or nothing.
    if (p[0] < 0.0 && innen(p[0]))
      for (std::int64_t k = 0; k < n; ++k) anhaengen(b, rz.y[k], rz.z[k]);
    return;
  }
  auto dehnung = [&](std::int64_t k) { return e0 + ky * D(rz.y[k]) + kz * D(rz.z[k]); };
  D ep = dehnung(0);
  if (innen(ep.v)) anhaengen(b, rz.y[0], rz.z[0]);
  for (std::int64_t i = 1; i < n; ++i) {
    const D eq = dehnung(i);
    // Crossings of the edge with both boundary lines, in the order met.
    D t[2];
    int nt = 0;
    for (double g : {g1, g2}) {
      if ((ep.v > g) != (eq.v > g)) t[nt++] = (D(g) - ep) / (eq - ep);
    }
    if (nt == 2 && t[1].v < t[0].v) std::swap(t[0], t[1]);
    const double dy = rz.y[i] - rz.y[i - 1];
    const double dz = rz.z[i] - rz.z[i - 1];
    for (int k = 0; k < nt; ++k) anhaengen(b, D(rz.y[i - 1]) + t[k] * D(dy), D(rz.z[i - 1]) + t[k] * D(dz));
    if (innen(eq.v)) anhaengen(b, rz.y[i], rz.z[i]);
    ep = eq;
  }
  // Close the region when the outline's last vertex lies outside.
  if (b.n > 0 && !innen(ep.v)) anhaengen(b, b.y[0], b.z[0]);
}

void zeigen(const Bereich &b) {
  auto &rz = SB_EINHEIT.rz;
  rz.bereich_n = b.n;
  for (std::int64_t k = 0; k < b.n; ++k) {
    rz.bereich_y[std::size_t(k)] = b.y[k].v;
    rz.bereich_z[std::size_t(k)] = b.z[k].v;
  }
  if (rz.anzeige && SB_EINHEIT.zeigen) SB_EINHEIT.zeigen(rz.bereich_y.data(), rz.bereich_z.data(), b.n);
}

void addieren(SbVektor &r, SbMatrix &k, const std::array<D, 3> &f) {
  for (int i = 0; i < 3; ++i) {
    r[i] += f[i].v;
    for (int j = 0; j < 3; ++j) k[j * 3 + i] += f[i].g[j];
  }
}

// Concrete stress with tension (layers, concrete displaced by bars).
struct Werkstoff {
  kstb::BetonGesetz beton;
  kstb::StahlGesetz stahl;
  explicit Werkstoff(double zuggrenze) : beton(zuggrenze > 0.0 ? 4 : 0) {}
  double sig_beton(double eps) const {
    const auto &rz = SB_EINHEIT.rz;
    if (SB_EINHEIT.par.norm_neu != 0) return beton.spannung(eps / kSbDehnung) * kSbSpannung;
    const double fcd = std::fabs(rz.fcd);
    const double eta = std::fabs(eps / rz.eps_c2);
    if (eps <= 0.0) return eps > rz.eps_c2 ? -std::fabs((2.0 - eta) * fcd * eps / rz.eps_c2) : -fcd;
    if (rz.zuggrenze > 0.0) return eps > std::fabs(rz.eps_c2) ? fcd : std::fabs((2.0 - eta) * fcd * eps / rz.eps_c2);
    return 0.0;
  }
  double sig_stahl(double eps) const {
    const auto &rz = SB_EINHEIT.rz;
    if (SB_EINHEIT.par.norm_neu != 0) {
      double e1 = 0.0, s1 = 0.0;
      return stahl.spannung(eps / kSbDehnung, e1, s1) * kSbSpannung;
    }
    if (eps > -rz.eps_yd && eps < rz.eps_yd) return rz.es * eps;
    return eps < 0.0 ? -std::fabs(rz.fyd) : std::fabs(rz.fyd);
  }
};

struct Sekante {
  double s1 = 0, sy = 0, sz = 0, syy = 0, szz = 0, syz = 0;
  void add(double k, double y, double z) {
    s1 += k;
    sy += k * y;
    sz += k * z;
    syy += k * y * y;
    szz += k * z * z;
    syz += k * y * z;
  }
  SbMatrix matrix() const { return {s1, sy, sz, sy, syy, syz, sz, syz, szz}; }
};

// Secant of a parabola region: axial and principal bending secants about
// the region's centroid.
void sekante_parabel(Sekante &s, const std::array<D, 9> &m2, const std::array<D, 3> &r, const SbVektor &p) {
  const double a = m2[0].v;
  if (std::fabs(a) < 1e-30) return;
  const double yc = m2[3].v / a, zc = m2[6].v / a;
  const double iyy = m2[4].v - a * yc * yc;
  const double izz = m2[8].v - a * zc * zc;
  const double iyz = m2[7].v - a * yc * zc;
  // atan2 picks a principal direction also when Iyy = Izz and Iyz != 0.
  const double phi = 0.5 * std::atan2(2.0 * iyz, iyy - izz);
  const double c = std::cos(phi), sn = std::sin(phi);
  const double ec = p[0] + p[1] * yc + p[2] * zc;
  const double k1 = p[1] * c + p[2] * sn;
  const double k2 = p[2] * c - p[1] * sn;
  const double n = r[0].v, my = r[1].v - yc * n, mz = r[2].v - zc * n;
  const double m1 = my * c + mz * sn;
  const double mm2 = mz * c - my * sn;
  auto teile = [](double x, double y) { return std::fabs(y) > 1e-20 ? x / y : 0.0; };
  const double s0 = teile(n, ec), s1 = teile(m1, k1), s2 = teile(mm2, k2);
  const double pp = 0.5 * (s1 + s2), q = 0.5 * (s1 - s2);
  s.s1 += s0;
  s.sy += s0 * yc;
  s.sz += s0 * zc;
  s.syy += s0 * yc * yc + pp + q * std::cos(2.0 * phi);
  s.szz += s0 * zc * zc + pp - q * std::cos(2.0 * phi);
  s.syz += s0 * yc * zc + q * std::sin(2.0 * phi);
}

// Bars: forces, secant values, tangent (kinds 2 and 3) or secant sums.
void staebe(const SbVektor &p, const Werkstoff &w, std::int64_t art, SbVektor &r, SbMatrix &k, Sekante *s) {
  auto &u = SB_EINHEIT;
  const auto &rz = u.rz;
  const double e = 2.0 * rz.fcd / rz.eps_c2;
  const double l = -rz.fcd / (rz.eps_c2 * rz.eps_c2);
  for (std::int64_t j = 0; j < u.m; ++j) {
    auto &st = u.stab[std::size_t(j)];
    const double y = st.y * kSbLaenge, z = st.z * kSbLaenge;
    const double eps = p[0] + p[1] * y + p[2] * z;
    double as = 0.0;
    SB_STABFLAECHE(st.wert, as);
    as *= 1e-4 * kSbLaenge * kSbLaenge;
    const double ss = w.sig_stahl(eps);
    // A bar in compression displaces its own concrete.
    const double f = (eps < 0.0 ? ss - w.sig_beton(eps) : ss) * as;
    // At zero strain the secant is the elastic one.
    st.flaeche = std::fabs(eps) > 1e-30 ? f / eps : as * rz.es;
    r[0] += f;
    r[1] += y * f;
    r[2] += z * f;
    if (art == 1) {
      if (s && (rz.konvsicherung || std::fabs(ss) < std::fabs(rz.fyd))) s->add(st.flaeche, y, z);
      continue;
    }
    const double sc = e + 2.0 * l * eps;
    double t = 0.0;
    if (eps > -rz.eps_yd && eps < rz.eps_yd) {
      if (eps > rz.eps_c2 && eps <= 0.0)
        t = as * (rz.es - sc);
      else if (eps > 0.0 || (eps > rz.eps_cu && eps <= rz.eps_c2))
        t = as * rz.es;
    } else if (eps > rz.eps_c2 && eps < 0.0) {
      t = -as * sc;
    }
    const double wv[3] = {1.0, y, z};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) k[b * 3 + a] += t * wv[a] * wv[b];
  }
}

}  // namespace

void kraefte(const SbVektor &p, std::int64_t art, SbVektor &r, SbMatrix &k) {
  auto &rz = SB_EINHEIT.rz;
  r = {};
  k = {};
  Sekante s;
  const Werkstoff w(rz.zuggrenze);
  Bereich &b = BEREICH;
  std::array<D, 9> m2, m3;
  if (art == 3) {
    double oben = rz.zuggrenze;
    do {
      const double unten = oben - rz.schritt;
      clippen(p, oben, unten, b);
      if (b.n >= 2) {
        zeigen(b);
        momente<D>(b.y, b.z, b.n, 2, m2, m3);
        const double su = w.sig_beton(oben), sl = w.sig_beton(unten);
        const double rr = (sl - su) / (unten - oben);
        const double ss = (unten * su - sl * oben) / (unten - oben);
        D e0(p[0]), ky(p[1]), kz(p[2]);
        e0.g[0] = ky.g[1] = kz.g[2] = 1.0;
        addieren(r, k, matvek<D>(m2, {D(rr) * e0 + D(ss), D(rr) * ky, D(rr) * kz}));
      }
      oben = unten;
    } while (oben > rz.eps_cu);
  } else {
    const double e = 2.0 * rz.fcd / rz.eps_c2;
    const double l = -rz.fcd / (rz.eps_c2 * rz.eps_c2);
    D e0(p[0]), ky(p[1]), kz(p[2]);
    e0.g[0] = ky.g[1] = kz.g[2] = 1.0;
    // Parabola region.
    clippen(p, 0.0, rz.eps_c2, b);
    if (b.n >= 2) {
      zeigen(b);
      momente<D>(b.y, b.z, b.n, 0, m2, m3);
      const D c0 = D(l) * e0 * e0 + D(e) * e0;
      const D lin = D(e) + D(2.0 * l) * e0;
      const auto r2 = matvek<D>(m2, {c0, ky * lin, kz * lin});
      const auto r3 = matvek<D>(m3, {D(2.0 * l) * ky * kz, D(l) * ky * ky, D(l) * kz * kz});
      const std::array<D, 3> f = {r2[0] + r3[0], r2[1] + r3[1], r2[2] + r3[2]};
      SbMatrix leer{};
      addieren(r, art == 2 ? k : leer, f);
      if (art == 1) sekante_parabel(s, m2, f, p);
    }
    // Constant region, whenever it holds concrete (also with no parabola
    // region: a plane wholly between εcu and εc2).
    clippen(p, rz.eps_c2, rz.eps_cu, b);
    if (b.n >= 2) {
      zeigen(b);
      momente<D>(b.y, b.z, b.n, 1, m2, m3);
      const std::array<D, 3> f = {D(rz.fcd) * m2[0], D(rz.fcd) * m2[3], D(rz.fcd) * m2[6]};
      SbMatrix leer{};
      addieren(r, art == 2 ? k : leer, f);
      if (art == 1 && rz.konvsicherung && std::fabs(m2[0].v) > 1e-30) {
        const double yc = m2[3].v / m2[0].v, zc = m2[6].v / m2[0].v;
        const double ec = p[0] + p[1] * yc + p[2] * zc;
        if (std::fabs(ec) > 1e-20) s.add(m2[0].v * rz.fcd / ec, yc, zc);
      }
    }
  }
  staebe(p, w, art, r, k, art == 1 ? &s : nullptr);
  if (art == 1) k = s.matrix();
}

}  // namespace ksb

void SB_BEREICH_POLYGON(const SbVektor &ebene, const std::int64_t &bereich, double oben, double unten) {
  const auto &rz = SB_EINHEIT.rz;
  double g1 = 0.0, g2 = 0.0;
  switch (bereich) {
    case 2:
      g1 = rz.zuggrenze;
      g2 = 0.0;
      break;
    case 3:
      g1 = 0.0;
      g2 = rz.eps_c2;
      break;
    case 4:
      g1 = rz.eps_c2;
      g2 = rz.eps_cu;
      break;
    case 10:
      g1 = oben;
      g2 = unten;
      break;
    default:
      OUT24(kbase::L1("unzulässiger k-Bereich"));
      SB_EINHEIT.rz.bereich_n = 0;
      return;
  }
  ksb::clippen(ebene, g1, g2, ksb::BEREICH);
  auto &r = SB_EINHEIT.rz;
  r.bereich_n = ksb::BEREICH.n;
  for (std::int64_t k = 0; k < r.bereich_n; ++k) {
    r.bereich_y[std::size_t(k)] = ksb::BEREICH.y[k].v;
    r.bereich_z[std::size_t(k)] = ksb::BEREICH.z[k].v;
  }
}

void SB_POLYGON_MOMENTE(const double *y, const double *z, const std::int64_t &n, const std::int64_t &modus,
                        SbMatrix &m2, SbMatrix &m3) {
  m2 = {};
  m3 = {};
  if (n < 2) return;
  ksb::momente<double>(y, z, n, modus, m2, m3);
}

void SB_KRAEFTE_STAHL(const SbVektor &ebene, SbVektor &r) {
  r = {};
  SbMatrix k{};
  const ksb::Werkstoff w(SB_EINHEIT.rz.zuggrenze);
  ksb::staebe(ebene, w, 2, r, k, nullptr);
}

void SB_SIG_STAHL(const double &eps, double &sigma) { sigma = ksb::Werkstoff(SB_EINHEIT.rz.zuggrenze).sig_stahl(eps); }

void SB_SIG_BETON_LAMELLE(const double &eps, double &sigma) {
  sigma = ksb::Werkstoff(SB_EINHEIT.rz.zuggrenze).sig_beton(eps);
}

void SB_MATVEK(const SbMatrix &a, const SbVektor &x, SbVektor &y) { y = ksb::matvek<double>(a, x); }

int SB_CRAMER(const SbMatrix &a, SbVektor &x) {
  auto det = [](const SbMatrix &m) {
    return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[3] * (m[1] * m[8] - m[7] * m[2]) + m[6] * (m[1] * m[5] - m[4] * m[2]);
  };
  const double d = det(a);
  if (std::fabs(d) < 1e-20) {
    SB_EINHEIT.erg.meldung[40] = 1;
    return 1;
  }
  SbVektor l{};
  for (int j = 0; j < 3; ++j) {
    SbMatrix b = a;
    for (int i = 0; i < 3; ++i) b[std::size_t(j * 3 + i)] = x[std::size_t(i)];
    l[std::size_t(j)] = det(b) / d;
  }
  x = l;
  return 0;
}

void SB_NULLLINIE(const double &g, const SbVektor &p, std::int64_t &art, double &y1, double &z1, double &y2,
                  double &z2) {
  const bool ky0 = std::fabs(p[1]) < 1e-20, kz0 = std::fabs(p[2]) < 1e-20;
  y1 = z1 = y2 = z2 = 0.0;
  if (ky0 && kz0) {
    art = 3;
  } else if (kz0) {
    art = 1;
    y1 = y2 = (g - p[0]) / p[1];
    z1 = 10.0;
  } else if (ky0) {
    art = 2;
    z1 = z2 = (g - p[0]) / p[2];
    y2 = 10.0;
  } else {
    art = 0;
    z1 = (g - p[0]) / p[2];
    y2 = (g - p[0]) / p[1];
  }
}

void SB_STABFLAECHE(const double &wert, double &flaeche) {
  flaeche = SB_EINHEIT.par.stabeingabe == 0 ? 3.14159265358979323846 * wert * wert / 400.0 : wert;
}
