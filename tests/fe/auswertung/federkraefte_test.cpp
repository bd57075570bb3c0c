// Spring forces of plate springs on a hand-made model with two spring
// groups around a plate group: one load case from the element result file,
// the superposition from model-database key 12 written here in the design
// run's layout (each spring group's block at its place, in model order).
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/texte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/zustand.h"
#include "solver/libs/recfile.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/ergebnistest.h"
#include "tests/fe/auswertung/ergebnismodell.h"

namespace awh_federn {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwHoehenFedern : public awhtest::ErgebnisTest {
 protected:
  void SetUp() override {
    ErgebnisTest::SetUp();
    // Group 1: springs at nodes 1 and 2; group 2: the plate 1-2-3-4;
    // group 3: a spring at node 3. Two load cases.
    modell_.lastfaelle = 2;
    modell_.gruppen.push_back({15, {{1}, {2}}});
    modell_.gruppen.push_back({13, modell_.netz(1, 1, 2.0)});
    modell_.gruppen.push_back({15, {{3}}});
    modell_.uebernehmen((ordner_ / "feder").string(), std::sqrt(8.0));
    // kz = 10 l + e + 100 (g - 1), kdx = 0.5 e, kdy = 0.00005.
    modell_.mom(ordner_ / "feder.mom", [](I8, I8, int) { return 0.0; },
                [](I8 l, I8 g, I8 e) { return std::array<double, 3>{10.0 * l + e + 100.0 * (g - 1), 0.5 * e, 0.00005}; });
    ASSERT_EQ(FMOPEN((ordner_ / "feder.sul").string(), 1, kausw::kEinheitSul, 512, "UNKNOWN"), 0);
    ASSERT_EQ(FMINIT(1, 1), 0);
    AUSW_ZUSTAND.fm_datei = 1;
  }
  void TearDown() override {
    FMCLOS(1);
    ErgebnisTest::TearDown();
  }
  // Key 12: the blocks of groups 1 (2 springs) and 3 (1 spring), value
  // 1000 g + position within the group's block.
  static void schluessel12(I8 werte = 54) {
    std::vector<double> v;
    for (int i = 0; i < 36; ++i) v.push_back(1000.0 + i);
    for (int i = 0; i < 18; ++i) v.push_back(3000.0 + i);
    v.resize(std::size_t(werte));
    ASSERT_EQ(FMPUTR(v.data(), werte, 12, 1), 0);
  }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT")
        t.push_back(std::string(kbase::trim_right(e.text)) + "@" + std::to_string(std::lround(e.werte[0])) + "," +
                    std::to_string(std::lround(e.werte[1])));
    return t;
  }
};

TEST(AwHoehenFederZahl, DecimalsByMagnitude) {
  const std::vector<std::pair<double, I8>> faelle = {{0.00005, 0}, {0.5, 3}, {-5.0, 2}, {50.0, 1}, {500.0, 0}, {0.0, 0}};
  for (auto [w, d] : faelle) EXPECT_EQ(kausw::kraft_dezimalen(w), d) << w;
}

// Load case 2, "kdx": the records of both spring groups, passing over the
// plate's records between them; decimals by magnitude.
TEST_F(AwHoehenFedern, OneLoadCase) {
  // The picture placed with its centre where it is (1, 1).
  dtest::zeile("1 1 2 2 9 9");
  ASSERT_EQ(AW_PLFEDKR(), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"0.500@0,0", "1.00@2,0", "0.500@0,2",
                                               kbase::L1("Federkräfte kdx(kNm/m), Lastfall 2@9,9")}));
  // "kz" of load case 1 with the kept choices as defaults.
  ztest::dxf.clear();
  dtest::zeile("1 1 9 9");
  ASSERT_EQ(PLFEDKR(), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"11.0@0,0", "12.0@2,0", "211@0,2",
                                               kbase::L1("Federkräfte kz(kN/m), Lastfall 1@9,9")}));
  EXPECT_FALSE(kbase::unit_connected(2));
  EXPECT_EQ(COBJECT.objekt, 0);
}

// The superposition: "min.kz" with the accompanying kdy, entry
// (e - 1) 18 + 12 + 2 of each group's own block; the spring of group 3
// shows its own values, not those of group 1's first spring.
TEST_F(AwHoehenFedern, SuperpositionReadsEachGroupsBlock) {
  schluessel12();
  dtest::zeile("3 2 3 9 9");
  ASSERT_EQ(PLFEDKR(), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"1013@0,0", "1031@2,0", "3013@0,2",
                                               kbase::L1("Federkräfte für LFK min.kz, zug.kdy(kNm/m), GZT@9,9")}));
  EXPECT_EQ(kausw::FEDER_VORGABEN.lastfall, 3);
}

// A key 12 shorter than the spring groups need (a design run of another
// model) is a failure, never a read beyond it; so is a cancel; without
// springs the command says so.
TEST_F(AwHoehenFedern, BadInput) {
  schluessel12(36);
  dtest::zeile("1 1 3 2 3 9 9");
  EXPECT_EQ(AW_PLFEDKR(), 1);
  EXPECT_NE(fehlerdatei().find("<AUSW> PLFEDKR"), std::string::npos);
  EXPECT_NE(fehlerdatei().find("<AUSW> AW_PLFEDKR"), std::string::npos);
  EXPECT_EQ(COBJECT.objekt, 0);
  dtest::zeile("]");
  EXPECT_EQ(PLFEDKR(), 1);
  fs::remove(ordner_ / "feder.mom");
  dtest::zeile("1 1");
  EXPECT_EQ(PLFEDKR(), 1);
  EXPECT_TRUE(gezeigt("ERROR in PLFEDKR - Kann *.mom Datei nicht oeffnen"));
  for (auto& p : AUSW_GRUPPEN.npar) p[1] = p[1] == 15 ? 13 : p[1];
  ztest::dxf.clear();
  EXPECT_EQ(AW_PLFEDKR(), 0);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Es sind keine Federn vorhanden"), std::string::npos);
  EXPECT_TRUE(ztest::dxf.empty());
}

}  // namespace awh_federn
