#include "graphics/strichfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "gkgeo.h"
#include "graphics/strichtext.h"
#include "platform/skript.h"
#include "tests/dateigrenze.h"

namespace {

using gkstest::fehlerzeilen;
namespace fs = std::filesystem;

struct Zeichen {
  gint polygone = 0, punkte = 0;
  gint starts[41]{};
  double x[4000], y[4000], breite = 0;
};

Zeichen zeichen(gint font, unsigned char c, gint punktgrenze = 4000, gint polygongrenze = 40) {
  Zeichen z;
  GKFZEI(font, c, punktgrenze, polygongrenze, z.polygone, z.starts, z.punkte, z.x, z.y, z.breite);
  return z;
}

// The place a scan of the font's table from its start finds (the lookup as
// it was before the table of places): the code's first place, in a chosen
// set its first place within the set's places.
gint gescannt(const Fontslot& s, unsigned char c, gint satz) {
  gint g = 0;
  for (gint k = 1; k <= s.zeichen && g == 0; ++k)
    if (s.code[k] == c) g = k;
  if (satz >= 1 && satz <= kFontsaetze) {
    const gint bis = satz < kFontsaetze ? s.grenzen[satz + 1] : s.zeichen;
    for (gint k = s.grenzen[satz] + 1; k <= bis && k <= s.zeichen; ++k)
      if (s.code[k] == c) return k;
  }
  return g;
}

// The slot that holds font `font`, loaded by drawing a character; nullptr
// when the font cannot be loaded.
Fontslot* slot_von(gint font) {
  zeichen(font, 'A');
  for (auto& s : GKS_FONTSPEICHER.slot)
    if (s.eintrag > 0 && GKS_FONTKATALOG.font[s.eintrag] == font) return &s;
  return nullptr;
}

// Draws code c of the font in the set chosen (the escape character twice,
// as a text writes it) and checks that it gives the strokes and advance
// stored at place k, within the lookup's limits of 4000 points and 40
// polygons; at place 0 no strokes and the blank advance.
void wie_an_platz(gint font, const Fontslot& s, unsigned char c, gint satz, gint k, double leer) {
  GKS_FONTSPEICHER.satz = satz;
  GKS_FONTSPEICHER.escape_offen = 0;
  if (c == static_cast<unsigned char>(GKS_FONTSPEICHER.escape)) zeichen(font, c);
  const Zeichen z = zeichen(font, c);
  const std::string wo = "font " + std::to_string(font) + " code " + std::to_string(int(c)) + " set " +
                         std::to_string(satz) + " place " + std::to_string(k);
  if (k == 0) {
    EXPECT_EQ(z.punkte, 0) << wo;
    EXPECT_EQ(z.breite, leer) << wo;
    return;
  }
  EXPECT_EQ(z.breite, double(s.breite[k])) << wo;
  gint punkte = 0, polygone = 0;
  for (gint i = s.erster[k]; i < s.erster[k] + s.punkte[k] && punkte < 4000; ++i) {
    if (s.stift[i] == 0) {
      if (polygone == 40) break;
      ASSERT_LT(polygone, z.polygone) << wo;
      EXPECT_EQ(z.starts[polygone++], punkte + 1) << wo;
    }
    ASSERT_LT(punkte, z.punkte) << wo;
    EXPECT_EQ(z.x[punkte], s.x[i]) << wo;
    EXPECT_EQ(z.y[punkte], s.y[i]) << wo;
    ++punkte;
  }
  EXPECT_EQ(z.punkte, punkte) << wo;
  EXPECT_EQ(z.polygone, polygone) << wo;
}

std::string lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The test fonts copied into the temporary folder (the writer may change them).
void fonts_kopieren() {
  fs::create_directories(gkstest::ordner() / "fonts");
  for (const auto& e : fs::directory_iterator(gkgeo::daten("fonts")))
    fs::copy_file(e.path(), gkstest::ordner() / "fonts" / e.path().filename(),
                  fs::copy_options::overwrite_existing);
}

class Strichfont : public ::testing::Test {
 protected:
  void SetUp() override {
    gkgeo::einrichten();
    fonts_kopieren();
    ASSERT_EQ(kgks::fonts_starten(0, gkstest::ordner().string() + "/"), 0);
  }
  void TearDown() override { gkstest::aufraeumen(); }
};

TEST_F(Strichfont, CatalogueTakesValidEntriesAndGivesDescriptors) {
  const auto& K = GKS_FONTKATALOG;
  // File numbers 99 and 0 and a descriptor beyond the list are ignored.
  EXPECT_EQ(K.anzahl, 7 + 13);
  EXPECT_EQ(K.deskriptoren, 4);
  gint n = 0, d[8], s = 0;
  GKFKAT(1, -2, 8, n, d, s);
  EXPECT_EQ(n, 8);
  EXPECT_EQ(d[2], 6);
  GKFKAT(1, -77, 8, n, d, s);  // not in the catalogue: the first entry's
  EXPECT_EQ(d[2], 0);
  EXPECT_EQ(d[6], 10);
  EXPECT_EQ(s, 0);
}

TEST_F(Strichfont, CharacterPolygonsAndMissingCharacters) {
  auto z = zeichen(-1, 'A');
  ASSERT_EQ(z.polygone, 2);
  EXPECT_EQ(z.punkte, 5);
  EXPECT_EQ(z.starts[0], 1);
  EXPECT_EQ(z.starts[1], 4);
  EXPECT_EQ(z.breite, 5);
  EXPECT_EQ(z.x[1], 2);
  EXPECT_EQ(z.y[1], 10);
  EXPECT_EQ(z.x[4], 3);
  z = zeichen(-1, 0xC4);  // Latin-1 characters are single bytes of the file
  EXPECT_EQ(z.polygone, 3);
  z = zeichen(-1, 'Z');
  EXPECT_EQ(z.polygone, 0);
  EXPECT_EQ(z.breite, 4);  // D4
  z = zeichen(-1, ' ');
  EXPECT_EQ(z.punkte, 0);
  EXPECT_EQ(z.breite, 4);
  // Limits: polygons beyond the limit and points beyond the limit are cut.
  z = zeichen(-1, 'C', 4000, 2);
  EXPECT_EQ(z.polygone, 2);
  EXPECT_EQ(z.punkte, 4);
  z = zeichen(-1, 'C', 3, 40);
  EXPECT_EQ(z.punkte, 3);
  EXPECT_EQ(z.polygone, 2);
}

TEST_F(Strichfont, EscapeSequences) {
  gint n, d[8], s;
  GKFKAT(4, -1, 0, n, d, s);
  auto a = zeichen(-1, '^'), b = zeichen(-1, '5');
  EXPECT_EQ(a.breite + b.breite, 0);
  EXPECT_EQ(a.polygone + b.polygone, 0);
  EXPECT_EQ(GKS_FONTSPEICHER.satz, 5);
  // Set 5 is empty: characters come as before.
  EXPECT_EQ(zeichen(-1, 'A').polygone, 2);
  a = zeichen(-1, '^'), b = zeichen(-1, '^');
  EXPECT_EQ(a.polygone, 0);
  EXPECT_EQ(b.polygone, 1);  // the escape character itself
  EXPECT_EQ(b.breite, 6);
  a = zeichen(-1, '^'), b = zeichen(-1, 'A');
  EXPECT_EQ(a.polygone + b.polygone, 0);
  EXPECT_EQ(GKS_FONTSPEICHER.satz, 0);
  GKFKAT(4, -1, 0, n, d, s);
  EXPECT_EQ(GKS_FONTSPEICHER.escape_offen, 0);
}

TEST_F(Strichfont, UnavailableFontsAdvanceByThreeAndAreNotTriedAgain) {
  struct Fall {
    gint font;
    gint breite;
    bool gescheitert;
  };
  for (const Fall f : {Fall{-3, 3, true}, Fall{-4, 3, true}, Fall{-50, 3, false},
                       Fall{-5, 4, false}}) {
    FEHLERDATEI_START();
    const auto z = zeichen(f.font, 'A');
    EXPECT_EQ(z.polygone, 0) << f.font;
    EXPECT_EQ(z.breite, f.breite) << f.font;
    EXPECT_EQ(fehlerzeilen().size(), f.gescheitert ? 1u : 0u) << f.font;
    // A second lookup reports nothing again.
    FEHLERDATEI_START();
    zeichen(f.font, 'B');
    EXPECT_TRUE(fehlerzeilen().empty());
  }
}

// A code that stands twice in a font's table is found at its first place,
// and in a set that holds its second place at that one: every code in every
// set is drawn with the strokes of the place a scan of the table finds.
TEST_F(Strichfont, EachCodeIsFoundWhereAScanOfTheTableFindsIt) {
  std::string f = "     6     2  Anzahl Zeichen im Font,  Fontnr.\n";
  const struct {
    int code, breite, x;
  } zeichen_[] = {{'A', 5, 1}, {'B', 6, 2}, {'A', 7, 3}, {0xE4, 8, 4}, {'x', 9, 5}, {0xE4, 10, 6}};
  for (const auto& z : zeichen_) {
    char b[120];
    std::snprintf(b, sizeof b, "%5d %c%5d  Nr. Zeichen Zeichenbreite\n    1  Anzahl Polygone\n"
                  "    2  Anzahl Polygon-Punkte\n%4d%4d\n%4d%4d\n",
                  z.code, char(z.code), z.breite, z.x, z.x + 1, 0, z.breite);
    f += b;
  }
  std::ofstream(gkstest::ordner() / "fonts" / "winkalmo_font_02.cad", std::ios::binary) << f;
  Fontslot* slot = slot_von(-3);
  ASSERT_NE(slot, nullptr);
  Fontslot& s = *slot;
  ASSERT_EQ(s.zeichen, 6);
  EXPECT_EQ(zeichen(-3, 'A').breite, 5);
  // Sets 1 to 3 hold places 1-2, 3-4 and 5-6; the others are empty.
  const gint grenzen[kFontsaetze + 1] = {0, 0, 2, 4, 6, 6, 6, 6, 6, 6};
  std::copy(std::begin(grenzen), std::end(grenzen), s.grenzen);
  for (gint satz = 0; satz <= kFontsaetze; ++satz)
    for (int c = 0; c < 256; ++c)
      wie_an_platz(-3, s, static_cast<unsigned char>(c), satz, gescannt(s, static_cast<unsigned char>(c), satz), 4);
  GKS_FONTSPEICHER.satz = 2;
  EXPECT_EQ(zeichen(-3, 'A').breite, 7);
  EXPECT_EQ(zeichen(-3, 0xE4).breite, 8);
  GKS_FONTSPEICHER.satz = 3;
  EXPECT_EQ(zeichen(-3, 'A').breite, 5);
  EXPECT_EQ(zeichen(-3, 0xE4).breite, 10);
}

TEST_F(Strichfont, DamagedFontKeepsTheCharactersReadBeforeTheDamage) {
  EXPECT_EQ(zeichen(-6, 'A').polygone, 2);
  const auto z = zeichen(-6, 'B');
  EXPECT_EQ(z.polygone, 0);
  EXPECT_EQ(z.breite, 4);
  ASSERT_EQ(fehlerzeilen().size(), 1u);
  EXPECT_NE(fehlerzeilen()[0].find("gkfzei: font file damaged"), std::string::npos);
}

TEST_F(Strichfont, ThirteenthFontEvictsByUseCount) {
  auto& F = GKS_FONTSPEICHER;
  for (gint k = 0; k < 12; ++k) zeichen(-100 - k, 'A');
  for (int s = 1; s <= kFontslots; ++s) EXPECT_NE(F.slot[s].eintrag, 0);
  const gint erster = F.slot[1].eintrag;
  EXPECT_EQ(GKS_FONTKATALOG.font[erster], -111);  // the highest empty slot was filled first
  zeichen(-112, 'A');
  EXPECT_EQ(GKS_FONTKATALOG.font[F.slot[1].eintrag], -112);
  // The evicted font is read again from its file.
  EXPECT_EQ(zeichen(-111, 'A').polygone, 2);
}

TEST_F(Strichfont, WrittenFontReadsBackUnchanged) {
  const fs::path datei = gkstest::ordner() / "fonts" / "winkalmo_font_01.cad";
  const std::string vorher = lesen(datei);
  GKS_STRICHTEXT.font = -1;
  zeichen(-1, 'A');
  fs::remove(datei);
  GKFSCH();  // from the cache
  EXPECT_EQ(lesen(datei), vorher);
  EXPECT_FALSE(fs::exists(datei.string() + ".neu"));
  // Font 0 becomes 1, which is not in the catalogue: nothing is written.
  GKS_STRICHTEXT.font = 0;
  GKFSCH();
  EXPECT_EQ(GKS_STRICHTEXT.font, 1);
}

// A font file that cannot be written whole stays as it was, and the
// failure is said with its reason and the file's name.
TEST_F(Strichfont, AFontThatCannotBeWrittenStaysAndTheFailureIsSaid) {
  const fs::path datei = gkstest::ordner() / "fonts" / "winkalmo_font_01.cad";
  const std::string vorher = lesen(datei);
  GKS_STRICHTEXT.font = -1;
  zeichen(-1, 'A');
  const auto schon = kshell::protokoll_zeilen().size();
  testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] {
    GKFSCH();
    return 0;
  });
  EXPECT_EQ(lesen(datei), vorher);
  const auto& z = kshell::protokoll_zeilen();
  ASSERT_EQ(z.size(), schon + 1);
  EXPECT_EQ(z.back(), kbase::L1("STATUS: Fehler beim Schreiben der Datei (Dateigröße über der erlaubten Grenze): ") +
                          datei.string());
}

