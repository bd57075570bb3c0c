// Files the running WinKALMO64 writes in place of the user's own, by the
// plot (PDF through the print dialog, metafile) and the buffer store: a
// write stopped half-way by a file-size limit leaves the old file byte for
// byte and nothing beside it and is said with its reason; a store killed
// half-way keeps the old buffer readable, and of two stores at once one
// stands whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/recfile_typed.h"
#include "tests/dateigrenze.h"
#include "tests/shell/dateiwache.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The size limit of the runs below: above everything a run writes before
// the file under test (its transcript), below the new plot, metafile and
// buffer of plan GROSS, above the old buffer.
constexpr std::size_t kGrenze = 20000;

std::string ganz_skript(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += (z.rfind("antwort ", 0) == 0 || z.rfind("warten ", 0) == 0 ? "" : "zeile ") + z + "\n";
  return s;
}

// A folder with drive P: ("P") and the user's data folder ("daten", where
// the buffer file lives) that the runs share.
struct Ablage {
  fs::path ordner;
  fs::path p() const { return ordner / "P"; }
  fs::path daten() const { return ordner / "daten"; }
  fs::path puffer() const { return daten() / "winkalmo64" / "ZWDAT.P64"; }
  std::vector<std::string> umgebung() const {
    return {"WINKALMO64_DRIVE_P=" + p().string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  }
  // Before the program: the shared data folder, a window wide enough for
  // the whole message line, and what goes in front.
  std::vector<std::string> vorsatz(std::vector<std::string> davor = {}) const {
    davor.insert(davor.end(), {"env", "XDG_DATA_HOME=" + daten().string(), "KALMO_FENSTER=1024x768"});
    return davor;
  }
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen, std::vector<std::string> davor = {}) const {
    return starten("ganz_" + name, ganz_skript(zeilen), {}, false, {}, umgebung(), vorsatz(std::move(davor)));
  }
  Gestartet hintergrund(const std::string& name, const std::vector<std::string>& zeilen) const {
    return im_hintergrund("ganz_" + name, ganz_skript(zeilen), {}, false, {}, umgebung(), vorsatz());
  }
};

// Made once a test process: project BAU whose only plan GROSS (a rectangle
// and a stroke text, doubled six times through the buffer plan itself,
// each copy shifted) plots to a PDF, a metafile and a buffer well above the
// limit, and project KLEIN whose plan (two edges) is in the buffer.
const Ablage& vorlage() {
  static const Ablage v = [] {
    Ablage a{testhilfe::tmpdir("ganz_vorlage")};
    fs::create_directories(a.p());
    fs::create_directories(a.daten());
    std::vector<std::string> z = {"datei 1 P:\\BAU", "plneu 9 3 1 gross ]", "kante 5 0 0 10 0 10 5 0 5 0 0 ]",
                                  "text 2 0 Zwischenspeicher 1 1"};
    for (const char* ziel : {"15 0", "0 10", "30 0", "0 20", "60 0", "0 40"}) {
      z.push_back("zwspeichern 1 0 0");
      z.push_back(std::string("zweinlesen 0 ") + ziel);
    }
    for (const char* s : {"plspei", "datei 1 P:\\KLEIN", "plneu 9 3 1 klein ]", "kante 5 0 0 10 0 10 5 ]",
                          "zwspeichern 1 0 0", "plspei", "ende"})
      z.emplace_back(s);
    const Lauf l = a.lauf("vorlage", z);
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    return a;
  }();
  return v;
}

// A copy of the prepared folders for one run.
Ablage ablage(const std::string& name) {
  Ablage a{testhilfe::tmpdir("ganz_" + name)};
  fs::copy(vorlage().ordner, a.ordner, fs::copy_options::recursive);
  return a;
}

// The rows of a plan's elements (EI_ entry) in a buffer file; -1 when it
// holds none.
std::int64_t puffer_elemente(const fs::path& datei) {
  std::int64_t typ = 0, z = 0, s = 0, x = 0;
  if (DB_EINTRAG_INFO(datei.string(), "EI_ZWPLAN", typ, z, s, x) != 0 || typ == 0) return -1;
  return z;
}

bool journal_reste(const fs::path& ordner) {
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.path().filename().string().find("-journal") != std::string::npos) return true;
  return false;
}

// The first event on the buffer file or a temporary file of its name.
bool puffer_oder_zwischen(const std::string& name) {
  return name.rfind("ZWDAT.P64", 0) == 0 || name.rfind(".~ZWDAT.P64", 0) == 0;
}

}  // namespace

