// Contour lines and the element-value picture on hand-made plate models
// whose element result file is written here: the segments of one triangle,
// the levels, the averaging, the records passed over, the spatial view,
// the titles, and the ways the commands end on bad input.
#include "fe/auswertung/hoehenplot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/objects.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "core/base/units.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/ergebnisdatei.h"
#include "fe/auswertung/zustand.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/ergebnistest.h"
#include "tests/fe/auswertung/ergebnismodell.h"

namespace awh_plot {

namespace fs = std::filesystem;
using I8 = std::int64_t;

// A drawn edge: its ends, its three integers, its two values, its object and
// group.
struct Kante {
  double x1, y1, x2, y2;
  I8 w1, w2, w3;
  double r1, r2;
  I8 objekt, gruppe;
  double laenge() const { return std::hypot(x2 - x1, y2 - y1); }
};

std::vector<Kante> kanten(I8 ab = 0) {
  std::vector<Kante> k;
  for (I8 r = ab + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_KANTE) continue;
    const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    k.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b), E_FELD.I(r, 9), E_FELD.I(r, 10),
                 E_FELD.I(r, 11), E_FELD.R(r, 1), E_FELD.R(r, 2), E_FELD.I(r, 12), E_FELD.I(r, 13)});
  }
  return k;
}

class AwHoehenPlot : public awhtest::ErgebnisTest {
 protected:
  void SetUp() override {
    ErgebnisTest::SetUp();
  }
  // The 2 x 2 plate of side 1 (nodes 1..9) and node 10 at (5, 5) in no
  // element; m_x = x + 2y + 1 (load case l adds 10 (l - 1)), m_y = -m_x.
  void platte(I8 lastfaelle = 1, std::size_t abschneiden = 0) {
    modell_ = {};
    modell_.lastfaelle = lastfaelle;
    modell_.gruppen.push_back({13, modell_.netz(2, 2, 1.0)});
    modell_.knoten(5, 5);
    modell_.uebernehmen((ordner_ / "platte").string(), std::sqrt(50.0));
    modell_.mom(ordner_ / "platte.mom", [](I8 l, I8 k, int c) {
      const double v = AUSW_MODELL.x[std::size_t(k)] + 2 * AUSW_MODELL.y[std::size_t(k)] + 1 + 10.0 * double(l - 1);
      return c == 1 ? v : c == 2 ? -v : 0.0;
    }, {}, abschneiden);
  }
  static void oeffnen() {
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = 36;
    ASSERT_EQ(kbase::unit_open(2, kausw::arbeitsname("mom"), o), 0);
  }
  static std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (const auto& e : ztest::dxf)
      if (e.art == "TEXT") t.push_back(std::string(kbase::trim_right(e.text)));
    return t;
  }
  // The summed length of the segments of one level.
  static double laenge(const std::vector<Kante>& k, double stufe) {
    double s = 0;
    for (const auto& e : k)
      if (std::abs(e.r1 - stufe) < 1e-9) s += e.laenge();
    return s;
  }
};

