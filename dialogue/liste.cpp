/*
 * Breaks a listing into pages of fixed length. LISTE_KOPF_INIT reads the template, splits it into
 * head and foot and works out the body lines left; it has to come first. Before writing lines, the
 * caller announces them through LISTE_ZEILEN or LISTE_SCHREIBEN, which stay on the page or start a
 * new one, and LISTE_ENDE closes the last page. The state sits in L, so one listing runs at a
 * time.
 */
#include "dialogue/liste.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/systime.h"
#include "core/base/textdatei.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"

namespace {

struct Zustand {
  int einheit = 0;
  std::int64_t rumpf = 0, zeilen = 0, seite = 0, oben = 0, kopf = 0, fuss = 0;
  std::int64_t nr_zeile = 0, nr_spalte = 0;  // place of "#I", 0 = none
  std::string vorlage[kKopfZeilen];
} L;

void schreiben(std::string_view z) { kbase::unit_write_line(L.einheit, z); }
void leer(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) schreiben(" ");
}
void text_zeilen(std::int64_t m, const char* zeilen, std::int64_t laenge) {
  if (!zeilen || laenge < 0) return;
  for (std::int64_t i = 0; i < m; ++i)
    schreiben(" " + std::string(zeilen + i * laenge, std::size_t(laenge)));
}

// Overwrites the first occurrence of a placeholder with a value.
void ersetzen(std::string& zeile, std::string_view platz, std::string_view wert) {
  auto p = zeile.find(platz);
  if (p == std::string::npos) return;
  for (std::size_t i = 0; i < platz.size(); ++i) zeile[p + i] = ' ';
  std::string_view w = kbase::trim_right(wert);
  for (std::size_t i = 0; i < w.size() && p + i < zeile.size(); ++i) zeile[p + i] = w[i];
}

// Fills the body with blank lines so that the foot lands at the same height on each page. The
// blank line before the foot is the 1 that LISTE_KOPF_INIT subtracts.
void seite_schliessen() {
  leer(std::max<std::int64_t>(0, L.rumpf - L.zeilen));
  if (L.fuss > 0) {
    leer(1);
    for (std::int64_t i = L.kopf; i < L.kopf + L.fuss; ++i) schreiben(" " + L.vorlage[i]);
  }
  // The length 2 is needed: without it the string would end at the zero byte and the form feed
  // would be lost.
  schreiben(std::string("\0\f", 2));
  L.zeilen = 0;
}

// The page number goes up before it is printed, so a start page of 0 numbers the first page 1.
void neue_seite(std::int64_t k, std::int64_t m, const char* zeilen, std::int64_t laenge) {
  if (L.zeilen > 0) seite_schliessen();
  ++L.seite;
  leer(L.oben);
  if (L.kopf > 0) {
    if (L.nr_zeile > 0) {
      char b[16];
      std::snprintf(b, sizeof b, "%4lld", static_cast<long long>(L.seite));
      std::string s = L.seite >= 10000 ? "****" : b;
      // Written into the stored template over the previous number, so a "#I" in the foot shows the
      // same page when seite_schliessen prints it.
      std::string& z = L.vorlage[L.nr_zeile - 1];
      for (std::size_t i = 0; i < 4 && std::size_t(L.nr_spalte - 1) + i < z.size(); ++i)
        z[std::size_t(L.nr_spalte - 1) + i] = s[i];
    }
    for (std::int64_t i = 0; i < L.kopf; ++i) schreiben(" " + L.vorlage[i]);
    leer(2);
  }
  text_zeilen(m, zeilen, laenge);
  L.zeilen = k + m;
}

}  // namespace

namespace kdialog {
std::int64_t liste_rumpfzeilen() { return L.rumpf; }
std::int64_t liste_seite() { return L.seite; }
}  // namespace kdialog

