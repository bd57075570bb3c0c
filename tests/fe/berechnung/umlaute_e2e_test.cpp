// Umlauts in every name an FE calculation meets, as German offices name
// their projects and folders, in the running WinKALMO64 and the WinSULM it
// starts: drive P: is a folder "prüf", the project P:\BÜRO with the plan
// GRÖSSE, and P:\BÜRO\HAUS in the folder BÜRO; the user's settings and data
// folders and the installation lie in a folder "…Büroräume…", the scratch
// folders (TMPDIR) in "Übung", WinSULM in "Lösung" (so it takes its tape
// file from the user's FE folder). The README's slab typed line by line,
// with a single load beside its area load, is calculated and designed, and
// its deflection opened from the results:
// every file has the name the user gave, and no name anywhere was
// converted twice ("BÃœRO").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fe/winsulm_testlauf.h"
#include "tests/shell/winkalmo_lauf.h"

#ifdef WINSULM_EXE

namespace {

namespace fs = std::filesystem;

// The names below each folder that a second conversion made: "Ã" and "Â"
// are what the UTF-8 bytes of an umlaut read as 8-bit text give.
std::vector<std::string> doppelt_gewandelt(const fs::path& ordner) {
  std::vector<std::string> w;
  std::error_code f;
  for (auto it = fs::recursive_directory_iterator(ordner, f); !f && it != fs::recursive_directory_iterator();
       it.increment(f)) {
    const std::string n = it->path().filename().string();
    if (n.find("\xC3\x83") != std::string::npos || n.find("\xC3\x82") != std::string::npos)
      w.push_back(it->path().string());
  }
  return w;
}

// The texts shown that begin with `anfang`.
int gezeigt_ab(const winkalmo::Lauf& l, const std::string& anfang) {
  int n = 0;
  for (const auto& z : l.protokoll) {
    const std::size_t d = z.find(": ");
    n += z.rfind("TEXT ", 0) == 0 && d != std::string::npos && z.compare(d + 2, anfang.size(), anfang) == 0;
  }
  return n;
}

TEST(UmlauteImProgramm, BerechnungUndBemessungMitUmlautenUeberall) {
  const fs::path wurzel = testhilfe::tmpdir("fe_umlaute");
  const fs::path laufwerk = wurzel / "prüf", uebung = wurzel / "Übung", loesung = wurzel / "Lösung";
  for (const fs::path& o : {laufwerk / "BÜRO", uebung, loesung}) fs::create_directories(o);
  // WinSULM in a folder of its own (a hard link, else a copy).
  std::error_code f;
  fs::create_hard_link(WINSULM_EXE, loesung / "WinSULM", f);
  if (f) fs::copy_file(WINSULM_EXE, loesung / "WinSULM", f);
  ASSERT_TRUE(fs::exists(loesung / "WinSULM"));

  const struct {
    const char* projekt;  // as typed
    const char* plan;
    const char* basis;  // the files' name below the drive's folder
  } faelle[] = {{"P:\\BÜRO", "GRÖSSE", "BÜRO%GRÖSSE"}, {"P:\\BÜRO\\HAUS", "EG", "BÜRO/HAUS%EG"}};
  int k = 0;
  for (const auto& c : faelle) {
    SCOPED_TRACE(c.projekt);
    const std::string ergebnis = std::string(c.projekt) + "%" + c.plan;
    const std::string skript = std::string("zeile datei 1 ") + c.projekt + "\nzeile plneu 9 3 1 " + c.plan +
                               " ]\n"
                               "zeile fe_was_rechnen 1\n"
                               "zeile netz_addieren_platte 3 4 0 0 4 0 4 3 0 3 ]\n"
                               "zeile fel_addieren_platte 2 2 1 1 0 0 4 0 4 0 4 3 4 3 0 3 0 3 0 0 ]\n"
                               "zeile last_addieren_platte 3 1 5 0 0 4 0 4 3 0 3 ]\ntaste ESC\n"
                               // a single load: the evaluation keeps it on its tape in TMPDIR
                               "zeile last_addieren_platte 1 1 1 10 2 1 ]\n"
                               "zeile fe_berechnung\nantwort 502 ok\nantwort 510 ok\nantwort 508 ok\n"
                               "zeile AUSW_OEFFNEN 1 " +
                               ergebnis + "\nzeile AW_VERFORMUNG_DARST 1\nzeile AWDISP 4 7\nzeile abbruch 2\n";
    const winkalmo::Lauf l =
        winkalmo::starten("fe_umlaute_Büroräume_" + std::to_string(++k), skript, {}, false, {},
                          {"WINKALMO64_DRIVE_P=" + laufwerk.string(), "WINKALMO64_CLOCK=2026-12-14 10:20:30",
                           "WINKALMO64_CLOCK_STEP=0", "WinSULM=" + loesung.string() + "/", "TMPDIR=" + uebung.string()});
    ASSERT_EQ(l.code, 0) << winkalmo::protokoll_ende(l);
    EXPECT_EQ(gezeigt_ab(l, "WinSULM Eingabedatei erfolgreich erstellt"), 1) << winkalmo::protokoll_ende(l, 40);
    EXPECT_EQ(gezeigt_ab(l, "Die Berechnung durch WinSULM wurde erfolgreich"), 1) << winkalmo::protokoll_ende(l, 40);
    EXPECT_TRUE(winkalmo::enthaelt(l, "DIALOG 508 auf: FE-INFO")) << winkalmo::protokoll_ende(l, 40);
    EXPECT_FALSE(winkalmo::enthaelt(l, "FEHLER: Fehler bei der Bemessung!")) << winkalmo::protokoll_ende(l, 40);
    // The results opened: the deflection shown.
    EXPECT_EQ(gezeigt_ab(l, "GZG, betragsmäßig größte Verformung (m): "), 1) << winkalmo::protokoll_ende(l, 40);
    // Every file of the calculation and the design under the name given.
    for (const char* e : {"slm", "slmz", "str", "sul", "lag", "mom", "ver", "inf", "log", "lvg", "lfu"})
      EXPECT_TRUE(fs::is_regular_file(laufwerk / (std::string(c.basis) + "." + e))) << e;
    // WinSULM took its tape file from the user's FE folder, its work files
    // in the user's temp folder.
    const std::string log = sulmlauf::lesen(laufwerk / (std::string(c.basis) + ".log"));
    EXPECT_NE(log.find("aus benutzerverzeichnis: "), std::string::npos) << log;
    EXPECT_TRUE(fs::is_regular_file(l.ordner / "winkalmo64" / "fem" / "sulmtap.def"));
    // Nothing anywhere under a name converted twice.
    for (const fs::path& o : {laufwerk, uebung, loesung, l.ordner}) EXPECT_EQ(doppelt_gewandelt(o), std::vector<std::string>{});
  }
  EXPECT_TRUE(fs::is_regular_file(laufwerk / "BÜRO.P64"));
  EXPECT_TRUE(fs::is_regular_file(laufwerk / "BÜRO" / "HAUS.P64"));
}

}  // namespace

#endif
