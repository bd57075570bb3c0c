// The names of the command list typed into the running WinKALMO64: each
// starts its command, which shows its first prompt and gives way to Escape;
// then the view, vector and constant, attribute and object commands with
// their prompts answered, and undone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

// A run on drive P: with a new plan holding the edge (0,0)-(3,3) as element
// row 1; "taste ..." and "foto ..." lines go to the script as they stand.
Lauf mit_plan(const std::string& name, const fs::path& ordner, const std::vector<std::string>& zeilen) {
  std::string skript = "zeile datei 1 P:\\BAU\nzeile plneu 9 3 1 eg ]\nzeile kante 1 0 0 3 3\n";
  for (const auto& z : zeilen)
    skript += z.rfind("taste ", 0) == 0 || z.rfind("foto ", 0) == 0 ? z + "\n" : "zeile " + z + "\n";
  skript += "zeile ende\n";
  return starten(name, skript, {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"});
}

// A line of the transcript after the command line `eingabe`, before the next
// command line.
bool zeile_bei(const Lauf& l, const std::string& eingabe, const std::string& zeile) {
  bool darin = false;
  for (const auto& z : l.protokoll) {
    if (z.rfind("EINGABE: ", 0) == 0) darin = z == "EINGABE: " + eingabe;
    else if (darin && z == zeile) return true;
  }
  return false;
}

// The rows of the element dump: row -> its columns.
std::vector<std::vector<std::string>> elemente(const Lauf& l) {
  std::vector<std::vector<std::string>> r;
  for (const auto& t : woerter(datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB")))
    if (t.size() >= 16 && t[0] != "INDX") r.push_back(t);
  return r;
}

}  // namespace

// Every name typed alone starts its command: its first prompt (or choice
// title) is shown, Escape leaves it, and the next name is taken as a
// command. The commands without a question just run.
TEST(BefehlsnamenImProgramm, EachNameStartsItsCommandAndEscapeLeavesIt) {
  struct Fall {
    const char* name;
    const char* frage;  // first prompt or choice title; nullptr: none
  };
  const Fall faelle[] = {
      {"menlesen", "Dateiname"},
      {"voreinstellungen", "Allg. Voreinstellungen"},
      {"zoomfenster", "1. Diagonalpunkt"},
      {"rezoom", "Rezoom"},
      {"bildverschieben", "Vektorpunkt 1"},
      {"objektloesen", "Objekt/Gruppe auflösen"},
      {"objekterzeugen", "Objekt erzeugen"},
      {"attvorein", "Elementtyp"},
      {"attaendern", "Attribut ändern"},
      {"attuebernehmen", "Element picken"},
      {"attkopieren", "Attribut kopieren von Element"},
      {"attsichern", nullptr},
      {"attwiederherstellen", nullptr},
      {"vektor", "Vektornummer"},
      {"vektorpunkt", "Vektornummer"},
      {"vektorzeigen", "Vektornummer"},
      {"konstante", "Konstantennummer"},
      {"konstzeigen", "Konstantennummer"},
      {"textvariablen", "Textvariable"},
      {"zeichensatz", "Hilfsprogramme"},
      {"tabellenfenster", nullptr},
      {"lasteinzugsflaechen", "Lasteinzugsflächen"},
      {"einzugsflaechen", "Lasteinzugsflächen"},
  };
  std::vector<std::string> zeilen;
  for (const Fall& f : faelle) {
    zeilen.push_back(f.name);
    if (f.frage) zeilen.push_back("taste ESC");
  }
  // The printer set-up's dialog, cancelled (no answer in the script).
  zeilen.push_back("druckereinrichten");
  const fs::path ordner = testhilfe::tmpdir("befehlsnamen");
  const Lauf l = mit_plan("befehlsnamen", ordner, zeilen);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  for (const Fall& f : faelle) {
    if (f.frage) {
      EXPECT_TRUE(gezeigt_bei(l, f.name, f.frage)) << f.name << "\n" << protokoll_ende(l);
    }
  }
  EXPECT_TRUE(zeile_bei(l, "druckereinrichten", "DRUCKDIALOG: ")) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!")) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, "Kommando in dieser Ausbaustufe nicht verfügbar")) << protokoll_ende(l);
}

// Zoom window, pan and zoom back change the picture as asked; an Escaped
// corner prompt leaves it.
TEST(BefehlsnamenImProgramm, ZoomWindowPanAndZoomBack) {
  const fs::path ordner = testhilfe::tmpdir("befehlsnamen_zoom");
  auto foto = [&](int n) { return (ordner / ("bild" + std::to_string(n) + ".png")).string(); };
  const Lauf l = mit_plan("befehlsnamen_zoom", ordner,
                          {"foto " + foto(1), "zoomfenster", "taste ESC", "foto " + foto(2),
                           "zoomfenster -1 -1 4 4", "foto " + foto(3), "bildverschieben 0 0 1 1", "foto " + foto(4),
                           "rezoom 1", "foto " + foto(5)});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const std::string b1 = datei(foto(1)), b2 = datei(foto(2)), b3 = datei(foto(3)), b4 = datei(foto(4)),
                    b5 = datei(foto(5));
  ASSERT_FALSE(b1.empty());
  EXPECT_EQ(b2, b1) << "Escape at the first corner changes nothing";
  EXPECT_NE(b3, b1) << "zoomed in";
  EXPECT_NE(b4, b3) << "panned";
  EXPECT_EQ(b5, b1) << "back to the whole plan";
}

// A vector and a constant defined, shown, used as V8 and K12 at a point
// prompt, and undone.
TEST(BefehlsnamenImProgramm, VectorsAndConstantsDefinedShownUsedAndUndone) {
  const fs::path ordner = testhilfe::tmpdir("befehlsnamen_vektor");
  const Lauf l = mit_plan("befehlsnamen_vektor", ordner,
                          {"vektor 8 0 0 3 1", "vektorpunkt 9 1 3", "konstante 12 0.5", "vektorzeigen 8",
                           "vektorzeigen 9", "konstzeigen 12", "rechnen 2 V8 0 K12 ]", "konstante 12 0.25",
                           "zurueck", "konstzeigen 12", "vektor 7 0 0 1 1", "zurueck", "vektorzeigen 7"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "vektorzeigen 8", "Vector    8 : x =          3.000 y =           1.000", true))
      << protokoll_ende(l);
  // To a point: its coordinates.
  EXPECT_TRUE(gezeigt_bei(l, "vektorzeigen 9", "Vector    9 : x =          1.000 y =           3.000", true));
  EXPECT_TRUE(gezeigt_bei(l, "konstzeigen 12", "constant   12 =          0.500", true));
  // From (3, 1) to (0, 0.5).
  EXPECT_TRUE(gezeigt_bei(l, "rechnen 2 V8 0 K12 ]", "Abstand:3.04138m  dx:-3.00000m  dy:-0.50000m", true))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "vektorzeigen 7", "Vektor existiert nicht"));
  int konstanten = 0;
  for (const auto& z : l.protokoll) konstanten += z.find("constant   12 =          0.500") != std::string::npos;
  EXPECT_EQ(konstanten, 2) << "the second value undone";
}

// A coordinate or number typed as minus zero is zero: the vectors and the
// constant show 0.000, not -0.000.
TEST(BefehlsnamenImProgramm, MinusZeroTypedIsShownAsZero) {
  const fs::path ordner = testhilfe::tmpdir("befehlsnamen_minusnull");
  const Lauf l = mit_plan("befehlsnamen_minusnull", ordner,
                          {"vektor 5 0 0 -0 -0.0", "vektorpunkt 6 -0e5 -.0", "konstante 13 -0", "vektorzeigen 5",
                           "vektorzeigen 6", "konstzeigen 13"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "vektorzeigen 5", "Vector    5 : x =          0.000 y =           0.000", true))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "vektorzeigen 6", "Vector    6 : x =          0.000 y =           0.000", true))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "konstzeigen 13", "constant   13 =          0.000", true)) << protokoll_ende(l);
  for (const auto& z : l.protokoll) EXPECT_EQ(z.find("-0.000"), std::string::npos) << z;
}

