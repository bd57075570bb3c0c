// Precast slab elements, second stage: additional girders along supports,
// reinforcement fields, the bar rules, and the reinforcement plans with
// their bars, dimensions and form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "construction/filigran_plan.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/objects.h"
#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/construction/fertigtest.h"
#include "tests/reinforcement/bars/stabtest.h"

namespace fertigtest {

namespace {
constexpr double kPi = 3.141592653589793;

struct Vieleck {
  std::vector<double> x, y;
};
Vieleck zu(std::initializer_list<std::pair<double, double>> p) {
  Vieleck r;
  for (const auto& [x, y] : p) r.x.push_back(x), r.y.push_back(y);
  r.x.push_back(r.x[0]);
  r.y.push_back(r.y[0]);
  return r;
}
using FeldEcken = std::array<double, 8>;  // x1 y1 x2 y2 x3 y3 x4 y4
}  // namespace

TEST(FiligranFelder, OutlinesWithOpeningsCutIntoFields) {
  struct Fall {
    const char* name;
    Vieleck umriss;
    std::vector<Vieleck> offen;
    std::vector<FeldEcken> felder;
  };
  const Fall faelle[] = {
      {"rectangle", zu({{0, 0}, {2, 0}, {2, 3}, {0, 3}}), {}, {{0, 0, 2, 0, 2, 3, 0, 3}}},
      // The lower edges continue straight, the upper ones do not.
      {"L", zu({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}), {}, {{0, 0, 1, 0, 1, 3, 0, 3}, {1, 0, 4, 0, 4, 1, 1, 1}}},
      // A corner on the straight lower edge: two cells merged into one.
      {"corner on a straight edge", zu({{0, 0}, {3, 0}, {6, 0}, {6, 2}, {0, 2}}), {}, {{0, 0, 6, 0, 6, 2, 0, 2}}},
      {"middle opening",
       zu({{0, 0}, {6, 0}, {6, 4}, {0, 4}}),
       {zu({{2, 1}, {4, 1}, {4, 3}, {2, 3}})},
       {{0, 0, 2, 0, 2, 4, 0, 4}, {2, 0, 4, 0, 4, 1, 2, 1}, {2, 3, 4, 3, 4, 4, 2, 4}, {4, 0, 6, 0, 6, 4, 4, 4}}},
      {"sloping upper edge", zu({{0, 0}, {2, 0}, {2, 3}, {0, 2}}), {}, {{0, 0, 2, 0, 2, 3, 0, 2}}},
      // Two x values 0.00005 apart are one strip border.
      {"near x", zu({{0, 0}, {2, 0}, {2.00005, 3}, {0, 3}}), {}, {{0, 0, 2, 0, 2, 3, 0, 3}}},
  };
  for (const auto& f : faelle) {
    std::vector<double> x = f.umriss.x, y = f.umriss.y;
    std::vector<std::int64_t> npts;
    for (const auto& o : f.offen) {
      x.insert(x.end(), o.x.begin(), o.x.end());
      y.insert(y.end(), o.y.begin(), o.y.end());
      npts.push_back(static_cast<std::int64_t>(o.x.size()));
    }
    kfiligran::Felder r;
    ASSERT_EQ(kfiligran::felder(x, y, static_cast<std::int64_t>(f.umriss.x.size()), npts, r), 0) << f.name;
    ASSERT_EQ(r.felder.size(), f.felder.size()) << f.name;
    for (std::size_t k = 0; k < f.felder.size(); ++k)
      for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_NEAR(r.felder[k].x[c], f.felder[k][2 * c], 1e-9) << f.name << " field " << k << " corner " << c;
        EXPECT_NEAR(r.felder[k].y[c], f.felder[k][2 * c + 1], 1e-9) << f.name << " field " << k << " corner " << c;
      }
  }
}

TEST(FiligranFelder, TooManyPointsOrFieldsRefused) {
  // 50 teeth: more than 50 points.
  std::vector<double> x, y;
  for (int k = 0; k <= 49; ++k) {
    x.push_back(k), y.push_back(k % 2 ? 1.0 : 2.0);
  }
  x.push_back(49), y.push_back(0);
  x.push_back(0), y.push_back(0);
  x.push_back(0), y.push_back(2);
  kfiligran::Felder r;
  EXPECT_EQ(kfiligran::felder(x, y, static_cast<std::int64_t>(x.size()), {}, r), 1);
  // 35 points, but 31 strips of their own slopes: 31 fields.
  x.clear(), y.clear();
  for (int k = 0; k < 32; ++k) {
    x.push_back(k), y.push_back(k % 2 ? 1.0 : 2.0);
  }
  x.push_back(31), y.push_back(0);
  x.push_back(0), y.push_back(0);
  x.push_back(0), y.push_back(2);
  EXPECT_EQ(kfiligran::felder(x, y, static_cast<std::int64_t>(x.size()), {}, r), 1);
  x.erase(x.begin() + 30, x.begin() + 32), y.erase(y.begin() + 30, y.begin() + 32);
  x[30] = 29;
  ASSERT_EQ(kfiligran::felder(x, y, static_cast<std::int64_t>(x.size()), {}, r), 0);
  EXPECT_EQ(r.felder.size(), 29u);
}

