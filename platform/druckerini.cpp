#include "platform/druckerini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/base/inifile.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "platform/einstellungswerte.h"

namespace kshell {

const std::vector<Papierformat>& papierformate() {
  static const std::vector<Papierformat> tabelle = {
      {1, "Letter", 215.9, 279.4}, {5, "Legal", 215.9, 355.6}, {8, "A3", 297, 420},
      {9, "A4", 210, 297},         {11, "A5", 148, 210},       {28, "C5", 162, 229},
      {29, "C3", 324, 458},        {30, "C4", 229, 324},       {31, "C6", 114, 162},
      {34, "B5", 176, 250},        {42, "B4", 250, 353},       {66, "A2", 420, 594},
      {70, "A6", 105, 148},        {257, "A1", 594, 841},      {258, "A0", 841, 1189},
      {259, "B3", 353, 500},       {260, "B2", 500, 707},      {261, "B1", 707, 1000},
      {262, "B0", 1000, 1414},     {263, "2A0", 1189, 1682},   {264, "4A0", 1682, 2378},
  };
  return tabelle;
}

const Papierformat* papierformat_code(int code) {
  for (const Papierformat& p : papierformate())
    if (p.code == code) return &p;
  return nullptr;
}

bool papiercode_bekannt(int code) {
  return (code >= 1 && code <= kPlattformPapierLetzter) || papierformat_code(code) != nullptr;
}

const Papierformat* papierformat_name(std::string_view name) {
  for (const Papierformat& p : papierformate()) {
    if (kbase::equal_nocase(p.name, name)) return &p;
  }
  return nullptr;
}

const Papierformat* papierformat_mass(double breite_mm, double hoehe_mm) {
  const double k = std::min(breite_mm, hoehe_mm), l = std::max(breite_mm, hoehe_mm);
  for (const Papierformat& p : papierformate())
    if (std::fabs(p.kurz - k) <= 1.0 && std::fabs(p.lang - l) <= 1.0) return &p;
  return nullptr;
}

namespace {
int* feld(Druckereinstellungen& e, int i) {
  int* f[11] = {&e.ausrichtung, &e.papier, &e.qualitaet, &e.kopien, &e.farbe, &e.duplex,
                &e.quelle, &e.raster, &e.medium, &e.truetype, &e.sortieren};
  return f[i];
}

// The values each line may hold: the platform's device-mode codes (a
// quality in dots per inch, a paper source, dither or media type of the
// printer's own from 256 on; the dither and media type 0 where none was
// chosen), as many copies as the print dialog offers. The paper is a code
// of the paper table or of the platform.
struct Bereich {
  int von, bis, von2, bis2;  // von2 > bis2: one range
};
constexpr Bereich kBereich[11] = {
    {1, 2, 1, 0},      {1, 0, 1, 0},        {-4, -1, 1, 32767}, {1, 999, 1, 0},  {1, 2, 1, 0},  {1, 3, 1, 0},
    {1, 15, 256, 32767}, {0, 10, 256, 32767}, {0, 3, 256, 32767}, {1, 4, 1, 0}, {0, 1, 1, 0},
};

// Why line i + 2's text is no value of its field ("" when it is; wert set).
std::string wert_lesen(int i, const std::string& zeile, int& wert) {
  std::int64_t v = 0;
  const std::string warum =
      ganzzahl_lesen(zeile, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v);
  if (!warum.empty()) return warum;
  const Bereich& b = kBereich[i];
  const bool passt = i == 1 ? v > 0 && v < 100000 && papiercode_bekannt(int(v))
                            : (v >= b.von && v <= b.bis) || (v >= b.von2 && v <= b.bis2);
  if (passt) {
    wert = int(v);
    return "";
  }
  if (i == 1) return "kein Papierformat";
  std::string t = "nicht zwischen " + std::to_string(b.von) + " und " + std::to_string(b.bis);
  if (b.von2 <= b.bis2) t += " oder " + std::to_string(b.von2) + " und " + std::to_string(b.bis2);
  return t;
}
}  // namespace

bool druckerini_lesen(const std::string& pfad, Druckereinstellungen& e) {
  // As the user's editor may have written it (a control character becomes
  // '?' and is noted).
  kbase::Textleser f(pfad, 64);
  if (!f.offen()) return false;
  // A line that does not fit its field, or is missing, gives the field its
  // start value, and is said with the file and the line (once, until the
  // file is written).
  Druckereinstellungen start;
  std::vector<std::string> was;
  std::string zeile;
  int gelesen = 0;
  if (f.next(zeile, kDruckernameLaenge)) {
    ++gelesen;
    const std::string warum = f.zeile_mit_steuerzeichen() ? std::string("Steuerzeichen") : name_pruefen(zeile);
    if (warum.empty()) {
      e.name = zeile;
    } else {
      e.name = start.name;
      was.push_back(zeile_warum(1, warum));
    }
  }
  for (int i = 0; i < kDruckerZeilen - 1 && f.next(zeile); ++i) {
    ++gelesen;
    if (const std::string warum = wert_lesen(i, zeile, *feld(e, i)); !warum.empty()) {
      *feld(e, i) = *feld(start, i);
      was.push_back(zeile_warum(i + 2, warum));
    }
  }
  // The settings that take their start values: one a damaged line, and
  // every line the file ends before.
  std::size_t startwerte = was.size();
  if (gelesen < kDruckerZeilen) {
    was.push_back(zeile_warum(gelesen + 1, gelesen == 0 ? "Datei leer" : "Datei endet davor"));
    startwerte += std::size_t(kDruckerZeilen - gelesen);
    if (gelesen == 0) e.name = start.name;
    for (int i = std::max(gelesen - 1, 0); i < kDruckerZeilen - 1; ++i) *feld(e, i) = *feld(start, i);
  }
  einstellungen_beschaedigt("Druckereinstellungen", kbase::user_config_path(DRUCKER_INI), pfad, was, startwerte);
  return true;
}

std::string druckerini_inhalt(const Druckereinstellungen& e) {
  std::string inhalt = e.name.substr(0, kDruckernameLaenge) + '\n';
  Druckereinstellungen k = e;
  for (int i = 0; i < 11; ++i) inhalt += std::to_string(*feld(k, i)) + '\n';
  return inhalt;
}

}  // namespace kshell
