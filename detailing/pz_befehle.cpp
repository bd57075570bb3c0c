// Position mark commands: add a mark to a bending shape, change it, preset
// the label of new marks.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "detailing/stabbefehle.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/bars/positionszeichen.h"

using kzeichnen::fehler;
using kzeichnen::info;
using kzeichnen::txt;

namespace {

// Both values are one-based menu entries. For richtung, 1 is free, 2 horizontal and 3 vertical,
// which are the numbers anker() tests.
struct Gemerkt {
  std::int64_t richtung = 2, aend_wahl = 2;
};
Gemerkt g;

bool ist_form(std::int64_t t) { return t == kdb::TYP_BIEGEFORM || t == kdb::TYP_BIEGEMATTE; }

// The anchor of a mark with centre (cx, cy) on leg k of shape bf, picked at
// (qx, qy) in direction richtung: leg parameter t and the anchor point.
// 0 placed, 1 when the shape or the intersection fails.
int anker(double cx, double cy, std::int64_t bf, std::int64_t k, double qx, double qy, std::int64_t richtung,
          double& t, double& px, double& py) {
  // A horizontal mark takes the y of the centre for the pick, a vertical one its x; with 1 the
  // pick stays as it was made.
  if (richtung == 2) qy = cy;
  if (richtung == 3) qx = cx;
  // These calls load the shape into the shared BF_ZUSTAND, which everything below reads, so they
  // must come first.
  if (BFLES(bf) != 0 || BF_GEOMETRIE(bf) != 0) return 1;
  const auto& z = kbew::BF_ZUSTAND;
  const bool dick = z.wahre_dicke != 0;
  const std::int64_t n = dick ? z.n_dick : z.n;
  const double* x = dick ? z.dx.data() : z.px.data();
  const double* y = dick ? z.dy.data() : z.py.data();
  // Points count from 1 and n points make n - 1 legs: with n = 5 a picked leg 7 becomes 4. A shape
  // of one point still gives k = 1, and B then falls back on A.
  k = std::clamp<std::int64_t>(k, 1, std::max<std::int64_t>(n - 1, 1));
  const auto i = static_cast<std::size_t>(k);
  const double ax = x[k], ay = y[k];
  const double bx = k + 1 <= n ? x[k + 1] : ax, by = k + 1 <= n ? y[k + 1] : ay;
  // A zero sweep counts as straight, which also keeps the division by the sweep at the end from
  // dividing by zero.
  if (z.art[i] < 3 || z.sweep[i] == 0.0) {
    double a = 0.0;
    V2LOTF(ax, ay, bx, by, qx, qy, px, py, a, t);
    return 0;
  }
  const double mx = z.mx[i], my = z.my[i];
  std::int64_t ns = 0;
  double xs[2]{}, ys[2]{};
  // The line from the arc centre to the pick is cut with the circle through A. Of two
  // intersections the one nearer to the pick is taken.
  if (V2SGEKR(mx, my, qx, qy, mx, my, std::hypot(ax - mx, ay - my), ns, xs, ys) != 0 || ns < 1) return 1;
  std::size_t j = 0;
  if (ns == 2 && std::hypot(xs[1] - qx, ys[1] - qy) < std::hypot(xs[0] - qx, ys[0] - qy)) j = 1;
  px = xs[j], py = ys[j];
  // The angle from centre->A to centre->P in the running sense of the arc.
  double w = std::atan2((ax - mx) * (py - my) - (ay - my) * (px - mx), (ax - mx) * (px - mx) + (ay - my) * (py - my));
  constexpr double kVoll = 6.283185307179586;
  // atan2 yields at most half a turn either way, so w is brought to the sign of the sweep. With
  // sweep 4.0 and P at 3.5 rad, atan2 gives -2.783; adding a full turn restores 3.5, and t =
  // 0.875.
  if (z.sweep[i] > 0.0 && w < 0.0) w += kVoll;
  if (z.sweep[i] < 0.0 && w > 0.0) w -= kVoll;
  t = w / z.sweep[i];
  return 0;
}

// The text numbers are parameters because adding and changing a mark have their own sets. wahl
// carries the preselection in and the choice out.
int richtung_waehlen(std::int64_t titel, std::int64_t b, std::int64_t h, std::int64_t v, std::int64_t& wahl) {
  return kzeichnen::wahl(titel, "Richtung", {{b, "beliebig"}, {h, "horizontal"}, {v, "vertikal"}}, wahl);
}

// Lowers the dependent counter of a row by one, not below 0.
void abhaengig_weniger(std::int64_t row) {
  if (kstb::detail::typ_von(row) != 0) E_FELD.I(row, 5) = std::max<std::int64_t>(E_FELD.I(row, 5) - 1, 0);
}

}  // namespace

