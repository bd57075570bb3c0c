// Laying line and positioning mark commands (group 22).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/marking.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/linienschnitt.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"

using kzeichnen::fehler;
using kzeichnen::info;
using kzeichnen::txt;
using kzeichnen::zahltext;

namespace {

// Runs the dialogues that create and change laying lines and their positioning marks, and those
// that set their defaults. A laying line joins a start, a base and an end line; a mark belongs to
// one laying line and is placed relative to its geometry. Data passes through VL_ZUSTAND and
// VP_ZUSTAND: VLLES and VPLES read an element, VLEIN and VPEIN store it, VLAUS and VPAUS draw it.
// VL_GEOMETRIE has to follow VLLES before vp_lage may place a mark. g keeps the last answers as
// the next defaults.
struct Gemerkt {
  // Distances are in metres. The sign of anzahl tells its meaning: -2.0 is two bars, while +0.15
  // would be a spacing of 0.15 m.
  double anfang = 0.02, grund = 0.02, ende = 0.02, anzahl = -2.0;
  // Menu position counted from 1; 5 is "90° angedeutet".
  std::int64_t vp_art = 5;
  std::int64_t aend_wahl = 4;
  // VL_AENDERN has its own set, passed directly to the prompts, so these values are offered rather
  // than those of the picked line.
  double a_anfang = 0.02, a_grund = 0.02, a_ende = 0.02, a_anzahl = -2.0;
  // Counted from 1 like the menu; the stored field is one less.
  std::int64_t a_darstellung = 1;
  std::int64_t vp_wahl = 1, vp_aend_art = 5;
  std::int64_t vl_vor_wahl = 1, vp_vor_wahl = 1;
};
Gemerkt g;

// The lower limit has to be negative because a count is entered as a negative number.
int wert(std::int64_t nr, std::string_view text, double& v) {
  return kzeichnen::zahl(nr, text, v, -1000.0, 1000.0, 3);
}

// The five texts have consecutive numbers starting at erste: 2147 uses 2147 to 2151. The choice
// comes back as 1 to 5.
int art_waehlen(std::int64_t titel, std::string_view titeltext, std::int64_t erste, std::int64_t& wahl) {
  return kzeichnen::wahl(titel, titeltext,
                         {{erste, "zentrisch"},
                          {erste + 1, "90° voll"},
                          {erste + 2, "schräg"},
                          {erste + 3, "Linie"},
                          {erste + 4, "90° angedeutet"}},
                         wahl);
}

// Side and place of a positioning mark whose circle centre is (x, y),
// from the geometry of the laying line in VL_ZUSTAND.
void vp_lage(double x, double y) {
  auto& z = VP_ZUSTAND;
  const auto& v = VL_ZUSTAND;
  // For these kinds the place is a plain offset from (mx, my), and seite keeps the value it had.
  if (v.grundart >= 3) {
    z.r1 = x - v.mx;
    z.r2 = y - v.my;
    return;
  }
  double fx = 0, fy = 0, a = 0, t = 0;
  // Drops a perpendicular from the centre onto the line from s to e: (fx, fy) is its foot, a the
  // distance and t the foot's place along the line, 0 at s and 1 at e.
  V2LOTF(v.sx, v.sy, v.ex, v.ey, x, y, fx, fy, a, t);
  z.r1 = a;
  // With s = (0, 0), e = (4, 0) and the centre at (-1, 2), the foot is (-1, 0). It lies before the
  // start, so r2 is -1.
  if (t <= 0.0) {
    z.seite = 1;
    z.r2 = -std::hypot(v.sx - fx, v.sy - fy);
  } else if (t < 1.0) {
    z.seite = -1;
    // Between the ends r2 counts from the start: a centre at (1, 2) on the same line gives 1 with
    // seite -1.
    z.r2 = std::hypot(v.sx - fx, v.sy - fy);
  } else {
    z.seite = 1;
    // Beyond the end r2 counts from e: a centre at (6, 2) gives 2. As seite is 1 at both ends, the
    // sign of r2 tells them apart.
    z.r2 = std::hypot(v.ex - fx, v.ey - fy);
  }
}

// The intersection points are discarded; what counts is whether SPUNKTE_LINIEN succeeds. Its
// buffers hold two points, as a line can cut a circle twice.
bool linie_geschnitten(std::int64_t a, std::int64_t b) {
  std::int64_t n = 0;
  double x[2]{}, y[2]{};
  return SPUNKTE_LINIEN(a, b, n, x, y) == 0;
}

// The laying line a picked element stands for (140, or 150 through its
// line), 0 otherwise.
std::int64_t verlegelinie_von(std::int64_t row) {
  const std::int64_t t = kstb::detail::typ_von(row);
  if (t == kdb::TYP_VERLEGELINIE) return row;
  // A mark without a laying line yields -1, not 0, so that VL_AENDERN gives up instead of asking
  // for another pick.
  if (t == kdb::TYP_VERLEGEPOS) return E_FELD.I(row, 11) >= 1 ? E_FELD.I(row, 11) : -1;
  return 0;
}

// Replaces one of the three lines of the laying line in VL_ZUSTAND; 0
// done, 2 cancelled.
int linie_tauschen(std::int64_t vl) {
  auto& v = VL_ZUSTAND;
  // Pointers into the state let the index k serve for the search, the checks and the replacement:
  // 0 start, 1 base, 2 end line.
  std::int64_t* linien[3] = {&v.anfangslinie, &v.grundlinie, &v.endlinie};
  std::int64_t alt = 0, t = 0, id = 0, ob = 0, gr = 0;
  int k = -1;
  for (;;) {
    if (BSPICK(txt(2112, "alte_Linie"), alt, t, id, ob, gr) != 0) return 2;
    if (kstb::detail::typ_von(alt) != kdb::TYP_LINIE) {
      fehler(2113, "Element ist keine Linie");
      continue;
    }
    // Stops at the first match, or at 3 when the line is not one of the three. If one line is both
    // start and end, the start is exchanged.
    for (k = 0; k < 3 && *linien[k] != alt; ++k) {
    }
    if (k < 3) break;
    fehler(2142, "Diese Linie gehört nicht zur VL");
  }
  std::int64_t neu = 0;
  for (;;) {
    if (BSPICK(txt(2115, "neue_Linie"), neu, t, id, ob, gr) != 0) return 2;
    if (kstb::detail::typ_von(neu) != kdb::TYP_LINIE) {
      fehler(2116, "Element ist keine Linie");
      continue;
    }
    // The old line is still among the three, so it cannot be chosen as its own replacement.
    if (neu == v.anfangslinie || neu == v.grundlinie || neu == v.endlinie) {
      fehler(2143, "Linie gehört schon zur VL");
      continue;
    }
    // The base line joins the other two and must cut both. A start or end line needs to cut just
    // the base line.
    if (k == 1) {
      if (!linie_geschnitten(neu, v.anfangslinie) || !linie_geschnitten(neu, v.endlinie)) continue;
    } else if (!linie_geschnitten(neu, v.grundlinie)) {
      continue;
    }
    break;
  }
  // Nothing is changed before this point, so a cancelled pick leaves the laying line and both
  // picked lines as they were.
  LIBEZZAHL(alt, -1);
  LIBEZZAHL(neu, 1);
  *linien[k] = neu;
  // Integer column 4 of the laying line gives its second row, where columns 7 to 9 hold the start,
  // base and end line. VL_AENDERN reads them back from there.
  const std::int64_t f = E_FELD.I(vl, 4);
  E_FELD.I(f, 7) = v.anfangslinie;
  E_FELD.I(f, 8) = v.grundlinie;
  E_FELD.I(f, 9) = v.endlinie;
  return 0;
}

}  // namespace

