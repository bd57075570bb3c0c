// The frame calculation on plans built with the element store routines:
// model build, solver run and protocol, envelopes. The protocol is read back
// by a small parser of its own (not the writer's formatter); the truth is the
// closed forms of beam theory.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/base/textutil.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "frame/extremwerte.h"
#include "frame/kombinationen.h"
#include "frame/modell.h"
#include "frame/rechenparameter.h"
#include "frame/rechnen.h"
#include "tests/dateigrenze.h"
#include "tests/frame/rahmentest.h"

namespace {

using namespace krahmen;

// The protocol as tables: per pass the member forces, node displacements
// and reactions by number, read from the lines' own columns.
struct Protokoll {
  struct Durchlauf {
    std::map<long, std::vector<double>> stab, knoten, lager;
  };
  std::vector<Durchlauf> durchlaeufe;
  std::vector<std::string> zeilen;
  int iterationskoepfe = 0;

  static std::vector<double> zahlen(const std::string& s) {
    std::istringstream in(s);
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
  }
  explicit Protokoll(const std::string& pfad) {
    std::ifstream f(pfad);
    std::string z;
    enum { keine, stab, knoten, lager } tabelle = keine;
    while (std::getline(f, z)) {
      zeilen.push_back(z);
      if (z.rfind("L A S T F A L L", 0) == 0) {
        durchlaeufe.emplace_back();
        tabelle = keine;
      } else if (z.rfind("Lokale Stabkr.", 0) == 0) {
        tabelle = stab;
      } else if (z.rfind("Knotenver.", 0) == 0) {
        tabelle = knoten;
      } else if (z.rfind("Auflagerreakt.", 0) == 0) {
        tabelle = lager;
      } else if (z.rfind("Iterationsschritt", 0) == 0) {
        ++iterationskoepfe;
        tabelle = keine;
      } else if (!durchlaeufe.empty() && tabelle == stab && z.size() > 6 && z[0] == 'S') {
        // "S" I4, then from column 7 six fields of 12
        durchlaeufe.back().stab[std::stol(z.substr(1, 4))] = zahlen(z.substr(6));
      } else if (!durchlaeufe.empty() && tabelle != keine && z.rfind("Knoten", 0) == 0) {
        auto& t = tabelle == knoten ? durchlaeufe.back().knoten : durchlaeufe.back().lager;
        t[std::stol(z.substr(6, 4))] = zahlen(z.substr(14));
      }
    }
  }
};

class Rahmen : public rtest::RechenTest {
 protected:
  std::int64_t rechnen(std::int64_t theorie = 1, std::int64_t gz = 1, std::int64_t art = 1) {
    RA_PARAMETER.THEORIE_ORDNUNG = theorie;
    EXPECT_EQ(RA_BEL(), 0);
    std::int64_t status = 0;
    RAHMEN_RECHNEN(erg, theorie, gz, art, status);
    return status;
  }
  // Member from a to b (plan points), returns its row.
  static std::int64_t s(double x1, double y1, double x2, double y2, double ei = 1e4, double ea = 1e10) {
    return stab(x1, y1, x2, y2, ei, ea);
  }
  static void fest(double x, double y) { lager(x, y, -1, -1, -1); }
  // Two spans of 6 m, pinned at the left, rollers in the middle and right.
  static std::pair<std::int64_t, std::int64_t> zwei_felder() {
    const auto s1 = s(0, 0, 6, 0), s2 = s(6, 0, 12, 0);
    gelenkig(0, 0);
    rolle(6, 0);
    rolle(12, 0);
    return {s1, s2};
  }
  static void gelenkig(double x, double y) { lager(x, y, -1, -1, 0); }
  static void rolle(double x, double y) { lager(x, y, 0, -1, 0); }
  // Node force at (x, y): value, angle in degrees (plan, y up).
  static void kraft(double x, double y, double wert, double winkel, std::int64_t lf = 1, std::int64_t kat = 1) {
    last(101, 0, x, y, wert, winkel, 0, 0, lf, kat);
  }
  static void linienlast(std::int64_t stab, double q, std::int64_t lf = 1, std::int64_t kat = 1) {
    last(201, stab, 0, 0, q, q, 0, 0, lf, kat);
  }
};

TEST_F(Rahmen, TwoSpansUnderALineLoad) {
  const auto [s1, s2] = zwei_felder();
  linienlast(s1, 10);
  linienlast(s2, 10);
  ASSERT_EQ(rechnen(), 0);
  Protokoll p(erg);
  ASSERT_EQ(p.durchlaeufe.size(), 1u);
  const auto& d = p.durchlaeufe[0];
  ASSERT_EQ(d.lager.size(), 3u);
  std::vector<double> fz;
  for (auto& [n, w] : d.lager) fz.push_back(w[1]);
  EXPECT_NEAR(fz[0], -22.5, 1e-4);
  EXPECT_NEAR(fz[1], -75.0, 1e-4);
  EXPECT_NEAR(fz[2], -22.5, 1e-4);
  const auto& a = d.stab.at(long(s1));
  const auto& b = d.stab.at(long(s2));
  EXPECT_NEAR(a[5], -45.0, 1e-4);
  EXPECT_NEAR(a[1], 22.5, 1e-4);
  EXPECT_NEAR(a[4], -37.5, 1e-4);
  EXPECT_NEAR(b[1], 37.5, 1e-4);
  EXPECT_NEAR(b[4], -22.5, 1e-4);
  EXPECT_NEAR(a[0], 0.0, 1e-4);  // the rollers push nothing sideways
}

// A beam of 6 m under q 10, pinned at the left, on a roller at the right
// whose bearing is turned by 30 degrees. The roller pushes along its turned
// z' axis, whose global direction is (sin 30, cos 30): its vertical part
// carries half the load, R cos 30 = 30, so R = 34.641 and the horizontal
// part R sin 30 = 17.3205 pushes the beam towards the pin. The beam is in
// compression, N = -17.3205, and the pin holds Fx = +17.3205 (towards the
// roller) and Fz = -30 (upwards). The roller's reaction stays in its own
// axes: nothing along x', -34.641 along z'. Turned the other way (-30) the
// roller pulls: tension, and the pin's Fx changes sign.
TEST_F(Rahmen, RollerOnATurnedBearing) {
  struct Fall {
    double winkel, n, ax, ux, uz;
  };
  const double h = 30 * std::tan(M_PI / 6);  // 17.3205
  const double dl = h * 6 / 1e4 * 1000;      // 10.392 mm
  const Fall faelle[] = {{30, -h, h, -dl, 6.0}, {-30, h, -h, dl, 6.0}, {0, 0, 0, 0, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.winkel);
    E_FELD.clear();
    P_FELD.clear();
    const auto b = s(0, 0, 6, 0, 1e4, 1e4);
    lager(0, 0, -1, -1, 0);
    lager(6, 0, 0, -1, 0, f.winkel);
    linienlast(b, 10);
    ASSERT_EQ(rechnen(), 0);
    Protokoll p(erg);
    ASSERT_EQ(p.durchlaeufe.size(), 1u);
    const auto& d = p.durchlaeufe[0];
    const auto& st = d.stab.at(long(b));
    EXPECT_NEAR(st[0], f.n, 1e-4);
    EXPECT_NEAR(st[3], f.n, 1e-4);
    EXPECT_NEAR(st[1], 30.0, 1e-4);
    EXPECT_NEAR(st[4], -30.0, 1e-4);
    EXPECT_NEAR(st[5], 0.0, 1e-4);
    // Reactions by bearing: the pin in global axes, the roller in its own.
    ASSERT_EQ(d.lager.size(), 2u);
    const auto& a = d.lager.begin()->second;
    const auto& r = std::next(d.lager.begin())->second;
    EXPECT_NEAR(a[0], f.ax, 1e-4);
    EXPECT_NEAR(a[1], -30.0, 1e-4);
    EXPECT_NEAR(r[0], 0.0, 1e-4);
    EXPECT_NEAR(r[1], -30.0 / std::cos(f.winkel * M_PI / 180), 1e-4);
    // The roller's node rolls along x', globally (cos t, -sin t): the beam
    // (EA 1e4) changes its length by N L / EA = 10.392 mm, which moves the
    // node by 10.392 mm along x and 10.392 tan 30 = 6 mm down.
    const auto& u = std::prev(d.knoten.end())->second;
    EXPECT_NEAR(u[0], f.ux, 1e-3);
    EXPECT_NEAR(u[1], f.uz, 1e-3);
  }
  // 10 kN straight down on the roller's node (turned by 30 degrees): the
  // node force enters in the node's axes, the roller takes it along z'
  // (R cos 30 = 10, R = 11.547) and its horizontal part 10 tan 30 = 5.7735
  // again presses the beam against the pin, which takes nothing vertical;
  // the beam has no shear. N L / EA = 3.464 mm along x, 2 mm down.
  E_FELD.clear();
  P_FELD.clear();
  const auto b = s(0, 0, 6, 0, 1e4, 1e4);
  lager(0, 0, -1, -1, 0);
  lager(6, 0, 0, -1, 0, 30);
  kraft(6, 0, 10, -90);
  ASSERT_EQ(rechnen(), 0);
  Protokoll p(erg);
  ASSERT_EQ(p.durchlaeufe.size(), 1u);
  const auto& d = p.durchlaeufe[0];
  const double n = 10 * std::tan(M_PI / 6);
  const auto& st = d.stab.at(long(b));
  EXPECT_NEAR(st[0], -n, 1e-4);
  EXPECT_NEAR(st[1], 0.0, 1e-4);
  EXPECT_NEAR(st[4], 0.0, 1e-4);
  ASSERT_EQ(d.lager.size(), 2u);
  const auto& a = d.lager.begin()->second;
  const auto& r = std::next(d.lager.begin())->second;
  EXPECT_NEAR(a[0], n, 1e-4);
  EXPECT_NEAR(a[1], 0.0, 1e-4);
  EXPECT_NEAR(r[0], 0.0, 1e-4);
  EXPECT_NEAR(r[1], -10 / std::cos(M_PI / 6), 1e-4);
  const auto& u = std::prev(d.knoten.end())->second;
  EXPECT_NEAR(u[0], -n * 6 / 1e4 * 1000, 1e-3);
  EXPECT_NEAR(u[1], 2.0, 1e-3);
}

// A beam of 6 m under q 10 between two fixed nodes with a moment hinge at
// its start, set in the member's own record: a propped cantilever. Shear
// 3qL/8 = 22.5 at the hinge, -5qL/8 = -37.5 at the fixed end, M -qL^2/8 =
// -45 there and 0 at the hinge; the hinge at the end mirrors it.
TEST_F(Rahmen, MomentHingeAtEitherEndOfAMember) {
  struct Fall {
    int ende;  // 1 start, 2 end
    double v1, m1, v2, m2;
  };
  const Fall faelle[] = {{1, 22.5, 0.0, -37.5, -45.0}, {2, 37.5, -45.0, -22.5, 0.0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ende);
    E_FELD.clear();
    P_FELD.clear();
    const auto b = s(0, 0, 6, 0);
    fest(0, 0);
    fest(6, 0);
    std::int64_t r = b;
    ASSERT_EQ(RSLES(r), 0);
    RS_AKTUELL.daten.set_i(f.ende == 1 ? SD_GELENK1 + 2 : SD_GELENK1 + 5, 1);
    ASSERT_EQ(RSEIN(r), 0);
    linienlast(b, 10);
    ASSERT_EQ(rechnen(), 0);
    Protokoll p(erg);
    ASSERT_EQ(p.durchlaeufe.size(), 1u);
    const auto& st = p.durchlaeufe[0].stab.at(long(b));
    EXPECT_NEAR(st[1], f.v1, 1e-4);
    EXPECT_NEAR(st[2], f.m1, 1e-4);
    EXPECT_NEAR(st[4], f.v2, 1e-4);
    EXPECT_NEAR(st[5], f.m2, 1e-4);
    // The fixed nodes: the hinge side carries no moment.
    std::vector<double> my;
    for (auto& [n, w] : p.durchlaeufe[0].lager) my.push_back(w[2]);
    ASSERT_EQ(my.size(), 2u);
    EXPECT_NEAR(std::abs(my[0]), f.ende == 1 ? 0.0 : 45.0, 1e-4);
    EXPECT_NEAR(std::abs(my[1]), f.ende == 1 ? 45.0 : 0.0, 1e-4);
  }
}

// The member's stiffness factors scale its own stiffness: a cantilever of
// 2 m (EI 1e4, EA 1e5) with EI taken at 0.5 and EA at 0.25 under 100 kN
// along it and 10 kN across at the tip: ux = N L / (0.25 EA) = 8 mm, uz =
// P L^3 / (3 0.5 EI) = 5.333 mm.
TEST_F(Rahmen, StiffnessFactorsOfTheMember) {
  RS_VORGABE.set_r(SD_FAKTOR_EI, 0.5);
  RS_VORGABE.set_r(SD_FAKTOR_EA, 0.25);
  s(0, 0, 2, 0, 1e4, 1e5);
  fest(0, 0);
  kraft(2, 0, 100, 0);
  kraft(2, 0, 10, -90);
  ASSERT_EQ(rechnen(), 0);
  Protokoll p(erg);
  ASSERT_EQ(p.durchlaeufe.size(), 1u);
  const auto& spitze = std::prev(p.durchlaeufe[0].knoten.end())->second;
  EXPECT_NEAR(spitze[0], 8.0, 1e-5);
  EXPECT_NEAR(spitze[1], 10.0 * 8 / (3 * 0.5e4) * 1000, 1e-5);
}

// Portal h 4, l 6, H 10 at the left knee; fixed or pinned feet.
TEST_F(Rahmen, PortalUnderAHorizontalForceAndALineLoad) {
  struct Fall {
    bool fest;
    bool horizontal;
    double fuss, knie, verschiebung_oder_schub;
  };
  const Fall faelle[] = {{true, true, 12.0, 8.0, 4.267}, {false, true, 0.0, 20.0, 18.667},
                         {true, false, 11.25, -22.5, 0}, {false, false, 0.0, -20.769, 5.192}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.fest ? "fixed" : "pinned") + (f.horizontal ? " H" : " q"));
    E_FELD.clear();
    P_FELD.clear();
    const auto links = s(0, 0, 0, 4), riegel = s(0, 4, 6, 4), rechts = s(6, 0, 6, 4);
    (void)rechts;
    if (f.fest) {
      fest(0, 0);
      fest(6, 0);
    } else {
      gelenkig(0, 0);
      gelenkig(6, 0);
    }
    if (f.horizontal)
      kraft(0, 4, 10, 0);
    else
      linienlast(riegel, 10);
    ASSERT_EQ(rechnen(), 0);
    Protokoll p(erg);
    ASSERT_EQ(p.durchlaeufe.size(), 1u);
    const auto& d = p.durchlaeufe[0];
    const auto& c = d.stab.at(long(links));
    const auto& r = d.stab.at(long(riegel));
    EXPECT_NEAR(std::abs(c[2]), f.fuss, 1e-3);
    if (f.horizontal) {
      EXPECT_NEAR(std::abs(c[5]), f.knie, 1e-3);
      double sway = 0;
      for (auto& [n, w] : d.knoten) sway = std::max(sway, std::abs(w[0]));
      EXPECT_NEAR(sway, f.verschiebung_oder_schub, 1e-3);
    } else {
      EXPECT_NEAR(r[2], f.knie, 1e-3);
      EXPECT_NEAR(r[5], f.knie, 1e-3);
      if (!f.fest) {
        EXPECT_NEAR(std::abs(d.lager.begin()->second[0]), f.verschiebung_oder_schub, 1e-3);
      }
    }
  }
}

