#include "core/base/savefile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "tests/acl.h"
#include "tests/dateigrenze.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using testhilfe::acl_von;
using testhilfe::setfacl;

// A file is replaced only when the new content is whole: written past a
// size limit, dropped without a commit, failed by its writer, not flushed to
// the disk, or when a folder has taken the target's name before the rename,
// the old file stays byte for byte, no temporary file is left, the reason is
// the system's and the commit says it failed. The same with a temporary file
// that has a name, and on a file system without files without a name.
TEST(WholeFile, OldFileStaysUnlessTheNewOneIsWhole) {
  const fs::path dir = testhilfe::tmpdir("wholefile");
  const std::string alt = "ALT\n", neu(8192, 'n');
  enum class Was { ganz, grenze, ohne_commit, schreiber, sync, ordner };
  struct Fall {
    const char* name;
    Was was;
    bool ersetzt;
    int grund;
  };
  const Fall faelle[] = {
      {"ganz", Was::ganz, true, 0},
      {"groessengrenze", Was::grenze, false, EFBIG},
      {"ohne_commit", Was::ohne_commit, false, 0},
      {"schreiber_scheitert", Was::schreiber, false, ENOSPC},
      {"sync_scheitert", Was::sync, false, EIO},
      {"ordner_statt_ziel", Was::ordner, false, EISDIR},
  };
  for (const int weg : {0, 1, 2, 3}) {
    // With a name or without; made with files without a name or without.
    const bool benannt = weg % 2 == 1, ohne_tmpfile = weg >= 2;
    kbase::detail::without_tmpfile(ohne_tmpfile);
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.name) + (benannt ? " benannt" : "") + (ohne_tmpfile ? " ohne_tmpfile" : ""));
      const fs::path ziel = dir / "plan.pdf";
      fs::remove_all(ziel);
      if (f.was != Was::ordner) std::ofstream(ziel, std::ios::binary | std::ios::trunc) << alt;
      int r = -1, grund = -1;
      {
        kbase::WholeFile w(ziel.string(), false, benannt);
        ASSERT_TRUE(w.ok());
        if (benannt) {
          EXPECT_EQ(fs::path(w.temp_path()).parent_path(), dir);
        }
        const auto schreiben = [&] {
          (void)w.write(neu);
          if (f.was == Was::schreiber) w.fail(ENOSPC);
          if (f.was == Was::sync) kbase::detail::inject_sync_fault(EIO);
          if (f.was == Was::ordner) fs::create_directory(ziel);
          return f.was == Was::ohne_commit ? 1 : w.commit();
        };
        r = f.was == Was::grenze ? testhilfe::mit_dateigrenze(4096, schreiben) : schreiben();
        grund = w.error();
        kbase::detail::inject_sync_fault(0);
      }
      EXPECT_EQ(r == 0, f.ersetzt);
      if (f.was == Was::ordner) {
        EXPECT_TRUE(fs::is_directory(ziel) && fs::is_empty(ziel));
      } else {
        EXPECT_EQ(testhilfe::dateiinhalt(ziel), f.ersetzt ? neu : alt);
      }
      EXPECT_EQ(grund, f.grund);
      EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    }
  }
  kbase::detail::without_tmpfile(false);
  // The link of the temporary file into the folder fails: at the commit
  // (the file without a name, before its rename) or when a writer that
  // opens it by name asks for it. The old file stays, the reason is the
  // system's, nothing is left.
  for (const bool benannt : {false, true}) {
    SCOPED_TRACE(benannt ? "link benannt" : "link");
    const fs::path ziel = dir / "plan.pdf";
    fs::remove_all(ziel);
    std::ofstream(ziel, std::ios::binary | std::ios::trunc) << alt;
    if (benannt) kbase::detail::inject_link_fault(EMLINK);
    kbase::WholeFile w(ziel.string(), false, benannt);
    EXPECT_EQ(w.ok(), !benannt);
    (void)w.write(neu);
    if (!benannt) kbase::detail::inject_link_fault(EMLINK);
    EXPECT_EQ(w.commit(), 1);
    EXPECT_EQ(w.error(), EMLINK);
    EXPECT_EQ(testhilfe::dateiinhalt(ziel), alt);
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    kbase::detail::inject_link_fault(0);
  }
  // replace_file hands the reason on in errno.
  const fs::path ziel = dir / "plan.pdf";
  fs::remove_all(ziel);
  std::ofstream(ziel, std::ios::binary) << alt;
  errno = 0;
  const int r = testhilfe::mit_dateigrenze(4096, [&] { return kbase::replace_file(ziel.string(), neu); });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(kbase::write_failure_reason(EFBIG), "Dateigröße über der erlaubten Grenze");
  EXPECT_EQ(testhilfe::dateiinhalt(ziel), alt);
}