// Restores the initial answers of this group; the area commands keep their own g.
void kstb::detail::vl_zuruecksetzen() { g = Gemerkt{}; }

int VL_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  double a = g.anfang, b = g.grund, e = g.ende, n = g.anzahl;
  // The four answers are collected in copies and remembered together, so a cancel at the last
  // question discards the first three as well.
  if (wert(2123, "Anfangsabstand(m)", a) != 0 || wert(2124, "Grundlinienabstand(m)", b) != 0 ||
      wert(2125, "Endabstand(m)", e) != 0 || wert(2126, "Anzahl(-)/Abstand(m)(+) der Stäbe", n) != 0)
    return 0;
  g.anfang = a, g.grund = b, g.ende = e, g.anzahl = n;
  auto& z = VL_ZUSTAND;
  z.anfangsabstand = a, z.grundabstand = b, z.endabstand = e, z.anzahl_abstand = n;
  std::int64_t l[4]{};
  for (int k = 1; k <= 3; ++k) {
    for (;;) {
      std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
      if (BSPICK(std::to_string(k) + txt(2127, ". Linie picken"), row, t, id, ob, gr) != 0) return 0;
      if (LITEST(kstb::detail::typ_von(row), row, k == 2 ? 0 : 1) != 0) continue;
      if (k >= 2 && !linie_geschnitten(l[k - 1], row)) continue;
      // The end line may be the start line if the base line is a circle, because the same line can
      // then cut it at two places. With a straight base it is asked again.
      if (k == 3 && row == l[1]) {
        kbew::LinienGeometrie lg;
        if (kbew::linie_geometrie(l[2], lg) != 0 || !lg.kreis()) continue;
      }
      l[k] = row;
      break;
    }
  }
  z.anfangslinie = l[1], z.grundlinie = l[2], z.endlinie = l[3];
  // Named so that it lasts until the function returns and covers storing and drawing.
  kstb::detail::Folie folie(603);
  std::int64_t row = 0;
  if (VLEIN(row) != 0) return 1;
  return VLLES(row) != 0 || VLAUS(row) != 0 ? 1 : 0;
}

