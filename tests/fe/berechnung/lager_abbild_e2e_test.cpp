// A slab typed into the running WinKALMO64 (6 m x 4 m, 12 x 8
// quadrilaterals of 0.5 m, 10 kN/m²), clamped along x = 0 (w and the
// rotation about y held) and w held on its other three edges: turned by 45
// and by 30 degrees with its source deleted, and turned by 30 degrees with
// the point edit, it is calculated by WinSULM as the original (the clamped
// edge's image holds both rotations), to the millimetre the solver input
// holds its nodes to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/solver_results.h"
#include "core/base/fixtext.h"
#include "tests/fe/fetest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace lager_abbild_e2e_test {

namespace {

namespace fs = std::filesystem;

class GedrehtesLagerImProgramm : public fetest::FeTest {
 protected:
  // The slab typed, mapped by the lines `abbilden` and calculated: its
  // largest deflection.
  static double rechnen(const std::string& name, const std::vector<std::string>& abbilden) {
    const fs::path ordner = testhilfe::tmpdir("fe_lager_abbild_" + name);
    std::vector<std::string> zeilen = {"datei 1 P:\\PLATTE",
                                       "plneu 4 3 1 eg ]",
                                       "fe_was_rechnen 1",
                                       "netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]",
                                       "fel_addieren_platte 2 2 1 2 0 4 0 0 ]",
                                       "fel_addieren_platte 2 2 1 1 0 0 6 0 6 0 6 4 6 4 0 4 ]",
                                       "last_addieren_platte 4 1 10 0 0 6 0 6 4 0 4 ] ]"};
    zeilen.insert(zeilen.end(), abbilden.begin(), abbilden.end());
    for (const std::string z : {"fe_berechnung", "@502 haken 1006 0", "@502 ok", "@510 ok", "ende"}) zeilen.push_back(z);
    std::string skript;
    for (const auto& z : zeilen) skript += z[0] == '@' ? "antwort " + z.substr(1) + "\n" : "zeile " + z + "\n";
    const winkalmo::Lauf l = winkalmo::starten(
        "fe_lager_abbild_" + name, skript, {}, false, {},
        {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
    EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
    EXPECT_TRUE(winkalmo::gezeigt(l, "WinSULM Eingabedatei erfolgreich erstellt")) << winkalmo::protokoll_ende(l);
    const std::string basis = (ordner / "PLATTE%EG").string();
    const std::string slm = sulmlauf::lesen(basis + ".slm");
    const auto a = slm.find("numnp, Anzahl der Knoten :");
    const int numnp = a == std::string::npos ? -1 : std::atoi(slm.c_str() + a + 26);
    EXPECT_EQ(numnp, 117);
    double w = 0;
    for (int k = 1; k <= numnp; ++k) w = std::max(w, std::fabs(benchutil::sulm_displacement(basis, k, 3, numnp)));
    return w;
  }
};

}  // namespace

TEST_F(GedrehtesLagerImProgramm, TurnedClampedSlabDeflectsAsTheOriginal) {
  const double original = rechnen("original", {});
  for (const auto& [name, zeilen] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"gedreht45", {"selektieren 4 -0.2 -0.2 6.2 4.2", "rotieren 1 45 30 -20", "loeschen 2 1"}},
           {"gedreht30", {"selektieren 4 -0.2 -0.2 6.2 4.2", "rotieren 1 30 30 -20", "loeschen 2 1"}},
           {"punkt_gedreht30", {"kante 1 20 -10 21 -10", "pktaendern 3 1 30 20 -10 -0.2 -0.2 6.2 4.2"}}})
    EXPECT_NEAR(rechnen(name, zeilen), original, 2e-3 * original) << name;
}

// The slab with a single support at (4, 2) holding w and the rotation about
// x, stored in the buffer plan and inserted turned by 30 degrees at (10, 0):
// the inserted support keeps w, and the rotation, whose axis is oblique
// now, is named where the copy lies, in a box and in the error file, as
// the copy commands and the point edit name what they drop. The list is
// said once: the copy that follows (nothing dropped) shows no box.
TEST_F(GedrehtesLagerImProgramm, BufferPlanInsertedTurnedNamesTheDroppedRotation) {
  const fs::path ordner = testhilfe::tmpdir("fe_lager_zweinlesen");
  std::string skript;
  for (const std::string z : {"datei 1 P:\\PLATTE", "plneu 4 3 1 eg ]", "fe_was_rechnen 1",
                              "netz_addieren_platte 3 4 0 0 6 0 6 4 0 4 ]", "fel_addieren_platte 1 2 2 1 4 2 ]",
                              "zwspeichern 1 0 0", "zweinlesen 30 10 0", "selektieren 4 -0.2 -0.2 6.2 4.2",
                              "kopieren 1 4 0 -10 ]", "abbruch 2"})
    skript += "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten(
      "fe_lager_zweinlesen", skript, {}, false, {},
      {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // (4, 2) turned by 30 degrees about (10, 0) after the shift to (14, 2).
  const std::string gesagt = "Lager bei x=12.464 y=3.732: Verdrehung fest um schräge Achse";
  std::vector<std::string> boxen;
  for (std::size_t i = 0; i < l.protokoll.size(); ++i)
    if (l.protokoll[i].rfind("FEHLER: Nicht ", 0) == 0)
      boxen.push_back(l.protokoll[i] + "|" + (i + 1 < l.protokoll.size() ? l.protokoll[i + 1] : ""));
  EXPECT_EQ(boxen, std::vector<std::string>{"FEHLER: Nicht übernommen:|" + gesagt}) << winkalmo::protokoll_ende(l);
  const std::string fehler = winkalmo::datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(fehler.find(kbase::L1("Nicht übernommen:")), std::string::npos) << fehler;
  EXPECT_NE(fehler.find(kbase::L1(gesagt)), std::string::npos) << fehler;
}

}  // namespace lager_abbild_e2e_test

#endif
