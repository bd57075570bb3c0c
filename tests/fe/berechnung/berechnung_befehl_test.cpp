// FE command 6 on a plan of 2 x 2 plate quadrilaterals of 1 m with the real
// input writer and a stand-in solver: the dialog (its values offered again,
// the catch distance as shown, the boxes that clear each other, the file
// chooser, refused entries), each step's failure and what it leaves behind,
// and the steps after the solver through the evaluation's hooks.
#include "fe/berechnung/berechnung.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/savefile.h"
#include "core/base/sperre.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/setters.h"
#include "core/system/fe_modell.h"
#include "core/system/system_blocks.h"
#include "dialogue/meldezeile.h"
#include "fe/berechnung/bewehrung_lesen.h"
#include "fe/berechnung/elementlasten.h"
#include "fe/berechnung/sulm_faltwerk.h"
#include "fe/berechnung/sulm_schicht.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/start.h"
#include "plans/folien.h"
#include "plans/projekt.h"
#include "platform/dialogbox.h"
#include "platform/dienste.h"
#include "tests/dateigrenze.h"
#include "tests/fe/lagertest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/nutzer.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;

std::vector<std::string> bb_fehler;  // error boxes
// One entry per run of a dialog: sets the controls as the engineer would and
// gives 0 (OK) or 1 (cancel). None left: cancelled.
std::deque<std::function<int(kdlg::Dialog&)>> bb_laeufe;
int bb_dialoge = 0;  // dialogs run
bool (*bb_alte_wahl)(const std::string&, const std::string&, int, const std::string&, std::string&) = nullptr;

