/*
 * Checks how GKFTOL turns a stroke font character into drawing elements: a chain per polygon, two
 * marks and a coordinate label per point. The drawing hooks are replaced by functions that record
 * each request in the global P and hand back point numbers. The fixture loads the fonts before it
 * installs the hooks, and puts the default hooks back afterwards.
 */
#include "graphics/fontwerkzeug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "gkgeo.h"
#include "graphics/strichfont.h"
#include "graphics/strichtext.h"

namespace {

// Stand-ins of the element creation: they record what the tool asks for.
struct Protokoll {
  std::vector<std::string> ablauf;
  std::vector<gint> farben;
  std::vector<std::vector<double>> ketten_x, ketten_y;
  std::vector<std::pair<double, double>> marken;
  std::vector<std::string> texte;
  std::vector<gint> text_punkte;
  // Counts from 1, so the initial 0 matches no chain and nothing fails.
  int kette_scheitert_bei = 0;
  // Starts at 100 so that numbers handed out cannot be confused with 0, which the tool passes for
  // a point not yet created.
  gint naechster_punkt = 100;
} P;

void haken_setzen() {
  P = Protokoll{};
  auto& Z = kgks::ZEICHNUNG;
  Z.save_attributes = [] { P.ablauf.push_back("save"); };
  Z.restore_attributes = [] { P.ablauf.push_back("restore"); };
  Z.objbeg = [](gint& n) {
    P.ablauf.push_back("objbeg");
    n = 1;
    return 0;
  };
  Z.objend = [] { P.ablauf.push_back("objend"); };
  Z.sv_kaatt = [](const gint& t, const gint& f, const gint& b) {
    EXPECT_EQ(t, 1);
    EXPECT_EQ(b, 1);
    P.farben.push_back(f);
  };
  Z.kante_poly = [](const gint& n, gint* kanten, gint* punkte, double* x, double* y) {
    P.ablauf.push_back("kette");
    // A refused chain appears in the call sequence but not in the coordinates. With the value 2,
    // the first chain (0 + 1) is stored and the second (1 + 1) fails.
    if (int(P.ketten_x.size()) + 1 == P.kette_scheitert_bei) return 1;
    P.ketten_x.emplace_back(x, x + n);
    P.ketten_y.emplace_back(y, y + n);
    for (gint k = 0; k < n; ++k) {
      EXPECT_EQ(punkte[k], 0);
      punkte[k] = P.naechster_punkt++;
      // A chain of n points has n - 1 edges, so the last slot stays untouched.
      if (k + 1 < n) kanten[k] = 1;
    }
    return 0;
  };
  Z.marke = [](gint& zeile, gint& punkt, const double& x, const double& y) {
    P.marken.emplace_back(x, y);
    zeile = 1;
    return 0;
  };
  Z.texte = [](gint& zeile, const gint& punkt, const double&, const double&, const gint& a,
               const gint& b, std::string_view t) {
    EXPECT_EQ(a + b, 0);
    // Labels arrive padded to a fixed length; the blanks are trimmed only for the comparison.
    EXPECT_EQ(t.size(), kWerkzeugLabel);
    P.texte.emplace_back(kbase::trim_right(t));
    P.text_punkte.push_back(punkt);
    return 0;
  };
}

class Fontwerkzeug : public ::testing::Test {
 protected:
  void SetUp() override {
    gkgeo::einrichten();
    // A fatal failure in SetUp keeps the test body from running without fonts.
    ASSERT_EQ(kgks::fonts_starten(0, gkgeo::daten("")), 0);
    haken_setzen();
    GKS_STRICHTEXT.font = -1;
  }
  void TearDown() override {
    // The hooks are global and would go on recording in later tests.
    kgks::ZEICHNUNG = kgks::ZeichnungHaken{};
    gkstest::aufraeumen();
  }
};

TEST_F(Fontwerkzeug, CharacterBecomesChainsMarksAndLabels) {
  double breite = 0;
  GKFTOL(100, 50, "C", breite);
  EXPECT_EQ(breite, 9);
  EXPECT_EQ(P.farben, (std::vector<gint>{1, 2, 3}));  // one colour per polygon
  ASSERT_EQ(P.ketten_x.size(), 3u);
  // These are x positions, origin 100 plus font x 4, 5 and 6, not point numbers. The seven points
  // of all chains are numbered 100 to 106.
  EXPECT_EQ(P.ketten_x[2], (std::vector<double>{104, 105, 106}));
  ASSERT_EQ(P.marken.size(), 2u);
  EXPECT_EQ(P.marken[0], std::make_pair(100.0, 50.0));
  EXPECT_EQ(P.marken[1], std::make_pair(109.0, 50.0));  // the advance point
  ASSERT_EQ(P.texte.size(), 7u);
  EXPECT_EQ(P.texte[6], "6.0  6.0");
  EXPECT_EQ(P.text_punkte[6], 106);  // anchored on the chain's point
  EXPECT_EQ(P.ablauf.front(), "save");
  EXPECT_EQ(P.ablauf.back(), "restore");
}

TEST_F(Fontwerkzeug, LabelsGiveTheFontCoordinates) {
  double breite = 0;
  GKFTOL(100, 50, "D", breite);
  ASSERT_EQ(P.ketten_x.size(), 1u);
  // The origin is (100, 50): 112 - 100 gives 12 and 47 - 50 gives -3, the values in the label
  // below.
  EXPECT_EQ(P.ketten_x[0][1], 112);
  EXPECT_EQ(P.ketten_y[0][1], 47);
  ASSERT_EQ(P.texte.size(), 2u);
  EXPECT_EQ(P.texte[1], "12.0  -3.0");
}

TEST_F(Fontwerkzeug, MissingCharacterAndFailuresStopButRestore) {
  double breite = 0;
  GKFTOL(0, 0, "Z", breite);  // not in the font: only the marks, at D4
  EXPECT_TRUE(P.ketten_x.empty());
  ASSERT_EQ(P.marken.size(), 2u);
  EXPECT_EQ(P.marken[1].first, 4);
  haken_setzen();
  P.kette_scheitert_bei = 2;
  GKFTOL(0, 0, "C", breite);
  EXPECT_EQ(P.ketten_x.size(), 1u);
  // The marks come after the chains, so a failed chain leaves none, while the attributes are still
  // restored.
  EXPECT_TRUE(P.marken.empty());
  EXPECT_EQ(P.ablauf.back(), "restore");
  // Without the object routines the tool stops before the lookup.
  kgks::ZEICHNUNG = kgks::ZeichnungHaken{};
  // A value no lookup would give: if it is still there afterwards, the character was not looked
  // up.
  breite = -1;
  GKFTOL(0, 0, "C", breite);
  EXPECT_EQ(breite, -1);
}

}  // namespace
