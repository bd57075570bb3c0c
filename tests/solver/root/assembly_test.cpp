// Skyline assembly: column heights, addresses, element matrices into every
// storage scheme, element loads, stiffness-file records, the products and
// the stiffness assembly driver over element groups.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "solver/libs/daunit.h"
#include "solver/root/assembly.h"
#include "solver/root/blocks_num.h"
#include "solver/root/numio.h"
#include "tests/solver/root/numcap.h"
#include "solver/root/solvers.h"
#include "tests/solver/root/grid_model.h"
#include "tests/testordner.h"

namespace {

class AssemblyTest : public ::testing::Test {
 protected:
  numcap::Output out_;
  void SetUp() override {
    sol = sol_t{};
    sulmsys = sulmsys_t{};
    dyvar = dyvar_t{};
    numblk::run = numblk::RunBlock{};
    el = el_t{};
    numasm::hooks = numasm::GroupHooks{};
    out_.clear();
  }
  void TearDown() override {
    detail::du_close(21);
    detail::du_close(16);
    if (!path_.empty()) std::remove(path_.c_str());
    numasm::hooks = numasm::GroupHooks{};
  }
  // A stiffness file on the unit, records of n reals; its path.
  std::string connect(int unit, int n) {
    path_ = testhilfe::prozessordner() + "stm" + std::to_string(unit) + ".tmp";
    EXPECT_EQ(detail::du_open(unit, path_, "REPLACE", 8 * n), 0);
    return path_;
  }
  std::string path_;
};

TEST_F(AssemblyTest, ColumnHeights) {
  std::vector<std::int32_t> mht(6, 0);
  const std::int32_t fixed[3] = {0, 0, 0};
  COLHT(mht.data(), 3, fixed);
  EXPECT_EQ(mht, std::vector<std::int32_t>(6, 0));
  const std::int32_t lm[4] = {5, 0, 2, 3};
  COLHT(mht.data(), 4, lm);
  EXPECT_EQ(mht, (std::vector<std::int32_t>{0, 0, 1, 0, 3, 0}));
  const std::int32_t lm2[2] = {6, 4};
  COLHT(mht.data(), 2, lm2);
  EXPECT_EQ(mht[5], 2);
  EXPECT_EQ(mht[3], 0);
  // Equation numbers above 1000000 are measured from 1000000.
  std::vector<std::int32_t> big(1000005, 0);
  const std::int32_t lm3[2] = {1000003, 1000004};
  COLHT(big.data(), 2, lm3);
  EXPECT_EQ(big[1000002], 3);
  EXPECT_EQ(big[1000003], 4);
}

TEST_F(AssemblyTest, AddressesOfEveryScheme) {
  const std::int32_t mht[3] = {0, 1, 2};
  std::int32_t maxa[4];
  std::int32_t nband = 0;
  EXPECT_EQ(numasm::addresses(1, mht, 3, maxa, nband), 6);
  EXPECT_EQ(std::vector<std::int32_t>(maxa, maxa + 4), (std::vector<std::int32_t>{1, 2, 4, 7}));
  EXPECT_EQ(nband, 3);
  EXPECT_EQ(numasm::addresses(3, mht, 3, maxa, nband), 6);
  EXPECT_EQ(std::vector<std::int32_t>(maxa, maxa + 3), (std::vector<std::int32_t>{1, 3, 6}));
  EXPECT_EQ(numasm::addresses(4, mht, 3, maxa, nband), 3);
  EXPECT_EQ(std::vector<std::int32_t>(maxa, maxa + 4), (std::vector<std::int32_t>{1, 1, 2, 4}));
}

// The grid assembled through ADDBAN / ASSEL equals the element matrices
// scattered into a dense matrix, read back through each scheme's formula.
TEST_F(AssemblyTest, EverySchemeHoldsTheDenseMatrix) {
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 5));
  const int n = m.neq;
  std::vector<double> dense(static_cast<std::size_t>(n) * n, 0.0);
  for (const auto& lm : m.lm)
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        if (lm[i] > 0 && lm[j] > 0) dense[(lm[i] - 1) * n + lm[j] - 1] += m.ke[i * 8 + j];
  for (int opt = 1; opt <= 5; ++opt) {
    SCOPED_TRACE(opt);
    gridmodel::Storage st;
    ASSERT_TRUE(gridmodel::assemble(m, opt, st));
    const std::int32_t nb = numblk::nband();
    const std::int64_t L = numblk::run.nprofile;
    auto mx = [&](int i) { return static_cast<std::int64_t>(st.maxa[i - 1]); };
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= c; ++r) {
        const double want = dense[(r - 1) * n + c - 1];
        const bool inside = c - r <= m.mht[c - 1];
        double got = 0.0;
        if (!inside) {
          EXPECT_NEAR(want, 0.0, 1e-12);
          continue;
        }
        switch (opt) {
          case 1: got = st.a[mx(c) + c - r - 1]; break;
          case 2: got = st.a[(r - 1) * nb + (c - r)]; break;
          case 3: got = st.a[mx(c) - c + r - 1]; break;
          default:
            got = r == c ? st.a[L + c - 1] : st.a[mx(c + 1) - (c - r) - 1];
            if (opt == 5 && r != c) {
              EXPECT_NEAR(st.a[L + n + mx(c + 1) - (c - r) - 1], want, 1e-12);
            }
        }
        EXPECT_NEAR(got, want, 1e-12) << r << "," << c;
      }
    // r = f - K x against the dense product.
    std::vector<double> x(n), r(n, 1.0), want(n, 1.0);
    for (int i = 0; i < n; ++i) x[i] = 0.3 * i - 1.0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) want[i] -= dense[i * n + j] * x[j];
    if (opt == 1) MULT(st.maxa.data(), r.data(), st.a.data(), x.data(), n);
    if (opt >= 4) {
      double* au = st.a.data();
      MULKU(au, au + L, opt == 5 ? au + L + n : au, st.maxa.data(), x.data(), n, opt == 5, r.data());
    }
    if (opt == 1 || opt >= 4) {
      for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], want[i], 1e-9);
    }
  }
}