class BerechnungBefehl : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    ordner = fs::path(testhilfe::prozessordner()) / "fe_berechnung_befehl";
    fs::remove_all(ordner);
    fs::create_directories(ordner / "tmp");
    // The project on drive P: as the program names it.
    kbase::set_drive_root('P', ordner.string());
    projekt = testplan_lesen(ordner);
    vorher = stubtest::lesen(projekt);
    kfe::befehle_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    kfe::dialogvorlagen_eintragen();
    kfe::berechnung_anmelden();
    fetest::plattenvorgaben();
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) netz.push_back(element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}));
    fetest::linienlager(0, 0, 2, 0, -1);
    fetest::linienlager(2, 0, 2, 2, -1);
    fetest::linienlager(2, 2, 0, 2, -1);
    fetest::linienlager(0, 2, 0, 0, -1);
    fetest::plattenlast(4, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 10.0);

    basis = kfe::fe_basisname();
    nativ = kbase::native_path(basis);
    programm = ordner / "prog" / "WinSULM";
    fs::create_directories(programm.parent_path());
    kshell::P.programmdatei = (ordner / "prog" / "WinKALMO64").string();
    alt_install.assign(CSYSCH.installordner, kCsyschPfad);
    kbase::put_fixed(CSYSCH.installordner, kCsyschPfad, (ordner / "inst").string() + "/");
    if (const char* e = std::getenv("WinSULM")) alt_umgebung = e, umgebung_gesetzt = true;
    unsetenv("WinSULM");
    if (const char* t = std::getenv("TMPDIR")) alt_tmp = t, tmp_gesetzt = true;
    setenv("TMPDIR", (ordner / "tmp").c_str(), 1);
    alt_registry = kshell::registry_haken;
    kshell::registry_haken = [](const std::string&, const std::string&, std::string&) { return false; };
    bb_fehler.clear();
    kshell::meldung_haken = [](int art, const std::string& t) {
      if (art == 1) bb_fehler.push_back(t);
    };
    bb_laeufe.clear();
    bb_dialoge = 0;
    kdlg::LAEUFER = [](kdlg::Dialog& d) {
      ++bb_dialoge;
      if (d.id() != kfe::kBerechnungsdialog || bb_laeufe.empty()) return 1;
      const auto f = bb_laeufe.front();
      bb_laeufe.pop_front();
      return f(d);
    };
    bb_alte_wahl = kshell::dateiwahl_haken;
    kfe::BERECHNUNG_OPTIONEN = {};
    kfe::letzte_berechnung().clear();
  }
  void TearDown() override {
    kbase::unit_inject_write_fault(-1);
    kdlg::LAEUFER = nullptr;
    kshell::dateiwahl_haken = bb_alte_wahl;
    kshell::meldung_haken = nullptr;
    kshell::registry_haken = alt_registry;
    kshell::P.programmdatei.clear();
    kfe::AUSWERTUNG = alt_auswertung;
    kfe::BERECHNUNG_OPTIONEN = {};
    kfe::letzte_berechnung().clear();
    kfe::lasten_ohne_element.clear();
    std::copy(alt_install.begin(), alt_install.end(), CSYSCH.installordner);
    if (umgebung_gesetzt) setenv("WinSULM", alt_umgebung.c_str(), 1);
    if (tmp_gesetzt) setenv("TMPDIR", alt_tmp.c_str(), 1);
    else unsetenv("TMPDIR");
    kbase::set_drive_root('P', "");
    std::error_code ec;
    fs::remove_all(ordner, ec);
    FeTest::TearDown();
  }
  int befehl() {
    vorher = stubtest::lesen(projekt);
    I8 nummer = 6;
    return SUBPLAT(nummer);
  }
  fs::path datei(const std::string& endung) const { return nativ + "." + endung; }
  // Whether the project file changed since the command began.
  bool gesichert() const { return stubtest::lesen(projekt) != vorher; }

  bool gerechnet() const { return fs::exists(programm.parent_path() / "argv"); }
  static bool gezeigt(const std::string& t) {
    if (kdialog::melde_puffer().find(kbase::L1(t)) != std::string::npos) return true;
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
  // The controls of the dialog: name, the six boxes, catch distance.
  struct Gezeigt {
    std::string name;
    std::vector<int> haken;
    std::string fangweite;
    bool operator==(const Gezeigt&) const = default;
  };
  static Gezeigt gezeigt(const kdlg::Dialog& d) {
    Gezeigt g{d.text(1010), {}, d.text(1049)};
    for (int e : {1004, 1006, 1008, 1012, 1014, 1069}) g.haken.push_back(d.haken(e));
    return g;
  }

  fs::path ordner, programm;
  std::string projekt, vorher, basis, nativ;
  std::vector<I8> netz;
  kfe::AuswertungsHaken alt_auswertung = kfe::AUSWERTUNG;
  bool (*alt_registry)(const std::string&, const std::string&, std::string&) = nullptr;
  std::string alt_install, alt_umgebung, alt_tmp;
  bool umgebung_gesetzt = false, tmp_gesetzt = false;
};

}  // namespace

// The catch distance as the dialog shows it, and the texts it reads back
// ("," as "."; blank and words refused).
TEST(Fangweite, TextUndLesen) {
  const struct {
    double wert;
    const char* text;
  } zeigen[] = {{0.02, "0.020"}, {1.0, "1.0"}, {20.0, "20.0"}, {0.1, "0.10"}, {0.0234, "0.023"}, {0.0, "0.0"},
                {1.25, "1.250"}};
  for (const auto& f : zeigen) EXPECT_EQ(kfe::fangweite_text(f.wert), f.text) << f.wert;
  const struct {
    const char* text;
    bool gelesen;
    double wert;
  } lesen[] = {{"0,05", true, 0.05}, {" 0.1 ", true, 0.1}, {"", false, 7}, {"   ", false, 7}, {"abc", false, 7},
               {"1e-2", true, 0.01}};
  for (const auto& f : lesen) {
    double w = 7;
    EXPECT_EQ(kfe::fangweite_lesen(f.text, w), f.gelesen) << f.text;
    EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
  }
}

