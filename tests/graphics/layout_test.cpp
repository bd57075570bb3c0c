#include "graphics/layout.h"

#include <gtest/gtest.h>

#include "schirmtest.h"

namespace {

using namespace schirmtest;

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    gkstest::einrichten(false);
    haken();
    rollenfarben();
    kshell::flaeche_einrichten(kW, kH, 0, 0);
    W_S_DIREKT(0);
    GKS_BILDSCHIRM.x0 = 0;
    GKS_BILDSCHIRM.y0 = 0;
    GKS_BILDSCHIRM.w = kW;
    GKS_BILDSCHIRM.h = kH;
    GKS_BILDSCHIRM.cw = 8;
    GKS_BILDSCHIRM.ch = 16;
    GKS_BILDSCHIRM.g = 2;
  }
  void TearDown() override { ende(); }
  static void layout(gint modus) {
    const gint f[12] = {970, 971, 972, 973, 974, 975, 981, 981, 980, 977, 976, 965};
    GKLAYO(modus, f);
  }
};

void erwarte_rechteck(const double* r, double x0, double x1, double y0, double y1) {
  EXPECT_EQ(r[0], x0);
  EXPECT_EQ(r[1], x1);
  EXPECT_EQ(r[2], y0);
  EXPECT_EQ(r[3], y1);
}

TEST_F(Layout, RegionsGridAndHotAreasOfA1280By1024Screen) {
  layout(0);
  const GKS_BILDSCHIRM_t& b = GKS_BILDSCHIRM;
  erwarte_rechteck(b.client, 0, 1279, 0, 1023);
  erwarte_rechteck(b.text_oben, 0, 1279, 911, 1023);
  erwarte_rechteck(b.text_unten, 0, 1279, 0, 57);
  erwarte_rechteck(b.menue, 1136, 1279, 58, 910);
  erwarte_rechteck(b.grafik, 0, 1135, 58, 910);
  double r[4];
  GKGRRE(r);
  erwarte_rechteck(r, 0, 1135, 58, 910);
  GKMENR(r);
  erwarte_rechteck(r, 1139, 1276, 61, 907);
  gint R = 0, C = 0;
  GKTXGR(R, C);
  EXPECT_EQ(R, 56);
  EXPECT_EQ(C, 159);
  // The three hot areas side by side at the top of the menu column.
  const GKS_SCHALTFLAECHEN_t& s = GKS_SCHALTFLAECHEN;
  ASSERT_EQ(s.anzahl, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.aktion[k], k);
    EXPECT_DOUBLE_EQ(s.x0[k], 1136 + (k - 1) * 143.0 / 3);
    EXPECT_EQ(s.y0[k], 911);
    EXPECT_EQ(s.hoehe[k], 24);
  }
  EXPECT_EQ(std::string(s.text[2], 4), "Rez ");
  // Bevels: dark bottom and light top edge of the text areas, menu fill inside.
  EXPECT_EQ(gkstest::pixel(600, 0), farbe(972));
  EXPECT_EQ(gkstest::pixel(600, 57), farbe(971));
  EXPECT_EQ(gkstest::pixel(600, 30), farbe(970));
  EXPECT_EQ(gkstest::pixel(0, 30), farbe(971));
  EXPECT_EQ(gkstest::pixel(1279, 30), farbe(972));
  EXPECT_EQ(gkstest::pixel(1200, 500), farbe(973));
  EXPECT_EQ(gkstest::pixel(1136, 500), farbe(974));
  // The graphics area is left as it was.
  EXPECT_EQ(gkstest::pixel(500, 500), farbe(981));
  EXPECT_EQ(GKS_BILDSCHIRM.fadenkreuzfarbe, 976);
  EXPECT_EQ(GKS_EINGABEZEILE.hervorfarbe, 977);
}

TEST_F(Layout, WithoutMenuColumnTheGraphicsAreaReachesTheRightEdge) {
  layout(2);
  erwarte_rechteck(GKS_BILDSCHIRM.grafik, 0, 1279, 58, 910);
  EXPECT_EQ(gkstest::pixel(1200, 500), farbe(981));
  // Widening and restoring the graphics area around full-width drawing.
  layout(0);
  GKGRVO();
  EXPECT_EQ(GKS_BILDSCHIRM.grafik[1], 1279);
  GKGRRS();
  EXPECT_EQ(GKS_BILDSCHIRM.grafik[1], 1135);
}

