/*
 * Tests a store that keeps arrays under numbered keys in a file of fixed-length records. Record 1
 * is a header with two integers, the directory's first record and the next free record; data
 * starts at record 2, and the directory is written behind the data when a file is saved or closed.
 * A test opens a handle, initialises it, puts and gets arrays, closes, then compares the raw
 * bytes, the directory held in memory and the collected messages. The open files live in tables
 * shared by the calls, and switching between solver and main program changes value widths, limits
 * and message wording.
 */
#include "solver/libs/recfile.h"

#include <cmath>
#include <numeric>

#include "core/base/fixtext.h"
#include "tests/solver/libs/filetest_support.h"

using filetest::FileTest;
using filetest::use_main_program;
using filetest::use_solver;
using Lines = std::vector<std::string>;

namespace {

// Steps of 0.5 from the starts used here are exact in binary, so the tests can compare values read
// back with plain equality, without a tolerance.
std::vector<double> ramp(int n, double start) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = start + 0.5 * i;
  return v;
}

// Fixture for the record file tests. A gtest ASSERT inside its void helpers ends the helper but
// not the calling test, so a test runs on after a failed create or reopen.
class RecordFile : public FileTest {
 protected:
  // A new 512-byte record file on handle 1, unit 17.
  void create(const std::string& name, std::int64_t L = 512, std::int64_t h = 1,
              std::int64_t unit = 17) {
    // The open must come first, since FMINIT works on the file this handle was tied to. The handle
    // selects the library's table entry, the unit the file connection beneath it.
    ASSERT_EQ(FMOPEN(path(name), h, unit, L, "UNKNOWN"), 0);
    // The first argument 1 starts an empty directory, so the first key stored goes to record 2.
    ASSERT_EQ(FMINIT(1, h), 0);
  }
  // Counterpart of create for a file that must already exist: "OLD" makes the open fail when it is
  // missing.
  void reopen(const std::string& name, std::int64_t L = 512, std::int64_t h = 1,
              std::int64_t unit = 17) {
    ASSERT_EQ(FMOPEN(path(name), h, unit, L, "OLD"), 0);
    // With 0 instead of 1, the directory is loaded from the file, so the keys stored earlier can
    // be found again.
    ASSERT_EQ(FMINIT(0, h), 0);
  }
  // The expected bytes of a file: records of L bytes, zero where unused.
  struct Image {
    std::size_t L;
    std::vector<unsigned char> b;
    // Grows the image to a number of whole records and never shrinks it, so parts can be added in
    // any order and bytes not set stay zero.
    void ensure(std::size_t records) {
      if (b.size() < records * L) b.resize(records * L, 0);
    }
    // d is the directory's first record, n the next free one; they fill the first 8 bytes of
    // record 1.
    void header(std::int32_t d, std::int32_t n) {
      ensure(1);
      put_i32(b, 0, d);
      put_i32(b, 4, n);
    }
    // Places v from record rec on, counted from 1. With L = 512 a record holds 64 values, so 100
    // values at record 3 fill it and put the last 36 into record 4.
    void reals(std::size_t rec, const std::vector<double>& v) {
      std::size_t per = L / 8;
      // The quotient rounds up to whole records: 100 values give (100 + 63) / 64 = 2, so data at
      // record 3 needs 3 + 2 - 1 = 4 records.
      ensure(rec + (v.size() + per - 1) / per - 1);
      for (std::size_t i = 0; i < v.size(); ++i)
        put_f64(b, (rec - 1 + i / per) * L + (i % per) * 8, v[i]);
    }
    // The directory is three tables of 500 four-byte integers, 6000 bytes together: start record,
    // value count and records held. Each entry of keys gives the key followed by these three
    // numbers.
    void directory(std::size_t rec, const std::vector<std::array<std::int32_t, 4>>& keys) {
      ensure(rec - 1 + (6000 + L - 1) / L);
      std::size_t base = (rec - 1) * L;
      // Clears what an earlier call wrote here, so a second call replaces the directory instead of
      // adding to it.
      for (std::size_t i = 0; i < 6000; ++i) b[base + i] = 0;
      for (const auto& k : keys) {
        std::size_t key = static_cast<std::size_t>(k[0]);
        // Keys count from 1 and table slots from 0. Key 2 has its start record at byte 4, its
        // count at byte 2004 and its record count at byte 4004.
        put_i32(b, base + 4 * (key - 1), k[1]);
        put_i32(b, base + 4 * (500 + key - 1), k[2]);
        put_i32(b, base + 4 * (1000 + key - 1), k[3]);
      }
    }
  };
};

