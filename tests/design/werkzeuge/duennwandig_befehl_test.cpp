// The command for thin-walled profiles on a plan: wall edges become the
// model, numbers and results go into group 119, the parameter record is
// kept in the plan and read again, and the ways out.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "core/system/befehlstabelle.h"
#include "design/anmelden.h"
#include "design/werkzeuge/anmelden.h"
#include "design/werkzeuge/duennwandig.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "tests/drawing/zeichentest.h"

namespace {

class DuennwandigBefehl : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
    kstb::anmelden();
    kstb::werkzeuge_anmelden();
    ST_SCHUBMITTELPUNKT_VORBELEGEN();
    // Text boxes: 2.5 mm high, 2 mm a character.
    kdb::psvc.gqtxx = [](std::string_view t, double x, double y, double* cx, double* cy) -> int {
      const double h = 0.0025, w = 0.002 * static_cast<double>(t.size());
      const double bx[4] = {x, x + w, x + w, x}, by[4] = {y, y, y + h, y + h};
      for (int k = 0; k < 4; ++k) cx[k] = bx[k], cy[k] = by[k];
      return 0;
    };
  }
  void TearDown() override {
    kdb::psvc.gqtxx = nullptr;
    ZeichenTest::TearDown();
  }
  // A channel on its centre line as wall edges: web 0.2, flanges 0.1.
  void rinne() {
    const double p[4][2] = {{0.1, 0.1}, {0, 0.1}, {0, -0.1}, {0.1, -0.1}};
    const double t[3] = {0.01, 0.008, 0.01};
    for (int i = 0; i < 3; ++i) {
      const std::int64_t r = kante(p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]);
      E_FELD.I(r, 9) = 9;
      E_FELD.R(r, 1) = t[i];
      E_FELD.R(r, 2) = 30000;
    }
  }
  static int laufen(const std::string& zeile) { return befehl(10, 20, "3 " + zeile); }
  static std::string text(std::int64_t row) { return std::string(kbase::trim_right(T_FELD.text(E_FELD.I(row, 8)))); }
  static std::vector<std::int64_t> gruppe(std::int64_t g) {
    std::vector<std::int64_t> z;
    for (auto r : zeilen(kdb::TYP_TEXT))
      if (E_FELD.I(r, 13) == g) z.push_back(r);
    return z;
  }
  static std::int64_t text_zeile(const std::string& anfang) {
    for (auto r : zeilen(kdb::TYP_TEXT))
      if (text(r).rfind(anfang, 0) == 0) return r;
    return 0;
  }
  static std::pair<double, double> ort(std::int64_t row) {
    const std::int64_t p = E_FELD.I(row, 9);
    return {P_FELD.X(p), P_FELD.Y(p)};
  }
};