// The triangle P1 (0, 0) 1, P2 (2, 0) 3, P3 (0, 2) 5 at the levels 2 and 4:
// (1, 0)-(0, 0.5) and (1, 1)-(0, 1.5), each its own object, carrying
// (1, 0, 0) and its level. A level through a vertex draws its segment from
// there once and nothing of no length; equal values draw nothing.
TEST_F(AwHoehenPlot, TriangleSegmentsAsValueEdges) {
  const double blick[3] = {0, 0, 0};
  struct Fall {
    double v[3];
    std::vector<double> stufen;
    std::vector<std::array<double, 4>> soll;
  };
  const std::vector<Fall> faelle = {
      {{1, 3, 5}, {2, 4}, {{1, 0, 0, 0.5}, {1, 1, 0, 1.5}}},
      {{0, 4, 8}, {2}, {{1, 0, 0, 0.5}}},
      {{0, 4, 2}, {2}, {{1, 0, 0, 2}}},
      {{0, 4, 8}, {0}, {}},
      {{3, 3, 3}, {3}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.v[1]);
    const I8 vorher = E_FELD.anzahl;
    const double x[4] = {0, 2, 0, 0}, y[4] = {0, 0, 2, 0}, v[4] = {f.v[0], f.v[1], f.v[2], f.v[0]};
    std::vector<double> s{0};
    s.insert(s.end(), f.stufen.begin(), f.stufen.end());
    ASSERT_EQ(HOEHENLINIE_DREIECK(s.data(), I8(f.stufen.size()), x, y, v, blick, 1.0), 0);
    const auto k = kanten(vorher);
    ASSERT_EQ(k.size(), f.soll.size());
    for (std::size_t i = 0; i < k.size(); ++i) {
      EXPECT_NEAR(k[i].x1, f.soll[i][0], 1e-12);
      EXPECT_NEAR(k[i].y1, f.soll[i][1], 1e-12);
      EXPECT_NEAR(k[i].x2, f.soll[i][2], 1e-12);
      EXPECT_NEAR(k[i].y2, f.soll[i][3], 1e-12);
      EXPECT_EQ(std::vector<I8>({k[i].w1, k[i].w2, k[i].w3}), std::vector<I8>({1, 0, 0}));
      EXPECT_EQ(k[i].r1, k[i].r2);
      EXPECT_GT(k[i].objekt, 0);
      if (i > 0) {
        EXPECT_NE(k[i].objekt, k[i - 1].objekt);
      }
    }
  }
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST(AwHoehenStufen, DivisionAndNodeAverages) {
  std::vector<double> s(10);
  kausw::hoehen_teilung(-3.2, 12.8, 8, s.data());
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(s[std::size_t(k)], -3.2 + 2.0 * (k - 1), 1e-12) << k;
  EXPECT_EQ(s[1], -3.2);
  EXPECT_EQ(s[9], 12.8);
  // Node 3 lies in no element: 0.0, and the minimum with it.
  const double summe[4] = {0, 6, 9, 0};
  const I8 anzahl[4] = {0, 2, 3, 0};
  double w[4] = {7, 7, 7, 7}, vmin = 0, vmax = 0;
  kausw::knoten_mitteln(3, summe, anzahl, w, vmin, vmax);
  EXPECT_EQ(w[1], 3.0);
  EXPECT_EQ(w[2], 3.0);
  EXPECT_EQ(w[3], 0.0);
  EXPECT_EQ(vmin, 0.0);
  EXPECT_EQ(vmax, 3.0);
}

// "Teilung" 4 on the plate: min 0 (node 10 outside the plate), max 7: levels
// 0, 1.75, 3.5, 5.25, 7; every end of a segment lies where x + 2y + 1 is its
// level (the integration-point records of 999 passed over); the lines
// x + 2y = 0.75 and 4.25 are whole; the maximum's node, which its level only
// touches, gives no segment of no length; group 501; the title at the typed
// point.
TEST_F(AwHoehenPlot, DivisionTracesTheAveragedValues) {
  platte();
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  oeffnen();
  dtest::zeile("1 4 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_max, 7.0);
  const auto k = kanten();
  ASSERT_FALSE(k.empty());
  bool null_laenge_am_maximum = false;
  for (const auto& e : k) {
    EXPECT_NEAR(e.x1 + 2 * e.y1 + 1, e.r1, 1e-9);
    EXPECT_NEAR(e.x2 + 2 * e.y2 + 1, e.r1, 1e-9);
    EXPECT_EQ(e.gruppe, 501);
    EXPECT_TRUE(e.r1 == 1.75 || e.r1 == 3.5 || e.r1 == 5.25 || e.r1 == 7.0) << e.r1;
    null_laenge_am_maximum |= e.r1 == 7.0 && e.laenge() == 0.0 && e.x1 == 2.0 && e.y1 == 2.0;
  }
  EXPECT_FALSE(null_laenge_am_maximum);
  EXPECT_NEAR(laenge(k, 1.75), std::hypot(0.75, 0.375), 1e-9);
  EXPECT_NEAR(laenge(k, 5.25), 0.875 * std::sqrt(5.0), 1e-9);
  EXPECT_EQ(texte(), (std::vector<std::string>{"1.75", "3.50", "5.25",
                                               kbase::L1("Höhenlinie für m_x in kNm/m, Lastfall 1 ,GZG")}));
  EXPECT_EQ(COBJECT.gruppe, 0);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.weg, 1);
}

// A slab continuous over a line support at x = 1 (two elements side by
// side, m = |x - 1| - 1: the support moment -1 all along the support): each
// contour segment once, none of no length. The level -1 runs along the
// support, on the side both elements share; the level -0.5 through both
// elements' centres, from where two triangles each yield it; the level 0
// along the outer sides.
TEST_F(AwHoehenPlot, ALevelAlongTheSupportIsDrawnOnce) {
  modell_ = {};
  modell_.gruppen.push_back({13, modell_.netz(2, 1, 1.0)});
  modell_.uebernehmen((ordner_ / "stuetze").string(), std::sqrt(5.0));
  modell_.mom(ordner_ / "stuetze.mom",
              [](I8, I8 k, int c) { return c == 1 ? std::abs(AUSW_MODELL.x[std::size_t(k)] - 1.0) - 1.0 : 0.0; });
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  oeffnen();
  dtest::zeile("1 2 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  std::map<double, std::vector<std::array<double, 4>>> je_stufe;
  for (const auto& e : kanten()) {
    EXPECT_GT(e.laenge(), 1e-5) << e.r1;
    std::array<double, 4> g{e.x1, e.y1, e.x2, e.y2};
    if (std::make_pair(g[2], g[3]) < std::make_pair(g[0], g[1])) g = {e.x2, e.y2, e.x1, e.y1};
    for (double& v : g) v = std::round(v * 1e9) / 1e9 + 0.0;
    je_stufe[e.r1].push_back(g);
  }
  for (auto& [stufe, g] : je_stufe) std::sort(g.begin(), g.end());
  using Strecken = std::vector<std::array<double, 4>>;
  EXPECT_EQ(je_stufe[-1.0], (Strecken{{1, 0, 1, 1}}));
  EXPECT_EQ(je_stufe[-0.5], (Strecken{{0.5, 0, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}, {1.5, 0, 1.5, 0.5}, {1.5, 0.5, 1.5, 1}}));
  EXPECT_EQ(je_stufe[0.0], (Strecken{{0, 0, 0, 1}, {2, 0, 2, 1}}));
  EXPECT_EQ(je_stufe.size(), 3u);
}

// The contour lines tell their levels: each line one label, its level with
// two decimals, standing on the line (x + 2y + 1 = level at its point) and
// along it, upright (the lines run along (2, -1)), in group 501; a level
// that only touches the maximum's node gets none. On a model twenty times
// smaller than its label (the plan at 1:100 makes a label 0.2 m high) the
// lines are too short for one and stay bare.
TEST_F(AwHoehenPlot, LevelLabelsStandOnTheirLines) {
  platte();
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  oeffnen();
  const I8 vorher = E_FELD.anzahl;
  dtest::zeile("1 4 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  std::map<std::string, int> je_stufe;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != kdb::TYP_TEXT) continue;
    const std::string t(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8))));
    if (t.find(' ') != std::string::npos) continue;  // the title
    ++je_stufe[t];
    const I8 p = E_FELD.I(r, 9);
    EXPECT_NEAR(P_FELD.X(p) + 2 * P_FELD.Y(p) + 1, std::stod(t), 1e-9) << t;
    EXPECT_NEAR(E_FELD.R(r, 1), std::atan2(-1.0, 2.0) * 180.0 / M_PI, 1e-9) << t;
    EXPECT_EQ(E_FELD.I(r, 13), kausw::kHoehenGruppe) << t;
  }
  EXPECT_EQ(je_stufe, (std::map<std::string, int>{{"1.75", 1}, {"3.50", 1}, {"5.25", 1}}));

  // The same model at a twentieth of its size.
  modell_ = {};
  modell_.gruppen.push_back({13, modell_.netz(2, 2, 0.05)});
  modell_.uebernehmen((ordner_ / "klein").string(), std::sqrt(0.02));
  modell_.mom(ordner_ / "klein.mom", [](I8, I8 k, int) {
    return 20.0 * AUSW_MODELL.x[std::size_t(k)] + 40.0 * AUSW_MODELL.y[std::size_t(k)] + 1;
  });
  kbase::unit_close(2);
  oeffnen();
  ztest::dxf.clear();
  dtest::zeile("1 4 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  EXPECT_FALSE(kanten().empty());
  EXPECT_EQ(texte(), std::vector<std::string>{kbase::L1("Höhenlinie für m_x in kNm/m, Lastfall 1 ,GZG")});
}

