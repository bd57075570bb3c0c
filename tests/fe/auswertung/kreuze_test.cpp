// Stress crosses and their values: the value routines by quantity, the arms
// of a cross in the two passes, the reinforcement labels read from a design
// result file, and the walk over the element result file of a small model
// held in memory (layer records of layered elements, interface directions,
// integration orders beyond the station tables).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "drawing/texte.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/zustand.h"
#include "graphics/primitive.h"
#include "tests/drawing/zeichentest.h"
#include "tests/fe/auswertung/kreuz_hilfen.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using awkreuz::arme;
using awkreuz::texte;

// Keeps the evaluation's state and value block of the test to itself.
class AwKreuzBasis : public ztest::ZeichenTest {
 protected:
  AUSW_ZUSTAND_t alt_;
  SPANNUNGSWERTE_t werte_alt_;
  void SetUp() override {
    ZeichenTest::SetUp();
    alt_ = AUSW_ZUSTAND;
    werte_alt_ = SPANNUNGSWERTE;
    AUSW_ZUSTAND = AUSW_ZUSTAND_t{};
    SPANNUNGSWERTE = SPANNUNGSWERTE_t{};
    FEHLERDATEI_START();
  }
  void TearDown() override {
    kbase::unit_close(kausw::kEinheitMom);
    kbase::unit_close(kausw::kEinheitLfu);
    AUSW_ZUSTAND = alt_;
    SPANNUNGSWERTE = werte_alt_;
    ZeichenTest::TearDown();
  }
};

// ------------------------------------------------------------ value routines

struct SigtypeFall {
  I8 art;
  double sx, sy, txy, stahl_y;
  double w1, w2, winkel;
  int status;
};

TEST_F(AwKreuzBasis, SigtypeTakesTheValuesOfEachQuantity) {
  const SigtypeFall faelle[] = {
      {6, 0, 3, -2, 0, 0, 5, 0, 0},       // |sigma_y| + |tau| with the sign of sigma_y
      {4, 0, 0, 7, 0, 7, 0, 45, 0},       // tau_xy at 45 degrees
      {9, 0, 0, 0, 120, 120, 0, 45, 0},   // steel y
      {5, -2, 0, 1, 0, -3, 0, 0, 0},      // sign of sigma_x
      {1, 0, 0, 0, 0, 11, -12, 33, 0},    // principal values and angle as read
      {10, 5, 5, 5, 5, 0.5, 0.25, 17, 0}, // left as they were
      {13, 5, 5, 5, 5, 0.5, 0.25, 17, 1}, // not a quantity
  };
  for (const auto& f : faelle) {
    auto& w = SPANNUNGSWERTE;
    w = SPANNUNGSWERTE_t{};
    w.sx = f.sx, w.sy = f.sy, w.txy = f.txy, w.stahl_y = f.stahl_y;
    w.s1 = 11, w.s2 = -12;
    w.wert1 = 0.5, w.wert2 = 0.25, w.winkel = f.art == 1 ? 33 : 17;
    AUSW_ZUSTAND.auswahl = f.art;
    EXPECT_EQ(SIGTYPE(), f.status) << f.art;
    EXPECT_DOUBLE_EQ(w.wert1, f.w1) << f.art;
    EXPECT_DOUBLE_EQ(w.wert2, f.w2) << f.art;
    EXPECT_DOUBLE_EQ(w.winkel, f.winkel) << f.art;
  }
  EXPECT_NE(awkreuz::fehlerdatei().find("<AUSW> SIGTYPE"), std::string::npos);
}

