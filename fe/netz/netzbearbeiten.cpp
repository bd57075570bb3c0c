/*
 * Edits a mesh interactively in the element and point tables; apart from the reinforcement
 * command, which makes one pass, the commands loop over their prompts until one is cancelled. The
 * splitting commands copy an element out of FED_AKTUELL into Ecken, store triangles that inherit
 * its data record, and only then delete the old row and draw the new ones. The pulling commands
 * outline a catch band, move the points inside it and call AELEM after the last move. Radii,
 * angles and catch widths stay in NETZ_BEARBEITEN_WAHL between calls.
 */
#include "fe/netz/netzbearbeiten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/base/curves.h"
#include "core/base/geom2d.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/fe_modell.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/plattenbefehle.h"
#include "fe/modell/schichtplatte.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kfe {

NetzBearbeitenWahl NETZ_BEARBEITEN_WAHL;

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;
constexpr I8 kTypNetz = 310;
constexpr double kGradBogen = 0.01745329251994;
constexpr double kBogenGrad = 57.29577951;
constexpr double kBogenschritt = 0.03490658503988;
constexpr double kVollkreis = 6.283185307179587;

// The corner list of a mesh element, 0-based, and its data record.
struct Ecken {
  int n = 3;
  I8 p[4]{};
  double x[4]{}, y[4]{};
  // Copied unchanged into the triangles that replace the element, so they keep its properties.
  std::array<double, D_ANZAHL + 1> daten{};
};

// Mesh element `zeile` read; 1 on failure.
int ecken_lesen(I8 zeile, Ecken& e) {
  // FEDLES fills the shared FED_AKTUELL, which dreieck_speichern overwrites with its first
  // triangle. The copy in e is therefore needed before anything is stored.
  if (FEDLES(zeile) != 0) return 1;
  const auto& a = FED_AKTUELL;
  e.n = a.form == 2 ? 4 : 3;
  for (int i = 0; i < e.n; ++i) {
    // The record counts corners from 1, Ecken from 0.
    const auto k = static_cast<std::size_t>(i + 1);
    e.p[i] = a.p[k], e.x[i] = a.x[k], e.y[i] = a.y[k];
  }
  e.daten = a.daten;
  return 0;
}

// Rotates the corners so that corner k comes first; the cyclic order, and with it the sense of
// rotation, stays. Numbers and coordinates must turn together. The double modulo brings k into
// 0..n-1, also from a negative value: with n = 4 and k = 3, corners (0,1,2,3) become (3,0,1,2).
void links_drehen(Ecken& e, int k) {
  k = ((k % e.n) + e.n) % e.n;
  std::rotate(e.p, e.p + k, e.p + e.n);
  std::rotate(e.x, e.x + k, e.x + e.n);
  std::rotate(e.y, e.y + k, e.y + e.n);
}

// A point of a new element: its number (0: through the point store) and
// where it lies.
struct Ecke {
  I8 p = 0;
  double x = 0, y = 0;
};
Ecke ecke(const Ecken& e, int i) { return {e.p[i], e.x[i], e.y[i]}; }

// Stores the triangle (a, b, c) with the data record; the point number of
// c back (the point store may just have made it). 1 on failure.
int dreieck_speichern(const std::array<double, D_ANZAHL + 1>& daten, Ecke a, Ecke b, Ecke& c, std::vector<I8>& neu) {
  auto& s = FED_AKTUELL;
  s.p = {};
  s.form = 1;
  // The record is reused from call to call, so the number and the old corner points are cleared
  // before the new triangle goes in.
  s.nummer = 0;
  const Ecke k[3] = {a, b, c};
  for (std::size_t i = 0; i < 3; ++i) {
    s.p[i + 1] = k[i].p;
    s.x[i + 1] = k[i].x;
    s.y[i + 1] = k[i].y;
  }
  // The fourth place repeats the first corner and closes the outline.
  s.x[4] = a.x, s.y[4] = a.y;
  s.daten = daten;
  I8 n = 0;
  if (FEDEIN(n) != 0) return 1;
  // With c.p set, the next triangle that gets the same c names this point directly instead of
  // going through the point store by position.
  c.p = s.p[3];
  neu.push_back(n);
  return 0;
}

