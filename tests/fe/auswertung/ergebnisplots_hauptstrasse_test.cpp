// The result plots of numbers, supports, support reactions and loads on the
// main road: the square slab of 6 m on four line supports, 12 x 12
// quadrilaterals, 10 kN/m2, computed by WinSULM and opened by the
// evaluation; the commands run with typed answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/ergebnisbefehle_plots.h"
#include "fe/auswertung/lagerkraefte.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "solver/libs/recfile.h"
#include "tests/fe/auswertung/sulmergebnis.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwPlotHauptstrasse : public awhtest::SulmErgebnisTest {
 protected:
  void SetUp() override {
    SulmErgebnisTest::SetUp();
    kausw::LAGERKRAFT_WAHL = {};
    kausw::LAST_WAHL = {};
    hauptstrasse();
    rechnen();
    ztest::dxf.clear();
  }
  struct Text {
    std::string text;
    double x, y;
  };
  static std::vector<Text> texte() {
    std::vector<Text> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back({std::string(kbase::trim_right(e.text)), e.werte[0], e.werte[1]});
    return t;
  }
};

// Load case 1, "Az": one label per supported node (the 48 nodes of the
// edges), the reactions read from the file summing to the load 10 x 36 =
// 360 kN, the labels (rounded by size) within 2 of it; the heading at the
// typed point.
TEST_F(AwPlotHauptstrasse, SupportReactionsOfLoadCaseOne) {
  dtest::zeile("10 5 1 3 10 9");
  ASSERT_EQ(AWLAGKR(), 0);
  const auto t = texte();
  ASSERT_EQ(t.size(), 49u);
  double beschriftet = 0.0;
  std::size_t kopf = 0;
  for (const auto& e : t) {
    if (e.text == kbase::L1("Auflagerkräfte Az(kN), Lastfall 1, GZG")) {
      ++kopf;
      EXPECT_DOUBLE_EQ(e.x, 10.0);
      EXPECT_DOUBLE_EQ(e.y, 9.0);
    } else {
      beschriftet += std::atof(e.text.c_str());
    }
  }
  EXPECT_EQ(kopf, 1u);
  // The values the labels show, unrounded: Az of every support in record 1.
  const auto& z = AUSW_ZUSTAND;
  const I8 S = z.lager_knoten(), d = z.MAXNDF;
  EXPECT_EQ(S, 48);
  std::vector<float> r(static_cast<std::size_t>(S * d));
  std::ifstream(datei("lag"), std::ios::binary).read(reinterpret_cast<char*>(r.data()), S * d * 4);
  double summe = 0.0;
  for (I8 s = 0; s < S; ++s) summe += r[static_cast<std::size_t>(s * d + 2)];
  RecordProperty("summe_az", std::to_string(summe));
  EXPECT_NEAR(summe, 360.0, 0.01);
  EXPECT_NEAR(beschriftet, 360.0, 2.0);
}

// Node numbers 1 .. 169 at the nodes; element numbers 1 .. 144 at the
// centres of their elements (the picture placed at the last point).
TEST_F(AwPlotHauptstrasse, NodeAndElementNumbers) {
  dtest::zeile("10 5");
  ASSERT_EQ(AWKNNUMR(), 0);
  const auto& m = AUSW_MODELL;
  auto k = texte();
  ASSERT_EQ(k.size(), 169u);
  std::set<std::string> nummern;
  for (const auto& e : k) {
    nummern.insert(e.text);
    const auto n = static_cast<std::size_t>(std::atoi(e.text.c_str()));
    EXPECT_DOUBLE_EQ(e.x, m.xp[n]);
    EXPECT_DOUBLE_EQ(e.y, m.yp[n]);
  }
  EXPECT_EQ(nummern.size(), 169u);
  EXPECT_EQ(nummern.count("169"), 1u);
  ztest::dxf.clear();
  dtest::zeile("1");
  ASSERT_EQ(AWELNUMR(), 0);
  k = texte();
  ASSERT_EQ(k.size(), 144u);
  for (const auto& e : k) {
    const I8 el = std::atoi(e.text.c_str());
    double x = 0, y = 0;
    for (I8 i = m.ipoint[el]; i < m.ipoint[el + 1]; ++i) x += m.xp[m.inz[i]] / 4, y += m.yp[m.inz[i]] / 4;
    EXPECT_NEAR(e.x, x, 1e-12) << el;
    EXPECT_NEAR(e.y, y, 1e-12) << el;
  }
}

// The area load over the square: 4 sides of 6 m, k = nint(30 x 6 / 8.485)
// = 21 parts, 22 arrows each, of L/10 = 0.8485 m (zero long in the plan
// view), heads of L/75 = 0.1131; the lines through the tails and the sides
// and one diagonal through the tails.
TEST_F(AwPlotHauptstrasse, AreaLoadOfTheSquare) {
  const double L = std::sqrt(72.0);
  dtest::zeile("10 5");
  ASSERT_EQ(AWPLLAST(), 0);
  std::size_t null = 0, alle = 0;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE") ++alle, null += std::hypot(e.werte[2] - e.werte[0], e.werte[3] - e.werte[1]) < 1e-12;
  EXPECT_EQ(alle, 88u * 4 + 4 * 2 + 1);
  EXPECT_EQ(null, 88u * 4);  // the arrows, seen from above
  // Seen from the front: picture y is the height.
  ztest::dxf.clear();
  AUSW_ZUSTAND.yb = -0.01745329251994;
  dtest::zeile("2 10 5");
  ASSERT_EQ(AWPLLAST(), 0);
  std::vector<double> hoehen;
  for (const auto& e : ztest::dxf)
    if (e.art == "LINE") hoehen.push_back(e.werte[3] - e.werte[1]);
  ASSERT_EQ(hoehen.size(), 88u * 4 + 4 * 2 + 1);
  // Every arrow: a shaft up by L/10, a head of L/75 (one edge up, one down).
  std::size_t schaefte = 0, koepfe = 0;
  for (double h : hoehen) {
    schaefte += std::fabs(h - L / 10) < 1e-4;
    koepfe += std::fabs(h - L / 75) < 1e-9;
  }
  EXPECT_EQ(schaefte, 88u);
  EXPECT_EQ(koepfe, 88u);
  EXPECT_NEAR(L / 10, 0.8485, 1e-4);
  EXPECT_NEAR(L / 75, 0.1131, 1e-4);
}

// The edges held vertically: a square with both diagonals at each of the
// 48 edge nodes, no wedges; no beam loads, no node loads.
TEST_F(AwPlotHauptstrasse, SupportSymbolsAndNoBeamOrNodeLoads) {
  dtest::zeile("10 5");
  ASSERT_EQ(AWLAGER(), 0);
  std::size_t kanten = 0;
  for (const auto& e : ztest::dxf) kanten += e.art == "LINE";
  EXPECT_EQ(kanten, 48u * 6);
  ztest::dxf.clear();
  dtest::zeile("3 1");
  EXPECT_EQ(AWBTHLAST(), 0);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Es gibt keine Balken-Elementlasten"), std::string::npos);
  dtest::zeile("");
  EXPECT_EQ(AWEINLAST(), 0);
  EXPECT_TRUE(ztest::dxf.empty());
}

}  // namespace

#endif
