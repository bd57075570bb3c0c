// Equation solvers: every option solves the same systems to the same result
// as a dense Gauss solve, with the messages of singular and indefinite
// matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "solver/libs/daunit.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "tests/solver/root/numcap.h"
#include "solver/root/skyline_kernel.h"
#include "solver/root/solvers.h"
#include "solver/root/stopreq.h"
#include "tests/solver/root/grid_model.h"

namespace {

using Dense = std::vector<double>;  // row-major n x n, K[r * n + c]

struct Profile {
  int n;
  std::vector<std::int32_t> mht;
};

// A random symmetric positive definite (or, with unsym, diagonally dominant
// unsymmetric) matrix whose couplings lie inside the column heights.
Dense random_matrix(const Profile& p, unsigned seed, bool unsym = false) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Dense k(static_cast<std::size_t>(p.n) * p.n, 0.0);
  for (int c = 0; c < p.n; ++c)
    for (int r = c - p.mht[c]; r < c; ++r) {
      const double v = u(rng);
      k[r * p.n + c] = v;
      k[c * p.n + r] = unsym ? u(rng) : v;
    }
  for (int i = 0; i < p.n; ++i) {
    double s = 0;
    for (int j = 0; j < p.n; ++j)
      if (j != i) s += std::fabs(k[i * p.n + j]) + std::fabs(k[j * p.n + i]);
    k[i * p.n + i] = s + 1.0 + 0.1 * i;
  }
  return k;
}

// The matrix in the storage of isolver (2: all band rows in one block).
struct Stored {
  std::vector<std::int32_t> maxa;
  std::vector<double> a;
};

// The matrix given by its values K(row, column), 1-based, in the storage
// of isolver (for matrices too large to be held dense).
Stored store(const std::function<double(int, int)>& K, const Profile& p, int isolver) {
  Stored s;
  s.maxa.assign(p.n + 1, 0);
  std::int32_t nband = 0;
  const std::int64_t count = numasm::addresses(isolver, p.mht.data(), p.n, s.maxa.data(), nband);
  numblk::isolver() = isolver;
  numblk::neq() = p.n;
  numblk::nband() = nband;
  sulmsys.iunsym = isolver == 5;
  auto mx = [&](int i) { return static_cast<std::int64_t>(s.maxa[i - 1]); };
  switch (isolver) {
    case 1:
      s.a.assign(count, 0.0);
      for (int i = 1; i <= p.n; ++i)
        for (int j = i - p.mht[i - 1]; j <= i; ++j) s.a[mx(i) + i - j - 1] = K(j, i);
      break;
    case 2:
      s.a.assign(static_cast<std::size_t>(nband) * p.n, 0.0);
      for (int i = 1; i <= p.n; ++i)
        for (int j = i; j <= std::min(p.n, i + nband - 1); ++j)
          if (i >= j - p.mht[j - 1]) s.a[(i - 1) * nband + (j - i)] = K(i, j);
      dim.neqblock = p.n;
      numblk::run.block_switch = 1;
      break;
    case 3:
      s.a.assign(count, 0.0);
      for (int i = 1; i <= p.n; ++i)
        for (int j = i - p.mht[i - 1]; j <= i; ++j) s.a[mx(i) - i + j - 1] = K(j, i);
      numblk::nwk() = static_cast<std::int32_t>(count);
      break;
    case 4:
    case 5: {
      const std::int64_t L = count;
      numblk::run.nprofile = L;
      s.a.assign(L + p.n + (isolver == 5 ? L : 0), 0.0);
      for (int i = 1; i <= p.n; ++i) {
        s.a[L + i - 1] = K(i, i);
        for (int j = i - p.mht[i - 1]; j < i; ++j) {
          s.a[mx(i + 1) - (i - j) - 1] = K(j, i);
          if (isolver == 5) s.a[L + p.n + mx(i + 1) - (i - j) - 1] = K(i, j);
        }
      }
      break;
    }
  }
  return s;
}

Stored store(const Dense& k, const Profile& p, int isolver) {
  return store([&](int r, int c) { return k[static_cast<std::size_t>(r - 1) * p.n + (c - 1)]; }, p, isolver);
}

std::vector<double> dense_solve(Dense k, int n, std::vector<double> b) {
  // DGAUS wants the matrix column by column.
  Dense cm(k.size());
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) cm[c * n + r] = k[r * n + c];
  EXPECT_EQ(DGAUS(cm.data(), b.data(), n), 0);
  return b;
}