TEST_F(RecordFile, WorkedExampleIsReproducedByteForByte) {
  const auto a = ramp(64, 1.0), b = ramp(100, -7.25), c = ramp(64, 1e6), d = ramp(10, 3.0);
  create("model.sul");
  ASSERT_EQ(FMPUTD(a.data(), 64, 1, 1), 0);
  ASSERT_EQ(FMPUTD(b.data(), 100, 2, 1), 0);
  ASSERT_EQ(FMPUTD(c.data(), 64, 3, 1), 0);
  // 64 reals take 512 bytes or one record, 100 take two: the keys start at 2, 3 and 5, which
  // leaves 6 as the next free record.
  EXPECT_EQ(dfms.h[1].next, 6);
  ASSERT_EQ(FMCLOS(1), 0);

  Image img{512, {}};
  // 6000 bytes need 12 records of 512, so the directory takes 6 to 17 and the header names 18 as
  // next.
  img.header(6, 18);
  img.reals(2, a);
  img.reals(3, b);
  img.reals(5, c);
  img.directory(6, {{1, 2, 64, 1}, {2, 3, 100, 2}, {3, 5, 64, 1}});
  // The last directory record is padded to its full length, so the file ends on a record boundary.
  ASSERT_EQ(img.b.size(), 17u * 512);
  EXPECT_EQ(bytes(path("model.sul")), img.b);

  // Reopened, a fourth key follows the directory, which stays in 6-17.
  reopen("model.sul");
  ASSERT_EQ(FMPUTD(d.data(), 10, 4, 1), 0);
  ASSERT_EQ(FMCLOS(1), 0);
  // The directory keeps its place although the new data lies behind it; the second header value
  // alone moves on, from 18 to 19.
  img.header(6, 19);
  img.reals(18, d);
  img.directory(6, {{1, 2, 64, 1}, {2, 3, 100, 2}, {3, 5, 64, 1}, {4, 18, 10, 1}});
  EXPECT_EQ(bytes(path("model.sul")), img.b);
  EXPECT_TRUE(msgs().empty());

  // And the values come back.
  reopen("model.sul");
  std::vector<double> back(100);
  ASSERT_EQ(FMGETD(back.data(), 100, 2, 1), 0);
  EXPECT_EQ(back, b);
  ASSERT_EQ(FMGETD(back.data(), 10, 4, 1), 0);
  EXPECT_EQ(std::vector<double>(back.begin(), back.begin() + 10), d);
}

TEST_F(RecordFile, DirectoryOfAWorkStoreTakesSixRecords) {
  // 1024-byte records: 6 directory records, 880 bytes used in the last.
  create("store.tmp", 1024, 2, 21);
  const auto a = ramp(300, 2.0);  // 2400 bytes: records 2-4
  ASSERT_EQ(FMPUTD(a.data(), 300, 7, 2), 0);
  ASSERT_EQ(FMCLOS(2), 0);
  Image img{1024, {}};
  // Three data records from 2 put the directory at 5; its six records end at 10, so the next free
  // one is 11.
  img.header(5, 11);
  img.reals(2, a);
  img.directory(5, {{7, 2, 300, 3}});
  EXPECT_EQ(bytes(path("store.tmp")), img.b);
}

