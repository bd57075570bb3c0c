// Work that must not get lost, in the running WinKALMO64: two programs on
// one project file, the backup after a crash, the questions before a plan is
// deleted or discarded, and damaged project files. The files are checked
// through the record database, never through the plan reader.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/journal.h"
#include "core/base/recfile.h"
#include "core/base/recfile_typed.h"
#include "core/base/sperre.h"
#include "core/drawdb/feldpruefung.h"
#include "core/drawdb/plansets.h"
#include "tests/acl.h"
#include "tests/nutzer.h"
#include "tests/shell/dateiwache.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A project folder reached as drive P: with the plan file "P:\BAU.P64" (the
// fixture: one plan EG without a second scale).
struct Projekt {
  fs::path ordner;
  // Changes the runs' installation copy (empty: the installation as built).
  std::function<void(const fs::path&)> vorbereiten;
  explicit Projekt(const std::string& name) : ordner(testhilfe::tmpdir("schutz_" + name)) {
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", datei());
  }
  fs::path datei() const { return ordner / "BAU.P64"; }
  fs::path sicherung() const { return ordner / "BAU.S64"; }
  std::vector<std::string> umgebung(const std::string& uhr, std::vector<std::string> mehr = {}) const {
    // The clock stands unless a step is given.
    const bool laeuft = std::any_of(mehr.begin(), mehr.end(),
                                    [](const std::string& m) { return m.rfind("WINKALMO64_CLOCK_STEP=", 0) == 0; });
    std::vector<std::string> u = {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=" + uhr};
    if (!laeuft) u.push_back("WINKALMO64_CLOCK_STEP=0");
    u.insert(u.end(), mehr.begin(), mehr.end());
    return u;
  }
  static std::string skript(const std::vector<std::string>& zeilen) {
    std::string s;
    // Keys, waits, the close box and dialog answers as they are, the rest typed.
    const auto roh = [](const std::string& z) {
      for (const char* e : {"taste ", "warten ", "antwort ", "schliessen", "foto "})
        if (z.rfind(e, 0) == 0) return true;
      return false;
    };
    for (const auto& z : zeilen) s += (roh(z) ? "" : "zeile ") + z + "\n";
    return s;
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen,
            const std::string& uhr = "2026-12-13 10:20:30", const std::vector<std::string>& mehr = {}) const {
    return starten("ps_" + name, skript(zeilen), {}, false, vorbereiten, umgebung(uhr, mehr));
  }
  Gestartet hintergrund(const std::string& name, const std::vector<std::string>& zeilen, const std::string& uhr,
                        const std::vector<std::string>& mehr = {}) const {
    return im_hintergrund("ps_" + name, skript(zeilen), {}, false, vorbereiten, umgebung(uhr, mehr));
  }
  // A run held after its backup: the lines (a plan read and changed) are
  // followed by the three listings, 2.5 minutes a reading of the monotonic
  // clock, so that the backup is written before the text listing; the run
  // then waits for the file `weiter` before the lines `danach`. `gesichert`
  // says whether the text listing came.
  Gestartet gesichert_halten(const std::string& name, std::vector<std::string> zeilen, const std::string& uhr,
                             const fs::path& weiter, const std::vector<std::string>& danach, bool& gesichert,
                             const std::vector<std::string>& mehr = {}) const;
  // A run killed after its backup: held as above, it is killed once the
  // text listing is there.
  Lauf absturz(const std::string& name, std::vector<std::string> zeilen, const std::string& uhr,
               bool& gesichert, const std::vector<std::string>& mehr = {}) const;
};

// Waits until the test holds, at most the given seconds.
template <class F>
bool bis(F test, int sekunden = 60) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (!test()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

Gestartet Projekt::gesichert_halten(const std::string& name, std::vector<std::string> zeilen,
                                   const std::string& uhr, const fs::path& weiter,
                                   const std::vector<std::string>& danach, bool& gesichert,
                                   const std::vector<std::string>& mehr) const {
  for (const char* z : {"pktedeb", "elemdeb 1", "txtdeb"}) zeilen.emplace_back(z);
  zeilen.push_back("warten " + weiter.string() + " 60");
  zeilen.insert(zeilen.end(), danach.begin(), danach.end());
  std::vector<std::string> u = {"WINKALMO64_MONOTONIC_STEP=15000"};
  u.insert(u.end(), mehr.begin(), mehr.end());
  const Gestartet a = hintergrund(name, zeilen, uhr, u);
  gesichert = a.pid > 0 && bis([&] { return fs::exists(a.ordner / "winkalmo64" / "temp" / "TXT.DEB"); });
  return a;
}

Lauf Projekt::absturz(const std::string& name, std::vector<std::string> zeilen, const std::string& uhr,
                      bool& gesichert, const std::vector<std::string>& mehr) const {
  const Gestartet a = gesichert_halten(name, std::move(zeilen), uhr, "/nie/da", {}, gesichert, mehr);
  if (a.pid > 0) ::kill(a.pid, SIGKILL);
  return a.pid > 0 ? abwarten(a) : Lauf{};
}

// Word w (1-based) of plan EG's header in a file; -1 when there is none.
double kopfwort(const fs::path& datei, int w) {
  std::vector<double> k(512, -1.0);
  std::int64_t z = 0, s = 0, x = 0;
  if (DB_LESEN_R8(datei.string(), kdb::plan_key("PL_", "EG"), 512, z, s, x, k) != 0 || z != 512) return -1.0;
  return k[static_cast<std::size_t>(w - 1)];
}

// A text shown on the message or prompt lines that contains the part.
bool gezeigt_teil(const Lauf& l, const std::string& teil) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find(teil) != std::string::npos) return true;
  return false;
}

// The note the lock's holder leaves for others: user, host and process.
std::string halter(pid_t pid) {
  const passwd* pw = ::getpwuid(::getuid());
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return std::string(pw ? pw->pw_name : "?") + " auf " + host + " (Prozess " + std::to_string(pid) + ")";
}

// The word of the second scale's denominator: "msneu 7 ]" makes it 50.
constexpr int kZweiterMassstab = 56;

// The first program holds the project file while the second opens it: the
// second is told who has it, may read the plan, but cannot write the file
// or its backup; its saves say why, and its end ends it without saving.
// Once the first has ended, its lock is gone.
TEST(Projektschutz, ASecondProgramOnTheProjectFileReadsButCannotWrite) {
  const Projekt p("zwei");
  const fs::path los = p.ordner / "LOS";
  const Gestartet a = p.hintergrund(
      "zwei_a", {"datei 1 P:\\BAU", "plles", "elemdeb 1", "warten " + los.string() + " 60", "msneu 7 ]", "plsich", "ende"},
      "2026-12-13 10:20:30");
  ASSERT_GT(a.pid, 0);
  const fs::path bereit = a.ordner / "winkalmo64" / "temp" / "ELEM.DEB";
  ASSERT_TRUE(bis([&] { return fs::exists(bereit); }));
  const std::string vorher = datei(p.datei());
  const std::string s64 = datei(p.sicherung());

  Lauf b = p.lauf("zwei_b", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "elemdeb 1", "plsich", "plspei", "ende"},
                  "2026-12-13 11:00:00", {"WINKALMO64_MONOTONIC_STEP=40000"});
  // Nothing of the second program's work reached the files while the
  // first held them.
  EXPECT_EQ(datei(p.datei()), vorher);
  EXPECT_EQ(datei(p.sicherung()), s64);
  std::ofstream(los) << "los\n";
  const Lauf ea = abwarten(a);
  EXPECT_EQ(ea.code, 0);

  EXPECT_EQ(b.code, 0);
  EXPECT_TRUE(gezeigt(b, "Projektdatei wird bereits benutzt, nur Lesen"));
  // Who holds it, in a box.
  EXPECT_TRUE(enthaelt(b, "INFO: Projektdatei wird bereits benutzt von " + halter(a.pid) + ", nur Lesen möglich"));
  // The plan was read (its listing written), the save refused.
  EXPECT_FALSE(datei(b.ordner / "winkalmo64" / "temp" / "ELEM.DEB").empty());
  for (const char* z : {"plsich", "plspei"})
    EXPECT_TRUE(gezeigt_bei(b, z, "Projektdatei anderswo geöffnet: hier kein Sichern möglich")) << z;
  EXPECT_FALSE(gezeigt_teil(b, "Fehler beim"));
  // The end ends the run (the script does not run out), saying why nothing
  // is saved.
  EXPECT_TRUE(gezeigt_bei(b, "ende", "Projektdatei anderswo geöffnet: Ende ohne Sichern"));
  EXPECT_TRUE(enthaelt(b, "INFO: Projektdatei wird bereits benutzt von " + halter(a.pid) +
                              ": dieses Programm kann sie nicht sichern, es endet ohne Sichern"));
  // The first one's save went in, and its lock went with it.
  EXPECT_EQ(kopfwort(p.datei(), kZweiterMassstab), 50.0);
  EXPECT_FALSE(fs::exists(p.ordner / "BAU.P64-sperre"));

  // After the first has ended, the file is free again.
  Lauf c = p.lauf("zwei_c", {"datei 1 P:\\BAU", "plles", "plsich", "abbruch 2"}, "2026-12-13 12:00:00");
  EXPECT_EQ(c.code, 0);
  EXPECT_FALSE(gezeigt_teil(c, "bereits benutzt"));
  EXPECT_FALSE(gezeigt(c, "Fehler beim Sichern (Datei schreibgeschützt ?)"));
}

// The program is killed after the backup took the unsaved work. The next
// run reading the plan is told that the backup is newer and may take it;
// declined, the backup is kept rather than overwritten with the old plan.
// The lock the killed program left behind stops nobody.
TEST(Projektschutz, BackupNewerThanThePlanIsOfferedAndNeverOverwritten) {
  const Projekt p("absturz");
  // The backup after the new scale is written before the text listing.
  bool gesichert = false;
  (void)p.absturz("absturz_a", {"datei 1 P:\\BAU", "plles", "msneu 7 ]"}, "2026-12-14 09:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_EQ(kopfwort(p.sicherung(), kZweiterMassstab), 50.0);
  ASSERT_EQ(kopfwort(p.datei(), kZweiterMassstab), 0.0);  // never saved
  const fs::path sperre = p.ordner / "BAU.P64-sperre";
  EXPECT_TRUE(fs::exists(sperre));  // left behind by the killed program

  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;
    double plan, sicherung;  // the second scale afterwards in the file and the backup
  };
  // The backup interval passes between the commands; the answer to "Plan
  // aus S64-Datei übernehmen ?" is typed after "plles" (declined, then the
  // answer to "Alte S64-Sicherung verwerfen ?": 1 keeps it).
  const Fall faelle[] = {
      {"uebernehmen", {"datei 1 P:\\BAU", "plles 2", "pktedeb", "elemdeb 1", "plsich", "abbruch 2"}, 50.0, 50.0},
      {"ablehnen", {"datei 1 P:\\BAU", "plles 1 1", "pktedeb", "elemdeb 1", "abbruch 2"}, 0.0, 50.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt q(std::string("absturz_") + f.name);
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    if (fs::exists(sperre)) fs::copy_file(sperre, q.ordner / "BAU.P64-sperre");
    Lauf l = q.lauf(f.name, f.zeilen, "2026-12-14 10:00:00", {"WINKALMO64_MONOTONIC_STEP=40000"});
    EXPECT_EQ(l.code, 0);
    EXPECT_FALSE(gezeigt_teil(l, "bereits benutzt"));
    EXPECT_TRUE(gezeigt(l, "S64-Sicherung ist neuer: 14.12.2026  9:00:00"));
    EXPECT_EQ(kopfwort(q.datei(), kZweiterMassstab), f.plan);
    EXPECT_EQ(kopfwort(q.sicherung(), kZweiterMassstab), f.sicherung);
    // Once the plan is saved after its backup, it reads without a question.
    if (f.plan == 50.0) {
      Lauf n = q.lauf(std::string(f.name) + "_danach", {"datei 1 P:\\BAU", "plles", "abbruch 2"}, "2026-12-14 11:00:00");
      EXPECT_EQ(n.code, 0);
      EXPECT_FALSE(gezeigt_teil(n, "S64-Sicherung ist neuer"));
    } else {
      EXPECT_TRUE(gezeigt(l, "S64-Sicherung ist neuer, wird nicht überschrieben"));
    }
  }
}

// The last-save stamp (day, month, year, hour, minute, second, hundredth) of
// a plan's header in a file; all -1 when the file holds no such plan.
std::array<std::int64_t, 7> stempel(const fs::path& datei, const std::string& plan) {
  std::array<std::int64_t, 7> t;
  t.fill(-1);
  std::vector<double> k(512, 0.0);
  std::int64_t z = 0, s = 0, x = 0;
  if (DB_LESEN_R8(datei.string(), kdb::plan_key("PL_", plan), 512, z, s, x, k) != 0 || z != 512) return t;
  for (std::size_t i = 0; i < 7; ++i) t[i] = std::bit_cast<std::int64_t>(k[156 + i]);
  return t;
}

// Sets that stamp; false when the file holds no such plan.
bool stempel_setzen(const fs::path& datei, const std::string& plan, const std::array<std::int64_t, 7>& t) {
  std::vector<double> k(512, 0.0);
  std::int64_t z = 0, s = 0, x = 0;
  const std::string key = kdb::plan_key("PL_", plan);
  if (DB_LESEN_R8(datei.string(), key, 512, z, s, x, k) != 0 || z != 512) return false;
  for (std::size_t i = 0; i < 7; ++i) k[156 + i] = std::bit_cast<double>(t[i]);
  return DB_SCHREIBEN_R8(datei.string(), key, 512, 512, 1, x, k) == 0;
}

// The rows of a plan's entry in a file (0 when there is none, -1 when the
// file cannot be read).
std::int64_t eintragszeilen(const fs::path& datei, const char* art, const std::string& plan) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO(datei.string(), kdb::plan_key(art, plan), typ, z, s, x) != 0) return -1;
  return z;
}

