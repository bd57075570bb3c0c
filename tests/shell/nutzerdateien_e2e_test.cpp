// Files the running WinKALMO64 writes for the user stay the files the user
// had: a write-protected recording is refused at its start and keeps every
// line, a link is followed (the shared file it serves gets the content and
// the link stays), a hard-linked file stays one file, a protected export is
// refused; two programs never record into one file; a writer killed at its
// commit leaves nothing that piles up. Run as an ordinary user, whom file
// modes bind ("nobody" when the tests run as root).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/acl.h"
#include "tests/dateigrenze.h"
#include "tests/nutzer.h"
#include "tests/shell/dateiwache.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::string nutzer_skript(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += (z.rfind("antwort ", 0) == 0 || z.rfind("warten ", 0) == 0 ? "" : "zeile ") + z + "\n";
  return s;
}

// Hands a folder and all in it to the user of the runs (when the tests run
// as root; else they are the test's own).
void uebergeben(const fs::path& ordner) {
  if (::geteuid() != 0) return;
  (void)::lchown(ordner.c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe);
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    (void)::lchown(e.path().c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe);
}

// Drive P: in a folder of the test, and the runs of the program there (as
// the ordinary user when `nutzer`).
struct Nutzerablage {
  fs::path ordner;
  bool nutzer = true;
  fs::path p() const { return ordner / "P"; }
  std::vector<std::string> umgebung() const {
    return {"WINKALMO64_DRIVE_P=" + p().string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  }
  std::vector<std::string> vorsatz() const {
    std::vector<std::string> v = {"env", "KALMO_FENSTER=1280x1024"};
    if (nutzer && ::geteuid() == 0)
      v.insert(v.begin(), {"setpriv", "--reuid=" + std::to_string(testhilfe::kNutzer),
                           "--regid=" + std::to_string(testhilfe::kNutzerGruppe), "--clear-groups"});
    return v;
  }
  Gestartet hintergrund(const std::string& name, const std::vector<std::string>& zeilen) const {
    if (!nutzer) return im_hintergrund("nutzer_" + name, nutzer_skript(zeilen), {}, false, {}, umgebung(), vorsatz());
    uebergeben(ordner);
    // The run's own folder (transcript, settings) goes to the user as well.
    return im_hintergrund("nutzer_" + name, nutzer_skript(zeilen), {}, false,
                          [](const fs::path& inst) { uebergeben(inst.parent_path()); }, umgebung(), vorsatz());
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    return abwarten(hintergrund(name, zeilen), 120);
  }
};

// Whether the ordinary user can start the program from where the build
// put it (a clone in a folder closed to others cannot): else the tests
// that need the user are skipped.
bool nutzer_kann_starten() {
  if (::geteuid() != 0) return true;
  static const bool kann = [] {
    const fs::path d = testhilfe::tmpdir("nutzer_probe");
    const Nutzerablage a{d};
    fs::create_directories(a.p());
    const Lauf l = a.lauf("probe", {"hmeldung probe 0", "abbruch 2"});
    return l.code == 0;
  }();
  return kann;
}

void anlegen(const fs::path& p, const std::string& inhalt, mode_t modus) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << inhalt;
  ::chmod(p.c_str(), modus);
}

struct stat nutzer_stat(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

}  // namespace

