// The wall and pier module after DIN 1053-100: the calculation against
// values worked out by hand, the form in new and edit mode, the record, the
// result lines and the protocol.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/drawdb/dataelem.h"
#include "modules/mauerwerk100.h"
#include "modules/modulrahmen.h"
#include "tests/modules/modultest.h"

namespace wandtest {

using Z = MAUERWERK100_t;

struct Fall {
  const char* name;
  std::function<void(Z&)> eingabe;
  std::function<void(const Z&)> pruefen;
};

void drei(const Z::Drei& ist, std::array<double, 3> soll, double tol, const char* was) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ist[i], soll[i], tol) << was << " " << i;
}

const Fall kFaelle[] = {
    {"defaults",
     [](Z&) {},
     [](const Z& z) {
       // f_d = 0.85 * 3.7 / 1.5; h_k = 0.9 * 2.5; G = 12 * 0.24 * 2.5 = 7.2;
       // Phi_2 = 0.85 - 0.0011 * 9.375²; N,Rd = Phi * 0.24 * 1.0 * f_d.
       EXPECT_DOUBLE_EQ(z.fk, 3.7);
       EXPECT_DOUBLE_EQ(z.gamma_m, 1.5);
       EXPECT_NEAR(z.fd, 2.0967, 1e-4);
       EXPECT_NEAR(z.hk, 2.25, 1e-12);
       EXPECT_DOUBLE_EQ(z.alpha, 1.5);
       EXPECT_EQ(z.hoehe_code, 0);
       drei(z.n, {70.0, 74.86, 79.72}, 1e-9, "N");
       drei(z.phi, {1.0, 0.75332, 1.0}, 1e-5, "Phi");
       drei(z.nrd, {503.2, 379.07, 503.2}, 0.01, "NRd");
       drei(z.ek, {0, 0, 0}, 1e-12, "ek");
       drei(z.lck, {1.0, 1.0, 1.0}, 1e-12, "lck");
       drei(z.eps, {0, 0, 0}, 1e-12, "eps");
     }},
    {"top end support, span 5.2",
     [](Z& z) { z.auflager_o = 2; },
     [](const Z& z) {
       EXPECT_NEAR(z.phi[0], 1.6 - 5.2 / 6.0, 1e-9);
       EXPECT_NEAR(z.nrd[0], 369.0, 0.05);
       EXPECT_NEAR(z.hk, 2.25, 1e-12);
     }},
    {"three-sided, SFK 20 MG IIa",
     [](Z& z) {
       z.t = z.a_o = z.a_u = 0.30;
       z.b = 1.5;
       z.h_s = 2.75;
       z.halterung = 3;
       z.b_aussteifung = 2.5;
       z.sfk = 20;
       z.mg = 3;
       z.n_ed = 150.0;
     },
     [](const Z& z) {
       // h_k = 2.75 / (1 + (2.75 / 7.5)²) = 2.4241; lambda 8.080.
       EXPECT_NEAR(z.fd, 3.4, 1e-12);
       EXPECT_NEAR(z.hk, 2.42409, 1e-5);
       EXPECT_NEAR(z.hk / z.t, 8.0803, 1e-4);
       EXPECT_NEAR(z.phi[1], 0.77818, 1e-5);
       EXPECT_NEAR(z.nrd[1], 1190.6, 0.05);
     }},
    {"shear 10 kN",
     [](Z& z) { z.v_ed = 10.0; },
     [](const Z& z) {
       // M = V d/2, V (h+d)/2, V (h + d/2); l_c = 3 (b/2 - M/N).
       drei(z.m, {1.0, 13.5, 26.0}, 1e-9, "M");
       drei(z.lc, {1.0, 0.95898, 0.52158}, 1e-4, "lc");
       drei(z.fvk, {0.19667, 0.21009, 0.28777}, 1e-4, "fvk");
       drei(z.vrd, {20.978, 21.49, 16.01}, 0.01, "VRd");
       drei(z.vrd_ohne, {12.44, 13.31, 14.17}, 0.01, "VRd'");
     }},
    {"shear with wind",
     [](Z& z) {
       z.v_ed = 10.0;
       z.wind = 1;
     },
     [](const Z& z) { EXPECT_NEAR(z.vrd[0], 1.125 * 20.978, 0.01); }},
    {"characteristic moment",
     [](Z& z) { z.m_ek = 10.0; },
     [](const Z& z) {
       // E = 1100 f_k; eps = sigma_2 / E (b / l_ck - 1) in o/oo.
       EXPECT_DOUBLE_EQ(z.e_modul, 4070.0);
       drei(z.ek, {0.2, 10.0 / 53.6, 10.0 / 57.2}, 1e-9, "ek");
       drei(z.lck, {0.9, 0.94030, 0.97552}, 1e-4, "lck");
       drei(z.eps, {0.012638, 0.0070, 0.0028}, 5e-4, "eps");
     }},
    {"joint gaping past the middle",
     [](Z& z) {
       z.m_ek = 30.0;
       z.m_ed = 40.0;
     },
     [](const Z& z) {
       for (int i = 0; i < 3; ++i) EXPECT_TRUE(z.klaffend[i]) << i;
       drei(z.lck, {0, 0, 0}, 0, "lck");
       drei(z.eps, {0, 0, 0}, 0, "eps");
       drei(z.lc, {0, 0, 0}, 0, "lc");
       drei(z.sigma_m, {0, 0, 0}, 0, "sigma_m");
       drei(z.vrd, {0, 0, 0}, 0, "VRd");
     }},
    {"small pier",
     [](Z& z) {
       z.t = 0.175;
       z.b = 0.2;
     },
     [](const Z& z) {
       EXPECT_EQ(z.flaeche_klein, 1);
       EXPECT_EQ(z.k0, 0.0);
       EXPECT_DOUBLE_EQ(z.gamma_m, 99.99);
     }},
    {"pier below 0.1 m²",
     [](Z& z) { z.b = 0.3; },
     [](const Z& z) {
       EXPECT_EQ(z.flaeche_klein, 0);
       EXPECT_DOUBLE_EQ(z.k0, 1.25);
       EXPECT_DOUBLE_EQ(z.gamma_m, 1.875);
     }},
    {"cantilever with a top end support",
     [](Z& z) {
       z.halterung = 5;
       z.auflager_o = 2;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.hk, 5.0);
       EXPECT_DOUBLE_EQ(z.phi[0], 1.0);
     }},
    {"roof slab with set-back",
     [](Z& z) {
       z.auflager_o = 3;
       z.a_o = 0.15;
       z.s_o = 0.05;
     },
     [](const Z& z) {
       EXPECT_DOUBLE_EQ(z.ti[0], 0.15);
       EXPECT_NEAR(z.phi[0], 1.0 / 3.0, 1e-12);
     }},
    {"thin wall above 2.75 m",
     [](Z& z) {
       z.t = 0.175;
       z.h_s = 2.8;
     },
     [](const Z& z) { EXPECT_EQ(z.hoehe_code, 1); }},
    {"end support above 12 t",
     [](Z& z) {
       z.auflager_u = 2;
       z.h_s = 3.0;
     },
     [](const Z& z) { EXPECT_EQ(z.hoehe_code, 2); }},
    {"three-sided above 3.5 m",
     [](Z& z) {
       z.t = 0.30;
       z.halterung = 3;
       z.h_s = 3.6;
     },
     [](const Z& z) {
       EXPECT_EQ(z.hoehe_code, 3);
       EXPECT_EQ(z.zu_schlank, 0);
     }},
    {"slenderness above 25",
     [](Z& z) { z.h_s = 8.0; },
     [](const Z& z) {
       EXPECT_EQ(z.zu_schlank, 1);  // 0.9 * 8 / 0.24 = 30
       EXPECT_DOUBLE_EQ(z.phi[1], 0.01);
     }},
};

