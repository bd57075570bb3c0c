#include "fe/modell/lager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/transformieren.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "plans/check.h"

FEL_AKTUELL_t FEL_AKTUELL;

namespace {

using I8 = std::int64_t;
constexpr I8 kTypLager = 320, kTypNetz = 310;

// Values remembered for the run: the spring stiffnesses of the three plate
// directions, the spring angle, the two membrane answers, the hinge answer.
double federn[3] = {1000.0, 1000.0, 1000.0};
double federwinkel = 0.0;
I8 scheibe_antwort[2] = {2, 2};
I8 gelenk_antwort = 1;

void fehlertext(std::string_view t) {
  OUT24(t);
  GKSERR(t);
}

// A caught point; 1 when cancelled.
int knoten(I8 nr, std::string_view text, double& x, double& y, I8& p, double x0, double y0, I8 echo) {
  p = 0;
  return BSFANG(kzeichnen::txt(nr, text), x, y, p, x0, y0, echo);
}

// A caught FE node ("Das war kein FE-Knoten!" and again for any other
// point); 1 when cancelled.
int fe_knoten(I8 nr, std::string_view text, double& x, double& y, I8& p, double x0, double y0, I8 echo) {
  for (;;) {
    if (knoten(nr, text, x, y, p, x0, y0, echo) != 0) return 1;
    if (kfe::ist_fe_knoten(p)) return 0;
    kzeichnen::fehler(7068, "Das war kein FE-Knoten!");
  }
}

// Stores the current record as a new row and draws it; 1 on failure.
int ablegen() {
  I8 n = 0;
  if (FELEIN(n) != 0) return 1;
  return FELAUS(n);
}

// Lines between two FE nodes until a prompt is cancelled (0) or a store
// fails (1); the end node asked again while it lies on the start node when
// `mindestlaenge`; the end node becomes the next locator start.
int linien(bool mindestlaenge, I8 echo) {
  auto& a = FEL_AKTUELL;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  INILOC(x0, y0);
  for (;;) {
    I8 p1 = 0, p2 = 0;
    if (fe_knoten(7069, "Anfangsknoten", x, y, p1, x0, y0, 1) != 0) return 0;
    x0 = x, y0 = y;
    double xe = 0, ye = 0;
    do {
      if (fe_knoten(7070, "Endknoten", xe, ye, p2, x0, y0, echo) != 0) return 0;
    } while (mindestlaenge && (xe - x) * (xe - x) + (ye - y) * (ye - y) < 1e-6);
    a.art = 2;
    a.p1 = p1, a.p2 = p2;
    a.x1 = x, a.y1 = y, a.x2 = xe, a.y2 = ye;
    if (ablegen() != 0) return 1;
    x0 = xe, y0 = ye;
    SET_INILOC(x0, y0);
  }
}

// One plate direction: "frei" 0.0, "fest" -1.0, "elastisch" the spring
// stiffness asked. 1 when cancelled.
int richtung(I8 titel_nr, std::string_view titel, I8& antwort, I8 feder_nr, std::string_view feder, double& gemerkt,
             double& wert) {
  if (kzeichnen::wahl(titel_nr, titel, {{7054, "frei"}, {7055, "fest"}, {7056, "elastisch"}}, antwort) != 0)
    return 1;
  if (antwort == 1) {
    wert = 0.0;
  } else if (antwort == 2) {
    wert = -1.0;
  } else {
    double k = gemerkt;
    if (kzeichnen::zahl(feder_nr, feder, k, 0.0, 1e30, 1) != 0) return 1;
    gemerkt = k;
    wert = k;
  }
  return 0;
}

}  // namespace

