// The command lookup (commands, macros, screen menus, prefixes, the bound on
// self-referring macros) and the interpreter running lines in mode 99.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/drawdb/services.h"
#include "core/drawdb/undo.h"
#include "core/system/system_blocks.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "shell/befehlsgruppen.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandodateien.h"
#include "platform/eingabe.h"
#include "shell/kommandoschleife.h"
#include "tests/dateigrenze.h"
#include "tests/platform/testhilfe.h"

namespace {

void kommando(std::int64_t i, const char* name, std::int64_t g, std::int64_t n) {
  kbase::put_fixed(KOMMANDOTABELLE.name[i], kKommandoname, name);
  KOMMANDOTABELLE.gruppe[i] = g;
  KOMMANDOTABELLE.nummer[i] = n;
}

class Suche : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(KOMMANDOTABELLE.name, ' ', sizeof KOMMANDOTABELLE.name);
    kommando(1, "LINIE", 13, 1);
    kommando(2, "LINIENART", 5, 2);
    kommando(3, "%GEHEIM", 1, 5);
    kommando(4, "EINS", 20, 1);
    kommando(5, "ZWEI", 20, 2);
    KOMMANDOTABELLE.anzahl = 5;
    MAKROTABELLE.anzahl = 0;
    MAKROTABELLE.anhaengen("M2", "LINIENART 7 8", "");
    MAKROTABELLE.anhaengen("SELBST", "SELBST 1", "");
    MAKROTABELLE.anhaengen("A1", "A2", "");
    MAKROTABELLE.anhaengen("A2", "A1", "");
    MAKROTABELLE.anhaengen("ZWEIMAL", "EINS EINS", "");
    MENUETABELLE.leeren();
    kbase::put_fixed(MENUETABELLE.label[1][0], kMenueLabel, "SYSTEM");
    kbase::put_fixed(MENUETABELLE.label[2][0], kMenueLabel, "HAUPTMENUE_MIT_LANGEM_NAM");
    kbase::put_fixed(MENUETABELLE.label[3][0], kMenueLabel, "HAUPTMENUE_ZWEI");
    MENUETABELLE.anzahl = 3;
    MENUETABELLE.aktuell = 1;
  }
  void TearDown() override {
    KOMMANDOTABELLE.anzahl = 0;
    MAKROTABELLE.anzahl = 0;
    MENUETABELLE.leeren();
    KOMMANDOZEILE.setzen("");
  }
};

TEST_F(Suche, FirstItemIsFoundAsCommandMacroOrMenu) {
  struct Fall {
    const char* zeile;
    int ergebnis;
    std::int64_t gruppe, nummer;
    const char* danach;   // the line after the lookup
    std::int64_t lesepos;
  };
  const Fall faelle[] = {
      {"LINIE", 0, 13, 1, "LINIE", 7},                  // exact short name
      {"linie 3", 0, 13, 1, "linie 3", 7},
      {"lin", 1, 0, 0, "lin", 1},                       // prefix of both: ambiguous
      {"linien", 0, 5, 2, "linien", 8},                 // only the long name has it
      {"%geheim", 1, 0, 0, "%geheim", 1},               // hidden names are never found
      {"geh", 1, 0, 0, "geh", 1},
      {"m2 1 2", 0, 5, 2, "LINIENART 7 8 1 2", 11},     // macro text replaces its name
      {"hau", 0, 0, 0, "", 1},                          // a menu: shown, item removed
      {"", 1, 0, 0, "", 1},
      {"   ", 1, 0, 0, "", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    KOMMANDOZEILE.setzen(f.zeile);
    std::int64_t g = -1, n = -1;
    EXPECT_EQ(KOMMANDO_SUCHEN(g, n), f.ergebnis);
    if (f.ergebnis == 0) {
      EXPECT_EQ(g, f.gruppe);
      EXPECT_EQ(n, f.nummer);
      EXPECT_EQ(KOMMANDOZEILE.lesepos, f.lesepos);
    }
    EXPECT_EQ(KOMMANDOZEILE.belegt(), f.danach);
  }
  // The first menu with that beginning; the later one is not reached.
  KOMMANDOZEILE.setzen("hauptmenue");
  std::int64_t g = -1, n = -1;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 2);
}

TEST_F(Suche, MacroTextOfSixtyCharactersKeepsItsBlankBeforeWhatFollows) {
  // 60 characters, the last one not blank.
  const std::string text = "LINIENART 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";
  ASSERT_EQ(text.size(), kMakrotext);
  MAKROTABELLE.anhaengen("LANGMAK", text, "");
  KOMMANDOZEILE.setzen("langmak xyz");
  std::int64_t g = 0, n = 0;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(g, 5);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), text + " xyz");
}