TEST_F(AssemblyTest, CouplingOutsideTheSkylineIsRefused) {
  numblk::isolver() = 1;
  const std::int32_t maxa[3] = {1, 2, 3};  // both columns of height 0
  double a[2] = {0, 0};
  const std::int32_t lm[2] = {1, 2};
  const double s[3] = {1, 2, 3};
  EXPECT_EQ(ADDBAN(a, maxa, s, lm, 2), 1);
  EXPECT_NE(out_.protocol().find("ADDBAN: FEHLER i,j,m,nd "), std::string::npos);
}

TEST_F(AssemblyTest, OutOfCoreBlockTakesOnlyItsRows) {
  numblk::isolver() = 2;
  numblk::nband() = 2;
  numblk::run.lower = 2;
  numblk::run.upper = 2;
  const std::int32_t maxa[4] = {1, 2, 4, 6};
  double block[2] = {0, 0};
  const std::int32_t lm[3] = {1, 2, 3};
  // Packed rows of [[1 2 0] [2 5 4] [0 4 9]].
  const double s[6] = {1, 2, 0, 5, 4, 9};
  ASSERT_EQ(ADDBAN(block, maxa, s, lm, 3), 0);
  EXPECT_EQ(block[0], 5);
  EXPECT_EQ(block[1], 4);
  std::int32_t flag = 7;
  ACTEL(flag, lm, 3);
  EXPECT_EQ(flag, 1);
  const std::int32_t other[2] = {3, 0};
  ACTEL(flag, other, 2);
  EXPECT_EQ(flag, 0);
}

