// The general presets as a user meets them: the real WinKALMO64 run by
// typed lines as an ordinary user (the tests' "nobody" when they run as
// root), the installation as installed (owned by root, or write-protected
// when the tests do not run as root), the user's settings and data folders
// kept from one run to the next, so that each setting is looked at again
// after a restart. A language without its command list is refused; printer
// colours go beside the screen colours into the user's folder; a refused
// folder changes nothing and no folder becomes the working folder; folders
// and plans per file act at once; a standard folder not there at the start
// is kept and used once it is; list files may be the user's own; copies
// of system files are whole or not made; colours not written are not shown;
// a project file that cannot be made or opened says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/recfile_typed.h"
#include "core/base/winpath.h"
#include "tests/dateigrenze.h"
#include "tests/nutzer.h"
#include "tests/shell/winkalmo_lauf.h"

namespace voreinstellungen_e2e {

namespace fs = std::filesystem;
using winkalmo::Lauf;

// Hands a folder and everything in it to the user of the runs (when the
// tests run as root).
void uebergeben(const fs::path& ordner) {
  if (::geteuid() != 0) return;
  (void)::lchown(ordner.c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe);
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    (void)::lchown(e.path().c_str(), testhilfe::kNutzer, testhilfe::kNutzerGruppe);
}

// Write permission taken from (schuetzen) or given back to a folder tree.
void schreibschutz(const fs::path& ordner, bool schuetzen) {
  const auto rechte = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto art = schuetzen ? fs::perm_options::remove : fs::perm_options::add;
  if (!schuetzen) fs::permissions(ordner, fs::perms::owner_write, art);
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (!e.is_symlink()) fs::permissions(e.path(), schuetzen ? rechte : fs::perms::owner_write, art);
  if (schuetzen) fs::permissions(ordner, rechte, art);
}

// The lines of a text file (a trailing CR dropped).
std::vector<std::string> zeilen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(in, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    z.push_back(s);
  }
  return z;
}

// The line of a colour or pen file for index i (its first number), "" when
// the file has none.
std::string farbzeile(const fs::path& datei, int i) {
  for (const auto& z : zeilen(datei)) {
    std::istringstream w(z);
    int n = -1;
    if (w >> n && n == i) return z;
  }
  return "";
}

// Red, green, blue of a colour or pen line.
std::vector<int> rgb(const std::string& zeile) {
  std::istringstream w(zeile);
  int i = 0, r = -1, g = -1, b = -1;
  w >> i >> r >> g >> b;
  return {r, g, b};
}