// The principal stresses of every face choice of a facet with membrane
// stresses and moments in all three components: t 0.3, W = t²/6 = 0.015;
// the moments 0.3, 0.03, -0.06 give 20, 2, -4 at the faces. Face stresses
// by hand, principal values and direction by Mohr's circle.
TEST_F(AwKreuzBasis, FacetFacesWithAllComponents) {
  struct Fall {
    std::int64_t auswahl;
    double sx, sy, txy;  // the face's stresses
  };
  const Fall faelle[] = {{1, 30.0, 6.0, -2.0}, {2, -10.0, 2.0, 6.0}, {3, 20.0, 2.0, -4.0}, {4, 10.0, 4.0, 2.0}};
  for (const Fall& f : faelle) {
    auto& w = SPANNUNGSWERTE;
    w = SPANNUNGSWERTE_t{};
    w.dicke = 0.3, w.sx = 10, w.sy = 4, w.txy = 2, w.mx = 0.3, w.my = 0.03, w.mxy = -0.06;
    AUSW_ZUSTAND.auswahl = f.auswahl;
    ASSERT_EQ(SIG_FACETTE(), 0);
    const double m = (f.sx + f.sy) / 2, d = (f.sx - f.sy) / 2, r = std::hypot(d, f.txy);
    EXPECT_NEAR(w.wert1, m + r, 1e-9) << f.auswahl;
    EXPECT_NEAR(w.wert2, m - r, 1e-9) << f.auswahl;
    EXPECT_NEAR(w.winkel, std::atan2(f.txy, d) / 2 * 57.29577951308232, 1e-6) << f.auswahl;
  }
}

TEST_F(AwKreuzBasis, FacetAndLayerStresses) {
  auto& w = SPANNUNGSWERTE;
  // t 0.3, lower face: 100 - 3 / (0.09 / 6) = -100.
  w.dicke = 0.3, w.sx = 100, w.mx = 3;
  AUSW_ZUSTAND.auswahl = 2;
  ASSERT_EQ(SIG_FACETTE(), 0);
  EXPECT_NEAR(w.wert1, 0.0, 1e-9);
  EXPECT_NEAR(w.wert2, -100.0, 1e-9);
  // t 0.2, moments alone: 1 / (0.04 / 6) = 150.
  w = SPANNUNGSWERTE_t{};
  w.dicke = 0.2, w.mx = 1;
  AUSW_ZUSTAND.auswahl = 3;
  ASSERT_EQ(SIG_FACETTE(), 0);
  EXPECT_NEAR(w.wert1, 150.0, 1e-9);
  // No thickness: logged, zeros, done.
  w.dicke = 0.0, w.wert1 = w.wert2 = w.winkel = 9;
  ASSERT_EQ(SIG_FACETTE(), 0);
  EXPECT_EQ(w.wert1, 0.0);
  EXPECT_EQ(w.wert2, 0.0);
  EXPECT_EQ(w.winkel, 0.0);
  EXPECT_NE(awkreuz::fehlerdatei().find("Facettendicke <= 0: "), std::string::npos);
  w.dicke = 0.2;
  AUSW_ZUSTAND.auswahl = 5;
  EXPECT_EQ(SIG_FACETTE(), 1);
  // Layered membranes in strain mode: per mille.
  AUSW_ZUSTAND.spannung_dehnung = 2;
  AUSW_ZUSTAND.auswahl = 2;
  w.eps_stahl[1] = 0.002, w.eps_stahl[2] = -0.0005, w.winkel = 30;
  ASSERT_EQ(SIG_DKLAY1(), 0);
  EXPECT_DOUBLE_EQ(w.wert1, 2.0);
  EXPECT_DOUBLE_EQ(w.wert2, -0.5);
  EXPECT_EQ(w.winkel, 0.0);
  AUSW_ZUSTAND.auswahl = 4;
  EXPECT_EQ(SIG_DKLAY1(), 1);
  // A layer without thickness gives zeros without a message.
  w.dicke = -1, w.wert1 = 3;
  AUSW_ZUSTAND.auswahl = 7;
  EXPECT_EQ(SIG_DKLAY(), 0);
  EXPECT_EQ(w.wert1, 0.0);
}