struct stat stat_von(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

// The file stays the file the user had: a symbolic link (relative, in a
// chain, or pointing at a file not there yet) is followed to the end of its
// chain, every link of which stays a link, while the file at the end gets
// the content; the mode stays; a hard-linked
// file stays one file under both names; a new file gets the mode of the
// user's umask. Nothing is left in either folder.
TEST(WholeFile, TheFileStaysTheFileTheUserHad) {
  const fs::path dir = testhilfe::tmpdir("wholefile_art");
  struct Fall {
    const char* name;
    const char* ziel;     // the name written (in "projekt/")
    const char* datei;    // the file that must hold the content
    bool link;            // ziel must stay a symbolic link
    mode_t modus;         // the mode the file must have
    mode_t umask_wert;    // the user's umask while writing
    int links;            // hard links of the file afterwards
  };
  const Fall faelle[] = {
      {"relativer_link", "ALT.TXV", "anders/ZIEL", true, 0640, 022, 1},
      {"kette", "KETTE.TXV", "anders/ZIEL", true, 0640, 022, 1},
      {"link_ins_leere", "LEER.TXV", "anders/NEU", true, 0600, 077, 1},
      {"modus", "MODUS.TXV", "projekt/MODUS.TXV", false, 0604, 022, 1},
      {"harter_link", "HART.TXV", "projekt/HART.TXV", false, 0640, 022, 2},
      {"neu_077", "NEU077.TXV", "projekt/NEU077.TXV", false, 0600, 077, 1},
      {"neu_002", "NEU002.TXV", "projekt/NEU002.TXV", false, 0664, 002, 1},
  };
  fs::create_directories(dir / "projekt");
  fs::create_directories(dir / "anders");
  const auto alt = [&](const fs::path& p, mode_t m) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << "ALT\n";
    ::chmod(p.c_str(), m);
  };
  alt(dir / "anders/ZIEL", 0640);
  fs::create_symlink("../anders/ZIEL", dir / "projekt/ALT.TXV");
  fs::create_symlink(dir / "projekt/ALT.TXV", dir / "projekt/KETTE.TXV");
  fs::create_symlink("../anders/NEU", dir / "projekt/LEER.TXV");
  alt(dir / "projekt/MODUS.TXV", 0604);
  alt(dir / "projekt/HART.TXV", 0640);
  fs::create_hard_link(dir / "projekt/HART.TXV", dir / "anders/HART-ZWEI");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string neu = std::string("NEU ") + f.name + "\n";
    const fs::path ziel = dir / "projekt" / f.ziel, datei = dir / f.datei;
    const bool da = fs::exists(datei);
    const ino_t vorher = da ? stat_von(datei).st_ino : 0;
    const mode_t u = ::umask(f.umask_wert);
    const int r = kbase::replace_file(ziel.string(), neu);
    ::umask(u);
    ASSERT_EQ(r, 0);
    EXPECT_EQ(fs::is_symlink(ziel), f.link);
    EXPECT_TRUE(fs::is_symlink(dir / "projekt/ALT.TXV"));  // the chain's middle
    EXPECT_EQ(testhilfe::dateiinhalt(datei), neu);
    const struct stat st = stat_von(datei);
    EXPECT_EQ(st.st_mode & 07777, f.modus);
    EXPECT_EQ(int(st.st_nlink), f.links);
    if (f.links > 1) {
      EXPECT_EQ(st.st_ino, vorher);
      EXPECT_EQ(testhilfe::dateiinhalt(dir / "anders/HART-ZWEI"), neu);
    }
    EXPECT_TRUE(testhilfe::temporaere_reste(dir / "projekt").empty());
    EXPECT_TRUE(testhilfe::temporaere_reste(dir / "anders").empty());
  }
  // A chain of links without end is refused.
  fs::create_symlink("RING2", dir / "projekt/RING1");
  fs::create_symlink("RING1", dir / "projekt/RING2");
  kbase::WholeFile ring((dir / "projekt/RING1").string());
  EXPECT_FALSE(ring.ok());
  EXPECT_EQ(ring.error(), ELOOP);
}

