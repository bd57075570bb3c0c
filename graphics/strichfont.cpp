/*
 * Reads stroke fonts from text files, gives out the polygons and width of one character at a time,
 * and writes a font back to its file. Start-up sets the font folder and has GKFKAT read the
 * catalogue, which ties font numbers to file numbers and descriptors. GKFZEI then finds a font in
 * a slot or loads it on first use, so the catalogue must be read before characters are asked for.
 * The chosen character set and an open escape stay in the shared font store between calls;
 * characters must therefore be asked for in text order, and mode 4 of GKFKAT resets that state
 * before a new text.
 */
#include "graphics/strichfont.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "graphics/strichtext.h"
#include "platform/menue.h"

GKS_FONTKATALOG_t GKS_FONTKATALOG;
GKS_FONTSPEICHER_t GKS_FONTSPEICHER;

namespace kgks {

namespace {

GKS_FONTKATALOG_t& KAT = GKS_FONTKATALOG;
GKS_FONTSPEICHER_t& FS = GKS_FONTSPEICHER;

// Metrics for stroke text when the catalogue holds nothing: a font of cap
// height 21 units (the usual stroke-font proportions).
constexpr gint kNeutral[9] = {0, 0, 0, 0, 16, 16, -7, 21, 21};

// Folder given at start-up; while it is empty, fontdatei falls back to fontordner().
std::string g_ordner;

// Catalogue and font files are read on the same unit, so each reader has to close it on every way
// out before the next file is opened.
int einheit() {
  const gint u = KAT.einheit;
  return u >= 1 && u <= kbase::max_unit ? int(u) : kFontEinheitErsatz;
}

bool oeffnen(int u, const std::string& datei) {
  kbase::unit_options o;
  o.status = kbase::unit_status::old_file;
  o.read_only = true;
  return kbase::unit_open(u, datei, o) == 0;
}

// A fixed field Iw: blanks alone are 0; anything else not an integer fails.
bool feld(const std::string& z, std::size_t ab, std::size_t breite, gint& v) {
  // A field that begins behind the end of the line counts as blank, so a short line reads as if
  // filled up with zeros.
  std::string f = ab < z.size() ? z.substr(ab, breite) : std::string();
  const auto a = f.find_first_not_of(' ');
  if (a == std::string::npos) {
    v = 0;
    return true;
  }
  f = f.substr(a, f.find_last_not_of(' ') - a + 1);
  char* e = nullptr;
  const long long w = std::strtoll(f.c_str(), &e, 10);
  // The number must use up the whole trimmed field: "1 2" stops at the inner blank and fails.
  if (e != f.c_str() + f.size()) return false;
  v = gint(w);
  return true;
}

// Free-format integers of one line.
bool frei(const std::string& z, int anzahl, gint* v) {
  std::size_t p = 0;
  for (int k = 0; k < anzahl; ++k) {
    while (p < z.size() && (z[p] == ' ' || z[p] == ',' || z[p] == '\t')) ++p;
    // Unlike in a fixed field, a missing number is an error here. Text behind the wanted numbers
    // is never looked at, which lets the count lines carry a remark such as "Anzahl Polygone".
    if (p >= z.size()) return false;
    std::size_t e = p;
    while (e < z.size() && z[e] != ' ' && z[e] != ',' && z[e] != '\t') ++e;
    const std::string t = z.substr(p, e - p);
    char* ende = nullptr;
    const long long w = std::strtoll(t.c_str(), &ende, 10);
    if (ende != t.c_str() + t.size()) return false;
    v[k] = gint(w);
    p = e;
  }
  return true;
}

bool zeile(int u, std::string& z) { return kbase::unit_read_line(u, z) == kbase::line_result::ok; }

// Reads p coordinates in four-column fields, twenty a line.
bool koordinaten(int u, gint p, std::vector<gint>& v) {
  v.clear();
  // An empty polygon still takes one line for each axis. Otherwise the count is rounded up: 20
  // points give 39 / 20 = 1 line, 45 give 64 / 20 = 3.
  const gint zeilen = p == 0 ? 1 : (p + 19) / 20;
  std::string z;
  for (gint l = 0; l < zeilen; ++l) {
    if (!zeile(u, z)) return false;
    for (gint k = 0; k < 20 && gint(v.size()) < p; ++k) {
      gint w;
      if (!feld(z, std::size_t(4 * k), 4, w)) return false;
      v.push_back(w);
    }
  }
  return true;
}

// Falls back to the neutral metrics when the entry or its descriptor number is out of range, so
// callers can index the result without a check. Values count from 1; element 0 is a filler.
const gint* deskriptor_von(gint eintrag) {
  if (eintrag < 1 || eintrag > KAT.anzahl) return kNeutral;
  const gint d = KAT.deskriptor[eintrag];
  return d >= 1 && d <= KAT.deskriptoren ? KAT.d[d] : kNeutral;
}

// Returns the first match, so of two entries with the same font number the later one is never
// reached; 0 means not in the catalogue.
gint eintrag_von(gint font) {
  for (gint e = 1; e <= KAT.anzahl; ++e)
    if (KAT.font[e] == font) return e;
  return 0;
}

// The places of every code, from the end of the table back, so that each
// code's chain runs in table order.
void plaetze_eintragen(Fontslot& s) {
  static_assert(kFontzeichen <= 255, "a place is held in one byte");
  // Each place is put in front of its code's chain. For a code at places 3 and 7, place 7 goes in
  // first, then 3 with 7 as its successor, and the chain runs 3, 7, 0.
  for (gint k = s.zeichen; k >= 1; --k) {
    s.naechster[k] = s.platz[s.code[k]];
    s.platz[s.code[k]] = std::uint8_t(k);
  }
}

// The first place of code c from place von on (0: none).
gint platz_ab(const Fontslot& s, unsigned char c, gint von) {
  gint k = s.platz[c];
  while (k != 0 && k < von) k = s.naechster[k];
  return k;
}

// Loads the font of a catalogue entry into a slot; false: the font cannot
// be used (the entry is then marked failed).
bool laden(gint eintrag, Fontslot& s) {
  // The slot is wiped before the file is opened, so the font that lay there is lost even if the
  // load fails.
  s = Fontslot{};
  const int u = einheit();
  if (!oeffnen(u, fontdatei(KAT.datei[eintrag]))) return false;
  std::string z;
  gint kopf[2] = {0, 0};
  if (!zeile(u, z) || !frei(z, 1, kopf)) {
    // An unreadable header: nothing loaded, but the slot is recorded.
    kbase::unit_close(u);
    // With the entry recorded, later lookups find this slot and do not open the file again for
    // every character.
    s.eintrag = eintrag;
    return true;
  }
  if (kopf[0] > kFontzeichen) {
    kbase::unit_close(u);
    return false;
  }
  const gint n = std::max<gint>(kopf[0], 0);
  std::vector<gint> px, py;
  for (gint c = 1; c <= n; ++c) {
    gint code = 0, breite = 0, polygone = 0;
    // Columns 1 to 5 must hold a number, but the code stored is the byte in column 7; the width
    // follows in columns 8 to 12. The length test guards the access to that byte.
    if (!zeile(u, z) || !feld(z, 0, 5, code) || z.size() < 7 || !feld(z, 7, 5, breite)) break;
    const unsigned char zeichen = static_cast<unsigned char>(z[6]);
    if (!zeile(u, z) || !frei(z, 1, &polygone) || polygone < 0) break;
    // The points go in behind npunkte, which grows only when the character is complete. With 100
    // points stored, polygons of 5 and 3 points fill 101..105 and 106..108; if the character
    // breaks off, npunkte stays at 100 and the next load starts clean.
    const gint erster = s.npunkte + 1;
    gint summe = 0;
    bool gut = true;
    for (gint p = 0; p < polygone && gut; ++p) {
      gint anzahl = 0;
      if (!zeile(u, z) || !frei(z, 1, &anzahl) || anzahl < 0 || !koordinaten(u, anzahl, px) ||
          !koordinaten(u, anzahl, py)) {
        gut = false;
        break;
      }
      // Tested before the copy, so the index below cannot pass the end of the point arrays.
      if (s.npunkte + summe + anzahl > kFontpunkte) {
        gut = false;
        break;
      }
      for (gint k = 0; k < anzahl; ++k) {
        const gint i = s.npunkte + summe + k + 1;
        s.x[i] = std::int32_t(px[std::size_t(k)]);
        s.y[i] = std::int32_t(py[std::size_t(k)]);
        // Pen 0 marks the first point of a polygon and is the only trace of where one ends and the
        // next begins; a polygon without points leaves none.
        s.stift[i] = k == 0 ? 0 : 1;
      }
      summe += anzahl;
    }
    // A character cut off by the end of the file or the point limit is
    // left out, and so is everything behind it.
    if (!gut) {
      GKS2IERR("gkfzei: font file damaged, file, characters read", KAT.datei[eintrag], c - 1);
      break;
    }
    s.zeichen = c;
    s.code[c] = zeichen;
    s.erster[c] = erster;
    s.punkte[c] = summe;
    s.breite[c] = breite;
    s.npunkte += summe;
  }
  kbase::unit_close(u);
  // With every boundary at the last place, each set's range is empty, and GKFZEI falls back to the
  // first place of the code.
  for (int k = 1; k <= kFontsaetze; ++k) s.grenzen[k] = s.zeichen;
  plaetze_eintragen(s);
  s.eintrag = eintrag;
  return true;
}

}  // namespace

std::string fontdatei(gint nummer) {
  char nn[3] = {'0', '0', 0};
  // Numbers outside 1..99 keep the name part 00, so the two digits always fit the buffer; 7
  // becomes 07.
  if (nummer >= 1 && nummer <= 99) std::snprintf(nn, sizeof nn, "%02d", int(nummer));
  std::string o = g_ordner.empty() ? std::string(fontordner()) : g_ordner;
  if (!o.empty() && o.back() != '\\' && o.back() != '/') o += '\\';
  return o + "fonts\\winkalmo_font_" + nn + ".cad";
}

gint fonts_starten(const gint& einheit, std::string_view ordner) {
  // The folder has to be set first, because GKFKAT builds the catalogue's file name from it.
  g_ordner = std::string(kbase::trim_right(ordner));
  gint anzahl = 0, d[8], status = 0;
  GKFKAT(0, einheit, 0, anzahl, d, status);
  return status > 0 ? 1 : 0;
}

}  // namespace kgks