// The titles: load case or superposition, then the quantity by model kind
// and set choice; none for a component of sigma.
TEST_F(AwKreuzBasis, TitlesOfTheQuantities) {
  struct Fall {
    I8 art, isys, oben_unten, ueberlagerung, schritt;
    const char* titel;
  };
  const Fall faelle[] = {
      {11, 3, 0, 0, 3, "GZG, Lastfall 3, Momente m_x/m_y/m_xy in kNm/m"},
      {12, 3, 2, 1, 2, "GZT, Überlagerung, Bewehrung unten in cm²/m"},
      {1, 4, 0, 0, 1, "GZG, Lastfall 1, Hauptspannungen sigma_1/sigma_2 in kN/m²"},
      {15, 3, 1, 1, 2, "GZT, Überlagerung, Bemessunsmomente oben in kNm/m"},
      {15, 4, 1, 0, 2, "GZG, Lastfall 2, Hauptspannungen in kN/m²"},
      {2, 4, 0, 0, 1, ""},
  };
  for (const auto& f : faelle) {
    auto& z = AUSW_ZUSTAND;
    z.auswahl = f.art, z.isys = f.isys, z.oben_unten = f.oben_unten, z.bemessung_ueberlagerung = f.ueberlagerung;
    EXPECT_EQ(kausw::spannungs_titel(f.schritt), kbase::L1(f.titel)) << f.art;
  }
}

// ------------------------------------------------------------ crosses

// One 4-node element (1, 0) (3, 0) (3, 2) (1, 2): its centre (2, 1) is
// (r, s) = (0, 0) of the bilinear plate and plane elements.
class AwKreuzZeichnen : public AwKreuzBasis {
 protected:
  std::vector<double> x_{0, 1, 3, 3, 1}, y_{0, 0, 0, 2, 2};
  std::vector<I8> inz_{0, 1, 2, 3, 4};
  int kreuz(double w1, double w2, double winkel, I8 pass, I8 typ = 13) {
    auto& w = SPANNUNGSWERTE;
    w.wert1 = w1, w.wert2 = w2, w.winkel = winkel;
    return SKREUZ(x_.data(), y_.data(), inz_.data(), 1, 0.01, 4, 0.0, 0.0, pass, 0, typ, 0, 0);
  }
};

TEST_F(AwKreuzZeichnen, TensionArmInPassOneCompressionArmInPassTwo) {
  ASSERT_EQ(kreuz(120, -40, 30, 1), 0);
  auto a = arme();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_NEAR(a[0].x1, 2.5196, 1e-4);
  EXPECT_NEAR(a[0].y1, 1.3, 1e-9);
  EXPECT_NEAR(a[0].x2, 1.4804, 1e-4);
  EXPECT_NEAR(a[0].y2, 0.7, 1e-9);
  EXPECT_EQ(a[0].wert, 120.0);
  // The angle is left in radians.
  EXPECT_NEAR(SPANNUNGSWERTE.winkel, 30 * 0.01745329251994, 1e-12);
  ASSERT_EQ(kreuz(120, -40, 30, 2), 0);
  a = arme();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[1].x1, 2.1, 1e-9);
  EXPECT_NEAR(a[1].y1, 0.8268, 1e-4);
  EXPECT_NEAR(a[1].x2, 1.9, 1e-9);
  EXPECT_NEAR(a[1].y2, 1.1732, 1e-4);
  EXPECT_EQ(a[1].wert, -40.0);
}

TEST_F(AwKreuzZeichnen, SmallValuesAndForeignKindsDrawNothing) {
  AUSW_ZUSTAND.min_wert = 50;
  ASSERT_EQ(kreuz(40, 30, 0, 1), 0);
  EXPECT_TRUE(arme().empty());
  // A value of the other sign in the pass: nothing either.
  AUSW_ZUSTAND.min_wert = 0;
  ASSERT_EQ(kreuz(-40, -30, 0, 1), 0);
  EXPECT_TRUE(arme().empty());
  AUSW_ZUSTAND.auswahl = 13;
  EXPECT_EQ(kreuz(40, 30, 0, 1), 1);
  EXPECT_NE(awkreuz::fehlerdatei().find("<AUSW> SKREUZ"), std::string::npos);
  // A triangle of the plane family: every station at the centroid.
  AUSW_ZUSTAND.auswahl = 1;
  SPANNUNGSWERTE.wert1 = 10, SPANNUNGSWERTE.wert2 = 0, SPANNUNGSWERTE.winkel = 0;
  ASSERT_EQ(SKREUZ(x_.data(), y_.data(), inz_.data(), 1, 0.01, 3, 0.7, -0.7, 1, 0, 16, 3, 0), 0);
  const auto a = arme();
  ASSERT_EQ(a.size(), 1u);
  EXPECT_NEAR((a[0].x1 + a[0].x2) / 2, 7.0 / 3.0, 1e-12);
  EXPECT_NEAR((a[0].y1 + a[0].y2) / 2, 2.0 / 3.0, 1e-12);
}

