// A plan's directory entries against the records they hold, and the backup
// "*.S64" when the project file's plan is damaged, when the backup itself is
// damaged, and when the clock was set back while it was written.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "core/base/units.h"
#include "tests/core/base/recfile_testutil.h"
#include "core/drawdb/undo.h"
#include "graphics/bild_haken.h"
#include "platform/dienste.h"
#include "platform/fensterprozedur.h"
#include "platform/menue.h"
#include "plans/statusanzeige.h"
#include "plans_support.h"
#include "tests/dateigrenze.h"

using namespace plantest;
using rftest::verzeichniswert;

namespace sicherungtest {

namespace fs = std::filesystem;

std::vector<std::string>* g_boxen = nullptr;
std::vector<std::int64_t>* g_vorgaben = nullptr;

// The plan commands with two plans EG and OG: the yes/no answers record
// the preselected answer, and "ENTER" takes it.
class SicherungTest : public PlansTest {
 protected:
  void SetUp() override {
    PlansTest::SetUp();
    g_boxen = &boxen;
    g_vorgaben = &vorgaben;
    kshell::meldung_haken = [](int, const std::string& t) { g_boxen->push_back(t); };
    kplan::eingabe.q_jn = [](std::string_view p, std::int64_t& j) {
      g_vorgaben->push_back(j);
      std::string a;
      if (!naechste(p, a)) return 1;
      if (a != "ENTER") j = a == "JA" ? 1 : 0;
      return 0;
    };
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    g_boxen = nullptr;
    g_vorgaben = nullptr;
    PlansTest::TearDown();
  }
  // Elements with points (from x = x0 on) and 70 text lines in the plan in
  // memory.
  static void zeichnen(int n, double x0 = 0) {
    for (int k = 0; k < n; ++k)
      dbtest::element(30, {{2, 10100001}, {7, dbtest::point(x0 + k, 1)}, {8, dbtest::point(x0 + k, 2)}});
    for (int k = 0; k < 70; ++k) dbtest::text_line("Zeile " + std::to_string(k));
  }
  // EG with 5 edges and OG with 3, secured as they are (saving would drop
  // the text lines no element shows).
  void zwei_plaene() {
    projekt_oeffnen();
    plan_eg();
    zeichnen(5);
    ASSERT_EQ(PLSICH(), 0);
    ASSERT_EQ(PLWEG(0), 0);
    antworte({"9", "3", "1", "og", "ABBRUCH"});
    ASSERT_EQ(PLNEU(), 0);
    zeichnen(3);
    ASSERT_EQ(PLSICH(), 0);
    ASSERT_EQ(PLWEG(0), 0);
  }
  // Reads EG through the command: the choice by list, then the answers.
  int eg_lesen(std::initializer_list<std::string> danach) {
    antworten.assign({"2", "1"});
    antworten.insert(antworten.end(), danach);
    log.messages.clear();
    boxen.clear();
    vorgaben.clear();
    return PLLES_WAHL();
  }
  // EG with 4 edges saved (at 17:50 unless said), the project open.
  void eg_gespeichert(const kbase::ClockValue& zeit = {2026, 12, 13, 17, 50, 0, 0}) {
    projekt_oeffnen();
    kbase::set_fixed_clock(zeit, 0);
    plan_eg();
    zeichnen(4);
    ASSERT_EQ(PLSPEI(), 0);
  }
  // Reads EG from the project file and adds an element, as a command does.
  static int eg_aendern() {
    if (PLANLES(PROJEKTPFADE.projektdatei, "EG") != 0) return 1;
    PLZUSTAND();  // the command loop's copy before the command that draws
    zeichnen(1);
    return 0;
  }
  // Another run (a child process) at the given time does its work (by
  // default eg_aendern), writes the backup and ends without saving.
  static void anderer_lauf(const kbase::ClockValue& zeit, int (*arbeit)() = &eg_aendern) {
    kbase::unit_close_all();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      kbase::set_fixed_clock(zeit, 0);
      ::_exit(arbeit() != 0 || PLSICH_S64() != 0 ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The work of a run that never saved: a new plan NEUPLAN of nine edges,
  // backed up and closed, and EG renamed UMBAU and changed.
  static int neu_und_umbenannt() {
    g_antworten->assign({"9", "3", "1", "neuplan", "ABBRUCH"});
    if (PLNEU() != 0) return 1;
    PLZUSTAND();
    zeichnen(9);
    if (PLSICH_S64() != 0 || PLWEG(0) != 0 || eg_aendern() != 0) return 1;
    g_antworten->assign({"4", "umbau"});
    return PLAN_AENDERN();
  }
  bool info_da(std::string_view utf8) const {
    return std::find(info.begin(), info.end(), kbase::L1(utf8)) != info.end();
  }
  std::vector<std::string> boxen;
  std::vector<std::int64_t> vorgaben;
};

void schreiben(const std::string& datei, const std::string& bytes) {
  kbase::unit_close_all();
  std::ofstream(kbase::native_path(datei), std::ios::binary | std::ios::trunc) << bytes;
}

// A row or column count of one of EG's entries changed on the disk: reading
// EG names the damage, and saving it asks first (Enter alone saves
// nothing); OG reads without a word.
TEST_F(SicherungTest, DirectoryEntryAtOddsWithItsRecordsIsNamedAndNotSavedWithoutConsent) {
  zwei_plaene();
  const std::string datei = PROJEKTPFADE.projektdatei;
  const std::string heil = bytes(projekt);
  struct Fall {
    const char* art;
    int spalte;
    std::int64_t wert;
    const char* wort;
  };
  const Fall faelle[] = {
      {"PL_", kbase::db_rows, 100, "Plankopf"},  // 2 of its 8 records
      {"PL_", kbase::db_rows, 500, "Plankopf"},  // its 8 records, but a header of this version holds 512 words
      {"TX_", kbase::db_rows, 1, "Texte"},       {"FI_", kbase::db_cols, 0, "Folien"},
      {"EI_", kbase::db_rows, 1, "Elemente"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.art) + " " + std::to_string(f.spalte) + " " + std::to_string(f.wert));
    schreiben(datei, heil);
    verzeichniswert(datei, kdb::plan_key(f.art, "EG"), f.spalte, f.wert);
    const std::string vorher = bytes(projekt);
    eg_lesen({});
    EXPECT_TRUE(gemeldet(std::string("Plan beschädigt, Verzeichnis falsch: ") + f.wort));
    if (!kbase::trim_right(kdb::plan_name()).empty()) {
      antworte({"ENTER"});
      EXPECT_EQ(PLSICH(), 1);
      ASSERT_FALSE(vorgaben.empty());
      EXPECT_EQ(vorgaben.back(), 0);
      EXPECT_NE(std::find(fragen.begin(), fragen.end(), kbase::L1("Plan ist beschädigt, trotzdem speichern ?")),
                fragen.end());
      EXPECT_EQ(bytes(projekt), vorher);
      ASSERT_EQ(PLWEG(0), 0);
    }
    log.messages.clear();
    antworte({"2", "2"});
    ASSERT_EQ(PLLES_WAHL(), 0);
    EXPECT_FALSE(gemeldet("Plan beschädigt"));
    ASSERT_EQ(PLWEG(0), 0);
  }
}

// EG's backup was written by another run before anything was drawn; EG
// was saved with its elements since, and then its header's row count
// changed on the disk (the save's time is lost with it). The backup is not
// offered as the newer plan without saying that it holds less, and Enter
// alone reads the stored plan, which then is not saved over without the
// user's yes.
TEST_F(SicherungTest, BackupHoldingLessThanADamagedPlanIsSaidSoAndNotPreselected) {
  projekt_oeffnen();
  antworte({"9", "3", "1", "og", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  ASSERT_EQ(PLSPEI(), 0);
  plan_eg();
  anderer_lauf(kbase::clock_now(), +[] { return 0; });
  if (HasFatalFailure()) return;
  zeichnen(17);
  ASSERT_EQ(PLSPEI(), 0);
  verzeichniswert(PROJEKTPFADE.projektdatei, kdb::plan_key("PL_", "EG"), kbase::db_rows, 100);
  const std::string vorher = bytes(projekt);
  ASSERT_EQ(eg_lesen({"ENTER", "ENTER"}), 0);
  EXPECT_TRUE(gemeldet("S64-Sicherung enthält weniger als die Projektdatei"));
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_NE(boxen[0].find("Elemente 0 statt 17, Punkte 0 statt 34"), std::string::npos) << boxen[0];
  ASSERT_EQ(vorgaben.size(), 2u);
  EXPECT_EQ(vorgaben[0], 0);  // "NEIN" preselected, and the backup kept
  EXPECT_EQ(E_FELD.anzahl, 17);
  EXPECT_TRUE(gemeldet("Plan beschädigt, Verzeichnis falsch: Plankopf"));
  antworte({"ENTER"});
  EXPECT_EQ(PLSICH(), 1);
  EXPECT_EQ(bytes(projekt), vorher);
}

// After a run that secured EG at 10:20:30, changed it and wrote the change
// into the backup at 11:00, the backup is cut, random, empty or its header
// flipped: reading EG says that the backup cannot be read and that the
// change after the save is lost, and reads the stored plan.
TEST_F(SicherungTest, UnreadableBackupSaysSoAndWhatIsLost) {
  projekt_oeffnen();
  plan_eg();
  zeichnen(4);
  ASSERT_EQ(PLSICH(), 0);
  zeichnen(1);
  kbase::set_fixed_clock({2026, 12, 13, 11, 0, 0, 0}, 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  ASSERT_EQ(PLWEG(0), 0);
  const std::string s64 = PROJEKTPFADE.sicherungsdatei;
  const std::string heil = bytes(kbase::native_path(s64));
  std::string zufall(heil.size(), '\0');
  std::mt19937 z(7);
  for (char& c : zufall) c = static_cast<char>(z());
  std::string kopf = heil;
  for (int i = 0; i < 16; ++i) kopf[static_cast<std::size_t>(i)] = static_cast<char>(~kopf[static_cast<std::size_t>(i)]);
  const std::pair<const char*, std::string> faelle[] = {
      {"abgeschnitten", heil.substr(0, heil.size() / 2)},
      {"kurz", heil.substr(0, 300)},
      {"zufall", zufall},
      {"leer", ""},
      {"kopf", kopf},
  };
  for (const auto& [name, inhalt] : faelle) {
    SCOPED_TRACE(name);
    schreiben(s64, inhalt);
    antworten.clear();
    log.messages.clear();
    boxen.clear();
    ASSERT_EQ(PLLES_WAHL(), 0);
    EXPECT_TRUE(gemeldet("S64-Sicherung unlesbar: ungesicherte Änderungen verloren"));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0], kbase::L1("S64-Sicherung beschädigt, nicht lesbar. Änderungen an Plan EG nach dem Sichern "
                                  "vom 13.12.2026 10:20:30, die nur in ihr standen (Absturz), sind verloren; gelesen "
                                  "wird die Projektdatei."));
    EXPECT_EQ(E_FELD.anzahl, 4);  // the stored plan
    ASSERT_EQ(PLWEG(0), 0);
  }
  // A sound backup that holds no copy of the plan says nothing.
  schreiben(s64, heil);
  ASSERT_EQ(PL_LOE(s64, "EG"), 0);
  log.messages.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_FALSE(gemeldet("S64-Sicherung"));
}

// EG saved at 17:50; a run with the clock set back to 8:00 read it, changed
// it, wrote the change into the backup and ended without saving (a child
// process). The next run is offered the backup, though its time lies before
// the save; declined, its own backup does not overwrite it.
TEST_F(SicherungTest, BackupWrittenWithTheClockSetBackIsOfferedAndKept) {
  eg_gespeichert();
  anderer_lauf({2026, 12, 13, 8, 0, 0, 0});
  if (HasFatalFailure()) return;
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);

  kbase::set_fixed_clock({2026, 12, 13, 8, 30, 0, 0}, 0);
  const kplan::sicherung_befund befund = kplan::sicherung_pruefen("EG");
  EXPECT_EQ(befund.stand, kplan::sicherung_befund::neuer);
  EXPECT_EQ(befund.wann, "13.12.2026  8:00:00");
  // Declined: the stored plan is read, and the backup is kept.
  antworte({"NEIN", "NEIN"});
  log.messages.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(gemeldet("S64-Sicherung trägt frühere Zeit: Uhr zurückgestellt ?"));
  ASSERT_EQ(vorgaben.size(), 2u);
  EXPECT_EQ(vorgaben[0], 1);
  EXPECT_EQ(E_FELD.anzahl, 4);
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(gemeldet("S64-Sicherung ist neuer, wird nicht überschrieben"));
  EXPECT_EQ(bytes(s64), sicherung);
  // Taken: the change comes back.
  ASSERT_EQ(PLWEG(0), 0);
  antworte({"JA"});
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_EQ(E_FELD.anzahl, 5);
}

// A backup compared once and then written anew by another run (a second
// program on the project, a run that crashed later) is compared again: what
// this run remembers of a file holds only while the file is as it was.
TEST_F(SicherungTest, BackupWrittenByAnotherRunAfterTheCheckIsComparedAgain) {
  eg_gespeichert();
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  ASSERT_EQ(PLSICH_S64(), 0);  // the backup as saved
  EXPECT_NE(kplan::sicherung_pruefen("EG").stand, kplan::sicherung_befund::neuer);
  anderer_lauf({2026, 12, 13, 18, 10, 0, 0});
  if (HasFatalFailure()) return;
  kbase::set_fixed_clock({2026, 12, 13, 18, 20, 0, 0}, 0);
  const kplan::sicherung_befund befund = kplan::sicherung_pruefen("EG");
  EXPECT_EQ(befund.stand, kplan::sicherung_befund::neuer);
  EXPECT_EQ(befund.wann, "13.12.2026 18:10:00");
  // Nor is it overwritten from what this run remembers of it.
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(gemeldet("S64-Sicherung ist neuer, wird nicht überschrieben"));
}

// EG saved at 7:00; a run at 12:00 changed it, wrote the backup and ended
// without saving. A run at 9:00 declined and kept that backup, changed EG
// and saved it. A run at 9:30 is not offered the backup as newer: it is
// said to be written on the 7:00 save while the project file holds the
// 9:00 one, and Enter alone reads the stored plan with the 9:00 work.
TEST_F(SicherungTest, BackupWrittenOnAnEarlierSaveIsSaidSoAndNotPreselected) {
  eg_gespeichert({2026, 12, 13, 7, 0, 0, 0});
  anderer_lauf({2026, 12, 13, 12, 0, 0, 0});
  if (HasFatalFailure()) return;
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);
  kbase::set_fixed_clock({2026, 12, 13, 9, 0, 0, 0}, 0);
  antworte({"NEIN", "NEIN"});
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(info_da("S64-Sicherung ist neuer: 13.12.2026 12:00:00"));
  PLZUSTAND();
  zeichnen(1, 10);
  ASSERT_EQ(PLSICH(), 0);
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(bytes(s64) == sicherung);
  ASSERT_EQ(PLWEG(0), 0);

