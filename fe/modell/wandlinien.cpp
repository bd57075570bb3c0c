/*
 * Stores, loads, draws and deletes wall lines, with the shared record FEL_AKTUELL between the
 * steps. FSLES fills that record from a database row and FSEIN makes a new row from it. FSAUS
 * takes the geometry and the levels from the record, not from the row, so the record must hold the
 * same wall line before it is called. The command FS_ADDIEREN asks for the levels, width and group
 * once, then stores and draws one line per pair of points until the user cancels.
 */
#include "fe/modell/wandlinien.h"

#include <algorithm>
#include <cmath>

#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/stift.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypWand = 400;

I8 nint(double v) { return static_cast<I8>(std::llround(v)); }
// A level counts when it is held (-1.0) or has a positive value; 0.0 and other negative values
// draw nothing.
bool zaehlt(double v) { return v == -1.0 || v > 0.0; }

struct P {
  double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double s, P a) { return {s * a.x, s * a.y}; }

// The buffers hold 6 points; the longest polyline here has 5, a closed square.
void zug(const kfe::Stift& s, std::initializer_list<P> p) {
  double x[6], y[6];
  int n = 0;
  for (P q : p) x[n] = q.x, y[n++] = q.y;
  s.linie(n, x, y);
}

// With no second point the symbol is a square of half side a around the point, otherwise a strip
// 2a wide along the line.
void platte(const kfe::Stift& s, double a) {
  const auto& r = FEL_AKTUELL;
  const double v1 = r.wert(1), v2 = r.wert(2), v3 = r.wert(3);
  const P p1{r.x1, r.y1};
  if (r.p2 == 0) {
    const double x = p1.x, y = p1.y;
    zug(s, {{x - a, y - a}, {x + a, y - a}, {x + a, y + a}, {x - a, y + a}, {x - a, y - a}});
    if (zaehlt(v1)) {
      zug(s, {{x - a, y - a}, {x + a, y + a}});
      zug(s, {{x + a, y - a}, {x - a, y + a}});
    }
    if (zaehlt(v2)) zug(s, {{x + a, y - a}, {x + 2 * a, y}, {x + a, y + a}});
    if (zaehlt(v3)) zug(s, {{x + a, y + a}, {x, y + 2 * a}, {x - a, y + a}});
    return;
  }
  const P p2{r.x2, r.y2};
  const double l = std::hypot(p2.x - p1.x, p2.y - p1.y);
  // A line of length zero gets the direction (1, 0), which avoids a division by zero.
  const P u = l > 0 ? (1.0 / l) * (p2 - p1) : P{1, 0};
  const P w = a * P{u.y, -u.x};
  zug(s, {p1 + w, p2 + w, p2 - w, p1 - w, p1 + w});
  // An even number of pieces, each about 2a long: l = 10 and a = 0.5 give 2 * 5 = 10 pieces of
  // length 1.
  const I8 teile = 2 * std::max<I8>(1, nint(l / (4.0 * a)));
  const P st = (1.0 / static_cast<double>(teile)) * (p2 - p1);
  for (I8 j = 1; j <= teile; ++j) {
    const P q = p1 + static_cast<double>(j) * st;
    zug(s, {q + w, q - w});
    // Only the odd pieces carry level symbols, so marked and empty pieces alternate.
    if (j % 2 == 0) continue;
    const P v = q - st;
    if (zaehlt(v1)) {
      zug(s, {v + w, q - w});
      zug(s, {v - w, q + w});
    }
    if (v2 == -1.0) zug(s, {{q.x, q.y - a}, {q.x + a, q.y}, {q.x, q.y + a}, {q.x, q.y - a}});
    else if (v2 > 0.0) zug(s, {q + w, q + 0.5 * st, q - w});
    if (v3 == -1.0) {
      const P m = q - 0.5 * st - w;
      zug(s, {{m.x - a, m.y}, {m.x, m.y + a}, {m.x + a, m.y}, {m.x - a, m.y}});
    } else if (v3 > 0.0) {
      const P b = v - w;
      // The peak is half a piece along and half a piece out from the left edge: st = (1, 0) gives
      // the offset (0.5, 0.5).
      zug(s, {b, b + P{st.x / 2 - st.y / 2, st.x / 2 + st.y / 2}, q - w});
    }
  }
}

