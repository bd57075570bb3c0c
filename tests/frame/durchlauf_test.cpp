// One pass of the frame solver on models filled by hand, as the truss module
// fills them: closed forms of beams and frames, settlements, mechanisms and
// instability; and the profile factorisation against a plain solution.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "frame/modell.h"
#include "frame/profilmatrix.h"
#include "frame/rechnen.h"

namespace {

using krahmen::Profilmatrix;

class Durchlauf : public ::testing::Test {
 protected:
  RAHMEN_MODELL_t& m = RAHMEN_MODELL;
  void SetUp() override { RA_RESET(0); }
  void knoten(double p, double x, double z) {
    ++m.NKNOT;
    m.KOORD(m.NKNOT, 1) = p, m.KOORD(m.NKNOT, 2) = x, m.KOORD(m.NKNOT, 3) = z;
  }
  // Member nr from point p1 to p2 with EI, EA and the hinge codes N, V, M
  // of both ends.
  void stab(std::int64_t nr, std::int64_t p1, std::int64_t p2, double ei = 1e4, double ea = 1e10,
            std::array<std::int64_t, 6> gelenke = {}, double bettung = 0) {
    if (m.NQUER == 0) {
      m.NQUER = 1;
      const double q[6] = {1, 0.1, 1e-3, 1e-3, 1e7, 4e6};
      for (int j = 0; j < 6; ++j) m.QUER(1, j + 1) = q[j];
    }
    const std::int64_t s = ++m.NSTAB;
    m.STAB(s, 1) = nr, m.STAB(s, 2) = p1, m.STAB(s, 3) = p2, m.STAB(s, 4) = 1;
    for (int j = 0; j < 6; ++j) m.STAB(s, 5 + j) = gelenke[std::size_t(j)];
    const double z[8] = {ei, ea, 0, ei, ea, 0, bettung, 0};
    for (int j = 0; j < 8; ++j) m.STEIF(s, j + 1) = z[j];
  }
  void lager(double p, double fx, double fz, double fphi, double winkel = 0) {
    const std::int64_t b = ++m.NLAGER;
    const double z[6] = {p, fx, fz, fphi, winkel, double(b)};
    for (int j = 0; j < 6; ++j) m.LAGER(b, j + 1) = z[j];
  }
  void slast(std::int64_t nr, double typ, double w1, double w2 = 0, double w3 = 0, double w4 = 0, double lf = 1) {
    const std::int64_t l = ++m.NSLAST;
    const double z[9] = {double(nr), lf, typ, w1, w2, w3, w4, 0, 1};
    for (int j = 0; j < 9; ++j) m.SLAST(l, j + 1) = z[j];
  }
  void klast(double p, double dof, double wert, double lf = 1) {
    const std::int64_t l = ++m.NKLAST;
    const double z[5] = {p, lf, dof, wert, 1};
    for (int j = 0; j < 5; ++j) m.KLAST(l, j + 1) = z[j];
  }
  // What the run control does before the passes, for load case 1 alone.
  void vorbereiten() {
    for (std::int64_t s = 1; s <= m.NSTAB; ++s) {
      m.STAB_INDEX(s, 1) = krahmen::knoten_zeile(double(m.STAB(s, 2)));
      m.STAB_INDEX(s, 2) = krahmen::knoten_zeile(double(m.STAB(s, 3)));
      m.STAB_INDEX(s, 3) = 1;
    }
    for (std::int64_t l = 1; l <= m.NSLAST; ++l)
      for (std::int64_t s = 1; s <= m.NSTAB; ++s)
        if (m.STAB(s, 1) == std::llround(m.SLAST(l, 1))) m.SLAST(l, 8) = double(s);
    for (std::int64_t b = 1; b <= m.NLAGER; ++b)
      m.KOORD(krahmen::knoten_zeile(m.LAGER(b, 1)), 4) = m.LAGER(b, 5) * 0.01745329251994;
    m.NGL = 3 * m.NKNOT;
    krahmen::system_anlegen();
    m.KOMB_LF[1] = 1, m.KOMB_GAMMA[1] = 1.0, m.KOMB_PSI[1] = 1.0;
  }
  // Two spans of 6 m, pinned at the left, rollers in the middle and right.
  void zwei_felder() {
    knoten(1, 0, 0);
    knoten(2, 6, 0);
    knoten(3, 12, 0);
    stab(1, 1, 2);
    stab(2, 2, 3);
    lager(1, -1, -1, 0);
    lager(2, 0, -1, 0);
    lager(3, 0, -1, 0);
  }
  int pass(std::int64_t theorie = 1) { return krahmen::durchlauf(1, 1, theorie); }
  double S(std::int64_t s, int c) const { return m.STAB_ERG(s, c, 1); }
  double K(std::int64_t i, int c) const { return m.KNOT_ERG(i, c, 1); }
  double R(std::int64_t b, int c) const { return m.LAGER_ERG(b, c, 1); }
};

TEST_F(Durchlauf, CantileverUnderAnEndForce) {
  knoten(1, 0, 0);
  knoten(2, 5, 0);
  stab(11, 1, 2);
  lager(1, -1, -1, -1);
  klast(2, 2, 10.0);  // 10 kN downwards
  vorbereiten();
  ASSERT_EQ(pass(), 0);
  EXPECT_NEAR(K(2, 3), 10.0 * 125 / 3e4, 1e-9);
  EXPECT_NEAR(std::abs(K(2, 4)), 10.0 * 25 / 2e4, 1e-9);
  EXPECT_NEAR(std::abs(S(1, 4)), 50.0, 1e-6);
  EXPECT_NEAR(S(1, 7), 0.0, 1e-6);
  EXPECT_NEAR(R(1, 3), -10.0, 1e-6);
  EXPECT_NEAR(std::abs(R(1, 4)), 50.0, 1e-6);
  EXPECT_EQ(S(1, 1), 11.0);
  EXPECT_EQ(S(1, 11), K(2, 2));
}

TEST_F(Durchlauf, TwoSpansUnderALineLoad) {
  zwei_felder();
  slast(1, 201, 10.0);
  slast(2, 201, 10.0);
  vorbereiten();
  ASSERT_EQ(pass(), 0);
  EXPECT_NEAR(R(1, 3), -22.5, 1e-6);
  EXPECT_NEAR(R(2, 3), -75.0, 1e-6);
  EXPECT_NEAR(R(3, 3), -22.5, 1e-6);
  EXPECT_NEAR(R(2, 2), 0.0, 1e-6);  // the rollers take nothing sideways
  EXPECT_NEAR(S(1, 2), 0.0, 1e-6);
  EXPECT_NEAR(S(1, 7), -45.0, 1e-6);
  EXPECT_NEAR(S(2, 4), -45.0, 1e-6);
  EXPECT_NEAR(S(1, 3), 22.5, 1e-6);
  EXPECT_NEAR(S(1, 6), -37.5, 1e-6);
  EXPECT_NEAR(S(2, 3), 37.5, 1e-6);
  EXPECT_NEAR(S(2, 6), -22.5, 1e-6);
}

// A support that settles: the reactions come from what the members put on
// the node (the solution there stays 0 under the rigid spring).
TEST_F(Durchlauf, SettlementOfAFixedEnd) {
  knoten(1, 0, 0);
  knoten(2, 5, 0);
  stab(1, 1, 2, 1e4, 1e7);
  lager(1, -1, -1, -1);
  lager(2, -1, -1, -1);
  klast(2, 5, 0.01);
  vorbereiten();
  ASSERT_EQ(pass(), 0);
  EXPECT_NEAR(K(2, 3), 0.01, 1e-12);
  EXPECT_NEAR(std::abs(S(1, 3)), 9.6, 1e-6);
  EXPECT_NEAR(std::abs(S(1, 4)), 24.0, 1e-6);
  EXPECT_NEAR(std::abs(S(1, 7)), 24.0, 1e-6);
  EXPECT_NEAR(S(1, 4), -S(1, 7), 1e-6);
  EXPECT_NEAR(R(1, 3), -9.6, 1e-6);
  EXPECT_NEAR(R(2, 3), 9.6, 1e-6);
  EXPECT_NEAR(R(1, 2), 0.0, 1e-6);
  EXPECT_NEAR(R(2, 2), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(R(1, 4)), 24.0, 1e-6);
}

TEST_F(Durchlauf, TwoSpansWithASettlingMiddleRoller) {
  zwei_felder();
  klast(2, 5, 0.01);
  vorbereiten();
  ASSERT_EQ(pass(), 0);
  EXPECT_NEAR(S(1, 2), 0.0, 1e-6);
  EXPECT_NEAR(R(2, 3), 2.778, 1e-3);
  EXPECT_NEAR(R(1, 3), -1.389, 1e-3);
  EXPECT_NEAR(R(3, 3), -1.389, 1e-3);
  EXPECT_NEAR(S(1, 7), 8.333, 1e-3);
}

// Pinned feet and moment hinges at both column heads: the portal sways
// freely. A pivot at round-off level of its diagonal is singular.
TEST_F(Durchlauf, AMechanismIsSingular) {
  for (double h : {4.0, 4.1, 3.7, 5.3}) {
    RA_RESET(0);
    knoten(1, 0, h);
    knoten(2, 0, 0);
    knoten(3, 6.3, 0.2);
    knoten(4, 6.3, h * 0.9);
    stab(1, 1, 2, 1e4, 1e10, {0, 0, 0, 0, 0, 1});
    stab(2, 2, 3, 2.3e4, 1.7e10);
    stab(3, 4, 3, 1e4, 1e10, {0, 0, 0, 0, 0, 1});
    lager(1, -1, -1, 0);
    lager(4, -1, -1, 0);
    klast(2, 1, 10.0);
    vorbereiten();
    EXPECT_EQ(pass(), 10) << h << ": sway " << K(2, 2);
  }
  // A node without member or bearing: its diagonal stays 0.
  RA_RESET(0);
  knoten(1, 0, 0);
  knoten(2, 5, 0);
  knoten(3, 9, 9);
  stab(1, 1, 2);
  lager(1, -1, -1, -1);
  vorbereiten();
  EXPECT_EQ(pass(), 10);
}

// The cantilever of the second-order cases: L 5 in four members, P axial
// and H 10 at the head. Below the buckling load the iteration settles;
// above it the system matrix loses its definiteness.
TEST_F(Durchlauf, SecondOrderAboveTheBucklingLoadIsUnstable) {
  auto aufbauen = [&](double P) {
    RA_RESET(0);
    for (int i = 0; i <= 4; ++i) knoten(i + 1, 0, 5.0 - 1.25 * i);
    for (int i = 1; i <= 4; ++i) stab(i, i, i + 1);
    lager(1, -1, -1, -1);
    klast(5, 2, P);
    klast(5, 1, 10.0);
    vorbereiten();
  };
  aufbauen(200.0);
  ASSERT_EQ(pass(1), 0);
  EXPECT_NEAR(std::abs(K(5, 2)), 10.0 * 125 / 3e4, 1e-9);
  ASSERT_EQ(pass(2), 0);
  EXPECT_GT(std::abs(K(5, 2)), 10.0 * 125 / 3e4);
  const double pcr = M_PI * M_PI * 1e4 / 100.0;
  aufbauen(1.1 * pcr);
  ASSERT_EQ(pass(1), 0);
  EXPECT_EQ(pass(2), 11);
}

// Truss mode: a two-bar truss, feet (0, 0) and (8, 0), apex (4, -3), a
// vertical load F at the apex (downwards compresses both bars, N = -5 F / 6).
// The truss members give the nodes no rotational stiffness: the rotations
// are held by bearings and some of them turned by a prescribed rotation.
// A truss member carries nothing across its axis, in second order as in
// first, whatever its nodes' rotations: at no end N times the rotation.
TEST_F(Durchlauf, TrussMembersCarryNothingAcrossTheirAxisInSecondOrder) {
  struct Fall {
    const char* name;
    double F;                    // at the apex, positive downwards
    double phi_scheitel, phi_fuss;  // prescribed rotations of apex and left foot
  };
  const Fall faelle[] = {
      {"gedrueckt, Scheitel gedreht", 100.0, 0.02, 0.0},
      {"gedrueckt, Scheitel und Fuss gedreht", 100.0, -0.015, 0.03},
      {"gezogen, Fuss gedreht", -60.0, 0.0, 0.01},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (std::int64_t theorie : {1, 2}) {
      SCOPED_TRACE(theorie);
      RA_RESET(1);
      knoten(1, 0, 0);
      knoten(2, 4, -3);
      knoten(3, 8, 0);
      stab(1, 1, 2, 0, 1e6);
      stab(2, 2, 3, 0, 1e6);
      lager(1, -1, -1, -1);
      lager(2, 0, 0, -1);
      lager(3, -1, -1, -1);
      klast(2, 2, f.F);
      if (f.phi_scheitel != 0) klast(2, 6, f.phi_scheitel);
      if (f.phi_fuss != 0) klast(1, 6, f.phi_fuss);
      vorbereiten();
      ASSERT_EQ(pass(theorie), 0);
      EXPECT_NEAR(K(2, 4), f.phi_scheitel, 1e-12);
      EXPECT_NEAR(K(1, 4), f.phi_fuss, 1e-12);
      for (std::int64_t s = 1; s <= 2; ++s) {
        EXPECT_NEAR(S(s, 2), -5.0 * f.F / 6.0, 1e-6) << s;
        EXPECT_NEAR(S(s, 5), -5.0 * f.F / 6.0, 1e-6) << s;
        EXPECT_NEAR(S(s, 3), 0.0, 1e-9) << s;
        EXPECT_NEAR(S(s, 6), 0.0, 1e-9) << s;
      }
    }
  }
}

TEST(Profilmatrix, SolvesLikeTheDenseSystemAndFindsTheSingularPivot) {
  std::mt19937 zufall(5);
  std::uniform_real_distribution<double> w(-1, 1);
  const std::int64_t n = 9;
  // A banded symmetric positive definite matrix with a ragged profile.
  std::vector<std::int64_t> erste(n + 1);
  std::vector<std::vector<double>> A(n + 1, std::vector<double>(n + 1, 0.0));
  for (std::int64_t j = 1; j <= n; ++j) {
    erste[std::size_t(j)] = std::max<std::int64_t>(1, j - (j % 3 + 1));
    for (std::int64_t i = erste[std::size_t(j)]; i < j; ++i) A[i][j] = A[j][i] = w(zufall);
    A[j][j] = 10.0 + j;
  }
  Profilmatrix K;
  K.anlegen(n, erste);
  for (std::int64_t j = 1; j <= n; ++j)
    for (std::int64_t i = erste[std::size_t(j)]; i <= j; ++i) K.addieren(j, i, A[i][j]);
  EXPECT_EQ(K.wert(2, 1), A[1][2]);
  std::vector<double> x(n + 1), b(n + 1, 0.0);
  for (std::int64_t i = 1; i <= n; ++i) x[std::size_t(i)] = w(zufall);
  for (std::int64_t i = 1; i <= n; ++i)
    for (std::int64_t j = 1; j <= n; ++j) b[std::size_t(i)] += A[i][j] * x[std::size_t(j)];
  std::int64_t zeile = 0;
  ASSERT_EQ(K.faktorisieren(true, zeile), Profilmatrix::kFaktorisiert);
  K.loesen(b);
  for (std::int64_t i = 1; i <= n; ++i) EXPECT_NEAR(b[std::size_t(i)], x[std::size_t(i)], 1e-12);

  // [[1, 1], [1, 1]] is singular; [[1, 2], [2, 1]] indefinite.
  Profilmatrix S;
  S.anlegen(2, {0, 1, 1});
  S.addieren(1, 1, 1e9), S.addieren(1, 2, 1e9), S.addieren(2, 2, 1e9);
  EXPECT_EQ(S.faktorisieren(false, zeile), Profilmatrix::kSingulaer);
  EXPECT_EQ(zeile, 2);
  S.nullen();
  S.addieren(1, 1, 1), S.addieren(1, 2, 2), S.addieren(2, 2, 1);
  EXPECT_EQ(S.faktorisieren(false, zeile), Profilmatrix::kFaktorisiert);
  S.nullen();
  S.addieren(1, 1, 1), S.addieren(1, 2, 2), S.addieren(2, 2, 1);
  EXPECT_EQ(S.faktorisieren(true, zeile), Profilmatrix::kInstabil);
}

}  // namespace