// The label preset lives in the shared mark state, not in g, so it needs its own reset; 2 is the
// entry "alles".
void kstb::detail::pz_zuruecksetzen() {
  g = Gemerkt{};
  kbew::PZ_ZUSTAND.vor_option = 2;
}

// Collects direction, centre and anchor first and touches the drawing only afterwards, so a
// cancelled pick returns 0 with the old mark still in place.
int PZ_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t richtung = g.richtung;
  if (richtung_waehlen(1923, 1924, 1925, 1926, richtung) != 0) return 0;
  g.richtung = richtung;
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double cx = x0, cy = y0;
  if (BSRAST(txt(1929, "Mittelpunkt des Positionskreises"), cx, cy, x0, y0, 1) != 0) return 0;
  std::int64_t bf = 0, id = 0;
  double qx = cx, qy = cy;
  for (;;) {
    std::int64_t t = 0, ob = 0, gr = 0;
    // Set back on every round, since a refused pick may have left its own point in qx, qy.
    qx = cx, qy = cy;
    if (BSPICKLC(txt(1927, "Anschlusspunkt Biegeform"), bf, t, id, ob, gr, qx, qy, 4) != 0) return 0;
    if (ist_form(kstb::detail::typ_von(bf))) break;
    fehler(1928, "nur Biegeform zulässig");
  }
  double t = 0.0, px = 0.0, py = 0.0;
  if (anker(cx, cy, bf, id, qx, qy, richtung, t, px, py) != 0) return 1;
  // Column 4 of the shape leads to a further row whose column 3 names its present mark. That mark
  // is removed before the new one is entered, and the type test keeps a stale row number from
  // deleting another element.
  const std::int64_t r2 = E_FELD.I(bf, 4);
  const std::int64_t alt = E_FELD.in_use_range(r2) ? E_FELD.I(r2, 3) : 0;
  if (alt > 0 && kstb::detail::typ_von(alt) == kdb::TYP_POSITION) {
    GDSG(alt);
    PZLOE(alt);
  }
  kstb::detail::Folie folie(602);
  auto& z = kbew::PZ_ZUSTAND;
  z.bf = bf;
  z.schenkel = std::max<std::int64_t>(id, 1);
  z.t = t;
  // The centre is kept relative to the anchor: centre (10, 5) and anchor (7, 5) give the offset
  // (3, 0).
  z.odx = cx - px;
  z.ody = cy - py;
  z.option = z.vor_option;
  // The state is shared with PZ_AENDERN and may still hold the reference and text of another mark,
  // so these fields are cleared explicitly.
  z.bezug = 0;
  z.textzeile = 0;
  z.zusatz.assign(80, ' ');
  std::int64_t row = 0;
  if (PZEIN(row) != 0) return 1;
  return PZLES(row) != 0 || PZAUS(row) != 0 ? 1 : 0;
}

