// Masonry values after DIN 1053-100 and DIN 1053-1 against the codes'
// tables, the fallbacks of codes out of range, and the two value menus typed.
#include <gtest/gtest.h>

#include <string>

#include "modules/mauerwerk_werte.h"
#include "tests/modules/modultest.h"

namespace {

struct Zelle {
  I8 sf, mg;
  double wert;
};

TEST(Mauerwerkswerte, BasicCompressiveStressOfDin1053Part1) {
  // Tab. 4a, the classes 28-60 of MG III / IIIa, and the empty cells taking
  // the next weaker mortar; rows' fallbacks and mortar codes out of range.
  for (const Zelle& z : {Zelle{6, 1, 0.5}, Zelle{8, 1, 0.6}, Zelle{36, 2, 0.5}, Zelle{20, 3, 1.9},
                         Zelle{28, 4, 3.0}, Zelle{36, 5, 4.0}, Zelle{60, 4, 4.5}, Zelle{48, 5, 4.5},
                         Zelle{60, 5, 5.0}, Zelle{4, 5, 0.9}, Zelle{2, 4, 0.5}, Zelle{2, 5, 0.5},
                         Zelle{8, 5, 1.4}, Zelle{12, 5, 1.9}, Zelle{28, 8, 3.7}, Zelle{5, 4, 0.9},
                         Zelle{12, 0, 0.0}, Zelle{12, 9, 0.0}}) {
    double s = -1;
    DIN1053_SIG0(z.sf, z.mg, s);
    EXPECT_DOUBLE_EQ(s, z.wert) << z.sf << " " << z.mg;
  }
}

TEST(Mauerwerkswerte, CharacteristicStrengthOfDin1053Part100) {
  for (const Zelle& z : {Zelle{28, 1, 0.9}, Zelle{36, 4, 11.0}, Zelle{12, 2, 3.7}, Zelle{4, 5, 2.8},
                         Zelle{2, 4, 1.5}, Zelle{2, 5, 1.5}, Zelle{12, 5, 6.0}, Zelle{60, 5, 15.5},
                         Zelle{5, 3, 1.5}, Zelle{12, 0, 0.0}}) {
    double f = -1;
    MW_GET_FK(z.sf, z.mg, f);
    EXPECT_DOUBLE_EQ(f, z.wert) << z.sf << " " << z.mg;
  }
}

TEST(Mauerwerkswerte, DesignShearAndTensileStrengths) {
  double w = 0;
  MW_GET_FVK0(0, 5, w);
  EXPECT_DOUBLE_EQ(w, 0.13);
  MW_CALC_FD(0, 12, 2, 1.0, w);
  EXPECT_DOUBLE_EQ(w, 0.85 * 3.7 / 1.5);
  MW_CALC_FD(0, 20, 2, 1.25, w);
  EXPECT_NEAR(w, 2.267, 5e-4);
  MW_GET_GAMMA_MATERIAL(1, 0.0, w);
  EXPECT_DOUBLE_EQ(w, 99.99);
  // 12, MG II, solid, mortared, sigma 1.0: exact 0.379, simplified 0.240.
  double fd = 0;
  MW_CALC_FD(0, 12, 2, 1.0, fd);
  MW_CALC_FVK_SCHUB(0, 0, 1, 3, 12, 2, 1, 1.0, fd, w);
  EXPECT_NEAR(w, 0.379, 5e-4);
  MW_CALC_FVK_SCHUB(0, 1, 1, 3, 12, 2, 1, -1.0, fd, w);
  EXPECT_NEAR(w, 0.240, 1e-12);
  // Exact: never above f_d - sigma, never below 0 through it.
  MW_CALC_FVK_SCHUB(0, 0, 1, 3, 12, 2, 1, 3.0, fd, w);
  EXPECT_DOUBLE_EQ(w, 0.0);
  // A plate ignores method, f_d and stone kind.
  MW_CALC_FVK_SCHUB(1, 0, 1, 1, 12, 2, 1, 1.0, 0.0, w);
  EXPECT_DOUBLE_EQ(w, 0.08 + 0.6);
  MW_CALC_FX2(1, 12, 2, 2, 1, 1.0, w);
  EXPECT_DOUBLE_EQ(w, 0.20);
  MW_CALC_FX2(0, 12, 2, 3, 1, 0.1, w);
  EXPECT_DOUBLE_EQ(w, 0.4 * 0.08 + 0.024);
}

TEST(Mauerwerkswerte, AllowableStressesOfDin1053Part1) {
  double w = 0;
  DIN1053_ZULTAU(12, 2, 0, 2, 0.5, w);
  EXPECT_NEAR(w, 0.12, 1e-12);
  DIN1053_ZULTAU(20, 4, 1, 3, 1.5, w);
  EXPECT_NEAR(w, 0.28, 1e-12);
  DIN1053_ZULSIGZ(4, 4, 1, 1.0, w);
  EXPECT_DOUBLE_EQ(w, 0.02);
  DIN1053_MAXSIGZ(24, w);
  EXPECT_DOUBLE_EQ(w, 0.01);
  DIN1053_MAXSIGZ(36, w);
  EXPECT_DOUBLE_EQ(w, 0.20);
  double m = -5.0;
  DIN1053_BETAR(m, w);
  EXPECT_DOUBLE_EQ(m, 5.0);
  EXPECT_DOUBLE_EQ(w, 4.3);
  m = 5.005;
  DIN1053_BETAR(m, w);
  EXPECT_DOUBLE_EQ(w, 4.3);
  m = 4.0;
  DIN1053_BETAR(m, w);
  EXPECT_DOUBLE_EQ(w, 1.3);
  char t[16];
  DIN1053_SFTEXT(12, 3, t, 16);
  EXPECT_EQ(std::string(t, 16), "SFK 12 / IIa    ");
  DIN1053_SFTEXT(12, 1, t, 8);
  EXPECT_EQ(std::string(t, 8), "SFK 12 /");
  DIN1053_GET_TEXT_MG(9, t, 8);
  EXPECT_EQ(std::string(t, 8), "MG I    ");
}

class Wertemenues : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    kmodul::mauerwerk_zuruecksetzen();
  }
  void TearDown() override {
    kmodul::mauerwerk_zuruecksetzen();
    ModulTest::TearDown();
  }
};

TEST_F(Wertemenues, ValuesOnTheMessageLine) {
  // f_k of class 12 (entry 5) with MG II (entry 2).
  dtest::antworten = {dtest::text("2"), dtest::text("5"), dtest::text("2")};
  EXPECT_EQ(ST_HILFSPROG_DIN1053_100(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("charakt. Druckfestigkeit f,k = 3.700 MN/m²")));
  // zul tau: class 20, MG III, solid, mortared, 1.5.
  dtest::antworten = {dtest::text("2"), dtest::text("6"), dtest::text("4"), dtest::text("3"), dtest::text("2"),
                      dtest::text("1.5")};
  EXPECT_EQ(ST_HILFSPROG_DIN1053(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("zul. Schubspannung zul_tau =  0.280 MN/m²")));
  // Sigma_0 of class 28, MG III.
  dtest::antworten = {dtest::text("1"), dtest::text("7"), dtest::text("4")};
  EXPECT_EQ(ST_HILFSPROG_DIN1053(), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Grundwert der zul. Druckspannung sig0 = 3.000 MN/m²")));
  // A cancel ends the menu silently.
  dtest::geschrieben.clear();
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(ST_HILFSPROG_DIN1053(), 0);
}

}  // namespace
