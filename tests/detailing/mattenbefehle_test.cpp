// The mesh commands with scripted answers: laying meshes over a polygon
// with the laps of the presets, positioning them, the mesh presets, mesh
// areas by command, the check, the exchange of mesh numbers, and what a
// full element field leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "core/base/fixtext.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "design/stbq.h"
#include "detailing/mattenbefehle.h"
#include "detailing/ml_optimieren.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "detailing/stahlliste.h"
#include "dialogue/meldezeile.h"
#include "reinforcement/meshes/liste.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "reinforcement/meshes/mattenliste_daten.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/dateigrenze.h"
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
    ASSERT_EQ(mtest::matten_verdrahten(), 0);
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

// Selecting by mesh-list position: the end of the range offers its start,
// not the end typed the time before.
TEST_F(Mattenbefehle, PositionRangeOffersItsStartAsItsEnd) {
  ASSERT_EQ(befehl(26, 4, "1 1 4 4 0 1 1"), 0);
  ASSERT_EQ(verlegen(rechteck(7.5, 8.0)), 0);
  ASSERT_EQ(befehl(25, 9, "1 101"), 0);  // positions 101 to 104
  auto markiert = [] {
    std::set<std::int64_t> p;
    for (const auto r : zeilen(kdb::TYP_MATTE))
      if (kdb::selektiert(r)) p.insert(E_FELD.I(r, 7));
    return p;
  };
  ASSERT_EQ(befehl(25, 11, "6 102 104"), 0);
  EXPECT_EQ(markiert(), (std::set<std::int64_t>{102, 103, 104}));
  for (std::int64_t p = 101; p <= 104; ++p) ML_MARKIEREN(2, 1, p, CBIT.markiert);
  ASSERT_TRUE(markiert().empty());
  dtest::vorgaben.clear();
  dtest::antworten = {dtest::text("\n")};
  ASSERT_EQ(befehl(25, 11, "6 101"), 0);
  ASSERT_EQ(dtest::vorgaben.size(), 1u);
  std::string bis(kbase::trim_right(dtest::vorgaben[0]));
  bis.erase(0, bis.find_first_not_of(' '));
  EXPECT_EQ(bis, "101");
  EXPECT_EQ(markiert(), (std::set<std::int64_t>{101}));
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

// A mesh type missing from the catalogue is reported by the check; a type
// of the catalogue passes whatever its name ("TYP..." included).
TEST_F(Mattenbefehle, CheckFindsMissingTypesByTheCatalogue) {
  kbase::put_fixed(&MATTEN_KATALOG.namen[0], std::size_t(kdb::kMeshNameLen), "TYP 1 SONDER");
  struct Fall {
    double nummer;
    int ergebnis;
  } faelle[] = {{77.0, 1}, {40.0, 0}};
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    const std::int64_t a = mtest::freie_matte(0, 0, 2.3, 6.0);
    E_FELD.I(a, 8) = std::bit_cast<std::int64_t>(f.nummer);
    kdb::element_zeichnen(a);
    E_FELD.I(a, 7) = 5;
    EXPECT_EQ(befehl(25, 10, ""), f.ergebnis) << f.nummer;
    if (f.ergebnis) {
      EXPECT_TRUE(gezeigt("falscher Mattentyp bei selektierten Elementen"));
    }
  }
}

// ---------------------------------------------------------------------------
// The mesh list: check and build, cutting plans, summary and baskets.

