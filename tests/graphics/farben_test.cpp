/*
 * Checks the colour and pen tables from file to palette: a text table is read into a global array,
 * handed on to the palette, changed, written out and read back. The tables are global, so a test
 * first loads the file it relies on, and later checks build on what earlier calls left there.
 * Shades are appended behind the user colours and stop before the role colours. Writers are also
 * run under a file size limit, where the file on disk and the table in memory must both stay as
 * they were. The HSL conversion is tested by itself, without the fixture.
 */
#include "graphics/farben.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/base/fixtext.h"
#include "gkstest.h"
#include "platform/ausgabe.h"
#include "platform/skript.h"
#include "tests/dateigrenze.h"

namespace {

namespace fs = std::filesystem;

std::string installation(const char* datei) {
  return std::string(KALMO_TEST_DATA) + "/../installation/" + datei;
}

class Farben : public ::testing::Test {
 protected:
  void SetUp() override { gkstest::einrichten(false); }
  void TearDown() override { gkstest::aufraeumen(); }
  std::string datei(const char* name, const std::string& inhalt) {
    const fs::path p = gkstest::ordner() / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned. Binary mode keeps "\r\n" and "\n" exactly as the test wrote them.
    std::ofstream(p, std::ios::binary) << inhalt;
    return p.string();
  }
};

TEST_F(Farben, InstallationTableIsReadAndHandedToThePalette) {
  ASSERT_EQ(FARBTABELLE_LESEN(installation("BFARBEN.CAD"), 19), 0);
  EXPECT_EQ(BFARBEN_CAD.benutzerfarben, 20);  // 0..19
  std::int64_t r, g, b;
  FARBRGB(13, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(W_PALETTE.e[13].rot, 255);
  EXPECT_EQ(W_PALETTE.e[991].blau, 40);  // the cursor panel: dark, its texts are light
  // The name is a blank-padded field, so it is compared by length. kbase::L1 gives one byte per
  // character; in UTF-8 the ü would take two and "Grün  " would not match six bytes.
  EXPECT_EQ(std::string(BFARBEN_CAD.name[3], 6), kbase::L1("Grün  "));
  EXPECT_EQ(BFARBEN_CAD.breite[0], 0);
}

TEST_F(Farben, MissingFileKeepsTheBuiltInColours) {
  // Gives colour 2 a red of 1 first, so the 255 expected below proves that the failed read puts
  // the built-in value back.
  W_S_FARBE(2, 1, 2, 3, 1);
  EXPECT_EQ(FARBTABELLE_LESEN((gkstest::ordner() / "fehlt.cad").string(), 19), 1);
  std::int64_t r, g, b;
  FARBRGB(2, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(W_PALETTE.e[2].rot, 255);  // built-ins reach the palette anyway
  FARBRGB(977, r, g, b);
  EXPECT_EQ(b, 113);
  // Two kinds of miss are told apart: a number inside the table without a colour gives -1, while
  // numbers outside it, such as 1000 and -1, give 250 in the components checked here.
  FARBRGB(500, r, g, b);
  EXPECT_EQ(r, -1);
  FARBRGB(1000, r, g, b);
  EXPECT_EQ(r, 250);
  FARBRGB(-1, r, g, b);
  EXPECT_EQ(b, 250);
}

TEST_F(Farben, OnlyRoleColoursLeaveNineUserColoursAndBadLinesEndTheReading) {
  ASSERT_EQ(FARBTABELLE_LESEN(datei("rollen.cad", "   965    1    2    3    2  Rolle\r\n"
                                                  "  1200    9    9    9    1  zu gross\r\n"),
                              19),
            0);
  // No user colour was read, only role colour 965, so the count falls back to 9. The line with
  // 1200 ends the reading but the call still returns 0.
  EXPECT_EQ(BFARBEN_CAD.benutzerfarben, 9);
  EXPECT_EQ(BFARBEN_CAD.breite[965], 2);
  ASSERT_EQ(FARBTABELLE_LESEN(datei("kaputt.cad", "    10   10   20   30    1  gut\n"
                                                  "    11   1x   20   30    1  kaputt\n"
                                                  "    12   10   20   30    1  nie gelesen\n"),
                              19),
            0);
  EXPECT_EQ(BFARBEN_CAD.rot[10], 10);
  // -1 marks an entry that was not set. The bad line is dropped as a whole, and colour 12 stays
  // unset although its own line is well formed.
  EXPECT_EQ(BFARBEN_CAD.rot[11], -1);
  EXPECT_EQ(BFARBEN_CAD.rot[12], -1);
  // Entries are counted, not the highest number: colour 10 alone gives 1, not 11.
  EXPECT_EQ(BFARBEN_CAD.benutzerfarben, 1);
}

TEST_F(Farben, WrittenTableReadsBackTheSame) {
  ASSERT_EQ(FARBTABELLE_LESEN(installation("BFARBEN.CAD"), 19), 0);
  const std::string p = (gkstest::ordner() / "neu.cad").string();
  ASSERT_EQ(FARBTABELLE_SCHREIBEN(p, 19), 0);
  // A full copy is needed because the next read overwrites the global table.
  BFARBEN_CAD_t vorher = BFARBEN_CAD;
  ASSERT_EQ(FARBTABELLE_LESEN(p, 19), 0);
  for (int i = 0; i < kFarben; ++i) {
    EXPECT_EQ(BFARBEN_CAD.rot[i], vorher.rot[i]) << i;
    EXPECT_EQ(BFARBEN_CAD.breite[i], vorher.breite[i]) << i;
    EXPECT_EQ(std::string(BFARBEN_CAD.name[i], 40), std::string(vorher.name[i], 40)) << i;
  }
  std::ifstream f(p);
  std::string z;
  std::getline(f, z);
  EXPECT_EQ(z, "     0    0    0    0    0  Hintergrund schwarz                     ");
  // The folder "nein" does not exist, so the file cannot be created and the result is 1.
  EXPECT_EQ(FARBTABELLE_SCHREIBEN((gkstest::ordner() / "nein" / "x.cad").string(), 19), 1);
}

TEST_F(Farben, ShadesFollowTheUserColours) {
  std::string zeilen;
  for (int i = 1; i <= 20; ++i) zeilen += " " + kdialog::feld_i(i, 5) + "    1    1    1    1\n";
  ASSERT_EQ(FARBTABELLE_LESEN(datei("zwanzig.cad", zeilen), 19), 0);
  ASSERT_EQ(BFARBEN_CAD.benutzerfarben, 20);
  const std::string p = (gkstest::ordner() / "verlauf.cad").string();
  ASSERT_EQ(FARBVERLAUF_SCHREIBEN(p, 19, 0.0, 1.0), 0);
  // Shades run in lightness from 0.1 to 0.9 in steps of 0.05, which makes 17. They follow the 20
  // user colours as numbers 21 to 37.
  EXPECT_EQ(BFARBEN_CAD.benutzerfarben, 37);
  std::ifstream f(p);
  int n = 0;
  double l = 0.1;
  for (std::string z; std::getline(f, z); ++n, l += 0.05) {
    std::int64_t r, g, b;
    FARBHSL(0.0, 1.0, l, r, g, b);
    EXPECT_EQ(std::stoi(z.substr(1, 5)), 21 + n);
    EXPECT_EQ(std::stoi(z.substr(6, 5)), r);
    EXPECT_EQ(BFARBEN_CAD.rot[21 + n], r);
    EXPECT_EQ(W_PALETTE.e[21 + n].rot, r);
  }
  EXPECT_EQ(n, 17);
  // Near the role colours the last shades are dropped.
  BFARBEN_CAD.benutzerfarben = 950;
  // From 950 the shades would run to 967, but only 951 to 960 are stored. Number 961 keeps its red
  // of 240.
  ASSERT_EQ(FARBVERLAUF_SCHREIBEN(p, 19, 0.5, 0.5), 0);
  EXPECT_EQ(BFARBEN_CAD.benutzerfarben, 960);
  EXPECT_EQ(BFARBEN_CAD.rot[961], 240);
}

// A colour table that cannot be written whole (a quota, a full disk) stays
// as it was, the colours in use with it, and the failure is said with its
// reason and the file's name.
TEST_F(Farben, TablesThatCannotBeWrittenStayWholeAndTheFailureIsSaid) {
  ASSERT_EQ(FARBTABELLE_LESEN(installation("BFARBEN.CAD"), 19), 0);
  ASSERT_EQ(GKPFLS(1, installation("PFARBEN.CAD"), 20), 0);
  // GKPFSC takes no path. It writes pfarben.cad into the folder set here, which is why the third
  // case ignores its argument and must use exactly that file name.
  GOPKS(0, gkstest::ordner().string() + "/");
  const struct {
    const char* datei;
    std::function<std::int64_t(const std::string&)> schreiben;
  } faelle[] = {
      {"bfarben.cad", [](const std::string& p) { return FARBTABELLE_SCHREIBEN(p, 19); }},
      {"verlauf.cad", [](const std::string& p) { return FARBVERLAUF_SCHREIBEN(p, 19, 0.5, 0.5); }},
      {"pfarben.cad", [](const std::string&) { return GKPFSC(); }},
  };
  for (const auto& f : faelle) {
    const fs::path p = gkstest::ordner() / f.datei;
    const std::string alt(4000, 'x');
    std::ofstream(p, std::ios::binary) << alt;
    const BFARBEN_CAD_t vorher = BFARBEN_CAD;
    const auto schon = kshell::protokoll_zeilen().size();
    EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [&] { return f.schreiben(p.string()); }), 1)
        << f.datei;
    EXPECT_EQ(testhilfe::dateiinhalt(p), alt) << f.datei;
    EXPECT_EQ(BFARBEN_CAD.benutzerfarben, vorher.benutzerfarben) << f.datei;
    // With 20 user colours the first shade would go to number 21, so this entry would show a shade
    // stored in spite of the failed write.
    EXPECT_EQ(BFARBEN_CAD.rot[21], vorher.rot[21]) << f.datei;
    const auto& z = kshell::protokoll_zeilen();
    // Exactly one new line: a failure reported twice would fail here as well as one not reported.
    ASSERT_EQ(z.size(), schon + 1) << f.datei;
    EXPECT_EQ(z.back(), kbase::L1("STATUS: Fehler beim Schreiben der Datei (Dateigröße über der erlaubten Grenze): ") +
                            p.string())
        << f.datei;
    // Without the limit the same table goes through.
    EXPECT_EQ(f.schreiben(p.string()), 0) << f.datei;
    EXPECT_NE(testhilfe::dateiinhalt(p), alt) << f.datei;
  }
}

TEST(FarbUmrechnung, HslAndRgb) {
  double h, s, l;
  RGB_HSL(255, 0, 0, h, s, l);
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(l, 0.5);
  RGB_HSL(128, 128, 128, h, s, l);
  EXPECT_EQ(s, 0.0);
  EXPECT_NEAR(l, 0.50196, 1e-5);
  std::int64_t r, g, b;
  // Without saturation the hue has no effect. 0.5 * 255 is 127.5, so 128 shows that the result is
  // rounded, not cut.
  FARBHSL(0.3, 0.0, 0.5, r, g, b);
  EXPECT_EQ(r, 128);
  EXPECT_EQ(b, 128);
  // Round trips of a few colours.
  const int farben[][3] = {{12, 184, 250}, {236, 188, 44}, {0, 0, 113}, {60, 255, 0}};
  // The largest component is blue, red, blue and green in turn, so the hues lie in different parts
  // of the colour circle. The integers must come back exactly.
  for (auto& c : farben) {
    RGB_HSL(c[0], c[1], c[2], h, s, l);
    FARBHSL(h, s, l, r, g, b);
    EXPECT_EQ(r, c[0]);
    EXPECT_EQ(g, c[1]);
    EXPECT_EQ(b, c[2]);
  }
}

TEST_F(Farben, PenTableReadWriteAndPens) {
  ASSERT_EQ(GKPFLS(1, installation("PFARBEN.CAD"), 20), 0);
  EXPECT_EQ(PFARBEN_CAD.rot[4], 0);
  EXPECT_EQ(PFARBEN_CAD.blau[4], 255);
  EXPECT_DOUBLE_EQ(PFARBEN_CAD.breite[9], 0.7);
  EXPECT_EQ(kshell::D.palette[4].blau, 255);
  EXPECT_DOUBLE_EQ(kshell::D.palette[9].breite, 0.7);
  EXPECT_EQ(PFARBEN_CAD.rot[500], -1);
  // Without storing only the print palette changes.
  GKPFLS(0, installation("PFARBEN.CAD"), 20);
  // Mode 0 does not keep the earlier pens: blue of pen 4 was 255 and is now -1, unset. The table
  // is therefore loaded again before the next checks.
  EXPECT_EQ(PFARBEN_CAD.blau[4], -1);
  GKPFLS(1, installation("PFARBEN.CAD"), 20);
  std::int32_t r = 7, g = 7, b = 7;
  GKSPEN(0, 200, 100, 50);
  GKSPEN(1000, 1, 1, 1);
  // Pen 1000 is out of range: setting it has no effect, and the query leaves its arguments alone,
  // so the 7 from above survives.
  GKQPEN(1000, r, g, b);
  EXPECT_EQ(r, 7);
  GKQPEN(0, r, g, b);
  EXPECT_EQ(r, 200);
  GOPKS(0, gkstest::ordner().string() + "/");
  GKPFSC();
  std::ifstream f(gkstest::ordner() / "pfarben.cad");
  std::string z;
  std::getline(f, z);
  // Pen 0 still holds 200, 100, 50 in memory; the zeros arise only in writing. The 34 characters
  // are columns of 6, 5, 5, 5, 8 and 5.
  EXPECT_EQ(z.substr(0, 34), "     0    0    0    0   0.250    1");  // pen 0 always black
  // An implied decimal point: "    1000" in F8.3 reads 1.000.
  GKPFLS(1, datei("stift.cad", "     5    1    2    3    1000    2 x\n"), 20);
  EXPECT_DOUBLE_EQ(PFARBEN_CAD.breite[5], 1.0);
  EXPECT_EQ(PFARBEN_CAD.stil[5], 2);
  // Unlike the colour table, a missing pen file returns 0, yet it still clears the pens: pen 5,
  // just loaded, is unset again.
  EXPECT_EQ(GKPFLS(1, (gkstest::ordner() / "fehlt").string(), 20), 0);
  EXPECT_EQ(PFARBEN_CAD.rot[5], -1);
}

}  // namespace
