// Project file, paths, "pfade.ini" and the precondition check.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "core/system/system_blocks.h"
#include "dialogue/textvariablen.h"
#include "platform/dienste.h"
#include "plans/dateiwahl.h"
#include "plans/standardordner.h"
#include "plans_support.h"

using namespace plantest;

TEST(ProjectNames, ColonMustBeFollowedByBackslash) {
  struct Fall {
    const char* name;
    int ergebnis;
  };
  const Fall faelle[] = {{"C:", 1}, {"C:HAUS", 1}, {"C:\\HAUS", 0}, {"HAUS", 0}, {"  D:\\A\\B  ", 0}};
  for (const auto& f : faelle) EXPECT_EQ(TDATNAM(f.name), f.ergebnis) << f.name;
}

TEST(ProjectNames, SortingBackupNamesAndQueries) {
  std::vector<std::string> n = {"OG", "EG", "DACH", "EG"};
  NAMEN_SORTIEREN(n, 4);
  EXPECT_EQ(n, (std::vector<std::string>{"DACH", "EG", "EG", "OG"}));
  EXPECT_EQ(kplan::sicherungsname("C:\\PROJ\\HAUS.P64"), "C:\\PROJ\\HAUS.S64");
  EXPECT_EQ(kplan::sicherungsname("C:\\PROJ.X\\HAUS"), "C:\\PROJ.X\\HAUS.S64");
  PROJEKTPFADE.projektdatei = "C:\\A\\LANGERNAME.P64";
  std::string s;
  Q_PRODATEI(0, s);
  EXPECT_EQ(s, "LANGERNAME.P64");
  Q_PRODATEI(1, s);
  EXPECT_EQ(s, "C:\\A\\LANGERNAME.P64");
  Q_PROPFAD(s);
  EXPECT_EQ(s, "C:\\A\\");
  PROJEKTPFADE = {};
}

TEST_F(PlansTest, ChoosingANewProjectCreatesItAndWritesPfadeIniToTheConfigFolder) {
  PROJEKTPFADE.projektpfad = dir + "/";
  PROJEKTPFADE.variantenpfad = "V:\\VAR\\";
  ASSERT_EQ(PRODATEI("haus"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/HAUS.P64"));
  EXPECT_EQ(PROJEKTPFADE.sicherungsdatei, kplan::sicherungsname(PROJEKTPFADE.projektdatei));
  EXPECT_EQ(PROJEKTPFADE.projektdatei.substr(PROJEKTPFADE.projektdatei.size() - 8), "HAUS.P64");
  std::ifstream in(config + "pfade.ini");
  std::string l;
  std::vector<std::string> zeilen;
  while (std::getline(in, l)) zeilen.push_back(l);
  ASSERT_EQ(zeilen.size(), 4U);
  EXPECT_EQ(zeilen[0], dir + "/");
  EXPECT_EQ(zeilen[1], "V:\\VAR\\");
  EXPECT_EQ(zeilen[2], PROJEKTPFADE.projektdatei);
  EXPECT_EQ(zeilen[3], "");
}

TEST_F(PlansTest, PfadeIniIsReadOnlyFromTheConfigFolder) {
  // A file planted in the current folder is not read.
  const auto alt = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    std::ofstream o(dir + "/pfade.ini");
    o << "X:\\FALSCH\\\nX:\\FALSCH\\\nX:\\FALSCH.P64\nX:\\V.P64\n";
  }
  PFADE_LESEN();
  EXPECT_TRUE(PROJEKTPFADE.projektdatei.empty());
  // Two lines only: the files keep their values; a standard path wins.
  std::filesystem::create_directories(config);
  {
    std::ofstream o(config + "pfade.ini");
    o << "C:\\PROJ\\\r\nC:\\VAR\\\r\n";
  }
  PROJEKTPFADE.variantenpfad_std = "S:\\STD\\";
  PROJEKTPFADE.variantenpfad = "S:\\STD\\";
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, "C:\\PROJ\\");
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, "S:\\STD\\");
  EXPECT_TRUE(PROJEKTPFADE.projektdatei.empty());
  {
    std::ofstream o(config + "pfade.ini");
    o << "C:\\PROJ\\\nC:\\VAR\\\nC:\\PROJ\\HAUS.P64\nC:\\VAR\\V.P64\n";
  }
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektdatei, "C:\\PROJ\\HAUS.P64");
  EXPECT_EQ(PROJEKTPFADE.sicherungsdatei, "C:\\PROJ\\HAUS.S64");
  EXPECT_EQ(PROJEKTPFADE.variantendatei, "C:\\VAR\\V.P64");
  // A line with a control character names nothing: its entry stays, the
  // others are taken, and it is said with the file and the line.
  {
    std::ofstream o(config + "pfade.ini", std::ios::binary);
    o << "C:\\NEU\\\nC:\\V\x07" "AR\\\nC:\\NEU\\HAUS.P64\nC:\\VAR\\V.P64\n";
  }
  PROJEKTPFADE.variantenpfad_std.clear();
  PROJEKTPFADE.variantenpfad = "C:\\VAR\\";
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, "C:\\NEU\\");
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, "C:\\VAR\\");
  EXPECT_EQ(PROJEKTPFADE.projektdatei, "C:\\NEU\\HAUS.P64");
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text,
            "Pfade nicht gelesen in Zeile 2 (Steuerzeichen); Startwert genommen: " + config + "pfade.ini");
  kshell::nebenbei_behoben(config + "pfade.ini");
  std::filesystem::current_path(alt);
}

