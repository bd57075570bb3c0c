/*
 * Shared building blocks for calculation modules: form fields, fixed-width result lines, page
 * layout and the frame around the output. A form field is kept as drawing objects, the value under
 * its field number and the label under 1000 plus that number, and the presence of the value object
 * decides whether codefeld() asks again. Result lines are composed by column in a Zeile and placed
 * downwards by an Ergebnisblock. Texts pass through kbase::L1 before they are measured, padded or
 * drawn.
 */
#include "modules/stb_felder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "design/stb_zustand.h"
#include "design/stbq.h"
#include "modules/formular.h"
#include "modules/modulrahmen.h"
#include "plans/massstab.h"

namespace kmodul {

namespace {

// Draws the label once: if object 1000 + feld exists already, it returns 0 without drawing. n goes
// in as the room in l and comes back as the number found.
int label(std::string_view text, std::int64_t feld, double x, double y) {
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(COBJECT.modulgruppe2, 1000 + feld, l, n) != 0) return 1;
  if (n > 0) return 0;
  SET_TXTATTSTD1();
  std::int64_t o = 1000 + feld;
  if (OBJBEG(o) != 0) return 1;
  const int s = text_setzen(x, y, kbase::L1(text));
  OBJEND();
  return s;
}

// A choice field whose list lives in the code values: asks when the value
// text is missing and writes the code's text.
template <class Frage, class Text>
int codefeld(std::string_view lbl, std::int64_t feld, std::int64_t& code, double x, double y, double dx, double dy,
             Frage frage, Text text) {
  if (label(lbl, feld, x, y - dy) != 0) return 1;
  std::int64_t l[2] = {}, n = 2;
  if (OBJFIND(COBJECT.modulgruppe2, feld, l, n) != 0) return 1;
  if (n > 0) return 0;
  // The question works on a copy, so a nonzero answer leaves code unchanged; the text of the old
  // code is then written all the same.
  std::int64_t c = code;
  if (frage(c) == 0) code = c;
  std::string t(20, ' ');
  text(code, t);
  SET_TXTATTEIN();
  std::int64_t o = feld;
  if (OBJBEG(o) != 0) return 1;
  const int s = text_setzen(x + dx, y - dy, t);
  OBJEND();
  return s;
}

}  // namespace

int betonfeld(std::int64_t feld, std::int64_t& klasse, double x, double y, double dx, double dy, std::string_view lbl) {
  return codefeld(
      lbl, feld, klasse, x, y, dx, dy, [](std::int64_t& c) { return STBQ_BETON("Beton", c); },
      [](std::int64_t c, std::string& t) { STBQ_TX_BETON(c, t); });
}

int stahlfeld(std::int64_t feld, std::int64_t& stahl, double x, double y, double dx, double dy) {
  return codefeld(
      "Betonstahl", feld, stahl, x, y, dx, dy, [](std::int64_t& c) { return STBQ_BETONSTAHL(c); },
      [](std::int64_t c, std::string& t) { STBQ_TX_BETONSTAHL(c, t); });
}

// The first pass finds the longest entry, the second pads all entries to it, so an entry is found
// by position times laenge. "Standard" and "Newton" give laenge 8, with two blanks after "Newton".
Wahlliste::Wahlliste(std::initializer_list<std::string_view> t) {
  for (auto s : t) laenge = std::max<std::int64_t>(laenge, std::int64_t(kbase::L1(s).size()));
  for (auto s : t) texte += kbase::pad(kbase::L1(s), std::size_t(laenge));
  anzahl = std::int64_t(t.size());
}

int rfeld(std::string_view lbl, double& wert, double unten, double oben, std::int64_t dez, std::int64_t feld, double x,
          double y, double dx, double dy) {
  const std::string l = kbase::L1(lbl);
  return ST_REINGABE(l, l, wert, unten, oben, dez, feld, x, y, dx, dy);
}

int ifeld(std::string_view lbl, std::int64_t& wert, std::int64_t unten, std::int64_t oben, std::int64_t feld, double x,
          double y, double dx, double dy) {
  const std::string l = kbase::L1(lbl);
  return ST_IEINGABE(l, l, wert, unten, oben, feld, x, y, dx, dy);
}

int wfeld(std::string_view lbl, const Wahlliste& w, std::int64_t& wahl, std::int64_t feld, double x, double y,
          double dx, double dy) {
  const std::string l = kbase::L1(lbl);
  return ST_WEINGABE(l, l, w.texte.c_str(), w.laenge, wahl, w.anzahl, feld, x, y, dx, dy);
}

