// Element result records (.mom): gathered in runs and written a run at a
// time; the file must hold the same bytes as one write per record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../solver_test_util.h"
#include "solver/libs/units.h"
#include "solver/root/blocks.h"
#include "solver/root/results.h"

namespace {

using detail::sulmio::Access;
using detail::sulmio::Form;

struct MomRecords : ::testing::Test, soltest::ProtocolFixture {
  // Record r of a pass: n values that tell the record and the value apart.
  static std::vector<float> values(int r, int n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(r) + 0.125f * static_cast<float>(i);
    return v;
  }
  void open(int unit, const std::string& name, int reclen) {
    ASSERT_EQ(detail::sulmio::open_unit(unit, dir_.file(name), Form::unformatted, Access::direct, reclen, "replace"),
              0);
  }
  std::string text() {
    std::string s;
    for (const auto& l : protocol()) s += l + "\n";
    return s;
  }
};

// Many passes with every kind of break of a run (full run, a gap in the
// record numbers, another unit, another record length, values of different
// counts): the buffered file equals the file written one record at a time.
TEST_F(MomRecords, RunsGiveTheBytesOfSingleWrites) {
  struct Rec {
    int unit, reclen, n;
    std::int64_t counter;  // record number before the record (moved on by 1)
  };
  std::vector<Rec> recs;
  std::int64_t c = 0;
  for (int i = 0; i < 3000; ++i) recs.push_back({41, 28, 6 + i % 2, c++});  // beyond one run of 64 KB
  c += 17;                                                                     // a gap (a restarted counter)
  for (int i = 0; i < 10; ++i) recs.push_back({41, 28, 7, c++});
  for (int i = 0; i < 5; ++i) recs.push_back({42, 36, 9, i});  // another unit
  for (int i = 0; i < 5; ++i) recs.push_back({41, 28, 3, c++});
  open(41, "buffered.mom", 28);
  open(42, "buffered2.mom", 36);
  open(43, "single.mom", 28);
  open(44, "single2.mom", 36);
  const int saved = tapes.lmom;
  for (const Rec& r : recs) {
    tapes.lmom = r.unit;
    strrec.counter = r.counter;
    const std::vector<float> v = values(static_cast<int>(r.counter), r.n);
    ASSERT_EQ(detail::mom_record(v.data(), r.n), 0);
    ASSERT_EQ(strrec.counter, r.counter + 1);
    std::vector<unsigned char> one(static_cast<std::size_t>(r.reclen), 0);
    for (int i = 0; i < r.n; ++i) {
      std::uint32_t u = 0;
      std::memcpy(&u, &v[static_cast<std::size_t>(i)], 4);
      for (int b = 0; b < 4; ++b) one[4 * static_cast<std::size_t>(i) + b] = static_cast<unsigned char>(u >> (8 * b));
    }
    ASSERT_EQ(detail::sulmio::write_direct(r.unit + 2, r.counter + 1, one.data(), one.size()), 0);
  }
  ASSERT_EQ(detail::flush_mom_records(), 0);
  tapes.lmom = saved;
  detail::sulmio::close_all_units();
  const std::string a = soltest::read_file(dir_.file("buffered.mom"));
  EXPECT_EQ(a.size(), (3000u + 17 + 15) * 28);
  EXPECT_TRUE(a == soltest::read_file(dir_.file("single.mom")));
  EXPECT_TRUE(soltest::read_file(dir_.file("buffered2.mom")) == soltest::read_file(dir_.file("single2.mom")));
}

// A stress pass writes its records at its end, none before; a failed pass
// writes none (nor does the next one get them); a record longer than the
// unit's fails with the message and the record number.
TEST_F(MomRecords, PassWritesAtItsEndAndDropsAfterAFailure) {
  open(41, "w.mom", 12);
  const int saved = tapes.lmom;
  tapes.lmom = 41;
  strrec.counter = 0;
  const float v[3] = {1, 2, 3};
  auto size = [&] { return soltest::read_file(dir_.file("w.mom")).size(); };
  EXPECT_EQ(detail::mom_pass([&] {
              for (int i = 0; i < 4; ++i)
                if (detail::mom_record(v, 3) != 0) return 1;
              EXPECT_EQ(size(), 0u);
              return 0;
            }),
            0);
  EXPECT_EQ(size(), 4u * 12);
  EXPECT_EQ(detail::mom_pass([&] {
              detail::mom_record(v, 3);
              return 1;
            }),
            1);
  EXPECT_EQ(detail::mom_pass([] { return 0; }), 0);
  EXPECT_EQ(size(), 4u * 12);
  EXPECT_EQ(detail::mom_pass([&] { return detail::mom_record(v, 4); }), 1);
  EXPECT_NE(text().find("Fehler beim Schreiben der Elementergebnisse, Satz 6"), std::string::npos);
  tapes.lmom = saved;
}

}  // namespace