class Mauerwerk100 : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    ST_MODUL = {};
    ST_MAUERWERK_DIN1053_100_VORBELEGEN();
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 117;
  }
  static std::string datei(const char* name) {
    std::ifstream f(projektordner / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Texts of the group's object, in order.
  static std::vector<std::string> texte(std::int64_t o) {
    std::vector<std::string> t;
    for (auto r : objekt(o, 117)) t.push_back(text(r));
    return t;
  }
  static bool hat(const std::vector<std::string>& t, const std::string& teil) {
    for (const auto& s : t)
      if (s.find(kbase::L1(teil)) != std::string::npos) return true;
    return false;
  }
  // A new position: the name, then Enter on every field.
  void neue_position(std::deque<dtest::Antwort> antworten) {
    dtest::antworten = std::move(antworten);
    ST_MODUL.aendern = 0;
    kmodul::mauerwerk100_modul().layout();
    ASSERT_EQ(kmodul::modul_hauptteil(kmodul::mauerwerk100_modul()), 0);
    EXPECT_TRUE(dtest::antworten.empty());
  }
  // Name, SFK 12, MG II and the six choices at their start-up values, then
  // Enter on the seven reals.
  static std::deque<dtest::Antwort> kopf() {
    std::deque<dtest::Antwort> a;
    for (const char* w : {"W1", "5", "2", "1", "2", "2", "1", "1", "1"}) a.push_back(dtest::text(w));
    for (auto& x : enter(7)) a.push_back(x);
    return a;
  }
  static std::deque<dtest::Antwort> enter(int n) {
    std::deque<dtest::Antwort> a;
    for (int k = 0; k < n; ++k) a.push_back(dtest::text("\n"));
    return a;
  }
};

TEST_F(Mauerwerk100, CalculationAgainstHandValues) {
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    ST_MAUERWERK_DIN1053_100_VORBELEGEN();
    f.eingabe(MAUERWERK100_ZUSTAND);
    EXPECT_EQ(ST_MAUERWERK_DIN1053_100_RECHNEN(), 0);
    f.pruefen(MAUERWERK100_ZUSTAND);
  }
}

