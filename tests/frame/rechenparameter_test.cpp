// Frame command 17 and the start-up values of the calculation parameters:
// typed and prompted answers, the plan header words they live in, and the
// hand-over of the partial factors to the combination rules.
#include "frame/rechenparameter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/plankopf.h"
#include "core/system/befehlstabelle.h"
#include "frame/kombinationen.h"
#include "frame/rechenkern_anmelden.h"
#include "plans/projekt.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/testordner.h"

namespace {

struct Rechenparameter : ::testing::Test {
  dtest::Umgebung u;
  kdb::plan_services psvc_alt = kdb::psvc;
  void SetUp() override {
    kdb::kopf_bindungen_zuruecksetzen();
    krahmen::rechenkern_anmelden();
    krahmen::parameter_menues_zuruecksetzen();
    RA_INIT();
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    kbase::set_drive_root('P', testhilfe::tmpdir("rechenparameter").string());  // the protocol's folder
    kdb::plan_name_setzen("RAHMEN");
  }
  void TearDown() override {
    kdb::psvc = psvc_alt;
    kdb::kopf_bindungen_zuruecksetzen();
    PROJEKTPFADE.projektdatei.clear();
    kbase::set_drive_root('P', "");
    kdb::plan_name_setzen("");
  }
  static int befehl(const std::string& zeile) {
    dtest::zeile(zeile);
    return BEFEHLSGRUPPEN.befehl[30][17]();
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(Rechenparameter, Startwerte) {
  const auto& p = RA_PARAMETER;
  EXPECT_EQ(p.THEORIE_ORDNUNG, 1);
  EXPECT_EQ(p.GAMMA_G_SUP[0], 1.35);
  EXPECT_EQ(p.GAMMA_G_INF[2], 0.9);
  EXPECT_EQ(p.GAMMA_Q[1], 1.0);
  EXPECT_EQ(p.KDEF[3], 2.0);
  EXPECT_EQ(p.BRANDSEITEN, 4);
  EXPECT_EQ(RA_AUSW_ZUSTAND.TEXT_X, -1e-30);
  EXPECT_EQ(LFK_ZUSTAND.tab_sup[2], 1.1);
  EXPECT_EQ(LFK_ZUSTAND.modus, 1);
  EXPECT_EQ(LFK_ZUSTAND.norm, 3);
  // The header words hold the variables.
  EXPECT_EQ(kdb::kopf_wert_r8(277), 1.35);
  EXPECT_EQ(kdb::kopf_wert_i8(398), 1);
  EXPECT_EQ(kdb::kopf_wert_r8(351), 1.0);
  EXPECT_EQ(kdb::kopf_wert_i8(436), 1);
}

// Typed factors of the ultimate limit state: words 276 to 278, handed to the
// combination rules; a header unpacked (plan read, undo) brings them back.
TEST_F(Rechenparameter, SicherheitsfaktorenImPlankopf) {
  ASSERT_EQ(befehl("1 1 1.1 1.4 1.6"), 0);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_INF[0], 1.1);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_SUP[0], 1.4);
  EXPECT_EQ(RA_PARAMETER.GAMMA_Q[0], 1.6);
  EXPECT_EQ(LFK_ZUSTAND.tab_sup[0], 1.4);
  PLANKOPF_PACKEN(0);
  EXPECT_EQ(PLANKOPF.r8(276), 1.1);
  EXPECT_EQ(PLANKOPF.r8(277), 1.4);
  EXPECT_EQ(PLANKOPF.r8(278), 1.6);
  RA_INIT();
  EXPECT_EQ(LFK_ZUSTAND.tab_sup[0], 1.35);
  PLANKOPF.zeilen = 512;
  PLANKOPF.datenversion = kdb::kProgrammVersion;
  PLANKOPF_ENTPACKEN(0);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_SUP[0], 1.4);
  EXPECT_EQ(LFK_ZUSTAND.tab_sup[0], 1.4);
  EXPECT_EQ(LFK_ZUSTAND.grenzzustand, 1);
  // The next combination file carries them.
  const auto ordner = std::filesystem::temp_directory_path() / ("ra_param_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  LFK_ZUSTAND.teilmengen_datei = (ordner / "rahmen_lfk1.erg").string();
  LFK_ZUSTAND.kombi_datei = (ordner / "rahmen_lfk2.erg").string();
  const std::int64_t lf[40] = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
  ASSERT_EQ(LFK_GET_KOMBINATIONEN(2, 1, 1, 20, 2, lf), 0);
  std::ifstream f(LFK_ZUSTAND.kombi_datei);
  std::string zeile;
  std::getline(f, zeile);
  EXPECT_EQ(zeile, "    2  1.40 1.00    1  1.60 0.70    2 ");
  std::filesystem::remove_all(ordner);
}

// 0.8 lies below the factors' range: refused with the prompt's message and
// asked again.
TEST_F(Rechenparameter, GammaAusserhalbNochmalGefragt) {
  dtest::antworten = {dtest::text("1.1"), dtest::text("1.4"), dtest::text("1.6")};
  ASSERT_EQ(befehl("1 2 0.8"), 0);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_INF[1], 1.1);
  EXPECT_EQ(RA_PARAMETER.GAMMA_Q[1], 1.6);
  EXPECT_EQ(LFK_ZUSTAND.tab_inf[1], 1.1);
  EXPECT_TRUE(gezeigt("Eingabe au"));
  // A cancel keeps what was entered before it, and the command is done.
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl("1 3 1.05"), 0);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_INF[2], 1.05);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_SUP[2], 1.1);
}