TEST(FiligranStaebe, BarCountsScalesAndSides) {
  // Rectangular fields with a = 0.15.
  const std::pair<double, double> breiten[] = {{0.15, -1}, {0.30, -2}, {0.45, -3}, {1.0, 0.15}, {0.1875, -1}};
  for (const auto& [w, soll] : breiten) EXPECT_EQ(kfiligran::verlegeabstand(w, 0.15), soll) << w;
  // Sloping 1.0 wide, d0 0.075: 6 bars at 0.075 ... 0.825.
  EXPECT_EQ(kfiligran::schraeg_anzahl(1.0, 0.15, 0.075), 6);
  EXPECT_EQ(kfiligran::schraeg_anzahl(0.05, 0.15, 0.075), 1);
  EXPECT_EQ(kfiligran::plan_massstab(3.4), 30);
  EXPECT_EQ(kfiligran::plan_massstab(3.5), 50);
  EXPECT_EQ(kfiligran::plan_massstab(7.999), 50);
  EXPECT_EQ(kfiligran::plan_massstab(8.0), 65);
  // The side of an edge against girders pointing up.
  const std::pair<double, std::int64_t> seiten[] = {{0, 1}, {kPi, -1}, {kPi / 2, 0}, {3 * kPi / 2, 0},
                                                    {kPi / 4, 1}, {3 * kPi / 4, -1}, {-kPi / 4, 1}};
  for (const auto& [w, soll] : seiten) {
    std::int64_t s = 9;
    FILIGRAN_KANTENSEITE(0, std::cos(w), 0, std::sin(w), kPi / 2, s, kPi, 0.0001);
    EXPECT_EQ(s, soll) << w;
  }
}

class Zulagen : public Filigran {
 protected:
  // A full element 2.5 x 4.08 at the origin with five girders.
  void SetUp() override {
    Filigran::SetUp();
    element_rechteck(0, 0, 2.5, 4.08);
    const auto l = kfiligran::gitter_lage(2.5, 2.5, 5, 0.2);
    auto& E = FILIGRAN_ELEMENT;
    for (std::size_t k = 0; k < l.linie.size(); ++k) E.r(platte_r::ZULAGE_LINIE + static_cast<int>(k) + 1) = l.linie[k];
    E.i(platte_i::GTR_ANZAHL_ELEMENT) = 5;
    FILIGRAN_VORBELEGUNG.ZULAGE_LAENGE = 1.0;
  }
  struct Strecken {
    std::int64_t n = 0;
    double xa[kZulagenSegmentMax], xe[kZulagenSegmentMax], ya[kZulagenSegmentMax], ye[kZulagenSegmentMax];
  };
  static Strecken legen(double x1, double y1, double x2, double y2, double o) {
    Strecken s;
    EXPECT_EQ(FILIGRAN_ZULAGEN_LEGEN(x1, x2, y1, y2, 6, kPi / 2, s.n, s.xa, s.xe, s.ya, s.ye, o), 0);
    return s;
  }
};

TEST_F(Zulagen, OnEveryLineFromTheEdgeIntoTheElement) {
  const double linien[] = {0.125, 0.5, 1.0, 1.5, 2.0, 2.375};
  struct Fall {
    double x1, y1, x2, y2, o, von, bis;
  };
  const Fall faelle[] = {
      {0, 0, 2.5, 0, 1.0, 0, 1.0},           // lower edge: up into the element
      {2.5, 4.08, 0, 4.08, 1.0, 4.08, 3.08},  // upper edge: down
      {0, 2, 2.5, 2, 0.5, 1.5, 2.5},          // free in the field, centred
  };
  for (const auto& f : faelle) {
    const auto s = legen(f.x1, f.y1, f.x2, f.y2, f.o);
    ASSERT_EQ(s.n, 6);
    // Lines in their order, whatever way the segment runs.
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(s.xa[k], linien[k], 1e-9);
      EXPECT_NEAR(s.xe[k], linien[k], 1e-9);
      EXPECT_NEAR(s.ya[k], f.von, 1e-9) << k;
      EXPECT_NEAR(s.ye[k], f.bis, 1e-9) << k;
    }
  }
  // A part of an edge holds the lines it crosses.
  EXPECT_EQ(legen(0, 0, 1.2, 0, 1.0).n, 3);
  // A segment along the girders meets no line.
  Strecken s;
  EXPECT_EQ(FILIGRAN_ZULAGEN_LEGEN(0, 0, 0, 4, 6, kPi / 2, s.n, s.xa, s.xe, s.ya, s.ye, 1.0), 1);
}

