#include "fe/auswertung/blattbeschriftung.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/zahlen.h"
#include "drawing/texte.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/plotelemente.h"
#include "fe/auswertung/texte.h"
#include "graphics/segmente.h"
#include "modules/blattkopf.h"
#include "plans/check.h"

namespace kausw {
Blattbeschriftung BLATTBESCHRIFTUNG;
}  // namespace kausw

namespace {

using I8 = std::int64_t;
using kausw::txt;

// Text presets of a group: height number, colour, font; alignment normal,
// path 0, expansion 0.8, spacing -0.1, explicit height 0.0025.
void textvorgabe(I8 hoehe, I8 farbe, I8 font) {
  AW_TEXTATT(hoehe, 0.0025, farbe, font, CTXAL.ausrichtung[1], CTXAL.ausrichtung[5], 0, 0.8, -0.1);
}

void linienzug(std::vector<double> x, std::vector<double> y) {
  POLYLINIE(static_cast<I8>(x.size()), x.data(), y.data());
}

// One prompt of the title block: the edit line starts with the default
// (trailing blanks removed) in double quotes, cut so that the quotes fit
// the buffer of `puffer` characters; at most `max` characters are taken.
// The answer without trailing blanks; 1 when cancelled.
int frage(I8 nr, std::string_view eingebaut, const std::string& vorgabe, std::size_t puffer, I8 max,
          std::string& antwort) {
  std::string t(puffer, ' ');
  const std::string v(kbase::trim_right(vorgabe));
  if (!v.empty()) GAENSEF(v.substr(0, std::min(v.size(), puffer - 2)), t.data(), static_cast<I8>(puffer));
  if (BSTEXT(txt(nr, eingebaut), t.data(), static_cast<I8>(puffer), max) != 0) return 1;
  std::string a(kbase::trim_right(t));
  // A default taken as offered comes back in its quotes.
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  if (a.size() > static_cast<std::size_t>(max)) a.resize(static_cast<std::size_t>(max));
  antwort = a;
  return 0;
}

// A cancelled prompt ends the frame: what is drawn stays.
int ende() {
  OBJEND();
  return 0;
}

std::string datum_text() {
  const kbase::ClockValue c = kbase::clock_now();
  char d[32];
  std::snprintf(d, sizeof d, "Datum: %02d.%02d.%04d", c.day % 100, c.month % 100, c.year % 10000);
  return d;
}

}  // namespace

int AW_RAHMEN() {
  auto& b = kausw::BLATTBESCHRIFTUNG;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (Q_WINDOW(x0, y0, x1, y1) != 0) {
    OBJEND();
    return 1;
  }
  I8 objekt = 0;
  if (OBJBEG(objekt) != 0) {
    OBJEND();
    return 1;
  }
  const double D = (x1 - x0) / 200.0, E = (y1 - y0) / 200.0;
  textvorgabe(1, 1, 2);
  SV_KAATT(1, 1, 1);
  linienzug({x0, x0, x1, x1, x0}, {y1, y0, y0, y1, y1});
  linienzug({x0 + D, x0 + D, x1 - D, x1 - D, x0 + D}, {y1 - E, y0 + E, y0 + E, y1 - E, y1 - E});
  // The dividing line a fixed 0.0075 above the inner frame, whatever the
  // sheet's size.
  const double yl = y0 + E + 3 * 0.0025;
  linienzug({x0 + D, x1 - D}, {yl, yl});
  std::string projekt, position, name, frei;
  if (frage(6647, "Projekt ( max 79 Buchstaben)", b.projekt, 79, 79, projekt) != 0) return ende();
  b.projekt = projekt;
  b.projekt.resize(79, ' ');
  if (frage(6648, "Position ( max 30 Buchstaben)", b.position, 30, 30, position) != 0) return ende();
  b.position = position;
  b.position.resize(30, ' ');
  if (frage(6649, "Name des Benutzers ( max 50 Buchstaben)", b.name, 79, 50, name) != 0) return ende();
  b.name = name;
  b.name.resize(79, ' ');
  if (frage(6650, "beliebiger Text ( max 79 Buchstaben)", "", 79, 79, frei) != 0) return ende();
  if (!frei.empty()) AW_TEXTE(x0 + 2 * D, y1 - 8 * E, frei, 0.0);
  textvorgabe(1, 1, 4);
  AW_TEXTE(x0 + 2 * D, y0 + 2 * E, txt(6651, "AUSW V2.8.7 - MicroSULM"), 0.0);
  textvorgabe(8, 8, 2);
  AW_TEXTE(x0 + 65 * D, y0 + 6 * E, txt(6652, "Projekt:"), 0.0);
  AW_TEXTE(x0 + 65 * D, y0 + 2 * E, txt(6653, "Bearbeiter:"), 0.0);
  AW_TEXTE(x0 + 150 * D, y0 + 2 * E, datum_text(), 0.0);
  AW_TEXTE(x0 + 80 * D, y0 + 6 * E, projekt, 0.0);
  AW_TEXTE(x0 + 80 * D, y0 + 2 * E, name, 0.0);
  AW_TEXTE(x0 + 150 * D, y0 + 6 * E, "Pos.: " + position, 0.0);
  OBJEND();
  return 0;
}

int AW_BESCHRIFTUNG() {
  auto& b = kausw::BLATTBESCHRIFTUNG;
  if (CHECK(1) != 0) return 1;
  const std::vector<std::string> e = {txt(6645, "Rahmen"), txt(6646, "Blattkopf")};
  if (kausw::wahl_texte(txt(6644, "Art der Beschriftung"), e, b.wahl) != 0) return 1;
  if (b.wahl == 2) return ST_BLATTKOPF() == 1 ? 1 : 0;
  if (b.wahl != 1) return 0;
  return AW_RAHMEN();
}