// Cantilever L 5 in four members, P 200 along it, H 10 across at the head:
// the second order settles after three passes; above the buckling load the
// system has no equilibrium.
TEST_F(Rahmen, CantileverInSecondOrder) {
  for (int i = 0; i < 4; ++i) s(0, 1.25 * i, 0, 1.25 * (i + 1));
  fest(0, 0);
  kraft(0, 5, 200, -90);
  kraft(0, 5, 10, 0);
  ASSERT_EQ(rechnen(2, 2, 1), 0);
  Protokoll p(erg);
  ASSERT_EQ(p.durchlaeufe.size(), 3u);
  EXPECT_EQ(p.iterationskoepfe, 2);
  const auto& erst = p.durchlaeufe[0];
  const auto& letzt = p.durchlaeufe[2];
  double d1 = 0, d3 = 0;
  for (auto& [n, w] : erst.knoten) d1 = std::max(d1, std::abs(w[0]));
  for (auto& [n, w] : letzt.knoten) d3 = std::max(d3, std::abs(w[0]));
  EXPECT_NEAR(d1, 41.667, 1e-3);
  EXPECT_NEAR(std::abs(erst.lager.begin()->second[2]), 50.0, 1e-3);
  // Closed form: H / (P k) (tan kL - kL), k = sqrt(P / EI).
  const double k = std::sqrt(200.0 / 1e4);
  const double delta = 10.0 / (200.0 * k) * (std::tan(k * 5) - k * 5) * 1000;
  EXPECT_NEAR(d3, delta, delta * 2e-3);
  EXPECT_NEAR(d3, 52.115, 1e-3);
  EXPECT_NEAR(std::abs(letzt.lager.begin()->second[2]), 50.0 + 200.0 * d3 / 1000, 1e-2);

  // 1.1 times the buckling load pi^2 EI / (4 L^2).
  E_FELD.clear();
  P_FELD.clear();
  for (int i = 0; i < 4; ++i) s(0, 1.25 * i, 0, 1.25 * (i + 1));
  fest(0, 0);
  kraft(0, 5, 1.1 * M_PI * M_PI * 1e4 / 100, -90);
  kraft(0, 5, 10, 0);
  EXPECT_EQ(rechnen(2, 2, 1), 11);
}

