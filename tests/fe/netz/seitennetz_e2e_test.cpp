// Side-length mesh, column head and a heavy vehicle typed in the running
// program, saved with the plan and read back; the picture of the three.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeSeitennetzImProgramm : public fetest::FeTest {};

TEST_F(FeSeitennetzImProgramm, NetzStuetzenkopfUndSlw) {
  const fs::path ordner = testhilfe::tmpdir("fe_seitennetz");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1.0, 9.0, -1.0, 8.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  // The points the grid catches: the corners of a 3 × 2 m slab and the
  // middle of its long sides.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {3.0, 0.0}, {1.5, 0.0}, {0.0, 2.0}, {3.0, 2.0}}) {
    std::int64_t e = 0, p = 0;
    ASSERT_EQ(MARKE(e, p, x, y), 0);
  }
  const auto kanten = zeilen(20).size();
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  // Looked at: the 3 × 2 m slab in 6 × 4 squares, the column head's four
  // quarters turned by 30° at (4.5, 1), and the vehicle's six wheel loads
  // inside its turned outline around (5, 5).
  const std::string bild = (fs::current_path() / "fe_seitennetz.png").string();
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "NETZ_SEITENL_PLATTE 0 0 3 0 1.5 0 ] 0 0 0 2 ]",
                              "STUETZENKOPF 4.5 1 0.4 0.3 30 0.5", "SONDERLASTEN 1 2 1.2 1 30 5 5 ]", "@foto",
                              "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_seitennetz", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const auto netz = zeilen(310);
  ASSERT_EQ(netz.size(), 28u);
  double flaeche = 0, hx = 0;
  for (std::size_t k = 0; k < netz.size(); ++k) {
    ASSERT_EQ(FEDLES(netz[k]), 0);
    const auto& a = FED_AKTUELL;
    ASSERT_EQ(a.form, 2);
    double f = 0;
    for (std::size_t i = 1; i <= 4; ++i) f += a.x[i] * a.y[i % 4 + 1] - a.x[i % 4 + 1] * a.y[i];
    flaeche += f / 2;
    // The grid has the presets' thickness, the column head its own.
    if (k == 0) hx = a.daten[kfe::D_HX];
    EXPECT_EQ(a.daten[kfe::D_HX], k < 24 ? hx : 0.5) << k;
  }
  EXPECT_NE(hx, 0.5);
  EXPECT_NEAR(flaeche, 6.0 + 0.4 * 0.3, 1e-12);
  const auto lasten = zeilen(330);
  ASSERT_EQ(lasten.size(), 6u);
  ASSERT_EQ(FEPLES(lasten[5]), 0);
  EXPECT_NEAR(FEP_AKTUELL.x[1], 5.7990, 5e-5);
  EXPECT_NEAR(FEP_AKTUELL.y[1], 6.6160, 5e-5);
  EXPECT_NEAR(FEP_AKTUELL.wert1, 120.0, 1e-12);
  EXPECT_EQ(zeilen(20).size(), kanten + 4);
}

}  // namespace