TEST_F(RecordFile, TypedValuesRoundTripAcrossRecordBoundaries) {
  create("typed.sul", 64);  // small records: every array spans several
  std::vector<std::int32_t> ints(37);
  std::iota(ints.begin(), ints.end(), -18);
  std::vector<float> reals(21);
  for (std::size_t i = 0; i < reals.size(); ++i) reals[i] = 0.25f * static_cast<float>(i) - 2.0f;
  std::string text = kbase::L1("Lastfall Größe Ü 1234567890 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ");
  const auto d = ramp(17, -1.5);
  std::uint8_t header[40];
  // The bytes run from 200 to 239, with the high bit set, so a conversion to signed values or text
  // on the way would show.
  for (int i = 0; i < 40; ++i) header[i] = static_cast<std::uint8_t>(200 + i);

  ASSERT_EQ(FMPUTI(ints.data(), 37, 1, 1), 0);
  ASSERT_EQ(FMPUTR(reals.data(), 21, 2, 1), 0);
  ASSERT_EQ(FMPUTC(text.data(), static_cast<std::int64_t>(text.size()), 3, 1), 0);
  ASSERT_EQ(FMPUTD(d.data(), 17, 4, 1), 0);
  // The generic put takes the element size last: 10 elements of 4 bytes under key 22 on handle 1.
  ASSERT_EQ(FMPUT(header, 10, 22, 1, 4), 0);
  ASSERT_EQ(FMCLOS(1), 0);

  reopen("typed.sul", 64);
  std::vector<std::int32_t> ints2(37);
  std::vector<float> reals2(21);
  std::string text2(text.size(), ' ');
  std::vector<double> d2(17);
  std::uint8_t header2[40] = {};
  ASSERT_EQ(FMGETI(ints2.data(), 37, 1, 1), 0);
  ASSERT_EQ(FMGETR(reals2.data(), 21, 2, 1), 0);
  ASSERT_EQ(FMGETC(text2.data(), static_cast<std::int64_t>(text2.size()), 3, 1), 0);
  ASSERT_EQ(FMGETD(d2.data(), 17, 4, 1), 0);
  ASSERT_EQ(FMGET(header2, 10, 22, 1, 4), 0);
  EXPECT_EQ(ints2, ints);
  EXPECT_EQ(reals2, reals);
  EXPECT_EQ(text2, text);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(0, std::memcmp(header, header2, 40));
  // Records per key: 37 ints at 16 a record, 21 reals, 66 characters at 64,
  // 17 reals at 8, 40 bytes of the generic put.
  EXPECT_EQ(dfms.h[1].R(1), 3);
  EXPECT_EQ(dfms.h[1].R(2), 2);
  EXPECT_EQ(dfms.h[1].R(3), 2);
  EXPECT_EQ(dfms.h[1].R(4), 3);
  EXPECT_EQ(dfms.h[1].R(22), 1);
  // For the generic put the directory counts bytes, 10 * 4 = 40, not the 10 elements passed in.
  EXPECT_EQ(dfms.h[1].C(22), 40);
}

TEST_F(RecordFile, GenericValuesMayStraddleTwoRecords) {
  // 12-byte records hold one and a half 8-byte values.
  create("odd.sul", 12);
  const auto v = ramp(5, 9.0);
  // The second value covers bytes 8 to 15 of the stream, so it is split between records 2 and 3.
  ASSERT_EQ(FMPUT(v.data(), 5, 1, 1, 8), 0);
  EXPECT_EQ(dfms.h[1].R(1), 4);  // 40 bytes in 12-byte pieces
  std::vector<double> back(5);
  ASSERT_EQ(FMGET(back.data(), 5, 1, 1, 8), 0);
  EXPECT_EQ(back, v);
  ASSERT_EQ(FMCLOS(1), 0);
  auto b = bytes(path("odd.sul"));
  std::vector<unsigned char> expect(40);
  for (int i = 0; i < 5; ++i) put_f64(expect, 8 * static_cast<std::size_t>(i), v[static_cast<std::size_t>(i)]);
  // Records 2..5 carry the stream: 12 + 12 + 12 + 4 bytes.
  EXPECT_TRUE(std::equal(expect.begin(), expect.begin() + 36, b.begin() + 12));
  // Offset 48 is the start of record 5, which takes the last 4 bytes; what fills the rest of that
  // record is not checked.
  EXPECT_TRUE(std::equal(expect.begin() + 36, expect.end(), b.begin() + 48));
}

TEST_F(RecordFile, PutsPlaceKeysAsTheDirectoryRules) {
  create("keys.sul");
  // A reference, so the checks below see the state after each put.
  auto& hd = dfms.h[1];
  const auto big = ramp(128, 1.0);
  // Zero values still take one record.
  ASSERT_EQ(FMPUTD(big.data(), 0, 5, 1), 0);
  EXPECT_EQ(hd.S(5), 2);
  EXPECT_EQ(hd.C(5), 0);
  EXPECT_EQ(hd.R(5), 1);
  // Two records, then rewritten smaller in place: R keeps 2, C is new.
  ASSERT_EQ(FMPUTD(big.data(), 100, 6, 1), 0);
  ASSERT_EQ(FMPUTD(big.data(), 3, 6, 1), 0);
  EXPECT_EQ(hd.S(6), 3);
  EXPECT_EQ(hd.C(6), 3);
  EXPECT_EQ(hd.R(6), 2);
  // Key 5 took record 2 and key 6 records 3 and 4; rewriting key 6 with 3 values used no new
  // record.
  EXPECT_EQ(hd.next, 5);
  // Refilled to two records: still in place.
  ASSERT_EQ(FMPUTD(big.data(), 128, 6, 1), 0);
  EXPECT_EQ(hd.S(6), 3);
  // Grown to three records: records 3-4 freed, the key goes to N.
  std::vector<double> bigger = ramp(150, 4.0);
  // 150 reals take 1200 bytes or three records, more than the two held. The key moves to 5 to 7,
  // and the next free record becomes 8.
  ASSERT_EQ(FMPUTD(bigger.data(), 150, 6, 1), 0);
  EXPECT_EQ(hd.S(6), 5);
  EXPECT_EQ(hd.R(6), 3);
  EXPECT_EQ(hd.next, 8);
  ASSERT_EQ(FMCLOS(1), 0);
  auto b = bytes(path("keys.sul"));
  // The solver marks a freed record with the integer 1 in its first four bytes and zeros in the
  // remainder. Freed records are not handed out again here: the key went behind them.
  for (std::size_t rec : {3u, 4u}) {
    EXPECT_EQ(i32_at(b, (rec - 1) * 512), 1) << rec;
    for (std::size_t i = 4; i < 512; ++i) ASSERT_EQ(b[(rec - 1) * 512 + i], 0) << rec;
  }
  reopen("keys.sul");
  std::vector<double> back(150);
  ASSERT_EQ(FMGETD(back.data(), 150, 6, 1), 0);
  EXPECT_EQ(back, bigger);
}

