// The time history of a node value on a hand-made model: a displacement
// file of four steps and the model database written here; the diagram's
// scale and window, the message line, the history file and its format, the
// window fit of PLWIND and the bad answers.
#include "fe/auswertung/zeitverlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/zustand.h"
#include "plans/projekt.h"
#include "solver/libs/dafile.h"
#include "solver/libs/recfile.h"
#include "tests/dateigrenze.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/ergebnistest.h"

namespace awh_zeit {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// Two nodes of six freedoms: uz of node 1 is equation 1, of node 2
// equation 2, the rest held. Step j: w1 = -j mm, w2 = 5 mm in every step.
class AwHoehenZeit : public awhtest::ErgebnisTest {
 protected:
  void SetUp() override {
    ErgebnisTest::SetUp();
    auto& z = AUSW_ZUSTAND;
    z = AUSW_ZUSTAND_t{};
    z.db_kopf[1] = 2;
    z.db_kopf[2] = 2;
    z.db_kopf[5] = 4;
    z.MAXNDF = 6;
    z.fm_datei = 1;
    AUSW_DATEINAMEN.basis = kbase::pad((ordner_ / "rahmen").string(), 1024);
    auto& m = AUSW_MODELL;
    m = AUSW_MODELL_t{};
    m.id.assign(13, 0);
    m.id_at(3, 1) = 1;
    m.id_at(3, 2) = 2;
    ASSERT_EQ(FMOPEN((ordner_ / "rahmen.sul").string(), 1, kausw::kEinheitSul, 512, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, 1), 0);
    ASSERT_EQ(FMPUTI(m.id.data() + 1, 12, 8, 1), 0);
    const std::string name = (ordner_ / "rahmen.ver").string();
    ASSERT_EQ(DAOPEN(name, 2, 3, 4096, 2, 4, "UNKNOWN"), 0);
    for (int j = 1; j <= 4; ++j) {
      const double u[2] = {-j / 1000.0, 0.005};
      ASSERT_EQ(DAPUTR(u, j, 2), 0);
    }
    ASSERT_EQ(DACLOS(2), 0);
    // The plan window twice as wide as high.
    PLAN_MASSSTAEBE.fenster[1] = {0, 20, 0, 10, 0, 0};
    PROJEKTPFADE.projektpfad = (ordner_ / "projekt").string() + "/";
    fs::create_directories(ordner_ / "projekt");
  }
  void TearDown() override {
    DACLOS(1);
    FMCLOS(1);
    ErgebnisTest::TearDown();
  }
  static std::string lesen(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The drawn lines (x1, y1, x2, y2).
  static std::vector<std::array<double, 4>> linien() {
    std::vector<std::array<double, 4>> l;
    for (I8 r : zeilen(kdb::TYP_KANTE)) {
      const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      l.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b)});
    }
    return l;
  }
};

TEST(AwHoehenZeitMassstab, ScaleOfTheHistory) {
  EXPECT_NEAR(kausw::zeit_massstab(4, -0.004, -0.001), 1333.3333333, 1e-6);
  EXPECT_NEAR(kausw::zeit_massstab(10, 0.0, 0.002), 5000.0, 1e-9);
  EXPECT_EQ(kausw::zeit_massstab(10, -50.0, 50.0), 1.0);
  EXPECT_EQ(kausw::zeit_massstab(4, 0.005, 0.005), 1.0);  // equal values: no division by 0
}

TEST(AwHoehenZeitMassstab, FormatsOfTwoReals) {
  for (const char* f : {"(2e15.7)", "(2F15.5)", "(ES12.4,G15.7)", " ( f10.3 , e15.7e3 ) ", "(2G15.7E2)"})
    EXPECT_TRUE(kausw::zeit_format_gueltig(f)) << f;
  for (const char* f : {"(2i5)", "(e15.7)", "(3e15.7)", "(a10,e15.7)", "2e15.7", "(2e15)", "(e15.7,/,e15.7)", ""})
    EXPECT_FALSE(kausw::zeit_format_gueltig(f)) << f;
}

