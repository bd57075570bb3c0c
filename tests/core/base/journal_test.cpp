// Changes of a record file held until they are put in place whole under a
// rollback journal: a fault at each step of the commit and a process killed
// at each of its numbered points leave the old or the new contents, links
// stay links, and a leftover journal is rolled back when the file is opened.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <numeric>
#include <utility>

#include "core/base/journal.h"
#include "core/base/recfile_typed.h"
#include "recfile_testutil.h"

using namespace rftest;

namespace {

std::vector<std::string>* g_berichte = nullptr;

class Journal : public TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    g_berichte = &berichte;
    kbase::journal_report = [](std::string_view t) { g_berichte->emplace_back(t); };
    datei = path("BAU.P64");
    // Three entries; the directory lies behind them.
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(schreiben("E" + std::to_string(k), 300 * k, k), 0);
    alt = read_file(datei);
  }
  void TearDown() override {
    kbase::journal_halt_at(0, 0);
    kbase::journal_abort();
    kbase::journal_report = nullptr;
    g_berichte = nullptr;
    TempDir::TearDown();
  }
  int schreiben(const std::string& name, std::int64_t zeilen, std::int64_t wert) {
    std::vector<std::int64_t> a(static_cast<std::size_t>(zeilen));
    std::iota(a.begin(), a.end(), wert * 1000);
    return DB_SCHREIBEN_I8(datei, name, zeilen, zeilen, 1, wert, a);
  }
  // The change every case makes: one entry replaced in place, one grown
  // (its data go where the directory was), one new, one deleted.
  int aendern() {
    if (kbase::journal_begin(datei) != 0) return 1;
    if (schreiben("E1", 300, 7) != 0 || schreiben("E2", 2000, 8) != 0 || schreiben("E4", 50, 9) != 0 ||
        schreiben("E3", 0, 0) != 0) {
      kbase::journal_abort();
      return 1;
    }
    return kbase::journal_commit();
  }
  bytes neu_erwartet() {
    const bytes vorher = read_file(datei);
    EXPECT_EQ(aendern(), 0);
    const bytes n = read_file(datei);
    write_file(datei, vorher);
    return n;
  }
  bool journal_da() const { return std::filesystem::exists(datei + "-journal"); }
  std::string datei;
  bytes alt;
  std::vector<std::string> berichte;
};

TEST_F(Journal, HeldChangeIsSeenByReadsAndReachesTheDiskOnlyAtTheCommit) {
  ASSERT_EQ(kbase::journal_begin(datei), 0);
  ASSERT_EQ(schreiben("E2", 2000, 8), 0);
  EXPECT_EQ(read_file(datei), alt);  // nothing on disk yet
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(datei, "E2", typ, z, s, x), 0);
  EXPECT_EQ(z, 2000);
  std::vector<std::int64_t> a(2000);
  ASSERT_EQ(DB_LESEN_I8(datei, "E2", 2000, z, s, x, a), 0);
  EXPECT_EQ(a[1999], 8000 + 1999);
  // A second change cannot start inside the first.
  EXPECT_EQ(kbase::journal_begin(datei), 1);
  kbase::journal_abort();
  EXPECT_EQ(read_file(datei), alt);
  // The same change committed: the file is what plain writes give.
  std::string roh = path("ROH.P64");
  write_file(roh, alt);
  std::swap(datei, roh);
  ASSERT_EQ(aendern(), 0);
  std::swap(datei, roh);
  const bytes ueber_journal = read_file(roh);
  ASSERT_EQ(schreiben("E1", 300, 7), 0);
  ASSERT_EQ(schreiben("E2", 2000, 8), 0);
  ASSERT_EQ(schreiben("E4", 50, 9), 0);
  ASSERT_EQ(schreiben("E3", 0, 0), 0);
  EXPECT_EQ(ueber_journal, read_file(datei));
  EXPECT_FALSE(std::filesystem::exists(roh + "-journal"));
}

