/*
 * Turns the plan's area and line loads into loads on mesh elements and writes element loads and
 * self weight to the solver input. flaechenlast_verteilen sends the polygon in FEP_AKTUELL either
 * to FLLAST, which loads whole elements by their corners, or to FLLAST3, which intersects it with
 * each element. Whole-element loads go as records into a work file, which ELEMENTLASTEN_SCHREIBEN
 * reads back afterwards; partial overlaps go to FETFLL, and LINLAST cuts line loads into single
 * forces. Elements are numbered by counting the mesh rows of E_FELD, so every pass must count
 * alike. Loads that meet no element gather in lasten_ohne_element.
 */
#include "fe/berechnung/elementlasten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/knotenlasten.h"
#include "fe/berechnung/lastpolygon.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "graphics/primitive.h"
#include "platform/dienste.h"

namespace {

using I8 = std::int64_t;
constexpr I8 kTypNetz = 310;

// An error text: on the message line and in the error file.
void fehlertext(std::string_view utf8) {
  const std::string t = kbase::L1(utf8);
  OUT24(t);
  GKSERR(t);
}

void marke(double x, double y, gint farbe) {
  // The marker colour is shared by all drawing, so the old one is put back after the point.
  const gint alt = GKS_ATTRIBUTE.markerfarbe;
  GSPMCI(farbe);
  GPM(1, &x, &y);
  GSPMCI(alt);
}

// The corner point numbers above 0 of mesh element row r into
// ecken[1..4] in column order; their count.
I8 ecken_von(I8 r, I8 ecken[5]) {
  // ecken[0] stays unused, which is why the array has five places. Columns holding 0 are passed
  // over, so a triangle gives 3.
  I8 n = 0;
  for (int c = 7; c <= 10; ++c)
    if (E_FELD.I(r, c) > 0) ecken[++n] = E_FELD.I(r, c);
  return n;
}

// The position in the point list punkte[1..n] of the polygon's i-th point
// taken counter-clockwise: a load polygon may be typed either way round,
// and a mirror or a point edit turns its sense, while the sharing out goes
// round counter-clockwise like the mesh elements.
struct Umlauf {
  // The sum is twice the signed area, negative for a clockwise polygon. (0,0), (0,1), (1,1), (1,0)
  // gives -2, so umgekehrt is set and positions 1, 2, 3, 4 are taken as 4, 3, 2, 1. The point list
  // itself is not changed.
  I8 n;
  bool umgekehrt;
  Umlauf(const double* px, const double* py, const I8* punkte, I8 n) : n(n), umgekehrt(false) {
    double f = 0;
    for (I8 i = 1; i <= n; ++i) {
      const I8 a = punkte[i], b = punkte[i == n ? 1 : i + 1];
      f += px[a] * py[b] - px[b] * py[a];
    }
    umgekehrt = f < 0.0;
  }
  I8 operator()(I8 i) const { return umgekehrt ? n + 1 - i : i; }
};

// x moved to the grid g, halves away from zero.
double raster(double x, double g) { return g * std::round(x / g); }

// The fill style of the converted areas, put back when the conversion ends.
struct Fuellung {
  // These initialisers run before the constructor's body and so catch the old style; the
  // destructor restores it on every way out of FLLAST3.
  gint stil = GKS_ATTRIBUTE.fuellstil, index = GKS_ATTRIBUTE.fuellindex, farbe = GKS_ATTRIBUTE.fuellfarbe;
  Fuellung() {
    GSFAIS(4);
    GSFASI(5);
  }
  ~Fuellung() {
    GSFAIS(stil);
    GSFASI(index);
    GSFACI(farbe);
  }
  static void flaeche(I8 lastfall, I8 n, const double* x, const double* y) {
    // The colour follows the load case, case 1 having colour 2, and stays at 960 for high numbers.
    // It is put back only by the destructor, so a Fuellung must be alive around the call.
    GSFACI(std::min<I8>(lastfall + 1, 960));
    GFA(n, x, y);
  }
};

}  // namespace

