#include "graphics/strichfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
