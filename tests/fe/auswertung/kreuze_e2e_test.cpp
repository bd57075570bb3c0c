// Command 4 typed in the running program on the main road (the square slab
// of 6 m, 12 x 12 quadrilaterals, nu 0.2, 10 kN/m2, computed by WinSULM):
// the principal moments of load case 1 as crosses with their title,
// checked by the DXF file read by ezdxf and looked at as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fe/berechnung/sulm_platte.h"
#include "plans/planlesen.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;

class AwKreuzImProgramm : public fetest::PlattenModellTest {};

TEST_F(AwKreuzImProgramm, HauptmomenteGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_kreuze");
  testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string bild = (fs::current_path() / "fe_kreuze.png").string();
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_STANDPUNKT 0 0 0",
           "AWSPAN 10 5 10 9", "@foto", "dxfaus 1 1 P:\\KREUZE", "ende"})
    // The picture looked at closely: the wheel turned over it first.
    skript += z == "@foto" ? "rad 703 525 120\nrad 703 525 120\nrad 703 525 120\nrad 292 220 120\nrad 292 220 120\nfoto " + bild + "\n"
                           : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_kreuze", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  // The DXF file read by ezdxf: the title, and the arms of the crosses
  // (two per station of the 576, the longest a twentieth of the diagonal
  // 8.485 of the slab).
  const std::string py =
      "import sys, math, ezdxf\n"
      "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
      "print(sum(1 for e in msp.query('TEXT') if e.dxf.text.startswith('GZG, Lastfall 1, Hauptmomente')))\n"
      "arme = [e for e in msp.query('LINE') if 6.9 < e.dxf.start.x < 13.1 and 1.9 < e.dxf.start.y < 8.1]\n"
      "l = max(math.dist(e.dxf.start, e.dxf.end) for e in arme)\n"
      "print(len(arme) >= 1000, round(l, 4))\n";
  const std::string aus = (ordner / "dxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (ordner / "KREUZE.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  EXPECT_EQ(winkalmo::datei(aus), "1\nTrue 0.4243\n");
}

}  // namespace

#endif
