#include "frame/knoten_vereinen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/befehlstabelle.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "frame/befehlshilfe.h"
#include "frame/planelemente.h"
#include "graphics/segmente.h"
#include "plans/check.h"

using namespace krahmen;
using I8 = std::int64_t;
using kzeichnen::txt;

namespace {

// Remembered answers (for the run).
struct Erinnert {
  I8 modus = 2;
  double fangweite = 0.02;
};
Erinnert E;

// Deletes member r with the loads on it first, so that no load is left on
// the freed row.
void stab_loeschen(I8 r) {
  for (I8 l = 1; l <= E_FELD.anzahl && E_FELD.I(r, 5) > 0; ++l) {
    if (E_FELD.typ(l) != TYP_LAST || E_FELD.I(l, 8) != r) continue;
    GDSG(l);
    I8 n = l;
    RPLOE(n);
  }
  GDSG(r);
  I8 n = r;
  RSLOE(n);
}

bool punkt(I8 p) { return P_FELD.in_use_range(p) && P_FELD.typ(p) == kdb::PT_PUNKT; }

}  // namespace

void RA_KNOTEN_UMHAENGEN(const I8& a, const I8& b) {
  // A member from a to b may be b's last user.
  const PunktHalten halten(b);
  const I8 ende = E_FELD.anzahl;
  for (I8 r = 1; r <= ende; ++r) {
    const I8 typ = E_FELD.typ(r);
    if (typ == TYP_STAB) {
      const I8 p1 = E_FELD.I(r, 7), p2 = E_FELD.I(r, 8);
      for (int k = 7; k <= 8; ++k) {
        if (E_FELD.I(r, k) != a) continue;
        if (p1 == b || p2 == b) {
          stab_loeschen(r);
          break;
        }
        if (!punkt_umhaengen(r, k, a, b)) break;
      }
    } else if ((typ == TYP_LAGER || typ == TYP_LAST) && E_FELD.I(r, 7) == a) {
      punkt_umhaengen(r, 7, a, b);
    }
  }
}

namespace krahmen {

std::vector<Paar> nahe_paare_alle(const std::vector<double>& x, const std::vector<double>& y, double h) {
  std::vector<Paar> paare;
  const auto n = std::int32_t(std::min(x.size(), y.size()));
  for (std::int32_t a = 0; a < n; ++a) {
    const double xa = x[std::size_t(a)], ya = y[std::size_t(a)];
    for (std::int32_t f = a + 1; f < n; ++f)
      if (std::fabs(x[std::size_t(f)] - xa) < h && std::fabs(y[std::size_t(f)] - ya) < h) paare.emplace_back(a, f);
  }
  return paare;
}

std::vector<Paar> nahe_paare(const std::vector<double>& x, const std::vector<double>& y, double h) {
  std::vector<Paar> paare;
  const auto n = std::int32_t(std::min(x.size(), y.size()));
  if (!(h > 0) || !std::isfinite(h) || n < 2) return paare;
  // Points with a coordinate that is not finite are never close to any.
  auto gueltig = [&](std::int32_t i) { return std::isfinite(x[std::size_t(i)]) && std::isfinite(y[std::size_t(i)]); };
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!gueltig(i)) continue;
    x0 = std::min(x0, x[std::size_t(i)]), x1 = std::max(x1, x[std::size_t(i)]);
    y0 = std::min(y0, y[std::size_t(i)]), y1 = std::max(y1, y[std::size_t(i)]);
  }
  if (!(x1 >= x0)) return paare;
  // The cells are a hair wider than h, and never more than 2^26 across the
  // points, so that rounding in the cell number cannot put two points closer
  // than h more than one cell apart.
  const double zelle = std::max({h * (1.0 + 0x1p-20), (x1 - x0) * 0x1p-26, (y1 - y0) * 0x1p-26});
  constexpr I8 kBreite = (I8{1} << 28);
  struct Eintrag {
    I8 schluessel;
    std::int32_t i;
  };
  std::vector<Eintrag> zellen;
  zellen.reserve(std::size_t(n));
  for (std::int32_t i = 0; i < n; ++i) {
    if (!gueltig(i)) continue;
    const auto k = std::size_t(i);
    const I8 cx = I8(std::floor((x[k] - x0) / zelle)) + 1, cy = I8(std::floor((y[k] - y0) / zelle)) + 1;
    zellen.push_back({cx * kBreite + cy, i});
  }
  std::sort(zellen.begin(), zellen.end(), [](const Eintrag& p, const Eintrag& q) {
    return p.schluessel != q.schluessel ? p.schluessel < q.schluessel : p.i < q.i;
  });
  // In key order each cell looks at the rest of its own cell and the cell
  // above it (the keys up to its own + 1), and at the three cells of the
  // next column (a window that only moves forward): every close pair is met
  // once. Sorted, the pairs are in the order of the scan.
  std::size_t rechts = 0;
  for (std::size_t e = 0; e < zellen.size(); ++e) {
    const I8 s = zellen[e].schluessel;
    const std::int32_t a = zellen[e].i;
    const double xa = x[std::size_t(a)], ya = y[std::size_t(a)];
    auto pruefen = [&](const Eintrag& q) {
      const auto f = std::size_t(q.i);
      if (std::fabs(x[f] - xa) < h && std::fabs(y[f] - ya) < h) paare.emplace_back(std::min(a, q.i), std::max(a, q.i));
    };
    for (std::size_t k = e + 1; k < zellen.size() && zellen[k].schluessel <= s + 1; ++k) pruefen(zellen[k]);
    while (rechts < zellen.size() && zellen[rechts].schluessel < s + kBreite - 1) ++rechts;
    for (std::size_t k = rechts; k < zellen.size() && zellen[k].schluessel <= s + kBreite + 1; ++k) pruefen(zellen[k]);
  }
  std::sort(paare.begin(), paare.end());
  return paare;
}

