// "Punkt_ändern" and the angle rules of the drawing's element classes.
#include "drawing/punktaendern.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "dialogue/meldezeile.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/kreise.h"
#include "drawing/linien.h"
#include "drawing/punktwahl.h"
#include "drawing/transformieren.h"
#include "graphics/bildaufbau.h"
#include "graphics/zoom.h"
#include "plans/check.h"
#include "platform/eingabe.h"

namespace kzeichnen {

PunktAendernVorgaben PUNKT_AENDERN_VORGABEN;

namespace {

constexpr double kPiAlt = 3.1415926535892;  // the pi of the ellipse angles

double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void reell_setzen(std::int64_t row, int col, double w) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(w); }

void tauschen(std::int64_t row, int a, int b) { std::swap(E_FELD.I(row, a), E_FELD.I(row, b)); }

// A one-point line (column 8 <= 0) keeps its direction in real column 2:
// turned, it turns with its point.
void linie_drehen(std::int64_t row, const Abbildung& a) {
  if (E_FELD.I(row, 8) <= 0) E_FELD.R(row, 2) += a.grad * kGradBogen;
}

// A straight two-point line turns its base line round, so that its offset to
// the left and its overhangs land on the mirrored side. A one-point line
// (offset d to the left of the direction w) becomes the mirror image of
// itself with the direction mirrored, 2 phi - w, and the offset -d: the
// mirror turns left into right, and the drawn piece keeps its overhangs
// behind and in front. The circle kinds are their own mirror images about
// the mirrored points.
void linie_spiegeln(std::int64_t row, const Abbildung& a) {
  if (E_FELD.I(row, 4) >= 1) return;
  if (E_FELD.I(row, 8) > 0) {
    tauschen(row, 7, 8);
    return;
  }
  double w = 2.0 * a.phi - E_FELD.R(row, 2);
  V2_WI_POSITIV(w);
  E_FELD.R(row, 2) = w;
  E_FELD.R(row, 1) = -E_FELD.R(row, 1);
}

void linie_nachfuehren(std::int64_t row, const Abbildung& a) {
  if (a.art == Abbildung::drehen) linie_drehen(row, a);
  if (a.art == Abbildung::spiegeln) linie_spiegeln(row, a);
}

// Arcs run counter-clockwise: mirrored, start and end change places.
void kreis_nachfuehren(std::int64_t row, const Abbildung& a) {
  if (a.art != Abbildung::spiegeln) return;
  const std::int64_t art = E_FELD.I(row, 11);
  if (art == KB_PPW || art == KB_PPR) tauschen(row, 7, 8);
  if (art == KB_3P) tauschen(row, 8, 9);
}

// A free text's angle turns with it; mirrored, the text runs along the
// mirrored direction (the copy turns its text a further half turn, so that
// it reads forwards; in place the text stays as the point edit leaves it).
void text_nachfuehren(std::int64_t row, const Abbildung& a) {
  if (E_FELD.I(row, 7) != 0) return;
  if (a.art == Abbildung::drehen) E_FELD.R(row, 1) += a.grad;
  if (a.art == Abbildung::spiegeln) E_FELD.R(row, 1) = 2.0 * a.phi / kGradBogen - E_FELD.R(row, 1);
}

// The point list of the data element in column 7 of row; false when it
// cannot be read.
struct Punktliste {
  std::int64_t kopf = 0, id1 = 0, id2 = 0, m = 0;
  std::vector<std::int64_t> p = std::vector<std::int64_t>(std::size_t(kdb::kBoundaryMax), 0);
};
bool liste_lesen(std::int64_t row, Punktliste& l) {
  l.kopf = E_FELD.I(row, 7);
  if (!E_FELD.in_use_range(l.kopf) || E_FELD.typ(l.kopf) != kdb::TYP_DATEN) return false;
  if (E_FELD.I(l.kopf, 10) > kdb::kBoundaryMax || E_FELD.I(l.kopf, 11) != 1) return false;
  std::int64_t n = 0;
  return IDATLES(l.kopf, l.id1, l.id2, kdb::kBoundaryMax, l.m, n, l.p.data()) == 0 && l.m >= 1;
}
// Stored again under the same head row, without object and group.
void liste_schreiben(Punktliste& l) {
  COBJECT.kennung = 99;
  IDATEIN(l.kopf, l.id1, l.id2, kdb::kBoundaryMax, l.m, 1, l.p.data());
  COBJECT.kennung = 0;
}

// Mirrored polygons keep their sense of rotation.
void schraffur_nachfuehren(std::int64_t row, const Abbildung& a) {
  Punktliste l;
  if (a.art != Abbildung::spiegeln) return;
  if (!liste_lesen(row, l)) return;
  V2_I_TAUSCHEN(l.m, l.p.data());
  liste_schreiben(l);
}

// The label keeps its place beside the mirrored polygon: its point is taken
// from the old first point (the mirrored first point mirrored back),
// mirrored, and measured from the new first point.
void flaeche_nachfuehren(std::int64_t row, const Abbildung& a) {
  Punktliste l;
  if (a.art != Abbildung::spiegeln) return;
  if (!liste_lesen(row, l)) return;
  double x1 = 0, y1 = 0, ax = 0, ay = 0;
  if (PKTLES(l.p[0], x1, y1) != 0) return;
  V2SPIP(a.ax1, a.ay1, a.ax2, a.ay2, x1, y1, ax, ay);
  double lx = ax + E_FELD.R(row, 1), ly = ay + E_FELD.R(row, 2), mx = 0, my = 0;
  V2SPIP(a.ax1, a.ay1, a.ax2, a.ay2, lx, ly, mx, my);
  V2_I_TAUSCHEN(l.m, l.p.data());
  double nx = 0, ny = 0;
  if (PKTLES(l.p[0], nx, ny) != 0) return;
  E_FELD.R(row, 1) = mx - nx;
  E_FELD.R(row, 2) = my - ny;
  liste_schreiben(l);
}

// Mirrored, an ellipse's arc and inclination follow; turned in place it
// keeps its inclination (its centre alone turns).
void ellipse_nachfuehren(std::int64_t row, const Abbildung& a) {
  if (a.art != Abbildung::spiegeln) return;
  const double phi = a.phi;
  double anfang = kPiAlt - reell(row, 10), ende = kPiAlt - reell(row, 9);
  V2_WI_POSITIV(anfang);
  V2_WI_POSITIV(ende);
  reell_setzen(row, 9, anfang);
  reell_setzen(row, 10, ende);
  reell_setzen(row, 11, kPiAlt - reell(row, 11) + 2.0 * phi);
}

// The transformation of one point.
struct Umformung {
  std::int64_t op = 1;
  double dx = 0, dy = 0;                     // move, align
  double cx = 0, cy = 0, bogen = 0;          // rotate, stretch about C
  Abbildung achse;                           // mirror
  double g1x = 0, g1y = 0, g2x = 0, g2y = 0;  // the line of matching, stretching, pushing
  double rx = 0, ry = 0;                     // push direction
  double f = 1;
  bool zentrisch = true;
  // False: the point stays untouched.
  bool anwenden(double& x, double& y) const {
    double xn = x, yn = y, a = 0, t = 0;
    switch (op) {
      case 1:
      case 2:
        xn = x + dx, yn = y + dy;
        break;
      case 3:
        V2ROTP(cx, cy, x, y, bogen, xn, yn);
        break;
      case 4:
        V2SPIP(achse.ax1, achse.ay1, achse.ax2, achse.ay2, x, y, xn, yn);
        break;
      case 5:
        V2LOTF(g1x, g1y, g2x, g2y, x, y, xn, yn, a, t);
        break;
      case 6: {
        double fx = cx, fy = cy;
        if (!zentrisch) V2LOTF(g1x, g1y, g2x, g2y, x, y, fx, fy, a, t);
        xn = fx + f * (x - fx), yn = fy + f * (y - fy);
        break;
      }
      default:
        if (V2SGEGE(g1x, g1y, g2x, g2y, x, y, x + rx, y + ry, xn, yn, a, t) != 0) return false;
        break;
    }
    x = xn, y = yn;
    return true;
  }
};

// A point caught: plain, or with a rubber line from (x0, y0).
int fangen(std::int64_t nr, std::string_view text, double& x, double& y, std::int64_t& p, double x0, double y0,
           bool gummi) {
  return BSFANG(txt(nr, text), x, y, p, x0, y0, gummi ? 4 : 1);
}

// Two points caught; the same point twice (identisch > 0) is refused and the
// pair asked again. 0 / 1 cancelled.
int paar(std::int64_t nr1, std::string_view t1, std::int64_t nr2, std::string_view t2, std::int64_t identisch,
         double& x1, double& y1, double& x2, double& y2) {
  for (;;) {
    double x0 = 0, y0 = 0;
    std::int64_t p1 = 0, p2 = 0;
    INILOC(x0, y0);
    if (fangen(nr1, t1, x1, y1, p1, x0, y0, false) != 0) return 1;
    if (fangen(nr2, t2, x2, y2, p2, x1, y1, true) != 0) return 1;
    if (identisch > 0 && p1 >= 1 && p1 == p2) {
      fehler(identisch, "Punkte identisch");
      continue;
    }
    return 0;
  }
}

// The parameters of the operation; 0 answered, 1 cancelled, 2 refused (the
// command ends with 1).
int parameter(Umformung& u) {
  auto& v = PUNKT_AENDERN_VORGABEN;
  double x0 = 0, y0 = 0;
  switch (u.op) {
    case 1: {
      if (wahl(930, "Punkt_verschieben", {{931, "beliebig"}, {932, "horizontal"}, {933, "vertikal"}, {0, "delta_x/y"}},
               v.unterwahl) != 0)
        return 1;
      if (v.unterwahl <= 3) {
        INILOC(x0, y0);
        double vx = 0, vy = 0;
        if (BSVEK(vx, vy, x0, y0) != 0) return 1;
        u.dx = v.unterwahl == 3 ? 0.0 : vx;
        u.dy = v.unterwahl == 2 ? 0.0 : vy;
        return 0;
      }
      if (zahl(0, "delta_x (m)", v.dx, -1e30, 1e30, 3) != 0) return 1;
      if (zahl(0, "delta_y (m)", v.dy, -1e30, 1e30, 3) != 0) return 1;
      u.dx = v.dx, u.dy = v.dy;
      return 0;
    }
    case 2: {
      if (wahl(934, "Punkt_ausrichten", {{931, "beliebig"}, {932, "horizontal"}, {933, "vertikal"}}, v.unterwahl) !=
          0)
        return 1;
      for (;;) {
        if (zahl(935, "gefordertes Maß zw. den Ausrichtungspunkten", v.abstand, -1e30, 1e30, 3) != 0) return 1;
        if (std::fabs(v.abstand) >= 1e-5) break;
        fehler(936, "Strecke zu klein");
      }
      double fx = 0, fy = 0, mx = 0, my = 0;
      if (paar(937, "Festpunkt", 938, "Maßpunkt", 939, fx, fy, mx, my) != 0) return 1;
      // T at distance D from F towards M, or towards M's x or y only.
      double rx = mx - fx, ry = my - fy;
      if (v.unterwahl == 2) ry = 0;
      if (v.unterwahl == 3) rx = 0;
      const double l = std::hypot(rx, ry);
      if (l < 1e-30) return 0;  // no direction: nothing moves
      u.dx = fx + v.abstand * rx / l - mx;
      u.dy = fy + v.abstand * ry / l - my;
      if (v.unterwahl == 2) u.dy = 0;
      if (v.unterwahl == 3) u.dx = 0;
      return 0;
    }
    case 3: {
      if (zahl(940, "Winkel (°)", v.winkel, -360, 360, 3) != 0) return 1;
      INILOC(x0, y0);
      std::int64_t p = 0;
      if (fangen(941, "Mittelpunkt", u.cx, u.cy, p, x0, y0, false) != 0) return 1;
      u.bogen = v.winkel * kGradBogen;
      return 0;
    }
    case 4: {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      const int g = spiegelachse(942, "Kante/Linie picken", x1, y1, x2, y2);
      if (g != 0) return g;
      u.achse = spiegelung(x1, y1, x2, y2);
      return 0;
    }
    case 5:
      return paar(944, "Geradenpunkt_1", 945, "Geradenpunkt_2", 946, u.g1x, u.g1y, u.g2x, u.g2y);
    case 6: {
      std::int64_t art = v.unterwahl > 2 ? 1 : v.unterwahl;
      if (wahl(947, "Punkt_strecken", {{948, "zentrisch"}, {949, "senkrecht_zu_einer_Geraden"}}, art) != 0) return 1;
      v.unterwahl = art;
      if (zahl(950, "Streckfaktor", v.faktor, 1e-5, 100, 3) != 0) return 1;
      u.f = v.faktor;
      u.zentrisch = art == 1;
      if (u.zentrisch) {
        INILOC(x0, y0);
        std::int64_t p = 0;
        return fangen(951, "Streckzentrum", u.cx, u.cy, p, x0, y0, false);
      }
      return paar(952, "Richtungspunkt_1", 953, "Richtungspunkt_2", 0, u.g1x, u.g1y, u.g2x, u.g2y);
    }
    default: {
      if (paar(954, "Punkt_1 der Stoßgeraden", 955, "Punkt_2 der Stoßgeraden", 956, u.g1x, u.g1y, u.g2x, u.g2y) != 0)
        return 1;
      double r1x = 0, r1y = 0, r2x = 0, r2y = 0;
      if (paar(957, "Punkt_1 der Stoßrichtung", 958, "Punkt_2 der Stoßrichtung", 956, r1x, r1y, r2x, r2y) != 0)
        return 1;
      u.rx = r2x - r1x, u.ry = r2y - r1y;
      double xs = 0, ys = 0, t1 = 0, t2 = 0;
      if (V2SGEGE(u.g1x, u.g1y, u.g2x, u.g2y, r1x, r1y, r2x, r2y, xs, ys, t1, t2) != 0) {
        fehler(960, "Stoßgerade ist parallel zur Stoßrichtung");
        return 2;
      }
      return 0;
    }
  }
}

bool punkt_markiert(std::int64_t p) { return kdb::bit_an(P_FELD.I(p, 3), CBIT.markiert); }
void punkt_markieren(std::int64_t p, bool an) {
  std::int64_t& s = P_FELD.I(p, 3);
  s = an ? kdb::bit_gesetzt(s, CBIT.markiert) : kdb::bit_geloescht(s, CBIT.markiert);
}

// A point of the window or selected-points choice: a used point of the
// current scale.
bool nehmbar(std::int64_t p) {
  return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 5) > 0 && P_FELD.I(p, 2) == kdb::current_scale();
}