// The same cantilever: in second order each end's force across the member
// is the transverse force T, perpendicular to the deformed axis. With Q the
// force across the undeformed axis (H everywhere here), N tension positive
// and the axis's slope w' = -phi (phi counterclockwise in the plan):
// T = Q - N w' = Q + N phi, at each end with that end's own rotation.
// Compression P = 200 (N = -200), k = sqrt(P / EI), the sway
// u(x) = H / (P k) (tan kL (1 - cos kx) + sin kx - kx), so
// w'(x) = H / P (tan kL sin kx + cos kx - 1), at the head
// H / P (1 / cos kL - 1) = 0.015768: the axis leans with the sway and the
// load P presses across it: at the head T = H cos w' + P sin w' = 13.152
// (10 + 200 w' = 13.154 in the solver's linear terms), not 10 - 200 w' =
// 6.846, which takes the compression as positive.
// Tension (P pulls upwards, N = +200):
// w'(x) = H / N (1 - cosh kx + tanh kL sinh kx), at the head
// H / N (1 - 1 / cosh kL) = 0.010336, T = H cos w' - N sin w' = 7.933.
// At the fixed foot w' = 0 and T = H = 10 in both. A beam model of the
// cantilever with geometrically nonlinear analysis gives 13.152 and 7.932.
TEST_F(Rahmen, SecondOrderShearWithTheEndsOwnRotation) {
  struct Fall {
    const char* name;
    double winkel;  // of the head load P in the plan
    double N;       // the column's axial force, tension positive
    double kopf;    // T at the head by hand
  };
  const double H = 10, P = 200, EI = 1e4, L = 5, k = std::sqrt(P / EI);
  // The axis's slope at height x.
  auto neigung = [&](double N, double x) {
    return N < 0 ? H / P * (std::tan(k * L) * std::sin(k * x) + std::cos(k * x) - 1)
                 : H / P * (1 - std::cosh(k * x) + std::tanh(k * L) * std::sinh(k * x));
  };
  for (const Fall& f : {Fall{"Druck", -90, -P, 13.152}, Fall{"Zug", 90, P, 7.933}}) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    std::int64_t glied[4];
    for (int i = 0; i < 4; ++i) glied[i] = s(0, 1.25 * i, 0, 1.25 * (i + 1));
    fest(0, 0);
    kraft(0, 5, P, f.winkel);
    kraft(0, 5, H, 0);
    ASSERT_EQ(rechnen(2, 2, 1), 0);
    Protokoll p(erg);
    ASSERT_FALSE(p.durchlaeufe.empty());
    const auto& d = p.durchlaeufe.back();
    EXPECT_NEAR(H * std::cos(neigung(f.N, L)) - f.N * std::sin(neigung(f.N, L)), f.kopf, 1e-3);
    for (int i = 0; i < 4; ++i) {
      const auto& st = d.stab.at(long(glied[i]));
      EXPECT_NEAR(st[0], f.N, 0.1);
      EXPECT_NEAR(st[3], f.N, 0.1);
      // Both ends at each node, foot and head of every member.
      EXPECT_NEAR(std::abs(st[1]), H - f.N * neigung(f.N, 1.25 * i), 0.03) << "Stab " << i + 1 << " unten";
      EXPECT_NEAR(std::abs(st[4]), H - f.N * neigung(f.N, 1.25 * (i + 1)), 0.03) << "Stab " << i + 1 << " oben";
      EXPECT_GT(st[1] * st[4], 0.0);
    }
    EXPECT_NEAR(std::abs(d.stab.at(long(glied[0]))[1]), 10.0, 1e-3);
    EXPECT_NEAR(std::abs(d.stab.at(long(glied[3]))[4]), f.kopf, 0.03);
  }
}

