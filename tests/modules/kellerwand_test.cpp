// The basement wall module after DIN 1053-100: the eight methods against
// values worked out by hand (fixed-end forces of the triangular earth
// pressure in closed form), the automatic degrees of fixity, the warnings,
// the form and the protocol.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/drawdb/dataelem.h"
#include "modules/kellerwand.h"
#include "modules/modulrahmen.h"
#include "tests/modules/modultest.h"

namespace kellerwandtest {

using Z = KELLERWAND_t;

// A case is a pair of functions run around the calculation: eingabe changes only what differs from
// the presets, and pruefen reads the result as const, so a check cannot alter the state for the
// checks after it.
struct Fall {
  const char* name;
  std::function<void(Z&)> eingabe;
  std::function<void(const Z&)> pruefen;
};

const Fall kFaelle[] = {
    {"method 1, defaults",
     [](Z&) {},
     [](const Z& z) {
       // e_k = (q + gamma_e s) k_ah, e_d = (1.35 gamma_e s + 1.5 q) k_ah with
       // s = 1.125 (l/2) and 2.25 (foot).
       EXPECT_NEAR(z.ek[1], 8.783, 5e-4);
       // With gamma_e 19, q 5 and k_ah 0.333 this is (1.35 * 19 * 1.125 + 1.5 * 5) * 0.333 =
       // 12.107.
       EXPECT_NEAR(z.ed[1], 12.107, 5e-4);
       EXPECT_NEAR(z.ek[3], 15.901, 5e-4);
       EXPECT_NEAR(z.ed[3], 21.716, 5e-4);
       // The first index is 1 for the largest and 0 for the smallest force, the second 0 at the
       // head and 1 at l/2. The wall above l/2 weighs 14 * 0.3 * (2.5 - 1.125) = 5.775, which adds
       // 1.35 * 5.775 = 7.796 to the largest force but only 5.775 to the smallest.
       EXPECT_NEAR(z.ned[1][0], 157.65, 1e-9);
       EXPECT_NEAR(z.ned[1][1], 165.44625, 1e-9);
       EXPECT_NEAR(z.ned[0][0], 39.0, 1e-9);
       EXPECT_NEAR(z.ned[0][1], 44.775, 1e-9);
       // f_d 2.0967 MN/m² times t / 3 = 0.1 m gives 209.67 kN per metre.
       EXPECT_NEAR(z.nrd, 209.6667, 1e-4);
       EXPECT_NEAR(z.nlim_kopf, 40.0, 1e-9);  // table, t 0.3, h_e 2.25
       // gamma_e h h_e² / (20 t) = 19 * 2.5 * 2.25² / (20 * 0.3) = 40.078, just above the table
       // value at the head.
       EXPECT_NEAR(z.nlim_mitte, 40.078125, 1e-9);
       EXPECT_DOUBLE_EQ(z.reduktion, 1.0);
     }},
    {"method 2, b <= h",
     [](Z& z) {
       z.verfahren = 2;
       z.b = 2.5;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.reduktion, 0.5);
       EXPECT_NEAR(z.nlim_kopf, 20.0, 1e-9);
     }},
    {"method 4, never below 0.5",
     [](Z& z) {
       z.verfahren = 4;
       z.b = 2.5;
     },
     [](const Z& z) { EXPECT_DOUBLE_EQ(z.reduktion, 0.5); }},
    {"method 4, b = 2h",
     [](Z& z) {
       z.verfahren = 4;
       z.b = 5.0;
     },
     [](const Z& z) { EXPECT_NEAR(z.reduktion, 1.0 - 1.0 / 17.0, 1e-12); }},
    {"method 5",
     [](Z& z) { z.verfahren = 5; },
     [](const Z& z) {
       EXPECT_NEAR(z.med, 21.28, 0.005);
       EXPECT_NEAR(z.ved, 22.70, 0.005);
       // With d1 0.03 this is 21.28 / (0.9 * 0.27) / 43.5 = 2.013.
       EXPECT_NEAR(z.as_erf, 2.013, 5e-4);  // m / (0.9 (t - d1)) / 43.5
     }},
    {"method 6, solid stones",
     [](Z& z) {
       z.verfahren = 6;
       z.steinart = 3;
     },
     [](const Z& z) {
       EXPECT_NEAR(z.h_ed, z.med / 0.15, 1e-9);
       EXPECT_NEAR(z.fd_bogen, 0.8 * z.fd, 1e-12);
     }},
    {"method 7",
     [](Z& z) { z.verfahren = 7; },
     [](const Z& z) {
       // sigma = 6 m / t² / 1000; sigma_d = (39 + 14 * 2.0 * 0.3) / 0.3 / 1000.
       EXPECT_NEAR(z.sigma_biege, 6.0 * z.med / 0.09 / 1000.0, 1e-9);
       EXPECT_NEAR(z.sigma_d, 0.1580, 1e-9);
     }},
    {"method 8, q 0, h_e = h",
     [](Z& z) {
       z.verfahren = 8;
       z.q = 0.0;
       z.he = 2.5;
     },
     [](const Z& z) {
       // p = 19 * 2.5 * 0.333: fixed-end moments -p l²/20 and -p l²/30
       // (hogging), shears 7 p l/20 and 3 p l/20; simply supported p l/6
       // and p l/3, the mid moment (l/2) A_foot - l²/8 e(l/2) - (p - e(l/2)) l²/12.
       EXPECT_NEAR(z.ek[3], 15.8175, 1e-9);
       // Index 0 holds the unfactored values: -15.8175 * 2.5² / 20 = -4.943, while a factor of
       // 1.35 would give -6.673.
       EXPECT_NEAR(z.m_ein_fuss[0], -4.943, 5e-4);
       EXPECT_NEAR(z.m_ein_kopf[0], -3.295, 5e-4);
       EXPECT_NEAR(z.v_ein_fuss[0], 13.840, 5e-4);
       EXPECT_NEAR(z.v_ein_kopf[0], 5.932, 5e-4);
       EXPECT_NEAR(z.a_kopf[0], 6.591, 5e-4);
       EXPECT_NEAR(z.a_fuss[0], 13.181, 5e-4);
       // 1.25 * 13.181 - 0.78125 * 7.909 - 7.909 * 6.25 / 12 = 16.477 - 6.179 - 4.119 = 6.179,
       // which is also p l²/16.
       EXPECT_NEAR(z.m_feld[0], 6.179, 5e-4);
     }},
    {"method 8, two segments",
     [](Z& z) {
       z.verfahren = 8;
       z.q = 0.0;
       z.he = 2.0;
     },
     [](const Z& z) {
       // The load ends a = 2.0 above the foot of the span l = 2.5, with p = 19 * 2.0 * 0.333 =
       // 12.654. The foot moment is p a² (10 l² - 10 a l + 3 a²) / (60 l²) = 3.307 and the head
       // moment p a³ (5 l - 3 a) / (60 l²) = 1.755, both hogging. With a = l they become p l²/20
       // and p l²/30 of the case above.
       EXPECT_NEAR(z.m_ein_fuss[0], -3.307, 5e-4);
       EXPECT_NEAR(z.m_ein_kopf[0], -1.755, 5e-4);
     }},
    {"method 8, fixity reduced down to 0",
     [](Z& z) {
       z.verfahren = 8;
       z.n_ekg = 1.0;
       z.n_ekq = 0.0;
     },
     [](const Z& z) {
       EXPECT_EQ(z.grad_min, 0.0);
       EXPECT_EQ(z.grad_max, 0.0);
       // The count pins the step of the reduction as well as its end; a coarser step could still
       // reach 0 and would fail only here.
       EXPECT_EQ(z.durchlaeufe, 201);
     }},
    {"method 8, fixity given",
     [](Z& z) {
       z.verfahren = 8;
       z.n_ekg = 1.0;
       // A given 0 counts as a degree of fixity and not as a request for the automatic search,
       // hence the single pass below.
       z.f_min = 0.0;
       z.f_max = 0.5;
     },
     [](const Z& z) {
       EXPECT_EQ(z.grad_min, 0.0);
       EXPECT_EQ(z.grad_max, 0.5);
       EXPECT_EQ(z.durchlaeufe, 1);
     }},
    {"accidental situation",
     [](Z& z) { z.situation = 1; },
     [](const Z& z) {
       // All partial factors on the earth pressure and the live load are 1 here, so design and
       // characteristic values coincide.
       for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(z.ek[i], z.ed[i]);
       EXPECT_DOUBLE_EQ(z.ned[1][2], z.nk[1][2]);
     }},
};