// The bar schedule recounted and the elements it changed redrawn.
int schedule() {
  if (NACHBARN.sl_anzahlen_aktualisieren) NACHBARN.sl_anzahlen_aktualisieren(1);
  return AELEM(4);
}

// The window or the selected points transformed and marked; their count, or
// -1 when the window was cancelled.
std::int64_t punkte_umformen(const Umformung& u, bool fenster) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (fenster && FENSTER_PKTE(x1, y1, x2, y2) != 0) return -1;
  OUT22(0, txt(3464, "Bitte kurz warten"));
  std::int64_t n = 0;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    if (!nehmbar(p)) continue;
    double& x = P_FELD.X(p);
    double& y = P_FELD.Y(p);
    if (fenster ? !(x1 < x && x < x2 && y1 < y && y < y2) : !kdb::bit_an(P_FELD.I(p, 3), CBIT.selektiert)) continue;
    if (!u.anwenden(x, y)) continue;
    punkt_markieren(p, true);
    ++n;
  }
  return n;
}

// The elements of the marked points: angle rules, redraw, recount. 0 done,
// 1 a redraw failed.
int elemente_nachfuehren(const Umformung& u, std::int64_t anzahl) {
  if (u.op != 3 && u.op != 4 && anzahl > kGanzerPlanPunkte && E_FELD.anzahl > kGanzerPlanZeilen) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) punkt_markieren(p, false);
    PLANAUS();
    return schedule() == 0 ? 0 : 1;
  }
  kdb::punkt_elemente elemente;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
    kshell::fenster_bedienen();
    if (!punkt_markiert(p)) continue;
    punkt_markieren(p, false);
    elemente.markieren(p);
  }
  if (u.op == 3 || u.op == 4) {
    std::vector<std::int64_t> zeilen;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t t = E_FELD.typ(r);
      if (t >= 1 && t <= kdb::kMaxLiveType && kdb::markiert(r)) zeilen.push_back(r);
    }
    zeilen_nachfuehren(std::move(zeilen), u.op == 3 ? drehung(PUNKT_AENDERN_VORGABEN.winkel, u.cx, u.cy) : u.achse);
  }
  if (AELEM(1) != 0) return 1;
  return schedule() == 0 ? 0 : 1;
}