class Mattenliste : public Mattenbefehle {
 protected:
  LISTEN_LAYOUT_t layout = LISTEN_LAYOUT;
  MATTENLISTE_t liste = MATTENLISTE;
  UKORB_LISTE_t koerbe = UKORB_LISTE;
  void SetUp() override {
    Mattenbefehle::SetUp();
    ztest::dxf.clear();
    MATTENLISTE = MATTENLISTE_t{};
    MATTENLISTE.ML_GESAMTFAKTOR = 1.0;
  }
  void TearDown() override {
    LISTEN_LAYOUT = layout;
    MATTENLISTE = liste;
    UKORB_LISTE = koerbe;
    Mattenbefehle::TearDown();
  }
  // A single mesh of width b and length h with position, count and factor.
  static std::int64_t matte(double b, double h, std::int64_t pos, std::int64_t anzahl = 1, std::int64_t faktor = 1) {
    const std::int64_t r = mtest::freie_matte(0, 0, b, h);
    kdb::element_zeichnen(r);
    E_FELD.I(r, 7) = pos;
    E_FELD.R(r, 1) = b;
    E_FELD.R(r, 2) = h;
    E_FELD.I(r, 10) = faktor;
    E_FELD.I(r, 11) = anzahl;
    return r;
  }
  // A bent mesh of the position: a U on a base of the given length between
  // the lines of its legs (its developed length R1); R2 the type's width
  // unless given.
  static std::int64_t biegematte(std::int64_t pos, double basis, double r2 = 0.0, std::int64_t anzahl = 1) {
    std::int64_t r = form({linie(0, 0.5, 0, 0), linie(0, 0, basis, 0), linie(basis, 0, basis, 0.5)}, kbew::SA_KEINER,
                          0.0, kbew::SA_KEINER, 0.0);
    EXPECT_EQ(ML_POS_SETZEN(pos, r), 0);
    EXPECT_EQ(E_FELD.typ(r), kdb::TYP_BIEGEMATTE);
    if (r2 > 0.0) E_FELD.R(r, 2) = r2;
    E_FELD.I(r, 10) = 1;
    E_FELD.I(r, 11) = anzahl;
    return r;
  }
  // The list as (position, count, number, length, width).
  using Zeile = std::tuple<std::int64_t, std::int64_t, std::int64_t, double, double>;
  static std::vector<Zeile> liste_jetzt() {
    std::vector<Zeile> z;
    for (std::int64_t i = 1; i <= MATTENLISTE.ML_EINTRAEGE; ++i) {
      const auto& e = MATTENLISTE.E(i);
      z.push_back({std::llround(e.ML_POS), std::llround(e.ML_STUECK), std::llround(e.ML_MATTENNR),
                   std::round(e.ML_HOEHE * 1000) / 1000, std::round(e.ML_BREITE * 1000) / 1000});
    }
    return z;
  }
  static std::vector<std::string> textzeilen() { return ztest::textzeilen(); }
  static bool hat(const std::vector<std::string>& z, const std::string& s) {
    return std::find(z.begin(), z.end(), kbase::L1(s)) != z.end();
  }
  // Into the plan at 1:50 (a list unit is 0.5 m).
  static void in_den_plan() {
    LISTEN_LAYOUT.LISTE_MODUS = 1;
    LISTEN_LAYOUT.LISTE_FAKTOR = 0.5;
  }
  static void eintrag(std::int64_t pos, std::int64_t stueck, double h, double b, std::int64_t nr = 40) {
    auto& ml = MATTENLISTE;
    ml.eintraege.push_back({double(pos), double(stueck), double(nr), h, b});
    ml.ML_EINTRAEGE = std::int64_t(ml.eintraege.size());
    if (std::find(ml.ML_TYP_NR.begin(), ml.ML_TYP_NR.end(), nr) == ml.ML_TYP_NR.end()) ml.ML_TYP_NR.push_back(nr);
    ml.ML_TYPEN = std::int64_t(ml.ML_TYP_NR.size());
    LISTEN_LAYOUT.SKIZZE_BREITE = 2.3;
    LISTEN_LAYOUT.SKIZZE_HOEHE = 6.0;
  }
};

// The build: counts of a position add up (factor x count), the last single
// mesh or area gives the dimensions, a bent mesh adds to a position only
// when it stands alone (its developed length along the bars); rows sorted
// by position, mesh numbers ascending, the sketch cell the largest
// catalogue size.
TEST_F(Mattenliste, BuildOfTheList) {
  biegematte(7, 3.0, 0.0, 9);       // beside the single mesh of 7: adds nothing
  const std::int64_t b = biegematte(15, 3.8, 0.0, 6);  // alone
  matte(2.3, 6.0, 12, 2);
  matte(2.3, 6.0, 3, 2);
  matte(2.3, 6.0, 3, 3);
  matte(1.5, 4.0, 7, 4, 2);
  const std::int64_t m = mtest::freie_matte(0, 0, 2.3, 5.0);
  E_FELD.I(m, 8) = std::bit_cast<std::int64_t>(44.0);  // another type, 2.30 x 6.00 as well
  kdb::element_zeichnen(m);
  E_FELD.I(m, 7) = 20, E_FELD.R(m, 1) = 2.3, E_FELD.R(m, 2) = 5.0, E_FELD.I(m, 10) = 1, E_FELD.I(m, 11) = 1;
  ASSERT_EQ(ML_ERSTELLEN(), 0);
  // Its developed length: the base between the legs' lines.
  const double l = std::round(E_FELD.R(b, 1) * 1000) / 1000;
  EXPECT_DOUBLE_EQ(l, 3.8);
  EXPECT_EQ(liste_jetzt(), (std::vector<Zeile>{{3, 5, 40, 6.0, 2.3},
                                                {7, 8, 40, 4.0, 1.5},
                                                {12, 2, 40, 6.0, 2.3},
                                                {15, 6, 40, l, 2.3},
                                                {20, 1, 44, 5.0, 2.3}}));
  EXPECT_EQ(MATTENLISTE.ML_TYP_NR, (std::vector<std::int64_t>{40, 44}));
  EXPECT_EQ(MATTENLISTE.ML_TYPEN, 2);
  EXPECT_DOUBLE_EQ(LISTEN_LAYOUT.SKIZZE_BREITE, 2.3);
  EXPECT_DOUBLE_EQ(LISTEN_LAYOUT.SKIZZE_HOEHE, 6.0);
}