// Second order at moment hinges: an end with an M hinge turns apart from its
// node, and T = V + N phi takes the member's own end rotation there.
// (a) Leaning column: a cantilever column (h 5, EI 1e4, in four members)
// fixed at its foot, a pendulum column 6 m beside it (M hinges at both
// ends, its foot bearing fixed), a link beam between the heads with an M
// hinge at the cantilever, so that it carries no shear and the axial forces
// stay P_r = 200 and P_p = 300. H = 10 at the cantilever head. The pendulum
// carries its axial force along its chord: across it nothing (T = 0 at both
// ends, where its nodes do not turn with it), and its lean pushes its head
// outwards by P_p delta / h: the cantilever carries F = H + P_p delta / h,
// with delta = F f, f = (tan kh - kh) / (P_r k), k = sqrt(P_r / EI):
// F = H / (1 - P_p f / h) = 14.549, at the fixed foot T = V = F, the foot
// moment is F h + P_r delta, at the head T = F / cos kh. Taken with the
// nodes' rotations (the beam's at the head, 0 at the foot) the pendulum
// showed P_p delta / h = 4.55 at both ends.
// (b) A column (h 5) fixed at its foot, M hinge at its head, under a beam of
// 6 m on a roller free along it (q = 10 downwards: the beam turns the head
// node by q l^3 / (24 EI) and more): head loads P = 200 and H = 10, and w =
// 2 kN/m across the column in the direction of H. The column has C = P + q
// l / 2 = 230 and, cut at height x, the moment H (h - x) + w (h - x)^2 / 2 +
// C (delta - u(x)); with u(0) = u'(0) = 0:
// u(x) = A cos kx + B sin kx + delta + (H (h - x) + w (h - x)^2 / 2) / C -
// w / (C k^2), B = (H + w h) / (C k), A = (w / (C k^2) - B sin kh) / cos kh;
// the head leans by u'(h) = -A k sin kh + B k cos kh - H / C and T = H + C
// u'(h) = 15.056 there, H + w h at the foot. With the head node's rotation
// (the beam's, -0.009) the head showed 12.070.
TEST_F(Rahmen, SecondOrderShearAtMomentHinges) {
  auto m_gelenke = [](std::int64_t r, bool anfang, bool ende) {
    ASSERT_EQ(RSLES(r), 0);
    RS_AKTUELL.daten.set_i(SD_GELENK1 + 2, anfang ? 1 : 0);
    RS_AKTUELL.daten.set_i(SD_GELENK1 + 5, ende ? 1 : 0);
    ASSERT_EQ(RSEIN(r), 0);
  };
  // Component c of the member of plan row r in the results of combination 1.
  auto erg = [](std::int64_t r, int c) {
    const auto& m = RAHMEN_MODELL;
    for (std::int64_t i = 1; i <= m.NSTAB; ++i)
      if (m.STAB(i, 1) == r) return m.STAB_ERG(i, c, 1);
    ADD_FAILURE() << "Stab " << r;
    return 0.0;
  };
  const double H = 10, EI = 1e4, h = 5;
  {
    SCOPED_TRACE("Pendelstuetze");
    const double Pr = 200, Pp = 300;
    std::int64_t glied[4];
    for (int i = 0; i < 4; ++i) glied[i] = s(0, 1.25 * i, 0, 1.25 * (i + 1));
    const auto pendel = s(6, 0, 6, h), riegel = s(0, h, 6, h);
    m_gelenke(pendel, true, true);
    m_gelenke(riegel, true, false);
    fest(0, 0);
    fest(6, 0);
    kraft(0, h, Pr, -90);
    kraft(6, h, Pp, -90);
    kraft(0, h, H, 0);
    ASSERT_EQ(rechnen(2, 2, 1), 0);
    const double N = erg(pendel, 2);
    ASSERT_NEAR(N, -Pp, 1e-6);
    ASSERT_NEAR(erg(pendel, 5), -Pp, 1e-6);
    // Undeformed axes it leans: V = P_p delta / h; its nodes do not turn
    // with it (the foot not at all).
    const double V = Pp * std::abs(erg(pendel, 11) - erg(pendel, 8)) / h;
    EXPECT_GT(V, 2.0);
    EXPECT_NEAR(erg(pendel, 10), 0.0, 1e-12);
    EXPECT_NEAR(erg(pendel, 3), 0.0, 1e-6 * V);
    EXPECT_NEAR(erg(pendel, 6), 0.0, 1e-6 * V);
    const double k = std::sqrt(Pr / EI), f = (std::tan(k * h) - k * h) / (Pr * k);
    const double F = H / (1 - Pp * f / h);
    EXPECT_NEAR(F, 14.549, 1e-3);
    EXPECT_NEAR(std::abs(erg(glied[0], 3)), F, 1e-4 * F);
    // Its head: no moment, and the lean of a cantilever under F: F / cos kh.
    EXPECT_NEAR(erg(glied[3], 7), 0.0, 1e-9);
    EXPECT_NEAR(std::abs(erg(glied[3], 6)), F / std::cos(k * h), 1e-3 * F);
    // The foot in the solver's own terms: its lean and the sway delta.
    const auto& m = RAHMEN_MODELL;
    double delta = 0;
    for (std::int64_t i = 1; i <= m.NKNOT; ++i) delta = std::max(delta, std::abs(m.KNOT_ERG(i, 2, 1)));
    EXPECT_NEAR(std::abs(erg(glied[0], 3)), H + Pp * delta / h, 1e-6 * F);
    EXPECT_NEAR(std::abs(erg(glied[0], 4)), (H + Pp * delta / h) * h + Pr * delta, 1e-6 * F * h);
    EXPECT_NEAR(delta, F * f, 1e-3 * F * f);
  }
  {
    SCOPED_TRACE("Stuetze mit Kopfgelenk");
    E_FELD.clear();
    P_FELD.clear();
    const double P = 200, q = 10, l = 6, w = 2, C = P + q * l / 2;
    const auto stuetze = s(0, 0, 0, h), riegel = s(0, h, l, h);
    m_gelenke(stuetze, false, true);
    fest(0, 0);
    rolle(l, h);
    kraft(0, h, P, -90);
    kraft(0, h, H, 0);
    linienlast(riegel, q);
    linienlast(stuetze, w);
    ASSERT_EQ(rechnen(2, 2, 1), 0);
    ASSERT_NEAR(erg(stuetze, 2), -C, 1e-6);
    ASSERT_NEAR(erg(stuetze, 5), -C, 1e-6);
    const double k = std::sqrt(C / EI), B = (H + w * h) / (C * k);
    const double A = (w / (C * k * k) - B * std::sin(k * h)) / std::cos(k * h);
    const double neigung = -A * k * std::sin(k * h) + B * k * std::cos(k * h) - H / C;
    const double kopf = H + C * neigung;
    EXPECT_NEAR(kopf, 15.056, 1e-3);
    EXPECT_NEAR(std::abs(erg(stuetze, 3)), H + w * h, 1e-6 * (H + w * h));
    EXPECT_NEAR(std::abs(erg(stuetze, 6)), kopf, 1e-3 * kopf);
    EXPECT_NEAR(erg(stuetze, 7), 0.0, 1e-9);
    // The head node turns with the beam, not with the column.
    EXPECT_NEAR(erg(stuetze, 13), -q * l * l * l / (24 * EI), 1e-6);
  }
}

