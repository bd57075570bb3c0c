// Load histories, node loads, springs, accelerations, masses, initial values,
// skyline addresses.
#include "solver/root/loads.h"

#include "model_support.h"
#include "solver/root/blocks_num.h"

namespace {

using modeltest::InputFixture;

// Two nodes with two directions: node 1 a support node with direction 1
// fixed and direction 2 free (sign -1), node 2 free. Equations: node 1
// direction 2 -> 1, node 2 -> 2, 3.
class Loads : public InputFixture {
 public:
  void SetUp() override {
    InputFixture::SetUp();
    sol.i[1] = 2;
    sol.i[2] = 3;
    sol.i[5] = 3;
    sol.i[7] = 1;
    sulmsys.MAXNDF = 2;
    sulmsys.modex = 1;
    sulmsys.richtg_vorz[1] = 1.0;
    sulmsys.richtg_vorz[2] = -1.0;
    id = {0, 1, 2, 3};
    lag = {1, 0};
  }
  void histories(int n, int nload) {
    load.nlhistory = n;
    load.ldfac = std::max(n, 1);
    load.nload = nload;
    fac.assign(static_cast<std::size_t>(3 * load.ldfac), -1);
    type.assign(static_cast<std::size_t>(load.ldfac), 0);
  }
  int loads() {
    const std::size_t L = 20;
    node.assign(L, 0);
    dir = hist = ahist = node;
    val.assign(L, 0);
    r.assign(3, 7);
    supp.assign(2, 7);
    spring.assign(3, 0);
    springval.assign(L, 0);
    return LOADS(id.data(), r.data(), node.data(), dir.data(), val.data(), hist.data(), ahist.data(), fac.data(),
                 type.data(), supp.data(), lag.data(), spring.data(), springval.data());
  }
  double factor(int h, int s) { return fac[static_cast<std::size_t>((s - 1) * load.ldfac + h - 1)]; }
  std::vector<std::int32_t> id, lag, node, dir, hist, ahist, type;
  std::vector<double> r, fac, supp, spring, springval, val;
};

TEST_F(Loads, HistoriesFactorsAndLoadVectors) {
  histories(2, 3);
  feed("1 1 2 1.0\n2 1 0 0.0 0.5 1.0\n"
       "2 1 1 4.0\n2 2 2 3.0\n2 2 1 1.0\n");
  ASSERT_EQ(loads(), 0);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(factor(1, s), 1.0);
  EXPECT_EQ(factor(2, 1), 0.0);
  EXPECT_EQ(factor(2, 2), 0.5);
  EXPECT_EQ(factor(2, 3), 1.0);
  EXPECT_EQ(key<double>(3, 1), (std::vector<double>{0, 4.0, -1.0}));
  EXPECT_EQ(key<double>(3, 2), (std::vector<double>{0, 0, -3.0}));
  EXPECT_EQ(key<double>(3, 3), (std::vector<double>(3, 0.0)));
  EXPECT_EQ(key<double>(3, 4), (std::vector<double>(3, 0.0)));
  EXPECT_EQ(tapes.kwork1, 3);
  EXPECT_EQ(tapes.kwork2, 4);
  EXPECT_EQ(key<double>(2, 6), (std::vector<double>(3, 0.0)));  // restart store: current displacements
}

TEST_F(Loads, SupportNodeLoads) {
  // a load on the fixed direction adds nothing to the load vector but is
  // taken off in the support loads; on the free direction with sign -1 a
  // load of 10 gives -10 in the vector and +10 in the support loads
  histories(1, 2);
  feed("1 1 2 1.0\n1 1 1 5.0\n1 2 1 10.0\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_EQ(key<double>(3, 1), (std::vector<double>{-10.0, 0, 0}));
  EXPECT_EQ(key<double>(5, 1), (std::vector<double>{-5.0, 10.0}));
}

TEST_F(Loads, AccelerationsFollowTheLoadVectors) {
  sulmsys.istady = 2;
  histories(3, 2);
  load.nlaccel = 1;
  feed("1 2 2 1.0\n2 1 2 1.0\n3 1 2 1.0\n"
       "2 1 2 1.0\n2 2 3 2.0\n"
       "2 1 1 9.0\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_EQ(key<double>(3, 1), (std::vector<double>{0, 1.0, 0}));
  EXPECT_EQ(key<double>(3, 2), (std::vector<double>{0, 0, -2.0}));
  EXPECT_EQ(key<double>(3, 3), (std::vector<double>{0, 9.0, 0}));
  EXPECT_EQ(key<double>(3, 4), (std::vector<double>(3, 0.0)));
  EXPECT_EQ(key<double>(3, 5), (std::vector<double>(3, 0.0)));
}

TEST_F(Loads, DataCheckReadsEverythingButBuildsNoLoadVectors) {
  sulmsys.modex = 0;
  histories(2, 1);
  equiter.n_nolistiff = 1;
  feed("1 1 2 1.0\n2 4 2 2.0\n1 2 1 5.0\n2 2 2 100.0\n77\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_EQ(key<double>(3, 1), (std::vector<double>(3, 0.0)));  // the first work key
  EXPECT_EQ(tapes.kwork1, 1);
  // springs are stored in every mode, without the direction sign
  EXPECT_EQ(key<double>(tapes.h_spring, 1), (std::vector<double>{0, 0, 100.0}));
  EXPECT_EQ(tapes.files[15], "filnlstf.da1");
  int next = 0;
  ASSERT_EQ(FRGETI(next, 0, 100, 1), 0);
  EXPECT_EQ(next, 77);
}

TEST_F(Loads, TypeOneHistoryWithoutRecordsKeepsItsKey) {
  // history 1 (type 1) has no node load: it still has its vector, so that
  // the vector of history 2 stands under key 2
  histories(2, 1);
  feed("1 1 2 1.0\n2 1 2 1.0\n2 1 2 6.0\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_EQ(key<double>(3, 1), (std::vector<double>(3, 0.0)));
  EXPECT_EQ(key<double>(3, 2), (std::vector<double>{0, 6.0, 0}));
}

TEST_F(Loads, FormulaAndFileFactors) {
  histories(2, 0);
  soltest::write_file(dir_.file("fak.txt"), "; Faktoren : 0.1 # erster\n0.2\n; letzter : 0.3 9.9\n");
  feed("1 1 3 0.5 \"sin(x)\"\n2 1 1 \"" + dir_.file("fak.txt") + "\"\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_DOUBLE_EQ(factor(1, 1), std::sin(0.5));
  EXPECT_DOUBLE_EQ(factor(1, 3), std::sin(1.5));
  EXPECT_EQ(factor(2, 1), 0.1);
  EXPECT_EQ(factor(2, 3), 0.3);
  // a formula that cannot be evaluated at a step gives 0 there
  histories(1, 0);
  feed("1 1 3 1.0 \"sqrt(x-2)\"\n");
  ASSERT_EQ(loads(), 0);
  EXPECT_EQ(factor(1, 1), 0.0);
  EXPECT_EQ(factor(1, 2), 0.0);
  EXPECT_EQ(factor(1, 3), 1.0);
  auto p = protocol();
  EXPECT_NE(std::find(p.begin(), p.end(), " *** error: Argument of SQRT negative"), p.end());
}

TEST_F(Loads, Failures) {
  struct Case {
    const char* what;
    std::string input;
    std::function<void()> prepare;
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases = {
      {"factor file too short", "1 1 1 \"" + dir_.file("short.txt") + "\"\n", [] {},
       {" ERROR: end of file reached in file " + dir_.file("short.txt"), " <LIBS> FRGETS", " <LIBS> FRNUM",
        " ERROR: reading file " + dir_.file("short.txt"), " line       1", " <LIBS> FRGETVD", " <ROOT> LOADS"}},
      {"history type 7", "1 7 2 1.0\n", [] {}, {" number should be between                   1 and                   6", " <LIBS> FRGETI", " <ROOT> LOADS"}},
      {"no formula routine", "1 1 3 1.0 \"2*x\"\n", [] { SULM_HOOKS.calcfx = nullptr; },
       {" *** error: Formelauswertung nicht vorhanden", " <ROOT> LOADS"}},
      {"no equations", "1 1 2 1.0", [] { sol.i[2] = 0; },
       {" dzero : a(n), n <= 0 0", " DZERO", " <ROOT> LOADS"}},
  };
  soltest::write_file(dir_.file("short.txt"), "1.0 2.0\n");
  for (const auto& c : cases) {
    SetUp();
    c.prepare();
    histories(1, 0);
    feed(c.input + "\n");
    EXPECT_EQ(loads(), 1) << c.what;
    EXPECT_EQ(tail(c.tail.size()), c.tail) << c.what;
  }
}

TEST_F(Loads, MassesDampersAndInitialValues) {
  sulmsys.istady = 2;
  histories(2, 0);
  type = {5, 6};
  dyvar.n_nmass = 2;
  dyvar.n_nolimass = 1;
  dyvar.n_ndamp = 1;
  dyvar.n_nolidamp = 1;
  feed("2 1 1 3.0\n"             // time-dependent mass
       "2 1 4.0  2 1 0.5\n"      // constant masses, added up
       "2 2 2 7.0\n"             // time-dependent damper
       "1 2 6.0\n"               // constant damper
       "2 2 0.1  2 2 0.2  1 1 9.0\n"  // initial displacements: the last wins, fixed adds nothing
       "1 2 1.5\n");             // initial velocity
  std::vector<std::int32_t> d(10), n(10), h(10);
  std::vector<double> mass(3), damp(3), values(10), vec(3);
  ASSERT_EQ(NODMAS(id.data(), d.data(), n.data(), mass.data(), damp.data(), values.data(), h.data(), type.data()), 0);
  EXPECT_EQ(key<double>(2, 4), (std::vector<double>{0, 4.5, 0}));
  EXPECT_EQ(key<double>(2, 5), (std::vector<double>{6.0, 0, 0}));
  EXPECT_EQ(key<double>(tapes.h_mass, 1), (std::vector<double>{0, 3.0, 0}));
  EXPECT_EQ(key<double>(tapes.h_damp, 1), (std::vector<double>{0, 0, 7.0}));
  dyvar.n_iniz_disp = 3;
  dyvar.n_iniz_vel = 1;
  ASSERT_EQ(INIDVA(id.data(), d.data(), n.data(), vec.data(), values.data()), 0);
  EXPECT_EQ(key<double>(2, 8), (std::vector<double>{0, 0, 0.2}));
  EXPECT_EQ(key<double>(2, 6), (std::vector<double>{0, 0, 0.2}));
  EXPECT_EQ(key<double>(2, 14), (std::vector<double>{1.5, 0, 0}));
  EXPECT_EQ(key<double>(2, 18), (std::vector<double>(3, 0.0)));
}

TEST(Addres, DiagonalAddressesBySolver) {
  struct Case { int isolver; std::vector<std::int32_t> maxa; int nwk; std::int64_t offdiag; };
  const std::vector<Case> cases = {
      {1, {1, 2, 4, 7}, 6, -1}, {2, {1, 2, 4, 7}, 6, -1}, {3, {1, 3, 6, 0}, 6, -1}, {4, {1, 1, 2, 4}, -1, 3},
      {5, {1, 1, 2, 4}, -1, 3}, {6, {0, 0, 0, 0}, -1, -1}};
  for (const auto& c : cases) {
    sol = sol_t{};
    sol.i[2] = 3;
    sol.i[3] = -1;
    sol.i[6] = c.isolver;
    numblk::run.nprofile = -1;
    std::vector<std::int32_t> mht = {0, 1, 2}, maxa(4, 99);
    EXPECT_EQ(ADDRES(maxa.data(), mht.data()), 0);
    EXPECT_EQ(maxa, c.maxa) << c.isolver;
    EXPECT_EQ(sol.i[3], c.nwk) << c.isolver;
    EXPECT_EQ(numblk::run.nprofile, c.offdiag) << c.isolver;
    EXPECT_EQ(sol.i[8], 3) << c.isolver;
  }
}

}  // namespace
