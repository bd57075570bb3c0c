// The plate outline typed in the running program on a meshed rectangle: the
// twelve outer sides of 4 x 2 quadrilaterals on layer 1000, saved with the
// plan; the picture is looked at by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeUmrissImProgramm : public fetest::FeTest {};

TEST_F(FeUmrissImProgramm, RechteckGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_umriss");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-0.5, 2.5, -0.5, 1.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  // Looked at: the rectangle's outline in colour 961 over the mesh.
  const std::string bild = (fs::current_path() / "fe_umriss.png").string();
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "NETZ_ADDIEREN_PLATTE 3 4 0 0 2 0 2 1 0 1 ]", "PE_UMRISS",
                              "@foto", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_umriss", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  ASSERT_EQ(zeilen(310).size(), 8u);
  double laenge = 0;
  int n = 0;
  for (const auto r : zeilen(20)) {
    if (E_FELD.I(r, 6) != 1000) continue;
    ++n;
    const auto a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    laenge += std::hypot(P_FELD.X(a) - P_FELD.X(b), P_FELD.Y(a) - P_FELD.Y(b));
  }
  EXPECT_EQ(n, 12);
  EXPECT_NEAR(laenge, 6.0, 1e-12);
}

}  // namespace
