/*
 * Exercises direct-access record files through DAOPEN, DAPUTR, DAGETR and DACLOS, checking return
 * codes, the bytes on disk and the reported messages. A logical record of n four-byte reals
 * occupies whole physical records of L bytes, and the expected offsets and message numbers follow
 * from that. The fixture starts each test with closed handles and solver reporting; after
 * use_main_program the same calls take eight-byte reals. Messages gather in one shared list, so it
 * is emptied between failures.
 */
#include "solver/libs/dafile.h"

#include "core/base/fixtext.h"
#include "tests/solver/libs/filetest_support.h"

using filetest::FileTest;
using filetest::use_main_program;
using filetest::use_solver;
using Lines = std::vector<std::string>;

namespace {

// Steps of 0.25 are exact in a float at the sizes used here, so equality can be tested without
// tolerance, and the elements of a record all differ, so a misplaced value shows.
std::vector<float> values(std::size_t n, float start) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = start + 0.25f * static_cast<float>(i);
  return v;
}

class DirectFile : public FileTest {};

TEST_F(DirectFile, DisplacementFileLayoutOfTheExample) {
  // neq = 2500 on 4096-byte records: three physical records per logical one.
  const std::size_t neq = 2500;
  ASSERT_EQ(DAOPEN(path("model.ver"), 1, 18, 4096, neq, 4, "UNKNOWN"), 0);
  const auto r1 = values(neq, 1.0f), r2 = values(neq, -300.0f);
  ASSERT_EQ(DAPUTR(r1.data(), 1, 1), 0);
  ASSERT_EQ(DAPUTR(r2.data(), 2, 1), 0);
  ASSERT_EQ(DACLOS(1), 0);

  // Starting from zeros also fixes the padding: the 572 unused places behind the 452 values of
  // each third record must be zero on disk.
  std::vector<unsigned char> expect(6 * 4096, 0);
  for (std::size_t i = 0; i < neq; ++i) {
    // 1024 values in each of the first two records, 452 in the third.
    put_f32(expect, (i / 1024) * 4096 + (i % 1024) * 4, r1[i]);
    // The second logical record starts at byte 3 * 4096 = 12288; its last value, i = 2499, lands
    // at 5 * 4096 + 451 * 4 = 22284.
    put_f32(expect, (3 + i / 1024) * 4096 + (i % 1024) * 4, r2[i]);
  }
  EXPECT_EQ(bytes(path("model.ver")), expect);

  ASSERT_EQ(DAOPEN(path("model.ver"), 1, 18, 4096, neq, 4, "OLD"), 0);
  std::vector<float> back(neq);
  ASSERT_EQ(DAGETR(back.data(), 2, 1), 0);
  EXPECT_EQ(back, r2);
  EXPECT_TRUE(msgs().empty());
}

TEST_F(DirectFile, LogicalRecordsStartOnTheirOwnPhysicalRecords) {
  struct Case {
    std::int64_t n;   // values per logical record
    std::int64_t L;   // physical record length
    std::size_t file; // bytes after writing records 1..3
  };
  const Case cases[] = {
      {5, 64, 3 * 64},    // B below L: record r is physical record r
      {16, 64, 3 * 64},   // B equal to L
      {32, 64, 6 * 64},   // B an exact multiple of L: the next starts right behind
      {17, 64, 6 * 64},   // one value spills into a second record
  };
  for (const auto& c : cases) {
    reset();
    const std::string p = path("case.ver");
    // All cases share one file name, so removing it keeps the size check from seeing bytes of the
    // case before.
    std::filesystem::remove(p);
    ASSERT_EQ(DAOPEN(p, 2, 19, c.L, c.n, 4, "UNKNOWN"), 0);
    std::vector<std::vector<float>> recs;
    for (int r = 1; r <= 3; ++r) {
      recs.push_back(values(static_cast<std::size_t>(c.n), 10.0f * static_cast<float>(r)));
      ASSERT_EQ(DAPUTR(recs.back().data(), r, 2), 0);
    }
    // Read while handle 2 is still open, so DAPUTR must already have brought its data to the file,
    // the padding of the last record included.
    const auto b = bytes(p);
    EXPECT_EQ(b.size(), c.file) << c.n;
    // Rounded up: n = 17 gives (68 + 63) / 64 = 2 physical records, n = 16 gives 127 / 64 = 1.
    const std::size_t per = static_cast<std::size_t>((4 * c.n + c.L - 1) / c.L);
    for (int r = 1; r <= 3; ++r) {
      std::vector<unsigned char> one(4);
      put_f32(one, 0, recs[static_cast<std::size_t>(r - 1)][0]);
      std::size_t off = (static_cast<std::size_t>(r - 1) * per) * static_cast<std::size_t>(c.L);
      EXPECT_TRUE(std::equal(one.begin(), one.end(), b.begin() + static_cast<std::ptrdiff_t>(off)))
          << c.n << " record " << r;
      std::vector<float> back(static_cast<std::size_t>(c.n));
      ASSERT_EQ(DAGETR(back.data(), r, 2), 0);
      EXPECT_EQ(back, recs[static_cast<std::size_t>(r - 1)]);
    }
    EXPECT_EQ(DACLOS(2), 0);
  }
}

