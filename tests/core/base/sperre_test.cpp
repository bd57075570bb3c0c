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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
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

// A child process that takes a lock (nehmen true when it holds it), as the
// account where one is given, says so through the pipe and waits to be
// killed; its process id, -1 when it could not.
pid_t halter(const std::function<bool()>& nehmen, const testhilfe::Konto* konto = nullptr) {
  int p[2];
  if (::pipe(p) != 0) return -1;
  const auto teil = [&] {
    ::close(p[0]);
    const char c = nehmen() ? 'j' : 'n';
    (void)!::write(p[1], &c, 1);
    for (;;) ::pause();
  };
  pid_t kind = -1;
  if (konto) {
    kind = testhilfe::als_konto_starten(*konto, teil);
  } else if ((kind = ::fork()) == 0) {
    teil();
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
  return halter(
      [&] {
        std::string inhaber;
        return kbase::sperre_nehmen(p64, inhaber) == kbase::sperre_art::gehalten && sicherung(s64, p64, 7) == 0;
      },
      &k);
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
// where he cannot remove it (sticky) leaves him without a lock: the project
// file is only read, with the reason, and the lock file stays as it was.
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
  // remove it; no lock, read-only, nothing changed.
  ASSERT_EQ(::chmod(sperre.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(ordner.c_str(), 03770), 0);
  const bytes vorher = read_file(sperre), p_vorher = read_file(p64);
  testhilfe::als_konto(b, [&] {
    std::string inhaber;
    int grund = 0;
    EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber, &grund), kbase::sperre_art::ohne);
    EXPECT_EQ(grund, EPERM);
    EXPECT_TRUE(kbase::nur_lesen_pfad(p64));
    std::vector<std::int64_t> w = {4, 5, 6};
    EXPECT_EQ(DB_SCHREIBEN_I8(p64, "B", 3, 3, 1, 0, w), 1);
  });
  EXPECT_EQ(read_file(sperre), vorher);
  EXPECT_EQ(read_file(p64), p_vorher);
  struct stat st {};
  ASSERT_EQ(::stat(sperre.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, a.uid);

  // A's note of another machine there, which B agrees to take over: it
  // cannot be removed, so the file stays read-only with the reason and the
  // note as it was.
  const std::string dort = "anna auf anderer-rechner (Prozess 4242)\n";
  write_file(sperre, to_bytes(dort));
  testhilfe::als_konto(b, [&] {
    std::string inhaber;
    int grund = 0;
    kbase::verwaiste_sperre v;
    EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber, &grund, &v), kbase::sperre_art::fremd);
    EXPECT_EQ(v.sperrdatei, sperre);
    EXPECT_EQ(kbase::sperre_uebernehmen(p64, v, inhaber, &grund), kbase::sperre_art::ohne);
    EXPECT_EQ(grund, EPERM);
    EXPECT_TRUE(kbase::nur_lesen_pfad(p64));
  });
  EXPECT_EQ(read_file(sperre), to_bytes(dort));
}

namespace {

// What a colleague, an ordinary user, finds where the system's locks fail
// (a share without its lock service) and the note of the project file
// names a process of another user that runs, which he may see but not
// signal (kill fails with EPERM, not ESRCH): held by it, read-only, not
// offered to be taken over; the file and its lock file untouched.
void fremder_laufender_halter(const std::string& p64, pid_t halter) {
  kbase::detail::sperren_scheitern(ENOLCK);
  ASSERT_NE(::geteuid(), 0u);
  errno = 0;
  ASSERT_NE(::kill(halter, 0), 0);
  ASSERT_EQ(errno, EPERM);
  const bytes vorher = read_file(kbase::sperrdatei(p64)), p_vorher = read_file(p64);
  std::string inhaber;
  kbase::verwaiste_sperre v;
  EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber, nullptr, &v), kbase::sperre_art::fremd);
  EXPECT_NE(inhaber.find("(Prozess " + std::to_string(halter) + ")"), std::string::npos) << inhaber;
  EXPECT_TRUE(v.sperrdatei.empty());
  std::vector<std::int64_t> w = {4, 5, 6};
  EXPECT_EQ(DB_SCHREIBEN_I8(p64, "B", 3, 3, 1, 0, w), 1);
  kbase::sperre_loesen();
  kbase::unit_close_all();
  kbase::detail::sperren_scheitern(0);
  EXPECT_EQ(read_file(kbase::sperrdatei(p64)), vorher);
  EXPECT_EQ(read_file(p64), p_vorher);
}

}  // namespace