TEST_F(Rechenparameter, SteifigkeitsIterationUndRechenmodus) {
  auto& p = RA_PARAMETER;
  ASSERT_EQ(befehl("2 9 1 3 2"), 0);
  EXPECT_EQ(p.ITERATIONSVERFAHREN, 0);
  EXPECT_EQ(p.STEIF_ITERATIONEN, 3);
  EXPECT_EQ(p.THEORIE_ORDNUNG, 2);
  EXPECT_EQ(p.BERECHNUNGSART, 2);
  EXPECT_EQ(kdb::kopf_wert_i8(402), 3);
  EXPECT_EQ(kdb::kopf_wert_i8(398), 2);
  ASSERT_EQ(befehl("5 1"), 0);
  EXPECT_EQ(p.THEORIE_ORDNUNG, 1);
  EXPECT_EQ(p.STEIF_ITERATIONEN, 0);
  // The blank third entry of the iteration method stores 2.
  ASSERT_EQ(befehl("2 9 3 0 1"), 0);
  EXPECT_EQ(p.ITERATIONSVERFAHREN, 2);
  EXPECT_EQ(p.THEORIE_ORDNUNG, 1);
}

TEST_F(Rechenparameter, HolzStahlStahlbeton) {
  auto& p = RA_PARAMETER;
  // No fire design: neither duration nor exposure asked, both kept.
  ASSERT_EQ(befehl("3 4 1"), 0);
  EXPECT_EQ(p.BRAND, 0);
  EXPECT_EQ(p.BRANDDAUER, 30.0);
  ASSERT_EQ(befehl("3 4 2 90 2"), 0);
  EXPECT_EQ(p.BRAND, 1);
  EXPECT_EQ(p.BRANDDAUER, 90.0);
  EXPECT_EQ(p.BRANDSEITEN, 2);
  ASSERT_EQ(befehl("3 1 0.7 0.9 1.9"), 0);
  EXPECT_EQ(p.KDEF[1], 0.7);
  EXPECT_EQ(kdb::kopf_wert_r8(293), 1.9);
  // Steel: the two "----" entries ask nothing.
  ASSERT_EQ(befehl("4 1"), 0);
  ASSERT_EQ(befehl("4 3 2.5"), 0);
  EXPECT_EQ(p.LASTBREITE, 2.5);
  EXPECT_EQ(kdb::kopf_wert_r8(351), 2.5);
  // Creep and shrinkage.
  ASSERT_EQ(befehl("2 6 2 2.0 0.8 2 -0.4"), 0);
  EXPECT_EQ(p.KRIECHEN, 1);
  EXPECT_EQ(p.KRIECHBEIWERT, 2.0);
  EXPECT_EQ(p.RELAXATION, 0.8);
  EXPECT_EQ(p.SCHWINDEN, 1);
  EXPECT_EQ(p.SCHWINDMASS, -0.4);
  ASSERT_EQ(befehl("2 7 3"), 0);
  EXPECT_EQ(kdb::kopf_wert_i8(282), 3);
}

TEST_F(Rechenparameter, OhnePlanAbgewiesen) {
  kdb::plan_name_setzen("");
  EXPECT_EQ(befehl("1 1 1.1 1.4 1.6"), 1);
  EXPECT_EQ(RA_PARAMETER.GAMMA_G_INF[0], 1.0);
}
