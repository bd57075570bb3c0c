// The FE globals: start values, and the saved ones travelling in the plan
// header (plan saved and read, undo) while the others keep the run's values.
#include "fe/modell/fe_globals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "core/drawdb/plankopf.h"
#include "core/system/fe_modell.h"

namespace {

struct FeGlobals : ::testing::Test {
  void SetUp() override {
    kdb::kopf_bindungen_zuruecksetzen();
    kfe::fe_globals_binden();
    kfe::fe_globals_startwerte();
  }
  void TearDown() override {
    kdb::kopf_bindungen_zuruecksetzen();
    kfe::fe_globals_startwerte();
  }
};

// The words of the FE globals in the plan header.
std::vector<int> fe_worte() {
  std::vector<int> w;
  for (int i = 201; i <= 228; ++i) w.push_back(i);
  for (int i = 230; i <= 265; ++i) w.push_back(i);
  w.push_back(391);
  w.push_back(396);
  return w;
}

}  // namespace

TEST_F(FeGlobals, Startwerte) {
  using namespace kfe;
  const auto& g = FE_GLOBALS;
  EXPECT_EQ(FE_MODELL.FE_MODELLART, -1);
  EXPECT_EQ(FE_MODELL.FE_NORM, 3);
  EXPECT_EQ(FE_MODELL.FE_ISOLVER, 1);
  EXPECT_EQ(FE_MODELL.FE_LASTFALL_MODUS, 0);
  EXPECT_EQ(g.FE_TEILUNG1, 6);
  EXPECT_EQ(g.FE_TEILUNG2, 3);
  EXPECT_DOUBLE_EQ(g.vorgabe[V_EMODUL], 31000.0 * 1000.0);  // Ecm of C25/30
  EXPECT_EQ(g.vorgabe[V_HX], 0.2);
  EXPECT_EQ(g.vorgabe[V_RICHTUNG_Y], 90.0);
  EXPECT_EQ(g.vorgabe[V_D1Y], 0.035);
  EXPECT_EQ(g.vorgabe_beton, 4);
  EXPECT_EQ(g.vorgabe_stahl, 1);
  EXPECT_EQ(g.FE_GRUNDBEWEHRUNG, 1.88);
  EXPECT_EQ(g.FE_GENAUIGKEIT, 0.001);
  EXPECT_EQ(g.FE_SCHEIBENDRUCK_FAKTOR, 0.8);
  EXPECT_EQ(g.leseeinheit, 190);
  EXPECT_EQ(g.lager_verschiebung, 2);
  EXPECT_EQ(g.balken_beton, 4);
  EXPECT_DOUBLE_EQ(g.balken_emodul, 31000.0 * 1000.0);
  // A new beam can be calculated: its shear modulus is not 0.
  EXPECT_DOUBLE_EQ(g.balken_gmodul, 31000.0 * 1000.0 * 0.5 / 1.2);
}

// Under the old code the concrete presets are "B 25" (2) with its modulus.
TEST_F(FeGlobals, AlteNormBeton2) {
  kfe::fe_globals_startwerte(1);
  EXPECT_EQ(FE_MODELL.FE_NORM, 1);
  EXPECT_EQ(FE_GLOBALS.vorgabe_beton, 2);
  EXPECT_EQ(FE_GLOBALS.balken_beton, 2);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.vorgabe[kfe::V_EMODUL], 30000.0 * 1000.0);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.balken_gmodul, 30000.0 * 1000.0 * 0.5 / 1.2);
}

// The named fields stand in the words the plan files carry them in.
TEST_F(FeGlobals, Wortplan) {
  FE_MODELL = {1, 4, 3, 1};
  FE_GLOBALS.FE_STEMPEL = {5, 3, 2025, 14, 7, 9, 42};
  FE_GLOBALS.FE_GRUNDBEWEHRUNG = 2.5;
  FE_GLOBALS.FE_SCHEIBENDRUCK_FAKTOR = 0.7;
  FE_GLOBALS.balken_darstellung = 2;
  EXPECT_EQ(kdb::kopf_wert_i8(237), 1);
  EXPECT_EQ(kdb::kopf_wert_i8(227), 4);
  EXPECT_EQ(kdb::kopf_wert_i8(219), 3);
  EXPECT_EQ(kdb::kopf_wert_i8(220), 1);
  EXPECT_EQ(kdb::kopf_wert_i8(230), 5);
  EXPECT_EQ(kdb::kopf_wert_i8(236), 42);
  EXPECT_EQ(kdb::kopf_wert_r8(396), 2.5);
  EXPECT_EQ(kdb::kopf_wert_r8(391), 0.7);
  EXPECT_EQ(kdb::kopf_wert_i8(265), 2);
}

// Every FE word is bound to the FE globals and comes back unchanged from a
// header (plan read, undo); the fields that are not saved keep the run's
// values; the plan presets (mode 1) never carry the FE stamp.
TEST_F(FeGlobals, GespeicherteWorteKommenZurueck) {
  for (int w : fe_worte()) kdb::kopf_setzen_r8(w, 2.0 + w / 1000.0);
  PLANKOPF_PACKEN(0);
  kfe::fe_globals_startwerte();
  for (int w : fe_worte()) EXPECT_NE(kdb::kopf_wert_r8(w), 2.0 + w / 1000.0) << "word " << w << " is no FE word";
  FE_GLOBALS.FE_TEILUNG1 = 9;
  FE_GLOBALS.leseeinheit = 191;
  FE_GLOBALS.lager_verschiebung = 3;
  FE_GLOBALS.FE_GEMERKTE_FOLIE = 7;
  PLANKOPF.zeilen = kdb::kKopfWorte;
  PLANKOPF.datenversion = kdb::kProgrammVersion;
  PLANKOPF_ENTPACKEN(0);
  for (int w : fe_worte()) EXPECT_EQ(kdb::kopf_wert_r8(w), 2.0 + w / 1000.0) << "word " << w;
  EXPECT_EQ(FE_GLOBALS.FE_TEILUNG1, 9);
  EXPECT_EQ(FE_GLOBALS.leseeinheit, 191);
  EXPECT_EQ(FE_GLOBALS.lager_verschiebung, 3);
  EXPECT_EQ(FE_GLOBALS.FE_GEMERKTE_FOLIE, 7);

  FE_GLOBALS.FE_STEMPEL = {1, 2, 2024, 3, 4, 5, 6};
  PLANKOPF_ENTPACKEN(1);
  EXPECT_EQ(FE_GLOBALS.FE_STEMPEL[0], 1);
  EXPECT_EQ(FE_GLOBALS.FE_STEMPEL[6], 6);
}
