/*
 * Runs the dialogs and commands that preset, take over, change, copy and show the attributes of
 * drawing elements. An element's attributes are packed as digits in one word (column 2 of its
 * E_FELD row); the dialogs edit them unpacked in an array d, where d[k-1] is place k, and write
 * them back with INTSET. ATT_DIALOG picks the dialog by class (type / 10) and works on copies; the
 * commands then store the result in the presets or in rows. A code tells what was asked: 1 to 9 a
 * place of the word, 10 to 16 a value kept beside it, 0 the whole set. Questions go through hooks
 * in svc and psvc; a missing one counts as a cancel, which the dialogs report as 1 and the
 * commands as 0.
 */
#include "core/drawdb/attrcmds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"

namespace kdb {
namespace {

// Remembered list choices of the run.
std::int64_t gewaehlt_menue = 1, gewaehlt_modus = 1, gewaehlt_text = 1, gewaehlt_windows = 1;

std::string T(std::int64_t nr, const char* utf8) { return text_nr(nr, kbase::L1(utf8)); }

// Cuts trailing blanks and NUL bytes, so that a padded title can be joined with a suffix: "Kurve
// " and "_Linienart" give "Kurve_Linienart". A text of blanks alone becomes empty.
std::string ohne_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
  return std::string(s.substr(0, n));
}

// Returns 0 for a choice and 1 for a cancel, a missing hook or an answer outside the list; index
// counts from 1 and changes only on success. The list must not be empty, because clamp needs its
// upper bound to be at least 1.
int wahl(const std::string& titel, const std::vector<std::string>& liste, std::int64_t& index) {
  if (!svc.bswahld) return 1;
  std::int64_t i = std::clamp<std::int64_t>(index, 1, static_cast<std::int64_t>(liste.size()));
  if (svc.bswahld(titel, liste, i) != 0) return 1;
  if (i < 1 || i > static_cast<std::int64_t>(liste.size())) return 1;
  index = i;
  return 0;
}
// The answer comes back unchecked, so the callers clamp it to the digits they have room for before
// they store it.
int attwahl(const std::string& prompt, std::int64_t kind, std::int64_t& value) {
  return psvc.bsattwahl ? psvc.bsattwahl(prompt, kind, value) : 1;
}
// The question works on a copy, so v keeps its old value on a cancel or an answer outside lo..hi.
int reald(const std::string& prompt, double& v, double lo, double hi, std::int64_t dec) {
  if (!psvc.bsreald) return 1;
  double w = v;
  if (psvc.bsreald(prompt, w, lo, hi, dec) != 0) return 1;
  // Written as a negated "inside" test so that a NaN, for which both comparisons are false, is
  // rejected too.
  if (!(w >= lo && w <= hi)) return 1;
  v = w;
  return 0;
}
int jn(const std::string& prompt, std::int64_t& a) { return psvc.q_jn ? psvc.q_jn(prompt, a) : 1; }
// Prefers the hook of psvc and falls back to the plain pick of svc, so a program that sets only
// svc.bspick can still use the commands that change elements.
int picksel(const std::string& prompt, std::int64_t& row, std::int64_t& type) {
  if (psvc.bspicksel) return psvc.bspicksel(prompt, row, type);
  return svc.bspick ? svc.bspick(prompt, row, type) : 1;
}
int pick(const std::string& prompt, std::int64_t& row, std::int64_t& type) {
  return svc.bspick ? svc.bspick(prompt, row, type) : 1;
}
// Without a hook the check counts as passed, unlike the question hooks, whose absence is a cancel.
int check1() { return svc.check ? svc.check(1) : 0; }
int markierte_zeichnen() {
  if (psvc.aelem_markierte) return psvc.aelem_markierte();
  const std::int64_t mode = 1;
  return AELEM(mode);
}

// Copies just the listed places from d into the word; the others keep what they had. The list {3},
// for example, writes d[2] to place 3.
void schreiben(std::int64_t& word, const std::int64_t* d, std::initializer_list<int> ks) {
  for (int k : ks) INTSET(word, k, d[k - 1]);
}
// Spreads a colour over places 10, 9 and 8, hundreds first: 257 gives d[9] = 2, d[8] = 5, d[7] =
// 7. The caller must keep c within 0..999, or d[9] no longer holds a single digit. c3 is the
// reverse. Texts don't use this layout, see text_schritt.
void farbe_in(std::int64_t* d, std::int64_t c) {
  d[9] = c / 100;
  d[8] = (c % 100) / 10;
  d[7] = c % 10;
}
std::int64_t c3(const std::int64_t* d) { return 100 * d[9] + 10 * d[8] + d[7]; }


// The range test must come first, since it guards the read of the row. A column 1 that is not
// positive marks no element head; continuation rows carry a negative value there.
bool gueltige_kopfzeile(std::int64_t n) { return E_FELD.in_use_range(n) && E_FELD.I(n, 1) > 0; }

std::string zahl(std::int64_t v) { return std::to_string(v); }
std::string zahl(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Index of a value in a list of reals (within 1e-5), else the "beliebig" entry.
std::int64_t listenplatz(const double* werte, int n, double v) {
  // With the nine expansion values 0.5 to 1.3 a stored 0.7 gives entry 4, while 0.75 matches none
  // and gives 10, the entry after the values.
  for (int k = 0; k < n; ++k)
    if (std::fabs(werte[k] - v) <= 1e-5) return k + 1;
  return n + 1;
}

// Asks for one text value, schritt 1 to 12, stores it in d or in the matching parameter and sets
// code to tell ATT_AENDERN what to write: 1 to 9 for places of the word, 10 height, 11 expansion,
// 12 spacing, 13 font, 14 to 16 the three switches. A cancel can come after d has changed, as in
// the height step; ATT_DIALOG hands in copies, so such a half-done step is dropped.
int text_schritt(int schritt, std::int64_t& word, std::int64_t& code, std::int64_t* d, double& height,
                 double& expansion, double& spacing, std::int64_t& font, std::int64_t& bold,
                 std::int64_t& italic, std::int64_t& underline) {
  const auto& pv = PLANVOREINSTELLUNG;
  switch (schritt) {
    // Entry 1 stands for digit 0, a free height, and entries 2 to 10 for the table heights 1 to 9.
    // Picking entry 4 gives d[2] = 3, height 0 and code 3.
    case 1: {  // height
      std::vector<std::string> l = {T(566, "beliebig")};
      for (int k = 1; k <= 9; ++k) l.push_back(zahl(CIIVOR.TH[static_cast<std::size_t>(k)] * 100.0));
      std::int64_t i = d[2] + 1;
      if (wahl(T(607, "Text Höhe"), l, i) != 0) return 1;
      d[2] = i - 1;
      // Digit 0 says that the height is the real number and not a table entry, so it is asked for
      // and reported with its own code 10.
      if (d[2] == 0) {
        double h = height;
        if (reald(T(608, "Text Höhe (m)"), h, kTexthoeheMin, kTexthoeheMax, 4) != 0) return 1;
        height = h;
        code = 10;
      } else {
        height = 0.0;
        code = 3;
      }
      schreiben(word, d, {3});
      return 0;
    }
    case 2: {  // line width of the text
      std::int64_t v = d[3];
      if (attwahl(T(609, "Text Stärke"), 5, v) != 0) return 1;
      d[3] = std::clamp<std::int64_t>(v, 0, 9);
      schreiben(word, d, {4});
      code = 4;
      // In this mode the text's colour follows its line width: width 4 gives colour 004. A text
      // keeps its colour in places 10, 8 and 7, because its place 9 holds the writing path (step
      // 8); farbe_in would overwrite that path.
      if (pv.textelementfarbe == 0) {
        const std::int64_t c = d[3];
        d[9] = c / 100;
        d[7] = (c % 100) / 10;
        d[6] = c % 10;
        schreiben(word, d, {10, 8, 7});
      }
      return 0;
    }
    // The digit counts from 0 and the list from 1, hence the shift by one on the way in and out;
    // the next step and the path step do the same.
    case 3: {
      std::int64_t i = d[0] + 1;
      if (wahl(T(610, "Text Position-x"), {T(562, "normal"), T(563, "left"), T(564, "center"), T(565, "right")}, i) != 0)
        return 1;
      d[0] = i - 1;
      schreiben(word, d, {1});
      code = 1;
      return 0;
    }
    case 4: {
      std::int64_t i = d[1] + 1;
      if (wahl(T(611, "Text Position-y"),
               {T(556, "normal"), T(557, "top"), T(558, "cap"), T(559, "half"), T(560, "base"), T(561, "bottom")},
               i) != 0)
        return 1;
      d[1] = i - 1;
      schreiben(word, d, {2});
      code = 2;
      return 0;
    }
    // LISTE_WAHL gives back the font's number, not its position in the list. The font lies outside
    // the word, so no place is written here.
    case 5: {
      std::int64_t f = font;
      if (LISTE_WAHL(T(612, "Text Font"), f) != 0) return 1;
      font = f;
      code = 13;
      return 0;
    }
    // A value that matches no list entry starts on "beliebig", entry 10, and only that entry leads
    // to the free input from 0.1 to 10.
    case 6: {
      static constexpr double werte[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3};
      std::vector<std::string> l;
      // zahl gives "0.50", and its first three characters make the label "0.5".
      for (int k = 0; k < 9; ++k) l.push_back(T(614 + k, zahl(werte[k]).substr(0, 3).c_str()));
      l.push_back(T(623, "beliebig"));
      std::int64_t i = listenplatz(werte, 9, expansion);
      if (wahl(T(613, "Text Zeichenstreckung(normal=1.0)"), l, i) != 0) return 1;
      if (i <= 9) {
        expansion = werte[i - 1];
      } else {
        double e = expansion;
        if (reald(T(613, "Text Zeichenstreckung(normal=1.0)"), e, 0.1, 10.0, 2) != 0) return 1;
        expansion = e;
      }
      code = 11;
      return 0;
    }
    case 7: {
      static constexpr double werte[] = {-0.2, -0.1, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
      // The labels are spelled out here, since cutting "-0.20" to three characters as in the step
      // before would leave "-0.".
      static const char* namen[] = {"-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6"};
      std::vector<std::string> l;
      for (int k = 0; k < 9; ++k) l.push_back(T(625 + k, namen[k]));
      l.push_back(T(634, "beliebig"));
      std::int64_t i = listenplatz(werte, 9, spacing);
      if (wahl(T(624, "Text Zeichenabstand(normal=0.0)"), l, i) != 0) return 1;
      if (i <= 9) {
        spacing = werte[i - 1];
      } else {
        double s = spacing;
        if (reald(T(624, "Text Zeichenabstand(normal=0.0)"), s, -1.0, 10.0, 2) != 0) return 1;
        spacing = s;
      }
      code = 12;
      return 0;
    }
    case 8: {
      std::int64_t i = d[8] + 1;
      if (wahl(T(635, "Text Pfad"), {T(636, "rechts"), T(637, "links"), T(638, "auf"), T(639, "ab")}, i) != 0)
        return 1;
      d[8] = i - 1;
      schreiben(word, d, {9});
      code = 9;
      return 0;
    }
    case 9: {
      if (pv.textelementfarbe == 1) {
        // Hundreds, tens and units come from places 10, 8 and 7, the text's own colour layout, so
        // c3 can't be used here.
        std::int64_t c = 100 * d[9] + 10 * d[7] + d[6];
        if (attwahl(T(916, "Text Farbe"), 6, c) != 0) return 1;
        c = std::clamp<std::int64_t>(c, 0, 999);
        d[9] = c / 100;
        d[7] = (c % 100) / 10;
        d[6] = c % 10;
      } else {
        // Without a colour of its own the text takes its width digit as colour, just as the width
        // step does, so this step asks nothing.
        const std::int64_t c = d[3];
        d[9] = c / 100;
        d[7] = (c % 100) / 10;
        d[6] = c % 10;
      }
      schreiben(word, d, {10, 8, 7});
      code = 7;
      return 0;
    }
    // One branch for three on/off switches: step 11 gives k = 1, which picks italic, the texts
    // 3488 and 3489 and code 15. Entry 1 is off and entry 2 is on, so the stored value is the
    // entry less one.
    case 10:
    case 11:
    case 12: {
      static const int titel_nr[] = {3483, 3484, 3485};
      static const char* titel[] = {"fett/äquidistant", "kursiv", "unterstrichen"};
      static const char* aus[] = {"fett/äquidistant_aus", "kursiv_aus", "unterstrichen_aus"};
      static const char* ein[] = {"fett/äquidistant_ein", "kursiv_ein", "unterstrichen_ein"};
      const int k = schritt - 10;
      std::int64_t* ziel = k == 0 ? &bold : k == 1 ? &italic : &underline;
      std::int64_t i = *ziel == 1 ? 2 : 1;
      if (wahl(T(titel_nr[k], titel[k]), {T(3486 + 2 * k, aus[k]), T(3487 + 2 * k, ein[k])}, i) != 0) return 1;
      *ziel = i - 1;
      code = 14 + k;
      return 0;
    }
  }
  return 0;
}

// The order of the list is tied to text_schritt: entry n runs step n - 1, and entry 1 runs all
// twelve. An entry added or moved here needs the same change there.
int text_dialog(std::int64_t& word, std::int64_t& code, std::int64_t* d, double& h, double& e, double& s,
                std::int64_t& f, std::int64_t& b, std::int64_t& i, std::int64_t& u) {
  const std::vector<std::string> l = {
      T(598, "alle"),        T(599, "Höhe"),  T(600, "Stärke"),      T(601, "Pos_x"),
      T(602, "Pos_y"),       T(603, "Font"),  T(604, "Z_Streckung"), T(605, "Z_Abstand"),
      T(606, "Pfad"),        T(915, "Farbe"), T(3483, "fett/äquidistant"),
      T(3484, "kursiv"),     T(3485, "unterstrichen")};
  std::int64_t wahl_nr = gewaehlt_text;
  if (wahl(T(597, "Text Attribute"), l, wahl_nr) != 0) return 1;
  // Remembered before the step runs, so the next call starts on this entry even when the step is
  // cancelled.
  gewaehlt_text = wahl_nr;
  if (wahl_nr == 1) {
    for (int k = 1; k <= 12; ++k)
      if (text_schritt(k, word, code, d, h, e, s, f, b, i, u) != 0) return 1;
    // Each step has left its own code; 0 replaces the last one so that the caller writes all the
    // values and not just the underline.
    code = 0;
    return 0;
  }
  return text_schritt(static_cast<int>(wahl_nr - 1), word, code, d, h, e, s, f, b, i, u);
}

// Place 1 holds the hatch type, 2 the line width, 3 and 4 the pattern number as tens and units, 5
// the crossed flag, and 8 to 10 the colour. The word is written in one go at the end, so a cancel
// at a later question leaves it unchanged.
int schraffur_dialog(std::int64_t& word, std::int64_t& code, std::int64_t* d) {
  const auto& pv = PLANVOREINSTELLUNG;
  std::int64_t art = std::clamp<std::int64_t>(d[0], 1, 8);
  if (wahl(T(570, "Schraffur Typ"),
           {T(571, "ausgefüllt"), T(572, "hohl"), T(573, "Schraffur"), T(911, "Windows-Muster"),
            T(912, "Windows-Schraffuren"), T(1283, "Bitmap_Muster"), T(1284, "Bitmap"), "Hatch"},
           art) != 0)
    return 1;
  d[0] = art;
  auto staerke = [&] {
    std::int64_t w = d[1];
    if (attwahl(T(596, "Schraffur Stärke"), 7, w) != 0) return 1;
    d[1] = std::clamp<std::int64_t>(w, 0, 9);
    return 0;
  };
  switch (art) {
    case 1: {
      // The stored digits 0 and 1 stand for entries 1 and 2; larger numbers, left by another hatch
      // type, are clamped to entry 2.
      std::int64_t i = std::clamp<std::int64_t>(10 * d[2] + d[3] + 1, 1, 2);
      if (wahl(T(3752, "Ausdruck bei schwarz/weiss"), {T(3753, "voll-schwarz"), T(3754, "mit Graustufen")}, i) != 0)
        return 1;
      gewaehlt_windows = i;
      d[2] = 0;
      d[3] = i - 1;
      d[1] = 1;
      break;
    }
    case 2:
      d[2] = 8;
      d[3] = 8;
      if (staerke() != 0) return 1;
      break;
    case 3: {
      std::int64_t p = 10 * d[2] + d[3];
      // A number outside the patterns that exist, perhaps kept from another hatch type, starts the
      // question at 1.
      if (p < 1 || p > pv.nhp) p = 1;
      if (attwahl(T(575, "Schraffur Art"), 3, p) != 0) return 1;
      p = std::clamp<std::int64_t>(p, 0, 99);
      // The number is split over two places: 27 gives d[2] = 2 and d[3] = 7. The clamp to 99 keeps
      // both to one digit.
      d[2] = p / 10;
      d[3] = p % 10;
      std::int64_t a = d[4] == 1 ? 1 : 0;
      if (jn(T(0, "gekreuzt"), a) != 0) return 1;
      d[4] = a == 1 ? 1 : 0;
      if (staerke() != 0) return 1;
      break;
    }
    case 4: {
      std::int64_t p = 10 * d[2] + d[3];
      if (p < 1 || p > pv.nwp) p = 1;
      if (attwahl(T(911, "Windows-Muster"), 8, p) != 0) return 1;
      p = std::clamp<std::int64_t>(p, 0, 99);
      d[2] = p / 10;
      d[3] = p % 10;
      d[1] = 1;
      break;
    }
    case 5: {
      std::int64_t i = gewaehlt_windows;
      if (wahl(T(3755, "Windows-Schraffuren"),
               {T(3756, "HORIZ"), T(3757, "VERT"), T(3758, "LDIAG"), T(3759, "RDIAG"), T(3760, "KREUZ"),
                T(3761, "DIAG_KREUZ")},
               i) != 0)
        return 1;
      gewaehlt_windows = i;
      d[2] = i / 10;
      d[3] = i % 10;
      if (staerke() != 0) return 1;
      break;
    }
    default:
      d[1] = 1;
  }
  // Types 6 to 8 ask for no colour: their width was just set to 1 and serves as the colour, giving
  // 001.
  if (art <= 5) {
    std::int64_t c = c3(d);
    if (attwahl(T(914, "Schraffur Farbe"), 6, c) != 0) return 1;
    farbe_in(d, std::clamp<std::int64_t>(c, 0, 999));
  } else {
    farbe_in(d, d[1]);
  }
  // Places 6 and 7 are left out on purpose of the list's meaning: no question of this dialog fills
  // them.
  schreiben(word, d, {10, 9, 8, 1, 2, 3, 4, 5});
  code = 0;
  return 0;
}

// Type, line width and size go to places 1 to 3 and the colour to 8 to 10. Unless linienfarbe is
// 1, no colour is asked for and the width digit serves as the colour: width 3 gives 003.
int marken_dialog(std::int64_t& word, std::int64_t& code, std::int64_t* d) {
  std::int64_t v = d[0];
  if (attwahl(T(567, "MA Typ"), 1, v) != 0) return 1;
  d[0] = std::clamp<std::int64_t>(v, 0, 9);
  v = d[1];
  if (attwahl(T(568, "MA Linienstärke"), 7, v) != 0) return 1;
  d[1] = std::clamp<std::int64_t>(v, 0, 9);
  v = d[2];
  if (attwahl(T(569, "MA Größe"), 9, v) != 0) return 1;
  d[2] = std::clamp<std::int64_t>(v, 0, 9);
  std::int64_t c = c3(d);
  if (PLANVOREINSTELLUNG.linienfarbe == 1) {
    if (attwahl(T(821, "MA Farbe"), 6, c) != 0) return 1;
  } else {
    c = d[1];
  }
  farbe_in(d, std::clamp<std::int64_t>(c, 0, 999));
  schreiben(word, d, {8, 9, 10, 1, 2, 3});
  code = 0;
  return 0;
}

// A class with the number and the default wording of the title its dialog shows.
struct klassentitel {
  std::int64_t klasse, nr;
  const char* text;
};
// Classes that are asked for line type, width and colour only. ATT_DIALOG and dialog_fragt both
// read this table and the next one, so a class entered here is known to both.
constexpr klassentitel kLinienKlassen[] = {
    {2, 3638, "Kante"}, {3, 3639, "Linie"}, {5, 3641, "Kreis"}, {9, 3643, "Ellipse"}, {14, 3648, "Verlegelinie"}};
// Classes that are asked for text height and text width as well. ATT_INFO keeps its own list of
// these types, which has to be extended along with this table.
constexpr klassentitel kTextKlassen[] = {
    {4, 3640, "Bemaßung"},     {8, 3642, "Fläche"},          {10, 3644, "Variante"},
    {11, 3645, "Biegeform"},   {12, 3646, "Auszug"},         {13, 3647, "Positionszeichen"},
    {15, 3649, "Verlegelinie-Positionieung"}, {16, 3650, "Verlegefläche"}, {17, 3651, "Matte"},
    {18, 3652, "Mattenfläche"}, {21, 3654, "Fachwerk"},      {22, 3655, "Fachwerklager"},
    {23, 3656, "Fachwerklast"}, {31, 3657, "Platte"},        {32, 3658, "Plattenlager"},
    {33, 3659, "Plattenlast"},  {34, 3660, "Plattenbalken"}, {51, 3666, "Rahmen"},
    {52, 3667, "Rahmenlager"},  {53, 3668, "Rahmenlast"},    {54, 3669, "Wandscheibe"}};

// Whether the dialog asks anything for a class.
bool dialog_fragt(std::int64_t klasse) {
  // These four classes have branches of their own in ATT_DIALOG and stand in neither table; the
  // two places must agree, because ATT_AENDERN relies on this answer before it overwrites words.
  if (klasse == 1 || klasse == 6 || klasse == 7 || klasse == 19) return true;
  for (const auto& k : kLinienKlassen)
    if (k.klasse == klasse) return true;
  for (const auto& k : kTextKlassen)
    if (k.klasse == klasse) return true;
  return false;
}

}  // namespace

// The text values of a text element (type 70) and its continuation row.
void textwerte_lesen(std::int64_t n, double& h, double& e, double& s, std::int64_t& f, std::int64_t& b,
                     std::int64_t& i, std::int64_t& u) {
  h = E_FELD.R(n, 2);
  // Columns 10 and 11 are integer cells that hold the bit pattern of a double, so they need
  // bit_cast; an ordinary conversion would give a meaningless number.
  e = std::bit_cast<double>(E_FELD.I(n, 10));
  s = std::bit_cast<double>(E_FELD.I(n, 11));
  // Column 4 names the continuation row. Without one, font and switches keep the values the caller
  // passed in, so the caller must set them beforehand.
  const std::int64_t m = E_FELD.I(n, 4);
  if (E_FELD_t::in_field(m)) {
    f = E_FELD.I(m, 7);
    b = E_FELD.I(m, 8);
    i = E_FELD.I(m, 9);
    u = E_FELD.I(m, 6);
  }
}
}  // namespace kdb

using namespace kdb;

void S_TXCOLMODE(const std::int64_t& value) { PLANVOREINSTELLUNG.textfarbe = value; }
// With 1 the text dialog asks for a colour; with 0 the colour is taken from the line width.
void S_TXELCOLMODE(const std::int64_t& value) { PLANVOREINSTELLUNG.textelementfarbe = value; }
// With 1 the line and mark dialogs ask for a colour; with any other value they take it from the
// line width.
void S_LCOLMODE(const std::int64_t& value) { PLANVOREINSTELLUNG.linienfarbe = value; }

// Collects the fonts until the hook says there are no more, at most 1000, and offers their names
// at a fixed length of 32. The numbers are kept beside the names because a font's number need not
// be its list position. A font that is not in the list starts the choice at the first entry.
int LISTE_WAHL(std::string_view prompt, std::int64_t& font) {
  std::vector<std::string> namen;
  std::vector<std::int64_t> nummern;
  if (psvc.font_eintrag) {
    std::int64_t nr = 0;
    std::string name;
    for (std::int64_t k = 1; k <= 1000 && psvc.font_eintrag(k, nr, name); ++k) {
      nummern.push_back(nr);
      name.resize(32, ' ');
      namen.push_back(name);
    }
  }
  // Needed before wahl, which can't take an empty list.
  if (namen.empty()) return 1;
  std::int64_t i = 1;
  for (std::size_t k = 0; k < nummern.size(); ++k)
    if (nummern[k] == font) {
      i = static_cast<std::int64_t>(k) + 1;
      break;
    }
  if (wahl(std::string(prompt), namen, i) != 0) return 1;
  font = nummern[static_cast<std::size_t>(i - 1)];
  return 0;
}

namespace {
// Asks for line type, width and colour and changes only d; the callers write the word. The line
// type is split over two places, units in d[0] and tens in d[6]: d[0] = 3 and d[6] = 1 mean type
// 13. A cancel at the colour question comes after d[1] has been set.
int linien_teil(std::string_view title, std::int64_t* d) {
  const std::string t = ohne_blanks(title);
  std::int64_t lt = std::max<std::int64_t>(d[0] + 10 * d[6], 1);
  std::int64_t c = c3(d);
  if (attwahl(t + T(640, "_Linienart"), 2, lt) != 0) return 1;
  if (d[1] < 2) d[1] = 1;
  std::int64_t w = d[1];
  if (attwahl(t + T(641, "_Linienstärke"), 7, w) != 0) return 1;
  d[1] = std::clamp<std::int64_t>(w, 0, 9);
  if (PLANVOREINSTELLUNG.linienfarbe == 1) {
    if (attwahl(t + T(913, "_Linienfarbe"), 6, c) != 0) return 1;
  } else {
    c = d[1];
  }
  // The limits match the room in the digits: two places for the line type and three for the
  // colour.
  lt = std::clamp<std::int64_t>(lt, 0, 99);
  c = std::clamp<std::int64_t>(c, 0, 999);
  d[0] = lt % 10;
  d[6] = lt / 10;
  farbe_in(d, c);
  return 0;
}
}  // namespace

// Places 1 and 7 take the line type, 10, 9 and 8 the colour and 2 the width. On a cancel word and
// code stay as they were, but digits may already hold a new width.
int LINIENART_WAHL(std::string_view title, std::int64_t& code, std::int64_t& word, std::int64_t* digits) {
  if (linien_teil(title, digits) != 0) return 1;
  schreiben(word, digits, {1, 7, 10, 9, 8, 2});
  code = 0;
  return 0;
}

// Does what LINIENART_WAHL does and then asks for text height (place 3) and text width (place 4).
// The word is written only after the last question.
int LINIE_TEXT_WAHL(std::string_view title, std::int64_t& code, std::int64_t& word, std::int64_t* digits) {
  if (linien_teil(title, digits) != 0) return 1;
  const std::string t = ohne_blanks(title);
  std::int64_t* d = digits;
  if (d[2] < 2) d[2] = 1;
  std::int64_t v = d[2];
  if (attwahl(t + T(642, "_Texthöhe"), 5, v) != 0) return 1;
  d[2] = std::clamp<std::int64_t>(v, 0, 9);
  if (d[3] < 2) d[3] = 1;
  v = d[3];
  if (attwahl(t + T(643, "_Textstärke"), 5, v) != 0) return 1;
  d[3] = std::clamp<std::int64_t>(v, 0, 9);
  // Place 5 is not asked for; it is set to 2 whenever this dialog is confirmed.
  d[4] = 2;
  schreiben(word, d, {1, 7, 10, 9, 8, 2, 3, 4, 5});
  code = 0;
  return 0;
}

// Returns 1 on a cancel, with nothing but code changed (set to 0). A class without a dialog also
// returns 0, with the values untouched, so a caller that must tell the two apart asks
// dialog_fragt. The class is the type without its last digit: 190 is class 19, the curve.
int ATT_DIALOG(const std::int64_t& type, std::int64_t& word, std::int64_t& code, std::int64_t* digits,
               double& height, double& expansion, double& spacing, std::int64_t& font, std::int64_t& bold,
               std::int64_t& italic, std::int64_t& underline) {
  const std::int64_t klasse = type / 10;
  code = 0;
  // The dialog works on copies: a cancel leaves the caller's values alone.
  std::int64_t w = word, d[10];
  for (int k = 0; k < 10; ++k) d[k] = std::clamp<std::int64_t>(digits[k], 0, 9);
  double h = height, e = expansion, s = spacing;
  std::int64_t f = font, b = bold, i = italic, u = underline, c = 0;
  int r = 0;
  if (klasse == 1) {
    r = marken_dialog(w, c, d);
  } else if (klasse == 6) {
    r = schraffur_dialog(w, c, d);
  } else if (klasse == 7) {
    r = text_dialog(w, c, d, h, e, s, f, b, i, u);
  } else if (klasse == 19) {
    // A curve takes the line questions first, which fill their places in w, and then mark type and
    // mark size for places 3 and 4.
    r = LINIENART_WAHL(T(3653, "Kurve"), c, w, d);
    if (r == 0) {
      std::int64_t v = d[2];
      r = attwahl(T(567, "MA_Typ"), 1, v);
      if (r == 0) {
        d[2] = std::clamp<std::int64_t>(v, 0, 9);
        v = d[3];
        r = attwahl(T(569, "MA_Größe"), 9, v);
        if (r == 0) d[3] = std::clamp<std::int64_t>(v, 0, 9);
      }
      if (r == 0) schreiben(w, d, {3, 4});
    }
  } else {
    bool done = false;
    for (const auto& kt : kLinienKlassen)
      if (kt.klasse == klasse) {
        r = LINIENART_WAHL(T(kt.nr, kt.text), c, w, d);
        done = true;
      }
    for (const auto& kt : kTextKlassen)
      if (!done && kt.klasse == klasse) {
        r = LINIE_TEXT_WAHL(T(kt.nr, kt.text), c, w, d);
        done = true;
      }
    if (!done) return 0;  // nothing asked for this class
  }
  // The single point where results reach the caller: any cancel above leaves here before the first
  // assignment.
  if (r != 0) return 1;
  word = w;
  code = c;
  for (int k = 0; k < 10; ++k) digits[k] = d[k];
  height = h;
  expansion = e;
  spacing = s;
  font = f;
  bold = b;
  italic = i;
  underline = u;
  return 0;
}

// Loads the presets of a chosen type with ATT_VOREINST mode 3, lets the user edit them and stores
// them with mode 2. A cancel returns 0; a class above kMaxClass or a failing ATT_VOREINST returns
// 1.
int ATT_VORBELEGEN() {
  std::int64_t typ = 0;
  if (!psvc.bseltyp || psvc.bseltyp(typ) != 0) return 0;
  std::int64_t w = 0, f = 0, b = 0, i = 0, u = 0;
  double h = 0, e = 0, s = 0;
  if (typ / 10 > kMaxClass || ATT_VOREINST(3, typ, w, h, e, s, f, b, i, u) != 0) return 1;
  std::int64_t d[10], code = 0;
  ATT_ZERLEGEN(w, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9]);
  if (ATT_DIALOG(typ, w, code, d, h, e, s, f, b, i, u) != 0) return 0;
  return ATT_VOREINST(2, typ, w, h, e, s, f, b, i, u) != 0 ? 1 : 0;
}