// A file the user may not write is refused as an in-place write would be
// (also through a link to it), with the system's reason, and kept byte for
// byte with its mode; run as an ordinary user, whom the mode binds.
TEST(WholeFile, AFileTheUserMayNotWriteIsRefusedAndKept) {
  const fs::path dir = testhilfe::tmpdir("wholefile_schutz");
  testhilfe::als_nutzer(dir, [&] {
    const fs::path ziel = dir / "MEIN.BEF", link = dir / "LINK.BEF";
    std::ofstream(ziel, std::ios::binary) << "1\r\n2\r\n3\r\n";
    ASSERT_EQ(::chmod(ziel.c_str(), 0444), 0);
    fs::create_symlink("MEIN.BEF", link);
    for (const fs::path& p : {ziel, link}) {
      SCOPED_TRACE(p.string());
      kbase::WholeFile w(p.string());
      EXPECT_FALSE(w.ok());
      EXPECT_EQ(w.error(), EACCES);
      EXPECT_EQ(w.commit(), 1);
      errno = 0;
      EXPECT_EQ(kbase::replace_file(p.string(), "neu"), 1);
      EXPECT_EQ(errno, EACCES);
      EXPECT_EQ(testhilfe::dateiinhalt(ziel), "1\r\n2\r\n3\r\n");
      EXPECT_EQ(stat_von(ziel).st_mode & 07777, 0444u);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
  });
}

// The group and the owner stay: a file of another group than the writer's
// (one the writer may give) keeps it through the rename; a file of another
// owner is written in place and keeps owner, group, mode and inode. The
// first needs a second group of this user, the second root (who may write
// another's file without its group).
TEST(WholeFile, GroupAndOwnerStay) {
  const fs::path dir = testhilfe::tmpdir("wholefile_gruppe");
  gid_t andere = 0;
  bool mit_gruppe = false;
  if (::geteuid() == 0) {
    andere = testhilfe::kNutzerGruppe;
    mit_gruppe = true;
  } else {
    gid_t g[64];
    const int n = ::getgroups(64, g);
    for (int i = 0; i < n && !mit_gruppe; ++i)
      if (g[i] != ::getegid()) andere = g[i], mit_gruppe = true;
  }
  if (mit_gruppe) {
    const fs::path p = dir / "GRUPPE.TXV";
    std::ofstream(p, std::ios::binary) << "ALT\n";
    ASSERT_EQ(::chown(p.c_str(), static_cast<uid_t>(-1), andere), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0664), 0);
    ASSERT_EQ(kbase::replace_file(p.string(), "NEU\n"), 0);
    EXPECT_EQ(testhilfe::dateiinhalt(p), "NEU\n");
    EXPECT_EQ(stat_von(p).st_gid, andere);
    EXPECT_EQ(stat_von(p).st_mode & 07777, 0664u);
  }
  if (::geteuid() == 0) {
    const fs::path p = dir / "FREMD.TXV";
    std::ofstream(p, std::ios::binary) << "ALT ALT ALT\n";
    ASSERT_EQ(::chown(p.c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0660), 0);
    const ino_t ino = stat_von(p).st_ino;
    ASSERT_EQ(kbase::replace_file(p.string(), "NEU\n"), 0);
    EXPECT_EQ(testhilfe::dateiinhalt(p), "NEU\n");
    const struct stat st = stat_von(p);
    EXPECT_EQ(st.st_uid, testhilfe::kNutzer);
    EXPECT_EQ(st.st_gid, testhilfe::kNutzerGruppe);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_ino, ino);
    // The user's own file of a group the user is not in (a colleague's
    // group, set by the administrator): the group cannot be given to a new
    // file, so the content goes into the file itself.
    const fs::path fremd = dir / "nutzer" / "GRUPPE.TXV";
    fs::create_directories(fremd.parent_path());
    std::ofstream(fremd, std::ios::binary) << "ALT ALT\n";
    ASSERT_EQ(::chmod(fremd.c_str(), 0664), 0);
    ASSERT_EQ(::chown(fremd.c_str(), testhilfe::kNutzer, 0), 0);  // root's group
    const ino_t vorher = stat_von(fremd).st_ino;
    testhilfe::als_nutzer(fremd.parent_path(), [&] {
      {
        // Its temporary file, of the user's group, gets no group rights.
        kbase::WholeFile w(fremd.string());
        struct stat t {};
        ASSERT_EQ(::fstat(w.fd(), &t), 0);
        EXPECT_EQ(t.st_mode & 07777, 0604u);
      }
      ASSERT_EQ(kbase::replace_file(fremd.string(), "NEU\n"), 0);
      EXPECT_EQ(testhilfe::dateiinhalt(fremd), "NEU\n");
      const struct stat g = stat_von(fremd);
      EXPECT_EQ(g.st_gid, 0u);
      EXPECT_EQ(g.st_ino, vorher);
      EXPECT_EQ(g.st_mode & 07777, 0664u);
      EXPECT_TRUE(testhilfe::temporaere_reste(fremd.parent_path()).empty());
    });
  }
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
}