TEST_F(Zulagen, LengthAidFromTheShearForceLine) {
  auto& E = FILIGRAN_ELEMENT;
  E.r(platte_r::HEBELARM_Z) = 0.135;
  FILIGRAN_VORBELEGUNG.VRD_SY_F = 0.2;
  double l = 0;
  dtest::zeile("0.05 0.05 5");
  ASSERT_EQ(FILIGRAN_ZULAGENLAENGE_HILFE(10.0, l), 0);
  EXPECT_NEAR(l, 1.15, 5e-3);
  // The girders alone carry 0.02 / 0.135.
  dtest::zeile("0.02");
  ASSERT_EQ(FILIGRAN_ZULAGENLAENGE_HILFE(10.0, l), 0);
  EXPECT_EQ(l, 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Zulage notwendig, Länge beliebig!")));
  // No lever arm (configured without shear force): refused, not divided by 0.
  E.r(platte_r::HEBELARM_Z) = 0;
  dtest::zeile("0.05");
  EXPECT_EQ(FILIGRAN_ZULAGENLAENGE_HILFE(10.0, l), 1);
}

// Plans of stored elements: the bar elements wired as the program wires
// them, the bar catalogue of the installation.
class PlanTest : public Filigran {
 protected:
  void SetUp() override {
    Filigran::SetUp();
    VL_ZUSTAND = {};
    VF_ZUSTAND = {};
    kbew::verlegung_anmelden();
    kshell::bewehrung_verdrahten();
    BEW_INIT();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
  }
  // Rows of a type in an object of a group.
  static std::vector<std::int64_t> im(std::int64_t typ, std::int64_t obj, std::int64_t grp = 30300) {
    std::vector<std::int64_t> r;
    for (auto z : zeilen(typ))
      if (E_FELD.I(z, 12) == obj && E_FELD.I(z, 13) == grp) r.push_back(z);
    return r;
  }
  static double massstab() {
    double m = 0;
    Q_ACTMAS(m);
    return m;
  }
  static double min_x(int n) {
    double x = 1e9;
    for (int k = 1; k <= n; ++k) x = std::min(x, FILIGRAN_ELEMENT.x(k));
    return x;
  }
};

// The room 5.16 x 4.00 divided into 2.5 / 2.5 / 0.2.
class Plaene : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    o = raum_teilen();
    ASSERT_EQ(o.size(), 3u);
  }
  // Slab 20, as 4.9 and 0.98, girders parallel, Ved 0.03, 5 girders,
  // additional girders of the girder type.
  static std::string konfig(int art, std::int64_t objekt) {
    return std::to_string(art) + " " + pick(objekt) + "20 4.9 1 0.98 1 1 0.03 14 45 5 1 2 1 ";
  }
  std::vector<std::int64_t> o;
};

TEST_F(Plaene, AutomaticAdditionalGirdersAtTheLowerSupports) {
  // Lower supports, length 1.0, then once more at the upper ones.
  ASSERT_EQ(lauf(48, konfig(2, o[1]) + "1 1 3 2 1 1"), 0);
  const std::int64_t anzahl[3] = {12, 12, 4};
  auto& E = FILIGRAN_ELEMENT;
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[static_cast<std::size_t>(k)]), 0);
    ASSERT_EQ(E.i(platte_i::N_ZULAGEN), anzahl[k]) << k;
    const double x0 = min_x(5);
    // First the lower edge (y -0.04) upwards, then the upper one downwards.
    EXPECT_NEAR(E.r(platte_r::ZULAGE_X1 + 1), x0 + (k == 2 ? 0.05 : 0.125), 1e-9);
    EXPECT_NEAR(E.r(platte_r::ZULAGE_Y1 + 1), -0.04, 1e-9);
    EXPECT_NEAR(E.r(platte_r::ZULAGE_Y2 + 1), 0.96, 1e-9);
    const int n = static_cast<int>(anzahl[k]);
    EXPECT_NEAR(E.r(platte_r::ZULAGE_Y1 + n), 4.04, 1e-9);
    EXPECT_NEAR(E.r(platte_r::ZULAGE_Y2 + n), 3.04, 1e-9);
  }
  EXPECT_EQ(objekte(), o);
  // "ja, mit löschen" removes them from every element.
  ASSERT_EQ(lauf(48, konfig(2, o[0]) + "1 1 2"), 0);
  for (auto ob : o) {
    ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(ob), 0);
    EXPECT_EQ(E.i(platte_i::N_ZULAGEN), 0);
  }
}