TEST_F(Rahmen, Settlements) {
  // Fixed-fixed L 5, EA 1e7: the right end settles 10 mm.
  s(0, 0, 5, 0, 1e4, 1e7);
  fest(0, 0);
  fest(5, 0);
  last(103, 0, 5, 0, 0.01, -90);
  ASSERT_EQ(rechnen(), 0);
  {
    Protokoll p(erg);
    const auto& d = p.durchlaeufe.at(0);
    const auto& st = d.stab.begin()->second;
    EXPECT_NEAR(std::abs(st[1]), 9.6, 1e-4);
    EXPECT_NEAR(std::abs(st[2]), 24.0, 1e-4);
    EXPECT_NEAR(std::abs(st[5]), 24.0, 1e-4);
    auto it = d.lager.begin();
    EXPECT_NEAR(it->second[1], -9.6, 1e-4);
    EXPECT_NEAR(it->second[0], 0.0, 1e-4);
    ++it;
    EXPECT_NEAR(it->second[1], 9.6, 1e-4);
  }
  // Two spans 2 x 6 m, the middle roller settles 10 mm.
  E_FELD.clear();
  P_FELD.clear();
  const auto s1 = zwei_felder().first;
  last(103, 0, 6, 0, 0.01, -90);
  ASSERT_EQ(rechnen(), 0);
  Protokoll p(erg);
  const auto& d = p.durchlaeufe.at(0);
  std::vector<double> fz;
  for (auto& [n, w] : d.lager) fz.push_back(w[1]);
  EXPECT_NEAR(fz[0], -1.389, 1e-3);
  EXPECT_NEAR(fz[1], 2.778, 1e-3);
  EXPECT_NEAR(fz[2], -1.389, 1e-3);
  EXPECT_NEAR(d.stab.at(long(s1))[0], 0.0, 1e-4);
  EXPECT_NEAR(d.stab.at(long(s1))[5], 8.333, 1e-3);
}