// Makes the attributes of a picked element the presets for its type. The type is read again from
// the row, so the row and not the pick decides.
int ATT_UEBERNEHMEN() {
  if (check1() != 0) return 1;
  if (psvc.out24i) psvc.out24i(644, T(644, "Attribut in die Voreinstellung übernehmen von vorh. Element"));
  std::int64_t n = 0, typ = 0;
  if (picksel(T(646, "Element picken"), n, typ) != 0) return 0;
  if (!gueltige_kopfzeile(n)) return 0;
  typ = E_FELD.I(n, 1);
  std::int64_t w = E_FELD.I(n, 2);
  SETATT(n);
  auto& p = ATT_VOREINSTELLUNG;
  double h = p.hoehe, e = p.expansion, s = p.abstand;
  std::int64_t f = p.font, b = p.fett, i = p.kursiv, u = p.unterstrichen;
  // For a text, its own height, expansion and spacing replace the values read from
  // ATT_VOREINSTELLUNG; font and switches are replaced only if it has a continuation row.
  if (typ / 10 == 7) textwerte_lesen(n, h, e, s, f, b, i, u);
  return ATT_VOREINST(2, typ, w, h, e, s, f, b, i, u) != 0 ? 1 : 0;
}

// Changes either one picked element, with the dialog starting from its present attributes, or all
// selected elements of one type, with the dialog starting from the fixed values below. A cancel
// returns 0 before any row is touched.
int ATT_AENDERN() {
  if (check1() != 0) return 1;
  std::int64_t modus = gewaehlt_modus;
  if (wahl(T(645, "Attribut ändern"), {T(646, "Element picken"), T(647, "selektierte Elemente")}, modus) != 0)
    return 0;
  gewaehlt_modus = modus;
  std::int64_t n = 0, typ = 0, d[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  double h = 0.0, e = 1.0, s = 0.0;
  std::int64_t f = 1, b = 0, i = 0, u = 0;
  if (modus == 1) {
    if (picksel(T(646, "Element picken"), n, typ) != 0) return 0;
    if (!gueltige_kopfzeile(n)) return 0;
    typ = E_FELD.I(n, 1);
    ATT_ZERLEGEN(E_FELD.I(n, 2), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9]);
    if (typ / 10 == 7) textwerte_lesen(n, h, e, s, f, b, i, u);
  } else {
    if (!psvc.bseltyp || psvc.bseltyp(typ) != 0) return 0;
  }
  // Starts at 0 and not at the element's word, so with code 0 it holds just the places the dialog
  // wrote.
  std::int64_t w = 0, code = 0;
  if (ATT_DIALOG(typ, w, code, d, h, e, s, f, b, i, u) != 0) return 0;
  // ATT_DIALOG reports success with code 0 for a class it asks nothing about; without this test
  // anwenden would then replace the words of those rows with 0.
  if (!dialog_fragt(typ / 10)) return 0;

  // Writes to one row only what code names, so that the other attributes of each selected element
  // stay its own. Codes from 10 on don't stand for a place of the word and are handled in the text
  // part below.
  auto anwenden = [&](std::int64_t row) {
    std::int64_t& wort = E_FELD.I(row, 2);
    if (code >= 1 && code <= 9) {
      INTSET(wort, code, d[code - 1]);
    } else if (code == 0) {
      // Place 6 belongs to the element and not to the dialog, so it is saved before the whole word
      // is replaced and put back after.
      std::int64_t massstab = 0;
      INTGET(wort, 6, massstab);
      wort = w;
      INTSET(wort, 6, massstab);
    }
    if (E_FELD.I(row, 1) / 10 == 7) {
      // Height and digit go together: a free height counts only with digit 0 in place 3, so code
      // 10 has to write that digit as well.
      if (code == 0 || code == 10) {
        E_FELD.R(row, 2) = h;
        INTSET(wort, 3, d[2]);
      }
      // The width step may have changed the colour along with the width, so the three colour
      // places of the text are written too.
      if (code == 4) schreiben(wort, d, {7, 8, 10});
      // Place 7 was already set above by the code itself; these are the other two places of the
      // text's colour.
      if (code == 7) schreiben(wort, d, {8, 10});
      if (code == 0 || code == 11) E_FELD.I(row, 10) = std::bit_cast<std::int64_t>(e);
      if (code == 0 || code == 12) E_FELD.I(row, 11) = std::bit_cast<std::int64_t>(s);
      const std::int64_t m = E_FELD.I(row, 4);
      // Font and switches lie in the continuation row. The test for a negative column 1 keeps a
      // column 4 that points to an element head from overwriting that element.
      if (E_FELD.in_use_range(m) && E_FELD.I(m, 1) < 0) {
        if (code == 0 || code == 13) E_FELD.I(m, 7) = f;
        if (code == 0 || code == 14) E_FELD.I(m, 8) = b;
        if (code == 0 || code == 15) E_FELD.I(m, 9) = i;
        if (code == 0 || code == 16) E_FELD.I(m, 6) = u;
      }
    }
    markieren(row);
  };
  if (modus == 1) {
    anwenden(n);
  } else {
    // Compares the full type and not the class, and stays within both the rows in use and the size
    // of the table.
    for (std::int64_t r = 1; r <= std::min(E_FELD.anzahl, kElemRows); ++r)
      if (E_FELD.I(r, 1) == typ && selektiert(r)) anwenden(r);
  }
  return markierte_zeichnen() == 1 ? 1 : 0;
}