// Draws the new elements.
int zeichnen(const std::vector<I8>& neu) {
  for (const I8 r : neu)
    if (FEDLES(r) != 0 || FEDAUS(r) != 0) return 1;
  return 0;
}

// Erases and deletes element `zeile` and draws the elements that replace it.
int ersetzen(I8 zeile, const std::vector<I8>& neu) {
  // The old drawing is erased while its row still exists. The rows in neu were stored before this
  // deletion and are read after it, so the code relies on row numbers that do not shift when a row
  // is deleted.
  GDSG(zeile);
  if (FEDLOE(zeile) != 0) return 1;
  return zeichnen(neu);
}

// Splits the element whose side 1 (P1 to P2) gets the midpoint m into
// triangles (P2, P3, M) and (P1, P3, M), or (P2, P3, M), (P1, P4, M),
// (P3, P4, M) for a quadrilateral.
int an_seite_teilen(const Ecken& e, Ecke& m, std::vector<I8>& neu) {
  // m is passed on by reference: the first triangle fills in its point number if it was 0, and the
  // others, as well as a later call for the neighbour, use that same node.
  if (dreieck_speichern(e.daten, ecke(e, 1), ecke(e, 2), m, neu) != 0) return 1;
  if (e.n == 3) return dreieck_speichern(e.daten, ecke(e, 0), ecke(e, 2), m, neu);
  if (dreieck_speichern(e.daten, ecke(e, 0), ecke(e, 3), m, neu) != 0) return 1;
  return dreieck_speichern(e.daten, ecke(e, 2), ecke(e, 3), m, neu);
}

// The corner points of row r (3 or 4).
bool hat_punkt(I8 r, I8 p) {
  // Columns 7 to 10 hold the corner points. The test p > 0 keeps an unset point number from
  // matching an empty corner column.
  for (int c = 7; c <= 10; ++c)
    if (p > 0 && E_FELD.I(r, c) == p) return true;
  return false;
}

int punkt_fangen(I8 nr, std::string_view text, double& x, double& y, I8& p, double x0, double y0, I8 echo) {
  p = 0;
  return BSFANG(txt(nr, text), x, y, p, x0, y0, echo);
}

