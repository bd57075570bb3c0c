// The file chooser and the command that opens a project file.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "plans/dateiwahl.h"
#include "plans_support.h"
#include "tests/nutzer.h"

using namespace plantest;

namespace {

class ChooserTest : public PlansTest {
 protected:
  void SetUp() override {
    PlansTest::SetUp();
    alt = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(alt);
    PlansTest::TearDown();
  }
  std::filesystem::path alt;
};

}  // namespace

TEST_F(ChooserTest, TypedProjectNameOpensTheProjectInTheProjectFolder) {
  PROJEKTPFADE.projektpfad = dir + "/";
  // A name with a '.' and one with a bare colon are asked again.
  antworte({"1", "haus.p64", "C:haus", "haus"});
  ASSERT_EQ(PROJEKTDATEI_WAHL(), 0);
  EXPECT_TRUE(gemeldet("Backslash nach Doppelpunkt fehlt !"));
  EXPECT_EQ(PROJEKTPFADE.projektname_gewaehlt, "HAUS");
  EXPECT_TRUE(std::filesystem::exists(dir + "/HAUS.P64"));
  EXPECT_EQ(kbase::native_path(PROJEKTPFADE.projektdatei), dir + "/HAUS.P64");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
  // Breaking off the chooser ends the command without a change.
  antworte({"ABBRUCH"});
  EXPECT_EQ(PROJEKTDATEI_WAHL(), 0);
}

TEST_F(ChooserTest, ListShowsTheFilesOfTheFolderSortedWithoutExtensionAndGivesTheirOwnNames) {
  for (const char* n : {"ZWEI.P64", "eins.p64", "drei.dxf"}) std::ofstream(dir + "/" + n) << "x";
  PROJEKTPFADE.projektpfad = dir + "/";
  antworte({"2", "1"});
  std::string name;
  ASSERT_EQ(QDATEI(1, name), 0);
  ASSERT_FALSE(listen.empty());
  EXPECT_EQ(listen.back(), (std::vector<std::string>{"ZWEI", "eins"}));
  EXPECT_EQ(name, "ZWEI");
  // Any other type: the file under its own name, with the listed folder
  // (the name alone for a negative type); the working folder stays.
  const auto vorher = std::filesystem::current_path();
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(3, name), 0);
  EXPECT_EQ(name, dir + "/drei.dxf");
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(-3, name), 0);
  EXPECT_EQ(name, "drei.dxf");
  EXPECT_EQ(std::filesystem::current_path(), vorher);
  // A file of any kind is listed and chosen by its whole name; the
  // program's own lock, journal and temporary files are not offered.
  std::ofstream(dir + "/drei.txt") << "x";
  for (const char* n : {"ZWEI.P64-sperre", "ZWEI.P64-journal", ".~ZWEI.P64.~tmp~a1B2c3"})
    std::ofstream(dir + "/" + n) << "x";
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(99, name), 0);
  EXPECT_EQ(listen.back(), (std::vector<std::string>{"ZWEI.P64", "drei.dxf", "drei.txt", "eins.p64"}));
  EXPECT_EQ(name, dir + "/ZWEI.P64");
  antworte({"2", "3"});
  ASSERT_EQ(QDATEI(99, name), 0);
  EXPECT_EQ(name, dir + "/drei.txt");
  // A file of one kind: the work files have no extension of their own.
  antworte({"2", "1"});
  ASSERT_EQ(QDATEI(1, name), 0);
  EXPECT_EQ(listen.back(), (std::vector<std::string>{"ZWEI", "eins"}));
  std::filesystem::remove(dir + "/drei.txt");
  // A folder without files of the type.
  antworte({"2"});
  EXPECT_EQ(QDATEI(4, name), 1);
  EXPECT_TRUE(gemeldet("Keine Dateien vorhanden"));
  PROJEKTPFADE.projektpfad = dir + "/fehlt/";
  antworte({"2"});
  EXPECT_EQ(QDATEI(4, name), 1);
  EXPECT_TRUE(gemeldet("eingestellter Pfad existiert nicht"));
}

