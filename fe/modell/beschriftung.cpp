/*
 * Writes two kinds of annotation into the plan: a dimension cross with ticks and coordinate
 * labels, and a text block with scale, materials and reinforcement positions. Both commands ask
 * for their input first, then open a group and an object, set the text attributes and create the
 * lines and texts through the small helpers. For the text block, infotext_zeilen gathers the lines
 * from the mesh elements and beams, and FEM_INFOTEXT places them one below the other. Heading and
 * angle stay in INFOTEXT_VORGABE as the next defaults.
 */
#include "fe/modell/beschriftung.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "design/stbq.h"
#include "dialogue/punkte.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/texte.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/knoten.h"
#include "fe/modell/netzelement.h"
#include "plans/check.h"

namespace kfe {
InfotextVorgabe INFOTEXT_VORGABE;
}  // namespace kfe

namespace {

using I8 = std::int64_t;
using kzeichnen::txt;

constexpr I8 kTypText = 70;

int kante(double x1, double y1, double x2, double y2) {
  I8 p[2] = {0, 0}, zeile = 0;
  double x[2] = {x1, x2}, y[2] = {y1, y2};
  return KANTE(zeile, p, x, y);
}

int text(std::string_view t, double x, double y, double winkel) {
  I8 zeile = 0, p = 0, bezug = 0;
  return TEXTE(zeile, p, x, y, winkel, bezug, t);
}

// The multiples k·d of the increment between a and b (either order, both
// ends included; a multiple within 1e-9·d of an end counts as on it), so
// that an end is not lost to the round-off of d.
void vielfache(double a, double b, double d, I8& von, I8& bis) {
  // The increment d must be positive. From 0 to 0.3 with d = 0.1 the quotient is
  // 2.9999999999999996, and the allowance still makes bis 3. From 0.2 to 0.8 with d = 1 it gives
  // von 1 and bis 0, so the caller's loop draws nothing.
  von = static_cast<I8>(std::ceil(std::min(a, b) / d - 1e-9));
  bis = static_cast<I8>(std::floor(std::max(a, b) / d + 1e-9));
}

// Ticks and labels along one axis; x-axis ticks vertical, y-axis horizontal.
int achse(bool x_achse, double x0, double y0, double ende, double d, double t) {
  // The labels are plan coordinates, not distances from the origin of the cross: an x-axis from
  // 1.3 to 4.2 with d = 1 gets ticks at 2, 3 and 4. t is half the length of a tick, and the label
  // starts from the tick's lower or right end.
  I8 von = 0, bis = 0;
  vielfache(x_achse ? x0 : y0, ende, d, von, bis);
  for (I8 k = von; k <= bis; ++k) {
    // Each place is computed from k anew, so round-off does not add up along the axis.
    const double v = static_cast<double>(k) * d;
    const std::string s = kzeichnen::zahltext(v, 1);
    if (x_achse) {
      if (kante(v, y0 + t, v, y0 - t) != 0 || text(s, v, y0 - t, 0.0) != 0) return 1;
    } else {
      if (kante(x0 + t, v, x0 - t, v) != 0 || text(s, x0 + t, v, 0.0) != 0) return 1;
    }
  }
  return 0;
}

// The x labels use the alignment set by the caller, the y labels another one. The changed
// attribute word must therefore be stored between the two calls of achse.
int kreuz(double x0, double y0, double xh, double yv, double d, double t, I8 wort) {
  if (kante(x0, y0, x0, yv) != 0 || kante(x0, y0, xh, y0) != 0) return 1;
  if (achse(true, x0, y0, xh, d, t) != 0) return 1;
  S_TXAL(1, 3, wort);
  if (SV_ATT(kTypText, wort) != 0) return 1;
  return achse(false, x0, y0, yv, d, t);
}

// The concrete or steel text of a code, without trailing blanks.
std::string material(bool beton, I8 nummer) {
  std::string t(20, ' ');
  if (beton)
    STBQ_TX_BETON(FE_BETON_WERT(nummer), t);
  else
    STBQ_TX_BETONSTAHL(FE_STAHL_WERT(nummer), t);
  return std::string(kbase::trim_right(t));
}

std::string zentimeter(double m) { return kzeichnen::zahltext(100.0 * m, 2); }

// Smallest and largest of the values given.
struct Bereich {
  // The limits start the wrong way round, so the first value sets both. Until then min is greater
  // than max, and a caller must not print the range.
  double min = 1e30, max = -1e30;
  void nimm(double v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
};

// Restores the saved attributes on every way out of the function, so it may be created only after
// SAVE_ATTRIBUTES.
struct Zurueck {
  ~Zurueck() { RESTORE_ATTRIBUTES(); }
};

}  // namespace

namespace kfe {

// One pass over all rows collects the extremes, and the lines are built afterwards. On a failed
// read the heading and scale are already in zeilen, which the caller relies on. Reading replaces
// the working copies of the current element and beam.
int infotext_zeilen(double n, std::vector<std::string>& zeilen) {
  zeilen.clear();
  const std::string& u = INFOTEXT_VORGABE.ueberschrift;
  if (!kbase::trim_right(u).empty()) zeilen.emplace_back(kbase::trim_right(u));
  zeilen.push_back(txt(6994, "Planmaßstab:  1:") + std::to_string(std::llround(n)));
  I8 cmin = 999, cmax = 0, smin = 100, smax = 0, gefunden = 0;
  Bereich unten, oben;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    I8 beton = 0, stahl = 0;
    if (E_FELD.typ(r) == kdb::TYP_FE_ELEMENT) {
      if (FEDLES(r) != 0) return 1;
      const auto& a = FED_AKTUELL;
      beton = a.code(D_BETON), stahl = a.code(D_STAHL);
      // The x and y values share one range, together with the beams' values. A single element with
      // d1x = 0.03 and d1y = 0.04 thus already gives the min/max line with 3 and 4 cm.
      unten.nimm(a.daten[D_D1X]), unten.nimm(a.daten[D_D1Y]);
      oben.nimm(a.daten[D_D2X]), oben.nimm(a.daten[D_D2Y]);
    } else if (E_FELD.typ(r) == kdb::TYP_FE_BALKEN) {
      if (FEBLES(r) != 0) return 1;
      const auto& b = FEB_DATENSATZ;
      beton = b.code(B_BETON), stahl = b.code(B_STAHL);
      unten.nimm(b[B_D1]);
      oben.nimm(b[B_D2]);
    } else {
      continue;
    }
    ++gefunden;
    // The ranges run over the material codes, not over strengths; the line later shows the texts
    // of the lowest and the highest code found, or one text when they are equal.
    cmin = std::min(cmin, beton), cmax = std::max(cmax, beton);
    smin = std::min(smin, stahl), smax = std::max(smax, stahl);
  }
  // Without mesh elements and beams there is nothing to report: the start
  // values of the ranges (999, 100, ±1e30) would be printed.
  if (gefunden == 0) return 0;
  std::string z = txt(6995, "Beton:") + "  " + material(true, cmin);
  if (cmin < cmax) z += " - " + material(true, cmax);
  z += "    " + txt(6996, "Betonstahl:") + "  " + material(false, smin);
  if (smin < smax) z += " - " + material(false, smax);
  zeilen.push_back(z);
  const auto lage = [&zeilen](const Bereich& b, I8 nr_gleich, std::string_view gleich, I8 nr_bereich,
                              std::string_view bereich) {
    // Only when all collected values are exactly equal does the line carry the d1x/d1y or d2x/d2y
    // wording, with the same value printed twice.
    const bool eins = b.min == b.max;
    zeilen.push_back(txt(eins ? nr_gleich : nr_bereich, eins ? gleich : bereich) + "  " + zentimeter(b.min) + "/" +
                     zentimeter(eins ? b.min : b.max) + " cm");
  };
  lage(unten, 6997, "Stahlschwerpunktlage unten d1x/d1y:", 6998, "Stahlschwerpunktlage unten min.d1/max.d1:");
  lage(oben, 6999, "Stahlschwerpunktlage oben d2x/d2y:", 7000, "Stahlschwerpunktlage oben min.d2/max.d2:");
  return 0;
}

void beschriftung_anmelden() {
  INFOTEXT_VORGABE = {};
  FE_BEFEHLE[21].routine = &FEM_INFOTEXT;
  FE_BEFEHLE[22].routine = &BEMASSUNGSKREUZ;
}

}  // namespace kfe

