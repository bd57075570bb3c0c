/*
 * Fills the font-number table from a text file, compares its names with the installed faces and
 * registers the matches with the text output. TTFONTS_LESEN must run first: until then letzter is
 * -1 and the lookups find nothing. The lookups by name, by number and by list position all start
 * at entry 1, although the first line read lands in entry 0. A blank name marks an entry as not
 * offered.
 */
#include "drawing/fonttabelle.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/textdatei.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "platform/ausgabe.h"

FONTTABELLE_t FONTTABELLE;

namespace kzeichnen {
FontDateien FONTDATEIEN;

namespace {

// The lines of a font list as the user's editor may have written it; what
// was not read as written goes into the error file.
std::vector<std::string> zeilen_lesen(std::string_view pfad, bool& offen) {
  std::vector<std::string> z;
  const std::string name(kbase::trim_right(pfad));
  kbase::Textleser f(kbase::native_path(name), 1024);
  offen = f.offen();
  for (std::string s; f.next(s);) z.push_back(std::move(s));
  kdialog::textdatei_notieren("ttfonts", f, name);
  return z;
}

// Columns count from 1 and include both ends. The result has full width even for short lines: from
// a line of 3 characters, columns 9 to 40 come back as 32 blanks. The length test keeps substr
// from throwing.
std::string spalten(const std::string& z, std::size_t von, std::size_t bis) {
  std::string t = von <= z.size() ? z.substr(von - 1, bis - von + 1) : std::string();
  t.resize(bis - von + 1, ' ');
  return t;
}

// The integer of a field (blanks around it); false when there is none.
bool ganzzahl_lesen(std::string_view t, std::int64_t& wert) {
  const auto a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return false;
  const auto e = t.find_last_not_of(' ');
  const char* p = t.data() + a;
  // std::from_chars does not accept a leading plus sign.
  if (*p == '+') ++p;
  const auto r = std::from_chars(p, t.data() + e + 1, wert);
  // The whole trimmed field must be used up, so "12a" and "1 2" are refused.
  return r.ec == std::errc() && r.ptr == t.data() + e + 1;
}

std::size_t laenge_ohne_blanks(const char* t, std::size_t n) {
  while (n > 0 && t[n - 1] == ' ') --n;
  return n;
}

}  // namespace
}  // namespace kzeichnen

using namespace kzeichnen;

