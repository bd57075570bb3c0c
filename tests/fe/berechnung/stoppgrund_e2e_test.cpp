// A calculation that cannot go through, typed line by line in the running
// WinKALMO64 as a user would (the slab of 4 m x 3 m of the README under
// 5 kN/m²): the message line says why in the user's words, with the node,
// its place and the direction, before the box (the run's 640-pixel window
// shows its beginning, the error file the whole line); nothing is designed.
// A model that cannot stand is refused before WinSULM starts; what the
// solver stops, after the protocol's own error lines.
// - No support at all, the commonest slip: every node moves alike, the
//   first one named, (0, 0).
// - A mechanism: one line support along the edge y = 0 holds w only, the
//   slab turns about it.
// - Two meshes that do not touch, each held: the solver cannot number them
//   as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

struct StoppFall {
  const char* name;
  const char* zeilen;  // the model's typed lines after the mesh
  const char* grund;   // the whole last message, or its beginning (a node and direction follow)
  bool ganz;           // grund is the whole message
  bool solver;         // WinSULM ran and stopped (else the program refused the model)
};

class StoppgrundImProgramm : public ::testing::TestWithParam<StoppFall> {};

TEST_P(StoppgrundImProgramm, SagtWarumMitKnotenUndRichtung) {
  const StoppFall& f = GetParam();
  const fs::path ordner = testhilfe::tmpdir(std::string("fe_stopp_") + f.name);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-14 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
  std::string skript =
      "zeile datei 1 P:\\PLATTE\n"
      "zeile plneu 9 3 1 eg ]\n"
      "zeile fe_was_rechnen 1\n"
      "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n";
  skript += f.zeilen;
  skript +=
      "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\n"
      "taste ESC\n"
      "zeile fe_berechnung\n"
      "antwort 502 ok\n"
      "antwort 510 ok\n"
      "zeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten(std::string("fe_stopp_") + f.name, skript, {}, false, {}, umgebung);
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // The messages of the failure in their order, the reason last before the
  // box.
  std::vector<std::string> texte;
  bool box = false;
  for (const auto& z : l.protokoll) {
    if (f.solver ? z == "FEHLER: Fehler bei der Berechnung durch WinSULM!"
                 : z.rfind("FEHLER: " + std::string(f.grund), 0) == 0) {
      box = true;
      break;
    }
    const std::size_t d = z.find(": ");
    if (z.rfind("TEXT ", 0) == 0 && d != std::string::npos) texte.push_back(z.substr(d + 2));
  }
  ASSERT_TRUE(box) << winkalmo::protokoll_ende(l, 40);
  ASSERT_FALSE(texte.empty());
  // The message line shows the reason's beginning, as far as the run's
  // 640-pixel window shows it; the error file holds the whole line.
  const std::string& letzte = texte.back();
  const std::string grund = f.grund;
  const std::size_t n = std::min(letzte.size(), grund.size());
  EXPECT_EQ(letzte.substr(0, n), grund.substr(0, n)) << winkalmo::protokoll_ende(l, 40);
  EXPECT_GE(letzte.size(), std::min<std::size_t>(grund.size(), 40u)) << letzte;
  std::string fehlerdatei;
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    if (e.path().filename() == "WinKALMO.err") fehlerdatei = kbase::to_utf8(sulmlauf::lesen(e.path()));
  std::istringstream in(fehlerdatei);
  std::string zeile, zuletzt;
  while (std::getline(in, zeile))
    if (!zeile.empty() && zeile.find_first_not_of(' ') != std::string::npos) zuletzt = zeile;
  const std::size_t a = zuletzt.find_first_not_of(' ');
  zuletzt = a == std::string::npos ? "" : zuletzt.substr(a);
  if (f.ganz)
    EXPECT_EQ(zuletzt, grund) << fehlerdatei;
  else {
    EXPECT_EQ(zuletzt.rfind(grund, 0), 0u) << zuletzt;
    EXPECT_NE(zuletzt.find(": Knoten "), std::string::npos) << zuletzt;
    EXPECT_NE(zuletzt.find(", Richtung "), std::string::npos) << zuletzt;
  }
  EXPECT_EQ(winkalmo::gezeigt(l, "WinSULM endete mit dem Code -1"), f.solver) << winkalmo::protokoll_ende(l, 40);
  EXPECT_FALSE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StoppgrundImProgramm,
    ::testing::Values(
        StoppFall{"OhneLager", "",
                  "Das System ist kinematisch (nicht ausreichend gelagert): Knoten 1, Richtung 3 (Verschiebung z) "
                  "bei x=0.000 y=0.000",
                  true, false},
        // the slab turns about the x axis: the nodes of its far edge move
        // most
        StoppFall{"Mechanismus", "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 ]\n",
                  "Das System ist kinematisch (nicht ausreichend gelagert)", false, false},
        StoppFall{"GetrennteNetze",
                  "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 4 0 4 3 4 3 0 3 0 3 0 0 ]\n"
                  "zeile netz_addieren_platte 3 4 10 0 12 0 12 2 10 2 ]\n"
                  "zeile fel_addieren_platte 2 2 1 1 10 0 12 0 12 0 12 2 12 2 10 2 10 2 10 0 ]\n",
                  "Das FE-Netz besteht aus Teilen, die sich nicht berühren", true, true}),
    [](const ::testing::TestParamInfo<StoppFall>& i) { return std::string(i.param.name); });

}  // namespace

#endif