// Written into the file itself (a hard-linked file), a write that fails
// half-way puts the old content back: past a size limit, or a write that
// fails after part of the new content went in; the file is never left cut,
// under either name.
TEST(WholeFile, AWriteInPlaceThatFailsPutsTheOldContentBack) {
  const fs::path dir = testhilfe::tmpdir("wholefile_vorort");
  const std::string alt = "ALT-" + std::string(100, 'a') + "\n";
  const fs::path p = dir / "HART.DXF", zwei = dir / "ZWEI.DXF";
  std::ofstream(p, std::ios::binary) << alt;
  fs::create_hard_link(p, zwei);
  for (const bool grenze : {true, false}) {
    SCOPED_TRACE(grenze ? "groessengrenze" : "schreibfehler");
    kbase::WholeFile w(p.string());
    ASSERT_TRUE(w.ok());
    ASSERT_EQ(w.write(std::string(grenze ? 8192 : 100, 'n')), 0);
    int r;
    if (grenze) {
      r = testhilfe::mit_dateigrenze(4096, [&] { return w.commit(); });
    } else {
      kbase::unit_inject_write_fault(50);
      r = w.commit();
      kbase::unit_inject_write_fault(-1);
    }
    EXPECT_EQ(r, 1);
    EXPECT_NE(w.error(), 0);
    EXPECT_EQ(testhilfe::dateiinhalt(p), alt);
    EXPECT_EQ(testhilfe::dateiinhalt(zwei), alt);
  }
  EXPECT_EQ(stat_von(p).st_nlink, 2u);
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
}

// A writer killed before its commit leaves nothing that piles up: a
// temporary file without a name leaves nothing at all; a named one is
// removed by the next write of that name, while the named file of a writer
// still at work is never taken for a left-over, nor is its journal.
TEST(WholeFile, AKilledWriterLeavesNothingThatPilesUp) {
  const fs::path dir = testhilfe::tmpdir("wholefile_kill");
  const fs::path ziel = dir / "ALT.pdf";
  std::ofstream(ziel, std::ios::binary) << "ALT\n";
  const auto getoetet = [&](bool benannt) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      kbase::WholeFile w(ziel.string(), false, benannt);
      (void)w.write(std::string(65536, 'x'));
      ::raise(SIGKILL);
      ::_exit(0);
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(st));
  };
  for (int k = 0; k < 3; ++k) getoetet(false);
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
  for (int k = 0; k < 3; ++k) {
    getoetet(true);
    EXPECT_EQ(testhilfe::temporaere_reste(dir).size(), 1u) << k;  // the last one's only
  }
  {
    kbase::WholeFile lebend(ziel.string(), false, true);
    ASSERT_TRUE(lebend.ok());
    EXPECT_EQ(testhilfe::temporaere_reste(dir).size(), 1u);  // the killed one's went
    const std::string journal = lebend.temp_path() + "-journal";
    std::ofstream(journal, std::ios::binary) << "KALMOJNL";
    ASSERT_EQ(kbase::replace_file(ziel.string(), "ZWEITER\n"), 0);
    EXPECT_TRUE(fs::exists(lebend.temp_path()));
    EXPECT_EQ(testhilfe::dateiinhalt(journal), "KALMOJNL");
    fs::remove(journal);
    ASSERT_EQ(lebend.write("ERSTER\n"), 0);
    EXPECT_EQ(lebend.commit(), 0);
  }
  EXPECT_EQ(testhilfe::dateiinhalt(ziel), "ERSTER\n");
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
}

