// The delete command: references protect, selected elements go with their
// dependants in later passes, "NEIN" deletes nothing.
#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/elemfield.h"
#include "drawing/linien.h"
#include "drawing/loeschen.h"
#include "drawing/texte.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Loeschen : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    kzeichnen::LOESCH_VORGABEN = {};
  }
  std::int64_t linie_mit_text(double y) {
    std::int64_t p[3]{}, l = 0;
    double x[8]{0, 0, 10}, yy[8]{0, y, y};
    EXPECT_EQ(LIEIN(2, l, p, x, yy), 0);
    std::int64_t t = 0, tp = 0;
    EXPECT_EQ(TXEIN(t, l, tp, 1.0, y + 1, 0.0, "Achse", 5), 0);
    return l;
  }
};

TEST_F(Loeschen, ReferencesProtectSelectedGoTogether) {
  const auto l = linie_mit_text(0);
  const auto t = zeilen(70)[0];
  ASSERT_EQ(befehl(2, 1, "1 " + std::to_string(l) + " 0 0 0 ]"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("nicht löschbar, da ein anderes Element Bezug darauf hat")));
  EXPECT_EQ(E_FELD.typ(l), 30);
  // The line and its only text selected: both go ("NEIN" first keeps them).
  ELEM_EINZELN_MARKIEREN(2, l);
  ELEM_EINZELN_MARKIEREN(2, t);
  ELEM_ALLE_ENTMARKIEREN();
  ASSERT_EQ(befehl(2, 1, "2 2"), 0);
  EXPECT_EQ(E_FELD.typ(l), 30);
  ASSERT_EQ(befehl(2, 1, "2 1"), 0);
  EXPECT_TRUE(zeilen(30).empty());
  EXPECT_TRUE(zeilen(70).empty());
  // Picking the text alone deletes it; then the line is free to go.
  const auto l2 = linie_mit_text(5);
  const auto t2 = zeilen(70)[0];
  ASSERT_EQ(befehl(2, 1, "1 " + std::to_string(t2) + " 0 0 0 " + std::to_string(l2) + " 0 0 0 ]"), 0);
  EXPECT_TRUE(zeilen(30).empty());
  EXPECT_TRUE(zeilen(70).empty());
}

}  // namespace
