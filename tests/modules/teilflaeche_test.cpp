// Partial-area pressure after DIN 1053-100: the calculation against values
// worked out by hand, the sill fields of the form and the result lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "modules/modulrahmen.h"
#include "modules/teilflaeche.h"
#include "tests/modules/modultest.h"

namespace teilflaechentest {

using Z = TEILFLAECHEN_t;

// Tests the partial-area module in three ways: the calculation alone on changed presets, the form
// with a queue of typed answers, and the sketch by the coordinates of its lines. Input and results
// share one global state, TEILFLAECHEN_ZUSTAND, so a test presets it, changes single values,
// calculates and reads the results from the same place. The form and sketch tests find what was
// drawn by object number within group 120, which the fixture sets as the module's group. The
// sketch is drawn after the calculation, from the state it left.
struct Fall {
  const char* name;
  std::function<void(Z&)> eingabe;
  std::function<void(const Z&)> pruefen;
};

// An entry sets what differs from the presets, since the test presets the state again before each
// entry. The expected numbers rest on a preset loaded area of 0.2 by 0.2, a force of 100 and a
// wall thickness of 0.24.
const Fall kFaelle[] = {
    {"defaults",
     [](Z&) {},
     [](const Z& z) {
       // sigma_1 = (100 / 0.04 + 30 / 0.2) / 1000; e_min 0.15 < 3a; f_d = 0.85 * 5.0 / 1.5.
       EXPECT_NEAR(z.sigma_1, 2.65, 1e-12);
       EXPECT_DOUBLE_EQ(z.beta, 1.0);
       EXPECT_NEAR(z.fd, 2.83333, 1e-5);
       EXPECT_NEAR(z.r_1, 2.83333, 1e-5);
       EXPECT_EQ(z.lage, 0);
       EXPECT_EQ(z.pressung, 0);
     }},
    {"simplified, far from the end",
     [](Z& z) { z.a_l = 0.8; },
     [](const Z& z) { EXPECT_DOUBLE_EQ(z.beta, 1.3); }},
    {"closer method, e_min 0.8",
     [](Z& z) {
       // The closer method sets the distance to the nearer end against the loaded length: 1 + 0.1
       // * 0.8 / 0.2 = 1.4, where the simplified method gives 1.3 for the same place.
       z.a_l = 0.8;
       z.genauer = 1;
     },
     [](const Z& z) { EXPECT_NEAR(z.beta, 1.4, 1e-12); }},
    {"closer method, capped at 1.5",
     [](Z& z) {
       // The longer wall leaves 5.0 - 2.0 - 0.2 = 2.8 on the other side, so 2.0 is the smaller
       // distance. It would give 1 + 0.1 * 2.0 / 0.2 = 2.0, which the cap cuts to 1.5.
       z.l = 5.0;
       z.a_l = 2.0;
       z.genauer = 1;
     },
     [](const Z& z) { EXPECT_DOUBLE_EQ(z.beta, 1.5); }},
    {"eccentric beyond t/6",
     [](Z& z) {
       // The eccentricity 0.05 lies above 0.24 / 6 = 0.04, so the increase falls away: beta is
       // 1.0, although the same distance from the end gave 1.3 above.
       z.a_l = 0.8;
       z.e_q = 0.05;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.beta, 1.0);
       EXPECT_EQ(z.lage, 1);  // 0.05 + 0.1 > 0.12 + 0.001
     }},
    {"reinforced-concrete sill C25/30, B500",
     [](Z& z) {
       z.schwelle = 2;
       z.u = 1.0;
     },
     [](const Z& z) {
       // u_l 0.15, u_r 1.0; c = 0.5 cot 60°; m = 0.15, L_2 = 0.5 -> beta =
       // sqrt(0.2 * 0.5 / 0.04); Z_s = 0.25 F (1 - 0.2/0.5); f = 50 / 1.15.
       EXPECT_NEAR(z.l_b, 1.35, 1e-12);
       // The load could spread by 0.5 / sqrt(3) = 0.289 to each side, but the sill reaches only
       // 0.15 to the left. That side counts 0.15, the right side the full spread, together 0.639.
       EXPECT_NEAR(z.l_2, 0.2 + 0.15 + 0.5 / std::sqrt(3.0), 1e-12);
       EXPECT_NEAR(z.beta, std::sqrt(2.5), 1e-12);
       EXPECT_NEAR(z.r_1, 22.40, 0.005);
       EXPECT_NEAR(z.z_s, 15.0, 1e-9);
       // The tension forces are divided by 50 / 1.15 = 43.48: 15.0 gives 0.345, 14.815 gives 0.341
       // and 4.444 gives 0.102.
       EXPECT_NEAR(z.as_s, 0.345, 5e-4);
       EXPECT_NEAR(z.z_r, 14.815, 1e-3);
       EXPECT_NEAR(z.as_r, 0.341, 5e-4);
       EXPECT_NEAR(z.z_s2, 4.444, 1e-3);
       EXPECT_NEAR(z.as_2, 0.102, 5e-4);
       EXPECT_NEAR(z.sigma_2, 0.933, 5e-4);
       EXPECT_NEAR(z.r_2, 2.83333, 1e-5);
       EXPECT_EQ(z.pressung, 0);
       EXPECT_EQ(z.zu_kurz, 0);
     }},
    {"plain concrete sill",
     [](Z& z) {
       z.a_l = 0.8;
       z.schwelle = 3;
     },
     [](const Z& z) {
       // Plain concrete takes 1.8 and no increase, even 0.8 away from the end. The resulting 0.85
       // * 25 / 1.8 = 11.806 appears again in the result line of the form test.
       EXPECT_DOUBLE_EQ(z.gamma_s, 1.8);
       EXPECT_DOUBLE_EQ(z.beta, 1.0);
       EXPECT_NEAR(z.r_1, 0.85 * 25 / 1.8, 1e-12);
     }},
    {"masonry sill SFK 20 MG III, too short",
     [](Z& z) {
       z.schwelle = 1;
       z.u = 0.01;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.fk_s, 7.5);
       EXPECT_NEAR(z.r_1, 4.25, 1e-12);
       EXPECT_NEAR(z.l_b, 0.22, 1e-12);
       EXPECT_EQ(z.zu_kurz, 1);
       EXPECT_EQ(z.pressung, 0);
     }},
    {"pressure exceeded",
     [](Z& z) { z.f = 1000.0; },
     [](const Z& z) {
       EXPECT_NEAR(z.sigma_1, 25.15, 1e-9);
       EXPECT_EQ(z.pressung, 1);
     }},
    {"wall section below 0.04 m²",
     [](Z& z) {
       // 0.1 * 0.3 = 0.03 lies below the limit. The factor 99.99 then brings the permissible
       // pressure close to zero, so the case is reported through pressung.
       z.t = 0.1;
       z.l = 0.3;
       z.b_a = 0.1;
       z.e_q = 0;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.gamma_m, 99.99);
       EXPECT_EQ(z.pressung, 1);
     }},
    {"sill off the wall",
     [](Z& z) {
       z.schwelle = 1;
       // The loaded area ends 0.05 + 0.05 = 0.10 from the wall's middle, within half the thickness
       // of 0.12, so lage reports the sill here and not the loaded area.
       z.e_q = z.e_s = 0.05;
       z.b_a = 0.1;
     },
     [](const Z& z) { EXPECT_EQ(z.lage, 2); }},
    {"loaded area off the sill",
     [](Z& z) {
       z.schwelle = 1;
       z.e_s = -0.02;
     },
     [](const Z& z) { EXPECT_EQ(z.lage, 3); }},
};

