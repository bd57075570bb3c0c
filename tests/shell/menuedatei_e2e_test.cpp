// Reading a screen-menu file (system command 10, "menlesen") typed into the
// running WinKALMO64: a missing file is named, damaged ones are refused with
// their line and leave the menus as they were, a sound one is read and
// shown by name. The user's own menu and macro files are checked alike at
// the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
  // A comment of 10 000 characters and an entry of 300 entries' text cost
  // nothing; the tab in the entry's label behind them refuses the file.
  std::string lang;
  for (int i = 0; i < 300; ++i) lang += kbase::pad("Linie" + std::to_string(i), 16);
  std::ofstream(ordner / "LANG.CAD", std::ios::binary)
      << kbase::pad("EIGENES", 25) << "\r\n%" << std::string(9999, 'k') << "\r\n"
      << lang << "\r\nLinie\tLINIE\r\n";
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
  EXPECT_TRUE(gezeigt(l, "Menüdatei nicht gelesen, Fehler in Zeile 4, Spalte 6 (Tabulator): P:\\LANG.CAD"));
  EXPECT_TRUE(gezeigt(l, "Menüdatei nicht gelesen, Fehler in Zeile 1, Spalte 8 (Steuerzeichen): P:\\BINAER.CAD"));
  // Neither damaged file gave a menu: the name is not found until the sound
  // file is read.
  EXPECT_TRUE(gezeigt_bei(l, "MENAUS EIGENES", "Menü wurde nicht gefunden"));
  int eigenes = 0;
  for (const auto& z : l.protokoll) eigenes += z.size() > 9 && z.substr(z.size() - 9) == ": EIGENES" ? 1 : 0;
  EXPECT_EQ(eigenes, 1) << protokoll_ende(l, 200);
}

// At the start the user's own MENUEUSR.CAD and MAKROUSR.CAD (in the user's
// data folder) are checked as files chosen by name: a damaged one is
// refused whole, its line said in the status line and the error file; the
// installation's menus and macros are there.
TEST(MenuedateiImProgramm, TheUsersDamagedMenuAndMacroFilesAreRefusedAtTheStart) {
  std::string zufall;
  std::uint32_t r = 4711;
  for (int i = 0; i < 2000; ++i) {
    r = r * 1103515245u + 12345u;
    zufall += char(r >> 24);
  }
  std::string skript = "groesse 1280 1024\n";
  for (const char* z : {"MENAUS EIGENES", "SYSTEMMENUE", "ZZMAKRO", "abbruch 2"})
    skript += "zeile " + std::string(z) + "\n";
  const Lauf l = starten("menuedatei_start", skript, {}, false, [&](const fs::path& inst) {
    const fs::path eigen = inst.parent_path() / "winkalmo64" / "deu";
    fs::create_directories(eigen);
    std::ofstream(eigen / "MENUEUSR.CAD", std::ios::binary)
        << kbase::pad("EIGENES", 25) << "\r\n" << kbase::pad("Linie", 25) << "LINIE\r\n" << zufall;
    std::ofstream(eigen / "MAKROUSR.CAD", std::ios::binary)
        << "ZZMAKRO\r\n" << std::string("TEXT \"KN\0L\"", 11) << "\r\nText\r\n";
  });
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const auto gesagt = [&](const std::string& anfang, const char* datei) {
    for (const auto& z : l.protokoll)
      if (z.rfind("STATUS: " + anfang, 0) == 0 && z.ends_with(datei)) return true;
    return false;
  };
  EXPECT_TRUE(gesagt("Menüdatei nicht gelesen, Fehler in Zeile 3, Spalte ", "MENUEUSR.CAD"))
      << protokoll_ende(l, 200);
  EXPECT_TRUE(gesagt("Makrodatei nicht gelesen, Fehler in Zeile 2, Spalte 9 (Steuerzeichen): ", "MAKROUSR.CAD"))
      << protokoll_ende(l, 200);
  const std::string fehler = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
  EXPECT_NE(fehler.find(kbase::L1("Menüdatei nicht gelesen, Fehler in Zeile 3, Spalte ")), std::string::npos)
      << fehler;
  EXPECT_NE(fehler.find("Makrodatei nicht gelesen, Fehler in Zeile 2, Spalte 9 (Steuerzeichen): "), std::string::npos)
      << fehler;
  // Nothing of either file was taken: no menu of the random bytes to check.
  EXPECT_EQ(fehler.find("Kommando/Makro fehlt"), std::string::npos) << fehler;
  EXPECT_TRUE(gezeigt_bei(l, "MENAUS EIGENES", "Menü wurde nicht gefunden")) << protokoll_ende(l, 200);
  EXPECT_TRUE(gezeigt_bei(l, "ZZMAKRO", "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"))
      << protokoll_ende(l, 200);
  // The installation's macro shows the installation's menu.
  bool system = false;
  for (const auto& z : l.protokoll) system = system || z.ends_with(": SYSTEMMENUE");
  EXPECT_TRUE(system) << protokoll_ende(l, 200);
}

