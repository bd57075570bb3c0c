// The section values command on a plan: a selected hatch becomes the
// section, its values (and stresses) go into group 118 as numbers, a mark,
// arrows and result lines; the settings are kept in the plan and read
// again; typed section values; the ways out.
#include <bit>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/services.h"
#include "core/drawdb/setters.h"
#include "core/system/befehlstabelle.h"
#include "design/anmelden.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/querschnittswerte_befehl.h"
#include "modules/anmelden.h"
#include "tests/drawing/zeichentest.h"

namespace {

class QuerschnittswerteBefehl : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    kstb::anmelden();
    kstb::werkzeuge_anmelden();
    kmodul::anmelden();
    ST_QUERSCHNITTSWERTE_VORBELEGEN();
  }
  static int laufen(const std::string& zeile) { return befehl(10, 20, "2 " + zeile); }
  static std::string text(std::int64_t row) { return std::string(kbase::trim_right(T_FELD.text(E_FELD.I(row, 8)))); }
  static std::pair<double, double> ort(std::int64_t row) {
    const std::int64_t p = E_FELD.I(row, 9);
    return {P_FELD.X(p), P_FELD.Y(p)};
  }
  static std::vector<std::int64_t> texte(const std::string& anfang) {
    std::vector<std::int64_t> z;
    for (auto r : zeilen(kdb::TYP_TEXT))
      if (text(r).rfind(kbase::L1(anfang), 0) == 0) z.push_back(r);
    return z;
  }
  // The numbers of the result line that starts with the label.
  static std::vector<double> werte(const std::string& label) {
    const auto z = texte(label);
    if (z.size() != 1) return {};
    std::istringstream s(text(z[0]).substr(kbase::L1(label).size()));
    std::vector<double> v;
    for (double d; s >> d;) v.push_back(d);
    return v;
  }
  static std::int64_t in_gruppe(std::int64_t typ) {
    std::int64_t n = 0;
    for (auto r : zeilen(typ)) n += E_FELD.I(r, 13) == 118 ? 1 : 0;
    return n;
  }
  // The edges of the arrows: the far end of each shaft from (x, y).
  static std::vector<std::pair<double, double>> pfeile_von(double x, double y) {
    std::vector<std::pair<double, double>> e;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      if (std::hypot(P_FELD.X(b) - x, P_FELD.Y(b) - y) < 1e-9) e.push_back({P_FELD.X(a), P_FELD.Y(a)});
    }
    return e;
  }
  static bool hat(const std::vector<std::pair<double, double>>& v, double x, double y) {
    for (const auto& [a, b] : v)
      if (std::hypot(a - x, b - y) < 1e-9) return true;
    return false;
  }
};

const std::vector<double> kRechteck = {0, 0, 0.6, 0, 0.6, 0.3, 0, 0.3};