  kbase::set_fixed_clock({2026, 12, 13, 9, 30, 0, 0}, 0);
  info.clear();
  antworte({"ENTER", "ENTER"});
  log.messages.clear();
  boxen.clear();
  vorgaben.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(info_da("S64-Sicherung vom 13.12.2026 12:00:00"));
  EXPECT_FALSE(info_da("S64-Sicherung ist neuer: 13.12.2026 12:00:00"));
  EXPECT_TRUE(gemeldet("S64-Sicherung auf älterem Stand der Projektdatei"));
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], kbase::L1("Die S64-Sicherung des Plans EG vom 13.12.2026 12:00:00 beruht auf dem Stand der "
                                "Projektdatei vom 13.12.2026  7:00:00; diese hält einen späteren vom 13.12.2026  "
                                "9:00:00. Mit JA geht verloren, was seitdem gesichert wurde."));
  ASSERT_FALSE(vorgaben.empty());
  EXPECT_EQ(vorgaben[0], 0);  // "NEIN" preselected
  // The stored plan with the 9:00 work.
  EXPECT_EQ(PLAN_ZEITSTEMPEL.aenderung, (std::array<std::int64_t, 7>{13, 12, 2026, 9, 0, 0, 0}));
  EXPECT_TRUE(bytes(s64) == sicherung);
}