std::vector<double> rhs(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-5.0, 5.0);
  std::vector<double> b(n);
  for (auto& v : b) v = u(rng);
  return b;
}

double max_diff(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

class SolverTest : public ::testing::Test {
 protected:
  numcap::Output out_;
  void SetUp() override {
    numblk::run = numblk::RunBlock{};
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    dyvar = dyvar_t{};
    out_.clear();
  }
  void TearDown() override { numasm::stm_close(numsolve::kStmUnit); }
  // A scratch stiffness file on unit 21, records of nband reals.
  void open_stm(std::int32_t nband) {
    ASSERT_EQ(numasm::stm_open(numsolve::kStmUnit, "", "SCRATCH", nband), 0);
  }
};

const Profile kProfiles[] = {
    {1, {0}},
    {6, {0, 1, 2, 1, 4, 2}},
    {12, {0, 1, 1, 3, 0, 5, 2, 7, 1, 4, 10, 3}},
    {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // full
};

TEST_F(SolverTest, EveryOptionMatchesDenseGaussAndReusesTheFactor) {
  for (const auto& p : kProfiles)
    for (int opt = 1; opt <= 5; ++opt) {
      SCOPED_TRACE("n " + std::to_string(p.n) + " isolver " + std::to_string(opt));
      const Dense k = random_matrix(p, 7 + p.n, opt == 5);
      Stored s = store(k, p, opt);
      ASSERT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 0) << out_.protocol();
      // Several right-hand sides with one factorisation.
      for (unsigned r = 0; r < 3; ++r) {
        auto b = rhs(p.n, 100 + r);
        const auto want = dense_solve(k, p.n, b);
        ASSERT_EQ(SOLVER(s.a.data(), b.data(), s.maxa.data(), 2), 0);
        EXPECT_LT(max_diff(b, want), 1e-10);
      }
    }
}

// Columns reduced in blocks give the factor of the column-by-column
// reduction within rounding, on ragged profiles (columns of height 1 beside
// full ones, tops jumping up and down) and on a renumbered grid, on every
// kernel path the machine runs; the others are skipped with the reason.
class SkylinePathTest : public SolverTest, public ::testing::WithParamInterface<skyline::Path> {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    const char* why = nullptr;
    if (!skyline::path_available(GetParam(), &why))
      GTEST_SKIP() << "kernel " << skyline::path_label(GetParam()) << " skipped: " << why;
    ASSERT_TRUE(skyline::use_path(GetParam()));
    ASSERT_EQ(skyline::current_path(), GetParam());
  }
  void TearDown() override {
    skyline::limit_scratch(static_cast<std::size_t>(-1));
    skyline::choose_path();
    SolverTest::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Paths, SkylinePathTest,
                         ::testing::Values(skyline::Path::sse2, skyline::Path::avx2, skyline::Path::avx512),
                         [](const auto& info) { return std::string(skyline::path_label(info.param)); });

TEST_P(SkylinePathTest, BlockedReductionMatchesTheColumnByColumnOne) {
  std::mt19937 rng(99);
  std::vector<Profile> profiles;
  for (int n : {2, 3, 5, 8, 13, 40, 97}) {
    Profile p{n, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0)};
    for (int i = 1; i < n; ++i) {
      const int kind = static_cast<int>(rng() % 4);
      p.mht[static_cast<std::size_t>(i)] =
          kind == 0 ? 0 : kind == 1 ? i : static_cast<std::int32_t>(rng() % static_cast<unsigned>(std::min(i, 30) + 1));
    }
    profiles.push_back(p);
  }
  auto compare = [&](std::vector<double> a, const std::vector<std::int32_t>& maxa, int neq) {
    std::vector<double> ref = a;
    gridmodel::colsol_by_columns(ref, maxa, neq);
    ASSERT_EQ(COLSOL(a.data(), nullptr, maxa.data(), neq, 1), 0) << out_.console();
    for (std::size_t k = 0; k < a.size(); ++k)
      ASSERT_NEAR(a[k], ref[k], 1e-12 * std::max(1.0, std::fabs(ref[k]))) << k;
  };
  for (const auto& p : profiles) {
    SCOPED_TRACE(p.n);
    const Stored s = store(random_matrix(p, 5 + p.n), p, 1);
    compare(s.a, s.maxa, p.n);
  }
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 25));
  gridmodel::Storage st;
  ASSERT_TRUE(gridmodel::assemble(m, 1, st));
  compare(st.a, st.maxa, m.neq);
  // Without scratch memory for the panel and the reciprocals the columns
  // are reduced one by one, with the same result; with the panel but
  // without the reciprocals (neq values granted, neq + 1 asked for them)
  // the blocks divide instead.
  for (std::size_t limit : {std::size_t{0}, std::size_t{5000}, static_cast<std::size_t>(m.neq)}) {
    SCOPED_TRACE(limit);
    skyline::limit_scratch(limit);
    compare(st.a, st.maxa, m.neq);
    compare(store(random_matrix(profiles.back(), 3), profiles.back(), 1).a,
            store(random_matrix(profiles.back(), 3), profiles.back(), 1).maxa, profiles.back().n);
  }
}