TEST_F(AssemblyTest, ElementLoadsAndSupportTable) {
  numblk::nsupp() = 1;
  numblk::maxndf() = 2;
  std::vector<double> r(3, 0.0), r2(3, 0.0), table(2, 0.0);
  const double pe[4] = {1, 2, 3, 4};  // two nodes, two directions
  const std::int32_t lm[4] = {1, 2, 0, 0};
  const std::int32_t nodes[2] = {1, 2}, dirs[2] = {1, 2}, supp[2] = {0, 1};
  numblk::run.elo_flag = 1;
  ASSERT_EQ(ADDELO(r.data(), r2.data(), pe, lm, 0.0, table.data(), nodes, dirs, supp, 2, 2), 0);
  EXPECT_EQ(r, std::vector<double>(3, 0.0));
  EXPECT_EQ(table, std::vector<double>(2, 0.0));
  ASSERT_EQ(ADDELO(r.data(), r2.data(), pe, lm, 2.0, table.data(), nodes, dirs, supp, 2, 2), 0);
  EXPECT_EQ(r, (std::vector<double>{2, 4, 0}));
  EXPECT_EQ(r2, (std::vector<double>{2, 4, 0}));
  EXPECT_EQ(table, (std::vector<double>{-6, -8}));
  numblk::run.elo_flag = 0;
  ASSERT_EQ(ADDELO(r.data(), r2.data(), pe, lm, 1.0, table.data(), nodes, dirs, supp, 2, 2), 0);
  EXPECT_EQ(r, (std::vector<double>{3, 6, 0}));
  EXPECT_EQ(r2, (std::vector<double>{2, 4, 0}));
  std::vector<double> mass(3, 0.0);
  const double me[3] = {1, 2, 3};
  const std::int32_t lmm[3] = {3, 0, 3};
  ADDMA(mass.data(), me, lmm, 3);
  EXPECT_EQ(mass, (std::vector<double>{0, 0, 4}));
}

TEST_F(AssemblyTest, StiffnessRecordsAreLittleEndianAndChecked) {
  const std::string path = connect(21, 2);
  const double row[2] = {1.0, -2.5};
  ASSERT_EQ(WRSTM(row, 3, 21, 2), 0);
  unsigned char bytes[16];
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 32, SEEK_SET);
  ASSERT_EQ(std::fread(bytes, 1, 16, f), 16u);
  std::fclose(f);
  // 1.0 = 0x3FF0000000000000, lowest byte first.
  EXPECT_EQ(bytes[7], 0x3F);
  EXPECT_EQ(bytes[6], 0xF0);
  EXPECT_EQ(bytes[0], 0x00);
  double back[2] = {0, 0};
  ASSERT_EQ(RESTM(back, 3, 21, 2), 0);
  EXPECT_EQ(back[0], 1.0);
  EXPECT_EQ(back[1], -2.5);
  EXPECT_EQ(RESTM(back, 4, 21, 2), 1);
  EXPECT_EQ(out_.protocol(), " Lesefehler, <ROOT> RESTM\n");
  out_.clear();
  EXPECT_EQ(WRSTM(row, 1, 33, 2), 1);  // unit not connected
  EXPECT_EQ(out_.protocol(), " wahrscheinlich ist die Platte voll\n Schreibfehler, <ROOT> WRSTN\n");
}

// Element groups whose fake dispatcher adds springs on the diagonal: group g
// adds g to every diagonal of the current block.
struct FakeModel {
  static inline std::vector<std::array<int, 3>> groups;  // type, npar(7), npar(8)
  static inline double* matrix = nullptr;
  static inline std::vector<int> called;
  static int rewind() { return 0; }
  static int read(std::int32_t*, int g) {
    el.npar[1] = groups[g - 1][0];
    el.npar[7] = groups[g - 1][1];
    el.npar[8] = groups[g - 1][2];
    return 0;
  }
  static int elemnt(std::int32_t*) {
    const int g = el.group;
    called.push_back(g);
    const std::int32_t nb = numblk::nband();
    // The diagonal of each equation of the block (band rows, or a
    // one-equation skyline).
    for (std::int64_t i = numblk::run.lower; i <= numblk::run.upper; ++i)
      matrix[numblk::isolver() == 2 ? (i - numblk::run.lower) * nb : i - 1] += g;
    return 0;
  }
  static inline std::vector<double> stored;
  static int store(const double* a, std::int64_t n) {
    stored.assign(a, a + n);
    return 0;
  }
  static int load(double* a, std::int64_t n) {
    std::copy(stored.begin(), stored.begin() + n, a);
    return 0;
  }
  static inline std::vector<std::int32_t> id;
  static std::int32_t* ids() { return id.data(); }
};