int VP_ADDIEREN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t art = g.vp_art;
  if (art_waehlen(2146, "Art der Verlegelinie-Positionierung (VP)", 2147, art) != 0) return 0;
  g.vp_art = art;
  std::int64_t vl = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    double x = 0.0, y = 0.0;
    INILOC_PICK(x, y);
    if (BSPICKLC(txt(2152, "Verlegelinie (VL) picken"), vl, t, id, ob, gr, x, y, 1) != 0) return 0;
    if (CHECK_TYP(kdb::TYP_VERLEGELINIE, kstb::detail::typ_von(vl)) == 0) break;
  }
  double x0 = 0.0, y0 = 0.0;
  INILOC(x0, y0);
  double cx = x0, cy = y0;
  if (BSRAST(txt(2154, "Mittelpunkt des Positionskreises"), cx, cy, x0, y0, 1) != 0) return 0;
  const std::int64_t f = E_FELD.I(vl, 4);
  // Column 10 of the second row names the mark the laying line has now; 0 stands for none, also
  // when there is no second row.
  const std::int64_t alt = f > 0 ? E_FELD.I(f, 10) : 0;
  // A laying line keeps one mark, so the old one is removed first. This comes after the last
  // question, so a cancel leaves it in place. The type is checked in case the row no longer holds
  // a mark.
  if (alt > 0 && kstb::detail::typ_von(alt) == kdb::TYP_VERLEGEPOS) {
    GDSG(alt);
    VPLOE(alt);
  }
  // vp_lage computes from VL_ZUSTAND, which must describe the picked laying line by then.
  if (VLLES(vl) != 0 || VL_GEOMETRIE() != 0) return 1;
  auto& z = VP_ZUSTAND;
  // Starts from a fresh state, so that text line, text offset and count switch of a mark handled
  // earlier do not carry over.
  z = VP_ZUSTAND_t{};
  z.art = art;
  z.verlegelinie = vl;
  vp_lage(cx, cy);
  kstb::detail::Folie folie(604);
  std::int64_t row = 0;
  if (VPEIN(row) != 0) return 1;
  return VPLES(row) != 0 || VPAUS(row) != 0 ? 1 : 0;
}