// KALMO_SKYLINE_PATH picks an available path; a path the machine cannot
// run or an unknown name leaves the widest available one.
TEST(SkylinePathChoice, EnvironmentNamesThePath) {
  skyline::Path widest = skyline::Path::sse2;
  for (skyline::Path p : {skyline::Path::avx2, skyline::Path::avx512})
    if (skyline::path_available(p)) widest = p;
  const char* before = std::getenv("KALMO_SKYLINE_PATH");
  const std::string saved = before ? before : "";
  struct Case {
    const char* value;
    skyline::Path want;
  };
  std::vector<Case> cases = {{"", widest}, {"sse4", widest}, {"SSE2", widest}};
  for (skyline::Path p : {skyline::Path::sse2, skyline::Path::avx2, skyline::Path::avx512})
    cases.push_back({skyline::path_label(p), skyline::path_available(p) ? p : widest});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("KALMO_SKYLINE_PATH", c.value, 1);
    skyline::choose_path();
    EXPECT_EQ(skyline::current_path(), c.want);
  }
  if (before)
    ::setenv("KALMO_SKYLINE_PATH", saved.c_str(), 1);
  else
    ::unsetenv("KALMO_SKYLINE_PATH");
  skyline::choose_path();
}

TEST_F(SolverTest, OutOfCoreBlocksGiveTheInCoreResult) {
  const Profile p{40, {}};
  Profile q = p;
  std::mt19937 rng(3);
  q.mht.push_back(0);
  for (int i = 1; i < q.n; ++i) q.mht.push_back(std::min<int>(i, static_cast<int>(rng() % 6)));
  const Dense k = random_matrix(q, 11);
  const auto b0 = rhs(q.n, 5);
  const auto want = dense_solve(k, q.n, b0);
  Stored full = store(k, q, 2);
  const std::int32_t nband = numblk::nband();
  open_stm(nband);
  // Block sizes from one more than the band width up to the whole matrix
  // in blocks.
  for (std::int64_t pr : {std::int64_t{nband} + 1, std::int64_t{nband} + 2, std::int64_t{nband} + 7, std::int64_t{17},
                          std::int64_t{39}}) {
    SCOPED_TRACE("p " + std::to_string(pr));
    // The assembled band rows go to the file one record per equation.
    for (int i = 1; i <= q.n; ++i) ASSERT_EQ(WRSTM(&full.a[(i - 1) * nband], i, 21, nband), 0);
    std::vector<double> buf(static_cast<std::size_t>(pr) * nband, 0.0);
    ASSERT_EQ(CHTRO2(buf.data(), full.maxa.data(), pr, nband, q.n, 2), 0) << out_.console();
    for (int r = 0; r < 2; ++r) {
      auto b = b0;
      ASSERT_EQ(CHBSO2(buf.data(), b.data(), full.maxa.data(), pr, nband, q.n, 21, 2), 0);
      EXPECT_LT(max_diff(b, want), 1e-10);
    }
  }
  EXPECT_NE(out_.protocol().find(" determinant "), std::string::npos);
}

// A diagonal matrix has a band of one value: every block starts afresh.
TEST_F(SolverTest, OutOfCoreDiagonalMatrix) {
  const Profile q{7, std::vector<std::int32_t>(7, 0)};
  const Dense k = random_matrix(q, 4);
  Stored full = store(k, q, 2);
  ASSERT_EQ(numblk::nband(), 1);
  open_stm(1);
  for (int i = 1; i <= q.n; ++i) ASSERT_EQ(WRSTM(&full.a[i - 1], i, 21, 1), 0);
  std::vector<double> buf(3, 0.0);
  ASSERT_EQ(CHTRO2(buf.data(), full.maxa.data(), 3, 1, q.n, 2), 0);
  auto b = rhs(q.n, 9);
  std::vector<double> want(q.n);
  for (int i = 0; i < q.n; ++i) want[i] = b[i] / k[i * q.n + i];
  ASSERT_EQ(CHBSO2(buf.data(), b.data(), full.maxa.data(), 3, 1, q.n, 21, 2), 0);
  EXPECT_LT(max_diff(b, want), 1e-14);
}

