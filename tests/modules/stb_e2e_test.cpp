// The reinforced-concrete section modules typed into the running WinKALMO64:
// a new position of each in a plan of its own, its result lines (the plan's
// text listing), its protocol and a picture of the sheet.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::string utf8(const std::string& l1) {
  std::string u;
  for (unsigned char c : l1) {
    if (c < 0x80) {
      u += char(c);
    } else {
      u += char(0xC0 | (c >> 6));
      u += char(0x80 | (c & 0x3F));
    }
  }
  return u;
}

std::string lesen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Position {
  Lauf lauf;
  fs::path p;
  std::vector<std::string> texte;  // the plan's texts, trailing blanks cut
};

// New positions typed on lines after opening a project on P:, then the
// text listing and a picture of the sheet.
Position rechnen(const std::string& name, std::vector<std::string> zeilen) {
  Position r;
  r.p = testhilfe::tmpdir("stbm_" + name);
  const std::string bild = (r.p / (name + ".png")).string();
  zeilen.insert(zeilen.begin(), {"groesse 1000 1400", "datei 1 P:\\BAU"});
  zeilen.insert(zeilen.end(), {"TXTDEB", "foto " + bild, "ende"});
  r.lauf = zeilen_auf_p("stbm_" + name, r.p, zeilen);
  std::istringstream in(utf8(lesen(r.lauf.ordner / "winkalmo64" / "temp" / "TXT.DEB")));
  bool daten = false;
  for (std::string z; std::getline(in, z);) {
    if (z.rfind("  ind  text", 0) == 0) {
      daten = true;
      continue;
    }
    if (!daten || z.size() < 7) continue;
    std::string t = z.substr(7);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
    r.texte.push_back(t);
  }
  EXPECT_TRUE(fs::exists(bild));
  if (const char* ziel = std::getenv("KALMO_BILD_ORDNER"))
    fs::copy_file(bild, fs::path(ziel) / (name + ".png"), fs::copy_options::overwrite_existing);
  return r;
}

// The lines expected among the plan's texts, in this order (others may lie
// between them).
void zeilen_in_folge(const Position& r, const std::vector<std::string>& erwartet) {
  std::size_t i = 0;
  for (const auto& e : erwartet) {
    while (i < r.texte.size() && r.texte[i] != e) ++i;
    ASSERT_LT(i, r.texte.size()) << "missing: \"" << e << "\"";
  }
}

std::string protokoll(const std::string& titel, std::vector<std::string> zeilen) {
  std::string p = " " + titel + "\n " + std::string(79, '-') + "\n";
  for (const auto& z : zeilen) p += " " + z + "\n";
  return p;
}

TEST(StbModule, BendingDesignTypedGivesItsResultLinesAndProtocol) {
  // C30/37 (5th class), B500A-S, 1.5/1.15, no hardening, parabola-rectangle,
  // design for bending, rectangle 0.3 x 0.6, two layers at 0.55 and 0.05,
  // N 0, M 250, max_xi 0.617, no prestrains, phi 1, relaxation 1, no
  // concrete tension, Newton.
  const Position r =
      rechnen("biegung", {"ST_BIEGEBEMESSUNG POSB 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 0.617 0 0 1 1 1 2"});
  EXPECT_EQ(r.lauf.code, 0);
  zeilen_in_folge(r, {
                         "WinKALMO - BIEGEBEMESSUNG           Position",
                         "C30/37",
                         "B500A-S",
                         "Bemessung_Biegung",
                         "BEMESSUNG FÜR BIEGUNG NACH EC2-GER 1/2011",
                         "Stahllage 1                                434.78                         500.48",
                         "Resultierende Betonkraft                    0.050                        -500.48",
                         "Druckzonenhöhe: xi(-), x(m)                 0.220                          0.121",
                         "Schwerpunkt zs von OK, zs1 (m)              0.300                          0.250",
                         "ungerissen brutto                        3960.000                        118.800",
                         "zs gerissen(m),Krümmung kappa*1000(1/m)     0.121                         28.873",
                         "Riss-Schnittgrößen für N = const.",
                     });
  EXPECT_EQ(utf8(lesen(r.p / "biegebem.erg")),
            protokoll("WinKALMO BIEGEBEMESSUNG", {"BETON", "30", "BETONSTAHL", "1"}));
}

TEST(StbModule, ShearAndTorsionTypedGivesItsResultLinesAndProtocol) {
  // C20/25, B500A-S, 1.5/1.15, theta 30, vertical stirrups, rectangle
  // 0.3 x 0.7, As1 19.6 at 0.04, As2 10.1, N 0, V 150, T 20.
  const Position r =
      rechnen("schub", {"ST_SCHUBBEMESSUNG POSS 1 3 1 1.5 1.15 30 90 1 0.3 0.7 19.6 0.04 10.1 0 150 20"});
  EXPECT_EQ(r.lauf.code, 0);
  zeilen_in_folge(r, {
                         "WinKALMO - SCHUBBEMESSUNG           Position",
                         "BEMESSUNG FÜR QUERKRAFT UND TORSION NACH EC2-GER 1/2011",
                         "Druckstrebennachweis  V,Rdc/V,Rdmax (kN)             83.050              655.884",
                         "Höchstabstände Bügel quer/längs (m)                   0.700                0.300",
                         "Querkraftbewehrung min. / erf.(cm²/m)                 2.112                3.353",
                         "Kernumfang(m) / Kernfläche(cm²)                       1.680             1364.000",
                         "erf.Bügelbew. je Schenkel(cm²/m)/2-schn.(cm²/m)       0.974                1.947",
                         "erf.Längsbew. je m Umfang(cm²/m)/gesamt(cm²)          2.921                4.907",
                         "Torsionswiderstände T,Rdc/T,Rdmax (kNm)              18.550               56.228",
                         "Druckstrebennachweis zul./vorh. Faktor                1.000                0.179",
                     });
  EXPECT_EQ(utf8(lesen(r.p / "schubbem.erg")), protokoll("WinKALMO SCHUBBEMESSUNG", {"BETON", "20", "BAUSTAHL", "1"}));
}

