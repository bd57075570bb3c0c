// The result picture: paper transform and view rotation, the outline of the
// groups (sides of one element only, growing neighbour lists), plate
// springs, beam bodies, and the system lines with their node orders, all
// drawn into a plan on a small model held in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <set>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/stabsystemlinien.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/zustand.h"
#include "graphics/gks.h"
#include "tests/drawing/zeichentest.h"

namespace {

using I8 = std::int64_t;
constexpr double kGrad = 0.01745329251994;
using Strecke = std::tuple<double, double, double, double>;

// A model in the evaluation's arrays: nodes (x, y, z), groups of one type
// each with their elements' node lists.
struct Gruppe {
  I8 typ;
  std::vector<std::vector<I8>> elemente;
};

void modell(const std::vector<std::array<double, 3>>& knoten, const std::vector<Gruppe>& gruppen) {
  AUSW_ZUSTAND = {};
  AUSW_MODELL = {};
  AUSW_GRUPPEN = {};
  auto& s = AUSW_ZUSTAND;
  auto& m = AUSW_MODELL;
  const auto n = knoten.size();
  s.db_kopf[1] = static_cast<I8>(n);
  s.db_kopf[9] = static_cast<I8>(gruppen.size());
  s.MAXNDF = 6;
  m.x.assign(n + 1, 0.0), m.y.assign(n + 1, 0.0), m.z.assign(n + 1, 0.0);
  for (std::size_t k = 0; k < n; ++k) m.x[k + 1] = knoten[k][0], m.y[k + 1] = knoten[k][1], m.z[k + 1] = knoten[k][2];
  m.xp = m.x, m.yp = m.y;
  m.id.assign(6 * n + 1, 0);
  m.gpoint = {0};
  m.ipoint = {0};
  m.inz = {0};
  m.groups_to_plot = {0};
  I8 e = 1;
  for (std::size_t g = 0; g < gruppen.size(); ++g) {
    AUSW_GRUPPEN.npar[g + 1][1] = gruppen[g].typ;
    m.gpoint.push_back(e);
    m.groups_to_plot.push_back(static_cast<I8>(g + 1));
    for (const auto& el : gruppen[g].elemente) {
      m.ipoint.push_back(static_cast<I8>(m.inz.size()));
      m.inz.insert(m.inz.end(), el.begin(), el.end());
      ++e;
    }
  }
  m.gpoint.push_back(e);
  m.ipoint.push_back(static_cast<I8>(m.inz.size()));
  m.group.resize(gruppen.size() + 1);
  s.ngroups_to_plot = static_cast<I8>(gruppen.size());
  s.diagonale = 10.0;
}

class SystemBild : public ztest::ZeichenTest {
 protected:
  // The plots set the edge and text presets; the next test finds them as they were.
  void SetUp() override {
    ZeichenTest::SetUp();
    SAVE_ATTRIBUTES();
  }
  static I8 farbe(I8 zeile) {
    I8 c = 0;
    Q_LCOLOR(c, E_FELD.I(zeile, 2));
    return c;
  }
  void TearDown() override {
    RESTORE_ATTRIBUTES();
    AUSW_ZUSTAND = {};
    AUSW_MODELL = {};
    AUSW_GRUPPEN = {};
    ZeichenTest::TearDown();
  }
  // The edges drawn, each with its ends in ascending order, sorted, rounded.
  static std::vector<Strecke> strecken() {
    std::vector<Strecke> k;
    auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
    for (I8 z : zeilen(kdb::TYP_KANTE)) {
      const I8 a = E_FELD.I(z, 7), b = E_FELD.I(z, 8);
      std::pair<double, double> u{r(P_FELD.X(a)), r(P_FELD.Y(a))}, v{r(P_FELD.X(b)), r(P_FELD.Y(b))};
      if (v < u) std::swap(u, v);
      k.emplace_back(u.first, u.second, v.first, v.second);
    }
    std::sort(k.begin(), k.end());
    return k;
  }
  static int umriss() {
    const auto& m = AUSW_MODELL;
    return UMRISS(m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(), m.groups_to_plot.data(), 0);
  }
  static int sylin(const double* w = nullptr, const double* werte = nullptr) {
    const auto& m = AUSW_MODELL;
    return SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(),
                 m.inz.data(), m.id.data(), m.uges.data(), m.groups_to_plot.data(), 0, w, werte, 1);
  }
};

