// A playback file as the user's editor wrote it: UTF-8 or Latin-1 give the
// same command lines, a record is read to its 10000 characters and the rest
// of it passed over, a character the lines cannot hold is said after the
// playback; a folder or a FIFO is not played back (and not waited on).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"
#include "core/system/system_blocks.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "shell/befehlsgruppen.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "shell/kommandoschleife.h"
#include "tests/platform/testhilfe.h"
#include "tests/testordner.h"

namespace {

std::deque<std::string> abspiel_zeilen;   // the lines typed on the screen
std::deque<std::string> abspiel_dateien;  // the names the file chooser gives
std::vector<std::string> gemerkt;         // what the command "merke" found

// A command that takes the rest of its line.
int merke() {
  auto& z = KOMMANDOZEILE;
  const std::int64_t von = std::min(z.lesepos, z.laenge + 1);
  gemerkt.emplace_back(z.text + von - 1, std::size_t(z.laenge - von + 1));
  z.lesepos = z.laenge + 1;
  return 0;
}

void eintragen(std::int64_t i, const char* name, std::int64_t g, std::int64_t n) {
  kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, name);
  KOMMANDOTABELLE.gruppe[i] = g;
  KOMMANDOTABELLE.nummer[i] = n;
}

TEST(Abspielen, DateiWieDerEditorSieSchrieb) {
  const Befehl vorher = BEFEHLSGRUPPEN.befehl[20][4];
  ASSERT_TRUE(kshell::befehl_eintragen(20, 4, &merke));
  std::memset(KOMMANDOTABELLE.name, ' ', sizeof KOMMANDOTABELLE.name);
  eintragen(1, "ENDE", 1, 4);
  eintragen(2, "ABLAUF", 1, 8);
  eintragen(3, "MERKE", 20, 4);
  KOMMANDOTABELLE.anzahl = 3;
  MAKROTABELLE.anzahl = 0;
  MENUETABELLE.leeren();
  const kshell::SchleifenDienste dienste = kshell::SCHLEIFE;
  auto* plan_vorher = kdb::svc.plan_offen;
  kdb::svc.plan_offen = +[] { return false; };
  kshell::SCHLEIFE.tablett_zeile = [] {
    KOMMANDOZEILE.setzen(abspiel_zeilen.empty() ? "ende" : abspiel_zeilen.front());
    if (!abspiel_zeilen.empty()) abspiel_zeilen.pop_front();
    return 0;
  };
  kshell::SCHLEIFE.plsich_ende = [] { return 0; };
  kshell::SCHLEIFE.qdatei = [](std::int64_t, std::string& name) {
    if (abspiel_dateien.empty()) return 1;
    name = abspiel_dateien.front();
    abspiel_dateien.pop_front();
    return 0;
  };
  const auto dir = testhilfe::tmpdir("abspielen");
  std::filesystem::create_directory(dir / "ORDNER.BEF");
  ASSERT_EQ(::mkfifo((dir / "ROHR.BEF").c_str(), 0600), 0);
  const std::string lang = "merke " + std::string(10100, 'x') + "\r\n";
  struct Fall {
    const char* was;
    const char* datei;
    std::string inhalt;  // none: the file is there already
    std::vector<std::string> gemerkt;
    std::string meldung;  // the last message, when one is looked at
  };
  const Fall faelle[] = {
      {"UTF-8", "UTF8.BEF", "merke Wärme Öl\r\nmerke Größe\r\n", {kbase::L1("Wärme Öl"), kbase::L1("Größe")}, ""},
      {"Latin-1", "LATIN1.BEF", kbase::L1("merke Wärme Öl\r\nmerke Größe\r\n"),
       {kbase::L1("Wärme Öl"), kbase::L1("Größe")}, ""},
      {"a record cut at 10000 characters", "LANG.BEF", lang + "merke danach\n",
       {std::string(10000 - 6, 'x'), "danach"}, ""},
      {"a character the lines cannot hold", "ZEICHEN.BEF", "merke a\nmerke Öl 中\n", {"a", kbase::L1("Öl ?")},
       "Nicht darstellbare Zeichen durch ? ersetzt in Zeile 2 der Datei "},
      {"a folder", "ORDNER.BEF", "", {}, "Datei existiert nicht"},
      {"a FIFO", "ROHR.BEF", "", {}, "Datei existiert nicht"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::string pfad = (dir / f.datei).string();
    if (!f.inhalt.empty()) std::ofstream(pfad, std::ios::binary) << f.inhalt;
    kshell::AUFZEICHNUNG = {};
    gemerkt.clear();
    abspiel_zeilen = {"ablauf 0"};
    abspiel_dateien = {pfad};
    TABLETT_MODUS = 2;
    KOMMANDOZEILE.setzen("");
    kdialog::melde_puffer_leeren();
    std::int32_t modus = 0;
    std::vector<std::string> status;
    {
      const testhilfe::Statuszeile s;
      KOMMANDO_SCHLEIFE(modus);
      status = s.texte;
    }
    EXPECT_EQ(modus, 0);
    EXPECT_EQ(gemerkt, f.gemerkt);
    EXPECT_FALSE(kshell::AUFZEICHNUNG.abspielen);
    const std::string m(kbase::trim_right(kdialog::melde_puffer()));
    if (f.meldung.empty() || f.meldung.back() == ' ') {
      // The time on the message line, a note on what was not taken as
      // written beside it.
      EXPECT_EQ(m.rfind("Time(sec):", 0), 0u) << m;
      EXPECT_EQ(status, f.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.meldung + pfad});
    } else {
      EXPECT_EQ(m, f.meldung) << m;
    }
  }
  kdb::undo_leeren();
  TABLETT_MODUS = 0;
  kshell::AUFZEICHNUNG = {};
  KOMMANDOTABELLE.anzahl = 0;
  KOMMANDOZEILE.setzen("");
  kdb::svc.plan_offen = plan_vorher;
  kshell::SCHLEIFE = dienste;
  BEFEHLSGRUPPEN.befehl[20][4] = vorher;
}

}  // namespace
