#include "fe/netz/netzknoten_vereinen.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/netzelement.h"
#include "frame/knoten_vereinen.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypNetz = 310, kTypLager = 320, kTypBalken = 340;

// Remembered for the run: the mode (1 "einzeln", 2 "automatisch") and the
// catch distance of the command's automatic mode.
struct Erinnert {
  I8 modus = 1;
  double fangweite = 0.02;
};
Erinnert E;

bool punkt(I8 p) { return P_FELD.in_use_range(p) && P_FELD.typ(p) == kdb::PT_PUNKT; }

void netzelement(I8 r, I8 p, I8 q) {
  bool q_ecke = false;
  for (int c = 7; c <= 10; ++c) q_ecke = q_ecke || E_FELD.I(r, c) == q;
  for (int c = 7; c <= 10; ++c) {
    if (E_FELD.I(r, c) != p) continue;
    if (!q_ecke) {
      if (!krahmen::punkt_umhaengen(r, c, p, q)) return;
      continue;
    }
    if (FED_FORM(r) != 2) {
      GDSG(r);
      FEDLOE(r);
      return;
    }
    // The quadrilateral loses corner c and becomes a triangle of the others
    // in their order.
    if (PKTLOE(p) != 0) return;
    for (int k = c; k < 10; ++k) E_FELD.I(r, k) = E_FELD.I(r, k + 1);
    E_FELD.I(r, 10) = 0;
    kdb::markieren(r);
    FED_FORM_SETZEN(r, 1);
    return;
  }
}

void lager(I8 r, I8 p, I8 q) {
  bool geaendert = false;
  if (E_FELD.I(r, 7) == p)
    geaendert = krahmen::punkt_umhaengen(r, 7, p, q);
  else if (E_FELD.I(r, 8) == p)
    geaendert = krahmen::punkt_umhaengen(r, 8, p, q);
  // A line whose two ends were joined is a single support or hinge.
  const I8 zweiter = E_FELD.I(r, 8);
  if (geaendert && zweiter > 0 && E_FELD.I(r, 7) == zweiter) {
    E_FELD.I(r, 8) = 0;
    PKTLOE(zweiter);
  }
}

void balken(I8 r, I8 p, I8 q) {
  const bool q_ende = E_FELD.I(r, 7) == q || E_FELD.I(r, 8) == q;
  for (int c = 7; c <= 8; ++c) {
    if (E_FELD.I(r, c) != p) continue;
    if (q_ende) {
      GDSG(r);
      FEBLOE(r);
      return;
    }
    if (!krahmen::punkt_umhaengen(r, c, p, q)) return;
  }
}

int einzeln() {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    double xa = x0, ya = y0;
    I8 a = 0;
    if (BSFANG(kzeichnen::txt(7048, "zu verschiebender Knoten"), xa, ya, a, x0, y0, 1) != 0) return 0;
    double xb = xa, yb = ya;
    I8 b = 0;
    if (BSFANG(kzeichnen::txt(7049, "Zielknoten"), xb, yb, b, xa, ya, 1) != 0) return 0;
    x0 = xb, y0 = yb;
    if (a == b) {
      kzeichnen::fehler(7028, "Knoten identisch");
      continue;
    }
    PUNKT_ERSETZEN(a, b);
    if (AELEM(1) != 0) return 1;
  }
}

// Every pair (i, j), i < j, of plain points closer than t in x and in y, in
// the order of the scan over all pairs, i replaced by j. The pairs come from
// the grid of the frame's node merge; joining only frees points, so a pair
// is joined when its first point was still there when the scan came to it
// and its second point is still there now, as in the scan itself.
void automatisch(double t) {
  const I8 n = P_FELD.anzahl;
  const double leer = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> x(static_cast<std::size_t>(n), leer), y(x.size(), leer);
  for (I8 p = 1; p <= n; ++p)
    if (punkt(p)) x[static_cast<std::size_t>(p - 1)] = P_FELD.X(p), y[static_cast<std::size_t>(p - 1)] = P_FELD.Y(p);
  I8 i_vorher = 0;
  bool i_da = false;
  for (const auto& [a, b] : krahmen::nahe_paare(x, y, t)) {
    const I8 i = I8{a} + 1, j = I8{b} + 1;
    if (i != i_vorher) i_vorher = i, i_da = punkt(i);
    if (i_da && punkt(j)) PUNKT_ERSETZEN(i, j);
  }
}

int netzknoten_befehl() {
  double fangweite = 0.0;
  return NETZKNOTEN_VEREINEN(0, fangweite);
}

}  // namespace

void PUNKT_ERSETZEN(const std::int64_t& p, const std::int64_t& q) {
  if (p <= 0 || q <= 0 || p == q) return;
  // An element deleted on the way may be q's last user.
  const krahmen::PunktHalten halten(q);
  const I8 ende = E_FELD.anzahl;
  for (I8 r = 1; r <= ende; ++r) {
    switch (E_FELD.typ(r)) {
      case kTypNetz: netzelement(r, p, q); break;
      case kTypLager: lager(r, p, q); break;
      case kTypBalken: balken(r, p, q); break;
      default: break;
    }
  }
}

int NETZKNOTEN_VEREINEN(const std::int64_t& modus, double& fangweite) {
  if (CHECK(1) != 0) return 1;
  if (modus == 1 || modus == 2) {
    E.modus = modus;
    if (fangweite <= 0.0) fangweite = 0.001;
  } else if (modus == 0) {
    I8 wahl = E.modus;
    if (kzeichnen::wahl(7045, "Netzknoten vereinen", {{7046, "einzeln"}, {7047, "automatisch"}}, wahl) != 0)
      return 0;
    E.modus = wahl;
  } else {
    return 1;
  }
  if (E.modus == 1) return einzeln();
  if (E.modus != 2) return 1;
  double t = fangweite;
  if (modus == 0) {
    double f = E.fangweite;
    if (kzeichnen::zahl(7043, "Fangweite angeben", f, 0.0, 1000000.0, 3) != 0) return 0;
    E.fangweite = f;
    t = 0.5 * f;
  }
  fangweite = t;
  automatisch(t);
  return AELEM(1) != 0 ? 1 : 0;
}

namespace kfe {

void netzknoten_vereinen_zuruecksetzen() { E = {}; }

void netzknoten_vereinen_anmelden() {
  netzknoten_vereinen_zuruecksetzen();
  FE_BEFEHLE[3].routine = &netzknoten_befehl;
}

}  // namespace kfe