TEST(PapierTransformation, PlacementModesAndViews) {
  AUSW_ZUSTAND = {};
  auto& s = AUSW_ZUSTAND;
  s.einfuegepunkt_x = 10, s.einfuegepunkt_y = 5;
  const double x[2] = {0, 4}, y[2] = {0, 2}, z[2] = {0, 0}, plan[3] = {0, 0, 0};
  double xp[2], yp[2];
  ASSERT_EQ(PAPERW(-1, xp, yp, x, y, z, 2, plan), 0);
  EXPECT_EQ(s.bild_gesetzt, 1);
  EXPECT_EQ((std::vector<double>{xp[0], yp[0], xp[1], yp[1]}), (std::vector<double>{8, 4, 12, 6}));
  ASSERT_EQ(PAPERW(1, xp, yp, x, y, z, 2, plan), 0);
  EXPECT_EQ((std::vector<double>{xp[0], yp[0], xp[1], yp[1]}), (std::vector<double>{8, 4, 12, 6}));
  ASSERT_EQ(PAPERW(2, xp, yp, x, y, z, 2, plan), 0);
  EXPECT_EQ((std::vector<double>{xp[0], yp[0], xp[1], yp[1]}), (std::vector<double>{-2, -1, 2, 1}));
  // Mode 0: the bare projection, whatever was placed.
  ASSERT_EQ(PAPERW(0, xp, yp, x, y, z, 2, plan), 0);
  EXPECT_EQ((std::vector<double>{xp[0], yp[0], xp[1], yp[1]}), (std::vector<double>{0, 0, 4, 2}));
  // One point in mode 1: projection plus the stored shift.
  const double vx = 1, vy = 1, vz = 0;
  double px = 0, py = 0;
  ASSERT_EQ(PAPERW(1, &px, &py, &vx, &vy, &vz, 1, plan), 0);
  EXPECT_EQ(px, 9.0);
  EXPECT_EQ(py, 5.0);
  // Seen from -y: picture x = x, picture y = z.
  const double von_vorn[3] = {0, -kGrad, 0};
  const double X[3] = {1, 2, -3}, Y[3] = {5, -7, 0.5}, Z[3] = {0.25, 3, -1};
  double XP[3], YP[3];
  ASSERT_EQ(PAPERW(0, XP, YP, X, Y, Z, 3, von_vorn), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(XP[k], X[k], 1e-12);
    EXPECT_NEAR(YP[k], Z[k], 1e-12);
  }
  AUSW_ZUSTAND = {};
}

TEST(PapierTransformation, RotationAxesOfViewPoints) {
  struct Fall {
    std::array<double, 3> blick;
    std::array<double, 6> achsen;
  };
  const Fall faelle[] = {
      {{0, 0, 1}, {1, 0, 0, 0, 1, 0}},  {{0, 0, -1}, {1, 0, 0, 0, -1, 0}}, {{1, 0, 0}, {0, 1, 0, 0, 0, 1}},
      {{0, 0, 0}, {1, 0, 0, 0, 1, 0}},  {{0, -kGrad, 0}, {1, 0, 0, 0, 0, 1}},
  };
  for (const auto& f : faelle) {
    double m[9] = {};
    ASSERT_EQ(DREHMATRIX(m, f.blick[0], f.blick[1], f.blick[2]), 0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(m[i], f.achsen[i], 1e-12) << f.blick[0] << " " << f.blick[1] << " " << f.blick[2];
  }
}

TEST_F(SystemBild, PlacingAsksThePointOnceAndOffersTheLastOneAfter) {
  modell({{0, 0, 0}, {4, 2, 0}}, {{4, {{1, 2}}}});
  kausw::BEZUGSMARKE = {};
  dtest::zeile("10 5");
  ASSERT_EQ(PLAZIERE_BILD(), 0);
  const auto& m = AUSW_MODELL;
  auto lage = [&] { return std::vector<double>{m.xp[1], m.yp[1], m.xp[2], m.yp[2]}; };
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 1);
  EXPECT_EQ(lage(), (std::vector<double>{8, 4, 12, 6}));
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{10, 5}}));
  // "letzter Punkt": the same place without a point, no second mark.
  AUSW_ZUSTAND.bild_gesetzt = 0;
  dtest::zeile("1");
  ASSERT_EQ(PLAZIERE_BILD(), 0);
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 1);
  EXPECT_EQ(lage(), (std::vector<double>{8, 4, 12, 6}));
  EXPECT_EQ(marken().size(), 1u);
  // "neuer Punkt" moves the picture.
  dtest::zeile("2 0 0");
  ASSERT_EQ(PLAZIERE_BILD(), 0);
  EXPECT_EQ(lage(), (std::vector<double>{-2, -1, 2, 1}));
  EXPECT_EQ(marken().size(), 1u);
  kausw::BEZUGSMARKE = {};
}