// One size rule for the check and the cutting plan: the list's length
// along the bars within the stock length, its width within the stock
// width. A bent mesh standing alone is listed as developed length R1 by
// width R2; beside single meshes it takes theirs (its bend may run across).
TEST_F(Mattenliste, SizeRuleOfBentMeshes) {
  struct Fall {
    const char* name;
    double basis, r2;
    bool neben_matte;
    int ergebnis;
  } faelle[] = {
      {"fits", 3.0, 0.0, false, 0},
      {"longer than the stock", 6.5, 0.0, false, 1},
      {"wider than the stock, shorter than its length", 3.0, 3.0, false, 1},
      {"bent across beside a single mesh", 1.0, 6.0, true, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    dtest::geschrieben.clear();
    if (f.neben_matte) matte(2.3, 6.0, 9);
    const std::int64_t b = biegematte(9, f.basis, f.r2);
    EXPECT_EQ(befehl(25, 10, ""), f.ergebnis);
    if (f.ergebnis) {
      EXPECT_TRUE(gezeigt("Mattenabmessung zu groß bei Pos. 9"));
      EXPECT_TRUE(kdb::selektiert(b));
      EXPECT_EQ(ML_ERSTELLEN(), 1) << "the build checks first";
    }
  }
}

// The cutting plan refuses a list row larger than its stock mesh loudly
// (the check was passed by a list changed since), and more than 2000 parts
// of one type; an empty list has nothing to cut.
TEST_F(Mattenliste, CuttingPlanRefusals) {
  in_den_plan();
  EXPECT_EQ(ML_OPTIMIEREN(1, 0.0, 20.0, 10000, 4), 1);
  EXPECT_TRUE(gezeigt("Keine Matten vorhanden"));
  eintrag(4, 2, 5.0, 2.3);
  eintrag(9, 1, 5.0, 3.0);
  dtest::geschrieben.clear();
  EXPECT_EQ(ML_OPTIMIEREN(1, 0.0, 20.0, 10000, 4), 1);
  EXPECT_TRUE(gezeigt("Mattenabmessung zu groß bei Pos. 9"));
  MATTENLISTE = MATTENLISTE_t{};
  MATTENLISTE.ML_GESAMTFAKTOR = 1.0;
  eintrag(4, 1500, 5.0, 2.3);
  eintrag(5, 500, 6.0, 2.3);  // whole meshes: one part
  EXPECT_EQ(ML_OPTIMIEREN(1, 0.0, 20.0, 10000, 4), 0);
  eintrag(6, 500, 1.0, 1.0);
  EXPECT_EQ(ML_OPTIMIEREN(1, 0.0, 20.0, 10000, 4), 1);
  EXPECT_TRUE(gezeigt("Max. 2000 Teilmatten möglich"));
}

// The laid slab 7.50 x 8.00 through positions, build, cutting plans and
// summary in the plan: 3 whole meshes, {102}, {103, 103}, {103, 104}: six
// stock meshes of 41.676 kg (2.30 x 6.00 x 3.02): 250.1 kg gross, 214.3 kg
// net, 35.7 kg waste.
TEST_F(Mattenliste, CuttingPlansOfTheLaidSlab) {
  ASSERT_EQ(befehl(26, 4, "1 1 4 4 0 1 1"), 0);
  ASSERT_EQ(verlegen(rechteck(7.5, 8.0)), 0);
  ASSERT_EQ(befehl(25, 9, "1 101"), 0);
  ASSERT_EQ(ML_ERSTELLEN(), 0);
  EXPECT_EQ(liste_jetzt(), (std::vector<Zeile>{{101, 3, 40, 6.0, 2.3},
                                                {102, 1, 40, 6.0, 1.65},
                                                {103, 3, 40, 2.3, 2.3},
                                                {104, 1, 40, 2.3, 1.65}}));
  in_den_plan();
  ztest::dxf.clear();
  ASSERT_EQ(ML_OPTIMIEREN(1, 0.0, 20.0, 10000, 4), 0);
  const auto& ml = MATTENLISTE;
  ASSERT_EQ(ml.ML_TYP_ANZAHL.size(), 1u);
  EXPECT_EQ(ml.ML_TYP_ANZAHL[0], 6);
  EXPECT_NEAR(ml.ML_TYP_BRUTTO[0], 250.056, 1e-6);
  EXPECT_NEAR(ml.ML_TYP_NETTO[0], 214.3143, 1e-6);
  EXPECT_NEAR(ml.ML_BRUTTO_GESAMT - ml.ML_NETTO_GESAMT, 35.7417, 1e-6);
  // Four sketches in one row: the labels, then each part's position.
  const auto z = textzeilen();
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(z[0], "3 Q188A 1 Q188A 1 Q188A 1 Q188A");
  EXPECT_EQ(z[1], "101 102 103 103");
  EXPECT_EQ(z[2], "6.000 6.000 2.300 2.300");
  EXPECT_EQ(z[3], "2.300 1.650 2.300 2.300");
  EXPECT_EQ(z[4], "103 104") << "the second parts 2.30 lower";
  for (const auto& d : ztest::dxf)
    for (const double v : d.werte) EXPECT_TRUE(std::isfinite(v)) << d.art;
  double y = 20.0;
  ML_ZUSAMMENSTELLUNG(0.0, y);
  const auto t = textzeilen();
  EXPECT_TRUE(hat(t, "ZUSAMMENSTELLUNG FAKTOR: 1"));
  EXPECT_TRUE(hat(t, "Typ Anzahl kg brutto kg netto"));
  EXPECT_TRUE(hat(t, "Q188A 6 250.1 214.3"));
  EXPECT_TRUE(hat(t, "Gesamtgewichte 250.1 214.3"));
  EXPECT_DOUBLE_EQ(y, 20.0 - 4 * 0.7 * 0.5);
}

// Stock meshes and weights (1 decimal) of a few lists: 7 parts 2.30 x 2.00
// take three stock meshes twice and one (125.0 / 97.2 kg); 4 parts
// 1.15 x 6.00 one plan twice; factor 2 doubles plans and sums.
TEST_F(Mattenliste, CuttingPlanSums) {
  struct Fall {
    const char* name;
    std::vector<std::tuple<std::int64_t, double, double>> zeilen;  // count, length, width
    double faktor;
    std::int64_t lager;
    double brutto, netto;
  } faelle[] = {
      {"seven 2.00 long", {{7, 2.0, 2.3}}, 1.0, 3, 125.0, 97.2},
      {"four half widths", {{4, 6.0, 1.15}}, 1.0, 2, 83.4, 83.4},
      {"whole and cut, factor 2", {{5, 6.0, 2.3}, {3, 4.0, 2.3}}, 2.0, 16, 666.8, 583.5},
  };
  in_den_plan();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    MATTENLISTE = MATTENLISTE_t{};
    MATTENLISTE.ML_GESAMTFAKTOR = f.faktor;
    std::int64_t pos = 1;
    for (const auto& [n, h, b] : f.zeilen) eintrag(pos++, n, h, b);
    ASSERT_EQ(ML_OPTIMIEREN(1, 0.0, 40.0, 10000, 4), 0);
    EXPECT_EQ(MATTENLISTE.ML_TYP_ANZAHL[0], f.lager);
    EXPECT_NEAR(MATTENLISTE.ML_BRUTTO_GESAMT, f.brutto, 0.05);
    EXPECT_NEAR(MATTENLISTE.ML_NETTO_GESAMT, f.netto, 0.05);
  }
}

