/*
 * Numbers the plan points that serve as FE nodes and checks the mesh elements on the way,
 * repairing some of them in their rows. FEKNOTEN fills the node table by running each mesh row
 * through the triangle or quadrilateral check before its corners are numbered, and takes the beam
 * ends afterwards. The segment search then reads that table, so it needs a numbering pass first.
 * The checks share FED_AKTUELL as their workspace for corner coordinates and write new corner
 * orders straight into E_FELD. The edge test and the material lookups stand apart from this and
 * read only the element rows or the design code.
 */
#include "fe/modell/knoten.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "drawing/selektion.h"
#include "fe/modell/dateinamen.h"
#include "fe/modell/netzelement.h"
#include "graphics/primitive.h"
#include "platform/dienste.h"

namespace {

constexpr std::int64_t kTypNetz = 310, kTypBalken = 340;
constexpr double kFlaeche = 1e-4;      // twice the area
constexpr double kDoppelt = 1e-8;      // squared distance of coinciding corners
constexpr double kWinkelMin = 0.3491, kWinkelMax = 2.7925;

// The first visit gives a point its number and later visits change nothing, so shared corners
// count once. Corners 5, 9, 7 become nodes 1, 2, 3; a neighbour with 9, 7, 12 adds only node 4.
// The test p > 0 also skips the empty fourth corner of a triangle.
void nummerieren(std::int64_t* tabelle, std::int64_t& knoten, std::int64_t p) {
  if (p > 0 && p <= kfe::kKnotentabelle && tabelle[p] == 0) tabelle[p] = ++knoten;
}

double px(std::int64_t p) { return P_FELD.X(p); }
double py(std::int64_t p) { return P_FELD.Y(p); }

// The triangle of columns 7, 8, 9 of row n: coordinates into FED_AKTUELL,
// clockwise turned round, near-zero area pointed at and selected.
int dreieck_pruefen(std::int64_t n) {
  auto& a = FED_AKTUELL;
  for (int i = 1; i <= 3; ++i) {
    const std::int64_t p = E_FELD.I(n, 6 + i);
    a.x[static_cast<std::size_t>(i)] = px(p);
    a.y[static_cast<std::size_t>(i)] = py(p);
  }
  // Cross product of two sides, twice the signed area: (0,0), (1,0), (0,1) gives 1, positive for
  // counter-clockwise corners.
  const double f = (a.x[2] - a.x[1]) * (a.y[3] - a.y[1]) - (a.y[2] - a.y[1]) * (a.x[3] - a.x[1]);
  if (std::fabs(f) >= kFlaeche) {
    // Only the row is turned; the coordinates in FED_AKTUELL keep the order in which they were
    // read.
    if (f < 0.0) std::swap(E_FELD.I(n, 8), E_FELD.I(n, 9));
    return 0;
  }
  if (FE_FEHLERELEMENT(a.x[1], a.y[1]) == 0) {
    OUT24(kbase::L1("Fläche eines Plattenelementes ist fast null"));
    double x[2] = {0, 0}, y[2] = {0, 0};
    ESELEKT(1, n, 0, x, y);
  }
  return 1;
}

}  // namespace

int FEKNOTEN(std::int64_t* tabelle, std::int64_t& knoten, std::int64_t& elemente, std::int64_t& balken) {
  // Entry 0 is left untouched, so the caller's table needs kKnotentabelle + 1 entries.
  std::memset(tabelle + 1, 0, sizeof(std::int64_t) * static_cast<std::size_t>(kfe::kKnotentabelle));
  knoten = elemente = balken = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++elemente;
    // The check has to come before the numbering, because it may reorder corners or drop one, and
    // node numbers follow the column order.
    int st = FEDLES(r);
    if (st == 0) {
      std::int64_t warnung = 0;
      if (FED_AKTUELL.form == 1) st = FECHK_A3(r);
      else if (FED_AKTUELL.form == 2) st = FECHK_A4(r, warnung);
    }
    if (st != 0) {
      // On failure the table and the counts stay as far as they were filled.
      OUT24("error in feknoten");
      GKSERR("error in feknoten");
      return 1;
    }
    // A quadrilateral of zero area is gone: its row is free now.
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    for (int c = 7; c <= 10; ++c) nummerieren(tabelle, knoten, E_FELD.I(r, c));
  }
  // Beams come second, so points touched only by beams get the numbers after those of the mesh.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    ++balken;
    nummerieren(tabelle, knoten, E_FELD.I(r, 7));
    nummerieren(tabelle, knoten, E_FELD.I(r, 8));
  }
  return 0;
}

