// What the program makes beside a project file for it (the solver input and
// results, the solver's log, the protocols and lists), by every way it makes
// a file (written whole, by lines or records of the unit table, opened
// directly, as a program's log), has the project file's rights from its
// first moment: its mode exactly (not narrowed by the umask), its group and
// its access ACL. So a colleague who may write the project may write them
// again, and nobody who may not read the project reads them. A colleague
// who may only read the project makes none: he would keep its writers out.
// One of the project's own that is there beside it (named after it, as
// "HAUS%EG.slm") gets them when it is written again (where its writer may
// not write it but may write the folder, a new file of his takes its
// place); a file the user named keeps his. Elsewhere, without a project file and for another
// project beside it, the umask decides as before, and a file that is there
// keeps its own rights.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/journal.h"
#include "core/base/savefile.h"
#include "core/base/sysservice.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "tests/acl.h"
#include "tests/core/base/rechtefehler.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using testhilfe::Rechte;
using testhilfe::rechte_von;

constexpr int kProbeEinheit = 41;

// One way the program makes (or writes again) a file: 0 done, else 1 with
// errno the reason.
struct Schreibweg {
  const char* name;
  int (*schreiben)(const std::string& pfad);
};

int als_einheit(const std::string& pfad, kbase::unit_access zugriff, bool ganz) {
  kbase::unit_options o;
  o.access = zugriff;
  o.status = zugriff == kbase::unit_access::direct ? kbase::unit_status::unknown : kbase::unit_status::replace;
  o.record_length = zugriff == kbase::unit_access::direct ? 16 : 0;
  o.whole = ganz;
  // A unit is opened by the program's name of its file.
  if (kbase::unit_open(kProbeEinheit, kbase::windows_path(pfad), o) != 0) return 1;
  const int r = zugriff == kbase::unit_access::direct ? kbase::unit_write_records(kProbeEinheit, 1, "Satz eins", 9)
                                                      : kbase::unit_write_line(kProbeEinheit, "Zeile eins");
  if (r != 0) {
    const int e = errno;
    // A file written whole is given up; any other is closed as it is.
    kbase::unit_close(kProbeEinheit, ganz);
    errno = e;
    return 1;
  }
  return kbase::unit_close(kProbeEinheit);
}

const Schreibweg kSchreibwege[] = {
    {"ganz", [](const std::string& p) { return kbase::replace_file(p, "Inhalt\n"); }},
    {"Zeilen", [](const std::string& p) { return als_einheit(p, kbase::unit_access::sequential, false); }},
    {"Zeilen ganz", [](const std::string& p) { return als_einheit(p, kbase::unit_access::sequential, true); }},
    {"Saetze", [](const std::string& p) { return als_einheit(p, kbase::unit_access::direct, false); }},
    {"offen",
     [](const std::string& p) {
       const int fd = kbase::open_or_create(p, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
       if (fd < 0) return 1;
       const bool ok = ::write(fd, "x\n", 2) == 2;
       return ::close(fd) == 0 && ok ? 0 : 1;
     }},
    {"Protokoll",
     [](const std::string& p) {
       kbase::ProgramEnd ende;
       if (kbase::run_program_logged({"/bin/sh", "-c", "echo gelaufen"}, p, ende) != 0) {
         errno = ende.error;
         return 1;
       }
       return ende.exit_code == 0 ? 0 : 1;
     }},
};

// The rights of each file the moment it got its name (the writers' seam,
// armed again for the next).
std::vector<Rechte> g_bei_namen;
void beim_namen_ansehen(const std::string& pfad) {
  g_bei_namen.push_back(rechte_von(pfad));
  kbase::detail::on_temp_named(&beim_namen_ansehen);
}

// The open project file the program names as the model of the files
// beside it.
void projekt_ist(const fs::path& p64) {
  kbase::set_rights_model([p = p64.string()] { return p; });
}

// The files of the folder other than the project file.
std::vector<std::string> neben_dem_projekt(const fs::path& ordner) {
  std::vector<std::string> n;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename() != "HAUS.P64") n.push_back(e.path().filename().string());
  return n;
}

std::string stubtext(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct UmaskWaehrend {
  mode_t alt;
  explicit UmaskWaehrend(mode_t m) : alt(::umask(m)) {}
  ~UmaskWaehrend() { ::umask(alt); }
};

}  // namespace