void scheibe(const kfe::Stift& s, double a) {
  const auto& r = FEL_AKTUELL;
  // Held directions as a code: 2 the first only, 1 the second only, 3 both. Codes 1 and 2 get an
  // extra bar behind the triangle, 3 the triangle alone.
  const I8 b = 2 * (r.wert(1) < 0.0 ? 1 : 0) + (r.wert(2) < 0.0 ? 1 : 0);
  if (b == 0) return;
  auto symbol = [&](double x, double y) {
    if (b == 2) {
      zug(s, {{x, y}, {x - a, y + a}, {x - a, y - a}, {x, y}});
      zug(s, {{x - 1.5 * a, y + a}, {x - 1.5 * a, y - a}});
      return;
    }
    zug(s, {{x, y}, {x - a, y - a}, {x + a, y - a}, {x, y}});
    if (b == 1) zug(s, {{x - a, y - 1.5 * a}, {x + a, y - 1.5 * a}});
  };
  if (r.p2 == 0) {
    symbol(r.x1, r.y1);
    return;
  }
  // Symbols stand about 4a apart and at both ends; at least one step keeps the division by k
  // valid.
  const I8 k = std::max<I8>(1, nint(std::hypot(r.x2 - r.x1, r.y2 - r.y1) / (4.0 * a)));
  for (I8 j = 0; j <= k; ++j) {
    const double t = static_cast<double>(j) / static_cast<double>(k);
    symbol(r.x1 + t * (r.x2 - r.x1), r.y1 + t * (r.y2 - r.y1));
  }
}

}  // namespace

int FSEIN(std::int64_t& n) {
  if (n > 0) return 0;
  return kfe::lager_zeile_speichern(n, kTypWand);
}

// A point number of 0 leaves the old coordinates in the record, so callers must test p1 and p2
// before using them. On failure the record may be partly overwritten.
int FSLES(const std::int64_t& n) {
  auto& a = FEL_AKTUELL;
  if (n <= 0) return 1;
  a.p1 = E_FELD.I(n, 7);
  a.p2 = E_FELD.I(n, 8);
  if (a.p1 > 0 && PKTLES(a.p1, a.x1, a.y1) != 0) return 1;
  if (a.p2 > 0 && PKTLES(a.p2, a.x2, a.y2) != 0) return 1;
  for (int i = 1; i <= 3; ++i) a.wort[static_cast<std::size_t>(i)] = E_FELD.I(n, 8 + i);
  return 0;
}

int FSLOE(const std::int64_t& n) { return kfe::lager_zeile_loeschen(n, "fsloe"); }

int FSAUS(const std::int64_t& n) {
  if (n <= 0) return 1;
  SETATT(n);
  GCRSG(n);
  const I8 an = E_FELD.I(n, 6) >= 0 ? 1 : 0;
  GSVIS(n, an);
  GSDTEC(n, an);
  GSSGP(n, 0.25);
  double& f = FE_GLOBALS.zf_lager;
  // f is a reference, so a scale of nearly zero is replaced by 1 in FE_GLOBALS too.
  if (std::fabs(f) < 1e-5) f = 1.0;
  gint fehler = 0;
  double c = 0;
  GQCHH(fehler, c);
  // The height in force is scaled for the symbols only: left scaled, every
  // wall line drawn after it (a redraw) took the last one's and grew.
  const double c0 = c;
  c *= f;
  GSCHH(c);
  GSCHXP(0.8);
  GSCHSP(-0.1);
  double m = 1.0;
  if (Q_ACTMAS(m) != 0 || m <= 0.0) m = 1.0;
  const kfe::Stift s = kfe::stift(n, false);
  const auto& r = FEL_AKTUELL;
  if (FE_MODELL.FE_MODELLART == 0) {
    if (r.wert(1) >= -1.0)
      platte(s, f < 0.5 ? 12.5 * c / m : 25.0 * c * f / m);
    else
      kfe::gelenk_zeichnen(s, c / 2.0);
  } else if (FE_MODELL.FE_MODELLART == 1) {
    scheibe(s, f < 0.5 ? 25.0 * c / m : 50.0 * c * f / m);
  }
  GCLSG();
  GSCHH(c0);
  return 0;
}

