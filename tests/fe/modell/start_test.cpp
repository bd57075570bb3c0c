// FE start-up and plan hooks: the presets of beams, supports and loads, the
// base name of a plan's FE files and the reopening of its results after a
// plan has been read.
#include "fe/modell/start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/balken.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
std::vector<std::string> g_start_boxen;
std::vector<std::string> g_start_geoeffnet;
int g_start_ergebnis = 0;

struct FeStart : ::testing::Test {
  dtest::Umgebung u;
  fs::path ordner;
  void SetUp() override {
    kfe::fe_globals_startwerte();
    FEB_DATENSATZ = {};
    g_start_boxen.clear();
    g_start_geoeffnet.clear();
    kshell::meldung_haken = [](int, const std::string& t) { g_start_boxen.push_back(t); };
    ordner = fs::path(testhilfe::prozessordner()) / "fe_start";
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    kbase::set_drive_root('P', ordner.string());
    PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
    kdb::plan_name_setzen("EG");
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::AUSWERTUNG = {};
    kfe::fe_globals_startwerte();
    kdb::plan_name_setzen("");
    PROJEKTPFADE.projektdatei.clear();
  }
  void slm(const std::string& name) { std::ofstream(ordner / name) << "x\n"; }
};

}  // namespace

// Beam presets after start-up, under the current code and the old one; the
// working copy has its section values and a shear modulus.
TEST_F(FeStart, BalkenVorgaben) {
  for (const std::int64_t norm : {3, 1}) {
    SCOPED_TRACE(norm);
    FE_MODELL.FE_NORM = norm;
    FE_GLOBALS.balken_bw = 9.0;
    FEB_DATENSATZ = {};
    PB_INIT();
    const auto& g = FE_GLOBALS;
    EXPECT_EQ(g.balken_bw, 0.30);
    EXPECT_EQ(g.balken_beton, norm == 1 ? 2 : 4);
    EXPECT_GT(g.balken_emodul, 0.0);
    EXPECT_DOUBLE_EQ(g.balken_gmodul, g.balken_emodul * 0.5 / 1.2);
    EXPECT_EQ(g.balken_darstellung, 1);
    const auto& d = FEB_DATENSATZ;
    EXPECT_EQ(d[kfe::B_E], g.balken_emodul);
    EXPECT_DOUBLE_EQ(d[kfe::B_G], g.balken_emodul * 0.5 / 1.2);
    EXPECT_NEAR(d[kfe::B_A], 0.32, 1e-12);
    EXPECT_EQ(d.code(kfe::B_BETON), norm == 1 ? 2 : 4);
  }
}

TEST_F(FeStart, LagerUndLastVorgaben) {
  auto& g = FE_GLOBALS;
  g.lager_verschiebung = 7, g.lager_drehung_x = 7, g.zf_lager = 3;
  FEL_AKTUELL.p1 = 5;
  g.zf_lasten = 2, g.FE_LASTSCHRAFFUR = 1;
  PL_INIT();
  PP_INIT();
  EXPECT_EQ(g.lager_verschiebung, 2);
  EXPECT_EQ(g.lager_drehung_x, 1);
  EXPECT_EQ(g.lager_drehung_y, 1);
  EXPECT_EQ(FEL_AKTUELL.p1, 0);
  EXPECT_EQ(g.zf_lager, 1.0);
  EXPECT_EQ(g.zf_lasten, 1.0);
  EXPECT_EQ(g.FE_LASTSCHRAFFUR, 0);
}

// The base name: the project extension (exactly ".P64") cut, "%" and the
// plan name, whose slashes cannot lead out of the project folder.
TEST_F(FeStart, Basisname) {
  struct Fall {
    const char* projekt;
    const char* plan;
    const char* basis;
  } faelle[] = {
      {"P:\\BAU.P64", "EG", "P:\\BAU%EG"},
      {"P:\\BAU.p64", "EG", "P:\\BAU.p64%EG"},
      {"P:\\BAU", "DECKE 1", "P:\\BAU%DECKE 1"},
      {"P:\\BAU.P64", "..\\..\\X", "P:\\BAU%.._.._X"},
      {"P:\\BAU.P64", "A/B", "P:\\BAU%A_B"},
  };
  for (const Fall& f : faelle) {
    PROJEKTPFADE.projektdatei = f.projekt;
    kdb::plan_name_setzen(f.plan);
    EXPECT_EQ(kfe::fe_basisname(), f.basis);
  }
}

