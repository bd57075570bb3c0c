// Plan presets: stored in the user's copy of the system database and read
// back after a restart, the installation's copy as the fallback, damaged and
// missing entries, and the dialog's menus.
#include "shell/planvoreinstellungen.h"

#include <deque>

#include "core/base/clock.h"
#include "core/base/fixtext.h"
#include "core/base/recfile_typed.h"
#include "core/base/units.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/plankopf.h"
#include "core/system/dialog_haken.h"
#include "plans/massstab.h"
#include "plans/plandienste.h"
#include "plans/planneu.h"
#include "plans/projekt.h"
#include "shell/dialog_zugang.h"
#include "platform/skript.h"
#include "shell/kommandoschleife.h"
#include "tests/dateigrenze.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;
using namespace kshell::kopfwort;

// Shared by the hooks set in SetUp: each prompt takes one answer from the front, so a script must
// list its answers in the order the prompts appear.
std::deque<std::string> g_antworten;  // "ABBRUCH" aborts a prompt
std::vector<std::string> g_meldungen, g_infos;
int g_neu_gezeichnet = 0, g_einheitzeichen = 0, g_status = 0;
// What the check hook returns: 0 lets a load go ahead, 1 makes it fail.
int g_check = 0;

// An empty queue and "ABBRUCH" both give false, which the hooks turn into return code 1, so a
// script that is too short ends like an abort. "ABBRUCH" itself is taken off the queue, so an
// empty queue still proves that the abort was reached.
bool antwort(std::string& a) {
  if (g_antworten.empty()) return false;
  a = g_antworten.front();
  g_antworten.pop_front();
  return a != "ABBRUCH";
}

