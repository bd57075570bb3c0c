// The helper threads: each start offers the work to every helper, a helper
// runs it at most once and never after the wait returned; a start before
// the last one was waited for runs nothing; what the helpers wrote is there
// once the wait returns.
#include "core/base/helfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Waits (at most a few seconds) until bedingung() holds.
template <class F>
bool helfer_bis(F bedingung) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

}  // namespace

TEST(HelferFaeden, EachHelperRunsTheWorkAtMostOncePerStart) {
  std::mutex m;
  std::multiset<std::thread::id> wer;
  std::atomic<int> laeufe{0};
  std::vector<long> summe(64, 0);
  const std::function<void()> arbeit = [&] {
    const int i = laeufe.fetch_add(1);
    // Plain stores that the waiting thread must see after the wait.
    for (long k = 0; k < 10000; ++k) summe[std::size_t(i)] += k;
    std::lock_guard<std::mutex> l(m);
    wer.insert(std::this_thread::get_id());
  };
  const std::size_t n = kbase::helfer_starten(arbeit);
  if (n == 0) GTEST_SKIP() << "no helper threads on this machine";
  kbase::helfer_warten();
  ASSERT_LE(n, summe.size());
  for (int runde = 1; runde <= 20; ++runde) {
    SCOPED_TRACE(runde);
    wer.clear();
    laeufe = 0;
    std::fill(summe.begin(), summe.end(), 0L);
    ASSERT_EQ(kbase::helfer_starten(arbeit), n);
    // Some helper takes the work up (the offer stands until the wait).
    ASSERT_TRUE(helfer_bis([&] { return laeufe.load() > 0; }));
    kbase::helfer_warten();
    const int liefen = laeufe.load();
    ASSERT_GE(liefen, 1);
    ASSERT_LE(liefen, int(n));
    {
      std::lock_guard<std::mutex> l(m);
      // Each helper at most once, none of them this thread.
      EXPECT_EQ(wer.size(), std::size_t(liefen));
      EXPECT_EQ(std::set<std::thread::id>(wer.begin(), wer.end()).size(), wer.size());
      EXPECT_EQ(wer.count(std::this_thread::get_id()), 0u);
    }
    for (int i = 0; i < liefen; ++i) EXPECT_EQ(summe[std::size_t(i)], 49995000L) << i;
    // After the wait no helper takes the work up any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(laeufe.load(), liefen);
  }
}

// A second start while the first is under way is refused and runs nothing;
// the first run ends as usual, and after its wait starting works again.
TEST(HelferFaeden, SecondStartBeforeTheWaitRunsNothing) {
  std::atomic<bool> los{false};
  std::atomic<int> erste{0}, zweite{0};
  const std::function<void()> langsam = [&] {
    ++erste;
    while (!los.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  };
  const std::function<void()> andere = [&] { ++zweite; };
  const std::size_t n = kbase::helfer_starten(langsam);
  if (n == 0) GTEST_SKIP() << "no helper threads on this machine";
  ASSERT_TRUE(helfer_bis([&] { return erste.load() > 0; }));
  EXPECT_EQ(kbase::helfer_starten(andere), 0u);
  los = true;
  kbase::helfer_warten();
  EXPECT_LE(erste.load(), int(n));
  EXPECT_EQ(zweite.load(), 0);
  // Also a start after the helpers finished but before the wait is refused.
  const int nach_erstem = erste.load();
  ASSERT_EQ(kbase::helfer_starten(andere), n);
  ASSERT_TRUE(helfer_bis([&] { return zweite.load() > 0; }));
  EXPECT_EQ(kbase::helfer_starten(langsam), 0u);
  kbase::helfer_warten();
  EXPECT_LE(zweite.load(), int(n));
  EXPECT_EQ(erste.load(), nach_erstem);
  // And a wait without a start returns at once; starting works again.
  kbase::helfer_warten();
  const int nach_zweitem = zweite.load();
  ASSERT_EQ(kbase::helfer_starten(andere), n);
  ASSERT_TRUE(helfer_bis([&] { return zweite.load() > nach_zweitem; }));
  kbase::helfer_warten();
  EXPECT_LE(zweite.load(), nach_zweitem + int(n));
}