TEST_F(PlansTest, CheckModesAndWarnings) {
  struct Fall {
    std::int64_t mode;
    bool projekt, plan;
    int ergebnis;
    const char* meldung;
  };
  const Fall faelle[] = {
      {1, false, false, 1, "Projektdatei fehlt"},
      {-1, false, true, 0, nullptr},
      {1, true, false, 1, "Es ist kein Plan angelegt !"},
      {3, true, true, 1, "Es darf kein Plan vorhanden sein!"},
      {2, true, false, 1, "Keine Variantendatei bekannt !"},
      {99, true, false, 1, "Es darf keine Projektdatei eingestellt sein"},
      {-99, false, false, 0, nullptr},
      {55, true, false, 0, nullptr},
      {0, false, false, 0, nullptr},
  };
  for (const auto& f : faelle) {
    log.messages.clear();
    PROJEKTPFADE.projektdatei = f.projekt ? "C:\\P.P64" : "";
    kdb::plan_name_setzen(f.plan ? "EG" : "");
    EXPECT_EQ(CHECK(f.mode), f.ergebnis) << f.mode;
    if (f.meldung) {
      ASSERT_EQ(log.messages.size(), 1U) << f.mode;
      EXPECT_EQ(log.messages[0], kbase::L1(f.meldung));
    } else {
      EXPECT_TRUE(log.messages.empty()) << f.mode;
    }
  }
  // Near-full fields warn but let the command run.
  PROJEKTPFADE.projektdatei = "C:\\P.P64";
  kdb::plan_name_setzen("EG");
  E_FELD.anzahl = 399980;
  T_FELD.anzahl = 61995;
  log.messages.clear();
  EXPECT_EQ(CHECK(1), 0);
  EXPECT_TRUE(log.messages.empty());
  E_FELD.anzahl = 399981;
  T_FELD.anzahl = 61996;
  EXPECT_EQ(CHECK(1), 0);
  EXPECT_TRUE(gemeldet("E-Feld fast voll, Plan sichern, Software-Hersteller anrufen"));
  EXPECT_TRUE(gemeldet("T-Feld fast voll, Plan sichern, Software-Hersteller anrufen"));
  E_FELD.anzahl = 0;
  T_FELD.anzahl = 0;
  // An empty plan needs 1 MB.
  kplan::eingabe.freie_mb = [] { return std::int64_t{0}; };
  log.messages.clear();
  EXPECT_EQ(CHECK(1), 0);
  ASSERT_EQ(log.messages.size(), 1U);
  EXPECT_EQ(log.messages[0], "Achtung: Nur noch 0 MBytes Plattenspeicher vorhanden !");
  kplan::eingabe.freie_mb = [] { return std::int64_t{1}; };
  log.messages.clear();
  EXPECT_EQ(CHECK(1), 0);
  EXPECT_TRUE(log.messages.empty());
}