namespace kfe {

bool ist_fe_knoten(I8 p) {
  if (p <= 0) return false;
  I8 anzahl = 0;
  PTEST(p, anzahl, 0, kTypNetz);
  return anzahl > 0;
}

int lager_zeile_speichern(I8& n, I8 typ) {
  auto& a = FEL_AKTUELL;
  n = 0;
  I8 zeile = 0;
  if (ELEMPLATZ(zeile) != 0) return 1;
  const bool linie = a.art == 2 || a.art == 4;
  if (PKTEIN(a.p1, a.x1, a.y1) != 0) return 1;
  if (linie) {
    if (PKTEIN(a.p2, a.x2, a.y2) != 0) {
      PKTLOE(a.p1);
      return 1;
    }
  } else {
    a.p2 = 0;
  }
  kzeichnen::zeile_stempeln(zeile, kTypLager);
  E_FELD.I(zeile, 1) = typ;
  E_FELD.I(zeile, 7) = a.p1;
  E_FELD.I(zeile, 8) = a.p2;
  for (int i = 1; i <= 3; ++i) E_FELD.I(zeile, 8 + i) = a.wort[static_cast<std::size_t>(i)];
  E_FELD.R(zeile, 1) = a.real1;
  E_FELD.R(zeile, 2) = a.real2;
  n = zeile;
  fe_stempel_erneuern();
  return 0;
}

int lager_zeile_loeschen(I8 n, std::string_view meldung) {
  if (n <= 0) {
    fehlertext(meldung);
    return 1;
  }
  const I8 p1 = E_FELD.I(n, 7), p2 = E_FELD.I(n, 8);
  if (p1 > 0) PKTLOE(p1);
  if (p2 > 0) PKTLOE(p2);
  ELEMFREI(n);
  fe_stempel_erneuern();
  return 0;
}

}  // namespace kfe

int FELEIN(std::int64_t& n) {
  auto& a = FEL_AKTUELL;
  if (n > 0) {
    if (!E_FELD.in_use_range(n) || E_FELD.typ(n) != kTypLager) return 0;
    for (int i = 1; i <= 3; ++i) E_FELD.I(n, 8 + i) = a.wort[static_cast<std::size_t>(i)];
    E_FELD.R(n, 1) = a.real1;
    return 0;
  }
  return kfe::lager_zeile_speichern(n, kTypLager);
}

int FELLES(const std::int64_t& n) {
  auto& a = FEL_AKTUELL;
  if (n <= 0) return 1;
  a.art = 1;
  a.p1 = E_FELD.I(n, 7);
  a.p2 = E_FELD.I(n, 8);
  if (a.p1 > 0 && PKTLES(a.p1, a.x1, a.y1) != 0) return 1;
  if (a.p2 > 0) {
    if (PKTLES(a.p2, a.x2, a.y2) != 0) return 1;
    a.art = 2;
  }
  for (int i = 1; i <= 3; ++i) a.wort[static_cast<std::size_t>(i)] = E_FELD.I(n, 8 + i);
  a.real1 = E_FELD.R(n, 1);
  a.real2 = E_FELD.R(n, 2);
  return 0;
}

int FELLOE(const std::int64_t& n) { return kfe::lager_zeile_loeschen(n, "Fehler in felloe"); }

int FEL_ADDIEREN_PLATTE() {
  if (FE_NUR_MODUS(0) != 0) return 1;
  return FEL_ADDIEREN() == 1 ? 1 : 0;
}

int FEL_ADDIEREN_SCHEIBE() {
  if (FE_NUR_MODUS(1) != 0) return 1;
  return FEL_ADDIEREN() == 1 ? 1 : 0;
}