using namespace kgks;

// Mode 0 reads the catalogue using `wert` as the unit, mode 1 gives the eight descriptor values of
// font `wert`, and mode 4 returns to the standard set and drops an open escape. Other modes do
// nothing. Status is 0 for success, 1 for a damaged catalogue, whose entries read so far stay
// usable, and 2 when it cannot be opened.
void GKFKAT(const gint& modus, const gint& wert, const gint& grenze, gint& anzahl, gint* d,
            gint& status) {
  status = 0;
  if (modus == 4) {
    FS.satz = FS.standardsatz;
    FS.escape_offen = 0;
    return;
  }
  if (modus == 1) {
    gint e = eintrag_von(wert);
    // An unknown font gets the metrics of entry 1; with an empty catalogue that ends at the
    // neutral ones.
    if (e == 0) e = 1;
    const gint* q = deskriptor_von(e);
    for (int k = 0; k < 8; ++k) d[k] = q[k + 1];
    anzahl = 8;
    return;
  }
  if (modus != 0) return;
  KAT.einheit = wert;
  for (int s = 1; s <= kFontslots; ++s) {
    // Slots refer to fonts by entry number, which may mean another font once the catalogue is read
    // anew, so all of them are given up.
    FS.slot[s].eintrag = 0;
    FS.slot[s].nutzung = 0;
  }
  FS.escape = '^';
  FS.standardsatz = 0;
  FS.satz = 0;
  FS.escape_offen = 0;
  KAT.anzahl = 0;
  KAT.deskriptoren = 0;
  const int u = einheit();
  if (!oeffnen(u, fontdatei(kFontKatalogNummer))) {
    status = 2;  // no such file
    return;
  }
  std::string z;
  gint m = 0, k = 0;
  bool gut = zeile(u, z) && feld(z, 0, 6, m) && m >= 0;
  for (gint i = 1; gut && i <= m; ++i) {
    gint w[8];
    gut = zeile(u, z);
    for (int j = 0; gut && j < 8; ++j) gut = feld(z, std::size_t(6 * j), 6, w[j]);
    // Descriptors beyond the table's 20 are read and ignored.
    if (gut && i <= kFontdeskriptoren) {
      for (int j = 0; j < 8; ++j) KAT.d[i][j + 1] = w[j];
      KAT.deskriptoren = i;
    }
  }
  if (gut) gut = zeile(u, z) && feld(z, 0, 6, k);
  for (gint i = 1; gut && i <= k && KAT.anzahl < kFonteintraege; ++i) {
    gint w[3];
    gut = zeile(u, z);
    for (int j = 0; gut && j < 3; ++j) gut = feld(z, std::size_t(6 * j), 6, w[j]);
    if (!gut) break;
    // Such an entry is skipped without ending the read, and it does not count towards the table's
    // limit. The descriptor must be one that was really stored.
    if (w[1] < 1 || w[1] > 98 || w[2] < 1 || w[2] > KAT.deskriptoren) continue;
    const gint e = ++KAT.anzahl;
    KAT.font[e] = w[0];
    KAT.datei[e] = w[1];
    KAT.deskriptor[e] = w[2];
    KAT.gescheitert[e] = 0;
  }
  kbase::unit_close(u);
  if (!gut) status = 1;
}