int MEHRFACHPUNKT(const double* x, const double* y, const double& x1, const double& x2, const double& y1,
                  const double& y2, const std::int64_t* tabelle, std::int64_t* gefunden, std::int64_t& anzahl,
                  const double& t) {
  const double sx = x2 - x1, sy = y2 - y1, e = sx * sx + sy * sy;
  // Shorter than 1e-4 counts as no length; Strecke would otherwise divide by a squared length near
  // zero. This branch returns before x, y and tabelle are read, which lets the index overload pass
  // null for them.
  if (e < 1e-8) {
    anzahl = 0;
    GSPLCI(980);
    if (FE_FEHLERELEMENT(x2, y2) == 0) OUT24("Mehrfach-Punkt gefunden, Zoom Pfeil");
    return 1;
  }
  // The coordinates arrive here as x1, x2, y1, y2, but Strecke takes them point by point.
  const kfe::Strecke s(x1, y1, x2, y2, t);
  std::int64_t k = 0;
  const std::int64_t n = std::min<std::int64_t>(P_FELD.anzahl, kfe::kKnotentabelle);
  for (std::int64_t j = 1; j <= n; ++j)
    if (tabelle[j] > 0 && s.trifft(x[j], y[j])) gefunden[++k] = j;
  anzahl = k;
  return 0;
}

// Mesh rows are tested by counting corners that match a or b, wherever they stand in the row, so
// the ends of a quadrilateral's diagonal count as joined too.
void IST_ELEMENTKANTE(const std::int64_t& a, const std::int64_t& b, std::int64_t& ergebnis) {
  ergebnis = 0;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    int treffer = 0;
    for (int c = 7; c <= 10; ++c) {
      const std::int64_t p = E_FELD.I(r, c);
      if (p > 0 && (p == a || p == b)) ++treffer;
    }
    if (treffer == 2) {
      ergebnis = 1;
      return;
    }
  }
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypBalken) continue;
    const std::int64_t p = E_FELD.I(r, 7), q = E_FELD.I(r, 8);
    if ((p == a || p == b) && (q == a || q == b)) {
      ergebnis = 1;
      return;
    }
  }
}

int FECHK_A3(const std::int64_t& n) { return dreieck_pruefen(n); }

// warnung is written only for a bad angle, so the caller must set it to 0 beforehand.
int FECHK_A4(const std::int64_t& n, std::int64_t& warnung) {
  auto& a = FED_AKTUELL;
  auto ecken = [&] {
    for (int i = 1; i <= 4; ++i) {
      const std::int64_t p = E_FELD.I(n, 6 + i);
      a.x[static_cast<std::size_t>(i)] = px(p);
      a.y[static_cast<std::size_t>(i)] = py(p);
    }
  };
  ecken();
  // Cross product of the diagonals, again twice the signed area: the unit square gives 1 * 1 - 1 *
  // (-1) = 2.
  const double f = (a.x[3] - a.x[1]) * (a.y[4] - a.y[2]) - (a.y[3] - a.y[1]) * (a.x[4] - a.x[2]);
  if (std::fabs(f) < kFlaeche) {
    OUT24(kbase::L1("Fläche eines 4Kn-Plattenelementes = 0, gelöscht"));
    const double x1 = a.x[1], y1 = a.y[1];
    if (FEDLOE(n) != 0) return 1;
    FE_FEHLERELEMENT(x1, y1);
    return 1;
  }
  // Exchanging corners 2 and 4 reverses the direction and keeps corner 1; the coordinates are then
  // read again so that they match the columns in the tests below.
  if (f < 0.0) std::swap(E_FELD.I(n, 8), E_FELD.I(n, 10));
  ecken();
  a.x[5] = a.x[1];
  a.y[5] = a.y[1];
  const double mx = (a.x[1] + a.x[2] + a.x[3] + a.x[4]) / 4.0;
  const double my = (a.y[1] + a.y[2] + a.y[3] + a.y[4]) / 4.0;
  auto gleich = [&](int i, int j) {
    const double dx = a.x[static_cast<std::size_t>(i)] - a.x[static_cast<std::size_t>(j)];
    const double dy = a.y[static_cast<std::size_t>(i)] - a.y[static_cast<std::size_t>(j)];
    return dx * dx + dy * dy < kDoppelt;
  };
  bool dreieck = false;
  auto treffer = [&]() {
    if (FE_FEHLERELEMENT(mx, my) != 0) return false;
    a.form = 1;
    dreieck = true;
    return true;
  };
  // Coinciding corners 1 and 2 turn (p1, p2, p3, p4) into (p1, p3, p4, 0). After one such step the
  // coordinates no longer match the columns, so the flag dreieck blocks the remaining tests.
  if (gleich(1, 2)) {
    if (!treffer()) return 1;
    E_FELD.I(n, 8) = E_FELD.I(n, 9);
    E_FELD.I(n, 9) = E_FELD.I(n, 10);
    E_FELD.I(n, 10) = 0;
  }
  if (!dreieck && gleich(2, 3)) {
    if (!treffer()) return 1;
    E_FELD.I(n, 9) = E_FELD.I(n, 10);
    E_FELD.I(n, 10) = 0;
  }
  if (!dreieck && (gleich(3, 4) || gleich(4, 1))) {
    if (!treffer()) return 1;
    E_FELD.I(n, 10) = 0;
  }
  if (dreieck) {
    OUT24("aus 4EL wurde 3EL");
    FED_FORM_SETZEN(n, 1);
    // Reads the shortened row afresh and tests its area; the angle test below is for
    // quadrilaterals only.
    return dreieck_pruefen(n) == 0 ? 0 : 1;
  }
  // Since the corners run counter-clockwise, the angle from the next corner round to the previous
  // one is the interior angle. A re-entrant corner exceeds pi and is therefore reported as well.
  for (int k : {2, 3, 4, 1}) {
    const int vor = k == 1 ? 4 : k - 1, nach = k == 4 ? 1 : k + 1;
    const double x[3] = {a.x[static_cast<std::size_t>(vor)], a.x[static_cast<std::size_t>(k)],
                         a.x[static_cast<std::size_t>(nach)]};
    const double y[3] = {a.y[static_cast<std::size_t>(vor)], a.y[static_cast<std::size_t>(k)],
                         a.y[static_cast<std::size_t>(nach)]};
    double w = 0.0;
    // Fails only for sides under 1e-5, which the merging of corners closer than 1e-4 has already
    // ruled out.
    if (WINKEL_ATAN2(x, y, w) != 0) {
      const std::string t = "unerwarteter Fehler,FECHK_A4";
      W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
      return 1;
    }
    // A bad angle is a warning: the result stays 0 and the other corners are still tested.
    if (w < kWinkelMin || w > kWinkelMax) {
      if (FE_FEHLERELEMENT(x[1], y[1]) != 0) return 1;
      OUT24I(0, kbase::L1("unzulässiger Winkel"));
      warnung = -1;
    }
  }
  return 0;
}