// A writer clears only what it made itself: the temporary file a killed
// writer left and the journal beside it go (made with or without files
// without a name), while the user's files that look alike stay with their
// content: ".~NAME." and any six letters or digits (also the temporary
// files of the earlier shape), a "-journal" of that shape, and a journal of
// the writer's own shape whose file is not there (it goes only with its
// file, under its lock).
TEST(WholeFile, OnlyItsOwnLeftOversAreCleared) {
  const fs::path dir = testhilfe::tmpdir("wholefile_fremde");
  const fs::path ziel = dir / "ALT.TXV";
  std::ofstream(ziel, std::ios::binary) << "ALT\n";
  const std::vector<std::string> fremde = {".~ALT.TXV.Kopie1", ".~ALT.TXV.Stand2", ".~ALT.TXV.backup-journal",
                                           ".~ALT.TXV.AbCd12", ".~ALT.TXV.AbCd12-journal",
                                           ".~ALT.TXV.~tmp~Abc123-journal"};
  for (const std::string& n : fremde) std::ofstream(dir / n, std::ios::binary) << n;
  const auto eigene = [&] {
    std::set<std::string> e;
    for (const auto& x : fs::directory_iterator(dir)) {
      const std::string n = x.path().filename().string();
      if (n.find("~tmp~") != std::string::npos && n != fremde.back()) e.insert(n);
    }
    return e;
  };
  for (const bool ohne_tmpfile : {false, true}) {
    SCOPED_TRACE(ohne_tmpfile ? "ohne_tmpfile" : "tmpfile");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      kbase::detail::without_tmpfile(ohne_tmpfile);
      kbase::WholeFile w(ziel.string(), false, true);
      (void)w.write("HALB");
      std::ofstream(w.temp_path() + "-journal", std::ios::binary) << "KALMOJNL";
      ::raise(SIGKILL);
      ::_exit(0);
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(st));
    const std::set<std::string> reste = eigene();
    ASSERT_EQ(reste.size(), 2u);  // the temporary file and its journal
    EXPECT_TRUE(reste.count(*reste.begin() + "-journal"));
    ASSERT_EQ(kbase::replace_file(ziel.string(), "NEU\n"), 0);
    EXPECT_TRUE(eigene().empty());
    EXPECT_EQ(testhilfe::dateiinhalt(ziel), "NEU\n");
    for (const std::string& n : fremde) EXPECT_EQ(testhilfe::dateiinhalt(dir / n), n);
  }
}

// While the new content is written it is readable by nobody who may not
// read the file: the temporary file has the file's mode from its making,
// for a rename and for a write in place (a file with further hard links),
// with and without a name, on a file system with and without files without
// a name; a new file has the mode of the umask.
TEST(WholeFile, TheNewContentIsNoMoreReadableThanTheFile) {
  const fs::path dir = testhilfe::tmpdir("wholefile_modus");
  struct Fall {
    const char* name;
    mode_t modus;  // 0: a new file
    bool hart;
  };
  const Fall faelle[] = {{"umbenennen_0600", 0600, false}, {"umbenennen_0640", 0640, false},
                         {"vor_ort_0600", 0600, true},     {"vor_ort_0640", 0640, true},
                         {"neu", 0, false}};
  const mode_t u = ::umask(022);
  for (const bool ohne_tmpfile : {false, true})
    for (const bool benannt : {false, true})
      for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (benannt ? " benannt" : "") + (ohne_tmpfile ? " ohne_tmpfile" : ""));
        kbase::detail::without_tmpfile(ohne_tmpfile);
        const fs::path ziel = dir / "GEHEIM.TXV", zwei = dir / "ZWEI.TXV";
        fs::remove(ziel);
        fs::remove(zwei);
        if (f.modus != 0) {
          std::ofstream(ziel, std::ios::binary) << "ALT\n";
          ASSERT_EQ(::chmod(ziel.c_str(), f.modus), 0);
          if (f.hart) fs::create_hard_link(ziel, zwei);
        }
        const mode_t soll = f.modus != 0 ? f.modus : 0644;
        kbase::WholeFile w(ziel.string(), false, benannt);
        ASSERT_TRUE(w.ok());
        struct stat t {};
        ASSERT_EQ(::fstat(w.fd(), &t), 0);
        EXPECT_EQ(t.st_mode & 07777, soll);
        if (benannt) {
          EXPECT_EQ(stat_von(w.temp_path()).st_mode & 07777, soll);
        }
        ASSERT_EQ(w.write("NEU\n"), 0);
        ASSERT_EQ(w.commit(), 0);
        EXPECT_EQ(testhilfe::dateiinhalt(ziel), "NEU\n");
        EXPECT_EQ(stat_von(ziel).st_mode & 07777, soll);
        EXPECT_EQ(int(stat_von(ziel).st_nlink), f.hart ? 2 : 1);
        EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
      }
  kbase::detail::without_tmpfile(false);
  ::umask(u);
}

