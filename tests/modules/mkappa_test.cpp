// The moment-curvature module: the form of a new position with its
// defaults, the stored record read back, the line against a hand
// integration of the section, the trilinear points, drawing and protocol.
#include "modules/mkappa.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/planblocks.h"
#include "design/stb_zustand.h"
#include "design/werkstoffgesetze.h"
#include "dialogue/meldezeile.h"
#include "modules/modulrahmen.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/modules/modultest.h"

namespace {

class MKappa : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    ST_MODUL = {};
    kstb::zustand_vorbelegen();
    ST_MKAPPA_VORBELEGEN();
  }
  // A new position: every field answered with the answers given, Enter for
  // the rest.
  void neue_position(std::vector<dtest::Antwort> a) {
    dtest::antworten = {a.begin(), a.end()};
    ST_MODUL.aendern = 0;
    kmodul::mkappa_modul().layout();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 113;
    ASSERT_EQ(kmodul::modul_hauptteil(kmodul::mkappa_modul()), 0);
  }
  static std::vector<double> satz() {
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    EXPECT_EQ(DATFIND(start, 113, 0, 0, 0, ld, m, n), 0);
    std::int64_t i1 = 0, i2 = 0, l = 100, mm = 0, nn = 0;
    double a[100] = {};
    EXPECT_EQ(RDATLES(start, i1, i2, l, mm, nn, a), 0);
    return std::vector<double>(a, a + mm);
  }
  static std::string protokoll() {
    std::ifstream f(projektordner / "mkappa.erg");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<dtest::Antwort> enter(int n) {
    return std::vector<dtest::Antwort>(std::size_t(n), dtest::text("\n"));
  }
};

// Name, concrete, steel, γc, γs, steel law, concrete law, output, kind, b,
// h, layers, d1, d2, As1, As2, N, M, creep, tension, two prestrains.
std::vector<dtest::Antwort> standard() {
  using dtest::text;
  return {text("W1"), text("3"),  text("1"),  text("\n"), text("\n"), text("3"),  text("4"),  text("2"),
          text("1"),  text("\n"), text("\n"), text("\n"), text("\n"), text("\n"), text("\n"), text("\n"),
          text("\n"), text("\n"), text("\n"), text("1"),  text("\n"), text("\n")};
}

TEST_F(MKappa, NewPositionWithTheDefaultsGivesTheCrackingPointAndDrawsTheLine) {
  neue_position(standard());
  const auto& m = ST_MKAPPA_DATEN;
  // The new position's layer distances: h - 0.04 and 0.04.
  EXPECT_DOUBLE_EQ(m.d[0], 0.66);
  EXPECT_DOUBLE_EQ(m.d[1], 0.04);
  EXPECT_EQ(objekttext(15, 113), "0.660");
  EXPECT_EQ(objekttext(2, 113), "C20/25");
  const auto r = satz();
  ASSERT_EQ(r.size(), 33u);
  EXPECT_EQ(r[0], 20.0);
  EXPECT_EQ(r[11], 0.66);
  EXPECT_EQ(r[16], -1000.0);
  EXPECT_EQ(r[26], 3.0);  // concrete law stored as the choice minus 1
  // Cracking point of the hand calculation.
  const auto& t = m.trilinear;
  EXPECT_NEAR(t[1][0], 199.09, 0.01);
  EXPECT_NEAR(t[1][1], 0.620, 0.001);
  EXPECT_NEAR(std::min(t[1][2], t[1][3]), -0.360, 0.001);
  EXPECT_NEAR(std::max(t[1][2], t[1][3]), 0.073, 0.001);
  EXPECT_EQ(m.status, 0);
  EXPECT_GT(m.punkte, 5);
  EXPECT_GT(t[2][0], t[1][0]);
  EXPECT_GE(t[3][0], t[2][0]);
  EXPECT_GT(m.kappa_ed, t[1][1]);
  EXPECT_LT(m.kappa_ed, t[2][1]);
  // Table: heading and the first point's line.
  EXPECT_FALSE(objekt(9999, 113).empty());
  EXPECT_EQ(protokoll(), " WinKALMO M-Kappa-Linie\n " + std::string(79, '-') + "\n BETON\n 20\n BAUSTAHL\n 1\n");
}

