// The tables of the typified connections: the size and width menus offer
// the rows read, the bounds and selections follow their scan orders, keys are
// compared exactly; the installation's example set stays below the bolts',
// welds' and beam's resistances and is ordered for those scans.
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "construction/anschlusstabellen.h"
#include "core/base/fortran_format.h"
#include "core/system/system_blocks.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

class Anschlusstabellen : public StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    alt = std::string(kbase::trim_right(std::string_view(CSYSCH.installordner, kCsyschPfad)));
    ordner(std::string(KALMO_TEST_DATA) + "/construction/data/anschluss/");
  }
  void TearDown() override {
    kshell::ordner_setzen(alt);
    StahlTest::TearDown();
  }
  static void ordner(const std::string& o) { kshell::ordner_setzen(o); }
  std::string alt;
  std::unique_ptr<STP_TABELLE> t = std::make_unique<STP_TABELLE>();
};

TEST_F(Anschlusstabellen, MenusOfferTheRowsRead) {
  STP_PROFIL p;
  // Three rows before the record that cannot be read; a quoted name keeps
  // its blank.
  // Answered at the menu, so that it shows its entries.
  dtest::antworten = {dtest::text("3")};
  ASSERT_EQ(STP_PROFILTAB_LESEN(1, p), 0);
  EXPECT_EQ(p.n, 300);
  EXPECT_EQ(p.h, 300.0);
  EXPECT_EQ(p.b, 150.0);
  EXPECT_EQ(p.d, 248.6);
  EXPECT_EQ(p.t, 10.7);
  EXPECT_TRUE(gezeigt("IPE 300")) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("IPE200"));
  EXPECT_FALSE(gezeigt("IPE 400"));
  // The width menu: the first three of five rows.
  double b = 0, e2 = 0, e1 = 0;
  dtest::geschrieben.clear();
  dtest::antworten = {dtest::text("2")};
  ASSERT_EQ(STP_BREITENTAB_LESEN(20, 2, 3, b, e2, e1), 0);
  EXPECT_EQ(b, 150.0);
  EXPECT_EQ(e2, 35.0);
  EXPECT_EQ(e1, 40.0);
  EXPECT_TRUE(gezeigt("b = 170"));
  EXPECT_FALSE(gezeigt("b = 200"));
  // Missing files.
  dtest::geschrieben.clear();
  EXPECT_EQ(STP_PROFILTAB_LESEN(2, p), 2);
  EXPECT_TRUE(gezeigt("Datei nicht gefunden !"));
  EXPECT_EQ(STP_BREITENTAB_LESEN(16, 1, 3, b, e2, e1), 2);
  EXPECT_EQ(STP_TABELLE_LESEN("ih4.txt", 21, *t), 1);
  EXPECT_EQ(t->zeilen, 0);
}

TEST_F(Anschlusstabellen, BoundsAndSelectionsFollowTheirScans) {
  ASSERT_EQ(STP_TABELLE_LESEN("ih1.txt", 21, *t), 0);
  EXPECT_EQ(t->zeilen, 6);  // the header counts as a row
  double mu = 0, mo = 0, vz = 0;
  // Bounds from the key's first row.
  ASSERT_TRUE(STP_GRENZEN_IH(*t, 1300, mu, mo, vz));
  EXPECT_EQ(mu, -120.0);
  EXPECT_EQ(mo, 110.0);
  EXPECT_EQ(vz, 300.0);
  // Selection: the last in file order that holds; My by magnitude.
  EXPECT_EQ(STP_WAHL_IH(*t, 1300, -40, 50), 4);
  EXPECT_EQ(STP_WAHL_IH(*t, 1300, -41, 50), 3);
  EXPECT_EQ(STP_WAHL_IH(*t, 1300, 75, -10), 2);
  EXPECT_EQ(STP_WAHL_IH(*t, 1300, 0, -250), 2);
  // 2300.0 is the key 2300; 2300.5 none; column 2 = 0: not typified.
  EXPECT_TRUE(STP_GRENZEN_IH(*t, 2300, mu, mo, vz));
  EXPECT_FALSE(STP_GRENZEN_IH(*t, 2300.5, mu, mo, vz));
  EXPECT_FALSE(STP_GRENZEN_IH(*t, 1400, mu, mo, vz));
  EXPECT_FALSE(STP_GRENZEN_IH(*t, 0, mu, mo, vz));
  // Shear plates: the bound from the last row of key and bolt, the
  // selection the first that holds.
  ASSERT_EQ(STP_TABELLE_LESEN("ish.txt", 8, *t), 0);
  EXPECT_EQ(STP_GRENZE_IS(*t, 1300, 20), 130.0);
  EXPECT_EQ(STP_GRENZE_IS(*t, 1300, 24), 0.0);
  EXPECT_LT(STP_GRENZE_IS(*t, 2300, 20), 1e-6);
  EXPECT_EQ(STP_WAHL_IS(*t, 1300, 20, 60), 3);
  EXPECT_EQ(STP_WAHL_IS(*t, 1300, 20, -130), 5);
  EXPECT_EQ(STP_WAHL_IS(*t, 1300, 20, 131), 0);
  EXPECT_EQ(STP_WAHL_IS_KLINK(*t, 1300, 45), 2);
  EXPECT_EQ(STP_WAHL_IS_KLINK(*t, 1300, 200), 0);
  // Notches: the last row of key, kind and depth; 0 is not typified.
  ASSERT_EQ(STP_TABELLE_LESEN("ik.txt", 11, *t), 0);
  double e = 0, v = 0;
  ASSERT_TRUE(STP_WERT_IK(*t, 3300, 1, 50, 11, e, v));
  EXPECT_EQ(e, 150.0);
  EXPECT_EQ(v, 41.0);
  EXPECT_FALSE(STP_WERT_IK(*t, 3300, 2, 50, 8, e, v));
  EXPECT_FALSE(STP_WERT_IK(*t, 3300, 1, 60, 8, e, v));
}

