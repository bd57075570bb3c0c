// The variant file as typed: the variant folder before a bare name, ".P64"
// forced, upper case, a blank name clearing it; a missing file is said and
// kept.
#include <filesystem>
#include <fstream>

#include "plans/dienstbefehle.h"
#include "plans/plandienste.h"
#include "plans/projekt.h"
#include "plans/varianteneinfuegen.h"
#include "plans_support.h"

using namespace plantest;

TEST_F(PlansTest, VariantFileNamesAreCompletedAndAMissingFileIsSaid) {
  const struct {
    const char* ordner;
    const char* name;
    const char* datei;
  } faelle[] = {
      {"C:\\VAR\\", "TEST", "C:\\VAR\\TEST.P64"},
      {"C:\\VAR", "test", "C:\\VAR\\TEST.P64"},
      {"C:\\VAR\\", "D:\\X\\TEST.p64", "D:\\X\\TEST.P64"},
      {"C:\\VAR\\", "ABC.TXT", "C:\\VAR\\ABC.TXT.P64"},
      {"", "abc", "ABC.P64"},
      {"C:\\VAR\\", " ", ""},
  };
  for (const auto& f : faelle) {
    PROJEKTPFADE.variantenpfad = f.ordner;
    g_info->clear();
    EXPECT_EQ(VARDATEI(f.name), 0) << f.name;
    EXPECT_EQ(PROJEKTPFADE.variantendatei, f.datei) << f.name;
    if (*f.datei != '\0') {
      ASSERT_FALSE(g_info->empty()) << f.name;
      EXPECT_EQ(g_info->back(), "Variantendatei existiert nicht");
    }
  }
  // An existing file is taken and written to pfade.ini.
  std::ofstream(dir + "/VAR.P64") << "";
  PROJEKTPFADE.variantenpfad = "";
  g_info->clear();
  EXPECT_EQ(VARDATEI(dir + "/var"), 0);
  EXPECT_TRUE(g_info->empty());
  EXPECT_TRUE(std::filesystem::exists(config + "pfade.ini"));
}

// The variant folder command: a missing folder changes nothing; an existing
// one (typed in any case) becomes the folder and the variant file chosen
// last keeps its name in it; the working folder stays.
TEST_F(PlansTest, VariantFolderTakesTheChosenVariantFileAlong) {
  std::filesystem::create_directories(dir + "/Unter");
  std::ofstream(dir + "/Unter/TUER.P64") << "";
  PROJEKTPFADE.variantenpfad = "C:\\VAR\\";
  PROJEKTPFADE.variantenname_gewaehlt = "C:\\VAR\\TUER.P64";
  antworte({dir + "/nichtda"});
  EXPECT_EQ(VARIANTENPFAD(), 1);
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, "C:\\VAR\\");
  EXPECT_EQ(fragen.back(), "Neuer Pfad (aktueller = return)?");

  // (the variant folder never becomes the program's working folder)
  const auto arbeitsordner = std::filesystem::current_path();
  antworte({"", dir + "/unter/"});
  g_info->clear();
  EXPECT_EQ(VARIANTENPFAD(), 0);
  EXPECT_EQ(std::filesystem::current_path(), arbeitsordner);
  EXPECT_EQ(fragen.size(), 3u);  // the blank answer is asked again
  const std::string neu = kplan::gross(dir + "/unter/");
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, neu);
  EXPECT_EQ(PROJEKTPFADE.variantendatei, neu + "TUER.P64");
  EXPECT_TRUE(g_info->empty()) << g_info->front();
  antworte({"ABBRUCH"});
  EXPECT_EQ(VARIANTENPFAD(), 0);
  EXPECT_EQ(PROJEKTPFADE.variantenpfad, neu);
}