// Factor 2 on 5 whole meshes and 3 cut to 4.00: 16 stock meshes, 666.8 kg
// gross, 583.5 kg net; the baskets are not multiplied (3 types, 6 rows
// high).
TEST_F(Mattenliste, SummaryWithFactorAndBaskets) {
  eintrag(1, 5, 6.0, 2.3);
  eintrag(2, 3, 4.0, 2.3);
  MATTENLISTE.ML_GESAMTFAKTOR = 2.0;
  in_den_plan();
  ASSERT_EQ(ML_OPTIMIEREN(1, 0.0, 40.0, 10000, 4), 0);
  ztest::dxf.clear();
  double y = 20.0;
  ML_ZUSAMMENSTELLUNG(0.0, y);
  auto t = textzeilen();
  EXPECT_TRUE(hat(t, "ZUSAMMENSTELLUNG FAKTOR: 2"));
  EXPECT_TRUE(hat(t, "Q188A 16 666.8 583.5"));
  // Under an imperial unit system the weights are pounds.
  const CEINHEIT_t einheit = CEINHEIT;
  CEINHEIT.system = 2;
  ztest::dxf.clear();
  y = 20.0;
  ML_ZUSAMMENSTELLUNG(0.0, y);
  t = textzeilen();
  CEINHEIT = einheit;
  EXPECT_TRUE(hat(t, "Typ Anzahl lbs brutto lbs netto"));
  EXPECT_TRUE(hat(t, "Q188A 16 1470.1 1286.3"));  // 666.816 and 583.464 kg
  MATTENLISTE.ML_NETTO = 2;
  ztest::dxf.clear();
  y = 20.0;
  ML_ZUSAMMENSTELLUNG(0.0, y);
  t = textzeilen();
  EXPECT_TRUE(hat(t, "Typ Anzahl kg brutto")) << "no net column";
  EXPECT_TRUE(hat(t, "Q188A 16 666.8"));

  auto& u = UKORB_LISTE;
  u.UKORB_TYPEN = 3;
  const char* namen[] = {"", "SBA 5", "S 8", "DBV-DK 10"};
  for (std::size_t i = 1; i <= 3; ++i) {
    u.UKORB_ANZAHL[i] = std::int64_t(10 * i);
    u.UKORB_GEWICHT[i] = 1.25 * double(i);
    u.UKORB_NAME[i] = namen[i];
  }
  ztest::dxf.clear();
  y = 20.0;
  ML_UKORB_TABELLE(0.0, y);
  EXPECT_DOUBLE_EQ(y, 20.0 - 6 * 0.7 * 0.5);
  t = textzeilen();
  EXPECT_TRUE(hat(t, "UNTERSTÜTZUNGEN"));
  EXPECT_TRUE(hat(t, "Typ Anzahl kg je Korb kg gesamt"));
  EXPECT_TRUE(hat(t, "SBA 5 10 1.250 12.5"));
  EXPECT_TRUE(hat(t, "DBV-DK 10 30 3.750 112.5"));
  EXPECT_TRUE(hat(t, "Gesamtgewicht 175.0"));
  u.UKORB_TYPEN = 0;
  ztest::dxf.clear();
  ML_UKORB_TABELLE(0.0, y);
  EXPECT_DOUBLE_EQ(y, 20.0 - 6 * 0.7 * 0.5) << "nothing drawn";
  EXPECT_TRUE(ztest::dxf.empty());
}

