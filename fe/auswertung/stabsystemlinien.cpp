/*
 * Draws single elements as a line or as a solid body on paper. The routines look up the element's
 * end or corner nodes, shift them by the scaled displacements if flag bit 0 is set, and build two
 * matching outlines in space. These go through papier to paper positions and then to koerper,
 * which relies on the first outline filling the front half of the arrays and the second the back
 * half. Model, scale and viewing direction come from the shared evaluation state, which must be
 * loaded beforehand. A failed step ends the element with an error entry and 1.
 */
#include "fe/auswertung/stabsystemlinien.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/zustand.h"

namespace {
using I8 = std::int64_t;

// Displacement of freedom k of a node in the current displacement vector;
// 0 for a held freedom.
double verschiebung(const I8* id, const double* uges, I8 knoten, I8 k) {
  const I8 ndf = AUSW_ZUSTAND.MAXNDF;
  // Missing arrays, a node below 1 or a freedom the model does not carry count as no displacement,
  // so callers may ask for rotations without checking MAXNDF.
  if (k > ndf || knoten < 1 || id == nullptr || uges == nullptr) return 0.0;
  // The table lies node by node with freedoms counted from 1: with MAXNDF = 6, node 2 and freedom
  // 3 are at index 9. The sign of the equation number is ignored.
  const I8 gl = std::abs(id[(knoten - 1) * ndf + k]);
  // The bound is the length of the model's own vector even when uges was handed in by a caller, so
  // a passed array must reach at least as far.
  if (gl == 0 || static_cast<std::size_t>(gl) >= AUSW_MODELL.uges.size()) return 0.0;
  return uges[gl];
}

double u(I8 knoten, I8 k) {
  return verschiebung(AUSW_MODELL.id.data(), AUSW_MODELL.uges.data(), knoten, k);
}

// The three coordinate vectors must have equal length; xp and yp are resized to match. The result
// of PAPERW is passed on, 0 meaning success.
int papier(std::vector<double>& x, std::vector<double>& y, const std::vector<double>& z, std::vector<double>& xp,
           std::vector<double>& yp) {
  const auto& s = AUSW_ZUSTAND;
  const double blick[3] = {s.xb, s.yb, s.zb};
  xp.resize(x.size());
  yp.resize(x.size());
  return PAPERW(1, xp.data(), yp.data(), x.data(), y.data(), z.data(), static_cast<I8>(x.size()), blick);
}

// Two outlines of m points each (the first at [0, m), the second at
// [m, 2m)) drawn closed, and the lines joining corresponding points.
void koerper(const std::vector<double>& xp, const std::vector<double>& yp, std::size_t m) {
  for (std::size_t o = 0; o < 2; ++o) {
    std::vector<double> x(xp.begin() + static_cast<long>(o * m), xp.begin() + static_cast<long>((o + 1) * m));
    std::vector<double> y(yp.begin() + static_cast<long>(o * m), yp.begin() + static_cast<long>((o + 1) * m));
    // Repeating the first point closes the outline. It needs at least one point, so m must not be
    // 0.
    x.push_back(x.front());
    y.push_back(y.front());
    POLYLINIE(static_cast<I8>(x.size()), x.data(), y.data());
  }
  for (std::size_t i = 0; i < m; ++i) {
    const double x[2] = {xp[i], xp[m + i]}, y[2] = {yp[i], yp[m + i]};
    POLYLINIE(2, x, y);
  }
}

int fehler(const char* tag) {
  GKSERR(tag);
  return 1;
}

}  // namespace