// Typed names: a file of any kind keeps the extension typed; a kind that
// adds its own refuses one and says why, as it says any other refusal.
TEST_F(ChooserTest, TypedNameKeepsItsExtensionUnlessTheKindAddsOne) {
  std::string name;
  antworte({"1", "P:\\lang.txt"});
  ASSERT_EQ(QDATEI(99, name), 0);
  EXPECT_EQ(name, "P:\\LANG.TXT");
  ASSERT_FALSE(g_info->empty());
  EXPECT_EQ(g_info->back(), "Dateiname (mit Extension)");
  antworte({"1", "plan.dxf", " plan", "plan"});
  ASSERT_EQ(QDATEI(3, name), 0);
  EXPECT_EQ(name, "PLAN.DXF");
  EXPECT_TRUE(gemeldet("Dateiname ohne Extension angeben: .DXF wird angefügt"));
  EXPECT_TRUE(gemeldet("Dateiname darf nicht mit einem Leerzeichen beginnen"));
  antworte({"1", "haus.p64", "haus"});
  ASSERT_EQ(QDATEI(2, name), 0);
  EXPECT_TRUE(gemeldet("Dateiname ohne Extension angeben: .P64 wird angefügt"));
  // The file made last (its name carries the kind's own extension, in
  // any case) is offered without it and taken as offered.
  static std::vector<std::string> angeboten;
  kplan::eingabe.bstext = [](std::string_view, std::string& t, std::int64_t) {
    angeboten.emplace_back(kbase::trim_right(t));
    return angeboten.size() == 1 ? 0 : 1;  // Enter, then (asked again) Esc
  };
  for (const auto& [typ, vorher, offen, nachher] : std::vector<std::tuple<int, std::string, std::string, std::string>>{
           {3, "P:\\MIT LEER\\Plan.dxf", "P:\\MIT LEER\\Plan", "P:\\MIT LEER\\PLAN.DXF"},
           {8, "/opt/mit leer/user/matten.mt", "/opt/mit leer/user/matten", "/OPT/MIT LEER/USER/MATTEN.MT"},
           {3, "P:\\A.B.DXF", "P:\\A.B", ""},
           {3, "P:\\.DXF", "P:\\.DXF", ""},
           {2, "P:\\HAUS.p64", "P:\\HAUS", "P:\\HAUS"}}) {
    SCOPED_TRACE(vorher);
    angeboten.clear();
    antworte({"1"});
    name = vorher;
    // A default that still holds a '.' is refused as a typed one is.
    const int r = QDATEI(typ, name);
    ASSERT_FALSE(angeboten.empty());
    EXPECT_EQ(angeboten[0], offen);
    EXPECT_EQ(r, nachher.empty() ? 1 : 0);
    if (!nachher.empty()) {
      EXPECT_EQ(name, nachher);
    }
  }
}

TEST_F(ChooserTest, DialogWayAddsTheExtensionAndNegativeTypesDropTheFolder) {
  kplan::eingabe.bsdatei = [](std::int64_t typ, std::string_view, std::string_view, std::string& n) {
    n = typ == 8 ? "D:\\DATEN\\MATTE" : "D:\\DATEN\\KOPF.kop";
    return 0;
  };
  std::string name;
  antworte({"3"});
  ASSERT_EQ(QDATEI(-8, name), 0);
  EXPECT_EQ(name, "MATTE.MT");
  antworte({"3"});
  ASSERT_EQ(QDATEI(101, name), 0);
  EXPECT_EQ(name, "D:\\DATEN\\KOPF.KOP");
}

// A typed path: the folder part ends at the last separator of either kind
// and becomes the project folder; a '.' is refused only in the file part.
TEST_F(ChooserTest, TypedPathWithADotInAFolderOpensTheProjectThere) {
  std::filesystem::create_directories(dir + "/Bau.v2");
  const std::string ordner = dir + "/Bau.v2/";
  antworte({"1", ordner + "halle.p64", ordner + "halle"});
  ASSERT_EQ(PROJEKTDATEI_WAHL(), 0);
  EXPECT_EQ(fragen.size(), 3u);  // the name with an extension was asked again
  EXPECT_TRUE(std::filesystem::exists(ordner + "HALLE.P64"));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir + "/Bau.v2"));
  EXPECT_EQ(kbase::native_path(PROJEKTPFADE.projektpfad), kbase::native_path(kplan::gross(ordner)));
}

// A truncated project file has lost its directory (written behind the
// data): it is not opened, and the project open before stays.
TEST_F(ChooserTest, DamagedProjectFileIsNotOpened) {
  projekt_oeffnen();
  plan_eg();
  ASSERT_EQ(PLSPEI(), 0);
  const std::string haus = PROJEKTPFADE.projektdatei;
  std::filesystem::copy_file(projekt, dir + "/KAPUTT.P64");
  std::filesystem::resize_file(dir + "/KAPUTT.P64", std::filesystem::file_size(projekt) - 100);
  const std::string vorher = bytes(dir + "/KAPUTT.P64");
  EXPECT_EQ(PRODATEI("kaputt"), 1);
  EXPECT_TRUE(gemeldet("Projektdatei ist beschädigt"));
  EXPECT_EQ(PROJEKTPFADE.projektdatei, haus);
  EXPECT_EQ(bytes(dir + "/KAPUTT.P64"), vorher);
  EXPECT_EQ(PRODATEI("haus"), 0);  // the sound file opens
}