TEST_F(SolverTest, TraceShowsEntryAndExitTags) {
  erro.itrace = 1;
  const Profile p{3, {0, 1, 1}};
  const Dense k = random_matrix(p, 2);
  for (int opt : {1, 2}) {
    out_.clear();
    Stored s = store(k, p, opt);
    auto b = rhs(3, 3);
    ASSERT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 0);
    ASSERT_EQ(SOLVER(s.a.data(), b.data(), s.maxa.data(), 2), 0);
    const std::string want = opt == 1 ? " shwsub : <ROOT>  SOLVER\n shwsub : <ROOT>  COLSOL\n"
                                      : " shwsub : <ROOT>  SOLVER\n shwsub : <ROOT>  chtro2  \n shwsub : out chtro2 \n";
    EXPECT_EQ(out_.console().substr(0, want.size()), want);
  }
  erro.itrace = 0;
}

TEST_F(SolverTest, OneEquation) {
  for (int opt = 1; opt <= 5; ++opt) {
    Profile p{1, {0}};
    Dense k{4.0};
    Stored s = store(k, p, opt);
    std::vector<double> b{2.0};
    ASSERT_EQ(SOLVER(s.a.data(), b.data(), s.maxa.data(), 1), 0);
    ASSERT_EQ(SOLVER(s.a.data(), b.data(), s.maxa.data(), 2), 0);
    EXPECT_DOUBLE_EQ(b[0], 0.5) << opt;
  }
}

// Indefinite but regular: the second pivot is negative.
TEST_F(SolverTest, NegativePivotPassesOptionOneOnlyWithTheListingLine) {
  const Profile p{3, {0, 1, 1}};
  const Dense k{1, 2, 0, 2, 1, 1, 0, 1, 3};
  numblk::step() = 7;
  for (int opt = 1; opt <= 5; ++opt) {
    out_.clear();
    Stored s = store(k, p, opt);
    const int rc = SOLVER(s.a.data(), nullptr, s.maxa.data(), 1);
    if (opt == 1) {
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(out_.listing(), " negative Steifigkeitsmatrix in Laststufe      7\n");
      auto b = rhs(3, 1);
      const auto want = dense_solve(k, 3, b);
      ASSERT_EQ(SOLVER(s.a.data(), b.data(), s.maxa.data(), 2), 0);
      EXPECT_LT(max_diff(b, want), 1e-12);
    } else if (opt == 2) {
      EXPECT_EQ(rc, 1);
      EXPECT_NE(out_.console().find(" Matrix nicht pos.  definit  in Zeile     2"), std::string::npos);
      EXPECT_NE(out_.protocol().find(" <ROOT> CHTRO2\n <ROOT> SOLVER\n"), std::string::npos);
    } else if (opt == 3) {
      EXPECT_EQ(rc, 1);
      EXPECT_NE(out_.console().find(" STOP - Steifigkeitsmartix nicht pos.definit \n\n nicht pos. pivot in Gleichung     2"),
                std::string::npos);
    } else {
      // The profile solvers factorise indefinite matrices.
      EXPECT_EQ(rc, 0);
    }
  }
}

// The linear run asks which equation first had a negative pivot (options
// 1 and 4, which factorise an indefinite matrix without stopping): none
// for a positive definite matrix, the equation otherwise.
TEST_F(SolverTest, FirstNegativePivotIsNamed) {
  const Profile p{3, {0, 1, 1}};
  const Dense indefinite{1, 2, 0, 2, 1, 1, 0, 1, 3};
  for (int opt : {1, 4}) {
    SCOPED_TRACE(opt);
    Stored s = store(random_matrix(p, 5), p, opt);
    ASSERT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 0);
    EXPECT_EQ(numsolve::first_negative_pivot(), 0);
    s = store(indefinite, p, opt);
    ASSERT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 0);
    EXPECT_EQ(numsolve::first_negative_pivot(), 2);
    // the next factorisation starts afresh
    s = store(random_matrix(p, 6), p, opt);
    ASSERT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 0);
    EXPECT_EQ(numsolve::first_negative_pivot(), 0);
  }
}

