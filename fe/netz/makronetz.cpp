#include "fe/netz/makronetz.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/system/fe_modell.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzpunkt.h"
#include "plans/check.h"

namespace kfe {
KreisbogenVorgaben KREISBOGEN_VORGABEN;
}  // namespace kfe

namespace makronetz_intern {
namespace {

using I8 = std::int64_t;

using P = kfe::NetzPunkt;
double laenge(P a) { return std::hypot(a.x, a.y); }
double kreuz(P a, P b) { return a.x * b.y - a.y * b.x; }

// Reference of the transition rules: the angles are compared with this
// value, not with pi/2; it settles the ties as the meshes always had them.
constexpr double kRechter = 1.5708;
constexpr double kAchtel = 0.785398163;  // 45 degrees

// Stops a generator: 0 a prompt was cancelled, 1 a failure.
struct Ende {
  int status;
};

// Nearest whole number, halves away from zero.
I8 nint(double v) { return std::llround(v); }

// Divisions of the side P-Q by the side length h: at least 1; h = 0 counts
// as an infinite quotient.
I8 teilung(P p, P q, double h) {
  if (h <= 0.0) return 1;
  return std::max<I8>(1, nint(laenge(q - p) / h));
}

// Point k of an input (rubber band from the point before, none for the
// first, which starts at the rubber band's start point).
P punkt(std::int64_t nr, std::string_view text, P& vorher, bool erster) {
  double x0 = vorher.x, y0 = vorher.y;
  if (erster) INILOC(x0, y0);
  double x = x0, y = y0;
  I8 zeile = 0;
  if (BSPKT(kzeichnen::txt(nr, text), x, y, zeile, x0, y0, erster ? 1 : 4) != 0) throw Ende{0};
  vorher = {x, y};
  return vorher;
}

// Stores a new element with these corners (new or shared points by
// position), reads it back and draws it.
void speichern(std::initializer_list<P> ecken) {
  auto& a = FED_AKTUELL;
  a.p = {};
  a.form = ecken.size() == 4 ? 2 : 1;
  std::size_t i = 1;
  for (P e : ecken) {
    a.x[i] = e.x;
    a.y[i] = e.y;
    ++i;
  }
  a.x[i] = a.x[1];
  a.y[i] = a.y[1];
  I8 n = 0;
  if (FEDEIN(n) != 0 || FEDLES(n) != 0 || FEDAUS(n) != 0) throw Ende{1};
}

// Corner angle at b from the direction to c counter-clockwise to the
// direction to a; a point too close to b fails the generator.
double winkel(P a, P b, P c) {
  const double x[3] = {a.x, b.x, c.x}, y[3] = {a.y, b.y, c.y};
  double w = 0.0;
  if (WINKEL_ATAN2(x, y, w) != 0) throw Ende{1};
  return w;
}

// True when the angle w1 lies further from the reference than w2.
bool weiter(double w1, double w2) { return std::fabs(kRechter - w1) > std::fabs(kRechter - w2); }

// Intersection of line a1-a2 with line b1-b2; parallel lines fail.
P schnitt(P a1, P a2, P b1, P b2) {
  const P da = a2 - a1, db = b2 - b1;
  const double n = kreuz(da, db);
  if (std::fabs(n) < 1e-12) throw Ende{1};
  return a1 + (kreuz(b1 - a1, db) / n) * da;
}

// Runs the passes of a generator after its guards until one ends it.
template <class Lauf>
int laeufe(bool sichtbar, bool modellart, Lauf&& lauf) {
  if (CHECK(1) != 0) return 1;
  if (sichtbar && FE_SICHTBAR() != 0) return 1;
  if (modellart && FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0) return 1;
  try {
    for (;;) {
      auto& a = FED_AKTUELL;
      a.p = {};
      a.nummer = 0;
      a.form = 2;
      FED_VORBELEGEN();
      if (!lauf()) return 0;
    }
  } catch (const Ende& e) {
    return e.status;
  }
}

// True when the four corners turn the same way at every corner (a corner
// of 180 degrees counts with either side); a bow-tie or a re-entrant corner
// does not.
bool konvex(const P (&e)[5]) {
  bool links = false, rechts = false;
  for (int i = 1; i <= 4; ++i) {
    const P a = e[i == 1 ? 4 : i - 1], b = e[i], c = e[i == 4 ? 1 : i + 1];
    const P u = b - a, v = c - b;
    const double k = kreuz(u, v);
    if (std::fabs(k) <= 1e-9 * laenge(u) * laenge(v)) continue;
    (k > 0 ? links : rechts) = true;
  }
  return !(links && rechts);
}

// One macro quadrilateral A-B-C-D meshed in rows from A-B to D-C.
class Makro {
 public:
  Makro(P a, P b, P c, P d, double h) : A(a), B(b), C(c), D(d) {
    nb = teilung(A, B, h);
    nr = teilung(B, C, h);
    nl = teilung(A, D, h);
    m = std::min(nl, nr);
    // A row line never gets fewer divisions than the one below: on a convex
    // quadrilateral whose middle is narrower than both ends the rounding
    // could else give a row fewer top than bottom segments, and its
    // elements would leave the outline.
    v.assign(static_cast<std::size_t>(m + 2), nb);
    for (I8 k = 1; k <= m + 1; ++k)
      v[static_cast<std::size_t>(k)] = std::max(teilung(E(k), F(k), h), v[static_cast<std::size_t>(k - 1)]);
  }
  I8 nb, nr, nl, m;

