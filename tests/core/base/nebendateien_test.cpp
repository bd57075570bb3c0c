// The files the program makes beside a user's file (the crash backup of a
// project file, the journals of its changes, the lock) are readable by no
// more than that file from the moment they exist, and writable by whoever
// may write it: its mode exactly (not narrowed by the umask), its group and
// its access ACL; where there is no such file yet, the umask decides. One
// left with other rights (wider or narrower) gets the file's when it is
// next written. Run as
// an ordinary user, whom file modes bind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/base/journal.h"
#include "core/base/recfile_typed.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "tests/acl.h"
#include "tests/core/base/rechtefehler.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using testhilfe::Rechte;
using testhilfe::rechte_von;

// The rights of each file the moment it got its name (the writers' seam).
std::vector<std::pair<std::string, Rechte>> g_gesehen;
void ansehen(const std::string& pfad) { g_gesehen.emplace_back(fs::path(pfad).filename().string(), rechte_von(pfad)); }

int eintrag(const std::string& datei, std::int64_t wert) {
  std::vector<std::int64_t> a(300);
  std::iota(a.begin(), a.end(), wert);
  return DB_SCHREIBEN_I8(datei, "E1", 300, 300, 1, wert, a);
}

// One change of the backup file made on the project file: the backup and
// its journal watched as they get their names.
int sichern(const fs::path& s64, const fs::path& p64, std::int64_t wert) {
  kbase::detail::on_temp_named(&ansehen);
  if (kbase::journal_begin(s64.string(), p64.string()) != 0) return 1;
  kbase::detail::on_temp_named(&ansehen);
  if (eintrag(s64.string(), wert) != 0) {
    kbase::journal_abort();
    return 1;
  }
  const int r = kbase::journal_commit();
  kbase::detail::on_temp_named(nullptr);
  return r;
}

// The project files of the cases, as the user has them.
enum class Projekt { privat, geteilt, keins };

// Makes the project file; the rights a file made beside it must have
// under umask 022: the project file's own (an ACL's mask with the group's
// write kept).
Rechte projekt_anlegen(const fs::path& p64, Projekt art) {
  if (art == Projekt::keins) return {0644, ::getegid(), ""};
  std::ofstream{p64};
  if (art == Projekt::privat) {
    EXPECT_EQ(::chmod(p64.c_str(), 0600), 0);
    return {0600, ::getegid(), ""};
  }
  EXPECT_EQ(::chmod(p64.c_str(), 0660), 0);
  EXPECT_EQ(testhilfe::setfacl({"-m", "u:4242:rw-,o::---", p64.string()}), 0);
  EXPECT_FALSE(rechte_von(p64).acl.empty());
  const Rechte r = rechte_von(p64);
  EXPECT_EQ(r.modus, 0660u);
  return r;
}

}  // namespace