namespace kausw {
void balkenquerschnitt(const double* s, double* qy, double* qz) {
  // Height of the top edge above the beam axis: the axis runs at half the depth of the thicker
  // flange, or at half the height if there is no flange.
  const double l = std::max(s[4], s[5]) != 0.0 ? std::max(s[4], s[5]) / 2 : s[3] / 2;
  const double y[8] = {-s[0] / 2 - s[1], -s[0] / 2 - s[1], -s[0] / 2, -s[0] / 2,
                       s[0] / 2,         s[0] / 2,         s[0] / 2 + s[2], s[0] / 2 + s[2]};
  // With height 0.5 and flanges 0.2 and 0.15 thick, l is 0.1: the top lies at 0.1, the flange
  // undersides at -0.1 and -0.05, the foot of the web at -0.4. The order runs from the upper left
  // corner round the web to the upper right; closing the outline adds the top edge.
  const double z[8] = {l, l - s[4], l - s[4], l - s[3], l - s[3], l - s[5], l - s[5], l};
  for (int i = 0; i < 8; ++i) qy[i] = y[i], qz[i] = z[i];
}
}  // namespace kausw

int SYLIN1(const std::int64_t& ipos, const std::int64_t& flags, const std::int64_t& gruppe,
           const std::int64_t& element, const std::int64_t& nn) {
  const auto& m = AUSW_MODELL;
  const auto& s = AUSW_ZUSTAND;
  const bool verformt = (flags & 1) != 0;
  const double f = s.verformungsmassstab;
  const I8 k1 = m.inz[static_cast<std::size_t>(ipos)];
  // With three nodes the middle one is second in the list, so the end of the bar is the third
  // entry.
  const I8 kE = m.inz[static_cast<std::size_t>(ipos + (nn >= 3 ? 2 : 1))];
  auto ort = [&](I8 k, double& x, double& y, double& z) {
    x = m.x[static_cast<std::size_t>(k)], y = m.y[static_cast<std::size_t>(k)], z = m.z[static_cast<std::size_t>(k)];
    // The bar moves in the x-z plane: freedom 1 shifts x, freedom 2 counts against z, and y stays.
    if (verformt) x += f * u(k, 1), z -= f * u(k, 2);
  };
  std::vector<double> x(2), y(2), z(2), xp, yp;
  ort(k1, x[0], y[0], z[0]);
  ort(kE, x[1], y[1], z[1]);
  if (s.querschnitt != 1) {
    // The middle node is needed only where the deformed bar bends; otherwise the line runs
    // straight between its ends.
    if (verformt && nn >= 3) {
      const I8 km = m.inz[static_cast<std::size_t>(ipos + 1)];
      // The middle node uses its freedoms differently from the end nodes: x moves by the mean of
      // freedoms 1 and 2, z by freedom 3.
      x.insert(x.begin() + 1, m.x[static_cast<std::size_t>(km)] + f * (u(km, 1) + u(km, 2)) / 2);
      y.insert(y.begin() + 1, m.y[static_cast<std::size_t>(km)]);
      z.insert(z.begin() + 1, m.z[static_cast<std::size_t>(km)] - f * u(km, 3));
    }
    if (papier(x, y, z, xp, yp) != 0) return fehler("<AUSW> SYLIN1");
    POLYLINIE(static_cast<I8>(xp.size()), xp.data(), yp.data());
    return 0;
  }
  // The section's outline points: widths A, heights B of 2c - 1 entries.
  if (gruppe < 1 || static_cast<std::size_t>(gruppe) >= m.group.size()) return fehler("<AUSW> SYLIN1");
  const auto& grp = m.group[static_cast<std::size_t>(gruppe)];
  const I8 c = AUSW_GRUPPEN.npar[static_cast<std::size_t>(gruppe)][4];
  // A negative element number becomes huge in the cast and fails the same size test.
  if (!grp.d2beam || !grp.d2beamQ || static_cast<std::size_t>(element) >= grp.d2beam->size())
    return fehler("<AUSW> SYLIN1");
  const I8 q = (*grp.d2beam)[static_cast<std::size_t>(element)].querschnitt;
  if (q < 1 || static_cast<std::size_t>(q) >= grp.d2beamQ->size()) return fehler("<AUSW> SYLIN1");
  const auto& Q = (*grp.d2beamQ)[static_cast<std::size_t>(q)];
  const I8 np = 2 * c - 1;
  // Widths and heights are read from index 1, hence the one extra entry. Three levels, c = 3, need
  // np = 5 and thus six entries.
  if (np < 1 || Q.a.size() < static_cast<std::size_t>(np + 1) || Q.b.size() < static_cast<std::size_t>(np + 1))
    return fehler("<AUSW> SYLIN1");
  std::vector<double> qy, qz;
  // One flank with half the width to the positive side, then the other flank backwards, so that
  // the 2 * np points form a ring without crossing.
  for (I8 k = 1; k <= np; ++k) qy.push_back(Q.a[static_cast<std::size_t>(k)] / 2), qz.push_back(Q.b[static_cast<std::size_t>(k)]);
  for (I8 k = np; k >= 1; --k) qy.push_back(-Q.a[static_cast<std::size_t>(k)] / 2), qz.push_back(Q.b[static_cast<std::size_t>(k)]);
  const double P[6] = {x[0], y[0], z[0], x[1], y[1], z[1]};
  double T[9];
  // One set of axes from the possibly displaced ends serves both end sections, so the body stays
  // straight.
  if (LOKALE_ACHSEN(P, 0.0, T) != 0) return fehler("<AUSW> SYLIN1");
  std::vector<double> gx, gy, gz;
  for (int e = 0; e < 2; ++e)
    for (std::size_t i = 0; i < qy.size(); ++i) {
      // The section is spanned by the second and third columns of T, which is stored row by row.
      gx.push_back(P[3 * e] + qy[i] * T[1] + qz[i] * T[2]);
      gy.push_back(P[3 * e + 1] + qy[i] * T[4] + qz[i] * T[5]);
      gz.push_back(P[3 * e + 2] + qy[i] * T[7] + qz[i] * T[8]);
    }
  if (papier(gx, gy, gz, xp, yp) != 0) return fehler("<AUSW> SYLIN1");
  koerper(xp, yp, qy.size());
  return 0;
}

