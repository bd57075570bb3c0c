// Stroke fonts: the font catalogue "fonts\winkalmo_font_99.cad" that maps
// font numbers to font files and descriptors, the cache of twelve loaded
// fonts, and the character lookup that returns a character's polygons (in
// integer font units) and its advance width. Font numbers 0 and below are
// stroke fonts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/gks.h"

constexpr int kFonteintraege = 60;
constexpr int kFontdeskriptoren = 20;
constexpr int kFontslots = 12;
constexpr int kFontzeichen = 255;
constexpr int kFontpunkte = 4300;
constexpr int kFontsaetze = 9;
constexpr gint kFontKatalogNummer = 99;
constexpr int kFontSchreibEinheit = 59;
constexpr int kFontEinheitErsatz = 58;  // when the GKS open hands over no valid unit
constexpr gint kBreiteUnbekannt = 3;    // advance of an unavailable font's characters

struct GKS_FONTKATALOG_t {
  gint anzahl = 0;
  gint font[kFonteintraege + 1]{};
  gint datei[kFonteintraege + 1]{};
  gint deskriptor[kFonteintraege + 1]{};
  gint gescheitert[kFonteintraege + 1]{};
  gint deskriptoren = 0;
  gint d[kFontdeskriptoren + 1][9]{};  // D1..D8 at [k][1..8]
  gint einheit = 0;
};
extern GKS_FONTKATALOG_t GKS_FONTKATALOG;

struct Fontslot {
  gint eintrag = 0;   // catalogue entry held, 0 empty
  gint nutzung = 0;
  gint zeichen = 0;   // n
  gint grenzen[kFontsaetze + 2]{};  // set boundaries, words 2..10 at [1..9]
  unsigned char code[kFontzeichen + 1]{};
  // Where each 8-bit code stands: platz[c] its first place in the table (0:
  // the font lacks it), naechster[k] the next place of the code at place k.
  // Filled when the font is loaded; every lookup of a character goes by them.
  std::uint8_t platz[256]{};
  std::uint8_t naechster[kFontzeichen + 1]{};
  gint erster[kFontzeichen + 1]{};
  gint punkte[kFontzeichen + 1]{};
  gint breite[kFontzeichen + 1]{};
  gint npunkte = 0;
  std::int32_t x[kFontpunkte + 1]{}, y[kFontpunkte + 1]{};
  std::int8_t stift[kFontpunkte + 1]{};
};

struct GKS_FONTSPEICHER_t {
  Fontslot slot[kFontslots + 1];  // [1..12]
  char escape = '^';
  gint satz = 0, standardsatz = 0;
  gint escape_offen = 0;
};
extern GKS_FONTSPEICHER_t GKS_FONTSPEICHER;

void GKFKAT(const gint& modus, const gint& wert, const gint& grenze, gint& anzahl, gint* d,
            gint& status);
// Arrays are pointers to element 1; starts receives 1-based positions (the
// caller appends the end marker behind the last one).
void GKFZEI(const gint& font, const gint& zeichen, const gint& punktgrenze,
            const gint& polygongrenze, gint& polygone, gint* starts, gint& punkte, double* x,
            double* y, double& breite);
void GKFSCH();

namespace kgks {
// "winkalmo_font_NN.cad" in the fonts folder below the GKS open's folder.
std::string fontdatei(gint nummer);
// The font-start entry of the GKS open: reads the catalogue; result 1 when
// it cannot be read.
gint fonts_starten(const gint& einheit, std::string_view ordner);
}  // namespace kgks