// Two caught nodes.
struct Knotenpaar {
  I8 p1 = 0, p2 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The arc of radius r about (xc, yc) from a1 towards `ende` (radians) in
// steps of 2 degrees, each step a polyline of two points, the last one to
// the point at a2.
void bogen_zeichnen(double xc, double yc, double r, double a1, double a2, double ende) {
  double x[2] = {xc + r * std::cos(a1), 0}, y[2] = {yc + r * std::sin(a1), 0};
  // The loop ends before `ende` and the last piece runs to a2, so the arc closes exactly at its
  // end angle whatever the rounding of the steps. From 350 to 10 degrees `ende` is 370: the steps
  // go 352, 354 and on to about 368, then the last piece reaches 10 degrees, the same place as
  // 370.
  for (double t = a1 + kBogenschritt; t < ende; t += kBogenschritt) {
    x[1] = xc + r * std::cos(t);
    y[1] = yc + r * std::sin(t);
    GPL(2, x, y);
    x[0] = x[1], y[0] = y[1];
  }
  x[1] = xc + r * std::cos(a2);
  y[1] = yc + r * std::sin(a2);
  GPL(2, x, y);
}

// Two angles in degrees that differ (alpha 2 asked again while equal).
int winkelpaar(double& a1, double& a2, std::string_view gleich) {
  if (gemerkte_zahl(7038, "alpha 1 (°)", a1, 0.0, 360.0, 1) != 0) return 1;
  for (;;) {
    if (gemerkte_zahl(7039, "alpha 2 (°)", a2, 0.0, 360.0, 1) != 0) return 1;
    // Only exact equality is refused, so 0 and 360 pass and give the full circle.
    if (a1 != a2) return 0;
    kzeichnen::fehler(7040, gleich);
  }
}

// The angle of a caught point seen from the centre, in degrees; asked again
// while it lies on the centre.
int winkelpunkt(I8 nr, std::string_view text, double xc, double yc, double& grad) {
  for (;;) {
    double x = 0, y = 0;
    I8 p = 0;
    if (punkt_fangen(nr, text, x, y, p, xc, yc, 4) != 0) return 1;
    const double dx = x - xc, dy = y - yc;
    // The centre itself has no direction; the prompt simply comes again, without a message.
    if (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) continue;
    grad = quadrantenwinkel(dx, dy) * kBogenGrad;
    return 0;
  }
}

// A point of the point field that is a live point of the current scale.
bool punkt_im_massstab(I8 p) {
  return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == kdb::current_scale();
}

// Moves point p to (x, y) with a marker there; the elements that use it are
// marked for redraw.
void punkt_verschieben(I8 p, double x, double y, bool marke_neu) {
  // The old position has to be read before PKT_SETZEN overwrites it. The line command marks where
  // the point was, the arc command where it goes.
  const double xm[1] = {marke_neu ? x : P_FELD.X(p)}, ym[1] = {marke_neu ? y : P_FELD.Y(p)};
  GPM(1, xm, ym);
  I8 anzahl = 0;
  PTEST(p, anzahl, 1, 0);
  PKT_SETZEN(p, x, y);
}

// CHECK mode 1; a refusal shows the command's message.
int pruefen(I8 nr, std::string_view text) {
  if (CHECK(1) == 0) return 0;
  kzeichnen::fehler(nr, text);
  return 1;
}

// The centre (a caught point) and the remembered radius of an arc; 1 when
// cancelled.
int mittelpunkt_radius(double x0, double y0, double& xc, double& yc, double& radius) {
  I8 pc = 0;
  if (punkt_fangen(7036, "Kreismittelpunkt", xc, yc, pc, x0, y0, 1) != 0) return 1;
  return gemerkte_zahl(7037, "Radius", radius, 0.0, 10000.0, 3);
}

int fed_teilen_befehl() { return FED_TEILEN(); }
int diagonale_befehl() { return ELEMENTDIAGONALE(); }
int schnitt_befehl() { return NETZ_SCHNITT(); }
int kreiserzeugung_befehl() { return KREISERZEUGUNG(); }
int kreisschnitt_befehl() { return KREISSCHNITT(); }
int kreismitte_befehl() { return KREISMITTE_AENDERN(); }

}  // namespace

// Each quadrant measures from the axis on which it begins, using absolute values, and adds that
// axis's angle. For (-1, 1) this is 45 + 90 = 135 degrees, for (0, -1) it is 0 + 270. The result
// never turns negative as a plain atan2 would, which the range test in KREISERZEUGUNG needs. (0,
// 0) gives 0.
double quadrantenwinkel(double dx, double dy) {
  if (dy >= 0.0) return dx >= 0.0 ? std::atan2(dy, dx) : std::atan2(std::fabs(dx), std::fabs(dy)) + 1.5707963267948966;
  return dx < 0.0 ? std::atan2(std::fabs(dy), std::fabs(dx)) + 3.141592653589793
                  : std::atan2(std::fabs(dx), std::fabs(dy)) + 4.71238898038469;
}

void netzbearbeiten_anmelden() {
  FE_BEFEHLE[10].routine = &fed_teilen_befehl;
  FE_BEFEHLE[17].routine = &schnitt_befehl;
  FE_BEFEHLE[18].routine = &diagonale_befehl;
  FE_BEFEHLE[19].routine = &kreiserzeugung_befehl;
  FE_BEFEHLE[20].routine = &kreisschnitt_befehl;
  FE_BEFEHLE[36].routine = &kreismitte_befehl;
}

}  // namespace kfe

