// Names and folders the running WinKALMO64 offers as a prompt's default,
// taken with Enter: the current folder "P:\MIT LEER\" beside a folder
// "P:\MIT", the project folder, the variant folder, the standard project
// folder of the presets, the DXF file (its default carries the extension),
// the metafile, the coordinate file, and the mesh catalogue of an
// installation in a folder with a blank. Each is taken whole: nothing of it
// runs as a command, no file of a cut name is made, the presets and the
// paths keep the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

namespace namensvorgaben {

using namespace winkalmo;
namespace fs = std::filesystem;

// Lines of a text file without their line ends.
std::vector<std::string> zeilen_von(const fs::path& p) {
  std::vector<std::string> z;
  std::ifstream in(p, std::ios::binary);
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    z.push_back(s);
  }
  return z;
}

// A run on drive P: = `ordner`; an empty line is Enter on the default,
// "antwort ..." answers the file dialog.
Lauf lauf(const std::string& name, const fs::path& ordner, const std::vector<std::string>& zeilen) {
  std::string skript;
  for (const std::string& z : zeilen) skript += (z.rfind("antwort ", 0) == 0 ? "" : "zeile ") + z + "\n";
  return starten(name, skript, {}, false, {},
                 {"WINKALMO64_DRIVE_P=" + ordner.string(), "WINKALMO64_CLOCK=2026-12-18 10:20:30",
                  "WINKALMO64_CLOCK_STEP=0"});
}

// Nothing of a default ran as a command or was refused.
void nichts_zerteilt(const Lauf& l) {
  EXPECT_EQ(l.code, 0) << protokoll_ende(l);
  for (const char* t : {"Kommando/Makro ist nicht eindeutig", "falsche Eingabe", "Textende-Zeichen fehlt",
                        "Pfad existiert nicht", "Dateiname ohne Extension", "Text zu lang"})
    for (const std::string& z : l.protokoll) EXPECT_EQ(z.find(t), std::string::npos) << z;
}

// Every file below `ordner`, by its path relative to it.
std::set<std::string> dateien(const fs::path& ordner) {
  std::set<std::string> s;
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (e.is_regular_file()) s.insert(fs::relative(e.path(), ordner).string());
  return s;
}

// The project and variant folders and the standard project folder taken
// with Enter: the project file chosen last opens in the same folder, the
// next project made lands there, the paths file and the presets keep the
// folder. A project folder longer than the answer line (287 characters,
// too long to be typed, chosen in the file dialog) is taken whole too.
TEST(NamensvorgabenImProgramm, FoldersOfferedAreTakenWhole) {
  const fs::path ordner = testhilfe::tmpdir("vorgaben_ordner");
  fs::create_directories(ordner / "MIT LEER");
  fs::create_directories(ordner / "MIT");
  const std::string a = std::string(150, 'A') + " X", b = std::string(130, 'B');
  fs::create_directories(ordner / a / b);
  const std::string lang = "P:\\" + a + "\\" + b + "\\";
  ASSERT_GT(lang.size(), 285u);
  const Lauf l = lauf("vorgaben_ordner", ordner,
                      {"datei 1 \"P:\\MIT LEER\\HAUS\"", "plneu 9 3 1 eg ]", "plsich", "projektpfad", "",
                       "datei 1 NEU", "1", "plneu 9 3 1 og ]", "plsich", "variantenpfad \"P:\\MIT LEER\\\"",
                       "variantenpfad", "", "voreinstellungen 9 \"P:\\MIT LEER\\\"", "voreinstellungen 9", "",
                       "plweg 2", "datei 3", "antwort " + (ordner / a / b / "LANG.P64").string(), "projektpfad",
                       "", "ende"});
  nichts_zerteilt(l);
  EXPECT_EQ(dateien(ordner / "MIT"), std::set<std::string>{});
  const auto d = dateien(ordner / "MIT LEER");
  EXPECT_TRUE(d.count("HAUS.P64")) << protokoll_ende(l);
  EXPECT_TRUE(d.count("NEU.P64")) << protokoll_ende(l);
  EXPECT_EQ(dateien(ordner / a), std::set<std::string>{(fs::path(b) / "LANG.P64").string()});
  const auto pfade = zeilen_von(l.ordner / "winkalmo64" / "pfade.ini");
  ASSERT_GE(pfade.size(), 3u);
  EXPECT_EQ(pfade[0], lang);
  EXPECT_EQ(pfade[1], "P:\\MIT LEER\\");
  EXPECT_EQ(pfade[2], lang + "LANG.P64");
  const auto vorein = zeilen_von(l.ordner / "winkalmo64" / "VOREIN_A.CAD");
  ASSERT_GE(vorein.size(), 7u);
  EXPECT_EQ(vorein[6], "P:\\MIT LEER\\");
}

