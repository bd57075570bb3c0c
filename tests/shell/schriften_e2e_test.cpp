// Fonts typed into the running WinKALMO64: the character-set tools write
// the character table under its font's name, the list of the program's
// fonts each set in its own font and the outline of a stroke character; a
// font chosen for the texts is the font of the next texts; a font chosen in
// the general presets is there after a restart; every character of the
// code page is drawn on the plot in every stroke font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::string skript(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += "zeile " + z + "\n";
  return s;
}

Lauf lauf(const std::string& name, const fs::path& p, const std::vector<std::string>& zeilen,
          const std::vector<std::string>& vorsatz = {}) {
  return starten(name, skript(zeilen), {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + p.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"},
                 vorsatz);
}

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

// The lines of the text field dump, without their line numbers.
std::vector<std::string> textzeilen(const Lauf& l) {
  std::vector<std::string> t;
  std::istringstream in(dump(l, "TXT.DEB"));
  for (std::string z; std::getline(in, z);) {
    const auto p = z.find_first_not_of(' ');
    if (p == std::string::npos || !std::isdigit(static_cast<unsigned char>(z[p]))) continue;
    const auto q = z.find(' ', p);
    if (q == std::string::npos || q + 2 > z.size()) continue;
    std::string s = z.substr(q + 2);
    s.erase(s.find_last_not_of(' ') + 1);
    t.push_back(s);
  }
  return t;
}

// The font of every text, in the order of the rows (column 7 of the text's
// continuation row).
std::vector<std::string> textfonts(const Lauf& l) {
  std::vector<std::string> f;
  for (const auto& r : elementreihen(dump(l, "ELEM.DEB"), -70)) f.push_back(r[7]);
  return f;
}

TEST(SchriftenImProgramm, CharacterTableFontListAndCharacterOutline) {
  const fs::path p = testhilfe::tmpdir("schriften_zeichensatz");
  const std::string z = "zeichensatz";
  const Lauf l = lauf("zeichensatz", p,
                      {"datei 1 P:\\FONTS", "plneu 9 3 1 eg ]", z + " 1 0 0", z + " 2 30 0", z + " 3 A 60 0",
                       "elemdeb 1", "txtdeb", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const std::vector<std::string> t = textzeilen(l);
  auto stelle = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
  const long n = long(t.size());
  // The table under the name of the font it is drawn in (the preset font 1
  // has no face: the stroke font -1), the codes 1 to 255.
  ASSERT_LT(stelle("Hershey Roman Simplex"), n);
  EXPECT_LT(stelle(" 65 A"), n);
  EXPECT_LT(stelle("255 \xff"), n);
  // The font list: its title, the stroke fonts and the installed faces in
  // the order of the font table, each set in its own font.
  const long titel = stelle("Auf diesem System nutzbare Fonts:");
  ASSERT_LT(titel, n);
  EXPECT_EQ(t[std::size_t(titel + 1)], "Hershey Roman Simplex");
  EXPECT_EQ(t[std::size_t(titel + 3)], "Hershey Times Roman");
  EXPECT_EQ(t[std::size_t(titel + 13)], "Liberation Sans");
  EXPECT_EQ(t[std::size_t(titel + 14)], "Liberation Serif");
  const std::vector<std::string> f = textfonts(l);
  const std::set<std::string> fonts(f.begin(), f.end());
  for (const char* nr : {"1", "-1", "-3", "-13", "1001", "1002", "1003"}) EXPECT_TRUE(fonts.count(nr)) << nr;
  // The outline of "A" in the stroke font -1: three strokes as edges, a
  // label with the font coordinates at every point.
  EXPECT_EQ(zeilen_vom_typ(dump(l, "ELEM.DEB"), 20), 3);
  for (const char* label : {"9.0  21.0", "1.0  0.0", "17.0  0.0", "4.0  7.0", "14.0  7.0"})
    EXPECT_LT(stelle(label), n) << label;
}

TEST(SchriftenImProgramm, FontChosenForTextsIsTheFontOfTheNextTexts) {
  const fs::path p = testhilfe::tmpdir("schriften_attribut");
  const Lauf l = lauf("attribut", p,
                      {"datei 1 P:\\FONTS", "plneu 9 3 1 eg ]", "attribut 1 7 6", "14",
                       "text 2 0 \"Serif\" 0 0", "attribut 1 7 6 3", "text 2 0 \"Times\" 0 -2",
                       "attribut 1 7 6 ]", "text 2 0 \"noch Times\" 0 -4", "elemdeb 1", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  // The list offered: the program's fonts.
  EXPECT_TRUE(enthaelt(l, "WAHL: Text Font")) << protokoll_ende(l);
  EXPECT_TRUE(enthaelt(l, "WAHL 1 Hershey Roman Simplex"));
  EXPECT_TRUE(enthaelt(l, "WAHL 14 Liberation Serif"));
  // Liberation Serif, then Hershey Times Roman, kept when the list is left.
  EXPECT_EQ(textfonts(l), (std::vector<std::string>{"1002", "-3", "-3"}));
}

TEST(SchriftenImProgramm, FontsOfTheGeneralPresetsAreThereAfterARestart) {
  const fs::path p = testhilfe::tmpdir("schriften_vorein");
  const fs::path einstellungen = testhilfe::tmpdir("schriften_vorein_einstellungen");
  const std::vector<std::string> vorsatz = {"env", "XDG_CONFIG_HOME=" + einstellungen.string()};
  const std::string v = "voreinstellungen";
  // Head and list fonts, the sheet header's font, the choice display with
  // its font and text factor.
  const Lauf eins = lauf("vorein_eins", p, {v + " 16 13 2", v + " 17", "14", v + " 26 1 15 1.5", "abbruch 2"}, vorsatz);
  ASSERT_EQ(eins.code, 0) << protokoll_ende(eins);
  EXPECT_TRUE(enthaelt(eins, "WAHL: Font für Blattkopf")) << protokoll_ende(eins);
  EXPECT_TRUE(enthaelt(eins, "WAHL 14 Liberation Serif"));
  // After a restart another entry is changed: the file written from what
  // the program holds still has the fonts.
  const Lauf zwei = lauf("vorein_zwei", p, {v + " 18 0.3", "abbruch 2"}, vorsatz);
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  std::vector<std::string> z;
  std::ifstream in(einstellungen / "winkalmo64" / "VOREIN_A.CAD", std::ios::binary);
  for (std::string s; std::getline(in, s);) z.push_back(s.substr(0, 9));
  ASSERT_EQ(z.size(), 30u);
  EXPECT_EQ(z[3], "       0 ");   // choice line
  EXPECT_EQ(z[13], "    1001 ");  // list head: Liberation Sans
  EXPECT_EQ(z[14], "      -2 ");  // list: Hershey Futura Light
  EXPECT_EQ(z[15], "    1002 ");  // sheet header: Liberation Serif
  EXPECT_EQ(z[16], "   0.3000");
  EXPECT_EQ(z[25], "   1.5000");
  EXPECT_EQ(z[27], "    1003 ");  // choice text: Liberation Mono
}

// Every printable character of code page 1252 but the two blanks, typed as
// four texts in each of the eight stroke fonts that have a file of their
// own (-1 .. -8), plotted on one page. On the page (pdftoppm, 300 dpi;
// the left 70 %, without the stamp) each text is a band of ink, and no
// character of it is left blank: the widest empty stretch inside a band
// stays below a third of the texts' distance (a character the font lacks
// left a blank of its advance, about half of it).
TEST(SchriftenImProgramm, EveryCodePageCharacterIsDrawnInEveryStrokeFont) {
  std::vector<std::string> texte(4);
  int n = 0;
  for (int c = 0x21; c <= 0xFF; ++c) {
    if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xA0) continue;
    std::string z = kbase::to_utf8(std::string(1, static_cast<char>(c)));
    if (c == '"') z = "\"\"";
    if (c == '^') z = "^^";  // the stroke fonts' escape character, written twice
    texte[std::size_t(n++ / 54)] += z;
  }
  ASSERT_EQ(n, 216);
  const fs::path p = testhilfe::tmpdir("schriften_codepage");
  const fs::path pdf = p / "zeichen.pdf";
  std::string s = "zeile datei 1 P:\\ZEICHEN\nzeile plneu 9 3 1 eg ]\n";
  int y = 0;
  for (int font = 1; font <= 8; ++font) {
    s += "zeile attribut 1 7 6 " + std::to_string(font) + "\n";
    for (const auto& t : texte) {
      s += "zeile text 2 0 \"" + t + "\" 0 " + std::to_string(y) + "\n";
      y -= 1;
    }
  }
  s += "zeile plotten 1 1 1 2\nantwort drucken " + pdf.string() + "\nzeile abbruch 2\n";
  const Lauf l = starten("codepage", s, {}, false, {}, {"WINKALMO64_DRIVE_P=" + p.string()});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const fs::path png = p / "zeichen";
  ASSERT_EQ(std::system(("pdftoppm -png -r 300 -singlefile '" + pdf.string() + "' '" + png.string() + "'").c_str()), 0);
  const QImage bild(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(bild.isNull());
  auto tinte = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 240; };
  // The bands: runs of rows with ink.
  std::vector<std::pair<int, int>> baender;
  for (int y = 0; y < bild.height(); ++y) {
    bool zeile = false;
    for (int x = 0; x < bild.width() * 7 / 10 && !zeile; ++x) zeile = tinte(x, y);
    if (!zeile) continue;
    if (!baender.empty() && baender.back().second == y - 1)
      baender.back().second = y;
    else
      baender.push_back({y, y});
  }
  ASSERT_EQ(baender.size(), 32u);
  const double abstand = double(baender.back().first - baender.front().first) / 31;
  for (std::size_t b = 0; b < baender.size(); ++b) {
    std::vector<int> spalten;
    for (int x = 0; x < bild.width() * 7 / 10; ++x)
      for (int y = baender[b].first; y <= baender[b].second; ++y)
        if (tinte(x, y)) {
          spalten.push_back(x);
          break;
        }
    int luecke = 0;
    for (std::size_t k = 1; k < spalten.size(); ++k) luecke = std::max(luecke, spalten[k] - spalten[k - 1]);
    EXPECT_LT(luecke, abstand / 3) << "font " << -int(b / 4 + 1) << ", text " << b % 4 + 1;
  }
}

}  // namespace