PunktHalten::PunktHalten(I8 p) {
  if (!punkt(p)) return;
  I8 n = p;
  double x = 0, y = 0;
  if (PKTEIN(n, x, y) == 0) p_ = p;
}

PunktHalten::~PunktHalten() {
  if (p_ > 0) PKTLOE(p_);
}

bool punkt_umhaengen(I8 r, int k, I8 a, I8 b) {
  if (PKTLOE(a) != 0) return false;
  I8 p = b;
  double x = 0, y = 0;
  if (PKTEIN(p, x, y) != 0) return false;
  E_FELD.I(r, k) = b;
  kdb::markieren(r);
  return true;
}

void knoten_vereinen_zuruecksetzen() { E = {}; }

}  // namespace krahmen

namespace {

int einzeln() {
  for (;;) {
    double x0 = 0, y0 = 0;
    INILOC(x0, y0);
    double xa = x0, ya = y0;
    I8 a = 0;
    gefragt(BSFANG(txt(6061, "zu verschiebender Punkt"), xa, ya, a, x0, y0, 1));
    double xb = xa, yb = ya;
    I8 b = 0;
    gefragt(BSFANG(txt(6062, "Zielpunkt"), xb, yb, b, xa, ya, 1));
    if (a == b) {
      kzeichnen::fehler(6063, "Punkte identisch");
      continue;
    }
    RA_KNOTEN_UMHAENGEN(a, b);
    if (AELEM(1) != 0) return 1;
  }
}

int automatisch() {
  const double h = 0.5 * E.fangweite;
  const I8 n = P_FELD.anzahl;
  const double leer = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> x(std::size_t(n), leer), y(std::size_t(n), leer);
  for (I8 p = 1; p <= n; ++p)
    if (punkt(p)) x[std::size_t(p - 1)] = P_FELD.X(p), y[std::size_t(p - 1)] = P_FELD.Y(p);
  // The pairs in the order of the scan over all pairs. Joining only ever
  // frees points, so a pair is joined when both its points are still there
  // when the scan comes to it (its first point when the scan comes to that
  // point), exactly as the scan itself would find it.
  I8 zahl = 0, a_vorher = 0;
  bool a_da = false;
  for (const auto& [i, j] : nahe_paare(x, y, h)) {
    const I8 a = I8(i) + 1, f = I8(j) + 1;
    if (a != a_vorher) a_vorher = a, a_da = punkt(a);
    if (!a_da || !punkt(f)) continue;
    RA_KNOTEN_UMHAENGEN(a, f);
    ++zahl;
  }
  if (AELEM(1) != 0) return 1;
  kzeichnen::info(txt(6064, "Anzahl zusammen gelegter Punkte =") + " " + std::to_string(zahl));
  return 0;
}

}  // namespace

int RA_KNOTEN_VEREINEN() {
  if (CHECK(1) != 0) return 1;
  return befehl_ausfuehren([]() -> int {
    gefragt(kzeichnen::wahl(6057, "Rahmen Knoten vereinen", {{6058, "einzeln"}, {6059, "automatisch"}}, E.modus));
    gefragt(kzeichnen::zahl(6060, "Fangweite angeben", E.fangweite, 0, 10, 3));
    return E.modus == 1 ? einzeln() : automatisch();
  });
}

namespace krahmen {

void knoten_vereinen_anmelden() { kshell::befehl_eintragen(30, 19, &RA_KNOTEN_VEREINEN); }

}  // namespace krahmen