// Reinforcement labels of a plane-family element (two values of the design
// record): the first with its negative rule, the second turned; a circle of
// t/5 about the point. Threshold 0, plan scale 1:100, number factor 1.
TEST_F(AwKreuzZeichnen, ReinforcementLabelsFromTheDesignRecord) {
  const fs::path datei = fs::path(testhilfe::prozessordner()) / "awkreuz_bewehrung.lfu";
  struct Fall {
    float wert;
    const char* text;
  };
  const Fall faelle[] = {{12.34f, "12.3"}, {0.56f, "0.56"}, {0.08f, ""}, {-2500.0f, "-2.5"}};
  {
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    for (const auto& c : faelle) {
      unsigned char s[kausw::kLfuSatzlaenge] = {};
      const float v[2] = {c.wert, 0.0f};
      std::memcpy(s, v, sizeof v);
      f.write(reinterpret_cast<const char*>(s), sizeof s);
    }
  }
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::old_file;
  o.record_length = kausw::kLfuSatzlaenge;
  ASSERT_EQ(kbase::unit_open(kausw::kEinheitLfu, datei.string(), o), 0);
  AUSW_ZUSTAND.auswahl = 12;
  AUSW_ZUSTAND.ipunkt = 1;
  SPANNUNGSWERTE.einheit = kausw::kEinheitLfu;
  for (const auto& c : faelle) {
    ztest::dxf.clear();
    SPANNUNGSWERTE.punkt = 1;
    ASSERT_EQ(kreuz(0, 0, 0, 1, 16), 0);
    const auto t = texte();
    if (*c.text == '\0') {
      EXPECT_TRUE(t.empty()) << c.wert;
    } else {
      ASSERT_EQ(t.size(), 1u) << c.wert;
      EXPECT_EQ(t[0], c.text);
    }
  }
  EXPECT_EQ(SPANNUNGSWERTE.bemessungssatz, 4);
  // Not the chosen point: the record is passed over, nothing written.
  SPANNUNGSWERTE.punkt = 2;
  ztest::dxf.clear();
  ASSERT_EQ(kreuz(0, 0, 0, 1, 16), 0);
  EXPECT_EQ(SPANNUNGSWERTE.bemessungssatz, 5);
  EXPECT_TRUE(ztest::dxf.empty());
  // The circle about the point: t = 1.15 x 0.0015 x 100.
  const auto k = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(k.size(), 4u);
  EXPECT_NEAR(E_FELD.R(k[0], 1), 1.15 * 0.0015 * 100 / 5, 1e-12);
  EXPECT_EQ(P_FELD.X(E_FELD.I(k[0], 7)), 2.0);
  EXPECT_EQ(P_FELD.Y(E_FELD.I(k[0], 7)), 1.0);
}

// The box of text row r as it stands: from its point, angle, alignment and
// height, each character taken as wide as it is high (wider than drawn).
struct Kasten {
  double xmin, ymin, xmax, ymax;
};
Kasten textkasten(I8 r) {
  EXPECT_EQ(TXRECH(r), 0);
  const auto d = TEXTDATEN;
  SETATT(r);
  const auto& g = GKS_ATTRIBUTE;
  const double h = d.hoehe, w = h * static_cast<double>(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8))).size());
  const double l0 = g.h_ausrichtung == kAlRechts ? -w : g.h_ausrichtung == kAlMitte ? -w / 2 : 0.0;
  const double q0 = g.v_ausrichtung == kAlOben || g.v_ausrichtung == kAlKappe ? -h
                    : g.v_ausrichtung == kAlHalb                             ? -h / 2
                                                                              : 0.0;
  const double a = d.winkel * M_PI / 180.0, ux = std::cos(a), uy = std::sin(a);
  Kasten k{1e30, 1e30, -1e30, -1e30};
  for (const double l : {l0, l0 + w})
    for (const double q : {q0, q0 + h}) {
      const double x = d.x + l * ux - q * uy, y = d.y + l * uy + q * ux;
      k = {std::min(k.xmin, x), std::min(k.ymin, y), std::max(k.xmax, x), std::max(k.ymax, y)};
    }
  return k;
}