// The baskets: start values, their header words (counted from 0: 183 the
// number of types, 184-193 key and count of types 1-5, 425-434 of 6-10),
// the group of a record, and no basket choice from a table short of the
// 309 records the groups name.
TEST_F(Mattenliste, SupportBaskets) {
  kmatten::mattenliste_start();
  EXPECT_EQ(UKORB_LISTE.UKORB_TYPEN, 1);
  EXPECT_EQ(MATTENLISTE.ML_NETTO, 1);
  auto& u = UKORB_LISTE;
  u.UKORB_TYPEN = 7;
  u.UKORB_SCHLUESSEL[1] = 11, u.UKORB_ANZAHL[1] = 12;
  u.UKORB_SCHLUESSEL[5] = 51, u.UKORB_ANZAHL[5] = 52;
  u.UKORB_SCHLUESSEL[6] = 61, u.UKORB_ANZAHL[6] = 62;
  u.UKORB_SCHLUESSEL[10] = 101, u.UKORB_ANZAHL[10] = 102;
  const std::pair<int, std::int64_t> worte[] = {{183, 7},  {184, 11}, {185, 12},  {192, 51},  {193, 52},
                                                {425, 61}, {426, 62}, {433, 101}, {434, 102}};
  for (const auto& [w, v] : worte) EXPECT_EQ(kdb::kopf_wert_i8(w + 1), v) << "word " << w;
  const std::pair<std::int64_t, std::int64_t> gruppen[] = {{1, 1},   {29, 1},  {30, 2},  {65, 2},  {66, 3},
                                                           {92, 4},  {113, 4}, {114, 5}, {186, 6}, {187, 7},
                                                           {246, 8}, {247, 9}, {283, 10}, {309, 10}, {310, 4}};
  for (const auto& [satz, gruppe] : gruppen) EXPECT_EQ(kmatten::ukorb_gruppe(satz), gruppe) << satz;
  const std::int64_t alt = APSTA_TABELLE.anzahl;
  APSTA_TABELLE.anzahl = 308;
  EXPECT_FALSE(kmatten::ukorb_tabelle_vollstaendig());
  EXPECT_TRUE(gezeigt("APSTA.CAD unvollständig"));
  APSTA_TABELLE.anzahl = 309;
  EXPECT_TRUE(kmatten::ukorb_tabelle_vollstaendig());
  APSTA_TABELLE.anzahl = alt;
}


// ---------------------------------------------------------------------------
// The output command 25/13.

