// The mesh commands with scripted answers: laying meshes over a polygon
// with the laps of the presets, positioning them, the mesh presets, mesh
// areas by command, the check, the exchange of mesh numbers, and what a
// full element field leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "core/base/fixtext.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "design/mattenbefehle.h"
#include "design/sl_positionen.h"
#include "design/stabbefehle.h"
#include "design/stbq.h"
#include "dialogue/meldezeile.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/reinforcement/mattentest.h"

namespace {

namespace fs = std::filesystem;

std::string g_tausch;  // MLTAUSCH.DAT of the test

class Mattenbefehle : public stest::StabTest {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  kstb::Modulhaken module = kstb::MODULE;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  fs::path ordner;
  void SetUp() override {
    StabTest::SetUp();
    mtest::installationsdateien();
    kmatten::DIENSTE.mattendatei = nullptr;
    mtest::laps_der_normwerte();
    ASSERT_EQ(MATTEN_KATALOG_INIT(0, ""), 0);
    kmatten::anmelden();
    kmatten::matten_anmelden();
    kmatten::mattenflaeche_anmelden();
    kmatten::mattenliste_anmelden();
    kstb::MODULE.matten_anzahl = [] { return MATTEN_KATALOG.anzahl; };
    kstb::MODULE.matte = [](std::int64_t i, std::string& name, double& nummer) {
      name = std::string(MATTEN_KATALOG.name(i));
      nummer = MATTEN_KATALOG.wert(i, kmatten::NUMMER);
    };
    BEW_INIT();
    kstb::stahlliste_anmelden();
    kstb::mattenbefehle_anmelden();
    kstb::mattenbefehle_zuruecksetzen();
    FOLIEVOR(0, 7);
    ordner = fs::temp_directory_path() / ("mattenbefehle_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    g_tausch = (ordner / "MLTAUSCH.DAT").string();
    kbew::KATALOG.sysdatei = [](std::string_view, std::string& p) {
      p = g_tausch;
      return fs::exists(g_tausch) ? 0 : 1;
    };
  }
  void TearDown() override {
    kbew::KATALOG.sysdatei = nullptr;
    kmatten::DIENSTE = dienste;
    kstb::MODULE = module;
    MATTEN_KATALOG = *katalog;
    fs::remove_all(ordner);
    StabTest::TearDown();
  }
  static std::string p(std::int64_t row) { return std::to_string(row) + " 0 0 0"; }
  static bool gezeigt(const std::string& t) { return ztest::ZeichenTest::gezeigt(kbase::L1(t)); }
  // The rectangle 0..b x 0..h as four lines; line 1 the bottom edge.
  static std::vector<std::int64_t> rechteck(double b, double h) {
    return {linie(0, 0, b, 0), linie(b, 0, b, h), linie(0, h, b, h), linie(0, 0, 0, h)};
  }
  // Every single mesh: corner 1 (rounded to mm), width, height.
  using Matte = std::tuple<double, double, double, double>;
  static std::vector<Matte> matten() {
    std::vector<Matte> m;
    auto r = [](double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; };
    for (const auto row : zeilen(kdb::TYP_MATTE)) {
      EXPECT_EQ(MTLES(row), 0);
      EXPECT_EQ(MT_GEOMETRIE(row), 0);
      const auto& z = MT_ZUSTAND;
      const double x = std::min(z.gx[0], z.gx[2]), y = std::min(z.gy[0], z.gy[2]);
      m.push_back({r(x), r(y), r(z.breite), r(z.hoehe)});
    }
    std::sort(m.begin(), m.end(), [](const Matte& a, const Matte& b) {
      return std::tie(std::get<1>(a), std::get<0>(a)) < std::tie(std::get<1>(b), std::get<0>(b));
    });
    return m;
  }
  // The laying over the rectangle (first side its bottom), not laid again.
  int verlegen(const std::vector<std::int64_t>& l) {
    return befehl(26, 5, p(l[0]) + " " + p(l[1]) + " " + p(l[2]) + " " + p(l[3]) + " " + p(l[0]) + " 1");
  }
};

// 7.50 x 8.00 "hochkant" after the mesh rule across and along (0.35 and
// 0.30 for Q188A), no offsets: row 1 at 0, 1.95, 3.90, 5.85, the last cut
// to 1.65, 6.00 high; row 2 from 5.70, 2.30 high. Equal meshes share a
// position from 101 on.
TEST_F(Mattenbefehle, LayingARectangleAndPositioningItsMeshes) {
  ASSERT_EQ(befehl(26, 4, "1 1 4 4 0 1 1"), 0);
  const auto l = rechteck(7.5, 8.0);
  ASSERT_EQ(verlegen(l), 0);
  const std::vector<Matte> soll = {
      {0, 0, 2.3, 6.0},    {1.95, 0, 2.3, 6.0},    {3.9, 0, 2.3, 6.0},    {5.85, 0, 1.65, 6.0},
      {0, 5.7, 2.3, 2.3},  {1.95, 5.7, 2.3, 2.3},  {3.9, 5.7, 2.3, 2.3},  {5.85, 5.7, 1.65, 2.3}};
  EXPECT_EQ(matten(), soll);
  const auto m = zeilen(kdb::TYP_MATTE);
  const std::int64_t obj = E_FELD.I(m[0], 12);
  for (auto r : m) EXPECT_EQ(E_FELD.I(r, 12), obj) << "one object";

  ASSERT_EQ(befehl(25, 9, "1 101"), 0);
  std::map<std::int64_t, std::vector<std::pair<double, double>>> pos;
  for (auto r : m) pos[E_FELD.I(r, 7)].push_back({std::round(E_FELD.R(r, 1) * 100) / 100, E_FELD.R(r, 2)});
  ASSERT_EQ(pos.size(), 4u);
  EXPECT_EQ(pos[101], (std::vector<std::pair<double, double>>(3, {2.3, 6.0})));
  EXPECT_EQ(pos[102], (std::vector<std::pair<double, double>>(1, {1.65, 6.0})));
  EXPECT_EQ(pos[103], (std::vector<std::pair<double, double>>(3, {2.3, 2.3})));
  EXPECT_EQ(pos[104], (std::vector<std::pair<double, double>>(1, {1.65, 2.3})));
  ASSERT_EQ(befehl(25, 10, ""), 0);
  EXPECT_TRUE(gezeigt("keine Fehler in ML gefunden"));
}

// Right after the start-up the laying modes compute their laps for the
// type they lay (0.25 across and along for Q188A), not the catalogue's
// least laps (0.20).
TEST_F(Mattenbefehle, StartUpLayingComputesTheLaps) {
  const auto l = rechteck(7.5, 5.0);
  ASSERT_EQ(verlegen(l), 0);
  const auto m = matten();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(std::get<0>(m[1]), 2.05);
  EXPECT_EQ(std::get<0>(m[3]), 6.15);
  EXPECT_DOUBLE_EQ(MF_ZUSTAND.v_stoss, ML_VORBELEGUNG.ML_STOSS_QUER) << "new areas lap as computed";
  EXPECT_DOUBLE_EQ(ML_VORBELEGUNG.ML_STOSS_QUER, 0.25);
}

// A ring that never closes ends with the 20th pick; a mesh type of size 0
// lays nothing; a lap not below the mesh lays nothing.
TEST_F(Mattenbefehle, LayingRefusesWhatCannotEnd) {
  std::vector<std::int64_t> l;
  std::string antwort;
  for (int k = 0; k < 20; ++k) {
    l.push_back(linie(0, double(k), 1, double(k) + 0.5 + 0.1 * k));
    antwort += p(l.back()) + " ";
  }
  EXPECT_EQ(befehl(26, 5, antwort + p(l[0])), 1);
  EXPECT_TRUE(gezeigt("höchstens 19 Linien: Polygon nicht geschlossen"));
  EXPECT_TRUE(zeilen(kdb::TYP_MATTE).empty());

  const auto r = rechteck(7.5, 8.0);
  ML_VORBELEGUNG.ML_MATTENART = 0;
  EXPECT_EQ(verlegen(r), 1);
  EXPECT_TRUE(gezeigt("Mattengröße 0: keine Matten verlegt"));
  ML_VORBELEGUNG.ML_MATTENART = 40;
  ASSERT_EQ(befehl(26, 4, "2 2 2.3"), 0);
  EXPECT_EQ(verlegen(r), 1);
  EXPECT_TRUE(gezeigt("Stoßlänge nicht kleiner als die Matte"));
  EXPECT_TRUE(zeilen(kdb::TYP_MATTE).empty());
}

// A full element field while laying: the meshes laid stay, result 1.
TEST_F(Mattenbefehle, AFullFieldKeepsWhatWasLaid) {
  const auto l = rechteck(7.5, 8.0);
  const std::int64_t alt = E_FELD.anzahl;
  // Room for three meshes of three rows each (and the marks of nothing).
  const std::int64_t frei = alt + 9;
  for (std::int64_t r = frei + 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = kdb::TYP_MARKE;
  E_FELD.anzahl = kdb::kElemRows;
  EXPECT_EQ(verlegen(l), 1);
  EXPECT_EQ(zeilen(kdb::TYP_MATTE).size(), 3u);
  for (std::int64_t r = frei + 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
  E_FELD.anzahl = frei;
}

// "ML vorbelegen" "Mattenart": the type's steel areas and its four laps.
TEST_F(Mattenbefehle, MeshPresetsShowTheLaps) {
  ASSERT_EQ(befehl(25, 14, "3 1"), 0);
  // The whole line as the message buffer holds it (the screen shows what
  // fits its width).
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())),
            kbase::L1("as_l = 1.88 cm2/m    as_q = 1.88 cm2/m    Maschenstoß_l = 0.30 m    Maschenstoß_q = 0.35 m"
                      "    Stoß_l = 0.25 m    Stoß_q = 0.25 m"));
  EXPECT_EQ(ML_VORBELEGUNG.ML_MATTENART, 40);
  EXPECT_DOUBLE_EQ(MT_ZUSTAND.stoss_quer, 0.25);
  EXPECT_DOUBLE_EQ(MT_ZUSTAND.v_breite, 2.3);
}

// A mesh area by command: four picked lines (one twice is refused), layer
// 701, "passend" fitting 5 meshes at 0.625; changed to "fest" 0.30.
TEST_F(Mattenbefehle, MeshAreaByCommand) {
  ASSERT_EQ(befehl(24, 2, "2 1"), 0);
  const std::int64_t l1 = linie(0, 0, 9, 0), l2 = linie(9, 0, 9, 4), l3 = linie(0, 4, 9, 4), l4 = linie(0, 0, 1, 4);
  ASSERT_EQ(befehl(24, 1, "1 " + p(l1) + " " + p(l2) + " " + p(l1) + " " + p(l3) + " " + p(l4)), 0);
  EXPECT_TRUE(gezeigt("Linie wurde schon gepickt"));
  const auto f = zeilen(kdb::TYP_MATTENFLAECHE);
  ASSERT_EQ(f.size(), 1u);
  const std::int64_t a = f[0];
  EXPECT_EQ(E_FELD.I(a, 6), 701);
  EXPECT_EQ(PLAN_MASSSTAEBE.folie, 7);
  EXPECT_EQ(E_FELD.I(a, 11), 5);
  EXPECT_DOUBLE_EQ(std::bit_cast<double>(E_FELD.I(E_FELD.I(a, 4), 5)), 0.625);
  ASSERT_EQ(befehl(24, 3, p(a) + " 3 2 0.3"), 0);
  EXPECT_EQ(E_FELD.I(a, 11), 5);
  EXPECT_DOUBLE_EQ(std::bit_cast<double>(E_FELD.I(E_FELD.I(a, 4), 5)), 0.3);
}

// The check: widths 2.30 and 2.15 at position 7 are reported and marked
// (selected);
// within 1 mm they pass.
TEST_F(Mattenbefehle, CheckOfThePositions) {
  struct Fall {
    double breite;
    int ergebnis;
  } faelle[] = {{2.15, 1}, {2.2995, 0}};
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    const std::int64_t a = mtest::freie_matte(0, 0, 2.3, 6.0), b = mtest::freie_matte(3, 0, 3 + f.breite, 6.0);
    kdb::element_zeichnen(a);
    kdb::element_zeichnen(b);
    E_FELD.I(a, 7) = E_FELD.I(b, 7) = 7;
    ML_POS_PFLEGE(0, 7, 3);
    EXPECT_EQ(befehl(25, 10, ""), f.ergebnis) << f.breite;
    if (f.ergebnis) {
      EXPECT_TRUE(gezeigt("unterschiedl. Mattenbreite bei Pos. 7"));
      EXPECT_TRUE(kdb::selektiert(a)) << "marked for the user";
      EXPECT_TRUE(kdb::selektiert(b));
    }
  }
}