// Single points one after the other, each element on it redrawn at once.
// 0 after the first point, 1 cancelled at the first.
int einzeln(const Umformung& u) {
  double x0 = 0, y0 = 0;
  INILOC(x0, y0);
  for (bool erster = true;; erster = false) {
    double x = 0, y = 0;
    std::int64_t p = 0;
    if (fangen(959, "zu_verschiebender_Punkt", x, y, p, x0, y0, false) != 0) return erster ? 1 : 0;
    x0 = x, y0 = y;
    if (!P_FELD.in_use_range(p) || !u.anwenden(P_FELD.X(p), P_FELD.Y(p))) continue;
    std::int64_t n = 0;
    PTEST(p, n, 1, 0);
    if (AELEM(1) != 0 || schedule() != 0) return 0;
  }
}

}  // namespace

void winkelregeln_anmelden() {
  nachfuehrung_eintragen(kdb::TYP_LINIE, &linie_nachfuehren);
  nachfuehrung_eintragen(kdb::TYP_KREIS, &kreis_nachfuehren);
  nachfuehrung_eintragen(kdb::TYP_SCHRAFFUR, &schraffur_nachfuehren);
  nachfuehrung_eintragen(kdb::TYP_TEXT, &text_nachfuehren);
  nachfuehrung_eintragen(kdb::TYP_FLAECHE, &flaeche_nachfuehren);
  nachfuehrung_eintragen(kdb::TYP_ELLIPSE, &ellipse_nachfuehren);
}

}  // namespace kzeichnen

