// The solver settings command: each entry sets its word, "alles" asks them
// in turn, a cancel keeps what was confirmed before, the design code goes
// to the RC state too.
#include "fe/berechnung/sulmeinstellung.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/fixtext.h"
#include "core/system/fe_modell.h"
#include "design/stb_zustand.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"

namespace {

class FeSulm : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::sulmeinstellung_anmelden();
    kfe::SULM_WAHL = 1;
    norm_vorher = STB_ZUSTAND.norm;
  }
  void TearDown() override {
    kfe::SULM_WAHL = 1;
    STB_ZUSTAND.norm = norm_vorher;
    FeTest::TearDown();
  }
  static int sulm(const std::string& zeile) {
    dtest::zeile(zeile);
    std::int64_t k = 23;
    return SUBPLAT(k);
  }
  std::int64_t norm_vorher = 3;
};

TEST_F(FeSulm, EinEintragEinWort) {
  struct Fall {
    const char* zeile;
    std::int64_t drill, solver, modus;
    double genau, abstand, druck, grund;
  } faelle[] = {{"3 2", 1, 1, 0, 0.001, 0.1, 0.8, 1.88},
                {"4 3", 0, 3, 0, 0.001, 0.1, 0.8, 1.88},
                {"5 2", 0, 1, 1, 0.001, 0.1, 0.8, 1.88},
                {"6 1.0", 0, 1, 0, 1.0, 0.1, 0.8, 1.88},
                {"6 0.0000001", 0, 1, 0, 1e-7, 0.1, 0.8, 1.88},
                {"7 0.25", 0, 1, 0, 0.001, 0.25, 0.8, 1.88},
                {"8 0.6", 0, 1, 0, 0.001, 0.1, 0.6, 1.88},
                {"9 2.5", 0, 1, 0, 0.001, 0.1, 0.8, 2.5}};
  for (const Fall& f : faelle) {
    kfe::fe_globals_startwerte();
    EXPECT_EQ(sulm(f.zeile), 0) << f.zeile;
    EXPECT_EQ(FE_GLOBALS.FE_DRILLWEICH, f.drill) << f.zeile;
    EXPECT_EQ(FE_MODELL.FE_ISOLVER, f.solver) << f.zeile;
    EXPECT_EQ(FE_MODELL.FE_LASTFALL_MODUS, f.modus) << f.zeile;
    EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_GENAUIGKEIT, f.genau) << f.zeile;
    EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_LINIENLAST_ABSTAND, f.abstand) << f.zeile;
    EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_SCHEIBENDRUCK_FAKTOR, f.druck) << f.zeile;
    EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_GRUNDBEWEHRUNG, f.grund) << f.zeile;
    EXPECT_EQ(FE_MODELL.FE_MODELLART, -1) << f.zeile;
  }
}

// "DIN1045 7/1988", the first entry of the code menu, stores code 2 in the
// FE model and in the RC state.
TEST_F(FeSulm, BemessungsnormAuchImStbZustand) {
  STB_ZUSTAND.norm = 3;
  EXPECT_EQ(sulm("10 1"), 0);
  EXPECT_EQ(FE_MODELL.FE_NORM, 2);
  EXPECT_EQ(STB_ZUSTAND.norm, 2);
  EXPECT_EQ(sulm("10 4"), 0);
  EXPECT_EQ(FE_MODELL.FE_NORM, 4);
  EXPECT_EQ(STB_ZUSTAND.norm, 4);
  // Cancelled: both stay.
  dtest::zeile("10");
  dtest::antworten = {dtest::abbruch()};
  std::int64_t k = 23;
  EXPECT_EQ(SUBPLAT(k), 0);
  EXPECT_EQ(FE_MODELL.FE_NORM, 4);
}

// Out of the limits: 0 for the basic reinforcement and the tolerance are
// refused and asked again.
TEST_F(FeSulm, GrenzenWerdenGeprueft) {
  dtest::antworten = {dtest::text("1.5")};
  EXPECT_EQ(sulm("9 0"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Eingabe außerhalb der zul. Grenzen")));
  EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_GRUNDBEWEHRUNG, 1.5);
  dtest::antworten = {dtest::text("0.002")};
  EXPECT_EQ(sulm("6 0"), 0);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_GENAUIGKEIT, 0.002);
}

// "alles" with every answer the offered one leaves every setting and asks
// the model kind first; a cancel at the torsion menu keeps the model kind
// chosen; the next call preselects the entry chosen last.
TEST_F(FeSulm, AllesUndAbbruch) {
  FE_MODELL.FE_MODELLART = 0;
  FE_GLOBALS.FE_DRILLWEICH = 1;
  FE_MODELL.FE_ISOLVER = 2;
  const FE_GLOBALS_t g = FE_GLOBALS;
  const FE_MODELL_t m = FE_MODELL;
  // Menus take "" for the entry offered, prompts "\n" for the default.
  dtest::antworten = {dtest::text(""),   dtest::text(""),   dtest::text(""),   dtest::text(""),  dtest::text("\n"),
                      dtest::text("\n"), dtest::text("\n"), dtest::text("\n"), dtest::text("")};
  EXPECT_EQ(sulm("1"), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_TRUE(gezeigt("Was soll gerechnet werden?"));
  EXPECT_EQ(FE_GLOBALS.FE_DRILLWEICH, g.FE_DRILLWEICH);
  EXPECT_EQ(FE_MODELL.FE_ISOLVER, m.FE_ISOLVER);
  EXPECT_EQ(FE_MODELL.FE_LASTFALL_MODUS, m.FE_LASTFALL_MODUS);
  EXPECT_EQ(FE_MODELL.FE_NORM, m.FE_NORM);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 0);
  EXPECT_EQ(FE_GLOBALS.FE_GENAUIGKEIT, g.FE_GENAUIGKEIT);
  EXPECT_EQ(FE_GLOBALS.FE_LINIENLAST_ABSTAND, g.FE_LINIENLAST_ABSTAND);
  EXPECT_EQ(FE_GLOBALS.FE_SCHEIBENDRUCK_FAKTOR, g.FE_SCHEIBENDRUCK_FAKTOR);
  EXPECT_EQ(FE_GLOBALS.FE_GRUNDBEWEHRUNG, g.FE_GRUNDBEWEHRUNG);

  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(sulm("1 2"), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  EXPECT_EQ(FE_GLOBALS.FE_DRILLWEICH, 1);

  EXPECT_EQ(sulm("4 1"), 0);
  dtest::antworten = {dtest::text(""), dtest::text("")};  // entry 4 offered, then its menu
  EXPECT_EQ(sulm(""), 0);
  EXPECT_EQ(kfe::SULM_WAHL, 4);
  EXPECT_EQ(FE_MODELL.FE_ISOLVER, 1);
}

}  // namespace
