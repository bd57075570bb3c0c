#include "core/base/speicher.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A table in static storage, as the fields are.
unsigned char tabelle[(std::size_t(3) << 20) + 8192];

// Resident pages of a range (page-aligned inside it).
std::size_t resident(const unsigned char* p, std::size_t n) {
  const std::size_t seite = std::size_t(::sysconf(_SC_PAGESIZE));
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t von = (a + seite - 1) / seite * seite, bis = (a + n) / seite * seite;
  std::vector<unsigned char> v((bis - von) / seite);
  if (::mincore(reinterpret_cast<void*>(von), bis - von, v.data()) != 0) return 0;
  return std::size_t(std::count_if(v.begin(), v.end(), [](unsigned char c) { return (c & 1) != 0; }));
}

TEST(Speicher, LargeRangesAreZeroAfterwardsWithTheirPagesGivenBack) {
  // Ranges of every size class, at odd starts: the whole range zero, the
  // bytes around it kept.
  for (const std::size_t n : {std::size_t(0), std::size_t(17), std::size_t(70000), (std::size_t(3) << 20) + 123}) {
    SCOPED_TRACE(n);
    std::fill(std::begin(tabelle), std::end(tabelle), 0xA5);
    kbase::speicher_nullen(tabelle + 3, n);
    EXPECT_EQ(tabelle[2], 0xA5);
    EXPECT_TRUE(std::all_of(tabelle + 3, tabelle + 3 + n, [](unsigned char c) { return c == 0; }));
    EXPECT_EQ(tabelle[3 + n], 0xA5);
  }
  // A cleared large range holds no pages until it is touched again.
  std::fill(std::begin(tabelle), std::end(tabelle), 0x5A);
  kbase::speicher_nullen(tabelle, sizeof tabelle);
  EXPECT_LE(resident(tabelle, sizeof tabelle), 2u);
  tabelle[100000] = 1;
  EXPECT_LE(resident(tabelle, sizeof tabelle), 3u);
}

}  // namespace