// EG saved at 9:00; a run at 9:10 changed it, wrote the backup and ended
// without saving. The run at 12:00 declines the backup and keeps it, then
// changes EG and saves it: the kept backup stays, though its time now lies
// before the save, and its backups do not call it newer again.
TEST_F(SicherungTest, KeptBackupOutlivesTheRunsOwnLaterSave) {
  eg_gespeichert({2026, 12, 13, 9, 0, 0, 0});
  anderer_lauf({2026, 12, 13, 9, 10, 0, 0});
  if (HasFatalFailure()) return;
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);
  kbase::set_fixed_clock({2026, 12, 13, 12, 0, 0, 0}, 0);
  antworte({"NEIN", "ENTER"});
  ASSERT_EQ(PLLES_WAHL(), 0);
  PLZUSTAND();
  zeichnen(1, 10);
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(bytes(s64) == sicherung);
  ASSERT_EQ(PLSICH(), 0);
  log.messages.clear();
  PLZUSTAND();
  zeichnen(1, 20);
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(bytes(s64) == sicherung);
  EXPECT_TRUE(kplan::sicherung_ausgesetzt());
  EXPECT_FALSE(gemeldet("wird nicht überschrieben"));
  // That run's clock ran ahead; with it set right, the kept work is still
  // said to stand on the 9:00 save, though its time lies before 12:00.
  kbase::set_fixed_clock({2026, 12, 13, 9, 30, 0, 0}, 0);
  const kplan::sicherung_befund spaeter = kplan::sicherung_pruefen("EG");
  EXPECT_EQ(spaeter.stand, kplan::sicherung_befund::neuer);
  EXPECT_EQ(spaeter.basis, "13.12.2026  9:00:00");
}

