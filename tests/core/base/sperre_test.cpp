// The lock of a project file between two processes: the second is told who
// holds it and can read but not write the file; a lock left by a killed
// holder is taken over.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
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
#include "tests/acl.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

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

namespace {

using testhilfe::Konto;

// One backup of the project file, in one change as the program writes it.
int sicherung(const std::string& s64, const std::string& p64, std::int64_t wert) {
  if (kbase::journal_begin(s64, p64) != 0) return 1;
  std::vector<std::int64_t> w = {wert, wert, wert};
  if (DB_SCHREIBEN_I8(s64, "E1", 3, 3, 1, wert, w) != 0) {
    kbase::journal_abort();
    return 1;
  }
  return kbase::journal_commit();
}

// A child process as the account that takes the lock of the file and writes
// a backup of it (in one change, as the program does) and then waits to be
// killed; its process id, -1 when it could not.
pid_t halter_als(Konto k, const std::string& p64, const std::string& s64) {
  int p[2];
  if (::pipe(p) != 0) return -1;
  const pid_t kind = testhilfe::als_konto_starten(k, [&] {
    ::close(p[0]);
    std::string inhaber;
    const bool ok = kbase::sperre_nehmen(p64, inhaber) == kbase::sperre_art::gehalten && sicherung(s64, p64, 7) == 0;
    const char c = ok ? 'j' : 'n';
    (void)!::write(p[1], &c, 1);
    for (;;) ::pause();
  });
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

void toeten(pid_t kind) {
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
}

// What the colleague finds while another holds the project file: told who
// (by the process), and it is read-only for him; neither the file nor its
// backup changes.
void zweiter_abgewiesen(Konto b, const std::string& p64, const std::string& s64, pid_t a) {
  const bytes vorher = read_file(p64), s_vorher = read_file(s64);
  testhilfe::als_konto(b, [&] {
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber), kbase::sperre_art::fremd);
    EXPECT_NE(inhaber.find("(Prozess " + std::to_string(a) + ")"), std::string::npos) << inhaber;
    EXPECT_TRUE(kbase::nur_lesen_pfad(p64));
    std::vector<std::int64_t> w = {4, 5, 6};
    EXPECT_EQ(DB_SCHREIBEN_I8(p64, "B", 3, 3, 1, 0, w), 1);
    EXPECT_EQ(kbase::journal_begin(p64), 1);
    kbase::sperre_loesen();
  });
  EXPECT_EQ(read_file(p64), vorher);
  EXPECT_EQ(read_file(s64), s_vorher);
}

struct Teilung {
  const char* name;
  bool acl;  // shared through an ACL entry for the colleague, each account in a group of its own
};

// Prepares the folder and the project file of colleague A (0660, shared
// with B through the group or an ACL): false when that cannot be done here.
bool teilen(const std::filesystem::path& ordner, const std::string& p64, const Teilung& t) {
  namespace fs = std::filesystem;
  const Konto a = t.acl ? testhilfe::kEigenA : testhilfe::kKollegeA;
  fs::create_directory(ordner);
  if (::chown(ordner.c_str(), a.uid, a.gid) != 0) return false;
  if (t.acl) {
    if (::chmod(ordner.c_str(), 0755) != 0 ||
        testhilfe::setfacl({"-m", "u:" + std::to_string(testhilfe::kEigenB.uid) + ":rwx", ordner.string()}) != 0)
      return false;
  } else if (::chmod(ordner.c_str(), 02770) != 0) {
    return false;
  }
  testhilfe::als_konto(a, [&] {
    std::vector<std::int64_t> w = {1, 2, 3};
    ASSERT_EQ(DB_SCHREIBEN_I8(p64, "A", 3, 3, 1, 0, w), 0);
    ASSERT_EQ(::chmod(p64.c_str(), 0660), 0);
    if (t.acl) {
      ASSERT_EQ(testhilfe::setfacl({"-m", "u:" + std::to_string(testhilfe::kEigenB.uid) + ":rw-,g::---", p64}), 0);
    }
  });
  return !::testing::Test::HasFailure();
}

}  // namespace

