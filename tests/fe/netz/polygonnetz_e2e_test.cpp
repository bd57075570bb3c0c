// The general polygon typed in the running program: an L outline meshed
// through "Netz addieren", "Polygon generieren", "Allgemeines Polygon",
// saved with the plan and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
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

class FeAllgemeinesPolygonImProgramm : public fetest::FeTest {};

// "3 6" after the command: the general polygon, six points, the input
// ended, Bremer smoothing; h 0.5 with quadrilaterals and merging (the
// presets). Then "Polygonparameter" set to triangles without merging and a
// quadrilateral outline meshed on the L's right side, taking over its
// nodes there. The picture looked at: the L paved with squares, the
// triangles beside it meeting them node to node, nothing outside.
TEST_F(FeAllgemeinesPolygonImProgramm, LUmrissGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_allg_poly");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-0.5, 6.5, -0.5, 4.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  const std::string bild = (fs::current_path() / "fe_allg_poly.png").string();
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "NETZ_ADDIEREN_PLATTE 3 6 0 0 4 0 4 2 2 2 2 4 0 4 ] 2",
                              "NETZ_ADDIEREN_PLATTE 3 7 2", "NETZ_ADDIEREN_PLATTE 3 7 4",
                              "NETZ_ADDIEREN_PLATTE 3 6 4 0 6 0.5 5.5 3 4 2 ] 2", "@foto", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_allg_poly", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const auto reihen = zeilen(310);
  ASSERT_GT(reihen.size(), 30u);
  std::vector<fetest::Ecken> netz;
  std::map<std::pair<std::int64_t, std::int64_t>, int> seiten;
  double flaeche = 0;
  for (auto r : reihen) {
    ASSERT_EQ(FEDLES(r), 0);
    const auto& a = FED_AKTUELL;
    fetest::Ecken e;
    const std::size_t m = a.form == 2 ? 4u : 3u;
    for (std::size_t i = 1; i <= m; ++i) {
      e.emplace_back(a.x[i], a.y[i]);
      const std::int64_t p = a.p[i], q = a.p[i == m ? 1 : i + 1];
      ++seiten[{std::min(p, q), std::max(p, q)}];
    }
    double f = 0;
    for (std::size_t i = 0; i < e.size(); ++i)
      f += (e[i].first * e[(i + 1) % e.size()].second - e[(i + 1) % e.size()].first * e[i].second) / 2;
    EXPECT_GT(f, 0.0);
    flaeche += f;
    netz.push_back(e);
  }
  // 12 for the L, 4.125 for the outline beside it.
  EXPECT_NEAR(flaeche, 16.125, 1e-9);
  const auto [diff, ueber] =
      fetest::shapely({{0, 0}, {4, 0}, {6, 0.5}, {5.5, 3}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, netz);
  EXPECT_LT(diff, 1e-9);
  EXPECT_LT(ueber, 1e-9);
  // The shared side is no boundary: its four segments lie in two elements.
  int geteilt = 0;
  for (const auto& [s, n] : seiten)
    if (P_FELD.X(s.first) == 4.0 && P_FELD.X(s.second) == 4.0) geteilt += n == 2 ? 1 : 0;
  EXPECT_EQ(geteilt, 4);
}

}  // namespace