// "label" from column 10, the value right-aligned in columns 57-71.
std::string p_zeile(const std::string& label, const std::string& wert, const std::string& einheit = "") {
  std::string z = std::string(9, ' ') + kbase::L1(label);
  z.resize(56, ' ');
  z += std::string(15 - wert.size(), ' ') + wert;
  if (!einheit.empty()) z += " " + kbase::L1(einheit);
  return z;
}

TEST_F(Mauerwerk100, NewPositionStoresTheRecordDrawsAndWritesTheProtocol) {
  // Name, SFK, MG, the six choices, seven reals, "Endauflager_normal" with
  // support depth 0.2, span and set-back, bottom support, "2-seitig", forces.
  auto a = kopf();
  for (const char* w : {"2", "0.2", "\n", "\n", "1", "1"}) a.push_back(dtest::text(w));
  for (auto& x : enter(6)) a.push_back(x);
  neue_position(a);
  EXPECT_EQ(objekttext(1001, 117), "WinKALMO - Mauerwerk DIN1053-100 Position");
  EXPECT_EQ(objekttext(2, 117), "SFK 12");
  EXPECT_EQ(objekttext(3, 117), "MG II");
  EXPECT_EQ(objekttext(6, 117), "Endauflager_normal");
  EXPECT_EQ(objekttext(10, 117), "0.200");
  EXPECT_EQ(objekttext(27, 117), "2-seitig");
  EXPECT_TRUE(objekt(28, 117).empty());  // bottom end support fields stay away
  EXPECT_TRUE(objekt(32, 117).empty());
  EXPECT_EQ(objekttext(1013, 117), "Normalkraft N,Ed (kN)");
  // The wall weight is a unit weight: 12 kN/m³ x 0.24 x 2.5 x 1.0 = 7.2 kN
  // of wall, 1.35 x 7.2 on N,Ed at the foot (79.72 below). Asked per m²,
  // a user would type 2.88 and get a foot load understated by 7.4 kN.
  EXPECT_EQ(objekttext(1022, 117), kbase::L1("Spezifisches Wandgewicht (kN/m³)"));

  // The record: 31 rows, integers as reals, in their order.
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(start, 117, 0, 0, 0, ld, m, n), 0);
  double r[100] = {};
  std::int64_t i1 = 0, i2 = 0, l = 100;
  ASSERT_EQ(RDATLES(start, i1, i2, l, m, n, r), 0);
  ASSERT_EQ(m, 31);
  EXPECT_EQ((std::vector<double>(r, r + 12)),
            (std::vector<double>{12, 2, 0.24, 0.2, 1.0, 5.2, 2.5, 2, 70.0, 2, 0, 0}));
  EXPECT_EQ(r[29], 1.0);
  EXPECT_EQ(r[30], 3.0);
  // Read back into a changed state, the record gives the same values.
  const MAUERWERK100_t vorher = MAUERWERK100_ZUSTAND;
  ST_MAUERWERK_DIN1053_100_VORBELEGEN();
  MAUERWERK100_ZUSTAND.t = 9.0;
  std::copy(r, r + 31, ST_MODUL.satz.begin());
  kmodul::mauerwerk100_modul().satz_lesen();
  kmodul::mauerwerk100_modul().satz_schreiben();
  EXPECT_EQ(std::vector<double>(ST_MODUL.satz.begin(), ST_MODUL.satz.begin() + 31), std::vector<double>(r, r + 31));
  EXPECT_EQ(MAUERWERK100_ZUSTAND.a_o, vorher.a_o);
  EXPECT_EQ(MAUERWERK100_ZUSTAND.halterung, 2);

  // Result lines and the sketch scale 1:70.67.
  const auto t = texte(9999);
  std::string n_ed = "vorh. N,Ed (kN) oben/mitte/unten";
  n_ed.resize(49, ' ');
  n_ed += "    70.000    74.860     79.720";
  EXPECT_NE(std::find(t.begin(), t.end(), n_ed), t.end()) << ::testing::PrintToString(t);
  EXPECT_TRUE(hat(t, "phi_gesamt"));
  EXPECT_FALSE(hat(t, "Länge der Spannungsfläche (m)"));  // no shear force
  EXPECT_FALSE(hat(t, "Gebrauchstauglichkeit"));          // no eccentricity
  bool skizze = false;
  for (double d : PLAN_MASSSTAEBE.nenner) skizze = skizze || std::fabs(d - 70.6667) < 1e-3;
  EXPECT_TRUE(skizze);
  int schraffuren = 0, masse = 0;
  for (auto z : zeilen(kdb::TYP_SCHRAFFUR)) schraffuren += E_FELD.I(z, 12) == 9999;
  for (auto z : zeilen(kdb::TYP_BEMASSUNG)) masse += E_FELD.I(z, 12) == 9999;
  EXPECT_EQ(schraffuren, 2);
  EXPECT_EQ(masse, 3);

  // The protocol.
  std::vector<std::string> p;
  std::istringstream f(datei("DIN1053-100.erg"));
  for (std::string s; std::getline(f, s);) p.push_back(s);
  ASSERT_EQ(p.size(), 36u);
  EXPECT_EQ(p[0], std::string(9, ' ') + std::string(70, '-'));
  EXPECT_EQ(p[1], "         WinKALMO-Mauerwerk nach DIN1053-100");
  EXPECT_EQ(p[4], p_zeile("Steinfestigkeitsklasse", "12"));
  EXPECT_EQ(p[7], p_zeile("Stoßfuge vermörtelt", "1"));
  EXPECT_EQ(p[10], p_zeile("Wanddicke", "0.240", " m"));
  std::vector<std::string> erwartet = {
      p_zeile("Charakteristische Druckfestigkeit", "3.700", " MN/m²"),
      p_zeile("Sicherheitsfaktor gamma", "1.500", " -"),
      p_zeile("Design-Druckfestigkeit", "2.097", " MN/m²"),
      // The support depth 0.2 < t makes rho_2 1.0.
      p_zeile("Knicklaenge", "2.500", " m"),
      p_zeile("Schlankheit", "10.417", " -"),
      // Top: end support with l 5.2, Phi_1 = 0.733; t_o = 0.2.
      p_zeile("Faktor phi_gesamt", "0.733", " -"),
      p_zeile("zul. Normalkraft N,Rd", "307.511", " kN"),
      // Without a shear force the resistances are those of this run.
      // sigma = 0.35, f_vk = 0.08 + 0.4 sigma, V = f_vk 0.2 / 1.5 / 1.5.
      p_zeile("zul. Querkraft V,Rd mit f,vk0", "19.556", " kN"),
      p_zeile("zul. Querkraft V,Rd ohne f,vk0", "12.444", " kN"),
  };
  const auto it = std::find(p.begin(), p.end(), erwartet[0]);
  ASSERT_NE(it, p.end());
  EXPECT_EQ(std::vector<std::string>(it, it + 9), erwartet);
  EXPECT_EQ(p.back(), p_zeile("Randdehnung charakteristisch", "0.000", " o/oo"));
}