// Project files private (0600), read by the group (0640) and shared by an
// ACL (0660, a colleague's entry, others nothing), under umask 022: every
// way gives a new file beside it the project file's rights at the moment
// it gets its name (made without a name; where the file system has none,
// its maker's alone until then) and keeps them. The umask decides without a
// project file, in another folder, and for another project beside it. A
// file that is there gets the project's rights when it is written again
// beside it, and keeps its own elsewhere.
TEST(Projektrechte, EveryWayOfMakingAFileBesideTheProjectGivesItTheProjectsRights) {
  const fs::path dir = testhilfe::tmpdir("projektrechte");
  const bool mit_acl = testhilfe::acl_moeglich(dir);
  testhilfe::als_nutzer(dir, [&] {
    const UmaskWaehrend umask_022(022);
    const Rechte umask_rechte{0644, ::getegid(), ""};
    struct Projekt {
      const char* name;
      mode_t modus;
      const char* acl;
    };
    const Projekt projekte[] = {{"privat", 0600, ""}, {"gruppe liest", 0640, ""}, {"ACL", 0660, "u:4242:rw-,o::---"}};
    for (const Projekt& pr : projekte)
      for (const bool ohne_tmpfile : {false, true}) {
        if (*pr.acl && !mit_acl) continue;
        SCOPED_TRACE(std::string(pr.name) + (ohne_tmpfile ? " ohne tmpfile" : ""));
        const fs::path ordner = dir / (std::to_string(&pr - projekte) + (ohne_tmpfile ? "n" : "t"));
        fs::create_directory(ordner);
        const fs::path p64 = ordner / "HAUS.P64";
        std::ofstream{p64};
        ASSERT_EQ(::chmod(p64.c_str(), pr.modus), 0);
        if (*pr.acl) {
          ASSERT_EQ(testhilfe::setfacl({"-m", pr.acl, p64.string()}), 0);
        }
        const Rechte soll = rechte_von(p64);
        projekt_ist(p64);
        kbase::detail::without_tmpfile(ohne_tmpfile);
        for (const Schreibweg& w : kSchreibwege) {
          SCOPED_TRACE(w.name);
          const fs::path neu = ordner / (std::string("HAUS%EG.") + w.name);
          g_bei_namen.clear();
          kbase::detail::on_temp_named(&beim_namen_ansehen);
          ASSERT_EQ(w.schreiben(neu.string()), 0) << std::strerror(errno);
          kbase::detail::on_temp_named(nullptr);
          EXPECT_EQ(rechte_von(neu), soll);
          ASSERT_EQ(g_bei_namen.size(), 1u);  // made one way, its rights given there
          if (ohne_tmpfile)
            EXPECT_EQ(g_bei_namen[0], (Rechte{0600, ::getegid(), ""}));
          else
            EXPECT_EQ(g_bei_namen[0], soll);
          // Written again, it keeps them.
          ASSERT_EQ(w.schreiben(neu.string()), 0) << std::strerror(errno);
          EXPECT_EQ(rechte_von(neu), soll);
        }
        kbase::detail::without_tmpfile(false);
      }

    // Where the umask decides.
    const fs::path ordner = dir / "umask", anderswo = dir / "anderswo";
    fs::create_directory(ordner);
    fs::create_directory(anderswo);
    const fs::path p64 = ordner / "HAUS.P64";
    std::ofstream{p64};
    ASSERT_EQ(::chmod(p64.c_str(), 0600), 0);
    struct Fall {
      const char* name;
      fs::path ordner;
      bool projekt;  // the project file named as the model
      bool p64;      // another project (the project file's extension)
    };
    const Fall faelle[] = {{"ohne Projektdatei", ordner, false, false},
                           {"anderer Ordner", anderswo, true, false},
                           {"anderes Projekt", ordner, true, true}};
    for (const Fall& f : faelle)
      for (const Schreibweg& w : kSchreibwege) {
        SCOPED_TRACE(std::string(f.name) + " " + w.name);
        if (f.projekt) projekt_ist(p64);
        else kbase::set_rights_model(nullptr);
        const fs::path neu = f.ordner / (f.p64 ? std::string("NEU ") + w.name + ".P64" : std::string("A%EG.") + w.name);
        ASSERT_EQ(w.schreiben(neu.string()), 0) << std::strerror(errno);
        EXPECT_EQ(rechte_von(neu), umask_rechte);
      }
    // A file that is there, wider or narrower, or that its owner may not
    // write: one of the project's own beside it (named after it) gets the
    // project's rights when it is written again; in another folder, and a
    // file of the user's own naming beside it, keeps its own (one he may
    // not write is refused).
    projekt_ist(p64);
    struct Da {
      fs::path ordner;
      const char* name;
      bool wie_projekt;
    };
    const Da dateien[] = {{ordner, "HAUS%DA.", true}, {anderswo, "HAUS%DA.", false}, {ordner, "EIGEN.", false}};
    for (const Schreibweg& w : kSchreibwege)
      for (const mode_t modus : {0664u, 0400u, 0444u})
        for (const Da& d : dateien) {
          const fs::path da = d.ordner / (d.name + std::string(w.name));
          SCOPED_TRACE(da.string() + " " + std::to_string(modus));
          std::ofstream{da} << "alt\n";
          ASSERT_EQ(::chmod(da.c_str(), modus), 0);
          if (d.wie_projekt || (modus & 0200) != 0) {
            ASSERT_EQ(w.schreiben(da.string()), 0) << std::strerror(errno);
            EXPECT_EQ(rechte_von(da).modus, d.wie_projekt ? 0600u : modus);
          } else {
            EXPECT_EQ(w.schreiben(da.string()), 1);
            EXPECT_EQ(rechte_von(da).modus, modus);
          }
          fs::remove(da);
        }
    // The project's own beside a project file named in another letter case
    // (an umlaut too), as the program names its files: "BÜRO%DA" of
    // "büro.p64".
    const fs::path klein = ordner / "büro.p64";
    std::ofstream{klein};
    ASSERT_EQ(::chmod(klein.c_str(), 0600), 0);
    projekt_ist(klein);
    for (const Schreibweg& w : kSchreibwege) {
      const fs::path da = ordner / (std::string("BÜRO%DA.") + w.name);
      SCOPED_TRACE(da.string());
      std::ofstream{da} << "alt\n";
      ASSERT_EQ(::chmod(da.c_str(), 0664), 0);
      ASSERT_EQ(w.schreiben(da.string()), 0) << std::strerror(errno);
      EXPECT_EQ(rechte_von(da).modus, 0600u);
      fs::remove(da);
    }
    kbase::set_rights_model(nullptr);
  });
}