class Kellerwand : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    // The module state is global, so it is reset here to keep one test's input out of the next.
    ST_MODUL = {};
    ST_KELLERWAND_VORBELEGEN();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 122;
  }
  static std::vector<std::string> texte(std::int64_t o) {
    std::vector<std::string> t;
    for (auto r : objekt(o, 122)) t.push_back(text(r));
    return t;
  }
  // Finds part of a text, so a warning may stand inside a longer line. The search string is
  // converted with L1 first because the umlauts in the plan's texts are single bytes.
  static bool hat(const std::vector<std::string>& t, const std::string& teil) {
    for (const auto& s : t)
      if (s.find(kbase::L1(teil)) != std::string::npos) return true;
    return false;
  }
  // Calculation and drawing of the current input; the result texts.
  std::vector<std::string> ausgabe() {
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this function
    // returns the texts.
    EXPECT_EQ(ST_KELLERWAND_RECHNEN(), 0);
    ST_MODUL.aendern = 1;  // each run replaces the sketch scale
    std::int64_t g = 122;
    GRPBEG(g);
    // The results lie in object 9999. It is emptied before each run, so a warning of the previous
    // case cannot be taken for one of this case.
    OBJLOE(122, 9999);
    EXPECT_EQ(ST_KELLERWAND_AUSGABE(), 0);
    GRPEND();
    return texte(9999);
  }
};