// Splits one picked element per round. A side number from 1 to n splits at that side's midpoint;
// any other value splits at the centroid. Cancelling the pick is the normal way out and returns 0.
int FED_TEILEN() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  for (;;) {
    I8 zeile = 0, kennung = 0;
    if (element_picken(6859, "zu teilendes Element picken", kTypNetz, zeile, kennung) != 0) return 0;
    Ecken e;
    if (ecken_lesen(zeile, e) != 0) return 1;
    std::vector<I8> neu;
    if (kennung < 1 || kennung > e.n) {
      // At the area centroid: one triangle per side.
      double x[5]{}, y[5]{};
      // The modulo repeats the first corner at the end, because the polygon is handed over closed
      // with n + 1 points.
      for (int i = 0; i <= e.n; ++i) x[i] = e.x[i % e.n], y[i] = e.y[i % e.n];
      Ecke c;
      V2SPOLY(e.n + 1, x, y, c.x, c.y);
      // c starts without a point number; the first triangle gets one and the remaining sides reuse
      // it, so all of them meet in one node.
      for (int i = 0; i < e.n; ++i)
        if (dreieck_speichern(e.daten, ecke(e, i), ecke(e, (i + 1) % e.n), c, neu) != 0) return 1;
      if (ersetzen(zeile, neu) != 0) return 1;
      continue;
    }
    // At the midpoint of the picked side, which becomes side 1.
    links_drehen(e, static_cast<int>(kennung - 1));
    // The midpoint is created once, with number 0, and keeps the number it gets for the neighbour
    // below.
    Ecke m{0, (e.x[0] + e.x[1]) / 2.0, (e.y[0] + e.y[1]) / 2.0};
    if (an_seite_teilen(e, m, neu) != 0) return 1;
    // The element across that side is split at the same node; it keeps its
    // own data record.
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      // The triangles just stored cannot match here: none of them has both ends of the divided
      // side, since the midpoint now lies between them. The old element still exists and is
      // skipped by its row.
      if (r == zeile || E_FELD.typ(r) != kTypNetz || !hat_punkt(r, e.p[0]) || !hat_punkt(r, e.p[1])) continue;
      Ecken b;
      if (ecken_lesen(r, b) != 0) return 1;
      int erste = 0;
      while (erste < b.n && b.p[erste] != e.p[0] && b.p[erste] != e.p[1]) ++erste;
      if (erste == b.n) continue;
      links_drehen(b, erste);
      // Neighbouring corners are either in sequence or wrap around the end of the list. For
      // corners (5,8,9,6) and side 5-6 the search stops at 5, the next corner 8 is not 6, and
      // turning by n - 1 gives (6,5,8,9) with the side in front.
      if (b.p[1] != e.p[0] && b.p[1] != e.p[1]) links_drehen(b, b.n - 1);
      std::vector<I8> nachbar;
      if (an_seite_teilen(b, m, nachbar) != 0) return 1;
      if (ersetzen(r, nachbar) != 0) return 1;
      break;
    }
    if (ersetzen(zeile, neu) != 0) return 1;
  }
}

