// The installation's own command-system files read cleanly: every menu
// item, button and screen-menu entry names a command or macro, "MENU" is an
// exact macro, and the icons exist.
#include <cstring>
#include <set>
#include <utility>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/system/dialog_haken.h"
#include "platform/dienste.h"
#include "platform/menue.h"
#include "platform/sprache.h"
#include "shell/befehlssystem.h"
#include "shell/bildschirmmenue.h"
#include "dialogue/kommandozeile.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "shell/menueleiste.h"
#include "shell/sprachgrammatik.h"
#include "shell/voreinstellungen.h"
#include "tests/prozess_testhilfe.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

class InstallationDateien : public AusgelieferteInstallation {};

TEST_F(InstallationDateien, CommandSystemFilesReadWithoutComplaint) {
  ASSERT_NO_FATAL_FAILURE(befehlsdateien_lesen());
  ASSERT_EQ(SPRACHGRAMMATIK_SCHREIBEN(), 0);
  EXPECT_EQ(fehler(), std::vector<std::string>{}) << "every entry names a command or macro";
  // The names the program itself types.
  for (const char* n : {"DATEI", "ENDE", "ABBRUCH", "ZURUECK", "LOESCHEN", "ATTRIBUT", "MENAUS"}) {
    bool da = false;
    for (int i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) da |= kbase::trim_right(KOMMANDOTABELLE.name_von(i)) == n;
    EXPECT_TRUE(da) << n;
  }
  int menu = 0;
  for (int i = 1; i <= MAKROTABELLE.anzahl; ++i)
    if (kbase::trim_right(MAKROTABELLE.name_von(i)) == "MENU") menu = i;
  ASSERT_GT(menu, 0);
  // MENU names a screen menu that exists.
  const std::string text(kbase::trim_right(MAKROTABELLE.text_von(menu)));
  EXPECT_EQ(text, "MENAUS \"" + std::string(kbase::trim_right(MENUETABELLE.name_von(1))) + "\"");
  for (const TOOLBARTABELLE_t* T : {&TOOLBAR_HOR, &TOOLBAR_VER})
    for (int t = 1; t <= T->anzahl; ++t)
      for (int k = 1; k <= T->knoepfe[t]; ++k) {
        const std::string icon(kbase::trim_right({T->icon[t][k], kToolbartext}));
        if (!icon.empty()) { EXPECT_TRUE(fs::exists(inst / "icons" / icon)) << icon; }
      }
}

// The lookup takes the first name that begins with what was typed: every
// shipped name typed in full finds its own command, and no command begins
// with the name of a shipped macro or screen menu, which the lookup tries
// only after the commands.
TEST_F(InstallationDateien, EveryShippedNameTypedInFullFindsItsOwnCommand) {
  ASSERT_EQ(KOMMANDO_LES(), 0);
  ASSERT_EQ(MAKRO_LES(), 0);
  ASSERT_EQ(MENUE_LES(), 0);
  auto& z = KOMMANDOZEILE;
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const std::string name(kbase::trim_right(KOMMANDOTABELLE.name_von(i)));
    z.setzen(name);
    std::int64_t g = -1, n = -1;
    EXPECT_EQ(KOMMANDO_SUCHEN(g, n), 0) << name;
    EXPECT_EQ(g, KOMMANDOTABELLE.gruppe[i]) << name;
    EXPECT_EQ(n, KOMMANDOTABELLE.nummer[i]) << name;
    EXPECT_GT(z.lesepos, z.laenge) << name;
  }
  std::vector<std::string> vorrang;
  for (std::int64_t m = 1; m <= MAKROTABELLE.anzahl; ++m)
    vorrang.emplace_back(kbase::trim_right(MAKROTABELLE.name_von(m)));
  for (std::int64_t m = 1; m <= MENUETABELLE.anzahl; ++m)
    vorrang.emplace_back(kbase::trim_right(MENUETABELLE.name_von(m)));
  for (std::int64_t i = 1; i <= KOMMANDOTABELLE.anzahl; ++i) {
    const std::string name(kbase::trim_right(KOMMANDOTABELLE.name_von(i)));
    for (const std::string& v : vorrang)
      if (!v.empty() && v[0] != '%') {
        EXPECT_NE(name.rfind(v, 0), 0u) << name << " hides " << v;
      }
  }
  z.setzen("");
}

