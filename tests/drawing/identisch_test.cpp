// Duplicates: identical elements by their points, identical points by the
// capture width (the indexed search against the pairwise loop).
#include <random>

#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"
#include "drawing/identisch.h"
#include "drawing/linien.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Identisch : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    kzeichnen::IDENT_FANGWEITE = 0.01;
  }
  static bool gewaehlt_p(std::int64_t p) { return P_FELD.I(p, 3) & 1; }
  static bool gewaehlt_e(std::int64_t r) { return E_FELD.I(r, 3) & 1; }
  static std::int64_t punkt(double x, double y, std::int64_t scale = 1) {
    std::int64_t n = -1;
    *kdb::planval.current_scale = scale;
    EXPECT_EQ(PKTEIN(n, x, y), 0);
    P_FELD.I(n, 5) = 1;
    *kdb::planval.current_scale = 1;
    return n;
  }
};

TEST_F(Identisch, ElementsOnTheSamePoints) {
  std::int64_t a = 0, b = 0, c = 0, p[2]{};
  double x[2] = {0, 1}, y[2] = {0, 0};
  ASSERT_EQ(KANTE(a, p, x, y), 0);
  std::int64_t q[2] = {p[1], p[0]};
  double xr[2] = {1, 0}, yr[2] = {0, 0};
  ASSERT_EQ(KANTE(b, q, xr, yr), 0);  // opposite direction
  ASSERT_EQ(KANTE(c, q, xr, yr), 0);
  // Two lines on the same points: not compared.
  std::int64_t l1 = 0, l2 = 0, lp[3] = {0, p[0], p[1]};
  double lx[8]{0, 0, 1}, ly[8]{};
  ASSERT_EQ(LIEIN(2, l1, lp, lx, ly), 0);
  ASSERT_EQ(LIEIN(2, l2, lp, lx, ly), 0);
  // A hidden duplicate is no partner.
  std::int64_t d = 0;
  ASSERT_EQ(KANTE(d, q, xr, yr), 0);
  E_FELD.I(d, 6) = -1;
  ASSERT_EQ(befehl(4, 11, ""), 0);
  EXPECT_FALSE(gewaehlt_e(a));
  EXPECT_TRUE(gewaehlt_e(b));
  EXPECT_TRUE(gewaehlt_e(c));
  EXPECT_FALSE(gewaehlt_e(l1));
  EXPECT_FALSE(gewaehlt_e(l2));
  EXPECT_FALSE(gewaehlt_e(d));
  EXPECT_TRUE(gezeigt("Achtung: Selektierte Elemente sind identisch!"));
}

TEST_F(Identisch, PointsWithinHalfTheWidth) {
  const auto a = punkt(10, 10), b = punkt(10.004, 10.004), c = punkt(20, 20), d = punkt(20.006, 20);
  const auto e = punkt(10.001, 10, 2);  // another scale
  const auto f = punkt(10.002, 10);
  P_FELD.I(f, 5) = 0;  // no visible user
  ASSERT_EQ(befehl(4, 8, "0.01"), 0);
  EXPECT_FALSE(gewaehlt_p(a));
  EXPECT_TRUE(gewaehlt_p(b));
  EXPECT_FALSE(gewaehlt_p(c));
  EXPECT_FALSE(gewaehlt_p(d));
  EXPECT_FALSE(gewaehlt_p(e));
  EXPECT_FALSE(gewaehlt_p(f));
  EXPECT_TRUE(gezeigt("Achtung: Selektierte Punkte sind identisch!"));
  // Escape at once: the selections made stay, the message still comes.
  for (std::int64_t n = 1; n <= P_FELD.anzahl; ++n) P_FELD.I(n, 3) = 0;
  EXPECT_EQ(kzeichnen::identische_punkte_waehlen(0.01, 1, [] { return true; }), 1);  // checked every 1024
  EXPECT_TRUE(gewaehlt_p(b));
}

TEST_F(Identisch, IndexedSearchEqualsThePairwiseLoop) {
  std::mt19937_64 g(19);
  for (int plan = 0; plan < 6; ++plan) {
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    std::uniform_real_distribution<double> ort(-5, 5), nah(-0.008, 0.008);
    std::vector<std::int64_t> n;
    for (int k = 0; k < 3000; ++k) {
      const bool dicht = k > 0 && g() % 3 == 0;
      const std::int64_t v = dicht ? n[g() % n.size()] : 0;
      const double x = dicht ? P_FELD.X(v) + nah(g) : ort(g), y = dicht ? P_FELD.Y(v) + nah(g) : ort(g);
      n.push_back(punkt(x, y, g() % 5 == 0 ? 2 : 1));
      if (g() % 7 == 0) P_FELD.I(n.back(), 5) = 0;
    }
    const double w = plan % 2 ? 0.01 : 0.0123;
    kzeichnen::identische_punkte_waehlen(w, 1);
    for (std::int64_t j = 1; j <= P_FELD.anzahl; ++j) {
      auto kand = [](std::int64_t p) {
        return P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == 1 && P_FELD.I(p, 5) > 0;
      };
      bool soll = false;
      if (kand(j))
        for (std::int64_t i = 1; i < j && !soll; ++i)
          soll = kand(i) && std::abs(P_FELD.X(j) - P_FELD.X(i)) < w / 2 && std::abs(P_FELD.Y(j) - P_FELD.Y(i)) < w / 2;
      ASSERT_EQ(gewaehlt_p(j), soll) << plan << " " << j;
    }
  }
}

}  // namespace