// The lines of a file (a trailing CR dropped).
std::vector<std::string> dateizeilen(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(!s.empty() && s.back() == '\r' ? s.substr(0, s.size() - 1) : s);
  return z;
}

// LISTE_1.MAT of five meshes 6.00 x 2.30 at the whole-list factor 2: the
// column lines above the records' columns (name 26-50, lengths ending in
// 58 and 68, weight 81-89), count 10 and 3.02 x 6.0 x 2.3 x 10 = 416.760
// kg; in the millimetre setting 6000 and 2300. The counts stay multiplied.
TEST_F(Mattenliste, TextFileOfTheList) {
  struct Fall {
    std::int64_t verlegeart;
    const char* einheiten;
    const char* laengen;
  } faelle[] = {
      {0, "(m)       (m)", "  6.000     2.300"},
      {1, "(mm)      (mm)", "   6000      2300"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.verlegeart);
    E_FELD.clear();
    P_FELD.clear();
    MATTEN_VERLEGEART = f.verlegeart;
    for (int k = 0; k < 5; ++k) matte(2.3, 6.0, 5);
    const fs::path datei = ordner / "unter" / "Liste_1.mat";
    fs::create_directories(datei.parent_path());
    ASSERT_EQ(befehl(25, 13, "3 " + datei.string() + " 2 1"), 0);
    ASSERT_TRUE(fs::exists(datei)) << "written as typed, not upper-cased";
    const auto z = dateizeilen(datei);
    ASSERT_GE(z.size(), 4u);
    const std::string einheit(f.einheiten);
    EXPECT_EQ(z[0], "         POS  ANZAHL     ART                        LAENGE    BREITE          GES.GEWICHT");
    EXPECT_EQ(z[1], std::string(einheit[2] == 'm' ? 54 : 55, ' ') + einheit + "                 (kg)");
    EXPECT_EQ(z[2], "        " + std::string(81, '-'));
    EXPECT_EQ(z[3], "           5      10     Q188A                     " + std::string(f.laengen) +
                        "              416.760");
    EXPECT_EQ(z[3].find("Q188A"), 25u);
    EXPECT_EQ(z[0].find("GES.GEWICHT") + 11, z[3].size()) << "weight column under its title";
    EXPECT_EQ(z[0].find("LAENGE") + 6, 58u);
    EXPECT_EQ(z[3].find(f.laengen) + 17, 68u) << "lengths in 52-58 and 62-68";
    for (std::size_t i = 4; i < z.size(); ++i)
      EXPECT_TRUE(kbase::trim_right(z[i]).empty() || z[i] == std::string("\0\f", 2)) << i << ": " << z[i];
    ASSERT_EQ(MATTENLISTE.ML_EINTRAEGE, 1);
    EXPECT_EQ(MATTENLISTE.E(1).ML_STUECK, 10.0);
  }
  MATTEN_VERLEGEART = 0;
}

// A file that cannot be opened is said and gives 1 (it was silent); an
// empty list writes the column lines only and asks no factor.
TEST_F(Mattenliste, TextFileFailuresAndAnEmptyList) {
  matte(2.3, 6.0, 5);
  const fs::path ordnerdatei = ordner / "ordner.mat";
  fs::create_directories(ordnerdatei);
  EXPECT_EQ(befehl(25, 13, "3 " + ordnerdatei.string() + " 1 1"), 1);
  EXPECT_TRUE(gezeigt("Fehler beim Öffnen der Datei"));

  E_FELD.clear();
  P_FELD.clear();
  MATTENLISTE.ML_GESAMTFAKTOR = 7.0;
  const fs::path datei = ordner / "LEER.MAT";
  ASSERT_EQ(befehl(25, 13, "3 " + datei.string()), 0);
  EXPECT_EQ(MATTENLISTE.ML_GESAMTFAKTOR, 7.0) << "not asked";
  const auto z = dateizeilen(datei);
  ASSERT_GE(z.size(), 3u);
  EXPECT_NE(z[0].find("POS"), std::string::npos);
  for (std::size_t i = 3; i < z.size(); ++i)
    EXPECT_TRUE(kbase::trim_right(z[i]).empty() || z[i] == std::string("\0\f", 2)) << i << ": " << z[i];
}

// The list file is written whole: past a file-size limit the old list stays
// byte for byte and no temporary file is left; the failure is said with the
// file's name and the system's reason, and the command gives 1.
TEST_F(Mattenliste, TextFileWholeOrNotAtAll) {
  matte(2.3, 6.0, 5);
  const testhilfe::AlteDatei alt(ordner / "grenze" / "LISTE.MAT");
  dtest::geschrieben.clear();
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze,
                                       [&] { return befehl(25, 13, "3 " + alt.pfad.string() + " 1 1"); }),
            1);
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())),
            kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): " + alt.pfad.string()));
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(alt.pfad.parent_path()).empty());
}

