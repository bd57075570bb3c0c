// Point and pick prompts: the point language of the type-ahead line, the
// locator answers written into it, catching, grid rounding, start positions.
#include "dialogue/punkte.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/konstvek.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/pick.h"
#include "dialogue/zahlen.h"
#include "tests/dialogue/dialogtest.h"

namespace {

using dtest::position;
using dtest::text;

// Writes a point row straight into the point field, without a creating function. Raising anzahl
// with max lets a test fill rows in any order without shrinking the count. z2 goes to column 5;
// its default 1 leaves the point catchable, while a row with 0 is passed over by PUNKT_FANGEN.
void punkt_setzen(std::int64_t n, double x, double y, std::int64_t massstab, std::int64_t z2 = 1) {
  P_FELD.I(n, 1) = kdb::PT_PUNKT;
  P_FELD.I(n, 2) = massstab;
  P_FELD.I(n, 5) = z2;
  P_FELD.X(n) = x;
  P_FELD.Y(n) = y;
  P_FELD.anzahl = std::max(P_FELD.anzahl, n);
}

// The prompts work on global tables, so SetUp puts them back to known values before a test: scale
// 1, catch range 0.1, grid 0.5, vector 3 = (1, 2), constants 2 = 7 and 3 = 2.5. The expected
// numbers below rest on these values, and vector 9 and constant 8 must stay undefined for the
// error cases.
class Punkte : public ::testing::Test {
 protected:
  dtest::Umgebung u;
  void SetUp() override {
    P_FELD.clear();
    *kdb::planval.current_scale = 1;
    kdialog::PLANSICHT = {};
    PLAN_MASSSTAEBE = {};
    PLAN_MASSSTAEBE.fangweite = 0.1;
    PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = 0.5;
    // Even indices get -100 and odd ones 100, so window 1 reaches from -100 to 100 in both
    // directions.
    for (std::size_t i = 0; i < 4; ++i) PLAN_MASSSTAEBE.fenster[1][i] = i % 2 ? 100 : -100;
    // Must be off, since during playback a typed line is treated as locator input and would be
    // caught or rounded.
    kdialog::WERTE.wiedergabe = 0;
    ASSERT_EQ(VEKTOR_SETZEN(3, 1.0, 2.0), 0);
    ASSERT_EQ(KONST_SETZEN(2, 7.0), 0);
    ASSERT_EQ(KONST_SETZEN(3, 2.5), 0);
  }
};

// One typed line with its expected outcome. The coordinates are compared only for status 0, so in
// the rows ending with "]" x and y are not checked.
struct PunktFall {
  const char* zeile;
  // Replies to the prompts that follow once the typed text is used up or refused, in the order
  // they are asked.
  std::vector<dtest::Antwort> antworten;
  int status;
  double x, y;
  // Texts shown during the call in their order, leaving out the prompt "Punkt" itself.
  std::vector<std::string> meldungen;
};

// The reference point passed to BSPKT is (10, 20). "r1 r2" adds to it and gives (11, 22), while "2
// r3" is relative in y alone and gives (2, 23). "l5 w90" goes length 5 at 90 degrees from it, to
// (10, 25).
TEST_F(Punkte, TypedAheadPointLanguage) {
  const PunktFall faelle[] = {
      {"3 4", {}, 0, 3, 4, {}},
      {"r1 r2", {}, 0, 11, 22, {}},
      {"r1 2", {}, 0, 11, 2, {}},
      {"2 r3", {}, 0, 2, 23, {}},
      {"l5 w90", {}, 0, 10, 25, {}},
      {"V3", {}, 0, 1, 2, {}},
      {"K2 K3", {}, 0, 7, 2.5, {}},
      {"k2 5", {}, 0, 7, 5, {}},
      {"5", {text("6")}, 0, 5, 6, {"y-Koordinate"}},
      {"V9", {text("5 6")}, 0, 5, 6, {"Vektor existiert nicht", "x-Koordinate"}},
      {"K8 1", {text("4")}, 0, 4, 1, {"Konstante existiert nicht", "x-Koordinate"}},
      {"1 K8", {text("4")}, 0, 1, 4, {"Konstante existiert nicht", "y-Koordinate"}},
      {"w90 l5", {text("1"), text("2")}, 0, 1, 2,
       {"falsche Eingabe", "x-Koordinate", "falsche Eingabe", "y-Koordinate"}},
      {"]", {}, 1, 0, 0, {}},
      {"1 ]", {}, 1, 1, 0, {}},
  };
  for (const auto& f : faelle) {
    dtest::geschrieben.clear();
    dtest::zeile(f.zeile);
    for (auto& a : f.antworten) dtest::antworten.push_back(a);
    double x = 0, y = 0;
    // A value no prompt would deliver here, so that the check below shows z was left untouched.
    std::int64_t z = 99;
    EXPECT_EQ(BSPKT("Punkt", x, y, z, 10.0, 20.0, 1), f.status) << f.zeile;
    // A leftover reply would mean that fewer prompts came up than the case expects.
    EXPECT_TRUE(dtest::antworten.empty()) << f.zeile;
    if (f.status == 0) {
      EXPECT_NEAR(x, f.x, 1e-9) << f.zeile;
      EXPECT_NEAR(y, f.y, 1e-9) << f.zeile;
      EXPECT_EQ(z, 99) << f.zeile << ": typed points are neither caught nor rounded";
    }
    // The catch mode has to be back at 0 after aborted calls as well, or it would carry over into
    // the next prompt.
    EXPECT_EQ(kdialog::FANGART, 0);
    std::vector<std::string> m;
    for (auto& g : dtest::gezeigt())
      if (g != "Punkt") m.push_back(g);
    EXPECT_EQ(m, f.meldungen) << f.zeile;
  }
  // The text in error is offered for correction.
  dtest::zeile("w90 l5");
  // The faulty lines in the loop have left entries here; without clearing, at(0) would not belong
  // to this call.
  dtest::vorgaben.clear();
  dtest::antworten = {text("1"), text("2")};
  double x = 0, y = 0;
  std::int64_t z = 0;
  ASSERT_EQ(BSPKT("Punkt", x, y, z, 10.0, 20.0, 1), 0);
  EXPECT_EQ(dtest::vorgaben.at(0).substr(0, 4), "w90 ");
}

// A typed minus zero, in each of its forms, is zero without a sign at the
// number prompts, at both coordinates of a point and in a vector between
// two points (a signed zero shows as -0.000).
TEST_F(Punkte, TypedMinusZeroIsZero) {
  for (const char* getippt : {"-0", "-0.0", "-0e5", "-.0", "-0,0", "-0D-3", "-1e-999"}) {
    const std::string null = getippt;
    dtest::zeile(null);
    // Starts away from zero, so a prompt that returns 0 without storing anything fails the test.
    double w = 5;
    ASSERT_EQ(BSREAL("Wert", w, -10.0, 10.0), 0) << null;
    // -0.0 == 0.0 is true in floating point, so the comparison alone would let a signed zero
    // through; signbit tells them apart.
    EXPECT_TRUE(w == 0.0 && !std::signbit(w)) << null;
    dtest::zeile(null);
    w = 5;
    ASSERT_EQ(BSREALD("Wert", w, -10.0, 10.0, 3), 0) << null;
    EXPECT_TRUE(w == 0.0 && !std::signbit(w)) << null;
    dtest::zeile(null + " " + null);
    double x = 5, y = 5;
    std::int64_t z = 0;
    ASSERT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 0) << null;
    EXPECT_TRUE(x == 0.0 && !std::signbit(x) && y == 0.0 && !std::signbit(y)) << null;
    // The vector is end minus start, and -0.0 - 0.0 is again -0.0, so a sign surviving in the
    // second point would show in the result.
    dtest::zeile("0 0 " + null + " " + null);
    double vx = 5, vy = 5, x0 = 0, y0 = 0;
    ASSERT_EQ(BSVEK(vx, vy, x0, y0), 0) << null;
    EXPECT_TRUE(vx == 0.0 && !std::signbit(vx) && vy == 0.0 && !std::signbit(vy)) << null;
  }
}

