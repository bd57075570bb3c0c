// Texts and the calculator typed into the running WinKALMO64: a free text at
// 30 degrees, a text showing the date variable, a text on a line, search
// and replace, the calculator's number, distance and polygon tools; the
// element and text field dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dateigrenze.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

std::string dump(const Lauf& l, const char* name) { return datei(l.ordner / "winkalmo64" / "temp" / name); }

bool im_protokoll(const Lauf& l, const std::string& t) {
  for (const auto& z : l.protokoll)
    if (z.find(t) != std::string::npos) return true;
  return false;
}

TEST(TexteImProgramm, TypedTextsCalculatorAndSearch) {
  const fs::path ordner = testhilfe::tmpdir("texte_e2e");
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "text 2 30 \"Beton C30/37\" 4 5",
      "text 2 0 \"Stand {{current_date}}\" 0 10",
      "text 2 0 \"beton unten\" 0 12",
      "txsuchen 1 BETON",
      "txsuchen 2 beton Stahl",
      "rechnen 1 \"(2+3)*4\"",
      "rechnen 1 \"2 3\"",
      "rechnen 2 0 0 3 4 ]",
      "rechnen 4 0 0 4 0 4 3 0 3 ]",
      "elemdeb 1",
      "txtdeb",
      "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("texte", skript, {}, false, {},
                   {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                    "WINKALMO64_CLOCK_STEP=0"});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt(l, "Suchtext 2 mal gefunden")) << alles;
  EXPECT_TRUE(gezeigt(l, "Suchtext 1 mal ersetzt")) << alles;
  EXPECT_TRUE(gezeigt(l, "Ergebnis = 20.0000"));
  EXPECT_TRUE(gezeigt(l, "Synthaxfehler"));
  EXPECT_TRUE(im_protokoll(l, "Abstand:5.00000m  dx:3.00000m  dy:4.00000m  Winkel:53.1301")) << alles;  // the line ends at the window edge
  EXPECT_TRUE(im_protokoll(l, "Umfang:14.000  sx:2.000  sy:1.500"));
  const std::string elem = dump(l, "ELEM.DEB"), txt = dump(l, "TXT.DEB");
  EXPECT_EQ(zeilen_vom_typ(elem, 70), 3) << elem;
  EXPECT_EQ(zeilen_vom_typ(elem, -70), 3) << elem;
  // Marks: three text points, four corners and the centroid.
  EXPECT_EQ(zeilen_vom_typ(elem, 10), 8) << elem;
  EXPECT_NE(txt.find("Beton C30/37"), std::string::npos) << txt;
  EXPECT_NE(txt.find("Stahl unten"), std::string::npos) << txt;
  EXPECT_NE(txt.find("Stand {{current_date}}"), std::string::npos) << txt;
}

// Layers typed into the program: texts on layers 3 and 6, the range 3..5
// hidden and shown again, the list reset answered JA.
TEST(TexteImProgramm, TypedLayerCommands) {
  const fs::path ordner = testhilfe::tmpdir("folien_e2e");
  const std::vector<std::string> zeilen = {
      "datei 1 P:\\BAU",
      "plneu 9 3 1 eg ]",
      "folie 2 3",
      "text 2 0 \"drei\" 0 3",
      "folie 2 6",
      "text 2 0 \"sechs\" 0 6",
      "folieunsichtbar 4 2 3 2 5",
      "folieunsichtbar 4 2 3 2 5",
      "foliesichtbar 4 2 3 2 5",
      "folienliste 7 1",
      "elemdeb 1",
      "abbruch 2",
  };
  std::string skript;
  for (const auto& z : zeilen) skript += "zeile " + z + "\n";
  Lauf l = starten("folien", skript, {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string()});
  EXPECT_EQ(l.code, 0);
  std::string alles;
  for (const auto& z : l.protokoll) alles += z + "\n";
  EXPECT_TRUE(gezeigt(l, "2 Elemente unsichtbar gemacht")) << alles;
  EXPECT_TRUE(gezeigt(l, "keine Elemente unsichtbar gemacht")) << alles;
  EXPECT_TRUE(gezeigt(l, "2 Elemente sichtbar gemacht")) << alles;
}

}  // namespace

namespace {

// The text-variable export typed into the program, into a file that is
// there: under a file-size limit (the program started under prlimit, as a
// full disk or a quota stops a write) the file stays byte for byte, no
// temporary file is left beside it, the failure is said with the system's
// reason and no count is shown; without the limit the file is replaced and
// the count is shown.
TEST(TexteImProgramm, TextVariableExportWholeOrNotAtAll) {
  const fs::path ordner = testhilfe::tmpdir("txv_e2e");
  // Many variables: the export is larger than everything else the run
  // writes (the transcript among it), so that only the export meets the limit.
  std::string viele;
  for (int k = 1; k <= 150; ++k)
    viele += "#start#\r\nvariable" + std::to_string(k) + "\r\nText der Variablen " + std::to_string(k) + "\r\n";
  std::ofstream(ordner / "VIELE.TXV", std::ios::binary) << viele;
  const std::string alt = "&&&  die alte Datei\r\n";
  std::ofstream(ordner / "ALT.TXV", std::ios::binary) << alt;
  const std::string skript =
      "zeile textvariablen 4 1 P:\\VIELE 1\nzeile textvariablen 5 1 P:\\ALT\nzeile ende\n";
  const std::vector<std::string> umgebung = {"WINKALMO64_DRIVE_P=" + ordner.string(),
                                             "WINKALMO64_CLOCK=2026-12-13 10:20:30", "WINKALMO64_CLOCK_STEP=0"};
  const Lauf g = starten("txv_grenze", skript, {}, false, {}, umgebung, {"prlimit", "--fsize=12000"});
  EXPECT_EQ(g.code, 0) << protokoll_ende(g);
  EXPECT_TRUE(gezeigt(g, "Anzahl importierter Variablen:  150")) << protokoll_ende(g);
  // (The message line of the 640 pixels wide window ends after "der er".)
  EXPECT_TRUE(gezeigt_bei(g, "textvariablen 5 1 P:\\ALT", "Fehler beim Schreiben in die Datei (Dateigröße über der", true))
      << protokoll_ende(g);
  EXPECT_FALSE(gezeigt_bei(g, "textvariablen 5 1 P:\\ALT", "Anzahl exportierter Variablen", true));
  EXPECT_EQ(datei(ordner / "ALT.TXV"), alt);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());

  const Lauf l = starten("txv", skript, {}, false, {}, umgebung);
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "textvariablen 5 1 P:\\ALT", "Anzahl exportierter Variablen:  150")) << protokoll_ende(l);
  const std::string neu = datei(ordner / "ALT.TXV");
  EXPECT_EQ(std::count(neu.begin(), neu.end(), '\n'), 12 + 3 * 150);
  EXPECT_NE(neu.find("#start#\r\nvariable150 "), std::string::npos);
  EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
}

}  // namespace