// Writers of one file in several programs at once, each with a temporary
// file that has a name (the one without files without a name, too): each
// one's clearing of left-overs leaves the others' living temporary files
// alone, so every store goes through whole.
TEST(WholeFile, WritersAtOnceNeverTakeEachOthersTemporaryFile) {
  const fs::path dir = testhilfe::tmpdir("wholefile_zugleich");
  const fs::path ziel = dir / "ZWDAT.P64";
  std::ofstream(ziel, std::ios::binary) << "ALT\n";
  constexpr int kProgramme = 4, kMal = 300;
  pid_t kinder[kProgramme];
  for (int k = 0; k < kProgramme; ++k) {
    kinder[k] = ::fork();
    ASSERT_GE(kinder[k], 0);
    if (kinder[k] == 0) {
      int fehler = 0;
      for (int i = 0; i < kMal; ++i) {
        kbase::detail::without_tmpfile(i % 2 == 1);
        kbase::WholeFile w(ziel.string(), false, true);
        const std::string inhalt = "P" + std::to_string(k) + "-" + std::to_string(i) + "\n";
        fehler += !w.ok() || w.write(inhalt) != 0 || w.commit() != 0;
      }
      ::_exit(fehler == 0 ? 0 : 1);
    }
  }
  for (pid_t pid : kinder) {
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  EXPECT_EQ(testhilfe::dateiinhalt(ziel).front(), 'P');
  EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
}

// Another writer of the same file runs at the moment a writer's temporary
// file gets its name in the folder (held there by the seam): made without
// a name and linked in for a writer that opens it by name, or at the
// commit for the rename; or, on a file system without files without a
// name, made under its name. The other writer's clearing of left-overs
// never takes it: a file without a name is locked before it gets one, and
// a named one that was taken before its writer could lock it is given up
// for another name. Both stores go through, the held one last.
TEST(WholeFile, AWriterHeldAsItsTemporaryFileGetsItsNameKeepsIt) {
  const fs::path dir = testhilfe::tmpdir("wholefile_gehalten");
  static std::string ziel;
  ziel = (dir / "ZWDAT.P64").string();
  std::ofstream(ziel, std::ios::binary) << "ALT\n";
  static int gehalten = 0;
  for (const bool ohne_tmpfile : {false, true})
    for (const bool benannt : {false, true}) {
      SCOPED_TRACE(std::string(benannt ? "benannt" : "ohne Namen") + (ohne_tmpfile ? " ohne_tmpfile" : ""));
      kbase::detail::without_tmpfile(ohne_tmpfile);
      gehalten = 0;
      kbase::detail::on_temp_named([](const std::string&) {
        ++gehalten;
        EXPECT_EQ(kbase::replace_file(ziel, "ZWEITER\n"), 0);
      });
      kbase::WholeFile w(ziel, false, benannt);
      ASSERT_TRUE(w.ok());
      ASSERT_EQ(w.write("ERSTER\n"), 0);
      EXPECT_EQ(w.commit(), 0) << w.error();
      EXPECT_EQ(gehalten, 1);
      EXPECT_EQ(testhilfe::dateiinhalt(ziel), "ERSTER\n");
      EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
      kbase::detail::on_temp_named(nullptr);
    }
  kbase::detail::without_tmpfile(false);
}

// A file that the user shares with a colleague through an ACL entry (mode
// 0670: the group bits show the ACL's mask rwx, the owning group itself may
// only read) keeps the ACL byte for byte and its mode through every write:
// by a rename (temporary file with or without a name, a file system without
// files without a name) and in place (a hard-linked file). The temporary
// file has the ACL before anything is written. Where the ACL cannot be given
// to the temporary file, the content goes into the file itself, which keeps
// its ACL, and the temporary file is the owner's alone meanwhile. A file
// without an ACL in a folder whose default ACL would give one keeps none; a
// new file there gets the default. Run as an ordinary user.
TEST(WholeFile, AFileSharedThroughAnAclKeepsItAndItsGroupGainsNothing) {
  const fs::path dir = testhilfe::tmpdir("wholefile_acl");
  if (!testhilfe::acl_moeglich(dir))
    GTEST_SKIP() << "no ACL here: setfacl (package acl) is missing or the file system of " << dir << " keeps no ACLs";
  testhilfe::als_nutzer(dir, [&] {
    struct Fall {
      const char* name;
      bool benannt, ohne_tmpfile, hart, fehler;
    };
    const Fall faelle[] = {
        {"umbenennen", false, false, false, false},     {"benannt", true, false, false, false},
        {"ohne_tmpfile", true, true, false, false},     {"vor_ort", false, false, true, false},
        {"acl_nicht_gegeben", false, false, false, true}, {"benannt_acl_nicht_gegeben", true, false, false, true},
    };
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      const fs::path ziel = dir / (std::string(f.name) + ".TXV");
      std::ofstream(ziel, std::ios::binary) << "ALT\n";
      ASSERT_EQ(::chmod(ziel.c_str(), 0640), 0);
      ASSERT_EQ(setfacl({"-m", "u:4242:rw-,g::r--,m::rwx", ziel.string()}), 0);
      if (f.hart) fs::create_hard_link(ziel, dir / (std::string(f.name) + ".ZWEI"));
      const std::string acl = acl_von(ziel);
      ASSERT_FALSE(acl.empty());
      ASSERT_EQ(stat_von(ziel).st_mode & 07777, 0670u);
      const ino_t ino = stat_von(ziel).st_ino;
      kbase::detail::without_tmpfile(f.ohne_tmpfile);
      if (f.fehler) kbase::detail::inject_acl_fault(ENOSPC);
      {
        kbase::WholeFile w(ziel.string(), false, f.benannt);
        ASSERT_TRUE(w.ok());
        struct stat t {};
        ASSERT_EQ(::fstat(w.fd(), &t), 0);
        char b[1024];
        const ssize_t n = ::fgetxattr(w.fd(), "system.posix_acl_access", b, sizeof b);
        if (f.fehler) {
          EXPECT_EQ(t.st_mode & 077, 0u);
        } else {
          EXPECT_EQ(n < 0 ? std::string() : std::string(b, std::size_t(n)), acl);
          EXPECT_EQ(t.st_mode & 07777, 0670u);
        }
        ASSERT_EQ(w.write("NEU\n"), 0);
        ASSERT_EQ(w.commit(), 0);
      }
      kbase::detail::without_tmpfile(false);
      EXPECT_EQ(testhilfe::dateiinhalt(ziel), "NEU\n");
      EXPECT_EQ(acl_von(ziel), acl);
      EXPECT_EQ(stat_von(ziel).st_mode & 07777, 0670u);
      EXPECT_EQ(stat_von(ziel).st_ino == ino, f.hart || f.fehler);
      EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    }
    // The folder's default ACL gives the temporary file one; the file had
    // none and keeps none, while a new file gets it.
    const fs::path ordner = dir / "vorgabe", ohne = ordner / "OHNE.TXV", neu = ordner / "NEU.TXV";
    fs::create_directory(ordner);
    std::ofstream(ohne, std::ios::binary) << "ALT\n";
    ASSERT_EQ(::chmod(ohne.c_str(), 0640), 0);
    ASSERT_EQ(setfacl({"-d", "-m", "u:4242:rwx", ordner.string()}), 0);
    ASSERT_EQ(kbase::replace_file(ohne.string(), "NEU\n"), 0);
    EXPECT_EQ(acl_von(ohne), "");
    EXPECT_EQ(stat_von(ohne).st_mode & 07777, 0640u);
    ASSERT_EQ(kbase::replace_file(neu.string(), "NEU\n"), 0);
    EXPECT_NE(acl_von(neu), "");
  });
}