// Two colleagues on one project file under the common umask 022, shared by
// their group (0660 in a group folder) or by an ACL entry: the lock and the
// backup colleague A makes have the project file's rights, so B is told A
// has it and is read-only; so he is where A's lock file is one he may only
// read (made by an older build under A's umask: 0640), tested by a read
// lock. Once A has gone (killed: his lock file stays), B takes the lock over
// and writes his backup into A's, and A, back, takes over B's lock left
// behind and writes his backup again.
TEST(SperreZweiKonten, TheColleagueIsToldAndReadOnlyWhoeverMadeTheLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
  namespace fs = std::filesystem;
  const fs::path dir = testhilfe::tmpdir("sperre_zwei");
  const bool mit_acl = testhilfe::acl_moeglich(dir);
  for (const Teilung& t : {Teilung{"gruppe", false}, Teilung{"acl", true}}) {
    if (t.acl && !mit_acl) continue;
    SCOPED_TRACE(t.name);
    const Konto a = t.acl ? testhilfe::kEigenA : testhilfe::kKollegeA;
    const Konto b = t.acl ? testhilfe::kEigenB : testhilfe::kKollegeB;
    const fs::path ordner = dir / t.name;
    const std::string p64 = (ordner / "HAUS.P64").string(), s64 = (ordner / "HAUS.S64").string();
    const std::string sperre = kbase::sperrdatei(p64);
    ASSERT_TRUE(teilen(ordner, p64, t));
    const testhilfe::Rechte soll = testhilfe::rechte_von(p64);

    const pid_t ha = halter_als(a, p64, s64);
    ASSERT_GT(ha, 0);
    EXPECT_EQ(testhilfe::rechte_von(sperre), soll);
    EXPECT_EQ(testhilfe::rechte_von(s64), soll);
    zweiter_abgewiesen(b, p64, s64, ha);
    // The lock file as an older build made it: the group (or the ACL's
    // mask) only reading.
    ASSERT_EQ(::chmod(sperre.c_str(), 0640), 0);
    zweiter_abgewiesen(b, p64, s64, ha);

    // A is gone, his lock file (0640) left: B takes the lock over and backs
    // up into A's backup; then A into B's.
    toeten(ha);
    ASSERT_TRUE(fs::exists(sperre));
    const pid_t hb = halter_als(b, p64, s64);
    ASSERT_GT(hb, 0);
    struct stat st {};
    ASSERT_EQ(::stat(sperre.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, b.uid);
    // B's lock: the project file's rights (through the ACL, A, its owner,
    // keeps his by an entry of his own).
    EXPECT_EQ(testhilfe::rechte_von(sperre).modus, soll.modus);
    EXPECT_EQ(testhilfe::rechte_von(sperre).acl.size(), soll.acl.size() + (t.acl ? 8 : 0));
    EXPECT_EQ(testhilfe::rechte_von(s64), soll);
    zweiter_abgewiesen(a, p64, s64, hb);
    toeten(hb);
    const pid_t ha2 = halter_als(a, p64, s64);
    EXPECT_GT(ha2, 0);
    if (ha2 > 0) toeten(ha2);
    EXPECT_EQ(testhilfe::rechte_von(s64), soll);
    EXPECT_FALSE(fs::exists(s64 + "-journal"));
  }
}

// The failure branches of a lock file the colleague may not write: one he
// may not even read is taken for held by its owner (a lock nobody can test
// is never ignored), also after A has gone; one left behind in a folder
// where he cannot remove it (sticky) leaves him without a lock, the file as
// it was.
TEST(SperreZweiKonten, ALockFileTheColleagueCannotTestOrRemove) {
  if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
  namespace fs = std::filesystem;
  const fs::path dir = testhilfe::tmpdir("sperre_zwei_fehler");
  const Konto a = testhilfe::kKollegeA, b = testhilfe::kKollegeB;
  const fs::path ordner = dir / "gruppe";
  const std::string p64 = (ordner / "HAUS.P64").string(), s64 = (ordner / "HAUS.S64").string();
  const std::string sperre = kbase::sperrdatei(p64);
  ASSERT_TRUE(teilen(ordner, p64, {"gruppe", false}));

  const pid_t ha = halter_als(a, p64, s64);
  ASSERT_GT(ha, 0);
  ASSERT_EQ(::chmod(sperre.c_str(), 0600), 0);
  const passwd* pw = ::getpwuid(a.uid);
  const std::string name = pw && pw->pw_name ? pw->pw_name : std::to_string(a.uid);
  const auto ungelesen = [&] {
    testhilfe::als_konto(b, [&] {
      std::string inhaber;
      EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber), kbase::sperre_art::fremd);
      EXPECT_EQ(inhaber, name);
      EXPECT_TRUE(kbase::nur_lesen_pfad(p64));
    });
  };
  ungelesen();
  toeten(ha);
  ungelesen();

  // Readable again, left by A in a sticky folder: B finds it free but cannot
  // remove it; no lock, nothing changed.
  ASSERT_EQ(::chmod(sperre.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(ordner.c_str(), 03770), 0);
  const bytes vorher = read_file(sperre);
  testhilfe::als_konto(b, [&] {
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber), kbase::sperre_art::ohne);
    EXPECT_FALSE(kbase::nur_lesen_pfad(p64));
  });
  EXPECT_EQ(read_file(sperre), vorher);
  struct stat st {};
  ASSERT_EQ(::stat(sperre.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, a.uid);
}