TEST(StrichfontStart, MissingCatalogueIsReportedByTheOpen) {
  gkstest::einrichten(false);
  kgks::geometrie_eintragen();
  GOPKS(0, gkstest::ordner().string() + "/");
  const auto z = fehlerzeilen();
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(kbase::trim_right(z.back()), "error initialising fonts");
  EXPECT_EQ(GKS_FONTKATALOG.anzahl, 0);
  const auto c = zeichen(-1, 'A');
  EXPECT_EQ(c.breite, 3);
  gkstest::aufraeumen();
}

// Every stroke face that the installation's font table names is in the
// catalogue with its italic, bold and bold-italic numbers, and draws; the
// faces named italic lean.
TEST(StrichfontInstallation, EveryFaceOfTheFontTableIsCatalogued) {
  gkstest::einrichten(false);
  ASSERT_EQ(kgks::fonts_starten(0, gkgeo::installation("")), 0);
  const auto& K = GKS_FONTKATALOG;
  std::ifstream tabelle(gkgeo::installation("fonts/fonts.cad"));
  int strichfonts = 0;
  for (std::string z; std::getline(tabelle, z);) {
    const gint nr = std::stoll(z.substr(0, 7));
    if (nr > 0) continue;
    ++strichfonts;
    const bool schraeg = z.find("Italic") != std::string::npos && z.find("Times") == std::string::npos;
    for (gint variante = 0; variante <= 300; variante += 100) {
      gint e = 1;
      while (e <= K.anzahl && K.font[e] != nr - variante) ++e;
      ASSERT_LE(e, K.anzahl) << nr - variante;
      EXPECT_GT(zeichen(nr - variante, 'A').polygone, 0) << nr - variante;
      if (schraeg) {
        EXPECT_GT(K.d[K.deskriptor[e]][2], 0) << nr - variante;
      }
    }
  }
  EXPECT_EQ(strichfonts, 12);
  gkstest::aufraeumen();
}