// The command-system files are written by scripts/befehlsdateien.py: the
// script run again on a copy of the installation changes no file, so that
// nothing edited into them by hand is lost the next time it runs.
TEST_F(InstallationDateien, TheGeneratorWritesTheShippedFilesUnchanged) {
  auto umgebung = testprozess::eigene_umgebung();
  umgebung.push_back("KALMO_INSTALLATION=" + inst.string());
  const fs::path skript = fs::path(KALMO_TEST_DATA) / ".." / "scripts" / "befehlsdateien.py";
  ASSERT_EQ(testprozess::ausfuehren({"/usr/bin/python3", skript.string()}, umgebung), 0);
  const fs::path quelle = fs::path(KALMO_TEST_DATA) / ".." / "installation";
  std::string anders;
  for (const auto& e : fs::recursive_directory_iterator(inst)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), inst);
    if (!fs::exists(quelle / rel)) continue;  // written by the tests' start-up, not shipped
    if (inhalt(e.path()) != inhalt(quelle / rel)) anders += " " + rel.string();
  }
  EXPECT_EQ(anders, "") << "generated files that differ from the script's output";
}

TEST_F(InstallationDateien, PresetsFileHoldsTheStartValues) {
  VOREIN_A_LESEN();
  EXPECT_EQ(CSYSI4.sicherungszeit, 5);
  EXPECT_EQ(CSYSI4.auswahl_font, 1003);
  EXPECT_DOUBLE_EQ(VOREIN_A.pickweite, 0.003);
  // the shipped bitmaps are offered
  const std::string bitmaps(CSYSCH.bitmappfad, std::size_t(CSYSCH.bitmappfad_laenge));
  EXPECT_EQ(bitmaps, inst.string() + "/bitmap\\");
  EXPECT_TRUE(fs::exists(kbase::native_path(bitmaps + "ZIEGEL.BMP")));
  // Written back unchanged (its lines ended in LF), the bitmap folder as
  // relative as it was.
  ASSERT_EQ(VOREIN_A_SCHREIBEN(), 0);
  std::string ohne_cr;
  for (char c : inhalt(inst / "VOREIN_A.CAD"))
    if (c != '\r') ohne_cr += c;
  EXPECT_EQ(inhalt(config / "winkalmo64" / "VOREIN_A.CAD"), ohne_cr);
  kshell::voreinstellungen_start();
}

}  // namespace

namespace {

using namespace befehltest;

TEST_F(InstallationDateien, StartUpFilesInOrderAndEachMissingFileStopsWithItsStatus) {
  int status = 0;
  kshell::befehlssystem_dateien_lesen(status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(daten / "winkalmo64" / "deu" / "kommando.xml"));
  ASSERT_NE(kshell::KERN_MENUE.menue_anzahl, nullptr);
  EXPECT_EQ(kshell::KERN_MENUE.menue_anzahl(), int(MENUELEISTE.anzahl));
  ASSERT_NE(kshell::KERN_SPRACHE.anzahl, nullptr);
  EXPECT_EQ(kshell::KERN_SPRACHE.anzahl(), int(KOMMANDOTABELLE.anzahl + MAKROTABELLE.anzahl));
  kshell::KERN_MENUE = {};
  kshell::KERN_SPRACHE = {};

  struct Fall {
    const char* datei;
    int status;
    const char* meldung;
  };
  const Fall faelle[] = {{"KOMMANDO.CAD", 6, "Datei KOMMANDO.CAD fehlt"},
                         {"MAKRO.CAD", 7, "Datei MAKRO.CAD fehlt"},
                         {"MENUE.CAD", 8, "Datei MENUE.CAD fehlt"},
                         {"menue-sys.cad", 1, "Datei MENUE-SYS.CAD fehlt"},
                         {"toolbar-hor.cad", 1, "Datei toolbar-hor.cad fehlt"},
                         {"toolbar-ver.cad", 1, "Datei toolbar-ver.cad fehlt"}};
  static std::string meldung;
  kdialog::HAKEN.out24i = [](std::int64_t, std::string_view t) { meldung = std::string(t); };
  const std::string standard = kshell::standard_installordner;
  kshell::standard_installordner = (wurzel / "nirgends").string() + "/";
  for (const Fall& f : faelle) {
    fs::rename(deu / f.datei, wurzel / f.datei);
    FEHLERDATEI_START();
    meldung.clear();
    status = 0;
    kshell::befehlssystem_dateien_lesen(status);
    EXPECT_EQ(status, f.status) << f.datei;
    EXPECT_EQ(meldung, f.meldung);
    EXPECT_TRUE(fehler_enthaelt(f.meldung)) << f.datei;
    EXPECT_EQ(kshell::KERN_MENUE.menue_anzahl, nullptr);  // nothing else started
    fs::rename(wurzel / f.datei, deu / f.datei);
  }
  kshell::standard_installordner = standard;
  kdialog::HAKEN.out24i = nullptr;
}

}  // namespace
