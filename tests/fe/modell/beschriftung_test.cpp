// The dimension cross (FE command 22) and the FEM information text (21):
// ticks and labels at the multiples of the increment, the lines of the
// information text from the mesh elements and beams, groups and objects,
// and the text presets given back.
#include "fe/modell/beschriftung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "tests/fe/fetest.h"

namespace {

using I8 = std::int64_t;

// A mesh element with these concrete and steel numbers and bottom and top
// steel centroid distances.
void info_element(double x, I8 beton, I8 stahl, double d1x, double d1y, double d2x, double d2y) {
  auto& a = FED_AKTUELL;
  a = {};
  FED_VORBELEGEN();
  a.form = 2;
  const double ex[4] = {x, x + 1, x + 1, x}, ey[4] = {0, 0, 1, 1};
  for (std::size_t i = 1; i <= 4; ++i) a.x[i] = ex[i - 1], a.y[i] = ey[i - 1];
  a.code_setzen(kfe::D_BETON, beton);
  a.code_setzen(kfe::D_STAHL, stahl);
  a.daten[kfe::D_D1X] = d1x, a.daten[kfe::D_D1Y] = d1y;
  a.daten[kfe::D_D2X] = d2x, a.daten[kfe::D_D2Y] = d2y;
  I8 n = 0;
  ASSERT_EQ(FEDEIN(n), 0);
}

void info_balken(I8 beton, double d1, double d2) {
  FEB_VORGABEN_SETZEN();
  auto& d = FEB_DATENSATZ;
  d.code_setzen(kfe::B_BETON, beton);
  d.code_setzen(kfe::B_STAHL, 1);
  d[kfe::B_D1] = d1, d[kfe::B_D2] = d2;
  auto& b = FEB_AKTUELL;
  b.p1 = b.p2 = 0;
  b.x1 = 0, b.y1 = 0, b.x2 = 1, b.y2 = 0;
  I8 n = 0;
  ASSERT_EQ(FEBEIN(n), 0);
}

void info_kante() {
  I8 p[2]{}, n = 0;
  double x[2] = {0, 1}, y[2] = {0, 0};
  ASSERT_EQ(KANTE(n, p, x, y), 0);
}

class FeBeschriftung : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::balken_anmelden();
    kfe::beschriftung_anmelden();
    FEB_DATENSATZ = {};
    FEB_AKTUELL = {};
  }
  static int fe(I8 k, const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return SUBPLAT(k);
  }
  struct Text {
    std::string t;
    double x, y, winkel;
  };
  static std::vector<Text> texte() {
    std::vector<Text> t;
    for (const auto& d : ztest::dxf)
      if (d.art == "TEXT") t.push_back({d.text, d.werte[0], d.werte[1], d.werte[2]});
    return t;
  }
  static std::vector<std::string> nur_texte() {
    std::vector<std::string> t;
    for (const auto& d : texte()) t.push_back(d.t);
    return t;
  }
  // Rows above `ab` in group g, object 1.
  static bool alle_in_gruppe(I8 ab, I8 g) {
    for (I8 r = ab + 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) > 0 && E_FELD.typ(r) < 900 && (E_FELD.I(r, 13) != g || E_FELD.I(r, 12) != 1)) return false;
    return true;
  }
  static I8 textwort() {
    I8 w = 0;
    EXPECT_EQ(QV_ATT(70, w), 0);
    return w;
  }
};

struct KreuzFall {
  const char* name;
  const char* zeile;  // origin, horizontal end, vertical end, increment
  std::vector<std::string> x, y;
  double x0, y0, xh, yv;
};

class FeKreuz : public FeBeschriftung, public ::testing::WithParamInterface<KreuzFall> {};

}  // namespace