TEST_F(Kellerwand, CalculationAgainstHandValues) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    // The presets are loaded again for each case, because the cases share one global state and set
    // only their differences.
    ST_KELLERWAND_VORBELEGEN();
    f.eingabe(KELLERWAND_ZUSTAND);
    EXPECT_EQ(ST_KELLERWAND_RECHNEN(), 0);
    f.pruefen(KELLERWAND_ZUSTAND);
  }
}

TEST_F(Kellerwand, Warnings) {
  struct W {
    const char* name;
    std::function<void(Z&)> eingabe;
    // Texts that must appear and texts that must not; a warning in neither list is not checked.
    std::vector<const char*> ja, nein;
  };
  const char* kNicht = "ACHTUNG: Nachweis nicht erfüllt !";
  const char* kErde = "ACHTUNG: Höhe der Erdanschüttung muss <= lichte Wandhöhe sein !";
  const char* kHoehe = "ACHTUNG: Lichte Wandhöhe muss <= 2.60 m sein !";
  const char* kFuge = "ACHTUNG: Die Stoßfuge muss vermörtelt sein !";
  const W faelle[] = {
      // n,lim,d 40 > 39 at the head only: the minimum check needs both.
      {"method 1, defaults", [](Z&) {}, {}, {kNicht, kErde, kHoehe}},
      // Max n,Ed 213.4 > 209.7 at l/2 only (head 205.65).
      {"method 1, n,Ekq 102", [](Z& z) { z.n_ekq = 102.0; }, {kNicht}, {}},
      {"method 3, n,Ekq 102", [](Z& z) {
         z.verfahren = 3;
         z.n_ekq = 102.0;
       }, {kNicht}, {}},
      {"method 1, earth above the wall", [](Z& z) { z.he = 2.7; }, {kErde}, {kHoehe}},
      {"method 1, wall above 2.6 m", [](Z& z) {
         // Earth and wall are both 2.7, so the earth limit is just met by equality and only the
         // height limit of 2.60 is broken.
         z.he = 2.7;
         z.h = 2.7;
       }, {kHoehe}, {kErde}},
      {"method 3, no limits", [](Z& z) {
         // The same geometry as in the case before, but method 3 applies neither limit.
         z.verfahren = 3;
         z.he = 2.7;
         z.h = 2.7;
       }, {}, {kHoehe, kErde}},
      {"method 2, unmortared", [](Z& z) {
         z.verfahren = 2;
         z.fuge = 0;
       }, {kFuge}, {}},
      {"method 8, unmortared", [](Z& z) {
         z.verfahren = 8;
         z.fuge = 0;
       }, {}, {kFuge}},
      {"method 8, gaping joint at given fixity", [](Z& z) {
         z.verfahren = 8;
         z.n_ekg = 1.0;
         z.n_ekq = 0.0;
         // Both degrees are given, so no automatic reduction can relieve the wall, and the small
         // normal force of 1.0 cannot keep the joint closed.
         z.f_min = z.f_max = 1.0;
       }, {"ACHTUNG: Fuge klafft über die Mitte im GZG !", "ACHTUNG: Zul. Normalkraft N,Rd ist überschritten !"}, {}},
  };
  for (const W& w : faelle) {
    SCOPED_TRACE(w.name);
    ST_KELLERWAND_VORBELEGEN();
    w.eingabe(KELLERWAND_ZUSTAND);
    const auto t = ausgabe();
    for (const char* j : w.ja) EXPECT_TRUE(hat(t, j)) << j;
    for (const char* n : w.nein) EXPECT_FALSE(hat(t, n)) << n;
  }
}