void install() {
  numasm::hooks.rewind = FakeModel::rewind;
  numasm::hooks.read_group = FakeModel::read;
  numasm::hooks.elemnt = FakeModel::elemnt;
  numasm::hooks.store_lin_k = FakeModel::store;
  numasm::hooks.load_lin_k = FakeModel::load;
  numasm::hooks.id_table = FakeModel::ids;
  FakeModel::called.clear();
}

TEST_F(AssemblyTest, LinearPartIsBuiltOnceAndReused) {
  install();
  FakeModel::groups = {{2, 1, 0}, {2, 3, 1}};  // linear, nonlinear
  numblk::numeg() = 2;
  numblk::isolver() = 1;
  numblk::neq() = 1;
  numblk::nwk() = 1;
  sulmsys.istore_lin_k = 1;
  numblk::run.first_step = 1;
  numblk::step() = 1;
  double a[1] = {0};
  FakeModel::matrix = a;
  ASSERT_EQ(ASSEMK(nullptr, a), 0) << out_.protocol();
  EXPECT_EQ(FakeModel::called, (std::vector<int>{1, 2}));
  EXPECT_EQ(a[0], 3.0);
  EXPECT_EQ(FakeModel::stored, std::vector<double>{1.0});
  // Next step: the linear part comes from the store, only group 2 is called.
  FakeModel::called.clear();
  numblk::step() = 2;
  a[0] = 0;
  ASSERT_EQ(ASSEMK(nullptr, a), 0);
  EXPECT_EQ(FakeModel::called, std::vector<int>{2});
  EXPECT_EQ(a[0], 3.0);
  EXPECT_NE(out_.console().find("get_lin_k"), std::string::npos);
}

// Out of core the linear part goes to unit 16 once and is reloaded from it
// by every later assembly, block by block.
TEST_F(AssemblyTest, OutOfCoreLinearPartOnTheScratchTwin) {
  install();
  connect(21, 2);
  ASSERT_EQ(numasm::stm_open(16, "", "SCRATCH", 2), 0);
  FakeModel::groups = {{2, 1, 0}, {2, 3, 1}};  // linear (adds 1), nonlinear (adds 2)
  numblk::numeg() = 2;
  numblk::isolver() = 2;
  numblk::neq() = 5;
  numblk::nband() = 2;
  dim.neqblock = 2;
  numblk::run.block_switch = 2;
  sulmsys.istore_lin_k = 1;
  numblk::run.first_step = 1;
  numblk::step() = 1;
  std::vector<double> a(4, 0.0);
  FakeModel::matrix = a.data();
  auto rows = [](int unit) {
    std::vector<double> d;
    for (int i = 1; i <= 5; ++i) {
      double row[2] = {-1, -1};
      EXPECT_EQ(RESTM(row, i, unit, 2), 0);
      d.push_back(row[0]);
    }
    return d;
  };
  ASSERT_EQ(ASSEMK(nullptr, a.data()), 0) << out_.protocol();
  EXPECT_EQ(rows(16), std::vector<double>(5, 1.0));
  EXPECT_EQ(rows(21), std::vector<double>(5, 3.0));
  // Three blocks: the first pass calls group 1 in each, the second group 2.
  EXPECT_EQ(FakeModel::called, (std::vector<int>{1, 1, 1, 2, 2, 2}));
  FakeModel::called.clear();
  numblk::step() = 2;
  std::fill(a.begin(), a.end(), 0.0);
  ASSERT_EQ(ASSEMK(nullptr, a.data()), 0);
  EXPECT_EQ(rows(21), std::vector<double>(5, 3.0));
  EXPECT_EQ(FakeModel::called, (std::vector<int>{2, 2, 2}));
}