TEST_F(DuennwandigBefehl, ChannelNumbersResultsAndStressTablesInGroup119) {
  rinne();
  // JA, one load set: N -500, no eccentricity or moments, Qy 10; G 8300,
  // twist, text factor 1, text point (1, 1).
  ASSERT_EQ(laufen("2 1 -500 0 0 0 0 0 10 8300 0.00001 1 1 1"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const auto& M = DW_MODELL;
  EXPECT_EQ(M.ne, 3);
  EXPECT_EQ(M.np, 4);  // the corners shared by two walls once
  EXPECT_EQ(M.el[2].t, 0.008);
  EXPECT_EQ(M.el[2].e, 30000.0);
  EXPECT_NEAR(M.parameter.g, 8.3e6, 1e-6);
  EXPECT_NEAR(M.sum_vy, 10.0, 1e-12);
  // The edges were taken and are no longer selected.
  for (auto r : zeilen(kdb::TYP_KANTE)) EXPECT_FALSE(kdb::selektiert(r)) << r;
  // Point and element numbers, SP and SM at their places.
  const auto sm = text_zeile("SM");
  ASSERT_NE(sm, 0);
  EXPECT_NEAR(ort(sm).first, M.xm, 1e-9);
  EXPECT_LT(M.xm, 0.0);  // a channel's shear centre lies outside the web
  const auto sp = text_zeile("SP");
  ASSERT_NE(sp, 0);
  EXPECT_NEAR(ort(sp).first, M.xs, 1e-9);
  EXPECT_NE(text_zeile("4"), 0);
  // The result block from the text point down, and the stress tables.
  const auto ix = text_zeile("Gesamt Ix (m4) =");
  ASSERT_NE(ix, 0);
  EXPECT_NEAR(ort(ix).first, 1.0, 1e-12);
  EXPECT_NEAR(ort(ix).second, 1.0, 1e-12);
  EXPECT_NE(text_zeile("Zellenanzahl = 0"), 0);
  EXPECT_NE(text_zeile("lnr       N(kN)"), 0);
  EXPECT_NE(text_zeile(" 1      -500.00     0.000     0.000       0.00       0.00       0.00      10.00"), 0);
  EXPECT_NE(text_zeile("  1   -138888.889            -4.6296296"), 0);  // N / A over the whole section
  EXPECT_NE(text_zeile("Winkel alpha (\xb0) ="), 0);
  EXPECT_NE(text_zeile("Sum     -500.00"), 0);
  EXPECT_NE(text_zeile("  1  "), 0);  // a stress line of point 1
  // Everything written belongs to group 119, object 9998.
  for (auto r : zeilen(kdb::TYP_TEXT)) {
    EXPECT_EQ(E_FELD.I(r, 13), 119) << text(r);
    EXPECT_EQ(E_FELD.I(r, 12), 9998) << text(r);
  }
  // The parameter record in the plan: 150 words, the flag as an integer.
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(start, 119, 9998, 0, 0, ld, m, n), 0);
  ASSERT_GT(start, 0);
  EXPECT_EQ(m, 150);
  std::array<double, 150> w{};
  std::int64_t id1 = 0, id2 = 0, l = 150;
  ASSERT_EQ(RDATLES(start, id1, id2, l, m, n, w.data()), 0);
  std::int64_t flag = 0;
  std::memcpy(&flag, &w[0], sizeof flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(w[90], 10.0);  // Qy of load set 1
}

TEST_F(DuennwandigBefehl, SecondRunReplacesTheFirstAndStartsFromTheStoredRecord) {
  rinne();
  ASSERT_EQ(laufen("2 1 -500 0 0 0 0 0 10 8300 0.00001 1 1 1"), 0);
  const std::size_t erste = gruppe(119).size();
  // The model's record is set back; the plan's copy gives the values again.
  ST_SCHUBMITTELPUNKT_VORBELEGEN();
  ASSERT_EQ(laufen("1 2 1 1"), 0);  // NEIN, text factor 2
  EXPECT_EQ(DW_MODELL.parameter.spannungen, 0);
  EXPECT_EQ(DW_MODELL.parameter.vy[0], 10.0);  // from the stored record
  const auto texte = gruppe(119);
  EXPECT_LT(texte.size(), erste);  // no stress tables, nothing of the first run
  EXPECT_EQ(text_zeile("lnr"), 0);
  // Text factor 2: the second line two box heights below the first.
  const auto a = text_zeile("Gesamt Ix"), b = text_zeile("Gesamt Iy");
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  const double schritt = ort(a).second - ort(b).second;
  ASSERT_EQ(laufen("1 1 1 1"), 0);
  const double einfach = ort(text_zeile("Gesamt Ix")).second - ort(text_zeile("Gesamt Iy")).second;
  EXPECT_GT(einfach, 0.0);
  EXPECT_NEAR(schritt, 2 * einfach, 1e-12);
}

TEST_F(DuennwandigBefehl, WaysOut) {
  // Cancelled at the first prompt: nothing written.
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(10, 20, "3"), 0);
  EXPECT_TRUE(gruppe(119).empty());
  // No edges: the message and 1.
  EXPECT_EQ(laufen("1 1 1 1"), 1);
  EXPECT_TRUE(gezeigt("Keine selektierten Kanten vorhanden"));
  // An edge the user selected without the wall mark takes part with what
  // the edge holds.
  const std::int64_t r = kante(0, 0, 1, 0);
  E_FELD.R(r, 1) = 0.02;
  E_FELD.R(r, 2) = 1;
  kdb::selektieren(r);
  EXPECT_EQ(laufen("1 1 1 1"), 0);
  EXPECT_EQ(DW_MODELL.ne, 1);
  EXPECT_EQ(DW_MODELL.el[1].t, 0.02);
  // Item 2 is the section values command: cancelled at its first choice.
  dtest::geschrieben.clear();
  ASSERT_NE(kdw::STATIK_BEFEHLE.querschnittswerte, nullptr);
  dtest::antworten = {dtest::abbruch()};
  EXPECT_EQ(befehl(10, 20, "2"), 1);
  EXPECT_FALSE(gezeigt("nicht verf"));
}

}  // namespace

#include <fstream>

#include "tests/shell/winkalmo_lauf.h"

namespace {

// In the running program: three edges of a channel marked as walls through
// the menu, the command with stresses, the protocol beside the project file
// and the picture of the plan.
TEST(DuennwandigImProgramm, ChannelMarkedAnalysedAndProtocolWritten) {
  const auto ordner = testhilfe::tmpdir("duennwandig_p");
  const std::string bild = (ordner / "rinne.png").string();
  const winkalmo::Lauf l = winkalmo::zeilen_auf_p(
      "duennwandig", ordner,
      {"datei 1 P:\\DW", "plneu 3 6 1 eg ]", "kante 1 0.1 0.1 0 0.1", "kante 1 0 0.1 0 -0.1", "kante 1 0 -0.1 0.1 -0.1",
       // The wall marks: each edge picked, its thickness and modulus.
       "st_statik_menue 4 1 0 0 0 .01 3e4 2 0 0 0 .008 3e4 3 0 0 0 .01 3e4 ]",
       "st_statik_menue 3 2 1 -500 0 0 0 0 0 10 8300 1e-5 1 .3 .1", "foto " + bild, "ende"});
  ASSERT_EQ(l.code, 0);
  std::ifstream f(ordner / "schubmpq.erg", std::ios::binary);
  ASSERT_TRUE(f.good());
  std::vector<std::string> z;
  for (std::string s; std::getline(f, s);) z.push_back(s);
  auto hat = [&](const std::string& zeile) { return std::find(z.begin(), z.end(), zeile) != z.end(); };
  EXPECT_TRUE(hat(" Anzahl Elemente\t :" + std::string(10, ' ') + "           3"));
  EXPECT_TRUE(hat("        2    0.008 [m]    0.200 [m]    2    3"));
  EXPECT_TRUE(hat(" BIEGESPANNUNGEN UND ZUG. DEHNUNGEN"));
  EXPECT_TRUE(hat(" Punkt   1         -138888.889 [KN/m2]-4.6296296 [o/oo]"));
  EXPECT_TRUE(std::filesystem::file_size(bild) > 0);
}

}  // namespace
