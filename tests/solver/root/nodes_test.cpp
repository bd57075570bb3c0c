// Node table, support nodes, equation numbers and double nodes.
#include "solver/root/nodes.h"

#include "model_support.h"

namespace {

using modeltest::InputFixture;

// The fixture owns the arrays that INCOORD fills and IDDOPP then changes, so a test calls size(),
// feed(), incoord() and, for double nodes, iddopp(), in that order. id holds M entries per node,
// one node after the other.
class Nodes : public InputFixture {
 public:
  // n nodes with M directions; arrays sized for them.
  void size(int n, int M) {
    sol.i[1] = n;
    sulmsys.MAXNDF = M;
    id.assign(static_cast<std::size_t>(n * M), 0);
    idp = id;
    x.assign(static_cast<std::size_t>(n), 0);
    y = z = x;
    lag.assign(static_cast<std::size_t>(n), 0);
    perm.resize(static_cast<std::size_t>(n));
    // perm[i] is the one-based position of node i + 1 in the numbering order, so this identity
    // numbers the equations in input order.
    for (int i = 0; i < n; ++i) perm[static_cast<std::size_t>(i)] = i + 1;
  }
  int incoord() { return INCOORD(id.data(), x.data(), y.data(), z.data(), lag.data(), idp.data(), perm.data()); }
  int iddopp() { return IDDOPP(id.data(), idp.data(), perm.data(), nullptr); }
  std::vector<std::int32_t> id, idp, lag, perm;
  std::vector<double> x, y, z;
};

const char* kThree = "1 1 1 1  0.0 0.0 0.0\n2 0 0 1  1.5 0.0 0.0\n3 0 -1 0  1.5 2.0 0.25\n";

TEST_F(Nodes, EquationsSupportsAndDatabaseKeys) {
  size(3, 3);
  feed(kThree);
  ASSERT_EQ(incoord(), 0);
  // A code of 1 or -1 leaves 0 in id, and the free directions count on from node to node: 0 0 1 at
  // node 2 gives 1 2 0, then 0 -1 0 at node 3 gives 3 0 4.
  EXPECT_EQ(id, (std::vector<std::int32_t>{0, 0, 0, 1, 2, 0, 3, 0, 4}));
  EXPECT_EQ(sol.i[2], 4);
  // The single -1 code, at node 3, gives the count 1 here and the 1 in lag.
  EXPECT_EQ(sol.i[7], 1);
  EXPECT_EQ(lag, (std::vector<std::int32_t>{0, 0, 1}));
  // Key 9 holds the codes as they were entered, -1 included, not the equation numbers that
  // replaced them in id.
  EXPECT_EQ(key<std::int32_t>(1, 9), (std::vector<std::int32_t>{1, 1, 1, 0, 0, 1, 0, -1, 0}));
  EXPECT_EQ(key<double>(1, 5), (std::vector<double>{0.0, 1.5, 1.5}));
  EXPECT_EQ(key<double>(1, 6), (std::vector<double>{0.0, 0.0, 2.0}));
  EXPECT_EQ(key<double>(1, 7), (std::vector<double>{0.0, 0.0, 0.25}));
  EXPECT_EQ(key<std::int32_t>(1, 10), (std::vector<std::int32_t>{0, 0, 1}));
}

TEST_F(Nodes, EquationsFollowTheNodeOrder) {
  size(3, 3);
  // Node 1 goes to position 3, node 2 to 1 and node 3 to 2. id itself stays sorted by node number;
  // had perm listed nodes by position, node 3 would come first and get 1 0 2.
  perm = {3, 1, 2};
  feed(kThree);
  ASSERT_EQ(incoord(), 0);
  // positions: node 2, node 3, node 1
  EXPECT_EQ(std::vector<std::int32_t>(id.begin() + 3, id.begin() + 6), (std::vector<std::int32_t>{1, 2, 0}));
  EXPECT_EQ(std::vector<std::int32_t>(id.begin() + 6, id.end()), (std::vector<std::int32_t>{3, 0, 4}));
  EXPECT_EQ(std::vector<std::int32_t>(id.begin(), id.begin() + 3), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(Nodes, RecordsInAnyOrderEndWithTheLastNode) {
  size(3, 1);
  feed("2 0 2 0 0\n1 0 1 0 0\n3 1 3 0 0\n99\n");
  ASSERT_EQ(incoord(), 0);
  EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
  // given as 3, 1, 2 reading stops after node 3
  size(3, 1);
  feed("3 0 3 0 0\n1 0 1 0 0\n2 0 2 0 0\n");
  ASSERT_EQ(incoord(), 0);
  EXPECT_EQ(x, (std::vector<double>{0, 0, 3}));
  int next = 0;
  // The record after node 3 is still unread, so the next integer is the 1 that opens it.
  EXPECT_EQ(FRGETI(next, 0, 10, 1), 0);
  EXPECT_EQ(next, 1);
}

TEST_F(Nodes, CodeOutOfRangeFailsWithTheTagChain) {
  for (const char* code : {"2", "-2"}) {
    size(2, 2);
    feed(std::string("1 0 ") + code + " 0 0 0\n2 0 0 1 0 0\n");
    EXPECT_EQ(incoord(), 1);
    auto t = tail(4);
    char expect[64];
    std::snprintf(expect, sizeof expect, " number out of range : %20s", code);
    EXPECT_EQ(t[0], expect);
    EXPECT_EQ(t[1], " number should be between                  -1 and                   1");
    EXPECT_EQ(t[2], " <LIBS> FRGETVI");
    EXPECT_EQ(t[3], " <ROOT> INCOORD");
  }
}

TEST_F(Nodes, NodeListingAndMissingPosition) {
  size(2, 2);
  sulmsys.nproto = 1;
  sulmsys.isys = 4;
  // Both nodes claim position 1, which leaves position 2 without a node; INCOORD names that
  // position on the console and still returns 0.
  perm = {1, 1};
  std::string console;
  detail::sulmio::set_console_capture(&console);
  feed("1 -1 0 1.0 2.0 3.0\n2 0 1 -4.5 0.0 0.0\n");
  ASSERT_EQ(incoord(), 0);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_EQ(console, " Problem mit perm 2\n");
  auto l = listing();
  ASSERT_GE(l.size(), 2u);
  const std::string gap(6, ' '), five(5, ' ');
  EXPECT_EQ(l[l.size() - 2], five + "    1" + gap + "        1.000        2.000        3.000" + five + "   -1    0");
  EXPECT_EQ(l[l.size() - 1], five + "    2" + gap + "       -4.500        0.000        0.000" + five + "    0    1");
  EXPECT_NE(std::find(l.begin(), l.end(), " K N O T E N - K O O R D I N A T E N"), l.end());
}

// Double-node groups on 10 nodes with 3 directions, identity order.
TEST_F(Nodes, DoubleNodes) {
  struct Case {
    const char* what;
    std::string fixed;   // node records with a fixed third / first direction
    std::string groups;  // double-node input
    std::vector<std::pair<int, int>> expect;  // (index into id, value)
    int neq;
  };
  auto eq = [](int node, int d) { return (node - 1) * 3 + d - 1; };
  // Without groups the value at an index is index + 1. Tying node 9 to node 5 in direction 3 turns
  // its 27 into -15, and later equations move down by one (28 to 27 at node 10). With node 5 fixed
  // there, both entries are 0 and two equations of the 30 are gone. In the chained case node 9
  // follows node 5, which then follows node 3, and its sign ends positive: 7, -7, 7.
  const std::vector<Case> cases = {
      {"no groups", "", "0", {{eq(9, 3), 27}}, 30},
      {"one group, both free", "", "1  3 2 5 9", {{eq(5, 3), 15}, {eq(9, 3), -15}, {eq(10, 1), 27}}, 29},
      {"master fixed", "5", "1  3 2 5 9", {{eq(5, 3), 0}, {eq(9, 3), 0}, {eq(10, 1), 26}}, 28},
      {"chained groups", "", "2  1 2 5 9  1 2 3 5", {{eq(3, 1), 7}, {eq(5, 1), -7}, {eq(9, 1), 7}}, 28},
      {"single node", "", "1  2 1 4", {{eq(4, 2), 11}}, 30},
  };
  for (const auto& c : cases) {
    size(10, 3);
    std::string nodes;
    for (int n = 1; n <= 10; ++n)
      nodes += std::to_string(n) + " 0 0 " + (std::to_string(n) == c.fixed ? "1" : "0") + " 0 0 0\n";
    feed(nodes + c.groups + "\n");
    ASSERT_EQ(incoord(), 0) << c.what;
    // IDDOPP reads the groups from the same input, right behind the last node record, so it has to
    // run after INCOORD.
    ASSERT_EQ(iddopp(), 0) << c.what;
    for (auto [i, v] : c.expect) EXPECT_EQ(id[static_cast<std::size_t>(i)], v) << c.what << " index " << i;
    EXPECT_EQ(sol.i[2], c.neq) << c.what;
    // dense numbering 1..neq
    std::vector<int> seen(static_cast<std::size_t>(c.neq) + 1, 0);
    // Tied nodes carry negative numbers, hence the absolute value; fixed directions land in slot
    // 0, which the check below leaves out.
    for (auto v : id) seen[static_cast<std::size_t>(std::abs(v))] = 1;
    for (int k = 1; k <= c.neq; ++k) EXPECT_TRUE(seen[static_cast<std::size_t>(k)]) << c.what << " eq " << k;
  }
}

TEST_F(Nodes, DoubleNodeDirectionOutOfRange) {
  size(2, 2);
  // The group asks for direction 3 where MAXNDF is 2, and the reader rejects it, so FRGETI is the
  // innermost tag.
  feed("1 0 0 0 0 0\n2 0 0 0 0 0\n1 3 2 1 2\n");
  ASSERT_EQ(incoord(), 0);
  EXPECT_EQ(iddopp(), 1);
  EXPECT_EQ(tail(2), (std::vector<std::string>{" <LIBS> FRGETI", " <ROOT> IDDOPP"}));
}

}  // namespace
