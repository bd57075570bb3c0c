// The result plots typed in the running program on the main road (the
// square slab of 6 m, 12 x 12 quadrilaterals, 10 kN/m2, computed by
// WinSULM): node and element numbers, support symbols, the support
// reactions of load case 1 and, seen obliquely, the area load; checked by
// the plan read back, the transcript and the DXF file read by ezdxf, and
// looked at as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "fe/berechnung/sulm_platte.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwPlotImProgramm : public fetest::PlattenModellTest {};

TEST_F(AwPlotImProgramm, HauptstrasseNumbersSupportsReactionsLoads) {
  const fs::path ordner = testhilfe::tmpdir("fe_ergebnisplots");
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 33, -1, 22, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  const std::string bild = (fs::current_path() / "fe_ergebnisplots.png").string();
  // Numbers at (4, 5), supports at (12, 5), reactions at (20, 5) with the
  // heading above, then the area load seen from the front left corner at
  // (28, 5); and in the plan view the load again at (12, 15).
  std::string skript = "groesse 1600 1200\n";
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_STANDPUNKT 0 0 0", "AWKNNUMR 4 5",
           "AWELNUMR 1", "AWLAGER 2 12 5", "AWLAGKR 2 20 5 1 3 17.5 8.7", "AWPLLAST 2 12 15",
           "AW_STANDPUNKT -1 -1 0.5", "AWPLLAST 2 28 5", "AWBTHLAST 3 1", "@foto", "dxfaus 1 1 P:\\PLOTS", "plsich",
           "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const winkalmo::Lauf l = winkalmo::starten("fe_ergebnisplots", skript, {}, xvfb, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  EXPECT_TRUE(winkalmo::gezeigt(l, "Es gibt keine Balken-Elementlasten")) << winkalmo::protokoll_ende(l);

  // The plan as saved: the numbers 1 .. 144 twice (nodes and elements),
  // 145 .. 169 once, 48 reaction labels and the heading.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::map<std::string, int> texte;
  int beschriftungen = 0;
  double summe = 0.0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != 70) continue;
    const std::string t(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8))));
    ++texte[t];
    const I8 p = E_FELD.I(r, 9);
    if (P_FELD.X(p) > 16.5 && P_FELD.X(p) < 23.5 && P_FELD.Y(p) < 8.5 && t.find(' ') == std::string::npos)
      ++beschriftungen, summe += std::atof(t.c_str());
  }
  for (int n = 1; n <= 169; ++n) EXPECT_EQ(texte[std::to_string(n)] >= (n <= 144 ? 2 : 1), true) << n;
  EXPECT_EQ(texte[kbase::L1("Auflagerkräfte Az(kN), Lastfall 1, GZG")], 1);
  EXPECT_EQ(beschriftungen, 48);
  EXPECT_NEAR(summe, 360.0, 2.0);

  // The DXF file read back by ezdxf without a report; its texts.
  const fs::path dxf = ordner / "PLOTS.DXF";
  ASSERT_TRUE(fs::exists(dxf)) << winkalmo::protokoll_ende(l);
  const std::string aus = (ordner / "ezdxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/dxf/pruefen.py", dxf.string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  const std::string e = winkalmo::datei(aus);
  EXPECT_NE(e.find("recover 0 0 audit 0 0"), std::string::npos) << e.substr(0, 2000);
  EXPECT_EQ(e.find("meldung"), std::string::npos);
  EXPECT_NE(e.find("|169|"), std::string::npos);
  EXPECT_NE(e.find("(kN), Lastfall 1, GZG|"), std::string::npos);
}

}  // namespace

#endif
