/*
 * Draws distributed and single loads as arrows and load figures in the placed picture. PLATLAST
 * reads the plate loads of one load case from a text file whose last line carries the largest
 * values, and draws them as vertical arrows joined by lines. BTHLAST goes through the beam groups
 * twice, first for the largest load value and then to draw each group through BTHLAST2. The
 * polylines go through linie, which projects model points onto the paper; the plate arrows go to
 * NODFV.
 */
#include "fe/auswertung/lastplot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/fortran_format.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/formfunktionen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"

namespace kausw {

I8 pfeilteile(double laenge, double L) {
  // Written as a negation so that a NaN diagonal also ends here, before the division.
  if (!(L > 0.0)) return 1;
  // An edge of 4 in a model with diagonal 20 gives 6 parts; a very short edge still gets 1, so
  // callers may divide by the result.
  return std::max<I8>(1, std::lround(30.0 * laenge / L));
}

}  // namespace kausw

namespace {

using I8 = std::int64_t;

struct P3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(double s, P3 a) { return {s * a.x, s * a.y, s * a.z}; }
double betrag(P3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The array is shared and refilled from the state on each call, so the pointer is meant for
// immediate use and follows a changed view.
const double* blick() {
  static double b[3];
  b[0] = AUSW_ZUSTAND.xb, b[1] = AUSW_ZUSTAND.yb, b[2] = AUSW_ZUSTAND.zb;
  return b;
}

// Model points projected into the placed picture and drawn as one polyline.
bool linie(std::initializer_list<P3> punkte) {
  std::vector<double> x, y, z;
  for (const P3& p : punkte) x.push_back(p.x), y.push_back(p.y), z.push_back(p.z);
  const I8 n = static_cast<I8>(x.size());
  std::vector<double> px(x.size()), py(x.size());
  // When the projection fails nothing is drawn, and the callers pass the failure on.
  if (PAPERW(1, px.data(), py.data(), x.data(), y.data(), z.data(), n, blick()) != 0) return false;
  POLYLINIE(n, px.data(), py.data());
  return true;
}

// ------------------------------------------------------------ plate loads

// The vertical arrow of load q at p: the tail q * s above, the head at p.
bool lastpfeil(P3 p, double q, double s) {
  const double L = AUSW_ZUSTAND.diagonale;
  const double x[3] = {p.x, p.x, p.x}, y[3] = {p.y, p.y, p.y}, z[3] = {p.z, p.z + q * s, p.z + L / 75.0};
  // The sign is turned because a positive q has its tail above p and so points down;
  // knotenlast_achse pairs a value with the opposite shaft in the same way for direction 3 of kind
  // 3.
  return NODFV(x, y, z, blick(), -q) == 0;
}

P3 schwanz(P3 p, double q, double s) { return {p.x, p.y, p.z + q * s}; }

// k + 1 arrows from a to b, the values from qa to qb; the line through the
// tails and the base line.
bool seite(P3 a, double qa, P3 b, double qb, double s) {
  // The load value is interpolated along with the position: from 2 to 8 over 6 parts the arrows
  // carry 2, 3, 4 and so on up to 8. Both ends get an arrow, so the corner of an area load is
  // drawn from both of its sides.
  const I8 k = kausw::pfeilteile(betrag(b - a), AUSW_ZUSTAND.diagonale);
  for (I8 i = 0; i <= k; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(k);
    if (!lastpfeil(a + t * (b - a), qa + t * (qb - qa), s)) return false;
  }
  return linie({schwanz(a, qa, s), schwanz(b, qb, s)}) && linie({a, b});
}

double massstab(double groesste) {
  const auto& z = AUSW_ZUSTAND;
  // A largest value of zero or NaN gives scale 0, which avoids the division and leaves shafts
  // without length.
  if (!(std::fabs(groesste) > 0.0)) return 0.0;
  return z.diagonale / groesste / 10.0 * z.lastfaktor;
}

int platlast_fehler() {
  GKSINFO("<AUSW> PLATLAST");
  return 1;
}

// The largest number of points of one load the reader takes; a header
// beyond it is a damaged file.
constexpr I8 kPunkteMax = 100000;

}  // namespace

// The file is taken into memory whole because the largest values, needed for the scales before the
// first arrow, stand in its last line. The load records are then read in order: a header of 8
// integers, n + 3 values and 3n co-ordinates.
int PLATLAST(const std::int64_t& lastfall) {
  const std::string name = kausw::arbeitsname("str");
  std::ifstream in(kbase::native_path(name));
  if (!in) {
    OUT24("Kann Datei " + name + kbase::L1(" nicht öffnen"));
    GKSINFO(" FEHLER in PLATTLAST");
    return 1;
  }
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(in, z);) {
    // Files with CR LF line ends keep the CR after getline; it would also stop a blank last line
    // from being recognised below.
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeilen.push_back(z);
  }
  while (!zeilen.empty() && zeilen.back().find_first_not_of(' ') == std::string::npos) zeilen.pop_back();
  double m[3] = {};
  if (zeilen.empty() || kbase::list_read(zeilen.back(), {m[0], m[1], m[2]}) != 0) return platlast_fehler();
  // Taken off so that the loop below meets load records only.
  zeilen.pop_back();
  // Point, line and area loads each have a scale of their own, so their arrow lengths cannot be
  // compared with each other.
  const double s_punkt = massstab(m[0]), s_linie = massstab(m[1]), s_flaeche = massstab(m[2]);
  kbase::LineSource quelle(std::move(zeilen));
  auto lesefehler = [&] {
    OUT24(" Kann Datei " + name + " nicht lesen");
    GKSINFO(" FEHLER in PLATTLAST");
    return 1;
  };
  for (;;) {
    I8 h[8] = {};
    // A header that cannot be read is taken as the end of the loads; only a failure inside a
    // record is reported.
    if (kbase::list_read(quelle, {h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]}) != 0) break;
    const I8 n = h[1];
    // n sizes the arrays below, so it is checked before anything is allocated.
    if (n < 1 || n > kPunkteMax) return lesefehler();
    std::vector<double> q(static_cast<std::size_t>(n + 3)), k(static_cast<std::size_t>(3 * n));
    std::vector<kbase::FRef> r;
    for (double& v : q) r.emplace_back(v);
    if (kbase::list_read(quelle, r) != 0) return lesefehler();
    r.clear();
    for (double& v : k) r.emplace_back(v);
    if (kbase::list_read(quelle, r) != 0) return lesefehler();
    // Tested only after the whole record has been consumed, so that the next read stands at a
    // header.
    if (h[2] != lastfall) continue;
    kausw::PlotObjekt objekt;
    if (objekt.beginnen() != 0) return platlast_fehler();
    const I8 art = h[0];
    if ((art != 1 && art != 3 && art != 4 && art != 5) || h[4] != 3) continue;
    auto punkt = [&](I8 i) {
      // The co-ordinates lie as all x, then all y, then all z: with n = 4, point 1 is made of
      // entries 1, 5 and 9.
      return P3{k[static_cast<std::size_t>(i)], k[static_cast<std::size_t>(n + i)], k[static_cast<std::size_t>(2 * n + i)]};
    };
    // The first three entries of q are not point values, so point 0 has its value at index 3.
    auto wert = [&](I8 i) { return q[static_cast<std::size_t>(3 + i)]; };
    bool gut = true;
    if (art == 1) {
      gut = lastpfeil(punkt(0), wert(0), s_punkt);
    } else if (art == 5) {
      // A line load uses points 0 and 1; with a single point the second would lie outside the
      // arrays.
      if (n < 2) return lesefehler();
      gut = seite(punkt(0), wert(0), punkt(1), wert(1), s_linie);
    } else {
      for (I8 i = 0; i < n && gut; ++i) {
        // The last point is joined to the first, which closes the outline.
        const I8 j = (i + 1) % n;
        gut = seite(punkt(i), wert(i), punkt(j), wert(j), s_flaeche);
      }
      // One diagonal across the tops of the arrows, from point 0 to point 2.
      if (gut && n >= 3) gut = linie({schwanz(punkt(0), wert(0), s_flaeche), schwanz(punkt(2), wert(2), s_flaeche)});
    }
    if (!gut) return platlast_fehler();
  }
  return 0;
}