// MLTAUSCH.DAT: "40 45" changes every mesh of 40; "40 0" is refused and
// changes none; an empty file changes none.
TEST_F(Mattenbefehle, MeshNumberExchange) {
  const std::int64_t a = mtest::freie_matte(0, 0, 2.3, 6.0), b = mtest::freie_matte(3, 0, 5.3, 6.0);
  auto schreiben = [](const std::string& s) { std::ofstream(g_tausch) << s; };
  auto nummer = [](std::int64_t r) { return std::bit_cast<double>(E_FELD.I(r, 8)); };
  schreiben("40 0\n");
  EXPECT_EQ(befehl(25, 19, "2"), 1);
  EXPECT_TRUE(gezeigt("Falsche Mattennummer in Datei MLTAUSCH.DAT"));
  EXPECT_EQ(nummer(a), 40.0);
  schreiben("");
  EXPECT_EQ(befehl(25, 19, "2"), 0);
  EXPECT_TRUE(gezeigt("Anzahl getauschter Matten: 0"));
  schreiben("40, 45\n45 46\n");
  EXPECT_EQ(befehl(25, 19, "2"), 0);
  EXPECT_TRUE(gezeigt("Anzahl getauschter Matten: 2"));
  EXPECT_EQ(nummer(a), 45.0) << "changed once, not along the chain";
  EXPECT_EQ(nummer(b), 45.0);
}