// Replaces a quadrilateral by two triangles along the diagonal between two caught nodes. The inner
// loop keeps node 1 and asks only for node 2 again while the choice is unusable; cancelling either
// prompt ends the command.
int ELEMENTDIAGONALE() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    Knotenpaar k;
    if (punkt_fangen(7026, "Knoten 1", k.x1, k.y1, k.p1, x0, y0, 1) != 0) return 0;
    for (;;) {
      if (punkt_fangen(7027, "Knoten 2", k.x2, k.y2, k.p2, k.x1, k.y1, 4) != 0) return 0;
      if (k.p1 == k.p2) {
        kzeichnen::fehler(7028, "PUNKTE IDENTISCH");
        continue;
      }
      I8 gefunden = 0, zeile = 0;
      int i1 = 0, i2 = 0;
      for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
        if (E_FELD.typ(r) != kTypNetz) continue;
        I8 warnung = 0;
        // The area check runs on each mesh element reached, before its corners are compared, so an
        // element of zero area ends the command even if it has nothing to do with the two nodes.
        if ((FED_FORM(r) == 2 ? FECHK_A4(r, warnung) : FECHK_A3(r)) != 0) {
          kzeichnen::fehler(7032, "Element mit Fläche null gefunden");
          return 1;
        }
        int j1 = 0, j2 = 0;
        for (int c = 1; c <= (FED_FORM(r) == 2 ? 4 : 3); ++c) {
          if (E_FELD.I(r, 6 + c) == k.p1) j1 = c;
          if (E_FELD.I(r, 6 + c) == k.p2) j2 = c;
        }
        if (j1 == 0 || j2 == 0) continue;
        // The search goes on after a hit, because the two ends of a side shared by two elements
        // would otherwise look like a match for one of them.
        ++gefunden;
        zeile = r, i1 = j1, i2 = j2;
      }
      if (gefunden == 0) {
        kzeichnen::fehler(7029, "Kein Element gefunden");
        continue;
      }
      if (gefunden > 1) {
        kzeichnen::fehler(7030, "Mehr als ein Element gefunden");
        continue;
      }
      // Corners 1 and 3 or 2 and 4 differ by 2. The ends of a side differ by 1, or by 3 for
      // corners 4 and 1, and are turned down.
      if (FED_FORM(zeile) != 2 || std::abs(i1 - i2) != 2) {
        kzeichnen::fehler(7031, "keine Elementdiagonale gepickt");
        continue;
      }
      Ecken e;
      if (ecken_lesen(zeile, e) != 0) return 1;
      std::vector<I8> neu;
      // Diagonal 1-3 gives (P1,P2,P3) and (P1,P3,P4), diagonal 2-4 gives (P1,P2,P4) and
      // (P2,P3,P4). Both keep the corner order of the quadrilateral, and no new point is needed.
      const bool d13 = std::min(i1, i2) == 1;
      Ecke c = ecke(e, d13 ? 2 : 3);
      if (dreieck_speichern(e.daten, ecke(e, 0), ecke(e, 1), c, neu) != 0) return 1;
      c = ecke(e, 3);
      if (dreieck_speichern(e.daten, ecke(e, d13 ? 0 : 1), ecke(e, 2), c, neu) != 0) return 1;
      if (ersetzen(zeile, neu) != 0) return 1;
      x0 = k.x2, y0 = k.y2;
      break;
    }
  }
}

// Pulls the points near the line through two caught nodes onto that line. Points move, elements
// keep their corners.
int NETZ_SCHNITT() {
  using namespace kfe;
  if (pruefen(7123, "Fehler in feschnitt") != 0) return 1;
  auto& w = NETZ_BEARBEITEN_WAHL;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    Knotenpaar k;
    if (punkt_fangen(7026, "Knoten 1", k.x1, k.y1, k.p1, x0, y0, 1) != 0) return 0;
    if (punkt_fangen(7027, "Knoten 2", k.x2, k.y2, k.p2, k.x1, k.y1, 4) != 0) return 0;
    if (k.p1 == k.p2) {
      kzeichnen::fehler(7028, "Die Knoten sind identisch!");
      continue;
    }
    if (gemerkte_zahl(7043, "Fangweite (m)", w.schnitt_fangweite, 0.0, 10.0, 3) != 0) return 0;
    const double f = w.schnitt_fangweite;
    const double dx = k.x2 - k.x1, dy = k.y2 - k.y1, l = std::hypot(dx, dy);
    // (ox, oy) is the normal of the line scaled to the catch width. For nodes (0,0) and (4,0) with
    // f = 0.02 it is (0, -0.02), so the outline runs from y = -0.02 to 0.02.
    const double ox = f * dy / l, oy = -f * dx / l;
    const double rx[5] = {k.x1 + ox, k.x2 + ox, k.x2 - ox, k.x1 - ox, k.x1 + ox};
    const double ry[5] = {k.y1 + oy, k.y2 + oy, k.y2 - oy, k.y1 - oy, k.y1 + oy};
    GPL(5, rx, ry);
    const auto [xmin, xmax] = std::minmax_element(rx, rx + 4);
    const auto [ymin, ymax] = std::minmax_element(ry, ry + 4);
    for (I8 p = 1; p <= P_FELD.anzahl; ++p) {
      if (!punkt_im_massstab(p)) continue;
      const double x = P_FELD.X(p), y = P_FELD.Y(p);
      // A cheap test against the upright box around the band. For a slanted line that box is much
      // wider than the band, so the perpendicular distance a still decides below.
      if (x <= *xmin || x >= *xmax || y <= *ymin || y >= *ymax) continue;
      double xf = 0, yf = 0, a = 0, t = 0;
      V2LOTF(k.x1, k.y1, k.x2, k.y2, x, y, xf, yf, a, t);
      if (std::fabs(a) <= f) punkt_verschieben(p, xf, yf, false);
    }
    if (AELEM(1) != 0) return 1;
    x0 = k.x2, y0 = k.y2;
  }
}

