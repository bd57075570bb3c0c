// Contours of m_x on the main road (the square slab of 6 m on four line
// supports, 12 x 12 quadrilaterals, 10 kN/m², computed by WinSULM and
// opened by the evaluation): the largest value against the plate series,
// the picture's symmetry, and every segment against matplotlib's
// tricontour on the same four-triangle split of the averaged node values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "tests/fe/auswertung/sulmergebnis.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/prozess_testhilfe.h"

#ifdef WINSULM_EXE

namespace awh_strasse {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using Segment = std::array<double, 5>;  // x1, y1, x2, y2, level

class AwHoehenHauptstrasse : public awhtest::SulmErgebnisTest {
 protected:
  void SetUp() override {
    SulmErgebnisTest::SetUp();
    hauptstrasse();
    rechnen();
  }
  // The pictures lie 10 m above the slab, clear of it.
  static constexpr double kHoch = 10.0;
  // The value edges of group 501 drawn in rows above `ab`, moved back onto
  // the slab.
  static std::vector<Segment> segmente(I8 ab) {
    std::vector<Segment> s;
    for (I8 r = ab + 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != kdb::TYP_KANTE || E_FELD.I(r, 13) != kausw::kHoehenGruppe) continue;
      const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      s.push_back({P_FELD.X(a), P_FELD.Y(a) - kHoch, P_FELD.X(b), P_FELD.Y(b) - kHoch, E_FELD.R(r, 1)});
    }
    return s;
  }
  // Without the segments of no length, each with its ends in order, sorted.
  static std::vector<Segment> geordnet(std::vector<Segment> s) {
    std::vector<Segment> o;
    for (auto g : s) {
      if (std::hypot(g[2] - g[0], g[3] - g[1]) < 1e-12) continue;
      if (std::make_pair(g[2], g[3]) < std::make_pair(g[0], g[1])) std::swap(g[0], g[2]), std::swap(g[1], g[3]);
      o.push_back(g);
    }
    std::sort(o.begin(), o.end());
    return o;
  }
  static bool enthalten(const std::vector<Segment>& s, Segment g, double tol) {
    if (std::make_pair(g[2], g[3]) < std::make_pair(g[0], g[1])) std::swap(g[0], g[2]), std::swap(g[1], g[3]);
    for (const auto& h : s) {
      bool gleich = std::abs(h[4] - g[4]) < 1e-9;
      for (int i = 0; i < 4 && gleich; ++i) gleich = std::abs(h[std::size_t(i)] - g[std::size_t(i)]) < tol;
      if (gleich) return true;
    }
    return false;
  }
};

// m_x, "eben", 10 divisions, the picture placed at (3, 13) above the slab:
// the largest magnitude 0.0442 q a² = 15.91 kNm/m within 3 %; the picture
// symmetric about x = 3 and y = 3; the segments those of tricontour on the
// same triangles and averaged node values (taken from the spatial view's
// edges, which carry them), to 1e-9.
TEST_F(AwHoehenHauptstrasse, MomentContoursOfTheMainRoad) {
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  const I8 vorher = E_FELD.anzahl;
  dtest::zeile("3 13 1 10 3 17");
  ASSERT_EQ(AWPLHOEH(), 0);
  RecordProperty("mx_max", std::to_string(HOEHENLINIEN_ZUSTAND.hl_max));
  EXPECT_NEAR(HOEHENLINIEN_ZUSTAND.hl_max, 15.91, 0.03 * 15.91);
  const auto alle = segmente(vorher);
  const auto eigene = geordnet(alle);
  ASSERT_GT(eigene.size(), 100u);
  for (const auto& g : eigene) {
    ASSERT_TRUE(enthalten(eigene, {6 - g[0], g[1], 6 - g[2], g[3], g[4]}, 1e-4)) << g[0] << " " << g[1];
    ASSERT_TRUE(enthalten(eigene, {g[0], 6 - g[1], g[2], 6 - g[3], g[4]}, 1e-4)) << g[0] << " " << g[1];
  }

  // The node values from the spatial view's edges (in the plan view the
  // nodes stay where they are).
  HOEHENLINIEN_ZUSTAND.hl_art = 2;
  const I8 zwischen = E_FELD.anzahl;
  dtest::zeile("2 3 13");
  ASSERT_EQ(AWPLHOEH(), 0);
  std::map<std::pair<long, long>, double> wert;
  for (I8 r = zwischen + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_KANTE) continue;
    for (int e = 0; e < 2; ++e) {
      const I8 p = E_FELD.I(r, 7 + e);
      wert[{std::lround(P_FELD.X(p) * 1e6), std::lround((P_FELD.Y(p) - kHoch) * 1e6)}] = E_FELD.R(r, 1 + e);
    }
  }
  const auto& m = AUSW_MODELL;
  const I8 numnp = AUSW_ZUSTAND.numnp();
  ASSERT_EQ(wert.size(), std::size_t(numnp));
  const fs::path ein = ordner_ / "netz.txt", aus = ordner_ / "netz.aus";
  std::vector<double> stufen;
  {
    std::ofstream f(ein);
    f.precision(17);
    std::vector<double> knoten;
    for (I8 k = 1; k <= numnp; ++k) {
      const double v = wert.at({std::lround(m.x[std::size_t(k)] * 1e6), std::lround(m.y[std::size_t(k)] * 1e6)});
      knoten.push_back(v);
      f << "P " << m.x[std::size_t(k)] << " " << m.y[std::size_t(k)] << " " << v << "\n";
    }
    for (I8 e = m.gpoint[1]; e < m.gpoint[2]; ++e) {
      f << "Q";
      for (I8 i = 0; i < 4; ++i) f << " " << m.inz[std::size_t(m.ipoint[std::size_t(e)] + i)];
      f << "\n";
    }
    // Levels that meet a node value are left out on both sides.
    for (int k = 1; k <= 11; ++k) {
      const double s = kausw::HOEHEN_VORGABEN.stufen[std::size_t(k)];
      if (std::none_of(knoten.begin(), knoten.end(), [s](double v) { return std::abs(v - s) < 1e-9; }))
        stufen.push_back(s);
    }
    f << "L";
    for (double s : stufen) f << " " << s;
    f << "\n";
  }
  ASSERT_GE(stufen.size(), 8u);
  const int rc = testprozess::ausfuehren(
      {"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/fe/auswertung/data/tricontour_netz.py", ein.string(),
       aus.string()},
      testprozess::eigene_umgebung(), {"/dev/null", (ordner_ / "py.log").string(), (ordner_ / "py.log").string()},
      true);
  if (rc == 3) GTEST_SKIP() << "python3-matplotlib fehlt (scripts/packages.txt)";
  ASSERT_EQ(rc, 0) << sulmlauf::lesen(ordner_ / "py.log");
  std::vector<Segment> peer;
  {
    std::ifstream in(aus);
    for (Segment g; in >> g[0] >> g[1] >> g[2] >> g[3] >> g[4];) peer.push_back(g);
  }
  peer = geordnet(peer);
  std::vector<Segment> vergleich;
  for (const auto& g : eigene)
    if (std::any_of(stufen.begin(), stufen.end(), [&](double s) { return s == g[4]; })) vergleich.push_back(g);
  ASSERT_EQ(vergleich.size(), peer.size());
  for (const auto& g : peer) ASSERT_TRUE(enthalten(vergleich, g, 1e-9)) << g[0] << " " << g[1] << " " << g[4];
}

}  // namespace awh_strasse

#endif