// A private project file (0600), one shared through an ACL (0660, an entry
// for a colleague, others nothing) and none yet, under umask 022, with files
// made without a name and (a file system without them) under their name:
// the backup made by the first change (or made empty by a read of it
// before, and made anew), each journal and the lock have the
// project file's rights when they get their names (a file made under its
// name is its maker's alone until then) and keep them; without a project
// file they have the umask's as before.
TEST(Nebendateien, BackupJournalsAndLockAreNoWiderThanTheProjectFile) {
  const fs::path dir = testhilfe::tmpdir("nebendateien");
  const bool mit_acl = testhilfe::acl_moeglich(dir);
  testhilfe::als_nutzer(dir, [&] {
    const mode_t u = ::umask(022);
    for (const Projekt art : {Projekt::privat, Projekt::geteilt, Projekt::keins})
      for (const bool ohne_tmpfile : {false, true}) {
        if (art == Projekt::geteilt && !mit_acl) continue;
        SCOPED_TRACE(std::to_string(int(art)) + (ohne_tmpfile ? " ohne tmpfile" : ""));
        const fs::path ordner = dir / (std::to_string(int(art)) + (ohne_tmpfile ? "n" : "t"));
        fs::create_directory(ordner);
        const fs::path p64 = ordner / "HAUS.P64", s64 = ordner / "HAUS.S64";
        const Rechte soll = projekt_anlegen(p64, art);
        kbase::detail::without_tmpfile(ohne_tmpfile);
        // A read of the missing backup makes it, empty, under the umask.
        std::int64_t z = 0, sp = 0, x = 0;
        std::vector<std::int64_t> a(300);
        (void)DB_LESEN_I8(s64.string(), "E1", 300, z, sp, x, a);
        g_gesehen.clear();
        ASSERT_EQ(sichern(s64, p64, 1), 0);
        EXPECT_EQ(rechte_von(s64), soll);
        ASSERT_EQ(sichern(s64, p64, 2), 0);  // the backup there: its journal
        EXPECT_EQ(rechte_von(s64), soll);
        EXPECT_FALSE(fs::exists(s64.string() + "-journal"));
        // A change of the project file itself: its journal.
        if (art != Projekt::keins) {
          kbase::detail::on_temp_named(&ansehen);
          ASSERT_EQ(kbase::journal_begin(p64.string()), 0);
          kbase::detail::on_temp_named(&ansehen);
          ASSERT_EQ(eintrag(p64.string(), 3), 0);
          ASSERT_EQ(kbase::journal_commit(), 0);
        }
        kbase::detail::on_temp_named(&ansehen);
        std::string inhaber;
        EXPECT_EQ(kbase::sperre_nehmen(p64.string(), inhaber), kbase::sperre_art::gehalten);
        kbase::detail::on_temp_named(nullptr);
        EXPECT_EQ(rechte_von(kbase::sperrdatei(p64.string())), soll);
        kbase::sperre_loesen();
        kbase::detail::without_tmpfile(false);
        // Backup, two journals of the backup, one of the project file, the
        // lock (without a project file the backup and the lock are made as
        // before, at once under their names).
        std::vector<std::string> namen;
        for (const auto& [name, r] : g_gesehen) {
          namen.push_back(name);
          SCOPED_TRACE(name);
          if (ohne_tmpfile) {
            EXPECT_EQ(r.modus, 0600u);  // its maker's alone until it has them
            EXPECT_EQ(r.acl, "");
          } else {
            EXPECT_EQ(r, soll);
          }
        }
        const std::vector<std::string> erwartet =
            art == Projekt::keins
                ? std::vector<std::string>{"HAUS.S64-journal", "HAUS.S64-journal"}
                : std::vector<std::string>{"HAUS.S64", "HAUS.S64-journal", "HAUS.S64-journal", "HAUS.P64-journal",
                                           "HAUS.P64-sperre"};
        EXPECT_EQ(namen, erwartet);
      }
    ::umask(u);
  });
}

// Where the project file's group cannot be given, the backup has no
// group's rights (with an ACL its entry of the group is emptied, the mask
// and the colleague's entry kept); where its ACL cannot, the owner's alone; where the mode
// cannot be set, no backup, journal or lock is made (the change fails with
// the reason, the backup stays as it was, nothing is left).
TEST(Nebendateien, RightsThatCannotBeGivenLeaveTheFileTheOwnersOrUnmade) {
  const fs::path dir = testhilfe::tmpdir("nebendateien_fehler");
  if (!testhilfe::acl_moeglich(dir)) GTEST_SKIP() << "no ACL here: setfacl (package acl) is missing or " << dir << " keeps no ACLs";
  testhilfe::als_nutzer(dir, [&] {
    const mode_t u = ::umask(022);
    for (const bool ohne_tmpfile : {false, true}) {
      SCOPED_TRACE(ohne_tmpfile ? "ohne tmpfile" : "tmpfile");
      kbase::detail::without_tmpfile(ohne_tmpfile);
      const fs::path ordner = dir / (ohne_tmpfile ? "n" : "t");
      fs::create_directory(ordner);
      const fs::path p64 = ordner / "HAUS.P64";
      const Rechte soll = projekt_anlegen(p64, Projekt::geteilt);
      for (const testhilfe::Rechtefehler& f : testhilfe::kRechtefehler) {
        SCOPED_TRACE(f.name);
        const fs::path s64 = ordner / (std::string(f.name) + ".S64");
        f.fehler(EPERM);
        ASSERT_EQ(sichern(s64, p64, 1), 0);
        testhilfe::rechte_bei_fehler(f, rechte_von(s64), soll);
      }
      // The mode: the backup, a journal of it, the lock.
      const fs::path s64 = ordner / "MODUS.S64";
      kbase::detail::inject_chmod_fault(EIO);
      EXPECT_EQ(kbase::journal_begin(s64.string(), p64.string()), 1);
      EXPECT_EQ(kbase::journal_error(), EIO);
      EXPECT_FALSE(fs::exists(s64));
      ASSERT_EQ(sichern(s64, p64, 1), 0);
      ASSERT_EQ(kbase::journal_begin(s64.string(), p64.string()), 0);
      ASSERT_EQ(eintrag(s64.string(), 2), 0);
      kbase::detail::inject_chmod_fault(EIO);
      EXPECT_EQ(kbase::journal_commit(), 1);
      EXPECT_EQ(kbase::journal_error(), EIO);
      EXPECT_FALSE(fs::exists(s64.string() + "-journal"));
      std::int64_t z = 0, s = 0, x = 0;
      std::vector<std::int64_t> a(300);
      ASSERT_EQ(DB_LESEN_I8(s64.string(), "E1", 300, z, s, x, a), 0);
      EXPECT_EQ(x, 1);  // the first backup's
      kbase::detail::inject_chmod_fault(EIO);
      std::string inhaber;
      EXPECT_EQ(kbase::sperre_nehmen(p64.string(), inhaber), kbase::sperre_art::ohne);
      EXPECT_FALSE(fs::exists(kbase::sperrdatei(p64.string())));
      kbase::sperre_loesen();
      kbase::detail::without_tmpfile(false);
    }
    ::umask(u);
  });
}