// The user's own MENUEUSR.CAD and MAKROUSR.CAD with comments of 10 000
// characters are taken at the start, whatever their line ends; a lone CR
// in a comment of a file whose lines end in LF ends its line, as in every
// file the program reads, and the status line says where: in the menu
// what follows it is an entry, in the macros it shifts the groups behind
// it (here only a group cut short, which is dropped).
TEST(MenuedateiImProgramm, TheUsersFilesWithLongCommentsAndALoneCrAreTakenAndTheCrIsSaid) {
  const std::string kommentar = "%" + std::string(9999, 'k');
  for (const char* ende : {"\r\n", "\n"}) {
    const bool lf = ende == std::string("\n");
    SCOPED_TRACE(lf ? "LF" : "CR LF");
    std::string skript = "groesse 1280 1024\n";
    for (const char* z : {"ZZMAKRO", "abbruch 2"}) skript += "zeile " + std::string(z) + "\n";
    fs::path eigen;
    const std::string name = lf ? "menuedatei_cr_lf" : "menuedatei_cr_crlf";
    const Lauf l = starten(name, skript, {}, false, [&](const fs::path& inst) {
      eigen = inst.parent_path() / "winkalmo64" / "deu";
      fs::create_directories(eigen);
      std::ofstream(eigen / "MENUEUSR.CAD", std::ios::binary)
          << kbase::pad("EIGENES", 25) << ende << kommentar << ende << kbase::pad("Linie", 25)
          << kbase::pad("LINIE", 20) << "eine Linie" << std::string(5000, ' ') << "mehr" << ende
          << "% Kommentar" << (lf ? "\r" : "\r\n") << kbase::pad("Rest des Kommentars", 25) << ende
          << kbase::pad("Zweite", 25) << "LINIE" << ende;
      std::ofstream(eigen / "MAKROUSR.CAD", std::ios::binary)
          << kommentar << ende << std::string(10000, 't') << ende << ende << "ZZMAKRO" << ende
          << "MENAUS \"EIGENES\"" << ende << "eigenes Menü" << ende << "% Kommentar" << (lf ? "\r" : "\r\n")
          << "Rest" << ende << "t" << ende << "s" << ende;
    });
    ASSERT_EQ(l.code, 0) << protokoll_ende(l);
    const std::string fehler = datei(l.ordner / "winkalmo64" / "temp" / "WinKALMO.err");
    EXPECT_EQ(fehler.find("nicht gelesen"), std::string::npos) << fehler;
    // The user's macro shows the user's menu, with its entries.
    bool menue = false;
    for (const auto& z : l.protokoll) menue = menue || z.ends_with(": EIGENES");
    EXPECT_TRUE(menue) << protokoll_ende(l, 200);
    for (const char* eintrag : {"Linie", "Rest des Kommentars", "Zweite"})
      EXPECT_TRUE(std::any_of(l.protokoll.begin(), l.protokoll.end(),
                              [&](const std::string& z) { return z.ends_with(std::string(": ") + eintrag); }))
          << eintrag << protokoll_ende(l, 200);
    const auto gesagt = [&](const std::string& text) {
      return std::count(l.protokoll.begin(), l.protokoll.end(), "STATUS: " + text);
    };
    const std::string cr = "Einzelnes CR als Zeilenende gelesen in Zeile ";
    const std::string menuedatei = (eigen / "MENUEUSR.CAD").string(), makrodatei = (eigen / "MAKROUSR.CAD").string();
    EXPECT_EQ(gesagt(cr + "4 der Datei " + menuedatei), lf ? 1 : 0) << protokoll_ende(l, 200);
    EXPECT_EQ(gesagt(cr + "7 der Datei " + makrodatei), lf ? 1 : 0) << protokoll_ende(l, 200);
    EXPECT_EQ(fehler.find(cr + "4 der Datei " + menuedatei) != std::string::npos, lf) << fehler;
    EXPECT_EQ(fehler.find(cr + "7 der Datei " + makrodatei) != std::string::npos, lf) << fehler;
  }
}

}  // namespace