// Splits MA into its part c along MB and s to the left of it, then adds the angle within the
// quadrant to that quadrant's start. With B at (1,0) and A at (-1,1) from M, c = -1 and s = 1 give
// pi/2 + pi/4, or 135 degrees. winkel is not set when a side is too short.
int WINKEL_ATAN2(const double* x, const double* y, double& winkel) {
  const double bx = x[2] - x[1], by = y[2] - y[1], ax = x[0] - x[1], ay = y[0] - y[1];
  const double lb = std::hypot(bx, by), la = std::hypot(ax, ay);
  if (lb < 1e-5 || la < 1e-5) return 1;
  const double ux = bx / lb, uy = by / lb;
  const double c = ux * ax + uy * ay, s = ux * ay - uy * ax;
  constexpr double pi = std::numbers::pi;
  if (s >= 0.0 && c >= 0.0) winkel = std::atan2(s, c);
  else if (s >= 0.0) winkel = pi / 2.0 + std::atan2(std::fabs(c), std::fabs(s));
  else if (c < 0.0) winkel = pi + std::atan2(std::fabs(s), std::fabs(c));
  else winkel = 1.5 * pi + std::atan2(std::fabs(c), std::fabs(s));
  return 0;
}

// The same index means different concretes under the two lists: 4 gives 45 under code 1 and 25
// otherwise. 0 means no entry, as for 6 to 9 under code 1.
std::int64_t FE_BETON_WERT(const std::int64_t& index) {
  static constexpr std::int64_t alt[] = {15, 25, 35, 45, 55, 0, 0, 0, 0};
  static constexpr std::int64_t neu[] = {12, 16, 20, 25, 30, 35, 40, 45, 50};
  if (index < 1 || index > 9) return 0;
  return (FE_MODELL.FE_NORM == 1 ? alt : neu)[index - 1];
}

// Index 1 gives 500 under either list; 2 and 3 have a value only under code 1.
std::int64_t FE_STAHL_WERT(const std::int64_t& index) {
  static constexpr std::int64_t alt[] = {500, 420, 220};
  if (index < 1 || index > 3) return 0;
  if (FE_MODELL.FE_NORM == 1) return alt[index - 1];
  return index == 1 ? 500 : 0;
}