// Where the project file's group cannot be given to a new file beside it,
// the file has no group's rights (its ACL's entry of the group emptied, the
// mask and the colleague's entry kept); where its ACL cannot, the owner's
// alone; where its mode cannot be set, no file is made (the reason kept).
TEST(Projektrechte, RightsThatCannotBeGivenLeaveANewFileTheOwnersOrUnmade) {
  const fs::path dir = testhilfe::tmpdir("projektrechte_fehler");
  if (!testhilfe::acl_moeglich(dir)) GTEST_SKIP() << "no ACL here: setfacl (package acl) is missing or " << dir << " keeps no ACLs";
  testhilfe::als_nutzer(dir, [&] {
    const UmaskWaehrend umask_022(022);
    for (const bool ohne_tmpfile : {false, true}) {
      SCOPED_TRACE(ohne_tmpfile ? "ohne tmpfile" : "tmpfile");
      kbase::detail::without_tmpfile(ohne_tmpfile);
      const fs::path ordner = dir / (ohne_tmpfile ? "n" : "t");
      fs::create_directory(ordner);
      const fs::path p64 = ordner / "HAUS.P64";
      std::ofstream{p64};
      ASSERT_EQ(::chmod(p64.c_str(), 0660), 0);
      ASSERT_EQ(testhilfe::setfacl({"-m", "u:4242:rw-,o::---", p64.string()}), 0);
      const Rechte soll = rechte_von(p64);
      projekt_ist(p64);
      for (const Schreibweg& w : kSchreibwege) {
        SCOPED_TRACE(w.name);
        for (const testhilfe::Rechtefehler& f : testhilfe::kRechtefehler) {
          SCOPED_TRACE(f.name);
          const fs::path neu = ordner / (std::string(f.name) + "%EG." + w.name);
          f.fehler(EPERM);
          ASSERT_EQ(w.schreiben(neu.string()), 0) << std::strerror(errno);
          testhilfe::rechte_bei_fehler(f, rechte_von(neu), soll);
        }
        const fs::path neu = ordner / (std::string("MODUS%EG.") + w.name);
        kbase::detail::inject_chmod_fault(EIO);
        errno = 0;
        EXPECT_EQ(w.schreiben(neu.string()), 1);
        EXPECT_EQ(errno, EIO);
        EXPECT_FALSE(fs::exists(neu));
      }
      kbase::detail::without_tmpfile(false);
    }
    kbase::set_rights_model(nullptr);
  });
}