TEST_F(Plaene, AdditionalGirdersFromACornerAndAFullField) {
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  auto& E = FILIGRAN_ELEMENT;
  // The lower-left corner and the next one (the outline runs
  // counter-clockwise).
  int k = 1;
  for (int i = 1; i < 5; ++i)
    if (E.x(i) + E.y(i) < E.x(k) + E.y(k)) k = i;
  const double x0 = E.x(k), y0 = E.y(k), x1 = E.x(k + 1);
  using kfiligran::zahl;
  // The room's corner first: no corner of the element. Then the first two
  // lines of six from
  // the element's corner.
  const std::string ecke = "3 0 0 " + zahl(x0, 3) + " " + zahl(y0, 3) + " " + zahl(x1, 3) +
                           " " + zahl(y0, 3) + " 1 2 1";
  ASSERT_EQ(lauf(48, konfig(1, o[0]) + ecke), 0);
  EXPECT_TRUE(gezeigt("kein Polygonpunkt gefangen"));
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  ASSERT_EQ(E.i(platte_i::N_ZULAGEN), 2);
  EXPECT_NEAR(E.r(platte_r::ZULAGE_X1 + 2), x0 + 0.5, 1e-9);
  EXPECT_NEAR(E.r(platte_r::ZULAGE_Y2 + 2), y0 + 1.0, 1e-9);
  // Six more along the lower edge with too little room for the rewrite:
  // refused, the element as it was.
  const std::size_t kanten = zeilen(kdb::TYP_KANTE).size();
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  feld_fuellen(12);
  dtest::zeile("1 1 1");
  EXPECT_EQ(kfiligran::zulagen_generieren({o[0]}), 1);
  feld_leeren();
  GRPEND();
  EXPECT_EQ(objekte(), o);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(E.i(platte_i::N_ZULAGEN), 2);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), kanten);
}