// w of node 1 over four steps, -1 .. -4 mm, in a window of 2 : 1:
// K = 4 / 0.003 = 1333.33, the window -3.0667 .. 7.0667 x -5.8667 .. -0.8;
// the x axis, the y axis over the window and the four curve lines; the
// unscaled extremes on the message line; the file in "(2e15.7)" holding
// the unscaled values, a relative name in the project folder.
TEST_F(AwHoehenZeit, DisplacementHistoryDiagramAndFile) {
  dtest::zeile("1 1 3 1 verlauf.hys (2e15.7)");
  ASSERT_EQ(TIMEHISTORY(AUSW_MODELL.id.data()), 0);
  const auto& v = kausw::ZEIT_VORGABEN;
  EXPECT_NEAR(v.xmin, -3.0666667, 1e-6);
  EXPECT_NEAR(v.xmax, 7.0666667, 1e-6);
  EXPECT_NEAR(v.ymin, -5.8666667, 1e-6);
  EXPECT_NEAR(v.ymax, -0.8, 1e-6);
  const auto l = linien();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_NEAR(l[0][0], -1, 1e-12);
  EXPECT_NEAR(l[0][2], 5, 1e-12);
  EXPECT_NEAR(l[1][1], -5.8666667, 1e-6);
  EXPECT_NEAR(l[1][3], -0.8, 1e-6);
  const double K = 4.0 / 0.003;
  for (int j = 1; j <= 4; ++j) {
    EXPECT_NEAR(l[std::size_t(j + 1)][2], j, 1e-12);
    EXPECT_NEAR(l[std::size_t(j + 1)][3], K * double(float(-j / 1000.0)), 1e-6) << j;
  }
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 1);
  EXPECT_TRUE(gezeigt("min.Wert: -0.00400   max-Wert: -0.00100"));
  const std::string f = lesen(ordner_ / "projekt" / "verlauf.hys");
  EXPECT_EQ(f.substr(0, f.find('\n')), "  0.1000000E+01 -0.1000000E-02");
  EXPECT_EQ(std::count(f.begin(), f.end(), '\n'), 4);
  EXPECT_NE(f.find("  0.4000000E+01 -0.4000000E-02"), std::string::npos);
  EXPECT_EQ(COBJECT.objekt, 0);
}

// Equal values (w2 = 5 mm in every step): K = 1, the curve at 0.005.
// A format that is not two reals writes nothing and asks again; "nein"
// then ends the command with the diagram drawn.
TEST_F(AwHoehenZeit, EqualValuesAndABadFormat) {
  dtest::zeile("1 2 3 1 verlauf.hys (2i5) 2");
  ASSERT_EQ(TIMEHISTORY(AUSW_MODELL.id.data()), 0);
  const auto l = linien();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_NEAR(l[5][3], 0.005, 1e-9);
  EXPECT_FALSE(fs::exists(ordner_ / "projekt" / "verlauf.hys"));
}

// The file is written whole: past a file-size limit the old file stays byte
// for byte and no temporary file is left; the failure is said with the
// name and the system's reason, and the question comes again ("nein" ends
// the command with the diagram drawn).
TEST_F(AwHoehenZeit, AFileThatCannotBeWrittenLeavesTheOldOne) {
  const testhilfe::AlteDatei alt(ordner_ / "projekt" / "verlauf.hys");
  dtest::zeile("1 1 3 1 verlauf.hys (2e15.7) 2");
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return TIMEHISTORY(AUSW_MODELL.id.data()); }),
            0);
  // (The stand-in's message line shows the first 78 characters.)
  EXPECT_TRUE(gezeigt(kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): verlauf")))
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(alt.pfad.parent_path()).empty());
  EXPECT_EQ(linien().size(), 6u);
}

// A held direction is refused and asked again; a cancel is a failure with
// the log entry; no displacement file is a failure.
TEST_F(AwHoehenZeit, HeldDirectionCancelAndMissingFile) {
  dtest::zeile("1 1 1 ]");
  EXPECT_EQ(TIMEHISTORY(AUSW_MODELL.id.data()), 1);
  EXPECT_TRUE(gezeigt("Festhaltung in dieser Richtung"));
  EXPECT_TRUE(linien().empty());
  EXPECT_NE(lesen(kdialog::fehlerdatei_pfad()).find("<AUSW> TIMEHISTORY"), std::string::npos);
  fs::remove(ordner_ / "rahmen.ver");
  dtest::zeile("1 1 3");
  EXPECT_EQ(TIMEHISTORY(AUSW_MODELL.id.data()), 1);
  EXPECT_NE(lesen(kdialog::fehlerdatei_pfad()).find(kbase::L1("Kann Verformungsdatei nicht öffnen")), std::string::npos);
  EXPECT_TRUE(linien().empty());
  EXPECT_EQ(COBJECT.objekt, 0);
}

// (0, 10, 0, 10) in a window twice as wide as high: margin 10 / 7.5, then
// x widened to -7.667 .. 17.667.
TEST_F(AwHoehenZeit, WindowFit) {
  double x0 = 0, x1 = 10, y0 = 0, y1 = 10;
  ASSERT_EQ(PLWIND(1, x0, x1, y0, y1), 0);
  EXPECT_NEAR(x0, -7.6666667, 1e-6);
  EXPECT_NEAR(x1, 17.6666667, 1e-6);
  EXPECT_NEAR(y0, -1.3333333, 1e-6);
  EXPECT_NEAR(y1, 11.3333333, 1e-6);
}

}  // namespace awh_zeit