// The first call offers the proposed name, all boxes but 1014 and 1069, and
// the catch distance as shown (stored as shown: 0.0234 becomes 0.023).
// Confirmed values come back on the next call; without the calculation
// nothing is written or run, the message says so and the plan is saved.
TEST_F(BerechnungBefehl, DialogWerteKommenWieder) {
  kfe::BERECHNUNG_OPTIONEN.fangweite = 0.0234;
  std::vector<Gezeigt> g;
  double gespeichert = 0;
  bb_laeufe = {[&](kdlg::Dialog& d) {
                 g.push_back(gezeigt(d));
                 gespeichert = kfe::BERECHNUNG_OPTIONEN.fangweite;
                 d.haken_setzen(1004, 0);
                 d.haken_setzen(1012, 0);
                 d.text_setzen(1049, "0,05");
                 return 0;
               },
               [&](kdlg::Dialog& d) {
                 g.push_back(gezeigt(d));
                 return 1;
               }};
  EXPECT_EQ(befehl(), 0);
  EXPECT_DOUBLE_EQ(gespeichert, 0.023);
  EXPECT_DOUBLE_EQ(kfe::BERECHNUNG_OPTIONEN.fangweite, 0.05);
  EXPECT_TRUE(gezeigt("Ohne Berechnung ist keine Bemessung möglich."));
  EXPECT_FALSE(fs::exists(datei("slm")));
  EXPECT_FALSE(gerechnet());
  EXPECT_TRUE(gesichert());
  EXPECT_TRUE(bb_fehler.empty()) << testing::PrintToString(bb_fehler);
  EXPECT_EQ(befehl(), 1);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0], (Gezeigt{basis, {1, 1, 1, 1, 0, 0}, "0.023"}));
  EXPECT_EQ(g[1], (Gezeigt{basis, {0, 1, 1, 0, 0, 0}, "0.050"}));
}

// 1014 and 1069 clear each other; the file chooser's path (extension cut)
// replaces the name, a cancelled chooser leaves it.
TEST_F(BerechnungBefehl, DialogRueckrufe) {
  static std::string wahl;
  kshell::dateiwahl_haken = [](const std::string&, const std::string&, int, const std::string&, std::string& g) {
    g = wahl;
    return !wahl.empty();
  };
  bb_laeufe = {[&](kdlg::Dialog& d) {
    d.haken_setzen(1069, 1);
    d.ausloesen(1069);
    d.haken_setzen(1014, 1);
    d.ausloesen(1014);
    EXPECT_EQ(d.haken(1069), 0);
    EXPECT_EQ(d.haken(1014), 1);
    d.haken_setzen(1069, 1);
    d.ausloesen(1069);
    EXPECT_EQ(d.haken(1014), 0);
    d.haken_setzen(1069, 0);
    d.ausloesen(1069);
    EXPECT_EQ(d.haken(1014), 0);
    wahl.clear();
    d.ausloesen(1003);
    EXPECT_EQ(d.text(1010), basis);
    wahl = "/daten/decke.slm";
    d.ausloesen(1003);
    EXPECT_EQ(d.text(1010), "/daten/decke");
    return 1;
  }};
  EXPECT_EQ(befehl(), 1);
  EXPECT_EQ(bb_dialoge, 1);
  EXPECT_FALSE(gesichert());
}