// The note of another user's program that runs holds the file where the
// system's locks fail, for a colleague who is an ordinary user: with the
// tests run by root, colleague A's program holds it and B looks (once A
// has ended, ESRCH, B takes the lock over); run by an ordinary user, the
// note names the system's first process, another user's.
TEST(SperreZweiKonten, TheNoteOfAnotherUsersLiveProgramHoldsWhereLocksFail) {
  namespace fs = std::filesystem;
  const fs::path dir = testhilfe::tmpdir("sperre_zwei_ohne_system");
  const fs::path ordner = dir / "gruppe";
  const std::string p64 = (ordner / "HAUS.P64").string();
  if (::geteuid() != 0) {
    errno = 0;
    if (::kill(1, 0) == 0 || errno != EPERM) GTEST_SKIP() << "no process of another user to be seen here";
    fs::create_directory(ordner);
    std::vector<std::int64_t> w = {1, 2, 3};
    ASSERT_EQ(DB_SCHREIBEN_I8(p64, "A", 3, 3, 1, 0, w), 0);
    kbase::unit_close_all();
    struct stat st {};
    ASSERT_EQ(::stat(p64.c_str(), &st), 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    write_file(kbase::sperrdatei(p64),
               to_bytes("Inode " + std::to_string(st.st_ino) + "\nroot auf " + host + " (Prozess 1)\n"));
    fremder_laufender_halter(p64, 1);
    return;
  }
  const Konto a = testhilfe::kKollegeA, b = testhilfe::kKollegeB;
  ASSERT_TRUE(teilen(ordner, p64, {"gruppe", false}));
  const pid_t ha = halter(
      [&] {
        kbase::detail::sperren_scheitern(ENOLCK);
        std::string inhaber;
        return kbase::sperre_nehmen(p64, inhaber) == kbase::sperre_art::gehalten;
      },
      &a);
  ASSERT_GT(ha, 0);
  testhilfe::als_konto(b, [&] { fremder_laufender_halter(p64, ha); });
  toeten(ha);
  testhilfe::als_konto(b, [&] {
    kbase::detail::sperren_scheitern(ENOLCK);
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(p64, inhaber), kbase::sperre_art::gehalten);
    std::vector<std::int64_t> w = {4, 5, 6};
    EXPECT_EQ(DB_SCHREIBEN_I8(p64, "B", 3, 3, 1, 0, w), 0);
    kbase::sperre_loesen();
  });
}

namespace {

namespace fs = std::filesystem;

// The lock files in a folder, by name.
std::set<std::string> sperrdateien(const std::string& ordner) {
  std::set<std::string> s;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename().string().ends_with("-sperre")) s.insert(e.path().string());
  return s;
}

// The note a process of this user on this machine writes.
std::string notiz_von(pid_t pid) {
  const passwd* pw = ::getpwuid(::getuid());
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return std::string(pw && pw->pw_name ? pw->pw_name : "?") + " auf " + host + " (Prozess " + std::to_string(pid) +
         ")";
}

// The content of the lock file of the file datei as the process pid writes
// it: the file's inode, then its line.
std::string notiz_fuer(pid_t pid, const std::string& datei) {
  struct stat st {};
  ::stat(datei.c_str(), &st);
  return "Inode " + std::to_string(st.st_ino) + "\n" + notiz_von(pid) + "\n";
}

// The number of a process that has ended (and been reaped).
pid_t beendeter_prozess() {
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(0);
  ::waitpid(kind, nullptr, 0);
  return kind;
}

// A child process that waits to be killed: a process of this machine that
// runs.
pid_t laufender_prozess() {
  const pid_t kind = ::fork();
  if (kind == 0)
    for (;;) ::pause();
  return kind;
}

class SperreOhneSystem : public Sperre {
 protected:
  void TearDown() override {
    kbase::detail::sperren_scheitern(0);
    Sperre::TearDown();
  }
};

}  // namespace

// One lock per file, whatever name reaches it: a symbolic link (or a chain
// of two) and a hard link beside it or in another folder, made while a
// program holds the file by one of them. The other program is told who
// holds it (the note beside another name in the same folder; "?" where that
// name lies elsewhere) and may not write the file; it leaves no lock file
// of its own behind, and the holder's stays. Once the holder is gone the
// file of several names is only read, by every name.
TEST_F(Sperre, OneLockPerFileWhateverNameReachesIt) {
  const std::string datei = path("HAUS.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  fs::create_directory(path("ANDERS"));
  fs::create_symlink("HAUS.P64", path("AKTUELL.P64"));
  fs::create_symlink("AKTUELL.P64", path("KETTE.P64"));
  const char* const harte[] = {"HAUS.P64", "ZWEIT.P64", "ANDERS/HAUS.P64"};
  const auto alle = [&] {
    auto s = sperrdateien(dir_);
    s.merge(sperrdateien(path("ANDERS")));
    return s;
  };
  struct Fall {
    const char* dort;  // the holder's name
    const char* hier;
    bool genannt;      // the holder's note found
  };
  const Fall faelle[] = {{"HAUS.P64", "AKTUELL.P64", true},     {"AKTUELL.P64", "HAUS.P64", true},
                         {"KETTE.P64", "AKTUELL.P64", true},    {"HAUS.P64", "ZWEIT.P64", true},
                         {"ZWEIT.P64", "KETTE.P64", true},      {"HAUS.P64", "ANDERS/HAUS.P64", false},
                         {"ANDERS/HAUS.P64", "ZWEIT.P64", false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.dort) + " / " + f.hier);
    // The holder opens the file while it has the one name its way leads to;
    // the other names come after.
    std::string seine = path(f.dort);
    while (fs::is_symlink(seine)) seine = path(fs::read_symlink(seine).string());
    if (seine != datei) fs::rename(datei, seine);
    const pid_t kind = halter(path(f.dort));
    ASSERT_GT(kind, 0);
    for (const char* n : harte)
      if (path(n) != seine) fs::create_hard_link(seine, path(n));
    seine = kbase::sperrdatei(seine);
    const auto vorher = alle();
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(path(f.hier), inhaber), kbase::sperre_art::fremd);
    EXPECT_EQ(inhaber, f.genannt ? notiz_von(kind) : "?");
    EXPECT_TRUE(kbase::nur_lesen_pfad(path(f.hier)));
    EXPECT_EQ(DB_SCHREIBEN_I8(path(f.hier), "B", 3, 3, 1, 0, w), 1);
    kbase::sperre_loesen();
    // Nothing new (one left behind may have gone), the holder's as it was.
    for (const std::string& d : alle()) EXPECT_TRUE(vorher.count(d)) << d;
    EXPECT_EQ(read_file(seine), to_bytes(notiz_fuer(kind, datei)));
    toeten(kind);
    EXPECT_EQ(kbase::sperre_nehmen(path(f.hier), inhaber), kbase::sperre_art::mehrere_namen);
    EXPECT_TRUE(kbase::nur_lesen_pfad(path(f.hier)));
    EXPECT_EQ(DB_SCHREIBEN_I8(path(f.hier), "B", 3, 3, 1, 0, w), 1);
    kbase::sperre_loesen();
    for (const char* n : harte)
      if (path(n) != datei) fs::remove(path(n));
  }
  EXPECT_TRUE(fs::is_symlink(path("AKTUELL.P64")));
  EXPECT_EQ(fs::hard_link_count(datei), 1u);
  std::string inhaber;
  EXPECT_EQ(kbase::sperre_nehmen(path("KETTE.P64"), inhaber), kbase::sperre_art::gehalten);
}

