// The mesh-element store: new elements with their data record, updates of
// the record only, reading and deleting.
#include "fe/modell/netzelement.h"

#include <gtest/gtest.h>

#include "core/drawdb/fields.h"
#include "fe/modell/fe_globals.h"
#include "tests/fe/fetest.h"

namespace {

class FeNetzelement : public fetest::FeTest {
 protected:
  static std::int64_t lebende_punkte() {
    std::int64_t n = 0;
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) n += P_FELD.typ(p) != 0 ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(FeNetzelement, SpeichernLesenLoeschen) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_EMODUL], 31000.0 * 1000.0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.2);
  EXPECT_EQ(FED_AKTUELL.code(kfe::D_BETON), 4);
  std::int64_t t = 0;
  ASSERT_EQ(FEDEIN(t), 0);
  EXPECT_EQ(E_FELD.I(t, 1), 310);
  EXPECT_EQ(E_FELD.I(t, 10), 0);
  EXPECT_EQ(E_FELD.R(t, 1), 1.0);
  EXPECT_GT(E_FELD.I(t, 11), 0);
  EXPECT_NE(FE_GLOBALS.FE_STEMPEL[2], 0);  // year of the change

  // A quadrilateral sharing two corners references them.
  ecken({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  std::int64_t q = 0;
  ASSERT_EQ(FEDEIN(q), 0);
  EXPECT_EQ(E_FELD.I(q, 7), E_FELD.I(t, 8));
  EXPECT_EQ(lebende_punkte(), 5);

  // An update changes the data record only; the stamp stays.
  FE_GLOBALS.FE_STEMPEL = {1, 1, 2000, 0, 0, 0, 0};
  FED_AKTUELL.daten[kfe::D_HX] = 0.3;
  ASSERT_EQ(FEDEIN(t), 0);
  EXPECT_EQ(FE_GLOBALS.FE_STEMPEL[2], 2000);
  FED_AKTUELL = {};
  ASSERT_EQ(FEDLES(t), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_HX], 0.3);
  EXPECT_EQ(FED_AKTUELL.p[4], FED_AKTUELL.p[1]);  // a triangle: corner 4 = corner 1
  EXPECT_EQ(FED_AKTUELL.hy_anzeige, 0.2);
  ASSERT_EQ(FEDLES(q), 0);
  EXPECT_EQ(FED_AKTUELL.form, 2);
  EXPECT_EQ(FED_AKTUELL.x[5], 1.0);

  // Deleting the quadrilateral releases its four corners once each.
  ASSERT_EQ(FEDLOE(q), 0);
  EXPECT_EQ(lebende_punkte(), 3);
  EXPECT_EQ(FEDLOE(0), 1);
  EXPECT_TRUE(gezeigt("Fehler in fedloe"));
  EXPECT_EQ(FEDLES(0), 1);
}

// A new element whose data record finds no room leaves nothing behind: no
// row without its record, no point.
TEST_F(FeNetzelement, VollesFeldLaesstNichtsZurueck) {
  ecken({{0, 0}, {1, 0}, {1, 1}});
  E_FELD.frei = kdb::kElemRows - 1;  // two rows left: the element and the head
  std::int64_t n = 0;
  EXPECT_EQ(FEDEIN(n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows - 1), 0);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows), 0);
  EXPECT_EQ(lebende_punkte(), 0);
}