// A run backs EG up and then saves it (and ends before its next backup):
// the save took up the backup's work, so the backup's copy goes with it and
// the next run, its clock set anywhere, finds nothing to offer. A copy as
// saved stays.
TEST_F(SicherungTest, TheRunsOwnBackupGoesWithTheSaveThatTookItUp) {
  eg_gespeichert({2026, 12, 13, 12, 0, 0, 0});
  ASSERT_EQ(eg_aendern(), 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  const std::string s64 = PROJEKTPFADE.sicherungsdatei;
  kplan::stempel_t t{};
  ASSERT_TRUE(kplan::plan_stempel(s64, "EG", t));
  PLZUSTAND();
  zeichnen(1, 10);
  ASSERT_EQ(PLSICH(), 0);
  EXPECT_FALSE(kplan::plan_stempel(s64, "EG", t));
  for (const kbase::ClockValue& zeit : {kbase::ClockValue{2026, 12, 13, 9, 0, 0, 0},
                                        kbase::ClockValue{2026, 12, 14, 9, 0, 0, 0}}) {
    kbase::set_fixed_clock(zeit, 0);
    EXPECT_NE(kplan::sicherung_pruefen("EG").stand, kplan::sicherung_befund::neuer);
    ASSERT_EQ(PLWEG(0), 0);
    EXPECT_EQ(eg_lesen({}), 0);
    EXPECT_FALSE(gemeldet("S64-Sicherung"));
  }
  // Backed up unchanged since, and saved: the copy as saved stays.
  ASSERT_EQ(PLSICH_S64(), 0);
  ASSERT_TRUE(kplan::plan_stempel(s64, "EG", t));
  ASSERT_EQ(PLSICH(), 0);
  EXPECT_TRUE(kplan::plan_stempel(s64, "EG", t));
}

// EG saved at 17:50; a run at 18:00 changed it, wrote the backup and ended
// without saving. The run at 18:10 declines the backup and is asked whether
// to let it go (Enter alone keeps it). Kept, the backup is not overwritten
// and the status panel says that the plan is without backup as long as that
// lasts; let go, this run's backups overwrite it.
TEST_F(SicherungTest, DeclinedBackupIsLetGoOrKeptAndTheStatusSaysSo) {
  eg_gespeichert();
  anderer_lauf({2026, 12, 13, 18, 0, 0, 0});
  if (HasFatalFailure()) return;
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);
  kbase::set_fixed_clock({2026, 12, 13, 18, 10, 0, 0}, 0);
  for (const bool verwerfen : {false, true}) {
    SCOPED_TRACE(verwerfen ? "verwerfen" : "behalten");
    antworte({"NEIN", verwerfen ? "JA" : "ENTER"});
    log.messages.clear();
    vorgaben.clear();
    fragen.clear();
    ASSERT_EQ(PLLES_WAHL(), 0);
    ASSERT_EQ(vorgaben.size(), 2u);
    EXPECT_EQ(vorgaben[1], 0);
    EXPECT_EQ(fragen.back(), kbase::L1("Alte S64-Sicherung verwerfen ?"));
    EXPECT_EQ(E_FELD.anzahl, 4);
    PLZUSTAND();
    zeichnen(2);
    EXPECT_EQ(PLSICH_S64(), 0);
    kgks::Statuswerte w;
    kplan::statuswerte(w);
    if (verwerfen) {
      EXPECT_FALSE(kplan::sicherung_ausgesetzt());
      EXPECT_EQ(w.planzusatz, "");
      EXPECT_FALSE(gemeldet("wird nicht überschrieben"));
      ASSERT_EQ(PLWEG(0), 0);
      ASSERT_EQ(PLANLES(PROJEKTPFADE.sicherungsdatei, "EG"), 0);
      EXPECT_EQ(E_FELD.anzahl, 6);  // this run's work
    } else {
      EXPECT_TRUE(gemeldet("S64-Sicherung bleibt, Änderungen ohne S64-Sicherung"));
      EXPECT_TRUE(kplan::sicherung_ausgesetzt());
      EXPECT_EQ(w.planzusatz, "ohne S64-Sicherung");
      EXPECT_TRUE(bytes(s64) == sicherung);
    }
    ASSERT_EQ(PLWEG(0), 0);
  }
}

