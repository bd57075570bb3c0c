// The beam force diagram, the beam numbers, a section diagram and the
// sheet frame typed as group-33 lines into the running program: the simply
// supported beam of 6 m computed by WinSULM and seen from the side, value
// edges of a contour plot laid beside it, the plan saved and read back, the
// picture looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "plans/planlesen.h"
#include "plans/planspeichern.h"
#include "tests/fe/auswertung/balkenmodell.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#if defined(WINSULM_EXE) && defined(WINKALMO64_EXE)

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

class AwBalkenImProgramm : public fetest::PlattenModellTest {};

TEST_F(AwBalkenImProgramm, DiagramNumbersSectionAndFrameTyped) {
  const fs::path ordner = testhilfe::tmpdir("aw_balken_e2e");
  const std::string datei = testplan_lesen(ordner);
  std::ofstream(ordner / "balken.slm", std::ios::binary) << awbalken::slm(-8.0);
  std::ofstream(ordner / "balken.slmz", std::ios::binary) << awbalken::slmz();
  ASSERT_EQ(sulmlauf::rechnen(ordner, "balken"), 0);
  // The sigma_x contours of the wall at -360, -120, 120, 360, 3 m wide,
  // laid clear of the plan's own lines.
  const double w[4] = {-360, -120, 120, 360};
  for (int i = 0; i < 4; ++i) {
    I8 p[2]{}, n = 0;
    double x[2] = {16.5, 19.5}, y[2] = {0.1 + i / 3.0, 0.1 + i / 3.0};
    const I8 iw[3] = {1, 0, 0};
    const double rw[2] = {w[i], w[i]};
    ASSERT_EQ(KANTEW(n, p, x, y, iw, rw), 0);
  }
  PLAN_MASSSTAEBE.fenster[std::size_t(*kdb::planval.current_scale)] = {0, 24, -3, 6, 0, 0};
  ASSERT_EQ(kplan::plan_schreiben(datei, "EG", 0, 0), 0);

  const std::string bild = (fs::current_path() / "aw_balken.png").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2025-03-05 10:20:30", "WINKALMO64_CLOCK_STEP=0",
                                             "KALMO_FENSTER=1600x1200"};
  std::string skript;
  for (const std::string& z : std::vector<std::string>{
           "datei 1 P:\\BAU", "plles", "AUSW_OEFFNEN 1 P:\\balken", "AW_STANDPUNKT 0 -1 0",
           "AWBTHSKRAFT 3 5 2 6 2 1 -1.5", "AWBTHSKRAFT2 1 5 1 -2.2", "PESCHNITT 18.1 -0.4 18.1 1.6 ]",
           "AW_BESCHRIFTUNG 1 Bau 12 Meier \"Balken und Schnitt\"", "@foto", "plsich", "ende"})
    skript += z == "@foto" ? "foto " + bild + "\n" : "zeile " + z + "\n";
  const winkalmo::Lauf l = winkalmo::starten("aw_balken", skript, {}, xvfb, {}, umgebung);
  ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  EXPECT_TRUE(fs::exists(bild));

  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  std::vector<std::string> texte;
  I8 wertkanten = 0, schraffuren = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == 70) texte.push_back(std::string(kbase::trim_right(T_FELD.text(E_FELD.I(r, 8)))));
    if (E_FELD.typ(r) == 20 && E_FELD.I(r, 9) == 1) ++wertkanten;
    if (E_FELD.typ(r) == 60) ++schraffuren;
  }
  for (const std::string t : {"Balkenmomente My(kNm), Lastfall 1 ,GZG", "27.0", "36.0", "Pos.: 12",
                              "Datum: 05.03.2025", "Balken und Schnitt", "Bau", "Meier"})
    EXPECT_NE(std::find(texte.begin(), texte.end(), t), texte.end()) << t;
  EXPECT_EQ(std::count(texte.begin(), texte.end(), "36.0"), 2);
  // The four contour edges, and per member a start line, its interval and
  // an end line carrying values.
  EXPECT_GE(wertkanten, 4 + 4 * 2);
  // -360..-120, the two triangles about the zero, 120..360.
  EXPECT_EQ(schraffuren, 4) << winkalmo::protokoll_ende(l);
}

}  // namespace

#endif