// A backup left wider than its project file (0644 beside a private 0600
// one, by an older build or a copied folder; one of another group; one
// whose ACL gives a stranger more) is narrowed to the project file's rights
// by the first backup written into it, before it takes anything, and the
// journal of that backup is made from the project file's rights (not the
// backup's); one narrower than the project file gets its rights too (the
// group may write it again). Where its rights
// cannot be set, the backup is not written (the reason kept) and stays as
// it was.
TEST(Nebendateien, ABackupOfOtherRightsThanItsProjectGetsThemWhenWritten) {
  const fs::path dir = testhilfe::tmpdir("nebendateien_weit");
  const bool mit_acl = testhilfe::acl_moeglich(dir);
  testhilfe::als_nutzer(dir, [&] {
    const mode_t u = ::umask(022);
    struct Fall {
      const char* name;
      mode_t projekt, sicherung;
      const char* acl;  // the backup's ACL entries (setfacl's form), empty: none
      mode_t danach;    // the backup's mode after the first backup
    };
    const Fall faelle[] = {
        {"0644 neben 0600", 0600, 0644, "", 0600},
        {"0666 neben 0640", 0640, 0666, "", 0640},
        {"0600 neben 0660", 0660, 0600, "", 0660},  // narrower: the group may write it again
        {"ACL fremd", 0600, 0600, "u:4242:r--", 0600},
    };
    for (const Fall& f : faelle) {
      if (*f.acl && !mit_acl) continue;
      SCOPED_TRACE(f.name);
      const fs::path ordner = dir / std::to_string(&f - faelle);
      fs::create_directory(ordner);
      const fs::path p64 = ordner / "HAUS.P64", s64 = ordner / "HAUS.S64";
      std::ofstream{p64};
      ASSERT_EQ(::chmod(p64.c_str(), f.projekt), 0);
      ASSERT_EQ(eintrag(s64.string(), 1), 0);
      ASSERT_EQ(::chmod(s64.c_str(), f.sicherung), 0);
      if (*f.acl) {
        ASSERT_EQ(testhilfe::setfacl({"-m", f.acl, s64.string()}), 0);
      }
      g_gesehen.clear();
      ASSERT_EQ(sichern(s64, p64, 2), 0);
      const Rechte r = rechte_von(s64);
      EXPECT_EQ(r.modus, f.danach);
      EXPECT_EQ(r.acl, "");
      ASSERT_EQ(g_gesehen.size(), 1u);
      EXPECT_EQ(g_gesehen[0].first, "HAUS.S64-journal");
      EXPECT_EQ(g_gesehen[0].second, rechte_von(p64));
    }
    // The mode cannot be set: the backup stays as it was, 0644, unwritten.
    const fs::path ordner = dir / "fehler";
    fs::create_directory(ordner);
    const fs::path p64 = ordner / "HAUS.P64", s64 = ordner / "HAUS.S64";
    std::ofstream{p64};
    ASSERT_EQ(::chmod(p64.c_str(), 0600), 0);
    ASSERT_EQ(eintrag(s64.string(), 1), 0);
    ASSERT_EQ(::chmod(s64.c_str(), 0644), 0);
    const auto vorher = fs::file_size(s64);
    kbase::detail::inject_chmod_fault(EIO);
    EXPECT_EQ(kbase::journal_begin(s64.string(), p64.string()), 1);
    EXPECT_EQ(kbase::journal_error(), EIO);
    EXPECT_EQ(rechte_von(s64).modus, 0644u);
    EXPECT_EQ(fs::file_size(s64), vorher);
    std::int64_t z = 0, sp = 0, x = 0;
    std::vector<std::int64_t> a(300);
    ASSERT_EQ(DB_LESEN_I8(s64.string(), "E1", 300, z, sp, x, a), 0);
    EXPECT_EQ(x, 1);
    ::umask(u);
  });
}