TEST_F(RecordFile, InitialiseAnewForgetsTheOldKeys) {
  create("again.sul");
  const auto a = ramp(64, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 1, 1), 0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 2, 1), 0);
  ASSERT_EQ(FMCLOS(1), 0);
  ASSERT_EQ(FMOPEN(path("again.sul"), 1, 17, 512, "OLD"), 0);
  // Initialising with 1 drops the directory even though the file was opened as "OLD" and holds two
  // keys.
  ASSERT_EQ(FMINIT(1, 1), 0);
  EXPECT_EQ(dfms.h[1].S(1), 0);
  EXPECT_EQ(dfms.h[1].S(2), 0);
  const auto c = ramp(64, -3.0);
  ASSERT_EQ(FMPUTD(c.data(), 64, 9, 1), 0);  // overwrites record 2
  ASSERT_EQ(FMCLOS(1), 0);
  reopen("again.sul");
  EXPECT_EQ(dfms.h[1].S(9), 2);
  EXPECT_EQ(dfms.h[1].S(1), 0);
  std::vector<double> back(64);
  ASSERT_EQ(FMGETD(back.data(), 64, 9, 1), 0);
  EXPECT_EQ(back, c);
  // The directory of a file opened anew goes behind its new data.
  auto b = bytes(path("again.sul"));
  EXPECT_EQ(i32_at(b, 0), 3);
  // One data record in 2 puts the directory into 3 to 14, hence 15 as the next free record.
  EXPECT_EQ(i32_at(b, 4), 15);
}

