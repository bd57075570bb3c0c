// The masonry wall after DIN 1053-1: the calculation against hand values,
// the form typed in with its record read back, the gaping-joint check, the
// result block and the protocol's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/drawdb/dataelem.h"
#include "modules/mauerwerk_t1.h"
#include "modules/mauerwerk_werte.h"
#include "modules/modulrahmen.h"
#include "tests/modules/modultest.h"

namespace {

using I8 = std::int64_t;

constexpr double X = NAN;

struct Fall {
  const char* name;
  // Input differing from the defaults.
  I8 sf = 12, mg = 2;
  double d = 0.24, a = 0.24, b = 1.0, l = 5.2, h = 2.5;
  I8 halterung = 2;
  double N = 70.0;
  I8 wandart = 1;
  double M = 0.0, V = 0.0;
  // Expected (NaN: not looked at).
  double sig0 = X, beta = X, hk = X, lambda = X, k1 = X, k2 = X, k3 = X, zul = X, sigma = X;
  I8 warnung = 0, flaeche = 0, schlank = 0;
};

// By hand from DIN 1053-1 (simplified method), three decimals.
const Fall kFaelle[] = {
    {"Vorgaben", 12, 2, 0.24, 0.24, 1.0, 5.2, 2.5, 2, 70, 1, 0, 0, 1.2, 0.9, 2.25, 9.375, 1.0, 1.0, 0.8333, 1.0,
     0.2917, 0, 0, 0},
    {"Zentrisch", 20, 3, 0.175, 0.175, 1.2, 4.8, 2.6, 2, 50, 1, 0, 0, 1.9, 0.75, 1.95, 11.143, 1.0, 0.9238, 0.9, 1.71,
     0.238, 0, 0, 0},
    // A short support depth turns the slab's restraint off at an end support
    // only.
    {"KurzeAuflagertiefe", 12, 2, 0.175, 0.15, 1.0, 4.0, 2.5, 2, 70, 1, 0, 0, 1.2, 1.0, 2.5, 14.286, 1.0, 0.7143, 1.0,
     0.857, X, 0, 0, 0},
    {"Zwischenauflager", 12, 2, 0.175, 0.15, 1.0, 4.0, 2.5, 2, 70, 2, 0, 0, 1.2, 0.75, 1.875, 10.714, 1.0, 0.9524, 1.0,
     1.143, X, 0, 0, 0},
    // Three- and four-sided: beta h for the height, at least 0.3 h, b/2 when
    // the wall is higher than long.
    {"DreiseitigB2", 12, 2, 0.24, 0.24, 2.0, 5.2, 2.5, 3, 70, 1, 0, 0, 1.2, 0.7890, 1.9726, 8.219, 1.0, 1.0, 0.8333,
     1.0, X, 0, 0, 0},
    {"DreiseitigKurz", 12, 2, 0.24, 0.24, 0.5, 4.0, 2.5, 3, 70, 1, 0, 0, 1.2, 0.3, 0.75, 3.125, 1.0, 1.0, 1.0, 1.2, X, 0, 0, 0},
    {"Vierseitig", 12, 2, 0.115, 0.115, 2.5, 3.0, 2.5, 4, 70, 1, 0, 0, 1.2, 0.48, 1.2, 10.435, 1.0, 0.9710, 1.0, 1.165,
     X, 0, 0, 0},
    {"VierseitigHoeherAlsLang", 12, 2, 0.24, 0.24, 2.0, 3.0, 2.5, 4, 70, 1, 0, 0, 1.2, 0.4, 1.0, 4.167, 1.0, 1.0, 1.0,
     1.2, X, 0, 0, 0},
    // The checks that fail: too slender, too small a section.
    {"Schlank", 12, 2, 0.10, 0.05, 1.0, 5.2, 2.75, 2, 70, 1, 0, 0, 1.2, 1.0, 2.75, 27.5, 0.8, 0.0, 0.8333, 0.0, 0.7,
     0, 0, 1},
    {"KleineFlaeche", 12, 2, 0.175, 0.175, 0.2, 4.0, 2.5, 2, 70, 1, 0, 0, 1.2, 0.75, 1.875, 10.714, 0.0, 0.9524, 1.0,
     0.0, 2.0, 0, 1, 0},
    // Warnings on the clear height.
    {"Warnung275", 12, 2, 0.175, 0.175, 1.0, 4.0, 2.8, 2, 70, 1, 0, 0, 1.2, X, X, X, X, X, X, X, X, 1, 0, 0},
    {"Warnung12d", 12, 2, 0.24, 0.24, 1.0, 4.0, 3.0, 2, 70, 2, 0, 0, 1.2, X, X, X, X, X, X, X, X, 2, 0, 0},
    {"Warnung350", 12, 2, 0.30, 0.30, 4.0, 4.0, 3.6, 3, 70, 1, 0, 0, 1.2, X, X, X, X, X, X, X, X, 3, 0, 0},
    // Basic stresses of the stronger mortars.
    {"Sig0IIIa36", 36, 5, 0.24, 0.24, 1.0, 4.0, 2.5, 2, 70, 1, 0, 0, 4.0, X, X, X, X, X, X, X, X, 0, 0, 0},
    {"Sig0III60", 60, 4, 0.24, 0.24, 1.0, 4.0, 2.5, 2, 70, 1, 0, 0, 4.5, X, X, X, X, X, X, X, X, 0, 0, 0},
    {"Sig0IIIa4", 4, 5, 0.24, 0.24, 1.0, 4.0, 2.5, 2, 70, 1, 0, 0, 0.9, X, X, X, X, X, X, X, X, 0, 0, 0},
};

class MauerwerkT1Rechnung : public ::testing::TestWithParam<Fall> {};

TEST_P(MauerwerkT1Rechnung, WieVonHand) {
  const Fall& f = GetParam();
  auto& z = MAUERWERK_T1_ZUSTAND;
  z = {};
  z.sf = f.sf, z.mg = f.mg, z.d = f.d, z.a = f.a, z.b = f.b, z.l = f.l, z.h = f.h;
  z.halterung = f.halterung, z.N = f.N, z.wandart = f.wandart, z.M = f.M, z.V = f.V;
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_RECHNEN(), 0);
  auto nah = [](double ist, double soll, const char* was) {
    if (!std::isnan(soll)) {
      EXPECT_NEAR(ist, soll, 5e-4) << was;
    }
  };
  nah(z.sig0, f.sig0, "sigma_0");
  nah(z.beta, f.beta, "beta");
  nah(z.hk, f.hk, "h_k");
  nah(z.lambda, f.lambda, "lambda");
  nah(z.k1, f.k1, "k1");
  nah(z.k2, f.k2, "k2");
  nah(z.k3, f.k3, "k3");
  nah(z.zulsigma, f.zul, "zul sigma");
  nah(z.sigma, f.sigma, "sigma");
  EXPECT_EQ(z.warnung, f.warnung);
  EXPECT_EQ(z.flaeche_klein, f.flaeche);
  EXPECT_EQ(z.schlank, f.schlank);
}