int FEL_ADDIEREN() {
  if (CHECK(1) != 0 || FE_SICHTBAR() != 0) return 1;
  if (FE_MODELL.FE_MODELLART == -1 && FE_WAS_RECHNEN() != 0) return 1;
  auto& a = FEL_AKTUELL;
  auto& g = FE_GLOBALS;
  a.p1 = a.p2 = 0;
  I8 art = a.art == 2 ? 2 : 1;
  if (kzeichnen::wahl(7050, "Plattenlager addieren", {{7051, "einzeln"}, {7052, "Linie"}}, art) != 0) return 0;
  if (art != 1 && art != 2) return 0;
  a.art = art;
  const bool linie = art == 2;
  double w[3] = {0.0, 0.0, 0.0};
  if (FE_MODELL.FE_MODELLART == 0) {
    if (richtung(7053, "Vertikale Lagerverschiebung", g.lager_verschiebung, linie ? 7058 : 7057,
                 linie ? "Federsteifigkeit (kN/m²)" : "Federsteifigkeit (kN/m)", federn[0], w[0]) != 0)
      return 0;
    if (richtung(7059, "Lagerverdrehung um die x-Achse", g.lager_drehung_x, linie ? 7061 : 7060,
                 linie ? "Drehfedersteifigkeit (kNm/m/rad)" : "Drehfedersteifigkeit (kNm/rad)", federn[1], w[1]) != 0)
      return 0;
    if (richtung(7062, "Lagerverdrehung um die y-Achse", g.lager_drehung_y, linie ? 7061 : 7060,
                 linie ? "Drehfedersteifigkeit (kNm/m/rad)" : "Drehfedersteifigkeit (kNm/rad)", federn[2], w[2]) != 0)
      return 0;
  } else if (FE_MODELL.FE_MODELLART == 1) {
    for (int i = 0; i < 2; ++i) {
      if (kzeichnen::wahl(i == 0 ? 7063 : 7064, i == 0 ? "Horizontalverschiebung" : "Vertikalverschiebung",
                          {{7054, "frei"}, {7055, "fest"}}, scheibe_antwort[i]) != 0)
        return 0;
      w[i] = scheibe_antwort[i] == 2 ? -1.0 : 0.0;
    }
  } else {
    return 1;
  }
  // A spring of stiffness 0 holds nothing: it counts as free here.
  if (w[0] == 0.0 && w[1] == 0.0 && w[2] == 0.0) {
    kzeichnen::fehler(7065, "Irgend etwas muss fest sein!");
    return 1;
  }
  for (int i = 1; i <= 3; ++i) a.setzen(i, w[i - 1]);
  a.real1 = 0.0;
  a.real2 = 1.0;
  a.p1 = a.p2 = 0;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  if (!linie) {
    // The angle turns springs only: asked when the support has one.
    if (w[0] > 0.0 || w[1] > 0.0 || w[2] > 0.0) {
      double t = federwinkel;
      if (kzeichnen::zahl(7066, "Winkel der Feder zur x-Achse (°)", t, -361.0, 361.0, 1) != 0) return 0;
      federwinkel = t;
      a.real1 = t;
    }
    INILOC(x0, y0);
    for (;;) {
      I8 p = 0;
      if (fe_knoten(7067, "Lagerknoten", x, y, p, x0, y0, 1) != 0) return 0;
      x0 = x, y0 = y;
      a.art = 1;
      a.p1 = p;
      a.p2 = 0;
      a.x1 = x, a.y1 = y;
      if (ablegen() != 0) return 1;
    }
  }
  return linien(true, 4);
}

int FE_GELENK_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  if (FE_MODELL.FE_MODELLART == -1 && FE_WAS_RECHNEN() != 0) return 1;
  auto& a = FEL_AKTUELL;
  a.p1 = a.p2 = 0;
  if (FE_MODELL.FE_MODELLART != 0) return 0;
  I8 art = a.art == 2 ? 2 : 1;
  if (kzeichnen::wahl(7081, "Platte Gelenk", {{7082, "Einzelgelenk"}, {7083, "Gelenklinie"}}, art) != 0) return 0;
  if (art != 1 && art != 2) return 0;
  if (kzeichnen::wahl(7084, "Gelenke", {{7085, "Moment M = 0"}, {7086, "Querkraft V = 0"}, {7087, "alles frei"}},
                      gelenk_antwort) != 0)
    return 0;
  const double code = (art == 2 ? -1.0 : -4.0) - static_cast<double>(gelenk_antwort);
  a.setzen(1, code);
  a.wort[2] = a.wort[3] = 0;
  a.real1 = 0.0;
  a.real2 = 1.0;
  double x0 = 0, y0 = 0, x = 0, y = 0;
  INILOC(x0, y0);
  if (art == 1) {
    for (;;) {
      I8 p = 0;
      if (fe_knoten(7088, "Knoten", x, y, p, x0, y0, 1) != 0) return 0;
      I8 zeile = 0;
      for (;;) {
        I8 typ = 0, pickid = 0, obj = 0, grp = 0;
        if (BSPICK(kzeichnen::txt(7089, "Element picken"), zeile, typ, pickid, obj, grp) != 0) return 0;
        if (typ == kTypNetz) break;
        kzeichnen::fehler(7090, "Bitte nur Platten-Element picken!");
      }
      I8 warnung = 0;
      const I8 form = FED_FORM(zeile);
      const int st = form == 1 ? FECHK_A3(zeile) : form == 2 ? FECHK_A4(zeile, warnung) : 0;
      if (st != 0) {
        kzeichnen::fehler(7071, "Fehler: Elementfläche null");
        return 1;
      }
      int spalte = 0;
      for (int c = 7; c <= 10 && spalte == 0; ++c)
        if (E_FELD.I(zeile, c) > 0 && E_FELD.I(zeile, c) == p) spalte = c;
      if (spalte == 0) {
        kzeichnen::fehler(7091, "Der Knoten gehört nicht zu einem PE-Element");
        return 1;
      }
      a.art = 1;
      a.wort[2] = zeile;
      a.wort[3] = spalte;
      a.p1 = p, a.p2 = 0;
      a.x1 = x, a.y1 = y, a.x2 = a.y2 = 0.0;
      if (ablegen() != 0) return 1;
      x0 = x, y0 = y;
      SET_INILOC(x0, y0);
    }
  }
  return linien(false, 1);
}