namespace kfe {

// Grows with each load that finds no element and is not emptied by reporting it.
std::vector<LastOhneElement> lasten_ohne_element;

// art 1 is listed as "Einzellast", any other value as "Linienlast"; LINLAST passes 2.
void last_ohne_element(std::int64_t art, std::int64_t lastfall, double x, double y, double wert) {
  lasten_ohne_element.push_back({art, lastfall, x, y, wert});
}

namespace {
// One line of the list: "Linienlast LF 4: 1.000 bei x=-0.750 y=0.000".
std::string zeile_von(const LastOhneElement& l) {
  char z[160];
  std::snprintf(z, sizeof z, "%s LF %lld: %.3f bei x=%.3f y=%.3f", l.art == 1 ? "Einzellast" : "Linienlast",
                static_cast<long long>(l.lastfall), l.wert, l.x, l.y);
  return z;
}
}  // namespace

std::string lasten_ohne_element_text() {
  if (lasten_ohne_element.empty()) return {};
  // The message box holds 256 characters: as many lines as fit, then the
  // number of the others (the error file has them all).
  constexpr std::size_t kBox = 256, kRest = 34;
  std::string t = kbase::L1("Lasten über keinem Element, nicht berechnet:");
  std::size_t k = 0;
  for (; k < lasten_ohne_element.size(); ++k) {
    const std::string z = "\n" + zeile_von(lasten_ohne_element[k]);
    // The last entry needs no closing line after it and may use the full 256 characters; the
    // earlier ones must stop at 222. When the loop breaks, k is the number of entries shown.
    const bool letzte = k + 1 == lasten_ohne_element.size();
    if (t.size() + z.size() > (letzte ? kBox : kBox - kRest)) break;
    t += z;
  }
  if (k < lasten_ohne_element.size())
    t += "\n... und " + std::to_string(lasten_ohne_element.size() - k) + " weitere (Fehlerdatei)";
  return t;
}

// True means that no load was left over. Otherwise the error file gets the full list and the box
// the shortened text.
bool lasten_ohne_element_melden() {
  if (lasten_ohne_element.empty()) return true;
  GKSERR(kbase::L1("Lasten über keinem Element, nicht berechnet:"));
  for (const auto& l : lasten_ohne_element) GKSERR(zeile_von(l));
  const std::string t = lasten_ohne_element_text();
  W_FEHLER_BOX(t.data(), static_cast<int>(t.size()));
  return false;
}

}  // namespace kfe

// Replaces the line load between points p1 and p2, running linearly from q1 to q2, by single
// forces at the middles of equal pieces. As the load is linear, its value at the middle times the
// piece length is exact for each piece. Length 2, spacing 0.5, q1 = 0, q2 = 4 gives four forces
// 0.25, 0.75, 1.25, 1.75, together 4, the same as mean load times length.
int LINLAST(const double* px, const double* py, const std::int64_t& p1, const std::int64_t& p2, const double& q1,
            const double& q2, const double& fang, const std::int64_t& fhg, const std::int64_t& lastfall,
            const std::int64_t& einheit_lasten, const std::int64_t& arbeit) {
  const double x1 = px[p1], y1 = py[p1], x2 = px[p2], y2 = py[p2];
  const double l = std::hypot(x2 - x1, y2 - y1);
  // The length is a divisor below, so a line whose ends practically coincide is refused.
  if (l < 1e-5) {
    OUT24("FEHLER in LINLAST");
    return 1;
  }
  // Rounded to the nearest count, so the pieces only come near the set spacing; a short line still
  // gets one piece.
  const I8 n = std::max<I8>(1, std::llround(l / FE_GLOBALS.FE_LINIENLAST_ABSTAND));
  const double dx = (x2 - x1) / static_cast<double>(n), dy = (y2 - y1) / static_cast<double>(n);
  double ax = x1, ay = y1;
  for (I8 k = 1; k <= n; ++k) {
    const double bx = ax + dx, by = ay + dy;
    const double mx = (ax + bx) / 2.0, my = (ay + by) / 2.0;
    ax = bx, ay = by;
    const double kraft = (q1 + (q2 - q1) * std::hypot(mx - x1, my - y1) / l) * l / static_cast<double>(n);
    I8 keins = 0;
    if (EINZELLAST_IN_ELEMENT(px, py, mx, my, fang, fhg, lastfall, kraft, einheit_lasten, arbeit, keins) != 0) {
      OUT24("FEHLER in LINLAST");
      return 1;
    }
    // Not a failure: the piece is reported and listed with its own middle and force, and the
    // remaining pieces are still shared out. A line that runs partly beside the mesh thus gives
    // one entry per piece.
    if (keins == 1) {
      fehlertext(" Fehler bei Linienlast <LINLAST>");
      marke(x1, y1, 8);
      marke(x2, y2, 8);
      kfe::last_ohne_element(2, lastfall, mx, my, kraft);
    }
  }
  return 0;
}

