// Sheet formats: the built-in table, the further formats of the user's file
// (complete pairs only, at most index 30), and a new plan on such a format.
#include <filesystem>
#include <fstream>

#include "plans_support.h"
#include "platform/druckerini.h"

using namespace plantest;

namespace {

class Blattformate : public PlansTest {
 protected:
  std::string datei(const std::string& inhalt) {
    const std::string p = dir + "/DINFMT.CAD";
    std::ofstream(p, std::ios::binary) << inhalt;
    return p;
  }
  // n formats "F1".."Fn" with the sides 1+i/1000 and 0.5+i/1000.
  static std::string formate(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
      char b[64];
      std::snprintf(b, sizeof b, "F%-9d\r\n%.3f %.3f\r\n", i, 1.0 + i / 1000.0, 0.5 + i / 1000.0);
      s += b;
    }
    return s;
  }
};

TEST_F(Blattformate, BuiltInTableIsPresetBeforeTheFileIsRead) {
  BLATTFORMATE.anzahl = 17;
  BLATTFORMATE.name[3] = "X";
  EXPECT_EQ(kplan::blattformate_lesen(""), 0);
  struct Zeile {
    const char* name;
    double lang, kurz;
  };
  const Zeile soll[] = {{"beliebig", 0.297, 0.21}, {"A0", 1.189, 0.841}, {"A1", 0.841, 0.594},
                        {"A2", 0.594, 0.42},       {"A3", 0.42, 0.297},   {"A4", 0.297, 0.21}};
  EXPECT_EQ(BLATTFORMATE.anzahl, 5);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(BLATTFORMATE.name[k], soll[k].name);
    EXPECT_EQ(BLATTFORMATE.lang[k], soll[k].lang);
    EXPECT_EQ(BLATTFORMATE.kurz[k], soll[k].kurz);
  }
}

TEST_F(Blattformate, FileAppendsCompletePairsUpToIndex30) {
  struct Fall {
    const char* was;
    std::string inhalt;
    std::int64_t neu;
  };
  const Fall faelle[] = {
      {"40 formats fill indices 6 to 30", formate(40), 25},
      {"a pair that is not two numbers stops", formate(3) + "DEFEKT\r\nbreit hoch\r\n" + formate(2), 3},
      {"a side of 0 stops", formate(2) + "NULL\r\n0.0 0.5\r\n" + formate(2), 2},
      {"a name at the end without sides adds nothing", formate(4) + "LETZTES\r\n", 4},
      {"an empty file adds nothing", "", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(kplan::blattformate_lesen(datei(f.inhalt)), f.neu);
    EXPECT_EQ(BLATTFORMATE.anzahl, 5 + f.neu);
    EXPECT_EQ(BLATTFORMATE.name[5], "A4");  // the built-in formats stay
    if (f.neu > 0) {
      const auto k = static_cast<std::size_t>(5 + f.neu);
      EXPECT_EQ(BLATTFORMATE.name[k], "F" + std::to_string(f.neu));
      EXPECT_DOUBLE_EQ(BLATTFORMATE.lang[k], 1.0 + static_cast<double>(f.neu) / 1000.0);
      EXPECT_DOUBLE_EQ(BLATTFORMATE.kurz[k], 0.5 + static_cast<double>(f.neu) / 1000.0);
    }
  }
}

TEST_F(Blattformate, NameIsTheFirstTenColumnsAndReadingTwiceDoesNotAccumulate) {
  const std::string p = datei("Sehr langer Formatname\n2.0,1.5\n");
  EXPECT_EQ(kplan::blattformate_lesen(p), 1);
  EXPECT_EQ(BLATTFORMATE.name[6], "Sehr lange");
  EXPECT_EQ(BLATTFORMATE.lang[6], 2.0);
  EXPECT_EQ(BLATTFORMATE.kurz[6], 1.5);
  EXPECT_EQ(kplan::blattformate_lesen(p), 1);
  EXPECT_EQ(BLATTFORMATE.anzahl, 6);
}

TEST_F(Blattformate, InstallationFileReadsWhole) {
  const std::string p = std::string(KALMO_TEST_DATA) + "/../installation/user/DINFMT.CAD";
  std::ifstream in(p, std::ios::binary);
  ASSERT_TRUE(in.good()) << p;
  std::int64_t zeilen = 0;
  for (std::string z; std::getline(in, z);) ++zeilen;
  ASSERT_GT(zeilen, 0);
  EXPECT_EQ(zeilen % 2, 0);
  EXPECT_EQ(kplan::blattformate_lesen(p), std::min<std::int64_t>(zeilen / 2, 25));
  for (std::int64_t k = 6; k <= BLATTFORMATE.anzahl; ++k) {
    EXPECT_FALSE(BLATTFORMATE.name[static_cast<std::size_t>(k)].empty());
    EXPECT_GT(BLATTFORMATE.lang[static_cast<std::size_t>(k)], 0.0);
  }
}

// Every sheet of the table, the built-in ones and those of the
// installation's file, is a paper the printer settings keep, by its name
// and with its sides: a plot on the sheet's own paper comes back with it.
TEST_F(Blattformate, EverySheetIsAPaperThePrinterSettingsKeep) {
  ASSERT_GT(kplan::blattformate_lesen(std::string(KALMO_TEST_DATA) + "/../installation/user/DINFMT.CAD"), 0);
  for (std::int64_t k = 1; k <= BLATTFORMATE.anzahl; ++k) {
    const auto i = static_cast<std::size_t>(k);
    SCOPED_TRACE(BLATTFORMATE.name[i]);
    const kshell::Papierformat* p = kshell::papierformat_name(BLATTFORMATE.name[i]);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->kurz, BLATTFORMATE.kurz[i] * 1000, 1.0);
    EXPECT_NEAR(p->lang, BLATTFORMATE.lang[i] * 1000, 1.0);
    EXPECT_EQ(kshell::papierformat_mass(BLATTFORMATE.lang[i] * 1000, BLATTFORMATE.kurz[i] * 1000), p);
  }
}

TEST_F(Blattformate, NewPlanOnAnAppendedFormatTakesItsSides) {
  kplan::blattformate_lesen(datei("B1\n1.000 0.707\n"));
  projekt_oeffnen();
  // M1:100, line 7 = index 6 "B1", landscape, name, origin at the centre.
  antworte({"9", "7", "1", "og", "ABBRUCH"});
  ASSERT_EQ(PLNEU(), 0);
  ASSERT_FALSE(listen.empty());
  EXPECT_EQ(listen[1].size(), 7u);
  EXPECT_EQ(listen[1][6], "B1");
  EXPECT_EQ(CI_BLATTFORMAT(), 6);
  EXPECT_NEAR(kplan::fx0(1), -50.0, 1e-9);
  EXPECT_NEAR(kplan::fx1(1), 50.0, 1e-9);
  EXPECT_NEAR(kplan::fy1(1), 35.35, 1e-9);
}

}  // namespace