// An appended piece is whole or not there: past a size limit the file is
// cut back to its length before and the reason is the system's; a file that
// is not there is not made.
TEST(AppendWhole, APieceThatCannotBeWrittenWholeIsTakenBack) {
  const fs::path dir = testhilfe::tmpdir("appendwhole");
  const fs::path datei = dir / "AUFNAHME.BEF";
  std::ofstream(datei, std::ios::binary) << "ALT\r\n";
  errno = 0;
  EXPECT_EQ(testhilfe::mit_dateigrenze(16, [&] { return kbase::append_whole(datei.string(), "0123456789\r\n"); }), 1);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(testhilfe::dateiinhalt(datei), "ALT\r\n");
  EXPECT_EQ(testhilfe::mit_dateigrenze(16, [&] { return kbase::append_whole(datei.string(), "abc\r\n"); }), 0);
  EXPECT_EQ(testhilfe::dateiinhalt(datei), "ALT\r\nabc\r\n");
  EXPECT_EQ(kbase::append_whole((dir / "fehlt.BEF").string(), "x"), 1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(fs::exists(dir / "fehlt.BEF"));
}

// Two programs appending to one file at once: every piece lands whole at
// the file's end as it is at that moment, none over another's.
TEST(AppendWhole, PiecesOfTwoWritersNeverOverwriteOneAnother) {
  const fs::path dir = testhilfe::tmpdir("appendwhole_zwei");
  const fs::path datei = dir / "MEIN.BEF";
  std::ofstream(datei, std::ios::binary) << "START\r\n";
  constexpr int kStuecke = 2000;
  pid_t kinder[2];
  for (int k = 0; k < 2; ++k) {
    kinder[k] = ::fork();
    ASSERT_GE(kinder[k], 0);
    if (kinder[k] == 0) {
      for (int i = 0; i < kStuecke; ++i)
        if (kbase::append_whole(datei.string(), "P" + std::to_string(k) + "-" + std::to_string(i) + "\r\n") != 0)
          ::_exit(1);
      ::_exit(0);
    }
  }
  for (pid_t pid : kinder) {
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  }
  std::istringstream in(testhilfe::dateiinhalt(datei));
  std::set<std::string> zeilen;
  std::string z;
  int n = 0;
  while (std::getline(in, z)) {
    ++n;
    EXPECT_TRUE(zeilen.insert(z).second) << z;
  }
  EXPECT_EQ(n, 2 * kStuecke + 1);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < kStuecke; ++i) EXPECT_TRUE(zeilen.count("P" + std::to_string(k) + "-" + std::to_string(i) + "\r"));
}