TEST_F(Suche, MenuFoundByNameBecomesCurrentWithoutEnteringTheHistory) {
  kshell::menue_vor(3);
  const auto pos = MENUETABELLE.verlauf_pos;
  std::vector<std::int64_t> verlauf(std::begin(MENUETABELLE.verlauf), std::end(MENUETABELLE.verlauf));
  KOMMANDOZEILE.setzen("system");
  std::int64_t g = -1, n = -1;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  EXPECT_EQ(MENUETABELLE.verlauf_pos, pos);
  EXPECT_EQ(std::vector<std::int64_t>(std::begin(MENUETABELLE.verlauf), std::end(MENUETABELLE.verlauf)), verlauf);
  // The back entry leads where it led before the menu was named.
  kshell::menue_zurueck();
  EXPECT_EQ(MENUETABELLE.aktuell, 1);
  kshell::menue_vor(2);
  KOMMANDOZEILE.setzen("hauptmenue_z");
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(MENUETABELLE.aktuell, 3);
  kshell::menue_zurueck();
  EXPECT_EQ(MENUETABELLE.aktuell, 1) << "the back entry skips the menu named by the lookup";
}

TEST_F(Suche, SelfReferringMacrosStopAtTheBound) {
  for (const char* z : {"selbst", "a1 5"}) {
    SCOPED_TRACE(z);
    KOMMANDOZEILE.setzen(z);
    std::int64_t g = 0, n = 0;
    EXPECT_EQ(KOMMANDO_SUCHEN(g, n), 1);
    EXPECT_NE(std::string(kbase::trim_right(kdialog::melde_puffer())).find("Makro ruft sich selbst auf"),
              std::string::npos);
  }
}

TEST_F(Suche, MacroTextGoesInAtTheReadPositionAndKeepsWhatWasTypedAhead) {
  KOMMANDOZEILE.setzen("EINS m2 9 ZWEI");
  KOMMANDOZEILE.lesepos = 6;
  std::int64_t g = 0, n = 0;
  ASSERT_EQ(KOMMANDO_SUCHEN(g, n), 0);
  EXPECT_EQ(g, 5);
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "EINS LINIENART 7 8 9 ZWEI");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 16);
}

// Group 20 for the interpreter tests: number 1 done, number 2 aborted.
int aufrufe = 0;
int eins() {
  ++aufrufe;
  return 0;
}
int zwei() {
  ++aufrufe;
  return 1;
}