// The two design values of a point (reinforcement of a plane element, the
// design moments of a plate element at its last point, the reinforcement of
// a layered facet) are both readable: the x value above the point and left
// of it, the y value (turned) right of it and below, their boxes apart.
TEST_F(AwKreuzZeichnen, TheTwoValuesOfAPointLieApart) {
  const fs::path datei = fs::path(testhilfe::prozessordner()) / "awkreuz_zwei_werte.lfu";
  struct Fall {
    const char* name;
    I8 art, typ, oben_unten;
    std::vector<float> satz;
  };
  const Fall faelle[] = {{"Bewehrung Scheibe", 12, 16, 0, {7.79f, 2.09f}},
                         {"Bemessungsmomente Platte", 15, 16, 1, {0.0f, 0.0f, 7.79f, 2.09f}},
                         {"Bewehrung Schichtplatte", 12, 18, 0, {7.79f, 2.09f}}};
  const double z[5] = {0, 0, 0, 0, 0};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    {
      std::ofstream o(datei, std::ios::binary | std::ios::trunc);
      unsigned char s[kausw::kLfuSatzlaenge] = {};
      std::memcpy(s, f.satz.data(), sizeof(float) * f.satz.size());
      o.write(reinterpret_cast<const char*>(s), sizeof s);
    }
    kbase::unit_close(kausw::kEinheitLfu);
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = kausw::kLfuSatzlaenge;
    ASSERT_EQ(kbase::unit_open(kausw::kEinheitLfu, datei.string(), o), 0);
    AUSW_ZUSTAND.auswahl = f.art;
    AUSW_ZUSTAND.oben_unten = f.oben_unten;
    AUSW_ZUSTAND.ipunkt = 1;
    AUSW_WEITERE.planfenster = {0, 0, 40, 30};
    SPANNUNGSWERTE.einheit = kausw::kEinheitLfu;
    SPANNUNGSWERTE.bemessungssatz = 0;
    SPANNUNGSWERTE.punkt = SPANNUNGSWERTE.punkte = 1;
    double r = 0, s = 0;
    if (f.typ == 18) {
      ASSERT_EQ(SFKREUZ(x_.data(), y_.data(), z, inz_.data(), 1, 0.01, 4, r, s, 1, 18, 0), 0);
    } else {
      ASSERT_EQ(kreuz(0, 0, 0, 1, f.typ), 0);
    }
    const auto t = zeilen(kdb::TYP_TEXT);
    ASSERT_EQ(t.size(), 2u);
    const Kasten a = textkasten(t[0]), b = textkasten(t[1]);
    EXPECT_EQ(kbase::trim_right(T_FELD.text(E_FELD.I(t[0], 8))), "7.79");
    EXPECT_EQ(kbase::trim_right(T_FELD.text(E_FELD.I(t[1], 8))), "2.09");
    // The point: the element centre (2, 1); each value ends at it (up to
    // the drawn text's own small offset).
    EXPECT_LT(a.xmax, 2.02);
    EXPECT_GT(a.ymin, 1.0);
    EXPECT_GT(b.xmin, 2.0);
    EXPECT_LT(b.ymax, 1.02);
    EXPECT_GT(b.ymax - b.ymin, b.xmax - b.xmin) << "turned";
    EXPECT_TRUE(a.xmax <= b.xmin || b.xmax <= a.xmin || a.ymax <= b.ymin || b.ymax <= a.ymin) << "apart";
  }
}

// ------------------------------------------------------------ the walk