// Axes from the origin to the x of the horizontal and the y of the vertical
// end point; ticks at the multiples of the increment between origin and
// end, both ends included, labelled with the coordinate (x labels centred
// below the tick, y labels left at half height beside it); group 1001,
// object 1; the text presets given back.
TEST_P(FeKreuz, TicksUndBeschriftung) {
  const KreuzFall& f = GetParam();
  const I8 wort = textwort(), ab = E_FELD.anzahl;
  ASSERT_EQ(fe(22, f.zeile), 0);
  const auto t = texte();
  ASSERT_EQ(t.size(), f.x.size() + f.y.size());
  const double h = 0.0025 * 100;  // tick half-length
  for (std::size_t i = 0; i < t.size(); ++i) {
    SCOPED_TRACE(i);
    const bool xa = i < f.x.size();
    EXPECT_EQ(t[i].t, xa ? f.x[i] : f.y[i - f.x.size()]);
    const double v = std::stod(t[i].t);
    EXPECT_NEAR(t[i].x, xa ? v : f.x0 + h, 1e-9);
    EXPECT_NEAR(t[i].y, xa ? f.y0 - h : v, 1e-9);
  }
  const auto k = zeilen(20);
  ASSERT_EQ(k.size(), 2 + t.size());
  const auto ende = [](I8 r, int i) { return std::pair(P_FELD.X(E_FELD.I(r, 7 + i)), P_FELD.Y(E_FELD.I(r, 7 + i))); };
  EXPECT_EQ(ende(k[0], 0), std::pair(f.x0, f.y0));
  EXPECT_EQ(ende(k[0], 1), std::pair(f.x0, f.yv));
  EXPECT_EQ(ende(k[1], 1), std::pair(f.xh, f.y0));
  EXPECT_TRUE(alle_in_gruppe(ab, 1001));
  EXPECT_EQ(textwort(), wort);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeKreuz,
    ::testing::Values(
        KreuzFall{"ZwischenUrsprungUndEnde", "0.3 0 2.1 5 7 1.2 0.5", {"0.5", "1.0", "1.5", "2.0"}, {"0.0", "0.5", "1.0"},
              0.3, 0, 2.1, 1.2},
        KreuzFall{"NegativerUrsprung", "-1.2 -0.3 1.0 0 0 0.7 0.5", {"-1.0", "-0.5", "0.0", "0.5", "1.0"}, {"0.0", "0.5"},
              -1.2, -0.3, 1.0, 0.7},
        KreuzFall{"NachLinksUndUnten", "2 1 0.4 0 2 -0.2 0.5", {"0.5", "1.0", "1.5", "2.0"}, {"0.0", "0.5", "1.0"}, 2, 1,
              0.4, -0.2},
        // 0.1 + 0.1 + 0.1 passes 0.3: the end tick is a multiple all the same.
        KreuzFall{"EndeTrotzRundung", "0 0 0.3 0 0 0.7 0.1", {"0.0", "0.1", "0.2", "0.3"},
              {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}, 0, 0, 0.3, 0.7}),
    [](const auto& i) { return std::string(i.param.name); });

// A cancel at a point or at the increment draws nothing.
TEST_F(FeBeschriftung, KreuzAbgebrochen) {
  for (const char* z : {"0 0 1 0 ]", "0 0 1 0 0 1 ]"}) {
    EXPECT_EQ(fe(22, z), 0);
    EXPECT_EQ(E_FELD.anzahl, 0);
  }
}

namespace {

struct InfoFall {
  const char* name;
  void (*plan)();
  std::vector<std::string> zeilen;
};

class FeInfotext : public FeBeschriftung, public ::testing::WithParamInterface<InfoFall> {};

}  // namespace

