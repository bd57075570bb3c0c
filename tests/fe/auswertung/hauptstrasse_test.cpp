// The deformation display on the main road: the square slab of 6 m on four
// line supports, 12 x 12 quadrilaterals, 10 kN/m2, computed by WinSULM and
// opened by the evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/verformung.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "plans/folien.h"
#include "solver/libs/dafile.h"
#include "tests/fe/auswertung/sulmergebnis.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class Hauptstrasse : public awhtest::SulmErgebnisTest {
 protected:
  void SetUp() override {
    SulmErgebnisTest::SetUp();
    hauptstrasse();
    rechnen();
    ztest::dxf.clear();
  }
  static std::string fehlerdatei() {
    std::ifstream in(kdialog::fehlerdatei_pfad());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// "mit Zahlen", factor 1000: the largest deflection on the message line
// within 2 % of the plate series (0.00406 q a^4 / D = 0.0025271 m for
// E 30e6, h 0.2, nu 0.2), the centre node's number the rounded millimetres,
// its sign that of -uz (the numbers of a plate take uz times -1).
TEST_F(Hauptstrasse, NumbersOfLoadCaseOne) {
  AUSW_ZUSTAND.verf_darstellung = 2;
  AUSW_ZUSTAND.verf_richtung_zahl = 3;
  dtest::zeile("10 5 1000 10 9");
  ASSERT_EQ(AWDISP(), 0);
  const std::string m(kdialog::melde_puffer());
  const std::string kopf = kbase::L1("GZG, betragsmäßig größte Verformung (m): ");
  const auto p = m.find(kopf);
  ASSERT_NE(p, std::string::npos) << m;
  const double groesste = std::atof(m.c_str() + p + kopf.size());
  RecordProperty("groesste_verformung", std::to_string(groesste));
  EXPECT_NEAR(groesste, 0.0025271, 0.02 * 0.0025271);
  // The centre (3, 3) lies on the placement point.
  std::string mitte;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && std::fabs(e.werte[0] - 10.0) < 1e-9 && std::fabs(e.werte[1] - 5.0) < 1e-9)
      mitte = std::string(kbase::trim_right(e.text));
  EXPECT_EQ(mitte, "3");
  bool ueberschrift = false;
  for (const auto& e : ztest::dxf)
    ueberschrift |= e.art == "TEXT" && kbase::trim_right(e.text) ==
                                           "Verschiebung in z-Richtung (m), GZG, Lastfall 1, Faktor: 1000.0";
  EXPECT_TRUE(ueberschrift);
  // The displacement arrays live for the command only.
  EXPECT_TRUE(AUSW_MODELL.dispz.empty());
  EXPECT_FALSE(AUSW_FLAGS.uges);
}

// "als Grafik": in the plan view every end of the deformed system lines is
// a mesh node where it was (a plate moves only z); seen from -y the lines
// span a twentieth of the model's diagonal in height.
TEST_F(Hauptstrasse, DeformedSystemMovesOnlyZ) {
  AUSW_ZUSTAND.verf_darstellung = 1;
  dtest::zeile("10 5");
  ASSERT_EQ(AWDISP(), 0);
  std::set<std::pair<long, long>> enden;
  std::size_t linien = 0;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE") {
      ++linien;
      for (int k = 0; k < 2; ++k) enden.insert({std::lround((e.werte[2 * k] - 7.0) * 1e6), std::lround((e.werte[2 * k + 1] - 2.0) * 1e6)});
    }
  EXPECT_EQ(linien, 144u * 4);
  EXPECT_EQ(enden.size(), 13u * 13);
  for (auto [x, y] : enden) {
    EXPECT_EQ(x % 500000, 0) << x;
    EXPECT_EQ(y % 500000, 0) << y;
  }
  AUSW_ZUSTAND.yb = -0.01745329251994;
  ztest::dxf.clear();
  dtest::zeile("2 10 5");  // "neuer Punkt"
  ASSERT_EQ(AWDISP(), 0);
  double ymin = 1e9, ymax = -1e9;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE")
      for (int k = 0; k < 2; ++k) ymin = std::min(ymin, e.werte[2 * k + 1]), ymax = std::max(ymax, e.werte[2 * k + 1]);
  EXPECT_NEAR(ymax - ymin, std::sqrt(72.0) / 20.0, 1e-9);
  EXPECT_NEAR(AUSW_ZUSTAND.verformungsmassstab * 0.0025271, std::sqrt(72.0) / 20.0, 0.02 * std::sqrt(72.0) / 20.0);
}