// Into the plan: the cutting plans five side by side from the corner, the
// summary and the stirrup-mesh table at their corners, all in group 201 (a
// second output replaces the first); the list mode back to 0.
TEST_F(Mattenliste, ListIntoThePlan) {
  for (int k = 0; k < 5; ++k) matte(2.3, 6.0, 5);
  matte(2.3, 4.0, 6);
  // A U of legs 0.5 / 2.0 / 0.5 bent from a mesh, three of it.
  std::int64_t u = form({linie(0, 0.5, 0, 0), linie(0, 0, 2, 0), linie(2, 0, 2, 0.5)}, kbew::SA_FESTE_LAENGE, 0.5,
                        kbew::SA_FESTE_LAENGE, 0.5);
  ASSERT_EQ(ML_POS_SETZEN(7, u), 0);
  E_FELD.I(u, 10) = 1;
  E_FELD.I(u, 11) = 3;
  const std::string antworten = "1 2 1 0 5 0 40 0 20 20 20";
  ASSERT_EQ(befehl(25, 13, antworten), 0);
  auto t = textzeilen();
  EXPECT_TRUE(hat(t, "ZUSAMMENSTELLUNG FAKTOR: 2")) << ::testing::PrintToString(t);
  EXPECT_TRUE(hat(t, "BÜGELMATTEN"));
  // Count 3 x 2, the length; the sketch's leg lengths (cm) in the same row.
  EXPECT_TRUE(hat(t, "7 6 Q188A 3.00 50 50")) << ::testing::PrintToString(t);
  EXPECT_EQ(LISTEN_LAYOUT.LISTE_MODUS, 0);
  auto gruppe = [] {
    std::int64_t n = 0, fremd = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t typ = E_FELD.typ(r);
      if (typ != kdb::TYP_TEXT && typ != kdb::TYP_KANTE) continue;
      (E_FELD.I(r, 13) == 201 ? n : fremd) += 1;
    }
    return std::pair{n, fremd};
  };
  const auto [n, fremd] = gruppe();
  EXPECT_GT(n, 0);
  EXPECT_EQ(fremd, 0);
  ASSERT_EQ(befehl(25, 13, antworten), 0);
  EXPECT_EQ(gruppe().first, n) << "the new list replaces the old";
}


