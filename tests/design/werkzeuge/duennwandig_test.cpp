// The thin-walled profile kernel against the closed forms of thin-walled
// theory (centre-line model: Saint-Venant torsion Σ b t³/3, Bredt
// 4A²/∮ds/t, Vlasov sectorial coordinates, shear flow V·S/I).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/system/system_blocks.h"
#include "design/werkzeuge/duennwandig.h"
#include "design/werkzeuge/duennwandig_protokoll.h"
#include "dialogue/meldezeile.h"
#include "plans/projekt.h"
#include "tests/dateigrenze.h"
#include "tests/testordner.h"

namespace duennwandig_test {

auto& M = DW_MODELL;

struct Wand {
  int von, bis;
  double t;
};

// Resets the model and enters points and walls (E 30000, G 8300 MN/m²,
// twist 1e-5 1/m).
void profil(const std::vector<std::pair<double, double>>& punkte, const std::vector<Wand>& waende) {
  DW_MODELL_RESET();
  M.parameter.g = 8.3e6;
  M.parameter.theta_max = 1e-5;
  M.sum_n = M.sum_mx = M.sum_my = M.sum_vx = M.sum_vy = 0.0;
  for (const auto& [x, y] : punkte) {
    ++M.np;
    M.pt[M.np].x = x;
    M.pt[M.np].y = y;
  }
  for (const Wand& w : waende) {
    ++M.ne;
    M.el[M.ne].von = w.von;
    M.el[M.ne].bis = w.bis;
    M.el[M.ne].t = w.t;
    M.el[M.ne].e = 30000.0;
  }
}

// Doubly symmetric I on its centre line: height hs between the flange
// centres, flange width b, each flange two walls meeting the web; with
// geteilt the web meets at the centroid as two walls.
void i_profil(double hs, double b, double tw, double tf, bool geteilt) {
  std::vector<std::pair<double, double>> p = {{-b / 2, hs / 2}, {0, hs / 2},  {b / 2, hs / 2},
                                              {-b / 2, -hs / 2}, {0, -hs / 2}, {b / 2, -hs / 2}};
  std::vector<Wand> w = {{1, 2, tf}, {2, 3, tf}, {4, 5, tf}, {5, 6, tf}};
  if (geteilt) {
    p.push_back({0, 0});
    w.push_back({2, 7, tw});
    w.push_back({7, 5, tw});
  } else {
    w.push_back({2, 5, tw});
  }
  profil(p, w);
}

constexpr double cm2 = 1e-4, cm4 = 1e-8, cm6 = 1e-12;

// The kernel writes its protocol beside the project file: one of the
// test's own.
class Duennwandig : public ::testing::Test {
 protected:
  void SetUp() override { PROJEKTPFADE.projektdatei = (testhilfe::tmpdir("duennwandig") / "BAU.P64").string(); }
  void TearDown() override { PROJEKTPFADE.projektdatei.clear(); }
};

TEST_F(Duennwandig, SingleWallAndCrossAreWarpingFree) {
  profil({{0, 0}, {0, 2}}, {{1, 2, 0.1}});
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_NEAR(M.ixx, 0.1 * 8 / 12, 1e-12);
  EXPECT_NEAR(M.iyy, 0.001 * 2 / 12, 1e-15);
  EXPECT_NEAR(M.ixy, 0.0, 1e-15);
  EXPECT_NEAR(M.i11, M.ixx, 1e-15);
  EXPECT_NEAR(M.i22, M.iyy, 1e-15);
  EXPECT_NEAR(M.alpha, 0.0, 1e-12);
  // Four arms meeting at the centroid: every sectorial ordinate 0.
  profil({{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {{1, 2, 0.1}, {1, 3, 0.1}, {1, 4, 0.1}, {1, 5, 0.1}});
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_EQ(M.nz, 0);
  EXPECT_EQ(M.cm, 0.0);
  EXPECT_NEAR(M.xm, 0.0, 1e-12);
  EXPECT_NEAR(M.ym, 0.0, 1e-12);
  EXPECT_EQ(M.it_geschlossen, 0.0);
}

TEST_F(Duennwandig, Ipe300OnItsCentreLine) {
  // IPE 300: h 300, b 150, tw 7.1, tf 10.7; hs = h − tf = 289.3 mm.
  const double hs = 0.2893, b = 0.15, tw = 0.0071, tf = 0.0107;
  i_profil(hs, b, tw, tf, false);
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_NEAR(M.a / cm2, 52.6403, 1e-3);
  // Σ b t³/3.
  EXPECT_NEAR(M.it_offen / cm4, (2 * 15 * 1.07 * 1.07 * 1.07 + 28.93 * 0.71 * 0.71 * 0.71) / 3, 1e-6);
  EXPECT_NEAR(M.it_offen / cm4, 15.70, 0.005);
  EXPECT_EQ(M.it_geschlossen, 0.0);
  // Two flanges of 2·b·tf·(hs/2)² and their own t³ terms, the web hs³·tw/12.
  const double ix = 2 * (b * tf * hs * hs / 4 + b * tf * tf * tf / 12) + tw * hs * hs * hs / 12;
  EXPECT_NEAR(M.ixx, ix, 1e-14);
  EXPECT_NEAR(M.ixx / cm4, 8152.1, 0.05);
  // Vlasov: Iw = If·hs²/2 with If = tf·b³/12.
  EXPECT_NEAR(M.cm, tf * b * b * b / 12 * hs * hs / 2, 1e-14);
  EXPECT_NEAR(M.cm / cm6, 125934, 1.0);
  EXPECT_NEAR(M.xm - M.xs, 0.0, 1e-12);
  EXPECT_NEAR(M.ym - M.ys, 0.0, 1e-12);
  // One wall per flange: the web's ends are not the flanges' points.
  profil({{-b / 2, hs / 2}, {b / 2, hs / 2}, {-b / 2, -hs / 2}, {b / 2, -hs / 2}, {0, hs / 2}, {0, -hs / 2}},
         {{1, 2, tf}, {3, 4, tf}, {5, 6, tw}});
  EXPECT_EQ(DW_SCHUBMITTELPUNKT(0), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Die Profilteile h\xe4ngen nicht zusammen"), std::string::npos);
}

// Channel drawn on its centre line, web on x = 0, flanges towards +x.
void u_profil(double h, double b, double tw, double tf) {
  profil({{b, h / 2}, {0, h / 2}, {0, -h / 2}, {b, -h / 2}}, {{1, 2, tf}, {2, 3, tw}, {3, 4, tf}});
}

TEST_F(Duennwandig, ChannelShearCentreOutsideTheWeb) {
  // Thin-walled closed forms (Vlasov), walls' own t³ terms neglected:
  // shear centre e = 3b²tf/(6b·tf + h·tw) from the web, away from the
  // flanges (flange shear flow V·b²·h·tf/(4I) balanced about the web with
  // I = tw h³/12 + b tf h²/2); Iw = tf b³ h²/12 · (3b tf + 2h tw)/(6b tf + h tw).
  // Both depend on tf/tw only: with the walls 1000 times thinner the
  // kernel's t³ terms vanish and it must meet them closely.
  const double h = 0.2, b = 0.075, tw = 0.0085, tf = 0.0115;
  const double e = 3 * b * b * tf / (6 * b * tf + h * tw);
  const double iw = tf * b * b * b * h * h / 12 * (3 * b * tf + 2 * h * tw) / (6 * b * tf + h * tw);
  u_profil(h, b, tw / 1000, tf / 1000);
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_NEAR(-M.xm, e, 1e-9);
  EXPECT_NEAR(M.ym, 0.0, 1e-12);
  EXPECT_NEAR(M.cm * 1000, iw, 1e-9 * iw);
  // The real channel (web 200, flanges 75, tw 8.5, tf 11.5 mm): the
  // flanges' own bending b·tf³/12 enters Ixx, so the shear centre comes
  // 0.04 mm nearer the web than the thin closed form's 28.23 mm.
  u_profil(h, b, tw, tf);
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_NEAR(e * 1000, 28.23, 0.005);
  EXPECT_NEAR(-M.xm * 1000, 28.19, 0.005);
  EXPECT_NEAR(M.cm / cm6, 14084, 1.0);
  EXPECT_NEAR(M.it_offen / cm4, 11.70, 0.005);
}

TEST_F(Duennwandig, WallOrderDoesNotChangeTheStaticMomentsAndStresses) {
  // The same channel once walked flange-web-flange, once web first: the
  // web then waits for a second pass, starting from the flanges' end
  // values. Equal-leg angle: principal axes at ±45°.
  const double h = 0.2, b = 0.075, tw = 0.0085, tf = 0.0115;
  u_profil(h, b, tw, tf);
  M.sum_vy = 80;
  M.sum_vx = 30;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  const kdw::Element flansch = M.el[1], steg = M.el[2];
  profil({{b, h / 2}, {0, h / 2}, {0, -h / 2}, {b, -h / 2}}, {{2, 3, tw}, {1, 2, tf}, {3, 4, tf}});
  M.sum_vy = 80;
  M.sum_vx = 30;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  EXPECT_NEAR(M.el[2].s1e, flansch.s1e, 1e-15);
  EXPECT_NEAR(M.el[1].s1a, steg.s1a, 1e-15);
  EXPECT_NEAR(M.el[1].s2e, steg.s2e, 1e-15);
  EXPECT_NEAR(M.el[1].taua, steg.taua, 1e-9);
  EXPECT_NEAR(M.el[1].taue, steg.taue, 1e-9);
  // Down the web the shear flow from Vy returns to 0 at the far tip: the
  // static moment about axis 1 of the whole section is 0.
  EXPECT_NEAR(M.el[3].s1e, 0.0, 1e-15);
  // Angle 1 × 1, t 0.01: Ixx = Iyy, Ixy < 0 about the centroid, I11 =
  // Ixx + |Ixy| on the axis at −45°.
  profil({{0, 1}, {0, 0}, {1, 0}}, {{1, 2, 0.01}, {2, 3, 0.01}});
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_NEAR(M.ixx, M.iyy, 1e-15);
  EXPECT_LT(M.ixy, 0.0);
  EXPECT_NEAR(M.alpha, 45.0, 1e-9);
  EXPECT_NEAR(M.i11, M.ixx - M.ixy, 1e-15);
  // The shear centre of an angle is its corner (the walls' own t³ terms
  // in the second moments move it by t²/16).
  EXPECT_NEAR(M.xm, 0.0, 1e-5);
  EXPECT_NEAR(M.ym, 0.0, 1e-5);
}

// Square or oblong tube of four walls, counter-clockwise or not.
void rohr(double b, double h, double t, bool gegen_uhrzeiger) {
  std::vector<std::pair<double, double>> p = {{0, 0}, {b, 0}, {b, h}, {0, h}};
  if (!gegen_uhrzeiger) std::swap(p[1], p[3]);
  profil(p, {{1, 2, t}, {2, 3, t}, {3, 4, t}, {4, 1, t}});
}

TEST_F(Duennwandig, TubeOneCellBredtBothWaysRound) {
  for (const bool ccw : {true, false}) {
    SCOPED_TRACE(ccw);
    rohr(0.2, 0.2, 0.01, ccw);
    ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
    ASSERT_EQ(M.nz, 1);
    EXPECT_EQ(M.np, 5);  // one temporary point on the closing point
    EXPECT_NEAR(M.az[1], ccw ? 0.04 : -0.04, 1e-15);
    const double q = 2 * M.az[1] / (0.8 / 0.01);
    EXPECT_NEAR(M.tz[1], q, 1e-15);
    for (int e = 1; e <= 4; ++e) EXPECT_NEAR(M.el[e].q, q, 1e-15);
    // Bredt: 4A²/∮ds/t = 8000 cm⁴.
    EXPECT_NEAR(M.it_geschlossen / cm4, 8000.0, 1e-8);
    EXPECT_NEAR(M.it_gesamt, M.it_geschlossen + 4 * 0.2 * 1e-6 / 3, 1e-15);
    EXPECT_EQ(M.cm, 0.0);  // "wölbfrei"
    EXPECT_NEAR(M.xm, M.xs, 1e-12);
    EXPECT_NEAR(M.ym, M.ys, 1e-12);
    for (int e = 1; e <= 4; ++e) {
      EXPECT_NEAR(M.el[e].wa, 0.0, 1e-12);
      EXPECT_NEAR(M.el[e].we, 0.0, 1e-12);
    }
  }
}

TEST_F(Duennwandig, TwoCellsAgainstTheHandSolutionAndALip) {
  // Box 2 × 1 with a middle wall, t 0.1 throughout, and a lip hanging off
  // the bottom left corner. Hand solution with cell flows qL, qR:
  // qL·4/t − qR·1/t = 2·1 and symmetric: qL = qR = 2t/3, middle wall 0,
  // It = Σ 2 A_i q_i = 8t/3.
  const double t = 0.1;
  profil({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {-0.5, 0}},
         {{1, 2, t}, {2, 3, t}, {3, 4, t}, {4, 5, t}, {5, 6, t}, {6, 1, t}, {2, 5, t}, {7, 1, t}});
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  ASSERT_EQ(M.nz, 2);
  // Coupling of the two traced cells: l/t of the walls both hold, positive.
  EXPECT_NEAR(M.it_geschlossen, 8 * t / 3, 1e-12);
  for (int e : {1, 2, 3, 4, 5, 6}) EXPECT_NEAR(std::fabs(M.el[e].q), 2 * t / 3, 1e-12) << e;
  EXPECT_NEAR(M.el[7].q, 0.0, 1e-12);
  EXPECT_EQ(M.el[8].q, 0.0);  // the lip was pruned
  EXPECT_EQ(M.np, 9);
}

TEST_F(Duennwandig, IUnderVerticalShearParabolicWebLinearFlanges) {
  const double hs = 0.2893, b = 0.15, tw = 0.0071, tf = 0.0107, v = 100.0;
  i_profil(hs, b, tw, tf, true);
  M.sum_vy = v;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  const double i = M.ixx;
  ASSERT_NEAR(M.alpha, 0.0, 1e-12);
  // Flange tips 0; at the web one flange half: V·(b/2·tf·hs/2)/(I·tf).
  const double flansch = v * (b / 2 * tf * hs / 2) / (i * tf);
  EXPECT_NEAR(M.el[1].taua, 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(M.el[1].taue), flansch, 1e-6);
  EXPECT_NEAR(std::fabs(M.el[2].taua), flansch, 1e-6);
  // Web top: both flange halves; web middle adds tw·(hs/2)²/2.
  const double oben = v * (b * tf * hs / 2) / (i * tw);
  const double mitte = v * (b * tf * hs / 2 + tw * hs * hs / 8) / (i * tw);
  EXPECT_NEAR(std::fabs(M.el[5].taua), oben, 1e-6);
  EXPECT_NEAR(std::fabs(M.el[5].taue), mitte, 1e-6);
  EXPECT_NEAR(std::fabs(M.el[6].taua), mitte, 1e-6);
  // The web's two halves carry the flow the same way down.
  EXPECT_GT(M.el[5].taue * M.el[6].taua, 0.0);
}

TEST_F(Duennwandig, TorsionStressWholeInEveryWallWhateverTheAxes) {
  // Tube 400 × 200 × 10 with its long side on x = y: principal angle −45°;
  // τ = G·θ·q/t in every wall (q = 2A/∮ds/t).
  const double c = std::sqrt(0.5);
  profil({{0, 0}, {0.4 * c, 0.4 * c}, {0.4 * c - 0.2 * c, 0.4 * c + 0.2 * c}, {-0.2 * c, 0.2 * c}},
         {{1, 2, 0.01}, {2, 3, 0.01}, {3, 4, 0.01}, {4, 1, 0.01}});
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  EXPECT_NEAR(M.alpha, -45.0, 1e-9);
  const double tau = 8.3e6 * 1e-5 * (2 * 0.08 / 120) / 0.01;
  EXPECT_NEAR(tau, 11.07, 0.005);
  for (int e = 1; e <= 4; ++e) {
    EXPECT_NEAR(std::fabs(M.el[e].taua), tau, 1e-9) << e;
    EXPECT_NEAR(std::fabs(M.el[e].taue), tau, 1e-9) << e;
  }
}

TEST_F(Duennwandig, NormalForceAndSignChangeSplitTheWalls) {
  const double hs = 0.2893, b = 0.15, tw = 0.0071, tf = 0.0107;
  i_profil(hs, b, tw, tf, false);
  M.sum_n = -500;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  for (int e = 1; e <= 5; ++e) {
    EXPECT_EQ(M.el[e].lzug, 0.0);
    EXPECT_NEAR(M.el[e].ndruck, -500 * M.el[e].a / M.a, 1e-9);
  }
  EXPECT_NEAR(M.pt[1].dehnung, -500 / M.a / 30000, 1e-12);
  // Bending about x: the web changes sign at mid height.
  i_profil(hs, b, tw, tf, false);
  M.sum_mx = 50;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  EXPECT_NEAR(M.el[5].lzug, hs / 2, 1e-12);
  EXPECT_NEAR(M.el[5].nzug, -M.el[5].ndruck, 1e-9);
  // Stress flag 0: nothing of the stresses.
  i_profil(hs, b, tw, tf, false);
  M.sum_mx = 50;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_EQ(M.m11, 0.0);
  EXPECT_EQ(M.pt[1].sigma, 0.0);
}

// Bending of the IPE 300 about either axis, with either sign (principal
// axes x and y, centroid at the origin): sigma = Mx / Ixx y - My / Iyy x,
// Iyy = 2 tf b^3 / 12 + hs tw^3 / 12. The web (drawn downwards from the top
// flange) changes sign at mid height whichever end is in tension: half its
// length in tension with the force t sigma_tension / 2 hs / 2, the other
// half the same in compression.
TEST_F(Duennwandig, BendingAboutEitherAxisWithTheSignOfItsMoment) {
  const double hs = 0.2893, b = 0.15, tw = 0.0071, tf = 0.0107;
  const double ixx = 2 * (b * tf * hs * hs / 4 + b * tf * tf * tf / 12) + tw * hs * hs * hs / 12;
  const double iyy = 2 * tf * b * b * b / 12 + hs * tw * tw * tw / 12;
  const std::pair<double, double> faelle[] = {{50, 0}, {-50, 0}, {0, 20}, {0, -20}, {30, 10}};
  for (const auto& [mx, my] : faelle) {
    SCOPED_TRACE(::testing::Message() << mx << " " << my);
    i_profil(hs, b, tw, tf, false);
    M.sum_mx = mx;
    M.sum_my = my;
    ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
    EXPECT_NEAR(M.iyy, iyy, 1e-15);
    for (int p = 1; p <= 6; ++p) {
      const double soll = mx / ixx * M.pt[p].y - my / iyy * M.pt[p].x;
      EXPECT_NEAR(M.pt[p].sigma, soll, 1e-6 * std::abs(soll) + 1e-9) << p;
    }
    if (mx == 0 || my != 0) continue;
    const double zug = std::abs(mx) / ixx * hs / 2;
    EXPECT_NEAR(M.el[5].lzug, hs / 2, 1e-12);
    EXPECT_NEAR(M.el[5].nzug, tw * zug / 2 * hs / 2, 1e-9);
    EXPECT_NEAR(M.el[5].ndruck, -tw * zug / 2 * hs / 2, 1e-9);
  }
}

TEST_F(Duennwandig, InputTheFormulasCannotTakeIsRefusedNamingTheElement) {
  struct Fall {
    const char* name;
    std::vector<std::pair<double, double>> p;
    std::vector<Wand> w;
    double e;
    const char* text;
  };
  const std::vector<Fall> faelle = {
      {"length 0", {{0, 0}, {1, 0}, {1, 0}}, {{1, 2, 0.1}, {2, 3, 0.1}}, 30000, "Element 2: L\xe4nge 0"},
      {"thickness 0", {{0, 0}, {1, 0}, {1, 1}}, {{1, 2, 0.1}, {2, 3, 0.0}}, 30000, "Element 2: Wanddicke 0"},
      {"E 0", {{0, 0}, {1, 0}, {1, 1}}, {{1, 2, 0.1}, {2, 3, 0.1}}, 0.0, "Element 1: E-Modul 0"},
      {"no point", {{0, 0}, {1, 0}}, {{1, 3, 0.1}}, 30000, "Element 1: Punktnummer fehlt"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    profil(f.p, f.w);
    for (int e = 1; e <= M.ne; ++e) M.el[e].e = f.e;
    EXPECT_EQ(DW_SCHUBMITTELPUNKT(1), 1);
    EXPECT_EQ(std::string(kdialog::melde_puffer()).substr(0, std::string(f.text).size()), f.text);
  }
  // 50 bowed paths between two points: 49 cells, solved (each a cut of
  // its own gives the free ends).
  profil({{0, 0}, {1, 0}}, {});
  auto wand = [](std::int64_t von, std::int64_t bis) {
    M.el[++M.ne] = {};
    M.el[M.ne].von = von;
    M.el[M.ne].bis = bis;
    M.el[M.ne].t = 0.01;
  };
  for (int i = 0; i < 50; ++i) {
    ++M.np;
    M.pt[M.np] = {};
    M.pt[M.np].x = 0.5;
    M.pt[M.np].y = 0.01 * (i + 1);
    wand(1, M.np);
    wand(M.np, 2);
  }
  EXPECT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_EQ(M.nz, 49);
  EXPECT_GT(M.it_geschlossen, 0.0);
  // 100 walls between the same two points make 99 cells: one more than the
  // cell tables hold.
  profil({{0, 0}, {1, 0}}, {});
  for (int i = 0; i < 100; ++i) wand(1, 2);
  kdialog::melde_puffer_leeren();
  EXPECT_EQ(DW_SCHUBMITTELPUNKT(0), 1);
  EXPECT_EQ(M.nz, 98);
  EXPECT_EQ(std::string(kdialog::melde_puffer()).substr(0, 20), "Mehr als 98 Zellen o");
}


// The protocol "schubmpq.erg" in the project file's folder: its layout, the
// cell parts for open and closed profiles, and where it ends.
class Protokoll : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner = std::filesystem::temp_directory_path() / ("kalmo_schubmpq_" + std::to_string(::getpid()));
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    projekt(ordner.string() + "/");
  }
  void TearDown() override {
    projekt("");
    std::filesystem::remove_all(ordner);
  }
  // The project file in the folder `t` (none for "").
  static void projekt(const std::string& t) { PROJEKTPFADE.projektdatei = t.empty() ? t : t + "BAU.P64"; }
  std::vector<std::string> datei() const {
    std::ifstream f(ordner / "schubmpq.erg", std::ios::binary);
    std::vector<std::string> z;
    for (std::string l; std::getline(f, l);) z.push_back(l);
    return z;
  }
  static bool hat(const std::vector<std::string>& z, const std::string& zeile) {
    return std::find(z.begin(), z.end(), zeile) != z.end();
  }
  static bool beginnt(const std::vector<std::string>& z, const std::string& anfang) {
    for (const auto& l : z)
      if (l.rfind(anfang, 0) == 0) return true;
    return false;
  }
  std::filesystem::path ordner;
};

const std::string kStrich = " " + std::string(70, '-');

TEST_F(Protokoll, OpenChannelWithStressesEveryPartInItsLayout) {
  // Channel on its centre line: web 0.2 high, flanges 0.1 wide.
  profil({{0.1, 0.1}, {0, 0.1}, {0, -0.1}, {0.1, -0.1}}, {{1, 2, 0.01}, {2, 3, 0.008}, {3, 4, 0.01}});
  M.parameter.lastsaetze = 1;
  M.parameter.n[0] = -500;
  M.sum_n = -500;
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(1), 0);
  const auto z = datei();
  ASSERT_GT(z.size(), 60u);
  EXPECT_EQ(z[0], kStrich);
  EXPECT_EQ(z[1], " BERECHNUNG VON SCHUBMITTELPUNKT UND SPANNUNGEN");
  EXPECT_EQ(z[2], " VON D\xdcNNWANDIGEN OFFENEN UND GESCHLOSSENEN PROFILEN");  // one byte for the umlaut
  // Label with its tab, the number from column 30 in 12 columns.
  EXPECT_TRUE(hat(z, " Anzahl Elemente\t :" + std::string(10, ' ') + "           3"));
  EXPECT_TRUE(hat(z, " Anzahl Punkte\t\t :" + std::string(11, ' ') + "           4"));
  EXPECT_TRUE(hat(z, "        2    0.008 [m]    0.200 [m]    2    3"));
  EXPECT_TRUE(hat(z, "        4    0.100 [m]   -0.100 [m]"));
  EXPECT_TRUE(hat(z, "  1      -500.00     0.000     0.000       0.00       0.00       0.00       0.00"));
  EXPECT_TRUE(hat(z, " Sum     -500.00" + std::string(20, ' ') + "       0.00       0.00       0.00       0.00"));
  EXPECT_TRUE(hat(z, " Verdrillung theta_max =" + std::string(5, ' ') + "     0.00001 [1/m]"));
  EXPECT_TRUE(hat(z, " Schubmodul G =                 8300000.0 [kN/m\xb2]"));
  // Open: no cell, the cell count in free format, no flow system.
  EXPECT_TRUE(hat(z, " QUERSCHNITT AUF ZELLEN PR\xdc""FEN"));
  EXPECT_TRUE(beginnt(z, " Anzahl Zellen: "));
  EXPECT_FALSE(beginnt(z, " BESTIMMUNG DER KREISSCHUBFL"));
  EXPECT_FALSE(beginnt(z, " ERG\xc4NZENDE"));
  EXPECT_TRUE(beginnt(z, " GRUNDVERW\xd6LBUNGEN"));
  EXPECT_TRUE(beginnt(z, " SYSTEMDURCHLAUF-Anfangselement: "));
  EXPECT_TRUE(hat(z, " Hauptachsen"));
  EXPECT_TRUE(beginnt(z, "    BP  xm ="));
  EXPECT_TRUE(beginnt(z, " QUERKRAFTSCHUBSPANNUNGEN - TAU"));
  EXPECT_TRUE(beginnt(z, "  Element  1 tau1:"));
  EXPECT_EQ(z.back(), kStrich);
  // The values the lines carry are the model's.
  char a[80];
  std::snprintf(a, sizeof a, " Gesamtflaeche :             %12.6f   [m\xb2]", M.a);
  EXPECT_TRUE(hat(z, a)) << a;
}

TEST_F(Protokoll, TubeShowsItsCellTheCutAndTheTemporaryPoint) {
  rohr(0.2, 0.2, 0.01, true);
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  const auto z = datei();
  // The input as entered: four points, the last element still ends at 1.
  EXPECT_TRUE(hat(z, " Anzahl Punkte\t\t :" + std::string(11, ' ') + "           4"));
  EXPECT_TRUE(hat(z, "        4    0.010 [m]    0.200 [m]    4    1"));
  EXPECT_TRUE(hat(z, "  Zelle   1"));
  EXPECT_TRUE(hat(z, "        Bruchelement --->    4"));
  EXPECT_TRUE(hat(z, "     temp. Bruchpunkt --->   5"));
  EXPECT_TRUE(hat(z, std::string(18, ' ') + "Fl\xe4""che :     0.040 [m\xb2]"));
  EXPECT_TRUE(hat(z, " a ( 1, 1 ) =  80.000"));
  EXPECT_TRUE(hat(z, " b ( 1 )    =   0.080"));
  EXPECT_TRUE(hat(z, " T ( 1 )    =  0.001000 [m\xb2]"));
  // The cut element with its temporary end point, and that point.
  EXPECT_TRUE(hat(z, "   4            4            5"));
  EXPECT_TRUE(hat(z, "   5        0.000 [m]        0.000 [m]"));
  EXPECT_TRUE(hat(z, " Der Querschnitt ist w\xf6lbfrei"));
  // Without the stress flag the file ends with the points about the
  // principal axes.
  EXPECT_FALSE(beginnt(z, " SCHNITTGR"));
  EXPECT_EQ(z.back().rfind("     4 ", 0), 0u) << z.back();
}

TEST_F(Protokoll, CoefficientTooWideForItsFieldAndWhereAStoppedRunEnds) {
  rohr(0.2, 0.2, 0.0001, true);  // l/t 2000 a wall
  ASSERT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_TRUE(hat(datei(), " a ( 1, 1 ) = *******"));
  // Two walls that do not meet: the run stops after naming the element the
  // warping starts from; the message is not in the file.
  profil({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{1, 2, 0.01}, {3, 4, 0.01}});
  EXPECT_EQ(DW_SCHUBMITTELPUNKT(0), 1);
  const auto z = datei();
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(z.back(), " SYSTEMDURCHLAUF-Anfangselement:            1");
  EXPECT_FALSE(beginnt(z, " Die Profilteile"));
}

TEST_F(Protokoll, UnwritableFileIsSaidAndTheResultsStand) {
  // The project file's folder is a file.
  const std::string datei_statt_ordner = (ordner / "kein_ordner").string();
  std::ofstream(datei_statt_ordner) << "x";
  projekt(datei_statt_ordner + "/");
  i_profil(0.2893, 0.15, 0.0071, 0.0107, false);
  EXPECT_EQ(DW_SCHUBMITTELPUNKT(0), 0);
  EXPECT_GT(M.i11, 0.0);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("schubmpq.erg kann nicht geschrieben werden"), std::string::npos);
}

// Past a file-size limit the old protocol stays byte for byte and no
// temporary file is left; the failure is said with the system's reason and
// the results stand.
TEST_F(Protokoll, ProtocolPastASizeLimitLeavesTheOldOne) {
  const testhilfe::AlteDatei alt(ordner / "schubmpq.erg");
  i_profil(0.2893, 0.15, 0.0071, 0.0107, false);
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return DW_SCHUBMITTELPUNKT(0); }), 0);
  EXPECT_GT(M.i11, 0.0);
  EXPECT_NE(std::string(kdialog::melde_puffer())
                .find(kbase::L1("schubmpq.erg kann nicht geschrieben werden (Dateigröße über der erlaubten Grenze)")),
            std::string::npos)
      << kdialog::melde_puffer();
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
}

}  // namespace duennwandig_test