// Where the system's lock does not reach the holder (another mount of the
// folder, another machine), its note counts: a process of this machine that
// runs and began before the note was written, for this file (its inode, or
// none named, as a build before wrote it), or a note naming another machine
// (whatever inode), holds the file; the lock file stays as it is, also at
// this program's end. Only the other machine's is offered to be taken over
// (its holder may be gone). A process that has ended (reaped or not yet), a
// later process that got the number of one that ended, a note of this
// machine made for another file (copied with the folder), this process
// itself, or no note do not hold it.
TEST_F(Sperre, TheNoteCountsWhereTheSystemsLockDoesNotReach) {
  const std::string datei = path("HAUS.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  const std::string sperre = kbase::sperrdatei(datei);
  const pid_t lebt = laufender_prozess();
  ASSERT_GT(lebt, 0);
  // Ended, not yet reaped by its parent (a program killed a moment ago).
  const pid_t zombie = ::fork();
  if (zombie == 0) ::_exit(0);
  siginfo_t ende{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie), &ende, WEXITED | WNOWAIT), 0);
  struct stat st {};
  ASSERT_EQ(::stat(datei.c_str(), &st), 0);
  const std::string inode = "Inode " + std::to_string(st.st_ino) + "\n";
  const std::string andere = "Inode " + std::to_string(st.st_ino + 1) + "\n";
  struct Fall {
    std::string notiz;
    bool haelt;
    int alter = 0;  // seconds the note was written before now
    bool angeboten = false;  // offered to be taken over
  };
  // (The process of the other machine's note does not run here.)
  const std::string dort = "anna auf anderer-rechner (Prozess " + std::to_string(beendeter_prozess()) + ")";
  const Fall faelle[] = {{notiz_von(lebt), true},
                         {inode + notiz_von(lebt), true},
                         {andere + notiz_von(lebt), false},
                         {dort, true, 0, true},
                         {andere + dort, true, 0, true},
                         {notiz_von(beendeter_prozess()), false},
                         {notiz_von(zombie), false},
                         {notiz_von(lebt), false, 3600},
                         {notiz_von(::getpid()), false},
                         {"", false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.notiz + " " + std::to_string(f.alter));
    write_file(sperre, to_bytes(f.notiz + "\n"));
    if (f.alter > 0) {
      const auto t = fs::last_write_time(sperre) - std::chrono::seconds(f.alter);
      fs::last_write_time(sperre, t);
    }
    const bytes vorher = read_file(sperre);
    std::string inhaber;
    kbase::verwaiste_sperre v;
    const kbase::sperre_art art = kbase::sperre_nehmen(datei, inhaber, nullptr, &v);
    EXPECT_EQ(v.sperrdatei, f.angeboten ? sperre : "");
    if (f.haelt) {
      EXPECT_EQ(art, kbase::sperre_art::fremd);
      // The holder's line, without the inode.
      EXPECT_EQ(inhaber, f.notiz.substr(f.notiz.find('\n') + 1));
      EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 1);
      kbase::sperre_loesen();
      EXPECT_EQ(read_file(sperre), vorher);
    } else {
      EXPECT_EQ(art, kbase::sperre_art::gehalten);
      EXPECT_EQ(read_file(sperre), to_bytes(notiz_fuer(::getpid(), datei)));
      kbase::sperre_loesen();
      EXPECT_FALSE(fs::exists(sperre));
    }
  }
  toeten(lebt);
  ::waitpid(zombie, nullptr, 0);
}