// One run that writes every kind of file the user may have set up: a
// recording into a write-protected file is refused at its start with the
// reason and the file keeps its three lines; the text-variable export
// through a link updates the shared file at the link's end and the link
// stays; a write-protected export file is refused and kept; DXF out into a
// hard-linked file keeps it one file under both names and its mode; the
// plot's PDF, its name answered as "P:\...", follows its link too. Nothing
// is left beside any of them.
TEST(NutzerdateienImProgramm, ProtectedLinkedAndSharedFilesStayAsTheUserHadThem) {
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build";
  const Nutzerablage a{testhilfe::tmpdir("nutzerdateien")};
  const fs::path x = a.p() / "X", anders = a.p() / "ANDERS";
  const std::string bef = "HMELDUNG \"eins\" 0\r\nKANTE 5 0 0 1 1 ]\r\nPLGENERIEREN\r\n";
  anlegen(x / "MEIN.BEF", bef, 0444);
  anlegen(x / "VAR.TXV", "#start#\r\nvariable\r\nText der Variablen\r\n", 0644);
  anlegen(anders / "ZIEL", "ALT\r\n", 0664);
  fs::create_symlink("../ANDERS/ZIEL", x / "ALT.TXV");
  anlegen(x / "SCHUTZ.TXV", "GESCHÜTZT\r\n", 0444);
  anlegen(x / "HART.DXF", "ALT\r\n", 0640);
  fs::create_hard_link(x / "HART.DXF", anders / "HART-ZWEI.DXF");
  anlegen(anders / "PLAN.pdf", "ALT\r\n", 0644);
  fs::create_symlink("../ANDERS/PLAN.pdf", x / "PLAN.pdf");
  const ino_t hart = nutzer_stat(x / "HART.DXF").st_ino;

  const Lauf l = a.lauf("alles", {"datei 1 P:\\X\\BAU", "plneu 9 3 1 eg ]", "kante 5 0 0 10 0 10 5 ]",
                                  "aufzeichnung 1 P:\\X\\MEIN", "textvariablen 4 1 P:\\X\\VAR 1",
                                  "textvariablen 5 1 P:\\X\\ALT",
                                  "textvariablen 5 1 P:\\X\\SCHUTZ", "dxfaus 1 1 P:\\X\\HART", "plotten 1 1 1 2",
                                  "antwort drucken A4 P:\\X\\PLAN.pdf", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "aufzeichnung 1 P:\\X\\MEIN",
                          "Fehler beim Öffnen der Datei (keine Schreibberechtigung): P:\\X\\MEIN.BEF"))
      << protokoll_ende(l);
  EXPECT_EQ(datei(x / "MEIN.BEF"), bef);
  EXPECT_EQ(nutzer_stat(x / "MEIN.BEF").st_mode & 07777, 0444u);

  EXPECT_TRUE(gezeigt_bei(l, "textvariablen 5 1 P:\\X\\ALT", "Anzahl exportierter Variablen:  1")) << protokoll_ende(l);
  EXPECT_TRUE(fs::is_symlink(x / "ALT.TXV"));
  EXPECT_EQ(datei(anders / "ZIEL").rfind("&&&", 0), 0u);
  EXPECT_NE(datei(anders / "ZIEL").find("#start#\r\nvariable"), std::string::npos);
  EXPECT_EQ(nutzer_stat(anders / "ZIEL").st_mode & 07777, 0664u);

  EXPECT_TRUE(gezeigt_bei(l, "textvariablen 5 1 P:\\X\\SCHUTZ",
                          "Fehler beim Öffnen der Datei (keine Schreibberechtigung): P:\\X\\SCHUTZ.TXV"))
      << protokoll_ende(l);
  EXPECT_FALSE(gezeigt_bei(l, "textvariablen 5 1 P:\\X\\SCHUTZ", "Anzahl exportierter Variablen:", true));
  EXPECT_EQ(datei(x / "SCHUTZ.TXV"), "GESCHÜTZT\r\n");

  EXPECT_TRUE(gezeigt_bei(l, "dxfaus 1 1 P:\\X\\HART", "DXF-Datei erfolgreich erstellt")) << protokoll_ende(l);
  const struct stat h = nutzer_stat(x / "HART.DXF");
  EXPECT_EQ(h.st_ino, hart);
  EXPECT_EQ(h.st_nlink, 2u);
  EXPECT_EQ(h.st_mode & 07777, 0640u);
  EXPECT_NE(datei(anders / "HART-ZWEI.DXF").find("EOF"), std::string::npos);

  EXPECT_TRUE(fs::is_symlink(x / "PLAN.pdf"));
  EXPECT_EQ(datei(anders / "PLAN.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(fs::exists(fs::path(l.ordner) / "P:\\X\\PLAN.pdf"));

  for (const fs::path& o : {x, anders}) EXPECT_TRUE(testhilfe::temporaere_reste(o).empty()) << o;
}

// DXF out killed (kill -9) at its commit, three times: the old file stays
// byte for byte each time and at most the last killed writer's temporary
// file is there (the next write of the name clears what a killed writer
// left); a write that goes through leaves nothing.
TEST(NutzerdateienImProgramm, WritersKilledAtTheirCommitLeaveNothingThatPilesUp) {
  const Nutzerablage a{testhilfe::tmpdir("nutzer_kill"), false};
  anlegen(a.p() / "ALT.DXF", "ALT\r\n", 0644);
  const std::vector<std::string> zeilen = {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kante 5 0 0 10 0 10 5 ]",
                                           "dxfaus 1 1 P:\\ALT", "abbruch 2"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Stopped when the temporary file gets its name beside the file (the
    // commit: it has none while it is written).
    const Dateiwache wache(a.p());
    const Gestartet g = a.hintergrund("kill", zeilen);
    ASSERT_GT(g.pid, 0);
    const bool getoetet =
        wache.anhalten_bei(g.pid, SIGKILL, [](const std::string& n) { return n.rfind(".~ALT.DXF.", 0) == 0; });
    const Lauf l = abwarten(g, 60);
    ASSERT_TRUE(getoetet) << protokoll_ende(l);
    const std::string jetzt = datei(a.p() / "ALT.DXF");
    EXPECT_TRUE(jetzt == "ALT\r\n" || jetzt.find("EOF") != std::string::npos);
    EXPECT_LE(testhilfe::temporaere_reste(a.p()).size(), 1u);
  }
  const Lauf l = a.lauf("ganz", zeilen);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "dxfaus 1 1 P:\\ALT", "DXF-Datei erfolgreich erstellt")) << protokoll_ende(l);
  EXPECT_TRUE(testhilfe::temporaere_reste(a.p()).empty());
}