// A catch distance that is blank or no number: "Eingabefehler", the dialog
// again with the controls as left (a later cancel keeps 0). A blank name or
// one refused by the file-name test or the base-name check: the dialog
// again with that name. Nothing is written, run or saved.
TEST_F(BerechnungBefehl, EingabenAbgelehnt) {
  const struct {
    const char* name;  // empty: the proposal
    const char* fangweite;
    const char* box;  // the error box; empty: none
    double danach;    // the catch distance after the cancel
  } faelle[] = {
      {"", "", "Eingabefehler", 0.0},
      {"", "zwei", "Eingabefehler", 0.0},
      {"   ", "0.03", "", 0.03},
      {"a:b", "0.03", "", 0.03},
      {"/tmp/x/..", "0.03", "Ungültiger Name der WinSULM Eingabedatei: /tmp/x/..", 0.03},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + "|" + f.fangweite);
    kfe::BERECHNUNG_OPTIONEN = {};
    bb_fehler.clear();
    bb_dialoge = 0;
    std::string zweites;
    bb_laeufe = {[&](kdlg::Dialog& d) {
                   if (*f.name) d.text_setzen(1010, f.name);
                   d.text_setzen(1049, f.fangweite);
                   d.haken_setzen(1006, 0);
                   return 0;
                 },
                 [&](kdlg::Dialog& d) {
                   zweites = d.text(1010);
                   EXPECT_EQ(d.haken(1006), 0);
                   return 1;
                 }};
    EXPECT_EQ(befehl(), 1);
    EXPECT_EQ(bb_dialoge, 2);
    EXPECT_EQ(zweites, *f.name ? std::string(kbase::trim_right(f.name)) : basis);
    if (*f.box) {
      EXPECT_EQ(bb_fehler, std::vector<std::string>{kbase::L1(f.box)});
    }
    if (std::string(f.name) == "a:b") {
      EXPECT_TRUE(gezeigt("Backslash nach Doppelpunkt fehlt !"));
    }
    EXPECT_DOUBLE_EQ(kfe::BERECHNUNG_OPTIONEN.fangweite, f.danach);
    EXPECT_FALSE(kfe::BERECHNUNG_OPTIONEN.bemessen);
    EXPECT_FALSE(fs::exists(datei("slm")));
    EXPECT_FALSE(gesichert());
  }
}

namespace {

// The stand-ins of the evaluation's hooks.
int bb_ausw_ok(std::string_view) { return 0; }
std::int16_t bb_bemessen_fehler() { return -1; }
std::int16_t bb_bemessen_ohne_datei() { return 0; }
// Writes "<base>.lfu" for the four quadrilaterals: one result set, value 1
// (top x) 2.5 at the inner points, the plan's stamp.
std::int16_t bb_bemessen() {
  std::ofstream f(kbase::native_path(kfe::letzte_berechnung()) + ".lfu", std::ios::binary);
  auto satz = [&f](const void* daten, std::size_t n) {
    char s[kfe::kLfuSatz] = {};
    std::memcpy(s, daten, n);
    f.write(s, sizeof s);
  };
  satz(FE_GLOBALS.FE_STEMPEL.data(), 56);
  const I8 kopf[5] = {32, 1, 2, 5, 2};
  char k[72];
  std::memcpy(k, kopf, 40);
  const double abstand[4] = {0.03, 0.04, 0.05, 0.06};
  std::memcpy(k + 40, abstand, 32);
  satz(k, sizeof k);
  for (int e = 0; e < 4; ++e)
    for (int p = 0; p < 8; ++p) {
      float w[13] = {};
      w[0] = p < 4 ? 2.5f : 99.0f;
      satz(w, sizeof w);
    }
  return 0;
}

}  // namespace

