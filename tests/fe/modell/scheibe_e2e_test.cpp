// The membrane commands, the dimension cross and the information text typed
// in the running program on a wall mesh: presets, a picked element changed
// through dialog 504, a support refused, the selected loads scaled, a system
// line, the cross and the text; saved, read back and written as DXF, which
// ezdxf reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class FeScheibeImProgramm : public fetest::FeTest {
 protected:
  static void last(I8 art, I8 richtung, double wert, std::initializer_list<std::pair<double, double>> punkte) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art, a.richtung = richtung, a.lastfall = 1, a.wert1 = a.wert2 = wert;
    for (auto [x, y] : punkte) {
      ++a.anzahl;
      a.x[std::size_t(a.anzahl)] = x, a.y[std::size_t(a.anzahl)] = y;
    }
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
  }
  static std::string pick(I8 zeile) { return std::to_string(zeile) + " 1 0 0"; }
};

// Looked at: fe_scheibe.png shows the 4 x 2 wall mesh with its support and
// the three load labels, the system line between the two edges below it,
// the dimension cross at the lower left (its x labels 0.5 m apart touch at
// 1:100) and the five lines of the information text on the right.
TEST_F(FeScheibeImProgramm, WandGetipptGespeichertUndAlsDxf) {
  const fs::path ordner = testhilfe::tmpdir("fe_scheibe");
  const std::string datei = testplan_lesen(ordner);
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {-2.5, 12.5, -3.0, 5.0, 0, 0};
  FE_MODELL.FE_MODELLART = -1;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
  // A fixed support at the lower left, two loads on the top, one on the side.
  auto& s = FEL_AKTUELL;
  s = {};
  s.art = 1, s.x1 = 0, s.y1 = 0;
  s.setzen(1, -1.0), s.setzen(2, -1.0), s.setzen(3, 0.0);
  I8 n = 0;
  ASSERT_EQ(FELEIN(n), 0);
  last(1, 2, -50.0, {{2, 2}});
  last(2, 2, -10.0, {{0, 2}, {4, 2}});
  last(1, 1, 20.0, {{4, 1}});
  // The two faces of a slab below the wall, 0.30 m apart.
  I8 p[2]{}, k1 = 0, k2 = 0;
  double x[2] = {0, 4}, y1[2] = {-0.3, -0.3}, y2[2] = {-0.6, -0.6};
  ASSERT_EQ(KANTE(k1, p, x, y1), 0);
  p[0] = p[1] = 0;
  ASSERT_EQ(KANTE(k2, p, x, y2), 0);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  // The rows as the program reads them.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const auto netz = zeilen(310), lager = zeilen(320);
  ASSERT_EQ(netz.size(), 8u);
  ASSERT_EQ(lager.size(), 1u);
  std::vector<I8> kanten;  // the two faces (the plan has edges of its own)
  for (const double y : {-0.3, -0.6})
    for (I8 r : zeilen(20))
      if (P_FELD.Y(E_FELD.I(r, 7)) == y && P_FELD.Y(E_FELD.I(r, 8)) == y) kanten.push_back(r);
  ASSERT_EQ(kanten.size(), 2u);

  const std::string bild = (fs::current_path() / "fe_scheibe.png").string();
  fs::remove(bild);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  std::string skript;
  const auto z = [&skript](const std::string& t) { skript += "zeile " + t + "\n"; };
  z("datei 1 P:\\BAU");
  z("plles");
  z("SCHEIBE_VORBELEGEN 2 11");  // 11 m refused, asked again
  z("0.75");
  z("SCHEIBE_VORBELEGEN 1");
  skript += "antwort 504 text 1025 30\nantwort 504 ok\n";
  z("SCHEIBE_AENDERN 1 1 " + pick(netz[5]));
  skript += "antwort 504 text 1025 25\nantwort 504 ok\n";
  z("SCHEIBE_AENDERN 2 1 " + pick(lager[0]) + " 1 1");  // free in both: refused
  z("FE_WAS_RECHNEN 2");                                 // selects the FE elements
  z("SCHEIBE_AENDERN 3 2 4 1.5");
  z("SYSTEMLINIE 1 " + pick(kanten[0]) + " " + pick(kanten[1]) + " ]");
  z("BEMASSUNGSKREUZ -1.2 -1 1.0 0 0 2.5 0.5");
  z("FEM_INFOTEXT \"Wand W1\" 0 5 4");
  skript += "foto " + bild + "\n";
  z("plsich");
  z("dxfaus 1 1 P:\\FE1");
  z("ende");
  const winkalmo::Lauf l = winkalmo::starten("fe_scheibe", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Eingabe außerhalb der zul. Grenzen:  0.00  10.00")) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "Irgend etwas muss fest sein!"));
  EXPECT_TRUE(winkalmo::gezeigt(l, "Anzahl geänderter selektierter Elemente = 3"));
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  EXPECT_EQ(FE_MODELL.FE_MODELLART, 1);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.FE_SEITENLAENGE, 0.75);
  EXPECT_DOUBLE_EQ(FE_GLOBALS.vorgabe[kfe::V_HX], 0.30);
  for (std::size_t i = 0; i < netz.size(); ++i) {
    ASSERT_EQ(FEDLES(netz[i]), 0);
    EXPECT_DOUBLE_EQ(FED_AKTUELL.daten[kfe::D_HX], i == 5 ? 0.25 : 0.2) << i;
  }
  ASSERT_EQ(FELLES(lager[0]), 0);
  EXPECT_EQ(FEL_AKTUELL.wert(1), -1.0);
  EXPECT_EQ(FEL_AKTUELL.wert(2), -1.0);
  std::vector<double> werte;
  for (I8 r : zeilen(330)) {
    ASSERT_EQ(FEPLES(r), 0);
    werte.push_back(FEP_AKTUELL.wert1);
  }
  EXPECT_EQ(werte, (std::vector<double>{-75.0, -15.0, 30.0}));
  std::vector<std::vector<double>> systemlinien;
  for (I8 r : zeilen(20))
    if (E_FELD.I(r, 6) == 997) {
      const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      systemlinien.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b)});
    }
  ASSERT_EQ(systemlinien.size(), 1u);
  EXPECT_NEAR(systemlinien[0][0], 0.0, 1e-12);
  EXPECT_NEAR(systemlinien[0][1], -0.45, 1e-12);
  EXPECT_NEAR(systemlinien[0][2], 4.0, 1e-12);
  EXPECT_NEAR(systemlinien[0][3], -0.45, 1e-12);

  // The DXF as ezdxf reads it: the x labels of the cross centred on their
  // ticks below the axis, the y labels left of x0 + t, the lines of the
  // information text from (5, 4) down; the five x ticks.
  const std::string py =
      "import sys, ezdxf\n"
      "sys.stdout.reconfigure(encoding='utf-8')\n"
      "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
      "for e in msp.query('TEXT'):\n"
      "    a, b = e.dxf.insert, e.dxf.align_point\n"
      "    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2\n"
      "    if my < -1.25 and my > -1.6: print('X %s %.2f' % (e.dxf.text, round(mx, 2) + 0.0))\n"
      "    elif abs(a[0] + 0.95) < 0.05: print('Y %s' % e.dxf.text)\n"
      "    elif abs(a[0] - 5.0) < 0.05 and my > 1.9: print('INFO %s' % e.dxf.text)\n"
      "n = 0\n"
      "for e in msp.query('LINE'):\n"
      "    s, t = e.dxf.start, e.dxf.end\n"
      "    if abs(s[1] + 0.75) < 1e-6 and abs(t[1] + 1.25) < 1e-6 and abs(s[0] - t[0]) < 1e-9: n += 1\n"
      "print('TICKS', n)\n";
  const fs::path aus = ordner / "dxf.txt";
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", "-c", py, (ordner / "FE1.DXF").string()},
                                    testprozess::eigene_umgebung(), {"/dev/null", aus.string(), ""}, true),
            0);
  std::string soll;
  for (const char* x : {"-1.0 -1.00", "-0.5 -0.50", "0.0 0.00", "0.5 0.50", "1.0 1.00"}) soll += "X " + std::string(x) + "\n";
  for (const char* y : {"-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5", "2.0", "2.5"}) soll += "Y " + std::string(y) + "\n";
  soll += "INFO Wand W1\nINFO Planmaßstab:  1:100\nINFO Beton:  C25/30    Betonstahl:  B500A-S\n";
  soll += "INFO Stahlschwerpunktlage unten d1x/d1y:  3.50/3.50 cm\n";
  soll += "INFO Stahlschwerpunktlage oben d2x/d2y:  3.50/3.50 cm\nTICKS 5\n";
  EXPECT_EQ(winkalmo::datei(aus), soll);
}

}  // namespace