// ------------------------------------------------------------ beam loads

namespace {

int bthlast2_fehler() {
  GKSINFO("ERROR subroutine BTHLAST2");
  return 1;
}

// A beam group with element loads: type 12 and a load count above 0.
bool balkengruppe(I8 g) {
  const auto& npar = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)];
  return npar[1] == 12 && npar[12] > 0;
}

// The loads of group g into the evaluation's load arrays; 1 when they
// cannot be allocated or read (with the message).
int lasten_lesen(I8 g, I8& n) {
  // The arrays hold one group at a time and are overwritten by the next call. They are filled from
  // index 1, so load k has its element, history and type at [k] and its four reals from 4(k - 1) +
  // 1 on.
  auto& m = AUSW_MODELL;
  auto& f = AUSW_FLAGS;
  const auto& z = AUSW_ZUSTAND;
  n = AUSW_GRUPPEN.npar[static_cast<std::size_t>(g)][12];
  try {
    m.elemt_el.assign(static_cast<std::size_t>(n + 1), 0);
    m.elemt_lhist.assign(static_cast<std::size_t>(n + 1), 0);
    m.elemt_ltype.assign(static_cast<std::size_t>(n + 1), 0);
    m.elemt_load.assign(static_cast<std::size_t>(4 * n + 1), 0.0);
  } catch (const std::bad_alloc&) {
    OUT24("ERROR in BTHLAST - Speicher reicht nicht aus");
    return 1;
  }
  f.elemt_el = f.elemt_lhist = f.elemt_ltype = f.elemt_load = true;
  // The group's base key; the four load tables lie at fixed distances above it. A group without a
  // key ends in the read error below.
  const I8 b = static_cast<std::size_t>(g) < m.gruppen_schluessel.size() ? m.gruppen_schluessel[static_cast<std::size_t>(g)] : 0;
  if (b <= 0 || FMGETI(m.elemt_el.data() + 1, n, b + 8, z.fm_datei) != 0 ||
      FMGETI(m.elemt_lhist.data() + 1, n, b + 9, z.fm_datei) != 0 ||
      FMGETI(m.elemt_ltype.data() + 1, n, b + 10, z.fm_datei) != 0 ||
      FMGETD(m.elemt_load.data() + 1, 4 * n, b + 12, z.fm_datei) != 0) {
    OUT24("ERROR in BTHLAST1 - Fehler beim Lesen der Datei");
    GKSINFO("ERROR subroutine BTHLAST");
    return 1;
  }
  return 0;
}