// 1.25 lies off the 0.5 grid and still comes back as 1.25, so BSLOC itself does not round. The
// written text must read back to exactly the same numbers.
TEST_F(Punkte, LocatorPositionIsWrittenAndReplays) {
  double x = 0, y = 0;
  dtest::antworten = {position(2.5, 1.25)};
  ASSERT_EQ(BSLOC("Punkt", x, y, 0.0, 0.0, 1), 0);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(y, 1.25);
  std::string zeile = KOMMANDOZEILE.belegt();
  EXPECT_EQ(zeile, "   2.5000000000000       1.2500000000000");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, KOMMANDOZEILE.laenge + 2);
  dtest::zeile(zeile);
  x = y = 0;
  ASSERT_EQ(BSLOC("Punkt", x, y, 0.0, 0.0, 1), 0);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(y, 1.25);
  // Still one wait after two calls: the second was served from the line alone.
  EXPECT_EQ(dtest::wartezahl, 1);
  // Typed text is echoed in the dialogue area's input line.
  EXPECT_EQ(dtest::loc_zeilen, std::vector<long long>{39});
  double sx, sy;
  INILOC(sx, sy);
  EXPECT_EQ(sx, 2.5);
}

TEST_F(Punkte, EscInTheLocatorAborts) {
  dtest::zeile("CMD");
  // Puts the read position behind the three characters of CMD, so nothing typed is left and the
  // prompt goes to the locator. The abort sign is then appended behind the command instead of
  // replacing it.
  KOMMANDOZEILE.lesepos = 4;
  dtest::antworten = {dtest::abbruch()};
  double x = 0, y = 0;
  std::int64_t z = 0;
  EXPECT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "CMD ]");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 6);
  EXPECT_EQ(kdialog::FANGART, 0);
}