TEST_F(Journal, FaultAtEachStepOfTheCommitLeavesTheOldContents) {
  const bytes neu = neu_erwartet();
  ASSERT_NE(neu, alt);
  for (int punkt = 1; punkt <= 8; ++punkt) {
    write_file(datei, alt);
    kbase::journal_halt_at(punkt, 1);
    const int r = aendern();
    kbase::journal_halt_at(0, 0);
    // Point 8 lies behind the commit point.
    EXPECT_EQ(r, punkt == 8 ? 0 : 1) << punkt;
    EXPECT_EQ(read_file(datei), punkt == 8 ? neu : alt) << punkt;
    EXPECT_FALSE(journal_da()) << punkt;
  }
  // A write fault while the change is held in memory.
  for (std::int64_t nach : {0, 700, 5000, 16000}) {
    write_file(datei, alt);
    kbase::unit_inject_write_fault(nach);
    EXPECT_EQ(aendern(), 1) << nach;
    kbase::unit_inject_write_fault(-1);
    EXPECT_EQ(read_file(datei), alt) << nach;
  }
}

TEST_F(Journal, ProcessKilledAtEachPointLeavesTheOldOrTheNewContents) {
  const bytes neu = neu_erwartet();
  for (int punkt = 1; punkt <= 8; ++punkt) {
    write_file(datei, alt);
    kbase::unit_close_all();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      kbase::journal_halt_at(punkt, 2);
      aendern();
      ::_exit(3);  // not reached: every point stops the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << punkt;
    // Points 4 to 7 left a changed file with its journal beside it.
    if (punkt >= 4 && punkt <= 7) {
      EXPECT_TRUE(journal_da()) << punkt;
      EXPECT_NE(read_file(datei), alt) << punkt;
    }
    berichte.clear();
    // Opening the file rolls a complete journal back, removes a cut one.
    std::int64_t typ = 0, z = 0, s = 0, x = 0;
    ASSERT_EQ(DB_EINTRAG_INFO(datei, "E1", typ, z, s, x), 0) << punkt;
    EXPECT_EQ(read_file(datei), punkt == 8 ? neu : alt) << punkt;
    EXPECT_FALSE(journal_da()) << punkt;
    // From point 2 the journal is whole (a killed process loses nothing it
    // wrote; only a crash of the machine can cut an unsynced journal).
    if (punkt >= 2 && punkt <= 7) {
      ASSERT_EQ(berichte.size(), 1U) << punkt;
      EXPECT_NE(berichte[0].find(kbase::L1("Abgebrochenes Schreiben zurückgenommen")), std::string::npos);
    } else if (punkt == 1) {
      ASSERT_EQ(berichte.size(), 1U) << punkt;
      EXPECT_NE(berichte[0].find(kbase::L1("Unvollständiges Journal entfernt")), std::string::npos);
    } else {
      EXPECT_TRUE(berichte.empty());
    }
  }
}

TEST_F(Journal, SymbolicAndHardLinksStayAndTheTargetIsChanged) {
  const bytes neu = neu_erwartet();
  // A link in another folder to the project file.
  std::filesystem::create_directory(path("links"));
  std::string link = path("links/BAU.P64");
  std::filesystem::create_symlink(datei, link);
  const std::string hart = path("HART.P64");
  ASSERT_EQ(::link(datei.c_str(), hart.c_str()), 0);
  std::swap(datei, link);
  ASSERT_EQ(aendern(), 0);
  std::swap(datei, link);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(datei), neu);
  EXPECT_EQ(read_file(hart), neu);  // the same inode
  struct stat st {};
  ASSERT_EQ(::stat(datei.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2U);
  EXPECT_FALSE(std::filesystem::exists(link + "-journal"));
  // A journal left beside the target is found through the link.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    write_file(datei, alt);
    datei = link;
    kbase::journal_halt_at(6, 2);
    aendern();
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(journal_da());
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(link, "E1", typ, z, s, x), 0);
  EXPECT_EQ(read_file(datei), alt);
  EXPECT_FALSE(journal_da());
}

