// The line commands of group 13: add, change, show, preset, check.
#include <bit>
#include <cmath>
#include <string>

#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/primitive.h"
#include "plans/check.h"

namespace kzeichnen {
LinienBefehle LINIEN_BEFEHLE;

// Picks until the element has the type (cancel: 1).
int pick_typ(std::int64_t nr, std::string_view prompt, std::int64_t typ, std::int64_t& row) {
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(nr, prompt), row, t, id, ob, gr) != 0) return 1;
    if (CHECK_TYP(typ, t) == 0) return 0;
  }
}

// A caught second point that is not the first (message nr, asked again).
int zweiter_punkt(std::int64_t nr, std::string_view prompt, std::int64_t p1, double x1, double y1, double& x,
                  double& y, std::int64_t& p, std::int64_t ident_nr, std::string_view ident) {
  for (;;) {
    if (BSFANG(txt(nr, prompt), x, y, p, x1, y1, 4) != 0) return 1;
    if (p != p1) return 0;
    fehler(ident_nr, ident);
  }
}
}  // namespace kzeichnen

using namespace kzeichnen;

namespace {

// Stores a line of a kind on caught points and draws it.
int speichern(std::int64_t art, std::int64_t p1, std::int64_t p2, double r1, double r2) {
  std::int64_t p[3] = {0, p1, p2};
  double x[8]{}, y[8]{};
  x[3] = r1;
  y[3] = r2;
  std::int64_t row = 0;
  if (LIEIN(art, row, p, x, y) != 0) return 1;
  LINIEN_VORBELEGUNG.art = art;
  std::int64_t q[3]{}, k = 0;
  if (LILES(row, q, x, y, k) != 0) return 1;
  return LIAUS(row, x, y);
}

// The offset that makes the line of direction d through L pass the
// perpendicular to the base direction b through P (left of b); false when
// they do not meet.
bool versatz(double px, double py, double bx, double by, double dx, double dy, double lx, double ly, double& v) {
  const double l = std::hypot(bx, by);
  if (l < 1e-30) return false;
  const double nx = -by / l, ny = bx / l;
  double sx = 0, sy = 0, t1 = 0, t2 = 0;
  if (V2SGEGE(lx, ly, lx + dx, ly + dy, px, py, px + nx, py + ny, sx, sy, t1, t2) != 0) return false;
  v = (sx - px) * nx + (sy - py) * ny;
  return true;
}

std::string werte_zeile(std::int64_t art, double r1, double r2) {
  std::string a, b;
  if (art == 3) {
    a = txt(903, "Radius:");
    b = txt(902, "Mindestwinkel:");
  } else if (art == 4) {
    a = txt(898, "Abstand:");
    b = txt(902, "Mindestwinkel:");
  } else {
    a = txt(898, "Abstand:");
    b = txt(910, "Winkel:");
  }
  return a + " " + zahltext(r1, 3) + "m " + b + " " + zahltext(r2 / kGradBogen, 1) + txt(0, "°");
}

}  // namespace

