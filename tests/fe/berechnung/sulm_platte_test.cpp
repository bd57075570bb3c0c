// The solver input of plate models written from the plan: the direction
// check of the reinforcement axes, loads over no element, and the square
// slab computed by WinSULM against the closed-form plate solution.
#include "fe/berechnung/sulm_platte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/solver_results.h"
#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/lastfaelle.h"
#include "platform/dienste.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class SulmPlatteTest : public fetest::PlattenModellTest {
 protected:
  bool erfolgreich_gemeldet() const {
    return std::string(kdialog::melde_puffer()).find("erfolgreich") != std::string::npos;
  }
  // The node numbers of the input's node table at (x, y): one, or two for
  // a double node.
  std::vector<int> knoten_bei(double x, double y) const {
    std::vector<int> k;
    for (const auto& n : sulmlauf::knotentabelle(datei("slm")))
      if (std::fabs(n.x - x) < 1e-6 && std::fabs(n.y - y) < 1e-6) k.push_back(n.nr);
    return k;
  }
  // The deflection of node k in mm, load case 1, positive downwards.
  double durchbiegung_mm(int k) const {
    const std::string slm = sulmlauf::lesen(datei("slm"));
    const auto a = slm.find("numnp, Anzahl der Knoten :");
    const int numnp = a == std::string::npos ? 0 : std::atoi(slm.c_str() + a + 26);
    return -1000.0 * benchutil::sulm_displacement(basis(), k, 3, numnp);
  }
  bool keine_dateien() const {
    for (const char* e : {"slm", "slmz", "str"})
      if (fs::exists(datei(e))) return false;
    return true;
  }
};

// The angle between two reinforcement axes: an axis and its reverse are one
// axis, so only the acute angle between them counts.
TEST(Bewehrungswinkel, AcuteAngleBetweenTheAxes) {
  struct Fall {
    double a, b, winkel;
  } const faelle[] = {{0, 20, 20}, {0, 90, 90}, {0, 180, 0}, {10, 200, 10}, {0, 150, 30},
                      {45, -45, 90}, {-30, 330, 0}, {0, 390, 30}, {170, 10, 20}};
  for (const auto& f : faelle) EXPECT_NEAR(kfe::bewehrungswinkel(f.a, f.b), f.winkel, 1e-12) << f.a << " " << f.b;
}

// Directions 0/20, 0/180 and 10/200 stop the writer (error box, no file
// left); 0/90 and 0/150 pass.
TEST_F(SulmPlatteTest, ReinforcementAxesMustCrossAtThirtyDegrees) {
  netz(2, 2, 1.0);
  lager(0, 0, 0, 2, -1);
  lager(2, 0, 2, 2, -1);
  last(4, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 10.0);
  struct Fall {
    double rx, ry;
    int status;
  } const faelle[] = {{0, 20, 1}, {0, 180, 1}, {10, 200, 1}, {0, 90, 0}, {0, 150, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.rx) + " " + std::to_string(f.ry));
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.I(r, 1) != 310) continue;
      ASSERT_EQ(FEDLES(r), 0);
      FED_AKTUELL.daten[kfe::D_RICHTUNG_X] = f.rx, FED_AKTUELL.daten[kfe::D_RICHTUNG_Y] = f.ry;
      I8 n = r;
      ASSERT_EQ(FEDEIN(n), 0);
    }
    boxen_.clear();
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), f.status);
    if (f.status == 1) {
      EXPECT_TRUE(keine_dateien());
      ASSERT_EQ(boxen_.size(), 1u);
      EXPECT_EQ(boxen_[0], "Fehler beim Schreiben der WinSULM-Eingabedatei");
    } else {
      EXPECT_FALSE(keine_dateien());
      EXPECT_TRUE(boxen_.empty());
      EXPECT_TRUE(erfolgreich_gemeldet());
    }
  }
}