TEST_F(Mauerwerk100, EditingTheTopSupportRemovesAndAsksItsFieldsAgain) {
  auto a = kopf();
  for (const char* w : {"2", "0.2", "\n", "\n", "1", "1"}) a.push_back(dtest::text(w));
  for (auto& x : enter(6)) a.push_back(x);
  neue_position(a);
  std::int64_t satz = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(satz, 117, 0, 0, 0, ld, m, n), 0);
  const auto neun = objekt(9999, 117).size();

  dtest::antworten = {dtest::position(9.0, 20.3, objekt(6, 117).front()), dtest::text("1"), dtest::abbruch()};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_100(), 0);
  EXPECT_EQ(objekttext(6, 117), "Zwischenauflager");
  for (std::int64_t o : {10, 11, 12, 1010, 1011, 1012}) EXPECT_TRUE(objekt(o, 117).empty()) << o;
  EXPECT_EQ(objekttext(1026, 117), "Auflager unten");
  std::int64_t s2 = 0;
  ASSERT_EQ(DATFIND(s2, 117, 0, 0, 0, ld, m, n), 0);
  EXPECT_EQ(s2, satz);  // the record stays in its row
  EXPECT_EQ(objekt(9999, 117).size(), neun);

  // Back to an end support: the three fields are asked with their stored
  // values (no preset to t in edit mode).
  dtest::antworten = {dtest::position(9.0, 20.3, objekt(6, 117).front()), dtest::text("2"), dtest::text("\n"),
                      dtest::text("\n"), dtest::text("\n"), dtest::abbruch()};
  ASSERT_EQ(ST_MAUERWERK_DIN1053_100(), 0);
  EXPECT_EQ(objekttext(10, 117), "0.200");
  EXPECT_EQ(objekttext(1012, 117), "Abmauerung Endauflager oben (m)");
  EXPECT_TRUE(dtest::antworten.empty());
}