// Fixture for state that is global to the process: settings, hooks, clock and recorded calls are
// reset before each test and the hooks and settings again after it, so no test depends on the one
// before.
class Planvorein : public Installation {
 protected:
  fs::path benutzer() { return config / "winkalmo64" / "system.cad"; }
  fs::path installation() { return inst / "system.cad"; }
  void SetUp() override {
    Installation::SetUp();
    // Year first here, whereas the stored stamp begins with the day: this clock becomes {13, 12,
    // 2026, 11, 22, 33, 44} there.
    kbase::set_fixed_clock({2026, 12, 13, 11, 22, 33, 44}, 0);
    neustart();
    g_antworten.clear();
    g_meldungen.clear();
    g_infos.clear();
    g_neu_gezeichnet = g_einheitzeichen = g_status = 0;
    g_check = 0;
    // Clears every hook before the needed ones are set, so stbq_norm is empty unless a test
    // installs it.
    kshell::PLANVOREIN = {};
    kshell::PLANVOREIN.check = [](std::int64_t) { return g_check; };
    kshell::PLANVOREIN.statusaus = [] { ++g_status; };
    kshell::PLANVOREIN.einheitzeichen = [] { ++g_einheitzeichen; };
    // On an abort w keeps the value it came with. A number is expected here: std::stoll throws on
    // "JA", so a script out of step with the prompts fails at once.
    kshell::DIALOG.bswahld = [](std::string_view, const std::vector<std::string>&, std::int64_t& w) {
      std::string a;
      if (!antwort(a)) return 1;
      w = std::stoll(a);
      return 0;
    };
    kshell::DIALOG.bsreald = [](std::string_view, double& v, double, double, std::int64_t) {
      std::string a;
      if (!antwort(a)) return 1;
      v = std::stod(a);
      return 0;
    };
    kshell::DIALOG.liste_wahl = [](std::string_view, std::int64_t& f) {
      std::string a;
      if (!antwort(a)) return 1;
      f = std::stoll(a);
      return 0;
    };
    // Any answer other than "JA" and "ABBRUCH" counts as no.
    kshell::DIALOG.q_jn = [](std::string_view, std::int64_t& j) {
      std::string a;
      if (!antwort(a)) return 1;
      j = a == "JA" ? 1 : 0;
      return 0;
    };
    kshell::DIALOG.planaus = [] { ++g_neu_gezeichnet; };
    kdialog::HAKEN.out24 = [](std::string_view t) { g_meldungen.emplace_back(t); };
    kdialog::HAKEN.out24i = [](std::int64_t, std::string_view t) { g_infos.emplace_back(t); };
  }
  void TearDown() override {
    // These are set by the new-plan test alone but cleared after every test, because a failed
    // ASSERT leaves a test body early and could not tidy up there.
    kplan::eingabe = {};
    kshell::SCHLEIFE.planvoreinstellungen = nullptr;
    PROJEKTPFADE = {};
    kdb::plan_name_setzen("");
    kshell::DIALOG = {};
    kshell::PLANVOREIN = {};
    kdialog::HAKEN.out24 = nullptr;
    kdialog::HAKEN.out24i = nullptr;
    kbase::use_system_clock();
    kbase::unit_close_all();
    neustart();
    Installation::TearDown();
  }
  // What a fresh program run has in memory.
  static void neustart() {
    // Assigning {} brings back the defaults the tests rely on, such as font_2d = -1 and an
    // expansion of 0.8. Files on disk and the hooks stay as they are, which is what makes this a
    // restart.
    PLANVOREINSTELLUNG = {};
    PLAN_MASSSTAEBE = {};
    PLAN_ZEITSTEMPEL = {};
    PLANKOPF = {};
    kdb::kopf_bindungen_zuruecksetzen();
  }
  // Settings of every kind the dialog offers.
  static void einstellen() {
    // The first eight values go in through the struct, the last four through their header words.
    // pruefen() reads them back the same way, so the two lists must be changed together.
    PLANVOREINSTELLUNG.expansion = 1.25;
    PLANVOREINSTELLUNG.font_2d = 1004;
    PLANVOREINSTELLUNG.font_bew = 1005;
    PLANVOREINSTELLUNG.font_fe = -1;
    PLANVOREINSTELLUNG.linientyp_skal = 2.5;
    PLANVOREINSTELLUNG.linienfarbe = 1;
    PLANVOREINSTELLUNG.textfarbe = 1;
    PLANVOREINSTELLUNG.textelementfarbe = 0;
    kdb::kopf_setzen_i8(kBiegelisteWinkel, 3);
    kdb::kopf_setzen_i8(kEinheit, 2);
    kdb::kopf_setzen_i8(kZollAnzeige, 1);
    kdb::kopf_setzen_i8(kNorm, 4);
  }
  // Exact comparison of the doubles is sound because 1.25 and 2.5 have exact binary forms and are
  // stored, not computed.
  static void pruefen() {
    EXPECT_EQ(PLANVOREINSTELLUNG.expansion, 1.25);
    EXPECT_EQ(PLANVOREINSTELLUNG.font_2d, 1004);
    EXPECT_EQ(PLANVOREINSTELLUNG.font_bew, 1005);
    EXPECT_EQ(PLANVOREINSTELLUNG.font_fe, -1);
    EXPECT_EQ(PLANVOREINSTELLUNG.linientyp_skal, 2.5);
    EXPECT_EQ(PLANVOREINSTELLUNG.linienfarbe, 1);
    EXPECT_EQ(PLANVOREINSTELLUNG.textfarbe, 1);
    EXPECT_EQ(PLANVOREINSTELLUNG.textelementfarbe, 0);
    EXPECT_EQ(kdb::kopf_wert_i8(kBiegelisteWinkel), 3);
    EXPECT_EQ(kdb::kopf_wert_i8(kEinheit), 2);
    EXPECT_EQ(kdb::kopf_wert_i8(kZollAnzeige), 1);
    EXPECT_EQ(kdb::kopf_wert_i8(kNorm), 4);
  }
  // Replaces the whole queue, so answers left over from an earlier dialog in the same test cannot
  // reach the next one.
  static void antworte(std::initializer_list<std::string> a) { g_antworten.assign(a); }
};