// Element comes before gruppe here, the reverse of SYLIN1; both are plain integers, so a swap
// would compile.
int SYLIN12(const std::int64_t& ipos, const std::int64_t& flags, const std::int64_t& element,
            const std::int64_t& gruppe, const std::int64_t& lastfall) {
  auto& m = AUSW_MODELL;
  auto& s = AUSW_ZUSTAND;
  if (gruppe < 1 || static_cast<std::size_t>(gruppe) >= m.group.size()) return fehler("<AUSW> SYLIN12");
  const auto& grp = m.group[static_cast<std::size_t>(gruppe)];
  if (!grp.bthii || !grp.bthiiQ || static_cast<std::size_t>(element) >= grp.bthii->size() ||
      static_cast<std::size_t>(element) >= grp.bthiiQ->size())
    return fehler("<AUSW> SYLIN12");
  const auto& b = (*grp.bthii)[static_cast<std::size_t>(element)];
  // The section's angle is stored in degrees and used in radians from here on, as the rotations
  // are added to it.
  const double a = (*grp.bthiiQ)[static_cast<std::size_t>(element)][1] * 0.01745329252;
  const double q[6] = {b[1], b[2], b[3], b[4], b[5], b[6]};
  const I8 k[2] = {m.inz[static_cast<std::size_t>(ipos)], m.inz[static_cast<std::size_t>(ipos + 1)]};
  double P[6];
  for (int e = 0; e < 2; ++e) {
    const auto i = static_cast<std::size_t>(k[e]);
    P[3 * e] = m.x[i], P[3 * e + 1] = m.y[i], P[3 * e + 2] = m.z[i];
  }
  double a1 = a, a2 = a;
  if ((flags & 1) != 0) {
    // The scale is also left in the shared state, so a deformed drawing changes it beyond this
    // call.
    s.balken_verformungsmassstab = s.verformungsmassstab;
    const double f = s.balken_verformungsmassstab;
    double T[9];
    // These axes belong to the undeformed beam and must be taken before P is moved below.
    if (LOKALE_ACHSEN(P, a, T) != 0) return fehler("<AUSW> SYLIN12");
    // Twist of a node: its three rotations projected on the first column of T, the beam axis.
    auto dreh = [&](I8 kn) { return u(kn, 4) * T[0] + u(kn, 5) * T[3] + u(kn, 6) * T[6]; };
    a1 = a + f * dreh(k[0]);
    a2 = a + f * dreh(k[1]);
    for (int e = 0; e < 2; ++e) {
      const auto i = static_cast<std::size_t>(k[e]);
      // For such a load case the stored positions are already displaced and replace P without
      // scaling. Nodes beyond the stored range fall back to the scaled displacements.
      if (lastfall > s.nlstep() && i < m.dispx.size()) {
        P[3 * e] = m.dispx[i], P[3 * e + 1] = m.dispy[i], P[3 * e + 2] = m.dispz[i];
      } else {
        P[3 * e] += f * u(k[e], 1), P[3 * e + 1] += f * u(k[e], 2), P[3 * e + 2] += f * u(k[e], 3);
      }
    }
  }
  double qy[8], qz[8];
  kausw::balkenquerschnitt(q, qy, qz);
  std::vector<double> gx, gy, gz, xp, yp;
  for (int e = 0; e < 2; ++e) {
    double T[9];
    // The axes are formed per end, because the two ends may be twisted by different angles.
    if (LOKALE_ACHSEN(P, e == 0 ? a1 : a2, T) != 0) return fehler("<AUSW> SYLIN12");
    for (int i = 0; i < 8; ++i) {
      gx.push_back(P[3 * e] + qy[i] * T[1] + qz[i] * T[2]);
      gy.push_back(P[3 * e + 1] + qy[i] * T[4] + qz[i] * T[5]);
      gz.push_back(P[3 * e + 2] + qy[i] * T[7] + qz[i] * T[8]);
    }
  }
  if (papier(gx, gy, gz, xp, yp) != 0) return fehler("<AUSW> SYLIN12");
  koerper(xp, yp, 8);
  return 0;
}