// Where the system locks nothing (every lock call failing with ENOLCK, as on
// a share without its lock service), the note is the lock: a program that
// holds the file by its note keeps the other out, also by another name of
// the file in its folder; once it has ended its note is left behind and
// taken over. A program ends by removing its own lock file only.
TEST_F(SperreOhneSystem, WithoutSystemLocksTheNoteIsTheLock) {
  kbase::detail::sperren_scheitern(ENOLCK);
  const std::string datei = path("HAUS.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  const std::string sperre = kbase::sperrdatei(datei);

  const pid_t kind = halter(datei);
  ASSERT_GT(kind, 0);
  fs::create_hard_link(datei, path("ZWEIT.P64"));
  EXPECT_EQ(read_file(sperre), to_bytes(notiz_fuer(kind, datei)));
  for (const char* name : {"HAUS.P64", "ZWEIT.P64"}) {
    SCOPED_TRACE(name);
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(path(name), inhaber), kbase::sperre_art::fremd);
    EXPECT_EQ(inhaber, notiz_von(kind));
    EXPECT_EQ(DB_SCHREIBEN_I8(path(name), "B", 3, 3, 1, 0, w), 1);
    kbase::sperre_loesen();
    EXPECT_EQ(sperrdateien(dir_), std::set<std::string>{sperre});
  }
  toeten(kind);
  fs::remove(path("ZWEIT.P64"));
  std::string inhaber;
  EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
  EXPECT_EQ(read_file(sperre), to_bytes(notiz_fuer(::getpid(), datei)));
  EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 0);
  // Its lock file taken by another meanwhile (its note there): left to it.
  write_file(sperre, to_bytes("anna auf anderer-rechner (Prozess 1)\n"));
  kbase::sperre_loesen();
  EXPECT_TRUE(fs::exists(sperre));
  fs::remove(sperre);
  EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
  kbase::sperre_loesen();
  EXPECT_FALSE(fs::exists(sperre));
}

// Of several programs that find a lock file left behind by one that ended,
// at the same moment, exactly one takes it: with the system's lock, and
// without one (the lock file made anew exclusively).
TEST_F(SperreOhneSystem, OfSeveralTakersOfALockLeftBehindExactlyOneWins) {
  const std::string datei = path("HAUS.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  kbase::unit_close_all();
  constexpr int kTaker = 5;
  for (const int fehler : {0, ENOLCK}) {
    kbase::detail::sperren_scheitern(fehler);
    for (int runde = 0; runde < 4; ++runde) {
      SCOPED_TRACE(std::to_string(fehler) + " / " + std::to_string(runde));
      write_file(kbase::sperrdatei(datei), to_bytes(notiz_von(beendeter_prozess()) + "\n"));
      int start[2], antwort[2];
      ASSERT_EQ(::pipe(start), 0);
      ASSERT_EQ(::pipe(antwort), 0);
      std::vector<pid_t> kinder;
      for (int k = 0; k < kTaker; ++k) {
        const pid_t kind = ::fork();
        if (kind == 0) {
          ::close(start[1]);
          char c = 0;
          (void)!::read(start[0], &c, 1);  // all at once, when the test closes its end
          std::string inhaber;
          c = kbase::sperre_nehmen(datei, inhaber) == kbase::sperre_art::gehalten ? 'j' : 'n';
          (void)!::write(antwort[1], &c, 1);
          for (;;) ::pause();
        }
        kinder.push_back(kind);
      }
      ::close(start[0]);
      ::close(antwort[1]);
      ::close(start[1]);
      int gewonnen = 0;
      for (int k = 0; k < kTaker; ++k) {
        char c = 0;
        ASSERT_EQ(::read(antwort[0], &c, 1), 1);
        gewonnen += c == 'j';
      }
      ::close(antwort[0]);
      EXPECT_EQ(gewonnen, 1);
      for (const pid_t kind : kinder) toeten(kind);
    }
  }
}

// A copy of the project's folder (cp -r while the holder has it) copies the
// lock file with the holder's note: the copy is free, with the system's
// locks and without them, and its lock file becomes this program's, while
// the original stays the holder's. A note of a build before (no inode) in
// the copy still holds it, as that build's notes did.
TEST_F(SperreOhneSystem, ACopyOfTheFolderIsFreeOfTheOriginalsLock) {
  fs::create_directory(path("ORIG"));
  const std::string datei = path("ORIG/HAUS.P64"), kopie = path("KOPIE/HAUS.P64");
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  kbase::unit_close_all();
  for (const int fehler : {0, ENOLCK}) {
    for (const bool alt : {false, true}) {
      SCOPED_TRACE(std::to_string(fehler) + (alt ? " note of a build before" : ""));
      kbase::detail::sperren_scheitern(fehler);
      const pid_t kind = halter(datei);
      ASSERT_GT(kind, 0);
      fs::remove_all(path("KOPIE"));
      fs::copy(path("ORIG"), path("KOPIE"), fs::copy_options::recursive);
      ASSERT_EQ(read_file(kbase::sperrdatei(kopie)), to_bytes(notiz_fuer(kind, datei)));
      if (alt) write_file(kbase::sperrdatei(kopie), to_bytes(notiz_von(kind) + "\n"));
      std::string inhaber;
      EXPECT_EQ(kbase::sperre_nehmen(kopie, inhaber), alt ? kbase::sperre_art::fremd : kbase::sperre_art::gehalten);
      EXPECT_EQ(DB_SCHREIBEN_I8(kopie, "B", 3, 3, 1, 0, w), alt ? 1 : 0);
      EXPECT_EQ(read_file(kbase::sperrdatei(kopie)),
                to_bytes(alt ? notiz_von(kind) + "\n" : notiz_fuer(::getpid(), kopie)));
      EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::fremd);
      EXPECT_EQ(inhaber, notiz_von(kind));
      EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 1);
      kbase::sperre_loesen();
      kbase::unit_close_all();
      EXPECT_EQ(read_file(kbase::sperrdatei(datei)), to_bytes(notiz_fuer(kind, datei)));
      toeten(kind);
    }
  }
}