// The lines from the heading on, 5 mm apart on the drawing (0.5 m at
// 1:100), in group 1000, object 1; without mesh elements and beams only the
// heading and the scale.
TEST_P(FeInfotext, Zeilen) {
  const InfoFall& f = GetParam();
  f.plan();
  const I8 ab = E_FELD.anzahl;
  ASSERT_EQ(fe(21, "\"Wand W1\" 0 1 5"), 0);
  const auto t = texte();
  std::vector<std::string> soll;
  for (const auto& z : f.zeilen) soll.push_back(kbase::L1(z));
  EXPECT_EQ(nur_texte(), soll);
  for (std::size_t i = 0; i < t.size(); ++i) {
    EXPECT_NEAR(t[i].x, 1.0, 1e-12);
    EXPECT_NEAR(t[i].y, 5.0 - 0.5 * double(i), 1e-12);
  }
  EXPECT_TRUE(alle_in_gruppe(ab, 1000));
  EXPECT_EQ(kfe::INFOTEXT_VORGABE.ueberschrift, "Wand W1");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeInfotext,
    ::testing::Values(
        InfoFall{"OhneElemente", [] {}, {"Wand W1", "Planmaßstab:  1:100"}},
        InfoFall{"NurKanten", [] { info_kante(); }, {"Wand W1", "Planmaßstab:  1:100"}},
        InfoFall{"ElementeUntenVerschieden",
             [] {
               info_element(0, 4, 1, 0.035, 0.045, 0.03, 0.03);
               info_element(1, 4, 1, 0.035, 0.045, 0.03, 0.03);
             },
             {"Wand W1", "Planmaßstab:  1:100", "Beton:  C25/30    Betonstahl:  B500A-S",
              "Stahlschwerpunktlage unten min.d1/max.d1:  3.50/4.50 cm",
              "Stahlschwerpunktlage oben d2x/d2y:  3.00/3.00 cm"}},
        InfoFall{"ZweiBetoneUndBalken",
             [] {
               info_element(0, 6, 1, 0.035, 0.035, 0.03, 0.04);
               info_balken(4, 0.035, 0.05);
             },
             {"Wand W1", "Planmaßstab:  1:100", "Beton:  C25/30 - C35/45    Betonstahl:  B500A-S",
              "Stahlschwerpunktlage unten d1x/d1y:  3.50/3.50 cm",
              "Stahlschwerpunktlage oben min.d2/max.d2:  3.00/5.00 cm"}}),
    [](const auto& i) { return std::string(i.param.name); });

// A blank heading: the scale line takes the start point. The angle turns
// the lines and the step from line to line.
TEST_F(FeBeschriftung, InfotextOhneUeberschriftGedreht) {
  ASSERT_EQ(fe(21, "\" \" 90 1 5"), 0);
  const auto t = texte();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].t, kbase::L1("Planmaßstab:  1:100"));
  EXPECT_NEAR(t[0].x, 1.0, 1e-12);
  EXPECT_NEAR(t[0].y, 5.0, 1e-12);
  EXPECT_NEAR(t[0].winkel, 90.0, 1e-12);
  kfe::INFOTEXT_VORGABE.ueberschrift = "Kopf";
  ASSERT_EQ(fe(21, "\"Kopf\" 90 1 5"), 0);
  const auto u = texte();
  ASSERT_EQ(u.size(), 2u);
  EXPECT_NEAR(u[1].x, 1.5, 1e-9);
  EXPECT_NEAR(u[1].y, 5.0, 1e-9);
}

// The remembered heading is offered between double quotes; a cancel of the
// heading keeps it, a cancel of the angle keeps the angle (the heading
// answered before it is taken); neither draws anything; the presets are
// given back.
TEST_F(FeBeschriftung, InfotextAbbruch) {
  const I8 wort = textwort();
  dtest::vorgaben.clear();
  dtest::antworten.push_back(dtest::abbruch());
  EXPECT_EQ(fe(21, ""), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 1u);
  EXPECT_EQ(kbase::trim_right(dtest::vorgaben[0]), "\"FEM-Informationen\"");
  EXPECT_EQ(kfe::INFOTEXT_VORGABE.ueberschrift, "FEM-Informationen");
  kfe::INFOTEXT_VORGABE.winkel = 30.0;
  EXPECT_EQ(fe(21, "Neu ]"), 0);
  EXPECT_EQ(kfe::INFOTEXT_VORGABE.ueberschrift, "Neu");
  EXPECT_EQ(kfe::INFOTEXT_VORGABE.winkel, 30.0);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(textwort(), wort);
}
