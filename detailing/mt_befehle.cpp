// Single mesh commands (group 26): create, presets, change, laying
// parameters and laying over a polygon.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/base/textutil.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/pointfield.h"
#include "design/stbq.h"
#include "detailing/mattenbefehle.h"
#include "detailing/stabbefehle.h"
#include "dialogue/auswahl.h"
#include "dialogue/meldezeile.h"
#include "dialogue/pick.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include <bit>
#include <memory>
#include <vector>
#include "drawing/gemeinsam.h"
#include "drawing/linien.h"
#include "graphics/bildaufbau.h"
#include "graphics/eingabewarten.h"
#include "graphics/segmente.h"
#include "plans/check.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"

using kzeichnen::fehler;
using kzeichnen::txt;
using kzeichnen::zahltext;

namespace {

// Answers of the last run of the commands, offered as defaults the next time. A menu choice is
// stored as soon as it is confirmed, so it survives a cancel at a later question.
struct Gemerkt {
  std::int64_t erzeugen = 2, orientierung = 1, vor_wahl = 1, hoehe_teil = 1, breite_teil = 1, text = 1;
  double hoehe = 6.0, breite = 2.3;
  std::int64_t param = 1, quer_teil = 2, laengs_teil = 2;
  double fest = 0.5;
  std::int64_t nochmal = 1;  // "JA"
  // What the columns of the last laying counted (unshifted, shifted).
  double zaehlt_u = 0.0, zaehlt_s = 0.0;
  // Two remembered entries, because the menus for meshes on a line and free meshes number their
  // entries differently: 2 is the height in one and the mesh type in the other.
  std::int64_t aend_linie = 1, aend_frei = 2, aend_text = 1, ueberlapp = 1;
  double aend_hoehe = 6.0, aend_breite = 2.3;
};
Gemerkt g;

double katalogwert(std::int64_t p) {
  double w = 0.0;
  if (ML_VORBELEGUNG.ML_MATTENART >= 1) MATTE_WERT(ML_VORBELEGUNG.ML_MATTENART, p, w);
  return w;
}

// Drawn end points of a straight line element.
bool linie_lesen(std::int64_t row, double& x1, double& y1, double& x2, double& y2) {
  std::int64_t p[8]{}, art = 0;
  double x[8]{}, y[8]{};
  if (LILES(row, p, x, y, art) != 0) return false;
  LIRECH(row, x, y);
  x1 = x[6], y1 = y[6], x2 = x[7], y2 = y[7];
  return true;
}

// Picks a straight line; 0 picked, 2 cancelled.
int linie_picken(std::string_view prompt, std::int64_t& row) {
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(prompt, row, t, id, ob, gr) != 0) return 2;
    if (LITEST(kstb::detail::typ_von(row), row, 1) == 0) return 0;
  }
}

// Same order as the names in bruchteil and the menu entries. The width menus offer just the first
// six, and MT_AENDERN indexes the table with the choice minus 1.
const double kTeile[] = {1.0, 1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4, 1.0 / 5, 2.0 / 5, 3.0 / 5, 4.0 / 5};

// A fraction choice of a dimension under the title (its text as shown):
// entries from text nr on, "beliebig" last; the chosen fraction of the
// catalogue value, or a typed number up to oben. 0 chosen, 1 cancelled.
int bruchteil(const std::string& titel, std::int64_t nr, int teile, double katalog, double oben, std::int64_t& wahl,
              double& beliebig, double& wert) {
  static const char* namen[] = {"1/1", "1/2", "1/3", "2/3", "1/4", "3/4", "1/5", "2/5", "3/5", "4/5"};
  std::vector<std::string> e;
  std::size_t len = 1;
  for (int k = 0; k <= teile; ++k) {
    e.push_back(txt(nr + k, k < teile ? namen[k] : "beliebig"));
    len = std::max(len, e.back().size());
  }
  std::string alle;
  for (const auto& t : e) alle += kbase::pad(t, len);
  std::int64_t w = std::clamp<std::int64_t>(wahl, 1, teile + 1);
  if (BSWAHLD(titel, alle.data(), std::int64_t(len), teile + 1, w) != 0) return 1;
  wahl = w;
  if (w <= teile) {
    wert = katalog * kTeile[w - 1];
    return 0;
  }
  double v = beliebig;
  // The upper limit does not fall below the lower one of 0.01, even with a catalogue value of 0.
  if (BSREALD(titel, v, 0.01, std::max(oben, 0.01), 3) != 0) return 1;
  beliebig = wert = v;
  return 0;
}

// The new mesh of the work state stored, read and drawn on `folie`.
int matte_anlegen(std::int64_t folie) {
  // The Folie object lives until the function returns, so it spans storing, reading and drawing;
  // with 0 none is made.
  std::unique_ptr<kstb::detail::Folie> f;
  if (folie > 0) f = std::make_unique<kstb::detail::Folie>(folie);
  // A new mesh starts without a position number, whatever the work state held from the mesh read
  // before.
  MT_ZUSTAND.position = 0;
  std::int64_t row = 0;
  if (MTEIN(row) != 0) return 1;
  return MTLES(row) != 0 || MTAUS(row) != 0 ? 1 : 0;
}

// The lap of one direction for a joint mode: computed for modes 3 and 4
// with the mesh presets, else the given one.
double stoss_fuer(std::int64_t art, std::int64_t richtung, double gegeben) {
  // Modes 1 (passend) and 2 (fest) keep the given lap; mode 1 is fitted later by passend(). Modes
  // 3 and 4 differ in the rule flag, 0 or 1. richtung is 1 for quer and 0 for längs.
  if (art != 3 && art != 4) return gegeben;
  const auto& ml = ML_VORBELEGUNG;
  double u = gegeben;
  MATTE_STOSS_RICHTUNG(richtung, art == 4 ? 1 : 0, ml.ML_MATTENART, ml.ML_BETON, ml.ML_STAHL, ml.ML_VERBUND,
                       ml.ML_AS_VERHAELTNIS, u);
  return u;
}

