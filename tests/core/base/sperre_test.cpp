// The lock of a project file between two processes: the second is told who
// holds it and can read but not write the file; a lock left by a killed
// holder is taken over.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "core/base/journal.h"
#include "core/base/recfile_typed.h"
#include "core/base/sperre.h"
#include "recfile_testutil.h"

using namespace rftest;

namespace {

class Sperre : public TempDir {
 protected:
  void TearDown() override {
    kbase::sperre_loesen();
    TempDir::TearDown();
  }
};

// A child process that takes a lock (nehmen true when it holds it), says
// so through the pipe and waits to be killed.
pid_t halter(const std::function<bool()>& nehmen) {
  int p[2];
  if (::pipe(p) != 0) return -1;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(p[0]);
    const char c = nehmen() ? 'j' : 'n';
    (void)!::write(p[1], &c, 1);
    for (;;) ::pause();
  }
  ::close(p[1]);
  char c = 0;
  const bool ok = ::read(p[0], &c, 1) == 1 && c == 'j';
  ::close(p[0]);
  if (!ok && kind > 0) {
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    return -1;
  }
  return kind;
}

// A child process that holds the lock of the file.
pid_t halter(const std::string& datei) {
  return halter([&] {
    std::string inhaber;
    return kbase::sperre_nehmen(datei, inhaber) == kbase::sperre_art::gehalten;
  });
}

TEST_F(Sperre, ASecondProcessReadsButCannotWriteUntilTheHolderIsGone) {
  const std::string datei = path("BAU.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  const bytes vorher = read_file(datei);

  const pid_t kind = halter(datei);
  ASSERT_GT(kind, 0);
  std::string inhaber;
  EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::fremd);
  EXPECT_NE(inhaber.find("(Prozess " + std::to_string(kind) + ")"), std::string::npos) << inhaber;
  EXPECT_TRUE(kbase::nur_lesen_pfad(datei));
  // Read, yes; every kind of write, no; the file stays as it was.
  std::vector<std::int64_t> r(3, 0);
  std::int64_t zeilen = 0, spalten = 0, extra = 0;
  EXPECT_EQ(DB_LESEN_I8(datei, "A", 3, zeilen, spalten, extra, r), 0);
  EXPECT_EQ(r, w);
  EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 1);
  EXPECT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 0, 1, 0, w), 1);
  EXPECT_EQ(kbase::journal_begin(datei), 1);
  EXPECT_EQ(read_file(datei), vorher);

  // The holder is killed: its lock file stays behind, but its lock is gone.
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  ASSERT_TRUE(std::filesystem::exists(kbase::sperrdatei(datei)));
  EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
  EXPECT_FALSE(kbase::nur_lesen_pfad(datei));
  EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 0);
  // Taken again by the holder: nothing changes; released: the file is gone.
  EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
  kbase::sperre_loesen();
  EXPECT_FALSE(std::filesystem::exists(kbase::sperrdatei(datei)));
}

// True when some open file holds the lock of the file (tried from a file
// description of its own, as another process would).
bool gesperrt(const std::string& datei) {
  const int fd = ::open(kbase::sperrdatei(datei).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool belegt = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return belegt;
}

// A file held before (its backup still holding a copy of this run's work)
// is changed under its lock, taken for the change alone: not while another
// process holds it; the lock this process keeps on its open file stays.
TEST_F(Sperre, ABriefLockOfAnotherFileLeavesTheOneKeptAndWaitsForNoOne) {
  const std::string offen = path("NEU.P64"), alt = path("BAU.P64");
  const pid_t kind = halter(alt);
  ASSERT_GT(kind, 0);
  std::string inhaber;
  ASSERT_EQ(kbase::sperre_nehmen(offen, inhaber), kbase::sperre_art::gehalten);
  bool gelaufen = false;
  EXPECT_FALSE(kbase::unter_sperre(alt, [&] { gelaufen = true; }));
  EXPECT_FALSE(gelaufen);
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  // Left behind by the killed holder, the lock is taken over, held while the
  // work runs, and given back.
  EXPECT_TRUE(kbase::unter_sperre(alt, [&] { gelaufen = gesperrt(alt); }));
  EXPECT_TRUE(gelaufen);
  EXPECT_FALSE(std::filesystem::exists(kbase::sperrdatei(alt)));
  EXPECT_TRUE(gesperrt(offen));
  // The open file's own lock: the work runs under it, and it stays.
  gelaufen = false;
  EXPECT_TRUE(kbase::unter_sperre(offen, [&] { gelaufen = true; }));
  EXPECT_TRUE(gelaufen);
  EXPECT_TRUE(gesperrt(offen));
}

// A recording's lock is the file's, by whatever name the file is reached:
// two programs recording into one file, one of them through a symbolic
// link or a chain of two, exclude each other either way round; the lock
// left by a killed holder is taken over.
TEST_F(Sperre, ARecordingsLockIsTheFilesThroughItsLinks) {
  const std::string datei = path("MEIN.BEF"), link = path("LINK.BEF"), kette = path("KETTE.BEF");
  write_file(datei, to_bytes("1\r\n"));
  std::filesystem::create_symlink("MEIN.BEF", link);
  std::filesystem::create_symlink("LINK.BEF", kette);
  const std::pair<std::string, std::string> faelle[] = {{link, datei}, {datei, link}, {kette, datei}, {link, kette}};
  for (const auto& [dort, hier] : faelle) {
    SCOPED_TRACE(dort + " / " + hier);
    const pid_t kind = halter([&] {
      static kbase::Dateisperre s;
      std::string inhaber;
      return s.nehmen(dort, inhaber) == kbase::sperre_art::gehalten;
    });
    ASSERT_GT(kind, 0);
    kbase::Dateisperre s;
    std::string inhaber;
    EXPECT_EQ(s.nehmen(hier, inhaber), kbase::sperre_art::fremd);
    EXPECT_NE(inhaber.find("(Prozess " + std::to_string(kind) + ")"), std::string::npos) << inhaber;
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    EXPECT_EQ(s.nehmen(hier, inhaber), kbase::sperre_art::gehalten);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(kette));
}

}  // namespace