// Cancelling a question or a point pick ends the command with 0; only a failed check, store or
// drawing returns 1.
int FS_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  if (FE_MODELL.FE_MODELLART == -1 && FE_WAS_RECHNEN() != 0) return 1;
  auto& a = FEL_AKTUELL;
  auto& g = FE_GLOBALS;
  a.p1 = a.p2 = 0;
  a.art = 2;
  static constexpr I8 titel_nr[3] = {7161, 7164, 7165};
  static constexpr std::string_view titel[3] = {"Level 1", "Level 2", "Level 3"};
  I8* antwort[3] = {&g.lager_verschiebung, &g.lager_drehung_x, &g.lager_drehung_y};
  for (int i = 0; i < 3; ++i) {
    if (kzeichnen::wahl(titel_nr[i], titel[i], {{7162, "nein"}, {7163, "vorhanden"}}, *antwort[i]) != 0) return 0;
    a.setzen(i + 1, *antwort[i] == 2 ? -1.0 : 0.0);
  }
  double breite = a.real2, gruppe = a.real1;
  if (kzeichnen::zahl(7166, "Breite der Wand (m)", breite, 0.0, 100.0, 2) != 0) return 0;
  a.real2 = breite;
  if (kzeichnen::zahl(7167, "Elementgruppe", gruppe, 1.0, 1000.0, 0) != 0) return 0;
  a.real1 = gruppe;
  double x0 = 0, y0 = 0, x = 0, y = 0, xe = 0, ye = 0;
  INILOC(x0, y0);
  for (;;) {
    I8 p1 = 0, p2 = 0;
    if (BSFANG(kzeichnen::txt(7069, "Anfangsknoten"), x, y, p1, x0, y0, 1) != 0) return 0;
    x0 = x, y0 = y;
    do {
      // The end point is asked again while it lies within 0.001 of the start, so no line of zero
      // length is stored.
      p2 = 0;
      if (BSFANG(kzeichnen::txt(7070, "Endknoten"), xe, ye, p2, x0, y0, 1) != 0) return 0;
    } while ((xe - x) * (xe - x) + (ye - y) * (ye - y) < 1e-6);
    a.art = 2;
    a.p1 = p1, a.p2 = p2;
    a.x1 = x, a.y1 = y, a.x2 = xe, a.y2 = ye;
    I8 n = 0;
    if (FSEIN(n) != 0 || FSAUS(n) != 0) return 1;
    // The end point becomes the reference point for the next pick and is kept for later commands.
    x0 = xe, y0 = ye;
    SET_INILOC(x0, y0);
  }
}

namespace kfe {
namespace {
// These wrappers take a non-const row number, because a pointer to a function taking const I8&
// does not convert to that type.
int les(I8& n) { return FSLES(n); }
int aus(I8& n) { return FSAUS(n); }
int loe(I8& n) { return FSLOE(n); }
}  // namespace

void wandlinien_anmelden() {
  kdb::klasse_eintragen(40, {&les, &aus, &loe, nullptr});
  FE_BEFEHLE[34].routine = &FS_ADDIEREN;
}
}  // namespace kfe