int BEMASSUNGSKREUZ() {
  double n = 0.0;
  I8 gemerkt = 0;
  // The text attribute word is remembered before anything is changed; it is the one put back at
  // the end.
  if (CHECK(1) != 0 || Q_ACTMAS(n) != 0 || QV_ATT(kTypText, gemerkt) != 0) return 1;
  double xs = 0, ys = 0, x0 = 0, y0 = 0, xh = 0, yh = 0, xv = 0, yv = 0;
  I8 p = 0;
  INILOC(xs, ys);
  if (BSPKT(txt(7157, "Ursprung des Bemaßungskreuzes"), x0, y0, p, xs, ys, 1) != 0) return 0;
  // Only xh of this point and yv of the next one are used, so the axes stay exactly horizontal and
  // vertical even when the points are picked off the line.
  if (BSPKT(txt(7158, "Endpunkt in horizontaler Richtung"), xh, yh, p, x0, y0, 1) != 0) return 0;
  if (BSPKT(txt(7159, "Endpunkt in vertikaler Richtung"), xv, yv, p, xh, yh, 1) != 0) return 0;
  double d = 1.0;
  if (kzeichnen::zahl(7160, "Inkrement dxy der Bemaßung", d, 0.0001, 1000.0, 1) != 0) return 0;
  I8 gruppe = 1001, objekt = 1;
  GRPBEG(gruppe);
  OBJBEG(objekt);
  I8 wort = gemerkt;
  S_TXHGT(1, wort, 0.0);
  S_TXCOL(1, wort);
  S_TXFONT(-1, 0, 0, 0, 0);
  S_TXAL(2, 1, wort);
  // Half a tick is 0.0025 times the scale: at 1:100 that is 0.25 m in the plan, 2.5 mm on paper. A
  // failure is kept in st instead of returned, so that the object and group are closed and the
  // attributes put back.
  int st = SV_ATT(kTypText, wort) != 0 ? 1 : kreuz(x0, y0, xh, yv, d, 0.0025 * n, wort);
  OBJEND();
  GRPEND();
  if (SV_ATT(kTypText, gemerkt) != 0) st = 1;
  return st;
}