INSTANTIATE_TEST_SUITE_P(Faelle, MauerwerkT1Rechnung, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// In-plane moment and shear: the gaping joint of the defaults under M 14,
// V 10, and shear without a moment over the whole length.
TEST(MauerwerkT1Scheibe, KlaffendeFugeUndSchub) {
  auto& z = MAUERWERK_T1_ZUSTAND;
  z = {};
  z.M = 14.0;
  z.V = 10.0;
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_RECHNEN(), 0);
  EXPECT_NEAR(z.c, 0.9, 1e-9);
  EXPECT_NEAR(z.sig_rechts, 0.648, 5e-4);
  EXPECT_NEAR(z.sig_links, 0.0, 1e-12);
  EXPECT_NEAR(z.sigdm, 0.324, 5e-4);
  EXPECT_NEAR(z.E, 3600.0, 1e-9);
  EXPECT_NEAR(1000 * z.epsr, 0.020, 5e-4);
  EXPECT_NEAR(1000 * z.zulepsr, 0.100, 1e-12);
  EXPECT_NEAR(z.alfa, 1.5, 1e-12);
  EXPECT_NEAR(z.tau, 0.0694, 5e-4);
  EXPECT_NEAR(z.zultau, 0.105, 5e-4);

  z = {};
  z.V = 10.0;
  z.h = 1.5;
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_RECHNEN(), 0);
  EXPECT_NEAR(z.c, 1.0, 1e-12);
  EXPECT_NEAR(z.alfa, 1.25, 1e-12);
  EXPECT_NEAR(z.tau, 1.25 * 10.0 / (1.0 * 0.24) / 1000.0, 1e-12);
  EXPECT_NEAR(z.epsr, 0.0, 1e-12);
}