// A model in memory: nodes, groups, elements and an element result file of
// given records, open on its unit as command 4 opens it.
class AwKreuzLauf : public AwKreuzBasis {
 protected:
  AUSW_MODELL_t modell_alt_;
  AUSW_GRUPPEN_t gruppen_alt_;
  fs::path mom_;
  void SetUp() override {
    AwKreuzBasis::SetUp();
    modell_alt_ = AUSW_MODELL;
    gruppen_alt_ = AUSW_GRUPPEN;
    AUSW_MODELL = AUSW_MODELL_t{};
    AUSW_GRUPPEN = AUSW_GRUPPEN_t{};
    mom_ = fs::path(testhilfe::prozessordner()) / "awkreuz_lauf.mom";
  }
  void TearDown() override {
    AUSW_MODELL = modell_alt_;
    AUSW_GRUPPEN = gruppen_alt_;
    AwKreuzBasis::TearDown();
  }
  // One group of the type with `npar`, elements of the node lists (nodes
  // 1..n at the given points), records of `werte` reals each.
  void modell(I8 typ, std::vector<std::pair<int, I8>> npar, std::vector<std::vector<I8>> elemente,
              std::vector<std::pair<double, double>> knoten, std::vector<std::vector<float>> saetze, int recl) {
    auto& z = AUSW_ZUSTAND;
    auto& m = AUSW_MODELL;
    z.db_kopf[1] = static_cast<I8>(knoten.size());
    z.db_kopf[5] = 1;
    z.db_kopf[9] = 1;
    z.db_kopf[14] = static_cast<I8>(saetze.size());
    z.diagonale = 10.0;
    AUSW_GRUPPEN.npar[1][1] = typ;
    AUSW_GRUPPEN.npar[1][16] = 1;
    for (auto [w, v] : npar) AUSW_GRUPPEN.npar[1][std::size_t(w)] = v;
    m.x.assign(1, 0.0), m.y.assign(1, 0.0), m.z.assign(knoten.size() + 1, 0.0);
    for (auto [px, py] : knoten) m.x.push_back(px), m.y.push_back(py);
    m.gpoint = {0, 1, static_cast<I8>(elemente.size()) + 1};
    m.ipoint = {0};
    m.inz = {0};
    for (const auto& e : elemente) {
      m.ipoint.push_back(static_cast<I8>(m.inz.size()));
      for (I8 n : e) m.inz.push_back(n);
    }
    m.ipoint.push_back(static_cast<I8>(m.inz.size()));
    m.numegr = {0, 1, static_cast<I8>(saetze.size()) + 1};
    m.groups_to_plot = {0, 1};
    z.ngroups_to_plot = 1;
    m.element_typ_ld = 1;
    m.element_typ.assign(elemente.size() + 1, 4);
    {
      std::ofstream f(mom_, std::ios::binary | std::ios::trunc);
      for (const auto& s : saetze) {
        std::vector<char> b(static_cast<std::size_t>(recl), 0);
        std::memcpy(b.data(), s.data(), std::min<std::size_t>(b.size(), 4 * s.size()));
        f.write(b.data(), recl);
      }
    }
    kbase::unit_options o;
    o.access = kbase::unit_access::direct;
    o.status = kbase::unit_status::old_file;
    o.record_length = static_cast<std::size_t>(recl);
    ASSERT_EQ(kbase::unit_open(kausw::kEinheitMom, mom_.string(), o), 0);
  }
};

// A layered shell element (type 11): three layers per station, layer 2
// asked; the records taken are 2, 5, 8 of the group, and an answer beyond
// the layers the records hold is not taken.
TEST_F(AwKreuzLauf, LayeredElementTakesTheChosenLayerOfEachStation) {
  std::vector<std::vector<float>> saetze;
  for (int st = 0; st < 3; ++st)
    for (int l = 1; l <= 3; ++l) {
      const float v = static_cast<float>(10 * st + l);
      saetze.push_back({v, 0, 0, v, 0});
    }
  // Three elements of one station each.
  modell(11, {{4, 3}, {7, 1}, {14, 1}, {15, 1}}, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, saetze, 24);
  AUSW_ZUSTAND.auswahl = 1;
  // 4 is refused (three layers), 2 is taken.
  dtest::zeile("4");
  dtest::antworten.push_back(dtest::text("2"));
  ASSERT_EQ(PHSPAN(1, 1), 0) << awkreuz::fehlerdatei();
  // Arms of the value times diagonal / largest / 10.
  std::vector<long> werte;
  for (const auto& a : arme()) werte.push_back(std::lround(std::hypot(a.x2 - a.x1, a.y2 - a.y1) * 22.0));
  EXPECT_EQ(werte, (std::vector<long>{2, 12, 22}));
}