// Backups that fail between commands are said beside the work, never in a
// box (which would take the keys typed for the next command): once, with
// the reason and the file, in the status line, the error file and behind
// the plan name in the status panel, which is drawn anew with it and keeps
// it until a backup goes through again; that is said once as well, and the
// panel is drawn anew without it. A failure of another cause is said anew.
// Another failure beside the work that holds (a settings file) stays in
// the status line beside the backup's, before it and after it.
TEST_F(SicherungTest, FailingBackupsAreSaidBesideTheWorkUntilOneGoesThrough) {
  static std::vector<std::vector<kshell::Statuseintrag>> zeilen;
  static std::vector<std::string> panel, *fehlerdatei;
  zeilen.clear();
  panel.clear();
  fehlerdatei = &info;
  kshell::FA.statuszeile = [](const std::vector<kshell::Statuseintrag>& e, bool) { zeilen.push_back(e); };
  kshell::fehlerdatei_haken = [](const std::string& t) { fehlerdatei->push_back(t); };
  const auto statusaus = kdb::psvc.statusaus;
  kdb::psvc.statusaus = [] {
    kgks::Statuswerte w;
    kplan::statuswerte(w);
    panel.push_back(w.planzusatz);
  };
  const auto texte = [](std::size_t i) {
    std::vector<std::pair<int, std::string>> t;
    for (const kshell::Statuseintrag& e : zeilen.at(i)) t.emplace_back(e.art, e.text);
    return t;
  };
  eg_gespeichert();
  ASSERT_EQ(eg_aendern(), 0);
  const std::string s64 = PROJEKTPFADE.sicherungsdatei;
  const std::string nativ = kbase::native_path(s64);
  // The backup's name is taken by a folder.
  fs::remove(nativ);
  fs::create_directory(nativ);
  info.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PLSICH_S64(), 1);
  const std::string fehler = kbase::L1("Fehler beim Sichern in S64-Datei (ist ein Ordner): ") + s64;
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(texte(0), (std::vector<std::pair<int, std::string>>{{1, fehler}}));
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(std::count(info.begin(), info.end(), fehler), 1);
  EXPECT_EQ(info.size(), 2u);  // and that the file keeps its last state
  kgks::Statuswerte w;
  kplan::statuswerte(w);
  EXPECT_EQ(w.planzusatz, "S64-Sicherung fehlgeschlagen: ist ein Ordner");
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back(), "S64-Sicherung fehlgeschlagen: ist ein Ordner");

  // A settings file fails as well: both hold.
  const std::string ini = (fs::path(dir) / "drucker.ini").string();
  kshell::einstellung_nicht_geschrieben(ini, EROFS);
  const std::string ini_fehler =
      kbase::L1("Fehler beim Schreiben der Datei (Datenträger schreibgeschützt): ") + kbase::windows_path(ini);
  EXPECT_EQ(texte(zeilen.size() - 1), (std::vector<std::pair<int, std::string>>{{1, fehler}, {1, ini_fehler}}));

  // Another cause: said anew, in the backup's place.
  fs::remove(nativ);
  EXPECT_EQ(testhilfe::mit_dateigrenze(testhilfe::kKleineGrenze, [] { return PLSICH_S64(); }), 1);
  const auto neu = texte(zeilen.size() - 1);
  ASSERT_EQ(neu.size(), 2u);
  EXPECT_EQ(neu[0].first, 1);
  EXPECT_NE(neu[0].second.find(kbase::L1("(Dateigröße über der erlaubten Grenze): ")), std::string::npos)
      << neu[0].second;
  EXPECT_EQ(neu[1], std::make_pair(1, ini_fehler));

  // Through again: said once, the panel drawn anew with the plan name
  // alone; the settings file's failure still holds.
  info.clear();
  panel.clear();
  const auto vorher = zeilen.size();
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_EQ(PLSICH_S64(), 0);
  ASSERT_EQ(zeilen.size(), vorher + 1);
  EXPECT_EQ(texte(vorher), (std::vector<std::pair<int, std::string>>{
                               {1, ini_fehler}, {0, "S64-Sicherung wieder geschrieben: " + s64}}));
  EXPECT_EQ(info, std::vector<std::string>{"S64-Sicherung wieder geschrieben: " + s64});
  kgks::Statuswerte danach;
  kplan::statuswerte(danach);
  EXPECT_EQ(danach.planzusatz, "");
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back(), "");
  kshell::einstellung_geschrieben(ini);
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  kshell::FA.statuszeile = nullptr;
  kshell::fehlerdatei_haken = nullptr;
  kdb::psvc.statusaus = statusaus;
}