// Under a request to end at once (SIGTERM) every factorisation stops
// before its work, with its tag and the solver's after the one line of the
// request.
TEST_F(SolverTest, FactorisationsStopOnARequestToEndAtOnce) {
  const Profile p = kProfiles[2];
  const std::string tags[] = {"", " <ROOT> COLSOL", " <ROOT> CHTRO2", " <ROOT> CHOLVB", " <EQ> SOL", " <EQ> SOL"};
  for (int opt = 1; opt <= 5; ++opt) {
    SCOPED_TRACE(opt);
    out_.clear();
    Stored s = store(random_matrix(p, 11, opt == 5), p, opt);
    const std::vector<double> before = s.a;
    const detail::stopreq::Watch watch;
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
    EXPECT_EQ(s.a, before) << "the factorisation went on";
    EXPECT_EQ(out_.protocol(), " Berechnung auf Anforderung abgebrochen\n" + tags[opt] + "\n <ROOT> SOLVER\n");
  }
}

TEST_F(SolverTest, ExactZeroPivotStopsWithTheMessage) {
  const Profile p{2, {0, 1}};
  const Dense k{1, 1, 1, 1};
  Stored s = store(k, p, 1);
  EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
  EXPECT_EQ(out_.console(),
            "\n\n STOP - Stiffness matrix not positve definite\n\n nonpositve pivot for equation     2\n\n"
            " pivot =    0.000000000000E+00\n");
  // the same lines in the protocol, before the tag chain
  EXPECT_EQ(out_.protocol(), out_.console() + " <ROOT> COLSOL\n <ROOT> SOLVER\n");
  out_.clear();
  s = store(k, p, 4);
  EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
  EXPECT_EQ(out_.protocol(), "*** ERROR, ZERO PIVOT EQUATION     2\n <EQ> SOL\n <ROOT> SOLVER\n");
}

// A stop at an equation names, after its own lines and before the tags,
// the node and direction the run's input numbered it for: three nodes of
// two directions, node 1 held in direction 1 and node 3 in both, so that
// equation 3 is node 2, direction 2. Each factorisation, with a zero pivot
// (options 1 and 4) or a negative one (2 and 3) there.
TEST_F(SolverTest, StopLinesNameTheNodeAndDirectionOfTheEquation) {
  const std::int32_t id[] = {0, 1, 2, 3, 0, 0};
  numsolve::set_equation_numbers(id, 3, 2);
  const Profile p{3, {0, 0, 0}};
  struct Case {
    int opt;
    double last;
    const char* line;
    const char* tag;
  };
  const Case cases[] = {
      {1, 0.0, " pivot =    0.000000000000E+00", " <ROOT> COLSOL"},
      {2, -1.0, " Matrix nicht pos.  definit  in Zeile     3 -0.1000000E+01    1    3", " <ROOT> CHTRO2"},
      {3, -1.0, " pivot =   -0.100000000000E+01", " <ROOT> CHOLVB"},
      {4, 0.0, "*** ERROR, ZERO PIVOT EQUATION     3", " <EQ> SOL"},
  };
  const std::string place = " Gleichung 3: Knoten 2, Richtung 2";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opt);
    out_.clear();
    Stored s = store([&](int r, int col) { return r != col ? 0.0 : r == 3 ? c.last : 1.0; }, p, c.opt);
    EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
    const std::string tail = std::string(c.line) + "\n" + place + "\n" + c.tag + "\n <ROOT> SOLVER\n";
    const std::string prot = out_.protocol();
    ASSERT_GE(prot.size(), tail.size()) << prot;
    EXPECT_EQ(prot.substr(prot.size() - tail.size()), tail) << prot;
    // the console shows the stop lines of the skyline and band solvers, this one too
    if (c.opt != 4) {
      EXPECT_NE(out_.console().find(place + "\n"), std::string::npos) << out_.console();
    }
  }
  // Without the numbers of a run the stop keeps its own lines only.
  numsolve::set_equation_numbers(nullptr, 0, 0);
  out_.clear();
  Stored s = store([](int r, int col) { return r != col ? 0.0 : r == 3 ? 0.0 : 1.0; }, p, 1);
  EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
  EXPECT_EQ(out_.protocol().find("Gleichung"), std::string::npos) << out_.protocol();
}