std::int64_t LISTE_KOPF_INIT(const std::int64_t& einheit, const std::int64_t& seitenlaenge,
                             const std::int64_t& kopfleer, const std::int64_t& startseite,
                             std::string_view programm, std::string_view datei,
                             std::string_view projekt, std::string_view vorlage) {
  // Drops the state of the previous listing, so its last page must be closed by LISTE_ENDE before
  // this.
  L = Zustand{};
  L.einheit = static_cast<int>(einheit);
  L.oben = kopfleer;
  std::int64_t gelesen = 0;
  // The head as the user's editor may have written it; what was not read
  // as written goes into the error file.
  kbase::Textleser f(kbase::native_path(kbase::trim_right(vorlage)), kKopfBreite);
  std::string z;
  while (gelesen < kKopfZeilen && f.next(z)) L.vorlage[gelesen++] = kbase::pad(z, kKopfBreite);
  kdialog::textdatei_notieren("liste_kopf", f, kbase::trim_right(vorlage));
  std::string datum(20, ' '), zeit(20, ' ');
  DATET(std::span<char>(datum.data(), datum.size()));
  TIMET(std::span<char>(zeit.data(), zeit.size()));
  std::string stempel = datum.substr(0, 12) + std::string(kbase::trim_right(zeit));
  for (std::int64_t i = 0; i < gelesen; ++i) {
    std::string& t = L.vorlage[i];
    // The last line with "#" in column 1 ends the head; the lines behind it are the foot, and
    // without such a line they are all foot. The mark is blanked before the placeholders are
    // looked up.
    if (t[0] == '#') {
      t[0] = ' ';
      L.kopf = i + 1;
    }
    ersetzen(t, "#DATUM", stempel);
    ersetzen(t, "#PROG", programm);
    ersetzen(t, "#DATEI", datei);
    ersetzen(t, "#PROJ", projekt);
    auto p = t.find("#I");
    if (p != std::string::npos) {
      L.nr_zeile = i + 1;
      L.nr_spalte = std::int64_t(p) + 1;
    }
  }
  L.fuss = gelesen - L.kopf;
  // The 2 are the blank lines below the head, the 1 the one above the foot. 60 lines with 2 on
  // top, 5 head and 2 foot lines leave 48.
  L.rumpf = seitenlaenge - L.oben - L.kopf - L.fuss - (L.kopf > 0 ? 2 : 0) - (L.fuss > 0 ? 1 : 0);
  L.zeilen = 0;
  L.seite = startseite;
  return startseite;
}

// n is the room asked for, k the lines counted; the caller writes those itself. With 48 body lines
// and 45 used, n 2 and b 1 still fit, n 3 starts a page. The m heading lines are printed on a new
// page alone.
void LISTE_ZEILEN(const std::int64_t& n, const std::int64_t& k, const std::int64_t& b,
                  const std::int64_t& m, const char* zeilen, std::int64_t laenge) {
  if (L.zeilen > 0 && L.zeilen + n + b <= L.rumpf) {
    leer(b);
    L.zeilen += k + b;
    return;
  }
  neue_seite(k, m, zeilen, laenge);
}

// Unlike LISTE_ZEILEN, prints the heading lines on the current page as well. With a heading, one
// line more than the sum must be free, though it is not counted as used.
void LISTE_SCHREIBEN(const std::int64_t& n, const std::int64_t& k, const std::int64_t& b,
                     const std::int64_t& m, const char* zeilen, std::int64_t laenge) {
  if (L.zeilen > 0 && L.zeilen + n + b + m + (m > 0 ? 1 : 0) <= L.rumpf) {
    leer(b);
    L.zeilen += k + b;
    text_zeilen(m, zeilen, laenge);
    L.zeilen += m;
    return;
  }
  neue_seite(k, m, zeilen, laenge);
}

// The count is 0 after closing, so a second call writes nothing.
void LISTE_ENDE() {
  if (L.zeilen > 0) seite_schliessen();
}
