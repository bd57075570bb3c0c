// The sheet frame: outer line, inner frame and folding marks for the sheet of
// the current scale, worked out by hand for A4 portrait, A3 and A1 landscape
// at 1:1 and A1 at 1:50.
#include <algorithm>
#include <cmath>

#include "core/drawdb/setters.h"
#include "drawing/blattrahmen.h"
#include "tests/drawing/zeichentest.h"

namespace {

using Strecke = std::vector<double>;  // x1, y1, x2, y2 in paper metres

class Blattrahmen : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::BLATTRAHMEN_VORGABEN = {};
    ZeichenTest::TearDown();
  }
  static void blatt(double w, double h, double m) {
    PLAN_MASSSTAEBE.nenner[1] = m;
    PLAN_MASSSTAEBE.fenster[1] = {-1.0 * m, (w - 1.0) * m, 2.0 * m, (h + 2.0) * m, 0, 0};
  }
  // The edges drawn, in paper metres from the sheet's lower left corner,
  // rounded to 0.1 mm, in the order stored.
  static std::vector<Strecke> strecken(double m) {
    std::vector<Strecke> s;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      Strecke k;
      for (int c : {7, 8}) {
        const std::int64_t p = E_FELD.I(r, c);
        k.push_back(std::round((P_FELD.X(p) / m + 1.0) * 1e4) / 1e4 + 0.0);
        k.push_back(std::round((P_FELD.Y(p) / m - 2.0) * 1e4) / 1e4 + 0.0);
      }
      s.push_back(k);
    }
    return s;
  }
  // The folding marks: every edge after the frames (16 or 8 of them).
  static std::vector<Strecke> marken(double m, std::size_t rahmen) {
    auto s = strecken(m);
    return {s.begin() + std::ptrdiff_t(std::min(rahmen, s.size())), s.end()};
  }
};

TEST_F(Blattrahmen, FramesAndFoldingMarksOfTheSheetFormats) {
  struct Fall {
    const char* name;
    double w, h, m;
    std::vector<Strecke> marken;  // at 1:1 paper metres
  };
  const std::vector<Fall> faelle = {
      {"A4 hoch", 0.21, 0.297, 1, {}},
      {"A3 quer", 0.42, 0.297, 1, {{0.23, 0.005, 0.23, 0.0002}, {0.23, 0.292, 0.23, 0.2968},
                                   {0.21, 0.005, 0.21, 0.0002}, {0.21, 0.292, 0.21, 0.2968}}},
      {"A1 quer", 0.841, 0.594, 1,
       {{0.651, 0.005, 0.651, 0.0002}, {0.651, 0.589, 0.651, 0.5938}, {0.21, 0.005, 0.21, 0.0002},
        {0.21, 0.589, 0.21, 0.5938}, {0.4, 0.005, 0.4, 0.0002}, {0.4, 0.589, 0.4, 0.5938},
        {0.59, 0.005, 0.59, 0.0002}, {0.59, 0.589, 0.59, 0.5938}, {0.005, 0.297, 0.0002, 0.297},
        {0.836, 0.297, 0.8408, 0.297}}},
  };
  for (double m : {1.0, 50.0})
    for (const auto& f : faelle) {
      E_FELD.clear();
      P_FELD.clear();
      blatt(f.w, f.h, m);
      ASSERT_EQ(befehl(2, 11, "2 4 4 0.005 0.005 0.005 0.005"), 0) << f.name;
      const auto s = strecken(m);
      ASSERT_EQ(s.size(), 8 + f.marken.size()) << f.name << " 1:" << m;
      // Outer line 0.2 mm inside the sheet, inner frame at the margins:
      // bottom, right, top, left from the lower left corner.
      const double a = 0.0002, i = 0.005, w = f.w, h = f.h;
      const std::vector<Strecke> rahmen = {
          {a, a, w - a, a}, {w - a, a, w - a, h - a}, {w - a, h - a, a, h - a}, {a, h - a, a, a},
          {i, i, w - i, i}, {w - i, i, w - i, h - i}, {w - i, h - i, i, h - i}, {i, h - i, i, i}};
      for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(s[k][c], rahmen[k][c], 1e-9) << f.name << " edge " << k;
      EXPECT_EQ(marken(m, 8), f.marken) << f.name << " 1:" << m;
      // The corners are shared: 8 corner points and two per mark.
      EXPECT_EQ(punkte(), std::int64_t(8 + f.marken.size() * 2)) << f.name;
    }
}

TEST_F(Blattrahmen, AttributesObjectAndRestoredPresets) {
  blatt(0.42, 0.297, 1);
  std::int64_t lt0 = 0, c0 = 0, w0 = 0;
  QV_KAATT(lt0, c0, w0);
  ASSERT_EQ(befehl(2, 11, "2 6 5 0.01 0.02 0.03 0.04"), 0);
  const auto z = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(z.size(), 12u);
  for (std::size_t k = 0; k < z.size(); ++k) {
    std::int64_t farbe = 0, breite = 0;
    Q_LCOLOR(farbe, E_FELD.I(z[k], 2));
    Q_LWIDTH(breite, E_FELD.I(z[k], 2));
    EXPECT_EQ(farbe, k < 4 ? 961 : 5) << k;
    EXPECT_EQ(breite, k < 4 ? 9 : 6) << k;
    // All in one new object.
    EXPECT_EQ(E_FELD.I(z[k], 12), E_FELD.I(z[0], 12));
  }
  EXPECT_GT(E_FELD.I(z[0], 12), 0);
  EXPECT_EQ(COBJECT.objekt, 0);
  // Margins 0.01 left, 0.02 right, 0.03 bottom, 0.04 top.
  const auto s = strecken(1);
  EXPECT_EQ(s[4], (Strecke{0.01, 0.03, 0.4, 0.03}));
  EXPECT_EQ(s[6], (Strecke{0.4, 0.257, 0.01, 0.257}));
  // A tick shorter than 4.8 mm where the margin is narrower: up to the sheet edge.
  EXPECT_EQ(s[9], (Strecke{0.23, 0.257, 0.23, 0.2618}));
  std::int64_t lt = 0, c = 0, w = 0;
  QV_KAATT(lt, c, w);
  EXPECT_EQ(std::vector<std::int64_t>({lt, c, w}), std::vector<std::int64_t>({lt0, c0, w0}));
  // "NEIN": no outer line; the answer is kept.
  E_FELD.clear();
  P_FELD.clear();
  ASSERT_EQ(befehl(2, 11, "1 6 5 0.01 0.02 0.03 0.04"), 0);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 8u);
  EXPECT_EQ(strecken(1)[0], (Strecke{0.01, 0.03, 0.4, 0.03}));
  EXPECT_EQ(kzeichnen::BLATTRAHMEN_VORGABEN.aussen, 0);
}

TEST_F(Blattrahmen, CancelDrawsNothingAndKeepsTheAnswersGiven) {
  blatt(0.297, 0.21, 1);
  ASSERT_EQ(befehl(2, 11, "1 7 ]"), 0);
  EXPECT_TRUE(zeilen(kdb::TYP_KANTE).empty());
  EXPECT_EQ(COBJECT.objekt, 0);
  EXPECT_EQ(kzeichnen::BLATTRAHMEN_VORGABEN.aussen, 0);
  EXPECT_EQ(kzeichnen::BLATTRAHMEN_VORGABEN.breite, 7);
  EXPECT_EQ(kzeichnen::BLATTRAHMEN_VORGABEN.farbe, 4);
}

}  // namespace