// A beam of 20 m in 0.5 m members on an elastic bed (5000 kN/m2 per metre)
// under 100 kN in the middle: Hetenyi's infinite beam.
TEST_F(Rahmen, BeamOnAnElasticBed) {
  RS_VORGABE.set_r(SD_BETTUNG, 5000.0);
  for (int i = 0; i < 40; ++i) s(0.5 * i, 0, 0.5 * (i + 1), 0);
  lager(0, 0, -1, 0, 0);
  kraft(10, 0, 100, -90);
  ASSERT_EQ(rechnen(), 0);
  const double lambda = std::pow(5000.0 / (4 * 1e4), 0.25);
  Protokoll p(erg);
  const auto& d = p.durchlaeufe.at(0);
  double w = 0, m = 0;
  for (auto& [n, v] : d.knoten) w = std::max(w, std::abs(v[1]));
  for (auto& [n, v] : d.stab) m = std::max({m, std::abs(v[2]), std::abs(v[5])});
  EXPECT_NEAR(w, 100 * lambda / (2 * 5000) * 1000, 5.946 * 1e-3);
  EXPECT_NEAR(m, 100 / (4 * lambda), 42.04 * 1e-3);
  EXPECT_NEAR(w, 5.946, 6e-3);
  EXPECT_NEAR(m, 42.04, 0.05);
}

TEST_F(Rahmen, TemperatureOnAFixedBeam) {
  RS_VORGABE.set_r(SD_E, 30000.0);
  RS_VORGABE.set_r(SD_A, 1000.0);
  RS_VORGABE.set_r(SD_IY, 50000.0);
  RS_VORGABE.set_r(SD_H, 0.6);
  std::int64_t n = 0;
  RS_AKTUELL.X[1] = 0, RS_AKTUELL.Y[1] = 0, RS_AKTUELL.X[2] = 5, RS_AKTUELL.Y[2] = 0;
  ASSERT_EQ(RSEIN(n), 0);
  fest(0, 0);
  fest(5, 0);
  last(206, n, 0, 0, 20, 0, 0, 0, 1, 1);
  last(207, n, 0, 0, 10, 0, 0, 0, 2, 1);
  ASSERT_EQ(rechnen(), 0);
  Protokoll p(erg);
  ASSERT_EQ(p.durchlaeufe.size(), 2u);
  const auto& ts = p.durchlaeufe[0].stab.begin()->second;
  const auto& dt = p.durchlaeufe[1].stab.begin()->second;
  EXPECT_NEAR(ts[0], -600.0, 1e-3);
  EXPECT_NEAR(ts[3], -600.0, 1e-3);
  EXPECT_NEAR(std::abs(dt[2]), 2.5, 1e-4);
  EXPECT_NEAR(std::abs(dt[5]), 2.5, 1e-4);
  EXPECT_NEAR(dt[1], 0.0, 1e-6);
}

// The plan's loads as model loads: a trapezoid placed as the drawing places
// it, a global trapezoid of values of either sign in their ratio with its
// resultant, a node force split into its components.
TEST_F(Rahmen, LoadsAreTurnedIntoModelLoads) {
  const auto a = s(0, 0, 6, 0);
  fest(0, 0);
  last(202, a, 0, 0, 3, 5, 7, 2);                   // starts past the member end
  last(302, a, 0, 0, -2, 4, 0, 6, 1, 1, -90);       // vertical, -2 to 4 kN/m
  kraft(6, 0, 10, 30);
  ASSERT_EQ(RA_BEL(), 0);
  const auto& m = RAHMEN_MODELL;
  ASSERT_EQ(m.NSLAST, 3);
  EXPECT_EQ(m.SLAST(1, 3), 202);
  EXPECT_EQ(m.SLAST(1, 6), 0.0);
  EXPECT_EQ(m.SLAST(1, 7), 2.0);
  EXPECT_EQ(m.SLAST(2, 3), 202);
  EXPECT_NEAR(m.SLAST(2, 4), -2.0, 1e-12);
  EXPECT_NEAR(m.SLAST(2, 5), 4.0, 1e-12);
  EXPECT_EQ(m.SLAST(3, 3), 212);
  EXPECT_NEAR(m.SLAST(3, 4), 0.0, 1e-12);
  ASSERT_EQ(m.NKLAST, 2);
  EXPECT_NEAR(m.KLAST(1, 4), 10 * std::cos(M_PI / 6), 1e-9);
  EXPECT_EQ(m.KLAST(2, 3), 2.0);
  EXPECT_NEAR(m.KLAST(2, 4), -5.0, 1e-9);
  // The model's nodes: z measured down from the window's top.
  EXPECT_EQ(m.KOORD(1, 3), 100.0);
}

// A global line load of 10 kN/m at the angle t (plan, degrees) on a
// rafter from (0, 0) to (4, 3) (L 5): it acts on the member's length seen
// across the load direction, Lp = 5 |0.6 cos t - 0.8 sin t| (vertical: the
// plan length 4, horizontal: the rise 3), W = 10 Lp along (cos t, -sin t)
// in model axes (z down). Along the member (0.8, -0.6) that gives N, across
// it (0.6, 0.8) Q, each spread over L: kinds 201 (Q/L) and 211 (N/L).
TEST_F(Rahmen, GlobalLineLoadOnAnInclinedMember) {
  const std::pair<double, double> faelle[] = {{-90, 4.0}, {0, 3.0}, {30, 0.598076}, {120, 4.964102}};
  for (const auto& [t, lp] : faelle) {
    SCOPED_TRACE(t);
    E_FELD.clear();
    P_FELD.clear();
    const auto a = s(0, 0, 4, 3);
    fest(0, 0);
    last(301, a, 0, 0, 10, 0, 0, 0, 1, 1, t);
    ASSERT_EQ(RA_BEL(), 0);
    const auto& m = RAHMEN_MODELL;
    const double w = 10 * lp, r = t * M_PI / 180;
    const double fx = w * std::cos(r), fz = -w * std::sin(r);
    const double n = 0.8 * fx - 0.6 * fz, q = 0.6 * fx + 0.8 * fz;
    ASSERT_EQ(m.NSLAST, 2);
    EXPECT_EQ(m.SLAST(1, 3), 201);
    EXPECT_NEAR(m.SLAST(1, 4), q / 5, 1e-5);
    EXPECT_EQ(m.SLAST(2, 3), 211);
    EXPECT_NEAR(m.SLAST(2, 4), n / 5, 1e-5);
  }
}