TEST_F(Layout, TextCursorIsLimitedToTheGrid) {
  layout(0);
  gint x = 0, y = 0;
  GKTXPN(0, 1, x, y);  // row 0 -> row 1
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2 + 55 * 18);
  GKTXPN(56, 500, x, y);  // column beyond C -> C
  EXPECT_EQ(x, 3 + 158 * 8);
  EXPECT_EQ(y, 2);
  GKTXPT(1, 2, x, y);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 1023 - 3 - 18);
  // GKTXWR writes at the cursor, the cursor y being the text's lower edge.
  GKTXPM(56, 1);
  GKTXCO(976);
  GKTXWR(0, 1, "Hallo", 5);
  ASSERT_FALSE(texte().empty());
  EXPECT_EQ(texte().back().text, "Hallo");
  EXPECT_EQ(texte().back().x, 3);
  EXPECT_EQ(texte().back().y, 1023 - (2 + 15));
  EXPECT_EQ(texte().back().farbe, farbe(976));
}

TEST_F(Layout, HitTestsOfMenuLinesAndGraphicsArea) {
  layout(0);
  gint z = -1;
  EXPECT_EQ(GKMEHI(1136, 500, z), 0);  // on the border
  EXPECT_EQ(z, 0);
  EXPECT_EQ(GKMEHI(1200, 910, z), 0);
  EXPECT_EQ(GKMEHI(1200, 906, z), 1);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(GKMEHI(1200, 907 - 18 * 3 - 1, z), 1);
  EXPECT_EQ(z, 4);
  EXPECT_EQ(GKS_BILDSCHIRM.letzte_menuepos[1], 907 - 18 * 3 - 1);
  struct Fall {
    double x, y;
    gint klasse;
  } faelle[] = {{500, 500, 0}, {0, 58, 0},     {1135.4, 910.4, 0}, {-1, 30, 1},
                {1200, 500, 2}, {500, 57, 3}, {500, 911, 4},      {1135.5, 500, 2}};
  for (const Fall& f : faelle) {
    gint k = -1;
    GKGRIN(f.x, f.y, k);
    EXPECT_EQ(k, f.klasse) << f.x << "," << f.y;
  }
}

TEST_F(Layout, MenuTextsOnlyInsideTheColumn) {
  layout(0);
  texte().clear();
  GKMENT("Linie   ", 8, 1, 976);
  ASSERT_EQ(texte().size(), 1u);
  EXPECT_EQ(texte()[0].text, "Linie");
  EXPECT_EQ(texte()[0].x, 1136 + 3 + 2 + 8);
  EXPECT_EQ(texte()[0].y, 1023 - 906);
  GKMENT("Unten", 5, 60, 976);  // below the column
  EXPECT_EQ(texte().size(), 1u);
}

TEST_F(Layout, HotAreaRunsItsActionUnderTheMessageMode) {
  layout(0);
  ZOOMSTUFEN.stufe = 2;  // "Rez" goes one step back: nothing loaded, so only the step
  const GKS_SCHALTFLAECHEN_t& s = GKS_SCHALTFLAECHEN;
  EXPECT_EQ(GKHOTT(s.x0[2] + 5, s.y0[2] + 5), 1);
  EXPECT_EQ(ZOOMSTUFEN.stufe, 1);
  EXPECT_EQ(meldemodus(), 0);
  EXPECT_EQ(GKHOTT(500, 500), 0);
  // A registered area is limited to the client area; the table holds 20.
  double x0 = 1270, y0 = 2000, w = 50, h = 30;
  EXPECT_EQ(GKHOTA(9, x0, y0, w, h, "Extra"), 0);
  EXPECT_EQ(x0, 1230);
  EXPECT_EQ(y0, 994);
  for (int k = s.anzahl; k < kSchaltflaechen; ++k) {
    double a = 0, b = 0, c = 1, d = 1;
    EXPECT_EQ(GKHOTA(9, a, b, c, d, "X"), 0);
  }
  double a = 0, b = 0, c = 1, d = 1;
  EXPECT_EQ(GKHOTA(9, a, b, c, d, "X"), 1);
  EXPECT_EQ(s.anzahl, kSchaltflaechen);
}

}  // namespace