void PL_INIT() {
  auto& g = FE_GLOBALS;
  g.lager_verschiebung = 2;
  g.lager_drehung_x = g.lager_drehung_y = 1;
  g.zf_lager = 1.0;
  FEL_AKTUELL = {};
}

namespace kfe {
namespace {

int les(I8& n) { return FELLES(n); }
int aus(I8& n) { return FELAUS(n); }
int loe(I8& n) { return FELLOE(n); }

// What the copy at (x, y) (the image's place) could not carry over.
void nicht_kopiert(std::string_view was, double x, double y, std::string_view grund) {
  kzeichnen::nicht_kopiert(kbase::L1(std::string(was) + " bei x=" + kzeichnen::zahltext(x, 3) +
                                     " y=" + kzeichnen::zahltext(y, 3) + ": " + std::string(grund)));
}

constexpr double kLage = 1e-5;

bool gleich(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kLage && std::fabs(y1 - y2) < kLage;
}

// The support rows that are mapped with the one at hand: in a copy the
// selected ones (their sources, as they stand), in place the ones on the
// moved points (some of them followed already).
bool mit_abgebildet(I8 r, bool vor_ort) {
  if (!E_FELD.in_use_range(r) || E_FELD.typ(r) != kTypLager) return false;
  if (std::bit_cast<double>(E_FELD.I(r, 9)) < -1.01) return false;  // a hinge
  return vor_ort ? kdb::markiert(r) : E_FELD.I(r, 6) > 0 && kdb::selektiert(r);
}

// The places of a support row: one point, or the two ends of its line.
struct Orte {
  int n = 0;
  double x[2]{}, y[2]{};
};

Orte orte(I8 r) {
  Orte o;
  for (int c = 7; c <= 8; ++c) {
    const I8 p = E_FELD.I(r, c);
    if (p > 0 && PKTLES(p, o.x[o.n], o.y[o.n]) == 0) ++o.n;
  }
  return o;
}

// Whether support r stands on (x, y): a single support there, a line
// support through it.
bool steht_auf(const Orte& o, double x, double y) {
  if (o.n == 1) return gleich(o.x[0], o.y[0], x, y);
  if (o.n != 2) return false;
  const double dx = o.x[1] - o.x[0], dy = o.y[1] - o.y[0], l2 = dx * dx + dy * dy;
  if (l2 < kLage * kLage) return gleich(o.x[0], o.y[0], x, y);
  const double t = std::clamp(((x - o.x[0]) * dx + (y - o.y[0]) * dy) / l2, 0.0, 1.0);
  return gleich(o.x[0] + t * dx, o.y[0] + t * dy, x, y);
}

// A membrane node at (x, y) and the supports mapped with row `selbst` that
// stand on it: together they hold x and y (a pin, whose image is a pin);
// one of them holds both alone; the first single support there; the first
// line support there.
struct Knoten {
  bool beide = false, einer_beide = false;
  I8 einzeln = 0, linie = 0;
};

Knoten knoten_an(double x, double y, bool vor_ort) {
  Knoten k;
  bool fest[2] = {false, false};
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (!mit_abgebildet(r, vor_ort)) continue;
    const Orte o = orte(r);
    if (!steht_auf(o, x, y)) continue;
    const bool fx = std::bit_cast<double>(E_FELD.I(r, 9)) == -1.0, fy = std::bit_cast<double>(E_FELD.I(r, 10)) == -1.0;
    fest[0] = fest[0] || fx, fest[1] = fest[1] || fy;
    k.einer_beide = k.einer_beide || (fx && fy);
    if (o.n == 1 && k.einzeln == 0) k.einzeln = r;
    if (o.n == 2 && k.linie == 0) k.linie = r;
  }
  k.beide = fest[0] && fest[1];
  return k;
}

// The image of a support's directions, worked out on its record a as read
// (its places as they stand: the source's in a copy, the image's in place).
struct Lagerbild {
  bool bleibt = true;     // the support still holds something
  std::string_view grund; // what was dropped, said; empty: nothing
  std::vector<std::pair<double, double>> gelenke;  // pins to be added there
};

// The directions of a support turned or mirrored with its points. A plate
// support holds w (value 1, which no map in the plan changes) and the
// rotations about x and y (values 2 and 3), a membrane support the
// displacements in x and y (values 1 and 2). "fest" (-1.0) holds the plan's
// axis. The springs of a single support act about the axis at its spring
// angle (value 2) and about the one across it (value 3): the angle turns or
// mirrors as an axis. Those of a line support act about the line and across
// it, so they follow its points. When the fixed axis changes between x and
// y, the other value goes with it to the other column; a single support's
// spring then keeps its axis by the angle turned by 90 degrees.
//
// A fixed axis that comes to lie between x and y has no value to hold it
// alone. Along a line support with w fixed the rotation about the axis
// across the line is held by w already, and fixing the rotation about the
// line (its clamping) is fixing both: the former is dropped without loss,
// the latter becomes both rotations fixed, which any map keeps. Otherwise
// the rotation or displacement at the oblique axis is dropped and said;
// a membrane support whose node is held both ways by it and the others
// mapped with it becomes a pin (a line support, which cannot, is dropped,
// and its ends so held get one pin each, where no single support stands).
Lagerbild richtungen_abbilden(I8 row, FEL_AKTUELL_t& a, const kzeichnen::Abbildung& b, bool scheibe, bool vor_ort) {
  Lagerbild e;
  const bool linie = a.art == 2;
  const bool federn = a.wert(1) > 0.0 || a.wert(2) > 0.0 || (!scheibe && a.wert(3) > 0.0);
  if (federn && !linie) a.real1 = b.achse(a.real1);
  const int i = scheibe ? 1 : 2, j = i + 1;
  const bool fi = a.wert(i) == -1.0, fj = a.wert(j) == -1.0;
  if (scheibe && linie && !fi && !fj && a.wert(i) != a.wert(j)) {
    // A membrane's line springs act in the plan's x and y (unlike a
    // plate's, which follow the line): they change places with the axes,
    // and cannot be held at an oblique one (equal springs are the same
    // in every direction).
    double ex = 1.0, ey = 0.0;
    b.vektor(ex, ey);
    if (ex == 0.0) {
      std::swap(a.wort[static_cast<std::size_t>(i)], a.wort[static_cast<std::size_t>(j)]);
    } else if (ey != 0.0) {
      e.grund = "Feder in schräger Richtung";
      e.bleibt = false;
    }
    return e;
  }
  if (fi == fj) return e;
  const int f = fi ? i : j, g = fi ? j : i;  // the fixed value and the other
  double ex = fi ? 1.0 : 0.0, ey = fi ? 0.0 : 1.0;
  b.vektor(ex, ey);
  const bool bleibt = fi ? ey == 0.0 : ex == 0.0, tauschen = fi ? ex == 0.0 : ey == 0.0;
  if (bleibt) return e;
  const double anderer = a.wert(g);
  if (tauschen && (anderer <= 0.0 || scheibe || !linie)) {
    if (anderer > 0.0 && !linie) a.real1 = kzeichnen::achse_gedreht(a.real1, 90.0);
    std::swap(a.wort[static_cast<std::size_t>(i)], a.wort[static_cast<std::size_t>(j)]);
    return e;
  }
  if (!scheibe && linie && a.wert(1) == -1.0) {
    // The fixed axis across the line (at right angles to it): w holds it.
    // Both taken in the image (the line stands there already in place).
    double tx = a.x2 - a.x1, ty = a.y2 - a.y1;
    if (!vor_ort) b.vektor(tx, ty);
    const double l = std::hypot(tx, ty);
    const bool quer = l > 0.0 && std::fabs(tx * ex + ty * ey) < 1e-9 * l;
    if (quer) {
      a.setzen(f, 0.0);
    } else {
      a.setzen(i, -1.0), a.setzen(j, -1.0);
    }
    return e;
  }
  if (!scheibe) {
    e.grund = tauschen ? "Verdrehung fest neben Drehfeder um die andere Achse" : "Verdrehung fest um schräge Achse";
    a.setzen(f, 0.0);
    e.bleibt = a.wert(1) != 0.0 || a.wert(2) != 0.0 || a.wert(3) != 0.0;
    return e;
  }
  // A membrane support at an oblique axis.
  if (!linie) {
    if (knoten_an(a.x1, a.y1, vor_ort).beide) {
      a.setzen(1, -1.0), a.setzen(2, -1.0);
      return e;
    }
    // A spring in the other direction stays, its axis turned with it.
    e.grund = "Verschiebung fest in schräger Richtung";
    a.setzen(f, 0.0);
    e.bleibt = anderer > 0.0;
    return e;
  }
  e.grund = anderer > 0.0 ? "Verschiebung fest und Feder in schräger Richtung" : "Verschiebung fest in schräger Richtung";
  e.bleibt = false;
  const auto enden = {std::pair{a.x1, a.y1}, std::pair{a.x2, a.y2}};
  for (const auto& [x, y] : enden) {
    const Knoten k = knoten_an(x, y, vor_ort);
    if (!k.beide || k.einer_beide) continue;
    if (k.einzeln != 0) continue;  // it becomes the pin itself
    if (k.linie == row) e.gelenke.emplace_back(x, y);
  }
  // In place this line goes before the single supports on it have
  // followed: those it holds both ways with them become pins now.
  if (vor_ort)
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (r == row || !mit_abgebildet(r, true)) continue;
      const Orte o = orte(r);
      if (o.n != 1 || !steht_auf(orte(row), o.x[0], o.y[0]) || !knoten_an(o.x[0], o.y[0], true).beide) continue;
      E_FELD.I(r, 9) = std::bit_cast<I8>(-1.0);
      E_FELD.I(r, 10) = std::bit_cast<I8>(-1.0);
    }
  return e;
}