int FEM_INFOTEXT() {
  SAVE_ATTRIBUTES();
  const Zurueck zurueck;
  double n = 0.0;
  if (CHECK(1) != 0 || Q_ACTMAS(n) != 0) return 1;
  auto& v = kfe::INFOTEXT_VORGABE;
  constexpr std::size_t kLaenge = 80;
  // The heading offered between double quotes (two more characters).
  std::string puf(kLaenge + 2, ' ');
  const std::string alt = GAENSEF(kbase::trim_right(v.ueberschrift), puf.size());
  std::memcpy(puf.data(), alt.data(), std::min(alt.size(), puf.size()));
  if (BSTEXT(txt(6991, "Beliebiger Text als Überschrift"), puf.data(), static_cast<I8>(puf.size()),
             static_cast<I8>(kLaenge)) != 0)
    return 0;
  // The new heading is kept from here on, even when the angle or the start point is then
  // cancelled.
  v.ueberschrift = std::string(kbase::trim_right(puf));
  // The angle changes only when answered (a refused value then cancelled
  // stays out).
  double winkel = v.winkel;
  if (kzeichnen::zahl(6992, "Winkel des Textes zur Horizontalen (°)", winkel, -360.0, 360.0, 1) != 0) return 0;
  v.winkel = winkel;
  double xs = 0, ys = 0, x = 0, y = 0;
  I8 p = 0;
  INILOC(xs, ys);
  if (BSPKT(txt(6993, "Linker oberer Startpunkt des Textes"), x, y, p, xs, ys, 1) != 0) return 0;
  I8 gruppe = 1000, objekt = 1;
  GRPBEG(gruppe);
  OBJBEG(objekt);
  // Closes the object before the group on each return below. Being declared after zurueck, it is
  // destroyed first, so the attributes are restored only once the group is closed.
  struct Ende {
    ~Ende() {
      OBJEND();
      GRPEND();
    }
  } ende;
  I8 wort = 0;
  if (QV_ATT(kTypText, wort) != 0) return 1;
  S_TXHGT(1, wort, 0.0);
  S_TXCOL(2, wort);
  S_TXLWID(2, wort);
  S_TXFONT(-1, 0, 0, 0, 0);
  S_TXAL(0, 0, wort);
  if (SV_ATT(kTypText, wort) != 0) return 1;
  // The line spacing is 0.005 times the scale, at 1:100 0.5 m in the plan or 5 mm on paper.
  const double s = 0.005 * n, w = v.winkel * kzeichnen::kGradBogen;
  double k = 0.0;
  const auto zeile = [&](std::string_view t) {
    // Each line moves at right angles to the text: at 0° straight down by s, at 90° to the right
    // by s. k starts at 0, so the first line sits on the picked point.
    const int st = text(t, x + k * s * std::sin(w), y - k * s * std::cos(w), v.winkel);
    k += 1.0;
    return st;
  };
  // When an element cannot be read, the lines before it (heading and
  // scale) are drawn and the command fails.
  std::vector<std::string> zeilen;
  const int gelesen = kfe::infotext_zeilen(n, zeilen);
  for (const std::string& t : zeilen)
    if (zeile(t) != 0) return 1;
  return gelesen;
}
