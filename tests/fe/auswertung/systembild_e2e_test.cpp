// The system lines, the outline and a turned view of the main road's plate
// (6 m square, 12 x 12 quadrilaterals) drawn into a saved plan, shown by the
// program (picture under Xvfb, looked at: the mesh, its outline beside it,
// the mesh seen from the front corner) and written to DXF, read with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/drawdb/planblocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/zustand.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/drawing/zeichentest.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

using I8 = std::int64_t;

// The main road's mesh: nodes row by row on a 0.5 m grid, quadrilaterals
// counter-clockwise, one plate group.
void hauptstrasse() {
  AUSW_ZUSTAND = {};
  AUSW_MODELL = {};
  AUSW_GRUPPEN = {};
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const I8 n = 13;
  s.db_kopf[1] = n * n;
  s.db_kopf[9] = 1;
  s.MAXNDF = 6;
  s.ngroups_to_plot = 1;
  s.diagonale = std::sqrt(72.0);
  m.x = {0}, m.y = {0}, m.z = {0};
  for (I8 j = 0; j < n; ++j)
    for (I8 i = 0; i < n; ++i) m.x.push_back(0.5 * i), m.y.push_back(0.5 * j), m.z.push_back(0);
  m.xp = m.x, m.yp = m.y;
  m.id.assign(static_cast<std::size_t>(6 * n * n + 1), 0);
  m.inz = {0}, m.ipoint = {0};
  for (I8 j = 0; j < n - 1; ++j)
    for (I8 i = 0; i < n - 1; ++i) {
      const I8 k = j * n + i + 1;
      m.ipoint.push_back(static_cast<I8>(m.inz.size()));
      m.inz.insert(m.inz.end(), {k, k + 1, k + n + 1, k + n});
    }
  m.ipoint.push_back(static_cast<I8>(m.inz.size()));
  m.gpoint = {0, 1, 145};
  m.groups_to_plot = {0, 1};
  m.group.resize(2);
  AUSW_GRUPPEN.npar[1][1] = 13;
}

// Places the picture's centre at (px, py) in the view and draws.
template <typename F>
void bild(double px, double py, double xb, double yb, double zb, F zeichnen) {
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  s.einfuegepunkt_x = px, s.einfuegepunkt_y = py;
  s.xb = xb, s.yb = yb, s.zb = zb;
  const double blick[3] = {xb, yb, zb};
  ASSERT_EQ(PAPERW(-1, m.xp.data() + 1, m.yp.data() + 1, m.x.data() + 1, m.y.data() + 1, m.z.data() + 1,
                   s.numnp(), blick),
            0);
  zeichnen();
}

class SystemBildProgramm : public ztest::ZeichenTest {
 protected:
  // The plots set the edge and text presets; the next test finds them as they were.
  void SetUp() override {
    ZeichenTest::SetUp();
    SAVE_ATTRIBUTES();
  }
  void TearDown() override {
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
};

TEST_F(SystemBildProgramm, MainRoadSystemLinesAndOutlineInThePlanAndInDxf) {
  namespace fs = std::filesystem;
  const fs::path ordner = testhilfe::tmpdir("ausw_systembild");
  const std::string datei = (ordner / "BAU.P64").string();
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei);
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  const I8 vorher = E_FELD.anzahl;
  const std::int64_t scale = *kdb::planval.current_scale;
  PLAN_MASSSTAEBE.fenster[std::size_t(scale)] = {-1.0, 25.0, -5.0, 11.0, 0, 0};
  hauptstrasse();
  const auto& m = AUSW_MODELL;
  bild(3.5, 3.5, 0, 0, 0, [&] {
    EXPECT_EQ(SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(),
                    m.ipoint.data(), m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0, nullptr,
                    nullptr, 1),
              0);
  });
  bild(10.5, 3.5, 0, 0, 0, [&] {
    EXPECT_EQ(UMRISS(m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                     m.groups_to_plot.data(), 0),
              0);
  });
  // Seen from the front left corner, above.
  const double g = 0.01745329251994;
  bild(19.5, 3.5, -g, -g, g, [&] {
    EXPECT_EQ(SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(),
                    m.ipoint.data(), m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0, nullptr,
                    nullptr, 1),
              0);
  });
  // In the plan: 576 sides of the elements per mesh picture, 48 outline sides.
  I8 kanten = 0;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) kanten += E_FELD.typ(r) == kdb::TYP_KANTE;
  EXPECT_EQ(kanten, 576 + 48 + 576);
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string foto = (fs::current_path() / "ausw_systembild.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  const winkalmo::Lauf l = winkalmo::starten(
      "ausw_systembild",
      "zeile datei 1 P:\\BAU\nzeile plles\nfoto " + foto + "\nzeile dxfaus 1 1 P:\\SYSTEM\nzeile abbruch 2\n", {},
      xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(fs::exists(foto));
  fs::path dxf;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().stem() == "SYSTEM") dxf = e.path();
  ASSERT_FALSE(dxf.empty());
  // The outline picture (x from 7.5 to 13.5) holds only its 48 sides, all on
  // the square's border; the mesh picture's lines lie on the 0.5 m grid.
  const fs::path aus = ordner / "linien.txt";
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", "-c",
       "import sys, ezdxf\n"
       "d = ezdxf.readfile(sys.argv[1])\n"
       "for e in d.modelspace():\n"
       "  t = e.dxftype()\n"
       "  if t == 'LINE': p = [e.dxf.start, e.dxf.end]\n"
       "  elif t in ('LWPOLYLINE', 'POLYLINE'): p = list(e.points()) if t == 'POLYLINE' else [(q[0], q[1]) for q in e.get_points()]\n"
       "  else: continue\n"
       "  for a, b in zip(p, p[1:]): print('%.6f %.6f %.6f %.6f' % (a[0], a[1], b[0], b[1]))\n",
       dxf.string()},
      testprozess::eigene_umgebung(), {"/dev/null", aus.string(), ""}, true);
  ASSERT_EQ(rc, 0);
  std::istringstream in(winkalmo::datei(aus.string()));
  int umriss = 0, netz = 0;
  bool rand = true;
  for (double x1, y1, x2, y2; in >> x1 >> y1 >> x2 >> y2;) {
    auto im = [](double x, double a, double b) { return x > a - 1e-6 && x < b + 1e-6; };
    if (im(x1, 7.5, 13.5) && im(x2, 7.5, 13.5) && im(y1, 0.5, 6.5) && im(y2, 0.5, 6.5)) {
      ++umriss;
      auto aussen = [](double v, double a, double b) { return std::abs(v - a) < 1e-6 || std::abs(v - b) < 1e-6; };
      rand = rand && ((aussen(x1, 7.5, 13.5) && x1 == x2) || (aussen(y1, 0.5, 6.5) && y1 == y2));
    }
    if (im(x1, 0.5, 6.5) && im(x2, 0.5, 6.5) && im(y1, 0.5, 6.5) && im(y2, 0.5, 6.5)) ++netz;
  }
  EXPECT_EQ(umriss, 48);
  EXPECT_TRUE(rand);
  EXPECT_EQ(netz, 576);
}

}  // namespace