// A note whose holder may be gone (another machine's, left by a crash
// there) is offered with its lock file and time, and taken over when the
// user says so: the lock file gets this program's note and the file may be
// written. Not when the lock file changed since he was asked: the note there
// now is told. Of several takers at once exactly one wins, with the
// system's locks and without them; the others are told who.
TEST_F(SperreOhneSystem, ANoteWhoseHolderMayBeGoneIsTakenOverWhenTheUserSaysSo) {
  const std::string datei = path("HAUS.P64");
  const std::string sperre = kbase::sperrdatei(datei);
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  kbase::unit_close_all();
  const std::string dort = "anna auf anderer-rechner (Prozess 4242)", dritter = "bernd auf dritter (Prozess 7)";
  const auto gefunden = [&](kbase::verwaiste_sperre& v) {
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber, nullptr, &v), kbase::sperre_art::fremd);
    EXPECT_EQ(inhaber, dort);
    return v.sperrdatei == sperre;
  };
  write_file(sperre, to_bytes(dort + "\n"));
  fs::last_write_time(sperre, fs::last_write_time(sperre) - std::chrono::hours(72));
  kbase::verwaiste_sperre v;
  ASSERT_TRUE(gefunden(v));
  EXPECT_EQ(v.notiz, dort);
  EXPECT_TRUE(v.anderer_rechner);
  EXPECT_NEAR(static_cast<double>(v.zeit), static_cast<double>(::time(nullptr) - 72 * 3600), 5.0);
  kbase::sperre_loesen();

  write_file(sperre, to_bytes(dritter + "\n"));
  std::string inhaber;
  EXPECT_EQ(kbase::sperre_uebernehmen(datei, v, inhaber), kbase::sperre_art::fremd);
  EXPECT_EQ(inhaber, dritter);
  EXPECT_EQ(read_file(sperre), to_bytes(dritter + "\n"));
  kbase::sperre_loesen();

  write_file(sperre, to_bytes(dort + "\n"));
  ASSERT_TRUE(gefunden(v));
  EXPECT_EQ(kbase::sperre_uebernehmen(datei, v, inhaber), kbase::sperre_art::gehalten);
  EXPECT_EQ(read_file(sperre), to_bytes(notiz_fuer(::getpid(), datei)));
  EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 0);
  kbase::sperre_loesen();
  kbase::unit_close_all();
  EXPECT_FALSE(fs::exists(sperre));

  constexpr int kTaker = 5;
  for (const int fehler : {0, ENOLCK}) {
    kbase::detail::sperren_scheitern(fehler);
    for (int runde = 0; runde < 3; ++runde) {
      SCOPED_TRACE(std::to_string(fehler) + " / " + std::to_string(runde));
      write_file(sperre, to_bytes(dort + "\n"));
      int start[2], antwort[2], bereit[2];
      ASSERT_EQ(::pipe(start), 0);
      ASSERT_EQ(::pipe(antwort), 0);
      ASSERT_EQ(::pipe(bereit), 0);
      std::vector<pid_t> kinder;
      for (int k = 0; k < kTaker; ++k) {
        const pid_t kind = ::fork();
        if (kind == 0) {
          ::close(start[1]);
          kbase::verwaiste_sperre vk;
          std::string wer;
          char c = kbase::sperre_nehmen(datei, wer, nullptr, &vk) == kbase::sperre_art::fremd && vk.sperrdatei == sperre
                       ? 'n'
                       : 'x';
          kbase::sperre_loesen();
          (void)!::write(bereit[1], &c, 1);  // asked
          char los = 0;
          (void)!::read(start[0], &los, 1);  // all answer at once, when the test closes its end
          if (c == 'n') {
            const kbase::sperre_art art = kbase::sperre_uebernehmen(datei, vk, wer);
            // The others are told the winner, a program of this machine.
            c = art == kbase::sperre_art::gehalten ? 'j' : (wer.find(" (Prozess ") != std::string::npos &&
                                                             wer != dort ? 'n' : 'x');
          }
          (void)!::write(antwort[1], &c, 1);
          for (;;) ::pause();
        }
        kinder.push_back(kind);
        // Asked one after the other (one that judges the note at the same
        // moment holds the system's lock of it meanwhile), answering at once.
        char c = 0;
        ASSERT_EQ(::read(bereit[0], &c, 1), 1);
      }
      ::close(start[0]);
      ::close(antwort[1]);
      ::close(bereit[1]);
      ::close(bereit[0]);
      ::close(start[1]);
      std::string antworten;
      for (int k = 0; k < kTaker; ++k) {
        char c = 0;
        ASSERT_EQ(::read(antwort[0], &c, 1), 1);
        antworten += c;
      }
      ::close(antwort[0]);
      EXPECT_EQ(std::count(antworten.begin(), antworten.end(), 'j'), 1) << antworten;
      EXPECT_EQ(std::count(antworten.begin(), antworten.end(), 'n'), kTaker - 1) << antworten;
      for (const pid_t kind : kinder) toeten(kind);
    }
  }
}