int LI_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  auto& v = LINIEN_BEFEHLE;
  if (wahl(100, "Linie addieren",
           {{95, "2_P+Loc"}, {96, "2_P+Ab+Wi"}, {97, "1_P+Loc"}, {98, "1_P+Ab+Wi"}, {99, "Block"}, {909, "KR_MR"},
            {908, "KR_MP"}},
           v.wahl) != 0)
    return 0;
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int64_t p1 = 0, p2 = 0;
  auto erster = [&](std::int64_t nr, std::string_view t) { return BSFANG(txt(nr, t), x1, y1, p1, x0, y0, 1); };
  auto zweiter = [&] {
    return zweiter_punkt(103, "Bezugspunkt 2", p1, x1, y1, x2, y2, p2, 29, "Punkte identisch");
  };
  double winkel = 0.0;
  switch (v.wahl) {
    case 1:
    case 2: {
      if (zahl(101, "Winkel der Linie zu P1-P2 (°)", winkel, -360, 360, 1) != 0) return 0;
      if (v.wahl == 2 && zahl(105, "Abstand zu P1-P2", v.abstand, -1e20, 1e20, 3) != 0) return 0;
      if (erster(102, "Bezugspunkt 1") != 0 || zweiter() != 0) return 0;
      const double w = winkel * kGradBogen;
      double r1 = v.abstand;
      if (v.wahl == 1) {
        double lx = 0, ly = 0;
        std::int64_t pl = 0;
        if (BSPKT(txt(104, "Linienpunkt"), lx, ly, pl, x2, y2, 4) != 0) return 0;
        const double bx = x2 - x1, by = y2 - y1;
        const double dx = std::cos(w) * bx - std::sin(w) * by, dy = std::sin(w) * bx + std::cos(w) * by;
        if (!versatz(x1, y1, bx, by, dx, dy, lx, ly, r1)) return 1;
      }
      return speichern(2, p1, p2, r1, w);
    }
    case 3:
    case 4: {
      if (zahl(106, "Globaler Winkel der Linie (°)", winkel, -720, 720, 1) != 0) return 0;
      if (v.wahl == 4 && zahl(105, "Abstand zu P1-P2", v.abstand, -1e20, 1e20, 3) != 0) return 0;
      if (erster(107, "Bezugspunkt") != 0) return 0;
      const double w = winkel * kGradBogen;
      double r1 = v.abstand;
      if (v.wahl == 3) {
        double lx = 0, ly = 0;
        std::int64_t pl = 0;
        if (BSPKT(txt(104, "Linienpunkt"), lx, ly, pl, x1, y1, 4) != 0) return 0;
        const double dx = std::cos(w), dy = std::sin(w);
        if (!versatz(x1, y1, dx, dy, dx, dy, lx, ly, r1)) return 1;
      }
      return speichern(1, p1, 0, r1, w);
    }
    case 5: {
      if (zahl(108, "Abstand der 1. Linie zu P1-P2", v.abstand, -1e20, 1e20, 3) != 0) return 0;
      if (zahl(109, "Abstand zw. den Linien", v.block_abstand, 0.0001, 1e20, 3) != 0) return 0;
      const double s = v.abstand >= 0 ? v.block_abstand : -v.block_abstand;
      for (;;) {
        if (ganzzahl(110, "Anzahl Linien", v.anzahl, 1, 100) != 0) return 0;
        if (erster(102, "Bezugspunkt 1") != 0 || zweiter() != 0) return 0;
        for (std::int64_t k = 0; k < v.anzahl; ++k)
          if (speichern(2, p1, p2, v.abstand + double(k) * s, 0.0) != 0) return 1;
        x0 = x2;
        y0 = y2;
      }
    }
    case 6: {
      if (zahl(901, "Mindestwinkel(°)", winkel, 0, 1e20, 1) != 0) return 0;
      if (zahl(907, "Radius des Kreises (m)", v.radius, 1e-6, 1e20, 3) != 0) return 0;
      if (erster(906, "Kreismittelpunkt") != 0) return 0;
      return speichern(3, p1, 0, v.radius, winkel * kGradBogen);
    }
    case 7: {
      if (zahl(901, "Mindestwinkel(°)", winkel, 0, 1e20, 1) != 0) return 0;
      if (zahl(904, "Abstand zum Kreispunkt (+ nach innen)", v.abstand, -1e20, 1e20, 3) != 0) return 0;
      if (erster(906, "Kreismittelpunkt") != 0) return 0;
      if (zweiter_punkt(905, "Kreispunkt", p1, x1, y1, x2, y2, p2, 29, "Punkte identisch") != 0) return 0;
      return speichern(4, p1, p2, v.abstand, winkel * kGradBogen);
    }
    default:
      return 0;
  }
}

