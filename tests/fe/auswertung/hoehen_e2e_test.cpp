// The contour commands typed in the running program on the main road (the
// square slab of 6 m, 12 x 12 quadrilaterals, 10 kN/m², computed by
// WinSULM): m_x in the plan view with ten divisions, the lifted surface
// seen obliquely, the element values, and the spring command on a model
// without springs; checked by the plan read back (value edges of group 501
// carrying (1, 0, 0), the titles), the transcript and the DXF file read by
// ezdxf, and looked at as a picture (aw_hoehen.png: the contour lines
// beside the slab's mesh, the lifted mesh right of them, the element
// outlines above).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

namespace awh_e2e {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwHoehenImProgramm : public fetest::PlattenModellTest {};

TEST_F(AwHoehenImProgramm, ContoursTypedOnTheMainRoad) {
  const fs::path ordner = testhilfe::tmpdir("aw_hoehen");
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 25, -1, 22, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 vorher = E_FELD.anzahl;

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string bild = (fs::current_path() / "aw_hoehen.png").string();
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AWPLHOEH 11 4", "AW_PLFEDKR",
           "AW_HOEHENLINIEN 1 1", "AW_STANDPUNKT 0 0 0", "AWPLHOEH 2 11 4 1 10 11 7.6", "AW_HOEHENLINIEN 2 1",
           "AW_STANDPUNKT -1 -1 0.5", "AWPLHOEH 2 20 4", "AW_STANDPUNKT 0 0 0", "AWPLHOEHU 2 11 15 11 18.6", "@foto",
           "dxfaus 1 1 P:\\HOEHEN", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("aw_hoehen", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));
  // Shown on the message line (the transcript may hold the 8-bit or the
  // UTF-8 form of a text).
  auto gezeigt = [&l](const std::string& t) {
    return std::any_of(l.protokoll.begin(), l.protokoll.end(), [&t](const std::string& z) {
      return z.rfind("TEXT ", 0) == 0 && (z.find(t) != std::string::npos || z.find(kbase::L1(t)) != std::string::npos);
    });
  };
  EXPECT_TRUE(gezeigt("erst Art der Höhenlinie einstellen")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gezeigt("Es sind keine Federn vorhanden")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(gezeigt("min.Moment: ")) << winkalmo::protokoll_ende(l);

  // The plan as saved: the value edges of group 501 carry (1, 0, 0); the
  // contour picture lies at (8..14, 1..7), beside the slab's mesh, the
  // element values' at (8..14, 12..18), the lifted mesh right of them; the
  // two titles.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  I8 hoehen = 0, elemente = 0, fremde = 0, raeumlich = 0;
  std::vector<std::string> texte;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == 70) texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
    if (E_FELD.typ(r) != kdb::TYP_KANTE || E_FELD.I(r, 13) != 501) continue;
    if (E_FELD.I(r, 9) != 1 || E_FELD.I(r, 10) != 0 || E_FELD.I(r, 11) != 0) ++fremde;
    const double x = P_FELD.X(E_FELD.I(r, 7)), y = P_FELD.Y(E_FELD.I(r, 7));
    if (x > 7.99 && x < 14.01 && y > 0.99 && y < 7.01) ++hoehen;
    else if (x > 7.99 && x < 14.01 && y > 11.99 && y < 18.01) ++elemente;
    else if (x > 15.5) ++raeumlich;
  }
  // Each side of the lifted mesh once (2 x 12 x 13); of the element values
  // the sides on the slab's two lines of symmetry carry the same values from
  // both elements and are drawn once too.
  EXPECT_EQ(fremde, 0);
  EXPECT_GT(hoehen, 100);
  EXPECT_EQ(elemente, 144 * 4 - 2 * 12);
  EXPECT_EQ(raeumlich, 2 * 12 * 13);
  for (const char* t : {"Höhenlinie für m_x in kNm/m, Lastfall 1 ,GZG", "Elementmomente m_x in kNm/m, Lastfall 1 ,GZG"})
    EXPECT_EQ(std::count(texte.begin(), texte.end(), kbase::L1(t)), 1) << t;

  // The DXF file: ezdxf reads it, its audit finds nothing to mend, it holds
  // the titles and the edges.
  const std::string py =
      "import sys, ezdxf\n"
      "from ezdxf import recover\n"
      "d, a = recover.readfile(sys.argv[1])\n"
      "msp = d.modelspace()\n"
      "print(len(a.errors))\n"
      "print(sum(1 for e in msp.query('TEXT') if e.dxf.text.startswith('H')))\n"
      "print(sum(1 for e in msp.query('LINE') if 7.99 < e.dxf.start.x < 14.01 and 11.99 < e.dxf.start.y < 18.01))\n";
  const std::string aus = (ordner / "dxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (ordner / "HOEHEN.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  EXPECT_EQ(winkalmo::datei(aus), "0\n1\n552\n");
}

}  // namespace awh_e2e

#endif