// A run made the plan NEUPLAN and renamed EG to UMBAU, changed both and
// ended without saving, so that only the backup holds them. Opening the
// project names them; the plan list shows them after the stored plans,
// marked, and takes them from the backup; typed by name, the offer says
// that the plan is only in the backup. A plan deleted by the user is not
// among them.
TEST_F(SicherungTest, PlansOnlyInTheBackupAreNamedListedAndTaken) {
  eg_gespeichert();
  anderer_lauf({2026, 12, 13, 18, 0, 0, 0}, &neu_und_umbenannt);
  if (HasFatalFailure()) return;
  kbase::set_fixed_clock({2026, 12, 13, 18, 10, 0, 0}, 0);
  boxen.clear();
  ASSERT_EQ(PRODATEI("haus"), 0);
  EXPECT_TRUE(gemeldet("Pläne nur in S64-Sicherung: NEUPLAN, UMBAU"));
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], kbase::L1("PLLES bietet zur Übernahme an, was nur in der S64-Sicherung steht, nicht in der "
                                "Projektdatei (ungesicherte Arbeit, Absturz ?): NEUPLAN, UMBAU"));

  antworte({"2", "2", "ENTER"});
  listen.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  ASSERT_FALSE(listen.empty());
  EXPECT_EQ(listen.back(), (std::vector<std::string>{"EG", "NEUPLAN (nur in S64-Sicherung)",
                                                     "UMBAU (nur in S64-Sicherung)"}));
  EXPECT_TRUE(info_da("Plan nur in S64-Sicherung vom 13.12.2026 18:00:00"));
  EXPECT_EQ(kbase::trim_right(kdb::plan_name()), "NEUPLAN");
  EXPECT_EQ(E_FELD.anzahl, 9);
  ASSERT_EQ(PLSPEI(), 0);  // no question: it was read from the backup

  info.clear();
  antworte({"1", "umbau", "ENTER"});
  vorgaben.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(info_da("Plan nur in S64-Sicherung vom 13.12.2026 18:00:00"));
  EXPECT_FALSE(info_da("S64-Sicherung vom 13.12.2026 18:00:00, Planzeit unlesbar"));
  ASSERT_EQ(vorgaben.size(), 1u);  // nothing else asked
  EXPECT_EQ(E_FELD.anzahl, 5);
  ASSERT_EQ(PLSPEI(), 0);

  // Now stored, they are no longer named; nor is a plan deleted.
  antworte({"JA"});
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  ASSERT_EQ(PLSICH_S64(), 0);
  ASSERT_EQ(PLLOE(), 0);
  log.messages.clear();
  ASSERT_EQ(PRODATEI("haus"), 0);
  EXPECT_FALSE(gemeldet("nur in S64-Sicherung"));
}