// The band solver out of core: a stop in a later block names the node of
// the equation, not of the row inside the block. Seven equations of a
// diagonal matrix in blocks of three rows, equation 6 (row 3 of the second
// block) negative; four nodes of two directions, node 1 held in direction
// 1, so that equation 6 is node 4, direction 1 (and equation 3 node 2,
// direction 2).
TEST_F(SolverTest, BandSolverStopInALaterBlockNamesTheNodeOfTheEquation) {
  const std::int32_t id[] = {0, 1, 2, 3, 4, 5, 6, 7};
  numsolve::set_equation_numbers(id, 4, 2);
  const Profile q{7, std::vector<std::int32_t>(7, 0)};
  Stored full = store([](int r, int col) { return r != col ? 0.0 : r == 6 ? -1.0 : 1.0; }, q, 2);
  ASSERT_EQ(numblk::nband(), 1);
  open_stm(1);
  for (int i = 1; i <= q.n; ++i) ASSERT_EQ(WRSTM(&full.a[i - 1], i, 21, 1), 0);
  std::vector<double> buf(3, 0.0);
  EXPECT_EQ(CHTRO2(buf.data(), full.maxa.data(), 3, 1, q.n, 2), 1);
  const std::string stop = " Matrix nicht pos.  definit  in Zeile     3 -0.1000000E+01    1    6\n"
                           " Gleichung 6: Knoten 4, Richtung 1\n <ROOT> CHTRO2\n";
  EXPECT_NE(out_.protocol().find(stop), std::string::npos) << out_.protocol();
  numsolve::set_equation_numbers(nullptr, 0, 0);
}

