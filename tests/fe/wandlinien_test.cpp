// FE wall lines: the typed command, the store and delete routines and the
// shared current record.
#include "fe/wandlinien.h"

#include <gtest/gtest.h>

#include <bit>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "tests/fe/lagertest.h"

namespace {

class FeWandlinien : public fetest::FeModellTest {};

}  // namespace

// Levels, width and group typed; an end point on the start point is asked
// again; any point is accepted, also one of no mesh element. The row takes
// the supports' preset attribute word.
TEST_F(FeWandlinien, Eingabe) {
  kante(5, 5, 6, 5);
  const auto pkte = punkte();
  ASSERT_EQ(fe(34, "2 1 2 0.3 5 0 0 0 0 2 0 5 5 6 5 ]"), 0);
  const auto z = zeilen(400);
  ASSERT_EQ(z.size(), 2u);
  for (auto r : z) {
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 9)), -1.0);
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 10)), 0.0);
    EXPECT_EQ(std::bit_cast<double>(E_FELD.I(r, 11)), -1.0);
    EXPECT_EQ(E_FELD.R(r, 1), 5.0);
    EXPECT_EQ(E_FELD.R(r, 2), 0.3);
    EXPECT_EQ(E_FELD.I(r, 2), ATT_VOREINSTELLUNG.wort[static_cast<std::size_t>(kdb::preset_slot(32))]);
  }
  EXPECT_EQ(punkte(), pkte);
  // The level answers are the support answers A, B, C.
  EXPECT_EQ(FE_GLOBALS.lager_verschiebung, 2);
  EXPECT_EQ(FE_GLOBALS.lager_drehung_x, 1);
  EXPECT_EQ(FE_GLOBALS.lager_drehung_y, 2);
  // Read back: the kind and the reals of the record stay as they were.
  FEL_AKTUELL.real1 = 77.0;
  ASSERT_EQ(FSLES(z[1]), 0);
  EXPECT_EQ(FEL_AKTUELL.x1, 5.0);
  EXPECT_EQ(FEL_AKTUELL.x2, 6.0);
  EXPECT_EQ(FEL_AKTUELL.real1, 77.0);
  ASSERT_EQ(FSLOE(z[1]), 0);
  EXPECT_EQ(punkte(), pkte);
}

// FSEIN of an existing row and the failures of the routines.
TEST_F(FeWandlinien, Routinen) {
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.x2 = 1;
  std::int64_t n = 0;
  ASSERT_EQ(FSEIN(n), 0);
  ASSERT_GT(n, 0);
  const auto zeilen_vorher = zeilen(400);
  std::int64_t m = n;
  a.setzen(1, -1.0);
  EXPECT_EQ(FSEIN(m), 0);
  EXPECT_EQ(E_FELD.I(n, 9), 0);
  EXPECT_EQ(zeilen(400), zeilen_vorher);
  EXPECT_EQ(FSLOE(0), 1);
  EXPECT_TRUE(gezeigt("fsloe"));
  EXPECT_EQ(FSLES(0), 1);
  EXPECT_EQ(FSAUS(0), 1);
  // Drawn in every model kind without DXF entities.
  for (std::int64_t modell : {0, 1, 2}) {
    FE_MODELL.FE_MODELLART = modell;
    ztest::dxf.clear();
    ASSERT_EQ(FSLES(n), 0);
    EXPECT_EQ(FSAUS(n), 0);
    EXPECT_TRUE(ztest::dxf.empty());
  }
}
