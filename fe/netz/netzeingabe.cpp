#include "fe/netz/netzeingabe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/system/fe_modell.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/netzpunkt.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;

using P = kfe::NetzPunkt;

// Division answers remembered for the run, one pair per generator.
I8 dreieck_teilung[2] = {5, 5}, viereck_teilung[2] = {5, 5};

// Stops the generator: 0 a prompt was cancelled, 1 a failure.
struct Ende {
  int status;
};

// Point k (1..4) of an input; the caught point's number into p when given.
P punkt(int k, P& vorher, I8* p) {
  static constexpr I8 nr[5] = {0, 7018, 7019, 7020, 7023};
  static constexpr std::string_view text[5] = {"", "Punkt 1", "Punkt 2", "Punkt 3", "Punkt 4"};
  double x0 = vorher.x, y0 = vorher.y;
  if (k == 1) INILOC(x0, y0);
  double x = x0, y = y0;
  I8 zeile = 0;
  if (BSPKT(kzeichnen::txt(nr[k], text[k]), x, y, zeile, x0, y0, k == 1 ? 1 : 4) != 0) throw Ende{0};
  if (p) *p = zeile;
  vorher = {x, y};
  return vorher;
}

// Stores FED_AKTUELL as a new element (closing corner copied), reads it
// back and draws it.
void ablegen(int ecken) {
  auto& a = FED_AKTUELL;
  a.x[static_cast<std::size_t>(ecken + 1)] = a.x[1];
  a.y[static_cast<std::size_t>(ecken + 1)] = a.y[1];
  I8 n = 0;
  if (FEDEIN(n) != 0 || FEDLES(n) != 0 || FEDAUS(n) != 0) throw Ende{1};
}

// A new element with these corners (new or shared points by position).
void speichern(std::initializer_list<P> ecken) {
  auto& a = FED_AKTUELL;
  a.p = {};
  std::size_t i = 1;
  for (P e : ecken) {
    a.x[i] = e.x;
    a.y[i] = e.y;
    ++i;
  }
  ablegen(static_cast<int>(ecken.size()));
}

// The single element from caught or typed corners.
void einzeln(int ecken) {
  auto& a = FED_AKTUELL;
  P vorher;
  for (int k = 1; k <= ecken; ++k) {
    const auto j = static_cast<std::size_t>(k);
    const P q = punkt(k, vorher, &a.p[j]);
    a.x[j] = q.x;
    a.y[j] = q.y;
  }
  ablegen(ecken);
}

// Intersection of line a1-a2 with line b1-b2; a failure when parallel.
P schnitt(P a1, P a2, P b1, P b2) {
  const P da = a2 - a1, db = b2 - b1;
  const double n = da.x * db.y - da.y * db.x;
  if (std::abs(n) < 1e-12) throw Ende{1};
  const P d = b1 - a1;
  const double t = (d.x * db.y - d.y * db.x) / n;
  return a1 + t * da;
}

// The quadrilateral area A-B-C-D divided into N1 × N2 cells; each cell a
// quadrilateral or two triangles split along Q1-Q3.
void viereck_flaeche(I8 (&teilung)[2], bool dreiecke) {
  const double l = FE_GLOBALS.FE_SEITENLAENGE;
  if (l <= 0) {
    if (BSINTD(kzeichnen::txt(7021, "Teilung 1"), teilung[0], 1, 100) != 0) throw Ende{0};
    if (BSINTD(kzeichnen::txt(7022, "Teilung 2"), teilung[1], 1, 100) != 0) throw Ende{0};
  }
  P vorher;
  const P A = punkt(1, vorher, nullptr), B = punkt(2, vorher, nullptr);
  const P C = punkt(3, vorher, nullptr), D = punkt(4, vorher, nullptr);
  I8 n1 = teilung[0], n2 = teilung[1];
  if (l > 0) {
    n1 = std::max<I8>(1, std::llround(std::hypot(B.x - A.x, B.y - A.y) / l));
    n2 = std::max<I8>(1, std::llround(std::hypot(C.x - B.x, C.y - B.y) / l));
  }
  FE_GLOBALS.FE_TEILUNG1 = n1;
  FE_GLOBALS.FE_TEILUNG2 = n2;
  auto E = [&](I8 k) { return A + (double(k) / double(n1)) * (B - A); };
  auto F = [&](I8 k) { return D + (double(k) / double(n1)) * (C - D); };
  auto G = [&](I8 m) { return B + (double(m) / double(n2)) * (C - B); };
  auto H = [&](I8 m) { return A + (double(m) / double(n2)) * (D - A); };
  for (I8 i = 1; i <= n1; ++i)
    for (I8 j = 1; j <= n2; ++j) {
      const P q1 = schnitt(E(i - 1), F(i - 1), G(j - 1), H(j - 1));
      const P q2 = schnitt(E(i), F(i), G(j - 1), H(j - 1));
      const P q3 = schnitt(E(i), F(i), G(j), H(j));
      const P q4 = schnitt(E(i - 1), F(i - 1), G(j), H(j));
      if (dreiecke) {
        speichern({q1, q2, q3});
        speichern({q4, q1, q3});
      } else {
        speichern({q1, q2, q3, q4});
      }
    }
}

// The triangular area A-B-C divided into n × n triangles.
void dreieck_flaeche() {
  I8 n = FE_GLOBALS.FE_TEILUNG1;
  if (BSINT(kzeichnen::txt(7025, "Teilung"), n, 1, 100) != 0) throw Ende{0};
  FE_GLOBALS.FE_TEILUNG1 = n;
  P vorher;
  const P A = punkt(1, vorher, nullptr), B = punkt(2, vorher, nullptr), C = punkt(3, vorher, nullptr);
  const P a = (1.0 / double(n)) * (B - A), c = (1.0 / double(n)) * (C - A);
  P r = A;
  for (I8 i = 1; i <= n; ++i) {
    speichern({r, r + a, r + c});
    P u = r + c, v = r + a;
    for (I8 j = 1; j <= n - i; ++j) {
      speichern({u, v, u + a});
      speichern({v, v + a, u + a});
      u = u + a;
      v = v + a;
    }
    r = r + c;
  }
}

// Checks, then runs the mode until a prompt is cancelled.
int generator(I8 form, bool sichtbar_pruefen, auto&& modus_lauf) {
  if (CHECK(1) != 0) return 1;
  if (sichtbar_pruefen && FE_SICHTBAR() != 0) return 1;
  if (FE_MODELL.FE_MODELLART < 0 && FE_WAS_RECHNEN() != 0) return 1;
  try {
    for (;;) {
      auto& a = FED_AKTUELL;
      a.p = {};
      a.nummer = 0;
      a.form = form;
      FED_VORBELEGEN();
      if (!modus_lauf()) return 1;
    }
  } catch (const Ende& e) {
    return e.status;
  }
}

}  // namespace

int NETZ_DREIECKE(std::int64_t& modus) {
  return generator(1, true, [&] {
    switch (modus) {
      case 1: einzeln(3); return true;
      case 2: viereck_flaeche(dreieck_teilung, true); return true;
      case 3: dreieck_flaeche(); return true;
      default: return false;
    }
  });
}

int NETZ_VIERECKE(std::int64_t& modus) {
  return generator(2, false, [&] {
    switch (modus) {
      case 1: einzeln(4); return true;
      case 2: viereck_flaeche(viereck_teilung, false); return true;
      default: return false;
    }
  });
}