// The equation a factorisation stops at is printed whole, also beyond the
// width of its field: a diagonal matrix of 1234567 equations whose last
// pivot is 0 (options 1 and 4) or negative (2 and 3).
TEST_F(SolverTest, StopLinesNameLargeEquationNumbersWhole) {
  const int n = 1234567;
  const Profile p{n, std::vector<std::int32_t>(n, 0)};
  struct Case {
    int opt;
    double last;
    const char* line;
  };
  const Case cases[] = {
      {1, 0.0, "\n nonpositve pivot for equation  1234567\n"},
      {2, -1.0, " Matrix nicht pos.  definit  in Zeile1234567 -0.1000000E+01    11234567\n"},
      {3, -1.0, "\n nicht pos. pivot in Gleichung  1234567\n"},
      {4, 0.0, "*** ERROR, ZERO PIVOT EQUATION 1234567\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opt);
    out_.clear();
    Stored s = store([&](int r, int col) { return r != col ? 0.0 : r == n ? c.last : 1.0; }, p, c.opt);
    EXPECT_EQ(SOLVER(s.a.data(), nullptr, s.maxa.data(), 1), 1);
    EXPECT_NE(out_.protocol().find(c.line), std::string::npos) << out_.protocol();
    EXPECT_EQ(out_.protocol().find('*', c.opt == 4 ? 4 : 0), std::string::npos) << out_.protocol();
  }
}

TEST_F(SolverTest, ProfileSolverRefusesZeroFirstDiagonalEvenWhenOnlySolving) {
  double au[1] = {0}, ad[2] = {0.0, 1.0};
  std::int32_t jp[3] = {1, 1, 1};
  double v[2] = {1, 1};
  EXPECT_EQ(SOLK(au, ad, au, v, jp, 2, 0, 1, 0), 1);
  EXPECT_EQ(out_.protocol(), "*** ERROR, ZERO PIVOT EQUATION     1\n <EQ> SOL\n");
}

TEST_F(SolverTest, ProfileSolverTestsDiagonalOfColumnWithoutValuesAbove) {
  // Column 2 has no values above its zero diagonal.
  double au[1] = {0}, ad[2] = {2.0, 0.0};
  std::int32_t jp[3] = {1, 1, 1};
  double v[2] = {1, 1};
  EXPECT_EQ(SOLK(au, ad, au, v, jp, 2, 1, 0, 0), 1);
  EXPECT_NE(out_.protocol().find("ZERO PIVOT EQUATION     2"), std::string::npos);
}

TEST_F(SolverTest, BadOptionOrKtrFails) {
  double a[1] = {1}, v[1] = {1};
  std::int32_t maxa[2] = {1, 1};
  numblk::neq() = 1;
  numblk::isolver() = 4;
  EXPECT_EQ(SOLVER(a, v, maxa, 3), 1);
  EXPECT_NE(out_.protocol().find("ktr = "), std::string::npos);
  EXPECT_NE(out_.protocol().find("false value!"), std::string::npos);
  numblk::isolver() = 6;
  EXPECT_EQ(SOLVER(a, v, maxa, 1), 1);
  EXPECT_NE(out_.console().find(" solver type not implemented "), std::string::npos);
}

TEST_F(SolverTest, DenseGaussTakesTheLaterRowOnEqualPivotsAndInverts) {
  // Column 1 holds 2 and -2: the later row becomes the pivot row. Both
  // choices give the same solution, so look at the factor instead.
  double A[4] = {2, -2, 1, 3};  // rows (2 1), (-2 3)
  double B[2] = {3, 1};
  ASSERT_EQ(DGAUS(A, B, 2), 0);
  EXPECT_DOUBLE_EQ(A[0], -2.0);  // row 2 moved to the top
  EXPECT_NEAR(B[0], 1.0, 1e-14);
  EXPECT_NEAR(B[1], 1.0, 1e-14);

  double M[9] = {4, 2, 0, 1, 5, 2, 0, 1, 3};
  double inv[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double keep[9];
  std::copy(M, M + 9, keep);
  ASSERT_EQ(INVGAUS(M, inv, 3), 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += keep[i + 3 * k] * inv[k + 3 * j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }

  double S[4] = {1, 2, 2, 4};
  double b[2] = {1, 1};
  EXPECT_EQ(DGAUS(S, b, 2), 1);
  EXPECT_EQ(out_.protocol(), "\n S I N G U L A E R E   M A T R I X      column :    2\n <ROOT> DGAUS\n");
}

// A grid model of several thousand equations: all options agree and the
// residual of the assembled system is small.
TEST_F(SolverTest, GridModelAllOptionsAgree) {
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 41));
  ASSERT_GT(m.neq, 3000);
  std::vector<double> ref;
  for (int opt = 1; opt <= 5; ++opt) {
    SCOPED_TRACE(opt);
    gridmodel::Storage st;
    ASSERT_TRUE(gridmodel::assemble(m, opt, st));
    std::vector<double> k1;
    if (opt == 1) k1 = st.a;
    auto x = m.load;
    ASSERT_EQ(SOLVER(st.a.data(), nullptr, st.maxa.data(), 1), 0) << out_.console();
    ASSERT_EQ(SOLVER(st.a.data(), x.data(), st.maxa.data(), 2), 0);
    if (opt == 1) {
      ref = x;
      // r = f - K x with the assembled matrix.
      gridmodel::Storage again;
      ASSERT_TRUE(gridmodel::assemble(m, 1, again));
      auto r = m.load;
      MULT(again.maxa.data(), r.data(), again.a.data(), x.data(), m.neq);
      double rn = 0, fn = 0;
      for (int i = 0; i < m.neq; ++i) {
        rn = std::max(rn, std::fabs(r[i]));
        fn = std::max(fn, std::fabs(m.load[i]));
      }
      EXPECT_LT(rn, 1e-9 * fn);
    } else {
      double xn = 0;
      for (double v : ref) xn = std::max(xn, std::fabs(v));
      EXPECT_LT(max_diff(x, ref), 1e-9 * xn);
    }
  }
}

TEST_F(SolverTest, GridModelOutOfCoreMatchesInCore) {
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 20));
  gridmodel::Storage st;
  ASSERT_TRUE(gridmodel::assemble(m, 1, st));
  auto ref = m.load;
  ASSERT_EQ(SOLVER(st.a.data(), nullptr, st.maxa.data(), 1), 0);
  ASSERT_EQ(SOLVER(st.a.data(), ref.data(), st.maxa.data(), 2), 0);
  gridmodel::Storage band;
  ASSERT_TRUE(gridmodel::assemble(m, 2, band));
  const std::int32_t nb = numblk::nband();
  open_stm(nb);
  for (std::int64_t p : {std::int64_t{nb} + 1, std::int64_t{3} * nb}) {
    for (std::int32_t i = 1; i <= m.neq; ++i) ASSERT_EQ(WRSTM(&band.a[(i - 1) * nb], i, 21, nb), 0);
    dim.neqblock = p;
    numblk::run.block_switch = 2;
    std::vector<double> buf(static_cast<std::size_t>(p) * nb);
    auto x = m.load;
    ASSERT_EQ(SOLVER(buf.data(), nullptr, band.maxa.data(), 1), 0);
    ASSERT_EQ(SOLVER(buf.data(), x.data(), band.maxa.data(), 2), 0);
    double xn = 0;
    for (double v : ref) xn = std::max(xn, std::fabs(v));
    EXPECT_LT(max_diff(x, ref), 1e-9 * xn);
  }
}