// Each way the steps after the dialog can end: the boxes, the status,
// whether the plan is saved (never after a failed step), whether the solver
// ran; the old results are gone once the solver was started.
TEST_F(BerechnungBefehl, SchritteUndFehler) {
  const struct {
    const char* titel;
    const char* stub;  // empty: no program
    bool bemessen;
    int (*ausw)(std::string_view);
    std::int16_t (*bemess)();
    int status;
    const char* box;  // the last error box; empty: none
    bool gesichert;
  } faelle[] = {
      {"kein Programm", "", true, nullptr, nullptr, 1, "Es gibt keinen Pfad zu WinSULM", false},
      {"Code 255", "255", true, nullptr, nullptr, 1, "Fehler bei der Berechnung durch WinSULM!", false},
      {"getötet", "kill", true, nullptr, nullptr, 1, "Fehler bei der Berechnung durch WinSULM!", false},
      {"ohne Auswertung", "ok", true, nullptr, nullptr, 1, "Es trat ein Fehler beim Einlesen von AusWERT auf.", false},
      {"Auswertung scheitert", "ok", true, [](std::string_view) { return 1; }, nullptr, 1,
       "Es trat ein Fehler beim Einlesen von AusWERT auf.", false},
      {"ohne Bemessung", "ok", true, &bb_ausw_ok, nullptr, 1, "Fehler bei der Bemessung!", false},
      {"Bemessung scheitert", "ok", true, &bb_ausw_ok, &bb_bemessen_fehler, 1, "Fehler bei der Bemessung!", false},
      {"keine Bewehrungsdatei", "ok", true, &bb_ausw_ok, &bb_bemessen_ohne_datei, 1,
       "Es trat ein Fehler beim Einlesen der Bewehrung auf.", false},
      {"nicht bemessen", "ok", false, nullptr, nullptr, 0, "Vor dem Einlesen der Bewehrung muss bemessen werden!",
       true},
      {"alles", "ok", true, &bb_ausw_ok, &bb_bemessen, 0, "", true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.titel);
    fs::remove_all(programm.parent_path());
    fs::create_directories(programm.parent_path());
    if (*f.stub) stubtest::stub(programm, f.stub);
    for (const char* e : kfe::kErgebnisEndungen) stubtest::schreiben(datei(e), "alt");
    kfe::AUSWERTUNG.ausw_oeffnen = f.ausw;
    kfe::AUSWERTUNG.bemess_fe = f.bemess;
    bb_fehler.clear();
    kdialog::melde_puffer_leeren();
    dtest::geschrieben.clear();
    bb_laeufe = {[&](kdlg::Dialog& d) {
      d.haken_setzen(1006, f.bemessen ? 1 : 0);
      return 0;
    }};
    for (const auto& r : netz) {
      ASSERT_EQ(FEDLES(r), 0);
      FED_AKTUELL.daten[15] = -1.0;
      I8 n = r;
      ASSERT_EQ(FEDEIN(n), 0);
    }
    EXPECT_EQ(befehl(), f.status);
    if (*f.box) {
      ASSERT_FALSE(bb_fehler.empty());
      EXPECT_EQ(bb_fehler.back(), kbase::L1(f.box));
    } else {
      EXPECT_TRUE(bb_fehler.empty()) << testing::PrintToString(bb_fehler);
    }
    EXPECT_EQ(gesichert(), f.gesichert);
    EXPECT_TRUE(fs::exists(datei("slm")));
    EXPECT_EQ(gerechnet(), *f.stub != '\0');
    if (gerechnet()) {
      EXPECT_EQ(stubtest::argumente(programm.parent_path()), (std::vector<std::string>{programm.string(), nativ}));
      for (const char* e : {"mom", "ver", "lag", "vfu", "blu", "BemessInfo"})
        EXPECT_NE(stubtest::lesen(datei(e)), "alt") << e;
    }
    if (f.bemess == &bb_bemessen) {
      EXPECT_TRUE(gezeigt("Die Berechnungsergebnisse wurden erfolgreich eingelesen."));
      for (const auto& r : netz) {
        ASSERT_EQ(FEDLES(r), 0);
        EXPECT_DOUBLE_EQ(FED_AKTUELL.daten[15], 2.5) << r;
      }
    }
  }
}

// The end step 1069 after a calculation that went well: the input hidden,
// layer 2001 current, the layer before kept for evaluation command 57.
TEST_F(BerechnungBefehl, EingabeAusgeblendet) {
  stubtest::stub(programm, "ok");
  I8 folie = 0;
  QV_FOLIE(folie);
  bb_laeufe = {[](kdlg::Dialog& d) {
    d.haken_setzen(1006, 0);
    d.haken_setzen(1008, 0);
    d.haken_setzen(1069, 1);
    return 0;
  }};
  EXPECT_EQ(befehl(), 0);
  EXPECT_TRUE(gesichert());
  I8 jetzt = 0;
  QV_FOLIE(jetzt);
  EXPECT_EQ(jetzt, 2001);
  EXPECT_EQ(FE_GLOBALS.FE_GEMERKTE_FOLIE, folie);
  EXPECT_NE(FOLIEN_TEMP_TEST(), 0);
  ASSERT_EQ(FE_FOLIEN_ZEIGEN(), 0);
}