// The example set of the installation.
TEST_F(Anschlusstabellen, ExampleSetStaysBelowTheResistancesAndIsOrderedForTheScans) {
  ordner(std::string(KALMO_TEST_DATA) + "/../installation/");
  // Beams by key: h, b, tw, tf, r (from d = h - 2 tf - 2 r).
  std::map<double, std::array<double, 5>> traeger;
  const char* dateien[] = {"tabipe.txt", "tabhea.txt", "tabheb.txt", "tabhem.txt"};
  const std::size_t zeilen[] = {17, 24, 24, 24};
  for (int s = 1; s <= 4; ++s) {
    std::ifstream f(stahltest::installation() + "/" + dateien[s - 1]);
    std::size_t n = 0;
    for (std::string z; std::getline(f, z);) {
      if (!z.empty() && z.back() == '\r') z.pop_back();
      std::string name;
      std::int64_t nenn = 0;
      double b = 0, h = 0, tw = 0, d = 0, tf = 0;
      const int st = s == 1 ? kbase::list_read(z, {name, nenn, b, tw, d, tf})
                            : kbase::list_read(z, {name, nenn, b, h, tw, d, tf});
      if (st != 0) {
        EXPECT_NE(z.find("no design aid"), std::string::npos) << z;
        break;
      }
      ++n;
      if (s == 1) h = double(nenn);
      traeger[1000.0 * s + double(nenn)] = {h, b, tw, tf, (h - 2 * tf - d) / 2};
    }
    EXPECT_EQ(n, zeilen[s - 1]) << dateien[s - 1];
  }
  auto vpl = [&](double key) {
    const auto [h, b, tw, tf, r] = traeger.at(key);
    const double a = 2 * b * tf + (h - 2 * tf) * tw + (4 - M_PI) * r * r;
    return std::max(a - 2 * b * tf + (tw + 2 * r) * tf, (h - 2 * tf) * tw) * 235 / std::sqrt(3.0) / 1000;
  };
  EXPECT_NEAR(vpl(1300), 348.4, 0.05);
  const double fvw = 360 / (std::sqrt(3.0) * 0.8 * 1.25);
  EXPECT_NEAR(fvw, 207.8, 0.05);
  const std::map<double, double> as = {{16, 157}, {20, 245}, {24, 353}};
  for (const auto& [datei, klasse] : {std::pair{"is.txt", 4.6}, std::pair{"ish.txt", 10.9}}) {
    SCOPED_TRACE(datei);
    ASSERT_EQ(STP_TABELLE_LESEN(datei, 8, *t), 0);
    ASSERT_LE(t->zeilen, kStpZeilen);
    EXPECT_EQ(t->w[1][1], 0.0);  // the header
    const double alpha = klasse < 5 ? 0.6 : 0.5, fub = klasse < 5 ? 400 : 1000;
    EXPECT_NEAR(alpha * fub * 245 / 1.25 / 1000, klasse < 5 ? 47.04 : 98.0, 1e-9);
    for (std::int64_t i = 2; i <= t->zeilen; ++i) {
      const double* w = t->w[i];
      const double fv = alpha * fub * as.at(w[2]) / 1.25 / 1000;
      EXPECT_LE(w[4], w[3] * fv + 1e-9) << i;
      EXPECT_LE(w[4], 2 * w[6] * (w[7] - 2 * w[6]) * fvw / 1000 + 1e-9) << i;
      EXPECT_LE(w[4], vpl(w[1]) + 1e-9) << i;
      // Weakest first for a key and bolt.
      if (t->w[i - 1][1] == w[1] && t->w[i - 1][2] == w[2]) {
        EXPECT_GE(w[4], t->w[i - 1][4]) << i;
      }
    }
  }
  for (const char* datei : {"ih1.txt", "ih2.txt", "ih3.txt", "ih4.txt"}) {
    SCOPED_TRACE(datei);
    ASSERT_EQ(STP_TABELLE_LESEN(datei, 21, *t), 0);
    for (std::int64_t i = 2; i <= t->zeilen; ++i) {
      const double* w = t->w[i];
      EXPECT_GT(w[2], 0.0) << i;
      EXPECT_LE(w[4], vpl(w[1]) + 1e-9) << i;
      // Strongest first for a key.
      if (t->w[i - 1][1] == w[1]) {
        EXPECT_LE(w[2], t->w[i - 1][2]) << i;
        EXPECT_LE(w[3], t->w[i - 1][3]) << i;
      }
    }
  }
  ASSERT_EQ(STP_TABELLE_LESEN("ik.txt", 11, *t), 0);
  EXPECT_LE(t->zeilen, kStpZeilen);
  double e = 0, v = 0;
  EXPECT_TRUE(STP_WERT_IK(*t, 1200, 1, 50, 11, e, v));
}

}  // namespace
