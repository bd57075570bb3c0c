// Element groups, record chains and the element dispatcher.
#include "solver/root/elements.h"

#include <vector>

#include "core/base/fixtext.h"
#include "model_support.h"

namespace {

using modeltest::InputFixture;
using detail::sulmio::Access;
using detail::sulmio::Form;

class Elements : public InputFixture {
 public:
  // Opens both sequential stores, one for the element data and one for the control arrays.
  // "replace" starts them empty, so records of an earlier test cannot be read back.
  void open_stores() {
    detail::sulmio::open_unit(tapes.lelem, dir_.file("elem.tmp"), Form::unformatted, Access::sequential, 0, "replace");
    detail::sulmio::open_unit(tapes.lnpar, dir_.file("npar.tmp"), Form::unformatted, Access::sequential, 0, "replace");
  }
};

TEST_F(Elements, RecordChainSizes) {
  open_stores();
  std::vector<unsigned char> bytes(1100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  struct Case { int n; int w; std::vector<std::size_t> records; };
  // The first record is the 4-byte count, then the data follow in pieces of at most 512 bytes. 275
  // words of 4 bytes are 1100 bytes, giving 512, 512 and 76; 128 words fill one piece exactly and
  // add no empty one; a count of 0 still writes one empty record.
  const std::vector<Case> cases = {{0, 4, {4, 0}}, {128, 4, {4, 512}}, {513, 1, {4, 512, 1}}, {275, 4, {4, 512, 512, 76}}};
  for (const auto& c : cases) {
    detail::sulmio::rewind_unit(tapes.lelem);
    ASSERT_EQ(SQPUT(bytes.data(), c.n, 512, tapes.lelem, c.w), 0);
    detail::sulmio::rewind_unit(tapes.lelem);
    std::vector<unsigned char> rec;
    for (std::size_t r : c.records) {
      ASSERT_EQ(detail::sulmio::read_record(tapes.lelem, rec), 0) << c.n;
      EXPECT_EQ(rec.size(), r) << c.n;
    }
    // -1 is the end of the store: the chain must not contain more records than listed.
    EXPECT_EQ(detail::sulmio::read_record(tapes.lelem, rec), -1) << c.n;
    // read back: the stored count replaces the caller's
    detail::sulmio::rewind_unit(tapes.lelem);
    std::vector<unsigned char> back(1100, 0);
    int n = -5;
    ASSERT_EQ(SQGET(back.data(), n, 512, tapes.lelem, c.w), 0);
    EXPECT_EQ(n, c.n);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + c.n * c.w, bytes.begin()));
  }
  // a chain longer than the room given is refused
  detail::sulmio::rewind_unit(tapes.lelem);
  // 200 words of 4 bytes need 800 bytes, twice the 400 bytes of room that SQGET is told of below.
  ASSERT_EQ(SQPUT(bytes.data(), 200, 512, tapes.lelem, 4), 0);
  detail::sulmio::rewind_unit(tapes.lelem);
  int n = 0;
  EXPECT_EQ(SQGET(bytes.data(), n, 512, tapes.lelem, 4, 400), 1);
}

TEST_F(Elements, DispatchByType) {
  // isolver is the solver option before the call and isolver_after the one expected after it,
  // because ELEMNT may change sol.i[6]. tail holds the protocol lines the call adds, from the
  // innermost routine outwards.
  struct Case { int type; int isolver; int result; int isolver_after; std::vector<std::string> tail; };
  const std::vector<Case> cases = {
      {1, 1, 0, 1, {}},
      {29, 1, 0, 1, {}},
      {7, 4, 0, 4, {}},
      {4, 5, 1, 5, {" Elementtyp 4 in dieser Version nicht implementiert!", " <ROOT> ELEMNT"}},
      {3, 4, 0, 1, {}},  // another type switches solver option 4 to 1
      {16, 1, 0, 1, {}},
      {6, 1, 1, 1, {" <ROOT> ELEMNT"}},
      {11, 1, 1, 1, {" <ROOT> ELEMNT"}},
      {30, 1, 1, 1, {" Elementtyp 30 in dieser Version nicht implementiert!", " <ROOT> ELEMNT"}},
      {0, 1, 1, 1, {" Elementtyp 0 in dieser Version nicht implementiert!", " <ROOT> ELEMNT"}},
      {13, 1, 1, 1, {" Elementtyp 13 in dieser Version nicht implementiert!", " <ROOT> ELEMNT"}},  // no family yet
      {16, 5, 1, 5, {" isolver: 5 not possible for element type 16", " <ROOT> ELEMNT"}},
  };
  modeltest::WorkVector wv(1000);
  for (const auto& c : cases) {
    modeltest::family_phases().clear();
    el.ind = 2;
    el.npar = {};
    el.npar[1] = c.type;
    sol.i[6] = c.isolver;
    dim.nfree = 1;
    // The marker separates the lines of this case from those of the cases before, as the protocol
    // keeps growing.
    detail::prot("--");
    EXPECT_EQ(ELEMNT(wv.a()), c.result) << c.type;
    EXPECT_EQ(sol.i[6], c.isolver_after) << c.type;
    auto p = protocol();
    // The search runs backwards to the last marker; base() of that reverse iterator points just
    // behind it, so the copy starts with the first line after the marker.
    std::vector<std::string> after(std::find(p.rbegin(), p.rend(), " --").base(), p.end());
    EXPECT_EQ(after, c.tail) << c.type;
    // Only an accepted type 16 reaches the test's element family, and exactly once. With solver
    // option 5 it is refused before the family is called.
    EXPECT_EQ(modeltest::family_phases().size(), c.type == 16 && c.result == 0 ? 1u : 0u) << c.type;
  }
}

