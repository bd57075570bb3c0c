// The solver run of the FE calculation: where WinSULM is looked for, the
// base name check, and the run itself against a stand-in solver.
#include "fe/berechnung/berechnung.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "core/drawdb/planblocks.h"
#include "core/system/system_blocks.h"
#include "fe/modell/start.h"
#include "plans/projekt.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/winsulm_stub.h"
#include "tests/testordner.h"

namespace {

namespace fs = std::filesystem;
std::vector<std::string> g_lauf_boxen;
std::string g_lauf_registry;  // the value "WSULM" of the stand-in registry (empty: none)

using stubtest::kAusfuehrbar;
using stubtest::lesen;
using stubtest::schreiben;

struct FeBerechnung : ::testing::Test {
  dtest::Umgebung u;
  fs::path ordner;
  kfe::AuswertungsHaken alt_auswertung = kfe::AUSWERTUNG;
  bool (*alt_registry)(const std::string&, const std::string&, std::string&) = kshell::registry_haken;
  std::string alt_install;
  std::string alt_umgebung;
  bool umgebung_gesetzt = false;

  void SetUp() override {
    g_lauf_boxen.clear();
    g_lauf_registry.clear();
    kshell::meldung_haken = [](int, const std::string& t) { g_lauf_boxen.push_back(t); };
    kshell::registry_haken = [](const std::string& k, const std::string& n, std::string& w) {
      if (g_lauf_registry.empty() || !kbase::equal_nocase(k, "WinSULM") || !kbase::equal_nocase(n, "WSULM")) return false;
      w = g_lauf_registry;
      return true;
    };
    ordner = fs::path(testhilfe::prozessordner()) / "fe_berechnung";
    fs::remove_all(ordner);
    fs::create_directories(ordner / "prog");
    kbase::set_drive_root('P', ordner.string());
    kshell::P.programmdatei = (ordner / "prog" / "WinKALMO64").string();
    alt_install.assign(CSYSCH.installordner, kCsyschPfad);
    kbase::put_fixed(CSYSCH.installordner, kCsyschPfad, (ordner / "inst").string() + "/");
    if (const char* e = std::getenv("WinSULM")) {
      umgebung_gesetzt = true;
      alt_umgebung = e;
    }
    unsetenv("WinSULM");
  }
  void TearDown() override {
    kshell::meldung_haken = nullptr;
    kshell::registry_haken = alt_registry;
    kshell::P.programmdatei.clear();
    kfe::AUSWERTUNG = alt_auswertung;
    std::copy(alt_install.begin(), alt_install.end(), CSYSCH.installordner);
    if (umgebung_gesetzt) setenv("WinSULM", alt_umgebung.c_str(), 1);
    else unsetenv("WinSULM");
    kbase::set_drive_root('P', "");
  }
  static void stub(const fs::path& pfad, const std::string& modus) { stubtest::stub(pfad, modus); }
  static std::vector<std::string> argumente(const fs::path& o) { return stubtest::argumente(o); }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

// The places are tried in their order; a place is passed over when nothing
// we may run is there: a missing file, one without execute permission, a
// folder of that name. The registry value is followed directly by the file
// name; the environment variable is cut at its first blank and not used
// when it begins with one. The build's solver folder beside the program
// comes after every setting.
TEST_F(FeBerechnung, ProgrammSuche) {
  const fs::path prog = ordner / "prog" / "WinSULM", fem = ordner / "inst" / "fem" / "WinSULM",
                 reg = ordner / "reg" / "WinSULM", env = ordner / "env" / "WinSULM",
                 bau = ordner / "prog" / "solver" / "WinSULM";
  g_lauf_registry = (ordner / "reg").string() + "/";
  setenv("WinSULM", ((ordner / "env").string() + "/ /x").c_str(), 1);
  // The program's own folder is named as the program names paths (drive
  // P: is the test's folder).
  const std::vector<std::string> erwartet = {"P:\\prog\\WinSULM", (ordner / "inst").string() + "/fem\\WinSULM",
                                             reg.string(), env.string(), "P:\\prog\\solver/WinSULM"};
  EXPECT_EQ(kfe::winsulm_kandidaten(), erwartet);
  EXPECT_EQ(kfe::winsulm_finden(), "");

  schreiben(bau, "#!/bin/sh\n", kAusfuehrbar);
  EXPECT_EQ(kfe::winsulm_finden(), bau.string());
  schreiben(env, "#!/bin/sh\n", kAusfuehrbar);
  EXPECT_EQ(kfe::winsulm_finden(), env.string());
  schreiben(reg, "#!/bin/sh\n", kAusfuehrbar);
  EXPECT_EQ(kfe::winsulm_finden(), reg.string());
  schreiben(fem, "#!/bin/sh\n", kAusfuehrbar);
  EXPECT_EQ(kfe::winsulm_finden(), fem.string());
  fs::create_directories(prog);  // a folder: passed over
  EXPECT_EQ(kfe::winsulm_finden(), fem.string());
  fs::remove(prog);
  schreiben(prog, "#!/bin/sh\n");  // not executable: passed over
  EXPECT_EQ(kfe::winsulm_finden(), fem.string());
  fs::permissions(prog, kAusfuehrbar);
  EXPECT_EQ(kfe::winsulm_finden(), prog.string());

  // A registry value without its final separator names another file; an
  // environment value that begins with a blank names none.
  g_lauf_registry = (ordner / "reg").string();
  setenv("WinSULM", (" " + (ordner / "env").string() + "/").c_str(), 1);
  const std::vector<std::string> ohne = {"P:\\prog\\WinSULM", (ordner / "inst").string() + "/fem\\WinSULM",
                                         (ordner / "regWinSULM").string(), "P:\\prog\\solver/WinSULM"};
  EXPECT_EQ(kfe::winsulm_kandidaten(), ohne);
}

// Without any setting the solver is found in the two layouts a program is
// run from: its build tree (WinSULM in "solver/" beside WinKALMO64) and an
// installed folder that holds both programs side by side.
TEST_F(FeBerechnung, ProgrammSucheOhneEinstellung) {
  const struct {
    const char* fall;
    const char* datei;  // below the program's folder
  } faelle[] = {{"Baum des Builds", "solver/WinSULM"}, {"installiert", "WinSULM"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    fs::remove_all(ordner / "prog");
    fs::create_directories(ordner / "prog");
    const fs::path programm = ordner / "prog" / f.datei;
    schreiben(programm, "#!/bin/sh\n", kAusfuehrbar);
    EXPECT_EQ(kfe::winsulm_finden(), programm.string());
  }
}

// A base name whose file name part is empty, "." or ".." is refused with
// a message; names with blanks, umlauts and "&" pass.
TEST_F(FeBerechnung, Basisname) {
  const struct {
    const char* basis;
    int status;
  } faelle[] = {
      {"P:\\BAU%EG", 0},         {"P:\\BAU%Decke über EG & Co", 0}, {"/tmp/x/.", 1}, {"/tmp/x/..", 1},
      {"P:\\", 1},               {"..", 1},                           {"   ", 1},      {"P:\\..\\a", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.basis);
    g_lauf_boxen.clear();
    EXPECT_EQ(kfe::basisname_pruefen(kbase::L1(f.basis)), f.status);
    EXPECT_EQ(g_lauf_boxen.size(), std::size_t(f.status));
  }
}

// One run for each way the solver can end. The argument list is exactly
// the program and the native base name (no quotes, the blanks, the umlaut
// and "&" as they are), standard input is /dev/null, output and errors go
// to "<base>.log"; the result files of an earlier run are gone whatever the
// end; 255 and 254 are the solver's -1 and -2, every other failure -1 with
// its reason.
TEST_F(FeBerechnung, SolverLauf) {
  const std::string basis = kbase::L1("P:\\BAU%Decke über EG & Co");
  const fs::path nativ = ordner / "BAU%Decke über EG & Co";
  const fs::path programm = ordner / "prog" / "WinSULM";
  const struct {
    const char* modus;
    int ergebnis;
    const char* grund;
  } faelle[] = {
      {"ok", 0, ""},
      {"ohne_sul", -1, "keine Modelldatei"},
      {"255", -1, "Code -1"},
      {"254", -2, "Code -2"},
      {"3", -1, "Code 3"},
      {"kill", -1, "Signal 9"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.modus);
    stub(programm, f.modus);
    for (const char* e : kfe::kErgebnisEndungen) schreiben(nativ.string() + "." + e, "alt");
    schreiben(nativ.string() + ".slm", "eingabe");
    const kfe::WinsulmLauf lauf = kfe::winsulm_lauf(programm.string(), basis);
    EXPECT_EQ(lauf.ergebnis, f.ergebnis);
    EXPECT_NE(lauf.grund.find(kbase::L1(f.grund)), std::string::npos) << lauf.grund;
    EXPECT_EQ(argumente(programm.parent_path()), (std::vector<std::string>{programm.string(), nativ.string()}));
    EXPECT_EQ(lesen(programm.parent_path() / "stdin"), "/dev/null\n");
    const std::string log = lesen(nativ.string() + ".log");
    EXPECT_NE(log.find("stub aus"), std::string::npos) << log;
    EXPECT_NE(log.find("stub fehler"), std::string::npos) << log;
    for (const char* e : kfe::kErgebnisEndungen) {
      const bool neu = std::string(e) == "sul" && std::string(f.modus) == "ok";
      EXPECT_EQ(fs::exists(nativ.string() + "." + e), neu) << e;
    }
    EXPECT_EQ(lesen(nativ.string() + ".slm"), "eingabe");
  }
}

// A run the user breaks off while the solver has already begun writing its
// model: the solver is stopped (SIGTERM; SIGKILL after the grace time when
// it ignores that), awaited, its half-written model deleted, and the run
// ends as broken off, not as done. The stand-ins would run 20 s on their own.
TEST_F(FeBerechnung, SolverAbgebrochen) {
  const std::string basis = "P:\\BAU%EG";
  const fs::path sul = ordner / "BAU%EG.sul";
  const fs::path programm = ordner / "prog" / "WinSULM";
  const struct {
    const char* modus;
    int nachfrist_ms;
    double mindestens_s;  // the run lasts at least this long after the break
  } faelle[] = {{"haengt", 5000, 0.0}, {"stur", 300, 0.3}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.modus);
    stub(programm, f.modus);
    kbase::ProgramBreak abbruch;
    abbruch.grace_ms = f.nachfrist_ms;
    std::chrono::steady_clock::time_point gebrochen{};
    // Broken off once the solver has written its model file.
    abbruch.asked = [&] {
      if (!fs::exists(sul)) return false;
      gebrochen = std::chrono::steady_clock::now();
      return true;
    };
    const kfe::WinsulmLauf lauf = kfe::winsulm_lauf(programm.string(), basis, abbruch);
    const double dauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - gebrochen).count();
    EXPECT_TRUE(lauf.abgebrochen);
    EXPECT_EQ(lauf.ergebnis, -1);
    EXPECT_EQ(lauf.grund, "Die Berechnung durch WinSULM wurde abgebrochen.");
    EXPECT_FALSE(fs::exists(sul));
    EXPECT_GE(dauer, f.mindestens_s);
    EXPECT_LT(dauer, 4.0);
  }
}

// Escape typed while the solver runs breaks the calculation's solver step
// off: the message says so, no error box, status 1, no result is left.
TEST_F(FeBerechnung, EscapeBrichtSolverAb) {
  const fs::path programm = ordner / "prog" / "WinSULM";
  stub(programm, "haengt");
  kfe::AUSWERTUNG.dateien_schliessen = [](std::string*, int*) { return 0; };
  kshell::Ereignis esc;
  esc.code = 27;
  kshell::einreihen(esc);
  const auto anfang = std::chrono::steady_clock::now();
  EXPECT_EQ(kfe::winsulm_rechnen("P:\\BAU%EG"), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(10));
  EXPECT_TRUE(g_lauf_boxen.empty()) << ::testing::PrintToString(g_lauf_boxen);
  EXPECT_TRUE(gezeigt("Die Berechnung durch WinSULM wurde abgebrochen."))
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(gezeigt("erfolgreich"));
  EXPECT_FALSE(fs::exists(ordner / "BAU%EG.sul"));
  // The Escape was taken by the break: none is left for the next prompt.
  for (const auto& e : kshell::warteschlange()) EXPECT_FALSE(e.art == kshell::Ereignis::Zeichen && e.code == 27);
}

// A program that cannot be started (its interpreter is missing) and a log
// that cannot be written (the folder is not there) are failures that name
// the reason, the log with its name; nothing runs.
TEST_F(FeBerechnung, StartFehlgeschlagen) {
  const fs::path programm = ordner / "prog" / "WinSULM";
  schreiben(programm, "#!/gibt/es/nicht\n", kAusfuehrbar);
  kfe::WinsulmLauf lauf = kfe::winsulm_lauf(programm.string(), "P:\\BAU%EG");
  EXPECT_EQ(lauf.ergebnis, -1);
  EXPECT_NE(lauf.grund.find("nicht gestartet"), std::string::npos) << lauf.grund;
  stub(programm, "ok");
  lauf = kfe::winsulm_lauf(programm.string(), "P:\\fehlt\\BAU%EG");
  EXPECT_EQ(lauf.ergebnis, -1);
  EXPECT_EQ(lauf.grund, "Fehler beim Schreiben der Datei (Ordner nicht vorhanden): P:\\fehlt\\BAU%EG.log");
  EXPECT_FALSE(fs::exists(programm.parent_path() / "argv"));
}

// The messages of the calculation's solver step: no program, a failed run
// (the program and quoted name on the message line, the box), the
// evaluation's files that cannot be closed (the file and the reason in the
// box), and a run that went well.
TEST_F(FeBerechnung, Meldungen) {
  const std::string basis = "P:\\BAU%EG";
  EXPECT_EQ(kfe::winsulm_rechnen(basis), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{"Es gibt keinen Pfad zu WinSULM"});

  const fs::path programm = ordner / "prog" / "WinSULM";
  stub(programm, "255");
  g_lauf_boxen.clear();
  EXPECT_EQ(kfe::winsulm_rechnen(basis), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{"Fehler bei der Berechnung durch WinSULM!"});
  EXPECT_TRUE(gezeigt("Pfad: P:\\prog\\WinSULM  Dateiname: \"P:\\BAU%EG\"")) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("WinSULM endete mit dem Code -1")) << ::testing::PrintToString(dtest::gezeigt());