bool gezeichnet(I8 lhist, I8 ltype, double code, I8 lastfall, I8 richtung, I8 art) {
  // The direction code is stored as a real and therefore rounded before the comparison. Only load
  // type 2 in direction 2 or 3 passes, so another art matches nothing.
  return lhist == lastfall && ltype == art && art == 2 && std::lround(code) == richtung &&
         (richtung == 2 || richtung == 3);
}

}  // namespace

// Draws the matching loads of one group, each as a quadrilateral beside its beam with an arrowhead
// at both ends. p is the largest value over all groups, which keeps the figures of different
// groups comparable. werte is the number of reals per load.
int BTHLAST2(const double* x, const double* y, const double* z, const std::int64_t* gpoint,
             const std::int64_t* ipoint, const std::int64_t* inz, const std::int64_t& gruppe,
             const std::int64_t& lastfall, const std::int64_t& richtung, const std::int64_t* el,
             const std::int64_t* lhist, const std::int64_t* ltype, const double* last, const std::int64_t& n,
             const std::int64_t& werte, const double& p, const std::int64_t& art) {
  const auto& s = AUSW_ZUSTAND;
  const auto& grp = AUSW_MODELL.group;
  kausw::PlotObjekt objekt;
  if (objekt.beginnen() != 0) return bthlast2_fehler();
  const double L = s.diagonale, massstab = p > 0.0 ? L / p / 10.0 : 0.0;
  const I8 elemente = gpoint[gruppe + 1] - gpoint[gruppe];
  const I8 numnp = s.numnp();
  for (I8 k = 1; k <= n; ++k) {
    // Points one entry before the load's first real, so w[1] is the direction code and w[2] and
    // w[3] are the values at the two ends.
    const double* w = last + (k - 1) * werte;
    if (!gezeichnet(lhist[k], ltype[k], w[1], lastfall, richtung, art)) continue;
    const I8 nr = el[k];
    if (nr < 1 || nr > elemente) return bthlast2_fehler();
    // Turns the number within the group into the running element index: a group starting at 11 has
    // its element 3 at 13.
    const I8 e = gpoint[gruppe] + nr - 1;
    const I8 k1 = inz[ipoint[e]], k2 = inz[ipoint[e] + 1];
    if (k1 < 1 || k1 > numnp || k2 < 1 || k2 > numnp) return bthlast2_fehler();
    const P3 p1{x[k1], y[k1], z[k1]}, p2{x[k2], y[k2], z[k2]};
    // The section's angle turns the local axes, and with sections shown the
    // figure stands off by half the section's width or height.
    double winkel = 0.0, c = 0.0;
    const std::size_t gi = static_cast<std::size_t>(gruppe), ei = static_cast<std::size_t>(nr);
    if (gi < grp.size()) {
      // Column 1 holds the angle in degrees, and the factor is pi / 180. Without an entry for the
      // element the angle stays 0.
      if (grp[gi].bthiiQ && ei < grp[gi].bthiiQ->size()) winkel = (*grp[gi].bthiiQ)[ei][1] * 0.01745329252;
      if (s.querschnitt == 1 && grp[gi].bthii && ei < grp[gi].bthii->size())
        c = 0.5 * (*grp[gi].bthii)[ei][richtung == 2 ? 1 : 4];
    }
    const double P[6] = {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z};
    double T[9];
    if (LOKALE_ACHSEN(P, winkel, T) != 0) return bthlast2_fehler();
    // The local axes are the columns of T: direction 2 takes the second axis, direction 3 the
    // third, and the first runs along the beam.
    const int zeile = richtung == 2 ? 1 : 2;
    const P3 e_ = {T[zeile], T[3 + zeile], T[6 + zeile]}, xa = {T[0], T[3], T[6]};
    // The gap L / 100 keeps the figure clear of the beam's axis, and c adds the half section.
    const double o = L / 100.0 + c, q1 = w[2], q2 = w[3];
    // The magnitude is used, so loads of either sign lie on the same side of the beam; the sign
    // shows only in the arrowheads.
    const P3 A = p1 + o * e_, B = p1 + (o + std::fabs(q1) * massstab) * e_;
    const P3 C = p2 + o * e_, D = p2 + (o + std::fabs(q2) * massstab) * e_;
    // Outline A, C, D, B and back to A, then the diagonal to D, in one stroke.
    if (!linie({A, C, D, B, A, D})) return bthlast2_fehler();
    auto spitze = [&](P3 fuss, double q, P3 innen, P3 aussen) {
      // A positive value has its tip on the outer edge and points away from the beam; a negative
      // one has it on the inner edge and points towards it. The head is L / 50 long and 2L / 150
      // wide: 3 by 2 for L = 150.
      const P3 tip = q > 0.0 ? aussen : innen;
      const double abstand = q > 0.0 ? o + std::fabs(q) * massstab - L / 50.0 : o + L / 50.0;
      const P3 basis = fuss + abstand * e_, quer = (L / 150.0) * xa;
      return linie({basis + quer, tip, basis - quer});
    };
    if (!spitze(p1, q1, A, B) || !spitze(p2, q2, C, D)) return bthlast2_fehler();
  }
  return 0;
}

