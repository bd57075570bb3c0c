/*
 * Checks the text that the solver writes to its protocol and console, and the numbered file units
 * beneath it. The protocol tests compare complete lines, so the file on unit 699 is emptied before
 * each new message. Console output is caught in a local string that is detached again before the
 * test ends. The last test drives the units directly, with framed sequential records, fixed-length
 * direct records and the open modes.
 */
#include "solver/root/protocol.h"

#include <gtest/gtest.h>

#include "core/base/fixtext.h"

#include "../solver_test_util.h"

namespace {

class Protocol : public ::testing::Test, public soltest::ProtocolFixture {};

// The messages by their number; a storage message names after its lines
// the settings file, the words it gives and the words the run needs (the
// vector it has and the shortage).
TEST_F(Protocol, ErrorMessagesByNumber) {
  // work and dim are globals shared with other tests, so their values are saved here and put back
  // at the end.
  const work_t vorher = work;
  const std::int64_t mtot = dim.mtot;
  dim.mtot = 0;
  work.file = "/home/a/fem/sulmtap.def";
  work.given = 5000;
  work.length = 5000;
  const std::string exceeded = " ***  E R R O R   Storage exceeded by 1234";
  const std::string hint = kbase::L1(" Arbeitsvektor in /home/a/fem/sulmtap.def: 5000 Worte, benötigt mindestens 6234 Worte");
  struct Case { int number; std::vector<std::string> lines; };
  // Numbers outside 1 to 8 (0, 9, -3) give the text of message 1. Messages 1 to 5 end with the
  // shortage and the hint, here 5000 + 1234 = 6234 words; 6 to 8 end with the ERROR tag instead.
  // Messages 6 and 7 print the first argument within their text, while 8 does not use it.
  const std::vector<Case> cases = {
      {1, {" Not enough storage for", " read-in of id array and nodal point coordinates", exceeded, hint}},
      {0, {" Not enough storage for", " read-in of id array and nodal point coordinates", exceeded, hint}},
      {9, {" Not enough storage for", " read-in of id array and nodal point coordinates", exceeded, hint}},
      {-3, {" Not enough storage for", " read-in of id array and nodal point coordinates", exceeded, hint}},
      {2, {" Not enough storage for", " definition of load vectors", exceeded, hint}},
      {3, {" Not enough storage for", " element data input", exceeded, hint}},
      {4, {" Not enough storage for",
           " assemblage of global structure stiffness, and displacement and stress solution phase", exceeded, hint}},
      {5, {" Not enough storage for", " nonlinear material data", exceeded, hint}},
      {6, {" SORRY, Iteration Method:1234 is notallowed with isolver 4 or 5", " <ROOT> ERROR"}},
      {7, {" SORRY isolver 1234 currently not allowed in displacement/arclength controlled analysis",
           " <ROOT> ERROR"}},
      {8, {" RESTART fuer Arc-length-Methoden derzeit nicht moeglich!", " <ROOT> ERROR"}},
  };
  for (const auto& c : cases) {
    protocol();  // flush
    detail::sulmio::close_unit(699);
    // Reopening with "replace" empties the file; otherwise the lines of the previous case would
    // still be there and the comparison of the whole protocol would fail.
    detail::sulmio::open_unit(699, prot_, detail::sulmio::Form::formatted, detail::sulmio::Access::sequential,
                              1024, "replace");
    EXPECT_EQ(ERROR(1234, c.number), 1);
    EXPECT_EQ(protocol(), c.lines) << "message " << c.number;
  }
  // A vector allocated shorter than the file asks for (too little memory)
  // says so.
  work.length = 4000;
  protocol();
  detail::sulmio::close_unit(699);
  detail::sulmio::open_unit(699, prot_, detail::sulmio::Form::formatted, detail::sulmio::Access::sequential, 1024,
                            "replace");
  ERROR(1234, 4);
  // The need is counted from the allocated length, not from the file's figure: 4000 + 1234 = 5234.
  EXPECT_EQ(protocol().back(), kbase::L1(" Arbeitsvektor in /home/a/fem/sulmtap.def: 5000 Worte (allokiert 4000), "
                                         "benötigt mindestens 5234 Worte"));
  work = vorher;
  dim.mtot = mtot;
}

TEST_F(Protocol, TraceAndTagChain) {
  std::string console;
  detail::sulmio::set_console_capture(&console);
  // The second argument limits the text to its first 8 characters, "<ROOT>" and two blanks, so
  // INPUT is missing from the expected line. SHWSUB writes even though itrace is not yet set.
  EXPECT_EQ(SHWSUB("<ROOT>  INPUT", 8), 0);
  detail::trace("<ROOT>  OPNIOF");  // trace off: nothing
  erro.itrace = 1;
  detail::trace("<ROOT>  OPNIOF");
  detail::sulmio::set_console_capture(nullptr);
  EXPECT_EQ(console, " shwsub : <ROOT>  \n shwsub : <ROOT>  OPNIOF\n");
  // every level writes its tag on the way out: innermost first
  EXPECT_EQ(detail::fail("<LIBS> FRGETI"), 1);
  EXPECT_EQ(detail::fail("<ROOT> INPUT"), 1);
  EXPECT_EQ(protocol(), (std::vector<std::string>{" <LIBS> FRGETI", " <ROOT> INPUT"}));
}

TEST_F(Protocol, FilendAppendsToAListing) {
  using namespace detail::sulmio;
  std::string name = dir_.file("x.aus");
  soltest::write_file(name, "line 1\nline 2\n");
  ASSERT_EQ(open_unit(4, name, Form::formatted, Access::sequential, 0, "unknown"), 0);
  std::string console;
  set_console_capture(&console);
  // FILEND moves the unit behind the last existing line, so the write that follows appends instead
  // of replacing the file's contents.
  EXPECT_EQ(FILEND(4), 0);
  set_console_capture(nullptr);
  EXPECT_EQ(console, " ende gefunden\n");
  write_line(4, "line 3");
  close_unit(4);
  EXPECT_EQ(soltest::read_file(name), "line 1\nline 2\nline 3\n");
  // without FILEND a sequential write after a rewind ends the file there
  ASSERT_EQ(open_unit(4, name, Form::formatted, Access::sequential, 0, "unknown"), 0);
  // Writing at the start cuts off what follows, so the three old lines are gone and "new" is the
  // whole file.
  rewind_unit(4);
  write_line(4, "new");
  close_unit(4);
  EXPECT_EQ(soltest::read_file(name), "new\n");
}

TEST(Units, RecordsAndDirectAccess) {
  using namespace detail::sulmio;
  soltest::TempDir dir;
  std::string seq = dir.file("seq.bin"), dir_file = dir.file("dir.bin");
  ASSERT_EQ(open_unit(31, seq, Form::unformatted, Access::sequential, 0, "unknown"), 0);
  const char a[] = "abc";
  EXPECT_EQ(write_record(31, a, 3), 0);
  // An empty record is valid: it reads back with status 0 and no bytes, which keeps it apart from
  // the end of the file, reported as -1.
  EXPECT_EQ(write_record(31, a, 0), 0);
  rewind_unit(31);
  std::vector<unsigned char> r;
  EXPECT_EQ(read_record(31, r), 0);
  EXPECT_EQ(std::string(r.begin(), r.end()), "abc");
  EXPECT_EQ(read_record(31, r), 0);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(read_record(31, r), -1);
  close_unit(31);
  // Each record carries 8 bytes of framing besides its data: 3 + 8 for "abc" and 8 for the empty
  // one, 19 in total.
  EXPECT_EQ(soltest::read_file(seq).size(), 3u + 8 + 8);

  ASSERT_EQ(open_unit(33, dir_file, Form::unformatted, Access::direct, 8, "replace"), 0);
  const unsigned char rec[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Direct records count from 1 and can be written in any order. Writing record 3 first already
  // makes the file 3 * 8 = 24 bytes long; record number 0 and 9 bytes for an 8-byte record are
  // refused.
  EXPECT_EQ(write_direct(33, 3, rec, 8), 0);
  EXPECT_EQ(write_direct(33, 0, rec, 8), 1);
  EXPECT_EQ(write_direct(33, 1, rec, 9), 1);
  unsigned char back[8] = {};
  EXPECT_EQ(read_direct(33, 3, back, 8), 0);
  EXPECT_EQ(back[7], 8);
  EXPECT_EQ(read_direct(33, 4, back, 8), 1);  // beyond the end
  close_unit(33);
  EXPECT_EQ(std::filesystem::file_size(dir_file), 24u);
  // "old" requires an existing file and "new" a file that does not exist yet; seq was written
  // above, so both opens fail.
  EXPECT_EQ(open_unit(40, dir.file("none"), Form::formatted, Access::sequential, 0, "old"), 1);
  EXPECT_EQ(open_unit(40, seq, Form::formatted, Access::sequential, 0, "new"), 1);
}

}  // namespace