  kfe::AUSWERTUNG.dateien_schliessen = [](std::string* datei, int* grund) {
    *datei = "P:\\BAU%EG.sul";
    *grund = EIO;
    return 1;
  };
  fs::remove(programm.parent_path() / "argv");
  g_lauf_boxen.clear();
  EXPECT_EQ(kfe::winsulm_rechnen(basis), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{kbase::L1("Es trat ein Fehler beim Schliessen der Datei auf "
                                                             "(Ein-/Ausgabefehler des Datenträgers): P:\\BAU%EG.sul")});
  EXPECT_FALSE(fs::exists(programm.parent_path() / "argv"));

  kfe::AUSWERTUNG.dateien_schliessen = [](std::string*, int*) { return 0; };
  stub(programm, "ok");
  g_lauf_boxen.clear();
  EXPECT_EQ(kfe::winsulm_rechnen(basis), 0);
  EXPECT_TRUE(g_lauf_boxen.empty()) << ::testing::PrintToString(g_lauf_boxen);
  EXPECT_TRUE(gezeigt("Die Berechnung durch WinSULM wurde erfolgreich abgeschlossen."));
  EXPECT_TRUE(fs::exists(ordner / "BAU%EG.sul"));
}

// A failed run says why in the solver's words: the error lines of its
// protocol "<base>.inf" (the first five; not the failing routines' tags nor
// the line of a normal end), each with the protocol's name, on the message
// line and in the error file before the box. A protocol that an earlier run
// left is not taken for the run's own: it is gone before the start, and a
// run that writes none shows none.
TEST_F(FeBerechnung, FehlerzeilenDesProtokolls) {
  const fs::path programm = ordner / "prog" / "WinSULM";
  kfe::AUSWERTUNG.dateien_schliessen = [](std::string*, int*) { return 0; };
  stub(programm, "protokoll");
  schreiben(programm.parent_path() / "protokoll",
            " Speicher vorher          1000\n"
            " Normales Programmende ohne Fehler\n"
            " Not enough storage for\n"
            "  ***  E R R O R   Storage exceeded by           12\n"
            "\n"
            " ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1 (getrennte Netze)\n"
            " <ROOT> CUTHIL\n"
            " <ROOT> ERROR\n"
            "Fehler beim Schreiben: P:\\BAU%EG\n"
            " error in Zeile 4\n"
            " Error in Zeile 5\n"
            " ERROR in Zeile 6\n");
  const kfe::WinsulmLauf lauf = kfe::winsulm_lauf(programm.string(), "P:\\BAU%EG");
  EXPECT_EQ(lauf.ergebnis, -1);
  EXPECT_EQ(lauf.protokoll, "P:\\BAU%EG.inf");
  EXPECT_EQ(lauf.fehlerzeilen,
            (std::vector<std::string>{"***  E R R O R   Storage exceeded by           12",
                                      "ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1 (getrennte Netze)",
                                      "Fehler beim Schreiben: P:\\BAU%EG", "error in Zeile 4", "Error in Zeile 5"}));

  EXPECT_EQ(kfe::winsulm_rechnen("P:\\BAU%EG"), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{"Fehler bei der Berechnung durch WinSULM!"});
  EXPECT_TRUE(gezeigt("WinSULM endete mit dem Code -1")) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("P:\\BAU%EG.inf: ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1"))
      << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_TRUE(gezeigt("P:\\BAU%EG.inf: Error in Zeile 5"));
  EXPECT_FALSE(gezeigt("Zeile 6"));
  EXPECT_FALSE(gezeigt("CUTHIL"));

  // An earlier run's protocol: deleted, nothing of it shown.
  stub(programm, "255");
  schreiben(ordner / "BAU%EG.inf", " ERROR eines fruehreren Laufs\n");
  dtest::geschrieben.clear();
  g_lauf_boxen.clear();
  EXPECT_EQ(kfe::winsulm_rechnen("P:\\BAU%EG"), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{"Fehler bei der Berechnung durch WinSULM!"});
  EXPECT_FALSE(gezeigt("fruehreren")) << ::testing::PrintToString(dtest::gezeigt());
  EXPECT_FALSE(fs::exists(ordner / "BAU%EG.inf"));
}

