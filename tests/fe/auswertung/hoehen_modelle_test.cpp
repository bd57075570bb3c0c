// Contours and spring forces on models computed by WinSULM: a cantilever
// wall under an end couple (sigma_x linear over the height) and a stiff
// plate on four corner springs under a point load in its middle.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "core/system/errorfile.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/federkraefte.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/zustand.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/fe_globals.h"
#include "tests/fe/auswertung/sulmergebnis.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace awh_modelle {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwHoehenModelle : public awhtest::SulmErgebnisTest {
 protected:
  static void einzellager(double x, double y, double feder, double breite) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = x, a.y1 = y;
    a.setzen(1, feder), a.setzen(2, 0.0), a.setzen(3, 0.0);
    a.real2 = breite;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
  }
};

// The wall 4 x 1 m, t 0.2, 8 x 2 quadrilaterals, nu 0, held at x = 0, the
// couple 12 kNm at its end (-12, 0, +12 kN in x): sigma_x = -+360 kN/m² at
// the edges; 3 divisions give the levels -360, -120, 120, 360, and the
// lines of +-120 run along y = 1/3 and 2/3, 4 m each (the picture placed
// clear of the wall).
TEST_F(AwHoehenModelle, WallUnderAnEndCouple) {
  ASSERT_NO_FATAL_FAILURE(wand_unter_endmoment());
  HOEHENLINIEN_ZUSTAND = {1, 1, 2, 0.0};
  const I8 vorher = E_FELD.anzahl;
  dtest::zeile("2 3.5 1 3 2 5");  // the picture 3 m above the wall
  ASSERT_EQ(AWPLHOEH(), 0);
  const auto& s = kausw::HOEHEN_VORGABEN.stufen;
  RecordProperty("sigma_stufen", std::to_string(s[1]) + " " + std::to_string(s[2]) + " " + std::to_string(s[3]) +
                                     " " + std::to_string(s[4]));
  EXPECT_NEAR(std::abs(s[1]), 360.0, 1.0);
  EXPECT_NEAR(std::abs(s[2]), 120.0, 1.0);
  EXPECT_NEAR(s[1], -s[4], 1e-3);
  EXPECT_NEAR(s[2], -s[3], 1e-3);
  double l2 = 0, l3 = 0;
  std::string titel;
  for (I8 r = vorher + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == 70) titel = std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8))));
    if (E_FELD.typ(r) != kdb::TYP_KANTE) continue;
    const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
    const double len = std::hypot(P_FELD.X(b) - P_FELD.X(a), P_FELD.Y(b) - P_FELD.Y(a));
    const double w = E_FELD.R(r, 1);
    if ((w != s[2] && w != s[3]) || len < 1e-12) continue;
    const double y = P_FELD.Y(a) - 3.0;
    EXPECT_TRUE(std::abs(y - 1.0 / 3) < 1e-3 || std::abs(y - 2.0 / 3) < 1e-3) << y;
    EXPECT_NEAR(P_FELD.Y(b) - 3.0, y, 1e-9);
    (w == s[2] ? l2 : l3) += len;
  }
  EXPECT_NEAR(l2, 4.0, 1e-3);
  EXPECT_NEAR(l3, 4.0, 1e-3);
  EXPECT_EQ(titel, kbase::L1("Höhenlinie für sigma_x in kN/m², Lastfall 1 ,GZG"));
}

// A 2 m square plate of h 1.0 on four springs of width 1 at its corners,
// 100 kN in the middle: four values of one sign whose unrounded values (the
// first value of each spring record) sum to 100, each written at its node.
TEST_F(AwHoehenModelle, SpringsCarryThePointLoad) {
  auto& v = FE_GLOBALS.vorgabe;
  v[kfe::V_HX] = v[kfe::V_HY] = 1.0;
  netz(4, 4, 0.5);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}})
    einzellager(x, y, 1e5, 1.0);
  last(1, {{1, 1}}, 100.0);
  rechnen();
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  I8 g = 0;
  for (I8 h = 1; h <= z.numeg(); ++h)
    if (AUSW_GRUPPEN.npar[std::size_t(h)][1] == 15) g = h;
  ASSERT_GT(g, 0);
  const std::string mom = sulmlauf::lesen(datei("mom"));
  double summe = 0;
  int positiv = 0, negativ = 0;
  std::vector<std::string> soll;
  for (I8 e = m.gpoint[std::size_t(g)]; e < m.gpoint[std::size_t(g + 1)]; ++e) {
    const I8 satz = m.numegr[std::size_t(g)] + e - m.gpoint[std::size_t(g)];
    const double kz = sulmlauf::f32(mom, std::size_t((satz - 1) * z.mom_recl));
    summe += kz;
    (kz > 0 ? positiv : negativ) += 1;
    soll.push_back(kausw::zahl(kz, kausw::kraft_dezimalen(kz)));
  }
  EXPECT_NEAR(std::abs(summe), 100.0, 0.01);
  EXPECT_TRUE(positiv == 4 || negativ == 4);
  ztest::dxf.clear();
  dtest::zeile("1 1 1 1 9 9");
  ASSERT_EQ(AW_PLFEDKR(), 0);
  std::vector<std::string> texte;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT") texte.push_back(std::string(kbase::trim_right(e.text)));
  soll.push_back(kbase::L1("Federkräfte kz(kN/m), Lastfall 1"));
  EXPECT_EQ(texte, soll);
}

}  // namespace awh_modelle

#endif