// Lap refitted so that k meshes of length a cover L exactly.
double passend(double a, double l, double u) {
  std::int64_t n = 0;
  if (a < 0.001 || l < 0.001) return u;
  double v = u;
  MATTEN_ANZAHL(0, l, a, v, n);
  // A lap needs at least two meshes; for fewer, the value fitted by MATTEN_ANZAHL is dropped and u
  // stays.
  return n >= 2 ? v : u;
}

}  // namespace

void kstb::detail::mt_zuruecksetzen() { g = Gemerkt{}; }

// Fills MT_ZUSTAND in one of two ways and lets matte_anlegen store it: modus 0 ties the mesh to a
// picked line by a parameter and a side code, modus 1 fixes two diagonal corners and an angle. A
// cancelled question returns 0 before a mesh is stored.
int MT_ERZEUGEN() {
  if (CHECK(1) != 0) return 1;
  auto& z = MT_ZUSTAND;
  std::int64_t w = g.erzeugen;
  if (kzeichnen::wahl(1540, "Matte erzeugen", {{1541, "an_Linie"}, {1542, "frei"}}, w) != 0) return 0;
  g.erzeugen = w;
  if (w == 1) {
    std::int64_t o = g.orientierung;
    if (kzeichnen::wahl(1543, "Matte Orientierung", {{1544, "hochkant"}, {1545, "quer"}}, o) != 0) return 0;
    g.orientierung = o;
    std::int64_t l = 0;
    if (linie_picken(txt(1546, "Bezugslinie picken"), l) != 0) return 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!linie_lesen(l, x1, y1, x2, y2)) return 1;
    double px = x1, py = y1, mx = 0, my = 0, fx = 0, fy = 0, a = 0, t = 0, t2 = 0, d = 0;
    std::int64_t zl = 0;
    if (BSPKT(txt(1548, "Eckpunkt auf der Bezugslinie"), px, py, zl, x1, y1, 0) != 0) return 0;
    // Drops the picked point onto the line: foot (fx, fy), signed distance a and parameter t along
    // the line. Storing t instead of coordinates ties the corner to the line.
    V2LOTF(x1, y1, x2, y2, px, py, fx, fy, a, t);
    // The centre serves to tell the quadrant; its exact place is not kept.
    if (BSLOC(txt(1549, "Mattenmitte"), mx, my, fx, fy, 1) != 0) return 0;
    V2LOTF(x1, y1, x2, y2, mx, my, fx, fy, d, t2);
    z.modus = 0;
    z.lage = o - 1;
    z.linie = l, z.t = t;
    // Codes 1 and 2 lie on the side with d > 0, 3 and 4 on the other; odd ones extend toward
    // larger t. Corner at t = 0.25, centre at t2 = 0.6 and d = -1 give code 3.
    z.richtung = d > 0 ? (t2 > t ? 1 : 2) : (t2 > t ? 3 : 4);
  } else {
    z.modus = 1;
    z.richtung = 1;
    z.linie = 0;
    double wi = z.winkel;
    if (kzeichnen::zahl(1550, "Winkel (horiz. hochkant = 0°)", wi, -360.0, 360.0, 3) != 0) return 0;
    z.winkel = wi;
    // The mesh of the preset size about its centre, turned by the angle,
    // follows the locator: outline and diagonal.
    const double r = wi * kzeichnen::kGradBogen, c = std::cos(r), s = std::sin(r);
    const double hb = z.v_breite / 2, hh = z.v_hoehe / 2;
    static constexpr double ex[6] = {-1, 1, 1, -1, -1, 1}, ey[6] = {-1, -1, 1, 1, -1, 1};
    double gx[6], gy[6];
    // Turns the points about the centre. For 2.3 x 6.0 m, point 0 is (-1.15, -3) at 0 degrees and
    // (3, -1.15) at 90 degrees.
    for (int k = 0; k < 6; ++k) gx[k] = ex[k] * hb * c - ey[k] * hh * s, gy[k] = ex[k] * hb * s + ey[k] * hh * c;
    const gint punkte = 6;
    LOC_DEF(1, &punkte, gx, gy);
    // Removes the figure from the locator on leaving the block, both after a cancelled input and
    // before the mesh is drawn.
    struct Aus {
      ~Aus() { LOC_DEF(0, nullptr, nullptr, nullptr); }
    } aus;
    double cx = 0, cy = 0;
    std::int64_t zl = 0;
    if (BSPKT(txt(1551, "Matte Lage"), cx, cy, zl, 0.0, 0.0, 1) != 0) return 0;
    z.x1 = cx + gx[0], z.y1 = cy + gy[0];
    z.x3 = cx + gx[2], z.y3 = cy + gy[2];
  }
  return matte_anlegen(700);
}