// A picture typed over the model goes beside it, clear of the model and of
// every picture placed before in the plan (1 cm on the sheet of 1:100
// apart), with the room of a caption under it (two lines of 4 mm): the
// first below the model (above, the caption's room makes the move longer),
// the second above, the third to the right, the fourth to the left, the
// fifth below the first. Another plan starts afresh.
TEST_F(SystemBild, PicturesMovedBesideTheModelKeepClearOfEachOther) {
  modell({{0, 0, 0}, {4, 2, 0}}, {{4, {{1, 2}}}});
  kausw::BEZUGSMARKE = {};
  kausw::PLANBILDER = {};
  // The model's input shown in the plan.
  E_FELD.I(1, 1) = kdb::TYP_FE_ELEMENT;
  E_FELD.I(1, 6) = 1;
  E_FELD.anzahl = 1;
  const std::vector<std::pair<double, double>> soll = {{2, -2}, {2, 4.8}, {7, 1}, {-3, 1}, {2, -5.8}};
  for (std::size_t i = 0; i < soll.size(); ++i) {
    dtest::zeile(i == 0 ? "2 1" : "2 2 1");
    ASSERT_EQ(PLAZIERE_BILD(), 0);
    EXPECT_NEAR(AUSW_ZUSTAND.einfuegepunkt_x, soll[i].first, 1e-9) << i;
    EXPECT_NEAR(AUSW_ZUSTAND.einfuegepunkt_y, soll[i].second, 1e-9) << i;
  }
  EXPECT_EQ(kausw::PLANBILDER.rahmen.size(), soll.size());
  kdb::plan_name_setzen("OG");
  dtest::zeile("2 2 1");
  ASSERT_EQ(PLAZIERE_BILD(), 0);
  EXPECT_EQ(AUSW_ZUSTAND.einfuegepunkt_x, 2.0);
  EXPECT_EQ(AUSW_ZUSTAND.einfuegepunkt_y, -2.0);
  kausw::BEZUGSMARKE = {};
  kausw::PLANBILDER = {};
}