// The failure message: the text, the reason in the user's words, then the
// name (a narrow message line cuts the name, not the reason); a guess in
// brackets at the end of the text gives way to the reason, a bracket in the
// name never does, and without words for the reason the message stays as
// it was.
TEST(FailureText, ReasonBeforeTheNameInPlaceOfTheGuess) {
  const struct {
    const char* text;
    int err;
    const char* name;
    const char* erwartet;
  } faelle[] = {
      {"Fehler beim Speichern (Datei schreibgeschützt ?)", ENOSPC, "", "Fehler beim Speichern (Datenträger voll)"},
      {"Fehler beim Schreiben in die Datei", EFBIG, "P:\\a (1).txv",
       "Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): P:\\a (1).txv"},
      {"Fehler beim Öffnen der Datei      ", EISDIR, "ordner", "Fehler beim Öffnen der Datei (ist ein Ordner): ordner"},
      {"Fehler beim Öffnen der Datei", EXDEV, "ordner", "Fehler beim Öffnen der Datei: ordner"},
      {"Protokoll (alt ?)", 0, "", "Protokoll (alt ?)"},
      {"Fehler beim Öffnen der Protokolldatei.", EACCES, "P:\\fw_ergebnis.erg",
       "Fehler beim Öffnen der Protokolldatei (keine Schreibberechtigung): P:\\fw_ergebnis.erg"},
      {"Fehler beim Öffnen der Protokolldatei.", 0, "", "Fehler beim Öffnen der Protokolldatei."},
      {"Datei kann nicht geöffnet werden:", EIO, "rahmen.erg",
       "Datei kann nicht geöffnet werden (Ein-/Ausgabefehler des Datenträgers): rahmen.erg"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(kbase::failure_text(kbase::L1(f.text), f.err, f.name), kbase::L1(f.erwartet));
  }
}

}  // namespace