// The element rows of a plan in a file.
std::int64_t elementzeilen(const fs::path& datei, const std::string& plan) {
  return eintragszeilen(datei, "ER_", plan);
}

// A project of two plans, worked on in several runs: a run that reads a
// plan and leaves it unchanged does not make its backup look newer, and a
// later run that changes the plan keeps its backup up to date, so that the
// work of a run killed afterwards comes back at the next start.
TEST(Projektschutz, BackupOfAPlanInATwoPlanProjectKeepsUpAfterAnotherRunReadIt) {
  const Projekt p("zwei_plaene");
  fs::remove(p.datei());
  // Run 1 makes DECKE_EG with one edge, saves it and ends.
  Lauf l1 = p.lauf("zp_1", {"datei 1 P:\\BAU", "plneu 9 3 1 decke_eg ]", "kante 1 0 0 5 0", "plsich", "ende"},
                   "2026-12-13 10:00:00");
  ASSERT_EQ(l1.code, 0);
  const auto gespeichert = stempel(p.datei(), "DECKE_EG");
  const std::int64_t zeilen = elementzeilen(p.datei(), "DECKE_EG");
  ASSERT_GT(zeilen, 0);
  // Run 2 reads DECKE_EG (its backup is written at once), discards it
  // unchanged, makes a second plan and ends.
  Lauf l2 = p.lauf("zp_2",
                   {"datei 1 P:\\BAU", "plles", "plweg 2", "plneu 9 3 1 decke_og ]", "kante 1 0 0 4 4", "ende"},
                   "2026-12-14 10:00:00");
  ASSERT_EQ(l2.code, 0);
  ASSERT_EQ(elementzeilen(p.datei(), "DECKE_OG"), zeilen);
  // The backup copy of the unchanged plan carries the time of its last
  // change: its save in run 1.
  EXPECT_EQ(stempel(p.sicherung(), "DECKE_EG"), gespeichert);

  // Run 3 reads DECKE_EG (the first plan of the list), adds an edge and is
  // killed after the backup interval has passed (2.5 minutes a reading of
  // the monotonic clock: the backup after the edge is written at the fourth
  // reading, before the text listing). Run 4 is offered the backup of
  // DECKE_EG (and of no other plan), takes it and saves it. The same when
  // the backup copy of the unchanged plan is newer than its save (as older
  // versions stamped every backup with its own time).
  // With `og` a second killed run changes DECKE_OG as well: run 4 is then
  // offered the backup of each plan, each with the time of its own change.
  struct Fall {
    const char* name;
    std::array<std::int64_t, 7> sicherung;  // the backup's stamp before run 3
    bool og;
  };
  const Fall faelle[] = {{"wie_gesichert", gespeichert, false}, {"neuer_gleich", {14, 12, 2026, 10, 0, 0, 0}, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt q(std::string("zwei_plaene_") + f.name);
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    ASSERT_TRUE(stempel_setzen(q.sicherung(), "DECKE_EG", f.sicherung));
    bool gesichert = false;
    const Lauf l3 = q.absturz(std::string("zp_3_") + f.name, {"datei 1 P:\\BAU", "plles 2 1", "kante 1 0 0 7 7"},
                              "2026-12-15 10:00:00", gesichert);
    ASSERT_TRUE(gesichert);
    EXPECT_FALSE(gezeigt_teil(l3, "S64-Sicherung ist neuer"));
    EXPECT_GT(elementzeilen(q.sicherung(), "DECKE_EG"), zeilen);  // the new edge is in the backup
    EXPECT_EQ(elementzeilen(q.datei(), "DECKE_EG"), zeilen);      // never saved
    const auto eg_sicherung = stempel(q.sicherung(), "DECKE_EG");

    if (f.og) {
      // Run 3b (not offered DECKE_EG, as it does not read it) changes
      // DECKE_OG an hour later and is killed the same way; the backup of
      // DECKE_EG keeps the time of its own change.
      bool og_gesichert = false;
      const Lauf l3b = q.absturz(std::string("zp_3b_") + f.name, {"datei 1 P:\\BAU", "plles 2 2", "kante 1 0 0 8 8"},
                                 "2026-12-15 11:00:00", og_gesichert);
      ASSERT_TRUE(og_gesichert);
      EXPECT_FALSE(gezeigt_teil(l3b, "S64-Sicherung ist neuer"));
      EXPECT_GT(elementzeilen(q.sicherung(), "DECKE_OG"), zeilen);
      EXPECT_EQ(elementzeilen(q.datei(), "DECKE_OG"), zeilen);
      EXPECT_EQ(stempel(q.sicherung(), "DECKE_EG"), eg_sicherung);
    }

    const char* og_lesen = f.og ? "plles 2 2 2" : "plles 2 2";
    Lauf l4 = q.lauf(std::string("zp_4_") + f.name,
                     {"datei 1 P:\\BAU", "plles 2 1 2", "plspei", og_lesen, "plspei", "abbruch 2"},
                     "2026-12-16 10:00:00");
    EXPECT_EQ(l4.code, 0);
    EXPECT_TRUE(gezeigt_bei(l4, "plles 2 1 2", "S64-Sicherung ist neuer: 15.12.2026 10:00:00"));
    if (f.og)
      EXPECT_TRUE(gezeigt_bei(l4, og_lesen, "S64-Sicherung ist neuer: 15.12.2026 11:00:00"));
    else
      EXPECT_FALSE(gezeigt_bei(l4, og_lesen, "S64-Sicherung ist neuer", true));
    EXPECT_EQ(elementzeilen(q.datei(), "DECKE_EG"), elementzeilen(q.sicherung(), "DECKE_EG"));
    EXPECT_GT(elementzeilen(q.datei(), "DECKE_EG"), zeilen);
    EXPECT_EQ(elementzeilen(q.datei(), "DECKE_OG"), f.og ? elementzeilen(q.sicherung(), "DECKE_OG") : zeilen);
  }
}

// The plan was saved at 17:50; the run killed afterwards ran with the clock
// set back to 8:00, and its backup took its new edge. The next run is
// offered the backup all the same (its work came after the save, whatever
// its time says); declined, the backup is kept rather than overwritten,
// taken, the edge is saved.
TEST(Projektschutz, BackupOfARunWithTheClockSetBackIsOfferedAndKept) {
  const Projekt p("uhr_zurueck");
  Lauf l1 = p.lauf("uhr_1", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "plspei", "ende"}, "2026-12-13 17:50:00");
  ASSERT_EQ(l1.code, 0);
  const std::int64_t zeilen = elementzeilen(p.datei(), "EG");
  // The backup after the edge is written before the text listing.
  bool gesichert = false;
  (void)p.absturz("uhr_2", {"datei 1 P:\\BAU", "plles", "kante 1 0 0 7 7"}, "2026-12-13 08:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_GT(elementzeilen(p.sicherung(), "EG"), zeilen);
  ASSERT_EQ(elementzeilen(p.datei(), "EG"), zeilen);

  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;
    bool uebernommen;
  };
  // The backup interval passes between the commands; the answer to "Plan
  // aus S64-Datei übernehmen ?" is typed after "plles" (declined, then the
  // answer to "Alte S64-Sicherung verwerfen ?": 1 keeps it).
  const Fall faelle[] = {
      {"ablehnen", {"datei 1 P:\\BAU", "plles 1 1", "pktedeb", "elemdeb 1", "abbruch 2"}, false},
      {"uebernehmen", {"datei 1 P:\\BAU", "plles 2", "plsich", "abbruch 2"}, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt q(std::string("uhr_zurueck_") + f.name);
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    const std::string s64 = datei(q.sicherung());
    Lauf l = q.lauf(std::string("uhr_3_") + f.name, f.zeilen, "2026-12-13 08:30:00", {"WINKALMO64_MONOTONIC_STEP=40000"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt(l, "S64-Sicherung ist neuer: 13.12.2026  8:00:00"));
    EXPECT_TRUE(gezeigt(l, "S64-Sicherung trägt frühere Zeit: Uhr zurückgestellt ?"));
    if (f.uebernommen) {
      EXPECT_EQ(elementzeilen(q.datei(), "EG"), elementzeilen(p.sicherung(), "EG"));
    } else {
      EXPECT_TRUE(gezeigt(l, "S64-Sicherung ist neuer, wird nicht überschrieben"));
      EXPECT_EQ(datei(q.sicherung()), s64);
      EXPECT_EQ(elementzeilen(q.datei(), "EG"), zeilen);
    }
  }
}

// EG saved at 7:00; a run with the clock at 12:00 added the text "Alpha",
// its backup took it, and it was killed. A run at 9:00 declines that
// backup (offered as newer, it was written on the save the project file
// holds).
// - Kept: the status panel says that the plan is without backup; the run
//   adds "Beta" and saves. A run at 9:30 is told that the backup was
//   written on an earlier save than the project file holds, and Enter
//   alone (twice) keeps the stored plan: "Beta" stays.
// - Let go: the run's backups overwrite it; it adds "Beta" and a circle and
//   is killed. A run at 9:30 is offered that run's work and takes it.
TEST(Projektschutz, DeclinedBackupIsKeptOrLetGoAndNeverTakesOverLaterSavedWork) {
  const Projekt p("frueher");
  Lauf l1 = p.lauf("fr_1", {"datei 1 P:\\BAU", "plles", "plsich", "ende"}, "2026-12-15 07:00:00");
  ASSERT_EQ(l1.code, 0);
  const std::int64_t zeilen = elementzeilen(p.datei(), "EG");
  bool gesichert = false;
  (void)p.absturz("fr_2", {"datei 1 P:\\BAU", "plles", "text 2 0 Alpha 20 20"}, "2026-12-15 12:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_GT(elementzeilen(p.sicherung(), "EG"), zeilen);
  ASSERT_NE(datei(p.sicherung()).find("Alpha"), std::string::npos);
  const std::vector<std::string> schneller = {"WINKALMO64_MONOTONIC_STEP=40000"};

  {
    SCOPED_TRACE("behalten");
    const Projekt q("frueher_behalten");
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    Lauf l3 = q.lauf("fr_3_behalten", {"datei 1 P:\\BAU", "plles 1 1", "text 2 0 Beta 20 25", "plsich", "abbruch 2"},
                     "2026-12-15 09:00:00", schneller);
    EXPECT_EQ(l3.code, 0);
    EXPECT_TRUE(gezeigt(l3, "S64-Sicherung ist neuer: 15.12.2026 12:00:00"));
    EXPECT_TRUE(gezeigt(l3, "S64-Sicherung bleibt, Änderungen ohne S64-Sicherung"));
    const auto werte = panelwerte(l3, "Planname");
    EXPECT_NE(std::find(werte.begin(), werte.end(), "EG (ohne S64-Sicherung)"), werte.end()) << protokoll_ende(l3);
    ASSERT_NE(datei(q.datei()).find("Beta"), std::string::npos);
    const std::string s64 = datei(q.sicherung());

    Lauf l4 = q.lauf("fr_4_behalten", {"datei 1 P:\\BAU", "plles", "taste ENTER", "taste ENTER", "plsich", "abbruch 2"},
                     "2026-12-15 09:30:00", schneller);
    EXPECT_EQ(l4.code, 0);
    EXPECT_FALSE(gezeigt_teil(l4, "S64-Sicherung ist neuer:"));
    EXPECT_TRUE(gezeigt(l4, "S64-Sicherung auf älterem Stand der Projektdatei"));
    EXPECT_TRUE(enthaelt(l4, "INFO: Die S64-Sicherung des Plans EG vom 15.12.2026 12:00:00 beruht auf dem Stand der "
                             "Projektdatei vom 15.12.2026  7:00:00; diese hält einen späteren vom 15.12.2026  "
                             "9:00:00. Mit JA geht verloren, was seitdem gesichert wurde."));
    const std::string nachher = datei(q.datei());
    EXPECT_NE(nachher.find("Beta"), std::string::npos);
    EXPECT_EQ(nachher.find("Alpha"), std::string::npos);
    EXPECT_EQ(datei(q.sicherung()), s64);  // still kept
  }
  {
    SCOPED_TRACE("verwerfen");
    const Projekt q("frueher_verwerfen");
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    bool neu_gesichert = false;
    const Lauf l3 = q.absturz("fr_3_verwerfen", {"datei 1 P:\\BAU", "plles 1 2", "text 2 0 Beta 20 25", "kreis 3 1.5 2 2"},
                              "2026-12-15 09:00:00", neu_gesichert);
    ASSERT_TRUE(neu_gesichert);
    EXPECT_FALSE(gezeigt_teil(l3, "wird nicht überschrieben"));
    const std::int64_t gesichert_zeilen = elementzeilen(q.sicherung(), "EG");
    EXPECT_GT(gesichert_zeilen, elementzeilen(p.sicherung(), "EG"));  // the circle besides the text
    Lauf l4 = q.lauf("fr_4_verwerfen", {"datei 1 P:\\BAU", "plles 2", "plsich", "abbruch 2"}, "2026-12-15 09:30:00");
    EXPECT_EQ(l4.code, 0);
    EXPECT_TRUE(gezeigt(l4, "S64-Sicherung ist neuer: 15.12.2026  9:00:00"));
    const std::string nachher = datei(q.datei());
    EXPECT_NE(nachher.find("Beta"), std::string::npos);
    EXPECT_EQ(nachher.find("Alpha"), std::string::npos);
    EXPECT_EQ(elementzeilen(q.datei(), "EG"), gesichert_zeilen);
  }
}

// A save stamp as the message line shows it ("15.12.2026  9:00:03"): the
// header's last-save stamp of EG in a file, or the save a backup was written
// on (its entry "SB_EG").
std::string stempeltext(const fs::path& datei, bool basis = false) {
  std::array<std::int64_t, 7> t{};
  if (basis) {
    std::vector<std::int64_t> b(8, 0);
    std::int64_t z = 0, s = 0, x = 0;
    if (DB_LESEN_I8(datei.string(), kdb::plan_key("SB_", "EG"), 8, z, s, x, b) != 0 || z != 8) return "?";
    std::copy_n(b.begin(), 7, t.begin());
  } else {
    for (int i = 0; i < 7; ++i) t[static_cast<std::size_t>(i)] = std::bit_cast<std::int64_t>(kopfwort(datei, 157 + i));
  }
  char s[40];
  std::snprintf(s, sizeof s, "%02d.%02d.%04d %2d:%02d:%02d", int(t[0]), int(t[1]), int(t[2]), int(t[3]), int(t[4]),
                int(t[5]));
  return s;
}

// A clock that ran ahead and was set back, the clocks running: a run at
// 12:00 adds "Anton", saves, adds "Berta", and is killed after its backup
// took it. A run at 9:00 declines that backup and keeps it, adds "Caesar"
// and saves: its save is later than the one the backup was written on,
// though its time is earlier. A run at 9:30 is told that the backup stands
// on an older state (both plans hold as many elements), and Enter alone,
// twice, keeps the stored plan and the backup; that run's backups do not
// call it newer.
TEST(Projektschutz, BackupOnASaveOverwrittenSinceIsOnAnOlderStateWhateverTheClockSaid) {
  const Projekt p("uhr_vor");
  const std::string laeuft = "WINKALMO64_CLOCK_STEP=100";
  bool gesichert = false;
  (void)p.absturz("vor_1", {"datei 1 P:\\BAU", "plles", "text 2 0 Anton 20 20", "plsich", "text 2 0 Berta 20 25"},
                  "2026-12-15 12:00:00", gesichert, {laeuft});
  ASSERT_TRUE(gesichert);
  const std::string s64 = datei(p.sicherung());
  ASSERT_NE(s64.find("Berta"), std::string::npos);
  const std::string basis = stempeltext(p.sicherung(), true), wann = stempeltext(p.sicherung());
  ASSERT_EQ(basis, stempeltext(p.datei()));
  ASSERT_GT(wann, basis);  // the same day
  Lauf l2 = p.lauf("vor_2", {"datei 1 P:\\BAU", "plles 1 1", "text 2 0 Caesar 20 30", "plsich", "ende"},
                   "2026-12-15 09:00:00", {laeuft});
  ASSERT_EQ(l2.code, 0);
  EXPECT_TRUE(gezeigt(l2, "S64-Sicherung ist neuer: " + wann));
  ASSERT_NE(datei(p.datei()).find("Caesar"), std::string::npos);
  ASSERT_TRUE(datei(p.sicherung()) == s64);
  ASSERT_EQ(elementzeilen(p.datei(), "EG"), elementzeilen(p.sicherung(), "EG"));
  const std::string gespeichert = stempeltext(p.datei());
  ASSERT_EQ(gespeichert.substr(0, 14), "15.12.2026  9:");

  Lauf l3 = p.lauf("vor_3", {"datei 1 P:\\BAU", "plles", "taste ENTER", "taste ENTER", "pktedeb", "plsich", "abbruch 2"},
                   "2026-12-15 09:30:00", {laeuft, "WINKALMO64_MONOTONIC_STEP=40000"});
  EXPECT_EQ(l3.code, 0);
  EXPECT_FALSE(gezeigt_teil(l3, "S64-Sicherung ist neuer")) << protokoll_ende(l3);
  EXPECT_TRUE(gezeigt(l3, "S64-Sicherung vom " + wann));
  EXPECT_TRUE(gezeigt(l3, "S64-Sicherung auf älterem Stand der Projektdatei"));
  EXPECT_TRUE(enthaelt(l3, "INFO: Die S64-Sicherung des Plans EG vom " + wann +
                               " beruht auf dem Stand der Projektdatei vom " + basis +
                               "; diese hält einen späteren vom " + gespeichert +
                               ". Mit JA geht verloren, was seitdem gesichert wurde."));
  const std::string nachher = datei(p.datei());
  EXPECT_NE(nachher.find("Anton"), std::string::npos);
  EXPECT_NE(nachher.find("Caesar"), std::string::npos);
  EXPECT_EQ(nachher.find("Berta"), std::string::npos);
  EXPECT_TRUE(datei(p.sicherung()) == s64);  // still kept
}

// A run made the new plan NEUPLAN of nine edges and was killed after its
// backup; another read EG, renamed it UMBAU, added an edge and was killed
// the same way. The next run names both when the project is opened, lists
// them marked in the plan choice, says when one typed by name is only in
// the backup, and takes them from it. A new plan NEUPLAN in a run of its
// own neither overwrites the backup's nor is saved over it on Enter alone.
TEST(Projektschutz, PlansOnlyInTheBackupAreNamedOfferedAndNotBuried) {
  const Projekt p("nur_s64");
  const std::int64_t eg = elementzeilen(p.datei(), "EG");
  std::vector<std::string> neu = {"datei 1 P:\\BAU", "plneu 9 3 1 neuplan ]"};
  for (int i = 1; i <= 9; ++i) neu.push_back("kante 1 0 " + std::to_string(i) + " 5 " + std::to_string(i));
  bool gesichert = false;
  (void)p.absturz("ns_1", neu, "2026-12-15 10:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_EQ(elementzeilen(p.sicherung(), "NEUPLAN"), 9);
  (void)p.absturz("ns_2", {"datei 1 P:\\BAU", "plles 2 1", "planaendern 4 umbau", "kante 1 0 0 7 7"},
                  "2026-12-15 10:30:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_EQ(elementzeilen(p.sicherung(), "UMBAU"), eg + 1);
  ASSERT_LE(elementzeilen(p.datei(), "NEUPLAN"), 0);
  ASSERT_LE(elementzeilen(p.datei(), "UMBAU"), 0);

  {
    SCOPED_TRACE("uebernehmen");
    const Projekt q("nur_s64_uebernehmen");
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    Lauf l = q.lauf("ns_3", {"datei 1 P:\\BAU", "plles 2 2 2", "plspei", "plles 1 umbau 2", "plspei", "abbruch 2"},
                    "2026-12-15 11:00:00");
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt_bei(l, "datei 1 P:\\BAU", "Pläne nur in S64-Sicherung: NEUPLAN, UMBAU"));
    EXPECT_TRUE(enthaelt(l, "INFO: PLLES bietet zur Übernahme an, was nur in der S64-Sicherung steht, nicht in der "
                            "Projektdatei (ungesicherte Arbeit, Absturz ?): NEUPLAN, UMBAU"));
    EXPECT_TRUE(gezeigt_bei(l, "plles 2 2 2", "Plan nur in S64-Sicherung vom 15.12.2026 10:00:00"));
    EXPECT_TRUE(gezeigt_bei(l, "plles 1 umbau 2", "Plan nur in S64-Sicherung vom 15.12.2026 10:30:00"));
    EXPECT_FALSE(gezeigt_teil(l, "Planzeit unlesbar"));
    EXPECT_EQ(elementzeilen(q.datei(), "NEUPLAN"), 9);
    EXPECT_EQ(elementzeilen(q.datei(), "UMBAU"), eg + 1);
  }
  {
    SCOPED_TRACE("neuer Plan gleichen Namens");
    const Projekt q("nur_s64_gleicher_name");
    fs::copy_file(p.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(p.sicherung(), q.sicherung());
    Lauf l = q.lauf("ns_4",
                    {"datei 1 P:\\BAU", "plneu 9 3 1 neuplan ]", "kante 1 0 0 3 3", "pktedeb", "plsich",
                     "taste ENTER", "abbruch 2"},
                    "2026-12-15 11:00:00", {"WINKALMO64_MONOTONIC_STEP=40000"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt(l, "Plan nur in S64-Sicherung, wird nicht überschrieben"));
    EXPECT_TRUE(gezeigt(l, "Plan der S64-Sicherung überschreiben ?"));
    EXPECT_LE(elementzeilen(q.datei(), "NEUPLAN"), 0);
    EXPECT_EQ(elementzeilen(q.sicherung(), "NEUPLAN"), 9);
  }
}

// Work discarded with "plweg" (JA) goes from the backup too: the copy of
// the plan that the run wrote there is not offered again.
// - EG with a text and a circle, discarded: read again, it is the saved plan
//   without a question, and "plsich" writes that.
// - A new plan TMP, never saved, discarded: nothing of it stays in the
//   backup. A run that then reads EG, adds an edge and is killed leaves
//   only that: the next opening names no plan as only in the backup, the
//   only plan is read without the choice, offered from the backup, taken
//   and saved.
// - A backup kept at the read (a crashed run's work, "Alte S64-Sicherung
//   verwerfen ?" NEIN) stays byte for byte when the plan is discarded.
TEST(Projektschutz, DiscardedWorkIsNotOfferedAgainFromTheBackup) {
  const std::vector<std::string> schneller = {"WINKALMO64_MONOTONIC_STEP=40000"};
  {
    SCOPED_TRACE("gesicherter Plan");
    const Projekt p("weg_plan");
    const std::int64_t zeilen = elementzeilen(p.datei(), "EG");
    Lauf l = p.lauf("weg_plan",
                    {"datei 1 P:\\BAU", "plles", "text 2 0 Verworfen 20 20", "kreis 3 1.5 2 2", "plweg 2", "plles",
                     "taste ENTER", "plsich", "abbruch 2"},
                    "2026-12-15 10:00:00", schneller);
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt_bei(l, "plweg 2", "Alle seit dem letzten Sichern/Speichern", true));
    EXPECT_FALSE(gezeigt_teil(l, "S64-Sicherung ist neuer")) << protokoll_ende(l);
    EXPECT_EQ(elementzeilen(p.datei(), "EG"), zeilen);
    EXPECT_EQ(datei(p.datei()).find("Verworfen"), std::string::npos);
    EXPECT_EQ(elementzeilen(p.sicherung(), "EG"), zeilen);  // backed up again after the read
  }
  {
    SCOPED_TRACE("neuer Plan");
    const Projekt p("weg_neu");
    const std::int64_t eg = elementzeilen(p.datei(), "EG");
    Lauf l = p.lauf("weg_neu_1",
                    {"datei 1 P:\\BAU", "plneu 9 3 1 tmp ]", "kante 1 0 0 5 0", "kante 1 0 1 5 1", "plweg 2",
                     "abbruch 2"},
                    "2026-12-15 09:00:00", schneller);
    EXPECT_EQ(l.code, 0);
    for (const char* art : {"PL_", "EI_", "ER_", "SB_"}) ASSERT_EQ(eintragszeilen(p.sicherung(), art, "TMP"), 0) << art;
    bool gesichert = false;
    (void)p.absturz("weg_neu_2", {"datei 1 P:\\BAU", "plles", "kante 1 0 0 7 7"}, "2026-12-15 10:00:00", gesichert);
    ASSERT_TRUE(gesichert);
    ASSERT_EQ(elementzeilen(p.sicherung(), "EG"), eg + 1);
    Lauf n = p.lauf("weg_neu_3", {"datei 1 P:\\BAU", "plles 2", "plsich", "abbruch 2"}, "2026-12-15 11:00:00");
    EXPECT_EQ(n.code, 0);
    EXPECT_FALSE(gezeigt_teil(n, "nur in S64-Sicherung"));
    EXPECT_FALSE(gezeigt_teil(n, "Plan lesen:"));
    EXPECT_TRUE(gezeigt_bei(n, "plles 2", "S64-Sicherung ist neuer: 15.12.2026 10:00:00"));
    EXPECT_EQ(elementzeilen(p.datei(), "EG"), eg + 1);
  }
  {
    SCOPED_TRACE("behaltene Sicherung");
    const Projekt p("weg_behalten");
    bool gesichert = false;
    (void)p.absturz("weg_behalten_1", {"datei 1 P:\\BAU", "plles", "text 2 0 Alpha 20 20"}, "2026-12-15 09:00:00",
                    gesichert);
    ASSERT_TRUE(gesichert);
    const std::string s64 = datei(p.sicherung());
    Lauf l = p.lauf("weg_behalten_2", {"datei 1 P:\\BAU", "plles 1 1", "kante 1 0 0 7 7", "plweg 2", "abbruch 2"},
                    "2026-12-15 10:00:00", schneller);
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt(l, "S64-Sicherung bleibt, Änderungen ohne S64-Sicherung"));
    EXPECT_TRUE(datei(p.sicherung()) == s64);
    // Still offered, and taken, it is saved.
    Lauf n = p.lauf("weg_behalten_3", {"datei 1 P:\\BAU", "plles 2", "plsich", "abbruch 2"}, "2026-12-15 11:00:00");
    EXPECT_EQ(n.code, 0);
    EXPECT_TRUE(gezeigt_bei(n, "plles 2", "S64-Sicherung ist neuer: 15.12.2026  9:00:00"));
    EXPECT_NE(datei(p.datei()).find("Alpha"), std::string::npos);
  }
}

// Work left without saving, as the user confirmed, is not offered again
// from the backup, whichever way the plan was left: "abbruch" answered JA,
// the window's close box answered "Nein" (it types "abbruch 2"), another
// project file chosen by "datei" without saving the plan into its own. Each
// run (the clock running) reads EG, adds the text "Verlassen" and is held
// once its backup holds it; then it leaves. The next run reads the stored
// plan without a question, and Enter and "plsich" keep it as it was. A run
// killed after the same backup leaves its work there: the next run is
// offered it ("S64-Sicherung ist neuer", JA preselected), and Enter and
// "plsich" save it.
TEST(Projektschutz, LeavingWithoutSavingDropsTheRunsBackupAndACrashKeepsIt) {
  struct Fall {
    const char* name;
    std::vector<std::string> verlassen;  // empty: the program is killed
    const char* frage;                   // the question the leaving asks
  };
  const Fall faelle[] = {
      {"abbruch", {"abbruch", "2"}, "wirklich abbrechen ohne sichern ?"},
      {"schliessfeld", {"schliessen", "antwort nein"}, "Soll der Plan gesichert werden ?"},
      {"datei", {"datei 1 P:\\ANDERS", "1", "abbruch 2"}, "Plan in der bisherigen Projektdatei sichern ?"},
      {"absturz", {}, nullptr},
  };
  const std::string laeuft = "WINKALMO64_CLOCK_STEP=100";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt p(std::string("verlassen_") + f.name);
    const std::int64_t eg = elementzeilen(p.datei(), "EG");
    const fs::path los = p.ordner / "LOS";
    bool gesichert = false;
    const Gestartet a =
        p.gesichert_halten(std::string("verlassen_") + f.name, {"datei 1 P:\\BAU", "plles", "text 2 0 Verlassen 20 20"},
                           "2026-12-15 10:00:00", f.verlassen.empty() ? fs::path("/nie/da") : los, f.verlassen,
                           gesichert, {laeuft});
    ASSERT_GT(a.pid, 0);
    const bool im_backup = gesichert && datei(p.sicherung()).find("Verlassen") != std::string::npos;
    if (f.verlassen.empty()) {
      ::kill(a.pid, SIGKILL);
    } else {
      std::ofstream(los) << "los";
    }
    const Lauf l = abwarten(a);
    ASSERT_TRUE(im_backup);
    const std::string wann = f.frage ? std::string() : stempeltext(p.sicherung());
    if (f.frage) {
      EXPECT_EQ(l.code, 0) << protokoll_ende(l);
      // Asked on the prompt line, or in a box of its own.
      EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(),
                              [&](const std::string& z) { return z.find(f.frage) != std::string::npos; }))
          << protokoll_ende(l);
      for (const char* art : {"PL_", "EI_", "ER_", "SB_"})
        EXPECT_EQ(eintragszeilen(p.sicherung(), art, "EG"), 0) << art;
    }
    Lauf n = p.lauf(std::string("verlassen_") + f.name + "_danach",
                    {"datei 1 P:\\BAU", "plles", "taste ENTER", "plsich", "abbruch 2"}, "2026-12-15 11:00:00",
                    {laeuft});
    EXPECT_EQ(n.code, 0);
    if (f.frage) {
      EXPECT_FALSE(gezeigt_teil(n, "S64-Sicherung")) << protokoll_ende(n);
      EXPECT_EQ(elementzeilen(p.datei(), "EG"), eg);
      EXPECT_EQ(datei(p.datei()).find("Verlassen"), std::string::npos);
    } else {
      EXPECT_TRUE(gezeigt_bei(n, "plles", "S64-Sicherung ist neuer: " + wann)) << protokoll_ende(n);
      EXPECT_GT(elementzeilen(p.datei(), "EG"), eg);
      EXPECT_NE(datei(p.datei()).find("Verlassen"), std::string::npos);
    }
  }
}

// True when one of the plan's datasets in the file holds the text's bytes.
bool im_plan(const fs::path& datei, const std::string& plan, const std::string& text) {
  for (const kdb::PlanDatensatz& satz : kdb::plan_datensaetze()) {
    std::string b;
    (void)kbase::db_eintrag_stuecke(datei.string(), kdb::plan_key(satz.praefix, plan),
                                    [&](std::string_view x) { b.append(x); });
    if (b.find(text) != std::string::npos) return true;
  }
  return false;
}

// No copy of the plan in the backup file: neither its header, elements nor
// the save it was written on.
void ohne_kopie(const fs::path& s64, const std::string& plan) {
  for (const char* art : {"PL_", "EI_", "ER_", "SB_"}) EXPECT_LE(eintragszeilen(s64, art, plan), 0) << art << plan;
}

// One plan per project file (line 9 of the general presets).
void ein_plan_je_datei(const fs::path& inst) {
  const fs::path p = inst / "VOREIN_A.CAD";
  std::string t = datei(p);
  const std::string alt = "       0  mehrere pl";
  const auto i = t.find(alt);
  ASSERT_NE(i, std::string::npos);
  t[i + 7] = '1';
  std::ofstream(p, std::ios::binary | std::ios::trunc) << t;
}

// The copies that a run wrote of the plan in memory into the backup follow
// the plan when it takes another name or another project file: each run
// (the clock running) works on a plan and is held once its backup holds the
// work (the text "Arbeit", or a new plan's edge); then the plan is copied
// with "plkopie" (which closes it), or renamed with "planaendern" and saved,
// or renamed, backed up under the new name (the copy under the old name goes
// in the same change: held again to look) and left by each confirmed way,
// or in the one-plan mode saved into another project file by "plkopie". The
// backup then holds no copy under the plan's first name, and the next run
// reads that plan without an offer; the defaults (Enter, "plsich", Enter)
// leave it as stored. Killed after the backup under the new name instead,
// the run's work is offered under that name only.
struct Folgefall {
  const char* name;
  bool ein_plan = false;                 // one plan per project file
  std::vector<std::string> arbeit;       // the work, backed up before the hold
  std::vector<std::string> danach;       // copy or rename
  std::vector<std::string> verlassen;    // after the backup under the new name; empty: none
  bool absturz = false;                  // killed after that backup instead
  const char* plan = "EG";               // the plan's first name
  const char* lesen = "plles";           // the next run's read of it
};

// One case: the run that works, copies or renames and leaves (or is
// killed), and the next run that reads the plan of the first name.
void folgen(const Folgefall& f) {
  SCOPED_TRACE(f.name);
  const std::string laeuft = "WINKALMO64_CLOCK_STEP=100";
  Projekt p(std::string("folgen_") + f.name);
  if (f.ein_plan) p.vorbereiten = ein_plan_je_datei;
  const std::int64_t zeilen = elementzeilen(p.datei(), "EG");
  const bool nochmal = !f.verlassen.empty() || f.absturz;  // held again after the rename
  const fs::path weiter = p.ordner / "WEITER", noch = p.ordner / "NOCH";
  std::vector<std::string> danach = f.danach;
  if (nochmal) {
    // A backup after the rename (the second reading of the clock after
    // it), taken before the element listing; then held again.
    for (const std::string& z : std::vector<std::string>{"pktedeb", "elemdeb 1", "warten " + noch.string() + " 60"})
      danach.push_back(z);
    danach.insert(danach.end(), f.verlassen.begin(), f.verlassen.end());
  }
  bool gesichert = false;
  const Gestartet a = p.gesichert_halten(std::string("folgen_") + f.name, f.arbeit, "2026-12-15 10:00:00", weiter,
                                         danach, gesichert, {laeuft});
  ASSERT_GT(a.pid, 0);
  const fs::path elem = a.ordner / "winkalmo64" / "temp" / "ELEM.DEB";
  // Held: the backup holds the work under the plan's first name.
  const std::int64_t gesichert_zeilen = elementzeilen(p.sicherung(), f.plan);
  const bool mit_arbeit = gesichert && (std::string(f.plan) == "NEU" ? gesichert_zeilen > 0
                                                                     : gesichert_zeilen > zeilen &&
                                                                           im_plan(p.sicherung(), f.plan, "Arbeit"));
  fs::remove(elem);
  std::ofstream(weiter) << "los";
  if (nochmal) {
    // Held again after the backup under the new name: the work is there,
    // and nothing of it under the old name.
    EXPECT_TRUE(bis([&] { return fs::exists(elem); }));
    EXPECT_EQ(elementzeilen(p.sicherung(), "UMB"), gesichert_zeilen);
    ohne_kopie(p.sicherung(), "EG");
    if (f.absturz) ::kill(a.pid, SIGKILL);
    else std::ofstream(noch) << "los";
  }
  const Lauf l = abwarten(a);
  ASSERT_TRUE(mit_arbeit) << protokoll_ende(l);
  if (!f.absturz) {
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  }
  ohne_kopie(p.sicherung(), f.plan);

  // The next run: the plan of the first name is read as stored.
  std::vector<std::string> zeilen_danach = {"datei 1 P:\\BAU"};
  if (*f.lesen) zeilen_danach.push_back(f.lesen);
  for (const char* z : {"taste ENTER", "plsich", "taste ENTER"}) zeilen_danach.emplace_back(z);
  // After the crash the work is taken from the backup under the new name.
  if (f.absturz)
    for (const char* z : {"plweg 2", "plles 1 umb", "taste ENTER", "plsich"}) zeilen_danach.emplace_back(z);
  zeilen_danach.emplace_back("abbruch 2");
  const Lauf n = p.lauf(std::string("folgen_") + f.name + "_danach", zeilen_danach, "2026-12-15 11:00:00", {laeuft});
  EXPECT_EQ(n.code, 0) << protokoll_ende(n);
  if (f.absturz) {
    // Named as only in the backup under its new name; the old name reads
    // as stored.
    EXPECT_TRUE(gezeigt_bei(n, "datei 1 P:\\BAU", "Plan nur in S64-Sicherung: UMB")) << protokoll_ende(n);
    EXPECT_FALSE(gezeigt_bei(n, f.lesen, "S64-Sicherung", true)) << protokoll_ende(n);
    EXPECT_TRUE(gezeigt_bei(n, "plles 1 umb", "Plan nur in S64-Sicherung vom ", true)) << protokoll_ende(n);
  } else {
    EXPECT_FALSE(gezeigt_teil(n, "S64-Sicherung")) << protokoll_ende(n);
  }
  EXPECT_EQ(elementzeilen(p.datei(), "EG"), zeilen);
  EXPECT_FALSE(im_plan(p.datei(), "EG", "Arbeit"));
  EXPECT_LE(elementzeilen(p.datei(), "NEU"), 0);
  // The work itself is where the user put it.
  const std::string name = f.name;
  if (name == "kopie") {
    EXPECT_TRUE(im_plan(p.datei(), "ZIEL", "Arbeit"));
  } else if (name == "neuer_plan") {
    EXPECT_GT(elementzeilen(p.datei(), "KOPIE"), 0);
  } else if (name == "umbenannt_gesichert" || f.absturz) {
    EXPECT_TRUE(im_plan(p.datei(), "UMB", "Arbeit"));
  } else if (f.ein_plan) {
    EXPECT_NE(datei(p.ordner / "KOPIE.P64").find("Arbeit"), std::string::npos);
  }
}

// The plan copied with "plkopie" (which closes it): EG with the text
// "Arbeit" into ZIEL, a new plan NEU with an edge into KOPIE, and in the
// one-plan mode EG saved into another project file.
TEST(Projektschutz, BackupCopiesFollowThePlanIntoACopy) {
  const std::vector<std::string> eg = {"datei 1 P:\\BAU", "plles", "text 2 0 Arbeit 20 20"};
  const Folgefall faelle[] = {
      {"kopie", false, eg, {"plkopie ziel", "abbruch"}, {}, false, "EG", "plles 1 eg"},
      {"neuer_plan", false, {"datei 1 P:\\BAU", "plneu 9 3 1 neu ]", "kante 1 0 0 5 0"}, {"plkopie kopie", "abbruch"},
       {}, false, "NEU", "plles 1 eg"},
      {"ein_plan_kopie", true, {"datei 1 P:\\BAU", "text 2 0 Arbeit 20 20"}, {"plkopie 1 P:\\KOPIE", "abbruch"}, {},
       false, "EG", ""},
  };
  for (const Folgefall& f : faelle) folgen(f);
}

// In the one-plan mode "plkopie" carries the plan into another project file
// and lets go of the run's copy in the old project's backup, which the run
// no longer holds. Here KOPIE's backup holds a plan of a run killed before
// it ever saved, so the copy first asks "Plan der S64-Sicherung überschreiben
// ?", and run A, which worked on BAU's plan EG ("Arbeit", backed up), is held
// at that question, BAU let go, while run B opens BAU and takes A's work
// from the backup:
// - B adds "Bernd", is backed up (at its own time) and is killed; then A
//   answers JA. The copy in BAU's backup is B's now: it stays, and the next
//   run is offered it and saves it.
// - B is held at the offer (it holds BAU's lock); then A answers JA. A's
//   copy stays for B, which takes it and saves it.
// Either way KOPIE holds A's work.
TEST(Projektschutz, BackupCopyInAProjectNoLongerHeldIsLeftToTheRunThatHasItOrWroteItSince) {
  const std::string laeuft = "WINKALMO64_CLOCK_STEP=100";
  Projekt k("fremd_kopie");
  k.vorbereiten = ein_plan_je_datei;
  const fs::path kopie = k.ordner / "KOPIE.P64", kopie_s64 = k.ordner / "KOPIE.S64";
  bool nur_s64 = false;
  (void)k.absturz("fremd_kopie", {"datei 1 P:\\KOPIE", "plneu 9 3 1 ]", "text 2 0 Zett 20 20"}, "2026-12-15 09:00:00",
                  nur_s64, {laeuft});
  ASSERT_TRUE(nur_s64 && im_plan(kopie_s64, "&&PLAN", "Zett"));
  ASSERT_LE(eintragszeilen(kopie, "PL_", "&&PLAN"), 0);

  struct Fall {
    const char* name;
    bool haelt;  // B holds BAU while A goes on (else it was killed before)
  };
  for (const Fall& f : {Fall{"danach_gesichert", false}, Fall{"haelt_projekt", true}}) {
    SCOPED_TRACE(f.name);
    Projekt p(std::string("fremd_") + f.name);
    p.vorbereiten = ein_plan_je_datei;
    for (const fs::path& d : {kopie, kopie_s64}) fs::copy_file(d, p.ordner / d.filename());
    const fs::path los = p.ordner / "LOS", frage = p.ordner / "FRAGE", halt = p.ordner / "HALT";
    // A question on a run's screen (its transcript is written as it goes).
    const auto fragt = [](const Gestartet& g, const std::string& text) {
      return g.pid > 0 && bis([&] { return datei(g.protokoll).find(text) != std::string::npos; });
    };
    std::ofstream(los) << "los";
    bool gesichert = false;
    const Gestartet a = p.gesichert_halten(
        std::string("fremd_a_") + f.name, {"datei 1 P:\\BAU", "text 2 0 Arbeit 20 20"}, "2026-12-15 10:00:00", los,
        {"plkopie 1 P:\\KOPIE", "warten " + frage.string() + " 60", "2", "abbruch"}, gesichert, {laeuft});
    ASSERT_GT(a.pid, 0);
    // Held at the question, A holds KOPIE; its copy is in BAU's backup.
    if (!(gesichert && fragt(a, "Plan der S64-Sicherung überschreiben ?") && !fs::exists(p.ordner / "BAU.P64-sperre") &&
          im_plan(p.sicherung(), "EG", "Arbeit"))) {
      ::kill(a.pid, SIGKILL);
      const Lauf l = abwarten(a);
      FAIL() << protokoll_ende(l);
    }
    const std::string von_a = stempeltext(p.sicherung());

    // B, and the next run, take the backup that "datei" offers ("2": JA).
    const std::string angebot = "Plan aus S64-Datei übernehmen ?";
    Gestartet b{};
    if (f.haelt) {
      b = p.hintergrund(std::string("fremd_b_") + f.name,
                        {"datei 1 P:\\BAU", "warten " + halt.string() + " 60", "2", "plsich", "abbruch 2"},
                        "2026-12-15 11:00:00", {laeuft});
      EXPECT_TRUE(fragt(b, angebot));
    } else {
      bool b_gesichert = false;
      (void)p.absturz(std::string("fremd_b_") + f.name, {"datei 1 P:\\BAU", "2", "text 2 0 Bernd 20 30"},
                      "2026-12-15 11:00:00", b_gesichert, {laeuft});
      EXPECT_TRUE(b_gesichert && im_plan(p.sicherung(), "EG", "Bernd"));
      EXPECT_NE(stempeltext(p.sicherung()), von_a);
    }
    const std::string s64 = datei(p.sicherung()), wann = stempeltext(p.sicherung());

    std::ofstream(frage) << "los";
    const Lauf la = abwarten(a);
    EXPECT_EQ(la.code, 0) << protokoll_ende(la);
    EXPECT_TRUE(im_plan(p.ordner / "KOPIE.P64", "&&PLAN", "Arbeit"));
    EXPECT_TRUE(datei(p.sicherung()) == s64);

    Lauf n;
    if (f.haelt) {
      std::ofstream(halt) << "los";
      n = abwarten(b);
    } else {
      n = p.lauf(std::string("fremd_n_") + f.name, {"datei 1 P:\\BAU", "2", "plsich", "abbruch 2"},
                 "2026-12-15 12:00:00", {laeuft});
    }
    EXPECT_EQ(n.code, 0) << protokoll_ende(n);
    EXPECT_TRUE(gezeigt_bei(n, "datei 1 P:\\BAU", "S64-Sicherung ist neuer: " + wann)) << protokoll_ende(n);
    const std::string plan = datei(p.datei());
    EXPECT_NE(plan.find("Arbeit"), std::string::npos);
    EXPECT_EQ(plan.find("Bernd") != std::string::npos, !f.haelt);
  }
}

// EG renamed UMB, saved with "plsich", or backed up under the new name
// and left by each confirmed way, or killed then: its work then comes back
// under the new name, and is saved there.
TEST(Projektschutz, BackupCopiesFollowThePlanThroughARename) {
  const std::vector<std::string> eg = {"datei 1 P:\\BAU", "plles", "text 2 0 Arbeit 20 20"};
  const std::vector<std::string> umb = {"planaendern 4 umb"};
  const Folgefall faelle[] = {
      {"umbenannt_gesichert", false, eg, {"planaendern 4 umb", "plsich", "abbruch 2"}, {}, false, "EG", "plles 1 eg"},
      {"umbenannt_abbruch", false, eg, umb, {"abbruch", "2"}},
      {"umbenannt_schliessfeld", false, eg, umb, {"schliessen", "antwort nein"}},
      {"umbenannt_datei", false, eg, umb, {"datei 1 P:\\ANDERS", "1", "abbruch 2"}},
      {"umbenannt_plweg", false, eg, umb, {"plweg", "2", "abbruch"}},
      {"umbenannt_absturz", false, eg, umb, {}, true, "EG", "plles 1 eg"},
  };
  for (const Folgefall& f : faelle) folgen(f);
}

// Declining to leave keeps the run's copy in the backup: "abbruch"
// answered NEIN, "plweg" answered NEIN or Enter, "datei" broken off with Esc
// at "Plan in der bisherigen Projektdatei sichern ?", the close box
// answered "Abbrechen". Each run reads EG, adds "Behalten" and is held once
// its backup holds it; then it declines and takes a picture of the window,
// by which time the answer has been dealt with. The backup file is byte for
// byte as before, and a run killed then is still offered its work.
TEST(Projektschutz, DecliningToLeaveKeepsTheRunsBackup) {
  struct Fall {
    const char* name;
    std::vector<std::string> ablehnen;
    const char* frage;
  };
  const Fall faelle[] = {
      {"abbruch_nein", {"abbruch", "1"}, "wirklich abbrechen ohne sichern ?"},
      {"plweg_nein", {"plweg", "1"}, "Plan wirklich wegwerfen ?"},
      {"plweg_enter", {"plweg", "taste ENTER"}, "Plan wirklich wegwerfen ?"},
      {"datei_esc", {"datei 1 P:\\ANDERS", "taste ESC"}, "Plan in der bisherigen Projektdatei sichern ?"},
      {"schliessfeld_abbrechen", {"schliessen", "antwort abbrechen"}, "Soll der Plan gesichert werden ?"},
  };
  const std::string laeuft = "WINKALMO64_CLOCK_STEP=100";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt p(std::string("ablehnen_") + f.name);
    const fs::path weiter = p.ordner / "WEITER", foto = p.ordner / "abgelehnt.png";
    std::vector<std::string> danach = f.ablehnen;
    danach.push_back("foto " + foto.string());
    danach.push_back("warten /nie/da 60");
    bool gesichert = false;
    const Gestartet a =
        p.gesichert_halten(std::string("ablehnen_") + f.name, {"datei 1 P:\\BAU", "plles", "text 2 0 Behalten 20 20"},
                           "2026-12-15 10:00:00", weiter, danach, gesichert, {laeuft});
    ASSERT_GT(a.pid, 0);
    const std::string s64 = datei(p.sicherung());
    std::ofstream(weiter) << "los";
    const bool abgelehnt = bis([&] { return fs::exists(foto); });
    const bool gleich = datei(p.sicherung()) == s64;
    ::kill(a.pid, SIGKILL);
    const Lauf l = abwarten(a);
    ASSERT_TRUE(gesichert && s64.find("Behalten") != std::string::npos);
    EXPECT_TRUE(abgelehnt) << protokoll_ende(l);
    EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(),
                            [&](const std::string& z) { return z.find(f.frage) != std::string::npos; }))
        << protokoll_ende(l);
    EXPECT_TRUE(gleich);
    const std::string wann = stempeltext(p.sicherung());
    const Lauf n = p.lauf(std::string("ablehnen_") + f.name + "_danach",
                          {"datei 1 P:\\BAU", "plles", "taste ENTER", "plsich", "abbruch 2"}, "2026-12-15 11:00:00",
                          {laeuft});
    EXPECT_EQ(n.code, 0);
    EXPECT_TRUE(gezeigt_bei(n, "plles", "S64-Sicherung ist neuer: " + wann)) << protokoll_ende(n);
    EXPECT_TRUE(im_plan(p.datei(), "EG", "Behalten"));
  }
}

