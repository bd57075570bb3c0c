// Lengths, numbers, areas and weights as texts in metric and imperial units,
// the special characters and the readable up-vector.
#include <gtest/gtest.h>

#include <string>

#include "drawing/einheiten.h"

namespace {

std::string geschnitten(const std::string& t, std::int64_t a, std::int64_t b) {
  if (a < 1 || b < a) return "";
  return t.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

struct Mass {
  std::int64_t system, zoll;
  double x;
  std::int64_t einheit, dezimalen, hochstellen;
  const char* text;
  const char* hoch;
};

class Einheiten : public ::testing::Test {
 protected:
  void TearDown() override {
    CEINHEIT = {};
    BEMASSUNG_ZUSTAND = {};
  }
};

TEST_F(Einheiten, DimensionTextsMetricAndImperial) {
  const Mass faelle[] = {
      {1, 0, 0.24, 1, 0, 0, "24", ""},
      {1, 0, 0.245, 1, 1, 0, "24.5", ""},
      {1, 0, 0.245, 1, 1, 1, "24", "5"},
      {1, 0, 0.9999, 1, 0, 0, "100", ""},
      {1, 0, 1.24, 1, 0, 0, "1.24", ""},
      {1, 0, 1.245, 1, 2, 0, "1.245", ""},
      {1, 0, 1.245, 1, 2, 1, "1.24", "5"},
      {1, 0, -1.245, 1, 2, 1, "-1.24", "5"},
      {1, 0, 2.4999, 2, 0, 0, "250", ""},
      {1, 0, 2.4551, 2, 2, 0, "245.51", ""},
      {1, 0, 0.012, 3, 0, 0, "12", ""},
      {1, 0, 0.0124, 3, 1, 0, "12.4", ""},
      {1, 0, 2.5, 0, 0, 0, "3", ""},
      {1, 0, -2.5, 0, 0, 0, "-3", ""},
      {3, 0, 1.0, 0, 0, 0, "3'-3 3/8\"", ""},
      {3, 0, 0.3048, 0, 0, 0, "1'-0\"", ""},
      {3, 0, 0.0762, 0, 0, 0, "0'-3\"", ""},
      {3, 0, -0.0762, 0, 0, 0, "-0'-3\"", ""},
      {3, 0, 0.0762, 1, 0, 0, "3\"", ""},
      {3, 0, 1.0, 2, 0, 0, "39 3/8\"", ""},
      {3, 1, 1.0, 2, 2, 0, "39.37\"", ""},
      // The raise flag has no effect in imperial units.
      {3, 0, 1.0, 2, 0, 1, "39 3/8\"", ""},
  };
  for (const auto& f : faelle) {
    CEINHEIT = {f.system, f.zoll};
    std::string t(30, '#'), h(5, '#');
    std::int64_t a = 0, b = 0, ha = 0, hb = 0;
    MASSTEXT(f.x, f.einheit, f.dezimalen, t, a, b, f.hochstellen, h, ha, hb);
    EXPECT_EQ(geschnitten(t, a, b), f.text) << f.x << " unit " << f.einheit;
    EXPECT_EQ(geschnitten(h, ha, hb), f.hoch) << f.x;
    if (std::string(f.hoch).empty()) {
      EXPECT_EQ(ha, 0);
    }
    // Outside what was written the texts are blank.
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (std::int64_t(i) + 1 < a || std::int64_t(i) + 1 > b) {
        EXPECT_EQ(t[i], ' ') << f.x;
      }
    }
  }
}

TEST_F(Einheiten, InchesNumbersAreasWeights) {
  struct Zoll {
    double v;
    const char* text;
  } zoll[] = {{0.4724, "1/2"}, {3.96, "3 15/16"}, {4.99, "5"}, {-2.25, "2 1/4"}};
  for (const auto& z : zoll) {
    std::string t(30, ' ');
    std::int64_t a = 0, b = 0;
    ZOLLTEXT(0, z.v, 2, t, a, b);
    EXPECT_EQ(geschnitten(t, a, b), z.text) << z.v;
  }
  std::string t(30, ' ');
  std::int64_t a = 0, b = 0;
  CEINHEIT = {3, 0};
  ZAHLTEXT(12.0, 0, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "1/2\"");
  CEINHEIT = {1, 0};
  ZAHLTEXT(12.01, 0, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "12");
  ZAHLTEXT(12.5, 0, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "12.5");
  FLAECHENTEXT(12345.0, 3, 3, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "1.235");
  GEWTEXT(10.0, 2, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "10.00");
  CEINHEIT = {3, 0};
  FLAECHENTEXT(1.0, 1, 3, t, a, b);  // 1 m2 = 10.764 ft2
  EXPECT_EQ(geschnitten(t, a, b), "10.764");
  GEWTEXT(0.45359237, 2, t, a, b);
  EXPECT_EQ(geschnitten(t, a, b), "1.00");
  GEWMTEXT(1.0, 3, t, a, b);  // kg/m in lb/ft: 0.672
  EXPECT_EQ(geschnitten(t, a, b), "0.672");
}

TEST_F(Einheiten, SpecialCharactersFollowTheUnitSystem) {
  CEINHEIT.system = 1;
  EINHEITZEICHEN();
  EXPECT_EQ(std::string(&SONDERZEICHEN.z[2], 4), "--X/");
  EXPECT_EQ(static_cast<unsigned char>(SONDERZEICHEN.z[1]), 248);
  for (std::int64_t s : {2, 3}) {
    CEINHEIT.system = s;
    EINHEITZEICHEN();
    EXPECT_EQ(std::string(&SONDERZEICHEN.z[2], 4), "X@*|");
    EXPECT_EQ(static_cast<unsigned char>(SONDERZEICHEN.z[1]), 248);
  }
}

TEST_F(Einheiten, UpVectorStaysReadable) {
  double ux = 0, uy = 0;
  std::int64_t g = -1;
  CUPVEK(0, 0, 0, 1, 0, 1, ux, uy, g);
  EXPECT_DOUBLE_EQ(ux, -1);
  EXPECT_NEAR(uy, 0, 1e-15);
  EXPECT_EQ(g, 0);
  CUPVEK(0, 1, 0, 0, 0, 1, ux, uy, g);
  EXPECT_DOUBLE_EQ(ux, -1);
  EXPECT_NEAR(uy, 0, 1e-15);
  EXPECT_EQ(g, 1);
  CUPVEK(0, 0, 4, 0, 0, 1, ux, uy, g);
  EXPECT_DOUBLE_EQ(uy, 1);
  EXPECT_EQ(g, 0);
  // Points that coincide keep the local vector (then the flip test).
  CUPVEK(1, 1, 1, 1, 0, 1, ux, uy, g);
  EXPECT_EQ(uy, 1);
}

}  // namespace