// A pin (both displacements of a membrane held) at (x, y) with the
// attributes of row quelle, drawn; 1 on failure.
int gelenklager(I8 quelle, double x, double y) {
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 1;
  a.x1 = x, a.y1 = y;
  a.setzen(1, -1.0), a.setzen(2, -1.0), a.setzen(3, 0.0);
  a.real2 = 1.0;
  I8 n = 0;
  if (FELEIN(n) != 0) return 1;
  kzeichnen::attribute_uebernehmen(quelle, n);
  return FELAUS(n);
}

// The mesh element of a copied single hinge: the one whose corners are the
// images of the source element's corners and that holds the copy's node
// p, the newest first (a copy on top of its source belongs to the copied
// element); its row and the column that holds p, row 0 when there is none.
std::pair<I8, I8> bild_element(I8 quelle, I8 p, const kzeichnen::Abbildung& b) {
  if (!E_FELD.in_use_range(quelle) || E_FELD.typ(quelle) != kTypNetz || FEDLES(quelle) != 0) return {0, 0};
  auto& e = FED_AKTUELL;
  const int ecken = e.form == 2 ? 4 : 3;
  b.punkte(ecken, &e.x[1], &e.y[1]);
  auto bildecke = [&](I8 q) {
    double x = 0, y = 0;
    if (q <= 0 || PKTLES(q, x, y) != 0) return false;
    for (int k = 1; k <= ecken; ++k)
      if (std::fabs(x - e.x[std::size_t(k)]) < 1e-5 && std::fabs(y - e.y[std::size_t(k)]) < 1e-5) return true;
    return false;
  };
  for (I8 r = E_FELD.anzahl; r >= 1; --r) {
    if (E_FELD.typ(r) != kTypNetz || (E_FELD.I(r, 10) > 0 ? 4 : 3) != ecken) continue;
    I8 spalte = 0;
    bool alle = true;
    for (int c = 7; c < 7 + ecken && alle; ++c) {
      if (E_FELD.I(r, c) == p) spalte = c;
      alle = bildecke(E_FELD.I(r, c));
    }
    if (alle && spalte > 0) return {r, spalte};
  }
  return {0, 0};
}