// Two programs record into one file: the second is refused at its start
// with who records there, and writes nothing; the first program's records
// stand whole in the file, in their order.
TEST(NutzerdateienImProgramm, ASecondProgramRecordingIntoTheSameFileIsRefused) {
  const Nutzerablage a{testhilfe::tmpdir("nutzer_zwei"), false};
  fs::create_directories(a.p() / "X");
  const fs::path weiter = a.ordner / "weiter";
  const Gestartet erster = a.hintergrund(
      "erster", {"aufzeichnung 1 P:\\X\\MEIN", "hmeldung eins 0", "warten " + weiter.string() + " 60", "hmeldung zwei 0",
                 "aufzeichnungende", "abbruch 2"});
  ASSERT_GT(erster.pid, 0);
  // The first one has begun its recording when its file is there.
  for (int i = 0; i < 600 && !fs::exists(a.p() / "X" / "MEIN.BEF"); ++i) ::usleep(100000);
  const Lauf zweiter = a.lauf("zweiter", {"aufzeichnung 1 P:\\X\\MEIN", "hmeldung fremd 0", "abbruch 2"});
  std::ofstream(weiter) << "los";
  const Lauf l = abwarten(erster, 60);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(zweiter.code, 0) << protokoll_ende(zweiter);
  EXPECT_TRUE(gezeigt_bei(zweiter, "aufzeichnung 1 P:\\X\\MEIN", "Datei wird bereits aufgezeichnet von ", true))
      << protokoll_ende(zweiter);
  EXPECT_EQ(datei(a.p() / "X" / "MEIN.BEF"),
            "HMELDUNG \"Start der Aufzeichnung\" 0\r\nhmeldung eins 0\r\nhmeldung zwei 0\r\nPLGENERIEREN\r\n");
  EXPECT_FALSE(fs::exists(a.p() / "X" / "MEIN.BEF-sperre"));
}