// "Eingabe": the typed levels until Esc; Esc at the first level draws no
// line but still asks for the title.
TEST_F(AwHoehenPlot, TypedLevels) {
  platte();
  HOEHENLINIEN_ZUSTAND = {1, 2, 1, 0.0};
  oeffnen();
  // m_y = -(x + 2y + 1): the level -5.25.
  dtest::zeile("2 -5.25 ] 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  auto k = kanten();
  ASSERT_FALSE(k.empty());
  for (const auto& e : k) EXPECT_EQ(e.r1, -5.25);
  EXPECT_NEAR(laenge(k, -5.25), 0.875 * std::sqrt(5.0), 1e-9);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.stufen[1], -5.25);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.weg, 2);
  const I8 vorher = E_FELD.anzahl;
  ztest::dxf.clear();
  dtest::zeile("2 ] 3 3");
  ASSERT_EQ(PLHOEH(1), 0);
  EXPECT_TRUE(kanten(vorher).empty());
  EXPECT_EQ(texte(), std::vector<std::string>{kbase::L1("Höhenlinie für m_y in kNm/m, Lastfall 1 ,GZG")});
}

// Load case 2 of a membrane: its own records (values 10 higher), the
// stress title; the element-value picture outlines every element at its
// own nodal values.
TEST_F(AwHoehenPlot, MembraneTitleAndElementValues) {
  platte(2);
  AUSW_ZUSTAND.isys = 4;
  HOEHENLINIEN_ZUSTAND = {1, 1, 2, 0.0};
  oeffnen();
  dtest::zeile("1 2 3 3");
  ASSERT_EQ(PLHOEH(2), 0);
  EXPECT_EQ(texte(), std::vector<std::string>{kbase::L1("Höhenlinie für sigma_x in kN/m², Lastfall 2 ,GZG")});
  // Levels 0, 8.5, 17: only the maximum's node is touched (x + 2y + 11 >=
  // 11): no line.
  EXPECT_TRUE(kanten().empty());

  ztest::dxf.clear();
  const I8 vorher = E_FELD.anzahl;
  dtest::zeile("3 3");  // the levels 0, 8.5, 17 kept
  ASSERT_EQ(PLHOEHU(2), 0);
  EXPECT_TRUE(gezeigt("min.Spannung: 11.00   max.Spannung: 17.00"));
  EXPECT_EQ(texte(), std::vector<std::string>{kbase::L1("Spannung sigma_x in kN/m², Lastfall 2 ,GZG")});
  // A side two elements share carries the same values from both (the field
  // is linear): drawn once, by the element drawn first.
  const auto k = kanten(vorher);
  ASSERT_EQ(k.size(), 12u);
  std::map<I8, int> je_objekt;
  for (const auto& e : k) {
    EXPECT_NEAR(e.x1 + 2 * e.y1 + 11, e.r1, 1e-9);
    EXPECT_NEAR(e.x2 + 2 * e.y2 + 11, e.r2, 1e-9);
    EXPECT_EQ(e.gruppe, 501);
    ++je_objekt[e.objekt];
  }
  std::vector<int> seiten;
  for (auto [o, n] : je_objekt) seiten.push_back(n);
  EXPECT_EQ(seiten, (std::vector<int>{4, 3, 3, 2}));
}