int TTFONTS_LESEN(std::string_view datei, std::int64_t laenge, std::int64_t) {
  auto& t = FONTTABELLE;
  // Emptied before the file is opened, so a failed call leaves an empty table and no old entries.
  for (auto& n : t.name) n.fill(' ');
  for (auto& b : t.beschreibung) b.fill(' ');
  t.nummer.fill(0);
  t.code.fill(0);
  t.letzter = -1;
  bool offen = false;
  const auto zeilen =
      zeilen_lesen(datei.substr(0, static_cast<std::size_t>(std::clamp<std::int64_t>(laenge, 0, std::int64_t(datei.size())))), offen);
  if (!offen) return 1;
  for (const auto& z : zeilen) {
    if (t.letzter + 1 >= kFontEintraege) break;
    std::int64_t nr = 0;
    // A line that does not hold a number in its first columns ends the table.
    if (!ganzzahl_lesen(spalten(z, 1, 7), nr)) break;
    const auto k = static_cast<std::size_t>(++t.letzter);
    t.nummer[k] = nr;
    const std::string n = spalten(z, 9, 40), b = spalten(z, 50, 74);
    // The column ranges yield exactly kFontName (40 - 9 + 1 = 32) and kFontBeschreibung (74 - 50 +
    // 1 = 25) characters; change columns and constants together.
    std::memcpy(t.name[k].data(), n.data(), kFontName);
    std::memcpy(t.beschreibung[k].data(), b.data(), kFontBeschreibung);
  }
  // Duplicate numbers from the second line on: one report per pair.
  for (std::int64_t i = 1; i <= t.letzter; ++i)
    for (std::int64_t j = i + 1; j <= t.letzter; ++j)
      if (t.nummer[static_cast<std::size_t>(i)] == t.nummer[static_cast<std::size_t>(j)]) {
        // Duplicates are reported but stay in the table; Q_FONTNAME then answers with the first of
        // them.
        const std::int64_t nr = t.nummer[static_cast<std::size_t>(i)];
        OUT24("doppelte Fontnr. " + std::to_string(nr));
        GKSIERR("doppelte Fontnr. ", nr);
      }
  // The installed faces.
  struct Gesicht {
    std::string name;
    std::int64_t code;
  };
  std::vector<Gesicht> gesichter;
  std::string pfad;
  // Without a search function or a file the face list stays empty, and every entry numbered 1 or
  // above loses its name below.
  if (FONTDATEIEN.ttfonts_suchen && FONTDATEIEN.ttfonts_suchen(pfad) == 0) {
    bool ok = false;
    const auto tz = zeilen_lesen(pfad, ok);
    // Lines are taken in pairs, so a single line left at the end is ignored.
    for (std::size_t k = 0; ok && k + 1 < tz.size() && gesichter.size() < 500; k += 2) {
      std::int64_t code = 0;
      const std::string& c = tz[k + 1];
      const auto a = c.find_first_not_of(' ');
      if (a == std::string::npos) break;
      const auto e = c.find(' ', a);
      // Only the first word of the second line is the code. A pair without a number ends the list;
      // the faces before it are kept.
      if (!ganzzahl_lesen(std::string_view(c).substr(a, e == std::string::npos ? std::string::npos : e - a), code)) break;
      std::string n = tz[k].substr(0, std::min(tz[k].size(), kFontName));
      n.resize(kFontName, ' ');
      gesichter.push_back({n, code});
    }
  }
  int anzahl = 0;
  for (std::int64_t i = 0; i <= t.letzter; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Numbers below 1 are stroke fonts and need no installed face.
    if (t.nummer[k] < 1) continue;
    const std::size_t n = laenge_ohne_blanks(t.name[k].data(), kFontName);
    const auto g = std::find_if(gesichter.begin(), gesichter.end(), [&](const Gesicht& f) {
      // Compares only up to the last non-blank character, so "Arial" also matches an installed
      // "Arial Black"; the first hit wins.
      return std::memcmp(f.name.data(), t.name[k].data(), n) == 0;
    });
    if (g == gesichter.end()) {
      // The number stays but the name goes blank, which keeps the entry out of fontliste_eintrag.
      t.name[k].fill(' ');
      continue;
    }
    t.code[k] = g->code;
    ++anzahl;
    W_S_FONT(static_cast<int>(t.nummer[k]), t.name[k].data(), static_cast<int>(n), anzahl);
  }
  return 0;
}

void Q_FONTNR(std::string_view name, std::int64_t laenge, std::int64_t& nummer) {
  const auto& t = FONTTABELLE;
  const std::size_t n = static_cast<std::size_t>(std::clamp<std::int64_t>(laenge, 0, std::int64_t(kFontName)));
  std::string s(name.substr(0, std::min(name.size(), n)));
  // Padding decides how strict the match is: "Arial" with length 5 finds any name beginning that
  // way, with length 32 only the exact name.
  s.resize(n, ' ');
  nummer = -1;
  for (std::int64_t i = 1; i <= t.letzter; ++i)
    if (std::memcmp(t.name[static_cast<std::size_t>(i)].data(), s.data(), n) == 0) {
      nummer = t.nummer[static_cast<std::size_t>(i)];
      return;
    }
}

void Q_FONTNAME(std::int64_t nummer, char* name, std::int64_t laenge) {
  if (laenge <= 0) return;
  const auto l = static_cast<std::size_t>(laenge);
  // The caller's buffer must hold laenge characters; no terminating zero is written.
  std::memset(name, ' ', l);
  const auto& t = FONTTABELLE;
  for (std::int64_t i = 1; i <= t.letzter; ++i)
    if (t.nummer[static_cast<std::size_t>(i)] == nummer) {
      std::memcpy(name, t.name[static_cast<std::size_t>(i)].data(), std::min(l, kFontName));
      return;
    }
}

namespace kzeichnen {
bool fontliste_eintrag(std::int64_t k, std::int64_t& nummer, std::string& name) {
  const auto& t = FONTTABELLE;
  const std::int64_t letzter = std::min(t.letzter, kFontEintraege - 1);
  for (std::int64_t i = 1, n = 0; i <= letzter && k >= 1; ++i) {
    const std::string_view s = t.name_von(i);
    // The order matters, as n counts only entries with a name: with entry 2 blank, k = 2 yields
    // entry 3.
    if (laenge_ohne_blanks(s.data(), s.size()) == 0 || ++n < k) continue;
    nummer = t.nummer[static_cast<std::size_t>(i)];
    name = std::string(s);
    return true;
  }
  return false;
}
}  // namespace kzeichnen