// The user's own screen colours that the user may not read (mode 000): the
// program starts with the installation's, and the error file says why the
// user's are not used, with the file's name.
TEST(NutzerdateienImProgramm, AnUnreadableColourTableOfTheUsersIsNotedAndTheInstallationsUsed) {
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build";
  const Nutzerablage a{testhilfe::tmpdir("nutzer_farben")};
  fs::create_directories(a.p());
  uebergeben(a.ordner);
  fs::path eigene;
  const Lauf l = abwarten(
      im_hintergrund("nutzer_farben", nutzer_skript({"hmeldung gestartet 0", "abbruch 2"}), {}, false,
                     [&](const fs::path& inst) {
                       eigene = inst.parent_path() / "winkalmo64" / "BFARBEN.CAD";
                       anlegen(eigene, "     1  255  255  255    1  weiss\r\n", 0);
                       uebergeben(inst.parent_path());
                     },
                     a.umgebung(), a.vorsatz()),
      120);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "gestartet")) << protokoll_ende(l);
  const std::string fehler = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(fehler.find("Eigene Datei nicht lesbar, die der Installation wird benutzt (keine Leseberechtigung): "),
            std::string::npos)
      << fehler;
  EXPECT_NE(fehler.find("BFARBEN.CAD"), std::string::npos) << fehler;
  EXPECT_EQ(nutzer_stat(eigene).st_mode & 07777, 0u);
}

// A file the user may not read is named as such by every command that
// reads a user's file, never as missing: the text and coordinate imports
// say "keine Leseberechtigung" and the file's name.
TEST(NutzerdateienImProgramm, AFileTheUserMayNotReadIsSaidSo) {
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build";
  const Nutzerablage a{testhilfe::tmpdir("nutzer_lesen")};
  anlegen(a.p() / "GESPERRT", "1 2\n3 4\n", 0000);
  const Lauf l = a.lauf("lesen", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "importtext 1 P:\\GESPERRT 1 20 40",
                                  "importkoordinaten 1 1 P:\\GESPERRT", "abbruch 2"});
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  const std::string t = "Fehler beim Lesen der Datei (keine Leseberechtigung): P:\\GESPERRT";
  EXPECT_TRUE(gezeigt_bei(l, "importtext 1 P:\\GESPERRT 1 20 40", t)) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "importkoordinaten 1 1 P:\\GESPERRT", t)) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, "Datei existiert nicht")) << protokoll_ende(l);
}

namespace {

// A run watched in a folder from before its start: at every file made there
// whose name `gemeint` takes, the run is stopped, the file's rights are
// taken while it stands, and the run goes on. The rights seen by name (a
// file gone before the run stood still is left out), until the run ends.
std::multimap<std::string, testhilfe::Rechte> bei_entstehung(const Dateiwache& wache, pid_t pid,
                                                           const fs::path& ordner,
                                                           const std::vector<std::string>& gemeint) {
  std::multimap<std::string, testhilfe::Rechte> gesehen;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  alignas(inotify_event) char puffer[4096];
  while (std::chrono::steady_clock::now() < ende) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) break;
    pollfd p{wache.fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(wache.fd, puffer, sizeof puffer);
    for (ssize_t i = 0; i < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
      i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (!e->len || !(e->mask & IN_CREATE) || std::find(gemeint.begin(), gemeint.end(), e->name) == gemeint.end())
        continue;
      ::kill(pid, SIGSTOP);
      // Stands still (its stop taken, so that the next one is waited for), or
      // has ended (left for abwarten).
      siginfo_t halt{};
      (void)::waitid(P_PID, static_cast<id_t>(pid), &halt, WSTOPPED | WEXITED | WNOWAIT);
      if (halt.si_code == CLD_STOPPED) (void)::waitid(P_PID, static_cast<id_t>(pid), &halt, WSTOPPED | WNOHANG);
      const testhilfe::Rechte r = testhilfe::rechte_von(ordner / e->name);
      if (r.modus != 0) gesehen.emplace(e->name, r);
      ::kill(pid, SIGCONT);
    }
  }
  return gesehen;
}