// The first pass only finds the largest magnitude p, the second draws. The loads are read again in
// the second pass because the shared arrays hold just the group read last.
int BTHLAST(const std::int64_t& lastfall, const std::int64_t& richtung, const std::int64_t& art) {
  auto& m = AUSW_MODELL;
  const I8 numeg = AUSW_ZUSTAND.numeg();
  double p = 0.0;
  bool balken = false;
  for (I8 g = 1; g <= numeg; ++g) {
    if (!balkengruppe(g)) continue;
    balken = true;
    I8 n = 0;
    if (lasten_lesen(g, n) != 0) return 1;
    for (I8 k = 1; k <= n; ++k) {
      const double* w = m.elemt_load.data() + (k - 1) * 4;
      if (gezeichnet(m.elemt_lhist[k], m.elemt_ltype[k], w[1], lastfall, richtung, art))
        p = std::max({p, std::fabs(w[2]), std::fabs(w[3])});
    }
  }
  if (!balken) {
    OUT24("Es gibt keine Balken-Elementlasten");
    return 0;
  }
  // Beam loads exist but none matches with a value other than zero: unlike a model without such
  // loads, this returns 1.
  if (!(p > 0.0)) {
    OUT24("ERROR subroutine BTHLAST - max_p = 0.0");
    return 1;
  }
  for (I8 g = 1; g <= numeg; ++g) {
    if (!balkengruppe(g)) continue;
    I8 n = 0;
    if (lasten_lesen(g, n) != 0) return 1;
    if (BTHLAST2(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(), g, lastfall,
                 richtung, m.elemt_el.data(), m.elemt_lhist.data(), m.elemt_ltype.data(), m.elemt_load.data(), n, 4,
                 p, art) != 0) {
      GKSINFO("ERROR subroutine BTHLAST");
      return 1;
    }
  }
  return 0;
}
