// A project file opened read-only because another program held it, in the
// running WinKALMO64, once that program has ended: a yes to saving (the
// save command, the close box, the question before another project file is
// chosen) takes the file over and saves, where this user may write it; a
// plan the other program saved after it was read here is overwritten only
// on a yes; a user who may not write the file is told why. The files are
// checked through the record database.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/drawdb/plansets.h"
#include "tests/nutzer.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The element rows of plan EG in a project file; -1 when it has none.
std::int64_t eg_zeilen_in(const fs::path& p64) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO(p64.string(), kdb::plan_key("ER_", "EG"), typ, z, s, x) != 0) return -1;
  return z;
}

template <class F>
bool bis_dahin(F test, int sekunden = 60) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (!test()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The project HAUS (the fixture's plan EG) on drive P: = `ordner`, and the
// runs on it at one frozen clock, as `konto` where one is given (tests run
// by root).
struct Uebernahme {
  fs::path ordner;
  explicit Uebernahme(const fs::path& o) : ordner(o) {
    fs::create_directories(ordner);
    fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", p64());
  }
  fs::path p64() const { return ordner / "HAUS.P64"; }
  Gestartet starten(const std::string& name, const std::vector<std::string>& zeilen,
                    const std::optional<Konto>& konto = std::nullopt) const {
    // A window wide enough for the whole message line.
    std::string skript = "groesse 1280 1000\n";
    // The close box, dialog answers, keys and waits as they are, the rest typed.
    for (const auto& z : zeilen) {
      bool roh = false;
      for (const char* e : {"taste ", "warten ", "antwort ", "schliessen"}) roh = roh || z.rfind(e, 0) == 0;
      skript += (roh ? "" : "zeile ") + z + "\n";
    }
    const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                               "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
    if (konto) return im_hintergrund("ue_" + name, skript, {}, false, konto->uebergeben(), umgebung, konto->vorsatz());
    return im_hintergrund("ue_" + name, skript, {}, false, {}, umgebung);
  }
};

// The holder reads EG and waits; the reader opens the project while it is
// held, draws the edge (0,0)-(9,0) and waits; the holder goes on with
// `halter_danach` and ends; `zwischen` runs; then the reader is let go on
// with `leser_danach` (still running when this returns).
struct Beide {
  Lauf halter;
  Gestartet leser;
  bool bereit = false;  // both were where they wait
};
Beide nacheinander(const Uebernahme& u, const std::string& name, const std::vector<std::string>& halter_danach,
                   const std::vector<std::string>& leser_danach,
                   const std::optional<Konto>& halter_konto = std::nullopt,
                   const std::optional<Konto>& leser_konto = std::nullopt,
                   const std::function<void()>& zwischen = {}) {
  const fs::path los_halter = u.ordner.parent_path() / (name + "_HALTER"),
                 los_leser = u.ordner.parent_path() / (name + "_LESER");
  std::vector<std::string> h = {"datei 1 P:\\HAUS", "plles", "elemdeb 1", "warten " + los_halter.string() + " 60"};
  h.insert(h.end(), halter_danach.begin(), halter_danach.end());
  std::vector<std::string> l = {"datei 1 P:\\HAUS", "plles", "kante 1 0 0 9 0", "elemdeb 1",
                                "warten " + los_leser.string() + " 60"};
  l.insert(l.end(), leser_danach.begin(), leser_danach.end());
  Beide b;
  const Gestartet gh = u.starten(name + "_halter", h, halter_konto);
  const bool h_bereit =
      gh.pid > 0 && bis_dahin([&] { return fs::exists(gh.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); });
  b.leser = u.starten(name + "_leser", l, leser_konto);
  b.bereit = h_bereit && b.leser.pid > 0 &&
             bis_dahin([&] { return fs::exists(b.leser.ordner / "winkalmo64" / "temp" / "ELEM.DEB"); });
  std::ofstream(los_halter) << "los\n";
  b.halter = abwarten(gh, 120);
  if (zwischen) zwischen();
  std::ofstream(los_leser) << "los\n";
  return b;
}

// A text shown on the message or prompt lines that contains the part.
bool zeigte(const Lauf& l, const std::string& teil) {
  for (const auto& z : l.protokoll)
    if (z.rfind("TEXT ", 0) == 0 && z.find(teil) != std::string::npos) return true;
  return false;
}

const std::string kUebernommen = "Projektdatei nicht mehr anderswo geöffnet, hier übernommen: P:\\HAUS.P64";

}  // namespace

// The holder ends without saving; the reader, told read-only before, then
// says yes to saving his edge: by the save command, at the close box, and
// at the question before the project file is chosen anew. The file is taken
// over (said once) and the edge saved; no refusal, and no lock is left.
TEST(UebernahmeNachDemHalter, AYesToSavingTakesTheProjectOverAndSaves) {
  struct Fall {
    const char* name;
    std::vector<std::string> ja;  // the reader's yes to saving, to the end
  };
  const Fall faelle[] = {
      {"plsich", {"plsich", "abbruch 2"}},
      {"schliessfeld", {"schliessen", "antwort ja"}},
      {"datei", {"datei 1 P:\\HAUS", "2", "abbruch 2"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Uebernahme u(testhilfe::tmpdir(std::string("uebernahme_") + f.name) / "P");
    const std::int64_t vorher = eg_zeilen_in(u.p64());
    ASSERT_GT(vorher, 0);
    const Beide b = nacheinander(u, f.name, {"abbruch 2"}, f.ja);
    const Lauf l = abwarten(b.leser, 120);
    ASSERT_TRUE(b.bereit) << protokoll_ende(l);
    EXPECT_EQ(b.halter.code, 0) << protokoll_ende(b.halter);
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(zeigte(l, "Projektdatei wird bereits benutzt, nur Lesen")) << protokoll_ende(l);
    EXPECT_TRUE(gezeigt(l, kUebernommen)) << protokoll_ende(l);
    EXPECT_FALSE(zeigte(l, "kein Sichern möglich")) << protokoll_ende(l);
    EXPECT_FALSE(zeigte(l, "Ende ohne Sichern")) << protokoll_ende(l);
    EXPECT_EQ(eg_zeilen_in(u.p64()), vorher + 1);
    EXPECT_FALSE(fs::exists(u.ordner / "HAUS.P64-sperre"));
  }
}

// The holder adds two edges of its own and saves EG after the reader read
// it. The reader's save says so with the holder's save and asks: "NEIN",
// and Enter at the next save, keep the holder's plan in the file byte for
// byte; "JA" writes the reader's plan.
TEST(UebernahmeNachDemHalter, APlanSavedElsewhereAfterItWasReadIsOverwrittenOnlyOnYes) {
  const Uebernahme u(testhilfe::tmpdir("uebernahme_ueberholt") / "P");
  const std::int64_t vorher = eg_zeilen_in(u.p64());
  ASSERT_GT(vorher, 0);
  const fs::path weiter = u.ordner.parent_path() / "WEITER";
  std::string gespeichert;  // the file as the holder left it
  const Beide b = nacheinander(u, "ueberholt", {"kante 1 0 5 5 5", "kante 1 0 6 5 6", "plsich", "abbruch 2"},
                               {"plsich", "1", "plsich", "taste ENTER", "txtdeb", "warten " + weiter.string() + " 60",
                                "plsich", "2", "abbruch 2"},
                               std::nullopt, std::nullopt, [&] { gespeichert = datei(u.p64()); });
  const bool abgelehnt = bis_dahin([&] { return fs::exists(b.leser.ordner / "winkalmo64" / "temp" / "TXT.DEB"); });
  const std::string nach_nein = datei(u.p64());
  std::ofstream(weiter) << "los\n";
  const Lauf l = abwarten(b.leser, 120);
  ASSERT_TRUE(b.bereit && abgelehnt) << protokoll_ende(l);
  EXPECT_EQ(b.halter.code, 0) << protokoll_ende(b.halter);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(nach_nein == gespeichert) << "the holder's save was overwritten without a yes";
  EXPECT_TRUE(gezeigt(l, kUebernommen)) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "Plan nach dem Lesen anderswo gesichert: EG 13.12.2026 10:20:30")) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "plsich", "Plan trotzdem überschreiben ?", true)) << protokoll_ende(l);
  // The reader's one edge, not the holder's two.
  EXPECT_EQ(eg_zeilen_in(u.p64()), vorher + 1);
}