TEST_F(QuerschnittswerteBefehl, ValuesOfACounterClockwiseRectangleInCentimetres) {
  const std::int64_t h = schraffur_selektiert(kRechteck), vorher = E_FELD.anzahl;
  // Values only, unit cm, text factor 1, text point (1, 1).
  ASSERT_EQ(laufen("1 2 1 1 1"), 0) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(kdb::selektiert(h));
  EXPECT_EQ(texte("Fläche(cm2) =").size(), 1u);
  EXPECT_EQ(text(texte("Fläche(cm2) =")[0]), kbase::L1("Fläche(cm2) =            1800.000000"));
  EXPECT_EQ(werte("maxS_eta/zeta(cm3) ="), (std::vector<double>{6750, 13500}));
  EXPECT_EQ(werte("Breite eta/zeta(cm) ="), (std::vector<double>{60, 30}));
  EXPECT_EQ(werte("Ix/Iy(cm4) ="), (std::vector<double>{135000, 540000}));
  EXPECT_EQ(werte("I1/I2(cm4) ="), (std::vector<double>{135000, 540000}));
  ASSERT_EQ(texte("Ixy(cm4)/Winkel(°) =").size(), 1u);
  EXPECT_NE(text(texte("Ixy(cm4)/Winkel(°) =")[0]).find("      0.000000      0.000000"), std::string::npos);
  // The first line at the text point, the next 1.3 text heights lower.
  const auto erste = ort(texte("Fläche")[0]), zweite = ort(texte("maxS")[0]);
  EXPECT_NEAR(erste.first, 1.0, 1e-12);
  EXPECT_NEAR(erste.second, 1.0, 1e-12);
  double th = 0;
  SV_TXTATT(1, 0.0, 1, 1, 0, -1, 0, 0.8, 0.0, 1, 0, 0);
  Q_TXHGT(th);
  EXPECT_NEAR(erste.second - zweite.second, 1.3 * th, 1e-12);
  EXPECT_EQ(texte("Normalkraft").size(), 0u);  // values only
  // Vertex numbers on the hatch's own points.
  for (int j = 1; j <= 4; ++j) {
    bool da = false;
    for (auto r : texte(std::to_string(j)))
      da = da || (text(r) == std::to_string(j) && std::hypot(ort(r).first - kRechteck[2 * (j - 1)],
                                                             ort(r).second - kRechteck[2 * j - 1]) < 1e-12);
    EXPECT_TRUE(da) << j;
  }
  // Cut number 1 at both ends of both axis chords, besides vertex 1.
  EXPECT_EQ(texte("1").size(), 5u);
  // The centroid mark, the arrows X and Y (0.3 d) and ETA, ZETA (0.6 d).
  bool marke = false;
  for (auto r : zeilen(kdb::TYP_MARKE)) {
    const std::int64_t p = E_FELD.I(r, 7);
    marke = marke || (std::hypot(P_FELD.X(p) - 0.3, P_FELD.Y(p) - 0.15) < 1e-12 && E_FELD.I(r, 13) == 118);
  }
  EXPECT_TRUE(marke);
  const auto p = pfeile_von(0.3, 0.15);
  EXPECT_TRUE(hat(p, 0.39, 0.15));
  EXPECT_TRUE(hat(p, 0.3, 0.24));
  EXPECT_TRUE(hat(p, 0.48, 0.15));
  EXPECT_TRUE(hat(p, 0.3, 0.33));
  for (const char* t : {"X", "Y", "ETA", "ZETA"}) EXPECT_EQ(texte(t).size(), 1u) << t;
  EXPECT_TRUE(texte("NL").empty());
  // Everything new belongs to group 118, object 9999.
  for (std::int64_t r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) <= 0) continue;
    EXPECT_EQ(E_FELD.I(r, 13), 118) << r << " type " << E_FELD.typ(r);
    EXPECT_EQ(E_FELD.I(r, 12), 9999) << r;
  }
  EXPECT_EQ(kqsw::punktanzahl(), 4);
}

TEST_F(QuerschnittswerteBefehl, ClockwiseHatchPrintsNegativeValues) {
  schraffur_selektiert({0, 0, 0, 0.3, 0.6, 0.3, 0.6, 0});
  ASSERT_EQ(laufen("1 1 1 1 1"), 0);
  EXPECT_EQ(werte("Fläche(m2) ="), (std::vector<double>{-0.18}));
  EXPECT_EQ(werte("Ix/Iy(m4) ="), (std::vector<double>{-0.00135, -0.0054}));
  EXPECT_EQ(werte("Breite eta/zeta(m) ="), (std::vector<double>{-0.6, -0.3}));
  EXPECT_EQ(werte("maxS_eta/zeta(m3) ="), (std::vector<double>{-0.00675, -0.0135}));
}

// Stresses of a hatched rectangle under the presets, lying and standing: the
// shear stresses take the cuts along x and y whatever the principal axes.
struct Spannungsfall {
  std::vector<double> eckpunkte;
  std::vector<double> sigma;  // at the vertices, MN/m²
  double eta0, zeta0, beta;
};