// "Mattenliste selektieren" by each of its kinds on a plan of four mesh
// elements and a bar shape:
//   A single mesh   Q188A  C30/37  B500A-M  VB_I   position 101
//   C single mesh   Q524A  C25/30  B500B-M  VB_II  position 102
//   F mesh area     Q188A  C25/30  B500A-M  VB_II  position 103
//   B bent mesh     Q188A  C30/37  B500B-M  VB_II  position 104, with its
//                   extract and position mark
//   S bar shape of bar position 102 (no mesh element)
// Each kind selects the elements holding the chosen value; a bent mesh
// brings its extract and mark along and never matches a bond zone. The
// values are chosen so that every property selects another set.
TEST_F(Mattenliste, SelectionByEachKind) {
  auto& ml = ML_VORBELEGUNG;
  auto vorbelegen = [&ml](std::int64_t beton, std::int64_t stahl, std::int64_t verbund) {
    ml.ML_BETON = beton, ml.ML_STAHL = stahl, ml.ML_VERBUND = verbund;
  };
  ASSERT_EQ(ml.ML_MATTENART, 40);
  vorbelegen(30, 5, 1);
  std::int64_t a = mtest::freie_matte(0, 0, 2.3, 6.0);
  kdb::element_zeichnen(a);
  ASSERT_EQ(ML_POS_SETZEN(101, a), 0);
  vorbelegen(25, 6, 2);
  std::int64_t c = mtest::freie_matte(3, 0, 5.3, 6.0);
  E_FELD.I(c, 8) = std::bit_cast<std::int64_t>(44.0);  // Q524A
  kdb::element_zeichnen(c);
  ASSERT_EQ(ML_POS_SETZEN(102, c), 0);
  vorbelegen(25, 5, 2);
  ASSERT_EQ(befehl(24, 2, "2 1"), 0);
  const std::int64_t l1 = linie(0, 10, 9, 10), l2 = linie(9, 10, 9, 14), l3 = linie(0, 14, 9, 14),
                     l4 = linie(0, 10, 0, 14);
  ASSERT_EQ(befehl(24, 1, "1 " + p(l1) + " " + p(l2) + " " + p(l3) + " " + p(l4)), 0);
  const auto fl = zeilen(kdb::TYP_MATTENFLAECHE);
  ASSERT_EQ(fl.size(), 1u);
  std::int64_t f = fl[0];
  ASSERT_EQ(ML_POS_SETZEN(103, f), 0);
  ASSERT_EQ(kmatten::mattennummer(std::bit_cast<double>(E_FELD.I(f, 8))), 40);
  vorbelegen(30, 6, 2);
  std::int64_t b = form({linie(20, 0.5, 20, 0), linie(20, 0, 23, 0), linie(23, 0, 23, 0.5)}, kbew::SA_KEINER, 0.0,
                        kbew::SA_KEINER, 0.0);
  const std::int64_t az = auszug(b);
  auto& pz = kbew::PZ_ZUSTAND;
  pz.bf = b, pz.t = 0.5, pz.schenkel = 2, pz.option = 0, pz.odx = 0.5, pz.ody = 1.0;
  std::int64_t mk = 0;
  ASSERT_EQ(PZEIN(mk), 0);
  ASSERT_EQ(ML_POS_SETZEN(104, b), 0);
  ASSERT_EQ(E_FELD.typ(b), kdb::TYP_BIEGEMATTE);
  const std::int64_t s = form({linie(30, 0, 33, 0)}, kbew::SA_KEINER, 0.0, kbew::SA_KEINER, 0.0);
  positionieren(s, 102, 12.0);

  const std::map<std::int64_t, std::string> name = {{a, "A"}, {c, "C"}, {f, "F"}, {b, "B"}, {az, "B-extract"},
                                                    {mk, "B-mark"}, {s, "S"}};
  auto selektiert = [&name] {
    std::set<std::string> n;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.I(r, 1) > 0 && kdb::selektiert(r)) n.insert(name.count(r) ? name.at(r) : std::to_string(r));
    return n;
  };
  using N = std::set<std::string>;
  const N bent = {"B", "B-extract", "B-mark"};
  auto mit = [](N n, const N& dazu) {
    n.insert(dazu.begin(), dazu.end());
    return n;
  };
  // The answers: the kind, then the line of its list (concrete 12, 16, 20,
  // 25, 30, ...; steel B500A-S, B500B-S, B420A, B420B, B500A-M, B500B-M;
  // meshes in the order of the mesh file: Q188A first, Q524A fifth; the
  // ratio's second line is 1.0) or the range of positions.
  struct Fall {
    const char* art;
    std::string antworten;
    N soll;
  } faelle[] = {
      {"Beton C25/30", "1 4", {"C", "F"}},
      {"Beton C30/37", "1 5", mit({"A"}, bent)},
      {"Beton C20/25", "1 3", {}},
      {"Betonstahl B500A-M", "2 5", {"A", "F"}},
      {"Betonstahl B500B-M", "2 6", mit({"C"}, bent)},
      {"Mattenart Q188A", "3 1", mit({"A", "F"}, bent)},
      {"Mattenart Q524A", "3 5", {"C"}},
      {"Verbundbereich VB_I", "4 1", {"A"}},
      {"Verbundbereich VB_II", "4 2", {"C", "F"}},
      {"erf./vorh.as", "5 2", {}},
      {"Positionen 102 bis 103", "6 102 103", {"C", "F"}},
      {"Position 104", "6 104 104", bent},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.art);
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.I(r, 1) > 0) kdb::abwaehlen(r);
    EXPECT_EQ(befehl(25, 11, fall.antworten), 0);
    EXPECT_EQ(selektiert(), fall.soll);
  }
}

// The stirrup-mesh table on pages: 20 rows with 12 rows of room below the
// tables give 11 in the left column and 9 in the right one; more go on to
// further pages; no room on the first page starts on the next.
TEST(MattenlisteSeiten, StirrupMeshTableOverColumnsAndPages) {
  using S = kstb::Tabellenstueck;
  struct Fall {
    std::int64_t n, r1, r2;
    std::vector<S> soll;
  } faelle[] = {
      {20, 12, 10, {{0, false, 1, 11}, {0, true, 12, 20}}},
      {3, 12, 10, {{0, false, 1, 3}}},
      {40, 12, 10, {{0, false, 1, 11}, {0, true, 12, 22}, {1, false, 23, 31}, {1, true, 32, 40}}},
      {5, 1, 10, {{1, false, 1, 5}}},
      {0, 12, 10, {}},
      {5, 1, 1, {}},
  };
  for (const auto& f : faelle) EXPECT_EQ(kstb::buegelmatten_verteilung(f.n, f.r1, f.r2), f.soll) << f.n << " " << f.r1;
}

}  // namespace