// The plot to an existing PDF (the print dialog answered with the file) and
// to an existing metafile, and the buffer store over the old buffer, each
// under a file-size limit below the new file: the old file stays byte for
// byte, nothing is left beside it, and the message line says why. (The PDF
// used to be cut to the limit in its place without a word, the buffer file
// to be deleted first and left empty.)
TEST(GanzOderAltImProgramm, WriteStoppedByTheSizeLimitKeepsTheOldFileAndSaysWhy) {
  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;  // after the plan is read
    std::string eingabe;               // the command's line
    fs::path datei;                    // relative to the folder
    std::string meldung;
  };
  const std::string grund = " (Dateigröße über der erlaubten Grenze)";
  const std::vector<Fall> faelle = {
      {"pdf", {"plotten 1 1 1 2", "antwort drucken PDF"}, "plotten 1 1 1 2", "P/plan.pdf",
       "Fehler beim Plotten" + grund + ": P:\\plan.pdf"},
      {"emf", {"plotten 3 1 1 1 P:\\PLAN"}, "plotten 3 1 1 1 P:\\PLAN", "P/PLAN-GROSS-1.EMF",
       "Fehler beim Plotten" + grund + ": P:\\PLAN-GROSS-1.EMF"},
      {"puffer", {"zwspeichern 1 0 0"}, "zwspeichern 1 0 0", "daten/winkalmo64/ZWDAT.P64",
       "Fehler beim Speichern" + grund},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Ablage a = ablage(std::string("grenze_") + f.name);
    const fs::path datei = a.ordner / f.datei;
    if (!fs::exists(datei)) std::ofstream(datei, std::ios::binary) << "der alte Stand\n";
    const std::string alt = winkalmo::datei(datei);
    ASSERT_LT(alt.size(), kGrenze);
    std::vector<std::string> z = {"datei 1 P:\\BAU", "plles"};
    for (std::string s : f.zeilen) {
      if (s == "antwort drucken PDF") s = "antwort drucken " + datei.string();
      z.push_back(s);
    }
    z.push_back("abbruch 2");
    const Lauf l = a.lauf(std::string("grenze_") + f.name, z, {"prlimit", "--fsize=" + std::to_string(kGrenze)});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    EXPECT_TRUE(gezeigt_bei(l, f.eingabe, f.meldung)) << protokoll_ende(l);
    EXPECT_TRUE(winkalmo::datei(datei) == alt) << winkalmo::datei(datei).size() << " bytes";
    EXPECT_TRUE(testhilfe::temporaere_reste(datei.parent_path()).empty());
    EXPECT_FALSE(journal_reste(datei.parent_path()));
  }
}

// The program killed in the middle of a buffer store (at the first change
// of the buffer's files): the old buffer is there byte for byte and reads
// as before. (The old buffer file used to be deleted before the new one was
// written: the next insert found "Keine Pläne vorhanden".)
TEST(GanzOderAltImProgramm, StoreKilledHalfWayKeepsTheOldBufferReadable) {
  const Ablage a = ablage("abbruch");
  const std::string alt = winkalmo::datei(a.puffer());
  ASSERT_EQ(puffer_elemente(a.puffer()), 2);
  const Dateiwache wache(a.puffer().parent_path());
  const Gestartet g = a.hintergrund("abbruch", {"datei 1 P:\\BAU", "plles", "zwspeichern 1 0 0", "warten /nie/da 60"});
  ASSERT_GT(g.pid, 0);
  const bool getoetet = wache.anhalten_bei(g.pid, SIGKILL, puffer_oder_zwischen);
  const Lauf l = abwarten(g, 60);
  ASSERT_TRUE(getoetet) << protokoll_ende(l);
  // Killed before the new buffer took the old one's place (its temporary
  // file is still there): the old one byte for byte, read as before. Had the
  // store been quicker than the signal, the new buffer would stand whole.
  if (!testhilfe::temporaere_reste(a.puffer().parent_path()).empty()) {
    EXPECT_TRUE(winkalmo::datei(a.puffer()) == alt);
    EXPECT_EQ(puffer_elemente(a.puffer()), 2);
  } else {
    EXPECT_TRUE(winkalmo::datei(a.puffer()) == alt || puffer_elemente(a.puffer()) > 100);
  }
}

// Two programs store at the same time: the first is held inside its
// store, while it opens its temporary file (named and locked by then), the
// second stores from start to end, then the first goes on. The second's
// store leaves the first's temporary file alone and its buffer stands whole
// while the first is held; both say nothing went wrong; the buffer is then
// the first one's, whole, and nothing of either is left beside it.
TEST(GanzOderAltImProgramm, TwoStoresAtOnceLeaveOneWholeBuffer) {
  const Ablage a = ablage("zwei");
  const fs::path ordner = a.puffer().parent_path();
  Oeffnungshalt halt(ordner, [](const std::string& n) { return n.rfind(".~ZWDAT.P64.", 0) == 0; });
  if (!halt.bereit()) GTEST_SKIP() << "holding a program in its opening of a file needs the administrator's right";
  const Gestartet erster = a.hintergrund("zwei_gross", {"datei 1 P:\\BAU", "plles", "zwspeichern 1 0 0", "abbruch 2"});
  ASSERT_GT(erster.pid, 0);
  const pid_t gehalten = halt.gehalten(120);
  const std::vector<std::string> seine = testhilfe::temporaere_reste(ordner);
  Lauf zweiter;
  if (gehalten == erster.pid) {
    zweiter = a.lauf("zwei_klein", {"datei 1 P:\\KLEIN", "plles", "zwspeichern 1 0 0", "abbruch 2"});
    EXPECT_EQ(puffer_elemente(a.puffer()), 2);
    EXPECT_EQ(testhilfe::temporaere_reste(ordner), seine);
  }
  halt.loslassen();
  Lauf l = abwarten(erster, 60);
  ASSERT_EQ(gehalten, erster.pid) << protokoll_ende(l);
  EXPECT_EQ(seine.size(), 1u);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(zweiter.code, 0) << protokoll_ende(zweiter);
  for (const Lauf* r : {&l, &zweiter}) EXPECT_FALSE(gezeigt_bei(*r, "zwspeichern 1 0 0", "Fehler beim Speichern", true));
  EXPECT_GT(puffer_elemente(a.puffer()), 100);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
  EXPECT_FALSE(journal_reste(ordner));
}
