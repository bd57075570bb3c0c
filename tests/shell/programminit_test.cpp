// The start-up: the system blocks after a good start, the device
// configuration and attribute files with their edge cases, the status of
// each missing or damaged system file, the registered start-up routines and
// catalogue readers, and the font-list step.
#include "shell/programminit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/inifile.h"
#include "core/base/trace.h"
#include "core/base/winpath.h"
#include "core/drawdb/attrword.h"
#include "core/drawdb/planhooks.h"
#include "core/drawdb/services.h"
#include "core/system/system_blocks.h"
#include "dialogue/auswahl.h"
#include "dialogue/bild_haken.h"
#include "dialogue/kommandozeile.h"
#include "dialogue/meldezeile.h"
#include "graphics/farben.h"
#include "graphics/gks.h"
#include "graphics/linientypen.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "graphics/zoom.h"
#include "plans/planneu.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "platform/skript.h"
#include "shell/bildschirmmenue.h"
#include "shell/kommandoschleife.h"
#include "shell/letzte_dateien.h"
#include "tests/shell/befehl_testhilfe.h"

namespace {

using namespace befehltest;

// Takes the length explicitly because the fields are fixed-width character arrays that need not
// end in a zero byte. The blanks on the right are cut off, so a field of nothing but blanks
// compares equal to "".
std::string feld(const char* f, std::size_t n) { return std::string(kbase::trim_right(std::string_view(f, n))); }

// Eight workstation definitions as the installation has them.
std::string definitionen() {
  // Each definition takes four records: label, identifier, connection and type. "Ausgabe", 3, 0, 2
  // thus gives workstation 3 the connection 0 and the type 2. The text stops directly after the
  // eighth definition, so a test can append switch and port records to it.
  std::string s = "Bildschirm\r\n1\r\n0\r\n8\r\nzweiter Bildschirm\r\n0\r\n0\r\n0\r\nAusgabe\r\n3\r\n0\r\n2\r\n";
  for (int i = 4; i <= 8; ++i) s += "frei\r\n0\r\n0\r\n0\r\n";
  return s;
}

// Runs each test on its own copy of the installation, so tests may delete or overwrite system
// files. The program's blocks are globals that outlive a test. Tests therefore put stale values
// into the ones they check before they call starten().
class Start : public Installation {
 protected:
  // The routines that were registered before the test; SetUp fills it and TearDown puts them back.
  kshell::StartRoutinen vorher;
  void SetUp() override {
    Installation::SetUp();
    // Has to follow the base class's SetUp, which provides the folder `inst`. Overwriting is
    // allowed, so the copy also works on a folder that already has files in it.
    fs::copy(fs::path(KALMO_TEST_DATA) / ".." / "installation", inst,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    kbase::reload_settings();
    // The trailing slash belongs to the folder name: the start appends "fonts\" and the like
    // directly to this text, and the expected paths are built the same way.
    kshell::installordner_setzen(inst.string() + "/");
    // Saved before the table is emptied in the next step. With an empty table a start runs only
    // the routines that the test itself enters.
    vorher = kshell::STARTROUTINEN;
    kshell::STARTROUTINEN = {};
    ::unsetenv("COMSPEC");
  }
  void TearDown() override {
    kshell::STARTROUTINEN = vorher;
    TENDE();
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // Comes after the two variables are unset, so that the settings are read again without the
    // test's folders and later tests do not inherit them.
    kbase::reload_settings();
    Installation::TearDown();
  }
  std::int32_t starten() {
    // PROG_INIT reports through its reference argument. Zero means a good start; the other values
    // name the step that failed.
    std::int32_t status = 0;
    PROG_INIT(status);
    return status;
  }
  // The error log of the start-up (in the user's temp folder).
  std::string fehlerlog() { return inhalt(daten / "winkalmo64" / "temp" / "WinKALMO.err"); }
  fs::path datenordner() { return daten / "winkalmo64"; }
};

TEST_F(Start, GoodStartFillsTheSystemBlocks) {
  ::setenv("COMSPEC", "/usr/bin/bash", 1);
  // From here to the start call, the blocks get values that a good start must replace, for example
  // 4 as the scale, which has to become 0, and 1 as the pointer position, which has to become 750.
  // Without them a step that does nothing could pass unnoticed.
  PLANVOREINSTELLUNG.nlt = 1;
  PLANVOREINSTELLUNG.nhp = 1;
  BFARBEN_CAD.rot[1] = -1;
  KOMMANDOZEILE.setzen("ALT");
  kbase::put_fixed(kdialog::WERTE.titel, sizeof kdialog::WERTE.titel, "ALT");
  TABLETT_MODUS = 2;
  CSYSI4.massstab = 4;
  MENUETABELLE.zeiger_x = 1;
  PROJEKTPFADE.projektdatei = "P:\\ALT.P64";

  ASSERT_EQ(starten(), 0);
  EXPECT_FALSE(kshell::start_fehlgeschlagen);
  // The start replaces the old "ALT" with the command "MENU" and sets the read position to the
  // first character.
  EXPECT_EQ(KOMMANDOZEILE.belegt(), "MENU");
  EXPECT_EQ(KOMMANDOZEILE.lesepos, 1);
  const std::string i = inst.string() + "/";
  // One row per text field; `was` is printed on a failure, since all rows share a single
  // expectation.
  struct Feld {
    const char* was;
    std::string ist, soll;
  };
  const Feld felder[] = {
      {"version", feld(kdialog::WERTE.titel, sizeof kdialog::WERTE.titel), "WinKALMO64 27.03"},
      {"project extension", feld(CSYSCH.endung_projekt, kCsyschEndung), ".P64"},
      {"backup extension", feld(CSYSCH.endung_sicherung, kCsyschEndung), ".S64"},
      {"installation", feld(CSYSCH.installordner, kCsyschPfad), i},
      {"language", feld(CSYSCH.sprachpfad, kCsyschPfad), i + "deu\\"},
      {"program", feld(CSYSCH.programmordner, kCsyschPfad), i + "x86\\"},
      {"fonts", feld(CSYSCH.fontordner, kCsyschPfad), i + "fonts\\"},
      {"fe", feld(CSYSCH.feordner, kCsyschPfad), i + "fem\\"},
      {"plan presets", feld(CSYSCH.planvorgaben, kCsyschPfad), i + "system.cad"},
      {"layer", PROJEKTPFADE.layerpfad, i + "layer\\"},
      {"user", PROJEKTPFADE.userpfad, i + "user\\"},
      {"hatch", PROJEKTPFADE.hatchpfad, i + "hatch\\"},
      {"command processor", feld(CSYSCH.kommandoprozessor, kCsyschPfad), "/usr/bin/bash"},
      {"scratch plan", feld(CSYSCH.zwplan, kCsyschPlanname), "ZWPLAN"},
      {"printer port", feld(CSYSCH.druckerport, kCsyschPort), "LPT1"},
      {"second port", feld(CSYSCH.port2, kCsyschPort), "COM1"},
      {"plan name", feld(CSYSCH.planname, kCsyschPlanname), ""},
      {"chooser folder", feld(CSYSCH.waehlerordner1, kCsyschPfad), ""},
      {"project file", PROJEKTPFADE.projektdatei, ""},
  };
  // EXPECT rather than ASSERT, so that one run reports every field that differs.
  for (const Feld& f : felder) EXPECT_EQ(f.ist, f.soll) << f.was;
  // "WinKALMO64 27.03" has 10 + 1 + 5 = 16 characters; the length is kept separately from the
  // title field.
  EXPECT_EQ(kdialog::WERTE.titel_laenge, 16);
  // The installation folder plus the six characters of "fonts\", so the closing separator counts
  // towards the length.
  EXPECT_EQ(CSYSCH.fontordner_laenge, std::int64_t(i.size() + 6));
  // Scratch databases are written into the user's data folder.
  EXPECT_EQ(kbase::native_path(feld(CSYSCH.zwdatei, kCsyschPfad)), (datenordner() / "ZWDAT.P64").string());
  // native_path turns the program's spelling of the path into one the host system understands,
  // which makes it comparable with a filesystem path.
  EXPECT_EQ(kbase::native_path(PROJEKTPFADE.zwplandatei), (datenordner() / "ZWDATPL.P64").string());
  // The start folder ends in a separator, and the variant default is a copy.
  const std::string start = feld(CSYSCH.startordner, kCsyschPfad);
  EXPECT_EQ(start, feld(CSYSCH.varianten_startordner, kCsyschPfad));
  EXPECT_EQ(start.back(), '\\');
  // Joining an empty name appends a separator to the current folder. Without it the two paths
  // would differ, because the start folder ends in one.
  EXPECT_EQ(fs::path(kbase::native_path(start)), fs::current_path() / "");

  // Collected in one array so that a single comparison covers all the unit numbers; 18 and 19 do
  // not occur among them.
  const std::int64_t einheiten[] = {CSYSI4.einheit_12,   CSYSI4.einheit_13,           CSYSI4.einheit_14,
                                    CSYSI4.einheit_text, CSYSI4.einheit_aufzeichnung, CSYSI4.einheit_trace,
                                    CSYSI4.einheit_20,   CSYSI4.einheit_21};
  EXPECT_EQ(std::vector<std::int64_t>(std::begin(einheiten), std::end(einheiten)),
            (std::vector<std::int64_t>{12, 13, 14, 15, 16, 17, 20, 21}));
  EXPECT_EQ(CSYSI4.version, 2703);
  EXPECT_EQ(CSYSI4.massstab, 0);
  // Compares addresses, not values: the drawing database must point at the scale in CSYSI4, so
  // that a change made through either one is seen by both.
  EXPECT_EQ(kdb::planval.current_scale, &CSYSI4.massstab) << "one current scale for the whole program";
  EXPECT_EQ(kdb::planval.ref_point, &CSYSI4.bezugspunkt);
  EXPECT_EQ(TABLETT_MODUS, 0);
  EXPECT_EQ(MENUETABELLE.zeiger_x, 750.0);
  EXPECT_EQ(MENUETABELLE.zeiger_y, 550.0);
  EXPECT_EQ(CSYSI4.attributart[10], 10);

  // Kernel tables: "LINETYPE.CAD" holds 16 line types, "HATCHES.CAD" 48.
  EXPECT_EQ(PLANVOREINSTELLUNG.nlt, 17);
  EXPECT_EQ(PLANVOREINSTELLUNG.nhp, 48);
  // The attribute dialogue has its own counts, which must agree with the kernel's 17 and 48.
  EXPECT_EQ(kdialog::ATTRIBUTE.linientypen, 17);
  EXPECT_EQ(kdialog::ATTRIBUTE.schraffuren, 48);
  // The test put -1 here before the start, so a value of zero or more shows that the colour table
  // was filled.
  EXPECT_GE(BFARBEN_CAD.rot[1], 0);
  // Workstations of "wconfig.cad".
  EXPECT_EQ(kgks::KONFIG[1].wkid, 1);
  EXPECT_EQ(kgks::KONFIG[1].typ, 8);
  EXPECT_EQ(kgks::KONFIG[3].wkid, 3);
  EXPECT_EQ(kgks::KONFIG[3].typ, 2);
  EXPECT_EQ(feld(GKS_ARBEITSPLATZ.konfig.bezeichnung[3], kKonfigBezeichnung), "Ausgabe");
  // Fixed segment names.
  EXPECT_EQ(CTXAL.name[1], 400001);
  // The segment names are not numbered consecutively: entry 1 is 400001, but entry 4 is already
  // 400051. That is why several places in the table are checked.
  EXPECT_EQ(CTXAL.name[4], 400051);
  EXPECT_EQ(CTXAL.name[13], 400089);
  EXPECT_EQ(CTXAL.name[kFesteSegmente], 400099);
  // The error log names the folders.
  const std::string log = fehlerlog();
  EXPECT_NE(log.find("Install-directory"), std::string::npos);
  EXPECT_NE(log.find("Path to command-processor:"), std::string::npos);
  EXPECT_NE(log.find("WinKALMO startdirectory:"), std::string::npos);
}

TEST_F(Start, CommandProcessorFallsBackWhenComspecIsEmpty) {
  // The three cases are an unset variable, an empty one and one holding only blanks. The cast
  // gives the list a common element type, which could not be deduced from a bare nullptr next to
  // string literals.
  for (const char* wert : {static_cast<const char*>(nullptr), "", "   "}) {
    // The null pointer stands for "not set" and must not reach setenv, which needs a real string.
    if (wert)
      ::setenv("COMSPEC", wert, 1);
    else
      ::unsetenv("COMSPEC");
    ASSERT_EQ(starten(), 0);
    EXPECT_EQ(feld(CSYSCH.kommandoprozessor, kCsyschPfad), "C:\\WINDOWS\\SYSTEM32\\CMD.EXE");
  }
}

TEST_F(Start, DeviceConfigurationEdgeCases) {
  // 26 letters and 4 digits make 30 characters. The port fields keep the first 19 of them, "A" to
  // "S".
  const std::string port30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  struct Fall {
    const char* was;
    std::string datei;
    std::int32_t status;
    std::vector<gint> schalter;  // 1..10
    const char* port1;
    const char* port2;
    gint kennung3, verbindung3, typ3;
  };
  // The values that switches 1 to 10 keep when the file ends before them or has an unreadable
  // record in their place.
  const std::vector<gint> standard = {1, 1, 1, 1, 1, 0, 0, 1, 0, 0};
  // Almost every value differs from its default and from its neighbours, so a switch read from the
  // wrong record would show up.
  const std::string alle_schalter = "2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n1\r\n11\r\n";
  // A file may end early at any of the tested places and the start still succeeds with defaults
  // for the rest. An unreadable switch acts like the end of the file: after "0, 0, x" switches 1
  // and 2 are 0, switch 3 onwards keeps its default, and the later "PRN" is not taken as a port.
  // An unreadable number in a workstation definition, such as "zwei", fails with status 11
  // instead.
  const Fall faelle[] = {
      {"only the definitions", definitionen(), 0, standard, "LPT1", "COM1", 3, 0, 2},
      {"ends in the third definition", "S\r\n1\r\n0\r\n8\r\nZ\r\n0\r\n0\r\n0\r\nA\r\n3\r\n", 0, standard, "LPT1",
       "COM1", 3, 0, 0},
      {"ends after a label", "S\r\n1\r\n0\r\n8\r\nZ\r\n0\r\n0\r\n0\r\nA\r\n", 0, standard, "LPT1", "COM1", 0, 0, 0},
      {"everything", definitionen() + alle_schalter + "PRN\r\n" + port30 + "\r\n", 0,
       {2, 3, 4, 5, 6, 7, 0, 9, 1, 11}, "PRN", "ABCDEFGHIJKLMNOPQRS", 3, 0, 2},
      {"ports of 30 characters", definitionen() + alle_schalter + port30 + "\r\n" + port30 + "\r\n", 0,
       {2, 3, 4, 5, 6, 7, 0, 9, 1, 11}, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS", 3, 0, 2},
      {"bad switch ends the file", definitionen() + "0\r\n0\r\nx\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\nPRN\r\n", 0,
       {0, 0, 1, 1, 1, 0, 0, 1, 0, 0}, "LPT1", "COM1", 3, 0, 2},
      {"ends in the switches", definitionen() + "0\r\n0\r\n", 0, {0, 0, 1, 1, 1, 0, 0, 1, 0, 0}, "LPT1", "COM1", 3,
       0, 2},
      {"ends after the menu help switch", definitionen() + "2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n1\r\n", 0,
       {2, 3, 4, 5, 6, 7, 0, 9, 1, 0}, "LPT1", "COM1", 3, 0, 2},
      {"bad tenth switch", definitionen() + "2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n0\r\n9\r\n1\r\nx\r\nPRN\r\n", 0,
       {2, 3, 4, 5, 6, 7, 0, 9, 1, 0}, "LPT1", "COM1", 3, 0, 2},
      {"bad identifier", "S\r\n1\r\n0\r\n8\r\nZ\r\nzwei\r\n0\r\n0\r\n", 11, standard, "", "", 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    schreiben(inst / "wconfig.cad", f.datei);
    // Stale values for workstation 3. The rows whose file ends before its type expect 0, which
    // shows that the start clears the old definition rather than leaving 77 or 9 in place.
    GKS_ARBEITSPLATZ.konfig.typ[3] = 77;
    kgks::KONFIG[3] = {9, 9, 9};
    const std::int32_t status = starten();
    EXPECT_EQ(status, f.status);
    // For a failed start only the status, the flag and the log entry are compared. The remaining
    // columns of such a row are fillers that are never looked at.
    if (status != 0) {
      EXPECT_TRUE(kshell::start_fehlgeschlagen);
      EXPECT_NE(fehlerlog().find("Fehler in Datei CONFIG.CAD"), std::string::npos);
      continue;
    }
    const GksKonfiguration& K = GKS_ARBEITSPLATZ.konfig;
    // The switches are counted from 1, and the end of the range is exclusive, so +1 to +11 covers
    // switches 1 to 10.
    EXPECT_EQ(std::vector<gint>(K.schalter + 1, K.schalter + 11), f.schalter);
    EXPECT_EQ(feld(CSYSCH.druckerport, kCsyschPort), f.port1);
    EXPECT_EQ(feld(CSYSCH.port2, kCsyschPort), f.port2);
    EXPECT_EQ(K.kennung[3], f.kennung3);
    EXPECT_EQ(K.verbindung[3], f.verbindung3);
    EXPECT_EQ(K.typ[3], f.typ3);
    // The kernel has its own workstation table, which must carry the same identifier and type as
    // the configuration block.
    EXPECT_EQ(kgks::KONFIG[3].wkid, f.kennung3);
    EXPECT_EQ(kgks::KONFIG[3].typ, f.typ3);
    // The vector counts from 0, so its element 8 is the ninth switch, the one for the menu help.
    EXPECT_EQ(MENUETABELLE.hilfe, f.schalter[8]);
    // The eighth workstation is either "frei" with type 0 or never reached by the file; both must
    // give 0.
    EXPECT_EQ(K.typ[8], 0);
  }
}

// The two files differ only in the seventh switch: 0 leaves the trace file uncreated, 2 opens it.
// The case without a file has to run first, because the trace file would still exist after the
// other one.
TEST_F(Start, TraceSwitchOpensTheTraceFile) {
  const fs::path spur = datenordner() / "temp" / "trace.dat";
  schreiben(inst / "wconfig.cad", definitionen() + "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n");
  ASSERT_EQ(starten(), 0);
  EXPECT_FALSE(fs::exists(spur));
  schreiben(inst / "wconfig.cad", definitionen() + "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n2\r\n");
  ASSERT_EQ(starten(), 0);
  EXPECT_TRUE(fs::exists(spur));
}

TEST_F(Start, AttributeTableEdgeCases) {
  // Six records of ten values for the digits 0 to 9, in the order MT, WF, MS, TH, IS, T6. Item 7
  // is the count n and item 8 the list of n values, which the cases add themselves.
  const std::string sechs =
      "3 1 2 3 4 5 6 7 8 9\r\n"
      "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\r\n"
      "1 2 3 4 5 6 7 8 9 10\r\n"
      "0.001 0.002 0.003 0.004 0.005 0.006 0.007 0.008 0.009 0.010\r\n"
      "1 2 1 3 4 5 6 7 8 9\r\n"
      "5 5 5 5 5 5 5 5 5 5\r\n";
  std::string werte150;
  // Yields 1001 to 1150, so an entry's value tells its position: entry 99 must be 1099.
  for (int k = 1; k <= 150; ++k) werte150 += std::to_string(k + 1000) + " ";
  struct Fall {
    const char* was;
    std::string datei;
    std::int32_t status;
    gint anzahl;
    gint liste1, liste_n, liste_n1;  // entries 1, n and n + 1
    double wf2;                      // width factor of digit 2 (stays 9.5 when skipped)
  };
  // The count is limited to 99, and the entries behind the last one read are 1. In the row with
  // "zwei" only the second list is skipped, so WF[2] keeps the 9.5 set beforehand. The search text
  // there ends in "10" because "1 2 3 ... 9" alone already occurs in the first record. A file that
  // ends before all eight items are read gives status 15.
  const Fall faelle[] = {
      {"n = 150 reads 99", sechs + "150\r\n" + werte150 + "\r\n", 0, 99, 1001, 1099, 1, 0.3},
      {"n = 3", sechs + "3\r\n7 8 9\r\n", 0, 3, 7, 9, 1, 0.3},
      {"n = 0", sechs + "0\r\n", 0, 0, 1, 1, 1, 0.3},
      {"values over two records", sechs + "3\r\n7\r\n8 9\r\n", 0, 3, 7, 9, 1, 0.3},
      {"a bad value skips its list only",
       "3 1 2 3 4 5 6 7 8 9\r\n0.1 zwei 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\r\n" + sechs.substr(sechs.find("1 2 3 4 5 6 7 8 9 10")) +
           "2\r\n4 5\r\n",
       0, 2, 4, 5, 1, 9.5},
      {"ends before item 7", sechs, 15, 0, 1, 1, 1, 0.2},
      {"ends in item 8", sechs + "3\r\n7 8\r\n", 15, 0, 1, 1, 1, 0.2},
      {"ends in item 4", sechs.substr(0, sechs.find("0.001")), 15, 0, 1, 1, 1, 0.2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    schreiben(inst / "ATTRIBUT.CAD", f.datei);
    // 9.5 does not occur in the test files, so finding it after the start proves that the width
    // list was skipped.
    CIIVOR.WF[2] = 9.5;
    // Fills the whole list with 42, so the expected 1 behind the last entry must come from the
    // start itself.
    for (gint& w : GKS_ARBEITSPLATZ.konfig.liste) w = 42;
    const std::int32_t status = starten();
    EXPECT_EQ(status, f.status);
    // Rows with a failing status stop here; their other columns are not compared.
    if (status != 0) {
      EXPECT_NE(fehlerlog().find("Datei ATTRIBUT.CAD fehlt"), std::string::npos);
      continue;
    }
    const GksKonfiguration& K = GKS_ARBEITSPLATZ.konfig;
    EXPECT_EQ(K.liste_anzahl, f.anzahl);
    EXPECT_EQ(K.liste[1], f.liste1);
    // With n = 0 there is no entry n. The test then looks at entry 1, which must hold the default
    // 1.
    EXPECT_EQ(K.liste[std::max<gint>(f.anzahl, 1)], f.liste_n);
    EXPECT_EQ(K.liste[f.anzahl + 1], f.liste_n1);
    EXPECT_EQ(K.liste[kAttributliste], 1);
    EXPECT_DOUBLE_EQ(CIIVOR.WF[2], f.wf2);
    // The lists after a skipped one come from their own records.
    EXPECT_EQ(CIIVOR.MT[0], 3);
    EXPECT_DOUBLE_EQ(CIIVOR.MS[9], 10.0);
    EXPECT_DOUBLE_EQ(CIIVOR.TH[3], 0.004);
    EXPECT_EQ(CIIVOR.IS[1], 2);
    EXPECT_EQ(CIIVOR.T6[9], 5);
    // The attribute dialogue shows the same tables.
    EXPECT_DOUBLE_EQ(kdialog::ATTRIBUTE.texthoehe[3], 0.004);
    EXPECT_EQ(kdialog::ATTRIBUTE.innenstil[1], 2);
    // The dialogue's line width follows the drawing table even when the list was skipped: it shows
    // the kept 9.5 too.
    EXPECT_DOUBLE_EQ(kdialog::ATTRIBUTE.linienbreite[2], f.wf2);
  }
}

// The installation's own tables fit what the drawing code makes of them:
// text heights are lengths on paper in metres, line widths millimetres, the
// interior styles those of the kernel's hatch generator (1 to 9), and a fill
// kind 1 ("ausgefüllt") fills solid.
TEST_F(Start, InstallationAttributeTablesAreSensible) {
  ASSERT_EQ(starten(), 0);
  // Starts at digit 1; the values for digit 0 are not held to these limits.
  for (int d = 1; d <= 9; ++d) {
    SCOPED_TRACE(d);
    EXPECT_GT(CIIVOR.TH[d], 0.001);
    EXPECT_LT(CIIVOR.TH[d], 0.05);
    EXPECT_GE(CIIVOR.WF[d], 0.1);
    EXPECT_LE(CIIVOR.WF[d], 2.5);
    EXPECT_GE(CIIVOR.IS[d], 1);
    EXPECT_LE(CIIVOR.IS[d], 9);
    EXPECT_GE(CIIVOR.MT[d], 1);
    EXPECT_LE(CIIVOR.MT[d], 19);
    EXPECT_GT(CIIVOR.MS[d], 0);
  }
  EXPECT_EQ(CIIVOR.IS[1], 2);  // solid
  EXPECT_EQ(CIIVOR.IS[2], 1);  // hollow
  EXPECT_EQ(CIIVOR.IS[3], 3);  // hatch pattern of the table
}

// The installation's text heights, in millimetres on paper, are the ones the
// DXF reader sorts paper heights into: 2.5 to 12 mm for the digits 1 to 6 and
// the small 1.5, 1.8 and 2.0 mm for 7 to 9. A bending shape's preset (text
// height digit 8) thus writes its texts and X-length table 1.8 mm high,
// 0.09 m in the plan units of a 1:50 plan.
TEST_F(Start, InstallationTextHeightsOnPaperAndInAOneToFiftyPlan) {
  ASSERT_EQ(starten(), 0);
  // Indexed by the digit itself, so the leading 0 is only a filler for digit 0.
  const double mm[10] = {0, 2.5, 3.5, 5.0, 7.0, 10.0, 12.0, 1.5, 1.8, 2.0};
  for (int d = 1; d <= 9; ++d) EXPECT_NEAR(CIIVOR.TH[d], mm[d] * 0.001, 1e-12) << d;

  // Static, so that the lambda below can write to it without capturing anything.
  static double hoehe = 0.0;
  const auto nenner = kdb::svc.massstab_nenner;
  const auto gschh = kdb::psvc.gschh;
  // Stands in for the plan's scale, so the test needs no open plan: every plan reports 1:50.
  kdb::svc.massstab_nenner = [](std::int64_t) { return 50.0; };
  kdb::psvc.gschh = [](double h) { hoehe = h; };
  // Sets the attributes and passes the text height on to the replaced gschh. The height on paper
  // times the scale denominator gives 0.0018 * 50 = 0.09.
  SETATT(-110);
  // The hooks are global, so both are put back before the result is compared.
  kdb::svc.massstab_nenner = nenner;
  kdb::psvc.gschh = gschh;
  EXPECT_NEAR(hoehe, 0.09, 1e-12);
}

TEST_F(Start, EachMissingOrDamagedSystemFileHasItsStatus) {
  struct Fall {
    const char* datei;
    std::int32_t status;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"wconfig.cad", 12, "Datei CONFIG.CAD fehlt"},
      {"ATTRIBUT.CAD", 15, "Datei ATTRIBUT.CAD fehlt"},
      {"LINETYPE.CAD", 2, "Datei LINETYPE.CAD fehlt"},
      {"HATCHES.CAD", 1, "Datei HATCHES.CAD fehlt"},
      {"BFARBEN.CAD", 5, "Datei BFARBEN.CAD fehlt"},
      {"PFARBEN.CAD", 4, "Datei PFARBEN.CAD fehlt"},
      {"TEXTE.CAD", 14, "Datei TEXTE.CAD fehlt"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    const fs::path quelle = fs::path(KALMO_TEST_DATA) / ".." / "installation";
    // Brings back the file that the previous round removed, so each round lacks exactly one file.
    fs::copy(quelle, inst, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The file is removed from the main folder and from the language folder. Removing a file that
    // does not exist is no error, so the table need not say which of the two holds it.
    fs::remove(inst / f.datei);
    fs::remove(inst / "deu" / f.datei);
    KOMMANDOZEILE.setzen("");
    EXPECT_EQ(starten(), f.status);
    EXPECT_TRUE(kshell::start_fehlgeschlagen);
    EXPECT_NE(fehlerlog().find(f.meldung), std::string::npos);
  }
}

// Module start-up routines and catalogue readers entered by their subsystems.
std::vector<std::string> aufgerufen;

TEST_F(Start, RegisteredRoutinesRunInOrderAndEmptyEntriesAreSkipped) {
  using kshell::Modulstart;
  auto& R = kshell::STARTROUTINEN;
  // The record is a global and may still hold entries from another test.
  aufgerufen.clear();
  // A catalogue reader returns a status, and 0 lets the start go on. The routines are entered in a
  // different order from the one expected below, so the result shows the start's own order and not
  // that of registration. All other entries of the table stay empty and must be passed over.
  R.katalog[int(kshell::Katalog::stahl)] = [] {
    aufgerufen.push_back("stahl");
    return 0;
  };
  R.folien_init = [] { aufgerufen.push_back("folien"); };
  R.modul[int(Modulstart::liste)] = [] { aufgerufen.push_back("liste"); };
  R.modul[int(Modulstart::bew)] = [] { aufgerufen.push_back("bew"); };
  R.modul[int(Modulstart::stb_material)] = [] { aufgerufen.push_back("material"); };
  R.attribute_sichern = [] { aufgerufen.push_back("sichern"); };
  R.linien_vorbelegung = [](double, double, double) { aufgerufen.push_back("linien"); };
  R.blattkopf_lesen = [] { aufgerufen.push_back("blattkopf"); };
  R.einheit_setzen = [](std::int64_t, std::int64_t) { aufgerufen.push_back("einheit"); };
  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(aufgerufen, (std::vector<std::string>{"linien", "blattkopf", "einheit", "stahl", "folien", "bew", "liste",
                                                  "material", "sichern"}));
}

TEST_F(Start, FailingCatalogueEndsTheStartWithItsStatus) {
  struct Fall {
    kshell::Katalog k;
    std::int32_t status;
    const char* meldung;
  };
  const Fall faelle[] = {{kshell::Katalog::matten, 16, "Datei MATTEN.MT fehlt"},
                         {kshell::Katalog::stahl, 17, "Datei STAHL.CAD fehlt"},
                         {kshell::Katalog::apsta, 10, "Datei APSTA.CAD fehlt"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.meldung);
    // Drops the failing reader of the previous round, which could otherwise end the start before
    // the one under test.
    kshell::STARTROUTINEN = {};
    // The reader's 1 only signals failure; the status that comes out belongs to the catalogue, for
    // example 16 for `matten`.
    kshell::STARTROUTINEN.katalog[int(f.k)] = [] { return 1; };
    aufgerufen.clear();
    // Saving the attributes is the last step in the order test above, so it must not be reached
    // after a failed catalogue.
    kshell::STARTROUTINEN.attribute_sichern = [] { aufgerufen.push_back("sichern"); };
    EXPECT_EQ(starten(), f.status);
    EXPECT_NE(fehlerlog().find(f.meldung), std::string::npos);
    EXPECT_TRUE(aufgerufen.empty()) << "later steps do not run";
  }
}

// The start values of the dialogue, the colours, the segment priorities and
// the text alignment words, whatever an earlier run left in them.
TEST_F(Start, DialogueColourSegmentAndAlignmentStartValues) {
  kdialog::MELDEMODUS = 1;
  kdialog::WERTE.promptfarbe = 5;
  kdialog::WERTE.meldefarbe = 6;
  for (double& p : SEGMENT_PRIORITAETEN) p = -1;
  for (gint& a : CTXAL.ausrichtung) a = 99;
  // Spoils one channel in each of the three role colours. None of the expected values is 7, so
  // each colour must have been written again.
  BFARBEN_CAD.rot[979] = BFARBEN_CAD.gruen[978] = BFARBEN_CAD.blau[977] = 7;

  ASSERT_EQ(starten(), 0);
  EXPECT_EQ(kdialog::MELDEMODUS, 0) << "prompts on the prompt line";
  // The prompt and message colours are indices into the colour table; the entries behind them are
  // checked below.
  EXPECT_EQ(kdialog::WERTE.promptfarbe, 978);
  EXPECT_EQ(kdialog::WERTE.meldefarbe, 977);
  // The installation's BFARBEN.CAD holds no role colours: the screen menu's
  // three colours and the dialogue's are the built-in ones.
  struct Farbe {
    int index, r, g, b;
  };
  for (const Farbe& f : {Farbe{977, 0, 0, 113}, Farbe{978, 255, 255, 176}, Farbe{979, 235, 1, 66}}) {
    SCOPED_TRACE(f.index);
    EXPECT_EQ(BFARBEN_CAD.rot[f.index], f.r);
    EXPECT_EQ(BFARBEN_CAD.gruen[f.index], f.g);
    EXPECT_EQ(BFARBEN_CAD.blau[f.index], f.b);
  }
  // Entry 0 is unused, so the copy begins at entry 1 and holds 26 priorities.
  const std::vector<double> prioritaeten(std::begin(SEGMENT_PRIORITAETEN) + 1, std::end(SEGMENT_PRIORITAETEN));
  EXPECT_EQ(prioritaeten, (std::vector<double>{0.95, 0.2, 0.1, 0.23, 0.21, 0.05, 0.01, 0.65, 0.9, 0.22, 0.09, 0.5,
                                               0.34, 0.33, 0.6, 0.31, 0.17, 0.15, 0.16, 0.28, 0.3, 0.29, 0.31, 0.28,
                                               0.29, 0.3}));
  // Marks lie above edges, edges above lines, lines above texts and hatches.
  EXPECT_GT(SEGMENT_PRIORITAETEN[1], SEGMENT_PRIORITAETEN[2]);
  EXPECT_GT(SEGMENT_PRIORITAETEN[3], SEGMENT_PRIORITAETEN[6]);
  const std::vector<gint> ausrichtung(std::begin(CTXAL.ausrichtung) + 1, std::end(CTXAL.ausrichtung));
  EXPECT_EQ(ausrichtung, (std::vector<gint>{kAlNormal, kAlLinks, kAlMitte, kAlRechts, kAlNormal, kAlUnten, kAlBasis,
                                            kAlHalb, kAlKappe, kAlOben}));
  // The same list as plain numbers, which ties the named constants to their values. The first four
  // are the horizontal words and the last six the vertical ones. Each group counts from 0, so
  // kAlRechts and kAlHalb are both 3.
  EXPECT_EQ(ausrichtung, (std::vector<gint>{0, 1, 2, 3, 0, 5, 4, 3, 2, 1}));
}

// The line presets and the unit system "Meter" go to their owners once the
// device configuration (line presets) and the general presets (units) are
// read; a start that fails before hands them nothing.
std::vector<double> linien;
// Filled by the registered routine with the unit and the inch value; it stays empty when the
// routine is not called.
std::vector<std::int64_t> einheit;
TEST_F(Start, LinePresetsAndUnitSystemReachTheirOwners) {
  struct Fall {
    const char* was;
    // A std::function, because some of the changes capture the test object to reach its folder.
    std::function<void()> aendern;
    std::int32_t status;
    bool gesetzt;
  };
  // The last row fails only at the attribute tables, yet both routines must have been called by
  // then. The two rows with a bad device configuration fail earlier and must call neither.
  const Fall faelle[] = {
      {"good start", [] {}, 0, true},
      {"no device configuration", [&] { fs::remove(inst / "wconfig.cad"); }, 12, false},
      {"damaged workstation definitions", [&] { schreiben(inst / "wconfig.cad", "Bildschirm\r\nx\r\n"); }, 11,
       false},
      {"no attribute tables (a later step)", [&] { fs::remove(inst / "ATTRIBUT.CAD"); }, 15, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Restores what the previous row deleted or overwrote.
    fs::copy(fs::path(KALMO_TEST_DATA) / ".." / "installation", inst,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    f.aendern();
    // Both records outlive a row. Without clearing them, the values of the good start would still
    // be there when a failing row expects nothing.
    linien.clear();
    einheit.clear();
    kshell::STARTROUTINEN.linien_vorbelegung = [](double a, double b, double c) { linien = {a, b, c}; };
    kshell::STARTROUTINEN.einheit_setzen = [](std::int64_t e, std::int64_t zoll) { einheit = {e, zoll}; };
    EXPECT_EQ(starten(), f.status);
    if (f.gesetzt) {
      EXPECT_EQ(linien, (std::vector<double>{0.2, 2.0, 2.0}));
      EXPECT_EQ(einheit, (std::vector<std::int64_t>{1, 0}));
    } else {
      EXPECT_TRUE(linien.empty());
      EXPECT_TRUE(einheit.empty());
    }
  }
}

// Holds path and unit number joined by "@", so one text shows both whether the reader ran and what
// it was given.
std::string gelesene_fonttabelle;
TEST_F(Start, FontListStepReadsFontsCadFromTheFontsFolderOnly) {
  kshell::STARTROUTINEN.fonttabelle_lesen = [](const std::string& pfad, std::int64_t einheit) {
    gelesene_fonttabelle = pfad + "@" + std::to_string(einheit);
  };
  ASSERT_EQ(starten(), 0);
  fs::remove(inst / "fonts" / "fonts.cad");
  // Forgets whatever the start itself may have recorded; from here on only the direct calls of the
  // step count.
  gelesene_fonttabelle.clear();
  kshell::fontliste_schritt();
  EXPECT_EQ(gelesene_fonttabelle, "") << "missing file: nothing happens";
  // The content does not matter, since the registered reader only notes its arguments; the file
  // just has to exist.
  schreiben(inst / "fonts" / "fonts.cad", "1 Arial\r\n");
  kshell::fontliste_schritt();
  // Must stop the test on an empty text: find would return npos and the substr calls below would
  // throw.
  ASSERT_NE(gelesene_fonttabelle, "");
  EXPECT_EQ(fs::path(kbase::native_path(gelesene_fonttabelle.substr(0, gelesene_fonttabelle.find('@')))),
            inst / "fonts" / "fonts.cad");
  // 15 is the unit number that the start also enters as einheit_text.
  EXPECT_EQ(gelesene_fonttabelle.substr(gelesene_fonttabelle.find('@')), "@15");
}

TEST_F(Start, OlderMainSequenceRunsTheLoopBetweenGraphicsStartAndEnd) {
  // The script supplies the typed line and has to be loaded before the program starts, because the
  // command loop takes its input from it.
  ASSERT_TRUE(kshell::skript_aus_text("zeile ende\n"));
  EXPECT_EQ(PROG_START(), 0);
  const auto& p = kshell::protokoll_zeilen();
  EXPECT_NE(std::find(p.begin(), p.end(), "EINGABE: ende"), p.end()) << "the loop took the typed line";
  EXPECT_EQ(fehlerlog().find("Fehlernummer"), std::string::npos);
}

TEST_F(Start, OlderMainSequenceStopsAtAFailedStart) {
  fs::remove(inst / "wconfig.cad");
  // The older main sequence hands the status of the failed start on unchanged: 12 for the missing
  // device configuration.
  EXPECT_EQ(PROG_START(), 12);
  EXPECT_NE(fehlerlog().find("Fehlernummer: 12"), std::string::npos);
}

// Does not use the fixture: it sets up its own data and settings folders and reads the
// installation in place instead of from a copy.
TEST(ProgrammInit, ReadsTheUsersSheetFormatsAndTheRecentFiles) {
  // The process number in the name keeps test runs that happen at the same time out of each
  // other's folders.
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("kalmo-init2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp / "data/winkalmo64/user");
  std::filesystem::create_directories(tmp / "config/winkalmo64");
  ::setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
  // Must follow the two setenv calls, so that the new folders take effect.
  kbase::reload_settings();
  {
    // The user's own formats take the place of the installation's.
    std::ofstream f(tmp / "data/winkalmo64/user/DINFMT.CAD", std::ios::binary);
    // A format is a name record followed by a record with two sizes, so the first is "U1" with
    // 1.01 and 0.5. The block around the stream closes the file before the start reads it.
    for (int i = 1; i <= 40; ++i) f << "U" << i << "\r\n" << 1.0 + i / 100.0 << " 0.5\r\n";
    std::ofstream(tmp / "config/winkalmo64/recent_files.ini", std::ios::binary) << "P:\\HAUS\nP:\\HALLE\n";
  }
  const std::string inst = std::string(KALMO_TEST_DATA) + "/../installation/";
  kshell::installordner_setzen(inst);
  LETZTE_DATEIEN.leeren();
  std::int32_t status = 0;
  PROG_INIT(status);
  EXPECT_EQ(status, 0);
  // The table ends at 30 formats. Five come before the user's, with "A4" in place 5, which leaves
  // room for 25: "U1" lands in place 6 and "U25" in place 30, while "U26" to "U40" are dropped.
  EXPECT_EQ(BLATTFORMATE.anzahl, 30);
  EXPECT_EQ(BLATTFORMATE.name[5], "A4");
  EXPECT_EQ(BLATTFORMATE.name[6], "U1");
  EXPECT_EQ(BLATTFORMATE.name[30], "U25");
  EXPECT_EQ(LETZTE_DATEIEN.anzahl, 2);
  // The entries keep the order of the file, so the second line is number 2.
  EXPECT_EQ(std::string(kbase::trim_right(LETZTE_DATEIEN.von(2))), "P:\\HALLE");

  // Both tables are globals; they are emptied so that later tests do not see this user's formats
  // and files.
  BLATTFORMATE = {};
  LETZTE_DATEIEN.leeren();
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  kbase::reload_settings();
  std::filesystem::remove_all(tmp);
}

}  // namespace
