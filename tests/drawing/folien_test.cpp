// Layers: hiding and showing by range, moving a layer with hidden elements,
// the layer number prompt's limits.
#include "core/drawdb/creators.h"
#include "drawing/folienbefehle.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Folien : public ztest::ZeichenTest {
 protected:
  // One edge on each layer 1..8; the rows by layer.
  std::vector<std::int64_t> kanten() {
    std::vector<std::int64_t> r(9);
    for (std::int64_t f = 1; f <= 8; ++f) {
      PLAN_MASSSTAEBE.folie = f;
      std::int64_t p[2]{};
      double x[2] = {0, 1}, y[2] = {double(f), double(f)};
      EXPECT_EQ(KANTE(r[std::size_t(f)], p, x, y), 0);
    }
    PLAN_MASSSTAEBE.folie = 1;
    return r;
  }
};

TEST_F(Folien, HideShowAndMoveKeepTheSign) {
  const auto r = kanten();
  const auto p3 = E_FELD.I(r[3], 7);
  std::int64_t n = 0;
  ASSERT_EQ(FOLIEUN(4, 3, 5, n), 0);
  EXPECT_EQ(n, 3);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f >= 3 && f <= 5 ? -f : f);
  EXPECT_EQ(P_FELD.I(p3, 5), 0);  // the point has no visible user left
  ASSERT_EQ(FOLIEUN(4, 3, 5, n), 0);
  EXPECT_EQ(n, 0);  // hidden ones are not hidden again
  ASSERT_EQ(FOLIESI(4, 3, 5), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_EQ(E_FELD.I(r[std::size_t(f)], 6), f);
  EXPECT_EQ(P_FELD.I(p3, 5), P_FELD.I(p3, 4));
  // Layer 2 hidden, then moved to 7: it stays hidden there.
  ASSERT_EQ(FOLIEUN(2, 2, 0, n), 0);
  ASSERT_EQ(FOLIEAEN(3, 2, 7), 0);
  EXPECT_EQ(E_FELD.I(r[2], 6), -7);
  // By type: every edge; then all shown again, points too.
  ASSERT_EQ(FOLIEUN(3, 20, 0, n), 0);
  EXPECT_EQ(n, 7);
  ASSERT_EQ(FOLIESI(1, 0, 0), 0);
  for (std::int64_t f = 1; f <= 8; ++f) EXPECT_GT(E_FELD.I(r[std::size_t(f)], 6), 0);
  EXPECT_EQ(FOLIEUN(6, 0, 0, n), 1);
}

TEST_F(Folien, LayerNumberPromptLimits) {
  std::int64_t nr = 4;
  // A number outside the limits drops the typed rest; the next ones are typed
  // at the prompt.
  dtest::zeile("0");
  dtest::antworten.push_back(dtest::text("1000000"));
  dtest::antworten.push_back(dtest::text("999999"));
  ASSERT_EQ(QFOLIE(2, "Foliennr.", nr), 0);
  EXPECT_EQ(nr, 999999);
  // Used layers on an empty plan: none.
  dtest::geschrieben.clear();
  EXPECT_EQ(QFOLIE(1, "Foliennr.", nr), 1);
  EXPECT_TRUE(gezeigt("Keine Folien vorhanden"));
  // Used layers: the chosen position gives its number.
  kanten();
  dtest::zeile("3");
  ASSERT_EQ(QFOLIE(1, "Foliennr.", nr), 0);
  EXPECT_EQ(nr, 3);
}

}  // namespace