// Every kind of stop the solver writes into its protocol before it ends
// with a failure, as it writes it, said in the user's words: the first stop
// of the protocol, with the node and direction of the equation named after
// it and the node's place from the input's node table (a plate's and a
// wall's lines). The message line keeps it last, after the protocol's
// error lines, before the box. WinSULM runs only on a model the program's
// own check found held: a pivot or equilibrium stop is said as a model that
// stands but is too slender or too softly held, never as kinematic.
TEST_F(FeBerechnung, StoppgrundInWortenDesBenutzers) {
  const std::string platte =
      " ; KNOTENKOORDINATEN VZ DX DY  X Y Z\n"
      "    1 ;    5;    1    1    0    0    0    1     1.500    -2.250     0.000\n"
      "    2 ;    7;    1    1    0    0    0    1     2.000     0.000     0.000\n"
      " ; nsupp_rot : 0\n";
  const std::string wand =
      " ; KNOTENKOORDINATEN VZ DX DY  X Y Z\n"
      "    1    0    0    1 1 1 1     6.000     4.000     0.000\n"
      " ; nsupp_rot : 0\n";
  const std::string schlank =
      "Das System steht, ist aber so schlank oder so weich gelagert, dass WinSULM seine Steifigkeit nicht von "
      "Rundungsfehlern unterscheiden kann";
  const std::string negativ = schlank + ", oder es hat eine negative Steifigkeit";
  const std::string verzerrt = "Ein FE-Element ist zu stark verzerrt (Jacobi-Determinante nicht positiv)";
  struct Fall {
    std::string protokoll, eingabe, grund;
  };
  const Fall faelle[] = {
      // the plate without supports (the standard solver)
      {"\n\n STOP - Stiffness matrix not positve definite\n\n nonpositve pivot for equation   187\n\n"
       " pivot =   0.000000000000E+00\n Gleichung 187: Knoten 1, Richtung 3\n <ROOT> COLSOL\n",
       platte, schlank + ": Knoten 1, Richtung 3 (Verschiebung z) bei x=1.500 y=-2.250"},
      {" STOP - Stiffness matrix not positve definite\n Gleichung 4: Knoten 2, Richtung 5\n", platte,
       schlank + ": Knoten 2, Richtung 5 (Verdrehung um y) bei x=2.000 y=0.000"},
      // the wall's node table; a node the table does not hold has no place
      {" STOP - Stiffness matrix not positve definite\n Gleichung 2: Knoten 1, Richtung 2\n", wand,
       schlank + ": Knoten 1, Richtung 2 (Verschiebung y) bei x=6.000 y=4.000"},
      {" STOP - Stiffness matrix not positve definite\n Gleichung 9: Knoten 3, Richtung 1\n", wand,
       schlank + ": Knoten 3, Richtung 1 (Verschiebung x)"},
      // the other factorisations
      {"*** ERROR, ZERO PIVOT EQUATION    12\n Gleichung 12: Knoten 2, Richtung 4\n", platte,
       schlank + ": Knoten 2, Richtung 4 (Verdrehung um x) bei x=2.000 y=0.000"},
      {" S I N G U L A E R E   M A T R I X      column :    3\n", platte,
       "WinSULM findet eine singuläre Matrix: ein FE-Element ist entartet, oder das System ist zu weich gelagert"},
      {" STOP - Steifigkeitsmartix nicht pos.definit \n nicht pos. pivot in Gleichung     7\n", platte, negativ},
      {" Matrix nicht pos.  definit  in Zeile     7 -0.1000000E+01    3    7\n Gleichung 7: Knoten 1, Richtung 3\n",
       platte, negativ + ": Knoten 1, Richtung 3 (Verschiebung z) bei x=1.500 y=-2.250"},
      {"Matrizen nicht positiv definit  \n", platte, negativ},
      {"Steifigkeitsmatrix nicht positiv definit: negatives Pivot in Gleichung 5\n Gleichung 5: Knoten 2, Richtung 3\n",
       platte, negativ + ": Knoten 2, Richtung 3 (Verschiebung z) bei x=2.000 y=0.000"},
      // the linear run's equilibrium of a load case, with the node that
      // moves most
      {" FEHLER: Lasten und Lagerkraefte nicht im Gleichgewicht in Lastfall 1: Summe der Lasten x=0.000, "
       "y=-240.000, z=0.000; Summe der Lagerkraefte x=61.700, y=156.400, z=0.000\n Gleichung 2: Knoten 1, "
       "Richtung 2\n <LINEAR> LINEAR\n",
       wand,
       "Die Lagerkräfte stehen nicht im Gleichgewicht mit den Lasten: das System steht, ist aber so schlank oder so "
       "weich gelagert, dass Rundungsfehler die Kräfte verfälschen: Knoten 1, Richtung 2 (Verschiebung y) bei "
       "x=6.000 y=4.000"},
      // meshes that do not touch, storage, files, elements, nonlinear runs
      {" ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1 (getrennte Netze)\n", platte,
       "Das FE-Netz besteht aus Teilen, die sich nicht berühren"},
      {" ERROR cuthil: mehr als 4000 Stufen ab Startknoten 1\n", platte,
       "Das FE-Netz ist zu lang für die Knotennummerierung"},
      {" Not enough storage for\n element data input\n ***  E R R O R   Storage exceeded by 12\n", platte,
       "Der Arbeitsspeicher von WinSULM reicht nicht aus"},
      {"Speicher ist nicht ausreichend\n", platte, "Der Arbeitsspeicher von WinSULM reicht nicht aus"},
      {" Schreibfehler, <ROOT> WRSTN\n wahrscheinlich ist die Platte voll\n", platte,
       "Die Festplatte ist wahrscheinlich voll"},
      {"Elementflaeche < 0.0 -0.25\n", platte, "Ein FE-Element hat keine positive Fläche"},
      // a material set's E modulus: the input's line and the value
      {" ERROR Materialsatz 3: E-Modul -5 nicht zulaessig (> 0), Eingabezeile 57\n <DKT> DKTINPUT\n", platte,
       "Der E-Modul eines Elements ist nicht größer als 0: Zeile 57, Wert -5"},
      {"Elementseite 1 ist < 1.d-7 0\n", platte, "Ein FE-Element hat eine Seite der Länge null"},
      {"Stablaenge Null, Element 3\n", platte, "Ein Stab hat die Länge null"},
      {"Stablänge von Element 3 zu klein: 1e-09\n", platte, "Ein Stab ist zu kurz"},
      {" Fliessgelenkberechnung: Verschiebungen nicht endlich (Mechanismus)\n", platte,
       "Das System wird durch Fließgelenke zum Mechanismus"},
      {"Gleichgewichtsiteration: Konvergenzmass nicht endlich im Lastschritt 3\n", platte,
       "Die Gleichgewichtsiteration konvergiert nicht"},
      {"Stab an seiner Knicklast: Element 2, Normalkraft -500\n", platte, "Ein Stab erreicht seine Knicklast"},
      // reading the input: the line, and a number out of its range
      {" opniof: P:\\BAU%EG\n ERROR: reading file P:\\BAU%EG.slm\n line      15\n number out of range :      "
       "              0\n number should be between                   1 and               65536\n <LIBS> FRGETI\n"
       " <ROOT> INPUT\n",
       platte, "WinSULM kann seine Eingabedatei nicht lesen: Zeile 15, Wert 0 nicht zwischen 1 und 65536"},
      {" ERROR: reading file P:\\BAU%EG.slm\n line      41\n <LIBS> FRGETD\n <ROOT> INCOORD\n", platte,
       "WinSULM kann seine Eingabedatei nicht lesen: Zeile 41"},
      // an element's Jacobian not above 0 (walls, layered plates, membranes):
      // the place of its first corner, the last two values of its line
      {" nnode, det, r, s 4 -0.1830127019 0.5773502692 0.5773502692\n"
       "  1      0.0446582     -0.1056624     -0.1056624      1.5000000     -2.2500000\n"
       "  2      0.1666667      0.1056624     -0.3943376      2.0000000      0.0000000\n <S4> S4_FORM\n",
       platte, verzerrt + " bei x=1.500 y=-2.250"},
      {" det0, r, s -0.5 0 0\n  1     -0.2500000     -0.2500000      4.0000000      3.0000000\n <DKLAY> DKQLB\n",
       platte, verzerrt + " bei x=4.000 y=3.000"},
      {"   zero or negative jacobian determinant for element  (   3)\n", platte, verzerrt},
      // the first stop counts; a protocol without one has no reason
      {" Speicher vorher 1000\n Elementflaeche < 0.0 -1\n STOP - Stiffness matrix not positve definite\n", platte,
       "Ein FE-Element hat keine positive Fläche"},
      {" ERROR Materialsatz 1: Querdehnzahl 0.7 nicht zulaessig\n Gleichung 1: Knoten 1, Richtung 3\n", platte, ""},
  };
  const fs::path programm = ordner / "prog" / "WinSULM";
  kfe::AUSWERTUNG.dateien_schliessen = [](std::string*, int*) { return 0; };
  stub(programm, "protokoll");
  for (const Fall& f : faelle) {
    schreiben(programm.parent_path() / "protokoll", kbase::L1(f.protokoll));
    schreiben(ordner / "BAU%EG.slm", f.eingabe);
    const kfe::WinsulmLauf lauf = kfe::winsulm_lauf(programm.string(), "P:\\BAU%EG");
    EXPECT_EQ(lauf.ergebnis, -1);
    EXPECT_EQ(lauf.stoppgrund, kbase::L1(f.grund)) << f.protokoll;
  }
  // In the running command: after the protocol's error lines, last before
  // the box, and in the error file.
  schreiben(programm.parent_path() / "protokoll",
            " ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1 (getrennte Netze)\n <ROOT> CUTHIL\n");
  dtest::geschrieben.clear();
  g_lauf_boxen.clear();
  EXPECT_EQ(kfe::winsulm_rechnen("P:\\BAU%EG"), 1);
  EXPECT_EQ(g_lauf_boxen, std::vector<std::string>{"Fehler bei der Berechnung durch WinSULM!"});
  const auto gezeigte = dtest::gezeigt();
  ASSERT_FALSE(gezeigte.empty());
  EXPECT_EQ(gezeigte.back(), kbase::L1("Das FE-Netz besteht aus Teilen, die sich nicht berühren"))
      << ::testing::PrintToString(gezeigte);
  EXPECT_TRUE(gezeigt("P:\\BAU%EG.inf: ERROR cuthil: 234 Knoten ohne Verbindung zum Startknoten 1"));
}

