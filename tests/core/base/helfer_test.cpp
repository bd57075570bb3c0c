// The helper threads: each start runs the work once on every helper, a
// start before the last one was waited for runs nothing, and what the
// helpers wrote is there once the wait returns.
#include "core/base/helfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(HelferFaeden, EachHelperRunsTheWorkOncePerStart) {
  std::mutex m;
  std::multiset<std::thread::id> wer;
  std::atomic<int> laeufe{0};
  std::vector<long> summe(16, 0);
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
  for (int runde = 2; runde <= 20; ++runde) {
    SCOPED_TRACE(runde);
    wer.clear();
    laeufe = 0;
    std::fill(summe.begin(), summe.end(), 0L);
    ASSERT_EQ(kbase::helfer_starten(arbeit), n);
    kbase::helfer_warten();
    ASSERT_EQ(laeufe.load(), int(n));
    // Every helper once: as many threads as helpers, none of them this one.
    EXPECT_EQ(wer.size(), n);
    EXPECT_EQ(std::set<std::thread::id>(wer.begin(), wer.end()).size(), n);
    EXPECT_EQ(wer.count(std::this_thread::get_id()), 0u);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(summe[i], 49995000L) << i;
  }
}

// A second start while the first is under way is refused and runs nothing;
// the first run ends as usual, and after its wait starting works again.
TEST(HelferFaeden, SecondStartBeforeTheWaitRunsNothing) {
  std::atomic<bool> los{false};
  std::atomic<int> erste{0}, zweite{0};
  const std::function<void()> langsam = [&] {
    while (!los.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    ++erste;
  };
  const std::function<void()> andere = [&] { ++zweite; };
  const std::size_t n = kbase::helfer_starten(langsam);
  if (n == 0) GTEST_SKIP() << "no helper threads on this machine";
  EXPECT_EQ(kbase::helfer_starten(andere), 0u);
  los = true;
  kbase::helfer_warten();
  EXPECT_EQ(erste.load(), int(n));
  EXPECT_EQ(zweite.load(), 0);
  // Also a start after the helpers finished but before the wait is refused.
  ASSERT_EQ(kbase::helfer_starten(andere), n);
  while (zweite.load() < int(n)) std::this_thread::yield();
  EXPECT_EQ(kbase::helfer_starten(langsam), 0u);
  kbase::helfer_warten();
  EXPECT_EQ(zweite.load(), int(n));
  EXPECT_EQ(erste.load(), int(n));
  // And a wait without a start returns at once.
  kbase::helfer_warten();
  ASSERT_EQ(kbase::helfer_starten(andere), n);
  kbase::helfer_warten();
  EXPECT_EQ(zweite.load(), 2 * int(n));
}