// The element values in the plan view: each element's levels traced at its
// own nodal values. The 2 x 2 plate with m_x = x + 2y + 1 + 10 (e - 1) in
// element e (1 and 2 the lower row): level 2.5 runs through element 1 on
// x + 2y = 1.5, level 13.5 through element 2 on x + 2y = 2.5; level 7.5 lies
// between the values of elements 1 and 2 (the averages at their shared
// nodes reach it): no line. The levels are those kept from the last
// choice. Each line carries its level as label; the outlines carry the
// elements' values, no side shared.
TEST_F(AwHoehenPlot, ElementValueContoursOfEachElementsOwnValues) {
  modell_ = {};
  modell_.gruppen.push_back({13, modell_.netz(2, 2, 1.0)});
  modell_.uebernehmen((ordner_ / "platte").string(), std::sqrt(8.0));
  // The file's values in its order: per element its 4 nodes, 5 values each.
  I8 aufrufe = 0;
  modell_.mom(ordner_ / "platte.mom", [&aufrufe](I8, I8 k, int c) {
    const I8 e = aufrufe++ / 20;
    const double v = AUSW_MODELL.x[std::size_t(k)] + 2 * AUSW_MODELL.y[std::size_t(k)] + 1 + 10.0 * double(e);
    return c == 1 ? v : 0.0;
  });
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  oeffnen();
  auto& h = kausw::HOEHEN_VORGABEN;
  h.stufen[1] = 2.5, h.stufen[2] = 7.5, h.stufen[3] = 13.5, h.anzahl = 3, h.fuer = {1, 1, 1};
  dtest::zeile("3 3");
  ASSERT_EQ(PLHOEHU(1), 0);
  EXPECT_TRUE(gezeigt("min.Moment: 1.00   max.Moment: 37.00"));
  struct Linie {
    double stufe, c, x0, x1;  // on x + 2y = c within x0..x1
    double laenge;
  };
  const Linie soll[] = {{2.5, 1.5, 0, 1, std::sqrt(1.25)}, {7.5, 0, 0, 0, 0}, {13.5, 2.5, 1, 2, std::sqrt(1.25)}};
  std::vector<Kante> umrisse;
  for (const auto& e : kanten())
    if (e.r1 != e.r2 || (e.r1 != 2.5 && e.r1 != 7.5 && e.r1 != 13.5)) umrisse.push_back(e);
  const auto k = kanten();
  for (const auto& l : soll) {
    SCOPED_TRACE(l.stufe);
    EXPECT_NEAR(laenge(k, l.stufe), l.laenge, 1e-9);
    for (const auto& e : k) {
      if (e.r1 != l.stufe || e.r2 != l.stufe) continue;
      for (const auto& [x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}}) {
        EXPECT_NEAR(x + 2 * y, l.c, 1e-9);
        EXPECT_TRUE(x >= l.x0 - 1e-9 && x <= l.x1 + 1e-9 && y >= -1e-9 && y <= 1 + 1e-9) << x << " " << y;
      }
    }
  }
  EXPECT_EQ(umrisse.size(), 16u);
  EXPECT_EQ(texte(), (std::vector<std::string>{"2.50", "13.50", kbase::L1("Elementmomente m_x in kNm/m, Lastfall 1 ,GZG")}));
}