// Load steps: with three stiffness passes the passes 0, 1, 2 carry 1/3,
// 2/3 and 3/3 of every load (a negative count the same); always full loads
// without load steps.
TEST_F(Rahmen, LoadStepsOfTheStiffnessPasses) {
  const auto a = s(0, 0, 6, 0);
  fest(0, 0);
  linienlast(a, 9);
  kraft(6, 0, 12, 0);
  ASSERT_EQ(RA_BEL(), 0);
  auto& m = RAHMEN_MODELL;
  struct Fall {
    std::int64_t art, nsteif, stufe;
    double anteil;
  };
  const Fall faelle[] = {{2, 3, 0, 1.0 / 3}, {2, 3, 1, 2.0 / 3}, {2, 3, 2, 1.0}, {2, -3, 0, 1.0 / 3},
                         {2, 0, 0, 1.0},     {1, 3, 0, 1.0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.art << " " << f.nsteif << " " << f.stufe);
    RA_PARAMETER.BERECHNUNGSART = f.art;
    m.NSTEIF = f.nsteif;
    m.ISTUFE = f.stufe;
    ASSERT_EQ(RA_BEL_L(), 0);
    ASSERT_EQ(m.NSLAST, 1);
    ASSERT_EQ(m.NKLAST, 1);
    EXPECT_NEAR(m.SLAST(1, 4), 9 * f.anteil, 1e-12);
    EXPECT_NEAR(m.KLAST(1, 4), 12 * f.anteil, 1e-12);
  }
}

// G 10 on both spans (category 1), Q 5 on span 1 (category 2): the
// ultimate and the equilibrium slots of the moment at the middle support.
TEST_F(Rahmen, EnvelopeOfTwoSpans) {
  const auto [s1, s2] = zwei_felder();
  linienlast(s1, 10, 1, 1);
  linienlast(s2, 10, 1, 1);
  linienlast(s1, 5, 2, 2);
  ASSERT_EQ(rechnen(), 0);
  ASSERT_EQ(RA_EXTREMWERTE(0, 1), 0);
  std::int64_t r = s1;
  ASSERT_EQ(RSLES(r), 0);
  const auto& e = RS_AKTUELL.ergebnis;
  EXPECT_NEAR(e(3, 9), -77.625, 1e-6);
  EXPECT_NEAR(e(3, 12), -45.0, 1e-6);
  EXPECT_NEAR(e(15, 9), -66.375, 1e-6);
  EXPECT_NEAR(e(15, 12), -40.5, 1e-6);
  // A load width of 2 m doubles displacements and stresses, not forces.
  const double w = e(18, 6), sigma = e(34, 7);
  RA_PARAMETER.LASTBREITE = 2.0;
  ASSERT_EQ(RA_EXTREMWERTE(0, 1), 0);
  ASSERT_EQ(RSLES(r), 0);
  EXPECT_NEAR(e(3, 9), -77.625, 1e-6);
  EXPECT_NEAR(e(18, 6), 2 * w, 1e-9);
  EXPECT_NEAR(e(34, 7), 2 * sigma, 1e-9);
  EXPECT_NE(sigma, 0.0);
  EXPECT_NE(w, 0.0);
  // The bearings keep their reactions per load case.
  const auto lager_zeilen = zeilen(TYP_LAGER);
  std::int64_t b = lager_zeilen[1];
  ASSERT_EQ(RLLES(b), 0);
  EXPECT_EQ(RL_AKTUELL.kennung, 2);
  EXPECT_NEAR(RL_AKTUELL.ergebnis(16, 2), -75.0, 1e-6);
  EXPECT_EQ(RL_AKTUELL.ergebnis(17, 4), 2.0);
}

// Serviceability displacements of a cantilever (L 2, EI 1e4: 8/3 mm per
// 10 kN at the tip) under G 3 kN (category 1) and Q 10 kN (category 2,
// psi1 0.5, psi2 0.3): rare G + Q = 3.467 mm, frequent G + 0.5 Q = 2.133,
// quasi-permanent G + 0.3 Q = 1.6. A timber member (service class 1, k_def
// 0.6) with creep: the rare slot takes each case with 1 + k_def psi2 (G 1.6,
// Q 1.18): 4.427; frequent and quasi-permanent 1 + k_def = 1.6 on the
// whole: 3.413 and 2.56.
TEST_F(Rahmen, ServiceabilitySlotsOfTheDisplacements) {
  struct Fall {
    bool holz;
    double selten, haeufig, quasi;
  };
  const Fall faelle[] = {{false, 3.4667, 2.1333, 1.6}, {true, 4.4267, 3.4133, 2.56}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.holz);
    E_FELD.clear();
    P_FELD.clear();
    RS_VORGABE.set_i(SD_MATERIAL, f.holz ? 4 : 1);
    RS_VORGABE.set_i(SD_STAHL, 1);
    RA_PARAMETER.HOLZ_KRIECHEN = f.holz ? 1 : 0;
    const auto a = s(0, 0, 2, 0);
    fest(0, 0);
    kraft(2, 0, 3, -90, 1, 1);
    kraft(2, 0, 10, -90, 2, 2);
    ASSERT_EQ(rechnen(), 0);
    ASSERT_EQ(RA_EXTREMWERTE(0, 1), 0);
    std::int64_t r = a;
    ASSERT_EQ(RSLES(r), 0);
    const auto& e = RS_AKTUELL.ergebnis;
    // The tip's largest vertical displacement: slot s in row 15 + 3 (s - 1) + 2, column 11.
    EXPECT_NEAR(e(20, 11), f.selten, 1e-4);
    EXPECT_NEAR(e(23, 11), f.haeufig, 1e-4);
    EXPECT_NEAR(e(26, 11), f.quasi, 1e-4);
  }
}