// Where no lock can be made at all (a folder this user may not write, the
// file in it writable), the file is only read here, with the reason: never
// written without a lock and without a word.
TEST(SperreOhneSperrdatei, NoLockAtAllMakesTheFileReadOnlyWithItsReason) {
  const fs::path dir = testhilfe::tmpdir("sperre_ohne_datei");
  const std::string datei = (dir / "HAUS.P64").string();
  std::vector<std::int64_t> w = {1, 2, 3};
  ASSERT_EQ(DB_SCHREIBEN_I8(datei, "A", 3, 3, 1, 0, w), 0);
  kbase::unit_close_all();
  (void)::chown(datei.c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe);
  testhilfe::als_nutzer(dir, [&] {
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const bytes vorher = read_file(datei);
    std::string inhaber;
    int grund = 0;
    EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber, &grund), kbase::sperre_art::ohne);
    EXPECT_EQ(grund, EACCES);
    EXPECT_TRUE(kbase::nur_lesen_pfad(datei));
    EXPECT_EQ(DB_SCHREIBEN_I8(datei, "B", 3, 3, 1, 0, w), 1);
    EXPECT_EQ(read_file(datei), vorher);
    kbase::sperre_loesen();
    kbase::unit_close_all();
    ::chmod(dir.c_str(), 0755);
  });
}