TEST_F(Punkte, TypedInTheLocatorThenKeyboardForY) {
  dtest::antworten = {text("3"), text("4")};
  double x = 0, y = 0;
  std::int64_t z = 5;
  ASSERT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(z, 5);
}

// Rows 1 and 2 are equally far from the origin, and row 2 is expected. Row 3 is off by 0.09 in x
// and in y, about 0.127 in a straight line, yet it is caught: the range 0.1 applies to each axis
// separately. Row 4 has another scale and row 5 has z2 = 0, so neither is caught; a miss gives row
// 0 and leaves the coordinates alone.
TEST_F(Punkte, CatchingAndGrid) {
  punkt_setzen(1, 0.05, 0.0, 1);
  punkt_setzen(2, -0.05, 0.0, 1);
  punkt_setzen(3, 5.09, 5.09, 1);
  punkt_setzen(4, 8.0, 8.0, 2);
  punkt_setzen(5, 9.0, 9.0, 1, 0);
  struct {
    double x, y;
    std::int64_t zeile;
    double ex, ey;
  } tab[] = {{0, 0, 2, -0.05, 0},  {5, 5, 3, 5.09, 5.09}, {8, 8, 0, 8, 8},
             {9, 9, 0, 9, 9},      {5.2, 5, 0, 5.2, 5}};
  for (auto& f : tab) {
    double x = f.x, y = f.y;
    std::int64_t z = -1;
    PUNKT_FANGEN(x, y, z);
    EXPECT_EQ(z, f.zeile) << f.x;
    EXPECT_EQ(x, f.ex);
    EXPECT_EQ(y, f.ey);
  }
  // Halves round away from zero: 1.25 / 0.5 = 2.5 goes to 3 steps, giving 1.5, and -1.25 gives
  // -1.5 likewise.
  struct {
    double g, s, x, ex;
  } raster[] = {{0.5, 0, 1.25, 1.5}, {0.5, 0, -1.25, -1.5}, {1, 0.4, 0.6, 1.4}};
  for (auto& r : raster) {
    PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = r.g;
    PLAN_MASSSTAEBE.raster_dx = PLAN_MASSSTAEBE.raster_dy = r.s;
    double x = r.x, y = r.x;
    RASTER_RUNDEN(x, y);
    EXPECT_DOUBLE_EQ(x, r.ex);
    EXPECT_DOUBLE_EQ(y, r.ex);
  }
  // The loop has changed the global grid; the clicks below count on 0.5 without a shift.
  PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = 0.5;
  PLAN_MASSSTAEBE.raster_dx = PLAN_MASSSTAEBE.raster_dy = 0;
  // A click is caught, or else rounded to the grid.
  dtest::antworten = {position(5.02, 5.03), position(1.2, 1.3)};
  double x = 0, y = 0;
  std::int64_t z = 0;
  ASSERT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 0);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(x, 5.09);
  // The first click was written into the line, so it is emptied before the next prompt.
  dtest::zeile("");
  // No point lies near (1.2, 1.3), so the grid decides: 2.4 steps go to 2 and 2.6 to 3, giving
  // (1.0, 1.5).
  ASSERT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 0);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.5);
  // During playback a typed line counts as locator input.
  kdialog::WERTE.wiedergabe = 1;
  dtest::zeile("5.0 5.0");
  ASSERT_EQ(BSPKT("Punkt", x, y, z, 0.0, 0.0, 1), 0);
  EXPECT_EQ(z, 3);
  kdialog::WERTE.wiedergabe = 0;
}

