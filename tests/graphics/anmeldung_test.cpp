// The kernel's routines reach the drawing database through its tables once
// the start-up has registered them.
#include "graphics/anmeldung.h"

#include <gtest/gtest.h>

#include "core/drawdb/attrword.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "gkstest.h"
#include "graphics/farben.h"

namespace {

class Anmeldung : public ::testing::Test {
 protected:
  void SetUp() override {
    gkstest::einrichten();
    // Both tables are emptied before dienste_anmelden fills them, so a routine found there was
    // entered by this registration; emptying them afterwards would wipe it out.
    kdb::psvc = {};
    kdb::svc = {};
    kgks::dienste_anmelden();
    PLANVOREINSTELLUNG = {};
    PLANVOREINSTELLUNG.nlt = 12;
    PLANVOREINSTELLUNG.linienfarbe = 1;  // colours from the attribute word
  }
  void TearDown() override {
    kdb::psvc = {};
    kdb::svc = {};
    gkstest::aufraeumen();
  }
};

TEST_F(Anmeldung, AttributeWordSetsTheKernelsDrawingState) {
  std::int64_t n = 0;
  ASSERT_EQ(ELEMPLATZ(n), 0);
  E_FELD.I(n, 1) = 30;
  E_FELD.I(n, 2) = 1230100043;  // line type 3, colour digits 8-10 = 3, 2, 1
  E_FELD.I(n, 6) = 1;
  SETATT(n);
  EXPECT_EQ(GKS_ATTRIBUTE.linientyp, 3);
  // Digits count from the right: digit 10 gives the hundreds, 9 the tens and 8 the units, so 1, 2,
  // 3 make colour 123.
  EXPECT_EQ(GKS_ATTRIBUTE.linienfarbe, 123);
  ELEMFREI(n);
}

TEST_F(Anmeldung, ColourTableAndTransformationReachTheKernel) {
  // The colour table is global and SetUp does not reset it, so entry 17 is saved here and put back
  // below; the EXPECT checks between do not return early, so a mismatch still reaches the restore.
  const std::int64_t alt[3] = {BFARBEN_CAD.rot[17], BFARBEN_CAD.gruen[17], BFARBEN_CAD.blau[17]};
  BFARBEN_CAD.rot[17] = 10;
  BFARBEN_CAD.gruen[17] = 20;
  BFARBEN_CAD.blau[17] = 30;
  std::int64_t r = 0, g = 0, b = 0;
  kdb::psvc.farbrgb(17, r, g, b);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 20);
  EXPECT_EQ(b, 30);
  BFARBEN_CAD.rot[17] = alt[0];
  BFARBEN_CAD.gruen[17] = alt[1];
  BFARBEN_CAD.blau[17] = alt[2];
  kdb::svc.gselnt(1);
  gint fehler = 1, t = 0;
  // Selected through the table, read back from the kernel directly.
  GQCNTN(fehler, t);
  EXPECT_EQ(t, 1);
}

}  // namespace
