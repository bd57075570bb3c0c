// The mesh command typed in the running program: the macro rectangle meshed
// through "Netz addieren", saved with the plan and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeNetzAddierenImProgramm : public fetest::FeTest {};

// "3 4" typed after the command: no menu, the macro generator with h 0.5
// meshes (0,0), (2,0), (2,1), (0,1) into 4 x 2 quadrilaterals.
TEST_F(FeNetzAddierenImProgramm, MakrorechteckGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_netz_addieren");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-0.5, 2.5, -0.5, 1.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  // The picture of the meshed rectangle (looked at: 4 x 2 squares).
  const std::string bild = (fs::current_path() / "fe_netz_addieren.png").string();
  std::string skript;
  for (const std::string z :
       {"datei 1 P:\\BAU", "plles", "NETZ_ADDIEREN_PLATTE 3 4 0 0 2 0 2 1 0 1 ]", "@foto", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_netz_addieren", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const auto reihen = zeilen(310);
  ASSERT_EQ(reihen.size(), 8u);
  double flaeche = 0;
  for (std::size_t k = 0; k < reihen.size(); ++k) {
    ASSERT_EQ(FEDLES(reihen[k]), 0);
    const auto& a = FED_AKTUELL;
    ASSERT_EQ(a.form, 2);
    std::vector<std::pair<double, double>> e;
    for (std::size_t i = 1; i <= 4; ++i) e.emplace_back(a.x[i], a.y[i]);
    if (k == 0) {
      EXPECT_EQ(e, (std::vector<std::pair<double, double>>{{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}));
    }
    for (std::size_t i = 0; i < 4; ++i)
      flaeche += (e[i].first * e[(i + 1) % 4].second - e[(i + 1) % 4].first * e[i].second) / 2;
  }
  EXPECT_NEAR(flaeche, 2.0, 1e-12);
}

}  // namespace
