// Models that stand but whose stiffness lies close to the rounding, typed
// into the running WinKALMO64 as a user would and calculated by WinSULM:
// - a wall strip 200 m long and 0.05 m deep (200 elements of 1 m x 0.05 m,
//   1 cm thick, E = 30000 MN/m², no own weight, clamped, 0.001 kN at the
//   tip) calculates: its tip moves by P L^3 / (3 E I) = 853.3 m;
// - the wall of 6 m x 4 m on a pin and a spring of 1e-5 kN/m under
//   10 kN/m² and its own weight, statically determinate, calculates: the
//   spring takes 180 kN and moves by 1.8e7 m;
// - the same wall on a spring of 1e-7 kN/m is stopped by WinSULM, said as a
//   model that stands but is too softly held, with the node, never as
//   kinematic (the program's own check found its movements held).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

struct SchlankFall {
  const char* name;
  const char* modell;  // the typed lines after the plan is made
  double weg;          // the largest displacement of the calculation (0: refused)
};

const char* const kStreifen =
    "zeile fe_was_rechnen 2\n"
    "zeile scheibe_vorbelegen 2 1\n"
    "zeile scheibe_vorbelegen 1\n"
    "antwort 504 text 1025 1\n"
    "antwort 504 text 1026 30000\n"
    "antwort 504 text 1028 0\n"
    "antwort 504 ok\n"
    "zeile netz_add_scheibe 3 3 0 0 100 0 100 0.05 0 0.05\n"
    "zeile 100 0 200 0 200 0.05 100 0.05 ]\n"
    "zeile fel_addieren_scheibe 2 2 2 0 0 0 0.05 ]\n"
    "zeile last_add_scheibe 1 1 2 0.001 200 0.05 ]\n";

std::string wand_auf_feder(const std::string& steifigkeit) {
  return "zeile fe_was_rechnen 2\n"
         "zeile netz_add_scheibe 3 4 0 0 6 0 6 4 0 4 ]\n"
         "zeile FEL_ADDIEREN_SCHEIBE 1 2 2 0 0 ]\n"
         "zeile FEL_ADDIEREN_SCHEIBE 1 1 2 6 0 ]\n"
         "zeile last_add_scheibe 3 1 2 10 0 0 6 0 6 4 0 4 ]\n"
         "taste ESC\n"
         "zeile selektieren 4 5.9 -0.1 6.1 0.1\n"
         "zeile scheibe_aendern 2 2 1 3 " +
         steifigkeit + "\n";
}

// The largest displacement of the first load case (.ver: one 4-byte real
// an equation).
double groesster_weg(const fs::path& ver) {
  const std::string d = sulmlauf::lesen(ver);
  double m = 0.0;
  for (std::size_t p = 0; p + 4 <= d.size(); p += 4) {
    float v;
    std::memcpy(&v, d.data() + p, 4);
    m = std::max(m, std::fabs(static_cast<double>(v)));
  }
  return m;
}

// Whether a line of the transcript holds the text.
bool irgendwo(const winkalmo::Lauf& l, const std::string& text, const std::string& anfang = "") {
  for (const auto& z : l.protokoll)
    if (z.rfind(anfang, 0) == 0 && z.find(text) != std::string::npos) return true;
  return false;
}

class SchlankImProgramm : public ::testing::TestWithParam<SchlankFall> {};

TEST_P(SchlankImProgramm, RechnetOderSagtDassEsSteht) {
  const SchlankFall& f = GetParam();
  const fs::path ordner = testhilfe::tmpdir(std::string("fe_schlank_") + f.name);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-18 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "WinSULM=" + fs::path(WINSULM_EXE).parent_path().string() + "/"};
  const std::string modell = f.modell ? std::string(f.modell)
                             : f.weg > 0.0 ? wand_auf_feder("1e-5")
                                           : wand_auf_feder("1e-7");
  const std::string skript = "zeile datei 1 P:\\S\nzeile plneu 9 3 1 eg ]\n" + modell +
                             "taste ESC\n"
                             "zeile fe_berechnung\nantwort 502 haken 1006 0\nantwort 502 haken 1008 0\n"
                             "antwort 502 ok\nantwort 510 ok\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::starten(std::string("fe_schlank_") + f.name, skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_FALSE(irgendwo(l, "kinematisch")) << winkalmo::protokoll_ende(l, 40);
  if (f.weg > 0.0) {
    EXPECT_TRUE(irgendwo(l, "Die Berechnung durch WinSULM wurde erfolgreich", "TEXT "))
        << winkalmo::protokoll_ende(l, 40);
    EXPECT_NEAR(groesster_weg(ordner / "S%EG.ver"), f.weg, 5e-3 * f.weg);
    return;
  }
  // Refused by WinSULM: the message line and the error file say that the
  // model stands, with the node and its place, before the box.
  const std::string grund =
      "Das System steht, ist aber so schlank oder so weich gelagert, dass WinSULM seine Steifigkeit nicht von "
      "Rundungsfehlern unterscheiden kann: Knoten ";
  EXPECT_TRUE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Berechnung durch WinSULM!"))
      << winkalmo::protokoll_ende(l, 40);
  EXPECT_TRUE(irgendwo(l, grund.substr(0, 40), "TEXT ")) << winkalmo::protokoll_ende(l, 40);
  std::string fehlerdatei;
  for (const auto& e : fs::recursive_directory_iterator(l.ordner))
    if (e.path().filename() == "WinKALMO.err") fehlerdatei = kbase::to_utf8(sulmlauf::lesen(e.path()));
  const std::size_t a = fehlerdatei.find(grund);
  ASSERT_NE(a, std::string::npos) << fehlerdatei;
  EXPECT_NE(fehlerdatei.find(" bei x=", a), std::string::npos) << fehlerdatei;
  EXPECT_FALSE(fs::exists(ordner / "S%EG.ver"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, SchlankImProgramm,
                         ::testing::Values(SchlankFall{"Streifen200m", kStreifen, 853.33},
                                           SchlankFall{"WeicheFeder", nullptr, 1.8e7},
                                           SchlankFall{"ZuWeicheFeder", nullptr, 0.0}),
                         [](const ::testing::TestParamInfo<SchlankFall>& i) { return std::string(i.param.name); });

}  // namespace

#endif