TEST_F(AssemblyTest, GroupMismatchStopsBeforeAnythingIsStored) {
  install();
  const std::array<int, 3> cases[][2] = {
      {{2, 3, 0}, {2, 1, 0}},  // linear group with a nonlinear model
      {{2, 1, 0}, {2, 1, 1}},  // nonlinear group with model 1
      {{2, 3, 1}, {2, 2, 1}},  // no linear group at all
  };
  const char* texts[] = {"(indnl=0) but material model", "(indnl=1) but material model",
                         "no linear element group is present"};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    out_.clear();
    FakeModel::groups = {cases[c][0], cases[c][1]};
    FakeModel::stored.clear();
    numblk::numeg() = 2;
    numblk::isolver() = 1;
    numblk::neq() = 1;
    numblk::nwk() = 1;
    sulmsys.istore_lin_k = 1;
    numblk::step() = numblk::run.first_step = 1;
    numblk::run.iter = 0;
    double a[1] = {0};
    FakeModel::matrix = a;
    EXPECT_EQ(ASSEMK(nullptr, a), 1);
    EXPECT_NE(out_.protocol().find(" E R R O R  in  subroutine  A S S E M K"), std::string::npos);
    EXPECT_NE(out_.protocol().find(texts[c]), std::string::npos);
    EXPECT_TRUE(FakeModel::stored.empty());
    EXPECT_EQ(out_.protocol().find("<ROOT>"), std::string::npos);  // no routine tag
  }
}

TEST_F(AssemblyTest, OutOfCoreAssemblyWritesEveryBandRowAndChecksDiagonals) {
  install();
  connect(21, 2);
  // One group adds 1 on every diagonal, block by block (two equations a
  // block, the last block shorter).
  FakeModel::groups = {{2, 1, 0}};
  numblk::numeg() = 1;
  numblk::isolver() = 2;
  numblk::neq() = 5;
  numblk::nband() = 2;
  numblk::numnp() = 5;
  numblk::maxndf() = 1;
  dim.neqblock = 2;
  numblk::run.block_switch = 2;
  numblk::step() = 1;
  std::vector<double> a(4, 0.0);
  FakeModel::matrix = a.data();
  FakeModel::id = {1, 2, 3, 4, 5};
  ASSERT_EQ(ASSEMK(nullptr, a.data()), 0);
  for (int i = 1; i <= 5; ++i) {
    double row[2];
    ASSERT_EQ(RESTM(row, i, 21, 2), 0);
    EXPECT_EQ(row[0], 1.0) << i;
    EXPECT_EQ(row[1], 0.0) << i;
  }
  // A diagonal of 0.01 or less at the first assembly is reported.
  FakeModel::groups = {{2, 1, 0}};
  numasm::hooks.elemnt = [](std::int32_t*) { return 0; };
  std::fill(a.begin(), a.end(), 0.0);
  EXPECT_EQ(ASSEMK(nullptr, a.data()), 1);
  EXPECT_EQ(out_.protocol(),
            " ASSEMK: FEHLER beim Aufstellen der Steifigkeitsmatrix!\n <ROOT> ASSEMK\n");
}

