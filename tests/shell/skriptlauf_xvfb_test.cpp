// A scripted run on an X server (Xvfb) behaves as one without a display:
// the print dialog takes the script's "antwort drucken", an error box goes
// to the transcript, and the run ends at the end of its script instead of
// waiting for a user at a window nobody answers. The run is given a time
// limit and killed when it runs over it. Skipped without xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

namespace fs = std::filesystem;

namespace {

bool xvfb_run_da() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Seconds a scripted run may take before it counts as hanging.
constexpr int kSkriptlaufZeit = 120;

}  // namespace

TEST(SkriptlaufMitBildschirm, PrintDialogAndErrorBoxTakeTheScriptAndTheRunEnds) {
  if (!xvfb_run_da()) GTEST_SKIP() << "xvfb-run fehlt: der Lauf mit Bildschirm wird nicht geprüft";
  const fs::path projekt = testhilfe::tmpdir("skriptlauf_xvfb");
  fs::copy_file(fs::path(KALMO_TEST_DATA) / "shell" / "data" / "BAU.P64", projekt / "BAU.P64");
  const fs::path pdf = projekt / "plan.pdf";
  // The plot's print dialog, then a plate command in a wall model (its
  // error box), then an exit that ends the run.
  const std::string skript = "zeile datei 1 P:\\BAU\nzeile plles\nzeile plotten 1 1 1 2\nantwort drucken " +
                             pdf.string() + "\nzeile FE_WAS_RECHNEN 2\nzeile FEL_ADDIEREN_PLATTE\nzeile abbruch 2\n";
  const winkalmo::Lauf l = winkalmo::abwarten(
      winkalmo::im_hintergrund("skriptlauf_xvfb", skript, {}, true, {},
                               {"WINKALMO64_DRIVE_P=" + projekt.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                                "WINKALMO64_CLOCK_STEP=0", "KALMO_FENSTER=1280x1024"}),
      kSkriptlaufZeit);
  ASSERT_NE(l.code, testprozess::kZeitUeberschritten)
      << "the scripted run waited at a window\n" << winkalmo::protokoll_ende(l);
  EXPECT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
  // In the order the script gave them: the print dialog answered by the
  // script, the page printed to its file, the error box in the transcript.
  const auto& p = l.protokoll;
  const auto dialog = std::find_if(p.begin(), p.end(), [](const std::string& z) { return z.rfind("DRUCKDIALOG: ", 0) == 0; });
  const auto box = std::find(p.begin(), p.end(), "FEHLER: Diese Funktion gilt nur für Plattenelemente");
  ASSERT_NE(dialog, p.end()) << winkalmo::protokoll_ende(l);
  ASSERT_NE(box, p.end()) << winkalmo::protokoll_ende(l);
  EXPECT_LT(dialog, box);
  std::ifstream f(pdf, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhalt.compare(0, 5, "%PDF-"), 0) << "no page printed to " << pdf;
}