// A copy: both points moved, the directions turned or mirrored with them
// (what cannot be held is not copied and is said, at the copy's place). A
// copied single hinge belongs to the mesh element at the image of its
// source's element, which must be there (copied before it in the same
// pass, or standing there).
int kopieren(I8 row, const kzeichnen::Abbildung& b) {
  if (FELLES(row) != 0) return 1;
  auto& a = FEL_AKTUELL;
  double x = a.x1, y = a.y1;
  b.punkt(x, y);
  const bool gelenk = a.wert(1) < -1.01;
  Lagerbild e;
  if (!gelenk && b.art != kzeichnen::Abbildung::schieben)
    e = richtungen_abbilden(row, a, b, FE_MODELL.FE_MODELLART == 1, false);
  if (!e.grund.empty()) nicht_kopiert(a.art == 2 ? "Linienlager" : "Lager", x, y, e.grund);
  for (auto& [gx, gy] : e.gelenke) b.punkt(gx, gy);
  if (!e.bleibt) {
    for (const auto& [gx, gy] : e.gelenke)
      if (gelenklager(row, gx, gy) != 0) return 1;
    return e.gelenke.empty() ? 3 : 0;
  }
  const I8 element = a.wort[2];
  b.punkt(a.x1, a.y1);
  if (a.art == 2) b.punkt(a.x2, a.y2);
  a.p1 = a.p2 = 0;
  I8 n = 0;
  if (FELEIN(n) != 0) return 1;
  if (gelenk && a.art == 1) {
    const auto [r, spalte] = bild_element(element, a.p1, b);
    if (r == 0) {
      FELLOE(n);
      nicht_kopiert("Einzelgelenk", x, y, "kein FE-Element am Bildort");
      return 3;
    }
    a.wort[2] = E_FELD.I(n, 10) = r;
    a.wort[3] = E_FELD.I(n, 11) = spalte;
  }
  kzeichnen::attribute_uebernehmen(row, n);
  if (FELAUS(n) != 0) return 1;
  for (const auto& [gx, gy] : e.gelenke)
    if (gelenklager(row, gx, gy) != 0) return 1;
  return 0;
}