// A single load beside the mesh and a line load reaching beyond it: the
// input is written without them (its layout unchanged, the load record
// file keeps all three records of the single load), the warning box lists
// them, and the input is not reported as written successfully.
TEST_F(SulmPlatteTest, LoadsOverNoElementAreListedNotReportedAsSuccess) {
  netz(2, 2, 1.0);
  lager(0, 0, 0, 2, -1);
  lager(2, 0, 2, 2, -1);
  last(1, {{1, 2}}, 5.0);
  last(1, {{5, 5}}, 7.0);
  last(2, {{1.5, 0.5}, {2.5, 0.5}}, 3.0);
  EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  EXPECT_FALSE(erfolgreich_gemeldet());
  ASSERT_EQ(boxen_.size(), 1u);
  EXPECT_NE(boxen_[0].find("Einzellast LF 1: 7.000 bei x=5.000 y=5.000"), std::string::npos) << boxen_[0];
  EXPECT_NE(boxen_[0].find("Linienlast LF 1"), std::string::npos) << boxen_[0];
  const std::string slm = sulmlauf::lesen(datei("slm"));
  EXPECT_NE(slm.find("       5.0000000"), std::string::npos);
  EXPECT_EQ(slm.find("       7.0000000"), std::string::npos);
  const std::string str = sulmlauf::lesen(datei("str"));
  EXPECT_NE(str.find(" 5 5 0"), std::string::npos) << str;

  // Without those loads the same model is reported as written.
  for (I8 r = E_FELD.anzahl; r >= 1; --r)
    if (E_FELD.I(r, 1) == 330) {
      ASSERT_EQ(FEPLES(r), 0);
      if (FEP_AKTUELL.art == 2 || FEP_AKTUELL.x[1] > 4.0) FEPLOE(r);
    }
  boxen_.clear();
  EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  EXPECT_TRUE(boxen_.empty());
  EXPECT_TRUE(erfolgreich_gemeldet());
}

struct Nummerierung {
  const char* name;
  double x1, y1, x2, y2;  // hinge line over the strip 4 × 1 (none: x1 < 0)
  bool getrennt;          // a second strip beside it
  const char* zeile;
};

class SulmNummerierung : public SulmPlatteTest, public ::testing::WithParamInterface<Nummerierung> {};