// Two colleagues of one group on a project file their group shares (0660
// in a group folder that others may enter), a stranger outside the group,
// each under umask 022: the files A makes beside the project, B writes
// again by every way (a program's log is emptied and written anew), and the
// stranger can open none of them; nor any that B makes. A colleague who
// may only read the project (0640) makes no file beside it, by any way:
// refused for want of the right to write, nothing left; its owner, even
// with the project write-protected (0440), still makes them. A's files that
// B may not write (left so by an older build) B replaces by his own with the
// project's rights; where he may not put a file in their place, a log he
// may not write stops the program's start with the log as the reason.
TEST(Projektrechte, ColleaguesWriteEachOthersFilesAStrangerReadsNoneAReaderMakesNone) {
  if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
  const UmaskWaehrend umask_022(022);
  const testhilfe::Konto a = testhilfe::kKollegeA, b = testhilfe::kKollegeB, fremd{4253, 4253};
  const fs::path dir = testhilfe::tmpdir("projektrechte_konten");
  const fs::path ordner = dir / "P", p64 = ordner / "HAUS.P64";
  fs::create_directory(ordner);
  ASSERT_EQ(::chown(ordner.c_str(), a.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(ordner.c_str(), 02775), 0);
  std::ofstream{p64};
  ASSERT_EQ(::chown(p64.c_str(), a.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(p64.c_str(), 0660), 0);

  const auto machen = [&](testhilfe::Konto k, const char* wer) {
    testhilfe::als_konto(k, [&] {
      projekt_ist(p64);
      for (const Schreibweg& w : kSchreibwege) {
        SCOPED_TRACE(std::string(wer) + " " + w.name);
        const fs::path datei = ordner / (std::string("HAUS%EG.") + w.name);
        EXPECT_EQ(w.schreiben(datei.string()), 0) << std::strerror(errno);
        EXPECT_EQ(rechte_von(datei).modus, 0660u);
      }
    });
  };
  const auto fremd_liest_nichts = [&] {
    testhilfe::als_konto(fremd, [&] {
      for (const std::string& n : neben_dem_projekt(ordner)) {
        SCOPED_TRACE(n);
        errno = 0;
        EXPECT_LT(::open((ordner / n).c_str(), O_RDONLY), 0);
        EXPECT_EQ(errno, EACCES);
      }
    });
  };
  machen(a, "A");
  EXPECT_EQ(neben_dem_projekt(ordner).size(), std::size(kSchreibwege));
  fremd_liest_nichts();
  machen(b, "B");  // over A's files
  fremd_liest_nichts();
  for (const Schreibweg& w : kSchreibwege) fs::remove(ordner / (std::string("HAUS%EG.") + w.name));
  machen(b, "B");  // new files of B's
  machen(a, "A");  // over B's files
  fremd_liest_nichts();

  // A's files as an older build left them (0644: B may not write them):
  // every way that writes a file anew replaces them by B's with the
  // project's rights, the stranger reading none. A record file is updated
  // in place and stays as it is (only its owner could give it other
  // rights).
  const auto wie_alt = [&](const fs::path& d, mode_t modus) {
    std::ofstream(d) << "alter Lauf\n";
    ASSERT_EQ(::chown(d.c_str(), a.uid, testhilfe::kTeam), 0);
    ASSERT_EQ(::chmod(d.c_str(), modus), 0);
  };
  for (const Schreibweg& w : kSchreibwege) wie_alt(ordner / (std::string("HAUS%EG.") + w.name), 0644);
  testhilfe::als_konto(b, [&] {
    projekt_ist(p64);
    for (const Schreibweg& w : kSchreibwege) {
      SCOPED_TRACE(w.name);
      const fs::path datei = ordner / (std::string("HAUS%EG.") + w.name);
      if (std::string_view(w.name) == "Saetze") {
        EXPECT_EQ(w.schreiben(datei.string()), 1);
        continue;
      }
      EXPECT_EQ(w.schreiben(datei.string()), 0) << std::strerror(errno);
      struct stat st {};
      ASSERT_EQ(::stat(datei.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, b.uid);
      EXPECT_EQ(rechte_von(datei), rechte_von(p64));
    }
  });
  EXPECT_EQ(rechte_von(ordner / "HAUS%EG.Saetze").modus, 0644u);
  fs::remove(ordner / "HAUS%EG.Saetze");
  fremd_liest_nichts();

  // A crash backup A left before the project was shared (0644, hers): a
  // journaled change of B's first puts his copy of it, with the project's
  // rights, in its place; A's content stays. One B may not read stays as it
  // is (the change is refused with the reason), and so does every one in
  // a sticky folder, where he may not replace A's file.
  const fs::path s64 = ordner / "HAUS.S64";
  wie_alt(s64, 0644);
  testhilfe::als_konto(b, [&] {
    ASSERT_EQ(kbase::journal_begin(s64.string(), p64.string()), 0) << std::strerror(kbase::journal_error());
    kbase::journal_abort();
    struct stat st {};
    ASSERT_EQ(::stat(s64.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, b.uid);
    EXPECT_EQ(rechte_von(s64), rechte_von(p64));
    EXPECT_EQ(stubtext(s64), "alter Lauf\n");
  });
  wie_alt(s64, 0600);
  testhilfe::als_konto(b, [&] {
    EXPECT_EQ(kbase::journal_begin(s64.string(), p64.string()), 1);
    EXPECT_EQ(kbase::journal_error(), EACCES);
  });
  ASSERT_EQ(::chmod(ordner.c_str(), 03775), 0);
  wie_alt(s64, 0644);
  testhilfe::als_konto(b, [&] { EXPECT_EQ(kbase::journal_begin(s64.string(), p64.string()), 1); });
  ASSERT_EQ(::chmod(ordner.c_str(), 02775), 0);
  EXPECT_EQ(testhilfe::rechte_von(s64).modus, 0644u);
  EXPECT_EQ(stubtext(s64), "alter Lauf\n");
  fs::remove(s64);

  // Where B may not put a new file in the place of A's (a folder he may
  // not write, a sticky folder), a log of A's that B may not write stops
  // the program's start with the log as the reason, the log unchanged;
  // one he may write is written in place with its own rights.
  const fs::path log = ordner / "HAUS%ALT.log";
  for (const mode_t ordnermodus : {mode_t(02755), mode_t(03775)}) {
    SCOPED_TRACE(ordnermodus);
    ASSERT_EQ(::chmod(ordner.c_str(), ordnermodus), 0);
    wie_alt(log, 0644);
    testhilfe::als_konto(b, [&] {
      projekt_ist(p64);
      kbase::ProgramEnd ende;
      const fs::path marke = dir / "GESTARTET";
      EXPECT_EQ(kbase::run_program_logged({"/bin/sh", "-c", ": > \"$0\"", marke.string()}, log.string(), ende), 1);
      EXPECT_TRUE(ende.log_failed);
      EXPECT_EQ(ende.error, EACCES);
      EXPECT_FALSE(fs::exists(marke));
    });
    EXPECT_EQ(testhilfe::rechte_von(log).modus, 0644u);
    EXPECT_EQ(stubtext(log), "alter Lauf\n");
    wie_alt(log, 0664);
    testhilfe::als_konto(b, [&] {
      projekt_ist(p64);
      kbase::ProgramEnd ende;
      EXPECT_EQ(kbase::run_program_logged({"/bin/sh", "-c", "echo gelaufen"}, log.string(), ende), 0);
    });
    EXPECT_EQ(testhilfe::rechte_von(log).modus, 0664u);
    EXPECT_EQ(stubtext(log), "gelaufen\n");
    fs::remove(log);
  }
  ASSERT_EQ(::chmod(ordner.c_str(), 02775), 0);

  // B may only read the project.
  for (const Schreibweg& w : kSchreibwege) fs::remove(ordner / (std::string("HAUS%EG.") + w.name));
  ASSERT_EQ(::chmod(p64.c_str(), 0640), 0);
  testhilfe::als_konto(b, [&] {
    projekt_ist(p64);
    for (const Schreibweg& w : kSchreibwege) {
      SCOPED_TRACE(w.name);
      errno = 0;
      EXPECT_EQ(w.schreiben((ordner / (std::string("HAUS%EG.") + w.name)).string()), 1);
      // The program's reason, worded as such: not the system's.
      EXPECT_EQ(errno, kbase::kNebenNurGelesenemProjekt);
      EXPECT_EQ(kbase::write_failure_reason(errno), "Projektdatei nur zum Lesen geöffnet");
    }
    EXPECT_EQ(neben_dem_projekt(ordner), std::vector<std::string>{});
  });
  // Its owner, the project write-protected.
  ASSERT_EQ(::chmod(p64.c_str(), 0440), 0);
  testhilfe::als_konto(a, [&] {
    projekt_ist(p64);
    for (const Schreibweg& w : kSchreibwege) {
      SCOPED_TRACE(w.name);
      const fs::path datei = ordner / (std::string("HAUS%EG.") + w.name);
      EXPECT_EQ(w.schreiben(datei.string()), 0) << std::strerror(errno);
      EXPECT_EQ(rechte_von(datei).modus, 0640u);
    }
  });
}

// Whether a writer can put new content in a file's place, asked before a
// piece of work deletes anything (run as an ordinary user, the files and
// folders not his where so named). Written again: a file he may write, one
// of the project's own beside it (named after it) in a folder he may
// write, a new file in such a folder; a folder that is not there is left
// to the writer. Refused: a file of another's he may not write that is not
// the project's own, or lies in a folder he may not write; a new file in
// such a folder or beside a project he may only read; a folder or a FIFO
// in the file's place. Removed first: only where the folder lets him
// (not another's file in a sticky folder).
TEST(Projektrechte, AFilesPlaceIsJudgedBeforeAnythingIsDeleted) {
  const fs::path dir = testhilfe::tmpdir("projektrechte_ersetzbar");
  const bool als_root = ::geteuid() == 0;
  const fs::path zu = dir / "zu", klebrig = dir / "klebrig";
  fs::create_directories(zu);
  fs::create_directories(klebrig);
  const auto datei = [](const fs::path& p, mode_t modus) {
    std::ofstream{p} << "x";
    ASSERT_EQ(::chmod(p.c_str(), modus), 0);
  };
  datei(dir / "HAUS.P64", 0666);
  datei(dir / "HAUS%EG.alt", 0644);
  datei(dir / "EIGEN.TXT", 0444);
  datei(zu / "beschreibbar", 0666);
  datei(zu / "nur_lesen", 0444);
  datei(klebrig / "fremd", 0444);
  fs::create_directory(dir / "ordner");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(zu.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(klebrig.c_str(), 01777), 0);
  testhilfe::als_nutzer(dir, [&] {
    datei(klebrig / "eigen", 0444);
    projekt_ist(dir / "HAUS.P64");
    const struct {
      fs::path pfad;
      bool entfernt;
      int grund;
      bool nur_fremd;  // so only where the file is another's
    } faelle[] = {
        {dir / "HAUS%EG.alt", false, 0, false},
        {dir / "HAUS%EG.alt", true, 0, false},
        {dir / "EIGEN.TXT", false, EACCES, false},
        {dir / "HAUS%EG.neu", false, 0, false},
        {dir / "fehlt" / "neu", false, 0, false},
        {zu / "beschreibbar", false, 0, false},
        {zu / "beschreibbar", true, EACCES, false},
        {zu / "nur_lesen", false, EACCES, false},
        {zu / "neu", false, EACCES, false},
        {klebrig / "fremd", true, EACCES, true},
        {klebrig / "eigen", true, 0, false},
        {dir / "ordner", false, EISDIR, false},
        {dir / "fifo", false, ENODEV, false},
    };
    for (const auto& f : faelle) {
      SCOPED_TRACE(f.pfad.string() + (f.entfernt ? " entfernt" : ""));
      EXPECT_EQ(kbase::replace_refused(f.pfad.string(), f.entfernt), f.nur_fremd && !als_root ? 0 : f.grund);
    }
    kbase::set_rights_model(nullptr);
  });
  // Beside a project he may only read: no new file.
  if (als_root) {
    ASSERT_EQ(::chmod((dir / "HAUS.P64").c_str(), 0644), 0);
    testhilfe::als_nutzer(dir, [&] {
      projekt_ist(dir / "HAUS.P64");
      EXPECT_EQ(kbase::replace_refused((dir / "HAUS%EG.slm").string()), kbase::kNebenNurGelesenemProjekt);
      kbase::set_rights_model(nullptr);
    });
  }
  ::chmod(zu.c_str(), 0755);
}