  void vernetzen() {
    I8 eL = std::max<I8>(0, nl - nr), eR = std::max<I8>(0, nr - nl);
    I8 a = 0, b = 0;
    P Z{};
    for (I8 k = 1; k <= m; ++k) {
      const I8 q = V(k - 1);
      auto Q = [&](I8 i) { return i == 0 ? L(a) : i == q ? R(b) : G(k - 1, i); };
      // Top points: L(a+1), G(k, 1), G(k, 2), ...
      I8 t = 0;
      auto oben = [&]() { return t == 0 ? L(a + 1) : G(k, t); };
      I8 s = V(k) - q;
      P Pv = oben();
      ++t;
      P N = oben();
      auto weiterschieben = [&] {
        Pv = N;
        ++t;
        N = oben();
      };
      for (I8 i = 1; i <= q; ++i) {
        if (s > 0 && weiter(winkel(G(k - 1, i), N, Pv), winkel(Q(i - 1), N, Pv))) {
          speichern({Q(i - 1), N, Pv});
          Z = Pv;
          weiterschieben();
          --s;
        }
        speichern({Q(i - 1), Q(i), s == 0 && i == q ? R(b + 1) : N, Pv});
        Z = Pv;
        weiterschieben();
      }
      while (s > 0) {
        speichern({R(b), s == 1 ? R(b + 1) : N, Pv});
        Z = Pv;
        weiterschieben();
        --s;
      }
      if (eR > 0) {
        const P Y = G(k + 1, V(k + 1) - 1), X = G(k, V(k) - 1);
        if (weiter(winkel(R(b + 2), Y, X), winkel(R(b + 3), Y, X))) {
          speichern({R(b + 1), R(b + 2), X});
          --eR;
          ++b;
        }
      }
      if (eL > 0) {
        const P Y = G(k + 1, 1), X = G(k, 1);
        if (weiter(winkel(X, Y, L(a + 2)), winkel(X, Y, L(a + 3)))) {
          speichern({L(a + 1), X, L(a + 2)});
          --eL;
          ++a;
        }
      }
      ++a;
      ++b;
    }
    for (; eL > 0; --eL, ++a) speichern({L(a), G(m, 1), L(a + 1)});
    for (; eR > 0; --eR, ++b) speichern({R(b), R(b + 1), Z});
  }