// An input that cannot be written (the disk failing while writing, or a
// folder that is not there): no solver file of this run, the input of an
// earlier run byte for byte, its results gone (they went before the input
// was written: the evaluation must not take them for this model's), no
// scratch folder left, no run, the plan not saved; the box names the
// system's reason where there is one, and the file.
TEST_F(BerechnungBefehl, EingabeNichtSchreibbar) {
  stubtest::stub(programm, "ok");
  const std::string fehlt = (ordner / "fehlt" / "BAU%EG").string();
  const struct {
    const char* titel;
    bool voll;
    std::string name;
  } faelle[] = {{"Platte voll", true, ""}, {"kein Ordner", false, fehlt}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.titel);
    const std::string n = f.name.empty() ? nativ : f.name;
    for (const char* e : {"slm", "slmz", "str"}) stubtest::schreiben(datei(e), "alt");
    if (f.name.empty())
      for (const char* e : kfe::kErgebnisEndungen) stubtest::schreiben(n + "." + e, "alt");
    bb_laeufe = {[&](kdlg::Dialog& d) {
      if (!f.name.empty()) d.text_setzen(1010, f.name);
      return 0;
    }};
    if (f.voll) kbase::unit_inject_write_fault(200);
    EXPECT_EQ(befehl(), 1);
    kbase::unit_inject_write_fault(-1);
    for (const char* e : {"slm", "slmz", "str"}) {
      if (!f.voll) {
        EXPECT_FALSE(fs::exists(n + "." + e)) << e;
      }
      std::ifstream alt(datei(e), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(alt), {}), "alt") << e;
    }
    for (const char* e : kfe::kErgebnisEndungen) EXPECT_FALSE(fs::exists(n + "." + e)) << e;
    EXPECT_TRUE(testhilfe::temporaere_reste(ordner).empty());
    EXPECT_TRUE(fs::is_empty(ordner / "tmp"));
    EXPECT_FALSE(gerechnet());
    EXPECT_FALSE(gesichert());
    ASSERT_FALSE(bb_fehler.empty());
    if (f.voll) {
      EXPECT_EQ(bb_fehler.back(),
                kbase::L1("Fehler beim Schreiben der WinSULM-Eingabedatei (Ein-/Ausgabefehler des Datenträgers): ") +
                    "P:\\BAU%EG.slm");
    } else {
      // The file as the user named it in the dialog.
      EXPECT_EQ(bb_fehler.back(), "Fehler beim Schreiben der WinSULM-Eingabedatei (Ordner nicht vorhanden): " + fehlt + ".slm");
    }
  }
}

