// The solver input of plate models written from the plan: the direction
// check of the reinforcement axes, loads over no element, and the square
// slab computed by WinSULM against the closed-form plate solution.
#include "fe/sulm_platte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "dialogue/meldezeile.h"
#include "fe/elementlasten.h"
#include "fe/lastfaelle.h"
#include "fe/sulm_datei.h"
#include "platform/dienste.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_testlauf.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::vector<std::string> sp_boxen;

std::string sp_lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

float sp_f32(const std::string& s, std::size_t off) {
  float f = 0;
  if (off + 4 <= s.size()) std::memcpy(&f, s.data() + off, 4);
  return f;
}

class SulmPlatteTest : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    auto& v = FE_GLOBALS.vorgabe;
    v[kfe::V_EMODUL] = 30e6, v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.2;
    v[kfe::V_BETTUNG] = 0.0, v[kfe::V_EIGENGEWICHT] = 0.0, v[kfe::V_RICHTUNG_X] = 0.0, v[kfe::V_RICHTUNG_Y] = 90.0;
    const I8 kategorie = 1, leit = 0;
    ASSERT_EQ(kfe::lastfall_daten_speichern(1, &kategorie, &leit), 0);
    char muster[] = "/tmp/sulmplatteXXXXXX";
    ordner_ = ::mkdtemp(muster);
    sp_boxen.clear();
    kshell::meldung_haken = [](int, const std::string& t) { sp_boxen.push_back(t); };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kfe::lasten_ohne_element.clear();
    std::error_code ec;
    fs::remove_all(ordner_, ec);
    FeTest::TearDown();
  }
  std::string basis() const { return (ordner_ / "decke").string(); }
  fs::path datei(const std::string& endung) const { return ordner_ / ("decke." + endung); }
  // nx × ny quadrilaterals of h from (0, 0), rows x fastest.
  static void netz(int nx, int ny, double h) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        element({{i * h, j * h}, {(i + 1) * h, j * h}, {(i + 1) * h, (j + 1) * h}, {i * h, (j + 1) * h}});
  }
  static void lager(double x1, double y1, double x2, double y2, double w1, double w2 = 0.0, double w3 = 0.0) {
    fetest::linienlager(x1, y1, x2, y2, w1, w2, w3);
  }
  static void last(I8 art, std::vector<std::pair<double, double>> punkte, double wert, I8 lastfall = 1) {
    fetest::plattenlast(art, punkte, wert, lastfall);
  }
  bool erfolgreich_gemeldet() const {
    return std::string(kdialog::melde_puffer()).find("erfolgreich") != std::string::npos;
  }
  bool keine_dateien() const {
    for (const char* e : {"slm", "slmz", "str"})
      if (fs::exists(datei(e))) return false;
    return true;
  }
  fs::path ordner_;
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
    sp_boxen.clear();
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), f.status);
    if (f.status == 1) {
      EXPECT_TRUE(keine_dateien());
      ASSERT_EQ(sp_boxen.size(), 1u);
      EXPECT_EQ(sp_boxen[0], "Fehler beim Schreiben der WinSULM-Eingabedatei");
    } else {
      EXPECT_FALSE(keine_dateien());
      EXPECT_TRUE(sp_boxen.empty());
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
  ASSERT_EQ(sp_boxen.size(), 1u);
  EXPECT_NE(sp_boxen[0].find("Einzellast LF 1: 7.000 bei x=5.000 y=5.000"), std::string::npos) << sp_boxen[0];
  EXPECT_NE(sp_boxen[0].find("Linienlast LF 1"), std::string::npos) << sp_boxen[0];
  const std::string slm = sp_lesen(datei("slm"));
  EXPECT_NE(slm.find("       5.0000000"), std::string::npos);
  EXPECT_EQ(slm.find("       7.0000000"), std::string::npos);
  const std::string str = sp_lesen(datei("str"));
  EXPECT_NE(str.find(" 5 5 0"), std::string::npos) << str;

  // Without those loads the same model is reported as written.
  for (I8 r = E_FELD.anzahl; r >= 1; --r)
    if (E_FELD.I(r, 1) == 330) {
      ASSERT_EQ(FEPLES(r), 0);
      if (FEP_AKTUELL.art == 2 || FEP_AKTUELL.x[1] > 4.0) FEPLOE(r);
    }
  sp_boxen.clear();
  EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  EXPECT_TRUE(sp_boxen.empty());
  EXPECT_TRUE(erfolgreich_gemeldet());
}

