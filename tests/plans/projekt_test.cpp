// Project file, paths, "pfade.ini" and the precondition check.
#include <unistd.h>

#include <filesystem>

#include "plans_support.h"
#include "shell/system_blocks.h"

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

TEST_F(PlansTest, GeneralPresetsGiveTheStandardFoldersAndTheOnePlanMode) {
  const auto cs = CSYSCH;
  const auto ci = CSYSI4;
  kbase::put_fixed(CSYSCH.projektpfad_std, sizeof CSYSCH.projektpfad_std, "C:\\STD\\");
  CSYSCH.projektpfad_std_laenge = 7;
  CSYSI4.plaene_je_datei = 1;
  kplan::voreinstellungen_uebernehmen();
  EXPECT_EQ(PROJEKTPFADE.projektpfad_std, "C:\\STD\\");
  EXPECT_EQ(PROJEKTPFADE.projektpfad, "C:\\STD\\");
  EXPECT_EQ(PROJEKTPFADE.plaene_je_datei, 1);
  // With a standard project folder, line 1 of pfade.ini is ignored.
  std::filesystem::create_directories(config);
  std::ofstream(config + "pfade.ini") << "C:\\ANDERS\\\n\n";
  PFADE_LESEN();
  EXPECT_EQ(PROJEKTPFADE.projektpfad, "C:\\STD\\");
  CSYSCH = cs;
  CSYSI4 = ci;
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