TEST_F(Suche, LineOfCommandsRunsUntilAnAbortOrAnUnknownItem) {
  const Befehl alt[2] = {BEFEHLSGRUPPEN.befehl[20][1], BEFEHLSGRUPPEN.befehl[20][2]};
  ASSERT_TRUE(kshell::befehl_eintragen(20, 1, &eins));
  ASSERT_TRUE(kshell::befehl_eintragen(20, 2, &zwei));
  struct Fall {
    const char* zeile;
    int aufrufe;
  };
  const Fall faelle[] = {
      {"eins eins", 2},          // two commands on one line
      {"eins e", 2},             // a unique one-letter prefix runs as well
      {"zweimal eins", 3},       // a macro of two commands, then one more
      {"zwei eins", 1},          // aborted: the rest of the line is dropped
      {"eins unbekannt eins", 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    aufrufe = 0;
    KOMMANDOZEILE.setzen(f.zeile);
    std::int32_t modus = 99;
    KOMMANDO_SCHLEIFE(modus);
    EXPECT_EQ(aufrufe, f.aufrufe);
  }
  BEFEHLSGRUPPEN.befehl[20][1] = alt[0];
  BEFEHLSGRUPPEN.befehl[20][2] = alt[1];
}

// With a plan open the interpreter takes an undo copy before every command
// except undo itself (which would otherwise restore the copy just taken) and
// the view commands of group 2 (numbers 7 to 9).
TEST_F(Suche, UndoCopyBeforeEveryCommandButUndoAndTheViewCommands) {
  Befehl vorher[11] = {};
  for (int n = 6; n <= 10; ++n) vorher[n] = BEFEHLSGRUPPEN.befehl[2][n];
  auto* plan_vorher = kdb::svc.plan_offen;
  kdb::svc.plan_offen = [] { return true; };
  for (int n = 6; n <= 10; ++n) ASSERT_TRUE(kshell::befehl_eintragen(2, n, &eins));
  for (std::int64_t n = 6; n <= 10; ++n) kommando(5 + n, ("ANSICHT" + std::to_string(n)).c_str(), 2, n);
  kommando(16, "ZURUECK", 1, 22);
  KOMMANDOTABELLE.anzahl = 16;
  struct Fall {
    const char* zeile;
    int vorher;   // copies in the ring before the line
    int nachher;  // copies after it
  };
  const Fall faelle[] = {
      {"ansicht6", 0, 1},
      {"ansicht7", 0, 0},
      {"ansicht8", 0, 0},
      {"ansicht9", 0, 0},
      {"ansicht10", 0, 1},
      {"zurueck", 1, 0},  // the one copy is restored, none taken
      {"ansicht7 ansicht6 ansicht9", 0, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    kdb::undo_leeren();
    for (int i = 0; i < f.vorher; ++i) PLZUSTAND();
    ASSERT_EQ(kdb::undo_anzahl(), f.vorher);
    KOMMANDOZEILE.setzen(f.zeile);
    std::int32_t modus = 99;
    KOMMANDO_SCHLEIFE(modus);
    EXPECT_EQ(kdb::undo_anzahl(), f.nachher);
  }
  kdb::undo_leeren();
  for (int n = 6; n <= 10; ++n) BEFEHLSGRUPPEN.befehl[2][n] = vorher[n];
  kdb::svc.plan_offen = plan_vorher;
}

// The interactive run (mode 0) with its lines from a queue in place of the
// screen: "ende" (save and quit) ends it.
std::deque<std::string> g_zeilen;
std::string g_datei;  // what the file chooser gives
int g_sicherungen = 0;

int innen() {
  // A command that runs a line of its own through the interpreter.
  KOMMANDOZEILE.setzen("eins");
  std::int32_t m = 99;
  KOMMANDO_SCHLEIFE(m);
  return 0;
}

std::string lesen(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(Suche, InteractiveRunRecordsPlaysBackAndBacksUp) {
  const Befehl alt[4] = {nullptr, BEFEHLSGRUPPEN.befehl[20][1], BEFEHLSGRUPPEN.befehl[20][2],
                         BEFEHLSGRUPPEN.befehl[20][3]};
  ASSERT_TRUE(kshell::befehl_eintragen(20, 1, &eins));
  ASSERT_TRUE(kshell::befehl_eintragen(20, 2, &zwei));
  ASSERT_TRUE(kshell::befehl_eintragen(20, 3, &innen));
  kommando(6, "ENDE", 1, 4);
  kommando(7, "AUFZEICHNUNG", 1, 19);
  kommando(8, "STOPP", 1, 20);
  kommando(9, "ABLAUF", 1, 8);
  kommando(10, "INNEN", 20, 3);
  KOMMANDOTABELLE.anzahl = 10;
  const kshell::SchleifenDienste dienste = kshell::SCHLEIFE;
  auto* plan_vorher = kdb::svc.plan_offen;
  const std::int64_t intervall = CSYSI4.sicherungszeit;
  kshell::SCHLEIFE.tablett_zeile = [] {
    KOMMANDOZEILE.setzen(g_zeilen.empty() ? "ende" : g_zeilen.front());
    if (!g_zeilen.empty()) g_zeilen.pop_front();
    return 0;
  };
  kshell::SCHLEIFE.plsich_ende = [] { return 0; };
  kshell::SCHLEIFE.qdatei = [](std::int64_t, std::string& name) {
    name = g_datei;
    return 0;
  };
  // A backup that fails is tried again at every pass of step 1.
  kshell::SCHLEIFE.plsich_s64 = [] {
    ++g_sicherungen;
    return 1;
  };
  const std::string dir = testhilfe::tmpdir("schleife").string();
  const std::string kopf = "HMELDUNG \"Start der Aufzeichnung\" 0\r\n";

  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;
    const char* abspielen;  // content of the file played back, or none
    bool plan;              // a plan is open (backup interval 10 minutes)
    int aufrufe;            // runs of EINS and ZWEI
    const char* aufnahme;   // the recording file afterwards, or not looked at
    int sicherungen;
    std::int64_t verzoegerung = 0;  // of the playback, hundredths
    const char* vorher = nullptr;   // the recording file before, or none
    rlim_t grenze = 0;              // a file-size limit over the run, or none
    bool gemeldet = false;          // the last message names the file and the limit
  };
  const std::string mit_rest = kopf + "eins \r\nPLGENERIEREN\r\n";
  const std::string ohne_ende = kopf + "eins \r\n";
  const Fall faelle[] = {
      // The start drops the rest of its line; the stop keeps it (and is
      // not recorded itself).
      {"stop keeps the rest", {"aufzeichnung eins", "eins", "stopp eins"}, nullptr, false, 2,
       mit_rest.c_str(), 0},
      // A line run from inside a command is recorded once, by the level
      // that ran the command.
      {"nested line", {"aufzeichnung", "innen", "stopp"}, nullptr, false, 1, mit_rest.c_str(), 0},
      // The first record replaces the line of the playback command: what
      // followed it there is dropped.
      {"playback", {"ablauf 0 zwei"}, "eins \r\neins eins\r\n", false, 3, nullptr, 0},
      // The wait is rounded to hundredths, halves up.
      {"wait below half", {"ablauf 0.004"}, "eins\r\n", false, 1, nullptr, 0, 0},
      {"wait of a half", {"ablauf 0.005"}, "eins\r\n", false, 1, nullptr, 0, 1},
      // An empty record is a command not found: the playback ends there.
      {"empty record", {"ablauf 0"}, "eins\r\n\r\neins\r\n", false, 1, nullptr, 0},
      // After an aborted command the next line is asked for at once; the
      // backup is tried again after a command that ran.
      {"backup", {"zwei eins", "eins"}, nullptr, true, 2, nullptr, 2},
      // A recording that cannot be started leaves the file of that name as
      // it was and says why; nothing is recorded.
      {"start past a size limit", {"aufzeichnung", "eins"}, nullptr, false, 1, "ALT\r\n", 0, 0, "ALT\r\n", 16,
       true},
      // A record that cannot be appended whole is taken back, said, and
      // ends the recording: the shorter one after it, which would fit, is
      // not recorded (a recording with a gap would replay something else);
      // the stop's record does not fit either and is said the same way.
      {"record past a size limit", {"aufzeichnung", "eins", "eins", "ein", "stopp"}, nullptr, false, 3,
       ohne_ende.c_str(), 0, 0, nullptr, 50, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    aufrufe = 0;
    g_sicherungen = 0;
    kshell::letzte_sicherung = 0;
    kshell::AUFZEICHNUNG = {};
    g_zeilen.assign(f.zeilen.begin(), f.zeilen.end());
    g_datei = dir + "/" + std::to_string(&f - faelle) + ".BEF";
    if (f.abspielen) std::ofstream(g_datei, std::ios::binary) << f.abspielen;
    if (f.vorher) std::ofstream(g_datei, std::ios::binary) << f.vorher;
    kdb::svc.plan_offen = f.plan ? +[] { return true; } : +[] { return false; };
    CSYSI4.sicherungszeit = f.plan ? 10 : 0;
    TABLETT_MODUS = 2;
    KOMMANDOZEILE.setzen("");
    kdialog::melde_puffer_leeren();
    std::int32_t modus = 0;
    if (f.grenze)
      testhilfe::mit_dateigrenze(f.grenze, [&] { KOMMANDO_SCHLEIFE(modus); });
    else
      KOMMANDO_SCHLEIFE(modus);
    EXPECT_EQ(modus, 0);
    EXPECT_TRUE(g_zeilen.empty());
    EXPECT_EQ(aufrufe, f.aufrufe);
    if (f.aufnahme) {
      EXPECT_EQ(lesen(g_datei), f.aufnahme);
    }
    if (f.gemeldet) {
      const std::string m(kbase::trim_right(kdialog::melde_puffer()));
      EXPECT_EQ(m, kbase::L1("Fehler beim Schreiben in die Datei (Dateigröße über der erlaubten Grenze): " + g_datei));
    }
    EXPECT_TRUE(testhilfe::temporaere_reste(dir).empty());
    EXPECT_EQ(g_sicherungen, f.sicherungen);
    if (f.abspielen) {
      EXPECT_EQ(kshell::AUFZEICHNUNG.verzoegerung, f.verzoegerung);
      EXPECT_FALSE(kshell::AUFZEICHNUNG.abspielen);
    }
  }
  kdb::undo_leeren();
  TABLETT_MODUS = 0;
  kshell::AUFZEICHNUNG = {};
  kshell::letzte_sicherung = 0;
  CSYSI4.sicherungszeit = intervall;
  kdb::svc.plan_offen = plan_vorher;
  kshell::SCHLEIFE = dienste;
  for (int n = 1; n <= 3; ++n) BEFEHLSGRUPPEN.befehl[20][n] = alt[n];
}

// The window's close box answered while a command runs a line of its own
// through the interpreter, whose nested run asks for a line: the answer
// ends the nested run at its first ask (its wait got Escape, as every wait
// of a running command does), nothing runs there, and the answer stays for
// the level that called it. The lines come through the tablet's line
// source, which waits on the input pump as the command line does.
int g_gefragt = 0;
bool g_ende_danach = false;

int innen_ohne_zeile() {
  kshell::ende_tippen(" ende");
  KOMMANDOZEILE.setzen("");
  std::int32_t m = 99;
  KOMMANDO_SCHLEIFE(m);
  g_ende_danach = kshell::ende_steht_an();
  return 0;
}

TEST_F(Suche, TheExitAnswerEndsANestedRunAtItsFirstAsk) {
  const Befehl alt[2] = {BEFEHLSGRUPPEN.befehl[20][1], BEFEHLSGRUPPEN.befehl[20][3]};
  ASSERT_TRUE(kshell::befehl_eintragen(20, 1, &eins));
  ASSERT_TRUE(kshell::befehl_eintragen(20, 3, &innen_ohne_zeile));
  kommando(6, "INNEN", 20, 3);
  KOMMANDOTABELLE.anzahl = 6;
  const kshell::SchleifenDienste dienste = kshell::SCHLEIFE;
  auto* laeuft = kshell::befehl_laeuft;
  kshell::befehl_laeuft = &kshell::befehl_oder_abspielen;
  kshell::SCHLEIFE.tablett_zeile = [] {
    ++g_gefragt;
    int taste = 0, knopf = 0, rad = 0;
    double x = 0, y = 0;
    W_EINGABE(0, taste, x, y, knopf, rad);
    if (taste == 27) return 1;
    KOMMANDOZEILE.setzen("eins");
    return 0;
  };
  g_gefragt = 0;
  aufrufe = 0;
  TABLETT_MODUS = 2;
  KOMMANDOZEILE.setzen("innen");
  std::int32_t modus = 99;
  KOMMANDO_SCHLEIFE(modus);
  EXPECT_EQ(g_gefragt, 1);
  EXPECT_EQ(aufrufe, 0);
  EXPECT_TRUE(g_ende_danach);
  // No command runs now: the answer is typed for the next command line.
  int taste = 0, knopf = 0, rad = 0;
  double x = 0, y = 0;
  W_EINGABE(0, taste, x, y, knopf, rad);
  EXPECT_FALSE(kshell::ende_steht_an());
  EXPECT_EQ(taste, ' ');
  kshell::warteschlange().clear();
  TABLETT_MODUS = 0;
  kshell::befehl_laeuft = laeuft;
  kshell::SCHLEIFE = dienste;
  BEFEHLSGRUPPEN.befehl[20][1] = alt[0];
  BEFEHLSGRUPPEN.befehl[20][3] = alt[1];
}

TEST(Befehlsgruppen, ExtensionLibrary) {
  std::int64_t n = 3;
  EXPECT_EQ(befehlsgruppe_ausfuehren(31, n), 0);  // no dispatcher: done
  // Without libKALMOPRO64.so in the installation folder group 32 says so.
  kshell::erweiterung_vergessen();
  EXPECT_EQ(befehlsgruppe_ausfuehren(32, n), 1);
  EXPECT_NE(std::string(kdialog::melde_puffer()).find("Keine Erweiterung installiert"), std::string::npos);
}

}  // namespace

// The wait of the message commands and of a playback: it keeps the window
// handling its events (so the message shows) and sleeps instead of using
// the processor; the injected clock of the scripted runs still ends it.
TEST(Wartezeit, SchlaeftUndLaesstDasFensterArbeiten) {
  static int fensterrunden = 0;
  fensterrunden = 0;
  const auto alt = kshell::EHAKEN.warten;
  kshell::EHAKEN.warten = [](bool blockieren) {
    EXPECT_FALSE(blockieren);
    ++fensterrunden;
  };
  kbase::use_system_monotonic();
  timespec c0{}, c1{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
  const auto w0 = std::chrono::steady_clock::now();
  kshell::warte_hs(40);
  const double wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
  const double cpu = double(c1.tv_sec - c0.tv_sec) + double(c1.tv_nsec - c0.tv_nsec) * 1e-9;
  EXPECT_GE(wand, 0.39);
  // The waiting thread's own processor time: a busy wait would use about
  // all of the wall time, a sleeping one next to none (other threads and a
  // busy machine do not count).
  EXPECT_LT(cpu, wand / 2) << "the wait uses the processor";
  EXPECT_GE(fensterrunden, 2);

  // Injected clock: 5 s pass in a few readings, without sleeping.
  kbase::set_fixed_monotonic(1, 100);
  const auto i0 = std::chrono::steady_clock::now();
  kshell::warte_hs(500);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - i0).count(), 0.5);
  kbase::use_system_monotonic();
  kshell::EHAKEN.warten = alt;
}