// A file of the calculation that cannot be put in place (here the model
// file's name is a folder; run as an ordinary user, an input and results
// of another's in a folder he may not write) refuses the calculation
// before anything is deleted: the box names the first such file and the
// reason; every result of the earlier run stays, no input is written, the
// solver is not run, the plan not saved.
TEST_F(BerechnungBefehl, DateiNichtErsetzbarLoeschtNichts) {
  stubtest::stub(programm, "ok");
  for (const char* e : kfe::kErgebnisEndungen) stubtest::schreiben(datei(e), "alt");
  fs::remove(datei("sul"));
  fs::create_directories(datei("sul") / "drin");
  bb_laeufe = {[](kdlg::Dialog&) { return 0; }};
  EXPECT_EQ(befehl(), 1);
  const std::string t = kbase::failure_text(kbase::L1("Keine Berechnung: Datei kann nicht ersetzt werden"), EISDIR,
                                            basis + ".sul");
  EXPECT_EQ(bb_fehler, std::vector<std::string>{t});
  EXPECT_TRUE(gezeigt(kbase::to_utf8(t)));
  for (const char* e : kfe::kErgebnisEndungen) {
    if (std::string_view(e) != "sul") {
      EXPECT_EQ(stubtest::lesen(datei(e)), "alt") << e;
    }
  }
  for (const char* e : {"slm", "slmz", "str"}) EXPECT_FALSE(fs::exists(datei(e))) << e;
  EXPECT_FALSE(gerechnet());
  EXPECT_FALSE(gesichert());
  fs::remove_all(datei("sul"));

  if (::geteuid() != 0) return;
  // Another's input and results (root's, 0644) in a folder the user may
  // not write.
  for (const char* e : {"slm", "sul", "lag"}) stubtest::schreiben(datei(e), "alt");
  ASSERT_EQ(::chmod(ordner.c_str(), 0555), 0);
  bb_fehler.clear();
  testhilfe::als_nutzer(ordner, [&] {
    bb_laeufe = {[](kdlg::Dialog&) { return 0; }};
    EXPECT_EQ(befehl(), 1);
    EXPECT_EQ(bb_fehler, std::vector<std::string>{kbase::failure_text(
                             kbase::L1("Keine Berechnung: Datei kann nicht ersetzt werden"), EACCES, basis + ".slm")});
    EXPECT_FALSE(gerechnet());
  });
  ASSERT_EQ(::chmod(ordner.c_str(), 0755), 0);
  for (const char* e : {"slm", "sul", "lag"}) EXPECT_EQ(stubtest::lesen(datei(e)), "alt") << e;
}

