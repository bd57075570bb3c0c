// The stirrup-mesh table of the mesh list: one row per position of bent
// meshes with count, mesh type, length and the sketch of the bending shape.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/setters.h"
#include "detailing/sl_listen.h"
#include "detailing/stahlliste.h"
#include "drawing/einheiten.h"
#include "drawing/gemeinsam.h"
#include "graphics/primitive.h"
#include "reinforcement/bars/biegeform.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/mattenkatalog.h"

using kzeichnen::txt;

namespace {

void linie(double x1, double y1, double x2, double y2, std::int64_t farbe, std::int64_t breite) {
  const double x[2] = {x1, x2}, y[2] = {y1, y2};
  LISTE_LINIE(2, x, y, farbe, 1, breite);
}

// Text preset of the table: height number 1 of the text-height table,
// centred both ways, the list font.
void schrift(std::int64_t farbe, std::int64_t breite, double expansion) {
  GSCHUP(0.0, 1.0);
  SV_TXTATT(1, 0.0, farbe, kAlMitte, kAlHalb, kstb::listenschrift(), 0, expansion, 0.0, breite, 0, 0);
}

void text(double x, double y, const std::string& t) { LISTE_TEXT(x, y, 0.0, t); }

}  // namespace

// The table is 8.7 wide, cut into seven units e: four columns of one unit and a sketch cell of
// three. Headings are m high and rows b high, all scaled by the list factor.
void BUEGELMATTEN_TABELLE(const double& x, const double& y, const std::int64_t& erste, const std::int64_t& letzte) {
  const auto& l = LISTEN_LAYOUT;
  const auto& s = STAHLLISTE;
  const double f = l.LISTE_FAKTOR;
  const double e = 8.7 * f / 7.0, m = 0.84 * f, b = 2.1 * f;
  const bool imp = kstb::imperial();
  // Limits the range to the schedule. If nothing remains, the loop is skipped and the frame closes
  // below the headings.
  const std::int64_t von = std::max<std::int64_t>(erste, 1), bis = std::min(letzte, s.n);
  for (int k = 0; k <= 2; ++k) linie(x, y - k * m, x + 7 * e, y - k * m, 4, 4);
  schrift(3, 3, 1.0);
  text(x + 3.5 * e, y - 0.5 * m, txt(1993, "BÜGELMATTEN"));
  schrift(2, 2, 0.9);
  const double ym = y - 1.5 * m;
  text(x + 0.5 * e, ym, txt(1994, "Pos"));
  text(x + 1.5 * e, ym, txt(1995, "Anz"));
  text(x + 2.5 * e, ym, txt(1996, "Typ"));
  text(x + 3.5 * e, ym, imp ? txt(3609, "l(in)") : txt(1997, "l(m)"));
  text(x + 5.5 * e, ym, txt(1998, "Biegeform"));
  double unten = y - 2 * m;
  for (std::int64_t i = von; i <= bis; ++i) {
    // Counted from the first row shown, so any part of the schedule starts directly below the
    // headings. At factor 1 the first row has its centre 2.73 and its lower edge 3.78 below y.
    const double k = double(i - von + 1);
    const double yk = y - 2 * m - k * b, yz = y - 2 * m - (k - 0.5) * b;
    const bool letzte_zeile = i == bis;
    linie(x, yk, x + 7 * e, yk, letzte_zeile ? 4 : 1, letzte_zeile ? 4 : 1);
    schrift(1, 1, imp ? 0.5 : 0.7);
    std::string name(25, ' ');
    // In this schedule the SL_DM column holds the number of the mesh type, not a diameter.
    MATTE_NAME(std::llround(s.T(i, SL_DM)), name);
    text(x + 0.5 * e, yz, kstb::ganz_text(s.T(i, SL_POS)));
    // The mesh list has its own factor; the whole-list factor of the bar schedule is not used
    // here.
    text(x + 1.5 * e, yz, kstb::ganz_text(s.T(i, SL_ANZAHL) * l.ML_FAKTOR));
    text(x + 2.5 * e, yz, std::string(kbase::trim_right(name)));
    text(x + 3.5 * e, yz, kstb::laenge_text(s.T(i, SL_LAENGE), 0, 2));
    // A shape that cannot be read leaves its cell empty.
    const std::int64_t zeile = std::llround(s.T(i, SL_ZEILE));
    // The sketch keeps a margin of e / 3 on all sides of its cell, which leaves 2.9 by about 1.27
    // at factor 1.
    if (BFLES(zeile) == 0 && BF_GEOMETRIE(zeile) == 0)
      BIEGEFORM_SKIZZE(3 * e - 2 * e / 3, 3 * (0.7 * f) - 2 * e / 3, x + 4 * e + e / 3, yk + e / 3, 0.002, 0.5 * e);
    unten = yk;
  }
  // Frame and verticals come last because their lower end is known only after the rows. The inner
  // verticals start below the title, which spans the full width.
  linie(x, y, x, unten, 4, 4);
  linie(x + 7 * e, y, x + 7 * e, unten, 4, 4);
  for (int k = 1; k <= 4; ++k) linie(x + k * e, y - m, x + k * e, unten, 1, 1);
}