namespace {
// The standard project folder of the general presets (line 7) as their
// reader sets it.
void standardordner_setzen(const std::string& ordner) {
  kbase::put_fixed(CSYSCH.projektpfad_std, sizeof CSYSCH.projektpfad_std, ordner);
  CSYSCH.projektpfad_std_laenge = std::int64_t(ordner.size());
}
std::vector<std::string> gesagt_nebenbei;  // what the status line said, as the error file has it
}  // namespace

TEST_F(PlansTest, GeneralPresetsGiveTheStandardFoldersAndTheOnePlanMode) {
  const auto cs = CSYSCH;
  const auto ci = CSYSI4;
  const std::string standard = dir + "/STD/";
  std::filesystem::create_directories(standard);
  standardordner_setzen(standard);
  CSYSI4.plaene_je_datei = 1;
  kplan::voreinstellungen_uebernehmen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad_std, standard);
  EXPECT_EQ(PROJEKTPFADE.projektpfad, standard);
  EXPECT_EQ(PROJEKTPFADE.plaene_je_datei, 1);
  // With a standard project folder, line 1 of pfade.ini is ignored.
  std::filesystem::create_directories(config);
  std::ofstream(config + "pfade.ini") << "C:\\ANDERS\\\n\n";
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, standard);
  kplan::standardordner_pruefen();
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  CSYSCH = cs;
  CSYSI4 = ci;
}

// A standard project folder that is not there at the start (a network
// folder not yet connected) is kept as the presets name it and said; the
// current folder and the chooser's are those of a start without one (the
// last run's folder) until it is there, and then it is taken, once; a
// folder the user has chosen in the meantime stays his.
TEST_F(PlansTest, AStandardFolderNotThereAtTheStartIsTakenOnceItIs) {
  const auto cs = CSYSCH;
  gesagt_nebenbei.clear();
  kshell::fehlerdatei_haken = [](const std::string& t) { gesagt_nebenbei.push_back(t); };
  const std::string netz = dir + "/NETZ/PROJEKTE/", letzt = dir + "/LETZT/";
  std::filesystem::create_directories(letzt);
  std::ofstream(letzt + "ALT.P64") << "";
  std::filesystem::create_directories(config);
  std::ofstream(config + "pfade.ini") << letzt << "\n\n";
  standardordner_setzen(netz);
  kplan::voreinstellungen_uebernehmen();
  PFADE_LESEN();
  kplan::standardordner_pruefen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad_std, netz);
  EXPECT_EQ(PROJEKTPFADE.projektpfad, letzt);
  const std::string gesagt = "Voreinstellungen Zeile 7: Standard-Projektpfad existiert nicht, gilt sobald vorhanden: " + netz;
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);
  EXPECT_EQ(kshell::nebenbei_fehler_jetzt().front().text, gesagt);
  // The chooser lists the folder in use.
  std::string name;
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(1, name), 0);
  EXPECT_EQ(listen.back(), std::vector<std::string>{"ALT"});
  // Looked at again before each command: still not there, nothing changes.
  kplan::standardordner_pruefen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, letzt);
  ASSERT_EQ(kshell::nebenbei_fehler_jetzt().size(), 1u);

  // The folder comes: it is the current folder and the chooser's, and a
  // project named without a folder is made there.
  std::filesystem::create_directories(netz);
  kplan::standardordner_pruefen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, netz);
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  EXPECT_EQ(gesagt_nebenbei.back(), "Standard-Projektpfad jetzt vorhanden: " + netz);
  antworte({"1", "haus"});
  ASSERT_EQ(PROJEKTDATEI_WAHL(), 0);
  EXPECT_TRUE(std::filesystem::exists(netz + "HAUS.P64"));
  EXPECT_FALSE(std::filesystem::exists(letzt + "HAUS.P64"));
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(1, name), 0);
  EXPECT_EQ(listen.back(), std::vector<std::string>{"HAUS"});

  // Another folder not there at the start, and the user chooses a folder
  // before it comes: his folder stays the current one.
  const std::string spaeter = dir + "/SPAETER/";
  standardordner_setzen(spaeter);
  kplan::voreinstellungen_uebernehmen();
  kplan::standardordner_pruefen();
  PROJEKTPFADE.projektpfad = letzt;
  std::filesystem::create_directories(spaeter);
  kplan::standardordner_pruefen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, letzt);
  EXPECT_TRUE(kshell::nebenbei_fehler_jetzt().empty());
  EXPECT_EQ(gesagt_nebenbei, (std::vector<std::string>{
                                 gesagt, "Standard-Projektpfad jetzt vorhanden: " + netz,
                                 "Voreinstellungen Zeile 7: Standard-Projektpfad existiert nicht, gilt sobald vorhanden: " +
                                     spaeter,
                                 "Standard-Projektpfad jetzt vorhanden: " + spaeter}));
  kshell::fehlerdatei_haken = nullptr;
  CSYSCH = cs;
}

