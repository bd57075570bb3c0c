// Models that cannot stand, typed into the running WinKALMO64 and turned
// with "rotieren" as a user turns them, are not calculated at any angle:
// the wall of 6 m x 4 m on one pin under 10 kN/m² in y, turned by 10, 30
// and 60 degrees, and the slab held by w along one edge, turned by 30
// degrees. The calculation says the free movement with its node and
// direction on the message line, in the error file and in a box; WinSULM
// is not started and nothing is designed. The wall on two pins, turned by
// 30 degrees, calculates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

struct Fall {
  const char* name;
  int art;             // fe_was_rechnen: 1 plate, 2 wall
  const char* modell;  // the typed lines of mesh, supports and loads
  int grad;
  bool steht;
};

const char* const kWand =
    "zeile netz_add_scheibe 3 4 0 0 6 0 6 4 0 4 ]\n"
    "zeile FEL_ADDIEREN_SCHEIBE 1 2 2 0 0 ]\n"
    "zeile last_add_scheibe 3 1 2 10 0 0 6 0 6 4 0 4 ] ]\n";
const char* const kWandZweiGelenke =
    "zeile netz_add_scheibe 3 4 0 0 6 0 6 4 0 4 ]\n"
    "zeile FEL_ADDIEREN_SCHEIBE 1 2 2 0 0 ]\n"
    "zeile FEL_ADDIEREN_SCHEIBE 1 2 2 6 0 ]\n"
    "zeile last_add_scheibe 3 1 2 10 0 0 6 0 6 4 0 4 ] ]\n";
const char* const kPlatte =
    "zeile netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]\n"
    "zeile FEL_ADDIEREN_PLATTE 2 2 1 1 0 0 6 0 ]\n"
    "zeile last_addieren_platte 3 1 10 0 0 6 0 6 4 0 4 ] ]\n";

class KinematikImProgramm : public ::testing::TestWithParam<Fall> {};

// Whether a line of the transcript holds the text.
bool irgendwo(const winkalmo::Lauf& l, const std::string& text) {
  for (const auto& z : l.protokoll)
    if (z.find(text) != std::string::npos) return true;
  return false;
}

TEST_P(KinematikImProgramm, GedrehtWirdNichtGerechnet) {
  const Fall& f = GetParam();
  const fs::path ordner = testhilfe::tmpdir(std::string("fe_kinematik_") + f.name);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-18 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
  std::string skript = "zeile datei 1 P:\\M\nzeile plneu 9 3 1 eg ]\nzeile fe_was_rechnen " + std::to_string(f.art) +
                       "\n" + f.modell + "taste ESC\n";
  skript += "zeile selektieren 4 -0.2 -0.2 6.2 4.2\nzeile rotieren 1 " + std::to_string(f.grad) +
            " 20 -10\nzeile loeschen 2 1\n";
  skript += "zeile fe_berechnung\nantwort 502 ok\nantwort 510 ok\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten(std::string("fe_kinematik_") + f.name, skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const std::string grund = "Das System ist kinematisch (nicht ausreichend gelagert): Knoten ";
  if (f.steht) {
    EXPECT_TRUE(irgendwo(l, "Die Berechnung durch WinSULM wurde erfolgreich"))
        << winkalmo::protokoll_ende(l, 40);
    EXPECT_FALSE(irgendwo(l, grund));
    return;
  }
  // The box says the free movement; the message line showed it before.
  std::string box;
  for (const auto& z : l.protokoll)
    if (z.rfind("FEHLER: " + grund, 0) == 0) box = z.substr(8);
  ASSERT_FALSE(box.empty()) << winkalmo::protokoll_ende(l, 40);
  EXPECT_NE(box.find(", Richtung "), std::string::npos) << box;
  EXPECT_NE(box.find(" bei x="), std::string::npos) << box;
  std::string fehlerdatei;
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    if (e.path().filename() == "WinKALMO.err") fehlerdatei = kbase::to_utf8(sulmlauf::lesen(e.path()));
  EXPECT_NE(fehlerdatei.find(box), std::string::npos) << fehlerdatei;
  // WinSULM did not run: no protocol, no results, no success; nothing was
  // designed.
  EXPECT_FALSE(fs::exists(ordner / "M%EG.inf"));
  EXPECT_FALSE(fs::exists(ordner / "M%EG.sul"));
  EXPECT_FALSE(irgendwo(l, "Die Berechnung durch WinSULM wurde"));
  EXPECT_FALSE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, KinematikImProgramm,
                         ::testing::Values(Fall{"Wand10", 2, kWand, 10, false}, Fall{"Wand30", 2, kWand, 30, false},
                                           Fall{"Wand60", 2, kWand, 60, false}, Fall{"Platte30", 1, kPlatte, 30, false},
                                           Fall{"ZweiGelenke30", 2, kWandZweiGelenke, 30, true}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace

#endif