int LI_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& v = LINIEN_BEFEHLE;
  std::int64_t row = 0;
  if (pick_typ(975, "welche Linie ändern ?", kdb::TYP_LINIE, row) != 0) return 0;
  std::int64_t p[3]{}, art = 0;
  double x[8]{}, y[8]{};
  if (LILES(row, p, x, y, art) != 0) return 1;
  info(werte_zeile(art, x[3], y[3]));
  if (wahl(961, "Linie ändern",
           {{962, "alles"}, {963, "Abstand/Radius"}, {964, "Winkel"}, {965, "Bezugspunkte"}, {966, "Richtung"},
            {967, "Länge"}},
           v.aendern_wahl) != 0)
    return 0;
  const std::int64_t w = v.aendern_wahl;
  const bool gerade = art <= 2;
  bool abstand = false, winkel = false, laenge = false;
  double a = 0, f = 0.2, links = 2.0, rechts = 2.0;
  if (w == 1 || w == 2) {
    if (wahl(968, "Linie ändern Abstand/Radius:", {{969, "absolut"}, {970, "relativ_zur_vorh._Linie"}}, v.absrel) !=
        0)
      return 0;
    if (v.absrel == 1) {
      if (zahl(971, "Abstand von dem/den Bezugspunkt(en)", v.abs_abstand, -1e20, 1e20, 3) != 0) return 0;
      a = v.abs_abstand;
    } else {
      if (zahl(972, "Abstand von der vorh. Linie", v.rel_abstand, -1e20, 1e20, 3) != 0) return 0;
      a = v.rel_abstand;
    }
    abstand = true;
  }
  if (w == 1 || w == 3) {
    if (zahl(973, "Winkel der Linie", v.winkel, -720, 1e20, 3) != 0) return 0;
    winkel = true;
  }
  if (gerade && (w == 1 || w == 6)) {
    if (zahl(974, "Faktor für Linienüberstand 2P-Linie(0.05<f<10.0)", f, 0.05, 10, 3) != 0) return 0;
    if (zahl(1226, "Linienüberstand links 1P-Linie(m)", links, 0.5, 1e20, 2) != 0) return 0;
    if (zahl(1227, "Linienüberstand rechts 1P-Linie(m)", rechts, 0.5, 1e20, 2) != 0) return 0;
    laenge = true;
  }
  if (w == 1 || w == 4) {
    double nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;
    std::int64_t n1 = 0, n2 = 0;
    if (BSFANG(txt(977, "Bezugspunkt_1"), nx1, ny1, n1, x[1], y[1], 1) != 0) return 0;
    const bool zwei = E_FELD.I(row, 8) > 0;
    if (zwei && BSFANG(txt(978, "Bezugspunkt_2"), nx2, ny2, n2, nx1, ny1, 4) != 0) return 0;
    if (zwei && n2 != E_FELD.I(row, 8)) {
      if (PKTLOE(E_FELD.I(row, 8)) != 0 || PKTEIN(n2, nx2, ny2) != 0) return 1;
      E_FELD.I(row, 8) = n2;
    }
    if (n1 != E_FELD.I(row, 7)) {
      if (PKTLOE(E_FELD.I(row, 7)) != 0 || PKTEIN(n1, nx1, ny1) != 0) return 1;
      E_FELD.I(row, 7) = n1;
    }
  }
  double& r1 = E_FELD.R(row, 1);
  if (abstand) {
    if (v.absrel == 1)
      r1 = a;
    else
      r1 = r1 >= 0 ? r1 + a : r1 - a;
  }
  if (winkel) E_FELD.R(row, 2) = v.winkel * kGradBogen;
  if (w == 5 && E_FELD.I(row, 8) > 0) {
    std::swap(E_FELD.I(row, 7), E_FELD.I(row, 8));
    r1 = -r1;
  }
  if (laenge) {
    E_FELD.I(row, 9) = std::bit_cast<std::int64_t>(f);
    E_FELD.I(row, 10) = std::bit_cast<std::int64_t>(links);
    E_FELD.I(row, 11) = std::bit_cast<std::int64_t>(rechts);
  }
  std::int64_t n = 1;
  ELEM_MARKIEREN(1, row, n);
  if (AELEM(1) == 0) {
    if (NACHBARN.sl_anzahlen_aktualisieren) NACHBARN.sl_anzahlen_aktualisieren(1);
    AELEM(4);
  }
  return 0;
}

int LI_ZEIGEN() {
  if (CHECK(1) != 0) return 1;
  for (;;) {
    std::int64_t row = 0;
    if (pick_typ(111, "Linie picken", kdb::TYP_LINIE, row) != 0) return 0;
    std::int64_t p[3]{}, art = 0;
    double x[8]{}, y[8]{};
    if (LILES(row, p, x, y, art) != 0) return 1;
    SET_GKS_MARKE(1, kdb::kSelectionColour, 6, 1, kdb::current_scale());
    const std::int64_t n = p[2] > 0 ? 2 : 1;
    GPM(n, &x[1], &y[1]);
    info(werte_zeile(art, x[3], y[3]));
  }
}

int LI_VORBELEGEN() {
  auto& l = LINIEN_VORBELEGUNG;
  if (zahl(1226, "Linienüberstand links 1P-Linie(m)", l.links, 0, 1e20, 2) != 0) return 0;
  if (zahl(1227, "Linienüberstand rechts 1P-Linie(m)", l.rechts, 0, 1e20, 2) != 0) return 0;
  zahl(1228, "Linienüberstandsfaktor 2P-Linie", l.faktor, 0, 10, 3);
  return 0;
}

int LI_CHECKEN() {
  if (CHECK(1) != 0) return 1;
  auto& v = LINIEN_BEFEHLE;
  if (wahl(0, "Linien checken",
           {{820, "löschen_Linien_ohne_Bezug"}, {0, "Linienbezüge_anzeigen"}, {0, "zugehörige_Linie_anzeigen"}},
           v.checken_wahl) != 0)
    return 0;
  if (v.checken_wahl == 1) {
    LINIEN_OHNE_BEZUG_LOESCHEN();
    if (kdb::psvc.planaus) kdb::psvc.planaus();
    return 0;
  }
  for (;;) {
    std::int64_t row = 0;
    if (v.checken_wahl == 2) {
      if (pick_typ(0, "Bezüge welcher Linie zeigen ?", kdb::TYP_LINIE, row) != 0) return 0;
      std::int64_t n = 1;
      ELEM_MARKIEREN(2, row, n);
      AELEM(1);
      info(txt(0, "Anzahl Elemente an der Linie:") + " " + std::to_string(n));
    } else {
      std::int64_t t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(txt(0, "Element picken"), row, t, id, ob, gr) != 0) return 0;
      std::int64_t n = 0;
      ELEM_BEZUGSLINIEN_MARKIEREN(2, row, n);
      AELEM(1);
      if (n > 0)
        info(txt(0, "Anzahl Bezugslinien:") + " " + std::to_string(n));
      else
        fehler(0, "Keine Bezugslinie vorhanden");
    }
  }
}