// The solver renumbers the nodes along the elements and refuses a mesh in
// parts: a plate that a hinge line cuts right across is such a mesh, its
// parts joined only by the double nodes, and its input keeps the node order
// (opt_band 0). Parts that nothing joins, and a hinge line that ends inside
// the plate, leave the renumbering on.
TEST_P(SulmNummerierung, OffOnlyWhereDoubleNodesJoinTheParts) {
  const auto& f = GetParam();
  netz(8, 2, 0.5);
  if (f.getrennt) element({{0, 2}, {4, 2}, {4, 3}, {0, 3}});
  if (f.x1 >= 0) lager(f.x1, f.y1, f.x2, f.y2, -2);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  EXPECT_NE(sulmlauf::lesen(datei("slm")).find(f.zeile), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SulmNummerierung,
                         ::testing::Values(Nummerierung{"quer", 2, -0.5, 2, 1.5, false, " ; opt_band  : 0"},
                                           Nummerierung{"bis_zur_Mitte", 2, -0.5, 2, 0.5, false, " ; opt_band  : 1"},
                                           Nummerierung{"ohne_Gelenk", -1, 0, 0, 0, false, " ; opt_band  : 1"},
                                           Nummerierung{"zwei_Streifen", -1, 0, 0, 0, true, " ; opt_band  : 1"}),
                         [](const auto& i) { return std::string(i.param.name); });

#ifdef WINSULM_EXE
// The square slab of 6 m on four line supports (vertical held, rotations
// free) under 10 kN/m², 12 × 12 quadrilaterals: the reactions carry the
// whole load, and the moments and the deflection at the centre are those of
// the plate series (m = 0.0442 q a² for ν = 0.2, 15.91 kNm/m; w = 0.00406
// q a⁴ / D with D = E h³ / 12 (1 − ν²) = 20 833.3 kNm, 2.527 mm).
TEST_F(SulmPlatteTest, SquareSlabOnFourEdgesGivesThePlateSolution) {
  const double a = 6.0, q = 10.0, h = 0.5;
  netz(12, 12, h);
  lager(0, 0, a, 0, -1);
  lager(a, 0, a, a, -1);
  lager(a, a, 0, a, -1);
  lager(0, a, 0, 0, -1);
  last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, q);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
  const std::string lag = sulmlauf::lesen(datei("lag"));
  const std::size_t auflager = 48;
  ASSERT_EQ(lag.size(), auflager * 6 * 4);
  double summe = 0;
  for (std::size_t s = 0; s < auflager; ++s) summe += sulmlauf::f32(lag, 4 * (s * 6 + 2));
  EXPECT_NEAR(std::fabs(summe), q * a * a, 1e-6 * q * a * a);
  // The centre node (3, 3) is corner 3, 4, 1, 2 of the elements around it;
  // 8 result records per element (4 integration points, then the corners),
  // fields mxx, myy, mxy (sagging positive under a load downwards).
  const std::string mom = sulmlauf::lesen(datei("mom"));
  ASSERT_EQ(mom.size(), 144u * 8 * 36);
  const std::pair<std::size_t, std::size_t> ecken[] = {{65, 2}, {66, 3}, {78, 0}, {77, 1}};
  double mx = 0, my = 0;
  for (auto [e, k] : ecken) {
    const std::size_t r = e * 8 + 4 + k;
    mx += sulmlauf::f32(mom, 36 * r) / 4.0;
    my += sulmlauf::f32(mom, 36 * r + 4) / 4.0;
  }
  EXPECT_NEAR(mx, 15.91, 0.03 * 15.91);
  EXPECT_NEAR(my, 15.91, 0.03 * 15.91);
  const auto mitte = knoten_bei(3, 3);
  ASSERT_EQ(mitte.size(), 1u);
  EXPECT_NEAR(durchbiegung_mm(mitte[0]), 2.527, 0.02 * 2.527);
}
// Two spans of 4 m (a strip 2 m wide, its long edges free, ν 0, q 10) over
// three line supports: with ν 0 the strip bends as a beam of D = E h³ / 12
// = 20 000 kNm. Continuous, the middle support carries −q L² / 8 = −20
// kNm/m and each span's middle sags q L⁴ / 192 D = 0.667 mm. A hinge line
// over it, running out past both edges (nothing coupled, both sides held),
// doubles all five nodes on the line, the two on the strip's edges too,
// each copy held by the support: the support moment goes, and each span
// sags as a simple beam, 5 q L⁴ / 384 D = 1.667 mm.
TEST_F(SulmPlatteTest, HingeLineOverTheMiddleSupportFreesItsMoment) {
  FE_GLOBALS.vorgabe[kfe::V_QUERDEHNUNG] = 0.0;
  const double q = 10.0;
  netz(16, 4, 0.5);
  for (double x : {0.0, 4.0, 8.0}) lager(x, 0, x, 2, -1);
  last(4, {{0, 0}, {8, 0}, {8, 2}, {0, 2}}, q);
  // The node (4, 1): corner 3, 4, 1, 2 of the elements around it.
  auto stuetzmoment = [&] {
    const std::string mom = sulmlauf::lesen(datei("mom"));
    const std::pair<std::size_t, std::size_t> ecken[] = {{23, 2}, {24, 3}, {40, 0}, {39, 1}};
    double m = 0;
    for (auto [e, k] : ecken) m += sulmlauf::f32(mom, 36 * (e * 8 + 4 + k)) / 4.0;
    return m;
  };
  auto feldmitten = [&] {
    std::vector<double> w;
    for (double x : {2.0, 6.0}) {
      const auto k = knoten_bei(x, 1.0);
      if (k.size() == 1) w.push_back(durchbiegung_mm(k[0]));
    }
    return w;
  };
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
  EXPECT_NEAR(stuetzmoment(), -q * 16.0 / 8.0, 0.03 * 20.0);
  const auto durchlaufend = feldmitten();
  ASSERT_EQ(durchlaufend.size(), 2u);
  for (double w : durchlaufend) EXPECT_NEAR(w, 0.6667, 0.02 * 0.6667);

  lager(4, -0.5, 4, 2.5, -4);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
  const std::string slm = sulmlauf::lesen(datei("slm"));
  EXPECT_NE(slm.find(" ; numnp, Anzahl der Knoten :    90"), std::string::npos);
  EXPECT_NE(slm.find(" ; opt_band  : 0"), std::string::npos);
  // Every node on the line and its copy, both held.
  for (double y : {0.0, 0.5, 1.0, 1.5, 2.0}) {
    char ort[64];
    std::snprintf(ort, sizeof ort, "   -1    0    0    1     4.000 %9.3f     0.000", y);
    const auto erste = slm.find(ort);
    ASSERT_NE(erste, std::string::npos) << ort;
    EXPECT_NE(slm.find(ort, erste + 1), std::string::npos) << ort;
  }
  EXPECT_NEAR(stuetzmoment(), 0.0, 1e-3 * 20.0);
  const auto w = feldmitten();
  ASSERT_EQ(w.size(), 2u);
  for (double v : w) EXPECT_NEAR(v, 1.6667, 0.02 * 1.6667);
}
// A wall of 6 m x 4 m (12 x 8 quadrilaterals of 0.5 m, 0.2 m thick, E 30
// 000 MN/m², its stiffness some thousand times the springs') held up at its
// two lower corners (y fixed, x free) and in x by a spring alone: the spring
// carries the load in x, and the displacement is the spring's, F / k. A
// horizontal load H = 50 kN at (0, 4):
// - a spring of 5000 kN/m in x at (6, 4): its force H, 0.01 m; H and the
//   spring's force act on one line, so the lower supports take nothing;
// - the same 5000 kN/m as a line spring of 1250 kN/m² along the right
//   edge: 0.01 m, the springs' resultant at mid-height leaves the couple
//   H · 2 m, ∓16.667 kN at the lower corners;
// - the single spring's axis turned to 30°: it holds only along it, so its
//   force is H / cos 30° = 57.735 kN, its node moves H / (k cos² 30°) =
//   0.013333 m in x, and the support at (6, 0) takes the force's other
//   part, H tan 30° = 28.868 kN, pushed the same way as the couple's.
// A spring in y (5000 kN/m at (6, 0)) under the wall pinned at (0, 0), a
// load of 50 kN down at (6, 4): the wall turns about the pin, the spring
// takes all 50 kN and gives 0.01 m. Left out, each wall could move freely:
// the solver stops. A rigid spring of 1e12 kN/m (the layout's field holds
// less than 1e11) acts as a spring of that stiffness: 5e-11 m.
struct WandFall {
  const char* name;
  bool linie;          // the spring a line support along x = 6
  double winkel;       // the single spring's axis (degrees)
  bool y_feder;        // the case in y
  double verschiebung; // of the spring's node in the load's direction (m)
  double reaktion_6_0; // y force of the support at (6, 0) (kN), signed as the line case's
  double k = 5000.0;   // the spring's stiffness (kN/m; the line spring's a quarter of it per m)
};