// Both limits are included, and label objects go together with the values. If von is above bis,
// nothing is deleted.
void felder_loeschen(std::int64_t von, std::int64_t bis) {
  for (std::int64_t f = von; f <= bis; ++f) {
    OBJLOE(COBJECT.modulgruppe2, f);
    OBJLOE(COBJECT.modulgruppe2, 1000 + f);
  }
}

// Writes over what stands at the current position and drops characters past the end of the line.
Zeile& Zeile::a(std::string_view utf8) {
  const std::string t = kbase::L1(utf8);
  for (char c : t) {
    if (p_ >= s_.size()) break;
    s_[p_++] = c;
  }
  return *this;
}

// Columns count from 1; a smaller value is taken as 1.
Zeile& Zeile::t(int spalte) {
  p_ = std::size_t(std::max(spalte, 1) - 1);
  return *this;
}

Zeile& Zeile::f(double v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, v);
  std::string t(b);
  // A number too wide for its field becomes asterisks rather than shifting the columns: 12345678.9
  // with three decimals needs 12 places and fills a width of 10 with stars. Infinite and undefined
  // values do the same.
  if (int(t.size()) > w || !std::isfinite(v)) t = std::string(std::size_t(w), '*');
  for (char c : t) {
    if (p_ >= s_.size()) break;
    s_[p_++] = c;
  }
  return *this;
}

std::string Zeile::wert(std::string_view label, double v, int d) { return Zeile().a(label).t(71).f(v, 10, d).text(); }

// The second number fills columns 71 to 80 and so ends flush with the 80 dashes of strich().
std::string Zeile::werte(std::string_view label, int t1, double v1, double v2, int d1, int d2) {
  return Zeile().a(label).t(t1).f(v1, 10, d1).t(71).f(v2, 10, d2).text();
}

std::string strich() { return std::string(80, '-'); }

std::string normtext(std::int64_t norm) {
  std::string t(40, ' ');
  STB_GET_NORM_TEXT(norm, t);
  return std::string(kbase::trim_right(t));
}

int Ergebnisblock::zeile(std::string_view text, int schritte) {
  // Stepping comes before writing, so the start height lies one step above the first line, and
  // schritte = 2 leaves a blank line.
  y_ -= schritte * s_;
  return text_setzen(x_, y_, text);
}

void stb_layout(double oben, const std::array<double, 4>& skizze, double zoom_unten, double zoom_oben,
                std::int64_t satzanzahl, std::string_view titel) {
  auto& s = ST_MODUL;
  s.labelspalte = 2.5;
  s.oben = oben;
  s.zeilenabstand = 0.3;
  s.rechts = 19.0;
  s.wertspalte = 2.5;
  s.skizze = skizze;
  s.zoom = {2.0, zoom_unten, 19.5, zoom_oben};
  // The output area ends where the zoom window begins, at zoom_unten.
  s.ausgabe = {2.0, 1.0, 19.5, zoom_unten};
  s.satzanzahl = satzanzahl;
  s.titel = kbase::pad(titel, 50);
  s.position = kbase::pad("1", 9);
}

int stb_ausgabe(int (*skizze)(), int (*zeilen)()) {
  std::int64_t o = 9999;
  if (OBJBEG(o) != 0) return 1;
  int s = skizze();
  // The sketch sets its own scale, so scale 1 is restored even if it failed; the result lines are
  // written only when both steps succeeded. OBJEND() closes the object on either path.
  if (MASSTAB_SETZEN(1) != 0) s = 1;
  if (s == 0) s = zeilen();
  OBJEND();
  return s != 0 ? 1 : 0;
}

void stb_protokoll(int einheit, std::string_view titel, std::int64_t beton, std::string_view stahlwort,
                   std::int64_t stahl) {
  ST_AUSGABE(0, einheit, kbase::L1(titel), 0, 0);
  ST_AUSGABE(0, einheit, std::string(79, '-'), 0, 0);
  ST_AUSGABE(0, einheit, "BETON", 0, 0);
  ST_AUSGABE(0, einheit, std::to_string(beton), 0, 0);
  // An empty stahlwort ends the protocol after the concrete. Otherwise the steel number is written
  // without its sign.
  if (stahlwort.empty()) return;
  ST_AUSGABE(0, einheit, stahlwort, 0, 0);
  ST_AUSGABE(0, einheit, std::to_string(std::llabs(stahl)), 0, 0);
}

}  // namespace kmodul