TEST_F(Planvorein, StoredPresetsSurviveARestartButNotTheScales) {
  einstellen();
  // 50 is in memory when the presets are stored and 200 when they are read, so a read that took
  // over the scales would show up as 50 below.
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  PLAN_MASSSTAEBE.fenster[1] = {-1, 1, -2, 2, 0, 0};
  ASSERT_EQ(PLANVOREIN_SCHREIBEN(), 0);
  EXPECT_TRUE(fs::exists(benutzer()));
  EXPECT_FALSE(fs::exists(installation()));
  // Stored with the time of storing.
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung, (std::array<std::int64_t, 7>{13, 12, 2026, 11, 22, 33, 44}));

  // Memory is wiped first, so pruefen() can pass only with values that came from the file.
  neustart();
  PLAN_MASSSTAEBE.nenner[1] = 200.0;
  PLAN_MASSSTAEBE.fenster[1] = {5, 6, 7, 8, 0, 0};
  PLANVOREIN_LESEN();
  pruefen();
  EXPECT_EQ(PLANKOPF.datenversion, kdb::kProgrammVersion);
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung, (std::array<std::int64_t, 7>{13, 12, 2026, 11, 22, 33, 44}));
  // The plan in memory keeps its own scales and windows.
  EXPECT_EQ(PLAN_MASSSTAEBE.nenner[1], 200.0);
  EXPECT_EQ(PLAN_MASSSTAEBE.fenster[1][0], 5.0);
  EXPECT_EQ(PLAN_MASSSTAEBE.fenster[1][3], 8.0);
}

TEST_F(Planvorein, InstallationCopyIsReadWhenTheUserHasNoneAndIsNeverWritten) {
  einstellen();
  ASSERT_EQ(PLANVOREIN_SCHREIBEN(), 0);
  // The stored database becomes the installation's, with a second entry.
  fs::rename(benutzer(), installation());
  std::vector<std::int64_t> anderes = {7, 8, 9};
  ASSERT_EQ(DB_SCHREIBEN_I8(installation().string(), "anderes", 3, 3, 1, 0, anderes), 0);
  // The bytes are kept to show after the later store that this file was not touched.
  const std::string vorher = inhalt(installation());

  neustart();
  PLANVOREIN_LESEN();
  pruefen();

  // The first copy of the installation's database, under a quota: no copy
  // at all is left (never a cut one, which every later start would read),
  // and the failure is said with its reason.
  PLANVOREINSTELLUNG.font_2d = 1010;
  // Counted beforehand, so that exactly one new line can be required of the failed store.
  const auto schon = kshell::protokoll_zeilen().size();
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return PLANVOREIN_SCHREIBEN(); }), 1);
  EXPECT_FALSE(fs::exists(benutzer()));
  EXPECT_TRUE(testhilfe::temporaere_reste(benutzer().parent_path()).empty());
  ASSERT_EQ(kshell::protokoll_zeilen().size(), schon + 1);
  EXPECT_EQ(kshell::protokoll_zeilen().back(),
            kbase::L1("STATUS: Fehler beim Schreiben der Datei (Dateigröße über der erlaubten Grenze): ") +
                benutzer().string());
  // Storing goes to the user's copy, which keeps the other entry.
  ASSERT_EQ(PLANVOREIN_SCHREIBEN(), 0);
  EXPECT_EQ(inhalt(installation()), vorher);
  std::int64_t z = 0, s = 0, x = 0;
  // Filled with zeros and sized for the three values, so a read that delivers nothing cannot match
  // 7, 8, 9.
  std::vector<std::int64_t> gelesen(3, 0);
  ASSERT_EQ(DB_LESEN_I8(benutzer().string(), "anderes", 3, z, s, x, gelesen), 0);
  EXPECT_EQ(gelesen, anderes);
  // From now on the user's copy is the one read.
  neustart();
  PLANVOREIN_LESEN();
  // The installation's copy still holds 1004 from einstellen(), so 1010 shows which of the two
  // files was read.
  EXPECT_EQ(PLANVOREINSTELLUNG.font_2d, 1010);
}