class WandFedern : public fetest::PlattenModellTest, public ::testing::WithParamInterface<WandFall> {
 protected:
  // Wall model; a single support at (x, y) with its two values and angle.
  static void einzellager(double x, double y, double wx, double wy, double winkel = 0.0) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = x, a.y1 = y;
    a.setzen(1, wx), a.setzen(2, wy), a.setzen(3, 0.0);
    a.real1 = winkel, a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  static void einzellast(double x, double y, I8 richtung, double wert) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = 1, a.richtung = richtung, a.lastfall = 1, a.wert1 = a.wert2 = wert;
    a.anzahl = 1, a.x[1] = x, a.y[1] = y;
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
  }
  // The wall's node table: node number at (x, y), 0 when there is none.
  int knoten(double x, double y) const {
    std::istringstream in(sulmlauf::lesen(datei("slm")));
    bool tabelle = false;
    for (std::string z; std::getline(in, z);) {
      if (z.find("KNOTENKOORDINATEN") != std::string::npos) {
        tabelle = true;
        continue;
      }
      int k = 0, c[6] = {};
      double px = 0, py = 0, pz = 0;
      if (!tabelle) continue;
      if (std::sscanf(z.c_str(), "%d %d %d %d %d %d %d %lf %lf %lf", &k, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &px,
                      &py, &pz) != 10)
        break;
      if (std::fabs(px - x) < 1e-6 && std::fabs(py - y) < 1e-6) return k;
    }
    return 0;
  }
  int numnp() const {
    const std::string slm = sulmlauf::lesen(datei("slm"));
    const auto a = slm.find("numnp, Anzahl der Knoten :");
    return a == std::string::npos ? 0 : std::atoi(slm.c_str() + a + 26);
  }
};