// In place (the point edit turned or mirrored the support's points): the
// directions follow as a copy's would; a support that holds nothing more is
// removed. A single hinge keeps its element, whose corners may have changed
// their order: the column that holds its node is looked up again.
void vor_ort_abbilden(I8 row, const kzeichnen::Abbildung& b) {
  if (FELLES(row) != 0) return;
  auto& a = FEL_AKTUELL;
  if (a.wert(1) < -1.01) {
    const I8 element = a.wort[2];
    if (a.art == 1 && E_FELD.in_use_range(element) && E_FELD.typ(element) == kTypNetz)
      for (int c = 7; c <= 10; ++c)
        if (E_FELD.I(element, c) == a.p1) E_FELD.I(row, 11) = c;
    return;
  }
  const Lagerbild e = richtungen_abbilden(row, a, b, FE_MODELL.FE_MODELLART == 1, true);
  if (!e.grund.empty()) nicht_kopiert(a.art == 2 ? "Linienlager" : "Lager", a.x1, a.y1, e.grund);
  if (e.bleibt) {
    I8 n = row;
    FELEIN(n);
  }
  for (const auto& [gx, gy] : e.gelenke) gelenklager(row, gx, gy);
  if (!e.bleibt) LOEELEM(row, 1);
}

}  // namespace

void lager_anmelden() {
  PL_INIT();
  kdb::klasse_eintragen(32, {&les, &aus, &loe, nullptr});
  kzeichnen::kopierklasse_eintragen(kTypLager, &kopieren);
  kzeichnen::nachfuehrung_eintragen(kTypLager, &vor_ort_abbilden);
  FE_BEFEHLE[4].routine = &FEL_ADDIEREN_PLATTE;
  FE_BEFEHLE[42].routine = &FEL_ADDIEREN_SCHEIBE;
  FE_BEFEHLE[45].routine = &FE_GELENK_ADDIEREN;
}

}  // namespace kfe