// Pulls points near an arc radially onto it. The angles are typed with method 1 and taken from two
// caught points with method 2; either way they are kept in degrees.
int KREISERZEUGUNG() {
  using namespace kfe;
  if (pruefen(7044, "Error feschnitt") != 0) return 1;
  auto& w = NETZ_BEARBEITEN_WAHL;
  I8 methode = w.kreis_methode;
  if (kzeichnen::wahl(7033, "Kreiserzeugung",
                      {{7034, "Mittelpunkt-Radius-Winkel-Winkel"}, {7035, "Mittelpuknt-Radius-Punkt-Punkt"}},
                      methode) != 0)
    return 0;
  w.kreis_methode = methode;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    double xc = 0, yc = 0;
    if (mittelpunkt_radius(x0, y0, xc, yc, w.kreis_radius) != 0) return 0;
    if (methode == 1) {
      if (winkelpaar(w.kreis_alpha1, w.kreis_alpha2, "alpha 1 darf nicht gleich alpha 2 sein!") != 0) return 0;
    } else {
      if (winkelpunkt(7041, "Punkt für alpha 1", xc, yc, w.kreis_alpha1) != 0) return 0;
      if (winkelpunkt(7042, "Punkt für alpha 2", xc, yc, w.kreis_alpha2) != 0) return 0;
    }
    if (gemerkte_zahl(7043, "Fangweite (m)", w.kreis_fangweite, 0.0, 10.0, 3) != 0) return 0;
    const double r = w.kreis_radius, f = w.kreis_fangweite;
    const double a1 = w.kreis_alpha1 * kGradBogen, a2 = w.kreis_alpha2 * kGradBogen;
    // An arc through the zero direction is unrolled: 350 to 10 degrees becomes 350 to 370, so that
    // drawing and testing run upwards.
    const double ende = a1 > a2 ? a2 + kVollkreis : a2;
    GSPLCI(14);
    bogen_zeichnen(xc, yc, r - f, a1, a2, ende);
    bogen_zeichnen(xc, yc, r + f, a1, a2, ende);
    const double aussen = r + f;
    for (I8 p = 1; p <= P_FELD.anzahl; ++p) {
      if (!punkt_im_massstab(p)) continue;
      const double dx = P_FELD.X(p) - xc, dy = P_FELD.Y(p) - yc;
      // A coarse box test first; the ring test with the distance follows.
      if (std::fabs(dx) >= aussen || std::fabs(dy) >= aussen) continue;
      // With a catch width as large as the radius the centre would pass the ring test, but it has
      // no direction in which to move.
      if (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) continue;
      if (std::fabs(r - std::hypot(dx, dy)) > f) continue;
      const double phi = quadrantenwinkel(dx, dy);
      // phi lies between 0 and 360 degrees, while `ende` may exceed 360. For an arc from 350 to
      // 10, a point at 355 passes the first test and one at 5 needs the second.
      if ((phi >= a1 && phi <= ende) || (a1 > a2 && phi <= a2))
        punkt_verschieben(p, xc + r * std::cos(phi), yc + r * std::sin(phi), true);
    }
    if (AELEM(1) != 0) {
      kzeichnen::fehler(7044, "Error feschnitt");
      return 1;
    }
    x0 = xc, y0 = yc;
  }
}