// The DXF file made last (its default carries ".DXF"), the metafile of a
// plan named with a blank and the coordinate file taken with Enter: each
// file is written or read where it was named, and nowhere else.
TEST(NamensvorgabenImProgramm, FilesOfferedAreTakenWhole) {
  const fs::path ordner = testhilfe::tmpdir("vorgaben_dateien");
  fs::create_directories(ordner / "MIT LEER");
  fs::create_directories(ordner / "MIT");
  std::ofstream(ordner / "MIT LEER" / "PUNKTE.DAT") << "100 200\n110 200\n";
  const Lauf l = lauf("vorgaben_dateien", ordner,
                      {"datei 1 \"P:\\MIT LEER\\HAUS\"", "plneu 9 3 1 \"E G\" ]",
                       "dxfaus 1 1 \"P:\\MIT LEER\\PLAN\"", "dxfaus 1 1", "",
                       "importkoordinaten 1 1 \"P:\\MIT LEER\\PUNKTE.DAT\" 0 0", "importkoordinaten 1 1", "",
                       "50 50", "plotten 3 1 1 1", "", "elemdeb 1", "abbruch 2"});
  nichts_zerteilt(l);
  int dxf = 0;
  for (const std::string& z : l.protokoll) dxf += z.find("DXF-Datei erfolgreich erstellt") != std::string::npos;
  EXPECT_EQ(dxf, 2) << protokoll_ende(l);
  EXPECT_EQ(dateien(ordner / "MIT"), std::set<std::string>{});
  std::set<std::string> oben;
  for (const auto& e : fs::directory_iterator(ordner))
    if (e.is_regular_file()) oben.insert(e.path().filename().string());
  EXPECT_EQ(oben, std::set<std::string>{});
  const auto d = dateien(ordner / "MIT LEER");
  EXPECT_TRUE(d.count("PLAN.DXF")) << protokoll_ende(l);
  int emf = 0;
  for (const std::string& n : d) emf += fs::path(n).extension() == ".EMF";
  EXPECT_EQ(emf, 1) << protokoll_ende(l);
  // Two marks of each import (the second at 50, 50).
  const std::string elem = datei(l.ordner / "winkalmo64" / "temp" / "ELEM.DEB");
  EXPECT_EQ(elementreihen(elem, 10).size(), 4u) << elem;
}

// A project file chosen in the file dialog (here its script stand-in,
// which answers as the dialog does: with the path the system names) is
// named by the user's drive path, in the panel and in the recent files,
// where a project opened before under that name is listed once.
TEST(NamensvorgabenImProgramm, TheFileDialogsChoiceIsNamedAsTheDrivePath) {
  const fs::path ordner = testhilfe::tmpdir("vorgaben_dialog");
  std::string skript = "zeile datei 1 \"P:\\MIT LEER\"\nzeile datei 3\nantwort " + (ordner / "MIT LEER.P64").string() +
                       "\nzeile datei 3\nantwort " + (ordner / "mit leer.p64").string() + "\nzeile ende\n";
  const Lauf l = starten("vorgaben_dialog", skript, {}, false, {}, {"WINKALMO64_DRIVE_P=" + ordner.string()});
  nichts_zerteilt(l);
  const auto w = panelwerte(l, "Projektdatei:");
  ASSERT_FALSE(w.empty()) << protokoll_ende(l);
  EXPECT_EQ(w.back(), "P:\\MIT LEER.P64");
  for (const std::string& v : w) EXPECT_EQ(v.find('/'), std::string::npos) << v;
  EXPECT_EQ(zeilen_von(l.ordner / "winkalmo64" / "recent_files.ini"), std::vector<std::string>{"P:\\MIT LEER"});
  EXPECT_EQ(dateien(ordner), std::set<std::string>{"MIT LEER.P64"});
}

// The mesh catalogue of an installation in a folder with a blank: offered
// by its full path and extension, taken with Enter, kept as it was.
TEST(NamensvorgabenImProgramm, TheMeshCatalogueOfAnInstallationWithABlankIsTakenAsOffered) {
  const fs::path ordner = testhilfe::tmpdir("vorgaben_matten");
  const Lauf l = lauf("mit leer", ordner, {"voreinstellungen 12 1", "", "abbruch 2"});
  nichts_zerteilt(l);
  EXPECT_NE(l.ordner.string().find(' '), std::string::npos) << l.ordner;
  for (const std::string& z : l.protokoll) EXPECT_EQ(z.find("Datei existiert nicht"), std::string::npos) << z;
  const auto vorein = zeilen_von(l.ordner / "winkalmo64" / "VOREIN_A.CAD");
  ASSERT_GE(vorein.size(), 22u);
  EXPECT_EQ(vorein[21], "matten.mt");
}

}  // namespace namensvorgaben