// The runs of the program on a project file P:\HAUS.P64, private (0600) or
// shared with a colleague through an ACL (0660, an entry for the colleague,
// others nothing), the program under umask 022: the crash backup made by
// "plsich", its journals, the project file's journal at "plspei" and the
// lock have the project file's rights (its mode exactly, its group, its
// ACL) from the moment they are there; the backup keeps them after
// "abbruch 2" (and, with `bis_ende`, after "plspei" and "ende"), and a
// program killed (kill -9) the moment its save makes the journal leaves
// nothing wider. (The backup and the journals used to be made readable by
// every account.)
void nebendateien_pruefen(const std::string& name, bool geteilt, bool bis_ende) {
  const fs::path dir = testhilfe::tmpdir(name);
  if (geteilt && !testhilfe::acl_moeglich(dir))
    GTEST_SKIP() << "no ACL here: setfacl (package acl) is missing or " << dir << " keeps no ACLs";
  struct Umask {
    mode_t alt = ::umask(022);
    ~Umask() { ::umask(alt); }
  } const umask_022;
  const Nutzerablage a{dir};
  const fs::path p64 = a.p() / "HAUS.P64", s64 = a.p() / "HAUS.S64";
  fs::create_directories(a.p());
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", p64);
  uebergeben(a.ordner);
  ::chmod(p64.c_str(), geteilt ? 0660 : 0600);
  if (geteilt) {
    ASSERT_EQ(testhilfe::setfacl({"-m", "u:4242:rw-,o::---", p64.string()}), 0);
  }
  // The project file's own, under umask 022 too (the ACL's mask keeps the
  // group's write).
  const testhilfe::Rechte soll = testhilfe::rechte_von(p64);
  const auto alles_hoechstens_soll = [&](const char* wann) {
    for (const auto& e : fs::directory_iterator(a.p()))
      if (e.path() != p64) {
        EXPECT_EQ(testhilfe::rechte_von(e.path()), soll) << wann << ": " << e.path().filename();
      }
  };
  struct Lauf_ {
    const char* name;
    std::vector<std::string> zeilen;
    std::vector<std::string> erwartet;  // made in the run and there till its end (a journal may go
                                        // before the run stands still)
  };
  std::vector<Lauf_> laeufe = {{"abbruch",
                                {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "plsich", "abbruch 2"},
                                {"HAUS.P64-sperre", "HAUS.S64"}}};
  if (bis_ende)
    laeufe.push_back({"ende",
                      {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "plsich", "plspei", "ende"},
                      {"HAUS.P64-sperre"}});
  for (const Lauf_& lauf : laeufe) {
    SCOPED_TRACE(lauf.name);
    const Dateiwache wache(a.p());
    const Gestartet g = a.hintergrund(std::string("neben_") + lauf.name, lauf.zeilen);
    ASSERT_GT(g.pid, 0);
    const auto gesehen =
        bei_entstehung(wache, g.pid, a.p(), {"HAUS.S64", "HAUS.S64-journal", "HAUS.P64-journal", "HAUS.P64-sperre"});
    const Lauf l = abwarten(g, 60);
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    for (const auto& [n, r] : gesehen) EXPECT_EQ(r, soll) << n;
    for (const std::string& n : lauf.erwartet) EXPECT_EQ(gesehen.count(n), 1u) << n;
    EXPECT_EQ(testhilfe::rechte_von(s64), soll);
    alles_hoechstens_soll(lauf.name);
  }
  // Killed the moment the save makes the project file's journal.
  const Dateiwache wache(a.p());
  const Gestartet g = a.hintergrund("neben_kill", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 7 0", "plspei", "ende"});
  ASSERT_GT(g.pid, 0);
  const bool getoetet = wache.anhalten_bei(g.pid, SIGKILL, [](const std::string& n) { return n == "HAUS.P64-journal"; });
  const Lauf l = abwarten(g, 60);
  ASSERT_TRUE(getoetet) << protokoll_ende(l);
  alles_hoechstens_soll("kill");
}

}  // namespace

TEST(NutzerdateienImProgramm, BackupJournalsAndLockOfAPrivateProjectAreTheOwnersAlone) {
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build";
  nebendateien_pruefen("nutzer_neben_privat", false, false);
}

TEST(NutzerdateienImProgramm, BackupJournalsAndLockOfAProjectSharedThroughAnAclHaveItsAcl) {
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build";
  nebendateien_pruefen("nutzer_neben_geteilt", true, true);
}