 private:
  P A, B, C, D;
  std::vector<I8> v;  // divisions of the row lines 0..m+1
  I8 V(I8 k) const { return v[static_cast<std::size_t>(k)]; }
  P L(I8 j) const { return A + (double(j) / double(nl)) * (D - A); }
  P R(I8 j) const { return B + (double(j) / double(nr)) * (C - B); }
  P E(I8 k) const { return A + (double(k) / double(m)) * (D - A); }
  P F(I8 k) const { return B + (double(k) / double(m)) * (C - B); }
  P G(I8 k, I8 j) const {
    if (k == 0) return A + (double(j) / double(nb)) * (B - A);
    const P e = E(k);
    return e + (double(j) / double(V(k))) * (F(k) - e);
  }
};

bool makro_lauf() {
  auto& g = FE_GLOBALS;
  if (g.FE_SEITENLAENGE <= 0.0 &&
      BSREALD(kzeichnen::txt(7129, "Länge der Elementseite (m)"), g.FE_SEITENLAENGE, 0.0, 10.0, 2) != 0)
    return false;
  P e[5];
  P vorher;
  e[1] = punkt(7018, "Punkt 1", vorher, true);
  e[2] = punkt(7019, "Punkt 2", vorher, false);
  e[3] = punkt(7020, "Punkt 3", vorher, false);
  e[4] = punkt(7023, "Punkt 4", vorher, false);
  for (int i = 1; i <= 4; ++i)
    if (laenge(e[i == 4 ? 1 : i + 1] - e[i]) < 0.001) {
      kzeichnen::fehler(7169, "Die Makrokantenlänge ist zu kurz!");
      throw Ende{1};
    }
  // A re-entrant or crossed outline would give elements beyond it.
  if (!konvex(e)) {
    kzeichnen::fehler(7115, "Das ist keine konvexe Fläche!");
    throw Ende{1};
  }
  const double h = g.FE_SEITENLAENGE;
  const I8 d1 = teilung(e[4], e[3], h) - teilung(e[1], e[2], h);
  const I8 d2 = teilung(e[4], e[1], h) - teilung(e[2], e[3], h);
  int s = 1;
  if (d1 == 0 && d2 != 0) s = d2 > 0 ? 2 : 4;
  else if (d1 != 0 && std::abs(d1) < std::abs(d2)) s = d2 > 0 ? 2 : 4;
  else if (d1 != 0) s = d1 > 0 ? 1 : 3;
  auto ecke = [&](int i) { return e[(s - 1 + i) % 4 + 1]; };
  Makro mk(ecke(0), ecke(1), ecke(2), ecke(3), h);
  g.FE_TEILUNG1 = mk.nb;
  g.FE_TEILUNG2 = mk.nr;
  mk.vernetzen();
  return true;
}

// Point (rho cos phi, rho sin phi) turned by theta about m.
P polar(P m, double rho, double phi, double theta) {
  return {m.x + rho * std::cos(phi + theta), m.y + rho * std::sin(phi + theta)};
}

// Local point u turned by theta about m.
P drehen(P m, P u, double theta) {
  const double c = std::cos(theta), s = std::sin(theta);
  return {m.x + c * u.x - s * u.y, m.y + s * u.x + c * u.y};
}

bool viertelkreis_lauf() {
  auto& g = FE_GLOBALS;
  if (g.FE_SEITENLAENGE <= 0.0) {
    if (BSINTD(kzeichnen::txt(7218, "Teilung 1"), g.FE_TEILUNG2, 2, 100) != 0) return false;
    g.FE_TEILUNG1 = g.FE_TEILUNG2 / 2;
  }
  P vorher;
  const P M = punkt(7219, "Kreismittelpunkt", vorher, true);
  const P Pr = punkt(7220, "Radiuspunkt", vorher, false);
  const double theta = std::atan2(Pr.y - M.y, Pr.x - M.x), r = laenge(Pr - M);
  I8 c = g.FE_TEILUNG1;
  if (g.FE_SEITENLAENGE > 0.0) {
    c = nint(0.5 * r / g.FE_SEITENLAENGE);
    g.FE_TEILUNG1 = g.FE_TEILUNG2 = c;
  }
  if (c <= 0) {
    kzeichnen::fehler(7168, "Die Elementseitenlänge ist zu groß");
    throw Ende{0};
  }
  const double cd = double(c);
  const P K1{0, 0}, K2{0.5 * r, 0}, K3{0.353553391 * r, 0.353553391 * r}, K4{0, 0.5 * r};
  auto zu = [](P p, P q, I8 i, double n) { return p + (double(i) / n) * (q - p); };
  for (I8 i = 1; i <= c; ++i)
    for (I8 j = 1; j <= c; ++j) {
      const P b0 = zu(K1, K2, i - 1, cd), t0 = zu(K4, K3, i - 1, cd), b1 = zu(K1, K2, i, cd), t1 = zu(K4, K3, i, cd);
      const P r0 = zu(K2, K3, j - 1, cd), l0 = zu(K1, K4, j - 1, cd), r1 = zu(K2, K3, j, cd), l1 = zu(K1, K4, j, cd);
      speichern({drehen(M, schnitt(b0, t0, r0, l0), theta), drehen(M, schnitt(b1, t1, r0, l0), theta),
                 drehen(M, schnitt(b1, t1, r1, l1), theta), drehen(M, schnitt(b0, t0, r1, l1), theta)});
    }
  for (const double dreh : {theta, theta + kAchtel}) {
    auto rho = [&](I8 k) { return 0.5 * r + double(k) * (r - 0.5 * r) / cd; };
    auto phi = [&](I8 j) { return double(j) * kAchtel / cd; };
    for (I8 j = 1; j <= c; ++j)
      for (I8 k = 1; k <= c; ++k) {
        if (k == 1)
          speichern({drehen(M, zu(K2, K3, j - 1, cd), dreh), polar(M, rho(1), phi(j - 1), dreh),
                     polar(M, rho(1), phi(j), dreh), drehen(M, zu(K2, K3, j, cd), dreh)});
        else
          speichern({polar(M, rho(k - 1), phi(j - 1), dreh), polar(M, rho(k), phi(j - 1), dreh),
                     polar(M, rho(k), phi(j), dreh), polar(M, rho(k - 1), phi(j), dreh)});
      }
  }
  return true;
}

void kreisbogen_lauf() {
  auto& v = kfe::KREISBOGEN_VORGABEN;
  P vorher;
  const P M = punkt(7219, "Kreismittelpunkt", vorher, true);
  const P Pi = punkt(7221, "Radiuspunkt innen", vorher, false);
  const P O = punkt(7222, "Radiuspunkt außen", vorher, false);
  if (BSREALD(kzeichnen::txt(7223, "Öffnungswinkel (°)"), v.winkel, -360.0, 360.0, 1) != 0) throw Ende{0};
  if (BSINTD(kzeichnen::txt(7224, "Teilung in Radiusrichtung"), v.radial, 1, 100) != 0) throw Ende{0};
  if (BSINTD(kzeichnen::txt(7225, "Teilung in Bogenrichtung"), v.bogen, 1, 100) != 0) throw Ende{0};
  const double theta = std::atan2(Pi.y - M.y, Pi.x - M.x), ri = laenge(Pi - M), ro = laenge(O - M);
  const double dr = (ro - ri) / double(v.radial), dphi = v.winkel * 0.017453293 / double(v.bogen);
  // From the centre (ri = 0) the inner corners coincide; the element
  // checks make triangles of them.
  for (I8 i = 1; i <= v.bogen; ++i)
    for (I8 j = 1; j <= v.radial; ++j) {
      const double f0 = double(i - 1) * dphi, f1 = double(i) * dphi;
      const double r0 = ri + double(j - 1) * dr, r1 = r0 + dr;
      speichern({polar(M, r0, f0, theta), polar(M, r1, f0, theta), polar(M, r1, f1, theta), polar(M, r0, f1, theta)});
    }
}

}  // namespace
}  // namespace makronetz_intern

int NETZ_MAKROVIERECK() { return makronetz_intern::laeufe(true, true, makronetz_intern::makro_lauf); }

int NETZ_VIERTELKREIS() { return makronetz_intern::laeufe(true, false, makronetz_intern::viertelkreis_lauf); }

int NETZ_KREISBOGEN() {
  bool einmal = true;
  return makronetz_intern::laeufe(false, true, [&] {
    if (!einmal) return false;
    einmal = false;
    makronetz_intern::kreisbogen_lauf();
    return true;
  });
}
