// The mesh catalogue: the installation's stock meshes, the mesh file format,
// the lookups by mesh number and the laps of a mesh type.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "core/base/fixtext.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "design/stb_zustand.h"
#include "design/verankerung.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "tests/platform/testhilfe.h"

namespace {

std::string mtdatei(const std::string& name, const std::string& inhalt) {
  const auto p = testhilfe::tmpdir("mattenkatalog") / name;
  std::ofstream(p, std::ios::binary) << inhalt;
  return p.string();
}

std::string user_datei(const std::string& n) { return std::string(KALMO_TEST_DATA) + "/../installation/user/" + n; }

// A type in the mesh file: name line, then the 14 values.
std::string typ(const std::string& name, double nummer, const std::string& mitte = "0.15 0.15") {
  return name + "\n2.3 6.0 0.2 0.2 3.02 1.88 1.88\n" + mitte + " 0.025 0.075 6 6 " + std::to_string(nummer) + "\n";
}

// The catalogue, the mesh-file finder and the presets are shared: every test
// starts from the installation's catalogue found by its name.
class Mattenkatalog : public ::testing::Test {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  ML_VORBELEGUNG_t ml = ML_VORBELEGUNG;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  void SetUp() override {
    kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
      pfad = std::string(name);
      if (pfad.find('/') == std::string::npos) pfad = user_datei(pfad);
      return std::ifstream(pfad).good() ? 0 : 1;
    };
    kmatten::DIENSTE.mattendatei = [] { return std::string("matten.mt"); };
    kmatten::DIENSTE.ls_mat = [](std::int64_t beton, std::int64_t stahl, double d, std::int64_t verbund, double as,
                                 double verhaeltnis, double s, double& l) {
      STB_LS_MAT(0, beton, stahl, d, verbund, 1, as, verhaeltnis, s, l);
    };
    kmatten::DIENSTE.ls_mat_masche = [](double l, double m, double u, double& b) { STB_LS_MAT_MASCHE(l, m, u, b); };
    ASSERT_EQ(MATTEN_KATALOG_INIT(0, ""), 0);
  }
  void TearDown() override {
    kmatten::DIENSTE = dienste;
    ML_VORBELEGUNG = ml;
    MATTEN_KATALOG = *katalog;
  }
  static double wert(std::int64_t n, std::int64_t p, bool* gefunden = nullptr) {
    double w = -1;
    MATTE_WERT(n, p, w, gefunden);
    return w;
  }
  static std::string name(std::int64_t n, std::size_t laenge = 25) {
    std::string t(laenge, '?');
    MATTE_NAME(n, t);
    return t;
  }
};

// Published weight per mesh (kg) of the stock-mesh programme.
struct Lagermatte {
  const char* name;
  std::int64_t nummer;
  double kg_matte;
  bool stabweise;  // no edge savings: the bars give the weight
};
constexpr Lagermatte kLagermatten[] = {
    {"Q188A", 40, 41.7, true},  {"Q257A", 41, 56.8, true},  {"Q335A", 42, 74.3, true},
    {"Q424A", 43, 84.4, false}, {"Q524A", 44, 100.9, false}, {"Q636A", 45, 132.0, false},
    {"R188A", 46, 33.6, true},  {"R257A", 47, 41.2, true},  {"R335A", 48, 50.2, true},
    {"R424A", 49, 67.2, false}, {"R524A", 50, 75.7, false}};

TEST_F(Mattenkatalog, InstallationHoldsTheStockMeshesWithTheirWeights) {
  using namespace kmatten;
  ASSERT_EQ(MATTEN_KATALOG.anzahl, 11);
  for (const auto& m : kLagermatten) {
    SCOPED_TRACE(m.name);
    bool da = false;
    const double b = wert(m.nummer, BREITE, &da), h = wert(m.nummer, HOEHE);
    ASSERT_TRUE(da);
    EXPECT_EQ(kbase::trim_right(name(m.nummer)), m.name);
    // kg/m² times the area gives the published weight of one mesh.
    EXPECT_NEAR(wert(m.nummer, GEWICHT) * b * h, m.kg_matte, 0.1);
    EXPECT_EQ(h, 6.0);
    // The steel areas follow from diameter and spacing.
    const auto as = [](double d, double s) { return M_PI * d * d / 400.0 / s; };
    EXPECT_NEAR(wert(m.nummer, AS_LAENGS), as(wert(m.nummer, DM_LAENGS), wert(m.nummer, ABSTAND_LAENGS)), 0.03);
    EXPECT_NEAR(wert(m.nummer, AS_QUER), as(wert(m.nummer, DM_QUER), wert(m.nummer, ABSTAND_QUER)), 0.03);
    if (!m.stabweise) continue;
    // The bars themselves: longitudinal bars over the width between the
    // cross bars' overhangs, cross bars over the height between the
    // longitudinal bars' overhangs (steel 7850 kg/m³).
    const double n_l = std::round((b - 2 * wert(m.nummer, UEBERSTAND_QUER)) / wert(m.nummer, ABSTAND_LAENGS)) + 1;
    const double n_q = std::round((h - 2 * wert(m.nummer, UEBERSTAND_LAENGS)) / wert(m.nummer, ABSTAND_QUER)) + 1;
    const auto kg = [](double d, double l) { return M_PI * d * d / 4e6 * l * 7850.0; };
    EXPECT_NEAR(n_l * kg(wert(m.nummer, DM_LAENGS), h) + n_q * kg(wert(m.nummer, DM_QUER), b), m.kg_matte, 0.2);
  }
  EXPECT_EQ(kmatten::katalogzeile(40), 1) << "Q188A first, number 40";
}