// Gives the polygons and width of one character, loading the font if no slot holds it. An escape
// character or a set digit returns no points and width 0, while kBreiteUnbekannt tells the caller
// that the font itself is not available.
void GKFZEI(const gint& font, const gint& zeichen, const gint& punktgrenze,
            const gint& polygongrenze, gint& polygone, gint* starts, gint& punkte, double* x,
            double* y, double& breite) {
  polygone = 0;
  punkte = 0;
  breite = double(kBreiteUnbekannt);
  int kandidat = 1;
  for (int s = 2; s <= kFontslots; ++s)
    if (FS.slot[s].nutzung < FS.slot[1].nutzung) kandidat = s;
  int slot = 0;
  for (int s = 1; s <= kFontslots; ++s) {
    const gint e = FS.slot[s].eintrag;
    // A free slot is taken before a loaded font is pushed out; of several free ones met, the last
    // is used.
    if (e == 0) {
      kandidat = s;
    } else if (e >= 1 && e <= KAT.anzahl && KAT.font[e] == font) {
      slot = s;
      break;
    }
  }
  if (slot == 0) {
    const gint e = eintrag_von(font);
    // A font that failed once is not tried again until the catalogue is reread, so a bad file is
    // reported once and not for every character.
    if (e == 0 || KAT.gescheitert[e] != 0) return;
    const gint art = deskriptor_von(e)[1];
    if (art != 0 && art != 1) {
      KAT.gescheitert[e] = 1;
      GKS2IERR("gkfzei: font kind cannot be loaded, font, kind", font, art);
      return;
    }
    if (!laden(e, FS.slot[kandidat])) {
      FS.slot[kandidat] = Fontslot{};
      KAT.gescheitert[e] = 1;
      GKS2IERR("gkfzei: font file not usable, font, file", font, KAT.datei[e]);
      return;
    }
    slot = kandidat;
  }
  Fontslot& s = FS.slot[slot];
  if (++s.nutzung >= 32000) s.nutzung = 100;
  const unsigned char c = static_cast<unsigned char>(zeichen & 0xff);
  // For "^2A" the first call opens the escape, the second selects set 2 and the third looks up A
  // in it; the set stays chosen for later characters. A doubled escape falls through and is drawn
  // as itself, and any other character is swallowed and switches back to set 0.
  if (FS.escape_offen != 0) {
    FS.escape_offen = 0;
    if (c >= '0' && c <= '9') {
      FS.satz = c - '0';
      breite = 0;
      return;
    }
    if (c != static_cast<unsigned char>(FS.escape)) {
      FS.satz = 0;
      breite = 0;
      return;
    }
  } else if (c == static_cast<unsigned char>(FS.escape)) {
    FS.escape_offen = 1;
    breite = 0;
    return;
  }
  gint gefunden = s.platz[c];
  if (FS.satz >= 1 && FS.satz <= kFontsaetze) {
    // A set covers the places behind its own boundary up to the next one: boundaries 100 and 150
    // give places 101..150. A code missing there keeps its first place in the whole table.
    const gint bis = FS.satz < kFontsaetze ? s.grenzen[FS.satz + 1] : s.zeichen;
    const gint k = platz_ab(s, c, s.grenzen[FS.satz] + 1);
    if (k != 0 && k <= bis) gefunden = k;
  }
  if (gefunden == 0) {
    // A character the font lacks is left blank but still advances by the fourth descriptor value,
    // 16 in the neutral metrics.
    breite = double(deskriptor_von(s.eintrag)[4]);
    return;
  }
  breite = double(s.breite[gefunden]);
  const gint a = s.erster[gefunden];
  for (gint k = 0; k < s.punkte[gefunden] && punkte < punktgrenze; ++k) {
    const gint i = a + k;
    if (s.stift[i] == 0) {
      if (polygone >= polygongrenze) break;
      // Starts count from 1 although x and y are filled from 0: polygons of 5 and 3 points give
      // starts 1 and 6. When a limit is reached the outline is cut short, but the width is already
      // complete.
      starts[polygone++] = punkte + 1;
    }
    x[punkte] = s.x[i];
    y[punkte] = s.y[i];
    ++punkte;
  }
}