using namespace kzeichnen;

// The angle rules called by name: the map of the turn about the origin, of the mirror
// at A1-A2, for the row's class.
void WINKEL_DREHEN(const std::int64_t& row, const double& alpha) {
  if (alpha != 0.0) nachfuehren(row, drehung(alpha, 0.0, 0.0));
}

void WINKEL_NACHFUEHREN(const std::int64_t& row, const double& a1x, const double& a1y, const double& a2x,
                        const double& a2y) {
  nachfuehren(row, spiegelung(a1x, a1y, a2x, a2y));
}

int PUNKT_AENDERN() {
  if (CHECK(1) != 0) return 1;
  auto& v = PUNKT_AENDERN_VORGABEN;
  static constexpr std::pair<std::int64_t, std::string_view> worte[] = {
      {920, "verschieben"}, {921, "ausrichten"}, {922, "rotieren"}, {923, "spiegeln"},
      {924, "angleichen"},  {925, "strecken"},   {926, "stoßen"}};
  if (wahl(919, "Punkt_ändern",
           {worte[0], worte[1], worte[2], worte[3], worte[4], worte[5], worte[6]}, v.operation) != 0)
    return 0;
  const auto& w = worte[std::size_t(v.operation - 1)];
  const std::string titel = txt(919, "Punkt_ändern") + "_" + txt(w.first, w.second);
  if (wahl(0, kbase::to_utf8(titel), {{927, "eingrenzen"}, {928, "selektierte"}, {929, "einzeln"}}, v.auswahl) != 0)
    return 0;
  Umformung u;
  u.op = v.operation;
  const int s = parameter(u);
  if (s == 1) return 0;
  if (s == 2) return 1;
  if (v.auswahl == 3) {
    if (einzeln(u) != 0) return 0;
  } else {
    const std::int64_t n = punkte_umformen(u, v.auswahl == 1);
    if (n < 0) return 0;
    // What an element's rule could not carry over is said at the end.
    nicht_kopierte_leeren();
    const int s = elemente_nachfuehren(u, n);
    nicht_uebernommene_melden();
    if (s != 0) return 0;
  }
  if (selpunkt_segment_da()) SELPKTAUS();
  return 0;
}