// Colleagues who may only read the project file (its owner's 0644 in the
// group folder, as any project made under umask 022; 0640; 0600 with read
// rights by an ACL entry) open it without taking its lock and make nothing
// beside it: told why (EACCES), they cannot write it. Its owner, while both
// have it open, takes the lock and writes the file and its backup.
TEST(SperreZweiKonten, ColleaguesWhoMayOnlyReadLockNobodyOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const fs::path dir = testhilfe::tmpdir("sperre_nur_lesen");
  const bool mit_acl = testhilfe::acl_moeglich(dir);
  struct Fall {
    const char* name;
    mode_t modus;
    bool acl;  // read rights by ACL entries, each account in a group of its own
  };
  for (const Fall& f : {Fall{"g0644", 0644, false}, Fall{"g0640", 0640, false}, Fall{"acl", 0600, true}}) {
    if (f.acl && !mit_acl) continue;
    SCOPED_TRACE(f.name);
    const Konto a = f.acl ? testhilfe::kEigenA : testhilfe::kKollegeA;
    const Konto leser[] = {f.acl ? testhilfe::kEigenB : testhilfe::kKollegeB,
                           f.acl ? Konto{4253, 4253} : testhilfe::kKollegeC};
    const fs::path ordner = dir / f.name;
    const std::string p64 = (ordner / "HAUS.P64").string(), s64 = (ordner / "HAUS.S64").string();
    fs::create_directory(ordner);
    ASSERT_EQ(::chown(ordner.c_str(), a.uid, a.gid), 0);
    if (f.acl) {
      ASSERT_EQ(::chmod(ordner.c_str(), 0755), 0);
      ASSERT_EQ(testhilfe::setfacl({"-m", "u:4252:rwx,u:4253:rwx", ordner.string()}), 0);
    } else {
      ASSERT_EQ(::chmod(ordner.c_str(), 02770), 0);
    }
    testhilfe::als_konto(a, [&] {
      std::vector<std::int64_t> w = {1, 2, 3};
      ASSERT_EQ(DB_SCHREIBEN_I8(p64, "A", 3, 3, 1, 0, w), 0);
      ASSERT_EQ(::chmod(p64.c_str(), f.modus), 0);
      if (f.acl) {
        ASSERT_EQ(testhilfe::setfacl({"-m", "u:4252:r--,u:4253:r--", p64}), 0);
      }
    });
    std::vector<pid_t> offen;
    for (const Konto& b : leser) {
      const pid_t kind = halter(
          [&] {
            std::string inhaber;
            int grund = 0;
            std::vector<std::int64_t> r(3, 0), w = {4, 5, 6};
            std::int64_t z = 0, sp = 0, x = 0;
            const bool ok = kbase::sperre_nehmen(p64, inhaber, &grund) == kbase::sperre_art::schreibgeschuetzt &&
                            grund == EACCES && inhaber.empty() && kbase::nur_lesen_pfad(p64) &&
                            DB_LESEN_I8(p64, "A", 3, z, sp, x, r) == 0 && r == std::vector<std::int64_t>{1, 2, 3} &&
                            DB_SCHREIBEN_I8(p64, "A", 3, 3, 1, 0, w) == 1 && kbase::journal_begin(p64) == 1;
            return ok && !fs::exists(kbase::sperrdatei(p64));
          },
          &b);
      EXPECT_GT(kind, 0) << b.uid;
      offen.push_back(kind);
    }
    // The owner, while they have it open.
    const pid_t ha = halter_als(a, p64, s64);
    EXPECT_GT(ha, 0);
    struct stat st {};
    ASSERT_EQ(::stat(kbase::sperrdatei(p64).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, a.uid);
    ASSERT_EQ(::stat(s64.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, a.uid);
    for (const pid_t kind : offen)
      if (kind > 0) toeten(kind);
    if (ha > 0) toeten(ha);
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
    EXPECT_EQ(namen, (std::set<std::string>{"HAUS.P64", "HAUS.P64-sperre", "HAUS.S64"}));
  }
}

namespace {

// Datasets "A", "M" and "B" of the test file: a plan's datasets, of which a
// save changes A and B in one change (M lies between them, so that the
// change writes two runs of pages).
constexpr std::int64_t kWerte = 3000;

int ab_schreiben(const std::string& datei, std::int64_t v, bool mit_m = false) {
  if (kbase::journal_begin(datei) != 0) return 1;
  const std::vector<std::int64_t> w(kWerte, v);
  std::vector<std::int64_t> a = w, m = w, b = w;
  if (DB_SCHREIBEN_I8(datei, "A", kWerte, kWerte, 1, 0, a) != 0 ||
      (mit_m && DB_SCHREIBEN_I8(datei, "M", kWerte, kWerte, 1, 0, m) != 0) ||
      DB_SCHREIBEN_I8(datei, "B", kWerte, kWerte, 1, 0, b) != 0) {
    kbase::journal_abort();
    return 1;
  }
  return kbase::journal_commit();
}

// The value of each of A and B as read (-1 for one not whole of one value).
std::pair<std::int64_t, std::int64_t> ab_lesen(const std::string& datei) {
  const auto eins = [&](const char* key) -> std::int64_t {
    std::vector<std::int64_t> w(kWerte, -2);
    std::int64_t z = 0, s = 0, x = 0;
    if (DB_LESEN_I8(datei, key, kWerte, z, s, x, w) != 0) return -1;
    for (const std::int64_t v : w)
      if (v != w[0]) return -1;
    return w[0];
  };
  const std::int64_t a = eins("A");
  return {a, eins("B")};
}

// A child process that holds the lock of the file and saves A and B with
// value v, halted at the commit's point (journal_halt_at, how); its process
// id once it stands still there (how 3) or has been killed there (how 2).
pid_t speichern_bis(const std::string& datei, std::int64_t v, int punkt, int how) {
  const pid_t kind = ::fork();
  if (kind == 0) {
    std::string inhaber;
    if (kbase::sperre_nehmen(datei, inhaber) != kbase::sperre_art::gehalten) ::_exit(3);
    kbase::journal_halt_at(punkt, how);
    (void)ab_schreiben(datei, v);
    for (;;) ::pause();
  }
  siginfo_t st{};
  if (kind < 0 || ::waitid(P_PID, static_cast<id_t>(kind), &st, WSTOPPED | WEXITED | WNOWAIT) != 0) return -1;
  if (how == 3 && st.si_code != CLD_STOPPED) return -1;
  if (how == 2 && st.si_code != CLD_KILLED) return -1;
  // The stop taken (a later wait sees the next one), the killed one reaped.
  if (how == 3) (void)::waitid(P_PID, static_cast<id_t>(kind), &st, WSTOPPED);
  if (how == 2) ::waitpid(kind, nullptr, 0);
  return kind;
}

class LesenBeimSichern : public SperreOhneSystem {
 protected:
  void SetUp() override {
    SperreOhneSystem::SetUp();
    datei = path("HAUS.P64");
    ASSERT_EQ(ab_schreiben(datei, 1, true), 0);
    kbase::unit_close_all();
  }
  std::string datei;
};

}  // namespace

// A program that only reads the file (another holds it) while its holder
// saves, held after the first pages it wrote: the read waits (and says so)
// until the save is whole and reads the plan after it, with the system's
// locks and without them (the journal beside the file and the holder's
// note).
TEST_F(LesenBeimSichern, AReaderWaitsForASaveUnderWayAndReadsItWhole) {
  for (const int fehler : {0, ENOLCK}) {
    SCOPED_TRACE(fehler);
    kbase::detail::sperren_scheitern(fehler);
    const std::int64_t v = fehler == 0 ? 2 : 3;
    const pid_t kind = speichern_bis(datei, v, 5, 3);
    ASSERT_GT(kind, 0);
    EXPECT_TRUE(fs::exists(kbase::journal_path(datei)));
    std::string inhaber;
    ASSERT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::fremd);
    int gewartet = 0;
    std::pair<std::int64_t, std::int64_t> gelesen{};
    const auto art = kbase::ungestoert_lesen(
        datei, [&] { gelesen = ab_lesen(datei); },
        [&] {
          // Who saves it: the holder.
          if (++gewartet == 1) {
            EXPECT_EQ(kbase::halter_von(datei), notiz_von(kind));
          }
          if (gewartet == 3) ::kill(kind, SIGCONT);
          return gewartet < 500;  // ten seconds
        });
    EXPECT_EQ(art, kbase::lese_art::gelesen);
    EXPECT_GE(gewartet, 3);
    EXPECT_EQ(gelesen, std::make_pair(v, v));
    toeten(kind);
    kbase::sperre_loesen();
  }
}

// The journal of a save cut off (the holder killed after its first pages)
// is beside the file: a program that may not roll it back does not read a
// plan half written, and says so; once a program that may write the file
// opens it, the save is rolled back and the plan before it read.
TEST_F(LesenBeimSichern, ASaveCutOffIsNotReadHalfWritten) {
  const pid_t kind = speichern_bis(datei, 2, 5, 2);
  ASSERT_GT(kind, 0);
  ASSERT_TRUE(fs::exists(kbase::journal_path(datei)));
  kbase::nur_lesen(datei);  // opened while the holder had it
  bool gelesen = false;
  EXPECT_EQ(kbase::ungestoert_lesen(datei, [&] { gelesen = true; }, [] { return false; }),
            kbase::lese_art::unterbrochen);
  EXPECT_FALSE(gelesen);
  std::string inhaber;
  ASSERT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
  EXPECT_EQ(ab_lesen(datei), std::make_pair(std::int64_t{1}, std::int64_t{1}));
  EXPECT_FALSE(fs::exists(kbase::journal_path(datei)));
}

// A file that got a second name (HAUS, a hard link beside it) while a
// program held it by its first (ZWEIT) and saved: that save, killed after
// its first pages, left its journal beside ZWEIT. A program that may write
// the file and opens it by HAUS rolls that save back before anything reads
// it, and then only reads the file, which has two names; with the system's
// locks and without them. Once ZWEIT is gone, HAUS is written as before.
TEST_F(LesenBeimSichern, ASaveCutOffThroughAnotherNameIsRolledBackBeforeTheFileIsRead) {
  const std::string zweit = path("ZWEIT.P64");
  for (const int fehler : {0, ENOLCK}) {
    SCOPED_TRACE(fehler);
    kbase::detail::sperren_scheitern(fehler);
    kbase::unit_close_all();
    const bytes vorher = read_file(datei);
    fs::rename(datei, zweit);
    const pid_t kind = speichern_bis(zweit, 2, 5, 2);
    ASSERT_GT(kind, 0);
    fs::create_hard_link(zweit, datei);
    ASSERT_TRUE(fs::exists(zweit + "-journal"));
    ASSERT_NE(read_file(datei), vorher);
    std::string inhaber;
    EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::mehrere_namen);
    EXPECT_FALSE(fs::exists(zweit + "-journal"));
    EXPECT_EQ(read_file(datei), vorher);
    EXPECT_FALSE(fs::exists(kbase::sperrdatei(datei)));
    EXPECT_TRUE(kbase::nur_lesen_pfad(zweit));
    EXPECT_EQ(ab_schreiben(datei, 3), 1);
    EXPECT_EQ(ab_lesen(datei), std::make_pair(std::int64_t{1}, std::int64_t{1}));
    kbase::sperre_loesen();
    kbase::unit_close_all();
    fs::remove(zweit);
    EXPECT_EQ(kbase::sperre_nehmen(datei, inhaber), kbase::sperre_art::gehalten);
    EXPECT_EQ(ab_schreiben(datei, 1), 0);
    kbase::sperre_loesen();
  }
}