TEST_F(MKappa, LinePointsAreInEquilibriumByAHandIntegration) {
  // Rectangle 0.3 × 0.7, layers 0.66 / 0.04, parabola-rectangle with fcd,
  // steel without hardening: every point's strains give N and M again.
  auto& m = ST_MKAPPA_DATEN;
  m.d = {0.66, 0.04, 0.1, 0.2};
  m.betongesetz = 0;
  m.stahlgesetz = 1;
  m.gamma_c = 1.5;
  m.gamma_s = 1.15;
  m.ausgabe = 1;
  m.n_ed = -500.0;
  std::int64_t norm = 3;
  STB_SET_NORM(norm);
  ASSERT_EQ(kmodul::mkappa_rechnen(), 0);
  ASSERT_GT(m.punkte, 5);
  const double b = 0.3, h = 0.7;
  const double fcd = 0.85 * 20.0 / 1.5, fyd = 500.0 / 1.15;
  for (std::int64_t k = 0; k + 1 < m.punkte; ++k) {
    const double mom = m.linie[0][std::size_t(k)], kappa = m.linie[1][std::size_t(k)];
    const double e1 = m.linie[2][std::size_t(k)], e2 = m.linie[3][std::size_t(k)];
    EXPECT_NEAR(kappa, (e1 - e2) / 0.66, 1e-9) << k;
    // Strain at depth z (per mille): e2 at the top, e1 at layer 1.
    auto eps = [&](double z) { return e2 + (e1 - e2) * z / 0.66; };
    double n = 0.0, mm = 0.0;
    const int streifen = 20000;
    for (int i = 0; i < streifen; ++i) {
      const double z = (i + 0.5) * h / streifen;
      const double e = eps(z);
      double s = 0.0;
      if (e < 0.0) s = e <= -2.0 ? -fcd : -fcd * (1.0 - (1.0 + e / 2.0) * (1.0 + e / 2.0));
      const double f = s * b * h / streifen * 1000.0;
      n += f;
      mm += f * (h / 2 - z);
    }
    for (int j = 0; j < 2; ++j) {
      const double z = m.d[std::size_t(j)], e = eps(z);
      // The kernel's layers do not displace their concrete.
      const double f = std::clamp(200.0 * e, -fyd, fyd) * m.as[std::size_t(j)] / 10.0;
      n += f;
      mm += f * (h / 2 - z);
    }
    EXPECT_NEAR(n, m.n_ed, 0.01 * 500.0) << k;
    EXPECT_NEAR(-mm, mom, 0.01 * std::fabs(mom) + 0.5) << k;
  }
  EXPECT_EQ(m.linie[0][std::size_t(m.punkte - 1)], 0.0);
}

TEST_F(MKappa, StoredRecordReadsBackWithItsRules) {
  neue_position(standard());
  auto r = satz();
  // Creep below 1 and a tension choice 0 come back as 1.
  ST_MODUL.satz.fill(0.0);
  for (std::size_t i = 0; i < r.size(); ++i) ST_MODUL.satz[i] = r[i];
  ST_MODUL.R(30) = 0.5;
  ST_MODUL.R(33) = 0.0;
  ST_MODUL.R(18) = 2.4;
  ST_MKAPPA_VORBELEGEN();
  kmodul::mkappa_modul().satz_lesen();
  const auto& m = ST_MKAPPA_DATEN;
  EXPECT_EQ(m.kriechen, 1.0);
  EXPECT_EQ(m.betonzug, 1);
  EXPECT_EQ(m.lagen, 2);
  EXPECT_EQ(m.beton, 20);
  EXPECT_EQ(m.d[0], 0.66);
  // Written again, the record is the one read (row 25 aside).
  kmodul::mkappa_modul().satz_schreiben();
  EXPECT_EQ(ST_MODUL.satzanzahl, 33);
  for (int i = 1; i <= 33; ++i) {
    if (i == 18 || i == 25 || i == 30 || i == 33) continue;
    EXPECT_EQ(ST_MODUL.R(i), r[std::size_t(i - 1)]) << i;
  }
}

TEST_F(MKappa, TensionUpToFctmForcesTheTensionStiffeningSteelLaw) {
  auto a = standard();
  a[19] = dtest::text("3");
  neue_position(a);
  EXPECT_EQ(ST_MKAPPA_DATEN.stahlgesetz, 4);
  EXPECT_EQ(ST_MKAPPA_DATEN.betonzug, 3);
}

TEST_F(MKappa, AnotherModulesPlanHasNoData) {
  dtest::antworten = {};
  EXPECT_EQ(ST_MKAPPA(), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("Keine Daten für M-Kappa-Linie vorhanden")),
            std::string::npos);
}

}  // namespace