// A file of two names in one folder: a save cut off through either name
// left its journal beside that name, and the opening by the other name rolls
// it back. Two journals, the first left through ZWEIT and the second by a
// save through BAU over what the first left (made while ZWEIT was gone):
// the newer is rolled back first, and the file holds its state before both.
TEST_F(Journal, ASaveCutOffThroughEitherNameIsRolledBackByTheOther) {
  const std::string bau = datei, zweit = path("ZWEIT.P64");
  ASSERT_EQ(::link(bau.c_str(), zweit.c_str()), 0);
  // The change cut off at the point, made through the name.
  const auto abbrechen = [&](const std::string& name, int punkt, const std::function<int()>& aenderung) {
    kbase::unit_close_all();
    const pid_t kind = ::fork();
    if (kind == 0) {
      datei = name;
      kbase::journal_halt_at(punkt, 2);
      aenderung();
      ::_exit(3);
    }
    int status = 0;
    return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFSIGNALED(status);
  };
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  for (const auto& [durch, oeffnen] : {std::pair{zweit, bau}, std::pair{bau, zweit}}) {
    SCOPED_TRACE(durch);
    ASSERT_TRUE(abbrechen(durch, 5, [&] { return aendern(); }));
    ASSERT_TRUE(std::filesystem::exists(durch + "-journal"));
    ASSERT_NE(read_file(bau), alt);
    berichte.clear();
    ASSERT_EQ(DB_EINTRAG_INFO(oeffnen, "E1", typ, z, s, x), 0);
    EXPECT_EQ(read_file(bau), alt);
    EXPECT_FALSE(std::filesystem::exists(durch + "-journal"));
    EXPECT_EQ(berichte.size(), 1U);
  }
  ASSERT_TRUE(abbrechen(zweit, 4, [&] { return aendern(); }));
  std::filesystem::remove(zweit);
  ASSERT_TRUE(abbrechen(bau, 5, [&] {
    if (kbase::journal_begin(datei) != 0) return 1;
    if (schreiben("E1", 300, 5) != 0 || schreiben("E3", 700, 6) != 0) {
      kbase::journal_abort();
      return 1;
    }
    return kbase::journal_commit();
  }));
  ASSERT_TRUE(std::filesystem::exists(bau + "-journal"));
  ASSERT_EQ(::link(bau.c_str(), zweit.c_str()), 0);
  // The first journal older by a second, whatever the clock's steps.
  const auto zeit = std::filesystem::last_write_time(bau + "-journal");
  std::filesystem::last_write_time(zweit + "-journal", zeit - std::chrono::seconds(1));
  berichte.clear();
  ASSERT_EQ(DB_EINTRAG_INFO(zweit, "E1", typ, z, s, x), 0);
  EXPECT_EQ(read_file(bau), alt);
  EXPECT_FALSE(std::filesystem::exists(bau + "-journal"));
  EXPECT_FALSE(std::filesystem::exists(zweit + "-journal"));
  EXPECT_EQ(berichte.size(), 2U);
}

TEST_F(Journal, DamagedOrForeignJournalNeverChangesTheFile) {
  // A journal whose check sum does not hold was cut short before the file
  // was touched: removed, the file left alone.
  write_file(datei + "-journal", to_bytes("KALMOJNL und dann nichts mehr"));
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  ASSERT_EQ(DB_EINTRAG_INFO(datei, "E2", typ, z, s, x), 0);
  EXPECT_EQ(z, 600);
  EXPECT_EQ(read_file(datei), alt);
  EXPECT_FALSE(journal_da());
  // A journal that cannot be rolled back (the file is read-only) keeps the
  // file from being read at all.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    kbase::journal_halt_at(5, 2);
    aendern();
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(journal_da());
  if (::geteuid() != 0) {
    ::chmod(datei.c_str(), 0444);
    EXPECT_NE(DB_EINTRAG_INFO(datei, "E2", typ, z, s, x), 0);
    EXPECT_TRUE(journal_da());
    ::chmod(datei.c_str(), 0644);
  }
  ASSERT_EQ(DB_EINTRAG_INFO(datei, "E2", typ, z, s, x), 0);
  EXPECT_EQ(read_file(datei), alt);
}

}  // namespace