TEST_F(QuerschnittswerteBefehl, StressesOfHatchedRectanglesUnderThePresets) {
  const Spannungsfall faelle[] = {
      {kRechteck, {-16.6667, -6.6667, 6.6667, -3.3333}, 0.3, 0.1125, -20.5560},
      {{0, 0, 0.3, 0, 0.3, 0.6, 0, 0.6}, {-18.3333, 1.6667, 8.3333, -11.6667}, NAN, NAN, NAN},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    schraffur_selektiert(f.eckpunkte);
    ASSERT_EQ(laufen("3 1 -900 60 -90 10 15 1 1 1"), 0) << ::testing::PrintToString(dtest::gezeigt());
    SCOPED_TRACE(f.eckpunkte[2]);
    const auto s = texte("Sigma_z,");
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
      std::istringstream z(text(s[j]).substr(8));
      int nr = 0;
      std::string gleich;
      double v = 0;
      z >> nr >> gleich >> v;
      EXPECT_EQ(nr, int(j + 1));
      EXPECT_NEAR(v, f.sigma[j], 1e-9) << j;
    }
    EXPECT_EQ(werte("Tau_zx im SP ="), (std::vector<double>{83.3333}));
    EXPECT_EQ(werte("Tau_zy im SP ="), (std::vector<double>{125.0}));
    if (!std::isnan(f.eta0)) {
      EXPECT_EQ(werte("Lage NL eta0 ="), (std::vector<double>{f.eta0}));
      EXPECT_EQ(werte("Lage NL zeta0 ="), (std::vector<double>{f.zeta0}));
      EXPECT_EQ(werte("Winkel NL eta-Achse ="), (std::vector<double>{f.beta}));
      EXPECT_EQ(werte("Normalkraft ="), (std::vector<double>{-900}));
      EXPECT_EQ(texte("NL").size(), 1u);
    }
  }
}

TEST_F(QuerschnittswerteBefehl, ACutWithoutMaterialShowsNoShearStress) {
  // Two unit squares joined by a bridge of no width: the y axis through the
  // centroid meets only the bridge.
  schraffur_selektiert({0, 0, 1, 0, 1, 0.5, 2, 0.5, 2, 0, 3, 0, 3, 1, 2, 1, 2, 0.5, 1, 0.5, 1, 1, 0, 1});
  ASSERT_EQ(laufen("3 1 -900 60 -90 10 15 1 1 1"), 0) << ::testing::PrintToString(dtest::gezeigt());
  ASSERT_EQ(werte("Breite eta/zeta(m) =").size(), 2u);
  EXPECT_EQ(werte("Breite eta/zeta(m) =")[1], 0.0);
  ASSERT_EQ(texte("Tau_zx im SP =").size(), 1u);
  EXPECT_EQ(text(texte("Tau_zx im SP =")[0]), kbase::L1("Tau_zx im SP =           - kN/m²"));
  EXPECT_EQ(werte("Tau_zy im SP =").size(), 1u);
}

TEST_F(QuerschnittswerteBefehl, TypedValuesAndThreePoints) {
  // Stresses only: loads, A, Ix, Iy, Ixy, Sx, Sy, b_x, b_y, three points
  // about the centroid, text factor, text point.
  ASSERT_EQ(laufen("2 1 -900 60 -90 10 15 0.18 0.00135 0.0054 0 0.00675 0.0135 0.3 0.6 3 "
                   "0.3 0.15 -0.3 -0.15 0 0 1 1 1"),
            0)
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_EQ(texte("Sigma_z,").size(), 3u);
  EXPECT_EQ(werte("Sigma_z, 1  ="), (std::vector<double>{6.6667}));
  EXPECT_EQ(werte("Sigma_z, 2  ="), (std::vector<double>{-16.6667}));
  EXPECT_EQ(werte("Sigma_z, 3  ="), (std::vector<double>{-5.0}));
  EXPECT_EQ(werte("Tau_zx im SP ="), (std::vector<double>{83.3333}));
  EXPECT_EQ(werte("Fläche(m2) ="), (std::vector<double>{0.18}));
  EXPECT_EQ(kqsw::punktanzahl(), 3);
  EXPECT_TRUE(texte("ETA").empty());  // no hatch, no arrows
}