// With one block the band rows stay in memory: nothing is written, so no
// stiffness file needs to be connected.
TEST_F(AssemblyTest, OneBlockStaysInMemory) {
  install();
  FakeModel::groups = {{2, 1, 0}};
  numblk::numeg() = 1;
  numblk::isolver() = 2;
  numblk::neq() = 3;
  numblk::nband() = 2;
  dim.neqblock = 3;
  numblk::run.block_switch = 1;
  numblk::step() = 2;
  std::vector<double> a(6, 0.0);
  FakeModel::matrix = a.data();
  ASSERT_EQ(ASSEMK(nullptr, a.data()), 0) << out_.protocol();
  EXPECT_EQ(a, (std::vector<double>{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(out_.protocol(), "");
}

TEST_F(AssemblyTest, MassAssemblyRefusesTheBandSolver) {
  install();
  numblk::isolver() = 2;
  EXPECT_EQ(ASSEMDM(nullptr), 1);
  EXPECT_EQ(out_.protocol(), " <ROOT> ASSEMDM\n");
  numblk::isolver() = 1;
  numblk::numeg() = 1;
  FakeModel::groups = {{2, 1, 0}};
  double a[1] = {0};
  FakeModel::matrix = a;
  numblk::neq() = 1;
  numblk::run.lower = numblk::run.upper = 1;
  EXPECT_EQ(ASSEMDM(nullptr), 0);
  EXPECT_EQ(FakeModel::called, std::vector<int>{1});
}

}  // namespace

namespace {

// The grid assembled block by block through ASSEMK (element dispatcher
// adding every element with ACTEL and ADDBAN) and solved out of core gives
// the in-core solution.
struct GridGroups {
  static inline const gridmodel::Model* model = nullptr;
  static inline double* buffer = nullptr;
  static inline const std::int32_t* maxa = nullptr;
  static inline std::vector<double> packed;
  static int rewind() { return 0; }
  static int read(std::int32_t*, int) {
    el.npar[1] = 2;
    el.npar[7] = 1;
    el.npar[8] = 0;
    return 0;
  }
  static int elemnt(std::int32_t*) {
    for (const auto& lm : model->lm) {
      std::int32_t active = 0;
      ACTEL(active, lm.data(), 8);
      if (active && ADDBAN(buffer, maxa, packed.data(), lm.data(), 8)) return 1;
    }
    return 0;
  }
};

TEST_F(AssemblyTest, GridAssembledInBlocksSolvesLikeInCore) {
  gridmodel::Model m;
  ASSERT_TRUE(gridmodel::build(m, 12));
  gridmodel::Storage in;
  ASSERT_TRUE(gridmodel::assemble(m, 1, in));
  auto ref = m.load;
  ASSERT_EQ(SOLVER(in.a.data(), nullptr, in.maxa.data(), 1), 0);
  ASSERT_EQ(SOLVER(in.a.data(), ref.data(), in.maxa.data(), 2), 0);

  std::vector<std::int32_t> maxa(m.neq + 1);
  std::int32_t nb = 0;
  numasm::addresses(2, m.mht.data(), m.neq, maxa.data(), nb);
  numblk::isolver() = 2;
  numblk::nband() = nb;
  numblk::neq() = m.neq;
  numblk::numeg() = 1;
  numblk::step() = 1;
  numblk::numnp() = m.numnp;
  numblk::maxndf() = 2;
  numasm::hooks.rewind = GridGroups::rewind;
  numasm::hooks.read_group = GridGroups::read;
  numasm::hooks.elemnt = GridGroups::elemnt;
  numasm::hooks.id_table = [] { return const_cast<std::int32_t*>(GridGroups::model->id.data()); };
  GridGroups::model = &m;
  GridGroups::maxa = maxa.data();
  GridGroups::packed = gridmodel::packed_by_rows(m.ke, 8);
  connect(21, nb);
  for (std::int64_t p : {std::int64_t{nb} + 1, std::int64_t{nb} + 5, std::int64_t{m.neq} / 2}) {
    SCOPED_TRACE(p);
    dim.neqblock = p;
    numblk::run.block_switch = 2;
    std::vector<double> buf(static_cast<std::size_t>(p) * nb, 0.0);
    GridGroups::buffer = buf.data();
    ASSERT_EQ(ASSEMK(nullptr, buf.data()), 0) << out_.protocol();
    auto x = m.load;
    ASSERT_EQ(SOLVER(buf.data(), nullptr, maxa.data(), 1), 0) << out_.console();
    ASSERT_EQ(SOLVER(buf.data(), x.data(), maxa.data(), 2), 0);
    for (int i = 0; i < m.neq; ++i) ASSERT_NEAR(x[i], ref[i], 1e-9 * (1 + std::fabs(ref[i]))) << i;
  }
}

}  // namespace