// The graphic tells the size of the deflection it shows (in the plan view a
// plate's lines do not move): under the picture's lowest line, from its left
// end, the caption "Verformung, GZG, Lastfall 1" and below it the largest
// deflection, the value the numbers report for the same load case.
TEST_F(Hauptstrasse, GraphicNamesItsLargestDeflection) {
  AUSW_ZUSTAND.verf_darstellung = 2;
  AUSW_ZUSTAND.verf_richtung_zahl = 3;
  dtest::zeile("10 5 1000 10 9");
  ASSERT_EQ(AWDISP(), 0);
  const std::string kopf = kbase::L1("GZG, betragsmäßig größte Verformung (m): ");
  const std::string zahlen(kdialog::melde_puffer());
  ASSERT_NE(zahlen.find(kopf), std::string::npos) << zahlen;
  const std::string soll(kbase::trim_right(zahlen.substr(zahlen.find(kopf))));
  ztest::dxf.clear();
  kdialog::melde_puffer_leeren();
  AUSW_ZUSTAND.verf_darstellung = 1;
  const I8 vorher = E_FELD.anzahl;
  dtest::zeile("1");  // "letzter Punkt"
  ASSERT_EQ(AWDISP(), 0);
  double ymin = 1e9, xmin = 1e9;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE")
      for (int k = 0; k < 2; ++k) xmin = std::min(xmin, e.werte[2 * k]), ymin = std::min(ymin, e.werte[2 * k + 1]);
  std::vector<std::pair<std::string, std::pair<double, double>>> unter;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_TEXT) continue;
    const I8 p = E_FELD.I(r, 9);
    if (P_FELD.Y(p) < ymin - 1e-9)
      unter.push_back({std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))), {P_FELD.X(p), P_FELD.Y(p)}});
  }
  ASSERT_EQ(unter.size(), 2u);
  EXPECT_EQ(unter[0].first, "Verformung, GZG, Lastfall 1");
  EXPECT_EQ(unter[1].first, soll);
  EXPECT_NEAR(unter[0].second.first, xmin, 1e-9);
  EXPECT_NEAR(unter[1].second.first, xmin, 1e-9);
  EXPECT_GT(unter[0].second.second, unter[1].second.second);
  // Shown on the message line as well.
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(soll), std::string::npos);
}

// A picture never covers the model the plan shows: a point whose picture
// (6 m x 6 m about it) would overlap the slab (0..6 x 0..6) puts it beside
// the slab, 1 m apart (1 cm on the sheet at 1:100), by the shortest move;
// above it the room of a caption under it as well (two lines of 4 mm);
// a point clear of it (a gap of less than 1 m included) stays. With the
// input hidden (the calculation's option) the point stays where given.
TEST_F(Hauptstrasse, PicturesGoBesideTheModel) {
  struct Fall {
    double x, y, soll_x, soll_y;
  };
  const Fall faelle[] = {{3, 3, 10, 3},  {8, 3, 10, 3},  {-1, 3, -4, 3}, {3, 8, 3, 10.8},
                         {3, -2, 3, -4}, {10, 5, 10, 5}, {9.5, 3, 9.5, 3}};
  const auto& z = AUSW_ZUSTAND;
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.x) + " " + std::to_string(f.y));
    // Each case the first picture of the plan.
    kausw::BEZUGSMARKE = {};
    kausw::PLANBILDER = {};
    kdialog::melde_puffer_leeren();
    dtest::zeile(std::to_string(f.x) + " " + std::to_string(f.y));
    ASSERT_EQ(PLAZIERE_BILD(), 0);
    EXPECT_NEAR(z.einfuegepunkt_x, f.soll_x, 1e-9);
    EXPECT_NEAR(z.einfuegepunkt_y, f.soll_y, 1e-9);
    const auto& m = AUSW_MODELL;
    const auto [xa, xe] = std::minmax_element(m.xp.begin() + 1, m.xp.end());
    EXPECT_NEAR((*xa + *xe) / 2, f.soll_x, 1e-12);
    const bool verschoben = f.x != f.soll_x || f.y != f.soll_y;
    EXPECT_EQ(std::string(kdialog::melde_puffer()).find(kbase::L1("Das Bild läge über dem FE-Modell")) !=
                  std::string::npos,
              verschoben);
  }
  FOLIEN_TEMP_AN();
  kausw::BEZUGSMARKE = {};
  kausw::PLANBILDER = {};
  dtest::zeile("3 3");
  ASSERT_EQ(PLAZIERE_BILD(), 0);
  EXPECT_EQ(z.einfuegepunkt_x, 3.0);
  EXPECT_EQ(z.einfuegepunkt_y, 3.0);
  FOLIEN_TEMP_AUS();
  kausw::PLANBILDER = {};
}

// A displacement record of zeros: "<AUSW> PLDISP" in the error file, no
// system lines, the command failed.
TEST_F(Hauptstrasse, ZeroRecordDrawsNothing) {
  const I8 neq = AUSW_ZUSTAND.neq();
  const std::vector<double> null(static_cast<std::size_t>(neq), 0.0);
  ASSERT_EQ(DAOPEN(datei("ver").string(), 2, 3, 4096, neq, 4, "OLD"), 0);
  ASSERT_EQ(DAPUTR(null.data(), 1, 2), 0);
  ASSERT_EQ(DACLOS(2), 0);
  AUSW_ZUSTAND.verf_darstellung = 1;
  dtest::zeile("10 5");
  EXPECT_EQ(AWDISP(), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> PLDISP"), std::string::npos);
  for (const auto& e : ztest::dxf) EXPECT_NE(e.art, "LINE");
  EXPECT_TRUE(AUSW_MODELL.dispx.empty());
}

}  // namespace

#endif
