// ".." at a drive's root in the running WinKALMO64: the parent of a drive's
// root is the root, as on the system these names come from. A project
// named P:\..\AUSSEN typed, given as the program's argument, chosen from
// the recent files or answered in the file dialog, and a DXF output to
// P:\..\X, are made in the drive's folder and nowhere above it; the program
// then names the project as it lies (P:\AUSSEN), in the recent files too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/winkalmo_lauf.h"

namespace {

using namespace winkalmo;
namespace fs = std::filesystem;

std::vector<std::string> liste_lesen(const fs::path& ini) {
  std::vector<std::string> l;
  std::ifstream in(ini, std::ios::binary);
  for (std::string z; std::getline(in, z);)
    if (!z.empty() && z != " ") l.push_back(z);
  return l;
}

TEST(LaufwerkswurzelImProgramm, PunktPunktAmLaufwerkBleibtImLaufwerk) {
  const fs::path wurzel = testhilfe::tmpdir("laufwerkswurzel");
  const fs::path laufwerk = wurzel / "p";
  fs::create_directories(laufwerk);
  const std::string projekt = "zeile plneu 9 3 1 eg ]\nzeile kante 1 0 0 5 0\nzeile plsich\n";
  const struct {
    const char* weg;
    std::string skript;
    std::vector<std::string> argumente;
    const char* liste;  // the recent files before the run
    const char* name;   // the project as the program names it
  } faelle[] = {
      {"getippt", "zeile datei 1 \"P:\\..\\AUSSEN\"\n" + projekt + "zeile dxfaus 1 1 P:\\..\\X\n", {}, "", "P:\\AUSSEN"},
      {"Argument", projekt, {"P:\\..\\..\\AUSSEN2"}, "", "P:\\AUSSEN2"},
      {"letzte Dateien", "menue 40050\n" + projekt, {}, "P:\\..\\AUSSEN3\n", "P:\\AUSSEN3"},
      {"Dialog", "zeile datei 3\nantwort P:\\..\\AUSSEN4.P64\n" + projekt, {}, "", "P:\\AUSSEN4"},
  };
  int k = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.weg);
    const std::string liste = f.liste;
    const Lauf l = starten(
        "laufwerkswurzel" + std::to_string(++k), f.skript + "zeile ende\n", f.argumente, false,
        [&](const fs::path& inst) {
          fs::create_directories(inst.parent_path() / "winkalmo64");
          std::ofstream(inst.parent_path() / "winkalmo64" / "recent_files.ini", std::ios::binary) << liste;
        },
        {"WINKALMO64_DRIVE_P=" + laufwerk.string(), "WINKALMO64_CLOCK=2026-12-18 10:20:30",
         "WINKALMO64_CLOCK_STEP=0"});
    EXPECT_EQ(l.code, 0) << protokoll_ende(l);
    const std::string datei = std::string(f.name).substr(3) + ".P64";
    EXPECT_TRUE(fs::is_regular_file(laufwerk / datei)) << protokoll_ende(l);
    // The project is named as it lies: in the recent files (the entry that
    // named it with ".." is that entry), and on every line the run showed.
    EXPECT_EQ(liste_lesen(l.ordner / "winkalmo64" / "recent_files.ini"), std::vector<std::string>{f.name});
    for (const auto& z : l.protokoll) {
      if (z.rfind("EINGABE: ", 0) != 0 && z.rfind("SKRIPT: ", 0) != 0) {
        EXPECT_EQ(z.find("P:\\.."), std::string::npos) << z;
      }
    }
  }
  EXPECT_TRUE(fs::is_regular_file(laufwerk / "X.DXF"));
  EXPECT_TRUE(fs::is_regular_file(laufwerk / "AUSSEN.S64"));
  // Nothing above the drive's folder: the folder around it holds the drive
  // alone.
  std::vector<std::string> oben;
  for (const auto& e : fs::directory_iterator(wurzel)) oben.push_back(e.path().filename().string());
  EXPECT_EQ(oben, std::vector<std::string>{"p"});
}

}  // namespace