TEST_F(Plaene, PlansSideBySideSkippingAnUnconfiguredElement) {
  // The first and the third element configured, the second not.
  ASSERT_EQ(lauf(48, konfig(1, o[0]) + "1 1 1"), 0);
  ASSERT_EQ(lauf(48, konfig(1, o[2])), 0);
  const double m = massstab();
  std::int64_t hoechste = 0;
  Q_SLPOS(hoechste);
  dtest::geschrieben.clear();
  ASSERT_EQ(lauf(49, "2 " + pick(o[0]) + "10 20"), 0);
  EXPECT_EQ(massstab(), m);
  EXPECT_FALSE(gezeigt(kbase::L1("Maßstab existiert nicht")));
  EXPECT_TRUE(gezeigt("Eine oder mehrere Elementplatten sind nicht konfiguriert"));
  EXPECT_TRUE(im(kdb::TYP_KANTE, o[1] + 10000).empty());
  // The element 4.08 long is planned at 1:50, t = 0.22 * 50.
  const double s = 50, px = 10 * s / m, py = 20 * s / m, t = 0.22 * s;
  for (int k : {0, 2}) {
    const auto kanten = im(kdb::TYP_KANTE, o[static_cast<std::size_t>(k)] + 10000);
    ASSERT_FALSE(kanten.empty()) << k;
    double xmin = 1e9, ymax = -1e9;
    for (auto r : kanten) {
      xmin = std::min({xmin, P_FELD.X(E_FELD.I(r, 7)), P_FELD.X(E_FELD.I(r, 8))});
      ymax = std::max({ymax, P_FELD.Y(E_FELD.I(r, 7)), P_FELD.Y(E_FELD.I(r, 8))});
    }
    // The form's frame reaches 0.04 s left and 0.06 s above the element.
    EXPECT_NEAR(xmin, px + k * t - 0.04 * s, 1e-6) << k;
    EXPECT_NEAR(ymax, py + 0.06 * s, 1e-6) << k;
  }
  // Element 1: one field each way; the bars over the supports of 0.04
  // lengthened, cranked; element 3 (0.2 wide): two bars, its own numbers.
  const auto vf1 = im(kdb::TYP_VERLEGEFLAECHE, o[0] + 10000), vf3 = im(kdb::TYP_VERLEGEFLAECHE, o[2] + 10000);
  ASSERT_EQ(vf1.size(), 2u);
  ASSERT_EQ(vf3.size(), 2u);
  std::set<std::int64_t> pos;
  for (auto r : vf1) pos.insert(E_FELD.I(r, 7));
  for (auto r : vf3) pos.insert(E_FELD.I(r, 7));
  EXPECT_EQ(pos, (std::set<std::int64_t>{hoechste + 1, hoechste + 2, hoechste + 3, hoechste + 4}));
  const auto bf = im(kdb::TYP_BIEGEFORM, o[0] + 10000);
  ASSERT_EQ(bf.size(), 2u);
  std::vector<double> laengen;
  for (auto r : bf) {
    std::int64_t n = 0, ka = 0, ke = 0;
    double x[15], y[15], l[15], w[15];
    ASSERT_EQ(BF_KOORD(r, n, x, y, l, w, ka, ke), 0);
    double summe = 0;
    for (std::int64_t k = 0; k + 1 < n; ++k) summe += std::hypot(x[k + 1] - x[k], y[k + 1] - y[k]);
    laengen.push_back(std::round(summe * 1000) / 1000);
  }
  std::sort(laengen.begin(), laengen.end());
  // Transverse 2.5 - 2 x 0.015; longitudinal 4.08 + 2 x 0.04 with cranks.
  EXPECT_NEAR(laengen[0], 2.47, 1e-3);
  EXPECT_GT(laengen[1], 4.16);
  // Girder labels, the lists and the block of the form.
  std::vector<std::string> texte;
  for (auto r : im(kdb::TYP_TEXT, o[0] + 10000))
    texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
  for (const std::string w : {"G 1", "Z 1", "5 G1 L= 4.060m", "6 Z1 L= 1.000m", "GTR H140 O8/U5/D5", "POS 0",
                              "cnom(u): 1.5 cm", "dicke: 5.0 cm", "BtG: C 30", "StG: BSt 500 S", "as-l: d 8-10",
                              "as-q: d 6-25", "GTR", "Schubzulage", "Bewehrungsplan Deckenelement"})
    EXPECT_NE(std::find(texte.begin(), texte.end(), w), texte.end()) << w;
}

TEST_F(PlanTest, DimensionChainsOfAnLShapedElement) {
  auto& E = FILIGRAN_ELEMENT;
  element_rechteck(0, 0, 4, 3);
  const double x[7] = {0, 4, 4, 1, 1, 0, 0}, y[7] = {0, 0, 1, 1, 3, 3, 0};
  E.i(platte_i::N_UMRISS) = 7;
  for (int k = 1; k <= 7; ++k) E.x(k) = x[k - 1], E.y(k) = y[k - 1];
  E.r(platte_r::LAENGE) = 3;
  E.i(platte_i::KONFIGURIERT) = 1;
  E.i(platte_i::GTR_PARALLEL) = 1;
  E.i(platte_i::DM_LAENGS_GEW) = 8;
  E.i(platte_i::DM_QUER_GEW) = 6;
  E.r(platte_r::ABSTAND_LAENGS_GEW) = 15;
  E.r(platte_r::ABSTAND_QUER_GEW) = 25;
  std::int64_t ob = 0;
  ASSERT_EQ(element_speichern(ob), 0);
  const double m = massstab(), s = 30, px = 0, py = 3 * m / s;
  ASSERT_EQ(lauf(49, "1 " + pick(ob) + "0 " + kfiligran::zahl(py, 6)), 0);
  // Placed at its own coordinates (py = 3 at 1:30): the chains' points.
  std::set<std::vector<double>> masse;
  for (auto r : im(kdb::TYP_BEMASSUNG, ob + 10000)) {
    const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    auto r9 = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
    masse.insert({r9(P_FELD.X(a) - px), r9(P_FELD.Y(a)), r9(P_FELD.X(b) - px), r9(P_FELD.Y(b))});
  }
  const std::set<std::vector<double>> soll = {
      {0, 3, 4, 3},  // girders (none): C4 - C3
      {4, 3, 1, 1}, {1, 1, 0, 3}, {4, 3, 0, 3},  // top chain and its overall dimension
      {4, 0, 4, 1}, {4, 1, 1, 3},                // right chain
      {0, 3, 0, 0},                              // left chain
  };
  EXPECT_EQ(masse, soll);
}

}  // namespace fertigtest