// A plan reopened in a new run: the pictures an earlier run drew (here an
// edge of each above, right of and below the model, none of them in the
// run's own list) are kept clear of as well, and the sheet bounds the
// move. Asked at (2, 1) over the model of 0..4 x 0..2 (a picture of 4 x 2,
// 1 apart at 1:100): past them the shortest move is to the left; with the
// sheet's left edge at -4 the one below (above, the room of the caption
// under the picture makes it longer). On a sheet with no room beside the
// model the picture goes beside it all the same, to the left past the
// sheet's edge, and the message line says so. The sheet is the plan's
// format at the scale: a window of the free format stands for it, a
// window of the A3 sheet's size (42 x 29.7) is the sheet, a window fitted
// to the drawing is not: the A3 sheet around the model has room on the
// left.
TEST_F(SystemBild, PicturesOfAnEarlierRunAndTheSheetEdgeAreKeptClearOf) {
  modell({{0, 0, 0}, {4, 2, 0}}, {{4, {{1, 2}}}});
  E_FELD.I(1, 1) = kdb::TYP_FE_ELEMENT;
  E_FELD.I(1, 6) = 1;
  E_FELD.anzahl = 1;
  // The plan shown (scale 1 onto the graphics), as a plan opened is.
  GSWN(1, -100, 100, -100, 100);
  GSVP(1, 0, 1, 0, 1);
  GSELNT(1);
  kante(0, 3.5, 4, 5);
  kante(5, 0, 9, 2);
  kante(0, -3, 4, -1.5);
  struct Fall {
    std::array<double, 4> blatt;  // the window: x-min, x-max, y-min, y-max
    std::int64_t format;
    double x, y;
    const char* meldung;
  };
  const Fall faelle[] = {
      {{-100, 100, -100, 100}, 0, -3, 1, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: -3.000 1.000"},
      {{-4, 100, -100, 100}, 0, 2, -5, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: 2.000 -5.000"},
      {{-1, 8, -1, 6}, 0, -3, 1, "Bild neben dem FE-Modell ragt über den Blattrand"},
      {{-4, 38, -15, 14.7}, 4, 2, -5, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: 2.000 -5.000"},
      {{-1, 8, -1, 6}, 4, -3, 1, "Das Bild läge über dem FE-Modell, Einfügepunkt daneben: -3.000 1.000"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.meldung) + " " + std::to_string(f.format));
    for (std::size_t i = 0; i < 4; ++i) PLAN_MASSSTAEBE.fenster[1][i] = f.blatt[i];
    PLAN_MASSSTAEBE.blattformat = f.format;
    // The reference mark of the earlier run stands already; the run's own
    // list is empty.
    kausw::BEZUGSMARKE = {1, 0, 0};
    kausw::PLANBILDER = {};
    dtest::geschrieben.clear();
    dtest::zeile("2 2 1");
    ASSERT_EQ(PLAZIERE_BILD(), 0);
    EXPECT_NEAR(AUSW_ZUSTAND.einfuegepunkt_x, f.x, 1e-9);
    EXPECT_NEAR(AUSW_ZUSTAND.einfuegepunkt_y, f.y, 1e-9);
    EXPECT_TRUE(gezeigt(kbase::L1(f.meldung)));
  }
  PLAN_MASSSTAEBE.blattformat = 0;
  kausw::BEZUGSMARKE = {};
  kausw::PLANBILDER = {};
}

// The move beside the model of 0..4 x 0..4 of a picture of 4 x 2 at
// (3.9, 2), 1 apart, past the pictures in the way.
TEST(PapierTransformation, MoveBesideTheModelPassesThePicturesInTheWay) {
  using R = kausw::Bildrahmen;
  using V = kausw::Verschiebung;
  struct Fall {
    const char* name;
    double px, py;
    std::vector<R> bilder;
    std::optional<R> blatt;
    V v;
    double x, y;
  };
  const R oben{-20, 5, 30, 40}, unten{-20, -40, 30, -1}, links{-20, -40, -1, 40};
  const R rechts1{5, 1, 9, 3}, rechts2{10, 2, 14, 4};
  const Fall faelle[] = {
      {"ohne Bilder nach rechts", 3.9, 2, {}, {}, V::daneben, 7, 2},
      {"ein Bild genau im Abstand", 3.9, 2, {{10, 1, 14, 3}}, {}, V::daneben, 7, 2},
      {"rechts belegt, also oben", 3.9, 2, {rechts1, rechts2}, {}, V::daneben, 3.9, 6},
      {"an zwei Bildern vorbei", 3.9, 2, {rechts1, rechts2, oben, unten, links}, {}, V::daneben, 17, 2},
      {"nicht ueber dem Modell", 9, 2, {rechts1}, {}, V::keine, 9, 2},
      // The sheet: right and above run over its edge, so below.
      {"Blattrand rechts und oben", 3.9, 2, {}, R{-10, -10, 8, 5}, V::daneben, 3.9, -2},
      // Past the pictures on the right the sheet ends; above it ends too.
      {"hinter den Bildern Blattende", 3.9, 2, {rechts1, rechts2}, R{-10, -3, 17, 5}, V::daneben, 3.9, -2},
      // Poking over the upper edge: shifted down onto the sheet.
      {"quer auf das Blatt", 3.9, 3.5, {}, R{-10, -10, 20, 4}, V::daneben, 7, 3},
      {"kein Platz: der Punkt bleibt", 3.9, 2, {}, R{-1, -1, 5, 5}, V::kein_platz, 3.9, 2},
      // Pictures up to the sheet's edges all round.
      {"kein Platz vor lauter Bildern", 3.9, 2, {{-30, 5, 30, 30}, {-30, -30, 30, -1}, {-30, -30, -1, 30}, {5, -30, 30, 30}},
       R{-30, -30, 30, 30}, V::kein_platz, 3.9, 2},
  };
  const double modell[4] = {0, 0, 4, 4};
  for (const Fall& f : faelle) {
    double x = f.px, y = f.py;
    EXPECT_EQ(kausw::neben_das_modell(x, y, 2, 1, modell, 1, f.bilder, f.blatt ? &*f.blatt : nullptr), f.v)
        << f.name;
    EXPECT_NEAR(x, f.x, 1e-12) << f.name;
    EXPECT_NEAR(y, f.y, 1e-12) << f.name;
  }
}

TEST_F(SystemBild, OutlineDrawsTheSidesOfOneElementOnly) {
  // Two plates sharing the side 2-5: six outer sides.
  modell({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, {{13, {{1, 2, 5, 4}, {2, 3, 6, 5}}}});
  ASSERT_EQ(umriss(), 0);
  EXPECT_EQ(strecken(), (std::vector<Strecke>{{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 1, 1}, {1, 0, 2, 0}, {1, 1, 2, 1},
                                              {2, 0, 2, 1}}));
  for (I8 z : zeilen(kdb::TYP_KANTE)) EXPECT_EQ(farbe(z), 965);
}

TEST_F(SystemBild, OutlineOfAFanKeepsEverySideOfItsCentre) {
  // Node 1 in the centre of an open fan of 18 triangles: 18 neighbours, the
  // first and the last spoke and the 18 rim sides are the outline.
  std::vector<std::array<double, 3>> k = {{0, 0, 0}};
  for (int i = 0; i <= 18; ++i) {
    const double a = i * M_PI / 18 * 1.5;
    k.push_back({std::cos(a), std::sin(a), 0});
  }
  std::vector<std::vector<I8>> el;
  for (I8 i = 2; i <= 19; ++i) el.push_back({1, i, i + 1});
  modell(k, {{13, el}});
  ASSERT_EQ(umriss(), 0);
  const auto s = strecken();
  EXPECT_EQ(s.size(), 20u);
  auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  const auto& m = AUSW_MODELL;
  const Strecke letzte{0, 0, r(m.x[20]), r(m.y[20])};
  EXPECT_TRUE(std::find(s.begin(), s.end(), letzte) != s.end() ||
              std::find(s.begin(), s.end(), Strecke{r(m.x[20]), r(m.y[20]), 0, 0}) != s.end());
}

TEST_F(SystemBild, OutlinesOfTouchingGroupsAndLineElements) {
  // Two groups side by side: their common side once for each; a truss line
  // open.
  modell({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
         {{13, {{1, 2, 5, 4}}}, {13, {{2, 3, 6, 5}}}, {4, {{1, 3}}}});
  ASSERT_EQ(umriss(), 0);
  const auto s = strecken();
  EXPECT_EQ(s.size(), 9u);
  EXPECT_EQ(std::count(s.begin(), s.end(), Strecke{1, 0, 1, 1}), 2);
  EXPECT_EQ(std::count(s.begin(), s.end(), Strecke{0, 0, 2, 0}), 1);
}

TEST_F(SystemBild, ANodeCountWithoutOrderFailsTheOutline) {
  modell({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{4, {{1, 2, 3, 4, 5, 6}}}});
  FEHLERDATEI_START();
  EXPECT_EQ(umriss(), 1);
  EXPECT_EQ(GETACTOBJ(), 0);
  std::ifstream f(kdialog::fehlerdatei_pfad());
  const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(inhalt.find("UMRISS: Gruppe =   1     6 Elementknoten sind nicht erlaubt fuer Element     1"),
            std::string::npos);
  EXPECT_EQ(sylin(), 1);
}

TEST(Umrissformen, NodeOrdersByTypeAndCount) {
  using kausw::Zeichnung;
  // A 6-node type-2 element keeps the order of the element before it.
  EXPECT_EQ(kausw::umrissform(2, 6, 2, Zeichnung::Umriss).muster, 2);
  EXPECT_EQ(kausw::umrissform(2, 6, 0, Zeichnung::Umriss).muster, 1);
  EXPECT_EQ(kausw::umrissform(4, 5, 0, Zeichnung::Umriss).muster, 11);
  EXPECT_EQ(kausw::umrissform(9, 5, 0, Zeichnung::Umriss).muster, 0);
  EXPECT_FALSE(kausw::umrissform(22, 4, 0, Zeichnung::Umriss).geschlossen);
  EXPECT_TRUE(kausw::umrissform(22, 4, 0, Zeichnung::Systemlinien).geschlossen);
  EXPECT_EQ(kausw::umrissform(28, 8, 0, Zeichnung::Systemlinien).muster, 2);
}

TEST(FederRechteck, EverySpringElementHasItsOwnTapeRecord) {
  // Groups: springs (2 elements), a plate, type 24 (3), springs (1).
  modell({{0, 0, 0}}, {{15, {{1}, {1}}}, {13, {{1, 1, 1}}}, {24, {{1}, {1}, {1}}}, {15, {{1}}}});
  EXPECT_EQ(kausw::feder_satz(1, 1), 1);
  EXPECT_EQ(kausw::feder_satz(1, 2), 2);
  EXPECT_EQ(kausw::feder_satz(2, 1), 0);
  EXPECT_EQ(kausw::feder_satz(3, 3), 5);
  EXPECT_EQ(kausw::feder_satz(4, 1), 6);
  AUSW_ZUSTAND = {};
  AUSW_MODELL = {};
  AUSW_GRUPPEN = {};
}

TEST(FederRechteck, AlongItsAngleWithItsHalfWidth) {
  struct Fall {
    double x, y, l, winkel, w;
    std::array<double, 10> erwartet;
  };
  const Fall faelle[] = {
      {0, 0, 2, 0, 0.1, {-1, -0.1, 1, -0.1, 1, 0.1, -1, 0.1, -1, -0.1}},
      // Width 0.4 at (2, 3), text height 0.002 at 1:100, factor 1: h = 0.05.
      {2, 3, 0.4, 0, 0.25 * 0.002 * 100, {1.8, 2.95, 2.2, 2.95, 2.2, 3.05, 1.8, 3.05, 1.8, 2.95}},
      {0, 0, 2, M_PI / 2, 0.1, {0.1, -1, 0.1, 1, -0.1, 1, -0.1, -1, 0.1, -1}},
  };
  for (const auto& f : faelle) {
    double x[5], y[5];
    kausw::feder_rechteck(f.x, f.y, f.l, f.winkel, f.w, x, y);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(x[i], f.erwartet[2 * i], 1e-12);
      EXPECT_NEAR(y[i], f.erwartet[2 * i + 1], 1e-12);
    }
  }
}

TEST(BalkenQuerschnitt, RectangleAndTSection) {
  double y[8], z[8];
  const double rechteck[6] = {0.3, 0, 0, 0.6, 0, 0};
  kausw::balkenquerschnitt(rechteck, y, z);
  EXPECT_EQ((std::vector<double>(y, y + 8)), (std::vector<double>{-0.15, -0.15, -0.15, -0.15, 0.15, 0.15, 0.15, 0.15}));
  EXPECT_EQ((std::vector<double>(z, z + 8)), (std::vector<double>{0.3, 0.3, 0.3, -0.3, -0.3, 0.3, 0.3, 0.3}));
  const double t[6] = {0.3, 1.0, 1.0, 0.7, 0.2, 0.2};
  kausw::balkenquerschnitt(t, y, z);
  EXPECT_NEAR(y[0], -1.15, 1e-12);
  EXPECT_NEAR(y[7], 1.15, 1e-12);
  EXPECT_NEAR(z[0], 0.1, 1e-12);
  EXPECT_NEAR(z[1], -0.1, 1e-12);
  EXPECT_NEAR(z[3], -0.6, 1e-12);
}

TEST_F(SystemBild, BeamBodySeenAlongItsAxisIsItsSection) {
  modell({{0, 0, 0}, {4, 0, 0}}, {{12, {{1, 2}}}});
  auto& g = AUSW_MODELL.group[1];
  g.bthii.emplace(2);
  g.bthiiQ.emplace(2);
  (*g.bthii)[1][1] = 0.3, (*g.bthii)[1][4] = 0.6;
  AUSW_ZUSTAND.querschnitt = 1;
  AUSW_ZUSTAND.xb = kGrad;  // seen from +x: picture x = y, picture y = z
  ASSERT_EQ(umriss(), 0);
  std::set<std::pair<double, double>> ecken;
  for (const auto& [x1, y1, x2, y2] : strecken()) ecken.insert({x1, y1}), ecken.insert({x2, y2});
  EXPECT_EQ(ecken, (std::set<std::pair<double, double>>{{-0.15, -0.3}, {-0.15, 0.3}, {0.15, -0.3}, {0.15, 0.3}}));
}

TEST_F(SystemBild, SystemLinesVisitTheNodesInTheirOrder) {
  // A 4-node plate 1-2-3-4-1; an 8-node plane element 1-5-2-6-3-7-4-8-1;
  // the edges carry the node values and the value triple.
  modell({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}},
         {{13, {{1, 2, 3, 4}}}, {2, {{1, 2, 3, 4, 5, 6, 7, 8}}}});
  const double w[9] = {0, 10, 20, 30, 40, 50, 60, 70, 80};
  const double werte[3] = {1, 0, 0};
  ASSERT_EQ(sylin(w, werte), 0);
  const auto z = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(z.size(), 12u);
  std::vector<double> start;
  for (I8 r : z) {
    start.push_back(E_FELD.R(r, 1));
    EXPECT_EQ(E_FELD.I(r, 9), 1);
    EXPECT_EQ(farbe(r), 961);
  }
  EXPECT_EQ(start, (std::vector<double>{10, 20, 30, 40, 10, 50, 20, 60, 30, 70, 40, 80}));
  EXPECT_EQ(E_FELD.R(z[3], 2), 10.0);
  EXPECT_EQ(E_FELD.R(z[11], 2), 10.0);
  // All in one object.
  for (I8 r : z) EXPECT_EQ(E_FELD.I(r, 12), E_FELD.I(z[0], 12));
  EXPECT_GT(E_FELD.I(z[0], 12), 0);
}

TEST_F(SystemBild, TwoLevelElementsTakeTheDistortionOffset) {
  modell({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}, {{7, {{1, 2, 3, 4}}}});
  auto& s = AUSW_ZUSTAND;
  s.verz_gruppe = 1, s.verz_dx = 0.5, s.verz_dy = 0.25;
  ASSERT_EQ(sylin(), 0);
  // Node 1, node 3, node 4 + offset, node 2 + offset, node 1.
  EXPECT_EQ(strecken(), (std::vector<Strecke>{{0, 0, 0.5, 1.25}, {0, 0, 1, 0}, {0.5, 1.25, 1.5, 1.25}, {1, 0, 1.5, 1.25}}));
}

TEST_F(SystemBild, NoGroupsGiveAnEmptyObjectAndTheNodeSymbols) {
  modell({{0, 0, 0}, {1, 0, 0}}, {{4, {{1, 2}}}});
  AUSW_ZUSTAND.ngroups_to_plot = 0;
  AUSW_ZUSTAND.fe_knoten = 1;
  ASSERT_EQ(sylin(), 0);
  // A diamond of half size 10 * 1 / 100 at each node.
  const auto s = strecken();
  EXPECT_EQ(s.size(), 8u);
  EXPECT_TRUE(std::find(s.begin(), s.end(), Strecke{0.9, 0, 1, -0.1}) != s.end());
}

TEST_F(SystemBild, ALayeredPlateMovesOnlyUpWhenOnlyItsDeflectionIsGiven) {
  modell({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{19, {{1, 2, 3, 4}}}});
  auto& m = AUSW_MODELL;
  // Freedom 3 of every node is equation k; w = 0.1 k.
  m.uges.assign(5, 0.0);
  for (I8 k = 1; k <= 4; ++k) m.id_at(3, k) = k, m.uges[static_cast<std::size_t>(k)] = 0.1 * static_cast<double>(k);
  AUSW_ZUSTAND.verformungsmassstab = 2.0;
  AUSW_ZUSTAND.yb = -kGrad;  // seen from -y: picture y = z
  ASSERT_EQ(SYLIN19(m.x.data(), m.y.data(), m.z.data(), m.inz.data(), m.id.data(), m.uges.data(), 1, 0.0, 0.0, 1), 0);
  std::set<std::pair<double, double>> p;
  for (const auto& [x1, y1, x2, y2] : strecken()) p.insert({x1, y1}), p.insert({x2, y2});
  EXPECT_EQ(p, (std::set<std::pair<double, double>>{{0, 0.2}, {1, 0.4}, {1, 0.6}, {0, 0.8}}));
}

}  // namespace
