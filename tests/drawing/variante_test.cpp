// Parameter values applied to variant elements: the move of the shift points
// by the measure along the direction, the order of application, the
// insertion mode that deletes the elements, the command that sets a value,
// and the listing of the names.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "drawing/parameter.h"
#include "plans/feldlisten.h"
#include "plans/variante.h"
#include "tests/drawing/zeichentest.h"
#include "tests/platform/testhilfe.h"

namespace {

class Variante : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ztest::ZeichenTest::SetUp();
    PARAMETERFELD = {};
    kdb::PARAMETER_WERTE = {};
    // Fixed (0,0), measure (10,0), direction (0,0)-(1,0), a further shift
    // point (10,5), and a point that nothing moves (0,5).
    kante(0, 0, 10, 0);
    kante(10, 0, 10, 5);
    kante(0, 0, 1, 0);
    kante(0, 5, 0, 0);
  }
  static void kante(double x1, double y1, double x2, double y2) {
    std::int64_t r = 0, p[2]{};
    double x[2] = {x1, x2}, y[2] = {y1, y2};
    ASSERT_EQ(KANTE(r, p, x, y), 0);
  }
  static int definieren(const std::string& zeile) {
    dtest::zeile(zeile);
    return PARAM_DEFINIEREN();
  }
  static std::int64_t punkt(double x, double y) {
    std::int64_t p = 0;
    PKTSUCH(x, y, 0, p);
    return p;
  }
  static std::pair<double, double> xy(std::int64_t p) {
    double x = 0, y = 0;
    PKTLES(p, x, y);
    return {x, y};
  }
  static std::int64_t variantenelemente() {
    std::int64_t n = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) == 100 ? 1 : 0;
    return n;
  }
};

TEST_F(Variante, ValuesMoveTheShiftPointsAlongTheDirection) {
  const std::int64_t b = punkt(10, 0), c = punkt(10, 5), fest = punkt(0, 5);
  ASSERT_EQ(definieren("B 0 0 10 0 0 0 1 0 10 0 10 5 ]"), 0);
  // (value, expected shift in x): 15 -> +5, -10 -> -20 (other side of the
  // foot), 0.00001 is no value and moves nothing.
  const struct {
    double wert, dx;
  } faelle[] = {{15, 5}, {-10, -20}, {0.00001, 0}};
  for (const auto& f : faelle) {
    // Each case from the drawn geometry: the measure is read where it is.
    PKT_SETZEN(b, 10, 0);
    PKT_SETZEN(c, 10, 5);
    const auto b0 = xy(b), c0 = xy(c);
    kdb::PARAMETER_WERTE[0] = f.wert;
    ASSERT_EQ(PARAMETER_ANWENDEN(1, kdb::PARAMETER_WERTE, 0), 0);
    EXPECT_NEAR(xy(b).first, b0.first + f.dx, 1e-9) << f.wert;
    EXPECT_NEAR(xy(c).first, c0.first + f.dx, 1e-9) << f.wert;
    EXPECT_NEAR(xy(c).second, 5.0, 1e-9);
    EXPECT_NEAR(xy(fest).first, 0.0, 1e-12);
  }
  EXPECT_EQ(variantenelemente(), 1);
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == 100) {
      EXPECT_EQ(E_FELD.R(r, 2), 0.0);
    }
  }
  EXPECT_EQ(PARAMETER_ANWENDEN(-1, kdb::PARAMETER_WERTE, 0), 1);
}

TEST_F(Variante, MeasurePointOnTheFootMovesNothing) {
  // The fixed point (10,5) projects onto the measure point (10,0) along x.
  const std::int64_t c = punkt(10, 5);
  ASSERT_EQ(definieren("M 10 5 10 0 0 0 1 0 10 5 ]"), 0);
  kdb::PARAMETER_WERTE[0] = 7;
  ASSERT_EQ(PARAMETER_ANWENDEN(1, kdb::PARAMETER_WERTE, 0), 0);
  EXPECT_EQ(xy(c), std::make_pair(10.0, 5.0));
}

TEST_F(Variante, InsertionModeAppliesInOrderAndDeletesTheElements) {
  // Two elements on the same parameter: the second (higher order key) sees
  // the measure point the first has moved already.
  const std::int64_t b = punkt(10, 0), c = punkt(10, 5);
  ASSERT_EQ(definieren("B 0 0 10 0 0 0 1 0 10 0 ]"), 0);
  ASSERT_EQ(definieren("B 0 0 10 0 0 0 1 0 10 5 ]"), 0);
  ASSERT_EQ(variantenelemente(), 2);
  EXPECT_EQ(PARAMETERFELD.anzahl, 1);
  kdb::PARAMETER_WERTE[0] = 15;
  ASSERT_EQ(PARAMETER_ANWENDEN(0, kdb::PARAMETER_WERTE, 0), 0);
  EXPECT_NEAR(xy(b).first, 15.0, 1e-9);
  // The second element read its measure point at 15 already: no change.
  EXPECT_NEAR(xy(c).first, 10.0, 1e-9);
  EXPECT_EQ(variantenelemente(), 0);
  EXPECT_EQ(PARAMETERFELD.anzahl, 0);
}

TEST_F(Variante, SetCommandAsksAgainForAnUnknownNameAndListsTheNames) {
  const std::int64_t b = punkt(10, 0);
  ASSERT_EQ(definieren("breite 0 0 10 0 0 0 1 0 10 0 ]"), 0);
  dtest::zeile("hoehe breite 12.5");
  ASSERT_EQ(PARAMETER_SETZEN(), 0);
  EXPECT_TRUE(gezeigt("Parameter fehlt"));
  EXPECT_NEAR(xy(b).first, 12.5, 1e-9);
  EXPECT_DOUBLE_EQ(kdb::PARAMETER_WERTE[0], 12.5);
  // Cancel at the value leaves everything.
  dtest::zeile("breite ]");
  ASSERT_EQ(PARAMETER_SETZEN(), 0);
  EXPECT_NEAR(xy(b).first, 12.5, 1e-9);

  // Count 3, slot 2 blank: four lines, slot 2 holds its number and 50 blanks.
  const auto daten = testhilfe::tmpdir("var_deb");
  ::setenv("XDG_DATA_HOME", daten.c_str(), 1);
  kbase::put_fixed(PARAMETERFELD.name_ptr(3), 50, "DRITTER");
  PARAMETERFELD.anzahl = 3;
  ASSERT_EQ(VAR_DEB(), 0);
  std::ifstream in(kbase::native_path(kplan::temp_ordner() + "var.deb"));
  const std::string t((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(t, "  ind  parametername\n    1  " + kbase::pad("BREITE", 50) + "\n    2  " + std::string(50, ' ') +
                   "\n    3  " + kbase::pad("DRITTER", 50) + "\n");
  EXPECT_TRUE(gezeigt("Parameterfeld steht in VAR.DEB"));
  ::unsetenv("XDG_DATA_HOME");
}

TEST(IstAusdruck, OperatorsAndParenthesesOnly) {
  const struct {
    const char* text;
    int erwartet;
  } faelle[] = {{"2*B", 1}, {"(B)", 1}, {"B/2", 1}, {"A-B", 1}, {"12.5", 0}, {"2^3", 0}, {"BREITE", 0}, {"  B  ", 0},
                {"", 0}};
  for (const auto& f : faelle) EXPECT_EQ(IST_AUSDRUCK(f.text), f.erwartet) << f.text;
}

}  // namespace