// The attribute commands: a changed edge copied to another, the presets
// saved, changed for a new edge and restored for the next; objects made and
// dissolved, the dissolving undone.
TEST(BefehlsnamenImProgramm, AttributesAndObjects) {
  const fs::path ordner = testhilfe::tmpdir("befehlsnamen_attribute");
  const Lauf l = mit_plan("befehlsnamen_attribute", ordner,
                          {"kante 1 0 1 3 4",
                           // edge 1: line type 3, width 5; copied to edge 2
                           "attaendern 1 1 1 0 0 3 5", "attkopieren 1 1 0 0 2 1 0 0 ]",
                           // edges preset to type 2, width 2 (row 3); these presets
                           // saved, changed to type 4, width 6 (row 4) and restored (row 5)
                           "attvorein 2 2 2", "kante 1 0 2 3 5", "attsichern", "attvorein 2 4 6",
                           "kante 1 5 0 6 0", "attwiederherstellen", "kante 1 5 1 6 1",
                           // edges 1 and 2 made one object, dissolved, undone
                           "objekterzeugen 1 1 1 0 0 2 1 0 0 ]", "objektloesen 1 1 1 0 0 ]", "zurueck",
                           "elemdeb 1"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "Objekt erzeugt"));
  EXPECT_TRUE(gezeigt(l, "Objekt aufgelöst"));
  const auto e = elemente(l);
  ASSERT_EQ(e.size(), 5u) << datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  // The attribute word (column 3): its last digits are width and line type.
  auto ende = [](const std::string& w) { return w.substr(w.size() - 2); };
  EXPECT_EQ(ende(e[0][2]), "53");
  EXPECT_EQ(e[1][2], e[0][2]);
  EXPECT_EQ(ende(e[2][2]), "22");
  EXPECT_EQ(ende(e[3][2]), "64");
  EXPECT_EQ(e[4][2], e[2][2]) << "the saved presets are back";
  // Object column (13): edges 1 and 2 belong to object 1 again.
  EXPECT_EQ(e[0][12], "1");
  EXPECT_EQ(e[1][12], "1");
  EXPECT_EQ(e[2][12], "0");
}