// Edge and shear stresses at the foot of a cantilever (L 2) under G 3 kN at
// the tip: M -6 kNm, V 3 kN; h 0.5 with the centroid in the middle, I 1e-3
// m4, S 0.01 m3, b 0.3: sigma = M z / I = +1.5 at the top, -1.5 at the
// bottom, tau = V S / (I b) = 0.1 MN/m2. A single load case enters the
// ultimate slot with 1.35 as its smallest and largest value, the rare slot
// with 1.0. Per slot: smallest top, bottom, tau, largest top, bottom, tau.
TEST_F(Rahmen, EdgeAndShearStressesAtTheFoot) {
  RS_VORGABE.set_r(SD_H, 0.5);
  RS_VORGABE.set_r(SD_ZSP, 0.25);
  RS_VORGABE.set_r(SD_SY, 1e4);
  RS_VORGABE.set_r(SD_BMIN, 0.3);
  const auto a = s(0, 0, 2, 0);
  fest(0, 0);
  kraft(2, 0, 3, -90);
  ASSERT_EQ(rechnen(), 0);
  ASSERT_EQ(RA_EXTREMWERTE(0, 1), 0);
  std::int64_t r = a;
  ASSERT_EQ(RSLES(r), 0);
  const auto& e = RS_AKTUELL.ergebnis;
  const double soll[2][6] = {{2.025, -2.025, 0.135, 2.025, -2.025, 0.135}, {1.5, -1.5, 0.1, 1.5, -1.5, 0.1}};
  for (int slot = 1; slot <= 2; ++slot)
    for (int c = 1; c <= 6; ++c)
      EXPECT_NEAR(e(33 + slot, c), soll[slot - 1][c - 1], 1e-9) << "slot " << slot << " column " << c;
}

// A member whose result record cannot be written back fails the call, as
// a bearing does.
TEST_F(Rahmen, AnEnvelopeThatCannotBeStoredFails) {
  const auto s1 = s(0, 0, 6, 0);
  fest(0, 0);
  linienlast(s1, 10);
  ASSERT_EQ(rechnen(), 0);
  // Room for the bearing's result record (31 rows), not for the member's (52).
  const std::int64_t frei = 35;
  for (std::int64_t r = E_FELD.anzahl + 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 30;
  E_FELD.anzahl = kdb::kElemRows - frei;
  EXPECT_EQ(RA_EXTREMWERTE(0, 1), 1);
  E_FELD.clear();
}

TEST_F(Rahmen, BadInputIsRefusedWithoutStoringAnything) {
  // 121 members between 20 points on a circle.
  int n = 0;
  for (int i = 0; i < 20 && n < 121; ++i)
    for (int j = i + 1; j < 20 && n < 121; ++j, ++n)
      s(std::cos(0.1 * M_PI * i), std::sin(0.1 * M_PI * i), std::cos(0.1 * M_PI * j), std::sin(0.1 * M_PI * j));
  fest(1, 0);
  const auto anzahl = E_FELD.anzahl;
  EXPECT_EQ(RA_BEL(), 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("zu viele Stäbe, max = 120")));
  EXPECT_EQ(E_FELD.anzahl, anzahl);

  // An N hinge in second order.
  E_FELD.clear();
  P_FELD.clear();
  const auto a = s(0, 0, 4, 0);
  s(4, 0, 8, 0);
  fest(0, 0);
  std::int64_t r = a;
  ASSERT_EQ(RSLES(r), 0);
  RS_AKTUELL.daten.set_i(16, 1);
  ASSERT_EQ(RSEIN(r), 0);
  RA_PARAMETER.THEORIE_ORDNUNG = 2;
  EXPECT_EQ(RA_BEL(), 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("N- und V- Mechanismen sind bei Theorie 2. O. nicht zulässig.")));
  RA_PARAMETER.THEORIE_ORDNUNG = 1;
  EXPECT_EQ(RA_BEL(), 0);

  // Node loads beyond the table: refused, not written past it.
  for (int i = 0; i < 21; ++i) kraft(8, 0, 1 + i, 0, 1 + i % 3);
  EXPECT_EQ(RA_BEL(), 1);
  EXPECT_TRUE(gezeigt("zu viele Knotenlasten, max = 20"));
}

TEST_F(Rahmen, MoreThanTwentyLoadCasesAreRefused) {
  const auto a = s(0, 0, 4, 0);
  fest(0, 0);
  for (int i = 0; i < 21; ++i) linienlast(a, 1, i + 1);
  EXPECT_EQ(RA_BEL(), 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("zu viele Lastfälle, max = 20")));
}

TEST_F(Rahmen, AProtocolThatCannotBeOpenedStopsTheRun) {
  s(0, 0, 4, 0);
  fest(0, 0);
  ASSERT_EQ(RA_BEL(), 0);
  std::int64_t status = 0;
  const std::int64_t eins = 1;
  const std::string pfad = (ordner / "fehlt" / "rahmen.erg").string();
  RAHMEN_RECHNEN(pfad, eins, eins, eins, status);
  EXPECT_EQ(status, 13);
  EXPECT_EQ(RA_FEHLER(status), 1);
  EXPECT_NE(kdialog::melde_puffer().find(pfad), std::string::npos);
}

// The protocol is written whole at the end of the run: past a file-size
// limit the old protocol stays byte for byte and no temporary file is left;
// the run ends with status 15, which says the failure with the file's name
// and the system's reason.
TEST_F(Rahmen, AProtocolThatCannotBeWrittenLeavesTheOldOne) {
  const auto [s1, s2] = zwei_felder();
  linienlast(s1, 10);
  linienlast(s2, 10);
  const testhilfe::AlteDatei alt(erg);
  const std::int64_t status = testhilfe::mit_dateigrenze(256, [&] { return rechnen(); });
  EXPECT_EQ(status, 15);
  EXPECT_EQ(alt.jetzt(), alt.inhalt);
  EXPECT_TRUE(testhilfe::temporaere_reste(alt.pfad.parent_path()).empty());
  EXPECT_EQ(RA_FEHLER(status), 1);
  EXPECT_EQ(std::string(kbase::trim_right(kdialog::melde_puffer())),
            kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): " + erg));
  // Without the limit the same run replaces it.
  ASSERT_EQ(rechnen(), 0);
  EXPECT_NE(alt.jetzt(), alt.inhalt);
}

}  // namespace