// With alles the questions run one after the other, and a value is stored once its question is
// answered: cancelling at the third keeps the first two.
int MT_VORBELEGEN() {
  auto& z = MT_ZUSTAND;
  std::int64_t w = g.vor_wahl;
  if (kzeichnen::wahl(1553, "MT_vorbelegen:",
                      {{1554, "alles"}, {1555, "Höhe"}, {1556, "Breite"}, {1557, "Text_Lage"}, {1558, "mit/ohne_Text"}},
                      w) != 0)
    return 0;
  g.vor_wahl = w;
  const bool alles = w == 1;
  // The size is kept twice, in MT_ZUSTAND and in ML_MATTENWERTE (0 width, 1 height), and both have
  // to change together.
  auto& mw = ML_VORBELEGUNG.ML_MATTENWERTE;
  if (alles || w == 2) {
    const double hk = katalogwert(kmatten::HOEHE);
    const std::string t = txt(1559, "h =") + " " + zahltext(z.v_hoehe, 2) + txt(1560, " neue MT-Höhe");
    double v = 0.0;
    if (bruchteil(t, 1561, 10, hk, hk, g.hoehe_teil, g.hoehe, v) != 0) return 0;
    z.v_hoehe = mw[1] = v;
    STATUSAUS();
  }
  if (alles || w == 3) {
    const double bk = katalogwert(kmatten::BREITE);
    const std::string t = txt(1572, "b =") + " " + zahltext(z.v_breite, 2) + txt(1573, " neue MT-Breite");
    double v = 0.0;
    if (bruchteil(t, 1574, 6, bk, bk, g.breite_teil, g.breite, v) != 0) return 0;
    z.v_breite = mw[0] = v;
    STATUSAUS();
  }
  if (alles || w == 4) {
    double v = z.v_textlage;
    if (kzeichnen::zahl(1581, "MT_Text_Lage", v, -10.0, 10.0, 3) != 0) return 0;
    z.v_textlage = v;
  }
  if (alles || w == 5) {
    std::int64_t t = g.text;
    if (kzeichnen::wahl(1582, "MT_Text", {{1583, "mit_Text"}, {1584, "ohne_Text"}}, t) != 0) return 0;
    g.text = t;
    z.v_ohne_text = t - 1;
  }
  return 0;
}

