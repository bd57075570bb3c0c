// Macro-quadrilateral, quarter-circle and ring meshes in a saved plan shown
// by the program: the picture under Xvfb and the DXF file it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "fe/netz/makronetz.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeMakronetzImProgramm : public fetest::FeTest {};

// Two macro quadrilaterals side by side (the second sharing the first's
// right side), a quarter circle and a ring sector (looked at: rows with
// their transition triangles inside each outline, the sectors joining the
// core, no element outside).
TEST_F(FeMakronetzImProgramm, BildUndDxf) {
  const fs::path ordner = testhilfe::tmpdir("fe_makronetz");
  const std::string datei = (ordner / "BAU.P64").string();
  // The test works on a copy because the plan is written back to the same path further down.
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  kfe::fe_globals_binden();
  kfe::fe_globals_startwerte();
  kfe::netzelemente_anmelden();
  kfe::KREISBOGEN_VORGABEN = {};
  const std::int64_t scale = *kdb::planval.current_scale;
  // The window spans x from -1.5 to 12.5 and y from -3.5 to 4, enough for all the meshes typed in
  // below, from the corner at (-1, 2) to the ring's outer radius at x = 12.
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-1.5, 12.5, -3.5, 4.0, 0, 0};
  FE_MODELL.FE_MODELLART = 0;
  // One line feeds two passes: the first four points are a trapezoid, the next four a
  // parallelogram starting at (1, 0), whose left side runs to (2, 2) like the trapezoid's right
  // side.
  dtest::zeile("0 0 1 0 2 2 -1 2 1 0 3 0 4 2 2 2 ]");
  ASSERT_EQ(NETZ_MAKROVIERECK(), 0);
  dtest::zeile("6 0 8 0 ]");
  ASSERT_EQ(NETZ_VIERTELKREIS(), 0);
  dtest::zeile("10 0 10.5 0 12 0 -120 3 8 ]");
  ASSERT_EQ(NETZ_KREISBOGEN(), 0);
  const std::size_t elemente = zeilen(310).size();
  // Trapezoid 18 (2 to 5 quadrilaterals per row plus 4 triangles), parallelogram 4 × 4, quarter
  // circle 12, ring 3 × 8: 70 in all.
  ASSERT_EQ(elemente, 18u + 16u + 12u + 24u) << elemente;
  // The program runs as its own process and sees the meshes only through this file, so it must be
  // written before the start.
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string bild = (fs::current_path() / "fe_makronetz.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  std::string skript;
  // z is a std::string so that == compares text, not pointers; "@foto" stands for the picture
  // command, whose path is known only at run time.
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "@foto", "dxfaus 1 1 P:\\NETZ", "abbruch 2"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_makronetz", skript, {}, xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0) << winkalmo::datei((l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").string());
  EXPECT_TRUE(fs::exists(bild));
  fs::path dxf;
  // Matched by stem, so the extension and its case do not matter.
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().stem() == "NETZ") dxf = e.path();
  ASSERT_FALSE(dxf.empty());
  const std::string aus = (ordner / "netz.txt").string();
  // Counts closed outlines: a triangle has 4 vertices and a quadrilateral 5, the last repeating
  // the first after rounding to 6 places. The count goes to netz.txt.
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
       "n = 0\n"
       "for e in m.query('POLYLINE LWPOLYLINE'):\n"
       "  q = e.get_points() if e.dxftype() == 'LWPOLYLINE' else e.points()\n"
       "  p = [tuple(round(c, 6) for c in v[:2]) for v in q]\n"
       "  n += 1 if len(p) in (4, 5) and p[0] == p[-1] else 0\n"
       "print(n)\n",
       dxf.string()},
      testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(std::stoul(winkalmo::datei(aus)), elemente);
}

}  // namespace