TEST(ProjectNames, InstallationFolderQuery) {
  const auto cs = CSYSCH;
  std::int64_t n = 0;
  std::string p;
  kbase::put_fixed(CSYSCH.installordner, sizeof CSYSCH.installordner, "");
  Q_SYSPFAD(n, p);
  EXPECT_EQ(p, "c:\\winkalmo64\\");
  EXPECT_EQ(n, 14);
  kbase::put_fixed(CSYSCH.installordner, sizeof CSYSCH.installordner, "D:\\KALMO");
  Q_SYSPFAD(n, p);
  EXPECT_EQ(p, "D:\\KALMO\\");
  EXPECT_EQ(n, 9);
  CSYSCH = cs;
}

namespace {

std::vector<std::string>* g_gemerkt = nullptr;

std::string txv_name(std::int64_t k) { return std::string(kbase::trim_right(std::string_view(TEXTVARIABLEN.name[k - 1], kTxvName))); }
std::string txv_text(std::int64_t k) { return std::string(kbase::trim_right(std::string_view(TEXTVARIABLEN.text[k - 1], kTxvText))); }

class ProjektOeffnen : public PlansTest {
 protected:
  void SetUp() override {
    PlansTest::SetUp();
    g_gemerkt = &gemerkt;
    kplan::eingabe.letzte_datei = [](std::string_view p) { g_gemerkt->emplace_back(p); };
    TXV_ALLE_LOESCHEN();
  }
  void TearDown() override {
    TXV_ALLE_LOESCHEN();
    kdialog::TXV_UMGEBUNG = {};
    g_gemerkt = nullptr;
    PlansTest::TearDown();
  }
  // A project file with one text variable.
  std::string mit_variable(const std::string& stamm, const std::string& name, const std::string& wert) {
    TXV_ALLE_LOESCHEN();
    kbase::put_fixed(TEXTVARIABLEN.name[0], kTxvName, name);
    kbase::put_fixed(TEXTVARIABLEN.text[0], kTxvText, wert);
    TEXTVARIABLEN.anzahl = 1;
    const std::string f = dir + "/" + stamm + ".P64";
    TXV_SPEICHERN(f);
    TXV_ALLE_LOESCHEN();
    return f;
  }
  std::vector<std::string> gemerkt;
};

}  // namespace