TEST_F(RecordFile, ReadingAKeyNeverStoredFailsOnRecordZero) {
  create("empty.sul");
  std::vector<double> d(4);
  std::vector<std::int32_t> i(4);
  // A key never stored has start record 0, which is not a record of the file, so the read fails
  // and the message names that number.
  EXPECT_EQ(FMGETD(d.data(), 4, 12, 1), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMR: Fehler beim Lesen von rec|0", "<LIBS> FMGETD"}));
  msgs().clear();
  EXPECT_EQ(FMGETI(i.data(), 4, 12, 1), 1);
  // FMGETI reports the failed read itself in one line, while FMGETD passes on the message of FMR
  // and adds its own tag.
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMGETI: Fehler beim Lesen von rec|0"}));
}

TEST_F(RecordFile, AFileNeverClosedCannotBeLoaded) {
  create("open.sul");
  const auto a = ramp(8, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 8, 1, 1), 0);
  detail::du_close(17);  // the process ended without FMCLOS
  // A second handle and unit are used because handle 1 still holds the state of the file that was
  // cut off.
  ASSERT_EQ(FMOPEN(path("open.sul"), 2, 18, 512, "OLD"), 0);
  EXPECT_EQ(FMINIT(0, 2), 1);
  // The directory is written on save or close. Without either, the header still gives 0 as its
  // place, and loading stops there.
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMGETS: Fehler beim Lesen von rec|0", "<LIBS> FMINIT"}));
  msgs().clear();
  // The handle is unusable, and closing it writes nothing into the file.
  auto before = bytes(path("open.sul"));
  EXPECT_EQ(FMPUTD(a.data(), 8, 2, 2), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMPUTD: Datei nicht initialisiert, Dateinummer |2", "<LIBS> FMPUTD"}));
  EXPECT_EQ(FMCLOS(2), 0);
  EXPECT_EQ(bytes(path("open.sul")), before);
}

TEST_F(RecordFile, KeysAndHandlesOutsideTheTablesAreRefused) {
  create("range.sul");
  const auto a = ramp(8, 1.0);
  struct Case {
    std::int64_t k, h;
    std::string msg;
  };
  // Values just outside the limits and further out, for the key and for the handle; each must give
  // the reason first and the routine's tag second.
  const Case cases[] = {
      {501, 1, kbase::L1("<LIBS> FMPUTD: unzulässiger Schlüssel (1..500): |501")},
      {0, 1, kbase::L1("<LIBS> FMPUTD: unzulässiger Schlüssel (1..500): |0")},
      {-3, 1, kbase::L1("<LIBS> FMPUTD: unzulässiger Schlüssel (1..500): |-3")},
      {1, 11, kbase::L1("<LIBS> FMPUTD: unzulässige Dateinummer (1..10): |11")},
      {1, 0, kbase::L1("<LIBS> FMPUTD: unzulässige Dateinummer (1..10): |0")},
  };
  for (const auto& c : cases) {
    msgs().clear();
    EXPECT_EQ(FMPUTD(a.data(), 8, c.k, c.h), 1);
    EXPECT_EQ(msgs(), (Lines{c.msg, "<LIBS> FMPUTD"})) << c.k << " " << c.h;
  }
  // Record 2 is still the next free one, so the refused puts neither stored data nor used up a
  // record.
  EXPECT_EQ(dfms.h[1].next, 2);  // nothing placed
  msgs().clear();
  EXPECT_EQ(FMPUTD(a.data(), -1, 3, 1), 1);
  EXPECT_EQ(msgs().at(0), kbase::L1("<LIBS> FMPUTD: unzulässige Anzahl von Werten: |-1"));
  // Key 500 is the last one.
  EXPECT_EQ(FMPUTD(a.data(), 8, 500, 1), 0);
  // The main program has 6 handles.
  use_main_program();
  msgs().clear();
  EXPECT_EQ(FMOPEN(path("x.sul"), 7, 180, 512, "UNKNOWN"), 1);
  EXPECT_EQ(msgs(), (Lines{kbase::L1("GKSIERR:<LIBS> FMOPEN: unzulässige Dateinummer (1..6): |7"),
                           "GKSINFO:<LIBS> FMOPEN"}));
}

TEST_F(RecordFile, DirectoryWrittenByOneProgramIsReadByTheOther) {
  // The solver writes the model database ...
  create("haus.sul");
  std::vector<std::int32_t> sol(100);
  std::iota(sol.begin(), sol.end(), -50);
  const auto reals = ramp(100, 0.125);
  std::vector<float> prop = {1.5f, -2.25f, 3e10f};
  ASSERT_EQ(FMPUTI(sol.data(), 100, 1, 1), 0);
  ASSERT_EQ(FMPUTD(reals.data(), 100, 2, 1), 0);
  ASSERT_EQ(FMPUTR(prop.data(), 3, 3, 1), 0);
  ASSERT_EQ(FMCLOS(1), 0);
  // Kept for comparison after the main program has loaded the same directory from the file.
  const auto solver_dir = dfms.h[1].dir;

  // ... the main program reads it with 8-byte integers and reals ...
  use_main_program();
  ASSERT_EQ(FMOPEN(path("haus.sul"), 1, 180, 512, "OLD"), 0);
  ASSERT_EQ(FMINIT(0, 1), 0);
  EXPECT_EQ(dfms.h[1].dir, solver_dir);
  std::vector<std::int64_t> sol64(100);
  std::vector<double> prop64(3);
  ASSERT_EQ(FMGETI(sol64.data(), 100, 1, 1), 0);
  ASSERT_EQ(FMGETR(prop64.data(), 3, 3, 1), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(sol64[static_cast<std::size_t>(i)], i - 50);
  // 3e10 has no exact 4-byte form, so the expected value is the rounded float widened to double,
  // not the double 3e10.
  EXPECT_EQ(prop64, (std::vector<double>{1.5, -2.25, static_cast<double>(3e10f)}));
  // ... adds design results, cutting 8-byte integers and reals to 4 bytes,
  // grows key 3 (its old record is marked -1) and saves the directory.
  std::vector<double> design = {0.1, 2.5, -1e40};
  // The second value is 2147483651, too large for 4 bytes. Keeping the low 32 bits gives
  // 2147483651 - 4294967296 = -2147483645, the number expected at the end.
  std::vector<std::int64_t> marks = {-5, (std::int64_t{1} << 31) + 3};
  std::vector<double> prop_long(200, 7.0);
  ASSERT_EQ(FMPUTR(design.data(), 3, 11, 1), 0);
  ASSERT_EQ(FMPUTI(marks.data(), 2, 12, 1), 0);
  // 200 reals cut to 4 bytes take 800 bytes or two records, while key 3 held one, so the key must
  // move.
  ASSERT_EQ(FMPUTR(prop_long.data(), 200, 3, 1), 0);
  ASSERT_EQ(FMSAVE(1), 0);
  // The main program marks a freed record with -1, where the solver writes 1. Record 5 starts at
  // byte 4 * 512.
  EXPECT_EQ(i32_at(bytes(path("haus.sul")), 4 * 512), -1);  // record 5 was key 3
  const auto main_dir = dfms.h[1].dir;
  // FMSAVE has already written header and directory, so the file is complete without FMCLOS.
  detail::du_close(180);  // before the solver starts, the unit is closed

  // ... and the solver reads the main program's keys.
  use_solver();
  reopen("haus.sul");
  EXPECT_EQ(dfms.h[1].dir, main_dir);
  std::vector<float> design4(3);
  std::vector<std::int32_t> marks4(2);
  ASSERT_EQ(FMGETR(design4.data(), 3, 11, 1), 0);
  ASSERT_EQ(FMGETI(marks4.data(), 2, 12, 1), 0);
  EXPECT_EQ(design4[0], 0.1f);
  EXPECT_EQ(design4[1], 2.5f);
  // -1e40 lies beyond the range of a float, about 3.4e38 in size, and arrives as minus infinity
  // rather than as an error.
  EXPECT_TRUE(std::isinf(design4[2]) && design4[2] < 0);
  EXPECT_EQ(marks4, (std::vector<std::int32_t>{-5, -2147483645}));
  EXPECT_TRUE(msgs().empty());
}

TEST_F(RecordFile, SaveWritesTheDirectoryOnceAndKeepsTheFileOpen) {
  use_main_program();
  create("save.sul");
  const auto a = ramp(64, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 1, 1), 0);
  ASSERT_EQ(FMSAVE(1), 0);  // directory 3-14, header (3, 15)
  auto b = bytes(path("save.sul"));
  EXPECT_EQ(i32_at(b, 0), 3);
  EXPECT_EQ(i32_at(b, 4), 15);
  // The directory already occupies 3 to 14, so new data goes behind it into record 15.
  ASSERT_EQ(FMPUTD(a.data(), 64, 2, 1), 0);  // record 15, file still open
  ASSERT_EQ(FMSAVE(1), 0);                   // in place
  ASSERT_EQ(FMCLOS(1), 0);
  b = bytes(path("save.sul"));
  // The second save and the close both left the directory at 3; only the next free record moved,
  // from 15 to 16.
  EXPECT_EQ(i32_at(b, 0), 3);
  EXPECT_EQ(i32_at(b, 4), 16);
  // The directory starts at byte 2 * 512, and key 2 has the second slot of its first table, 4
  // bytes on.
  EXPECT_EQ(i32_at(b, 2 * 512 + 4), 15);  // S(2) in the directory
  EXPECT_TRUE(msgs().empty());
}

TEST_F(RecordFile, DamagedFilesAreRefusedAndLeftUnchanged) {
  create("good.sul");
  const auto a = ramp(64, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 1, 1), 0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 2, 1), 0);
  ASSERT_EQ(FMCLOS(1), 0);
  const auto good = bytes(path("good.sul"));  // data 2-3, directory 4-15

  struct Case {
    const char* what;
    std::vector<unsigned char> file;
    Lines expect;
  };
  // Applies one change to a copy, so every case starts from the same intact file and has a single
  // fault.
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  // The intact header is (4, 16). Cut to 10 records, the directory first fails at 11; a next
  // record of 9 would lie inside 4 to 15; key 2 may start neither at 90, past the end, nor at 5,
  // in the directory. Offset 4004 is slot 1001, the record count of key 2.
  const Case cases[] = {
      {"cut in the directory", std::vector<unsigned char>(good.begin(), good.begin() + 10 * 512),
       {"<LIBS> FMGETS: Fehler beim Lesen von rec|11", "<LIBS> FMINIT"}},
      {"cut in the header", std::vector<unsigned char>(good.begin(), good.begin() + 6),
       {"<LIBS> FMINIT: Fehler beim Lesen von rec |1"}},
      {"directory behind the end", with([](auto& b) { put_i32(b, 0, 400); }),
       {"<LIBS> FMGETS: Fehler beim Lesen von rec|400", "<LIBS> FMINIT"}},
      {"header over the directory", with([](auto& b) { put_i32(b, 4, 9); }),
       {kbase::L1("<LIBS> FMINIT: Kopfsatz ungültig, rec |1"), "<LIBS> FMINIT"}},
      {"key beyond the file", with([](auto& b) { put_i32(b, 3 * 512 + 4, 90); }),
       {kbase::L1("<LIBS> FMINIT: Inhaltsverzeichnis ungültig bei Schlüssel |2"), "<LIBS> FMINIT"}},
      {"key on the header", with([](auto& b) { put_i32(b, 3 * 512, 1); }),
       {kbase::L1("<LIBS> FMINIT: Inhaltsverzeichnis ungültig bei Schlüssel |1"), "<LIBS> FMINIT"}},
      {"key in the directory", with([](auto& b) { put_i32(b, 3 * 512 + 4, 5); }),
       {kbase::L1("<LIBS> FMINIT: Inhaltsverzeichnis ungültig bei Schlüssel |2"), "<LIBS> FMINIT"}},
      {"negative record count", with([](auto& b) { put_i32(b, 3 * 512 + 4004, -2); }),
       {kbase::L1("<LIBS> FMINIT: Inhaltsverzeichnis ungültig bei Schlüssel |2"), "<LIBS> FMINIT"}},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left in the tables and messages, so that each case is judged
    // alone.
    reset();
    write_bytes(path("bad.sul"), c.file);
    ASSERT_EQ(FMOPEN(path("bad.sul"), 1, 17, 512, "OLD"), 0);
    EXPECT_EQ(FMINIT(0, 1), 1) << c.what;
    EXPECT_EQ(msgs(), c.expect) << c.what;
    std::vector<double> back(64);
    // After a failed load, gets and puts are refused on the handle, yet closing it succeeds and
    // must not touch the file.
    EXPECT_EQ(FMGETD(back.data(), 64, 1, 1), 1) << c.what;
    EXPECT_EQ(FMPUTD(a.data(), 64, 3, 1), 1) << c.what;
    EXPECT_EQ(FMCLOS(1), 0) << c.what;
    EXPECT_EQ(bytes(path("bad.sul")), c.file) << c.what;
  }
  // A 512-byte file opened with 1024-byte records does not load either.
  reset();
  // The header bytes read the same, but record 4 now starts at byte 3072 instead of 1536. The six
  // records the directory needs would end at 9, while the file's 7680 bytes make only seven and a
  // half.
  ASSERT_EQ(FMOPEN(path("good.sul"), 1, 17, 1024, "OLD"), 0);
  EXPECT_EQ(FMINIT(0, 1), 1);
  EXPECT_EQ(FMCLOS(1), 0);
  EXPECT_EQ(bytes(path("good.sul")), good);
}