TEST_F(DirectFile, ReadingBehindTheLastRecordFails) {
  ASSERT_EQ(DAOPEN(path("short.ver"), 1, 18, 64, 40, 4, "UNKNOWN"), 0);  // 3 per record
  const auto r1 = values(40, 1.0f);
  ASSERT_EQ(DAPUTR(r1.data(), 1, 1), 0);
  std::vector<float> back(40);
  // With three physical records each, logical record 2 begins at (2 - 1) * 3 + 1 = 4, and that
  // physical number appears in the message.
  EXPECT_EQ(DAGETR(back.data(), 2, 1), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMR: Fehler beim Lesen von rec|4", "<LIBS> DAGETR"}));
  msgs().clear();
  EXPECT_EQ(DAGETR(back.data(), 0, 1), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> FMR: Fehler beim Lesen von rec|0", "<LIBS> DAGETR"}));
  // One physical record per logical record: the value-by-value message.
  ASSERT_EQ(DAOPEN(path("small.ver"), 2, 19, 64, 3, 4, "UNKNOWN"), 0);
  ASSERT_EQ(DAPUTR(r1.data(), 1, 2), 0);
  msgs().clear();
  // Twelve bytes fit in one physical record, so logical and physical numbers agree, and no
  // separate tag line follows.
  EXPECT_EQ(DAGETR(back.data(), 2, 2), 1);
  EXPECT_EQ(msgs(), (Lines{"<LIBS> DAGETR: Fehler beim Lesen von rec|2"}));
}

TEST_F(DirectFile, TheMainProgramReadsTheSameNumbersAsEightByteReals) {
  const auto r = std::vector<float>{1.5f, -0.1f, 3.25e7f, 0.0f, -1e-20f};
  ASSERT_EQ(DAOPEN(path("haus.ver"), 1, 18, 4096, 5, 4, "UNKNOWN"), 0);
  ASSERT_EQ(DAPUTR(r.data(), 3, 1), 0);
  ASSERT_EQ(DACLOS(1), 0);
  use_main_program();
  ASSERT_EQ(DAOPEN(path("haus.ver"), 1, 180, 4096, 5, 4, "OLD"), 0);
  std::vector<double> back(5);
  ASSERT_EQ(DAGETR(back.data(), 3, 1), 0);
  // Compared with the widened float: -0.1f becomes about -0.1000000015, not the double -0.1.
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(back[i], static_cast<double>(r[i]));
  // Written from 8-byte reals, the file holds the 4-byte values.
  std::vector<double> w = {0.1, 2.0};
  ASSERT_EQ(DAOPEN(path("w.ver"), 2, 181, 8, 2, 4, "UNKNOWN"), 0);
  ASSERT_EQ(DAPUTR(w.data(), 1, 2), 0);
  std::vector<unsigned char> expect(8);
  put_f32(expect, 0, 0.1f);
  put_f32(expect, 4, 2.0f);
  EXPECT_EQ(bytes(path("w.ver")), expect);
  EXPECT_TRUE(msgs().empty());
}

TEST_F(DirectFile, BadOpensAndClosedHandlesAreRefused) {
  struct Case {
    std::int64_t h, L, n;
    std::string msg;
  };
  const Case cases[] = {
      {3, 4096, 10, kbase::L1("<LIBS> DAOPEN: unzulässige Dateinummer (1..2): |3")},
      {1, 4094, 10, kbase::L1("<LIBS> DAOPEN: unzulässige Satzlänge |4094")},
      {1, 0, 10, kbase::L1("<LIBS> DAOPEN: unzulässige Satzlänge |0")},
      {1, 4096, 0, kbase::L1("<LIBS> DAOPEN: unzulässige logische Satzlänge |0")},
  };
  for (const auto& c : cases) {
    msgs().clear();
    EXPECT_EQ(DAOPEN(path("x.ver"), c.h, 18, c.L, c.n, 4, "UNKNOWN"), 1);
    EXPECT_EQ(msgs(), (Lines{c.msg, "<LIBS> DAOPEN"})) << c.msg;
  }
  msgs().clear();
  // The trailing blanks must not reach the message, and this failure adds no DAOPEN tag line.
  EXPECT_EQ(DAOPEN(path("fehlt.ver") + "  ", 1, 18, 4096, 10, 4, "OLD"), 1);
  EXPECT_EQ(msgs(), (Lines{" Error opening file " + path("fehlt.ver")}));
  msgs().clear();
  const auto v = values(10, 1.0f);
  EXPECT_EQ(DAPUTR(v.data(), 1, 1), 1);
  EXPECT_EQ(msgs(), (Lines{kbase::L1("<LIBS> DAPUTR: Datei nicht geöffnet, Dateinummer |1"),
                           "<LIBS> DAPUTR"}));
  EXPECT_EQ(DACLOS(1), 0);  // nothing open: nothing to do
  use_main_program();
  msgs().clear();
  EXPECT_EQ(DAOPEN(path("fehlt.ver"), 1, 180, 4096, 10, 4, "OLD"), 1);
  EXPECT_EQ(msgs(), (Lines{"GKSTINFO:Error opening file " + path("fehlt.ver")}));
}

TEST_F(DirectFile, TraceTagsOfTheSolver) {
  // Switches tracing on after SetUp chose the solver without it; six values take 24 bytes, two
  // records of 16, and the write shows up as DAPUTR followed by FMW.
  use_solver(true);
  ASSERT_EQ(DAOPEN(path("t.ver"), 1, 18, 16, 6, 4, "UNKNOWN"), 0);
  const auto v = values(6, 1.0f);
  ASSERT_EQ(DAPUTR(v.data(), 1, 1), 0);
  ASSERT_EQ(DACLOS(1), 0);
  EXPECT_EQ(msgs(), (Lines{"trace:<LIBS> DAOPEN", "trace:<LIBS> DAPUTR", "trace:<LIBS> FMW"}));
}

}  // namespace
