// Clicks on drawn elements at the prompt "KOMMANDO" of the running
// WinKALMO64: a left click adds an element like the one clicked, a right
// click changes it. Every class drawn so far must reach a real command of
// the command list, never a word the command lookup refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// The plan: M1:100 on an A3 sheet across, origin in the middle. In the
// 640 x 480 window the sheet (42 x 29.7 m) fills the drawing area's width
// of 358 pixels: 8.52 pixels a metre, the origin at device (205.5, 180.5)
// (device rows counted upward).
std::string klick(double x, double y, bool rechts) {
  return "klick " + std::to_string(std::lround(205.5 + 8.52 * x)) + " " +
         std::to_string(std::lround(180.5 + 8.52 * y)) + (rechts ? " rechts" : "");
}

const std::vector<std::string> kPlan = {
    "datei 1 P:\\BAU",
    "plneu 9 5 1 eg ]",
    // A rectangle of edges with a mark, a line below it, a dimension on the
    // line, a hatch with a hole inside, an area, a curve.
    "kante 5 0 0 6 0 6 4 0 4 0 0 ]",
    "marke 1 2.5 0 ]",
    "linie 2 0 -1 0 0 6 0",
    "bemassung 1 1 6 0 3 -1 0 0 2.5 0 2.5 0 6 0 ]",
    "schraffur 1 0 0 6 0 6 4 0 4 0 2 2 2 2 3 4 3 4 1 2 1 2 2 0 2 ]",
    "flaeche 0 1 Bad 10 0 14 0 14 3 10 3 ] 12 1",
    "kurve 1 -18 -12 -16 -10 -14 -12 -12 -10 ]",
    // Edges across, upright and sloped; a mark, a circle, an ellipse, a text.
    "kante 1 -18 10 -12 10",
    "kante 1 -9 7 -9 13",
    "kante 1 -6 7 0 13",
    "marke 1 4 10 ]",
    "kreis 3 2 10 10",
    "ellipse 1 0 3 1.5 16 10",
    "text 2 0 Achse 14 -8",
    // A variant parameter on its own edges.
    "kante 5 -10 -8 0 -8 0 -3 ]",
    "kante 2 -10 -8 -9 -8",
    "parameter b -10 -8 0 -8 -10 -8 -9 -8 0 -8 0 -3 ]",
};

struct Fall {
  const char* klasse;
  double x, y;           // a point on the element (world)
  const char* addieren;  // the line of a left click
  const char* aendern;   // the beginning of the line of a right click; nullptr: none
};

const Fall kFaelle[] = {
    {"edge across", -15, 10, "KANTE 2", "KAAENDERN"},
    {"edge upright", -9, 10, "KANTE 3", "KAAENDERN"},
    {"edge sloped", -3, 10, "KANTE 1", "KAAENDERN"},
    {"mark", 4, 10, "MARKE", nullptr},
    {"circle", 12, 10, "KREIS", "KRAENDERN "},
    {"ellipse", 19, 10, "ELLIPSE", "ELAENDERN "},
    {"text", 14.3, -7.8, "TEXT", "TXAENDERN "},
    {"line", -0.9, -1, "LINIE", "LIAENDERN "},
    {"dimension", 1.25, -1, "BEMASSUNG", "BMAENDERN 1 "},
    {"hatch", 1, 2, "SCHRAFFUR", "SFAENDERN "},
    {"area", 12, 1, "FLAECHE", "FLAENDERN "},
    {"curve", -18, -12, "KURVE", "KVAENDERN "},
    {"parameter", -4.75, -8, "PARAMETER", "VARIANTEAENDERN "},
};

TEST(KontextbefehleImProgramm, AClickOnEveryClassStartsARealCommand) {
  const fs::path projekt = testhilfe::tmpdir("kontext_projekt");
  std::string skript;
  for (const auto& z : kPlan) skript += "zeile " + z + "\n";
  const std::size_t gezeichnet = kPlan.size();
  // Each click is followed by Esc until the prompt "KOMMANDO" is back.
  const std::string escs = "taste ESC\ntaste ESC\ntaste ESC\ntaste ESC\n";
  std::vector<std::string> erwartet;
  for (const Fall& f : kFaelle) {
    skript += klick(f.x, f.y, false) + "\n" + escs;
    erwartet.push_back(f.addieren);
    skript += klick(f.x, f.y, true) + "\n" + escs;
    if (f.aendern) erwartet.push_back(f.aendern);
  }
  skript += "zeile abbruch 2\n";
  const Lauf l = starten("kontext", skript, {}, false, ohne_doppelklickzeit,
                         {"WINKALMO64_DRIVE_P=" + projekt.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                          "WINKALMO64_CLOCK_STEP=0"});
  EXPECT_EQ(l.code, 0);
  // Every line found its command.
  EXPECT_FALSE(gezeigt(l, "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"));
  // The new plan took no stored presets: no date is named for them.
  for (const auto& z : l.protokoll) EXPECT_EQ(z.find("Planvoreinstellung vom"), std::string::npos) << z;
  std::vector<std::string> eingaben;
  for (const auto& z : l.protokoll)
    if (z.rfind("EINGABE: ", 0) == 0) eingaben.push_back(z.substr(9));
  ASSERT_GT(eingaben.size(), gezeichnet) << "the plan was not drawn";
  ASSERT_EQ(eingaben.size(), gezeichnet + erwartet.size() + 1) << "a click started no command";
  for (std::size_t i = 0; i < erwartet.size(); ++i)
    EXPECT_EQ(eingaben[gezeichnet + i].rfind(erwartet[i], 0), 0u)
        << "expected " << erwartet[i] << ", got " << eingaben[gezeichnet + i];
}

// The DXF output writes a file: it asks for it in a save dialog. Opening a
// project file asks in an open dialog.
TEST(KontextbefehleImProgramm, DxfOutputAsksForItsFileInASaveDialog) {
  const fs::path projekt = testhilfe::tmpdir("kontext_dxf");
  const std::string dxf = (projekt / "AUS").string();
  const Lauf l = starten("kontext_dxf",
                         "zeile datei 3\nantwort " + (projekt / "BAU.P64").string() +
                             "\nzeile plneu 9 5 1 eg ]\nzeile kante 1 0 0 5 0\nzeile dxfaus 1 3\nantwort " + dxf +
                             ".dxf\nzeile abbruch 2\n",
                         {}, false, {}, {"WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"});
  EXPECT_EQ(l.code, 0);
  int oeffnen = 0, speichern = 0;
  for (const auto& z : l.protokoll) {
    oeffnen += z.rfind("DATEIWAHL: ", 0) == 0 ? 1 : 0;
    speichern += z.rfind("SPEICHERDIALOG: ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(oeffnen, 1);
  EXPECT_EQ(speichern, 1);
  EXPECT_TRUE(gezeigt(l, "DXF-Datei erfolgreich erstellt"));
}

}  // namespace