// Command 55 asks the load case and the picture's place and nothing more
// (the 2 x 2 plate, load case 1: the element values of m_x 1..7): before
// any choice its levels are ten divisions of its own extremes; after
// command 26 chose "Teilung" 4 for m_x of load case 1 (the averaged values
// 0..7) the levels 0, 1.75, 3.5, 5.25 and 7; after it chose them for m_y
// (-7..0) or for m_x of load case 2 (10..17) ten divisions again, as those
// levels belong to another quantity; after "Eingabe" of 2.5 and 4.5 just
// these two, though the table still holds the older levels behind them.
TEST_F(AwHoehenPlot, ElementValuesTakeTheLevelsLastChosen) {
  platte(2);
  struct Fall {
    std::string wahl;  // the levels chosen by command 26 before
    I8 groesse, lastfall;  // for this component and load case
    std::vector<double> soll;
  };
  const std::vector<double> zehn = {1.6, 2.2, 2.8, 3.4, 4.0, 4.6, 5.2, 5.8, 6.4};
  const std::vector<Fall> faelle = {
      {"", 1, 1, zehn},
      {"1 4", 1, 1, {1.75, 3.5, 5.25}},
      {"1 4", 2, 1, zehn},
      {"1 4", 1, 2, zehn},
      {"2 2.5 4.5 ]", 1, 1, {2.5, 4.5}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wahl + " " + std::to_string(f.groesse) + " " + std::to_string(f.lastfall));
    if (!f.wahl.empty()) {
      HOEHENLINIEN_ZUSTAND = {1, f.groesse, 1, 0.0};
      kausw::BEZUGSMARKE = {};  // the picture's place asked as at first
      dtest::zeile(std::to_string(f.lastfall) + " 3 3 " + f.wahl + " 3 3");
      ASSERT_EQ(AWPLHOEH(), 0);
    }
    HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
    kausw::BEZUGSMARKE = {};
    ztest::dxf.clear();
    const I8 vorher = E_FELD.anzahl;
    dtest::zeile("1 3 3 3 3");
    ASSERT_EQ(AWPLHOEHU(), 0);
    EXPECT_TRUE(gezeigt("min.Moment: 1.00   max.Moment: 7.00"));
    std::vector<double> stufen;
    for (const auto& e : kanten(vorher))
      if (e.r1 == e.r2 && std::find(stufen.begin(), stufen.end(), e.r1) == stufen.end()) stufen.push_back(e.r1);
    std::sort(stufen.begin(), stufen.end());
    ASSERT_EQ(stufen.size(), f.soll.size());
    for (std::size_t i = 0; i < stufen.size(); ++i) EXPECT_NEAR(stufen[i], f.soll[i], 1e-12);
    EXPECT_EQ(texte().back(), kbase::L1("Elementmomente m_x in kNm/m, Lastfall 1 ,GZG"));
  }
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.anzahl, 2);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.fuer, (kausw::Stufenwahl{1, 1, 1}));
}

