// The S4 group through whole runs of the solver: group input, model
// database keys, generation of element cards, listing echo and the
// failures of broken groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <functional>

#include <unistd.h>

#include "tests/prozess_testhilfe.h"
#include "../root/run_support.h"
#include "../winsulm_process.h"
#include "core/base/fixtext.h"
#include "solver/libs/recfile.h"
#include "solver/root/files.h"
#include "solver/root/sulm.h"
#include "solver/s4/s4group.h"
#include "wall_model.h"

namespace {

using walltest::Wall;

std::string with(std::string text, const std::string& from, const std::string& to) {
  auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

class S4Run : public modeltest::SolverRunFixture {
 public:
  void SetUp() override {
    begin("wand", 200000);
    families();
  }
  void TearDown() override {
    end();
    SULM_HOOKS = detail::built_hooks();
    families();
  }
  static void families() {
    ELEMENT_FAMILIES = element_families_t{};
    ELEMENT_FAMILIES.entry[16] = S4_0;
  }
  std::vector<std::string> tail(std::size_t n) {
    auto p = protocol();
    if (p.size() < n) return p;
    return std::vector<std::string>(p.end() - static_cast<long>(n), p.end());
  }
};

TEST_F(S4Run, DataCheckStoresTheGroup) {
  Wall w;
  w.modex = 0;
  w.nx = 2;
  w.ny = 2;
  w.eload = 1;
  w.eloads = {"3 1 3 0 25.0", "4 1 2 0 2 -1.5"};
  ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
  const int b = key<std::int32_t>(3).at(0);
  auto head = key<std::int32_t>(b);
  ASSERT_EQ(head.size(), 30u);
  EXPECT_EQ(head[0], 16);
  EXPECT_EQ(head[1], 4);
  EXPECT_EQ(head[8], 3);  // constants per set, set by the family
  EXPECT_EQ(head[11], 2);
  EXPECT_EQ(key<double>(b + 1), (std::vector<double>(4, 0.2)));
  auto mat = key<double>(b + 2);
  ASSERT_EQ(mat.size(), 12u);
  EXPECT_EQ(mat[0], 30000.0);
  EXPECT_EQ(mat[1], 0.2);
  EXPECT_EQ(mat[2], 25.0);
  EXPECT_EQ(key<std::int32_t>(b + 3), (std::vector<std::int32_t>(4, 4)));
  EXPECT_EQ(key<std::int32_t>(b + 4), (std::vector<std::int32_t>{1, 2, 5, 4, 2, 3, 6, 5, 4, 5, 8, 7, 5, 6, 9, 8}));
  auto xy = key<double>(b + 5);
  ASSERT_EQ(xy.size(), 32u);
  EXPECT_EQ(std::vector<double>(xy.begin() + 8, xy.begin() + 16),
            (std::vector<double>{2.0, 0.0, 4.0, 0.0, 4.0, 0.5, 2.0, 0.5}));
  EXPECT_EQ(key<std::int32_t>(b + 6), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(key<std::int32_t>(b + 7), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(key<std::int32_t>(b + 8), (std::vector<std::int32_t>(4, 4)));
  auto k1 = key<std::int32_t>(1);
  EXPECT_EQ(k1[11], b + 9);  // next free key
  EXPECT_EQ(k1[12], 4);      // nodes per element
  EXPECT_EQ(k1[13], 4);      // elements
  EXPECT_EQ(strrec.reclen, 28);
  auto l = listing();
  for (const char* t : {" E L E M E N T   D E F I N I T I O N",
                        " Element type  . . . . . . . . . . . . .( npar(1) ) . . =   16",
                        "     any one element . . . . . . . . . .( npar(5) ) . . =    4",
                        "     element stiffness generation. . . .( npar(6) ) . . =    2",
                        " Material model . . . . . . . . . . . . .( npar(7) ). . =    1",
                        " Number of element loads . . . . . . .( npar(12) ). .=    2",
                        "  Materialkonstanten Satz Nummer     1",
                        "    Mue ....................... ( prop(2) ) . . =      0.20",
                        "    gamma ..................... ( prop(3) ) . . =  25.00000",
                        " E L E M E N T   I N F O R M A T I O N",
                        "     M   IEL   MTYP     THICK       NODE  1  NODE  2  NODE  3  NODE  4",
                        "     1    4      1      0.200           1        2        5        4  ",
                        "     3       1       3       0    25.000000",
                        "     IEL   LHIST   LTYPE   ITER_ELO  GAMMA_X    GAMMA_Y",
                        "     4       1       2       0     2.000000 -1.500000"})
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(t) != std::string::npos; }))
        << t;
  EXPECT_TRUE(has(l, kbase::L1("    Elastizitätsmodul ......... ( prop(1) ) . . =   30000.0")));
}

// Element cards 1, 4 and 6 of a row of six: 2, 3 come from card 1 plus its
// increment, 5 from card 4; the last element has its own card.
TEST_F(S4Run, ElementCardsAreGenerated) {
  Wall w;
  w.modex = 0;
  w.nx = 6;
  w.ny = 1;
  std::string m = walltest::slm(w);
  const auto p = m.find("1 4 1 0 0.2 1 2 9 8");
  ASSERT_NE(p, std::string::npos);
  m = m.substr(0, p) + "1 4 1 1 0.2 1 2 9 8\n4 4 2 1 0.3 4 5 12 11\n6 4 2 0 0.3 6 7 14 13\n";
  ASSERT_EQ(run(m), 0) << tail_text();
  const int b = key<std::int32_t>(3).at(0);
  EXPECT_EQ(key<std::int32_t>(b + 4), (std::vector<std::int32_t>{1, 2, 9, 8, 2, 3, 10, 9, 3, 4, 11, 10, 4, 5, 12, 11,
                                                                5, 6, 13, 12, 6, 7, 14, 13}));
  EXPECT_EQ(key<std::int32_t>(b + 6), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(key<double>(b + 1), (std::vector<double>{0.2, 0.2, 0.2, 0.3, 0.3, 0.3}));
}

TEST_F(S4Run, BrokenGroupsEndWithTheTagChain) {
  Wall w;
  w.modex = 0;
  const std::string m = walltest::slm(w);
  const std::string head = "; npar(2..20) : 8 8 2 4 2 1 0 0 0 1 0 0 0 0 1";
  struct Case {
    const char* what;
    std::string model;
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases = {
      {"material model 2", with(m, head, "; npar(2..20) : 8 8 2 4 2 2 0 0 0 1 0 0 0 0 1"),
       {" Materialmodel 2 nicht definiert", " <S4> S4_0", " <ROOT> ELEMNT"}},
      {"eleven Gauss points", with(m, head, "; npar(2..20) : 8 8 2 4 11 1 0 0 0 1 0 0 0 0 1"),
       {" Elementgruppe 1: npar(6) = 11 nicht zulaessig (1 bis 10)", " <S4> S4_0", " <ROOT> ELEMNT"}},
      {"set number beyond the sets", with(m, "\n3 30000 0.2 25\n", "\n9 30000 0.2 25\n"),
       {" <LIBS> FRGETI", " <S4> S4", " <S4> S4_0"}},
      {"generated node beyond the nodes", with(m, "6 4 6 0 0.2 7 8 13 12\n7 4 7 0 0.2 8 9 14 13\n", "6 4 6 9 0.2 7 8 13 12\n"),
       {" ERROR Element 7: Knoten 16 nicht zwischen 1 und 15", " <S4> S4", " <S4> S4_0"}},
      {"first card is not element 1", with(m, "1 4 1 0 0.2 1 2 7 6\n", "2 4 1 0 0.2 1 2 7 6\n"),
       {" ERROR Elementkarte fuer Element 1 fehlt, erste Karte: 2", " <S4> S4", " <S4> S4_0"}},
      {"degree of freedom code 3", with(m, "; eltdisp  :  1 2", "; eltdisp  :  1 3"),
       {" <S4> S4", " <S4> S4_0", " <ROOT> ELEMNT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(run(c.model), 0);
    const auto p = protocol();
    auto it = std::find(p.begin(), p.end(), c.tail[0]);
    ASSERT_NE(it, p.end()) << tail_text();
    for (std::size_t k = 1; k < c.tail.size(); ++k) {
      ASSERT_NE(it + static_cast<long>(k), p.end());
      EXPECT_EQ(*(it + static_cast<long>(k)), c.tail[k]);
    }
  }
  // the code above MAXNDF is reported on the console
  run(with(m, "; eltdisp  :  1 2", "; eltdisp  :  1 3"));
  EXPECT_NE(console_.find(" ERROR Vektor eltdisp, Verbindung locale / global Freiheitsgrade, Elementgruppe   1"),
            std::string::npos);
}

// The group's region must end within the work vector: one word short
// gives the storage message with 1 missing word and the family's tag.
TEST(S4Entry, WorkVectorOneWordShort) {
  soltest::ProtocolFixture prot;
  el = el_t{};
  el.ind = 2;
  el.group = 1;
  const int numel = 5, nset = 5, nmax = 4, nload = 2;
  for (int k : {1, 2, 3, 5, 6, 7, 12}) el.npar[k] = 0;
  el.npar[1] = 16;
  el.npar[2] = numel;
  el.npar[3] = nset;
  el.npar[4] = 2;
  el.npar[5] = nmax;
  el.npar[6] = 2;
  el.npar[7] = 1;
  el.npar[12] = nload;
  const std::int64_t length = 6 * nset + numel * (3 * 2 * nmax + nmax + 9) + 3 + 8 * nload;
  dim = dim_t{};
  dim.nfree = 101;
  dim.mtot = dim.nfree + length - 1;  // the region needs one word more
  std::vector<std::int32_t> a(static_cast<std::size_t>(dim.mtot + 2), 0);
  EXPECT_EQ(S4_0(a.data()), 1);
  const auto p = prot.protocol();
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[p.size() - 3], " ***  E R R O R   Storage exceeded by 1");
  EXPECT_EQ(p[p.size() - 2], kbase::L1(" Arbeitsvektor in sulmtap.def: " + std::to_string(dim.mtot) +
                                       " Worte, benötigt mindestens " + std::to_string(dim.mtot + 1) + " Worte"));
  EXPECT_EQ(p.back(), " <S4> S4_0, kein Speicher frei");
  EXPECT_EQ(s4::layout(dim.nfree).end - dim.nfree, length);
}

}  // namespace

namespace {

// Little-endian 4-byte reals and integers of a result file.
float f32(const std::string& b, std::size_t off) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[off + i])) << (8 * i);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A cantilever wall 4 x 1 of 8 x 2 elements in three load cases: an end
// couple M (consistent nodal forces of the linear bending stress), a tip
// load and the self weight.
struct Cantilever {
  Wall w;
  double M = 12.0;
  explicit Cantilever(bool by_columns = false) {
    w.by_columns = by_columns;
    w.nx = 8;
    w.ny = 2;
    w.nlstep = 3;
    w.eload = 1;
    w.histories = {"1 0 1.0 0.0 0.0", "1 0 0.0 1.0 0.0", "1 0 0.0 0.0 1.0"};
    const double I = w.t * w.H * w.H * w.H / 12, c = w.H / 2, h = w.H / w.ny;
    std::vector<double> f(static_cast<std::size_t>(w.ny + 1), 0.0);
    for (int j = 0; j < w.ny; ++j) {
      const double pa = M * (j * h - c) / I * w.t, pb = M * ((j + 1) * h - c) / I * w.t;
      f[static_cast<std::size_t>(j)] += h * (2 * pa + pb) / 6;
      f[static_cast<std::size_t>(j + 1)] += h * (pa + 2 * pb) / 6;
    }
    for (int j = 0; j <= w.ny; ++j) w.loads.push_back({w.node(w.nx, j), 1, 1, f[static_cast<std::size_t>(j)]});
    w.loads.push_back({w.node(w.nx, w.ny / 2), 2, 2, -10.0});
    w.loads.push_back({w.node(w.nx, w.ny), 1, 2, 5.0});
    for (int e = 1; e <= w.nume(); ++e) w.eloads.push_back(std::to_string(e) + " 3 3 0 " + walltest::num(w.gamma));
  }
  double EI() const { return w.E * w.t * w.H * w.H * w.H / 12; }
};

}  // namespace

TEST_F(S4Run, CantileverUnderEndCoupleAndReactions) {
  Cantilever c;
  ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
  const Wall& w = c.w;
  const int neq = key<std::int32_t>(1).at(1);
  auto id = key<std::int32_t>(8);
  ASSERT_EQ(id.size(), static_cast<std::size_t>(2 * w.numnp()));
  const std::string ver = soltest::read_file(base_ + ".ver");
  const std::size_t per = (4 * static_cast<std::size_t>(neq) + 4095) / 4096 * 4096;
  ASSERT_EQ(ver.size(), 3 * per);
  auto disp = [&](int rec, int node, int dir) -> double {
    const int e = id[static_cast<std::size_t>(2 * (node - 1) + dir - 1)];
    if (e == 0) return 0.0;
    return f32(ver, (rec - 1) * per + 4 * static_cast<std::size_t>((e < 0 ? -e : e) - 1));
  };
  // pure bending: v(L) = -M L^2 / (2 E I) on the axis, u = M L y' / (E I)
  const double v = -c.M * w.L * w.L / (2 * c.EI());
  EXPECT_NEAR(disp(1, w.node(w.nx, w.ny / 2), 2), v, 1e-5 * std::fabs(v));
  const double u = c.M * w.L * (w.H / 2) / c.EI();
  EXPECT_NEAR(disp(1, w.node(w.nx, w.ny), 1), u, 1e-5 * std::fabs(u));
  EXPECT_NEAR(disp(1, w.node(w.nx, 0), 1), -u, 1e-5 * std::fabs(u));
  // reactions: minus the applied loads in every load case
  const std::string lag = soltest::read_file(base_ + ".lag");
  const int nsupp = w.ny + 1;
  ASSERT_EQ(lag.size(), 3u * 8 * nsupp);
  const double expect[3][2] = {{0.0, 0.0}, {-5.0, 10.0}, {0.0, w.gamma * w.L * w.H * w.t}};
  for (int r = 0; r < 3; ++r) {
    double sx = 0, sy = 0;
    for (int s = 0; s < nsupp; ++s) {
      sx += f32(lag, static_cast<std::size_t>(r * 8 * nsupp + 8 * s));
      sy += f32(lag, static_cast<std::size_t>(r * 8 * nsupp + 8 * s + 4));
    }
    EXPECT_NEAR(sx, expect[r][0], 1e-4) << r;
    EXPECT_NEAR(sy, expect[r][1], 1e-4) << r;
  }
  // element results: 8 records of 28 bytes per element and load case; the
  // first Gauss point of element 1 shows the bending stress M y' / I
  const std::string mom = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(mom.size(), static_cast<std::size_t>(3 * w.nume() * 8 * 28));
  const double h = w.H / w.ny;
  const double y = h / 2 * (1 - 1 / std::sqrt(3.0));
  const double sxx = c.M * (y - w.H / 2) / (c.EI() / w.E);
  EXPECT_NEAR(f32(mom, 0), sxx, 1e-4 * std::fabs(sxx));
  EXPECT_NEAR(f32(mom, 4), 0.0, 1e-4 * std::fabs(sxx));
  EXPECT_NEAR(f32(mom, 8), 0.0, 1e-4 * std::fabs(sxx));
  EXPECT_NEAR(f32(mom, 16), sxx, 1e-4 * std::fabs(sxx));  // smaller principal (compression)
  EXPECT_NEAR(std::fabs(f32(mom, 20)), 90.0, 1e-3);
  // listing: resultant loads and reaction sums
  auto l = listing();
  for (const char* t : {"     Direction  1 :     0.50000E+01", "     Direction  2 :    -0.10000E+02",
                        "     Direction  2 :    -0.19375E+02"})  // loads on supported directions not counted
    EXPECT_TRUE(has(l, t)) << t;
  std::vector<std::string> sums;
  for (std::size_t i = 0; i + 1 < l.size(); ++i)
    if (l[i] == " Summe") sums.push_back(l[i + 1]);
  EXPECT_EQ(sums, (std::vector<std::string>{"          0.000     0.000", "         -5.000    10.000",
                                            "          0.000    20.000"}));
}

// Renumbered nodes give the same displacements; the result files hold the
// equations of the new order, which the model database's ID table tells.
TEST_F(S4Run, RenumberedNodesGiveTheSameResults) {
  Cantilever c;
  c.w.opt_band = 1;
  ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
  const int neq = key<std::int32_t>(1).at(1);
  auto id = key<std::int32_t>(8);
  const std::string ver = soltest::read_file(base_ + ".ver");
  const std::size_t per = (4 * static_cast<std::size_t>(neq) + 4095) / 4096 * 4096;
  auto disp = [&](int rec, int node, int dir) -> double {
    const int e = id[static_cast<std::size_t>(2 * (node - 1) + dir - 1)];
    return e == 0 ? 0.0 : f32(ver, (rec - 1) * per + 4 * static_cast<std::size_t>((e < 0 ? -e : e) - 1));
  };
  const double v = -c.M * c.w.L * c.w.L / (2 * c.EI());
  EXPECT_NEAR(disp(1, c.w.node(c.w.nx, c.w.ny / 2), 2), v, 1e-5 * std::fabs(v));
  // the recovery matrices are taken from the top once, not once per pass
  EXPECT_EQ(dim.mtot, ::work.length - 64 * c.w.nume());
}

// The renumbering keeps the input order where the new one would not make
// the matrix smaller for its solver, and the protocol says which order was
// used: the strip numbered up its columns has the smaller half bandwidth,
// and with the band solver it runs byte for byte as without renumbering;
// numbered along its rows it is renumbered for the skyline, with the same
// displacements up to rounding.
TEST_F(S4Run, RenumberingKeepsABetterInputOrder) {
  struct Case {
    bool by_columns;
    int isolver;
    const char* line;
  };
  for (const Case& k : {Case{true, 2, " Knotenreihenfolge der Eingabe beibehalten (Bandloeser: halbe Bandbreite)"},
                        Case{false, 1, " Knoten neu numeriert (Profilloeser: Profil)"}}) {
    SCOPED_TRACE(k.line);
    Cantilever c(k.by_columns);
    c.w.isolver = k.isolver;
    ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
    const std::string plain = soltest::read_file(base_ + ".ver");
    const auto plain_id = key<std::int32_t>(8);
    c.w.opt_band = 1;
    ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
    const auto p = protocol();
    EXPECT_NE(std::find(p.begin(), p.end(), k.line), p.end()) << tail_text(40);
    const std::string renumbered = soltest::read_file(base_ + ".ver");
    const auto id = key<std::int32_t>(8);
    if (k.by_columns) {
      EXPECT_EQ(id, plain_id);
      EXPECT_TRUE(renumbered == plain);
      continue;
    }
    ASSERT_EQ(renumbered.size(), plain.size());
    EXPECT_NE(id, plain_id);
    for (std::size_t i = 0; i < id.size(); ++i) {
      if (id[i] <= 0) continue;
      const double a = f32(plain, 4 * static_cast<std::size_t>(plain_id[i] - 1));
      const double b = f32(renumbered, 4 * static_cast<std::size_t>(id[i] - 1));
      EXPECT_NEAR(b, a, 1e-5 * std::fabs(a) + 1e-12) << "value " << i;
    }
  }
}

// A continuation run starts with the step after the last one saved and
// numbers its element result records on from the earlier run.
TEST_F(S4Run, ContinuationRunGoesOnFromTheRestartStore) {
  Cantilever c;
  c.w.nlstep = 2;
  c.w.histories = {"1 0 1.0 0.0", "1 0 0.0 1.0", "1 0 0.0 0.0"};
  ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
  const std::size_t rec = 28, per_step = static_cast<std::size_t>(c.w.nume()) * 8 * rec;
  const std::string first = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(first.size(), 2 * per_step);
  c.w.modex = 2;
  c.w.nlstep = 3;
  c.w.histories = {"1 0 1.0 0.0 0.0", "1 0 0.0 1.0 0.0", "1 0 0.0 0.0 1.0"};
  ASSERT_EQ(run(walltest::slm(c.w)), 0) << tail_text();
  const std::string mom = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(mom.size(), 3 * per_step);
  EXPECT_EQ(mom.substr(0, 2 * per_step), first);  // the earlier records stay
  // the third load case (self weight) only was computed: its reactions
  const std::string lag = soltest::read_file(base_ + ".lag");
  const int nsupp = c.w.ny + 1;
  ASSERT_EQ(lag.size(), 3u * 8 * nsupp);
  double sy = 0;
  for (int s = 0; s < nsupp; ++s) sy += f32(lag, static_cast<std::size_t>(2 * 8 * nsupp + 8 * s + 4));
  EXPECT_NEAR(sy, c.w.gamma * c.w.L * c.w.H * c.w.t, 1e-4);
  auto l = listing();
  EXPECT_EQ(std::count(l.begin(), l.end(), " LOAD STEP:    3"), 1);
}

// A free thermal strain (two initial-strain loads on every element) leaves
// the wall without stress: the tip moves by the strain times the length,
// every stress record and every reaction is zero.
TEST_F(S4Run, InitialStrainsOfAFreeWall) {
  Wall w;
  w.nx = 4;
  w.ny = 2;
  w.eload = 1;
  w.histories = {"1 2 1.0", "1 2 0.5"};
  for (int e = 1; e <= w.nume(); ++e) {
    w.eloads.push_back(std::to_string(e) + " 1 1 0 1.0e-4 1.0e-4");
    w.eloads.push_back(std::to_string(e) + " 2 1 0 2.0e-4 2.0e-4");
  }
  ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
  const int neq = key<std::int32_t>(1).at(1);
  auto id = key<std::int32_t>(8);
  const std::string ver = soltest::read_file(base_ + ".ver");
  auto disp = [&](int node, int dir) -> double {
    const int e = id[static_cast<std::size_t>(2 * (node - 1) + dir - 1)];
    return e == 0 ? 0.0 : f32(ver, 4 * static_cast<std::size_t>((e < 0 ? -e : e) - 1));
  };
  (void)neq;
  const double eps = 1.0e-4 + 0.5 * 2.0e-4;
  EXPECT_NEAR(disp(w.node(w.nx, w.ny), 1), eps * w.L, 1e-9);
  EXPECT_NEAR(disp(w.node(w.nx, w.ny), 2), eps * w.H / 2, 1e-9);
  const std::string mom = soltest::read_file(base_ + ".mom");
  ASSERT_EQ(mom.size(), static_cast<std::size_t>(w.nume() * 8 * 28));
  for (std::size_t r = 0; r < mom.size() / 28; ++r)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(f32(mom, 28 * r + 4 * k), 0.0, 1e-6) << r;
  const std::string lag = soltest::read_file(base_ + ".lag");
  for (std::size_t k = 0; k < lag.size() / 4; ++k) EXPECT_NEAR(f32(lag, 4 * k), 0.0, 1e-6);
}

// Triangles at the supports: a free thermal strain gives no reactions and
// no stress, and in the load cases with loads the reactions balance them;
// for a column of triangles beside quadrilaterals and for triangles only,
// under plane strain and plane stress, with a thickness other than 1.
TEST_F(S4Run, TrianglesAtTheSupportsBalanceEveryLoadCase) {
  for (int sub : {1, 2})
    for (int tri : {1, 4}) {
      SCOPED_TRACE(std::to_string(sub) + " " + std::to_string(tri));
      Wall w;
      w.subtype = sub;
      w.nx = 4;
      w.ny = 2;
      w.tri_columns = tri;
      w.nlstep = 3;
      w.eload = 1;
      w.histories = {"1 0 1.0 0.0 0.0", "1 0 0.0 1.0 0.0", "1 0 0.0 0.0 1.0"};
      w.loads.push_back({w.node(w.nx, w.ny), 2, 2, -10.0});
      w.loads.push_back({w.node(w.nx, 0), 1, 2, 4.0});
      for (int e = 1; e <= w.nume(); ++e) {
        w.eloads.push_back(std::to_string(e) + " 1 1 0 1.0e-4 -0.5e-4");
        w.eloads.push_back(std::to_string(e) + " 3 3 0 " + walltest::num(w.gamma));
      }
      ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
      const std::string lag = soltest::read_file(base_ + ".lag");
      const int nsupp = w.ny + 1;
      ASSERT_EQ(lag.size(), 3u * 8 * nsupp);
      for (int k = 0; k < 2 * nsupp; ++k) EXPECT_NEAR(f32(lag, 4 * static_cast<std::size_t>(k)), 0.0, 1e-9) << k;
      // plane strain: the self-weight per unit thickness
      const double weight = w.gamma * w.L * w.H * (sub == 1 ? 1.0 : w.t);
      const double expect[2][2] = {{-4.0, 10.0}, {0.0, weight}};
      for (int r = 1; r < 3; ++r) {
        double sx = 0, sy = 0;
        for (int s = 0; s < nsupp; ++s) {
          sx += f32(lag, static_cast<std::size_t>(r * 8 * nsupp + 8 * s));
          sy += f32(lag, static_cast<std::size_t>(r * 8 * nsupp + 8 * s + 4));
        }
        EXPECT_NEAR(sx, expect[r - 1][0], 1e-5) << r;
        EXPECT_NEAR(sy, expect[r - 1][1], 1e-5) << r;
      }
      // the first load case's records: no stress anywhere
      const std::string mom = soltest::read_file(base_ + ".mom");
      const std::size_t per_case = static_cast<std::size_t>(4 * 2 * tri * w.ny + 8 * (w.nx - tri) * w.ny);
      ASSERT_EQ(mom.size(), 3 * per_case * 28);
      for (std::size_t r = 0; r < per_case; ++r)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(f32(mom, 28 * r + 4 * k), 0.0, 1e-9) << r;
    }
}

// A strip under a uniform tension of 1 along x: every triangle and
// quadrilateral shows exactly that stress, under plane strain (1) as under
// plane stress (2), and the reactions balance the load.
TEST_F(S4Run, UniformStressPatchInBothPlaneSubtypes) {
  for (int sub : {1, 2})
    for (int tri : {2, 4}) {
      SCOPED_TRACE(std::to_string(sub) + " " + std::to_string(tri));
      Wall w;
      w.nx = 4;
      w.ny = 2;
      w.subtype = sub;
      w.tri_columns = tri;
      const double h = w.H / w.ny;
      for (int j = 0; j <= w.ny; ++j)
        w.loads.push_back({w.node(w.nx, j), 1, 1, (j == 0 || j == w.ny ? 0.5 : 1.0) * h * w.t});
      ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
      const std::string mom = soltest::read_file(base_ + ".mom");
      const std::size_t records = static_cast<std::size_t>(4 * 2 * tri * w.ny + 8 * (w.nx - tri) * w.ny);
      ASSERT_EQ(mom.size(), records * 28);
      for (std::size_t r = 0; r < records; ++r) {
        EXPECT_NEAR(f32(mom, 28 * r), 1.0, 1e-6) << r;
        EXPECT_NEAR(f32(mom, 28 * r + 4), 0.0, 1e-6) << r;
        EXPECT_NEAR(f32(mom, 28 * r + 8), 0.0, 1e-6) << r;
      }
      const std::string lag = soltest::read_file(base_ + ".lag");
      double sx = 0, sy = 0;
      for (int s = 0; s <= w.ny; ++s) {
        sx += f32(lag, 8 * static_cast<std::size_t>(s));
        sy += f32(lag, 8 * static_cast<std::size_t>(s) + 4);
      }
      EXPECT_NEAR(sx, -w.H * w.t, 1e-6);
      EXPECT_NEAR(sy, 0.0, 1e-6);
    }
}

// A cantilever strip of L/h = 2000 (one element deep, clamped at the left)
// is sound: its last pivot, the tip stiffness 3EI/L^3, is about 1e-10 of
// its diagonal, and the tip moves by P L^3 / (3 E I). Held only vertically
// the same strip slides: its pivot is rounding, and the run stops with the
// message on the console and in the protocol.
TEST_F(S4Run, SlenderCantileverSolvesAndAMechanismStops) {
  work(600000);
  Wall w;
  w.nx = 2000;
  w.ny = 1;
  w.L = 2000.0;
  w.H = 1.0;
  w.supports = 1;
  w.by_columns = true;  // a band of 8 equations; renumbering stops at 500 levels
  w.pr_group = 0;
  w.nproto = 0;
  const double P = -1.0;
  w.loads.push_back({w.node(w.nx, 0), 2, 1, P / 2});
  w.loads.push_back({w.node(w.nx, 1), 2, 1, P / 2});
  ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
  auto id = key<std::int32_t>(8);
  const std::string ver = soltest::read_file(base_ + ".ver");
  const int e = id.at(static_cast<std::size_t>(2 * (w.node(w.nx, 1) - 1) + 1));
  const double EI = w.E * w.t * w.H * w.H * w.H / 12;
  const double v = P * w.L * w.L * w.L / (3 * EI);
  EXPECT_NEAR(f32(ver, 4 * static_cast<std::size_t>((e < 0 ? -e : e) - 1)), v, 1e-3 * std::fabs(v));

  w.supports = 2;
  ASSERT_NE(run(walltest::slm(w)), 0);
  const std::string inf = soltest::read_file(base_ + ".inf");
  const auto stop = inf.find(" STOP - Stiffness matrix not positve definite\n\n nonpositve pivot for equation ");
  ASSERT_NE(stop, std::string::npos) << tail_text();
  EXPECT_LT(stop, inf.find("<ROOT> COLSOL"));
  EXPECT_NE(console_.find(" STOP - Stiffness matrix not positve definite"), std::string::npos);
}

// Stress listing pages of 60 lines: with 2 x 2 Gauss points a header comes
// before elements 1, 57 and 113.
TEST_F(S4Run, StressListingPages) {
  Wall w;
  w.nx = 120;
  w.ny = 2;
  w.L = 60.0;
  w.loads.push_back({w.node(w.nx, w.ny / 2), 2, 1, -1.0});
  ASSERT_EQ(run(walltest::slm(w)), 0) << tail_text();
  auto l = listing();
  std::vector<std::string> after;
  for (std::size_t i = 0; i + 8 < l.size(); ++i)
    if (l[i].find("S T R E S S   C A L C U L A T I O N S") != std::string::npos) after.push_back(l[i + 8]);
  EXPECT_EQ(after, (std::vector<std::string>{"       1", "      57", "     113", "     169", "     225"}));
  EXPECT_TRUE(has(l, std::string(82, ' ') + "(plane stress)"));
}

#ifdef WINSULM_EXE

// The hand-written wall model through the program itself: exit code 0, all
// result files, and reactions that balance the loads of both load cases.
TEST(S4Process, WallModelRunsEndToEnd) {
  soltest::WinsulmFolder dir;
  dir.put_data("wand", "wall.slm");
  const int code = dir.run("wand");
  ASSERT_NE(code, testprozess::kNichtGestartet);
  ASSERT_NE(code, testprozess::kNichtBeendet);
  std::string inf = soltest::read_file(dir.file("wand.inf"));
  ASSERT_EQ(code, 0) << inf.substr(inf.size() > 2000 ? inf.size() - 2000 : 0);
  for (const char* ext : {"ver", "lag", "mom", "sul", "inf", "aus"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("wand.") + ext))) << ext;
  // two supports, two load cases: 8 values of 4 bytes a record
  const std::string lag = soltest::read_file(dir.file("wand.lag"));
  ASSERT_EQ(lag.size(), 2u * 16);
  const double weight = 25.0 * 0.2 * (18.0 + 2 * 1.125);
  EXPECT_NEAR(f32(lag, 0) + f32(lag, 8), 0.0, 1e-3);
  EXPECT_NEAR(f32(lag, 4) + f32(lag, 12), weight, 1e-3);
  EXPECT_NEAR(f32(lag, 16) + f32(lag, 24), -40.0, 1e-3);
  EXPECT_NEAR(f32(lag, 20) + f32(lag, 28), 0.0, 1e-3);
  // wind: the moment about the left support is carried by the right one
  EXPECT_NEAR(f32(lag, 28), 40.0 * 3.0 / 6.0, 1e-3);
  // element results: 6 quadrilaterals x 8 and 2 triangles x 4 per load case
  EXPECT_EQ(soltest::read_file(dir.file("wand.mom")).size(), 2u * (6 * 8 + 2 * 4) * 28);
}
#endif
