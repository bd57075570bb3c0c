// FE command 33 typed into the running WinKALMO64: a rectangle meshed by 4 x 2
// quadrilaterals written as a two-floor folded plate "falt.ein" in the
// project folder, with the success message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawdb/planblocks.h"
#include "core/system/fe_modell.h"
#include "plans/planspeichern.h"
#include "tests/fe/fetest.h"
#include "tests/shell/winkalmo_lauf.h"

namespace {

namespace fs = std::filesystem;

class FaltwerkImProgramm : public fetest::FeTest {};

TEST_F(FaltwerkImProgramm, ZweiDeckenGetippt) {
  const fs::path ordner = testhilfe::tmpdir("fe_faltwerk");
  const std::string datei = testplan_lesen(ordner);
  FE_MODELL.FE_MODELLART = 0;
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 14:07:09", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1024x768"};
  std::string skript;
  for (const std::string z : {"datei 1 P:\\BAU", "plles", "NETZ_ADDIEREN_PLATTE 3 4 0 0 2 0 2 1 0 1 ]",
                              "SCHREIBE_FALTWERK 2 1 0.2 25 3 2 falt", "ende"}) {
    EXPECT_LT(z.size(), 80u) << z;
    skript += "zeile " + z + "\n";
  }
  const winkalmo::Lauf l = winkalmo::starten("fe_faltwerk", skript, {}, false, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(winkalmo::gezeigt(l, "MicroSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l);

  std::ifstream in(ordner / "falt.ein", std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) z.push_back(s);
  ASSERT_GT(z.size(), 60u);
  // 15 FE nodes on two levels, 8 elements on two floors, no walls.
  EXPECT_EQ(z[2], " ; Anzahl der Grundknoten             : 30");
  EXPECT_EQ(z[14], " ; nBewRichtung                       : 16");
  // The lowest level 3 m down; the floor types of floor 2 from the prompts.
  EXPECT_EQ(z[19 + 29].substr(0, 8), " ;   30 ");
  EXPECT_EQ(z[19 + 29].substr(z[19 + 29].size() - 10), "    -3.000");
  EXPECT_EQ(z[19 + 30 + 4 + 15], ";   16 :  11   0 0 4  18   0.200       0.0      25.0");
  EXPECT_EQ(z[z.size() - 2], ";    2 :               8        9   10   11   12   13");
  EXPECT_EQ(z.back(), std::string(28, ' ') + "   14   15   16");
  EXPECT_TRUE(fs::exists(ordner / "falt.str"));
}

}  // namespace