// An interface element (type 7) draws the tangential or normal stress of a
// record; any other direction is refused before a record is read.
TEST_F(AwKreuzLauf, InterfaceDirectionOneOrTwoOnly) {
  modell(7, {{6, 1}, {10, 1}}, {{1, 2, 3, 4}}, {{0, 0}, {0, 0}, {4, 0}, {4, 0}}, {{0, 0, 5, -7}}, 16);
  for (I8 r : {1, 2}) {
    AUSW_ZUSTAND.richtung = r;
    ASSERT_EQ(PHSPAN(1, 1), 0) << r;
  }
  // Tangential 5 in the first pass, normal -7 in the second: each a line
  // of diagonal / 10 from the middle of the edge, to its side by the sign.
  const auto a = arme();
  ASSERT_EQ(a.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(a[i].x1, 2.0, 1e-12);
    EXPECT_NEAR(a[i].x2, 2.0, 1e-12);
    EXPECT_NEAR(a[i].y2 - a[i].y1, i == 0 ? 1.0 : -1.0, 1e-12);
  }
  AUSW_ZUSTAND.richtung = 3;
  ztest::dxf.clear();
  EXPECT_EQ(PHSPAN(1, 1), 1);
  EXPECT_TRUE(ztest::dxf.empty());
  EXPECT_NE(awkreuz::fehlerdatei().find("ERROR <AUSW> PHSPAN sigmax"), std::string::npos);
}

// Integration orders beyond the Gauss (10) and triangle (2) tables are
// refused; the station records of order 2 are read, those of the nodes
// passed over.
TEST_F(AwKreuzLauf, OrdersBeyondTheTablesAreRefused) {
  struct Fall {
    I8 ordnung;
    std::vector<I8> knoten;
    int status;
  };
  const Fall faelle[] = {{11, {1, 2, 3, 4}, 1}, {3, {1, 2, 3}, 1}, {2, {1, 2, 3}, 0}, {2, {1, 2, 3, 4}, 0}};
  for (const auto& f : faelle) {
    std::vector<std::vector<float>> saetze(40, std::vector<float>{1, 1, 0, 3, -2, 0, 0, 0, 0});
    modell(13, {{6, f.ordnung}, {7, 1}}, {f.knoten}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, saetze, 36);
    AUSW_ZUSTAND.auswahl = 1;
    ztest::dxf.clear();
    EXPECT_EQ(PHSPAN(1, 1), f.status) << f.ordnung << " " << f.knoten.size();
    if (f.status == 1) {
      EXPECT_TRUE(ztest::dxf.empty());
      EXPECT_NE(awkreuz::fehlerdatei().find(" FEHLER in PHSPAN, Integrationsordnung"), std::string::npos);
    } else {
      // Each station: the tension arm 3 and the compression arm -2.
      EXPECT_EQ(arme().size(), 8u);
    }
    kbase::unit_close(kausw::kEinheitMom);
    GKSGIN();
    E_FELD.clear();
    P_FELD.clear();
  }
}

// The walk of a load step past the end of the file reports the record and
// fails; all maxima zero report the three maxima and fail.
TEST_F(AwKreuzLauf, ReadErrorsAndZeroMaximaFail) {
  modell(16, {{6, 2}, {4, 1}}, {{1, 2, 3, 4}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         std::vector<std::vector<float>>(8, std::vector<float>(6, 0.0f)), 28);
  AUSW_ZUSTAND.auswahl = 1;
  EXPECT_EQ(PHSPAN(1, 1), 1);
  std::string f = awkreuz::fehlerdatei();
  for (const char* t : {"sigmax : ", "sigmaxtr : ", "sigmaxco : "}) EXPECT_NE(f.find(t), std::string::npos) << t;
  EXPECT_EQ(PHSPAN(2, 1), 1);
  f = awkreuz::fehlerdatei();
  EXPECT_NE(f.find(" FEHLER in PHSPAN, irec "), std::string::npos);
  EXPECT_NE(f.find(" FEHLER in PHSPAN, nelemt "), std::string::npos);
}

}  // namespace