// Only the backup holds NEUPLAN (a run that made it ended without saving).
// A new plan of that name in this run neither overwrites it in the backup
// nor is saved over it without the user's yes (Enter alone saves nothing).
TEST_F(SicherungTest, PlanOnlyInTheBackupIsNotBuriedByAnotherOfItsName) {
  eg_gespeichert();
  anderer_lauf({2026, 12, 13, 18, 0, 0, 0}, &neu_und_umbenannt);
  if (HasFatalFailure()) return;
  kbase::set_fixed_clock({2026, 12, 13, 18, 10, 0, 0}, 0);
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);
  antworte({"9", "3", "1", "neuplan", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  PLZUSTAND();
  zeichnen(2);
  log.messages.clear();
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_TRUE(gemeldet("Plan nur in S64-Sicherung, wird nicht überschrieben"));
  EXPECT_TRUE(kplan::sicherung_ausgesetzt());
  EXPECT_TRUE(bytes(s64) == sicherung);

  for (int (*speichern)() : {&PLSICH, &PLSPEI}) {
    antworte({"ENTER"});
    boxen.clear();
    vorgaben.clear();
    EXPECT_EQ(speichern(), 1);
    EXPECT_EQ(fragen.back(), kbase::L1("Plan der S64-Sicherung überschreiben ?"));
    ASSERT_EQ(vorgaben.size(), 1u);
    EXPECT_EQ(vorgaben[0], 0);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_NE(boxen[0].find(kbase::L1("Die S64-Sicherung hält einen Plan NEUPLAN vom 13.12.2026 18:00:00, der nicht")),
              std::string::npos)
        << boxen[0];
    int r = 0;
    EXPECT_FALSE(kplan::plan_vorhanden(PROJEKTPFADE.projektdatei, "NEUPLAN", r));
  }
  // Said yes to, the plan is saved and backed up from then on.
  antworte({"JA"});
  ASSERT_EQ(PLSICH(), 0);
  log.messages.clear();
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_FALSE(kplan::sicherung_ausgesetzt());
  EXPECT_TRUE(bytes(s64) != sicherung);
  antworte({});
  EXPECT_EQ(PLSICH(), 0);  // asked once
}

// EG saved at 17:50 (the clock frozen); a run with the clock set back to
// 8:00 changed it and wrote the backup. This run reads EG without the
// offer, changes it and saves it again at 17:50: the save stamp is the
// same, the contents are not. The backup was written on the other
// contents, so it stands on an older state than the save, though its time
// lies before it: said so, with the save it was written on. This run's
// backups write over it (the user did not keep it).
TEST_F(SicherungTest, BackupWrittenOnOtherContentsWithTheSameSaveStampIsNotOnTheSavedState) {
  eg_gespeichert();
  anderer_lauf({2026, 12, 13, 8, 0, 0, 0});
  if (HasFatalFailure()) return;
  ASSERT_EQ(kplan::sicherung_pruefen("EG").stand, kplan::sicherung_befund::neuer);
  ASSERT_TRUE(kplan::sicherung_pruefen("EG").basis.empty());
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  zeichnen(2);
  ASSERT_EQ(PLSPEI(), 0);
  const kplan::sicherung_befund nachher = kplan::sicherung_pruefen("EG");
  EXPECT_EQ(nachher.stand, kplan::sicherung_befund::neuer);
  EXPECT_EQ(nachher.basis, "13.12.2026 17:50:00");
  EXPECT_FALSE(nachher.frueher);
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string sicherung = bytes(s64);
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  log.messages.clear();
  EXPECT_EQ(PLSICH_S64(), 0);
  EXPECT_FALSE(gemeldet("S64-Sicherung ist neuer"));
  EXPECT_TRUE(bytes(s64) != sicherung);
}

// EG saved at 15:17 (the clock held); another run at the same time changed
// it and wrote the backup. This run reads EG without the offer, moves a
// point and saves it again at 15:17: the same stamp, no row more or less,
// only a value differs. The backup was written on the first contents, so it
// stands on an older state: "NEIN" preselected, and Enter alone keeps the
// moved point.
TEST_F(SicherungTest, BackupWrittenOnASaveThatDiffersInValuesAloneIsNotOnTheSavedState) {
  eg_gespeichert({2026, 12, 13, 15, 17, 0, 0});
  anderer_lauf({2026, 12, 13, 15, 17, 0, 0});
  if (HasFatalFailure()) return;
  ASSERT_EQ(kplan::sicherung_pruefen("EG").stand, kplan::sicherung_befund::neuer);
  ASSERT_TRUE(kplan::sicherung_pruefen("EG").basis.empty());
  const std::string datei = PROJEKTPFADE.projektdatei;
  kplan::stempel_t erst{}, dann{};
  ASSERT_TRUE(kplan::plan_stempel(datei, "EG", erst));
  ASSERT_EQ(PLANLES(datei, "EG"), 0);
  PLZUSTAND();
  std::int64_t n = 1;
  while (n <= P_FELD.anzahl && P_FELD.typ(n) == 0) ++n;
  ASSERT_LE(n, P_FELD.anzahl);
  const double x = P_FELD.X(n) + 0.25;
  P_FELD.X(n) = x;
  const std::int64_t elemente = E_FELD.anzahl, punkte = P_FELD.anzahl;
  ASSERT_EQ(PLSICH(), 0);
  ASSERT_TRUE(kplan::plan_stempel(datei, "EG", dann));
  ASSERT_EQ(dann, erst);
  ASSERT_EQ(PLWEG(0), 0);

  const kplan::sicherung_befund befund = kplan::sicherung_pruefen("EG");
  EXPECT_EQ(befund.stand, kplan::sicherung_befund::neuer);
  EXPECT_EQ(befund.basis, "13.12.2026 15:17:00");
  // The only plan is read without the choice.
  antworte({"ENTER", "ENTER"});
  log.messages.clear();
  vorgaben.clear();
  ASSERT_EQ(PLLES_WAHL(), 0);
  EXPECT_TRUE(gemeldet("S64-Sicherung auf älterem Stand der Projektdatei"));
  ASSERT_FALSE(vorgaben.empty());
  EXPECT_EQ(vorgaben[0], 0);  // "NEIN" preselected
  ASSERT_EQ(E_FELD.anzahl, elemente);
  ASSERT_EQ(P_FELD.anzahl, punkte);
  EXPECT_EQ(P_FELD.X(n), x);
}

// The project file holds rows of a plan ZIEL whose one directory entry is at
// odds with its records (the header's row count 0 on the disk, its records
// still there): no plan ZIEL is listed, a new plan or a copy may take the
// name, and the rows are written over only on the user's yes. Each of the
// save commands asks "Plan ist beschädigt, trotzdem speichern ?", "NEIN"
// preselected, and Enter alone leaves the file byte for byte.
TEST_F(SicherungTest, OneDirectoryEntryAtOddsUnderTheTargetNameAsksBeforeEverySave) {
  zwei_plaene();
  const std::string datei = PROJEKTPFADE.projektdatei;
  antworte({"9", "3", "1", "ziel", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  ASSERT_EQ(PLSICH(), 0);
  ASSERT_EQ(PLWEG(0), 0);
  verzeichniswert(datei, kdb::plan_key("PL_", "ZIEL"), kbase::db_rows, 0);
  {
    int r = 0;
    ASSERT_FALSE(kplan::plan_vorhanden(datei, "ZIEL", r));
    std::string alle, woerter;
    ASSERT_EQ(kplan::verzeichnis_fehler(datei, "ZIEL", alle, woerter), 1) << alle;
  }
  const std::string vorher = bytes(projekt);
  // A new plan ZIEL with two edges, saved by the command.
  const auto neu_speichern = [this](int (*speichern)()) {
    antworte({"9", "3", "1", "ziel", "ABBRUCH"});
    if (PLNEU() != 0) return -1;
    PLZUSTAND();
    zeichnen(2);
    antworte({"ENTER"});
    return speichern();
  };
  struct Fall {
    const char* name;
    std::function<int()> speichern;
  };
  const Fall faelle[] = {
      {"plsich", [&] { return neu_speichern(&PLSICH); }},
      {"plspei", [&] { return neu_speichern(&PLSPEI); }},
      {"plkopie",
       [&] {
         if (eg_lesen({}) != 0) return -1;
         antworte({"ziel", "ENTER"});
         return PLKOPIE();
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    schreiben(datei, vorher);
    fragen.clear();
    vorgaben.clear();
    EXPECT_EQ(f.speichern(), 1);
    EXPECT_NE(std::find(fragen.begin(), fragen.end(), kbase::L1("Plan ist beschädigt, trotzdem speichern ?")),
              fragen.end());
    EXPECT_TRUE(!vorgaben.empty() && vorgaben.back() == 0);  // "NEIN" preselected
    EXPECT_TRUE(bytes(projekt) == vorher);
    ASSERT_EQ(PLWEG(0), 0);
  }
}

}  // namespace sicherungtest

namespace sicherungtest {

// The backup is compared with the stored plan without the header's
// last-save stamp, and only without it: a copy of the stored plan whose
// stamp alone is later holds no work, one that also differs in the word
// just before or just after the stamp does.
TEST_F(SicherungTest, BackupIsComparedWithoutTheSaveStampAndNothingElse) {
  eg_gespeichert();
  const std::string projekt = kbase::native_path(PROJEKTPFADE.projektdatei);
  const std::string s64 = kbase::native_path(PROJEKTPFADE.sicherungsdatei);
  const std::string key = kdb::plan_key("PL_", "EG");
  struct Fall {
    int wort;  // 0: the stamp alone
    kplan::sicherung_befund::stand_t erwartet;
  };
  const Fall faelle[] = {{0, kplan::sicherung_befund::aelter},
                         {kdb::kKopfStempel - 1, kplan::sicherung_befund::neuer},
                         {kdb::kKopfStempel + kdb::kStempelWorte, kplan::sicherung_befund::neuer}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wort);
    kbase::unit_close_all();
    fs::copy_file(projekt, s64, fs::copy_options::overwrite_existing);
    std::vector<double> w(static_cast<std::size_t>(kdb::kKopfWorte), 0.0);
    std::int64_t zeilen = 0, spalten = 0, extra = 0;
    ASSERT_EQ(DB_LESEN_R8(PROJEKTPFADE.sicherungsdatei, key, kdb::kKopfWorte, zeilen, spalten, extra, w), 0);
    ASSERT_EQ(zeilen, kdb::kKopfWorte);
    // An hour after the save: 18:50.
    w[static_cast<std::size_t>(kdb::kKopfStempel - 1 + 3)] = std::bit_cast<double>(std::int64_t{18});
    if (f.wort != 0) {
      double& x = w[static_cast<std::size_t>(f.wort - 1)];
      x = std::bit_cast<double>(std::bit_cast<std::int64_t>(x) ^ 1);
    }
    ASSERT_EQ(DB_SCHREIBEN_R8(PROJEKTPFADE.sicherungsdatei, key, kdb::kKopfWorte, kdb::kKopfWorte, 1, extra, w), 0);
    kbase::unit_close_all();
    EXPECT_EQ(kplan::sicherung_pruefen("EG").stand, f.erwartet);
  }
}

}  // namespace sicherungtest