// The run control on models filled by hand: protocol, load-case table,
// combinations, second-order iteration and the stops.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/system/system_blocks.h"
#include "frame/kombinationen.h"
#include "dialogue/meldezeile.h"
#include "tests/dialogue/dialogtest.h"

namespace {

class Rechenlauf : public Durchlauf {
 protected:
  dtest::Umgebung u;
  std::filesystem::path ordner;
  std::string erg;
  std::int64_t status = 0;
  void SetUp() override {
    Durchlauf::SetUp();
    ordner = std::filesystem::temp_directory_path() /
             ("lauf_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner / "temp");
    kshell::ordner_setzen(ordner.string() + "/");
    LFK_INIT();
    erg = (ordner / "temp" / "rahmen.erg").string();
  }
  void TearDown() override { std::filesystem::remove_all(ordner); }
  void rechnen(std::int64_t theorie = 1, std::int64_t gz = 1, std::int64_t art = 1) {
    status = 0;
    RAHMEN_RECHNEN(erg, theorie, gz, art, status);
  }
  std::string protokoll() const {
    std::ifstream f(erg);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static int zaehlen(const std::string& text, const std::string& was) {
    int n = 0;
    for (auto p = text.find(was); p != std::string::npos; p = text.find(was, p + 1)) ++n;
    return n;
  }
  void kragarm(double P) {
    RA_RESET(0);
    for (int i = 0; i <= 4; ++i) knoten(i + 1, 0, 5.0 - 1.25 * i);
    for (int i = 1; i <= 4; ++i) stab(i, i, i + 1);
    lager(1, -1, -1, -1);
    klast(5, 2, P);
    klast(5, 1, 10.0);
  }
};

TEST_F(Rechenlauf, FirstOrderComputesEveryLoadCaseAlone) {
  zwei_felder();
  slast(1, 201, 10.0, 0, 0, 0, 3);
  slast(2, 201, 10.0, 0, 0, 0, 1);
  klast(2, 2, 5.0, 7);
  rechnen();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(m.NLF, 3);
  EXPECT_EQ(m.LF_TAB(1, 1), 1);
  EXPECT_EQ(m.LF_TAB(3, 1), 7);
  ASSERT_EQ(m.NKOMB, 3);
  // Load case 1 (span 2 loaded alone): the left span lifts at its end.
  EXPECT_NEAR(m.LAGER_ERG(1, 3, 1), 3.75, 1e-6);
  EXPECT_NEAR(m.LAGER_ERG(2, 3, 3), -5.0, 1e-6);
  const std::string p = protokoll();
  EXPECT_EQ(zaehlen(p, "L A S T F A L L - N U M M E R"), 3);
  EXPECT_EQ(zaehlen(p, "LF-Nr.  1  Gamma 1.000  Psi 1.000"), 1);
  EXPECT_NE(p.find("Knoten   1          0.0000      0.0000"), std::string::npos);
  EXPECT_NE(p.find(kbase::from_utf8("Stäbe Nr")), std::string::npos);
  EXPECT_NE(p.find("Stab   2          2    3    1    0  0  0    0  0  0       6.000"), std::string::npos);
  EXPECT_EQ(p.find("Iterationsschritt"), std::string::npos);
}

TEST_F(Rechenlauf, UnresolvedReferencesStopBeforeAnyPass) {
  knoten(1, 0, 0);
  knoten(2, 5, 0);
  stab(1, 1, 3);
  lager(1, -1, -1, -1);
  rechnen();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(RA_FEHLER(status), 1);
  const std::string p = protokoll();
  EXPECT_NE(p.find("Knotenkoordinaten"), std::string::npos);
  EXPECT_EQ(p.find("Lager    Knr"), std::string::npos);

  m.STAB(1, 3) = 2;
  m.NLAGER = 0;
  lager(9, -1, -1, -1);
  rechnen();
  EXPECT_EQ(status, 6);
  // Without loads nothing is computed.
  m.NLAGER = 0;
  lager(1, -1, -1, -1);
  rechnen();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(m.NKOMB, 0);
  // A node load at a node that does not exist: status 4 in the first pass.
  klast(8, 1, 1.0);
  rechnen();
  EXPECT_EQ(status, 4);
  EXPECT_EQ(RA_FEHLER(status), 0);
}

TEST_F(Rechenlauf, SecondOrderIteratesToEquilibriumAndStopsAboveTheBucklingLoad) {
  kragarm(200.0);
  rechnen(2, 2, 1);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(m.NKOMB, 1);
  const std::string p = protokoll();
  EXPECT_EQ(zaehlen(p, "L A S T F A L L - K O M B I N A T I O N"), 3);
  EXPECT_EQ(zaehlen(p, "Iterationsschritt Theorie II. Ordnung Nr."), 2);
  const double k = std::sqrt(200.0 / 1e4);
  const double delta = 10.0 / (200.0 * k) * (std::tan(k * 5) - k * 5);
  EXPECT_NEAR(std::abs(m.KNOT_ERG(5, 2, 1)), delta, delta * 2e-3);
  EXPECT_NEAR(std::abs(m.STAB_ERG(1, 4, 1)), 50.0 + 200.0 * std::abs(m.KNOT_ERG(5, 2, 1)), 1e-6);

  kragarm(1.1 * M_PI * M_PI * 1e4 / 100.0);
  rechnen(2, 2, 1);
  EXPECT_EQ(status, 11);
  EXPECT_EQ(RA_FEHLER(status), 0);
}

// A column under its axial load alone: the monitored moment is 0 in every
// pass, which is equilibrium (it never changes).
TEST_F(Rechenlauf, AMomentThatStaysZeroConverges) {
  kragarm(200.0);
  m.NKLAST = 1;
  rechnen(2, 2, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(zaehlen(protokoll(), "Iterationsschritt"), 1);
}

TEST_F(Rechenlauf, FilesThatCannotBeOpenedStopTheRunNamingThem) {
  kragarm(10.0);
  erg = (ordner / "fehlt" / "rahmen.erg").string();
  rechnen();
  EXPECT_EQ(status, 13);
  EXPECT_EQ(RA_FEHLER(status), 1);
  EXPECT_NE(kdialog::melde_puffer().find(erg), std::string::npos) << kdialog::melde_puffer();

  erg = (ordner / "temp" / "rahmen.erg").string();
  LFK_ZUSTAND.kombi_datei = (ordner / "fehlt" / "rahmen_lfk2.erg").string();
  rechnen();
  EXPECT_EQ(status, 13);
  EXPECT_EQ(RA_FEHLER(status), 1);
  EXPECT_NE(kdialog::melde_puffer().find("rahmen_lfk2.erg"), std::string::npos) << kdialog::melde_puffer();
}

}  // namespace