// Loads the picked mark into PZ_ZUSTAND, then changes it. Most entries write straight into columns
// of its row; only the direction goes through the state and PZEIN. Leaving the switch normally
// leads to the common redraw at the end.
int PZ_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& z = kbew::PZ_ZUSTAND;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(1935, "Welches Positionszeichen ändern ?"), row, t, id, ob, gr) != 0) return 0;
    if (CHECK_TYP(kdb::TYP_POSITION, kstb::detail::typ_von(row)) == 0) break;
  }
  if (PZLES(row) != 0 || PZ_GEOMETRIE() != 0) return 1;
  // Works on a copy, so a cancelled menu does not alter the remembered entry.
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(1930, "Positionszeichen ändern",
                      {{1931, "Beschriftung"},
                       {1932, "Bezug zu VL/VF"},
                       {1933, "Bezug löschen"},
                       {1934, "Richtung"},
                       {1305, "Zusatztext"},
                       {1293, "Standard-Zusatztext"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  switch (w) {
    case 1: {
      std::int64_t o = std::clamp<std::int64_t>(z.option, 1, 3);
      if (kzeichnen::wahl(1931, "Beschriftung", {{1921, "ohne Text"}, {1918, "alles"}, {1922, "nur Durchmesser"}},
                          o) != 0)
        return 0;
      E_FELD.I(row, 9) = o;
      break;
    }
    case 2: {
      std::int64_t ziel = 0;
      for (;;) {
        std::int64_t r = 0, t = 0, id = 0, ob = 0, gr = 0;
        if (BSPICKSEL(txt(1936, "VL/VP/VF picken"), r, t, id, ob, gr) != 0) return 0;
        t = kstb::detail::typ_von(r);
        if (t == kdb::TYP_VERLEGELINIE || t == kdb::TYP_VERLEGEFLAECHE) {
          ziel = r;
          break;
        }
        // A laying position stands for the laying line in its column 11; the reference is stored
        // to the line itself.
        if (t == kdb::TYP_VERLEGEPOS && kstb::detail::typ_von(E_FELD.I(r, 11)) == kdb::TYP_VERLEGELINIE) {
          ziel = E_FELD.I(r, 11);
          break;
        }
        fehler(1937, "nur VL/VP/VF zulässig");
      }
      // Column 5 of the target counts its dependents. The old target is lowered before the new one
      // is raised, so picking the same line again takes 3 to 2 and back to 3.
      abhaengig_weniger(E_FELD.I(row, 10));
      E_FELD.I(row, 10) = ziel;
      ++E_FELD.I(ziel, 5);
      break;
    }
    case 3: {
      const std::int64_t b = E_FELD.I(row, 10);
      if (b <= 0) {
        fehler(1939, "Kein Bezug vorhanden");
      } else {
        abhaengig_weniger(b);
        E_FELD.I(row, 10) = 0;
        info(txt(1938, "Bezug gelöscht"));
      }
      break;
    }
    case 4: {
      // Preselects the direction the mark has now, using the geometry computed above: anchor (7,
      // 5) and centre (10, 5) share y, giving 2. If both coordinates agree, vertical wins.
      std::int64_t r = std::fabs(z.px - z.cx) < 1e-5 ? 3 : std::fabs(z.py - z.cy) < 1e-5 ? 2 : 1;
      if (richtung_waehlen(1940, 1941, 1942, 1943, r) != 0) return 0;
      double cx = z.cx, cy = z.cy;
      if (BSRAST(txt(1947, "Mittelpunkt des Positionskreises"), cx, cy, z.cx, z.cy, 4) != 0) return 0;
      std::int64_t id = 0;
      double qx = cx, qy = cy;
      for (;;) {
        std::int64_t bf = 0, t = 0, ob = 0, gr = 0;
        qx = cx, qy = cy;
        if (BSPICKLC(txt(1944, "Anschlusspunkt Biegeform"), bf, t, id, ob, gr, qx, qy, 4) != 0) return 0;
        if (!ist_form(kstb::detail::typ_von(bf))) {
          fehler(1946, "nur Biegeform zulässig");
          continue;
        }
        // The mark can move to another leg but not to another shape, so only its own shape ends
        // the loop.
        if (bf == z.bf) break;
        fehler(1945, "Falsche Biegeform");
      }
      double t = 0.0, px = 0.0, py = 0.0;
      if (anker(cx, cy, z.bf, id, qx, qy, r, t, px, py) != 0) return 1;
      // The state changes only once anker() has succeeded. PZEIN then receives the existing row
      // number, where PZ_ADDIEREN passes 0.
      z.schenkel = std::max<std::int64_t>(id, 1);
      z.t = t;
      z.odx = cx - px;
      z.ody = cy - py;
      GDSG(row);
      if (PZEIN(row) != 0) return 1;
      break;
    }
    default: {
      std::int64_t zeile = z.textzeile;
      // Serves entries 5 and 6, told apart by the first argument. Status 2 ends the command
      // without error, any other nonzero status is a failure.
      const int st = kstb::zusatztext(w == 6, zeile);
      if (st == 2) return 0;
      if (st != 0) return 1;
      const std::int64_t f = E_FELD.I(row, 4);
      if (kstb::detail::typ_von(row) != 0 && f > 0) E_FELD.I(f, 7) = zeile;
      break;
    }
  }
  // The row was changed directly in most cases, so PZLES must refresh the state before PZAUS uses
  // it.
  GDSG(row);
  return PZLES(row) != 0 || PZAUS(row) != 0 ? 1 : 0;
}

// Sets the label that PZ_ADDIEREN copies into new marks; existing marks keep theirs. Cancelling
// leaves the preset alone and also returns 0.
int PZ_VORBELEGEN() {
  auto& z = kbew::PZ_ZUSTAND;
  std::int64_t o = std::clamp<std::int64_t>(z.vor_option, 1, 3);
  if (kzeichnen::wahl(1919, "PZ vorbelegen", {{1921, "ohne Text"}, {1918, "alles"}, {1922, "nur Durchmesser"}}, o) ==
      0)
    z.vor_option = o;
  return 0;
}