// Q188A, C25/30, B500A-M, VB_I: lb = 6/4 · 434.78/2.70 = 241.5 mm; α = 1
// (0.4 + 1.88/8 below 1): the lap 0.2415 m, rounded up to 0.25; the mesh
// rule takes whole pitches of 0.15 beyond two overhangs: along 2·0.075 + 0.15
// = 0.30, across 2·0.025 + 2·0.15 = 0.35.
TEST_F(Mattenkatalog, LapsOfTheCurrentMeshType) {
  const auto zustand = STB_ZUSTAND;
  STB_ZUSTAND.norm = 3;
  ML_VORBELEGUNG = {};
  MATTE_STOSS();
  const auto& v = ML_VORBELEGUNG;
  EXPECT_NEAR(v.ML_STOSS_QUER, 0.25, 1e-9);
  EXPECT_NEAR(v.ML_STOSS_LAENGS, 0.25, 1e-9);
  EXPECT_NEAR(v.ML_MASCHENSTOSS_LAENGS, 0.30, 1e-9);
  EXPECT_NEAR(v.ML_MASCHENSTOSS_QUER, 0.35, 1e-9);
  EXPECT_EQ(v.ML_MATTENWERTE[0], 2.3);
  EXPECT_EQ(v.ML_MATTENWERTE[11], 6.0);
  // A least lap above the rule's value wins.
  MATTEN_KATALOG.wert(1, kmatten::STOSS_LAENGS_MIN) = 0.42;
  double l = 0;
  MATTE_STOSS_RICHTUNG(2, 1, 40, 25, 5, 1, 1.0, l);
  EXPECT_NEAR(l, 0.42, 1e-9);
  MATTE_STOSS_RICHTUNG(2, 0, 40, 25, 5, 1, 1.0, l);
  EXPECT_NEAR(l, 0.25, 1e-9) << "without the rule the bare computed lap";
  STB_ZUSTAND = zustand;
}

TEST_F(Mattenkatalog, LookupsByRoundedNumberDoubleBarsAndUnknownNumbers) {
  using namespace kmatten;
  const std::string f = mtdatei("runden.mt", typ("DOPPEL", 12.5) + typ("ZWEITE", 12.4) + typ("DRITTE", 12.5));
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, f), 0);
  ASSERT_EQ(MATTEN_KATALOG.anzahl, 3);
  MATTEN_KATALOG.wert(1, DM_LAENGS) = -8.0;
  MATTEN_KATALOG.wert(1, GEWICHT) = -3.0;
  MATTEN_KATALOG.wert(2, DM_LAENGS) = 8.0;
  EXPECT_NEAR(wert(13, DM_LAENGS), 8.0 * std::sqrt(2.0), 1e-12) << "12.5 rounds to 13; first row wins";
  EXPECT_EQ(wert(13, GEWICHT), -3.0) << "only the diameters are converted";
  EXPECT_EQ(wert(12, DM_LAENGS), 8.0);
  EXPECT_EQ(kbase::trim_right(name(13)), "DOPPEL");
  EXPECT_EQ(name(12, 4), "ZWEI") << "cut to the caller's length";
  // Unknown: row 1 as stored, and the flag says so.
  bool da = true;
  EXPECT_EQ(wert(77, DM_LAENGS, &da), -8.0);
  EXPECT_FALSE(da);
  EXPECT_EQ(kbase::trim_right(name(77)), "TYP77");
  for (std::int64_t n : {0, -3}) EXPECT_EQ(name(n), std::string(25, ' '));
  EXPECT_EQ(wert(0, 1), 0.0);
  EXPECT_EQ(wert(13, 15), 0.0);
  EXPECT_EQ(wert(13, 0), 0.0);
}

