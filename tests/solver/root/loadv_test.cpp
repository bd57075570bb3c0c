// Step load vector and time-integration constants with in-memory stores.
#include "solver/root/loadv.h"

#include <gtest/gtest.h>

#include <vector>

#include "../solver_test_util.h"
#include "fake_stores.h"
#include "solver/root/blocks.h"
#include "solver/root/blocks_num.h"
#include "solver/root/hooks.h"

namespace {

class LoadvTest : public ::testing::Test, public soltest::ProtocolFixture {
 public:
  void SetUp() override {
    fakestore::install();
    for (int h : {2, 3, 5}) fakestore::fmopen(dir_.file("s" + std::to_string(h)), h, 0, 1024, "UNKNOWN");
    sulmsys = sulmsys_t{};
    sol = sol_t{};
    load = load_t{};
    dyvar = dyvar_t{};
    dycon = dycon_t{};
    dispcon = dispcon_t{};
    dim = dim_t{};
    sol.i[2] = 3;  // neq
    sol.i[5] = 2;  // nlstep
    sol.i[6] = 1;
    sulmsys.MAXNDF = 2;
    load.nlhistory = 2;
    load.ldfac = 2;
    load.nload = 2;
    tapes.kwork2 = 4;
    for (int i = 1; i <= sulmcap::kRestartKeys; ++i) tapes.krest[static_cast<std::size_t>(i)] = i;
    // history 1 (type 1) and 2 (type 3, prescribed displacements)
    const std::vector<double> t1 = {1.0, 2.0, 3.0};
    detail::fm_putd(t1.data(), 3, 1, tapes.h_load);
  }
  void TearDown() override { SULM_HOOKS = detail::built_hooks(); }
  std::vector<double> R = std::vector<double>(3), P = std::vector<double>(3), S = std::vector<double>(2),
                      T1 = std::vector<double>(3), T2 = std::vector<double>(3), V = std::vector<double>(3),
                      A = std::vector<double>(3), F = {0.5, 0.5, 0.5}, Fd = std::vector<double>(3);
  std::vector<double> FAC = {2.0, 0.0, 3.0, 0.0};  // (h, step): h1 = 2, 3
  std::vector<std::int32_t> TYPE = {1, 3};
  std::vector<std::int32_t> maxa = {1, 2, 3, 4};
  int call(int iter) {
    return LOADV(maxa.data(), nullptr, nullptr, R.data(), F.data(), Fd.data(), V.data(), A.data(), T1.data(),
                 T2.data(), nullptr, FAC.data(), TYPE.data(), nullptr, nullptr, S.data(), P.data(), iter);
  }
};

// Step 1: the scaled loads only; step 2: loads minus the internal forces.
TEST_F(LoadvTest, StaticStepsAndTheStoredExternalLoad) {
  sol.i[10] = 1;
  ASSERT_EQ(call(0), 0);
  EXPECT_EQ(R, (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(P, R);
  EXPECT_EQ(dim.eps_frozen, 0);
  std::vector<double> stored(3);
  ASSERT_EQ(detail::fm_getd(stored.data(), 3, 4, tapes.h_load), 0);
  EXPECT_EQ(stored, P);
  sol.i[10] = 2;
  ASSERT_EQ(call(3), 0);
  EXPECT_EQ(R, (std::vector<double>{2.5, 5.5, 8.5}));
  EXPECT_EQ(P, (std::vector<double>{3, 6, 9}));
  EXPECT_EQ(dim.eps_frozen, 1);
}

TEST_F(LoadvTest, NodeLoadsWithoutANodeLoadHistory) {
  TYPE = {3, 3};
  sol.i[10] = 1;
  EXPECT_EQ(call(0), 1);
  auto p = protocol();
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 2], " nload > 0 aber kein Lastvektor vorhanden; check -lhisttype- !");
  EXPECT_EQ(p.back(), " <ROOT> LOADV");
}

// A dynamic step with a diagonal mass: R = loads - F - M (-a2 V - a3 A).
TEST_F(LoadvTest, DynamicMassTerm) {
  sulmsys.istady = 2;
  dyvar.imass = 1;
  dyvar.int_meth = 1;
  dycon.a[2] = 10.0;
  dycon.a[3] = 0.5;
  const std::vector<double> v = {1, 0, 0}, acc = {0, 2, 0};
  detail::fm_putd(v.data(), 3, 14, tapes.h_restart);
  detail::fm_putd(acc.data(), 3, 18, tapes.h_restart);
  std::vector<double> M = {2, 2, 2};
  sol.i[10] = 1;
  ASSERT_EQ(LOADV(maxa.data(), M.data(), nullptr, R.data(), F.data(), Fd.data(), V.data(), A.data(), T1.data(),
                  T2.data(), nullptr, FAC.data(), TYPE.data(), nullptr, nullptr, S.data(), P.data(), 0),
            0);
  // W = -10 V - 0.5 A = (-10, -1, 0); R = (2,4,6) - 0.5 - 2 W
  EXPECT_EQ(R, (std::vector<double>{21.5, 5.5, 5.5}));
}

TEST(TimeIntegration, ConstantsOfBothMethods) {
  dycon = dycon_t{};
  dyvar = dyvar_t{};
  dycon.alpha = 0.25;
  dycon.dylta = 0.5;
  dyvar.int_meth = 2;
  const double DT[3] = {0.1, 0.1, 0.2};
  ASSERT_EQ(INTCON(DT, 2), 0);  // start-up: the single-step formulas
  EXPECT_NEAR(dycon.a[0], 4.0 / 0.01, 1e-9);
  EXPECT_NEAR(dycon.a[1], 2.0 / 0.1, 1e-12);
  EXPECT_NEAR(dycon.a[3], 1.0, 1e-15);
  EXPECT_NEAR(dycon.a[6], 0.05, 1e-15);
  ASSERT_EQ(INTCON(DT, 3), 0);
  EXPECT_NEAR(dycon.a[0], 25.0 / 9 / 0.04, 1e-9);
  EXPECT_NEAR(dycon.a[7], -1.0 / 6 / 0.2, 1e-12);
  double ch = 0;
  ASSERT_EQ(DTDT(ch, DT, 3), 0);
  EXPECT_NEAR(ch, 0.1, 1e-15);
}

TEST(TimeIntegration, RayleighDampingInTheSkyline) {
  sol = sol_t{};
  dyvar = dyvar_t{};
  dycon = dycon_t{};
  sol.i[2] = 2;
  sol.i[3] = 3;
  sol.i[6] = 1;
  dycon.rayl1 = 0.5;
  dycon.rayl2 = 0.1;
  const std::int32_t maxa[3] = {1, 2, 4};
  const double K[3] = {10, 20, 30};
  double C[3] = {0, 7, 1};
  dyvar.imass = 1;
  const double Md[2] = {4, 6};
  ASSERT_EQ(RAYLEIGH(maxa, K, Md, C), 0);
  EXPECT_NEAR(C[0], 0.5 * 4 + 1, 1e-15);
  EXPECT_NEAR(C[1], 0.5 * 6 + 2, 1e-15);
  EXPECT_NEAR(C[2], 1 + 3, 1e-15);  // an off-diagonal keeps what it held, plus b K
  dyvar.imass = 2;
  const double Mc[3] = {1, 2, 3};
  ASSERT_EQ(RAYLEIGH(maxa, K, Mc, C), 0);
  EXPECT_NEAR(C[2], 0.5 * 3 + 3, 1e-15);
}

}  // namespace