TEST_F(Elements, ElcalReadsAndStoresTheGroups) {
  open_stores();
  modeltest::WorkVector wv(2000);
  sol.i[1] = 5;
  sol.i[9] = 3;
  sulmsys.modex = 0;
  // First free key of the model database; the group blocks are handed out from here.
  sol.i[12] = 20;
  dim.nfree = 101;
  dim.w[38] = 999;  // left by an earlier run
  el.ind = 1;
  el.npar[25] = 77;  // words beyond 20 keep what was there
  sol.i[9] = 4;
  // A group is a control array of 20 numbers, followed for type 16 by its elements. The second
  // number is the count of elements, the fifth the nodes per element: group 2 has 2 elements of 1
  // + 2 numbers, so 6 words, and group 4 has 1 element of 1 + 3, so 4 words.
  feed("1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
       "16 2 0 0 2 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0   1 1 2  2 2 3\n"
       "7 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
       "16 1 0 0 3 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0   1 3 4 5\n");
  std::string console;
  detail::sulmio::set_console_capture(&console);
  ASSERT_EQ(ELCAL(wv.a()), 0);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_NE(console.find(" Einlesen der Elementdaten von Gruppe 4\n end reading element data\n"), std::string::npos);
  EXPECT_EQ(sol.i[13], 3);
  EXPECT_EQ(sol.i[14], 3);
  EXPECT_EQ(sol.i[48], 2);
  EXPECT_EQ(sol.i[4], 6);  // largest group data length
  EXPECT_EQ(sol.group_key[2], 20);
  // A type 16 group takes a block of 9 keys: group 2 has 20 to 28, group 4 has 29 to 37, and 38 is
  // the next free key. Groups of types 1 and 7 take none. The control array is at the first key of
  // a block, the element data at the second.
  EXPECT_EQ(sol.group_key[4], 29);
  EXPECT_EQ(sol.i[12], 38);
  EXPECT_EQ(key<std::int32_t>(1, 21), (std::vector<std::int32_t>{1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(key<std::int32_t>(1, 30), (std::vector<std::int32_t>{1, 3, 4, 5}));
  EXPECT_EQ(key<std::int32_t>(1, 29)[0], 16);
  auto p = protocol();
  // The lines show the group number, the largest data length so far and the length of the group
  // itself. The zeros for group 1 show that the 999 left in dim.w[38] has no effect.
  EXPECT_NE(std::find(p.begin(), p.end(), " 1 0 0 0"), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), " 2 6 6 0"), p.end());
  EXPECT_NE(std::find(p.begin(), p.end(), " 3 6 6 0"), p.end());  // type 7 keeps the length before it
  EXPECT_NE(std::find(p.begin(), p.end(), " 4 6 4 0"), p.end());
  // the stores hold each group's control array and data, in order
  detail::elgroup::rewind_stores(false);
  std::vector<int> types, lengths;
  // Reading goes strictly forward, one group per call, and overwrites el.npar and the data area
  // each time; the checks after the loop therefore see the data of group 4.
  for (int g = 1; g <= 4; ++g) {
    ASSERT_EQ(detail::elgroup::read_next(wv.a()), 0);
    types.push_back(el.npar[1]);
    EXPECT_EQ(el.npar[25], 77);
  }
  EXPECT_EQ(types, (std::vector<int>{1, 16, 7, 16}));
  // The data are read to the place dim.nfree = 101 names, so 1 3 4 5 stand at 101 to 104.
  EXPECT_EQ(wv.a()[101], 1);
  EXPECT_EQ(wv.a()[104], 5);
  EXPECT_EQ(wv.a()[102], 3);
}

// The group blocks must fit into the 500 keys of the model database: a
// model whose groups would run past them is refused with a message.
TEST_F(Elements, GroupBlocksBeyondTheDatabaseDirectory) {
  open_stores();
  modeltest::WorkVector wv(1000);
  sol.i[1] = 5;
  sol.i[9] = 60;
  sol.i[12] = 20;
  dim.nfree = 101;
  el.ind = 1;
  std::string groups;
  // With 9 keys per group, group g starts at 20 + 9 * (g - 1): group 53 at 488, ending at 496,
  // while group 54 would need 497 to 505. 60 groups therefore run past key 500 well before the
  // input ends.
  for (int g = 1; g <= 60; ++g) groups += "16 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  1 1\n";
  feed(groups);
  std::string console;
  detail::sulmio::set_console_capture(&console);
  EXPECT_EQ(ELCAL(wv.a()), 1);
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_EQ(tail(4), (std::vector<std::string>{
                         " Modelldatenbank voll: Elementgruppe 54 braucht die Schluessel 497 bis 505, erlaubt sind 500",
                         " <TEST> FAMILY", " <ROOT> ELEMNT", " <ROOT> ELCAL"}));
  EXPECT_EQ(sol.group_key[53], 488);
  // The refused group leaves no start key behind.
  EXPECT_EQ(sol.group_key[54], 0);
}

TEST_F(Elements, ElcalFailures) {
  struct Case { std::string input; int nfree; std::vector<std::string> tail; };
  // The tag chain shows how far the input got: 70000 is refused while the control array is read,
  // so ELEMNT is missing there. In the last case 300 elements of 1 + 4 words need 1500 words from
  // 101 on, so 1601 in all, 601 more than the 1000 available.
  const std::vector<Case> cases = {
      {"30 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
       101,
       {" Elementtyp 30 in dieser Version nicht implementiert!", " <ROOT> ELEMNT", " <ROOT> ELCAL"}},
      {"16 70000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
       101,
       {" number should be between                   0 and               65000", " <LIBS> FRGETVI", " <ROOT> ELCAL"}},
      {"16 300 0 0 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
       101,
       {" Not enough storage for", " element data input", " ***  E R R O R   Storage exceeded by 601",
        kbase::L1(" Arbeitsvektor in sulmtap.def: 1000 Worte, benötigt mindestens 1601 Worte"), " <TEST> FAMILY",
        " <ROOT> ELEMNT", " <ROOT> ELCAL"}},
  };
  for (const auto& c : cases) {
    // All cases run inside one test, so the fixture is set up again by hand; otherwise counters,
    // stores and protocol lines of the case before would carry over.
    SetUp();
    open_stores();
    modeltest::WorkVector wv(1000);
    sol.i[1] = 5;
    sol.i[9] = 1;
    dim.nfree = c.nfree;
    el.ind = 1;
    feed(c.input + "\n");
    std::string console;
    detail::sulmio::set_console_capture(&console);
    EXPECT_EQ(ELCAL(wv.a()), 1) << c.input;
    detail::sulmio::set_console_capture(nullptr);
    EXPECT_EQ(tail(c.tail.size()), c.tail) << c.input;
  }
}

// A group's loads by element: each element's load numbers in their input
// order, an element number outside the group left out, an element without
// loads and an empty list with none.
TEST(LoadsByElement, EachElementsLoadsInInputOrder) {
  // Entry i names the element that load i + 1 acts on. With 4 elements in the group, the 0 and the
  // 9 fall outside; element 3 stands in places 1, 3 and 7.
  const std::int32_t lel[7] = {3, 1, 3, 0, 2, 9, 3};
  const detail::elgroup::LoadsByElement l(lel, 7, 4);
  // Copies the range into a vector so that it can be compared with a list.
  const auto loads = [&](int e) {
    const auto s = l.of(e);
    return std::vector<std::int32_t>(s.begin(), s.end());
  };
  EXPECT_EQ(loads(1), std::vector<std::int32_t>{2});
  EXPECT_EQ(loads(2), std::vector<std::int32_t>{5});
  EXPECT_EQ(loads(3), (std::vector<std::int32_t>{1, 3, 7}));
  EXPECT_TRUE(loads(4).empty());
  // Numbers outside 1 to 4 are allowed in the query too and give an empty range.
  EXPECT_TRUE(loads(0).empty());
  EXPECT_TRUE(loads(5).empty());
  EXPECT_TRUE(detail::elgroup::LoadsByElement().of(1).empty());
  EXPECT_TRUE(detail::elgroup::LoadsByElement(lel, 0, 4).of(3).empty());
}

}  // namespace