int SYLIN19(const double* x, const double* y, const double* z, const std::int64_t* inz, const std::int64_t* id,
            const double* uges, const std::int64_t& ipos, const double& g, const double& o,
            const std::int64_t& flags) {
  const bool verformt = (flags & 1) != 0;
  const double f = AUSW_ZUSTAND.verformungsmassstab;
  std::vector<double> gx(8), gy(8), gz(8), xp, yp;
  for (int fl = 0; fl < 2; ++fl) {
    const double h = fl == 0 ? g : o;
    for (int j = 0; j < 4; ++j) {
      const I8 kn = inz[ipos + j];
      const auto i = static_cast<std::size_t>(kn);
      // Face 0 fills places 0 to 3 and face 1 places 4 to 7, the layout koerper expects.
      const auto p = static_cast<std::size_t>(fl * 4 + j);
      gx[p] = x[i], gy[p] = y[i], gz[p] = z[i] + h;
      if (verformt) {
        auto v = [&](I8 k) { return verschiebung(id, uges, kn, k); };
        // A point at height h follows the rotation of its node as well: h = 0.1 and a rotation of
        // 0.02 about y add 0.002 to x before scaling. The z shift does not depend on h, so the
        // layer keeps its thickness.
        gx[p] += f * (v(1) + h * v(5));
        gy[p] += f * (v(2) - h * v(4));
        gz[p] += f * v(3);
      }
    }
  }
  if (papier(gx, gy, gz, xp, yp) != 0) return fehler("<AUSW> SYLIN19");
  koerper(xp, yp, 4);
  return 0;
}