// Two colleagues of one group on its project file (0660): A holds it, B
// opens it read-only and draws an edge. A ends, and the file is made 0640
// meanwhile: B may no longer write it. His save says so with the reason
// and the file, as does his end; nothing of his reaches the folder.
TEST(UebernahmeNachDemHalter, AColleagueWhoMayNotWriteTheFileIsToldWhyOnceTheHolderHasEnded) {
  if (::geteuid() != 0) GTEST_SKIP() << "two accounts need the tests to run as root";
  struct Umaske {
    mode_t alt = ::umask(022);
    ~Umaske() { ::umask(alt); }
  } const umaske;
  const fs::path dir = testhilfe::tmpdir("uebernahme_ohne_recht");
  const Uebernahme u(dir / "P");
  const Konto a{testhilfe::kKollegeA.uid, testhilfe::kTeam}, b{testhilfe::kKollegeB.uid, testhilfe::kTeam};
  ASSERT_EQ(::chown(u.ordner.c_str(), a.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(u.ordner.c_str(), 02770), 0);
  ASSERT_EQ(::chown(u.p64().c_str(), a.uid, testhilfe::kTeam), 0);
  ASSERT_EQ(::chmod(u.p64().c_str(), 0660), 0);
  std::string vorher;
  const Beide beide = nacheinander(u, "ohne_recht", {"abbruch 2"}, {"plsich", "ende"}, a, b, [&] {
    ASSERT_EQ(::chmod(u.p64().c_str(), 0640), 0);
    vorher = datei(u.p64());
  });
  const Lauf l = abwarten(beide.leser, 120);
  ASSERT_TRUE(beide.bereit) << protokoll_ende(l);
  EXPECT_EQ(beide.halter.code, 0) << protokoll_ende(beide.halter);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(zeigte(l, "Projektdatei wird bereits benutzt, nur Lesen")) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "plsich",
                          "Projektdatei nur zum Lesen geöffnet: hier kein Sichern möglich "
                          "(keine Schreibberechtigung): P:\\HAUS.P64"))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "ende", "Projektdatei nur zum Lesen geöffnet: Ende ohne Sichern")) << protokoll_ende(l);
  EXPECT_FALSE(zeigte(l, "übernommen")) << protokoll_ende(l);
  EXPECT_TRUE(datei(u.p64()) == vorher);
  for (const auto& e : fs::directory_iterator(u.ordner)) {
    struct stat st {};
    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
    EXPECT_NE(st.st_uid, b.uid) << e.path();
  }
}