int VL_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t vl = 0;
  for (;;) {
    std::int64_t row = 0, t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2128, "Verlegelinie(VL) oder VL_Positionierung(VP) picken"), row, t, id, ob, gr) != 0) return 1;
    // 0 means a wrong element type and asks again; any other result leaves the loop, including the
    // -1 of a mark without a line, which the next check turns into a failure.
    vl = verlegelinie_von(row);
    if (vl != 0) break;
    OUT24(txt(2129, "falscher Elementtyp, nur VL oder VP"));
  }
  if (vl < 1 || kstb::detail::typ_von(vl) != kdb::TYP_VERLEGELINIE) return 1;
  auto& z = VL_ZUSTAND;
  if (VLLES(vl) != 0) return 1;
  std::string zeile = txt(2131, "Anfangsabstand") + " " + zahltext(z.anfangsabstand, 3) + " " +
                      txt(2132, "m Grundlinienabstand") + " " + zahltext(z.grundabstand, 3) + " " +
                      txt(2133, "m Endabstand") + " " + zahltext(z.endabstand, 3) + " ";
  // Values down to -0.01 count as a spacing, anything below as a number of bars: -2 is shown as a
  // count.
  if (z.anzahl_abstand >= -0.01)
    zeile += txt(2134, "m Abstand") + " " + zahltext(z.anzahl_abstand, 3) + " m";
  else
    zeile += txt(2090, "m Anzahl") + " " + std::to_string(kbew::anzahl_aus_wert(z.anzahl_abstand));
  info(zeile);
  std::int64_t w = g.aend_wahl;
  if (kzeichnen::wahl(2130, "Verlegelinie(VL) ändern",
                      {{2093, "Anfangsabstand"},
                       {2072, "Grundlinienabstand"},
                       {2094, "Endabstand"},
                       {2095, "Anzahl/Abstand"},
                       {2135, "alles"},
                       {2099, "Bezugslinie"}},
                      w) != 0)
    return 0;
  g.aend_wahl = w;
  // "alles" covers the four values and the display kind. Exchanging a line is separate, and the
  // display kind can be changed here through "alles" alone.
  const bool alles = w == 5;
  if ((w == 1 || alles) && wert(2136, "Anfangsabstand(m)", g.a_anfang) != 0) return 0;
  if ((w == 2 || alles) && wert(2137, "Grundlinienabstand(m)", g.a_grund) != 0) return 0;
  if ((w == 3 || alles) && wert(2138, "Endabstand(m)", g.a_ende) != 0) return 0;
  if ((w == 4 || alles) && wert(2139, "Anzahl(-)/Abstand(m)(+) der Stäbe", g.a_anzahl) != 0) return 0;
  if (alles && kzeichnen::wahl(3693, "Darstellung der Verlegelinie",
                               {{3694, "nur Kreis"}, {3695, "nur Füllung"}, {3696, "Kreis + Füllung"}},
                               g.a_darstellung) != 0)
    return 0;
  // Comes before the first write and before GDSG, so a cancelled exchange leaves the laying line
  // as drawn.
  if (w == 6 && linie_tauschen(vl) != 0) return 0;
  GDSG(vl);
  const std::int64_t f = E_FELD.I(vl, 4);
  // The values are split over two rows: start and end distance in real columns 1 and 2 of the
  // laying line, count and base distance in columns 1 and 2 of its second row.
  if (w == 1 || alles) E_FELD.R(vl, 1) = g.a_anfang;
  if (w == 2 || alles) E_FELD.R(f, 2) = g.a_grund;
  if (w == 3 || alles) E_FELD.R(vl, 2) = g.a_ende;
  if (w == 4 || alles) E_FELD.R(f, 1) = g.a_anzahl;
  if (alles) E_FELD.I(f, 2) = g.a_darstellung - 1;
  if (VLLES(vl) != 0 || VLAUS(vl) != 0) return 1;
  // The mark is placed relative to the laying line, so it has to be read and drawn again once the
  // line has changed.
  const std::int64_t vp = E_FELD.I(f, 10);
  if (vp > 0 && kstb::detail::typ_von(vp) == kdb::TYP_VERLEGEPOS) {
    GDSG(vp);
    if (VPLES(vp) != 0 || VPAUS(vp) != 0) return 1;
  }
  // A laying line without an entry in column 7 needs no update of a position.
  if (E_FELD.I(vl, 7) >= 1) {
    SL_POS_PFLEGE(1, E_FELD.I(vl, 7), CBIT.neuzeichnen);
    if (AELEM(4) != 0) return 1;
  }
  return 0;
}