// Copies from one source to any number of targets, redrawing after each, until the pick is
// cancelled. An invalid pick or an element of another type just leads to the next pick.
int ATT_KOPIEREN() {
  if (check1() != 0) return 1;
  std::int64_t q = 0, qtyp = 0;
  if (picksel(T(648, "Attribut kopieren von Element"), q, qtyp) != 0) return 0;
  if (!gueltige_kopfzeile(q)) return 0;
  qtyp = E_FELD.I(q, 1);
  for (;;) {
    std::int64_t z = 0, ztyp = 0;
    if (picksel(T(649, "Attribut kopieren zu Element"), z, ztyp) != 0) return 0;
    if (!gueltige_kopfzeile(z)) continue;
    if (E_FELD.I(z, 1) != qtyp) {
      out24(T(650, "Element muß vom gleichen Typ sein"));
      continue;
    }
    // The target takes the source's whole word but keeps its own place 6, as in ATT_AENDERN.
    std::int64_t w = E_FELD.I(q, 2), massstab = 0;
    INTGET(E_FELD.I(z, 2), 6, massstab);
    INTSET(w, 6, massstab);
    E_FELD.I(z, 2) = w;
    if (qtyp / 10 == 7) {
      E_FELD.R(z, 2) = E_FELD.R(q, 2);
      E_FELD.I(z, 10) = E_FELD.I(q, 10);
      E_FELD.I(z, 11) = E_FELD.I(q, 11);
      const std::int64_t mq = E_FELD.I(q, 4), mz = E_FELD.I(z, 4);
      // Both texts need a real continuation row; otherwise font and switches of the target stay as
      // they are.
      if (E_FELD.in_use_range(mq) && E_FELD.in_use_range(mz) && E_FELD.I(mq, 1) < 0 && E_FELD.I(mz, 1) < 0)
        for (int c : {7, 8, 9, 6}) E_FELD.I(mz, c) = E_FELD.I(mq, c);
    }
    if (qtyp == TYP_SCHRAFFUR) {
      E_FELD.R(z, 1) = E_FELD.R(q, 1);
      // Column 11 holds the number of a stored text. The target gets a text of its own and not the
      // source's number, because a later copy onto either element deletes the text its row names.
      // A source without a text leaves the target's text in place.
      const std::int64_t lq = E_FELD.I(q, 11);
      if (lq > 0) {
        char text[kTextLen];
        // Read before the target's old text is deleted: a failed read then costs the target
        // nothing, and picking the source itself as target works too.
        if (TLES(lq, text, kTextLen) != 0) return 1;
        const std::int64_t lz = E_FELD.I(z, 11);
        if (lz > 0) TLOE(lz);
        // Cleared before the new text is stored, so that a failing TEIN doesn't leave the row
        // naming a deleted text.
        E_FELD.I(z, 11) = 0;
        std::int64_t neu = 0;
        if (TEIN(neu, std::string_view(text, kTextLen), kTextLen) != 0) return 1;
        E_FELD.I(z, 11) = neu;
      }
    }
    markieren(z);
    if (markierte_zeichnen() == 1) return 1;
  }
}