TEST_F(Punkte, BsfangAsksUntilCaught) {
  punkt_setzen(1, 2.0, 2.0, 1);
  dtest::zeile("7 7");
  dtest::antworten = {position(2.01, 2.0)};
  double x = 0, y = 0;
  std::int64_t z = 0;
  ASSERT_EQ(BSFANG("Punkt", x, y, z, 0.0, 0.0, 1), 0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(x, 2.0);
  auto g = dtest::gezeigt();
  EXPECT_NE(std::find(g.begin(), g.end(), "kein Punkt gefangen, nochmal !"), g.end());
}

TEST_F(Punkte, StartPositionsAndVectors) {
  // Outside the window of -100 to 100, so the start position comes back as (0, 0); (3, 4) lies
  // inside and is kept.
  SET_INILOC(500, 500);
  double x, y;
  INILOC(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  SET_INILOC(3, 4);
  INILOC(x, y);
  EXPECT_EQ(x, 3);
  // A stored vector is taken over directly and leaves the start point sx, sy as it was; two
  // clicked points replace it by the first one.
  double vx = 0, vy = 0, sx = 10, sy = 10;
  dtest::zeile("v3");
  ASSERT_EQ(BSVEK(vx, vy, sx, sy), 0);
  EXPECT_EQ(vx, 1);
  EXPECT_EQ(vy, 2);
  EXPECT_EQ(sx, 10);
  dtest::zeile("");
  // With catching off and a grid of 1 the whole-number clicks pass unchanged: (4, 5) - (1, 1) =
  // (3, 4).
  PLAN_MASSSTAEBE.fangweite = 0;
  PLAN_MASSSTAEBE.raster_x = PLAN_MASSSTAEBE.raster_y = 1;
  dtest::antworten = {position(1, 1), position(4, 5)};
  ASSERT_EQ(BSVEK(vx, vy, sx, sy), 0);
  EXPECT_EQ(vx, 3);
  EXPECT_EQ(vy, 4);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  dtest::zeile("V9");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSVEK(vx, vy, sx, sy), 1);
}

// Adds element rows to the point setup. The count of 20 is the upper limit for typed rows, and row
// 19 stays empty within it. Column 2 holds the scale times 100000; columns 1, 12 and 13 come back
// from BSPICK as t, o and g.
class Picks : public Punkte {
 protected:
  void SetUp() override {
    Punkte::SetUp();
    E_FELD.clear();
    E_FELD.anzahl = 20;
    E_FELD.I(17, 1) = 30;
    E_FELD.I(17, 2) = 100000;  // scale 1
    E_FELD.I(17, 12) = 4;
    E_FELD.I(17, 13) = 5;
    E_FELD.I(18, 1) = 50;
    E_FELD.I(18, 2) = 200000;  // scale 2
  }
};

TEST_F(Picks, InteractivePickIsWrittenAndReplays) {
  dtest::antworten = {position(1.5, 3.25, 17, 2)};
  std::int64_t z, t, p, o, g;
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(z, 17);
  EXPECT_EQ(t, 30);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(o, 4);
  EXPECT_EQ(g, 5);
  std::string zeile = KOMMANDOZEILE.belegt();
  // The row number fills 8 places and p the next 6, ahead of the coordinates.
  EXPECT_EQ(zeile.substr(0, 15), "      17     2 ");
  EXPECT_EQ(zeile.substr(15, 21), "  1.5000000000000    ");
  EXPECT_EQ(dtest::loc_modi, std::vector<std::string>{"9"});
  EXPECT_EQ(dtest::loc_zeilen, std::vector<long long>{39});
  double sx, sy;
  INILOC_PICK(sx, sy);
  EXPECT_EQ(sx, 1.5);
  dtest::zeile(zeile);
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(z, 17);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(dtest::wartezahl, 1);
}

TEST_F(Picks, TypedRowsAndScaleCheck) {
  std::int64_t z, t, p, o, g;
  // Row 18 has scale 2 while scale 1 is current, yet typed it is accepted at once.
  dtest::zeile("18 2 1.5 3.25");
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(z, 18);
  EXPECT_EQ(t, 50);
  // Only the row is typed, so p, x and y are asked for one after the other.
  dtest::zeile("17");
  dtest::antworten = {text("3"), text("1"), text("1")};
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(p, 3);
  dtest::zeile("19 0 0 0");
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(t, 0) << "a row in use without an element";
  dtest::zeile("0 17 1 0 0");
  dtest::antworten = {dtest::abbruch()};
  dtest::geschrieben.clear();
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 1) << "row 0 rejected, then the wait aborts";
  EXPECT_EQ(dtest::gezeigt().at(0), kbase::L1("Eingabe außerhalb der zul. Grenzen:  1  20"));
  // Element of another scale: warning, and the pick is asked again.
  dtest::zeile("");
  dtest::geschrieben.clear();
  // Row 18 brings the warning, the reply with row 0 does not end the prompt, and row 17 of the
  // current scale does.
  dtest::antworten = {position(1, 1, 18, 1), position(2, 2, 0, 0), position(3, 3, 17, 1)};
  ASSERT_EQ(BSPICK("Element", z, t, p, o, g), 0);
  EXPECT_EQ(z, 17);
  auto gz = dtest::gezeigt();
  EXPECT_NE(std::find(gz.begin(), gz.end(), kbase::L1("Achtung: Element war nicht vom aktuellen Maßstab!")),
            gz.end());
  dtest::zeile("");
  // BSPICKSEL accepts the same element of the other scale, and the scale check must be on again
  // afterwards.
  dtest::antworten = {position(1, 1, 18, 1)};
  ASSERT_EQ(BSPICKSEL("Element", z, t, p, o, g), 0);
  EXPECT_EQ(z, 18);
  EXPECT_EQ(kdialog::MASSSTAB_PRUEFUNG, 1);
  dtest::zeile("");
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(BSPICK("Element", z, t, p, o, g), 1);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), " ]");
}

}  // namespace
