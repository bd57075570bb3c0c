// The evaluation typed in the running program on the main road (the square
// slab of 6 m, 12 x 12 quadrilaterals, 10 kN/m2, computed by WinSULM): the
// model opened by command 1 with a file answer, the view point, the
// deformed system as a graphic, the co-ordinate cross, a free text, the
// value of a result edge and one step of the view rotation; checked by the
// plan read back, the transcript and the DXF file read by ezdxf, and looked
// at as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/start.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AuswertungImProgramm : public fetest::PlattenModellTest {};

TEST_F(AuswertungImProgramm, HauptstrasseGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_auswertung");
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  // A result edge carrying values in mm (unit flag 1) beside the slab.
  I8 p[2]{}, kante = 0;
  double x[2] = {20, 24}, y[2] = {20, 20};
  const I8 iw[3] = {1, 1, 0};
  const double rw[2] = {0.0123, 0.0456};
  ASSERT_EQ(KANTEW(kante, p, x, y, iw, rw), 0);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-1, 25, -1, 22, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  I8 zeile = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == 20 && E_FELD.I(r, 9) == 1) zeile = r;
  ASSERT_GT(zeile, 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const std::string bild = (fs::current_path() / "fe_auswertung.png").string();
  // In the plan view: the deformed system at (10, 5), the cross, a text,
  // the edge value; seen obliquely the deformed slab again at (10, 16) with
  // a second cross; then one step of the rotation.
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG", "AW_STANDPUNKT 0 0 0",
           "AW_VERFORMUNG_DARST 1", "AWDISP 10 5", "AW_KOORDINATENKREUZ 0.01 2 2", "AW_TEXT 4 9.5 Deckenplatte",
           "AW_KANTENWERT " + std::to_string(zeile) + " 1 21 20 22 22 ]", "AW_STANDPUNKT -1 -1 0.5",
           "AWDISP 2 10 16", "AW_KOORDINATENKREUZ 0.01 16 12", "@foto", "AW_WDREHEN 1 2 10",
           "dxfaus 1 1 P:\\AUSW", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_auswertung", skript, {}, false, {}, umgebung);
  std::string prot;
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) != 0 || z.rfind("TEXT 392", 0) == 0 || z.rfind("TEXT 424", 0) == 0 ||
        z.rfind("TEXT 443", 0) == 0)
      prot += z + "\n";
  ASSERT_EQ(l.code, 0) << prot;
  EXPECT_TRUE(fs::exists(bild));
  EXPECT_TRUE(winkalmo::gezeigt(l, "Wert = 12.30")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "xb = -0.800  yb = -1.000  zb = 0.500")) << winkalmo::protokoll_ende(l);

  // The plan as saved: the texts of the two crosses (Z only in the oblique
  // view), the free text and the edge value.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::vector<std::string> texte;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    if (E_FELD.typ(r) == 70) texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
  for (const auto& [t, n] : std::vector<std::pair<std::string, long>>{
           {"Y", 2}, {"X", 2}, {"Z", 1}, {"Deckenplatte", 1}, {"12.30", 1}})
    EXPECT_EQ(std::count(texte.begin(), texte.end(), t), n) << t;

  // The DXF file read by ezdxf: the texts, and the lines of the slab.
  const std::string py =
      "import sys, ezdxf\n"
      "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
      "t = sorted(e.dxf.text for e in msp.query('TEXT') if e.dxf.text in ('X', 'Y', 'Z', '12.30', 'Deckenplatte'))\n"
      "print(' '.join(t))\n"
      "n = sum(1 for e in msp.query('LINE') if 6.9 < e.dxf.start.x < 13.1 and 1.9 < e.dxf.start.y < 8.1)\n"
      "print(n >= 576)\n";
  const std::string aus = (ordner / "dxf.txt").string();
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (ordner / "AUSW.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  EXPECT_EQ(winkalmo::datei(aus), "12.30 Deckenplatte X X Y Y Z\nTrue\n");
}

// A displacement file damaged after the calculation (NaN in every value):
// the deformation command refuses it with the file's name on the message
// line, and the plan saved afterwards holds nothing more than before.
TEST_F(AuswertungImProgramm, BeschaedigteVerformungsdatei) {
  const fs::path ordner = testhilfe::tmpdir("fe_auswertung_ver");
  const std::string datei = testplan_lesen(ordner);
  plattenvorgaben();
  hauptstrasse();
  ASSERT_EQ(SCHREIBE_SULM_EINGABE((ordner / "BAU%EG").string(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner, "BAU%EG"), 0);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 vorher = E_FELD.anzahl;
  const fs::path ver = ordner / "BAU%EG.ver";
  const auto laenge = fs::file_size(ver);
  ASSERT_GT(laenge, 0u);
  {
    std::string b;
    const float w = std::nanf("");
    while (b.size() < laenge) b.append(reinterpret_cast<const char*>(&w), 4);
    std::ofstream(ver, std::ios::binary | std::ios::trunc) << b;
  }
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  std::string skript = "groesse 1280 1000\n";
  for (const std::string& z : std::vector<std::string>{"datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\BAU%EG",
                                                       "AW_VERFORMUNG_DARST 1", "AWDISP 10 5", "plsich", "ende"})
    skript += "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_auswertung_ver", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  bool gemeldet = false;
  for (const auto& z : l.protokoll)
    gemeldet = gemeldet || (z.rfind("TEXT ", 0) == 0 &&
                            z.find("Fehler beim Lesen der Verformungsdatei P:\\BAU%EG.ver: ") != std::string::npos);
  EXPECT_TRUE(gemeldet) << winkalmo::protokoll_ende(l);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(E_FELD.anzahl, vorher);
}

}  // namespace

#endif