// Triangles of plates (orders 1 and 2) and of plane elements: a strip of
// two unit squares, each halved along its rising diagonal, the second
// triangle of a square beginning at its upper left corner (only its third
// corner reaches the levels between the values of the first two); m_x =
// 4x + 2y behind each kind's integration-point records. The levels 3, 5
// and 7, typed for the averaged values and kept for the element values,
// run on 4x + 2y = level, broken at the triangles' sides: 3 from (0.25, 1)
// over (0.5, 0.5) to (0.75, 0), 7 the same one square on, 5 from (0.75, 1)
// over (5/6, 5/6), (1, 0.5) and (7/6, 1/6) to (1.25, 0). Both pictures
// hold these 8 segments; the outlines close each triangle, the sides drawn
// before left out (3, 2, 3, 1), and carry its corners' values.
TEST_F(AwHoehenPlot, TriangleElementContours) {
  using Strecke = std::array<double, 5>;  // x1, y1, x2, y2 (ends in order), level
  const std::vector<Strecke> soll = {
      {0.25, 1, 0.5, 0.5, 3},           {0.5, 0.5, 0.75, 0, 3},           {0.75, 1, 5.0 / 6, 5.0 / 6, 5},
      {5.0 / 6, 5.0 / 6, 1, 0.5, 5},    {1, 0.5, 7.0 / 6, 1.0 / 6, 5},    {7.0 / 6, 1.0 / 6, 1.25, 0, 5},
      {1.25, 1, 1.5, 0.5, 7},           {1.5, 0.5, 1.75, 0, 7}};
  auto strecken = [](const std::vector<Kante>& k) {
    std::vector<Strecke> s;
    for (const auto& e : k) {
      if (e.r1 != e.r2) continue;  // an outline
      Strecke g{e.x1, e.y1, e.x2, e.y2, e.r1};
      if (std::make_pair(g[2], g[3]) < std::make_pair(g[0], g[1])) g = {e.x2, e.y2, e.x1, e.y1, e.r1};
      s.push_back(g);
    }
    std::sort(s.begin(), s.end(), [](const Strecke& a, const Strecke& b) {
      return std::make_pair(a[4], a[0]) < std::make_pair(b[4], b[0]);
    });
    return s;
  };
  auto vergleichen = [&soll](const std::vector<Strecke>& s) {
    ASSERT_EQ(s.size(), soll.size());
    for (std::size_t i = 0; i < s.size(); ++i)
      for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(s[i][j], soll[i][j], 1e-12) << i << " " << j;
  };
  struct Art {
    I8 typ, ordnung;
  };
  for (const Art a : {Art{13, 1}, Art{13, 2}, Art{16, 2}}) {
    SCOPED_TRACE(std::to_string(a.typ) + " " + std::to_string(a.ordnung));
    modell_ = {};
    modell_.netz(2, 1, 1.0);  // nodes 1..3 at y = 0, 4..6 at y = 1
    modell_.gruppen.push_back({a.typ, {{1, 2, 5}, {4, 1, 5}, {2, 3, 6}, {5, 2, 6}}, a.ordnung});
    modell_.uebernehmen((ordner_ / "dreiecke").string(), std::sqrt(5.0));
    modell_.mom(ordner_ / "dreiecke.mom", [](I8, I8 k, int c) {
      return c == 1 ? 4 * AUSW_MODELL.x[std::size_t(k)] + 2 * AUSW_MODELL.y[std::size_t(k)] : 0.0;
    });
    kbase::unit_close(2);
    HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
    oeffnen();
    I8 vorher = E_FELD.anzahl;
    dtest::zeile("2 3 5 7 ] 3 3");
    ASSERT_EQ(PLHOEH(1), 0);
    EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_max, 10.0);
    auto k = kanten(vorher);
    EXPECT_EQ(k.size(), soll.size());
    vergleichen(strecken(k));

    vorher = E_FELD.anzahl;
    dtest::zeile("3 3");
    ASSERT_EQ(PLHOEHU(1), 0);
    EXPECT_TRUE(gezeigt("min.Moment: 0.00   max.Moment: 10.00"));
    k = kanten(vorher);
    vergleichen(strecken(k));
    std::vector<std::pair<I8, int>> umrisse;  // object, sides, in the order drawn
    for (const auto& e : k) {
      if (e.r1 == e.r2) continue;
      EXPECT_NEAR(e.r1, 4 * e.x1 + 2 * e.y1, 1e-12);
      EXPECT_NEAR(e.r2, 4 * e.x2 + 2 * e.y2, 1e-12);
      if (umrisse.empty() || umrisse.back().first != e.objekt) umrisse.push_back({e.objekt, 0});
      ++umrisse.back().second;
    }
    std::vector<int> seiten;
    for (const auto& u : umrisse) seiten.push_back(u.second);
    EXPECT_EQ(seiten, (std::vector<int>{3, 2, 3, 1}));
  }
}

// A wall of plane element groups the contours do not draw (types 2 and
// 17): both commands say so before any question, place no picture, draw
// nothing and show no extremes; the plot routines alike.
TEST_F(AwHoehenPlot, ModelWithoutContouredGroups) {
  modell_ = {};
  modell_.lastfaelle = 2;
  modell_.gruppen.push_back({2, modell_.netz(2, 1, 1.0)});
  modell_.gruppen.push_back({17, modell_.netz(2, 1, 1.0, 0.0, 1.0)});
  modell_.uebernehmen((ordner_ / "wand").string(), std::sqrt(8.0));
  modell_.mom(ordner_ / "wand.mom", [](I8, I8 k, int) { return double(k); });
  AUSW_ZUSTAND.isys = 4;
  HOEHENLINIEN_ZUSTAND = {1, 1, 2, 0.0};
  const std::string meldung = kbase::L1("Das Modell hat keine Platten- oder Scheibenelemente für dieses Bild");
  const I8 vorher = E_FELD.anzahl;
  for (int (*befehl)() : {&AWPLHOEH, &AWPLHOEHU}) {
    AUSW_ZUSTAND.bild_gesetzt = 0;
    dtest::geschrieben.clear();
    dtest::zeile("");  // a question finds no answer
    EXPECT_EQ(befehl(), 0);
    EXPECT_TRUE(gezeigt(meldung));
    EXPECT_FALSE(gezeigt("Spannung:"));
    EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 0);
    EXPECT_FALSE(kbase::unit_connected(2));
  }
  oeffnen();
  for (int (*plot)(const I8&) : {&PLHOEH, &PLHOEHU}) {
    dtest::geschrieben.clear();
    EXPECT_EQ(plot(1), 0);
    EXPECT_TRUE(gezeigt(meldung));
    EXPECT_FALSE(gezeigt("Spannung:"));
  }
  EXPECT_EQ(E_FELD.anzahl, vorher);
  EXPECT_TRUE(texte().empty());
  EXPECT_EQ(COBJECT.gruppe, 0);
}

