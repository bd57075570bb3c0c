// Reading a screen-menu file (system command 10, "menlesen") typed into the
// running WinKALMO64: a missing file is named, damaged ones are refused with
// their line and leave the menus as they were, a sound one is read and
// shown by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/fixtext.h"
#include "tests/shell/winkalmo_lauf.h"

using namespace winkalmo;
namespace fs = std::filesystem;

namespace {

TEST(MenuedateiImProgramm, MissingAndDamagedFilesAreSaidAndTheMenusStay) {
  const fs::path ordner = testhilfe::tmpdir("menuedatei_e2e");
  std::string lang;
  for (int i = 0; i < 300; ++i) lang += kbase::pad("Linie" + std::to_string(i), 16);
  std::ofstream(ordner / "LANG.CAD", std::ios::binary) << kbase::pad("EIGENES", 25) << "\r\n" << lang << "\r\n";
  std::ofstream(ordner / "BINAER.CAD", std::ios::binary) << std::string("EIGENES\0\x01\x02\xff", 11) << "\r\n";
  std::ofstream(ordner / "GUT.CAD", std::ios::binary)
      << kbase::pad("EIGENES", 25) << "\r\n"
      << kbase::pad("Linie", 25) << kbase::pad("LINIE", 20) << "eine Linie\r\n";
  // A window wide enough for the messages with their names.
  std::string skript = "groesse 1280 1024\n";
  for (const char* z : {"datei 1 P:\\BAU", "MENLESEN P:\\FEHLT", "MENLESEN P:\\LANG", "MENLESEN P:\\BINAER",
                        "MENAUS EIGENES", "MENLESEN P:\\GUT", "MENAUS EIGENES", "abbruch 2"})
    skript += "zeile " + std::string(z) + "\n";
  const Lauf l = starten("menuedatei", skript, {}, false, {},
                         {"WINKALMO64_DRIVE_P=" + ordner.string()});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "Datei existiert nicht: P:\\FEHLT.CAD")) << protokoll_ende(l, 200);
  EXPECT_TRUE(gezeigt(l, "Menüdatei nicht gelesen, Fehler in Zeile 2 (mehr als 104 Zeichen): P:\\LANG.CAD"));
  EXPECT_TRUE(gezeigt(l, "Menüdatei nicht gelesen, Fehler in Zeile 1 (Steuerzeichen): P:\\BINAER.CAD"));
  // Neither damaged file gave a menu: the name is not found until the sound
  // file is read.
  EXPECT_TRUE(gezeigt_bei(l, "MENAUS EIGENES", "Menü wurde nicht gefunden"));
  int eigenes = 0;
  for (const auto& z : l.protokoll) eigenes += z.size() > 9 && z.substr(z.size() - 9) == ": EIGENES" ? 1 : 0;
  EXPECT_EQ(eigenes, 1) << protokoll_ende(l, 200);
}

}  // namespace
