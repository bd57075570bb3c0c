// File names of the FE files, the overflow message, clearing an array, and
// the arrow that points at a faulty element.
#include "fe/modell/dateinamen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/setters.h"
#include "tests/drawing/zeichentest.h"

namespace {

std::string textum(const std::string& basis, const std::string& endung, std::size_t laenge = 1024) {
  std::string out(laenge, '#');
  TEXTUM(basis, out.data(), static_cast<std::int64_t>(laenge), endung, 1024);
  return out;
}

class FeHilfen : public ztest::ZeichenTest {};

}  // namespace

TEST(FeDateinamen, Textum) {
  EXPECT_EQ(kbase::trim_right(textum("C:\\A\\B", "slm")), "C:\\A\\B.slm");
  EXPECT_EQ(kbase::trim_right(textum("C:\\A\\B   ", "slm  ")), "C:\\A\\B.slm");
  EXPECT_EQ(kbase::trim_right(textum("P:\\X%EG", "BemessInfo")), "P:\\X%EG.BemessInfo");
  // 1020 + 1 + 4 characters do not fit 1024: blank; 1020 + 1 + 3 fit exactly.
  const std::string lang(1020, 'a');
  EXPECT_EQ(textum(lang, "slmz"), std::string(1024, ' '));
  const std::string genau = textum(lang, "slm");
  EXPECT_EQ(genau, lang + ".slm");
  // An output shorter than the limit bounds it as well.
  EXPECT_EQ(textum("ABCDEF", "slm", 8), std::string(8, ' '));
}

TEST(FeDateinamen, Izero) {
  std::array<std::int64_t, 5> a = {7, 7, 7, 7, 7};
  IZERO(a.data(), 0);
  IZERO(a.data(), -2);
  EXPECT_EQ(a, (std::array<std::int64_t, 5>{7, 7, 7, 7, 7}));
  IZERO(a.data(), 3);
  EXPECT_EQ(a, (std::array<std::int64_t, 5>{7, 0, 0, 0, 7}));
}

TEST_F(FeHilfen, FeErrorMeldetMitWert) {
  EXPECT_EQ(FE_ERROR(1500, 1), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Speicherüberschreitung vor PRKNLAST um: 1500")));
  EXPECT_EQ(FE_ERROR(20000000, 3), 1);
  EXPECT_TRUE(gezeigt("erforderlicher Speicher LWORK = 20000000"));
}

// At 1:100 the arrow is 1.0 long with a head 0.2 high, turned by -0.35 rad
// about its tip; at 1:50 half as long; each call an object of its own; the
// presets stay as they were.
TEST_F(FeHilfen, Fehlerpfeil) {
  const std::int64_t vorher = ATT_VOREINSTELLUNG.wort[1];
  ASSERT_EQ(FE_FEHLERELEMENT(2.0, 3.0), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], vorher);
  auto kanten = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(kanten.size(), 7u);
  const std::int64_t obj1 = E_FELD.I(kanten[0], 12);
  EXPECT_GT(obj1, 0);
  // The shaft's far end: (x + w, y + L) turned.
  auto gedreht = [](double dx, double dy) {
    const double c = std::cos(-0.35), s = std::sin(-0.35);
    return std::array<double, 2>{2.0 + c * dx - s * dy, 3.0 + s * dx + c * dy};
  };
  const std::int64_t p = E_FELD.I(kanten[2], 8);  // end of the third edge
  const auto soll = gedreht(0.05, 1.0);
  EXPECT_NEAR(P_FELD.X(p), soll[0], 1e-9);
  EXPECT_NEAR(P_FELD.Y(p), soll[1], 1e-9);
  const std::int64_t q = E_FELD.I(kanten[0], 8);  // head corner (x + h, y + h)
  const auto kopf = gedreht(0.2, 0.2);
  EXPECT_NEAR(P_FELD.X(q), kopf[0], 1e-9);
  EXPECT_NEAR(P_FELD.Y(q), kopf[1], 1e-9);

  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  ASSERT_EQ(FE_FEHLERELEMENT(0.0, 0.0), 0);
  kanten = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(kanten.size(), 14u);
  EXPECT_NE(E_FELD.I(kanten[7], 12), obj1);
  const std::int64_t r = E_FELD.I(kanten[9], 8);
  const double c = std::cos(-0.35), s = std::sin(-0.35);
  EXPECT_NEAR(P_FELD.X(r), c * 0.025 - s * 0.5, 1e-9);
  EXPECT_NEAR(P_FELD.Y(r), s * 0.025 + c * 0.5, 1e-9);
}

// A scale without denominator has no arrow length: nothing is stored.
TEST_F(FeHilfen, FehlerpfeilOhneMassstab) {
  PLAN_MASSSTAEBE.nenner[1] = 0.0;
  EXPECT_EQ(FE_FEHLERELEMENT(0.0, 0.0), 1);
  EXPECT_TRUE(zeilen(kdb::TYP_KANTE).empty());
}