// The spatial view of two plate groups: only the second group's edges,
// carrying the averaged values; the group list stays reduced.
TEST_F(AwHoehenPlot, SpatialViewShowsTheLastGroup) {
  modell_ = {};
  modell_.gruppen.push_back({13, modell_.netz(1, 1, 1.0)});
  modell_.gruppen.push_back({13, modell_.netz(2, 1, 1.0, 3.0, 0.0)});
  modell_.uebernehmen((ordner_ / "platte").string(), 10.0);
  modell_.mom(ordner_ / "platte.mom", [](I8, I8 k, int) { return double(k); });
  HOEHENLINIEN_ZUSTAND = {2, 1, 1, 0.0};
  oeffnen();
  ASSERT_EQ(PLHOEH(1), 0);
  const auto k = kanten();
  EXPECT_EQ(k.size(), 7u);  // the sides of two elements, the shared one once
  for (const auto& e : k) {
    EXPECT_GE(std::min(e.x1, e.x2), 3.0);
    EXPECT_EQ(e.w1, 1);
    EXPECT_EQ(e.gruppe, 501);
  }
  EXPECT_EQ(AUSW_ZUSTAND.ngroups_to_plot, 1);
  EXPECT_EQ(AUSW_MODELL.groups_to_plot[1], 2);
  EXPECT_EQ(HOEHENLINIEN_ZUSTAND.hl_max, 10.0);
}

// Bad input: kind not set; no element result file (no picture asked); a
// file cut short (failure, what was drawn before stays).
TEST_F(AwHoehenPlot, BadInput) {
  platte();
  EXPECT_EQ(PLHOEH(1), 0);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("erst Art der Höhenlinie einstellen")),
            std::string::npos);
  EXPECT_EQ(PLHOEHU(1), 1);
  EXPECT_NE(fehlerdatei().find("ERROR <AUSW> PLHOEHU"), std::string::npos);
  EXPECT_TRUE(kanten().empty());

  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  fs::remove(ordner_ / "platte.mom");
  AUSW_ZUSTAND.bild_gesetzt = 0;
  dtest::zeile("3 3");
  EXPECT_EQ(AWPLHOEH(), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("ERROR subroutine AWPLHOEH - Kann *.mom Datei nicht öffnen")),
            std::string::npos);
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 0);
  EXPECT_EQ(AWPLHOEHU(), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find(kbase::L1("ERROR in AWPLHOEHU - Kann *.mom Datei nicht öffnen")),
            std::string::npos);
  EXPECT_EQ(AUSW_ZUSTAND.bild_gesetzt, 0);

  const I8 vorher = ztest::ZeichenTest::kante(20, 20, 21, 21);
  platte(1, 40);  // the last record gone
  AUSW_ZUSTAND.bild_gesetzt = 0;
  dtest::zeile("3 3");
  EXPECT_EQ(AWPLHOEH(), 1);
  EXPECT_NE(fehlerdatei().find(" FEHLER in PLHOEH, irec, nelemt "), std::string::npos);
  EXPECT_NE(fehlerdatei().find("<AUSW> AWPLHOEH"), std::string::npos);
  EXPECT_EQ(E_FELD.typ(vorher), kdb::TYP_KANTE);
  EXPECT_FALSE(kbase::unit_connected(2));
  dtest::zeile("2 3 3");  // "neuer Punkt"
  EXPECT_EQ(AWPLHOEHU(), 1);
  EXPECT_NE(fehlerdatei().find(" FEHLER in PLHOEHU, irec, nelemt "), std::string::npos);
  EXPECT_TRUE(kanten(vorher).empty());
  EXPECT_EQ(COBJECT.objekt, 0);
  EXPECT_EQ(COBJECT.gruppe, 0);
}