// Gives the full load value to each mesh element whose corners are all marked as lying in the
// polygon; an element only partly covered gets nothing. marke is the caller's work array, used
// from 1 to npunkte, and its old content is cleared first.
int FLLAST(const double* px, const double* py, std::int64_t* marke, const std::int64_t* punkte,
           const std::int64_t& n, const std::int64_t& npunkte, const double& wert, const std::int64_t& lastfall,
           const std::int64_t& fhg, const std::int64_t& einheit_elementlasten, std::int64_t& zaehler,
           std::int64_t& neloads, const std::int64_t& typ, const double& fang) {
  std::vector<double> x, y;
  try {
    x.resize(static_cast<std::size_t>(n + 2));
    y.resize(static_cast<std::size_t>(n + 2));
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (FLLAST)"));
    return 1;
  }
  const Umlauf umlauf(px, py, punkte, n);
  for (I8 i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const I8 p = punkte[umlauf(i)];
    x[k] = px[p], y[k] = py[p];
  }
  // The first point is repeated behind the last, which closes the polygon.
  x[static_cast<std::size_t>(n + 1)] = x[1], y[static_cast<std::size_t>(n + 1)] = y[1];
  for (I8 j = 1; j <= npunkte; ++j) marke[j] = 0;
  I8 zahl = 0;
  FL_BEREICH(px, py, npunkte, x.data(), y.data(), n, marke, zahl, fang);
  I8 ordinal = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    // Counted before any element is skipped, as the number must be the element's place among all
    // mesh rows and not among the loaded ones.
    ++ordinal;
    I8 ecken[5];
    const I8 m = ecken_von(r, ecken);
    // A corner number above npunkte counts as not marked, which also keeps the index inside marke.
    if (!std::all_of(ecken + 1, ecken + m + 1, [&](I8 p) { return p <= npunkte && marke[p] == 1; })) continue;
    if (kfe::elementlast_schreiben(einheit_elementlasten, zaehler, ordinal, typ, lastfall, wert, fhg) != 0) {
      fehlertext("ERROR subroutine FLLAST");
      return 1;
    }
    ++neloads;
  }
  return 0;
}