// Without supports the grid is a mechanism: every option ends with its
// message and a failure instead of a solution made of rounding noise.
TEST_F(SolverTest, MechanismFailsInEveryOption) {
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 8, true, false));
  for (int opt = 1; opt <= 5; ++opt) {
    SCOPED_TRACE(opt);
    out_.clear();
    gridmodel::Storage st;
    ASSERT_TRUE(gridmodel::assemble(m, opt, st));
    EXPECT_EQ(SOLVER(st.a.data(), nullptr, st.maxa.data(), 1), 1);
    const std::string all = out_.console() + out_.protocol();
    EXPECT_NE(all.find("<ROOT> SOLVER"), std::string::npos);
    const bool message = all.find("not positve definite") != std::string::npos ||
                         all.find("nicht pos.") != std::string::npos || all.find("ZERO PIVOT") != std::string::npos;
    EXPECT_TRUE(message) << all;
  }
}


// A wall held by one pin turns about it whichever way its mesh lies: turned
// by every 5 degrees from 0 to 90 its free turn mixes the x and y
// directions of every node, and the rounding left in its last pivot (up to
// 2e-11 of the diagonal, of either sign) lies above the quick test's limit;
// judged by the rounding the factorisation can carry, every angle stops in
// every in-core option. (The block solver, option 2, keeps the quick test;
// the unsymmetric option 5 has no energy to judge by.)
TEST_F(SolverTest, GridTurnedAboutOnePinStopsAtEveryAngle) {
  for (int grad = 0; grad <= 90; grad += 5) {
    gridmodel::Model m;
    ASSERT_TRUE(gridmodel::build(m, 12, true, gridmodel::Supports::one_pin, grad * M_PI / 180.0));
    for (const int opt : {1, 3, 4}) {
      SCOPED_TRACE(std::to_string(grad) + " degrees, option " + std::to_string(opt));
      out_.clear();
      gridmodel::Storage st;
      ASSERT_TRUE(gridmodel::assemble(m, opt, st));
      EXPECT_EQ(SOLVER(st.a.data(), nullptr, st.maxa.data(), 1), 1);
      const std::string all = out_.console() + out_.protocol();
      EXPECT_TRUE(all.find("not positve definite") != std::string::npos ||
                  all.find("nicht pos.") != std::string::npos || all.find("ZERO PIVOT") != std::string::npos)
          << all;
    }
  }
}

// What stands still solves, turned as well: the grid on its bottom row at
// every angle, a large grid, and a grid beside a spring 1e12 times its
// elements' stiffness (a user's "rigid"): each gives the solution of the
// assembled system.
TEST_F(SolverTest, SoundGridsSolveAtEveryAngleAndSize) {
  struct Fall {
    int n;
    int grad;
    double feder;  // added to the first diagonal, times the largest diagonal
  };
  std::vector<Fall> faelle;
  for (int grad = 0; grad <= 90; grad += 15) faelle.push_back({12, grad, 0.0});
  faelle.push_back({41, 30, 0.0});
  faelle.push_back({12, 30, 1e12});
  for (const Fall& f : faelle) {
    gridmodel::Model m;
    ASSERT_TRUE(gridmodel::build(m, f.n, true, gridmodel::Supports::bottom_row, f.grad * M_PI / 180.0));
    for (const int opt : {1, 3, 4}) {
      SCOPED_TRACE(std::to_string(f.n) + " x " + std::to_string(f.n) + ", " + std::to_string(f.grad) +
                   " degrees, spring " + std::to_string(f.feder) + ", option " + std::to_string(opt));
      gridmodel::Storage st;
      ASSERT_TRUE(gridmodel::assemble(m, opt, st));
      // The spring on equation 1: its diagonal, wherever the option keeps
      // it.
      const auto diagonale = [&](int i) -> double& {
        return st.a[static_cast<std::size_t>(opt == 4 ? numblk::run.nprofile + i - 1 : st.maxa[i - 1] - 1)];
      };
      double groesste = 0.0;
      for (int i = 1; i <= m.neq; ++i) groesste = std::max(groesste, diagonale(i));
      diagonale(1) += f.feder * groesste;
      const auto k = st.a;
      auto x = m.load;
      ASSERT_EQ(SOLVER(st.a.data(), nullptr, st.maxa.data(), 1), 0) << out_.console();
      ASSERT_EQ(SOLVER(st.a.data(), x.data(), st.maxa.data(), 2), 0);
      if (opt != 1) continue;
      // r = f - K x with the assembled matrix.
      std::vector<double> kk = k;
      auto r = m.load;
      MULT(st.maxa.data(), r.data(), kk.data(), x.data(), m.neq);
      double rn = 0, fn = 0;
      for (int i = 0; i < m.neq; ++i) rn = std::max(rn, std::fabs(r[i])), fn = std::max(fn, std::fabs(m.load[i]));
      EXPECT_LT(rn, 1e-8 * fn);
    }
  }
}

}  // namespace