// A save by another program that begins while a reader reads: with the
// system's locks it waits for the read (which sees the plan before it);
// without them the read, which saw the plan half before and half after it,
// is done again and sees it after.
TEST_F(LesenBeimSichern, ASaveDuringTheReadIsWaitedForOrReadAgain) {
  kbase::nur_lesen(datei);
  for (const int fehler : {0, ENOLCK}) {
    SCOPED_TRACE(fehler);
    kbase::detail::sperren_scheitern(fehler);
    const std::int64_t vorher = fehler == 0 ? 1 : 2, v = vorher + 1;
    int gelesen_mal = 0;
    pid_t kind = -1;
    std::pair<std::int64_t, std::int64_t> gelesen{};
    const auto lesen = [&] {
      ++gelesen_mal;
      std::vector<std::int64_t> a(kWerte, 0);
      std::int64_t z = 0, s = 0, x = 0;
      ASSERT_EQ(DB_LESEN_I8(datei, "A", kWerte, z, s, x, a), 0);
      if (gelesen_mal == 1) {
        kbase::unit_close_all();
        kind = ::fork();
        if (kind == 0) {
          kbase::sperre_loesen();  // this child is the other program: it may write
          ::_exit(ab_schreiben(datei, v) == 0 ? 0 : 1);
        }
        if (fehler != 0) {
          EXPECT_TRUE(testhilfe::konto_ende(kind));
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
      }
      gelesen = {a[0], ab_lesen(datei).second};
    };
    int gewartet = 0;
    EXPECT_EQ(kbase::ungestoert_lesen(datei, lesen, [&] { return ++gewartet < 500; }), kbase::lese_art::gelesen);
    if (fehler == 0) {
      EXPECT_TRUE(testhilfe::konto_ende(kind));
    }
    EXPECT_EQ(gelesen_mal, fehler == 0 ? 1 : 2);
    EXPECT_EQ(gelesen, fehler == 0 ? std::make_pair(vorher, vorher) : std::make_pair(v, v));
    EXPECT_EQ(ab_lesen(datei), std::make_pair(v, v));
  }
}