// Every shipped font draws each printable character of code page 1252
// (0x20-0x7E, the 27 defined in 0x80-0x9F, 0xA0-0xFF): each one with
// strokes but the blank and the no-break space, the soft hyphen as the
// hyphen; and every character lies in the cell of the font's ASCII
// characters: between its bottom and top line, not left of the leftmost
// ASCII stroke and no further right of its advance than they reach.
TEST(StrichfontInstallation, EveryFontDrawsTheWholeCodePage) {
  gkstest::einrichten(false);
  ASSERT_EQ(kgks::fonts_starten(0, gkgeo::installation("")), 0);
  const auto& K = GKS_FONTKATALOG;
  std::vector<unsigned char> codepage;
  for (int c = 0x20; c <= 0xFF; ++c) {
    const bool undefiniert = c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
                             c == 0x9D;
    if (!undefiniert) codepage.push_back(static_cast<unsigned char>(c));
  }
  ASSERT_EQ(codepage.size(), 218u);
  for (gint nr = 1; nr <= 8; ++nr) {
    gint e = 1;
    while (e <= K.anzahl && K.datei[e] != nr) ++e;
    ASSERT_LE(e, K.anzahl) << nr;
    const gint font = K.font[e];
    const gint* d = K.d[K.deskriptor[e]];
    zeichen(font, 'A');  // loads the font
    const Fontslot* slot = nullptr;
    for (const auto& s : GKS_FONTSPEICHER.slot) {
      if (s.eintrag > 0 && K.datei[s.eintrag] == nr) slot = &s;
    }
    ASSERT_NE(slot, nullptr) << nr;
    EXPECT_EQ(slot->zeichen, 218) << nr;
    double links = 0, ueber = 0;
    for (int c = 0x21; c < 0x7F; ++c) {
      const auto z = zeichen(font, static_cast<unsigned char>(c));
      for (gint k = 0; k < z.punkte; ++k) {
        links = std::min(links, z.x[k]);
        ueber = std::max(ueber, z.x[k] - z.breite);
      }
    }
    for (unsigned char c : codepage) {
      gint k = 0;
      while (k < slot->zeichen && slot->code[k + 1] != c) ++k;
      ASSERT_LT(k, slot->zeichen) << "font file " << nr << " lacks " << int(c);
      if (c == '^') zeichen(font, c);  // the escape character: written twice it is drawn
      const auto z = zeichen(font, c);
      EXPECT_GT(z.breite, 0) << nr << " " << int(c);
      if (c == ' ' || c == 0xA0) {
        EXPECT_EQ(z.polygone, 0) << nr << " " << int(c);
        EXPECT_EQ(z.breite, zeichen(font, ' ').breite);
        continue;
      }
      EXPECT_GT(z.polygone, 0) << nr << " " << int(c);
      for (gint p = 0; p < z.punkte; ++p) {
        EXPECT_GE(z.y[p], d[6]) << nr << " " << int(c);
        EXPECT_LE(z.y[p], d[8]) << nr << " " << int(c);
        EXPECT_GE(z.x[p], links) << nr << " " << int(c);
        EXPECT_LE(z.x[p], z.breite + ueber) << nr << " " << int(c);
      }
    }
    const auto strich = zeichen(font, '-'), weich = zeichen(font, 0xAD);
    ASSERT_EQ(weich.punkte, strich.punkte) << nr;
    EXPECT_TRUE(std::equal(weich.y, weich.y + weich.punkte, strich.y)) << nr;
  }
  EXPECT_TRUE(fehlerzeilen().empty());
  gkstest::aufraeumen();
}

}  // namespace