int VP_AENDERN() {
  if (CHECK(1) != 0) return 1;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(2155, "Verlegelinie-Positionierung(VP) picken"), row, t, id, ob, gr) != 0) return 1;
    if (kstb::detail::typ_von(row) == kdb::TYP_VERLEGEPOS) break;
    OUT24(txt(2156, "falscher Elementtyp: nur VP zulässig"));
  }
  auto& z = VP_ZUSTAND;
  // The circle centre as the drawing computes it (a mark without laying
  // line is deleted there).
  GDSG(row);
  if (VPLES(row) != 0 || VPAUS(row) != 0) return 1;
  std::int64_t w = g.vp_wahl;
  if (kzeichnen::wahl(2157, "VP ändern",
                      {{2158, "Lage Positionskreis"},
                       {2159, "Typ"},
                       {2167, "Lage Text"},
                       {2168, "Anzahl ausgeben"},
                       {1305, "Zusatztext"},
                       {1293, "Standard-Zusatztext"}},
                      w) != 0)
    return 0;
  g.vp_wahl = w;
  switch (w) {
    case 1: {
      // px and py are the centre left by the drawing above; they serve as both start value and
      // reference point.
      double x = z.px, y = z.py;
      if (BSRAST(txt(2160, "Mittelpunkt des Positionskreises"), x, y, z.px, z.py, 4) != 0) return 0;
      // The laying line must be loaded first, since VL_ZUSTAND may hold a different one from an
      // earlier command.
      if (VLLES(z.verlegelinie) != 0 || VL_GEOMETRIE() != 0) return 1;
      vp_lage(x, y);
      break;
    }
    case 2: {
      std::int64_t a = g.vp_aend_art;
      if (art_waehlen(2161, "VP Art", 2162, a) != 0) return 0;
      g.vp_aend_art = a;
      z.art = a;
      break;
    }
    case 3: {
      double vx = 0, vy = 0, x0 = z.px, y0 = z.py;
      if (BSVEK(vx, vy, x0, y0) != 0) return 0;
      // The vector is added to the present offset: 0.5 moved by 0.2 gives 0.7, so repeated moves
      // accumulate.
      z.text_dx += vx;
      z.text_dy += vy;
      break;
    }
    case 4: {
      // Entry 1, "ausgeben", is stored as 0 and entry 2 as 1.
      std::int64_t s = std::clamp<std::int64_t>(z.zaehlschalter, 0, 1) + 1;
      if (kzeichnen::wahl(2169, "VP Anzahl ausgeben", {{2144, "ausgeben"}, {2145, "nicht_ausgeben"}}, s) != 0)
        return 0;
      z.zaehlschalter = s - 1;
      break;
    }
    // Entries 5 and 6 share this branch; 6 asks for the standard text.
    default: {
      std::int64_t zeile = z.textzeile;
      const int st = kstb::zusatztext(w == 6, zeile);
      if (st == 2) return 0;
      if (st != 0) return 1;
      z.textzeile = zeile;
      break;
    }
  }
  // The cases above changed just VP_ZUSTAND. VPEIN writes it to the existing row, and it has to do
  // so before VPLES reads that row again.
  if (VPEIN(row) != 0) return 1;
  GDSG(row);
  return VPLES(row) != 0 || VPAUS(row) != 0 ? 1 : 0;
}

int VL_VORBELEGEN() {
  std::int64_t w = g.vl_vor_wahl;
  if (kzeichnen::wahl(3704, "Verlegelinie(VL) vorbelegen", {{3691, "Darstellung"}, {3692, "nicht belegt"}}, w) != 0)
    return 0;
  g.vl_vor_wahl = w;
  if (w != 1) return 0;
  // The stored value counts from 0, the menu from 1.
  std::int64_t d = VL_ZUSTAND.darstellung + 1;
  if (kzeichnen::wahl(3693, "Darstellung der Verlegelinie",
                      {{3694, "nur Kreis"}, {3695, "nur Füllung"}, {3696, "Kreis + Füllung"}}, d) != 0)
    return 0;
  VL_ZUSTAND.darstellung = d - 1;
  TYPSICHT(kdb::TYP_VERLEGELINIE);
  return 0;
}

int VP_VORBELEGEN() {
  std::int64_t w = g.vp_vor_wahl;
  if (kzeichnen::wahl(3703, "Verlegelinie-Positionierung (VP) vorbelegen",
                      {{3096, "Faktor_VP/VF_Texthöhe"}, {3692, "nicht belegt"}}, w) != 0)
    return 0;
  g.vp_vor_wahl = w;
  if (w != 1) return 0;
  // The same factor can be set through VF_VORBELEGEN, and it applies to marks and laying areas
  // alike, so both types are refreshed.
  double f = SL_VORBELEGUNG.faktor_texthoehe;
  if (kzeichnen::zahl(3111, "Textgrößenfaktor des Faktors an VL/VF (Std.=0.4)", f, 0.0, 1.0, 3) != 0) return 0;
  SL_VORBELEGUNG.faktor_texthoehe = f;
  TYPSICHT(kdb::TYP_VERLEGEPOS);
  TYPSICHT(kdb::TYP_VERLEGEFLAECHE);
  return 0;
}