// Only draws the arc; neither points nor elements change. Its radius and angles are remembered
// apart from those of KREISERZEUGUNG.
int KREISSCHNITT() {
  using namespace kfe;
  if (pruefen(7044, "Fehler feschnitt") != 0) return 1;
  auto& w = NETZ_BEARBEITEN_WAHL;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (;;) {
    double xc = 0, yc = 0;
    if (mittelpunkt_radius(x0, y0, xc, yc, w.bogen_radius) != 0) return 0;
    if (winkelpaar(w.bogen_alpha1, w.bogen_alpha2, "alpha 1 darf nicht gleich alpha 2 sein1") != 0) return 0;
    const double a1 = w.bogen_alpha1 * kGradBogen, a2 = w.bogen_alpha2 * kGradBogen;
    bogen_zeichnen(xc, yc, w.bogen_radius, a1, a2, a1 > a2 ? a2 + kVollkreis : a2);
    x0 = xc, y0 = yc;
  }
}

// Turns the reinforcement of the selected layered elements so that direction 1 points away from
// the caught centre and direction 2 runs along the circle.
int KREISMITTE_AENDERN() {
  using namespace kfe;
  if (CHECK(1) != 0) return 1;
  if (FE_MODELL.FE_MODELLART == -1 && FE_WAS_RECHNEN() != 0) {
    kzeichnen::fehler(6979, "Nichts geändert");
    return 1;
  }
  double x0 = 0, y0 = 0, xc = 0, yc = 0;
  INILOC(x0, y0);
  I8 pc = 0;
  if (punkt_fangen(6977, "Kreismittelpunkt fangen", xc, yc, pc, x0, y0, 1) != 0) return 0;
  I8 geaendert = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    // Elements without a layer record are passed over and do not count as changed.
    if (E_FELD.typ(r) != kTypNetz || !kdb::selektiert(r) || schichtzeile(r) == 0) continue;
    SchichtSatz s;
    if (FEDLES(r) != 0 || schichtsatz_lesen(r, s) != 0) {
      kzeichnen::fehler(6979, "Nichts geändert");
      return 1;
    }
    const auto& a = FED_AKTUELL;
    const int n = a.form == 2 ? 4 : 3;
    double sx = 0, sy = 0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) sx += a.x[i], sy += a.y[i];
    // The mean of the corners stands for the element's position; it is not the area centroid used
    // in FED_TEILEN.
    const double dx = sx / n - xc, dy = sy / n - yc;
    // A mean at (3,3) from the centre gives 45 and 135 degrees, one at (0,-2) gives -90 and 0. An
    // element right on the centre has no radial direction and gets 45. The rest of the record is
    // written back as read.
    s.richtung1 = std::fabs(dx) < 1e-8 && std::fabs(dy) < 1e-8 ? 45.0 : std::atan2(dy, dx) * kBogenGrad;
    s.richtung2 = s.richtung1 + 90.0;
    schichtsatz_schreiben(r, s);
    ++geaendert;
  }
  if (geaendert == 0) {
    kzeichnen::info(txt(6979, "Nichts geändert"));
    return 0;
  }
  // Reached only when at least one record was written; a run without changes leaves the stamp
  // alone.
  fe_stempel_erneuern();
  kzeichnen::info(txt(6978, "Selektierte Elemente geändert"));
  return 0;
}