#ifdef WINSULM_EXE
// The square slab of 6 m on four line supports (vertical held, rotations
// free) under 10 kN/m², 12 × 12 quadrilaterals: the reactions carry the
// whole load, and the moments at the centre are those of the plate series
// (m = 0.0442 q a² for ν = 0.2, 15.91 kNm/m).
TEST_F(SulmPlatteTest, SquareSlabOnFourEdgesGivesThePlateSolution) {
  const double a = 6.0, q = 10.0, h = 0.5;
  netz(12, 12, h);
  lager(0, 0, a, 0, -1);
  lager(a, 0, a, a, -1);
  lager(a, a, 0, a, -1);
  lager(0, a, 0, 0, -1);
  last(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, q);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sp_lesen(datei("inf")).substr(0, 3000);
  const std::string lag = sp_lesen(datei("lag"));
  const std::size_t auflager = 48;
  ASSERT_EQ(lag.size(), auflager * 6 * 4);
  double summe = 0;
  for (std::size_t s = 0; s < auflager; ++s) summe += sp_f32(lag, 4 * (s * 6 + 2));
  EXPECT_NEAR(std::fabs(summe), q * a * a, 1e-6 * q * a * a);
  // The centre node (3, 3) is corner 3, 4, 1, 2 of the elements around it;
  // 8 result records per element (4 integration points, then the corners),
  // fields mxx, myy, mxy (sagging positive under a load downwards).
  const std::string mom = sp_lesen(datei("mom"));
  ASSERT_EQ(mom.size(), 144u * 8 * 36);
  const std::pair<std::size_t, std::size_t> ecken[] = {{65, 2}, {66, 3}, {78, 0}, {77, 1}};
  double mx = 0, my = 0;
  for (auto [e, k] : ecken) {
    const std::size_t r = e * 8 + 4 + k;
    mx += sp_f32(mom, 36 * r) / 4.0;
    my += sp_f32(mom, 36 * r + 4) / 4.0;
  }
  EXPECT_NEAR(mx, 15.91, 0.03 * 15.91);
  EXPECT_NEAR(my, 15.91, 0.03 * 15.91);
}
// Two spans of 4 m (a strip 2 m wide, ν 0, q 10) over three line supports:
// continuous, the middle support carries -q L² / 8 = -20 kNm/m. A hinge
// line over it (nothing coupled, both sides held) doubles its three inner
// nodes, each copy held by the support, and relieves the support moment;
// the strip's edge nodes on the line stay single, so some moment remains.
TEST_F(SulmPlatteTest, HingeLineOverTheMiddleSupportFreesItsMoment) {
  FE_GLOBALS.vorgabe[kfe::V_QUERDEHNUNG] = 0.0;
  const double q = 10.0;
  netz(16, 4, 0.5);
  for (double x : {0.0, 4.0, 8.0}) lager(x, 0, x, 2, -1);
  last(4, {{0, 0}, {8, 0}, {8, 2}, {0, 2}}, q);
  // The node (4, 1): corner 3, 4, 1, 2 of the elements around it.
  auto stuetzmoment = [&] {
    const std::string mom = sp_lesen(datei("mom"));
    const std::pair<std::size_t, std::size_t> ecken[] = {{23, 2}, {24, 3}, {40, 0}, {39, 1}};
    double m = 0;
    for (auto [e, k] : ecken) m += sp_f32(mom, 36 * (e * 8 + 4 + k)) / 4.0;
    return m;
  };
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sp_lesen(datei("inf")).substr(0, 3000);
  EXPECT_NEAR(stuetzmoment(), -q * 16.0 / 8.0, 0.03 * 20.0);

  lager(4, -0.5, 4, 2.5, -4);
  ASSERT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
  ASSERT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sp_lesen(datei("inf")).substr(0, 3000);
  const std::string slm = sp_lesen(datei("slm"));
  EXPECT_NE(slm.find(" ; numnp, Anzahl der Knoten :    88"), std::string::npos);
  // Node (4, 1) and its copy, both held.
  const std::string gehalten = "   -1    0    0    1     4.000     1.000     0.000";
  const auto erste = slm.find(gehalten);
  ASSERT_NE(erste, std::string::npos);
  EXPECT_NE(slm.find(gehalten, erste + 1), std::string::npos);
  const double m = stuetzmoment();
  EXPECT_LT(std::fabs(m), 0.5 * 20.0);
}
#endif

}  // namespace