class Teilflaeche : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    ST_MODUL = {};
    ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 120;
  }
  static std::vector<std::string> texte(std::int64_t o) {
    std::vector<std::string> t;
    for (auto r : objekt(o, 120)) t.push_back(text(r));
    return t;
  }
  static bool hat(const std::vector<std::string>& t, const std::string& teil) {
    for (const auto& s : t)
      if (s.find(kbase::L1(teil)) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Teilflaeche, CalculationAgainstHandValues) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    // The state is global: without new presets an entry would inherit the sill or the force of the
    // one before. The calculation returns 0 for unfulfilled checks too; those show in lage,
    // pressung and zu_kurz.
    ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
    f.eingabe(TEILFLAECHEN_ZUSTAND);
    EXPECT_EQ(ST_TEILFLAECHENPRESSUNG_RECHNEN(), 0);
    f.pruefen(TEILFLAECHEN_ZUSTAND);
  }
}

TEST_F(Teilflaeche, ASillOfReinforcedConcreteThenOfPlainConcrete) {
  // Name, SFK, MG, method, situation, the nine values, sill "Stahlbeton",
  // concrete, steel, the four sill values.
  std::deque<dtest::Antwort> a;
  for (const char* w : {"T1", "6", "2", "1", "1"}) a.push_back(dtest::text(w));
  // A loaded area wider than the wall (0.3 > t) is refused and asked again.
  for (const char* w : {"\n", "\n", "\n", "0.3", "0.2"}) a.push_back(dtest::text(w));
  for (int k = 0; k < 5; ++k) a.push_back(dtest::text("\n"));
  // "Stahlbeton", C25/30, B500A-S.
  for (const char* w : {"3", "4", "1"}) a.push_back(dtest::text(w));
  for (int k = 0; k < 4; ++k) a.push_back(dtest::text("\n"));
  dtest::antworten = a;
  ST_MODUL.aendern = 0;
  kmodul::teilflaeche_modul().layout();
  ASSERT_EQ(kmodul::modul_hauptteil(kmodul::teilflaeche_modul()), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_EQ(objekttext(9, 120), "0.200");
  bool abgelehnt = false;
  for (const auto& g : dtest::gezeigt()) abgelehnt = abgelehnt || g.find("zul. Grenzen  0.010  0.240") != std::string::npos;
  EXPECT_TRUE(abgelehnt);
  EXPECT_EQ(objekttext(14, 120), "Stahlbeton");
  EXPECT_FALSE(objekt(17, 120).empty());
  EXPECT_FALSE(objekt(18, 120).empty());
  EXPECT_EQ(objekttext(19, 120), "0.400");
  auto t = texte(9999);
  EXPECT_TRUE(hat(t, "Spaltzugkraft Zs,d(kN) / erf. As(cm²)"));
  EXPECT_TRUE(hat(t, "Nachweis unter der Auflagerverstärkung"));

  // "Beton": the sill fields are built anew, without the steel.
  dtest::antworten = {dtest::position(9.0, 26.0 - 21 * 0.3, objekt(14, 120).front()), dtest::text("4"),
                      dtest::text("4")};
  for (int k = 0; k < 4; ++k) dtest::antworten.push_back(dtest::text("\n"));
  dtest::antworten.push_back(dtest::abbruch());
  ASSERT_EQ(ST_TEILFLAECHENPRESSUNG(), 0);
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_EQ(objekttext(14, 120), "Beton");
  EXPECT_TRUE(objekt(18, 120).empty());
  EXPECT_TRUE(objekt(1018, 120).empty());
  EXPECT_FALSE(objekt(17, 120).empty());
  EXPECT_FALSE(objekt(1019, 120).empty());
  t = texte(9999);
  EXPECT_FALSE(hat(t, "Spaltzugkraft"));
  std::string r1 = "Zulässige / vorhandene Pressung sig,d (MN/m²)";
  r1 = kbase::L1(r1);
  // resize counts bytes, so the padding to 49 has to come after the call of kbase::L1. The two
  // numbers follow in fields of ten characters.
  r1.resize(49, ' ');
  r1 += "    11.806" + std::string(11, ' ');
  r1 += "     2.650";
  EXPECT_NE(std::find(t.begin(), t.end(), r1), t.end());

  std::ifstream f(projektordner / "DIN1053-100.erg", std::ios::binary);
  std::vector<std::string> p;
  for (std::string s; std::getline(f, s);) p.push_back(s);
  ASSERT_EQ(p.size(), 16u);
  EXPECT_EQ(p[9], std::string(9, ' ') + kbase::L1("Laenge Teilfläche") + std::string(30, ' ') + "          0.200  m");
  EXPECT_EQ(p[15].substr(9, 22), "Design-Druckfestigkeit");
}

// The sketch by coordinates: wall 4.5 long and 0.24 thick (denominator
// 100 max(6.3 / 7, 4.64 / 6) = 90, u = 0.54, y_0 = t + 2u = 1.32, y_1 = 3.32),
// loaded area 0.2 long and 0.2 wide with e_q 0.02 (in plan from y 0 to 0.2),
// masonry sill 0.5 high with 0.4 overhang, spreading 60°:
// c = 0.5 / tan 60° = 0.288675.
TEST_F(Teilflaeche, SketchLinesAndDimensionsByCoordinates) {
  const double c = 0.5 / std::sqrt(3.0), y1 = 3.32, yb = 2.82;
  struct Fall {
    const char* name;
    double a_l;
    std::vector<Strecke> masse;     // every dimension's two points
    std::vector<Strecke> ausbreitung;  // the spreading lines drawn
    std::vector<Strecke> nicht;        // lines that must not be there
  };
  // In the first case the loaded area runs from 0.54 + 0.5 = 1.04 to 1.24 and the sill, 0.4 longer
  // on each side, from 0.64 to 1.64. At a wall end the dimension of length zero is left out, the
  // sill stops with the wall and no spreading line is drawn on that side. The lines that must be
  // absent lean inward, under the loaded area.
  const Fall faelle[] = {
      {"loaded area 0.5 from the left end",
       0.5,
       // a_l, a, the rest to the right end; the sill's height and length;
       // the wall's length and thickness in plan; the loaded area's width.
       {{0.54, y1, 1.04, y1}, {1.04, y1, 1.24, y1}, {1.24, y1, 5.04, y1}, {0.64, yb, 0.64, y1},
        {0.64, yb, 1.64, yb}, {0.54, 0, 5.04, 0}, {0.54, 0, 0.54, 0.24}, {1.24, 0, 1.24, 0.2}},
       {{1.04 - c, yb, 1.04, y1}, {1.24, y1, 1.24 + c, yb}},
       {{1.04, y1, 1.04 + c, yb}, {1.24 - c, yb, 1.24, y1}}},
      {"loaded area at the left end",
       0.0,
       {{0.54, y1, 0.74, y1}, {0.74, y1, 5.04, y1}, {0.54, yb, 0.54, y1}, {0.54, yb, 1.14, yb},
        {0.54, 0, 5.04, 0}, {0.54, 0, 0.54, 0.24}, {0.74, 0, 0.74, 0.2}},
       {{0.74, y1, 0.74 + c, yb}},
       {{0.74 - c, yb, 0.74, y1}}},
      {"loaded area reaching the right end",
       4.3,
       {{0.54, y1, 4.84, y1}, {4.84, y1, 5.04, y1}, {4.44, yb, 4.44, y1}, {4.44, yb, 5.04, yb},
        {0.54, 0, 5.04, 0}, {0.54, 0, 0.54, 0.24}, {5.04, 0, 5.04, 0.2}},
       {{4.84 - c, yb, 4.84, y1}},
       {{4.84, y1, 4.84 + c, yb}}},
  };
  const PLAN_MASSSTAEBE_t massstaebe = PLAN_MASSSTAEBE;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The cases write under the same object number and group, so lines left from the case before
    // would be counted again.
    E_FELD.clear();
    P_FELD.clear();
    PLAN_MASSSTAEBE = massstaebe;
    kmodul::teilflaeche_modul().layout();
    ST_TEILFLAECHENPRESSUNG_VORBELEGEN();
    auto& z = TEILFLAECHEN_ZUSTAND;
    z.l = 4.5;
    z.a_l = f.a_l;
    z.schwelle = 1;
    ASSERT_EQ(ST_TEILFLAECHENPRESSUNG_RECHNEN(), 0);
    std::int64_t gruppe = 120;  // the form's group, begun as the module frame does
    ASSERT_EQ(GRPBEG(gruppe), 0);
    const int s = ST_TEILFLAECHENPRESSUNG_AUSGABE();
    // The group is closed before the status is asserted, because a failing ASSERT leaves the test
    // at once and would leave the group open.
    GRPEND();
    ASSERT_EQ(s, 0);
    std::int64_t m = 0;
    const std::vector<Strecke> masse = strecken(kdb::TYP_BEMASSUNG, 9999, 120, m);
    ASSERT_GE(m, 2);
    EXPECT_NEAR(PLAN_MASSSTAEBE.nenner[std::size_t(m)], 90.0, 1e-9);
    // The whole sorted list is compared, so a surplus or doubled dimension fails just as a missing
    // one does.
    std::vector<Strecke> soll;
    for (const auto& s : f.masse) soll.push_back(strecke(s[0], s[1], s[2], s[3]));
    std::sort(soll.begin(), soll.end());
    EXPECT_EQ(masse, soll);
    const std::vector<Strecke> kanten = strecken(kdb::TYP_KANTE, 9999, 120, m);
    auto anzahl = [&](const Strecke& s) {
      return std::count(kanten.begin(), kanten.end(), strecke(s[0], s[1], s[2], s[3]));
    };
    for (const auto& s : f.ausbreitung) EXPECT_EQ(anzahl(s), 1) << ::testing::PrintToString(s);
    for (const auto& s : f.nicht) EXPECT_EQ(anzahl(s), 0) << ::testing::PrintToString(s);
    // The top zone, the marks of the loaded area's ends, the sill's sides.
    const double xa = 0.54 + f.a_l, xb = xa + 0.2, xs1 = xa - std::min(0.4, f.a_l),
                 xs2 = xb + std::min(0.4, 4.5 - f.a_l - 0.2);
    for (const Strecke& s : std::vector<Strecke>{{0.54, 1.32, 0.54, y1},
                                                 {0.54, y1, 5.04, y1},
                                                 {5.04, y1, 5.04, 1.32},
                                                 {xa, y1, xa, y1 + 0.135},
                                                 {xb, y1, xb, y1 + 0.135},
                                                 {xs1, y1, xs1, yb},
                                                 {xs1, yb, xs2, yb},
                                                 {xs2, yb, xs2, y1}})
      EXPECT_EQ(anzahl(s), 1) << ::testing::PrintToString(s);
  }
}

}  // namespace teilflaechentest