TEST_F(Mauerwerk100, FailingChecksAndAGapingJointAreShown) {
  // N,Ed 600 kN exceeds N,Rd in the middle; a characteristic eccentricity
  // past b/2 gapes the joint: no edge strain.
  auto a = kopf();
  for (const char* w : {"1", "1", "1"}) a.push_back(dtest::text(w));
  for (const char* w : {"600", "0", "10", "50", "30", "0"}) a.push_back(dtest::text(w));
  neue_position(a);
  const auto t = texte(9999);
  EXPECT_TRUE(hat(t, "Achtung: Normalkraft ist zu groß!"));
  EXPECT_TRUE(hat(t, "Länge der Spannungsfläche (m)"));
  EXPECT_TRUE(hat(t, "Klaffende Fuge über die Mitte"));
  EXPECT_TRUE(hat(t, "Achtung: Exzentrizität ist zu groß!"));
  EXPECT_FALSE(hat(t, "Achtung: Randdehnung ist zu groß!"));
  std::string eps = "vorh. Randdehnung (o/oo)";
  eps.resize(80, ' ');
  eps[58] = eps[68] = eps[79] = '-';
  EXPECT_NE(std::find(t.begin(), t.end(), eps), t.end());
  const std::string p = datei("DIN1053-100.erg");
  EXPECT_NE(p.find(kbase::L1("Randdehnung charakteristisch: Klaffende Fuge über die Mitte")), std::string::npos);
}

}  // namespace wandtest
