// Values of the superseded code (DIN 1045 7/1988) and its detailing
// calculator, against hand calculations.
#include <cmath>

#include "core/base/fixtext.h"
#include "design/din1045.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "tests/design/stb_test.h"

using stbtest::Stb;

namespace {

using I = std::int64_t;

struct Din : Stb {
  void SetUp() override {
    Stb::SetUp();
    kstb::din_zuruecksetzen();
  }
};

std::string meldung() { return kbase::to_utf8(kbase::trim_right(kdialog::melde_puffer())); }

// l0 = ds · βS / (7000 · τ1), τ1 = ((βWN - 5)/25 + 1) / bond area.
TEST_F(Din, BasicAnchorageAndLengths) {
  double l = 0;
  DINL0(25, 420, 14, 1, l);
  EXPECT_NEAR(l, 14.0 * 420 / (7000 * 1.8), 1e-9);
  EXPECT_NEAR(l, 0.4667, 1e-4);
  DINL0(2, 3, 14, 2, l);
  EXPECT_NEAR(l, 0.9333, 1e-4);
  const double l0 = 14.0 * 420 / (7000 * 1.8);
  // Two welded cross bars: 0.5 in l1, at least 0.7 in the lap.
  DINL1(25, 420, 14, 1, 1, 2, 1.0, 0.03, l);
  EXPECT_NEAR(l, 0.5 * l0, 1e-12);
  DINLU(25, 420, 14, 1, 0.3, 1, 2, 1.0, 0.03, l);
  EXPECT_NEAR(l, 1.4 * 0.7 * l0, 1e-12);
  DINLU(25, 420, 14, 1, 0.9, -1, 2, 0.5, 0.03, l);
  EXPECT_NEAR(l, l0, 1e-12) << "compression lap: l0";
  DINL4(25, 420, 14, 1, 2, l);
  EXPECT_NEAR(l, 0.6 * 0.7 * l0, 1e-12);
  DINL5(25, 420, 14, 1, 1, l);
  EXPECT_NEAR(l, 1.3 * l0, 1e-12);
  // Hook in tension, cover >= 3 ds: α1 0.7; minimum 10 ds + 5 dbr.
  DINL1(25, 420, 14, 1, 2, 0, 0.1, 0.05, l);
  EXPECT_NEAR(l, 0.14 + 5 * 0.056, 1e-12);
  DINL2(25, 420, 14, 1, 1, 0, 1.0, 0.03, 0, 0.3, l);
  EXPECT_NEAR(l, 2.0 / 3.0 * l0, 1e-12);
  DINL2(25, 420, 14, 1, 1, 0, 1.0, 0.03, 1, 0.3, l);
  EXPECT_NEAR(l, l0, 1e-12);
}

TEST_F(Din, TablesOfTheOldCode) {
  double v = 0, w = 0, x = 0;
  DIN_BETAR(-3, v);
  EXPECT_EQ(v, 23.0);
  DIN_BETAR(7, v);
  EXPECT_EQ(v, 10.5);
  DIN_BETAS(-2, v);
  EXPECT_EQ(v, 420.0);
  DINBDECK(2, 16, 3, v);
  EXPECT_EQ(v, 0.015);
  DINBDECK(2, 20, 3, v);
  EXPECT_EQ(v, 0.020);
  DINBDECK(3, 20, 3, v);
  EXPECT_EQ(v, 0.020);
  DINBDECK(9, 30, 1, v);
  EXPECT_EQ(v, 0.035);
  DIN_LHAK(10, v);
  EXPECT_NEAR(v, 0.09, 1e-12);
  DIN_LBHAK(10, 2, v);
  EXPECT_NEAR(v, 0.14, 1e-12) << "0.11 + 0.02 = 0.13 -> 0.14";
  DIN_TAU0P(2, 0, v, w);
  EXPECT_EQ(v, 0.35);
  DIN_TAU0P(35, 1, v, w);
  EXPECT_EQ(v, 0.4);
  EXPECT_EQ(w, 2.4);
  DIN_TAU0B(2, v, w, x);
  EXPECT_EQ(v, 0.75);
  EXPECT_EQ(x, 3.0);
  DINS_SIG(52, 3, 2, v);
  EXPECT_EQ(v, 156.0);
  DINS_SIG(52, 4, 1, v);
  EXPECT_EQ(v, 0.00001);
  DINH_SIG(4, 7, 2, v);
  EXPECT_NEAR(v, 1.6 * 1.15, 1e-12);
  DIN_K12(0.2, v, w);
  EXPECT_NEAR(v, 1.0, 1e-12);
  EXPECT_NEAR(w, 1.0, 1e-12);
  DIN_MAXBABL(0.5, 1, v);
  EXPECT_NEAR(v, 0.25, 1e-12);
  DIN_MINBABL(0.5, 3, v);
  EXPECT_NEAR(v, 0.09, 1e-12);
}

TEST_F(Din, StirrupAndBarChoiceEndWithoutALargerDiameter) {
  I ds = 0;
  double s = 0;
  EXPECT_EQ(DIN_SCHUBB(2.0, 0.5, 1, 0.05, ds, s), 0);
  EXPECT_EQ(ds, 6);
  EXPECT_NEAR(s, 0.25, 1e-12);
  EXPECT_EQ(DIN_SCHUBB(500.0, 0.5, 1, 0.05, ds, s), 1);
  // A diameter outside the bar program: no larger one to step to.
  ds = 13;
  EXPECT_EQ(DIN_SCHUBB(50.0, 0.5, 1, 0.05, ds, s), 1);
  double a = 0;
  I n = 0, lagen = 0;
  DIN_BIEGEB(1.0, 0.3, 0.03, 10, 20, ds, a, n, lagen);
  EXPECT_EQ(ds, 10);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(lagen, 1);
  a = 0;
  DIN_BIEGEB(2.0, 0.3, 0.03, 13, 20, ds, a, n, lagen);
  EXPECT_GE(double(n) * 0.01, 2.0) << "no catalogue bar: layers until the area is reached";
}

TEST_F(Din, CalculatorTools) {
  KOMMANDOZEILE.setzen("1 2 2 5 1");
  EXPECT_EQ(DIN_HILFSPROGRAMME(0), 0);
  EXPECT_EQ(meldung(), "l0 = 0.467 m");
  KOMMANDOZEILE.setzen("2 2 5 2");
  EXPECT_EQ(DIN_HILFSPROGRAMME(1), 0);
  EXPECT_EQ(meldung(), "l0 = 0.933 m");
  // Compression lap: l0 whatever the share.
  KOMMANDOZEILE.setzen("2 2 5 1 3 1 5 11 2");
  EXPECT_EQ(DIN_HILFSPROGRAMME(6), 0);
  EXPECT_EQ(meldung(), "lu = 0.467 m");
  KOMMANDOZEILE.setzen("3 3 7");
  EXPECT_EQ(DIN_HILFSPROGRAMME(7), 0);
  EXPECT_EQ(meldung(), "BETONDECKUNG = 0.020 m");
  KOMMANDOZEILE.setzen("4 4");
  EXPECT_EQ(DIN_HILFSPROGRAMME(9), 0);
  const std::string haken = meldung();
  KOMMANDOZEILE.setzen("4 4");
  EXPECT_EQ(DIN_HILFSPROGRAMME(10), 0);
  EXPECT_EQ(meldung(), haken);
  EXPECT_EQ(haken, "Länge Haken = 0.100 m");
  // Tool 11 leaves the area of one bar as the next default of tool 12.
  KOMMANDOZEILE.setzen("4 3");
  EXPECT_EQ(DIN_HILFSPROGRAMME(11), 0);
  EXPECT_EQ(meldung(), "As = 3.393 cm2");
  kdialog::melde_puffer_leeren();
  KOMMANDOZEILE.setzen("4 1.131 1.012");
  EXPECT_EQ(DIN_HILFSPROGRAMME(12), 0);
  EXPECT_EQ(meldung(), "Stababstand = 1.000 m");
  KOMMANDOZEILE.setzen("1 2 ]");
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(DIN_HILFSPROGRAMME(0), 0);
  EXPECT_EQ(meldung(), "");
}

}  // namespace