TEST_F(ProjektOeffnen, OpenedFileIsRecordedWithoutExtensionAndItsTextVariablesLoaded) {
  mit_variable("HAUS", "BAUHERR", "Meier");
  mit_variable("HALLE", "BAUHERR", "Schulze");
  PROJEKTPFADE.projektpfad = dir + "/";
  ASSERT_EQ(PRODATEI("haus"), 0);
  ASSERT_EQ(gemerkt.size(), 1u);
  EXPECT_EQ(gemerkt[0], kplan::gross(dir + "/HAUS"));
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 1);
  EXPECT_EQ(txv_name(1), "BAUHERR");
  EXPECT_EQ(txv_text(1), "Meier");
  EXPECT_EQ(kdialog::TXV_UMGEBUNG.projektdatei, PROJEKTPFADE.projektdatei);

  // The next project brings its own variables.
  ASSERT_EQ(PRODATEI("halle"), 0);
  EXPECT_EQ(txv_text(1), "Schulze");
  // A new project file has none: the old project's variables do not stay.
  ASSERT_EQ(PRODATEI("neu"), 0);
  EXPECT_EQ(TEXTVARIABLEN.anzahl, 0);
  EXPECT_EQ(gemerkt.size(), 3u);
  EXPECT_EQ(gemerkt.back(), kplan::gross(dir + "/NEU"));
}

TEST_F(ProjektOeffnen, RefusedFileIsNotRecordedAndKeepsTheVariables) {
  const std::string haus = mit_variable("HAUS", "BAUHERR", "Meier");
  PROJEKTPFADE.projektpfad = dir + "/";
  ASSERT_EQ(PRODATEI("haus"), 0);
  gemerkt.clear();
  EXPECT_EQ(PRODATEI("C:HAUS"), 1);  // a colon without a backslash
  EXPECT_TRUE(gemerkt.empty());
  EXPECT_EQ(txv_text(1), "Meier");
  EXPECT_EQ(PROJEKTPFADE.projektdatei, kplan::gross(dir + "/HAUS.P64"));
}

