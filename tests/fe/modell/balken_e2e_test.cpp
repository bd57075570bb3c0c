// FE beams typed into the running program on a plan of 2 × 2 quadrilaterals
// of 1 m: stored, saved, read again and undone to equal beams; the picture
// under Xvfb and the DXF file read with ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/balken.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeBalkenImProgramm : public fetest::FeTest {
 protected:
  fs::path ordner;
  std::string datei;
  void SetUp() override {
    FeTest::SetUp();
    ordner = testhilfe::tmpdir("fe_balken");
    datei = (ordner / "BAU.P64").string();
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
    ASSERT_EQ(PLANLES(datei, "EG"), 0);
    kfe::fe_globals_binden();
    kfe::fe_globals_startwerte();
    kfe::netzelemente_anmelden();
    kfe::balken_anmelden();
    const std::int64_t scale = *kdb::planval.current_scale;
    PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-0.5, 2.5, -0.5, 2.5, 0, 0};
    FE_MODELL.FE_MODELLART = 0;
    // The beams show their concrete strength (a text that goes to DXF).
    FE_GLOBALS.balken_darstellung = 210;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const double x = i, y = j;
        element({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
      }
    ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  }
  // The beams of the stored plan: ends and record, in row order.
  std::vector<std::vector<double>> balken() {
    std::vector<std::vector<double>> b;
    if (PLANLES(datei, "EG") != 0) return b;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != 340) continue;
      if (FEBLES(r) != 0) return {};
      const auto& a = FEB_AKTUELL;
      std::vector<double> z = {a.x1, a.y1, a.x2, a.y2};
      z.insert(z.end(), FEB_DATENSATZ.w.begin() + 1, FEB_DATENSATZ.w.end());
      b.push_back(z);
    }
    return b;
  }
  winkalmo::Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, bool xvfb) {
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                               "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                               "KALMO_FENSTER=1200x1000"};
    std::string skript;
    for (const auto& z : zeilen) skript += z.rfind("foto ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
    return winkalmo::starten(name, skript, {}, xvfb, {}, umgebung);
  }
};

}  // namespace

TEST_F(FeBalkenImProgramm, EingebenSpeichernRueckgaengigDxf) {
  // One beam (1,0)-(1,1), then "generieren" along y = 2 over three nodes.
  const winkalmo::Lauf a = lauf("fe_balken_a", {"datei 1 P:\\BAU", "plles", "feb_addieren 1 1 0 1 1 ]",
                                                "feb_addieren 2 0 2 2 2 ]", "plspei", "abbruch 2"},
                                false);
  EXPECT_EQ(a.code, 0) << winkalmo::protokoll_ende(a);
  const auto erst = balken();
  ASSERT_EQ(erst.size(), 3u);
  EXPECT_EQ(std::vector<double>(erst[1].begin(), erst[1].begin() + 4), (std::vector<double>{0, 2, 1, 2}));
  EXPECT_EQ(std::vector<double>(erst[2].begin(), erst[2].begin() + 4), (std::vector<double>{1, 2, 2, 2}));
  // G of every new beam from E with Poisson 0.2.
  for (const auto& z : erst) EXPECT_DOUBLE_EQ(z[4 + kfe::B_G - 1], z[4 + kfe::B_E - 1] * 0.5 / 1.2);

  // Read again, one more beam undone, saved ("plspei" also closes the plan)
  // and read: the same beams; then the picture and the DXF file.
  const std::string bild = (fs::current_path() / "fe_balken.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const winkalmo::Lauf b =
      lauf("fe_balken_b", {"datei 1 P:\\BAU", "plles", "feb_addieren 1 0 0 0 1 ]", "zurueck", "plspei", "plles",
                           "foto " + bild, "dxfaus 1 1 P:\\BALKEN", "abbruch 2"},
           xvfb);
  EXPECT_EQ(b.code, 0) << winkalmo::protokoll_ende(b);
  EXPECT_EQ(balken(), erst);
  EXPECT_TRUE(fs::exists(bild));
  fs::path dxf;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().stem() == "BALKEN") dxf = e.path();
  std::string inhalt;
  for (const auto& e : fs::recursive_directory_iterator(ordner)) inhalt += e.path().string() + "\n";
  ASSERT_FALSE(dxf.empty()) << inhalt << winkalmo::protokoll_ende(b);
  const std::string aus = (ordner / "balken.txt").string();
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
       "print('P', len(m.query('POLYLINE LWPOLYLINE')))\n"
       "for e in m.query('TEXT'):\n"
       "  a, b, w = e.dxf.insert, e.dxf.align_point, round(e.dxf.rotation)\n"
       "  m = [round((a[i] + b[i]) / 2, 3) for i in (0, 1)]\n"
       "  print('T', e.dxf.text, m[0] if w == 0 else 'x', m[1] if w == 90 else 'y', w)\n",
       dxf.string()},
      testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true);
  ASSERT_EQ(rc, 0);
  const std::string t = winkalmo::datei(aus);
  // The quadrilaterals' outlines and marks; the beams' outlines stay out.
  EXPECT_NE(t.find("P 12\n"), std::string::npos) << t;
  // Centred on each beam, along it (the vertical beam reads bottom to top).
  for (const char* mitte : {"T 25 x 0.5 90\n", "T 25 0.5 y 0\n", "T 25 1.5 y 0\n"})
    EXPECT_NE(t.find(mitte), std::string::npos) << mitte << t;
}