class MauerwerkT1 : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    ST_MODUL = {};
    ST_MAUERWERK_DIN1053_T1_VORBELEGEN();
    kmodul::mauerwerk_zuruecksetzen();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 107;
  }
  static std::vector<double> satz() {
    I8 start = 0, ld = 0, m = 0, n = 0;
    EXPECT_EQ(DATFIND(start, 107, 0, 0, 0, ld, m, n), 0);
    double a[100] = {};
    I8 i1 = 0, i2 = 0, l = 100;
    EXPECT_EQ(RDATLES(start, i1, i2, l, m, n, a), 0);
    return std::vector<double>(a, a + m);
  }
  static std::vector<std::string> zeilen_der_datei(const char* name) {
    std::ifstream f(projektordner / name, std::ios::binary);
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) z.push_back(s);
    return z;
  }
  // The texts of the result object, top down.
  static std::vector<std::string> ergebnis() {
    std::vector<std::string> t;
    for (auto r : objekt(9999)) t.push_back(text(r));
    return t;
  }
  static bool hat(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v)
      if (x == s) return true;
    return false;
  }
};

dtest::Antwort T(const char* s) { return dtest::text(s); }

// A whole position typed in: an intermediate support asks neither support
// depth nor span, a moment beyond a third of the length is asked again,
// the record holds the 14 values in their order and reads back.
TEST_F(MauerwerkT1, FormularSatzUndRueckweg) {
  dtest::antworten = {T("W1"), T("6"),   T("3"),  T("3"),  T("2"),  T("2"),
                      T("0.3"), T("3.0"), T("1.5"), T("2"), T("80"), T("45"),
                      T("24"),  T("12")};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_EINGABE(), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_TRUE(gezeigt(kbase::L1("Klaffende Fuge über die Mitte")));
  EXPECT_TRUE(gezeigt("Klaffende Fuge"));
  EXPECT_EQ(satz(), (std::vector<double>{20, 3, 0.3, 0.24, 1.5, 5.2, 3.0, 3, 80, 2, 24, 12, 1, 3}));
  EXPECT_EQ(objekttext(2), "SF 20");
  EXPECT_EQ(objekttext(3), "MG IIa");
  EXPECT_EQ(objekttext(4), "Vollstein_ohne_Griff\xf6""ffnungen");
  EXPECT_EQ(objekttext(6), "Zwischenauflager");
  EXPECT_TRUE(objekt(10).empty());
  EXPECT_TRUE(objekt(1010).empty());
  EXPECT_EQ(objekttext(14), "24.000");

  auto& z = MAUERWERK_T1_ZUSTAND;
  z = {};
  I8 schritt = 0;
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_LESEN(schritt), 0);
  EXPECT_EQ(schritt, 2);
  EXPECT_EQ(z.sf, 20);
  EXPECT_EQ(z.mg, 3);
  EXPECT_EQ(z.halterung, 3);
  EXPECT_EQ(z.wandart, 2);
  EXPECT_EQ(z.steinart, 3);
  EXPECT_EQ(z.stossfugen, 1);
  EXPECT_DOUBLE_EQ(z.N, 80.0);
  EXPECT_DOUBLE_EQ(z.V, 12.0);
}

// The result block and the protocol of a wall with a gaping joint and shear.
TEST_F(MauerwerkT1, ErgebnisblockUndProtokoll) {
  dtest::antworten = {T("1"),    T("5"),   T("2"),   T("2"),    T("2"),  T("1"),  T("0.24"), T("2.5"),
                      T("1.0"),  T("0.24"), T("5.2"), T("1"),  T("70"), T("14"), T("10")};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_EINGABE(), 0);
  const auto e = ergebnis();
  EXPECT_TRUE(hat(e, "Mauwerk nach DIN1053 T1, vereinfachtes Verfahren, Knicken"));
  EXPECT_TRUE(hat(e, "Mauwerk nach DIN1053 T1, Scheibennachweis"));
  EXPECT_TRUE(hat(e, std::string(80, '-')));
  EXPECT_TRUE(hat(e, kbase::L1("Knicklängenbeiwert / Knicklänge(m)") + std::string(15, ' ') + "     0.900" +
                         std::string(11, ' ') + "     2.250"));
  EXPECT_TRUE(hat(e, kbase::L1("vorh. Randspannungen links/rechts (MN/m²)") + std::string(8, ' ') + "     0.648" +
                         std::string(11, ' ') + "     0.000"));
  EXPECT_TRUE(hat(e, "Beiwert alfa" + std::string(58, ' ') + "     1.500"));
  EXPECT_TRUE(hat(e, kbase::L1("vorh./zul. Schubspannungen (MN/m²)") + std::string(15, ' ') + "     0.069" +
                         std::string(11, ' ') + "     0.105"));
  EXPECT_TRUE(hat(e, "vorh./zul. Randdehnung (o/oo)" + std::string(20, ' ') + "     0.020" + std::string(11, ' ') +
                         "     0.100"));

  const auto p = zeilen_der_datei("DIN1053-1.erg");
  ASSERT_EQ(p.size(), 23u);
  EXPECT_EQ(p[0], " WinKALMO Mauerwerk nach DIN1053 T1");
  EXPECT_EQ(p[1], " " + std::string(79, '-'));
  EXPECT_EQ(p[2], "        PROTOKOLL DER EINGABEWERTE");
  EXPECT_EQ(p[3], std::string(9, ' ') + "Steinfestigkeitsklasse" + std::string(26, ' ') + std::string(13, ' ') + "12");
  EXPECT_EQ(p[5], std::string(9, ' ') + "Wanddicke" + std::string(39, ' ') + "          0.240  m");
  EXPECT_EQ(p[11], std::string(9, ' ') + "Normalkraft" + std::string(37, ' ') + "         70.000  kN");
  EXPECT_EQ(p[12], "        PROTOKOLL DER ERGEBNISWERTE");
  EXPECT_EQ(p[13], std::string(9, ' ') + "Grundwert d. Zul. Druckspannung" + std::string(17, ' ') +
                       "          1.200  MN/m\xb2");
  EXPECT_EQ(p[22], std::string(9, ' ') + "zul. Spannung" + std::string(35, ' ') + "          1.000  MN/m\xb2");
}