// One user of one installation: the installation copy (owned by root as
// installed, or write-protected), the user's home with his settings and
// data folders, drive P:, and the runs of the program one after another.
struct Nutzer {
  fs::path ordner;
  // The window: narrow keeps the transcript short (a run under a file-size
  // limit writes it too); a wide one shows long messages whole.
  std::string fenster = "640x480";
  explicit Nutzer(const std::string& name, const std::function<void(const fs::path&)>& einrichten = {})
      : ordner(testhilfe::tmpdir("vorein_" + name)) {
    const fs::path i = winkalmo::installation(ordner);
    if (einrichten) einrichten(i);
    for (const fs::path& o : {home(), p(), home() / "run"}) fs::create_directories(o);
    fs::permissions(home() / "run", fs::perms::owner_all);
    if (::geteuid() != 0) schreibschutz(inst(), true);
  }
  ~Nutzer() {
    std::error_code f;
    if (::geteuid() != 0 && fs::exists(inst(), f)) schreibschutz(inst(), false);
  }
  fs::path inst() const { return ordner / "inst"; }
  fs::path home() const { return ordner / "home"; }
  fs::path p() const { return ordner / "P"; }
  fs::path config() const { return home() / "config" / "winkalmo64"; }
  fs::path daten() const { return home() / "daten" / "winkalmo64"; }
  fs::path presets() const { return config() / "VOREIN_A.CAD"; }
  // A file of the user's (made before a run, the user's own).
  void anlegen(const fs::path& datei, const std::string& inhalt) const {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << inhalt;
  }
  // Runs the program on the lines ("antwort ...", "taste ...", "foto ...",
  // "groesse ...", "klick ...", "warten ...", "statuszeile", "menue ..." go
  // to the script as they stand, others are typed), in the user's home as
  // the working folder; vorsatz goes before the program (a starter such as
  // prlimit).
  Lauf lauf(const std::string& name, const std::vector<std::string>& zeilen_,
            const std::vector<std::string>& vorsatz = {}, const std::vector<std::string>& umgebung = {}) const {
    return winkalmo::abwarten(starten(name, zeilen_, vorsatz, umgebung), 120);
  }
  // The same, without waiting for the run to end.
  winkalmo::Gestartet starten(const std::string& name, const std::vector<std::string>& zeilen_,
                              const std::vector<std::string>& vorsatz = {},
                              const std::vector<std::string>& umgebung = {}) const {
    std::string skript;
    for (const auto& z : zeilen_) {
      bool wie = false;
      for (const char* w : {"antwort ", "taste ", "foto ", "groesse ", "klick ", "warten ", "statuszeile", "menue "})
        wie = wie || z.rfind(w, 0) == 0;
      skript += (wie ? "" : "zeile ") + z + "\n";
    }
    const fs::path s = home() / (name + ".skript"), t = home() / (name + ".protokoll");
    std::ofstream(s) << skript;
    uebergeben(home());
    uebergeben(p());
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "KALMO_SKRIPT=" + s.string(),
                                    "KALMO_PROTOKOLL=" + t.string(), "WINKALMO64_REG_INSTALLPATH=" + inst().string() + "/",
                                    "HOME=" + home().string(), "XDG_CONFIG_HOME=" + (home() / "config").string(),
                                    "XDG_DATA_HOME=" + (home() / "daten").string(),
                                    "XDG_RUNTIME_DIR=" + (home() / "run").string(), "KALMO_FENSTER=" + fenster,
                                    "WINKALMO64_DRIVE_P=" + p().string(), "WINKALMO64_CLOCK=2026-12-13 10:20:30",
                                    "WINKALMO64_CLOCK_STEP=0"};
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    for (const std::string& v : testprozess::eigene_umgebung())
      if (v.rfind("ASAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0 || v.rfind("PATH=", 0) == 0)
        env.push_back(v);
    std::vector<std::string> args = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", home().string()};
    if (::geteuid() == 0)
      args.insert(args.end(), {"setpriv", "--reuid=" + std::to_string(testhilfe::kNutzer),
                               "--regid=" + std::to_string(testhilfe::kNutzerGruppe), "--clear-groups"});
    args.insert(args.end(), vorsatz.begin(), vorsatz.end());
    args.push_back(winkalmo::programm_ohne_installation());
    return {testprozess::starten(args, env, {"", "", "/dev/null"}, true), home(), t};
  }
};

// Whether the ordinary user can start the program from where the build put
// it (a clone in a folder closed to others cannot): else these tests are
// skipped.
bool nutzer_kann_starten() {
  static const bool kann = [] {
    const Nutzer n("probe");
    return n.lauf("probe", {"hmeldung probe 0", "abbruch 2"}).code == 0;
  }();
  return kann;
}

#define NUTZER_ODER_UEBERSPRINGEN() \
  if (!nutzer_kann_starten()) GTEST_SKIP() << "the program cannot be started as an ordinary user from this build"

using winkalmo::gezeigt;
using winkalmo::gezeigt_bei;
using winkalmo::protokoll_ende;

// "Sprache": a language whose folder holds only its texts (ENGLISH) or
// nothing (FRANCAIS) is refused with the missing file named, and the
// program keeps its commands: the plan is saved, the next line runs, and
// the next start is German. A language whose folder holds everything
// (here a copy of the German files with one more command) is taken, and
// the next start reads its files.
TEST(VoreinstellungenImProgramm, ALanguageIsTakenOnlyWithItsCommandList) {
  NUTZER_ODER_UEBERSPRINGEN();
  Nutzer n("sprache", [](const fs::path& inst) {
    fs::copy(inst / "deu", inst / "ita", fs::copy_options::recursive);
    std::vector<std::string> z = zeilen(inst / "ita" / "KOMMANDO.CAD");
    z.insert(z.begin() + 2, "CIAO                       1       3  Beenden ohne Sichern");
    std::ofstream aus(inst / "ita" / "KOMMANDO.CAD", std::ios::binary);
    for (const auto& s : z) aus << s << "\r\n";
  });
  n.fenster = "1280x1024";
  const Lauf l = n.lauf("eins", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kante 5 0 0 1 1 ]", "voreinstellungen 20 2",
                                 "voreinstellungen 20 3", "plsich", "hmeldung weiter 0", "voreinstellungen 5 12",
                                 "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "voreinstellungen 20 2",
                          "Sprache nicht gewechselt, Datei fehlt: " + n.inst().string() + "/eng/KOMMANDO.CAD"))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "voreinstellungen 20 3",
                          "Sprache nicht gewechselt, Datei fehlt: " + n.inst().string() + "/fra/KOMMANDO.CAD"))
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "plsich", "Bitte warten, Plan wird gesichert !")) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "weiter"));
  EXPECT_FALSE(gezeigt(l, "Kommando/Makro ist nicht eindeutig oder nicht vorhanden!"));
  ASSERT_GE(zeilen(n.presets()).size(), 19u);
  EXPECT_EQ(zeilen(n.presets())[18].substr(0, 8), "       1");
  EXPECT_EQ(zeilen(n.presets())[2].substr(0, 8), "      12");

  const Lauf zwei =
      n.lauf("zwei", {"hmeldung deutsch 0", "voreinstellungen 20 4", "hmeldung italienisch 0", "ciao 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(gezeigt(zwei, "deutsch"));
  EXPECT_TRUE(gezeigt(zwei, "italienisch"));
  EXPECT_EQ(zeilen(n.presets())[18].substr(0, 8), "       4");
  // After a restart the language's own command is there from the start.
  const Lauf drei = n.lauf("drei", {"hmeldung gestartet 0", "ciao 2"});
  ASSERT_EQ(drei.code, 0) << protokoll_ende(drei);
  EXPECT_TRUE(gezeigt(drei, "gestartet"));
}

// "Drucker-Farbpalette": the pen goes into the user's data folder beside
// the screen colours (the installation stays as installed), and the next
// start and every plot read it from there: a later change of another pen
// writes the whole table, the first pen with it.
TEST(VoreinstellungenImProgramm, PrinterColoursAreKeptInTheUsersFolder) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("drucker");
  const std::string installiert = winkalmo::datei(n.inst() / "PFARBEN.CAD");
  const Lauf l = n.lauf("eins", {"voreinstellungen 2 7", "antwort 40 50 60", "taste ESC", "hmeldung weiter 0",
                                 "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "weiter")) << protokoll_ende(l);
  const fs::path eigene = n.daten() / "PFARBEN.CAD";
  EXPECT_EQ(rgb(farbzeile(eigene, 7)), std::vector<int>({40, 50, 60}));
  EXPECT_EQ(winkalmo::datei(n.inst() / "PFARBEN.CAD"), installiert);
  for (const auto& z : l.protokoll) EXPECT_EQ(z.rfind("STATUS: Fehler", 0), std::string::npos) << z;

  const Lauf zwei = n.lauf("zwei", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "kante 5 0 0 1 1 ]", "plotten 1 1 1 2",
                                    "antwort drucken A4 " + (n.p() / "PLAN.pdf").string(), "voreinstellungen 2 8",
                                    "antwort 1 2 3", "taste ESC", "abbruch 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(fs::exists(n.p() / "PLAN.pdf"));
  EXPECT_EQ(rgb(farbzeile(eigene, 7)), std::vector<int>({40, 50, 60}));
  EXPECT_EQ(rgb(farbzeile(eigene, 8)), std::vector<int>({1, 2, 3}));
}

// "Druckerfarben wie Bildschirmfarben" for a user who already has his own
// copy of the pens (made by "Standard-Datei editieren", under the name it
// gives): that copy gets the screen colours (no second file beside it), and
// the next start reads it.
TEST(VoreinstellungenImProgramm, PrinterColoursFromTheScreenColoursGoIntoTheUsersOwnCopy) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("drucker_eigene");
  const fs::path editor = n.home() / "editor.sh";
  n.anlegen(editor, "#!/bin/sh\nexit 0\n");
  fs::permissions(editor, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::vector<std::string> mit_editor = {"WINKALMO64_REG_EDITOR=" + editor.string()};
  const Lauf l = n.lauf("eins", {"standarddatei 15", "voreinstellungen 3 2", "hmeldung weiter 0", "abbruch 2"}, {},
                        mit_editor);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  std::vector<fs::path> stifte;
  for (const auto& e : fs::directory_iterator(n.daten()))
    if (kbase::equal_nocase(e.path().filename().string(), "PFARBEN.CAD")) stifte.push_back(e.path());
  ASSERT_EQ(stifte.size(), 1u);
  EXPECT_EQ(stifte[0].filename(), "pfarben.cad");
  const fs::path bild = n.inst() / "BFARBEN.CAD";
  for (int i : {2, 3, 4, 5}) EXPECT_EQ(rgb(farbzeile(stifte[0], i)), rgb(farbzeile(bild, i))) << i;
  // A later change writes the table as the start read it from that copy.
  const Lauf zwei = n.lauf("zwei", {"voreinstellungen 2 9", "antwort 7 7 7", "taste ESC", "abbruch 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  for (int i : {2, 3, 4, 5}) EXPECT_EQ(rgb(farbzeile(stifte[0], i)), rgb(farbzeile(bild, i))) << i;
  EXPECT_EQ(rgb(farbzeile(stifte[0], 9)), std::vector<int>({7, 7, 7}));
}

// A folder this user may not write is refused as the standard project or
// variant folder, with the reason, as a missing one is: the presets file
// keeps the folder it had.
TEST(VoreinstellungenImProgramm, AFolderTheUserMayNotWriteIsRefusedAsProjectFolder) {
  NUTZER_ODER_UEBERSPRINGEN();
  Nutzer n("nurlesen");
  n.fenster = "1280x1024";
  for (const char* o : {"PROJ", "NURLESEN"}) fs::create_directories(n.p() / o);
  fs::permissions(n.p() / "NURLESEN", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const Lauf l = n.lauf("eins", {"voreinstellungen 9 P:\\PROJ", "voreinstellungen 9 P:\\NURLESEN",
                                 "voreinstellungen 10 P:\\NURLESEN", "hmeldung weiter 0", "abbruch 2"});
  fs::permissions(n.p() / "NURLESEN", fs::perms::owner_all);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  for (const char* z : {"voreinstellungen 9 P:\\NURLESEN", "voreinstellungen 10 P:\\NURLESEN"})
    EXPECT_TRUE(gezeigt_bei(l, z, "Pfad nicht beschreibbar (keine Schreibberechtigung): P:\\NURLESEN"))
        << z << protokoll_ende(l);
  EXPECT_TRUE(gezeigt(l, "weiter"));
  const auto v = zeilen(n.presets());
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[6], "P:\\PROJ\\");
  EXPECT_EQ(v[7], "");
}

// A presets file a user damaged (one line lost, a number that is none)
// with CR LF line ends: the start says it once, with the file and the
// lines; those settings take their start values and every other keeps the
// user's, also in the file the next change writes, which ends the message.
TEST(VoreinstellungenImProgramm, ADamagedPresetsFileIsSaidAndKeepsWhatFits) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("beschaedigt");
  std::vector<std::string> z = zeilen(n.inst() / "VOREIN_A.CAD");
  ASSERT_EQ(z.size(), 30u);
  z[2] = "       9  " + z[2].substr(10);
  z[12] = "Projekt Haus Sonne";
  z[16] = "     nan" + z[16].substr(9);
  z[29] = "AB_";
  z.erase(z.begin() + 10);  // the head file of the mesh list
  std::string text;
  for (const auto& l : z) text += l + "\r\n";
  n.anlegen(n.presets(), text);
  const Lauf l = n.lauf("eins", {"hmeldung weiter 0", "voreinstellungen 5 7", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  const std::string gesagt = "STATUS: Voreinstellungen nicht gelesen in Zeile 11 (Zeile fehlt, betrifft "
                             "Datei_ML_Kopf, Datei_SL_Kopf und Projekttext), Zeile 16 (keine Zahl); Startwerte "
                             "genommen: " + n.presets().string();
  int mal = 0;
  for (const auto& p : l.protokoll) mal += p == gesagt;
  EXPECT_EQ(mal, 1) << protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "STATUS: Datei wieder geschrieben: " + n.presets().string()));
  const auto v = zeilen(n.presets());
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[2].substr(0, 8), "       7");
  EXPECT_EQ(v[10], "mlkopf.kop");
  EXPECT_EQ(v[11], "slkopf.kop");
  EXPECT_EQ(v[12], "");  // could not be placed: start value
  EXPECT_EQ(v[13].substr(0, 8), "      -1");
  EXPECT_EQ(v[16].substr(0, 9), "   0.2000");
  EXPECT_EQ(v[23], "bitmap\\");
  EXPECT_EQ(v[28].substr(0, 9), "   0.0030");
  EXPECT_EQ(v[29], "AB_");
  // The file written reads without a word.
  const Lauf zwei = n.lauf("zwei", {"hmeldung gestartet 0", "abbruch 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  for (const auto& p : zwei.protokoll) EXPECT_EQ(p.rfind("STATUS: Voreinstellungen", 0), std::string::npos) << p;
}

// What the start cannot take of a settings file an editor left is said
// once with the file and the line: in the presets an empty file; in the
// user's winkalmo64.ini a drive folder with a control character.
TEST(VoreinstellungenImProgramm, WhatTheStartCannotTakeOfASettingsFileIsSaidOnce) {
  NUTZER_ODER_UEBERSPRINGEN();
  struct Fall {
    const char* name;
    std::function<void(const Nutzer&)> anlegen;
    std::function<std::string(const Nutzer&)> gesagt;
  };
  const auto voreinstellungen = [](const Nutzer& n, const std::string& warum) {
    return "Voreinstellungen nicht gelesen in " + warum + " genommen: " + n.presets().string();
  };
  const std::vector<Fall> faelle = {
      {"leer", [](const Nutzer& n) { n.anlegen(n.presets(), ""); },
       [&](const Nutzer& n) { return voreinstellungen(n, "Zeile 1 (Datei leer); Startwerte"); }},
      {"laufwerk", [](const Nutzer& n) { n.anlegen(n.config() / "winkalmo64.ini", "[Drives]\nQ=/tmp/a\x01b\n"); },
       [](const Nutzer& n) {
         return "Einstellungen nicht gelesen in Zeile 2 (Steuerzeichen); Startwert genommen: " +
                (n.config() / "winkalmo64.ini").string();
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Nutzer n(f.name);
    fs::create_directories(n.p() / "NURLESEN");
    fs::permissions(n.p() / "NURLESEN", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    f.anlegen(n);
    const Lauf l = n.lauf("eins", {"datei 1 RD2", "hmeldung weiter 0", "abbruch 2"});
    fs::permissions(n.p() / "NURLESEN", fs::perms::owner_all);
    ASSERT_EQ(l.code, 0) << protokoll_ende(l);
    const std::string gesagt = "STATUS: " + f.gesagt(n);
    int mal = 0;
    for (const auto& p : l.protokoll) mal += p == gesagt;
    EXPECT_EQ(mal, 1) << gesagt << protokoll_ende(l);
    EXPECT_FALSE(gezeigt(l, "Projektdatei fehlt")) << protokoll_ende(l);
    EXPECT_TRUE(gezeigt(l, "weiter"));
    EXPECT_FALSE(fs::exists(n.p() / "NURLESEN" / "RD2.P64"));
  }
}

// The presets with line 7 changed to `ordner`, written as the user's own.
void standardordner_eintragen(const Nutzer& n, const std::string& ordner) {
  std::vector<std::string> z = zeilen(n.inst() / "VOREIN_A.CAD");
  z[6] = ordner;
  std::string t;
  for (const auto& l : z) t += l + "\r\n";
  n.anlegen(n.presets(), t);
}

// How often the transcript holds the line.
int wie_oft(const Lauf& l, const std::string& zeile) {
  return int(std::count(l.protokoll.begin(), l.protokoll.end(), zeile));
}

// A standard project folder that is not there at the start (a network
// folder not yet connected) is said and kept: a change of another setting
// writes it as the user had it; while it is not there a project named
// without a folder is made where it is made without one (the working
// folder), and once it is there, without a restart, the next one is made
// in it. One this user may not write (an archive kept read-only) is said
// and kept alike, and a project to be made in it says why.
TEST(VoreinstellungenImProgramm, AStandardFolderNotThereAtTheStartIsKeptAndUsedOnceItIs) {
  NUTZER_ODER_UEBERSPRINGEN();
  Nutzer n("netz");
  n.fenster = "1280x1024";
  standardordner_eintragen(n, "P:\\NETZ\\PROJEKTE\\");
  const fs::path weiter = n.home() / "weiter";
  const winkalmo::Gestartet g = n.starten(
      "eins", {"voreinstellungen 5 7", "datei 1 VORHER", "warten " + weiter.string() + " 60", "datei 1 HAUS",
               "abbruch 2"});
  // The folder comes once the run has made its first project.
  bool bereit = false;
  for (int i = 0; i < 1200 && !(bereit = fs::exists(n.home() / "VORHER.P64")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  fs::create_directories(n.p() / "NETZ" / "PROJEKTE");
  uebergeben(n.p());
  std::ofstream(weiter) << "";
  const Lauf l = winkalmo::abwarten(g, 120);
  ASSERT_TRUE(bereit) << protokoll_ende(l);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_EQ(wie_oft(l, "STATUS: Voreinstellungen Zeile 7: Standard-Projektpfad existiert nicht, gilt sobald "
                       "vorhanden: P:\\NETZ\\PROJEKTE\\"),
            1)
      << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "datei 1 HAUS", "Standard-Projektpfad jetzt vorhanden: P:\\NETZ\\PROJEKTE\\"))
      << protokoll_ende(l);
  for (const auto& p : l.protokoll) EXPECT_EQ(p.find("nicht gelesen"), std::string::npos) << p;
  const auto v = zeilen(n.presets());
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[2].substr(0, 8), "       7");
  EXPECT_EQ(v[6], "P:\\NETZ\\PROJEKTE\\");
  EXPECT_TRUE(fs::exists(n.home() / "VORHER.P64"));
  EXPECT_TRUE(fs::exists(n.p() / "NETZ" / "PROJEKTE" / "HAUS.P64"));
  EXPECT_FALSE(fs::exists(n.home() / "HAUS.P64"));

  Nutzer a("archiv");
  a.fenster = "1280x1024";
  standardordner_eintragen(a, "P:\\ARCHIV\\");
  fs::create_directories(a.p() / "ARCHIV");
  fs::permissions(a.p() / "ARCHIV", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const Lauf r = a.lauf("eins", {"voreinstellungen 5 7", "datei 1 NEU", "hmeldung weiter 0", "abbruch 2"});
  fs::permissions(a.p() / "ARCHIV", fs::perms::owner_all);
  ASSERT_EQ(r.code, 0) << protokoll_ende(r);
  EXPECT_EQ(wie_oft(r, "STATUS: Voreinstellungen Zeile 7: Standard-Projektpfad nicht beschreibbar (keine "
                       "Schreibberechtigung): P:\\ARCHIV\\"),
            1)
      << protokoll_ende(r);
  EXPECT_TRUE(gezeigt_bei(r, "datei 1 NEU",
                          "Projektdatei kann nicht angelegt werden (keine Schreibberechtigung): P:\\ARCHIV\\NEU.P64"))
      << protokoll_ende(r);
  EXPECT_TRUE(gezeigt(r, "weiter"));
  EXPECT_EQ(zeilen(a.presets()).at(6), "P:\\ARCHIV\\");
  EXPECT_TRUE(fs::is_empty(a.p() / "ARCHIV"));
  EXPECT_FALSE(fs::exists(a.home() / "NEU.P64"));
}

// A project file that cannot be made or opened says why at the command,
// with its name and the system's reason, whichever way it is named: typed
// into a folder this user may not write, on a drive whose folder (the
// user's winkalmo64.ini) he may not write or lies so deep that the path is
// too long for the system, a folder of the project file's name, a folder
// that is not there, a path of 4 095 characters chosen in the file dialog,
// and the recent files' entry for that folder. Nothing is made, and the
// project open before stays open: a plan is made and saved in it after.
// The same at the start for the last run's project.
TEST(ProjektdateiImProgramm, AProjectThatCannotBeMadeOrOpenedSaysWhy) {
  NUTZER_ODER_UEBERSPRINGEN();
  Nutzer n("projektdatei");
  n.fenster = "1280x1024";
  const auto nur_lesen = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  for (const char* o : {"RO", "ORDNER.P64"}) fs::create_directories(n.p() / o);
  const fs::path laufwerk = n.home() / "laufwerk_q";
  fs::path tief = n.home() / "laufwerk_r";
  // A folder the system still makes, whose files' paths it no longer takes.
  while (tief.string().size() < 4092) tief /= std::string(std::min<std::size_t>(200, 4091 - tief.string().size()), 't');
  fs::create_directories(laufwerk);
  fs::create_directories(tief);
  n.anlegen(n.config() / "winkalmo64.ini", "[Drives]\nQ=" + laufwerk.string() + "\nR=" + tief.string() + "\n");
  n.anlegen(n.config() / "recent_files.ini", "P:\\ORDNER\n");  // second after P:\\BAU
  std::string lang = "P:\\";
  while (lang.size() < 4089) lang += std::string(200, 'L') + "\\";
  lang.resize(4089);
  lang += "\\X.P64";  // 4 095 characters
  struct Fall {
    std::string zeile, gesagt;
  };
  const std::vector<Fall> faelle = {
      {"datei 1 P:\\RO\\X", "Projektdatei kann nicht angelegt werden (keine Schreibberechtigung): P:\\RO\\X.P64"},
      {"datei 1 Q:\\X", "Projektdatei kann nicht angelegt werden (keine Schreibberechtigung): Q:\\X.P64"},
      {"datei 1 R:\\X", "Projektdatei kann nicht angelegt werden (Name zu lang): R:\\X.P64"},
      {"datei 1 R:\\UNTER\\X", "Projektdatei kann nicht angelegt werden (Name zu lang): R:\\UNTER\\X.P64"},
      {"datei 1 P:\\ORDNER", "Projektdatei kann nicht geöffnet werden (ist ein Ordner): P:\\ORDNER.P64"},
      {"datei 1 P:\\FEHLT\\X", "eingestellter Pfad existiert nicht: P:\\FEHLT\\"},
      {"datei 3", "Text zu lang !"},
  };
  std::vector<std::string> skript = {"datei 1 P:\\BAU"};
  for (const Fall& f : faelle) skript.push_back(f.zeile);
  skript.insert(skript.end(), {"antwort " + lang, "antwort abbrechen", "menue 40051", "plneu 9 3 1 eg ]",
                               "kante 5 0 0 1 1 ]", "plsich", "abbruch 2"});
  fs::permissions(n.p() / "RO", nur_lesen);
  fs::permissions(laufwerk, nur_lesen);
  const Lauf l = n.lauf("eins", skript);
  fs::permissions(n.p() / "RO", fs::perms::owner_all);
  fs::permissions(laufwerk, fs::perms::owner_all);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  ASSERT_EQ(lang.size(), 4095u);
  for (const Fall& f : faelle) EXPECT_TRUE(gezeigt_bei(l, f.zeile, f.gesagt)) << f.zeile << protokoll_ende(l);
  // Typed and chosen from the recent files.
  int ordner = 0;
  for (const auto& z : l.protokoll)
    ordner += z.rfind("TEXT ", 0) == 0 &&
              z.ends_with(": Projektdatei kann nicht geöffnet werden (ist ein Ordner): P:\\ORDNER.P64");
  EXPECT_EQ(ordner, 2) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, "Projektdatei fehlt")) << protokoll_ende(l);
  EXPECT_TRUE(fs::is_empty(n.p() / "RO"));
  EXPECT_TRUE(fs::is_empty(laufwerk));
  EXPECT_TRUE(fs::is_empty(tief));
  EXPECT_TRUE(fs::is_empty(n.p() / "ORDNER.P64"));
  EXPECT_FALSE(fs::exists(n.p() / "FEHLT"));
  EXPECT_FALSE(fs::exists(n.p() / "LLLLLLLLLL"));
  // The project open before took the plan.
  EXPECT_NE(winkalmo::datei(n.p() / "BAU.P64").find("PL_EG"), std::string::npos) << protokoll_ende(l);

  // The last run's project, opened again at the start: a folder of its
  // name, a file this user may not read. The run starts without a project.
  std::ofstream(n.p() / "GEHEIM.P64") << "";
  fs::permissions(n.p() / "GEHEIM.P64", fs::perms::none);
  for (const auto& [datei, warum] : std::vector<std::pair<std::string, std::string>>{
           {"P:\\ORDNER.P64", "ist ein Ordner"}, {"P:\\GEHEIM.P64", "keine Leseberechtigung"}}) {
    n.anlegen(n.config() / "pfade.ini", "P:\\\nP:\\\n" + datei + "\n\n");
    const Lauf s = n.lauf("start", {"plneu 9 3 1 eg ]", "abbruch 2"});
    ASSERT_EQ(s.code, 0) << protokoll_ende(s);
    EXPECT_TRUE(gezeigt(s, "Projektdatei kann nicht geöffnet werden (" + warum + "): " + datei)) << protokoll_ende(s);
    EXPECT_TRUE(gezeigt_bei(s, "plneu 9 3 1 eg ]", "Projektdatei fehlt")) << protokoll_ende(s);
  }
  EXPECT_TRUE(fs::is_empty(n.p() / "ORDNER.P64"));
}

// Folders: one that does not exist is refused ("Pfad existiert nicht") and
// the presets file and pfade.ini keep the folders they had, also after the
// next change; no folder becomes the working folder; the standard project
// folder acts at once (the next project file goes there) and one plan per
// file too (the next new plan is asked no name), both kept after a
// restart, which opens the last project without a word.
TEST(VoreinstellungenImProgramm, FoldersAndPlansPerFileActAtOnceAndARefusedFolderChangesNothing) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("ordner");
  for (const char* o : {"PROJ", "VAR"}) fs::create_directories(n.p() / o);
  const Lauf l = n.lauf("eins", {"voreinstellungen 9 P:\\PROJ", "voreinstellungen 10 P:\\GIBTSNICHT",
                                 "voreinstellungen 6 P:\\GIBTSNICHT", "voreinstellungen 10 P:\\VAR",
                                 "voreinstellungen 10 P:\\GIBTSNICHT", "voreinstellungen 5 12", "datei 1 HAUS",
                                 "plneu 9 3 1 eg ]", "plsich", "voreinstellungen 11 2", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  for (const char* z : {"voreinstellungen 10 P:\\GIBTSNICHT", "voreinstellungen 6 P:\\GIBTSNICHT"})
    EXPECT_TRUE(gezeigt_bei(l, z, "Pfad existiert nicht")) << z;
  const auto v = zeilen(n.presets());
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[6], "P:\\PROJ\\");
  EXPECT_EQ(v[7], "P:\\VAR\\");
  EXPECT_EQ(v[8].substr(0, 8), "       1");
  EXPECT_EQ(v[23], "bitmap\\");  // the shipped relative folder stays relative
  EXPECT_TRUE(fs::exists(n.p() / "PROJ" / "HAUS.P64"));
  EXPECT_FALSE(fs::exists(n.p() / "VAR" / "HAUS.P64"));
  EXPECT_FALSE(fs::exists(n.home() / "HAUS.P64"));
  EXPECT_EQ(winkalmo::datei(n.config() / "pfade.ini").find("GIBTSNICHT"), std::string::npos);

  // After a restart: the last project opens, the next project file goes
  // into the standard folder and its new plan is the file's one plan.
  const Lauf zwei =
      n.lauf("zwei", {"hmeldung gestartet 0", "datei 1 EINZEL 2", "plneu 9 3 1 ]", "kante 5 0 0 1 1 ]", "plsich",
                      "abbruch 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(gezeigt(zwei, "gestartet"));
  EXPECT_FALSE(gezeigt(zwei, "Letzte Projektdatei nicht gefunden")) << protokoll_ende(zwei);
  ASSERT_TRUE(fs::exists(n.p() / "PROJ" / "EINZEL.P64"));
  EXPECT_NE(winkalmo::datei(n.p() / "PROJ" / "EINZEL.P64").find("&&PLAN"), std::string::npos);
  EXPECT_EQ(zeilen(n.presets())[6], "P:\\PROJ\\");
}

// The list heads and the mesh catalogue may be the user's own files by
// their full path (typed without extension, as the chooser asks), kept as
// they are named on the disk; one chosen from the list of the user folder
// keeps its extension as it is. After a restart the catalogue is read from
// the user's file (the start needs it) and "Standard-Datei editieren"
// opens the user's head file.
TEST(VoreinstellungenImProgramm, ListFilesMayBeTheUsersOwnAndAreKeptAsNamed) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("listen");
  n.anlegen(n.p() / "VORLAGEN" / "Mein.kop", "MEIN KOPF\r\n");
  fs::copy_file(n.inst() / "user" / "matten.mt", n.p() / "VORLAGEN" / "Matten2.mt");
  const Lauf l = n.lauf("eins", {"voreinstellungen 13 1 P:\\VORLAGEN\\MEIN", "voreinstellungen 14 2 2",
                                 "voreinstellungen 12 1 P:\\VORLAGEN\\MATTEN2", "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_FALSE(gezeigt(l, "Datei existiert nicht")) << protokoll_ende(l);
  auto v = zeilen(n.presets());
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[10], "P:\\VORLAGEN\\Mein.kop");
  EXPECT_EQ(v[11], "slkopf.kop");
  EXPECT_EQ(v[21], "P:\\VORLAGEN\\Matten2.mt");

  const fs::path editor = n.home() / "editor.sh", aufruf = n.home() / "editor.txt";
  n.anlegen(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + aufruf.string() + "'\n");
  fs::permissions(editor, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const Lauf zwei = n.lauf("zwei", {"hmeldung gestartet 0", "standarddatei 2", "hmeldung weiter 0", "abbruch 2"}, {},
                           {"WINKALMO64_REG_EDITOR=" + editor.string()});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(gezeigt(zwei, "gestartet"));
  for (int i = 0; i < 300 && !fs::exists(aufruf); ++i) ::usleep(10000);
  EXPECT_EQ(zeilen(aufruf), std::vector<std::string>({(n.p() / "VORLAGEN" / "Mein.kop").string()}));
}

// "Standard-Datei editieren" for the printer colours under a file-size
// limit below their size: no copy is left in the user's folder (a cut one
// would be read at every start), the editor is not started, and the message
// line says why; the next start makes the copy whole. The first copy of the
// installation's plan presets database likewise.
TEST(VoreinstellungenImProgramm, ACopyOfASystemFileIsWholeOrNotThere) {
  NUTZER_ODER_UEBERSPRINGEN();
  constexpr std::size_t kGrenze = 20000;
  const Nutzer n("kopie", [](const fs::path& inst) {
    // Pens up to 999: a pen file well above the limit.
    std::ofstream aus(inst / "PFARBEN.CAD", std::ios::binary | std::ios::app);
    for (int i = 300; i < 999; ++i) aus << "   " << i << "  100  100  100   0.250    1 Grau                                    \r\n";
  });
  ASSERT_GT(fs::file_size(n.inst() / "PFARBEN.CAD"), kGrenze);
  const fs::path editor = n.home() / "editor.sh", aufruf = n.home() / "editor.txt";
  n.anlegen(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + aufruf.string() + "'\n");
  fs::permissions(editor, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::vector<std::string> mit_editor = {"WINKALMO64_REG_EDITOR=" + editor.string()};
  const Lauf l = n.lauf("grenze", {"standarddatei 15", "hmeldung weiter 0", "abbruch 2"},
                        {"prlimit", "--fsize=" + std::to_string(kGrenze)}, mit_editor);
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  // (the narrow window's message line holds the beginning of the message)
  EXPECT_TRUE(gezeigt_bei(l, "standarddatei 15", "Fehler beim Schreiben der Datei (Dateigröße über der", true))
      << protokoll_ende(l);
  EXPECT_FALSE(fs::exists(n.daten() / "pfarben.cad"));
  EXPECT_TRUE(testhilfe::temporaere_reste(n.daten()).empty());
  EXPECT_TRUE(gezeigt(l, "weiter"));
  ::usleep(300000);
  EXPECT_FALSE(fs::exists(aufruf));

  const Lauf zwei = n.lauf("ganz", {"standarddatei 15", "abbruch 2"}, {}, mit_editor);
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(winkalmo::datei(n.daten() / "pfarben.cad") == winkalmo::datei(n.inst() / "PFARBEN.CAD"));
  for (int i = 0; i < 300 && !fs::exists(aufruf); ++i) ::usleep(10000);
  EXPECT_EQ(zeilen(aufruf), std::vector<std::string>({(n.daten() / "pfarben.cad").string()}));
}

// The plan presets' first copy of the installation's database under a
// file-size limit below its size: no copy, the failure said, "Fehler beim
// Speichern" on the message line; stored whole without the limit, and the
// next start's new plan takes the presets from that copy.
TEST(VoreinstellungenImProgramm, ThePlanPresetsFirstCopyIsWholeOrNotThere) {
  NUTZER_ODER_UEBERSPRINGEN();
  // The installation's database: the presets a first user stored.
  fs::path datenbank;
  {
    const Nutzer erster("planvorein_erster");
    const Lauf l = erster.lauf("eins", {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "planvorein 2 2", "abbruch 2"});
    ASSERT_EQ(l.code, 0) << protokoll_ende(l);
    datenbank = testhilfe::tmpdir("vorein_datenbank") / "system.cad";
    fs::copy_file(erster.config() / "system.cad", datenbank);
  }
  // ... with a further entry of the installation's, which the copy keeps.
  std::vector<double> anderes(4000, 1.5);
  ASSERT_EQ(DB_SCHREIBEN_R8(datenbank.string(), "anderes", 4000, 4000, 1, 0, anderes), 0);
  const std::size_t groesse = fs::file_size(datenbank);
  const Nutzer n("planvorein", [&](const fs::path& inst) { fs::copy_file(datenbank, inst / "system.cad"); });
  const std::vector<std::string> z = {"datei 1 P:\\BAU", "plneu 9 3 1 eg ]", "planvorein 2 2", "abbruch 2"};
  ASSERT_GT(groesse, 30000u);
  const Lauf l = n.lauf("grenze", z, {"prlimit", "--fsize=20000"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(gezeigt_bei(l, "planvorein 2 2", "Fehler beim Speichern")) << protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "STATUS: Fehler beim Schreiben der Datei (Dateigröße über der erlaubten Grenze): " +
                                        (n.config() / "system.cad").string()))
      << protokoll_ende(l);
  EXPECT_FALSE(fs::exists(n.config() / "system.cad"));
  EXPECT_TRUE(testhilfe::temporaere_reste(n.config()).empty());

  const Lauf zwei = n.lauf("ganz", z);
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(gezeigt(zwei, "Die Planvoreinstellungen wurden gespeichert.")) << protokoll_ende(zwei);
  EXPECT_GE(fs::file_size(n.config() / "system.cad"), groesse);
  std::vector<double> gelesen(4000, 0.0);
  std::int64_t zeilen_ = 0, spalten = 0, extra = 0;
  ASSERT_EQ(DB_LESEN_R8((n.config() / "system.cad").string(), "anderes", 4000, zeilen_, spalten, extra, gelesen), 0);
  EXPECT_TRUE(gelesen == anderes);
  const Lauf drei = n.lauf("drei", {"plneu 9 3 1 og ]", "abbruch 2"});
  ASSERT_EQ(drei.code, 0) << protokoll_ende(drei);
  EXPECT_TRUE(gezeigt_bei(drei, "plneu 9 3 1 og ]", "Planvoreinstellung vom", true)) << protokoll_ende(drei);
}

// "WinKALMO-Farben": a role colour whose colour file the user may not write
// (his own copy, write-protected) is said not written, and the screen keeps
// the colour the file has: the inside of the panels stays as it was when
// the screen is built again (the window resized), and after a restart.
TEST(VoreinstellungenImProgramm, AColourThatCouldNotBeWrittenIsNotShown) {
  NUTZER_ODER_UEBERSPRINGEN();
  const Nutzer n("farben");
  const fs::path eigene = n.daten() / "BFARBEN.CAD";
  fs::create_directories(n.daten());
  fs::copy_file(n.inst() / "BFARBEN.CAD", eigene);
  uebergeben(n.home());
  fs::permissions(eigene, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string vorher = winkalmo::datei(eigene);
  const std::vector<int> innen = rgb(farbzeile(eigene, 970));  // "Fenster_o+u_innen"
  ASSERT_EQ(innen.size(), 3u);
  ASSERT_NE(innen, std::vector<int>({255, 0, 0}));
  const fs::path foto = n.home() / "farbe.png", foto2 = n.home() / "neustart.png";
  const Lauf l = n.lauf("eins", {"voreinstellungen 4 1", "antwort 255 0 0", "taste ESC", "groesse 700 500",
                                 "foto " + foto.string(), "abbruch 2"});
  ASSERT_EQ(l.code, 0) << protokoll_ende(l);
  EXPECT_TRUE(winkalmo::enthaelt(l, "STATUS: Fehler beim Schreiben der Datei (keine Schreibberechtigung): " +
                                        eigene.string()))
      << protokoll_ende(l);
  EXPECT_EQ(winkalmo::datei(eigene), vorher);
  const Lauf zwei = n.lauf("zwei", {"foto " + foto2.string(), "abbruch 2"});
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  for (const fs::path& f : {foto, foto2}) {
    const QImage bild(QString::fromStdString(f.string()));
    ASSERT_FALSE(bild.isNull()) << f;
    // A point inside the status panel, clear of its texts.
    EXPECT_EQ(bild.pixelColor(320, 140), QColor(innen[0], innen[1], innen[2])) << f;
  }
}

// "Auswahl-Modus": with "nur_horizontaler_Cursor_maßgebend" a click far
// above the choice line (shown as a line, "Auswahl-Anzeige" Standard) but
// over an alternative chooses that one, at once and after a restart; with
// "Cursor_muss_genau_treffen" the same click misses every alternative and
// takes the preselected one.
TEST(VoreinstellungenImProgramm, PickingModeOfChoicesActsAtOnceAndAfterARestart) {
  NUTZER_ODER_UEBERSPRINGEN();
  Nutzer n("pickmodus");
  n.fenster = "1280x1024";
  // Over "4 paralell" on the choice line of "kante" (its columns 52 to 61
  // behind the title "Kante addieren"), 850 pixels above the line.
  const std::string klick = "klick 470 100";
  const std::vector<std::string> kante = {"kante", klick, "taste ESC", "taste ESC"};
  auto mit = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Lauf eins = n.lauf("eins", mit({"voreinstellungen 26 1 13 1.0", "voreinstellungen 7 2", "datei 1 P:\\BAU",
                                        "plneu 9 3 1 eg ]"},
                                       mit(kante, {"plsich", "ende"})));
  ASSERT_EQ(eins.code, 0) << protokoll_ende(eins);
  EXPECT_TRUE(gezeigt_bei(eins, "kante", "Kante parallel")) << protokoll_ende(eins);
  EXPECT_FALSE(gezeigt_bei(eins, "kante", "Anfangspunkt")) << protokoll_ende(eins);
  ASSERT_GE(zeilen(n.presets()).size(), 5u);
  EXPECT_EQ(zeilen(n.presets())[4].substr(0, 8), "       2");

  const Lauf zwei = n.lauf("zwei", mit({"datei 1 P:\\BAU", "plles"}, mit(kante, {"abbruch 2"})));
  ASSERT_EQ(zwei.code, 0) << protokoll_ende(zwei);
  EXPECT_TRUE(gezeigt_bei(zwei, "kante", "Kante parallel")) << protokoll_ende(zwei);

  const Lauf drei =
      n.lauf("drei", mit({"datei 1 P:\\BAU", "plles", "voreinstellungen 7 1"}, mit(kante, {"abbruch 2"})));
  ASSERT_EQ(drei.code, 0) << protokoll_ende(drei);
  EXPECT_TRUE(gezeigt_bei(drei, "kante", "Anfangspunkt")) << protokoll_ende(drei);
  EXPECT_FALSE(gezeigt_bei(drei, "kante", "Kante parallel")) << protokoll_ende(drei);
}

}  // namespace voreinstellungen_e2e