TEST_F(RecordFile, AHandleWhoseUnitWasTakenOverWritesNothing) {
  create("first.sul");
  const auto a = ramp(64, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 64, 1, 1), 0);
  // Unit 17 is closed behind the library's back and given to another file.
  ASSERT_EQ(FMOPEN(path("second.sul"), 2, 17, 512, "UNKNOWN"), 0);
  ASSERT_EQ(FMINIT(1, 2), 0);
  // Taken after the second file has its header, as the reference for showing that handle 1 writes
  // nothing into it through the shared unit number.
  const auto second = bytes(path("second.sul"));
  msgs().clear();
  EXPECT_EQ(FMPUTD(a.data(), 64, 2, 1), 1);
  // Record 3 is where the second key of the first file would have gone; the write is refused
  // because unit 17 now belongs to another file.
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMW: Fehler beim Schreiben von rec |3", "<LIBS> FMPUTD"}));
  msgs().clear();
  // Closing would normally write header and directory. Here it must fail instead, or the first
  // file's directory would land in the second file.
  EXPECT_EQ(FMCLOS(1), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMCLOS: Fehler beim Lesen von rec=1"}));
  EXPECT_EQ(bytes(path("second.sul")), second);
  EXPECT_EQ(FMCLOS(2), 0);
}