// Enter alone at the questions before deleting or discarding a plan keeps
// the plan: "NEIN" is preselected.
TEST(Projektschutz, EnterAloneNeitherDeletesNorDiscards) {
  const Projekt p("enter_loe");
  Lauf l = p.lauf("enter_loe", {"datei 1 P:\\BAU", "plles", "plloe", "taste ENTER", "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt(l, "Plan wirklich löschen ?"));
  EXPECT_NE(kopfwort(p.datei(), 1), -1.0);  // plan EG still in the file

  const Projekt q("enter_weg");
  Lauf w = q.lauf("enter_weg", {"datei 1 P:\\BAU", "plles", "msneu 7 ]", "plweg", "taste ENTER", "plsich", "abbruch 2"});
  EXPECT_EQ(w.code, 0);
  EXPECT_TRUE(gezeigt(w, "Plan wirklich wegwerfen ?"));
  EXPECT_EQ(kopfwort(q.datei(), kZweiterMassstab), 50.0);  // kept in memory and saved
}

// The bytes of an entry of a plan in the file (by default "EI_EG", the
// element field, 13 columns of 8 bytes): offset of its first record and its
// row count.
std::pair<std::int64_t, std::int64_t> elementfeld(const fs::path& datei, const char* art = "EI_",
                                                  const std::string& plan = "EG") {
  std::string n = kdb::plan_key(art, plan);
  std::int64_t pos = 1;
  EXPECT_EQ(DB_EINTRAG_SUCHEN(datei.string(), n, 1, pos), 0);
  const std::int64_t erster = DB_AKTUELLER_EINTRAG.wert(kbase::db_first);
  const std::int64_t zeilen = DB_AKTUELLER_EINTRAG.wert(kbase::db_rows);
  DB_SCHLIESSEN(DB_EINHEIT, datei.string(), "            ");
  return {(erster - 1) * 512, zeilen};
}

void kippen(const fs::path& datei, std::int64_t von, std::int64_t anzahl) {
  std::string b = winkalmo::datei(datei);
  for (std::int64_t i = von; i < von + anzahl; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>(~b[static_cast<std::size_t>(i)]);
  std::ofstream(datei, std::ios::binary | std::ios::trunc) << b;
}

// A project file too short for its header, or with its header flipped, is
// said to be damaged and never written into.
TEST(Projektschutz, DamagedProjectFileIsNamedAndNeverWrittenInto) {
  struct Fall {
    const char* name;
    void (*schaden)(const fs::path&);
  };
  const Fall faelle[] = {
      {"kurz", [](const fs::path& d) { fs::resize_file(d, 100); }},
      {"kopf", [](const fs::path& d) { kippen(d, 0, 16); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt p(std::string("schaden_") + f.name);
    f.schaden(p.datei());
    const std::string vorher = datei(p.datei());
    Lauf l = p.lauf(std::string("schaden_") + f.name,
                    {"datei 1 P:\\BAU", "plneu 9 3 1 og ]", "plsich", "plspei", "abbruch 2"});
    EXPECT_EQ(l.code, 0);
    EXPECT_TRUE(gezeigt(l, "Projektdatei ist beschädigt: P:\\BAU.P64"));
    EXPECT_EQ(datei(p.datei()), vorher);
  }
}

// Flipped bytes in a plan's element field: reading the plan names the
// damaged rows, and the plan is saved over the stored one only when the
// question is answered "JA" (Enter alone keeps the file).
TEST(Projektschutz, DamagedPlanIsReportedAndSavedOnlyWhenConfirmed) {
  const Projekt p("plan_schaden");
  const auto [start, zeilen] = elementfeld(p.datei());
  ASSERT_GT(zeilen, 0);
  kippen(p.datei(), start + 6 * zeilen * 8, zeilen * 8);  // column 7: the first point of each row
  const std::string vorher = datei(p.datei());
  Lauf l = p.lauf("plan_schaden", {"datei 1 P:\\BAU", "plles", "plsich", "taste ENTER", "plspei 1", "abbruch 2"});
  EXPECT_EQ(l.code, 0);
  EXPECT_TRUE(gezeigt_teil(l, "Plan beschädigt, fehlerhafte Elemente: 1, "));
  EXPECT_TRUE(gezeigt(l, "Plan ist beschädigt, trotzdem speichern ?"));
  EXPECT_EQ(datei(p.datei()), vorher);

  Lauf j = p.lauf("plan_schaden_ja", {"datei 1 P:\\BAU", "plles", "plsich 2", "abbruch 2"});
  EXPECT_EQ(j.code, 0);
  EXPECT_NE(datei(p.datei()), vorher);
}

// DXF_IMPORT of marks, circles and a text, its header's name damaged on the
// disk (its fields listed as damaged), and an empty plan DXF_IMPORT that
// only the backup holds (a run killed after making it). A save or copy
// under that name writes over the damaged rows: it asks "Plan ist
// beschädigt, trotzdem speichern ?", whatever the plan came from (the
// backup, taken against "Elemente 0 statt ..."; without the backup a new
// plan, or a copy of the plan with the damaged header name), and Enter
// alone leaves the file byte for byte. JA saves.
TEST(Projektschutz, SaveOverRowsNamedDamagedAsksWhereverThePlanCameFrom) {
  const Projekt p("schaden_ziel");
  const fs::path dxf = p.ordner / "DXF.P64", dxf_s64 = p.ordner / "DXF.S64";
  Lauf a = p.lauf("sz_1", {"datei 1 P:\\DXF", "plneu 7 6 1 dxf_import ]", "marke 1 0 0 2 1 ]", "kreis 1 5 5 6 5",
                           "kreis 2 10 0 12 0 11 1", "kreis 3 1 5 -3", "kreis 5 20 0 22 0 21 1", "text 2 0 Achse 2 2",
                           "plsich", "abbruch 2"});
  ASSERT_EQ(a.code, 0);
  const std::int64_t elemente = elementzeilen(dxf, "DXF_IMPORT"), punkte = eintragszeilen(dxf, "PR_", "DXF_IMPORT");
  ASSERT_GT(elemente, 0);
  ASSERT_GT(punkte, 0);
  {
    std::string b = datei(dxf);
    const std::string k = kdb::plan_key("PL_", "DXF_IMPORT");
    const auto i = b.find(k);
    ASSERT_NE(i, std::string::npos);
    ASSERT_EQ(i, b.rfind(k));
    b[i + 12] = 'X';
    std::ofstream(dxf, std::ios::binary | std::ios::trunc) << b;
  }
  fs::remove(dxf_s64);
  bool gesichert = false;
  (void)p.absturz("sz_2", {"datei 1 P:\\DXF", "plneu 7 6 1 dxf_import ]"}, "2026-12-14 10:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_GT(eintragszeilen(dxf_s64, "PL_", "DXF_IMPORT"), 0);
  ASSERT_EQ(eintragszeilen(dxf_s64, "ER_", "DXF_IMPORT"), 0);
  const std::string vorher = datei(dxf);

  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;
    bool sicherung, gespeichert;
  };
  // The plan choice lists DXF_IMPORX (damaged), DXF_IMPORT (only in the
  // backup), DXF_IMPORT (damaged); without the backup the second goes.
  const Fall faelle[] = {
      {"aus_sicherung", {"plles 2 2", "plsich", "taste ENTER", "plspei", "taste ENTER"}, true, false},
      {"neuer_plan", {"plneu 7 6 1 dxf_import ]", "plsich", "taste ENTER", "plspei", "taste ENTER"}, false, false},
      {"kopie", {"plles 1", "plkopie dxf_import", "taste ENTER"}, false, false},
      {"ja", {"plles 2 2", "plsich 2"}, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Projekt q(std::string("schaden_ziel_") + f.name);
    fs::copy_file(dxf, q.ordner / "DXF.P64");
    if (f.sicherung) fs::copy_file(dxf_s64, q.ordner / "DXF.S64");
    std::vector<std::string> zeilen = {"datei 1 P:\\DXF"};
    zeilen.insert(zeilen.end(), f.zeilen.begin(), f.zeilen.end());
    zeilen.push_back("abbruch 2");
    Lauf l = q.lauf(std::string("sz_") + f.name, zeilen, "2026-12-14 11:00:00");
    EXPECT_EQ(l.code, 0);
    // (An answer typed behind the command is taken without showing the
    // question.)
    if (f.gespeichert) {
      EXPECT_EQ(elementzeilen(q.ordner / "DXF.P64", "DXF_IMPORT"), 0);
      EXPECT_GT(eintragszeilen(q.ordner / "DXF.P64", "PL_", "DXF_IMPORT"), 0);
    } else {
      EXPECT_TRUE(gezeigt(l, "Plan ist beschädigt, trotzdem speichern ?")) << protokoll_ende(l);
      EXPECT_TRUE(datei(q.ordner / "DXF.P64") == vorher);
    }
  }
}

// Flipped bytes anywhere in a plan's element records of a two-plan project:
// a block of 64 bytes (eight values of a column) over the types, attribute
// words, status bits, dependants counts, objects and groups, or over the
// real values (zeros become NaN), also blocks that start inside a value and
// end in the next column. (Columns whose values belong to the element's
// class and take any number, as an edge's columns 10 and 11, are not in the
// table: a flip there gives a valid value.) Reading the plan names the damaged rows,
// the other plan reads without a word, and the damaged plan is saved over
// the stored one only when the question is answered "JA" (Enter alone keeps
// the file). One project file per block, all read in one run.
TEST(Projektschutz, FlippedElementValuesAreNamedAndNotSavedWithoutConsent) {
  const Projekt p("werte");
  fs::remove(p.datei());
  // EG and OG with eight element rows each: six edges, and a circle by
  // centre and radius (a centre mark and the circle).
  std::vector<std::string> zeilen = {"datei 1 P:\\BAU"};
  for (const char* plan : {"eg", "og"}) {
    zeilen.push_back(std::string("plneu 9 3 1 ") + plan + " ]");
    for (int i = 1; i <= 6; ++i) zeilen.push_back("kante 1 0 " + std::to_string(i) + " 5 " + std::to_string(i));
    zeilen.push_back("kreis 3 1.5 2 2");
    zeilen.push_back("plspei");
  }
  zeilen.push_back("ende");
  Lauf neu = p.lauf("werte_neu", zeilen);
  ASSERT_EQ(neu.code, 0);
  for (const char* plan : {"EG", "OG"}) ASSERT_EQ(elementfeld(p.datei(), "EI_", plan).second, 8) << plan;

  struct Fall {
    const char* plan;  // the damaged plan (EG is the first of the list, OG the second)
    const char* art;   // its dataset: "EI_" integer columns, "ER_" reals
    int spalte;        // the first flipped column (8 rows: 64 bytes a column)
    int versatz = 0;   // bytes into that column: the block then ends in the next
  };
  const Fall faelle[] = {{"EG", "EI_", 1},     {"OG", "EI_", 2},     {"EG", "EI_", 3},     {"OG", "EI_", 5},
                         {"EG", "EI_", 12},    {"OG", "EI_", 13},    {"EG", "ER_", 1},     {"OG", "ER_", 2},
                         {"EG", "EI_", 1, 4},  {"OG", "EI_", 2, 20}, {"EG", "EI_", 6, 4},  {"OG", "EI_", 8, 12},
                         {"EG", "EI_", 9, 0},  {"OG", "EI_", 4, 0},  {"EG", "EI_", 5, 40}, {"OG", "EI_", 12, 36},
                         {"EG", "ER_", 1, 28}, {"OG", "ER_", 1, 3}};
  std::vector<std::string> lauf;
  std::vector<std::string> vorher;
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const Fall& f = faelle[i];
    const std::string name = "W" + std::to_string(i + 1);
    const fs::path d = p.ordner / (name + ".P64");
    fs::copy_file(p.datei(), d);
    const auto [start, n] = elementfeld(d, f.art, f.plan);
    kippen(d, start + (f.spalte - 1) * n * 8 + f.versatz, 64);
    vorher.push_back(datei(d));
    const bool eg = std::string(f.plan) == "EG";
    for (const std::string& z :
         {"datei 1 P:\\" + name, std::string(eg ? "plles 2 1" : "plles 2 2"), std::string("plsich"),
          std::string("taste ENTER"), std::string("plspei 1"), std::string("plweg 2"),
          std::string(eg ? "plles 2 2" : "plles 2 1"), std::string("plweg 2")})
      lauf.push_back(z);
  }
  lauf.push_back("abbruch 2");
  Lauf l = p.lauf("werte", lauf);
  EXPECT_EQ(l.code, 0);
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(std::string(f.plan) + " " + f.art + std::to_string(f.spalte) + "+" + std::to_string(f.versatz));
    const bool eg = std::string(f.plan) == "EG";
    // The runs of the lines are told apart by the project file opened before.
    std::vector<std::string> teil;
    bool darin = false;
    for (const auto& z : l.protokoll) {
      if (z.rfind("EINGABE: datei", 0) == 0) darin = z == "EINGABE: datei 1 P:\\W" + std::to_string(i + 1);
      if (darin) teil.push_back(z);
    }
    Lauf t;
    t.protokoll = teil;
    EXPECT_TRUE(gezeigt_bei(t, eg ? "plles 2 1" : "plles 2 2", "Plan beschädigt, fehlerhafte Elemente: ", true));
    EXPECT_FALSE(gezeigt_bei(t, eg ? "plles 2 2" : "plles 2 1", "Plan beschädigt", true));
    EXPECT_TRUE(gezeigt(t, "Plan ist beschädigt, trotzdem speichern ?"));
    EXPECT_TRUE(datei(p.ordner / ("W" + std::to_string(i + 1) + ".P64")) == vorher[i]);  // not saved
  }
}

}  // namespace

namespace {

// Runs of the program as an account (tests run by root): the run's own
// folder is handed to it, and the program started under it, with the
// common umask 022 the test process has.
struct Kollege {
  testhilfe::Konto konto;
  fs::path p;  // the project folder, drive P:
  Gestartet hintergrund(const std::string& name, const std::vector<std::string>& zeilen) const {
    const winkalmo::Konto k{konto.uid, konto.gid};
    return im_hintergrund("ps_" + name, Projekt::skript(zeilen), {}, false, k.uebergeben(),
                          {"WINKALMO64_DRIVE_P=" + p.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                           "WINKALMO64_CLOCK_STEP=0"},
                          k.vorsatz());
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen) const {
    return abwarten(hintergrund(name, zeilen), 120);
  }
};

}  // namespace

// Two colleagues on one project file shared by their group (0660 in a
// group folder), both under the common umask 022: while A has it open, B
// is told who has it and is read-only (his save refused with the reason, the
// file untouched); after A has ended, B and then A again work with crash
// backups, which keep the project file's rights.
TEST(Projektschutz, TwoColleaguesOnAGroupSharedProjectUnderUmask022) {
  if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
  struct Umask {
    mode_t alt = ::umask(022);
    ~Umask() { ::umask(alt); }
  } const umask_022;
  const fs::path dir = testhilfe::tmpdir("schutz_zwei_konten");
  const fs::path p = dir / "P";
  fs::create_directories(p);
  const Kollege a{testhilfe::kKollegeA, p}, b{testhilfe::kKollegeB, p};
  {
    const Lauf probe = a.lauf("probe", {"hmeldung probe 0", "abbruch 2"});
    if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
  }
  const fs::path p64 = p / "HAUS.P64", s64 = p / "HAUS.S64";
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", p64);
  ASSERT_EQ(::chown(p.c_str(), a.konto.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(p.c_str(), 02770), 0);
  ASSERT_EQ(::chown(p64.c_str(), a.konto.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(p64.c_str(), 0660), 0);
  const testhilfe::Rechte soll = testhilfe::rechte_von(p64);

  const fs::path los = dir / "LOS";
  const Gestartet ga = a.hintergrund(
      "konto_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "plsich", "elemdeb 1",
                  "warten " + los.string() + " 60", "plspei", "ende"});
  ASSERT_GT(ga.pid, 0);
  ASSERT_TRUE(bis([&] { return fs::exists(ga.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); }));
  EXPECT_EQ(testhilfe::rechte_von(p / "HAUS.P64-sperre"), soll);
  EXPECT_EQ(testhilfe::rechte_von(s64), soll);
  const std::string vorher = datei(p64), s_vorher = datei(s64);

  const Lauf lb = b.lauf("konto_b", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 9 0", "plsich", "plspei", "ende"});
  EXPECT_EQ(lb.code, 0) << protokoll_ende(lb);
  EXPECT_TRUE(gezeigt(lb, "Projektdatei wird bereits benutzt, nur Lesen")) << protokoll_ende(lb);
  bool genannt = false;
  for (const auto& z : lb.protokoll)
    genannt = genannt || (z.find("INFO: Projektdatei wird bereits benutzt von ") != std::string::npos &&
                          z.find("(Prozess " + std::to_string(ga.pid) + "), nur Lesen") != std::string::npos);
  EXPECT_TRUE(genannt) << protokoll_ende(lb);
  EXPECT_TRUE(gezeigt_bei(lb, "plspei", "Projektdatei anderswo geöffnet: hier kein Sichern möglich"));
  EXPECT_FALSE(gezeigt_teil(lb, "Fehler beim"));
  EXPECT_EQ(datei(p64), vorher);
  EXPECT_EQ(datei(s64), s_vorher);

  std::ofstream(los) << "los\n";
  const Lauf la = abwarten(ga, 120);
  EXPECT_EQ(la.code, 0) << protokoll_ende(la);
  EXPECT_FALSE(fs::exists(p / "HAUS.P64-sperre"));

  // After A: B, then A again, each backing up a change into the backup the
  // other made.
  for (const Kollege* k : {&b, &a}) {
    SCOPED_TRACE(k->konto.uid);
    const Lauf l = k->lauf("danach_" + std::to_string(k->konto.uid),
                           {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 3 0", "plsich", "abbruch 2"});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_FALSE(gezeigt_teil(l, "bereits benutzt"));
    EXPECT_FALSE(gezeigt_teil(l, "Fehler beim Sichern")) << protokoll_ende(l);
    EXPECT_EQ(testhilfe::rechte_von(s64), soll);
  }
}

namespace {

// A group folder P (02770) of account A under umask 022 with the project
// file HAUS.P64 (the fixture's plan EG) of A, with the mode given.
fs::path gruppenordner(const fs::path& dir, const testhilfe::Konto& a, mode_t modus) {
  const fs::path p = dir / "P";
  fs::create_directories(p);
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", p / "HAUS.P64");
  EXPECT_EQ(::chown(p.c_str(), a.uid, testhilfe::kTeam), 0);
  EXPECT_EQ(::chmod(p.c_str(), 02770), 0);
  EXPECT_EQ(::chown((p / "HAUS.P64").c_str(), a.uid, testhilfe::kTeam), 0);
  EXPECT_EQ(::chmod((p / "HAUS.P64").c_str(), modus), 0);
  return p;
}

// The files in the folder, by name.
std::set<std::string> dateien_in(const fs::path& ordner) {
  std::set<std::string> s;
  for (const auto& e : fs::directory_iterator(ordner)) s.insert(e.path().filename().string());
  return s;
}

// The holder named in the box of a run that found the project file held.
bool benutzt_von(const Lauf& l, pid_t halter) {
  for (const auto& z : l.protokoll)
    if (z.find("INFO: Projektdatei wird bereits benutzt von ") != std::string::npos &&
        z.find("(Prozess " + std::to_string(halter) + "), nur Lesen") != std::string::npos)
      return true;
  return false;
}

struct Umask022 {
  mode_t alt = ::umask(022);
  ~Umask022() { ::umask(alt); }
};

}  // namespace

// Three colleagues on one group-shared project file under umask 022: while
// A has HAUS.P64 open, B opens it through a symbolic link beside it
// (AKTUELL) and C through one in another folder (ANDERS\VERWEIS): each is
// told that A has it, and neither's edge reaches the file; A's save does.
TEST(Projektschutz, ALinkToTheProjectIsHeldAsTheFileItself) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const Umask022 umask_022;
  const fs::path dir = testhilfe::tmpdir("schutz_verweise");
  const Kollege a{testhilfe::kKollegeA, dir / "P"}, b{testhilfe::kKollegeB, dir / "P"},
      c{testhilfe::kKollegeC, dir / "P"};
  {
    const Lauf probe = a.lauf("verweis_probe", {"hmeldung probe 0", "abbruch 2"});
    if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
  }
  const fs::path p = gruppenordner(dir, a.konto, 0660), p64 = p / "HAUS.P64";
  fs::create_symlink("HAUS.P64", p / "AKTUELL.P64");
  fs::create_directory(p / "ANDERS");
  fs::create_symlink("../HAUS.P64", p / "ANDERS" / "VERWEIS.P64");
  const fs::path los = dir / "LOS";
  // The holder waits for both colleagues, however long a loaded machine
  // takes for them.
  const Gestartet ga = a.hintergrund("verweis_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "elemdeb 1",
                                                  "warten " + los.string() + " 600", "plspei", "ende"});
  ASSERT_GT(ga.pid, 0);
  ASSERT_TRUE(bis([&] { return fs::exists(ga.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); }, 300));
  const std::string vorher = datei(p64);
  for (const auto& [k, name] : {std::pair{&b, "AKTUELL"}, std::pair{&c, "ANDERS\\VERWEIS"}}) {
    SCOPED_TRACE(name);
    const Lauf l = k->lauf(k == &b ? "verweis_b" : "verweis_c", {std::string("datei 1 P:\\") + name, "plles", "kante 1 0 0 9 0", "plsich",
                                       "plspei", "ende"});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(benutzt_von(l, ga.pid)) << protokoll_ende(l);
    EXPECT_TRUE(gezeigt_bei(l, "plspei", "Projektdatei anderswo geöffnet: hier kein Sichern möglich"));
    EXPECT_EQ(datei(p64), vorher);
  }
  EXPECT_EQ(dateien_in(p), (std::set<std::string>{"AKTUELL.P64", "ANDERS", "HAUS.P64", "HAUS.P64-sperre", "HAUS.S64"}));
  EXPECT_EQ(dateien_in(p / "ANDERS"), std::set<std::string>{"VERWEIS.P64"});
  std::ofstream(los) << "los\n";
  const Lauf la = abwarten(ga, 120);
  EXPECT_EQ(la.code, 0) << protokoll_ende(la);
  EXPECT_NE(datei(p64), vorher);
  EXPECT_TRUE(fs::is_symlink(p / "AKTUELL.P64"));
  EXPECT_FALSE(fs::exists(p / "HAUS.P64-sperre"));
}

namespace {

// A box of the run whose first line is the text and whose second begins
// with `weiter`.
bool box_mit(const Lauf& l, const std::string& text, const std::string& weiter) {
  for (std::size_t i = 0; i + 1 < l.protokoll.size(); ++i)
    if (l.protokoll[i] == "INFO: " + text && l.protokoll[i + 1].rfind(weiter, 0) == 0) return true;
  return false;
}

// The element rows of a listing (ELEM.DEB), without its counters.
std::string elementzeilen(const fs::path& liste) {
  const std::string t = datei(liste);
  const auto kopf = t.find("  INDX");
  return kopf == std::string::npos ? std::string() : t.substr(kopf);
}

}  // namespace

// A project file of two names (HAUS, a hard link beside ZWEIT) in a group
// folder under umask 022. Colleague B had it open by ZWEIT while that was
// its only name, and his save was killed after its first pages, the name
// HAUS made meanwhile: the journal of his save lies beside ZWEIT. User A
// opens HAUS: B's save is rolled back before anything is read, and she is
// told that the file has several names and is only read, with what to do;
// her save is refused, and nothing is made beside the file. Colleague C by
// ZWEIT: the same. Once ZWEIT is gone, A saves an edge, and C finds it.
TEST(Projektschutz, AProjectFileOfSeveralNamesIsOnlyReadAfterASaveCutOffByEitherIsRolledBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const Umask022 umask_022;
  const fs::path dir = testhilfe::tmpdir("schutz_harte_namen");
  const Kollege a{testhilfe::kKollegeA, dir / "P"}, c{testhilfe::kKollegeC, dir / "P"};
  {
    const Lauf probe = a.lauf("namen_probe", {"hmeldung probe 0", "abbruch 2"});
    if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
  }
  const fs::path p = gruppenordner(dir, a.konto, 0660), p64 = p / "HAUS.P64", zweit = p / "ZWEIT.P64";
  fs::rename(p64, zweit);
  const std::string vorher = datei(zweit);
  const pid_t b = testhilfe::als_konto_starten(testhilfe::kKollegeB, [&] {
    std::string inhaber;
    if (kbase::sperre_nehmen(zweit.string(), inhaber) != kbase::sperre_art::gehalten) return;
    kbase::journal_halt_at(5, 2);
    std::vector<std::int64_t> w(3000, 7);
    if (kbase::journal_begin(zweit.string()) == 0) (void)DB_SCHREIBEN_I8(zweit.string(), "XX", 3000, 3000, 1, 0, w);
    (void)kbase::journal_commit();
  });
  int st = 0;
  ASSERT_EQ(::waitpid(b, &st, 0), b);
  ASSERT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) << st;
  ASSERT_TRUE(fs::exists(p / "ZWEIT.P64-journal"));
  ASSERT_NE(datei(zweit), vorher);
  fs::create_hard_link(zweit, p64);

  const std::string mehrere = "Projektdatei hat mehrere Namen (harte Verknüpfung), nur Lesen möglich: ";
  for (const auto& [k, name] : {std::pair{&a, "HAUS"}, std::pair{&c, "ZWEIT"}}) {
    SCOPED_TRACE(name);
    const Lauf l = k->lauf(std::string("namen_") + name, {std::string("datei 1 P:\\") + name, "plles", "kante 1 0 0 1 1", "plsich",
                                     "elemdeb 1", "abbruch 2"});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    const std::string wer = mehrere + "P:\\" + name + ".P64";
    EXPECT_TRUE(gezeigt(l, wer)) << protokoll_ende(l);
    EXPECT_TRUE(box_mit(l, wer, "Ergebnisse, Sicherung und Sperre lägen nur neben einem ihrer Namen. Zum "
                                "Bearbeiten eine Kopie der Datei öffnen oder ihre anderen Namen entfernen."))
        << protokoll_ende(l);
    EXPECT_TRUE(gezeigt_bei(l, "plsich", "Projektdatei nur zum Lesen geöffnet: hier kein Sichern möglich"))
        << protokoll_ende(l);
    // The rollback, noted once (by A's opening), names the file as the user
    // does.
    const std::string zurueck =
        kbase::L1("Abgebrochenes Schreiben zurückgenommen, die Datei hält den Stand davor: P:\\ZWEIT.P64");
    EXPECT_EQ(datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err").find(zurueck) != std::string::npos, k == &a);
    EXPECT_FALSE(gezeigt_teil(l, "Plan beschädigt")) << protokoll_ende(l);
    EXPECT_FALSE(gezeigt_teil(l, "nicht gelesen")) << protokoll_ende(l);
    EXPECT_FALSE(datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB").empty());
    EXPECT_EQ(datei(p64), vorher);
    // Nothing beside the file (B's lock file, left by his end, aside).
    std::set<std::string> namen = dateien_in(p);
    namen.erase("ZWEIT.P64-sperre");
    EXPECT_EQ(namen, (std::set<std::string>{"HAUS.P64", "ZWEIT.P64"}));
  }

  // The other name removed: the file is A's to write again, and what she
  // saves is what C reads.
  fs::remove(zweit);
  const Lauf la = a.lauf("namen_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 1 1", "plsich", "elemdeb 1", "abbruch 2"});
  EXPECT_EQ(la.code, 0) << protokoll_ende(la);
  EXPECT_FALSE(gezeigt_teil(la, "nur Lesen")) << protokoll_ende(la);
  EXPECT_FALSE(gezeigt_teil(la, "Fehler beim")) << protokoll_ende(la);
  EXPECT_NE(datei(p64), vorher);
  const Lauf lc = c.lauf("namen_c", {"datei 1 P:\\HAUS", "plles", "elemdeb 1", "abbruch 2"});
  EXPECT_EQ(lc.code, 0) << protokoll_ende(lc);
  const std::string ihre = elementzeilen(la.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_NE(ihre.find("\n     6   20"), std::string::npos) << ihre;
  EXPECT_EQ(elementzeilen(lc.ordner / "winkalmo64" / "temp" / "ELEM.DEB"), ihre);
}

// A project file that only its owner A may write (0644 in the group folder,
// as any file made under umask 022, or 0640): colleague B opens it to look
// and draws an edge. He is told once that it is only read, and why; he
// takes no lock and makes no crash backup, and his save says why it cannot
// be. A, opening it while B still has it, is told nothing, saves, and keeps
// her own crash backup.
TEST(Projektschutz, AColleagueWhoMayOnlyReadLocksNobodyOutAndTheOwnerKeepsHerBackup) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const Umask022 umask_022;
  for (const mode_t modus : {mode_t(0644), mode_t(0640)}) {
    SCOPED_TRACE(modus);
    const fs::path dir = testhilfe::tmpdir("schutz_nur_lesen_" + std::to_string(modus));
    const Kollege a{testhilfe::kKollegeA, dir / "P"}, b{testhilfe::kKollegeB, dir / "P"};
    if (modus == 0644) {
      const Lauf probe = a.lauf("lesen_probe", {"hmeldung probe 0", "abbruch 2"});
      if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
    }
    const fs::path p = gruppenordner(dir, a.konto, modus), p64 = p / "HAUS.P64";
    const fs::path los = dir / "LOS";
    const Gestartet gb = b.hintergrund("lesen_b", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 9 0", "plsich",
                                                  "elemdeb 1", "warten " + los.string() + " 60", "ende"});
    ASSERT_GT(gb.pid, 0);
    ASSERT_TRUE(bis([&] { return fs::exists(gb.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); }));
    EXPECT_EQ(dateien_in(p), std::set<std::string>{"HAUS.P64"});
    const std::string vorher = datei(p64);

    const Lauf la = a.lauf("lesen_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "plsich", "abbruch 2"});
    EXPECT_EQ(la.code, 0) << protokoll_ende(la);
    EXPECT_FALSE(gezeigt_teil(la, "bereits benutzt")) << protokoll_ende(la);
    EXPECT_FALSE(gezeigt_teil(la, "Fehler beim")) << protokoll_ende(la);
    EXPECT_NE(datei(p64), vorher);
    struct stat st {};
    ASSERT_EQ(::stat((p / "HAUS.S64").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, a.konto.uid);

    std::ofstream(los) << "los\n";
    const Lauf lb = abwarten(gb, 120);
    EXPECT_EQ(lb.code, 0) << protokoll_ende(lb);
    const std::string grund = "Projektdatei nur zum Lesen geöffnet, ohne S64-Sicherung (keine Schreibberechtigung)";
    EXPECT_TRUE(gezeigt(lb, grund + ": P:\\HAUS.P64")) << protokoll_ende(lb);
    EXPECT_TRUE(gezeigt_bei(lb, "plsich", "Projektdatei nur zum Lesen geöffnet: hier kein Sichern möglich"));
    EXPECT_TRUE(enthaelt(lb, "INFO: " + grund + ": dieses Programm kann sie nicht sichern, es endet ohne Sichern"))
        << protokoll_ende(lb);
    EXPECT_FALSE(gezeigt_teil(lb, "bereits benutzt"));
    for (const auto& e : fs::directory_iterator(p)) {
      ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, a.konto.uid) << e.path();
    }
  }
}

// A colleague who opens the project while its holder saves (the save stood
// still after its journal was made): he waits, told by whom and that ESC
// ends the wait, and then reads the whole plan as the save left it; his
// listing is that of the plan saved.
TEST(Projektschutz, AReaderDuringASaveWaitsAndReadsThePlanWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const Umask022 umask_022;
  const fs::path dir = testhilfe::tmpdir("schutz_lesen_beim_sichern");
  const Kollege a{testhilfe::kKollegeA, dir / "P"}, b{testhilfe::kKollegeB, dir / "P"};
  {
    const Lauf probe = a.lauf("sichern_probe", {"hmeldung probe 0", "abbruch 2"});
    if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
  }
  const fs::path p = gruppenordner(dir, a.konto, 0660);
  const Dateiwache wache(p);
  const Gestartet ga = a.hintergrund("sichern_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "kante 1 0 0 7 3",
                                                  "plsich", "ende"});
  ASSERT_GT(ga.pid, 0);
  ASSERT_TRUE(wache.anhalten_bei(ga.pid, SIGSTOP, [](const std::string& n) { return n == "HAUS.P64-journal"; }));
  siginfo_t halt{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(ga.pid), &halt, WSTOPPED | WNOWAIT), 0);
  // Stood still within its save (the journal there), unless it was done
  // before the stop reached it.
  const bool mitten = fs::exists(p / "HAUS.P64-journal");

  const Gestartet gb = b.hintergrund("sichern_b", {"datei 1 P:\\HAUS", "plles", "elemdeb 1", "ende"});
  ASSERT_GT(gb.pid, 0);
  const std::string warten = "Datei wird anderswo gesichert, bitte warten (ESC bricht ab): P:\\HAUS.P64";
  const std::string wer = "(Prozess " + std::to_string(ga.pid) + ")";
  if (mitten) {
    EXPECT_TRUE(bis([&] { return datei(gb.protokoll).find(warten) != std::string::npos; }, 30));
    EXPECT_TRUE(bis([&] {
      const std::string t = datei(gb.protokoll);
      const auto a = t.find(": Es sichert: ");
      return a != std::string::npos && t.find(wer, a) == t.find('\n', a) - wer.size();
    }, 30));
  }
  ::kill(ga.pid, SIGCONT);
  const Lauf la = abwarten(ga, 120), lb = abwarten(gb, 120);
  EXPECT_EQ(la.code, 0) << protokoll_ende(la);
  EXPECT_EQ(lb.code, 0) << protokoll_ende(lb);
  EXPECT_FALSE(gezeigt_teil(lb, "Plan beschädigt")) << protokoll_ende(lb);

  // The plan as saved, listed by a run after both.
  const Lauf c = a.lauf("sichern_c", {"datei 1 P:\\HAUS", "plles", "elemdeb 1", "abbruch 2"});
  const std::string gespeichert = datei(c.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_FALSE(gespeichert.empty());
  EXPECT_EQ(datei(lb.ordner / "winkalmo64" / "temp" / "ELEM.DEB"), gespeichert);
}

// Colleague B copies the project folder (cp -r) into a folder of his own
// while A has HAUS open: the copy is his, with A's lock file copied beside
// it. He opens, draws and saves it without a word of A; A's file and lock
// stay as they were, and his copy's lock goes at his end.
TEST(Projektschutz, ACopyOfTheProjectFolderIsFreeWhileTheOriginalIsHeld) {
  if (::geteuid() != 0) GTEST_SKIP() << "several accounts need the tests to run as root";
  const Umask022 umask_022;
  const fs::path dir = testhilfe::tmpdir("schutz_kopie");
  const Kollege a{testhilfe::kKollegeA, dir / "P"}, b{testhilfe::kKollegeB, dir / "B" / "KOPIE"};
  {
    const Lauf probe = a.lauf("kopie_probe", {"hmeldung probe 0", "abbruch 2"});
    if (probe.code != 0) GTEST_SKIP() << "the program cannot be started as another account from this build";
  }
  const fs::path p = gruppenordner(dir, a.konto, 0660), p64 = p / "HAUS.P64";
  fs::create_directories(dir / "B");
  ASSERT_EQ(::chown((dir / "B").c_str(), b.konto.uid, b.konto.gid), 0);
  const fs::path los = dir / "LOS";
  const Gestartet ga = a.hintergrund("kopie_a", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 5 0", "elemdeb 1",
                                                "warten " + los.string() + " 60", "abbruch 2"});
  ASSERT_GT(ga.pid, 0);
  ASSERT_TRUE(bis([&] { return fs::exists(ga.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); }));
  const std::string vorher = datei(p64), sperre = datei(p / "HAUS.P64-sperre");
  ASSERT_NE(sperre.find("(Prozess " + std::to_string(ga.pid) + ")"), std::string::npos);
  testhilfe::als_konto(b.konto, [&] { fs::copy(p, b.p, fs::copy_options::recursive); });
  ASSERT_EQ(datei(b.p / "HAUS.P64-sperre"), sperre);

  const Lauf lb = b.lauf("kopie_b", {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 9 0", "plspei", "ende"});
  EXPECT_EQ(lb.code, 0) << protokoll_ende(lb);
  EXPECT_FALSE(gezeigt_teil(lb, "bereits benutzt")) << protokoll_ende(lb);
  EXPECT_FALSE(gezeigt_teil(lb, "kein Sichern")) << protokoll_ende(lb);
  EXPECT_FALSE(gezeigt_teil(lb, "Fehler beim")) << protokoll_ende(lb);
  EXPECT_NE(datei(b.p / "HAUS.P64"), vorher);
  EXPECT_FALSE(fs::exists(b.p / "HAUS.P64-sperre"));
  EXPECT_EQ(datei(p64), vorher);
  EXPECT_EQ(datei(p / "HAUS.P64-sperre"), sperre);
  std::ofstream(los) << "los\n";
  const Lauf la = abwarten(ga, 120);
  EXPECT_EQ(la.code, 0) << protokoll_ende(la);
  EXPECT_EQ(datei(p64), vorher);
}

namespace {

// The first line of a question box the run asked that begins with `anfang`;
// empty when none.
std::string frage(const Lauf& l, const std::string& anfang) {
  for (const auto& z : l.protokoll)
    if (z.rfind("FRAGE: " + anfang, 0) == 0) return z;
  return {};
}

}  // namespace

// What a crash on another machine leaves on the shared folder: its note in
// the lock file, "anna auf anderer-rechner (Prozess 4242)", three days old,
// with the crashed program's crash backup (newer than the plan) and the
// journal of its save cut off. Opening the project asks whether to take it
// over, naming the holder, the lock file and the note's age:
// - "Ja": the project is this program's: the save cut off is rolled back,
//   the backup offered and taken, and saved; at its end its lock goes.
// - "Nein": read-only. While the journal is there the read waits for the
//   holder, saying who and that ESC ends the wait; ESC ends it, nothing
//   read. Without a journal the plan is read, the box says who holds the
//   file, and the save is refused. Nothing changes.
TEST(Projektschutz, ANoteOfAnotherMachineIsTakenOverAfterAQuestion) {
  const Projekt basis("fremdrechner");
  bool gesichert = false;
  (void)basis.absturz("fremdrechner_a", {"datei 1 P:\\BAU", "plles", "msneu 7 ]"}, "2026-12-14 09:00:00", gesichert);
  ASSERT_TRUE(gesichert);
  ASSERT_EQ(kopfwort(basis.sicherung(), kZweiterMassstab), 50.0);
  const std::string notiz = "anna auf anderer-rechner (Prozess 4242)";
  // The project of the crashed program in a folder of its own: its backup,
  // its note, and with `journal` its save cut off after the first pages.
  const auto vorbereiten = [&](const Projekt& q, bool journal) {
    fs::copy_file(basis.datei(), q.datei(), fs::copy_options::overwrite_existing);
    fs::copy_file(basis.sicherung(), q.sicherung());
    if (journal) {
      const pid_t kind = ::fork();
      if (kind == 0) {
        kbase::journal_halt_at(5, 2);
        std::vector<std::int64_t> w(3000, 7);
        if (kbase::journal_begin(q.datei().string()) == 0)
          (void)DB_SCHREIBEN_I8(q.datei().string(), "XX", 3000, 3000, 1, 0, w);
        (void)kbase::journal_commit();
        ::_exit(3);
      }
      int st = 0;
      EXPECT_EQ(::waitpid(kind, &st, 0), kind);
      EXPECT_TRUE(WIFSIGNALED(st));
      EXPECT_TRUE(fs::exists(q.ordner / "BAU.P64-journal"));
    }
    const fs::path sperre = q.ordner / "BAU.P64-sperre";
    std::ofstream(sperre) << notiz << "\n";
    fs::last_write_time(sperre, fs::last_write_time(sperre) - std::chrono::hours(72) - std::chrono::minutes(1));
  };
  const std::string gefragt = "Projektdatei wird bereits benutzt von " + notiz + ", laut Sperrdatei P:\\BAU.P64-sperre vom ";
  const auto alter_genannt = [&](const Lauf& l) {
    const std::string f = frage(l, gefragt);
    return f.find(" (vor 3 Tagen).") != std::string::npos;
  };

  {
    SCOPED_TRACE("ja");
    const Projekt q("fremdrechner_ja");
    vorbereiten(q, true);
    const Lauf l = q.lauf("fremdrechner_ja", {"datei 1 P:\\BAU", "antwort ja", "plles 2", "plsich", "abbruch 2"},
                          "2026-12-14 10:00:00", {"WINKALMO64_MONOTONIC_STEP=40000"});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(alter_genannt(l)) << protokoll_ende(l);
    EXPECT_TRUE(enthaelt(l, "ANTWORT: ja"));
    EXPECT_TRUE(gezeigt(l, "Projekt übernommen, Sperre ersetzt: P:\\BAU.P64")) << protokoll_ende(l);
    EXPECT_FALSE(gezeigt_teil(l, "bereits benutzt"));
    EXPECT_FALSE(gezeigt_teil(l, "kein Sichern"));
    EXPECT_TRUE(gezeigt(l, "S64-Sicherung ist neuer: 14.12.2026  9:00:00")) << protokoll_ende(l);
    // Rolled back: the cut-off save's dataset is not there; the backup's
    // work is saved.
    EXPECT_FALSE(fs::exists(q.ordner / "BAU.P64-journal"));
    std::vector<std::int64_t> w(3000, 0);
    std::int64_t z = 0, sp = 0, x = 0;
    EXPECT_EQ(DB_LESEN_I8(q.datei().string(), "XX", 3000, z, sp, x, w), 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(kopfwort(q.datei(), kZweiterMassstab), 50.0);
    EXPECT_FALSE(fs::exists(q.ordner / "BAU.P64-sperre"));
  }
  for (const bool journal : {true, false}) {
    SCOPED_TRACE(journal ? "nein, journal" : "nein");
    const Projekt q(journal ? "fremdrechner_nein_j" : "fremdrechner_nein");
    vorbereiten(q, journal);
    const std::string vorher = datei(q.datei()), s_vorher = datei(q.sicherung()),
                      sperre = datei(q.ordner / "BAU.P64-sperre");
    const std::vector<std::string> zeilen =
        journal ? std::vector<std::string>{"datei 1 P:\\BAU", "antwort nein", "taste ESC", "abbruch 2"}
                : std::vector<std::string>{"datei 1 P:\\BAU", "antwort nein", "plles", "plsich", "abbruch 2"};
    const Lauf l = q.lauf(journal ? "fremdrechner_nein_j" : "fremdrechner_nein", zeilen, "2026-12-14 10:00:00");
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(alter_genannt(l)) << protokoll_ende(l);
    EXPECT_TRUE(enthaelt(l, "ANTWORT: nein"));
    if (journal) {
      EXPECT_TRUE(gezeigt(l, "Datei wird anderswo gesichert, bitte warten (ESC bricht ab): P:\\BAU.P64"))
          << protokoll_ende(l);
      EXPECT_TRUE(gezeigt(l, "Es sichert: " + notiz)) << protokoll_ende(l);
      EXPECT_TRUE(gezeigt(l, "Warten abgebrochen, nicht gelesen: P:\\BAU.P64")) << protokoll_ende(l);
    } else {
      EXPECT_TRUE(enthaelt(l, "INFO: Projektdatei wird bereits benutzt von " + notiz + ", nur Lesen möglich"))
          << protokoll_ende(l);
      EXPECT_TRUE(gezeigt_bei(l, "plsich", "Projektdatei anderswo geöffnet: hier kein Sichern möglich"))
          << protokoll_ende(l);
    }
    EXPECT_EQ(datei(q.datei()), vorher);
    EXPECT_EQ(datei(q.sicherung()), s_vorher);
    EXPECT_EQ(datei(q.ordner / "BAU.P64-sperre"), sperre);
    EXPECT_EQ(fs::exists(q.ordner / "BAU.P64-journal"), journal);
  }
}