// Writes the font of the current stroke text back to its file in the layout that laden reads, so a
// change to either must be made in both.
void GKFSCH() {
  GKS_STRICHTEXT_t& st = GKS_STRICHTEXT;
  if (st.font == 0) st.font = 1;
  const gint font = st.font;
  gint anzahl = 0, d[8], status = 0;
  // Closes an open escape; otherwise character 55, the digit 7, would be taken as a set number in
  // the lookup below.
  GKFKAT(4, font, 0, anzahl, d, status);
  GKFKAT(1, font, 8, anzahl, d, status);
  {
    gint pg = 0, pk = 0, starts[41];
    double x[4000], y[4000], b = 0;
    // Called only so that the font gets loaded into a slot; the outline is thrown away. The limits
    // passed match the local arrays.
    GKFZEI(font, 55, 4000, 40, pg, starts, pk, x, y, b);
  }
  const gint e = eintrag_von(font);
  int slot = 0;
  // Entry 0 must not be searched for, since it would match a free slot.
  for (int s = 1; s <= kFontslots && e != 0; ++s)
    if (FS.slot[s].eintrag == e) slot = s;
  if (slot == 0) return;
  const Fontslot& s = FS.slot[slot];
  // Written whole: the font file changes only when the new one is complete.
  const std::string ziel = fontdatei(KAT.datei[e]);
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  o.whole = true;
  // A font file that cannot be written is said beside the work, with the
  // system's reason.
  auto nicht_geschrieben = [&ziel](int grund) {
    kshell::einstellung_nicht_geschrieben(kbase::native_path(ziel, kbase::PathUse::write), grund);
  };
  if (kbase::unit_open(kFontSchreibEinheit, ziel, o) != 0) {
    nicht_geschrieben(errno);
    return;
  }
  bool gut = true;
  int grund = 0;
  auto schreiben = [&gut, &grund](const std::string& z) {
    // After the first failure nothing more is written, so the reason kept is that of the line that
    // failed.
    if (gut && kbase::unit_write_line(kFontSchreibEinheit, z) != 0) {
      gut = false;
      grund = errno;
    }
  };
  char b[128];
  std::snprintf(b, sizeof b, "%6lld%6lld  Anzahl Zeichen im Font,  Fontnr.", (long long)s.zeichen,
                (long long)KAT.datei[e]);
  schreiben(b);
  for (gint k = 1; k <= s.zeichen; ++k) {
    std::snprintf(b, sizeof b, "%5d", int(s.code[k]));
    std::string zl = b;
    zl += ' ';
    zl += char(s.code[k]);
    std::snprintf(b, sizeof b, "%5lld", (long long)s.breite[k]);
    zl += b;
    zl += "  Nr. Zeichen Zeichenbreite--------------------";
    schreiben(zl);
    // The polygons as the lookup gives them, escape handling aside.
    std::vector<std::vector<std::int32_t>> px, py;
    for (gint i = s.erster[k]; i < s.erster[k] + s.punkte[k]; ++i) {
      // Pens 0, 1, 1, 0, 1 give polygons of 3 and 2 points. The test for an empty list makes sure
      // there is a polygon to append to.
      if (s.stift[i] == 0 || px.empty()) {
        if (px.size() >= 40) break;
        px.emplace_back();
        py.emplace_back();
      }
      px.back().push_back(s.x[i]);
      py.back().push_back(s.y[i]);
    }
    std::snprintf(b, sizeof b, "%5d  Anzahl Polygone", int(px.size()));
    schreiben(b);
    for (std::size_t p = 0; p < px.size(); ++p) {
      std::snprintf(b, sizeof b, "%5d  Anzahl Polygon-Punkte", int(px[p].size()));
      schreiben(b);
      // All x values come before all y values, each starting on a new line, as koordinaten is
      // called twice per polygon.
      for (const auto* v : {&px[p], &py[p]}) {
        std::string l;
        if (v->empty()) schreiben("");
        for (std::size_t i = 0; i < v->size(); ++i) {
          std::snprintf(b, sizeof b, "%4d", int((*v)[i]));
          l += b;
          // A line ends after 20 values or with the last one, so 45 points make lines of 20, 20
          // and 5, the number koordinaten expects.
          if (i % 20 == 19 || i + 1 == v->size()) {
            schreiben(l);
            l.clear();
          }
        }
      }
    }
  }
  // A line that failed gives the file up; the old one stays.
  if (!gut) {
    (void)kbase::unit_close(kFontSchreibEinheit, true);
    nicht_geschrieben(grund);
  } else if (kbase::unit_close(kFontSchreibEinheit) != 0) {
    nicht_geschrieben(errno);
  } else {
    // Success is told only after the close, which can itself still fail.
    kshell::einstellung_geschrieben(kbase::native_path(ziel, kbase::PathUse::write));
  }
}