TEST(StbModule, CrackWidthTypedGivesItsResultLinesAndProtocol) {
  // C25/30, B500B-S, external restraint, f_eff 1, slab 0.4 x 0.6, As1 19.6
  // at 0.06, s 0.10, c 0.03, ds 12, no As2, sr computed, wk 0.3, long-term,
  // N constant, N 0, M 150.
  const Position r =
      rechnen("riss", {"ST_RISSBREITE POSR 1 4 2 3 1 1 0.4 0.6 19.6 0.06 0.1 0.03 12 0 0.06 0 0.3 1 1 0 150"});
  EXPECT_EQ(r.lauf.code, 0);
  zeilen_in_folge(r, {
                         "RISSBREITEN NACH EC2-GER 1/2011",
                         "Bemessungskraft (kN)                                                     307.345",
                         "Erforderliche Bewehrung As1 (cm²)                                          8.882",
                         "vorh. Bewehrungsgrad in der Zugzone (%)                                    3.310",
                         "vorh. Stahlspannung sig,s (MN/m²)                                        156.809",
                         "vorh. Rissabstand (mm)                                                   100.715",
                         "vorh. Differenzdehnung (o/oo)                                              0.593",
                         "Berechnete Rissbreite (mm)                                                 0.060",
                         "Riss-Schnittgröße M,Riss (kNm)                                            72.000",
                         "Beiwert kc für die Spannungsverteilung                                     0.400",
                         "Fläche der Zugzone Act (dm²)                                              12.000",
                         "zul. Stahlspannung für die berechnete Mind.bewehrung (MN/m²)             300.000",
                         "erforderliche Mindestbewehrung min.As1 (cm²)                               4.800",
                     });
  EXPECT_EQ(utf8(lesen(r.p / "rissbr.erg")),
            protokoll("WinKALMO RISSBREITENNACHWEIS", {"BETON", "25", "BAUSTAHL", "2"}));
}

TEST(StbModule, CreepAndShrinkageTypedGivesItsResultLinesAndProtocol) {
  // C25/30, cement N, u 200, Ac 2600, RH 50, t 3650, t0 28, ts 28, diagram
  // to 7300 days, no heat treatment.
  const Position r = rechnen("kriechen", {"ST_KRIECHEN POSK 1 4 2 200 2600 50 3650 28 28 7300 0"});
  EXPECT_EQ(r.lauf.code, 0);
  zeilen_in_folge(r, {
                         "BEIWERTE FÜR KRIECHEN UND SCHWINDEN NACH EC2-GER 1/2011",
                         "Wirksame Bauteildicke (cm)                                                26.000",
                         "Grundkriechzahl phi0 für t=oo (-)                                          2.548",
                         "Faktor beta,h(RH) (-)                                                    640.040",
                         "Kriechzahl phi(t,t0) (-)                                                   2.426",
                         "Endwert der autogenen Schwinddehnung eps,cas0 (o/oo)                      -0.037",
                         "Gesamtdehnung aus Schwinden eps,ges(t,t0) (o/oo)                          -0.424",
                     });
  // Without heat treatment the corrected age is left out.
  for (const auto& t : r.texte) EXPECT_EQ(t.find("Korrigiertes Betonalter"), std::string::npos);
  // The marks at t = 3650 and at the last sample, 7300.
  zeilen_in_folge(r, {"3650", "2.426", "7300"});
  EXPECT_EQ(utf8(lesen(r.p / "kriechen.erg")),
            protokoll("WinKALMO Beiwerte für Kriechen + Schwinden", {"BETON", "25"}));
}

// Refusals: a plan holding another module's position, and a crack-width
// section that stays compressed.
TEST(StbModule, RefusalsSayWhy) {
  const Position r =
      rechnen("fremd", {"ST_BIEGEBEMESSUNG POSF 1 5 1 1.5 1.15 1 1 2 1 0.3 0.6 2 0.55 0.05 0 250 0.617 0 0 1 1 1 2",
                        "ST_SCHUBBEMESSUNG", "ST_KRIECHEN", "ST_RISSBREITE"});
  EXPECT_EQ(r.lauf.code, 0);
  EXPECT_TRUE(gezeigt(r.lauf, "Keine Daten für Schubbemessung vorhanden"));
  EXPECT_TRUE(gezeigt(r.lauf, "Keine Daten für Kriechen und Schwinden vorhanden"));
  EXPECT_TRUE(gezeigt(r.lauf, "Keine Daten für Rissbreitennachweis vorhanden"));
  const Position d = rechnen(
      "ueberdrueckt", {"ST_RISSBREITE POSU 1 4 2 3 1 1 0.4 0.6 19.6 0.06 0.1 0.03 12 0 0.06 0 0.3 1 1 -2000 150"});
  EXPECT_TRUE(gezeigt(d.lauf, "Querschnitt überdrückt"));
  zeilen_in_folge(d, {"RISSBREITEN NACH EC2-GER 1/2011", "Querschnitt überdrückt"});
  for (const auto& t : d.texte) EXPECT_EQ(t.find("nan"), std::string::npos) << t;
}

}  // namespace