TEST_F(RecordFile, OpenFailuresSpeakEachProgramsWords) {
  const std::string missing = path("fehlt.sul");
  // Trailing blanks are not part of the name: the message shows it without them.
  EXPECT_EQ(FMOPEN(missing + "   ", 1, 17, 512, "OLD"), 1);
  EXPECT_EQ(msgs(), (Lines{" Error opening file " + missing}));
  msgs().clear();
  // A record of 4 bytes could not hold the 8 bytes of the header. The length is refused even with
  // "UNKNOWN", which could otherwise create the file.
  EXPECT_EQ(FMOPEN(missing, 1, 17, 4, "UNKNOWN"), 1);
  EXPECT_EQ(msgs(), (Lines{kbase::L1("<LIBS> FMOPEN: unzulässige Satzlänge |4"), "<LIBS> FMOPEN"}));
  use_main_program();
  msgs().clear();
  EXPECT_EQ(FMOPEN(missing, 1, 180, 512, "OLD"), 1);
  EXPECT_EQ(msgs(), (Lines{"GKSTINFO:Error opening file " + missing}));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(RecordFile, HeaderWriteFailuresFollowEachProgramsTable) {
  // /dev/full reads zeros and refuses every write.
  ASSERT_EQ(FMOPEN("/dev/full", 1, 17, 512, "OLD"), 0);
  EXPECT_EQ(FMINIT(1, 1), 1);
  // Opening succeeds and the first write, the header of the new file, fails. The two programs
  // report this with different text: "rec |1" here, "rec=1" with a prefix below.
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMINIT: Fehler beim Schreiben von rec |1"}));
  use_main_program();
  msgs().clear();
  ASSERT_EQ(FMOPEN("/dev/full", 1, 17, 512, "OLD"), 0);
  EXPECT_EQ(FMINIT(1, 1), 1);
  EXPECT_EQ(msgs(), (Lines{"GKSERR:<LIBS> FMINIT: Fehler beim Schreiben von rec=1"}));
}

TEST_F(RecordFile, ScratchFilesLeaveNothingBehind) {
  // Directs temporary files into the test's own folder, so that the check further down can look
  // for leftovers there; the variable is needed for the open alone.
  setenv("TMPDIR", dir_.c_str(), 1);
  ASSERT_EQ(FMOPEN("ignored", 3, 33, 1024, "SCRATCH"), 0);
  unsetenv("TMPDIR");
  ASSERT_EQ(FMINIT(1, 3), 0);
  const auto a = ramp(500, 1.0);
  ASSERT_EQ(FMPUTD(a.data(), 500, 1, 3), 0);
  std::vector<double> back(500);
  ASSERT_EQ(FMGETD(back.data(), 500, 1, 3), 0);
  EXPECT_EQ(back, a);
  EXPECT_FALSE(std::filesystem::exists("ignored"));
  // Checked while the handle is still open and its data readable: the scratch file has no name in
  // the folder even during use, so a process that ends early leaves none.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  EXPECT_EQ(FMCLOS(3), 0);
}

TEST_F(RecordFile, TraceReportsTheTagsOfEveryRoutineCalled) {
  use_solver(true);
  create("trace.sul", 64);
  // Drops the trace lines from opening and initialising, so the list below starts with the first
  // put.
  msgs().clear();
  const auto a = ramp(12, 1.0);  // two records of 8 values
  std::vector<std::int32_t> ints(20, 4);  // 16 + 4 values
  ASSERT_EQ(FMPUTD(a.data(), 12, 1, 1), 0);
  ASSERT_EQ(FMPUTI(ints.data(), 20, 2, 1), 0);
  std::vector<std::int32_t> back(20);
  ASSERT_EQ(FMGETI(back.data(), 20, 2, 1), 0);
  // The 12 reals show one FMW per record, the 20 integers a single FMW although they fill two.
  // Order and blanks inside the tags count, so a changed call sequence fails here.
  EXPECT_EQ(msgs(), (Lines{"trace:<LIBS> FMPUTD", "trace:<LIBS> FMW", "trace:<LIBS> FMW",
                           "trace:<LIBS> FMPUTI", "trace:<LIBS> FMW",
                           "trace:<LIBS>  FMGETI", "trace:<LIBS> "}));
  msgs().clear();
  ASSERT_EQ(FMCLOS(1), 0);
  // FMPUTS appears because closing writes the directory.
  EXPECT_EQ(msgs(), (Lines{"trace:<LIBS> FMCLOS", "trace:<LIBS> FMPUTS"}));
  // The main program does not trace.
  use_main_program();
  msgs().clear();
  reopen("trace.sul", 64);
  EXPECT_TRUE(msgs().empty());
}

}  // namespace
