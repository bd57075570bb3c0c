#include "core/base/speicher.h"

#include <gtest/gtest.h>
#include <fcntl.h>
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

// Pages of memory of their own (written, or copied at a write) among the
// whole pages of a range: present and not a page of a file
// (/proc/self/pagemap, bits 63 and 61).
std::size_t eigene_seiten(const char* p, std::size_t n) {
  const std::size_t seite = std::size_t(::sysconf(_SC_PAGESIZE));
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t von = (a + seite - 1) / seite, bis = (a + n) / seite;
  const int f = ::open("/proc/self/pagemap", O_RDONLY);
  if (f < 0) return std::size_t(-1);
  std::size_t eigen = 0;
  for (std::uintptr_t s = von; s < bis; ++s) {
    std::uint64_t e = 0;
    if (::pread(f, &e, sizeof e, off_t(s * sizeof e)) != ssize_t(sizeof e)) {
      eigen = std::size_t(-1);
      break;
    }
    eigen += (e >> 63 & 1) && !(e >> 61 & 1) ? 1 : 0;
  }
  ::close(f);
  return eigen;
}

TEST(Speicher, LargeRangesAreZeroAfterwardsKeepingOnlyThePagesTheyHeld) {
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
  // Pages in memory stay there, cleared; pages never touched are not
  // brought in by the clear.
  kbase::speicher_nullen(tabelle, sizeof tabelle);
  const std::size_t ganz = resident(tabelle, sizeof tabelle);
  std::fill(std::begin(tabelle), std::end(tabelle), 0x5A);
  kbase::speicher_nullen(tabelle, sizeof tabelle);
  EXPECT_TRUE(std::all_of(std::begin(tabelle), std::end(tabelle), [](unsigned char c) { return c == 0; }));
  EXPECT_EQ(resident(tabelle, sizeof tabelle), ganz);
  static unsigned char frisch[std::size_t(4) << 20];
  frisch[0] = 7;
  frisch[sizeof frisch - 1] = 9;
  kbase::speicher_nullen(frisch, sizeof frisch);
  EXPECT_EQ(frisch[0], 0);
  EXPECT_EQ(frisch[sizeof frisch - 1], 0);
  EXPECT_LE(resident(frisch, sizeof frisch), 3u);
}

// A text table in static storage, as the text field and the menu table are.
char texte[(std::size_t(2) << 20) + 5000];

TEST(Speicher, BlankedRangesReadAsBlanksWithoutBeingWritten) {
  // Every size class at odd starts: the whole range blank, the bytes around
  // it kept; blanking again after writes makes it blank again.
  for (const std::size_t n : {std::size_t(0), std::size_t(9), std::size_t(70001), sizeof texte - 11}) {
    SCOPED_TRACE(n);
    std::fill(std::begin(texte), std::end(texte), 'x');
    kbase::speicher_leeren(texte + 5, n);
    EXPECT_EQ(texte[4], 'x');
    EXPECT_TRUE(std::all_of(texte + 5, texte + 5 + n, [](char c) { return c == ' '; }));
    EXPECT_EQ(texte[5 + n], 'x');
    // A write lands in its page only; the page's other bytes and the other
    // pages stay blank.
    if (n > 100000) {
      texte[5 + 100000] = 'a';
      EXPECT_EQ(texte[5 + 100000], 'a');
      EXPECT_EQ(texte[5 + 99999], ' ');
      EXPECT_EQ(texte[5 + 100001], ' ');
      EXPECT_EQ(texte[5 + n - 1], ' ');
      kbase::speicher_leeren(texte + 5, n);
      EXPECT_EQ(texte[5 + 100000], ' ');
    }
  }
  // A blanked range that is only read holds no memory of its own: its pages
  // show the one stored run of blanks; a write gives one page its own.
  kbase::speicher_leeren(texte, sizeof texte);
  std::size_t leer = 0;
  for (std::size_t i = 0; i < sizeof texte; i += 512) leer += texte[i] == ' ' ? 1 : 0;
  EXPECT_EQ(leer, (sizeof texte + 511) / 512);
  EXPECT_EQ(eigene_seiten(texte, sizeof texte), 0u);
  texte[300000] = 'b';
  EXPECT_EQ(eigene_seiten(texte, sizeof texte), 1u);
}

}  // namespace