namespace {

// Every code of every shipped font and of the test fonts draws the strokes
// of the place a scan of the font's table finds.
TEST(StrichfontInstallation, EveryCodeOfEveryFontDrawsTheStrokesOfItsPlace) {
  gkstest::einrichten(false);
  const std::pair<std::string, std::size_t> ordner_dateien[] = {{gkgeo::installation(""), 8}, {gkgeo::daten(""), 2}};
  for (const auto& [ordner, anzahl] : ordner_dateien) {
    ASSERT_EQ(kgks::fonts_starten(0, ordner), 0) << ordner;
    const auto& K = GKS_FONTKATALOG;
    std::vector<gint> dateien;
    for (gint e = 1; e <= K.anzahl; ++e) {
      if (std::find(dateien.begin(), dateien.end(), K.datei[e]) != dateien.end()) continue;
      const Fontslot* s = slot_von(K.font[e]);
      if (s == nullptr || s->zeichen == 0) continue;  // a file missing or of a kind not drawn
      dateien.push_back(K.datei[e]);
      for (int c = 0; c < 256; ++c)
        wie_an_platz(K.font[e], *s, static_cast<unsigned char>(c), 0, gescannt(*s, static_cast<unsigned char>(c), 0),
                     double(K.d[K.deskriptor[e]][4]));
    }
    EXPECT_EQ(dateien.size(), anzahl) << ordner;
  }
  gkstest::aufraeumen();
}

TEST(StrichfontStart, DamagedCatalogueKeepsTheEntriesReadAndIsReported) {
  gkstest::einrichten(false);
  kgks::geometrie_eintragen();
  GOPKS(0, gkgeo::daten("fonts_kaputt/"));
  const auto z = fehlerzeilen();
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(kbase::trim_right(z.back()), "error initialising fonts");
  EXPECT_EQ(GKS_FONTKATALOG.anzahl, 1);
  EXPECT_EQ(GKS_FONTKATALOG.font[1], -1);
  gkstest::aufraeumen();
}

}  // namespace