// Shows the attributes of one picked element after another; a cancelled pick, an invalid row or a
// type without a display ends it with 0.
int ATT_INFO() {
  if (check1() != 0) return 1;
  for (;;) {
    std::int64_t n = 0, typ = 0;
    if (pick(T(646, "Element picken"), n, typ) != 0) return 0;
    if (!gueltige_kopfzeile(n)) return 0;
    typ = E_FELD.I(n, 1);
    // Fetches one attribute by number as an integer. Numbers 6, 7 and 8 deliver the bits of a
    // double, which the text branch casts back.
    auto g = [&](std::int64_t what) {
      std::int64_t v = 0;
      GETATTRIB(n, what, v);
      return v;
    };
    // The clamp keeps the index within 0 to 9, whatever GETATTRIB delivered.
    auto wf = [&](std::int64_t k) { return CIIVOR.WF[static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, 9))]; };
    auto th = [&](std::int64_t k) { return CIIVOR.TH[static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, 9))]; };
    std::string m;
    auto add = [&](const std::string& label, const std::string& value) { m += label + " " + value; };
    auto linien = [&] {
      add(T(1273, "Linienart"), zahl(g(2)));
      add(T(1274, "  Linienfarbe"), zahl(g(1)));
      add(T(1275, "  Linienstärke"), zahl(g(3)) + " " + zahl(wf(g(3))));
    };
    // The types of kTextKlassen (class times ten) and 190, the curve. The full type is compared,
    // so 40 is found and 41 is not.
    static constexpr std::int64_t textgruppe[] = {40,  80,  100, 110, 120, 130, 150, 160, 170, 180, 190,
                                                  210, 220, 230, 310, 320, 330, 340, 510, 520, 530, 540};
    const bool text_tragend = std::find(std::begin(textgruppe), std::end(textgruppe), typ) != std::end(textgruppe);
    if (typ == 10) {
      add(T(1270, "Markenart"), zahl(g(2)));
      add(T(1271, "  Markenfarbe"), zahl(g(1)));
      add(T(1272, "  Linienstärke"), zahl(g(3)) + " " + zahl(wf(g(3))));
    } else if (typ == 20 || typ == 30 || typ == 50 || typ == 90 || typ == 140) {
      linien();
    } else if (text_tragend) {
      linien();
      add(T(1276, "  Textfarbe"), zahl(g(4)));
      add(T(1277, "  Texthöhe"), zahl(g(5)) + " " + zahl(th(g(5)) * 100.0));
    } else if (typ == 60) {
      static const int nr[] = {571, 572, 573, 911, 912, 1283};
      static const char* name[] = {"ausgefüllt", "hohl", "Schraffur", "Windows-Muster", "Windows-Schraffur",
                                   "Bitmap-Muster"};
      const std::int64_t k = g(21);
      add(T(1279, "Schraffurfarbe"), zahl(g(1)));
      add(T(1280, "  Schraffurtyp"), zahl(k) + " " +
                                         (k >= 1 && k <= 6 ? T(nr[k - 1], name[k - 1]) : T(1284, "Bitmap")));
      add(T(1281, "  Schraffurnr."), zahl(g(22)));
      add(T(1282, "  gekreuzt"), zahl(g(23)));
    } else if (typ == 70) {
      add(T(1285, "Textfarbe"), zahl(g(1)));
      add(T(1286, "  Linienstärke"), zahl(g(3)) + " " + zahl(wf(g(3))));
      const std::int64_t hi = g(5);
      // A height digit above 0 is looked up in the table; with 0 the text has a free height, which
      // comes from attribute 6.
      add(T(1287, "  Texthöhe"), zahl(hi) + " " + zahl(hi > 0 ? th(hi) * 100.0 : std::bit_cast<double>(g(6))));
      add(T(1288, "  Expansion-Faktor"), zahl(std::bit_cast<double>(g(7))));
      add(T(1289, "  Space-Faktor"), zahl(std::bit_cast<double>(g(8))));
    } else {
      return 0;
    }
    if (psvc.out24i) psvc.out24i(0, m);
  }
}

// Starts on the command chosen last in this run and remembers the new choice before the command
// runs. The result is that of the command; a cancelled menu gives 0.
int ATTRIBUTE_MENUE() {
  std::int64_t i = gewaehlt_menue;
  if (wahl(T(651, "Attribute"),
           {T(652, "vorbelegen"), T(653, "übernehmen"), T(654, "ändern"), T(655, "kopieren"), "Info"}, i) != 0)
    return 0;
  gewaehlt_menue = i;
  switch (i) {
    case 1:
      return ATT_VORBELEGEN();
    case 2:
      return ATT_UEBERNEHMEN();
    case 3:
      return ATT_AENDERN();
    case 4:
      return ATT_KOPIEREN();
    default:
      return ATT_INFO();
  }
}