TEST_F(PlansTest, FileFieldsAreBlankPaddedToTheirWidthAndCut) {
  PROJEKTPFADE.projektpfad = dir + "/";
  ASSERT_EQ(PRODATEI("haus"), 0);
  struct Fall {
    const char* was;
    std::string feld;
    std::string soll;
  };
  const Fall faelle[] = {
      {"project", CS_PROJEKTDATEI(), kplan::gross(dir + "/HAUS.P64")},
      {"backup", CS_SICHERUNGSDATEI(), kplan::gross(dir + "/HAUS.S64")},
      {"variant (none)", CS_VARIANTENDATEI(), ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(f.feld.size(), kPfadfeld);
    EXPECT_EQ(std::string(kbase::trim_right(f.feld)), f.soll);
  }
  PROJEKTPFADE.variantendatei = "V:\\" + std::string(1500, 'X');
  const std::string v = CS_VARIANTENDATEI();
  EXPECT_EQ(v.size(), kPfadfeld);
  EXPECT_EQ(v.substr(0, 4), "V:\\X");
  EXPECT_EQ(v.back(), 'X');
}

TEST_F(PlansTest, ScratchPlanDatabaseLiesInTheUsersDataFolderAndIsReadFromThere) {
  ::setenv("XDG_DATA_HOME", (dir + "/daten").c_str(), 1);
  PROJEKTPFADE.zwplandatei.clear();
  const std::string z(kbase::trim_right(CS_ZWPLANDATEI()));
  EXPECT_EQ(kbase::native_path(z), dir + "/daten/winkalmo64/ZWDATPL.P64");
  // A plan put there is read back from it.
  std::filesystem::create_directories(dir + "/daten/winkalmo64");
  projekt_oeffnen();
  plan_eg();
  ASSERT_EQ(PL_SICH(1, z, "ZWPLAN"), 0);
  kdb::plan_name_setzen("");
  EXPECT_EQ(PLAN_LESEN(2, "ZWPLAN"), 0);
  EXPECT_EQ(std::string(kbase::trim_right(kdb::plan_name())), "ZWPLAN");
  EXPECT_EQ(kplan::nenner(1), 100.0);
  kdb::plan_name_setzen("");
  PROJEKTPFADE.zwplandatei = "P:\\ZW\\ZWDATPL.P64";
  EXPECT_EQ(std::string(kbase::trim_right(CS_ZWPLANDATEI())), "P:\\ZW\\ZWDATPL.P64");
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ProjectNames, InstallFolderLengthCountsTheClosingBackslash) {
  const std::string alt(CSYSCH.installordner, sizeof CSYSCH.installordner);
  struct Fall {
    const char* ordner;
    std::int64_t laenge;
  };
  const Fall faelle[] = {{"D:\\KALMO\\", 9}, {"D:\\KALMO", 9}, {"", 14}};
  for (const auto& f : faelle) {
    kbase::put_fixed(CSYSCH.installordner, sizeof CSYSCH.installordner, f.ordner);
    EXPECT_EQ(CI_LEN_INSTALLPFAD(), f.laenge) << f.ordner;
  }
  std::memcpy(CSYSCH.installordner, alt.data(), sizeof CSYSCH.installordner);
}

// A project reached through a symbolic link (in its folder, through a
// chain, from another folder by a relative or an absolute link) is the file
// at the end of the links: its name, and so every file named after it
// beside it (the crash backup, the FE files, the protocols), is that
// file's, the recent files keep the name opened, and the project of the
// last run that "pfade.ini" names through a link is the file too. A link
// to a file not there yet names the file it makes; a name that is no link
// stays as it is.
TEST_F(ProjektOeffnen, AProjectReachedThroughALinkIsNamedAfterTheFileAtItsEnd) {
  namespace fs = std::filesystem;
  kbase::set_drive_root('P', dir);
  mit_variable("HAUS", "BAUHERR", "Meier");
  fs::create_directory(dir + "/ANDERS");
  fs::create_symlink("HAUS.P64", dir + "/AKTUELL.P64");
  fs::create_symlink("AKTUELL.P64", dir + "/KETTE.P64");
  fs::create_symlink("../HAUS.P64", dir + "/ANDERS/VERWEIS.P64");
  fs::create_symlink(dir + "/HAUS.P64", dir + "/ANDERS/ABSOLUT.P64");
  fs::create_symlink("neu_ziel.p64", dir + "/NEU.P64");
  struct Fall {
    const char* name;
    const char* datei;
  };
  const Fall faelle[] = {{"P:\\AKTUELL", "P:\\HAUS.P64"},        {"P:\\KETTE", "P:\\HAUS.P64"},
                         {"P:\\ANDERS\\VERWEIS", "P:\\HAUS.P64"}, {"P:\\ANDERS\\ABSOLUT", "P:\\HAUS.P64"},
                         {"p:\\aktuell", "P:\\HAUS.P64"},         {"P:\\HAUS", "P:\\HAUS.P64"},
                         {"P:\\NEU", "P:\\neu_ziel.p64"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(PRODATEI(f.name), 0);
    EXPECT_EQ(PROJEKTPFADE.projektdatei, f.datei);
    EXPECT_EQ(PROJEKTPFADE.sicherungsdatei, kplan::sicherungsname(f.datei));
    EXPECT_EQ(gemerkt.back(), kplan::gross(f.name));
  }
  EXPECT_EQ(txv_text(1), "");  // the new file made at the link's end holds none
  EXPECT_TRUE(fs::is_regular_file(dir + "/neu_ziel.p64"));
  EXPECT_TRUE(fs::is_symlink(dir + "/NEU.P64"));
  ASSERT_EQ(PRODATEI("P:\\ANDERS\\VERWEIS"), 0);
  EXPECT_EQ(txv_text(1), "Meier");

  fs::create_directories(config);
  std::ofstream(config + "pfade.ini") << "P:\\\nP:\\\nP:\\ANDERS\\VERWEIS.P64\n\n";
  PROJEKTPFADE = {};
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektdatei, "P:\\HAUS.P64");
  EXPECT_EQ(PROJEKTPFADE.sicherungsdatei, "P:\\HAUS.S64");
  kbase::set_drive_root('P', "");
}