// The warnings reach the drawing and the protocol in their own spellings.
TEST_F(MauerwerkT1, WarnungenInZeichnungUndProtokoll) {
  auto& z = MAUERWERK_T1_ZUSTAND;
  z.d = 0.175;
  z.h = 2.7;
  dtest::antworten = {T("1"),   T("5"),   T("2"),  T("2"),    T("2"), T("1"), T("0.1"), T("2.75"),
                      T("0.3"), T("0.05"), T("5.2"), T("1"), T("70"), T("0"),  T("0")};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_EINGABE(), 0);
  const auto e = ergebnis();
  EXPECT_TRUE(hat(e, "Achtung: Flaeche < 0.04 m\xb2 ist unzulaessig."));
  EXPECT_TRUE(hat(e, "Achtung: Schlankheit > 25 ist unzulaessig."));
  EXPECT_TRUE(hat(e, kbase::L1("vorh./zul. Druckspannung (MN/m²)") + std::string(17, ' ') + "     2.333" +
                         std::string(11, ' ') + "     0.000"));
  const auto p = zeilen_der_datei("DIN1053-1.erg");
  ASSERT_EQ(p.size(), 25u);
  EXPECT_EQ(p[12], "        Achtung: Flaeche < 0.04 m\xb2 ist unzulaessig.");
  EXPECT_EQ(p[13], "        Achtung: Schlankheit > 25 ist unzulaessig.");
}

// Editing the stored position: a thinner wall asks again the height and the
// support depth it leaves outside their limits; the record is replaced in
// its row, the result drawn anew, the protocol rewritten.
TEST_F(MauerwerkT1, AendernErsetztSatzUndFragtAbhaengigeNeu) {
  dtest::antworten = {T("W1"),  T("5"),   T("2"),   T("2"), T("2"),  T("1"), T("0.3"), T("3.0"),
                      T("1.0"), T("0.3"), T("5.2"), T("1"), T("70"), T("0"), T("0")};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_EINGABE(), 0);
  I8 start = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(start, 107, 0, 0, 0, ld, m, n), 0);
  const I8 zeile = start;
  const auto dicke = objekt(7);
  ASSERT_EQ(dicke.size(), 1u);
  dtest::antworten = {dtest::position(9.0, 23.0, dicke.front()), T("0.2"), T("2.5"), T("0.15"), dtest::abbruch()};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1(), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  start = 0;
  ASSERT_EQ(DATFIND(start, 107, 0, 0, 0, ld, m, n), 0);
  EXPECT_EQ(start, zeile);
  EXPECT_EQ(satz(), (std::vector<double>{12, 2, 0.2, 0.15, 1.0, 5.2, 2.5, 2, 70, 1, 0, 0, 1, 2}));
  EXPECT_EQ(objekttext(8), "2.500");
  EXPECT_EQ(objekttext(10), "0.150");
  EXPECT_TRUE(hat(ergebnis(), "Mauwerk nach DIN1053 T1, vereinfachtes Verfahren, Knicken"));
  const auto p = zeilen_der_datei("DIN1053-1.erg");
  ASSERT_GT(p.size(), 5u);
  EXPECT_EQ(p[5], std::string(9, ' ') + kbase::pad("Wanddicke", 48) + "          0.200  m");
}