#ifdef WINSULM_EXE
// WinSULM itself on inputs it stops on, through the run of the calculation:
// an input of no node (what the writers wrote for a plan without a mesh)
// stops while it is read, a wall element with a reflex corner (the fixture
// wand_verzerrt.slm, corner 3 at (0.5, 0.5) inside the square) at its
// Jacobian; the protocol's stop is said in the user's words, with the
// line and the range, or with the element's first corner.
TEST_F(FeBerechnung, EchterSolverStopptBeimLesenUndAmElement) {
  const std::string platte = lesen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "platte_2x2.slm");
  const std::string neun = " ; numnp, Anzahl der Knoten :     9";
  const std::size_t n = platte.find(neun);
  ASSERT_NE(n, std::string::npos);
  const struct {
    std::string eingabe, grund;
  } faelle[] = {
      {std::string(platte).replace(n, neun.size(), " ; numnp, Anzahl der Knoten :     0"),
       "WinSULM kann seine Eingabedatei nicht lesen: Zeile 15, Wert 0 nicht zwischen 1 und 65536"},
      {lesen(fs::path(KALMO_TEST_DATA) / "fe" / "data" / "wand_verzerrt.slm"),
       "Ein FE-Element ist zu stark verzerrt (Jacobi-Determinante nicht positiv) bei x=0.000 y=0.000"},
      // an E modulus of -0 (a plan of an earlier build, whose dialog took it)
      {std::string(platte).replace(platte.find("30000000."), 9, "      -0."),
       "Der E-Modul eines Elements ist nicht größer als 0: Zeile 77, Wert -0"},
  };
  // The solver's work files in the test's folder.
  fs::create_directories(ordner / "tap");
  std::string tap = "; Arbeitsvektor : 200000\n";
  for (int i = 1; i <= 13; ++i) tap += "\"" + (ordner / "tap" / ("w" + std::to_string(i))).string() + "\"\n";
  schreiben(ordner / "tap" / "sulmtap.def", tap);
  const char* alt = std::getenv("sulm2011");
  const std::string vorher = alt ? alt : "";
  setenv("sulm2011", (ordner / "tap").c_str(), 1);
  for (const auto& f : faelle) {
    schreiben(ordner / "BAU%EG.slm", f.eingabe);
    const kfe::WinsulmLauf lauf = kfe::winsulm_lauf(WINSULM_EXE, "P:\\BAU%EG");
    EXPECT_EQ(lauf.ergebnis, -1);
    EXPECT_EQ(lauf.stoppgrund, kbase::L1(f.grund)) << lesen(ordner / "BAU%EG.inf");
  }
  if (alt)
    setenv("sulm2011", vorher.c_str(), 1);
  else
    unsetenv("sulm2011");
}
#endif
