// The design on a full disk, typed into the running WinKALMO64: the
// README's slab of 4 m x 3 m, held on its four edges, under 5 kN/m², on a
// small disk of its own (a tmpfs; mounting needs root) that a stand-in
// WinSULM leaves full behind the real one, up to a rest:
// - room for every file: the end of the design is said once every file of
//   it is in place, before the report is shown;
// - no room: the design's first file, its results (.lfu), cannot be
//   written;
// - room for every file but the report, the last one of the step (the rest
//   measured on the run with room for all): the report fails.
// Where it fails, the failure is the one thing said of the design, once,
// with the disk's reason and the file's name, then the box "Fehler bei der
// Bemessung!"; nothing says that the design ended, the report is not shown,
// and no result file of the design and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fe/winsulm_stub.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;

// In a window wide enough for the whole message line.
const char* const kSkript =
    "groesse 1200 1000\n"
    "zeile datei 1 P:\\BAU\n"
    "zeile plneu 9 3 1 eg ]\n"
    "zeile fe_was_rechnen 1\n"
    "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n"
    "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 4 0 4 3 4 3 0 3 0 3 0 0 ]\n"
    "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\n"
    "taste ESC\n"
    "zeile fe_berechnung\n"
    "antwort 502 haken 1008 0\n"
    "antwort 502 ok\n"
    "antwort 510 ok\n"
    "antwort 508 ok\n"
    "zeile abbruch 2\n";

class VollerDatentraeger : public ::testing::Test {
 protected:
  fs::path dir, platte, solver;
  bool gemountet = false;

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    dir = testhilfe::tmpdir("fe_bemessung_voll");
    platte = dir / "platte";
    solver = dir / "solver";
    fs::create_directories(platte);
    if (std::system(("mount -t tmpfs -o size=2m tmpfs '" + platte.string() + "' 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "no tmpfs";
    gemountet = true;
    // The real solver, then the disk filled up to the rest; the size of
    // the model store as the solver left it.
    const std::string d = dir.string();
    stubtest::schreiben(solver / "WinSULM",
                        std::string("#!/bin/sh\n\"") + WINSULM_EXE + "\" \"$@\" || exit $?\n" +
                            "stat -c %s \"$1.sul\" > '" + d + "/sul_vorher'\n"
                            "ordner=$(dirname \"$1\")\n"
                            "frei=$(( $(stat -f -c %a \"$ordner\") * $(stat -f -c %S \"$ordner\") ))\n"
                            "rest=$(cat '" + d + "/rest')\n"
                            "if [ \"$frei\" -gt \"$rest\" ]; then fallocate -l $((frei - rest)) \"$ordner/FUELLUNG\"; fi\n"
                            "exit 0\n",
                        stubtest::kAusfuehrbar);
  }
  void TearDown() override {
    if (gemountet) std::system(("umount '" + platte.string() + "'").c_str());
  }

  // The slab calculated and designed on the emptied disk, the solver
  // leaving `rest` bytes free.
  winkalmo::Lauf rechnen(const std::string& name, std::uintmax_t rest) {
    for (const auto& e : fs::directory_iterator(platte)) fs::remove_all(e.path());
    stubtest::schreiben(dir / "rest", std::to_string(rest));
    return winkalmo::starten(name, kSkript, {}, false, {},
                             {"WINKALMO64_DRIVE_P=" + platte.string(), "WINKALMO64_CLOCK=2026-12-18 10:20:30",
                              "WINKALMO64_CLOCK_STEP=0", "WinSULM=" + solver.string() + "/"});
  }

  // The bytes a file takes on the disk, in whole blocks.
  std::uintmax_t belegt(std::uintmax_t bytes) const {
    struct statvfs s {};
    ::statvfs(platte.c_str(), &s);
    const std::uintmax_t b = s.f_bsize;
    return (bytes + b - 1) / b * b;
  }
  std::uintmax_t belegt(const std::string& endung) const {
    std::error_code f;
    const auto n = fs::file_size(platte / ("BAU%EG." + endung), f);
    return f ? 0 : belegt(n);
  }
};

// What the design said, in order, after the results were read and until
// the next command: the message line's texts (row 963 of the 1200 x 1000
// window) and boxes that tell how it ended, and the report's dialog.
std::vector<std::string> ende(const winkalmo::Lauf& l) {
  std::vector<std::string> t;
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z == "TEXT 963: Die Berechnungsergebnisse wurden erfolgreich eingelesen.") darin = true;
    if (z.rfind("EINGABE: ", 0) == 0) darin = false;
    if (!darin) continue;
    const std::string text = z.rfind("TEXT 963: ", 0) == 0 ? z.substr(10) : z;
    if (text.find("Fehler") != std::string::npos || text.find("Bemessung wurde") != std::string::npos ||
        z.rfind("DIALOG 508 auf", 0) == 0)
      t.push_back(text);
  }
  return t;
}

TEST_F(VollerDatentraeger, DesignSaidOnceAsAFailure) {
  const winkalmo::Lauf l = rechnen("fe_bemessung_voll_platz", std::uintmax_t(1) << 40);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_EQ(ende(l), (std::vector<std::string>{"Die Bemessung wurde erfolgreich beendet.", "DIALOG 508 auf: FE-INFO"}))
      << winkalmo::protokoll_ende(l, 40);
  ASSERT_TRUE(fs::exists(platte / "BAU%EG.BemessInfo"));
  // Every file of the design but the report: its results and the model
  // store's growth.
  const std::uintmax_t ohne_bericht = belegt("lfu") + belegt("blu") + belegt("vfu") + belegt("sul") -
                                      belegt(std::stoull(stubtest::lesen(dir / "sul_vorher")));

  struct Fall {
    const char* name;
    std::uintmax_t rest;
    const char* datei;
  } faelle[] = {{"fe_bemessung_voll_sofort", 0, "lfu"}, {"fe_bemessung_voll_bericht", ohne_bericht, "BemessInfo"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const winkalmo::Lauf v = rechnen(f.name, f.rest);
    ASSERT_EQ(v.code, 0) << winkalmo::protokoll_ende(v);
    EXPECT_EQ(ende(v), (std::vector<std::string>{"Fehler beim Schreiben in die Datei (Datenträger voll): P:\\BAU%EG." +
                                                     std::string(f.datei),
                                                 "FEHLER: Fehler bei der Bemessung!"}))
        << winkalmo::protokoll_ende(v, 40);
    for (const auto& e : fs::directory_iterator(platte)) {
      const std::string n = e.path().filename().string();
      EXPECT_NE(n.rfind(".~", 0), 0u) << n;
      for (const char* x : {".lfu", ".blu", ".vfu", ".BemessInfo"})
        EXPECT_FALSE(n.size() > std::string(x).size() && n.compare(n.size() - std::string(x).size(), std::string::npos, x) == 0)
            << n;
    }
  }
}

}  // namespace

#endif
