// Plate and beam presets, solver settings, a change of selected loads, the
// layered-plate commands on a mesh without layered rows and a split
// with its neighbour typed in the running program, saved with the plan and
// read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

class FePlatteImProgramm : public fetest::FeTest {};

// Looked at: fe_teilen.png shows the two rectangles split into six
// triangles meeting at the middle of their common side, and the three load
// symbols.
TEST_F(FePlatteImProgramm, VorbelegenEinstellenAendernTeilen) {
  const fs::path ordner = testhilfe::tmpdir("fe_platte");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-0.5, 4.5, -1.5, 2.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  element({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  element({{2, 0}, {4, 0}, {4, 1}, {2, 1}});
  const double werte[3][2] = {{10, 10}, {4, 6}, {-2, -2}};
  for (int i = 0; i < 3; ++i) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = 1;
    a.anzahl = 1;
    a.x[1] = 0.5 + i, a.y[1] = 0.5;
    a.wert1 = werte[i][0], a.wert2 = werte[i][1];
    std::int64_t n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
  }
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  // The row of the left rectangle as the program will read it.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::int64_t links = 0;
  for (auto r : zeilen(310))
    if (FEDLES(r) == 0 && FED_AKTUELL.x[1] == 0.0 && FED_AKTUELL.y[1] == 0.0) links = r;
  ASSERT_GT(links, 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  const std::string bild = (fs::current_path() / "fe_teilen.png").string();
  fs::remove(bild);
  const std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\n"
                             "zeile PLATTE_VORBELEGEN 1\n"
                             "antwort 503 text 1009 30\nantwort 503 ok\n"
                             "zeile PLATTE_VORBELEGEN 2\n"
                             "antwort 501 text 1039 60\nantwort 501 ok\n"
                             "zeile SULM_EINSTELLUNG 10 1\n"
                             "zeile FE_WAS_RECHNEN 1\n"
                             "zeile PLATTE_AENDERN 3 2 4 1.5\n"
                             "zeile PLATTE_AENDERN_MAT 3 0.1\n"
                             "zeile KREISMITTE_AENDERN 0 0\n"
                             "zeile FED_TEILEN " + std::to_string(links) + " 2 2 0.5 ]\n"
                             "foto " + bild + "\nzeile plsich\nzeile ende\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_platte", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const auto hat = [&l](const std::string& z) {
    return std::find(l.protokoll.begin(), l.protokoll.end(), z) != l.protokoll.end();
  };
  EXPECT_TRUE(hat("DIALOG 503 auf: Dialog Plattenelemente")) << winkalmo::protokoll_ende(l);
  // Message lines, wherever the window puts them.
  const auto gemeldet = [&l](const std::string& t) {
    return std::count_if(l.protokoll.begin(), l.protokoll.end(),
                         [&](const std::string& z) { return z.ends_with(": " + t); });
  };
  EXPECT_EQ(gemeldet("Anzahl geänderter selektierter Elemente = 3"), 1) << winkalmo::protokoll_ende(l);
  // No command gives a mesh element a layered row: 38 and 36 change nothing.
  EXPECT_EQ(gemeldet("Nichts geändert"), 2);
  EXPECT_TRUE(fs::exists(bild));

  kfe::fe_globals_startwerte();
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(FE_MODELL.FE_NORM, 2);
  EXPECT_NEAR(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30, 1e-12);
  EXPECT_NEAR(FE_GLOBALS.balken_h0, 0.60, 1e-12);
  const auto lasten = zeilen(330);
  ASSERT_EQ(lasten.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(FEPLES(lasten[i]), 0);
    EXPECT_EQ(FEP_AKTUELL.wert1, werte[i][0] * 1.5);
    EXPECT_EQ(FEP_AKTUELL.wert2, werte[i][1] * 1.5);
  }
  const auto dreiecke = zeilen(310);
  ASSERT_EQ(dreiecke.size(), 6u);
  std::vector<double> flaechen;
  for (auto r : dreiecke) {
    ASSERT_EQ(FEDLES(r), 0);
    const auto& a = FED_AKTUELL;
    EXPECT_EQ(a.form, 1);
    EXPECT_EQ(a.x[3], 2.0);
    EXPECT_EQ(a.y[3], 0.5);
    flaechen.push_back(std::fabs((a.x[2] - a.x[1]) * (a.y[3] - a.y[1]) - (a.x[3] - a.x[1]) * (a.y[2] - a.y[1])) / 2);
  }
  std::sort(flaechen.begin(), flaechen.end());
  EXPECT_EQ(flaechen, (std::vector<double>{0.5, 0.5, 0.5, 0.5, 1.0, 1.0}));
}

}  // namespace