TEST_P(WandFedern, DieFederTraegtWasIhrZukommt) {
  const WandFall& f = GetParam();
  FE_MODELL.FE_MODELLART = kfe::slm::kScheibe;
  netz(12, 8, 0.5);
  if (f.y_feder) {
    einzellager(0, 0, -1, -1);
    einzellager(6, 0, 0, f.k);
    einzellast(6, 4, 2, -50.0);
  } else {
    einzellager(0, 0, 0, -1);
    einzellager(6, 0, 0, -1);
    if (f.linie)
      lager(6, 0, 6, 4, f.k / 4.0, 0.0);
    else
      einzellager(6, 4, f.k, 0.0, f.winkel);
    einzellast(0, 4, 1, 50.0);
  }
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  const std::string slm = sulmlauf::lesen(datei("slm"));
  EXPECT_NE(slm.find("\n 3 1 2\n"), std::string::npos);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
  const int n = numnp(), k = f.y_feder ? knoten(6, 0) : knoten(6, 4);
  ASSERT_GT(k, 0);
  const double u = benchutil::sulm_displacement(basis(), k, f.y_feder ? 2 : 1, n);
  EXPECT_NEAR(std::fabs(u), f.verschiebung, 2e-3 * f.verschiebung) << u;
  // The supports' forces (x, y first of six a node, in node order: (0, 0)
  // before (6, 0)): the spring took all that is not theirs.
  const std::string lag = sulmlauf::lesen(datei("lag"));
  ASSERT_EQ(lag.size(), (f.y_feder ? 1u : 2u) * 24u);
  for (std::size_t s = 0; s < lag.size() / 24; ++s) {
    EXPECT_NEAR(sulmlauf::f32(lag, 24 * s), 0.0, 1e-6) << s;
    // The couple of the line case is taken by both, the inclined force's
    // part at (6, 0) by that one alone.
    const double y = s == 1 ? f.reaktion_6_0 : f.linie ? -f.reaktion_6_0 : 0.0;
    EXPECT_NEAR(sulmlauf::f32(lag, 24 * s + 4), y, 1e-3 * 50.0) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WandFedern,
    ::testing::Values(WandFall{"EinzelfederInX", false, 0.0, false, 0.01, 0.0},
                      WandFall{"LinienfederInX", true, 0.0, false, 0.01, 16.667},
                      WandFall{"EinzelfederUnter30Grad", false, 30.0, false, 0.013333, 28.868},
                      WandFall{"EinzelfederInY", false, 0.0, true, 0.01, 0.0},
                      WandFall{"SteifeEinzelfederInX", false, 0.0, false, 5e-11, 0.0, 1e12}),
    [](const ::testing::TestParamInfo<WandFall>& i) { return std::string(i.param.name); });

// A slab of 4 m x 3 m (8 x 6 quadrilaterals of 0.5 m) held in w at (0, 0)
// and (4, 0) and by a spring in w at (2, 3), under 10 kN/m²: the three
// supports are statically determinate, the load's resultant lies at
// mid-depth, so the spring takes half of the 120 kN and its node sinks by
// 60 kN / k, whatever the slab's own stiffness. Springs up to the largest
// the input takes (1e30 kN/m) act as springs of that stiffness.
class PlattenFeder : public SulmPlatteTest, public ::testing::WithParamInterface<double> {};

TEST_P(PlattenFeder, SinktUmDieKraftDurchDieSteifigkeit) {
  const double k = GetParam();
  netz(8, 6, 0.5);
  auto& a = FEL_AKTUELL;
  for (const auto& [x, y, w] : {std::tuple{0.0, 0.0, -1.0}, {4.0, 0.0, -1.0}, {2.0, 3.0, k}}) {
    a = {};
    a.art = 1;
    a.x1 = x, a.y1 = y;
    a.setzen(1, w), a.setzen(2, 0.0), a.setzen(3, 0.0);
    a.real1 = 0.0, a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
  last(4, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 10.0);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  EXPECT_TRUE(erfolgreich_gemeldet());
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
  const auto feder = knoten_bei(2, 3);
  ASSERT_EQ(feder.size(), 1u);
  const double w = durchbiegung_mm(feder[0]) / 1000.0;
  EXPECT_NEAR(w * k / 60.0, 1.0, 2e-3) << w;
  const std::string lag = sulmlauf::lesen(datei("lag"));
  ASSERT_EQ(lag.size(), 2u * 6 * 4);
  for (std::size_t s = 0; s < 2; ++s) EXPECT_NEAR(std::fabs(sulmlauf::f32(lag, 4 * (s * 6 + 2))), 30.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Steifigkeiten, PlattenFeder, ::testing::Values(5000.0, 1e12, 1e30));
#endif

}  // namespace
