// The FE display and the debug pointers typed in the running program: the
// top reinforcement of a 2 × 2 plate written into its elements, the steel
// weight on the message line, the picture, and the pointers saved with the
// plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeAnzeigeImProgramm : public fetest::FeTest {};

TEST_F(FeAnzeigeImProgramm, BewehrungObenUndDebugZeiger) {
  const fs::path ordner = testhilfe::tmpdir("fe_anzeige");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-0.5, 2.5, -0.5, 2.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  // The required reinforcement as the read-back leaves it: as-x top 2.5,
  // 3, 4, 5.5 and as-y top 1 cm²/m.
  const double asx[4] = {2.5, 3.0, 4.0, 5.5};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double x = i, y = j;
      ecken({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
      auto& d = FED_AKTUELL.daten;
      d[15] = asx[2 * i + j];
      d[17] = 1.0;
      std::int64_t n = 0;
      ASSERT_EQ(FEDEIN(n), 0);
    }
  const std::size_t kanten_vorher = zeilen(kdb::TYP_KANTE).size();
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0"};
  // The picture of the top reinforcement (looked at: two numbers in each
  // element along its reinforcement directions, the whole steel weight line
  // on the message line of a window wide enough for it).
  const std::string bild = (fs::current_path() / "fe_anzeige_as_oben.png").string();
  std::string skript = "groesse 1000 700\n";
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "FE_DARSTELLUNG 4 5", "@foto", "PEDEBUG", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_anzeige", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  // (2.5 + 3 + 4 + 5.5 + 4 · 1) · 1 m² · 0.785 = 14.9 kg.
  bool gewicht = false;
  for (const auto& z : l.protokoll)
    gewicht = gewicht || z.find(": min.asx = 0.00  min.asy = 0.00, Differenzbewehrung (cm²/m), 14.9 kg "
                                "Stahlgewicht (optimal)") != std::string::npos;
  EXPECT_TRUE(gewicht) << winkalmo::protokoll_ende(l, 400);

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(FE_GLOBALS.netz_darstellung, 105);
  // One pointer of seven edges at each element's centroid, tip first.
  const auto kanten = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(kanten.size(), kanten_vorher + 28u);
  const std::pair<double, double> soll[4] = {{0.5, 0.5}, {0.5, 1.5}, {1.5, 0.5}, {1.5, 1.5}};
  for (std::size_t k = 0; k < 4; ++k) {
    const std::int64_t p = E_FELD.I(kanten[kanten_vorher + 7 * k], 7);
    EXPECT_NEAR(P_FELD.X(p), soll[k].first, 1e-9) << k;
    EXPECT_NEAR(P_FELD.Y(p), soll[k].second, 1e-9) << k;
  }
}

}  // namespace