TEST_F(QuerschnittswerteBefehl, SecondRunReplacesTheFirstAndStartsFromTheStoredBlock) {
  ASSERT_EQ(laufen("2 1 -100 0 0 0 0 0.18 0.00135 0.0054 0 0.00675 0.0135 0.3 0.6 1 0 0 1 1 1"), 0);
  EXPECT_EQ(texte("Sigma_z,").size(), 1u);
  // The program's block goes back to its presets; the plan's copy gives the
  // first run's values.
  ST_QUERSCHNITTSWERTE_VORBELEGEN();
  schraffur_selektiert(kRechteck);
  ASSERT_EQ(laufen("1 1 1 1 1"), 0);
  EXPECT_EQ(ST_QUERSCHNITTSWERTE_DATEN.n, -100.0);
  EXPECT_TRUE(texte("Sigma_z,").empty());
  EXPECT_TRUE(texte("Normalkraft").empty());
  EXPECT_EQ(texte("Fläche(m2) =").size(), 1u);
  // One stored block, 30 words, the choice as an 8-byte integer.
  std::int64_t start = 0, ld = 0, m = 0, n = 0, bloecke = 0;
  std::array<double, 30> w{};
  for (;;) {
    ASSERT_EQ(DATFIND(start, 118, 9999, 0, 0, ld, m, n), 0);
    if (start <= 0) break;
    ++bloecke;
    std::int64_t id1 = 0, id2 = 0;
    ASSERT_EQ(RDATLES(start, id1, id2, 30, m, n, w.data()), 0);
    EXPECT_EQ(m, 30);
  }
  EXPECT_EQ(bloecke, 1);
  EXPECT_EQ(w[0], -100.0);
  EXPECT_EQ(std::bit_cast<std::int64_t>(w[26]), 1);
  EXPECT_EQ(std::bit_cast<std::int64_t>(w[27]), 1);
}

TEST_F(QuerschnittswerteBefehl, WaysOut) {
  // No selected hatch: the message and 1.
  EXPECT_EQ(laufen("1 1 1 1 1"), 1);
  EXPECT_TRUE(gezeigt("Keine selekt. Schraffuren vorhanden"));
  // Cancelled at the text factor or the text point: 0, nothing written, the
  // hatch taken stays deselected.
  for (const std::string zeile : {"1 1", "1 1 1"}) {
    const std::int64_t h = schraffur_selektiert(kRechteck);
    dtest::antworten = {dtest::abbruch()};
    EXPECT_EQ(laufen(zeile), 0) << zeile;
    EXPECT_FALSE(kdb::selektiert(h));
    EXPECT_EQ(in_gruppe(kdb::TYP_TEXT) + in_gruppe(kdb::TYP_MARKE) + in_gruppe(kdb::TYP_KANTE), 0) << zeile;
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    ASSERT_EQ(DATFIND(start, 118, 9999, 0, 0, ld, m, n), 0);
    EXPECT_LE(start, 0);
  }
  // Cancelled at the first choice: 1.
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(laufen(""), 1);
  // A section of zero area: 1 without a message of its own, the numbers
  // written so far stay.
  E_FELD.clear();
  P_FELD.clear();
  schraffur_selektiert({0, 0, 1, 0, 2, 0});
  dtest::geschrieben.clear();
  EXPECT_EQ(laufen("1 1 1 1 1"), 1);
  EXPECT_EQ(texte("Fläche").size(), 0u);
  EXPECT_EQ(texte("3").size(), 1u);
}

}  // namespace

#include "tests/shell/winkalmo_lauf.h"

namespace {

// In the running program: a rectangle hatched, selected, and the command
// through the "Statik:" menu with values and stresses in cm; the text field
// dump and the picture of the plan.
TEST(QuerschnittswerteImProgramm, HatchedRectangleThroughTheMenu) {
  const auto ordner = testhilfe::tmpdir("qswerte_p");
  const std::string bild = (ordner / "querschnitt.png").string();
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p(
      "qswerte", ordner,
      {"datei 1 P:\\QS", "plneu 3 6 1 eg ]", "schraffur 1 0 0 .6 0 .6 .3 0 .3 ]", "selektieren 4 -.1 -.1 .7 .4",
       "st_statik_menue 2 3 2 -900 60 -90 10 15 1 .8 .3", "txtdeb", "plmax", "foto " + bild, "ende"});
  ASSERT_EQ(l.code, 0);
  EXPECT_FALSE(winkalmo::gezeigt(l, "Keine selekt. Schraffuren vorhanden"));
  // The text field with runs of blanks as one.
  std::string txt;
  for (char c : winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "TXT.DEB"))
    if (c != ' ' || txt.empty() || txt.back() != ' ') txt += c;
  for (const char* z : {"2) = 1800.000000", "Ix/Iy(cm4) = 135000.000000 540000.000000", "Sigma_z, 3 = 6.6667",
                        "Sigma_z, 1 = -16.6667", "Lage NL zeta0 = 0.1125 m", "Tau_zx im SP = 83.3333",
                        "Tau_zy im SP = 125.0000", "ZETA"})
    EXPECT_NE(txt.find(z), std::string::npos) << z << "\n" << txt;
  EXPECT_TRUE(std::filesystem::file_size(bild) > 0);
}

}  // namespace
