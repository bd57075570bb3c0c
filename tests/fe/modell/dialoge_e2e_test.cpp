// The FE settings and the load-case dialog typed in the program: the
// commands by name, the dialogs answered by the script (under Xvfb the
// window beside the answers, photographed), the files and the plan data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "core/system/fe_modell.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/netzelement.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FeDialogeImProgramm : public fetest::FeTest {};

// Looked at: fe_lastfaelle.png shows the load-case page with the list
// entry "1 | 0 | ständige Last", the category combo, "übernehmen",
// "Ändern" and the design code "DIN1045-1 8/2008"; fe_voreinstellungen.png
// the two groups with the folder and 80.
TEST_F(FeDialogeImProgramm, SettingsAndLoadCasesByTypedCommands) {
  const fs::path ordner = testhilfe::tmpdir("fe_dialoge");
  const std::string datei = testplan_lesen(ordner);
  // The plan: 2 × 2 quadrilaterals of 1 m, last changed at the stamp.
  FE_MODELL.FE_MODELLART = 0;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) element({{i + 0.0, j + 0.0}, {i + 1.0, j + 0.0}, {i + 1.0, j + 1.0}, {i + 0.0, j + 1.0}});
  FE_GLOBALS.FE_STEMPEL = {5, 3, 2025, 14, 7, 9, 42};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::string bild_lf = (fs::current_path() / "fe_lastfaelle.png").string();
  const std::string bild_vor = (fs::current_path() / "fe_voreinstellungen.png").string();
  fs::remove(bild_lf);
  fs::remove(bild_vor);
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0"};
  const std::string skript =
      "zeile datei 1 P:\\BAU\nzeile plles\n"
      "zeile FE_VOREINSTELLUNGEN\n"
      "antwort 515 text 1073 80\nantwort 515 wahl 1070 2\nantwort 515 foto " + bild_vor + "\nantwort 515 ok\n"
      "zeile DialogLFDEF\n"
      "antwort 510 wahl 1060 2\nantwort 510 reiter 1058 2\nantwort 510 text 1030 2\n"
      "antwort 510 reiter 1058 1\nantwort 510 wahl 1055 1\nantwort 510 foto " + bild_lf + "\nantwort 510 ok\n"
      "zeile DialogLFDEF\n"  // the script has no answer: cancelled
      "zeile plsich\nzeile ende\n";
  const winkalmo::Lauf l = winkalmo::starten("fe_dialoge", skript, {}, xvfb, {}, umgebung);
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  const auto hat = [&l](const std::string& z) {
    return std::find(l.protokoll.begin(), l.protokoll.end(), z) != l.protokoll.end();
  };
  EXPECT_TRUE(hat("DIALOG 515 auf: Voreinstellungen")) << winkalmo::protokoll_ende(l);
  // The start-up wrote the tape file with 20000000 words: the dialog opens
  // with 80 MB.
  EXPECT_TRUE(hat("  1073 feld: 80"));
  EXPECT_TRUE(hat("    1*     1 |   0   | ständige Last"));
  EXPECT_TRUE(hat("    2* DIN1045-1 8/2008"));
  EXPECT_TRUE(hat("DIALOG 510 ABBRUCH"));
  const fs::path fem = l.ordner / "winkalmo64" / "fem";
  const std::string tape = winkalmo::datei((fem / "sulmtap.def").string());
  EXPECT_NE(tape.find("\n 20000000    ; L"), std::string::npos) << tape;
  const std::string init = winkalmo::datei((fem / "fe_init.cad").string());
  EXPECT_NE(init.find("\n ; CODE  5  3  2025   14  7  9 42\n"), std::string::npos) << init;
  EXPECT_NE(init.find(": 2\n"), std::string::npos) << init;
  if (xvfb) {
    EXPECT_TRUE(fs::exists(bild_lf));
    EXPECT_TRUE(fs::exists(bild_vor));
  }

  // The definitions went into the plan: load case 1 permanent.
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::int64_t start = 0, ld = 0, m = 0, n = 0;
  ASSERT_EQ(DATFIND(start, 506, 1, 0, 0, ld, m, n), 0);
  ASSERT_GT(start, 0);
  std::vector<std::int64_t> a(1, 0);
  std::int64_t id1 = 0, id2 = 0;
  ASSERT_EQ(IDATLES(start, id1, id2, 1, m, n, a.data()), 0);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(a[0], 1);
}

}  // namespace
