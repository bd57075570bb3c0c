// Mesh elements in a saved plan shown by the program: the picture under Xvfb
// and the DXF file the program writes, read with ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/attrword.h"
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

// Carries a plan through the whole program: the test builds mesh elements in its own memory and
// saves them, then a started program loads that plan from a script, takes a picture and writes a
// DXF file. A Python script turns the DXF file into plain lines, and the test counts outlines and
// looks for texts in them. The folder is handed to the program as drive P:, so the plan must be
// written before the start and the DXF file is looked for there afterwards.
class FeNetzImProgramm : public fetest::FeTest {};

// A 2 × 2 mesh of 1 m quadrilaterals and two triangles beside it, plate
// model, thicknesses shown along the reinforcement directions (looked at:
// outlines closed, "20.0" along x and "25.0" along y at each centroid).
TEST_F(FeNetzImProgramm, BildUndDxf) {
  const fs::path ordner = testhilfe::tmpdir("fe_netz");
  const std::string datei = testplan_lesen(ordner);
  const std::int64_t scale = *kdb::planval.current_scale;
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-0.5, 4.5, -0.5, 2.5, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  FE_GLOBALS.netz_darstellung = 101;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double x = i, y = j;
      ecken({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
      // Only the y values are set, after ecken has filled the record with presets. The x thickness
      // stays at 0.2, so the texts 20.0 and 25.0 tell the two directions apart.
      FED_AKTUELL.daten[kfe::D_HY] = 0.25;
      FED_AKTUELL.daten[kfe::D_RICHTUNG_Y] = 90.0;
      std::int64_t n = 0;
      ASSERT_EQ(FEDEIN(n), 0);
    }
  // The two triangles fill the rectangle from (2, 0) to (3.5, 2) and meet along its diagonal.
  element({{2, 0}, {3.5, 0}, {2, 2}});
  element({{3.5, 0}, {3.5, 2}, {2, 2}});
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string bild = (fs::current_path() / "fe_netz.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  std::string skript;
  // The picture line goes to the script as it stands; the others are typed lines and need the
  // prefix "zeile".
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "@foto", "dxfaus 1 1 P:\\NETZ", "abbruch 2"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_netz", skript, {}, xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0) << winkalmo::datei((l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").string());
  EXPECT_TRUE(fs::exists(bild));
  fs::path dxf;
  // Found by its stem, whatever extension the program gives it.
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().stem() == "NETZ") dxf = e.path();
  ASSERT_FALSE(dxf.empty());
  const std::string aus = (ordner / "netz.txt").string();
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
       "for e in m.query('POLYLINE LWPOLYLINE'):\n"
       "  q = e.get_points() if e.dxftype() == 'LWPOLYLINE' else e.points()\n"
       "  p = [tuple(round(c, 6) for c in v[:2]) for v in q]\n"
       "  print('P', len(p), p[0] == p[-1])\n"
       "for e in m.query('TEXT'): print('T', e.dxf.text, round(e.dxf.rotation))\n",
       dxf.string()},
      testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true);
  ASSERT_EQ(rc, 0);
  const std::string t = winkalmo::datei(aus);
  // A closed outline repeats its first corner, so a quadrilateral counts 5 points and a triangle
  // 4.
  std::size_t fuenf = 0, vier = 0;
  for (std::size_t p = 0; (p = t.find("P 5 True", p)) != std::string::npos; ++p) ++fuenf;
  for (std::size_t p = 0; (p = t.find("P 4 True", p)) != std::string::npos; ++p) ++vier;
  EXPECT_EQ(fuenf, 4u) << t;
  EXPECT_EQ(vier, 2u) << t;
  EXPECT_NE(t.find("T 20.0 0\n"), std::string::npos) << t;
  EXPECT_NE(t.find("T 25.0 90\n"), std::string::npos) << t;
}

}  // namespace