// Intersects the load polygon with every mesh element. A fully covered element gets an element
// load, a partly covered one the resultant force of the common area, shared out by FETFLL. The
// outcome is in status: 0 done, 1 failed after a message.
void FLLAST3(const double* px, const double* py, const std::int64_t* punkte, const std::int64_t& n,
             const double& wert, const std::int64_t& lastfall, const std::int64_t& fhg,
             const std::int64_t& einheit_elementlasten, const std::int64_t& einheit_lasten, std::int64_t& zaehler,
             std::int64_t& neloads, const std::int64_t& typ, std::int64_t& status) {
  status = 0;
  const Fuellung fuellung;
  constexpr I8 kElementPlatz = 20;
  // The spare places are for points added to either polygon during the intersection; both
  // capacities are passed to FNOSCHNITT.
  const I8 last_platz = n + 20;
  std::vector<double> xa, ya, xe, ye;
  std::vector<I8> ma, me;
  kfe::GemeinsamesPolygon* g = nullptr;
  try {
    xa.resize(static_cast<std::size_t>(last_platz + 2));
    ya.resize(xa.size());
    ma.resize(xa.size());
    xe.resize(static_cast<std::size_t>(kElementPlatz + 2));
    ye.resize(xe.size());
    me.resize(xe.size());
    g = new kfe::GemeinsamesPolygon;
  } catch (const std::bad_alloc&) {
    OUT24(kbase::L1("Nicht genügend Kernspeicher für Ausgabe (FLLAST3)"));
    status = 1;
    return;
  }
  // Frees g, so it must be followed by a return at once; every failure below leaves through it,
  // and a new exit has to do the same.
  auto fehler = [&] {
    delete g;
    OUT24("ERROR subroutine FLLAST3");
    status = 1;
  };
  // Both polygons are moved to the same grid, a tenth of the tolerance, so that nearly equal
  // coordinates meet. With a tolerance of 0.001 the grid is 0.0001 and 1.23456 becomes 1.2346.
  const double e = FE_GLOBALS.FE_GENAUIGKEIT, raster_g = e / 10.0;
  const Umlauf umlauf(px, py, punkte, n);
  I8 ordinal = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    ++ordinal;
    // Count and coordinates are set afresh for each element, so nothing the intersection leaves in
    // the arrays reaches the next one.
    I8 na = n;
    for (I8 i = 1; i <= n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const I8 p = punkte[umlauf(i)];
      xa[k] = raster(px[p], raster_g), ya[k] = raster(py[p], raster_g);
    }
    I8 ecken[5];
    const I8 nk = ecken_von(r, ecken);
    // ne goes through the intersection; nk keeps the element's own corner count, which FETFLL
    // needs together with ecken.
    I8 ne = nk;
    for (I8 i = 1; i <= ne; ++i) {
      const auto k = static_cast<std::size_t>(i);
      xe[k] = raster(px[ecken[i]], raster_g), ye[k] = raster(py[ecken[i]], raster_g);
    }
    if (ne < 3) {
      OUT24("ERROR subroutine FLLAST3, npl2 < 3");
      return fehler();
    }
    // Place 0 gets the last point and place m + 1 the first, so each point has both neighbours
    // without a wrap of the index; the arrays are two places longer for this.
    auto schliessen = [](std::vector<double>& x, std::vector<double>& y, I8 m) {
      const auto k = static_cast<std::size_t>(m);
      x[k + 1] = x[1], y[k + 1] = y[1], x[0] = x[k], y[0] = y[k];
    };
    schliessen(xa, ya, na);
    schliessen(xe, ye, ne);
    I8 getrennt = 0;
    if (FNOSCHNITT(xa.data(), ya.data(), na, xe.data(), ye.data(), ne, e, getrennt, last_platz, kElementPlatz) != 0)
      return fehler();
    if (getrennt == 1) continue;
    // The same test with the roles exchanged: ma belongs to the load polygon's points, me to the
    // element's. GEMFL needs both.
    if (FGEMPKTA(xa.data(), ya.data(), na, xe.data(), ye.data(), ne, ma.data(), e) != 0 ||
        FGEMPKTA(xe.data(), ye.data(), ne, xa.data(), ya.data(), na, me.data(), e) != 0)
      return fehler();
    I8 ng = 0, zustand = 0;
    double flaeche = 0, sx = 0, sy = 0;
    if (GEMFL(xa.data(), ya.data(), na, xe.data(), ye.data(), ne, *g, ng, zustand, ma.data(), me.data(), flaeche, sx,
              sy) != 0)
      return fehler();
    // State 1 loads the element as a whole. Otherwise the common polygon counts only with at least
    // three points and an area above 0.0001, so that elements merely touched along an edge get no
    // force.
    if (zustand == 1) {
      if (kfe::elementlast_schreiben(einheit_elementlasten, zaehler, ordinal, typ, lastfall, wert, fhg) != 0)
        return fehler();
      ++neloads;
      Fuellung::flaeche(lastfall, ne + 1, &xe[1], &ye[1]);
    } else if (ng > 2 && flaeche > 0.0001) {
      Fuellung::flaeche(lastfall, ng + 1, &g->x[1], &g->y[1]);
      I8 s = 0;
      // The force is common area times load value, 0.25 * 4 = 1.0, acting at sx, sy. FETFLL gets
      // the unrounded coordinates and the element's row r, not its ordinal.
      FETFLL(nk, px, py, sx, sy, ecken, fhg, lastfall, flaeche * wert, r, einheit_lasten, 0, s);
      if (s != 0) return fehler();
    }
  }
  delete g;
}

int EIGENGEWICHT_SCHREIBEN(const std::int64_t& einheit) {
  const int u = static_cast<int>(einheit);
  if (kfe::slm::eigengewicht_kopf(u) != 0) return 1;
  const I8 art = FE_MODELL.FE_MODELLART;
  I8 ordinal = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.I(r, 1) != kTypNetz) continue;
    // Elements without self weight are counted too, otherwise the numbers of those after them
    // would shift.
    ++ordinal;
    if (FEDLES(r) != 0) return 1;
    const double wichte = FED_AKTUELL.daten[kfe::D_EIGENGEWICHT];
    if (wichte > 0.0 && kfe::slm::eigengewicht(u, art, ordinal, wichte) != 0) return 1;
  }
  return 0;
}

