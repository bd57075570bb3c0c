// What the calculation modules enter at start: the modules this version does
// not hold answer with their message and 1 and leave the plan alone; the
// exposure classes come from the installed text table; the printer hook
// sends nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/base/recfile.h"
#include "core/system/befehlstabelle.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "modules/anmelden.h"
#include "modules/modulrahmen.h"
#include "tests/modules/modultest.h"

namespace {

class Anmelden : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    kmodul::anmelden();
  }
  void TearDown() override {
    kdialog::texte_leeren();
    kmodul::EXPO = {};
    ModulTest::TearDown();
  }
};

TEST_F(Anmelden, ModulesNotHeldSayItGiveOneAndChangeNothing) {
  struct Fall {
    int nummer;
    const char* modul;
  };
  const std::int64_t vorher = E_FELD.anzahl;
  for (const Fall& f : {Fall{3, "Einzelfundament"}, Fall{4, "Stütze"}, Fall{5, "Durchstanzen"},
                        Fall{12, "Stahlbetonwand"}, Fall{16, "Streifenfundament"}, Fall{18, "Sturz"},
                        Fall{19, "Durchlaufträger"}}) {
    dtest::geschrieben.clear();
    ASSERT_NE(BEFEHLSGRUPPEN.befehl[20][f.nummer], nullptr) << f.nummer;
    EXPECT_EQ(BEFEHLSGRUPPEN.befehl[20][f.nummer](), 1) << f.nummer;
    EXPECT_TRUE(gezeigt(kbase::L1(std::string(f.modul) + " ist in dieser Version nicht verfügbar"))) << f.modul;
  }
  EXPECT_EQ(E_FELD.anzahl, vorher);
}

TEST_F(Anmelden, SoilPressureIsRefusedWithItsMessage) {
  double sigma = 7.0;
  ASSERT_NE(kstb::MODULE.gb_zulsigma, nullptr);
  EXPECT_EQ(kstb::MODULE.gb_zulsigma(1, 1, 0.1, 9999.0, 1.0, 1.0, 1.0, sigma), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("zul. Bodenpressung: Tabelle nicht verfügbar")));
}

TEST_F(Anmelden, ExposureClassesComeFromTheInstalledTextTable) {
  // Without the text table the classes stay blank and are not offered.
  ST_VORBELEGEN();
  std::string c, w, b;
  EXPECT_FALSE(kstb::MODULE.expo(2, 1, c, w, b));
  ASSERT_EQ(kdialog::texte_datei_lesen(std::string(KALMO_TEST_DATA) + "/../installation/TEXTE.CAD"), 0);
  ST_VORBELEGEN();
  struct Fall {
    int art, i;
    const char* code;
    const char* wahl;
  };
  for (const Fall& f : {Fall{2, 1, "X0", "X0_kein_Angriffsrisiko"}, Fall{2, 2, "XC1", "XC1_trocken_oder_ständig_nass"},
                        Fall{2, 11, "XS3", nullptr}, Fall{1, 1, "XF1", nullptr}, Fall{1, 10, "XM3", nullptr}}) {
    ASSERT_TRUE(kstb::MODULE.expo(f.art, f.i, c, w, b)) << f.code;
    EXPECT_EQ(c, kbase::pad(f.code, 5));
    EXPECT_EQ(w.size(), 80u);
    EXPECT_EQ(b.size(), 90u);
    if (f.wahl) {
      EXPECT_EQ(kbase::trim_right(w), kbase::L1(f.wahl));
    }
    EXPECT_FALSE(kbase::trim_right(b).empty());
  }
  EXPECT_FALSE(kstb::MODULE.expo(1, 11, c, w, b));
  EXPECT_FALSE(kstb::MODULE.expo(2, 12, c, w, b));
}

TEST_F(Anmelden, PrinterHookLeavesTheUnitAlone) {
  ASSERT_EQ(kbase::db_print_services.druck_leer, &DRUCK_LEER);
  std::int64_t u = 17;
  DRUCK_LEER(u);
  EXPECT_EQ(u, 17);
}

}  // namespace