TEST_F(Kellerwand, AThickWallGetsItsSketchAndTheProtocolIsWritten) {
  // t 0.7 asks for the sketch scale 1:100, the plan's own.
  std::deque<dtest::Antwort> a;
  // Ten typed answers and fifteen times Enter. Choices are typed as list positions, not as stored
  // values: "5" ends up as 12 at the start of the record.
  for (const char* w : {"K1", "5", "2", "1", "2", "2", "1", "1", "1", "0.7"}) a.push_back(dtest::text(w));
  for (int k = 0; k < 15; ++k) a.push_back(dtest::text("\n"));
  dtest::antworten = a;
  ST_MODUL.aendern = 0;
  kmodul::kellerwand_modul().layout();
  ASSERT_EQ(kmodul::modul_hauptteil(kmodul::kellerwand_modul()), 0);
  // An empty queue shows that the form asked exactly as many fields as were answered; a field
  // dropped from the form would leave answers behind.
  EXPECT_TRUE(dtest::antworten.empty());
  EXPECT_EQ(objekttext(8, 122), "1-achsig vertikal vereinfacht");
  EXPECT_EQ(objekttext(10, 122), "0.700");
  bool skizze = false;
  // The sketch scale is entered as 100.1, and the narrow tolerance keeps a plain 100 from passing
  // for it.
  for (double d : PLAN_MASSSTAEBE.nenner) skizze = skizze || std::fabs(d - 100.1) < 1e-9;
  EXPECT_TRUE(skizze);
  int schraffuren = 0;
  // Only hatchings of the result object 9999 count, that is, those of the sketch.
  for (auto z : zeilen(kdb::TYP_SCHRAFFUR)) schraffuren += E_FELD.I(z, 12) == 9999;
  EXPECT_EQ(schraffuren, 1);
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(start, 122, 0, 0, 0, ld, m, n), 0);
  double r[100] = {};
  std::int64_t i1 = 0, i2 = 0, l = 100;
  ASSERT_EQ(RDATLES(start, i1, i2, l, m, n, r), 0);
  EXPECT_EQ(m, 26);
  EXPECT_EQ((std::vector<double>(r, r + 11)), (std::vector<double>{12, 2, 1, 2, 1, 0, 0, 1, 3.75, 2.5, 0.7}));
  EXPECT_EQ(r[14], 0.5);
  EXPECT_EQ(r[25], 0.0);

  // Read as binary, a carriage return would stay in the line and fail the exact comparisons below.
  std::ifstream f(projektordner / "DIN1053-100.erg", std::ios::binary);
  std::vector<std::string> p;
  for (std::string s; std::getline(f, s);) p.push_back(s);
  // ASSERT, because the lines are indexed up to p[10] afterwards.
  ASSERT_EQ(p.size(), 11u);
  EXPECT_EQ(p[1], "         WinKALMO - Kellerwand auf Erddruck");
  std::string fd = "         Design-Druckfestigkeit";
  // The label is padded to column 56 and the value right-aligned in the next 15 columns; \xb2 is
  // the single-byte ².
  fd.resize(56, ' ');
  EXPECT_EQ(p[10], fd + "          2.097  MN/m\xb2");
}

}  // namespace kellerwandtest