// "Matten importieren": a bad mesh file is refused (result 1) and the
// catalogue in use stays whole; a good one replaces it.
TEST_F(Mattenbefehle, ImportKeepsTheCatalogueOnABadFile) {
  static fs::path g_ordner;
  g_ordner = ordner;
  kmatten::DIENSTE.datei_suchen = [](std::string_view name, std::string& pfad) {
    pfad = (g_ordner / std::string(name)).string();
    return fs::exists(pfad) ? 0 : 1;
  };
  std::ofstream(ordner / "KAPUTT.MT") << "Q188A\n2.3 6 0.2 0.2 x 1.88 1.88\n0.15 0.15 0.025 0.075 6 6 40\n";
  std::ofstream(ordner / "GUT.MT") << "Q131A\n2.3 6 0.2 0.2 2.1 1.31 1.31\n0.15 0.15 0.025 0.075 5 5 39\n";
  const MATTEN_KATALOG_t vorher = MATTEN_KATALOG;
  EXPECT_EQ(befehl(25, 14, "7 1 kaputt"), 1);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, vorher.anzahl);
  EXPECT_TRUE(MATTEN_KATALOG.werte == vorher.werte && MATTEN_KATALOG.namen == vorher.namen);
  EXPECT_EQ(befehl(25, 14, "7 1 gut"), 0);
  EXPECT_EQ(MATTEN_KATALOG.anzahl, 1);
  EXPECT_EQ(kbase::trim_right(MATTEN_KATALOG.name(1)), "Q131A");
}

}  // namespace