// The sketch: its scale, set by the height for a tall wall and by the
// widths for a long one, and the slabs ending at the wall of an end support
// (the upper slab resting on the support depth a) or running through an
// intermediate support; checked by the edges' coordinates.
struct SkizzenFall {
  const char* name;
  std::vector<const char*> eingabe;
  bool ende;
  double d, a, b, h, nenner;
};

const SkizzenFall kSkizzen[] = {
    // d 0.3, h 2.5, b 1.0, a 0.2: 1.5 h / 4.5 = 0.833 > (d + b + 3) / 7 = 0.614.
    {"EndauflagerHoch",
     {"W1", "5", "2", "2", "2", "1", "0.3", "2.5", "1.0", "0.2", "5.2", "1", "70", "0", "0"},
     true, 0.3, 0.2, 1.0, 2.5, 100.0 * 1.5 * 2.5 / 4.5},
    // d 0.24, h 2.5, b 4.0: (d + b + 3) / 7 = 1.034 > 0.833.
    {"ZwischenauflagerLang",
     {"W2", "5", "2", "2", "2", "2", "0.24", "2.5", "4.0", "1", "70", "0", "0"},
     false, 0.24, 0.0, 4.0, 2.5, 100.0 * 7.24 / 7.0},
};

void PrintTo(const SkizzenFall& f, std::ostream* o) { *o << f.name; }

class MauerwerkT1Skizze : public MauerwerkT1, public ::testing::WithParamInterface<SkizzenFall> {};

TEST_P(MauerwerkT1Skizze, MassstabUndAuflager) {
  const SkizzenFall& f = GetParam();
  for (const char* e : f.eingabe) dtest::antworten.push_back(T(e));
  ASSERT_EQ(ST_MAUERWERK_DIN1053_T1_EINGABE(), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  std::int64_t m = 0;
  const std::vector<Strecke> kanten = strecken(kdb::TYP_KANTE, 9999, 107, m);
  ASSERT_GE(m, 2);
  EXPECT_NEAR(PLAN_MASSSTAEBE.nenner[std::size_t(m)], f.nenner, 1e-9);
  auto da = [&](const Strecke& s) { return std::count(kanten.begin(), kanten.end(), strecke(s[0], s[1], s[2], s[3])); };
  // Two form rows of 0.3 on the sheet: g = 0.6 D / 100.
  const double g = 0.6 * f.nenner / 100.0, d = f.d, h = f.h, R = 2 * g + d, X = 3 * g + d;
  // The section and the elevation, the slab lines right of the wall and
  // along the elevation.
  for (const Strecke& s : std::vector<Strecke>{{g, 0, g + d, 0},
                                               {g + d, 0, g + d, h},
                                               {g + d, h, g, h},
                                               {g, h, g, 0},
                                               {g + d, 0, R, 0},
                                               {g + d, h, R, h},
                                               {X, 0, X + f.b, 0},
                                               {X + f.b, h, X, h},
                                               {X, -0.18, X + f.b, -0.18},
                                               {X, h + 0.18, X + f.b, h + 0.18}})
    EXPECT_EQ(da(s), 1) << ::testing::PrintToString(s);
  const double oben = g + d - f.a;  // the upper slab's end on the support depth
  const std::vector<Strecke> endauflager = {
      {g, -0.18, R, -0.18}, {g, -0.18, g, 0}, {oben, h + 0.18, R, h + 0.18}, {oben, h, oben, h + 0.18}};
  const std::vector<Strecke> zwischenauflager = {
      {0, -0.18, R, -0.18}, {0, 0, g, 0}, {0, h + 0.18, R, h + 0.18}, {0, h, g, h}};
  for (const Strecke& s : endauflager) EXPECT_EQ(da(s), f.ende ? 1 : 0) << ::testing::PrintToString(s);
  for (const Strecke& s : zwischenauflager) EXPECT_EQ(da(s), f.ende ? 0 : 1) << ::testing::PrintToString(s);
}

INSTANTIATE_TEST_SUITE_P(Faelle, MauerwerkT1Skizze, ::testing::ValuesIn(kSkizzen),
                         [](const auto& i) { return std::string(i.param.name); });

// A plan holding no wall is refused.
TEST_F(MauerwerkT1, KeineDaten) {
  I8 schritt = 0;
  EXPECT_EQ(ST_MAUERWERK_DIN1053_T1_LESEN(schritt), 1);
  EXPECT_EQ(schritt, 2);
  EXPECT_TRUE(gezeigt(kbase::L1("Keine Daten für Mauerwerk T1 vorhanden")));
  EXPECT_EQ(ST_MAUERWERK_DIN1053_T1(), 1);
}

}  // namespace
