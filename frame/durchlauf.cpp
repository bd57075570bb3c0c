// One pass of the frame solver: assembly of the system matrix from the
// member matrices and the bearing springs, the load vector of one
// combination, the solution, and the node displacements, member end forces
// and support reactions of the combination.
#include <array>
#include <cmath>
#include <vector>

#include "frame/modell.h"
#include "frame/profilmatrix.h"
#include "frame/rechnen.h"
#include "frame/stabmatrizen.h"

namespace krahmen {
namespace {

using Mat6 = std::array<double, 36>;  // column by column
using Vec6 = std::array<double, 6>;

constexpr double kStarr = 1e20;  // a rigid direction is a spring this stiff

struct System {
  Profilmatrix K;
  std::vector<double> F, x, P, knotenkraft, innen;
  std::vector<Vec6> f0;     // member load vectors (node axes) [1..members]
  std::vector<Vec6> f0frei;  // the same without releases (member axes), second order, members with an M hinge
  std::vector<double> Nvor;  // axial force of the previous pass [1..members]
};
System sys;

const RAHMEN_MODELL_t& M() { return RAHMEN_MODELL; }

struct Stabwerte {
  std::int64_t i = 0, j = 0;  // node rows
  double x1 = 0, z1 = 0, x2 = 0, z2 = 0, b1 = 0, b2 = 0;
  std::int64_t m1[3]{}, m2[3]{};
  double ea = 0, ei = 0, bett = 0;
  double laenge() const { return std::hypot(x2 - x1, z2 - z1); }
  bool m_gelenk() const { return m1[2] == 1 || m2[2] == 1; }
};

// Member m with its node angles, each taken as 0 up to the given magnitude.
Stabwerte stab(std::int64_t m, double winkelgrenze) {
  const auto& t = M();
  Stabwerte s;
  s.i = t.STAB_INDEX(m, 1);
  s.j = t.STAB_INDEX(m, 2);
  s.x1 = t.KOORD(s.i, 2), s.z1 = t.KOORD(s.i, 3);
  s.x2 = t.KOORD(s.j, 2), s.z2 = t.KOORD(s.j, 3);
  s.b1 = std::abs(t.KOORD(s.i, 4)) > winkelgrenze ? t.KOORD(s.i, 4) : 0.0;
  s.b2 = std::abs(t.KOORD(s.j, 4)) > winkelgrenze ? t.KOORD(s.j, 4) : 0.0;
  for (int k = 0; k < 3; ++k) {
    s.m1[k] = t.STAB(m, 5 + k);
    s.m2[k] = t.STAB(m, 8 + k);
  }
  s.ei = (t.STEIF(m, 1) + t.STEIF(m, 4)) / 2;
  s.ea = (t.STEIF(m, 2) + t.STEIF(m, 5)) / 2;
  s.bett = t.STEIF(m, 7);
  return s;
}

// The member matrix of the pass in node axes.
Mat6 stabmatrix(std::int64_t m, const Stabwerte& s, std::int64_t theorie) {
  Mat6 K{};
  if (M().RM_MODUS == 1) {
    E2FACH_GLOB(s.x1, s.z1, s.x2, s.z2, s.b1, s.b2, s.ea, K.data());
    return K;
  }
  E2STAB_GLOB_MN(s.m1, s.m2, s.x1, s.z1, s.x2, s.z2, s.b1, s.b2, s.ea, s.ei, K.data());
  if (s.bett > 0.1) {
    Mat6 B{};
    const double kl = 0.0;
    E2STAB_GLOB_BETT(s.m1, s.m2, s.x1, s.z1, s.x2, s.z2, s.b1, s.b2, s.bett, kl, B.data());
    for (int k = 0; k < 36; ++k) K[std::size_t(k)] += B[std::size_t(k)];
  }
  if (theorie == 2) {
    Mat6 G{};
    const double N = sys.Nvor[std::size_t(m)];
    E2STAB_GLOB_TH2O(s.m1, s.m2, s.x1, s.z1, s.x2, s.z2, s.b1, s.b2, N, G.data());
    for (int k = 0; k < 36; ++k) K[std::size_t(k)] += G[std::size_t(k)];
  }
  return K;
}

// Second order: the member's matrix without its releases in member axes
// (elastic, bedding and geometric for the axial force of the previous pass).
Mat6 vollmatrix(std::int64_t m, const Stabwerte& s) {
  Mat6 K{}, B{};
  const double L = s.laenge();
  constexpr std::int64_t steif[3] = {0, 0, 0};
  E2STAB_LOK_MN(steif, steif, L, s.ea, s.ei, K.data());
  if (s.bett > 0.1) {
    STAB_LOK_BETT(L, s.bett, 0.0, B.data());
    for (int k = 0; k < 36; ++k) K[std::size_t(k)] += B[std::size_t(k)];
  }
  STAB_LOK_TH2O(steif, steif, L, sys.Nvor[std::size_t(m)], B.data());
  for (int k = 0; k < 36; ++k) K[std::size_t(k)] += B[std::size_t(k)];
  return K;
}

std::array<std::int64_t, 6> gleichungen(std::int64_t i, std::int64_t j) {
  return {3 * (i - 1) + 1, 3 * (i - 1) + 2, 3 * (i - 1) + 3, 3 * (j - 1) + 1, 3 * (j - 1) + 2, 3 * (j - 1) + 3};
}

// The spring of one bearing direction (1 x', 2 z', 3 rotation) of value c
// (already turned into its stiffness).
Mat6 feder(int richtung, double c) {
  Mat6 K{};
  if (richtung == 1) {
    const double a = 0.0;
    E2SFED(a, c, K.data());
  } else if (richtung == 2) {
    const double a = -1.5707963267948966;
    E2SFED(a, c, K.data());
  } else {
    E2DFED(c, K.data());
  }
  return K;
}

// The stiffness of a bearing spring value: -1 (below -1e-5) rigid, below
// 1e-10 in magnitude absent (0).
double federwert(double c) {
  if (c < -1e-5) return kStarr;
  if (std::abs(c) < 1e-10) return 0.0;
  return c;
}

// Row of a load case among the combination's m load cases, 0 when absent.
std::int64_t im_lastfall(double lf, std::int64_t m) {
  const std::int64_t n = std::llround(lf);
  for (std::int64_t l = 1; l <= m; ++l)
    if (M().KOMB_LF[std::size_t(l)] == n) return l;
  return 0;
}

}  // namespace

void system_anlegen() {
  const auto& t = M();
  const std::int64_t ngl = t.NGL;
  std::vector<std::int64_t> erste(std::size_t(ngl + 1));
  for (std::int64_t g = 1; g <= ngl; ++g) erste[std::size_t(g)] = 3 * ((g - 1) / 3) + 1;
  for (std::int64_t m = 1; m <= t.NSTAB; ++m) {
    const auto g = gleichungen(t.STAB_INDEX(m, 1), t.STAB_INDEX(m, 2));
    const std::int64_t tief = std::min(g[0], g[3]);
    for (auto e : g) erste[std::size_t(e)] = std::min(erste[std::size_t(e)], tief);
  }
  sys.K.anlegen(ngl, erste);
  for (auto* v : {&sys.F, &sys.x, &sys.P, &sys.knotenkraft, &sys.innen}) v->assign(std::size_t(ngl + 1), 0.0);
  sys.f0.assign(std::size_t(t.NSTAB + 1), Vec6{});
  sys.f0frei.assign(std::size_t(t.NSTAB + 1), Vec6{});
  sys.Nvor.assign(std::size_t(t.NSTAB + 1), 0.0);
}

int zusammenbauen(std::int64_t k, std::int64_t m, std::int64_t theorie) {
  ergebnisplatz(k);
  auto& t = RAHMEN_MODELL;
  // The axial forces of the previous pass of this combination.
  for (std::int64_t s = 1; s <= t.NSTAB; ++s) sys.Nvor[std::size_t(s)] = (t.STAB_ERG(s, 2, k) + t.STAB_ERG(s, 5, k)) / 2;

  // 1-2: members.
  sys.K.nullen();
  for (std::int64_t s = 1; s <= t.NSTAB; ++s) {
    const Stabwerte w = stab(s, 1e-4);
    const Mat6 Ke = stabmatrix(s, w, theorie);
    const auto g = gleichungen(w.i, w.j);
    for (int b = 0; b < 6; ++b)
      for (int a = 0; a < 6; ++a)
        if (g[std::size_t(a)] < g[std::size_t(b)] || a == b)
          sys.K.addieren(g[std::size_t(a)], g[std::size_t(b)], Ke[std::size_t(b * 6 + a)]);
  }
  // 3: bearings.
  for (std::int64_t b = 1; b <= t.NLAGER; ++b) {
    const std::int64_t i = knoten_zeile(t.LAGER(b, 1));
    if (i == 0) return 3;
    for (int r = 1; r <= 3; ++r) {
      const double c = federwert(t.LAGER(b, 1 + r));
      if (c == 0.0) continue;
      const Mat6 Ks = feder(r, c);
      for (int q = 0; q < 3; ++q)
        for (int p = 0; p <= q; ++p) sys.K.addieren(3 * (i - 1) + 1 + p, 3 * (i - 1) + 1 + q, Ks[std::size_t(q * 6 + p)]);
    }
  }
  // 4-5: member loads.
  for (auto* v : {&sys.F, &sys.P, &sys.knotenkraft, &sys.innen}) std::fill(v->begin(), v->end(), 0.0);
  for (auto& v : sys.f0) v = {};
  for (auto& v : sys.f0frei) v = {};
  for (std::int64_t l = 1; l <= t.NSLAST; ++l) {
    const std::int64_t c = im_lastfall(t.SLAST(l, 2), m);
    if (c == 0) continue;
    const double f = t.KOMB_GAMMA[std::size_t(c)] * t.KOMB_PSI[std::size_t(c)];
    const std::int64_t s = std::int64_t(t.SLAST(l, 8));
    const Stabwerte w = stab(s, 1e-3);
    const std::int64_t typ = std::int64_t(t.SLAST(l, 3));
    const double N = theorie == 2 ? sys.Nvor[std::size_t(s)] : 0.0;
    Vec6 p{};
    E2STAB_EKLAST(theorie, typ, t.SLAST(l, 4), t.SLAST(l, 5), t.SLAST(l, 6), t.SLAST(l, 7), f, w.x1, w.z1, w.x2,
                  w.z2, w.m1, w.m2, w.ea, w.ei, N, p.data());
    if (theorie == 2 && w.m_gelenk() && M().RM_MODUS != 1) {
      constexpr std::int64_t steif[3] = {0, 0, 0};
      Vec6 q{};
      E2STAB_EKLAST(theorie, typ, t.SLAST(l, 4), t.SLAST(l, 5), t.SLAST(l, 6), t.SLAST(l, 7), f, w.x1, w.z1, w.x2,
                    w.z2, steif, steif, w.ea, w.ei, N, q.data());
      for (int a = 0; a < 6; ++a) sys.f0frei[std::size_t(s)][std::size_t(a)] += q[std::size_t(a)];
    }
    Mat6 T{};
    const std::int64_t flag = 0;
    E2LDMAT(flag, w.x1, w.z1, w.x2, w.z2, w.b1, w.b2, T.data());
    const auto g = gleichungen(w.i, w.j);
    for (int a = 0; a < 6; ++a) {
      double v = 0.0;
      for (int b = 0; b < 6; ++b) v += T[std::size_t(b * 6 + a)] * p[std::size_t(b)];
      sys.F[std::size_t(g[std::size_t(a)])] += v;
      sys.f0[std::size_t(s)][std::size_t(a)] += v;
    }
  }
  // 6: node loads.
  for (std::int64_t l = 1; l <= t.NKLAST; ++l) {
    const std::int64_t c = im_lastfall(t.KLAST(l, 2), m);
    if (c == 0) continue;
    const double f = t.KOMB_GAMMA[std::size_t(c)] * t.KOMB_PSI[std::size_t(c)];
    const std::int64_t i = knoten_zeile(t.KLAST(l, 1));
    if (i == 0) return 4;
    const std::int64_t code = std::llround(t.KLAST(l, 3));
    const double v = f * t.KLAST(l, 4);
    const double beta = t.KOORD(i, 4);
    const std::int64_t e0 = 3 * (i - 1);
    auto kraft = [&](std::int64_t e, double wert) {
      sys.F[std::size_t(e)] += wert;
      sys.knotenkraft[std::size_t(e)] += wert;
    };
    if ((code == 1 || code == 2) && std::abs(beta) > 1e-3) {
      const double X = code == 1 ? v : 0.0, Z = code == 2 ? v : 0.0;
      kraft(e0 + 1, std::cos(beta) * X - std::sin(beta) * Z);
      kraft(e0 + 2, std::sin(beta) * X + std::cos(beta) * Z);
    } else if (code >= 1 && code <= 3) {
      kraft(e0 + code, v);
    } else if (code >= 4 && code <= 6) {
      const std::int64_t e = e0 + code - 3;
      sys.P[std::size_t(e)] = v;
      sys.K.spalte_abziehen(e, v, sys.F);
    }
  }
  return 0;
}

const Profilmatrix& systemmatrix() { return sys.K; }
const std::vector<double>& lastvektor() { return sys.F; }

int durchlauf(std::int64_t k, std::int64_t m, std::int64_t theorie) {
  const int st = zusammenbauen(k, m, theorie);
  if (st != 0) return st;
  return loesen_auswerten(k, theorie);
}

int loesen_auswerten(std::int64_t k, std::int64_t theorie) {
  auto& t = RAHMEN_MODELL;
  // 7: solve. A second-order system that has lost its stability shows a
  // pivot of 0 or less.
  sys.x = sys.F;
  std::int64_t zeile = 0;
  const auto erg = sys.K.faktorisieren(theorie == 2, zeile);
  if (erg != Profilmatrix::kFaktorisiert) return int(erg);
  sys.K.loesen(sys.x);
  auto u = [&](std::int64_t e) { return sys.x[std::size_t(e)] + sys.P[std::size_t(e)]; };

  // 8: node results in global axes.
  for (std::int64_t i = 1; i <= t.NKNOT; ++i) {
    const std::int64_t e0 = 3 * (i - 1);
    double d1 = u(e0 + 1), d2 = u(e0 + 2);
    const double beta = t.KOORD(i, 4);
    if (std::abs(beta) > 1e-4) {
      const double c = std::cos(beta), s = std::sin(beta);
      const double X = c * d1 + s * d2, Z = -s * d1 + c * d2;
      d1 = X, d2 = Z;
    }
    t.KNOT_ERG(i, 1, k) = t.KOORD(i, 1);
    t.KNOT_ERG(i, 2, k) = d1;
    t.KNOT_ERG(i, 3, k) = d2;
    t.KNOT_ERG(i, 4, k) = u(e0 + 3);
  }
  // 9: member end forces (sign of section forces: D = diag(-1, -1, -1, 1, 1, 1)).
  for (std::int64_t s = 1; s <= t.NSTAB; ++s) {
    const Stabwerte w = stab(s, 1e-5);
    const Mat6 Ke = stabmatrix(s, w, theorie);
    const auto g = gleichungen(w.i, w.j);
    Vec6 r{};
    for (int a = 0; a < 6; ++a) {
      double v = -sys.f0[std::size_t(s)][std::size_t(a)];
      for (int b = 0; b < 6; ++b) v += Ke[std::size_t(b * 6 + a)] * u(g[std::size_t(b)]);
      r[std::size_t(a)] = v;
      sys.innen[std::size_t(g[std::size_t(a)])] += v;
    }
    Mat6 T{};
    const std::int64_t flag = 1;
    E2LDMAT(flag, w.x1, w.z1, w.x2, w.z2, w.b1, w.b2, T.data());
    t.STAB_ERG(s, 1, k) = double(t.STAB(s, 1));
    for (int a = 0; a < 6; ++a) {
      double v = 0.0;
      for (int b = 0; b < 6; ++b) v += T[std::size_t(b * 6 + a)] * r[std::size_t(b)];
      t.STAB_ERG(s, 2 + a, k) = a < 3 ? -v : v;
    }
    for (int q = 0; q < 3; ++q) {
      t.STAB_ERG(s, 8 + q, k) = t.KNOT_ERG(w.i, 2 + q, k);
      t.STAB_ERG(s, 11 + q, k) = t.KNOT_ERG(w.j, 2 + q, k);
    }
    // Second order: the force across the member becomes the transverse
    // force, perpendicular to the deformed axis, T = V - N w' at each end
    // with that end's own rotation. N is tension positive and the rotation
    // phi = -w' (counterclockwise), so T = V + N phi: a compressed column
    // leaning with its sway carries more than V across its axis. An end
    // with a moment hinge turns apart from its node: its rotation is the
    // one that leaves the member without moment there, from the member's
    // matrix and loads without releases (a pendulum column turns with its
    // chord and carries nothing across its axis). A truss member is hinged
    // at both ends whatever its codes and carries nothing across its axis
    // either: its ends keep V (0), not N times the rotation of their nodes.
    if (theorie == 2 && t.RM_MODUS != 1) {
      double phi1 = t.STAB_ERG(s, 10, k), phi2 = t.STAB_ERG(s, 13, k);
      if (w.m_gelenk()) {
        Vec6 ul{};
        for (int a = 0; a < 6; ++a)
          for (int b = 0; b < 6; ++b) ul[std::size_t(a)] += T[std::size_t(b * 6 + a)] * u(g[std::size_t(b)]);
        const Mat6 Kv = vollmatrix(s, w);
        krahmen::freigegebene_verformungen(w.m1, w.m2, Kv.data(), sys.f0frei[std::size_t(s)].data(), ul.data());
        phi1 = ul[2], phi2 = ul[5];
      }
      t.STAB_ERG(s, 3, k) += t.STAB_ERG(s, 2, k) * phi1;
      t.STAB_ERG(s, 6, k) += t.STAB_ERG(s, 5, k) * phi2;
    }
    const double ei = w.ei > 0 ? w.ei : 1.0;
    t.STAB_EPS[std::size_t(s)] = w.laenge() * std::sqrt(std::abs(t.STAB_ERG(s, 2, k) + t.STAB_ERG(s, 5, k)) / 2 / ei);
  }
  // 10: reactions in the node axes of the bearing's node. A rigid direction
  // takes what the members and the bedding put on the node less the node's
  // loads (so a settlement counts); an elastic one its spring force.
  for (std::int64_t b = 1; b <= t.NLAGER; ++b) {
    const std::int64_t i = knoten_zeile(t.LAGER(b, 1));
    if (i == 0) return 3;
    t.LAGER_ERG(b, 1, k) = t.LAGER(b, 1);
    const std::int64_t e0 = 3 * (i - 1);
    for (int r = 1; r <= 3; ++r) {
      const double c = federwert(t.LAGER(b, 1 + r));
      double wert = 0.0;
      if (c == kStarr) {
        wert = sys.innen[std::size_t(e0 + r)] - sys.knotenkraft[std::size_t(e0 + r)];
      } else if (c != 0.0) {
        const Mat6 Ks = feder(r, c);
        for (int q = 0; q < 3; ++q) wert -= Ks[std::size_t(q * 6 + r - 1)] * sys.x[std::size_t(e0 + 1 + q)];
      }
      t.LAGER_ERG(b, 1 + r, k) = wert;
    }
  }
  return 0;
}

}  // namespace krahmen