// Sets the values MT_VERLEGEN lays with. With alle the laps are asked before the offsets, which
// matters because one choice of the longitudinal offset subtracts the lap.
int MT_PARAMETER() {
  auto& z = MT_ZUSTAND;
  std::int64_t w = g.param;
  if (kzeichnen::wahl(1654, "MT_Parameter",
                      {{1655, "alle"},
                       {1656, "Querstoß"},
                       {1657, "Längsstoß"},
                       {1658, "Richtung"},
                       {1659, "Startpunkt"},
                       {1660, "Querversatz"},
                       {1661, "Längsversatz"}},
                      w) != 0)
    return 0;
  g.param = w;
  const bool alle = w == 1;
  const double bk = katalogwert(kmatten::BREITE), hk = katalogwert(kmatten::HOEHE);
  if (alle || w == 4) {
    std::int64_t r = std::clamp<std::int64_t>(z.verlegerichtung, 1, 2);
    if (kzeichnen::wahl(1662, "MT_Richtung", {{1663, "hochkant"}, {1664, "quer"}}, r) != 0) return 0;
    z.verlegerichtung = r;
  }
  // A joint mode and its lap: computed, or typed for "fest".
  auto stoss = [&](std::int64_t titel, std::string_view tt, std::int64_t e1, std::int64_t e2, std::int64_t richtung,
                   std::int64_t festnr, std::string_view festtext, double grenze, std::int64_t& art, double& u) {
    std::int64_t a = std::clamp<std::int64_t>(art, 1, 4);
    if (kzeichnen::wahl(titel, tt,
                        {{e1, "passend"}, {e2, "fest"}, {1668, "DIN_Stoß_rechnen"}, {1673, "DIN_Stoß_Maschenregel"}},
                        a) != 0)
      return 1;
    art = a;
    if (a == 2) {
      // One remembered value for both directions. A negative lap is allowed and leaves a gap
      // between the meshes.
      double v = g.fest;
      if (kzeichnen::zahl(festnr, festtext, v, -grenze, grenze, 3) != 0) return 1;
      g.fest = u = v;
    } else {
      const auto& ml = ML_VORBELEGUNG;
      // Also runs for passend, where the result is the starting lap that MT_VERLEGEN refits. Modes
      // 3 and 4 are computed again there from ML_VORBELEGUNG.
      MATTE_STOSS_RICHTUNG(richtung, a == 4 ? 1 : 0, ml.ML_MATTENART, z.beton, z.stahl, z.verbund,
                           z.as_verhaeltnis, u);
    }
    return 0;
  };
  if ((alle || w == 2) && stoss(1665, "MT_Querstoß", 1666, 1667, 1, 1669, "feste Stoßlänge quer (m)", bk,
                                z.stossart_quer, z.stoss_quer) != 0)
    return 0;
  if ((alle || w == 3) && stoss(1670, "MT_Längsstoß", 1671, 1672, 0, 1674, "feste Stoßlänge längs (m)", hk,
                                z.stossart_laengs, z.stoss_laengs) != 0)
    return 0;
  if (alle || w == 5) {
    double v = z.startversatz;
    if (kzeichnen::zahl(1675, "MT_Startpunkt vom 1. Linienschnittpunkt", v, -1000.0, 1000.0, 3) != 0) return 0;
    z.startversatz = v;
  }
  if (alle || w == 6) {
    std::int64_t t = g.quer_teil;
    if (kzeichnen::wahl(1676, "Querversatz (m)",
                        {{1677, "---"}, {1678, "1/2"}, {1679, "1/3"}, {1680, "2/3"}, {1681, "1/4"}, {1682, "3/4"},
                         {1683, "beliebig"}},
                        t) != 0)
      return 0;
    g.quer_teil = t;
    static const double f[] = {0.0, 1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4};
    if (t <= 6) {
      z.versatz_quer = bk * f[t - 1];
    } else {
      double v = z.versatz_quer;
      if (kzeichnen::zahl(1676, "Querversatz (m)", v, 0.0, z.v_breite, 3) != 0) return 0;
      z.versatz_quer = v;
    }
  }
  if (alle || w == 7) {
    std::int64_t t = g.laengs_teil;
    if (kzeichnen::wahl(1684, "Längsversatz (m)",
                        {{1685, "---"}, {1686, "1/2"}, {1687, "1/3"}, {1688, "2/3"}, {1689, "1/4"}, {1690, "3/4"},
                         {1691, "1/5"}, {1692, "2/5"}, {1693, "3/5"}, {1694, "4/5"}, {1695, "beliebig"}},
                        t) != 0)
      return 0;
    g.laengs_teil = t;
    static const double f[] = {0.0, 1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4, 1.0 / 5, 2.0 / 5, 3.0 / 5, 4.0 / 5};
    if (t <= 10) {
      // For 1/4 the lap is taken off as well: 6.00 / 4 - 0.50 = 1.00. The other fractions are used
      // as they are.
      z.versatz_laengs = hk * f[t - 1] - (t == 5 ? z.stoss_laengs : 0.0);
    } else {
      double v = z.versatz_laengs;
      if (kzeichnen::zahl(1684, "Längsversatz (m)", v, 0.0, z.v_hoehe, 3) != 0) return 0;
      z.versatz_laengs = v;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Laying over a polygon.

namespace {

// Frame and sizes of one laying. Along the row: length l1, mesh extent da, lap ua and offb, the
// length of the first mesh in staggered rows. Across it: depth h, extent dp, lap up and offa, the
// shift of the even columns. seite is 1 or -1 for the side of the left normal.
struct Verlegung {
  double p1x, p1y, ux, uy, nx, ny;  // first corner, row direction, left normal
  double l1, h, seite, winkel;
  double da, dp, ua, up, offb, offa;
  bool quer;
};

// One mesh from its near and far offset across the row; 0 or 1 failed.
int verlegte_matte(const Verlegung& v, double sx, double sy, double ex, double ey, double nah, double fern) {
  auto& z = MT_ZUSTAND;
  // For quer the mesh angle is 90 degrees less than that of the row, and corners 1 and 3 swap the
  // ends of the row section.
  const double ax = v.quer ? ex : sx, ay = v.quer ? ey : sy;  // corner 1 side
  const double bx = v.quer ? sx : ex, by = v.quer ? sy : ey;  // corner 3 side
  z.modus = 1;
  z.winkel = v.winkel;
  z.x1 = ax + nah * v.nx, z.y1 = ay + nah * v.ny;
  z.x3 = bx + fern * v.nx, z.y3 = by + fern * v.ny;
  return matte_anlegen(0);
}

// Lays rows from the first edge outward. Odd columns start at the row line, even ones are shifted
// back by offa, so the remaining depth is kept separately: ru for odd, rs for even. h = 12, dp =
// 6, up = 0.5, offa = 0 gives row starts 0, 5.5 and 11, with depths 6, 6 and 1.
int verlegen(const Verlegung& v) {
  double ox = v.p1x, oy = v.p1y, b = 0.0;
  double ru = v.h, rs = v.h;
  bool paritaet = true;  // false in rows 1, 3, 5, ...: the stagger starts in row 2
  for (std::int64_t reihe = 1; reihe <= 100000; ++reihe) {
    paritaet = !paritaet;
    const double su = std::min(v.dp, ru);
    // Shifted columns with h = 12, dp = 6, up = 0.5, offa = 2: row 1 lays 0 to 4, row 2 lays 3.5
    // to 9.5, row 3 lays 9 to 12. When less than offa remains, q is negative and gg puts the far
    // edge before the row line.
    const double q = rs - v.offa, gg = q >= 0.0 ? 1.0 : -1.0;
    const double ss = std::min(std::fabs(q), v.dp - v.offa), ts = std::min(v.offa + ss, rs);
    bool fall_u = false, fall_s = false;
    double c = 0.0, sx = ox, sy = oy;
    for (std::int64_t j = 1; v.l1 - c >= 0.0001; ++j) {
      const double rest = v.l1 - c;
      // With da = 2.3 and offb = 1.15 the second row starts with a mesh of 1.15, so its joints do
      // not line up with those of the first.
      const double l = v.offb > 0.0001 && j == 1 && paritaet ? std::min(v.offb, rest) : std::min(v.da, rest);
      const double ex = sx + l * v.ux, ey = sy + l * v.uy;
      if (v.offa <= 0.0) {
        fall_u = fall_s = true;
        g.zaehlt_u = g.zaehlt_s = su;
        if (su > 0.0001 && verlegte_matte(v, sx, sy, ex, ey, 0.0, v.seite * su) != 0) return 1;
      } else if (j % 2 == 1) {
        fall_u = true;
        g.zaehlt_u = su;
        if (su >= 0.0001 && verlegte_matte(v, sx, sy, ex, ey, 0.0, v.seite * su) != 0) return 1;
      } else {
        fall_s = true;
        g.zaehlt_s = ss;
        if (ss >= 0.0001) {
          // The first row cannot reach back beyond the first edge, so its shifted meshes start
          // there and are shorter by offa.
          const double nah = reihe == 1 ? 0.0 : -v.seite * std::fabs(v.offa);
          if (verlegte_matte(v, sx, sy, ex, ey, nah, v.seite * gg * ss) != 0) return 1;
          if (reihe >= 2) g.zaehlt_s = ts;
        }
      }
      // The next mesh begins one lap before the end of this one; a negative lap moves it away.
      sx = ex - v.ua * v.ux, sy = ey - v.ua * v.uy;
      c += l;
      // The lap is taken back only while length remains, else the loop would go on after the last
      // mesh. l1 = 4.3, da = 2.3, ua = 0.3: c goes 2.3, 2.0, then 4.3 and the row ends.
      if (v.l1 - c > 0.0001) c -= v.ua;
    }
    // A column without a mesh in this row counts what it counted last; one
    // that never counted takes the unshifted extent, so the laying ends.
    if (!fall_s && g.zaehlt_s < 0.0001) g.zaehlt_s = su;
    if (!fall_u && g.zaehlt_u < 0.0001) g.zaehlt_u = su;
    rs -= g.zaehlt_s;
    ru -= g.zaehlt_u;
    // The next row starts one lap earlier, so that strip has to be covered again.
    if (rs > 0.0001) rs += v.up;
    if (ru > 0.0001) ru += v.up;
    if (rs < 0.0001 && ru < 0.0001) return 0;
    // b is the distance from the first edge to the next row line; a step is the extent less the
    // lap.
    b += v.dp - v.up;
    ox = v.p1x + v.seite * std::fabs(b) * v.nx, oy = v.p1y + v.seite * std::fabs(b) * v.ny;
  }
  return 0;
}

}  // namespace

// Takes the corners as intersections of successively picked lines, then lays, asks and lays again
// until the answer is no. The edge on the first picked line gives the row direction.
int MT_VERLEGEN() {
  if (CHECK(1) != 0) return 1;
  auto& z = MT_ZUSTAND;
  z.modus = 1;
  z.position = 0;
  double px[21]{}, py[21]{};
  std::int64_t erste = 0, vorige = 0, m = 0;
  double vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
  for (std::int64_t n = 1;;) {
    if (n > 20) {
      // The corner table is full and the ring is still open.
      fehler(3920, "höchstens 19 Linien: Polygon nicht geschlossen");
      return 1;
    }
    std::int64_t row = 0;
    if (linie_picken(txt(1696, "Bezugslinie") + " " + std::to_string(n) + txt(1697, " (letzte = erste)"), row) != 0)
      return 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!linie_lesen(row, x1, y1, x2, y2)) return 1;
    if (n == 1) {
      erste = vorige = row;
      vx1 = x1, vy1 = y1, vx2 = x2, vy2 = y2;
      n = 2;
      continue;
    }
    if (PARALLEL(vorige, row) != 0) continue;
    double t1 = 0, t2 = 0;
    // Corner n is the crossing of line n - 1 with line n. Place 1 stays open until the first line
    // is picked again: for a rectangle that pick yields px[5], which moves to place 1, and m
    // becomes 4.
    if (V2SGEGE(vx1, vy1, vx2, vy2, x1, y1, x2, y2, px[n], py[n], t1, t2) != 0) return 1;
    if (row == erste) {
      if (n < 4) {
        fehler(1700, "mind. 3 Schnittpunkte erforderlich");
        return 1;
      }
      m = n - 1;
      px[1] = px[n], py[1] = py[n];
      break;
    }
    vorige = row;
    vx1 = x1, vy1 = y1, vx2 = x2, vy2 = y2;
    ++n;
  }
  z.ecken = m;
  for (std::int64_t k = 1; k <= m; ++k) z.polx[k] = px[k], z.poly[k] = py[k];
  // One object per laying: a fresh number, kept when it is laid again.
  std::int64_t objekt = 0;

  for (;;) {
    Verlegung v{};
    v.p1x = px[1], v.p1y = py[1];
    double wi = 0.0;
    V2WINKEL(px[1], py[1], px[2], py[2], wi);
    V2ABSTAND(px[1], py[1], px[2], py[2], v.l1);
    if (v.l1 < 1e-9) return 1;
    v.ux = (px[2] - px[1]) / v.l1, v.uy = (py[2] - py[1]) / v.l1;
    v.nx = -v.uy, v.ny = v.ux;
    double groesste = -1.0, seite = 1.0;
    for (std::int64_t k = 3; k <= m; ++k) {
      double fx = 0, fy = 0, a = 0, t = 0;
      V2LOTF(px[1], py[1], px[2], py[2], px[k], py[k], fx, fy, a, t);
      // The corner farthest from the first edge sets depth and side. What is laid is the rectangle
      // l1 by h over that edge, not the outline of the polygon.
      if (std::fabs(a) > groesste) groesste = std::fabs(a), seite = a >= 0.0 ? 1.0 : -1.0;
    }
    v.h = groesste, v.seite = seite;
    const double w = katalogwert(kmatten::BREITE), hm = katalogwert(kmatten::HOEHE);
    if (w < 0.001 || hm < 0.001) {
      fehler(3921, "Mattengröße 0: keine Matten verlegt");
      return 1;
    }
    const double uq = stoss_fuer(z.stossart_quer, 1, z.stoss_quer);
    const double ul = stoss_fuer(z.stossart_laengs, 0, z.stoss_laengs);
    v.quer = z.verlegerichtung == 2;
    v.winkel = wi / kzeichnen::kGradBogen - (v.quer ? 90.0 : 0.0);
    if (!v.quer) {
      // hochkant puts the width along the row and the height across; quer swaps sizes, laps and
      // offsets together. passend fits the lap along the row to l1 and the one between rows to h.
      v.da = w, v.dp = hm, v.offb = z.versatz_quer, v.offa = z.versatz_laengs;
      v.ua = z.stossart_quer == 1 ? passend(w, v.l1, uq) : uq;
      v.up = z.stossart_laengs == 1 ? passend(hm, v.h, ul) : ul;
    } else {
      v.da = hm, v.dp = w, v.offb = z.versatz_laengs, v.offa = z.versatz_quer;
      v.ua = z.stossart_laengs == 1 ? passend(hm, v.l1, ul) : ul;
      v.up = z.stossart_quer == 1 ? passend(w, v.h, uq) : uq;
    }
    // Laps not below the mesh extent would lay no row or no mesh further.
    if (v.ua >= v.da || v.up >= v.dp) {
      fehler(3922, "Stoßlänge nicht kleiner als die Matte: keine Matten verlegt");
      return 1;
    }
    if (OBJBEG(objekt) != 0) return 1;
    const int st = verlegen(v);
    if (st != 0) {
      OBJEND();
      return 1;
    }
    std::int64_t ja = g.nochmal;
    if (Q_JN(txt(1699, "nochmal ändern ?"), ja) != 0 || ja == 0) {
      if (ja == 0) g.nochmal = 0;
      OBJEND();
      return 0;
    }
    g.nochmal = ja;
    OBJEND();
    // The old meshes stay until the questions are over. A cancel inside MT_PARAMETER returns 0 as
    // well, so the laying is repeated with the values reached by then.
    if (MT_PARAMETER() != 0) return 1;
    if (OBJLOE(0, objekt) != 0) return 1;
  }
}

// ---------------------------------------------------------------------------
// Changing a single mesh.

int MT_AENDERN() {
  // Reads the picked mesh into MT_ZUSTAND, asks, writes the changed fields back to its records and
  // redraws it. Answers go into local copies first, so a cancelled question leaves the stored mesh
  // as it was; the lapping choice differs, since it moves meshes while it runs.
  if (CHECK(1) != 0) return 1;
  std::int64_t row = 0;
  for (;;) {
    std::int64_t t = 0, id = 0, ob = 0, gr = 0;
    if (BSPICK(txt(1585, "welche Matte ändern"), row, t, id, ob, gr) != 0) return 0;
    if (CHECK_TYP(kdb::TYP_MATTE, kstb::detail::typ_von(row)) == 0) break;
  }
  auto& z = MT_ZUSTAND;
  SETATT(row);
  if (MTLES(row) != 0 || MT_GEOMETRIE(row) != 0) return 1;
  const bool frei = z.modus != 0;
  std::int64_t w = frei ? g.aend_frei : g.aend_linie;
  if (frei) {
    if (kzeichnen::wahl(1587, "MT_ändern",
                        {{1588, "alles"}, {1589, "Art"}, {1590, "Text_Lage"}, {1591, "mit/ohne_Text"},
                         {1592, "Lage"}, {1593, "Breite"}, {1594, "Höhe"}, {1595, "Überlappung"},
                         {1601, "Orientierung"}, {1305, "Zusatztext"}, {1293, "Standard-Zusatztext"}},
                        w) != 0)
      return 0;
    g.aend_frei = w;
  } else {
    if (kzeichnen::wahl(1596, "MT_ändern",
                        {{1597, "alles"}, {1598, "Höhe"}, {1599, "Breite"}, {1600, "Art"}, {1601, "Orientierung"},
                         {1602, "MT_Lage"}, {1603, "Text_Lage"}, {1604, "mit/ohne_Text"}, {0, "-----"},
                         {1305, "Zusatztext"}, {1293, "Standard-Zusatztext"}},
                        w) != 0)
      return 0;
    g.aend_linie = w;
  }
  const std::int64_t r2 = z.zeile2;
  if (w == 10 || w == 11) {
    std::int64_t zeile = z.textzeile;
    const int st = kstb::zusatztext(w == 11, zeile);
    if (st == 2) return 0;
    if (st != 0) return 1;
    if (z.zeile3 > 0) E_FELD.I(z.zeile3, 11) = zeile;
  } else if (!frei) {
    const bool alles = w == 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!linie_lesen(z.linie, x1, y1, x2, y2)) return 1;
    std::int64_t nummer = z.nummer, lage = z.lage + 1, texte = z.ohne_text + 1, code = z.richtung;
    double hoehe = z.hoehe, breite = z.breite, t = z.t, textlage = z.textlage;
    std::int64_t hoehe_teil = 1, breite_teil = 1;
    if (alles || w == 2) {
      // Catalogue value 0 and no real upper limit here: the mesh type may still change in a later
      // question, so the fraction is turned into metres after it, when the fields are written.
      if (bruchteil(txt(1605, "neue MT-Höhe"), 1606, 10, 0.0, 1e30, hoehe_teil, g.aend_hoehe, hoehe) != 0) return 0;
    }
    if (alles || w == 3) {
      if (bruchteil(txt(1617, "neue MT-Breite"), 1618, 6, 0.0, 1e30, breite_teil, g.aend_breite, breite) != 0) return 0;
    }
    if ((alles || w == 4) && STBQ_MATTE(nummer) != 0) return 0;
    if ((alles || w == 5) &&
        kzeichnen::wahl(1625, "MT_Orientierung:", {{1626, "hochkant"}, {1627, "quer"}}, lage) != 0)
      return 0;
    if (alles || w == 6) {
      double px = z.gx[0], py = z.gy[0], fx = 0, fy = 0, a = 0, mx = 0, my = 0, d = 0, t2 = 0;
      std::int64_t zl = 0;
      if (BSPKT(txt(1628, "MT_Eckpunkt auf der Bezugslinie"), px, py, zl, px, py, 0) != 0) return 0;
      V2LOTF(x1, y1, x2, y2, px, py, fx, fy, a, t);
      if (BSRAST(txt(1629, "Mattenmitte"), mx, my, fx, fy, 1) != 0) return 0;
      V2LOTF(x1, y1, x2, y2, mx, my, fx, fy, d, t2);
      code = d > 0 ? (t2 > t ? 1 : 2) : (t2 > t ? 3 : 4);
    }
    if (alles || w == 7) {
      double lx = z.bx[5], ly = z.by[5], fx = 0, fy = 0, a = 0;
      if (BSRAST(txt(1630, "MT_Text_Lage"), lx, ly, z.bx[5], z.by[5], 1) != 0) return 0;
      // The picked place is reduced to its parameter along the line from d[0] to d[1]; the
      // distance from that line is dropped.
      V2LOTF(z.dx[0], z.dy[0], z.dx[1], z.dy[1], lx, ly, fx, fy, a, textlage);
    }
    if ((alles || w == 8) &&
        kzeichnen::wahl(1631, "MT_Text:", {{1632, "mit_Text"}, {1633, "ohne_Text"}}, texte) != 0)
      return 0;
    double bk = 0.0, hk = 0.0;
    // nummer may be the type chosen a moment ago, so fractions refer to the new catalogue size.
    MATTE_WERT(nummer, kmatten::BREITE, bk);
    MATTE_WERT(nummer, kmatten::HOEHE, hk);
    if (alles || w == 6) {
      E_FELD.I(r2, 10) = code;
      // Reals sit in these integer fields with their bits unchanged; assigning 0.35 directly would
      // store 0.
      E_FELD.I(r2, 9) = std::bit_cast<std::int64_t>(t);
    }
    if (alles || w == 5) E_FELD.I(r2, 11) = z.lage = lage - 1;
    if (alles || w == 4) E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(double(nummer));
    if (alles || w == 3) E_FELD.R(r2, 1) = breite_teil <= 6 ? bk * kTeile[breite_teil - 1] : breite;
    if (alles || w == 2) E_FELD.R(r2, 2) = hoehe_teil <= 10 ? hk * kTeile[hoehe_teil - 1] : hoehe;
    if (alles || w == 7) E_FELD.I(r2, 12) = std::bit_cast<std::int64_t>(textlage);
    if (alles || w == 8) E_FELD.I(r2, 13) = texte - 1;
  } else {
    const bool alles = w == 1;
    std::int64_t nummer = z.nummer, texte = z.ohne_text + 1, lage = z.lage + 1;
    double textlage = z.textlage;
    double x1 = z.x1, y1 = z.y1, x3 = z.x3, y3 = z.y3;
    if ((alles || w == 2) && STBQ_MATTE(nummer) != 0) return 0;
    if (alles || w == 3) {
      double lx = z.bx[5], ly = z.by[5], fx = 0, fy = 0, a = 0;
      if (BSRAST(txt(1634, "MT_Text_Lage"), lx, ly, z.bx[5], z.by[5], 1) != 0) return 0;
      V2LOTF(z.dx[0], z.dy[0], z.dx[1], z.dy[1], lx, ly, fx, fy, a, textlage);
    }
    if ((alles || w == 4) &&
        kzeichnen::wahl(1635, "MT_Text:", {{1636, "mit_Text"}, {1637, "ohne_Text"}}, texte) != 0)
      return 0;
    if (alles || w == 5) {
      const double mx0 = 0.5 * (x1 + x3), my0 = 0.5 * (y1 + y3);
      double mx = mx0, my = my0;
      std::int64_t zl = 0;
      if (BSPKT(txt(1638, "MT_Lage"), mx, my, zl, mx0, my0, 1) != 0) return 0;
      x1 += mx - mx0, y1 += my - my0, x3 += mx - mx0, y3 += my - my0;
    }
    // Width, height and lapping are left out of alles; they need their own choice.
    if (w == 6 || w == 7) {
      // A new width or height with one corner of the diagonal kept.
      const bool breite = w == 6;
      double kat = 0.0;
      MATTE_WERT(z.nummer, breite ? kmatten::BREITE : kmatten::HOEHE, kat);
      std::string info = std::string(breite ? "Aktuelle Breite (m) = " : "Aktuelle Höhe (m) = ");
      kzeichnen::info(kbase::from_utf8(info) + zahltext(breite ? z.breite : z.hoehe, 3));
      double neu = breite ? z.breite : z.hoehe;
      if (kzeichnen::zahl(breite ? 1639 : 1642, breite ? "neue MT-Breite" : "neue MT-Höhe", neu, 0.01,
                          std::max(kat, 0.01), 3) != 0)
        return 0;
      for (;;) {
        double fx = 0, fy = 0;
        std::int64_t zl = 0;
        if (BSFANG(txt(breite ? 1640 : 1643, "Festpunkt der Diagonale angeben"), fx, fy, zl, 0.0, 0.0, 0) != 0)
          return 0;
        // The fixed point has to be an end of the diagonal, corner 1 or 3, within 1e-6.
        const bool ecke1 = std::hypot(fx - x1, fy - y1) < 1e-6, ecke3 = std::hypot(fx - x3, fy - y3) < 1e-6;
        if (!ecke1 && !ecke3) {
          fehler(breite ? 1641 : 1644, "Punkt gehört nicht zur Matte");
          continue;
        }
        // corners 2 and 4 of the geometry (gx[1], gx[3])
        if (breite) {
          // Corner 1 kept: corner 3 moves along the edge from corner 4 until that edge is neu
          // long. Corner 3 kept: corner 1 moves along the edge from corner 2. For the height the
          // other two edges are used.
          if (ecke1) V2EXTL1(z.gx[3], z.gy[3], x3, y3, neu, x3, y3);
          else V2EXTL1(z.gx[1], z.gy[1], x1, y1, neu, x1, y1);
        } else {
          if (ecke1) V2EXTL1(z.gx[1], z.gy[1], x3, y3, neu, x3, y3);
          else V2EXTL1(z.gx[3], z.gy[3], x1, y1, neu, x1, y1);
        }
        break;
      }
    }
    if (w == 8) {
      // Lapping onto a reference mesh, then mesh by mesh.
      std::int64_t art = g.ueberlapp;
      if (kzeichnen::wahl(1645, "Überlappungsart",
                          {{1646, "quer_eingeben"}, {1647, "längs_eingeben"}, {1648, "quer_DIN_rechnen"},
                           {1649, "längs_DIN_rechnen"}, {1701, "quer_DIN_Maschenregel"},
                           {1702, "längs_DIN_Maschenregel"}},
                          art) != 0)
        return 0;
      g.ueberlapp = art;
      std::int64_t ref = 0;
      for (;;) {
        std::int64_t t = 0, id = 0, ob = 0, gr = 0;
        if (BSPICK(txt(1650, "mit welcher Matte überlappen"), ref, t, id, ob, gr) != 0) return 0;
        if (CHECK_TYP(kdb::TYP_MATTE, kstb::detail::typ_von(ref)) == 0) break;
      }
      std::int64_t bewegt = row;
      const bool quer = art == 1 || art == 3 || art == 5;
      // Left only by a return: a cancel gives 0, a failure 1. A moved mesh is therefore stored and
      // redrawn inside the loop, and the writing steps further down are not reached.
      for (;;) {
        if (MTLES(bewegt) != 0 || MT_GEOMETRIE(bewegt) != 0) return 1;
        // Saved before MTLES(ref) replaces the work state with the reference mesh.
        const double m1x = z.gx[0], m1y = z.gy[0], m3x = z.gx[2], m3y = z.gy[2];
        const std::int64_t p1 = z.punkt1, p3 = z.punkt3;
        double grenze = 0.0, u = 0.0;
        MATTE_WERT(z.nummer, quer ? kmatten::BREITE : kmatten::HOEHE, grenze);
        if (art <= 2) {
          if (kzeichnen::zahl(1653, "Überlappung (m)", u, -grenze, grenze, 3) != 0) return 0;
        } else {
          const std::int64_t regel = art >= 5 ? 1 : 0, richtung = quer ? 1 : 0;
          double a = 0.0, b = 0.0;
          MATTE_STOSS_RICHTUNG(richtung, regel, z.nummer, z.beton, z.stahl, z.verbund, z.as_verhaeltnis, a);
          if (MTLES(ref) != 0) return 1;
          MATTE_STOSS_RICHTUNG(richtung, regel, z.nummer, z.beton, z.stahl, z.verbund, z.as_verhaeltnis, b);
          // The mesh that needs the longer lap decides: 0.35 and 0.50 give 0.50.
          u = std::max(a, b);
        }
        if (MTLES(ref) != 0 || MT_GEOMETRIE(ref) != 0) return 1;
        double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0, bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
        // Indices into gx, gy. In corner numbers from 1, quer uses the edges 2-3 and 4-1, längs
        // the edges 3-4 and 1-2.
        const int a1 = quer ? 1 : 2, a2 = quer ? 2 : 3, b1 = quer ? 3 : 0, b2 = quer ? 0 : 1;
        V2LOTA2(z.gx[a1], z.gy[a1], z.gx[a2], z.gy[a2], u, u, ax1, ay1, ax2, ay2);
        V2LOTA2(z.gx[b1], z.gy[b1], z.gx[b2], z.gy[b2], u, u, bx1, by1, bx2, by2);
        double f1x = 0, f1y = 0, d1 = 0, t1 = 0, f3x = 0, f3y = 0, d3 = 0, t3 = 0;
        // Corner 1 is measured against one displaced edge and corner 3 against the opposite one.
        // The shorter way wins, so the mesh docks on the nearer side: d1 = -2.0 and d3 = 0.4 move
        // it by 0.4.
        V2LOTF(ax1, ay1, ax2, ay2, m1x, m1y, f1x, f1y, d1, t1);
        V2LOTF(bx1, by1, bx2, by2, m3x, m3y, f3x, f3y, d3, t3);
        const double vx = std::fabs(d1) < std::fabs(d3) ? f1x - m1x : f3x - m3x;
        const double vy = std::fabs(d1) < std::fabs(d3) ? f1y - m1y : f3y - m3y;
        if (PKT_SETZEN(p1, m1x + vx, m1y + vy) != 0 || PKT_SETZEN(p3, m3x + vx, m3y + vy) != 0) return 1;
        // The old segment goes before the mesh is read and drawn anew from the moved points.
        GDSG(bewegt);
        if (MTLES(bewegt) != 0 || MTAUS(bewegt) != 0) return 1;
        // The mesh just placed is the reference for the next, which builds a chain.
        ref = bewegt;
        for (;;) {
          std::int64_t t = 0, id = 0, ob = 0, gr = 0;
          if (BSPICK(txt(1651, "welche Matte ändern, Bezugsmatte = vorherige Matte"), bewegt, t, id, ob, gr) != 0)
            return 0;
          if (CHECK_TYP(kdb::TYP_MATTE, kstb::detail::typ_von(bewegt)) == 0) break;
        }
      }
    }
    if ((alles || w == 9) &&
        kzeichnen::wahl(1625, "MT_Orientierung:", {{1626, "hochkant"}, {1627, "quer"}}, lage) != 0)
      return 0;
    if (alles || w == 2) E_FELD.I(row, 8) = std::bit_cast<std::int64_t>(double(nummer));
    if (alles || w == 3) E_FELD.I(r2, 12) = std::bit_cast<std::int64_t>(textlage);
    if (alles || w == 4) E_FELD.I(r2, 13) = texte - 1;
    if (alles || w == 9) E_FELD.I(r2, 11) = z.lage = lage - 1;
    if ((alles || w == 5 || w == 6 || w == 7) &&
        (PKT_SETZEN(z.punkt1, x1, y1) != 0 || PKT_SETZEN(z.punkt3, x3, y3) != 0))
      return 1;
  }
  // The fields were changed directly, so the work state is read again before drawing.
  GDSG(row);
  if (MTLES(row) != 0 || MTAUS(row) != 0) return 1;
  // Field 7 is above 0 for a mesh with a position; that position is then brought up to date, with
  // CBIT.neuzeichnen passed on for the redrawing.
  if (E_FELD.I(row, 7) > 0) {
    ML_POS_PFLEGE(1, E_FELD.I(row, 7), CBIT.neuzeichnen);
    if (AELEM(4) != 0) return 1;
  }
  return 0;
}