// anzahl is the number of all records in the work file, not of those for this key; each call goes
// through the whole file and writes only the records that carry schluessel.
int ELEMENTLASTEN_SCHREIBEN(const std::int64_t& anzahl, const std::int64_t& einheit_elementlasten,
                            const std::int64_t& einheit, const std::int64_t& schluessel) {
  const int u = static_cast<int>(einheit);
  const I8 art = FE_MODELL.FE_MODELLART;
  if (kfe::slm::elementlasten_kopf(u, art) != 0) return 1;
  for (I8 k = 1; k <= anzahl; ++k) {
    I8 key = 0, element = 0, typ = 0, lastfall = 0, fhg = 0;
    double wert = 0;
    // The records come from this run; one that cannot be read back would
    // leave the section shorter than the count in the group header.
    if (kfe::elementlast_lesen(einheit_elementlasten, k, key, element, typ, lastfall, wert, fhg) != 0) {
      GKSIERR("Lesefehler in el-last.da1, Satz", k);
      return 1;
    }
    if (key != schluessel) continue;
    // Only the membrane's line carries the direction fhg; the plate's has no place for it.
    const int s = art == kfe::slm::kScheibe ? kfe::slm::elementlast_scheibe(u, element, lastfall, fhg, wert)
                                            : kfe::slm::elementlast_platte(u, element, lastfall, wert);
    if (s != 0) return 1;
  }
  return 0;
}

int kfe::flaechenlast_verteilen(const double* px, const double* py, I8 lastfall, I8 fhg, I8 typ, double fang, I8 str,
                                I8& zaehler, I8& neloads) {
  const auto& a = FEP_AKTUELL;
  const I8 n = a.anzahl;
  std::vector<double> x(static_cast<std::size_t>(n + 2)), y(x.size());
  for (I8 i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i), p = static_cast<std::size_t>(a.p[k]);
    x[k] = px[p], y[k] = py[p];
  }
  // Every pair is compared, not just neighbours, so a polygon that repeats its first point at the
  // end is refused as well. The limit is a distance of 0.001: points 0.0005 apart give 2.5e-7 and
  // are turned down. This comes before anything is written.
  for (I8 i = 1; i <= n; ++i)
    for (I8 j = i + 1; j <= n; ++j) {
      const auto s = static_cast<std::size_t>(i), t = static_cast<std::size_t>(j);
      const double dx = x[s] - x[t], dy = y[s] - y[t];
      if (dx * dx + dy * dy < 1e-6) {
        OUT24(kbase::trim_right(kdialog::text_nr(6827, kbase::L1("doppelte Punkte sind nicht erlaubt, Flächenlasten"))));
        return 1;
      }
    }
  const I8 el = FE_ARBEITSDATEIEN_t::einheit_elementlasten;
  // Art 3 is shared out by common area, every other kind by element corners.
  if (a.art == 3) {
    I8 status = 0;
    FLLAST3(px, py, a.p.data(), n, a.wert1, lastfall, fhg, el, FE_ARBEITSDATEIEN_t::einheit_lasten, zaehler, neloads,
            typ, status);
    if (status != 0) {
      // The load polygon that could not be shared out, on the screen.
      x[static_cast<std::size_t>(n + 1)] = x[1], y[static_cast<std::size_t>(n + 1)] = y[1];
      GSPLCI(7);
      GPL(n + 1, &x[1], &y[1]);
      GPM(n, &x[1], &y[1]);
      return 1;
    }
  } else {
    const I8 npunkte = P_FELD.anzahl;
    std::vector<I8> marke(static_cast<std::size_t>(npunkte + 1));
    if (FLLAST(px, py, marke.data(), a.p.data(), n, npunkte, a.wert1, lastfall, fhg, el, zaehler, neloads, typ,
               fang) != 0)
      return 1;
  }
  // The load's head and coordinates are written only after the sharing out succeeded, with the
  // same value for each point and the points in their typed order, not turned counter-clockwise.
  // If the head fails, the coordinates are not written.
  const std::vector<double> w(static_cast<std::size_t>(n), a.wert1);
  return kfe::str::last_kopf(static_cast<int>(str), a.art, n, lastfall, fhg, w.data(), n) != 0 ||
                 LASTKOORDINATEN_SCHREIBEN(str, n, x.data(), y.data()) != 0
             ? 1
             : 0;
}