// The file's forms: a type the file does not finish is left out; slash and
// commas; 100 types at most; an empty file.
TEST_F(Mattenkatalog, MeshFileForms) {
  struct Fall {
    std::string inhalt;
    std::int64_t anzahl;
  } faelle[] = {
      {typ("EINS", 1) + "ZWEI\n2.3 6.0 0.2 0.2 3 1 1\n0.15 0.15 0.025\n", 1},
      {"A\r\n2.3,6.0,0.2 0.2 3 1 1 0.1 0.1 0.01 0.01 5 5 7 Rest der Zeile\r\nB\r\n1 2 / \r\n", 2},
      {"", 0},
  };
  for (const auto& f : faelle) {
    ASSERT_EQ(MATTEN_KATALOG_INIT(1, mtdatei("form.mt", f.inhalt)), 0) << f.inhalt;
    EXPECT_EQ(MATTEN_KATALOG.anzahl, f.anzahl) << f.inhalt;
  }
  EXPECT_EQ(kbase::trim_right(MATTEN_KATALOG.name(1)), "M1") << "the defaults in every row";
  EXPECT_EQ(kbase::trim_right(name(40)), "TYP40");
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, mtdatei("form.mt", faelle[1].inhalt)), 0);
  EXPECT_EQ(wert(7, kmatten::NUMMER), 7.0);
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 1), 1.0);
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 3), 0.2) << "after the slash the defaults stay";
  EXPECT_EQ(MATTEN_KATALOG.wert(2, 14), 0.0);
  std::string viele;
  for (int i = 1; i <= 120; ++i) viele += typ("T" + std::to_string(i), i);
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, mtdatei("viele.mt", viele)), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 100);
  EXPECT_EQ(kbase::trim_right(MATTEN_KATALOG.name(100)), "T100");
  const std::string lang(40, 'N');
  ASSERT_EQ(MATTEN_KATALOG_INIT(1, mtdatei("lang.mt", typ(lang, 3))), 0);
  EXPECT_EQ(MATTEN_KATALOG.name(1), lang.substr(0, 25));
}

// A bad record, a pitch of 0 or a missing file: result 1, the line in the
// error file, and the catalogue in use stays whole (it used to be reset to
// the defaults and to count the half-read type).
TEST_F(Mattenkatalog, ABadFileLeavesTheCatalogueInUse) {
  const CSYSCH_t ordner_vorher = CSYSCH;
  const auto ordner = testhilfe::tmpdir("mattenfehler");
  std::filesystem::create_directories(ordner / "temp");
  kshell::ordner_setzen(ordner.string() + "/");
  FEHLERDATEI_START();
  const MATTEN_KATALOG_t vorher = MATTEN_KATALOG;
  struct Fall {
    const char* name;
    std::string inhalt;
    const char* zeile;
  } faelle[] = {
      {"wort.mt", typ("GUT", 1) + "SCHLECHT\n2.3 6.0 x 0.2 3 1 1\n0.15 0.15 0.025 0.075 6 6 2\n", "Zeile 5"},
      {"abstand.mt", typ("GUT", 1) + typ("NULL", 2, "0 0.15"), "Zeile 4"},
      {"negativ.mt", typ("MINUS", 1, "0.15 -0.1"), "Zeile 1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto fehler = kdialog::fehleranzahl();
    EXPECT_EQ(MATTEN_KATALOG_INIT(1, mtdatei(f.name, f.inhalt)), 1);
    EXPECT_EQ(kdialog::fehleranzahl(), fehler + 1);
    std::ifstream log(kdialog::fehlerdatei_pfad());
    std::string zeile, letzte;
    while (std::getline(log, zeile))
      if (!zeile.empty()) letzte = zeile;
    EXPECT_NE(letzte.find(f.zeile), std::string::npos) << letzte;
    EXPECT_EQ(MATTEN_KATALOG.anzahl, 11);
    EXPECT_TRUE(MATTEN_KATALOG.werte == vorher.werte && MATTEN_KATALOG.namen == vorher.namen);
  }
  EXPECT_EQ(MATTEN_KATALOG_INIT(1, "/nicht/da.mt"), 1);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 11);
  kmatten::DIENSTE.datei_suchen = nullptr;
  EXPECT_EQ(MATTEN_KATALOG_INIT(0, ""), 1);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 11);
  EXPECT_EQ(kbase::trim_right(name(40)), "Q188A");
  CSYSCH = ordner_vorher;
}

}  // namespace