// A project another program holds is only read here: its calculation is
// refused before anything beside the project is touched (the results of
// its holder's run stay as they are, no input is written, nothing is run
// or saved), said as a refused calculation with its holder. A base name
// in another folder touches nothing of the holder's: that calculation runs,
// and only the plan's save is refused.
TEST_F(BerechnungBefehl, FremdeProjektdateiBleibtUnberuehrt) {
  stubtest::stub(programm, "ok");
  for (const char* e : kfe::kErgebnisEndungen) stubtest::schreiben(datei(e), "alt");
  int zu[2] = {-1, -1};
  ASSERT_EQ(::pipe(zu), 0);
  const pid_t halter = ::fork();
  ASSERT_GE(halter, 0);
  if (halter == 0) {
    std::string inhaber;
    const bool gehalten = kbase::sperre_nehmen(PROJEKTPFADE.projektdatei, inhaber) == kbase::sperre_art::gehalten;
    (void)!::write(zu[1], gehalten ? "j" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char antwort = 0;
  ASSERT_EQ(::read(zu[0], &antwort, 1), 1);
  ::close(zu[0]), ::close(zu[1]);
  ASSERT_EQ(antwort, 'j');
  kplan::projekt_sperren();
  ASSERT_TRUE(kplan::projekt_fremd());
  bb_laeufe = {[](kdlg::Dialog&) { return 0; }};
  EXPECT_EQ(befehl(), 1);
  for (const char* e : kfe::kErgebnisEndungen) EXPECT_EQ(stubtest::lesen(datei(e)), "alt") << e;
  for (const char* e : {"slm", "slmz"}) EXPECT_FALSE(fs::exists(datei(e))) << e;
  EXPECT_FALSE(gerechnet());
  EXPECT_FALSE(gesichert());
  // Said as a refused calculation, with its holder.
  EXPECT_EQ(bb_fehler.size(), 1u);
  const std::string t = bb_fehler.empty() ? std::string() : bb_fehler[0];
  EXPECT_EQ(t.rfind(kbase::L1("Keine Berechnung: Projektdatei anderswo geöffnet, benutzt von "), 0), 0u) << t;
  EXPECT_NE(t.find("(Prozess " + std::to_string(halter) + ")"), std::string::npos) << t;
  EXPECT_TRUE(gezeigt(kbase::to_utf8(t)));

  fs::create_directories(ordner / "eigen");
  bb_fehler.clear();
  bb_laeufe = {[](kdlg::Dialog& d) {
    d.text_setzen(1010, "P:\\eigen\\EG");
    d.haken_setzen(1006, 0);
    d.haken_setzen(1008, 0);
    return 0;
  }};
  EXPECT_EQ(befehl(), 1);
  EXPECT_TRUE(bb_fehler.empty()) << testing::PrintToString(bb_fehler);
  EXPECT_TRUE(gerechnet());
  EXPECT_TRUE(gezeigt("Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen."));
  EXPECT_TRUE(fs::exists(ordner / "eigen" / "EG.slm"));
  EXPECT_TRUE(fs::exists(ordner / "eigen" / "EG.sul"));
  EXPECT_TRUE(gezeigt("Projektdatei anderswo geöffnet: hier kein Sichern möglich"));
  EXPECT_FALSE(gesichert());
  for (const char* e : kfe::kErgebnisEndungen) EXPECT_EQ(stubtest::lesen(datei(e)), "alt") << e;
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  // The holder gone, the project is this program's again.
  kplan::projekt_sperren();
  EXPECT_FALSE(kplan::projekt_fremd());
  kbase::sperre_loesen();
}

// A plan without a mesh element (no mesh, only supports and loads, or an
// area the mesher refused) is refused before anything is written or run,
// with a message that says so, by the calculation and by the writers of
// layered and folded plates; nothing says the input was written.
TEST_F(BerechnungBefehl, OhneNetzKeineBerechnung) {
  stubtest::stub(programm, "ok");
  kfe::sulm_schicht_anmelden();
  kfe::faltwerk_anmelden();
  for (const I8 r : netz) ASSERT_EQ(FEDLOE(r), 0);
  for (const I8 befehl_nr : {I8{6}, I8{35}, I8{33}}) {
    SCOPED_TRACE(befehl_nr);
    bb_fehler.clear();
    kdialog::melde_puffer_leeren();
    dtest::geschrieben.clear();
    bb_laeufe = {[](kdlg::Dialog&) { return 0; }};
    I8 nummer = befehl_nr;
    EXPECT_EQ(SUBPLAT(nummer), 1);
    EXPECT_EQ(bb_fehler, std::vector<std::string>{kbase::L1("Der Plan hat keine FE-Elemente (kein FE-Netz)")});
    EXPECT_TRUE(gezeigt("Der Plan hat keine FE-Elemente (kein FE-Netz)"));
    EXPECT_FALSE(gezeigt("erfolgreich"));
    for (const auto& e : fs::directory_iterator(ordner))
      EXPECT_NE(e.path().extension(), ".slm") << e.path();
    EXPECT_FALSE(gerechnet());
  }
}

// Without the dialog the command goes on with the proposed name and the
// values kept; a name that is refused then ends the command with 1 after
// one message (it cannot change, asking again would never end).
TEST_F(BerechnungBefehl, OhneDialog) {
  const kdlg::Vorlage v = *kdlg::vorlage(kfe::kBerechnungsdialog);
  kdlg::vorlage_entfernen(kfe::kBerechnungsdialog);
  kfe::BERECHNUNG_OPTIONEN.rechnen = false;
  EXPECT_EQ(befehl(), 0);
  EXPECT_TRUE(gesichert());
  kdb::plan_name_setzen("A:B");
  dtest::geschrieben.clear();
  EXPECT_EQ(befehl(), 1);
  std::size_t meldungen = 0;
  for (const auto& s : dtest::gezeigt()) meldungen += s.find("Backslash nach Doppelpunkt") != std::string::npos;
  EXPECT_EQ(meldungen, 1u);
  EXPECT_EQ(bb_dialoge, 0);
  kdb::plan_name_setzen("EG");
  kdlg::vorlage_eintragen(v);
}