// Every segment (contours) or element outline (element values) its own
// object with the first number no live row carries: numbers of live rows
// (in and out of order, repeated) are passed over, those of a deleted row
// and the gaps filled first, then on upwards; an outline's edges share its
// number (the sides an element drawn before holds with the same values
// left out).
class AwHoehenNummern : public AwHoehenPlot {
 protected:
  void pruefen(bool umriss) {
    platte();
    HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
    oeffnen();
    std::vector<I8> belegt;
    for (I8 o : {7, 2, 4, 2, 1, 3, 12}) {
      const I8 r = ztest::ZeichenTest::kante(20, 20 + double(o), 21, 21);
      E_FELD.I(r, 12) = o;
      if (o == 3) E_FELD.I(r, 1) = 0;  // deleted: its number is free
      else belegt.push_back(o);
    }
    // The element values at a level kept that no value reaches: the
    // outlines alone.
    kausw::HOEHEN_VORGABEN.stufen[1] = -100.0, kausw::HOEHEN_VORGABEN.anzahl = 1;
    kausw::HOEHEN_VORGABEN.fuer = {1, 1, 1};
    dtest::zeile(umriss ? "3 3" : "1 4 3 3");
    ASSERT_EQ(umriss ? PLHOEHU(1) : PLHOEH(1), 0);
    std::map<I8, int> kanten_je_objekt;
    for (const auto& e : kanten())
      if (e.gruppe == kausw::kHoehenGruppe) ++kanten_je_objekt[e.objekt];
    if (umriss) {
      ASSERT_EQ(kanten_je_objekt.size(), 4u);
    }
    ASSERT_GT(kanten_je_objekt.size(), 3u);
    std::vector<I8> objekte, soll;
    std::vector<int> seiten;
    for (const auto& [o, n] : kanten_je_objekt) {
      objekte.push_back(o);
      seiten.push_back(n);
    }
    const std::vector<int> soll_seiten = umriss ? std::vector<int>{4, 3, 3, 2} : std::vector<int>(seiten.size(), 1);
    EXPECT_EQ(seiten, soll_seiten);
    for (I8 n = 1; soll.size() < objekte.size(); ++n)
      if (std::find(belegt.begin(), belegt.end(), n) == belegt.end()) soll.push_back(n);
    EXPECT_EQ(objekte, soll);
    EXPECT_EQ(COBJECT.objekt, 0);
  }
};

TEST_F(AwHoehenNummern, SegmentObjectsTakeTheFirstFreeNumbers) { pruefen(false); }
TEST_F(AwHoehenNummern, ElementOutlinesTakeTheFirstFreeNumbers) { pruefen(true); }

// The windowed reader answers every record as the single read does, bit for
// bit and with the same status: over the window's edge, backwards, at a cut
// end (a last record still long enough for the reals asked is read), beyond
// the end, and for record lengths shorter than the reals asked.
TEST_F(AwHoehenPlot, WindowedReadsAnswerAsSingleRecords) {
  struct Fall {
    std::size_t recl, saetze, abschneiden;
  };
  for (const Fall f : {Fall{36, 9000, 0}, Fall{36, 9000, 10}, Fall{36, 9000, 17}, Fall{36, 8193, 36},
                       Fall{16, 20000, 3}, Fall{36, 0, 0}}) {
    SCOPED_TRACE(std::to_string(f.recl) + " " + std::to_string(f.saetze) + " " + std::to_string(f.abschneiden));
    std::string b(f.recl * f.saetze, '\0');
    for (std::size_t i = 0; i < b.size() / 4; ++i) {
      const float v = float(i) * 0.37f - 5.0f;
      std::memcpy(b.data() + 4 * i, &v, 4);
    }
    b.resize(b.size() - f.abschneiden);
    const fs::path d = ordner_ / "fenster.mom";
    std::ofstream(d, std::ios::binary) << b;
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = f.recl;
    o.read_only = true;
    ASSERT_EQ(kbase::unit_open(kausw::kEinheitMom, d.string(), o), 0);
    kausw::MomFenster fenster;
    std::vector<I8> folge;
    for (I8 r = -1; r <= I8(f.saetze) + 2; ++r) folge.push_back(r);
    for (I8 r : {I8(8200), I8(5), I8(8192), I8(8193), I8(1), I8(16385)}) folge.push_back(r);
    int gelesen = 0;
    for (I8 r : folge)
      for (int n : {5, 3, 9}) {
        float a[9], e[9];
        std::fill(a, a + 9, 7.0f), std::fill(e, e + 9, 7.0f);
        const int sa = fenster.lesen(r, a, n), se = kausw::mom_lesen(r, e, n);
        ASSERT_EQ(sa, se) << r << " " << n;
        ASSERT_EQ(std::memcmp(a, e, sizeof a), 0) << r << " " << n;
        gelesen += sa == 0;
      }
    EXPECT_GE(gelesen, 3 * (int(f.saetze) - 1));
    kbase::unit_close(kausw::kEinheitMom);
  }
}

// Two calls of command 26 on a model of two load cases: the second offers
// the first one's load case; command 55 keeps its own.
TEST_F(AwHoehenPlot, CommandsKeepTheirLoadCase) {
  platte(2);
  HOEHENLINIEN_ZUSTAND = {1, 1, 1, 0.0};
  AUSW_ZUSTAND.bild_gesetzt = 0;
  dtest::zeile("2 3 3 1 2 ]");
  EXPECT_EQ(AWPLHOEH(), 0);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.lastfall, 2);
  EXPECT_EQ(kausw::HOEHEN_VORGABEN.lastfall_u, 1);
  EXPECT_FALSE(kbase::unit_connected(2));
}

}  // namespace awh_plot