TEST_F(Planvorein, MissingOrRefusedEntryChangesNoSetting) {
  struct Fall {
    const char* was;
    // Must return void because the cases use ASSERT_EQ. A failure there leaves only the lambda;
    // the loop goes on with that case.
    void (*anlegen)(const fs::path&);
    // 0 where no entry is found, since the load then resets the version; -1 where an entry or file
    // exists but is refused, which leaves it alone.
    std::int64_t version_danach;  // -1: unchanged
  };
  const Fall faelle[] = {
      {"no database", [](const fs::path&) {}, 0},
      {"database without the entry",
       [](const fs::path& p) {
         std::vector<double> w = {1.0};
         fs::create_directories(p.parent_path());
         ASSERT_EQ(DB_SCHREIBEN_R8(p.string(), "anderes", 1, 1, 1, 5, w), 0);
       },
       0},
      {"entry of another type",
       [](const fs::path& p) {
         // Same entry name as the presets but written as integers, so only the type can be the
         // ground for refusal.
         std::vector<std::int64_t> w(512, 9);
         fs::create_directories(p.parent_path());
         ASSERT_EQ(DB_SCHREIBEN_I8(p.string(), "v_plan", 512, 512, 1, 2703, w), 0);
       },
       -1},
      {"damaged file", [](const fs::path& p) { schreiben(p, std::string(700, 'x')); }, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    // Each case starts without a user database; otherwise the file of the case before would still
    // be there.
    fs::remove_all(config);
    f.anlegen(benutzer());
    neustart();
    einstellen();
    // A marker no case expects from the load itself: still 1234 means untouched, 0 means reset.
    PLANKOPF.datenversion = 1234;
    PLANVOREIN_LESEN();
    pruefen();
    EXPECT_EQ(PLANKOPF.datenversion, f.version_danach < 0 ? 1234 : f.version_danach);
  }
}

TEST_F(Planvorein, FailedStoreIsReportedNotShownAsStored) {
  schreiben(benutzer(), std::string(700, 'x'));  // not a record database
  // A failed store must leave even a damaged file byte for byte as it was.
  const std::string vorher = inhalt(benutzer());
  // "2" picks storing in the dialog's menu and "JA" confirms it.
  antworte({"2", "JA"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 1);
  EXPECT_EQ(g_meldungen, std::vector<std::string>{"Fehler beim Speichern"});
  EXPECT_TRUE(g_infos.empty());
  EXPECT_TRUE(fehler_enthaelt("system.cad  Fehler beim Schreiben"));
  EXPECT_EQ(inhalt(benutzer()), vorher);
  // A sound database: stored and said so.
  fs::remove(benutzer());
  antworte({"2", "JA"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  EXPECT_EQ(g_infos, std::vector<std::string>{"Die Planvoreinstellungen wurden gespeichert."});
  // "NEIN" stores nothing.
  fs::remove(benutzer());
  antworte({"2", "NEIN"});
  // Declining is no error, so the dialog ends with 0 as after a successful store.
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  EXPECT_FALSE(fs::exists(benutzer()));
}

TEST_F(Planvorein, LoadingNeedsAPlanAndRedraws) {
  einstellen();
  ASSERT_EQ(PLANVOREIN_SCHREIBEN(), 0);
  neustart();
  g_check = 1;  // no plan in memory
  antworte({"3", "JA"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 1);
  // -1 is the default after neustart(); the file holds 1004, so any load would be seen here.
  EXPECT_EQ(PLANVOREINSTELLUNG.font_2d, -1);
  g_check = 0;
  antworte({"3", "NEIN"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  EXPECT_EQ(PLANVOREINSTELLUNG.font_2d, -1);
  antworte({"3", "JA"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  pruefen();
  // One redraw over all three dialogs: neither the refused load nor the "NEIN" may cause one.
  EXPECT_EQ(g_neu_gezeichnet, 1);
  EXPECT_EQ(g_infos.back(), "Die Planvoreinstellungen wurden gelesen.");
}

TEST_F(Planvorein, ChangeMenuSetsTheHeaderWords) {
  struct Fall {
    const char* was;
    // Answers in prompt order. In the last case "1" opens the change menu, "2" and "3.0" set the
    // expansion, "7" and "4.0" the line-type scale, and the abort leaves the menu: two changes,
    // two redraws.
    std::initializer_list<std::string> antworten;
    int wort;
    // Held as double for integer words too; the small whole numbers used here convert exactly.
    double soll;
    int redraws, einheitzeichen;
  };
  // Each script ends with "-----" (line 1) or an abort; both end with 0.
  const Fall faelle[] = {
      {"expansion factor", {"1", "2", "1.5", "1"}, kExpansion, 1.5, 1, 0},
      {"2-D font", {"1", "3", "1007", "ABBRUCH"}, kFont2d, 1007, 1, 0},
      {"FE font", {"1", "5", "1003", "1"}, kFontFe, 1003, 1, 0},
      {"bending-list angles: mode = entry - 1", {"1", "6", "4", "1"}, kBiegelisteWinkel, 3, 0, 0},
      {"line-type scale", {"1", "7", "0.5", "1"}, kLinientypSkal, 0.5, 1, 0},
      {"line colour of the three colour modes", {"1", "8", "2", "1", "2", "1"}, kLinienfarbe, 1, 1, 0},
      {"text element colour of the three colour modes", {"1", "8", "2", "1", "2", "1"}, kTextelementfarbe, 1, 1, 0},
      {"text colour of the three colour modes", {"1", "8", "2", "1", "2", "1"}, kTextfarbe, 0, 1, 0},
      {"metres need no inch question", {"1", "9", "1", "1"}, kEinheit, 1, 1, 1},
      {"inch with decimals", {"1", "9", "3", "2", "1"}, kZollAnzeige, 1, 1, 1},
      {"inch question aborted: unit stays, no characters set", {"1", "9", "2", "ABBRUCH"}, kEinheit, 2, 0, 0},
      {"aborted value prompt keeps the factor", {"1", "2", "ABBRUCH"}, kExpansion, 0.8, 0, 0},
      {"two changes in a row", {"1", "2", "3.0", "7", "4.0", "ABBRUCH"}, kLinientypSkal, 4.0, 2, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    // Every case starts from the defaults, so the aborted expansion prompt can expect 0.8 whatever
    // ran before it.
    neustart();
    g_neu_gezeichnet = g_einheitzeichen = 0;
    g_antworten.assign(f.antworten);
    EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
    // Nothing left over proves that the menu went on to the script's last answer and did not end
    // early.
    EXPECT_TRUE(g_antworten.empty());
    // Only these two words hold reals; the others must be read with the integer accessor.
    const bool reell = f.wort == kExpansion || f.wort == kLinientypSkal;
    EXPECT_EQ(reell ? kdb::kopf_wert_r8(f.wort) : double(kdb::kopf_wert_i8(f.wort)), f.soll);
    EXPECT_EQ(g_neu_gezeichnet, f.redraws);
    EXPECT_EQ(g_einheitzeichen, f.einheitzeichen);
  }
}

TEST_F(Planvorein, DesignCodeIsChosenMadeCurrentAndShown) {
  // Static, so the lambda below can write to it without a capture and it still exists while the
  // hook stays installed until TearDown.
  static std::int64_t gesetzt = 0;
  kshell::PLANVOREIN.stbq_norm = [](std::int64_t& n) {
    n = 5;
    return 0;
  };
  kshell::PLANVOREIN.stb_set_norm = [](std::int64_t n) { gesetzt = n; };
  antworte({"1", "10", "1"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  EXPECT_EQ(kdb::kopf_wert_i8(kNorm), 5);
  EXPECT_EQ(gesetzt, 5);
  EXPECT_EQ(g_status, 1);
  // Without a design-code module the entry says so and the dialog ends.
  kshell::PLANVOREIN.stbq_norm = nullptr;
  antworte({"1", "10", "1"});
  EXPECT_EQ(PLANVOREIN_DIALOG(), 0);
  // The closing "1" is still in the queue: the dialog ended after the message without asking for
  // another menu entry.
  EXPECT_EQ(g_antworten.size(), 1u);
  EXPECT_EQ(g_meldungen.back(), kbase::L1("Kommando in dieser Ausbaustufe nicht verfügbar"));
}

TEST_F(Planvorein, NewPlanStartsWithTheStoredPresetsAndReportsTheirDate) {
  einstellen();
  PLAN_MASSSTAEBE.nenner[1] = 50.0;
  ASSERT_EQ(PLANVOREIN_SCHREIBEN(), 0);
  neustart();
  // Moved past the day of storing, so the date reported below can come only from the stored stamp,
  // not from the clock.
  kbase::set_fixed_clock({2027, 1, 2, 8, 0, 0, 0}, 0);
  kshell::planvoreinstellungen_anmelden();
  EXPECT_EQ(kshell::SCHLEIFE.planvoreinstellungen, &PLANVOREIN_DIALOG);
  // Creating a plan has its own set of prompts; these draw on the same answer queue as the dialog.
  kplan::eingabe.bswahld = [](std::string_view, const std::vector<std::string>&, std::int64_t& w) {
    std::string a;
    if (!antwort(a)) return 1;
    w = std::stoll(a);
    return 0;
  };
  kplan::eingabe.bstext = [](std::string_view, std::string& t, std::int64_t) { return antwort(t) ? 0 : 1; };
  // The coordinates are left as they came in, whichever way the prompt ends.
  kplan::eingabe.bsloc = [](std::string_view, double&, double&) {
    std::string a;
    return antwort(a) ? 0 : 1;
  };
  kplan::eingabe.info = [](std::string_view t) { g_infos.emplace_back(t); };
  kplan::eingabe.freie_mb = [] { return std::int64_t{100000}; };
  PROJEKTPFADE.projektpfad = wurzel.string() + "/";
  ASSERT_EQ(PRODATEI("haus"), 0);
  antworte({"9", "3", "1", "eg", "ABBRUCH"});  // M1:100, A1, landscape, name, origin centred
  ASSERT_EQ(PLNEU(), 0);
  pruefen();
  EXPECT_EQ(kplan::nenner(1), 100.0);  // the plan's own scale, not the stored one
  ASSERT_FALSE(g_infos.empty());
  // The stored stamp ends in 44, which the message leaves out: it stops at the seconds.
  EXPECT_EQ(g_infos.back(), "Planvoreinstellung vom 13.12.2026 11:22:33  Version: 27.03");

  // Without a presets file the plan starts from the built-in presets, which
  // were never saved: no date is shown for them.
  // (The date of the plan before stays in memory: it is not the presets'.)
  fs::remove(benutzer());
  // fs::remove on a file that does not exist just returns false, so this holds even though the
  // test stored only a user copy.
  fs::remove(installation());
  ASSERT_EQ(kshell::planvorein_lesepfad(), "");
  g_infos.clear();
  kdb::plan_name_setzen("");  // the plan EG closed
  // Another name than before, as the project already has the plan "eg".
  antworte({"9", "3", "1", "og", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  // All messages are searched, not just the last, so the date line may not turn up anywhere.
  for (const std::string& i : g_infos) EXPECT_EQ(i.find("Planvoreinstellung"), std::string::npos) << i;
}

}  // namespace
