// The section unit: uncracked values at M, the Newton plane against the
// equilibrium walk, mirrored sections, and its failures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/base/abbruch.h"
#include "design/gleichgewicht.h"
#include "design/qs_einheit.h"
#include "tests/design/stb_test.h"

namespace {

struct Einheit : stbtest::Stb {
  void SetUp() override {
    Stb::SetUp();
    kbase::escape_loeschen();
    std::int64_t norm = 4;
    STB_SET_NORM(norm);
    STB_SET_MATERIAL(30, 500, 0, 1, 1.5, 1.15, 0);
  }
  void TearDown() override { kbase::escape_loeschen(); }
  static int rechnen(double n, double m, std::int64_t typ, double bw, double h, double bo, double ho,
                     std::int64_t lagen, const double* as, const double* d, std::int64_t mode = 0) {
    STB_QS_SET_SCHNITTGROESSEN(n, m);
    STB_QS_SET_QUERSCHNITT(typ, bw, h, bo, ho, 0, 0);
    STB_QS_SET_BEWEHRUNG(lagen, as, d);
    return STB_QS_RECHNEN(mode);
  }
};

TEST_F(Einheit, UncrackedAtTheMomentGiven) {
  const double as[1] = {10}, d[1] = {0.45};
  ASSERT_EQ(rechnen(0, 20, 1, 0.3, 0.5, 0, 0, 1, as, d), 0);
  std::int64_t g = -1, f = -1;
  STB_QS_GET_GERISSEN(g);
  STB_QS_GET_FEHLER(f);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(f, 0);
  double ea = 0, ei = 0, z = 0, kappa = 0;
  STB_QS_GET_STEIFIGKEITEN(ea, ei, z, kappa);
  EXPECT_NEAR(ei, 109.59, 109.59e-4);
  EXPECT_NEAR(kappa, 0.1825, 0.1825e-3);
  EXPECT_NEAR(kappa, 20 / ei, 1e-9);
}

TEST_F(Einheit, NewtonPlaneAgreesWithTheWalk) {
  const double as[2] = {5, 5}, d[2] = {0.45, 0.05};
  ASSERT_EQ(rechnen(-200, 120, 1, 0.3, 0.5, 0, 0, 2, as, d), 0);
  std::int64_t g = 0, f = -1;
  STB_QS_GET_GERISSEN(g);
  STB_QS_GET_FEHLER(f);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(f, 0);
  double n_s = 0, m_s = 0, m_1 = 0, e_1 = 0, e_0 = 0;
  STB_QS_GET_SUMMEN(n_s, m_s, m_1);
  STB_QS_GET_RANDDEHNUNGEN(e_1, e_0);
  EXPECT_NEAR(n_s, -200, 1e-3);
  EXPECT_NEAR(m_s, 120, 1e-3);
  double ea = 0, ei = 0, z = 0, kappa = 0;
  STB_QS_GET_STEIFIGKEITEN(ea, ei, z, kappa);
  double w0 = 0, w1 = 0, ni = 0, mi = 0, ms = 0, k = 0, wea = 0, wei = 0;
  std::array<double, 2> fs{};
  std::array<double, 4> fc{}, zc{};
  std::int64_t ierr = -1;
  STB_ITERATION_GG_GERISSEN(1, -200, 120, 0.3, 0.5, 0, 0, 0, 0, 2, as, d, w0, w1, fs.data(), fc.data(), zc.data(), ni,
                            mi, ms, k, wea, wei, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(kappa, k, 0.03 * k);
  EXPECT_NEAR(e_0, w0, 0.05);
}

TEST_F(Einheit, MirroredTSection) {
  const double as[2] = {10, 3}, d[2] = {0.55, 0.05};
  ASSERT_EQ(rechnen(0, -150, 2, 0.3, 0.6, 1.0, 0.15, 2, as, d), 0);
  EXPECT_EQ(STB_QS_EINHEIT.typ, 3);
  EXPECT_EQ(STB_QS_EINHEIT.bu, 1.0);
  EXPECT_NEAR(STB_QS_EINHEIT.d[0], 0.55, 1e-12);  // the former top layer, from the bottom
  EXPECT_EQ(STB_QS_EINHEIT.as[0], 3.0);
  double n_s = 0, m_s = 0, m_1 = 0;
  STB_QS_GET_SUMMEN(n_s, m_s, m_1);
  EXPECT_NEAR(m_s, 150, 1e-3);
}

TEST_F(Einheit, FailuresAndTheClamp) {
  const double as[1] = {5}, d[1] = {0.45};
  // Beyond the resistance: 333 with the uncracked stiffnesses.
  ASSERT_EQ(rechnen(0, 400, 1, 0.3, 0.5, 0, 0, 1, as, d), 0);
  std::int64_t f = 0;
  STB_QS_GET_FEHLER(f);
  EXPECT_EQ(f, 333);
  double ea = 0, ei = 0, z = 0, kappa = 0;
  STB_QS_GET_STEIFIGKEITEN(ea, ei, z, kappa);
  EXPECT_NEAR(ei, STB_QS_EINHEIT.ii * STB_QS_EINHEIT.ecm, 1e-9);
  kbase::escape_setzen();
  EXPECT_EQ(rechnen(0, 100, 1, 0.3, 0.5, 0, 0, 1, as, d), 1);
  STB_QS_GET_FEHLER(f);
  EXPECT_EQ(f, 1234);
  // The tension law is the one set before.
  std::int64_t zug = 0;
  STB_GET_MAT_BETON_ZUG(zug);
  EXPECT_EQ(zug, 0);
  double e1 = -3.0, e0 = 2.5;
  std::int64_t flag = 0;
  STB_QS_DEHNUNGSGRENZEN(e1, e0, 25.0, -3.5, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(e0, 2.2);
  EXPECT_EQ(e1, 2.2);
  e1 = 5.0;
  e0 = -1.0;
  STB_QS_DEHNUNGSGRENZEN(e1, e0, 25.0, -3.5, flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