// After reading a plan: no solver input, nothing happens; an input without
// the solver's model (never calculated: a calculation refused or failed
// after the input was written) is said as not calculated, nothing opened,
// no box; input and model there, the evaluation opens them; when it cannot
// (or no evaluation is built), the box names the input, result 1. A plan
// name with a slash looks in the project folder.
TEST_F(FeStart, ErgebnisseNachDemLesen) {
  EXPECT_EQ(READ_GLOBALFEDATA(), 0);
  EXPECT_TRUE(g_start_boxen.empty());
  slm("BAU%EG.slm");
  kfe::AUSWERTUNG.ausw_oeffnen = [](std::string_view b) {
    g_start_geoeffnet.emplace_back(b);
    return 1;
  };
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(READ_GLOBALFEDATA(), 0);
  EXPECT_TRUE(g_start_boxen.empty());
  EXPECT_TRUE(g_start_geoeffnet.empty());
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())),
            "Der Plan ist noch nicht berechnet (keine Ergebnisse zu P:\\BAU%EG.slm)");
  kfe::AUSWERTUNG = {};
  slm("BAU%EG.sul");
  EXPECT_EQ(READ_GLOBALFEDATA(), 1);
  ASSERT_EQ(g_start_boxen.size(), 1u);
  EXPECT_EQ(g_start_boxen[0], "Es trat ein Fehler beim Einlesen von AusWERT auf.");
  kfe::AUSWERTUNG.ausw_oeffnen = [](std::string_view b) {
    g_start_geoeffnet.emplace_back(b);
    return g_start_ergebnis;
  };
  g_start_boxen.clear();
  g_start_ergebnis = 0;
  EXPECT_EQ(READ_GLOBALFEDATA(), 0);
  EXPECT_EQ(g_start_geoeffnet, std::vector<std::string>{"P:\\BAU%EG"});
  EXPECT_TRUE(g_start_boxen.empty());
  g_start_ergebnis = 1;
  EXPECT_EQ(READ_GLOBALFEDATA(), 1);
  ASSERT_EQ(g_start_boxen.size(), 1u);
  EXPECT_EQ(g_start_boxen[0], kbase::L1("Fehler beim Einlesen der Datei P:\\BAU%EG.slm\nLöschen Sie die Datei"));
  g_start_geoeffnet.clear();
  kdb::plan_name_setzen("A/B");
  slm("BAU%A_B.slm");
  slm("BAU%A_B.sul");
  g_start_ergebnis = 0;
  EXPECT_EQ(READ_GLOBALFEDATA(), 0);
  EXPECT_EQ(g_start_geoeffnet, std::vector<std::string>{"P:\\BAU%A_B"});
}

// Start-up writes the solver's tape file into the user's FE folder when it
// is missing and leaves one that is there; the FE globals get their start
// values (model kind undefined, code 3).
TEST_F(FeStart, BandDateiBeimStart) {
  std::string alt;
  if (const char* a = std::getenv("XDG_DATA_HOME")) alt = a;
  setenv("XDG_DATA_HOME", (ordner / "daten").c_str(), 1);
  FE_MODELL.FE_MODELLART = 0;
  FE_MODELL.FE_NORM = 1;
  EXPECT_EQ(PE_INIT(), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, -1);
  EXPECT_EQ(FE_MODELL.FE_NORM, 3);
  const fs::path band = ordner / "daten" / "winkalmo64" / "fem" / "sulmtap.def";
  std::string text;
  {
    std::ifstream f(band);
    std::stringstream s;
    s << f.rdbuf();
    text = s.str();
  }
  EXPECT_NE(text.find("\n 20000000    ; L"), std::string::npos) << text;
  std::ofstream(band) << "eigen\n";
  EXPECT_EQ(PE_INIT(), 0);
  std::ifstream f(band);
  std::getline(f, text);
  EXPECT_EQ(text, "eigen");
  if (alt.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", alt.c_str(), 1);
}