// A project file that cannot be made or opened, as an ordinary user meets
// it (root may write everywhere): said at the command with its name and
// the system's reason; nothing is made, and the project open before stays.
TEST_F(ChooserTest, AProjectThatCannotBeMadeOrOpenedSaysWhy) {
  namespace fs = std::filesystem;
  const auto lesen = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::create_directories(dir + "/RO");
  fs::permissions(dir + "/RO", lesen);
  fs::create_directories(dir + "/ORDNER.P64");
  fs::create_directories(dir + "/ZU");
  fs::permissions(dir + "/ZU", fs::perms::owner_all);  // closed to others
  std::ofstream(dir + "/GEHEIM.P64") << "";
  fs::permissions(dir + "/GEHEIM.P64", fs::perms::none);
  std::string tief = dir;  // more than the system takes (a drive mapped deep down)
  while (tief.size() < 4100) tief += "/" + std::string(200, 't');
  const std::string voll = kplan::gross(dir) + "/";
  struct Fall {
    std::string name;      // as PRODATEI gets it (typed, from the recent files, "pfad")
    std::string gemeldet;  // UTF-8
  };
  const std::vector<Fall> faelle = {
      {dir + "/ro/x", "Projektdatei kann nicht angelegt werden (keine Schreibberechtigung): " + voll + "RO/X.P64"},
      {dir + "/fehlt/x", "Projektdatei kann nicht angelegt werden (Ordner nicht vorhanden): " + voll + "FEHLT/X.P64"},
      {dir + "/ordner", "Projektdatei kann nicht geöffnet werden (ist ein Ordner): " + voll + "ORDNER.P64"},
      {dir + "/geheim", "Projektdatei kann nicht geöffnet werden (keine Leseberechtigung): " + voll + "GEHEIM.P64"},
      {dir + "/" + std::string(300, 'n'),
       "Projektdatei kann nicht angelegt werden (Name zu lang): " + voll + std::string(300, 'N') + ".P64"},
      {tief + "/x", "Projektdatei kann nicht angelegt werden (Name zu lang): " + kplan::gross(tief) + "/X.P64"},
  };
  testhilfe::als_nutzer(dir, [&] {
    projekt_oeffnen();
    const std::string haus = PROJEKTPFADE.projektdatei;
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name.substr(dir.size()).substr(0, 40));
      log.messages.clear();
      EXPECT_EQ(PRODATEI(f.name), 1);
      EXPECT_EQ(log.messages, std::vector<std::string>{kbase::L1(f.gemeldet)});
      EXPECT_EQ(PROJEKTPFADE.projektdatei, haus);
    }
    // Through the chooser: a name into the folder he may not write, one
    // then joined with that current folder, one in a folder he may not
    // enter, and a folder that is not there.
    const std::string ohne_recht = "Projektdatei kann nicht angelegt werden (keine Schreibberechtigung): ";
    for (const Fall& f : std::vector<Fall>{{dir + "/ro/x", ohne_recht + voll + "RO/X.P64"},
                                           {"y", ohne_recht + voll + "RO/Y.P64"},
                                           {dir + "/zu/x", ohne_recht + voll + "ZU/X.P64"},
                                           {dir + "/fehlt/x", "eingestellter Pfad existiert nicht: " + voll + "FEHLT/"}}) {
      SCOPED_TRACE(f.name);
      log.messages.clear();
      antworte({"1", f.name});
      (void)PROJEKTDATEI_WAHL();
      EXPECT_EQ(log.messages, std::vector<std::string>{kbase::L1(f.gemeldet)});
    }
    EXPECT_EQ(PROJEKTPFADE.projektdatei, haus);
  });
  EXPECT_TRUE(fs::is_empty(dir + "/RO"));
  EXPECT_TRUE(fs::is_empty(dir + "/ORDNER.P64"));
  EXPECT_FALSE(fs::exists(dir + "/FEHLT"));
  EXPECT_FALSE(fs::exists(dir + "/fehlt"));
  fs::permissions(dir + "/RO", fs::perms::owner_all);
}
