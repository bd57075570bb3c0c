// The profile tables: the dialogue's codes, the names and values it keeps,
// reading a stored code again, and the files it refuses with their
// messages; the installation's tables against the published section values.
#include <cmath>
#include <cstring>
#include <string>

#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

class Profiltabellen : public StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    stahltest::profilordner() = stahltest::fixtur();
  }
  static int lesen(const std::string& antworten, std::int64_t& code) {
    dtest::zeile(antworten);
    return PROFIL_LESEN(code);
  }
};

TEST_F(Profiltabellen, ChosenRowGivesCodeNameAndValuesAndIsReadAgainByItsCode) {
  std::int64_t code = 0;
  ASSERT_EQ(lesen("2 4", code), 0);
  EXPECT_EQ(code, 2004);
  // Three letters and " 300": seven characters with one blank between.
  EXPECT_EQ(name(), "DEF 300");
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(wert(k), 400 + k) << k;
  for (int k = 13; k <= 30; ++k) EXPECT_EQ(wert(k), 0.0) << k;
  // Row 2's values spread over two records, commas between.
  ASSERT_EQ(PROFILTAB_LESEN(2002), 0);
  EXPECT_EQ(name(), "DEF R2");
  EXPECT_EQ(wert(12), 212.0);
  ASSERT_EQ(PROFILTAB_LESEN(code), 0);
  EXPECT_EQ(name(), "DEF 300");
  EXPECT_EQ(wert(1), 401.0);
  // Outside 1..30 a value number becomes 1.
  for (std::int64_t k : {0, 31}) {
    double v = 0;
    PROFIL_WERT(k, v);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(v, 401.0);
  }
  // The name fills the caller's first seven characters only.
  char t[10];
  std::memset(t, '#', sizeof t);
  PROFIL_NAME(t, 10);
  EXPECT_EQ(std::string(t, 10), "DEF 300###");
  // A name longer than 20 characters is cut.
  ASSERT_EQ(PROFILTAB_LESEN(8001), 0);
  EXPECT_EQ(name(), "LANGERNAMEXYZ 123456");
}

TEST_F(Profiltabellen, CancelledRowChoiceKeepsTheCurrentProfile) {
  std::int64_t code = 0;
  ASSERT_EQ(lesen("2 4", code), 0);
  dtest::antworten.push_back(dtest::abbruch());
  EXPECT_EQ(lesen("1", code), 2);
  EXPECT_EQ(code, 2004);
  EXPECT_EQ(name(), "DEF 300");
  EXPECT_EQ(wert(3), 403.0);
}

TEST_F(Profiltabellen, FilesAndCodesRefusedWithTheirMessage) {
  struct Fall {
    std::int64_t code;
    const char* meldung;
  };
  // 3: a series file that ends after its count (no rows); 5: ends inside a
  // row's values; 6: missing; 7: empty; 4051: behind the 50 rows read of a
  // file of 60; 2006, 10001, 0: no such row or series.
  const Fall faelle[] = {{3001, "Fehler beim Lesen der Profildatei"},  {5001, "Fehler beim Lesen der Profildatei"},
                         {6001, "Profildatei nicht vorhanden"},          {7001, "Fehler beim Lesen der Profildatei"},
                         {4051, "Fehler beim Lesen der Profildatei"},  {2006, "Fehler beim Lesen der Profildatei"},
                         {10001, "Fehler beim Lesen der Profildatei"}, {0, "Fehler beim Lesen der Profildatei"}};
  ASSERT_EQ(PROFILTAB_LESEN(2004), 0);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    dtest::geschrieben.clear();
    EXPECT_EQ(PROFILTAB_LESEN(f.code), 1);
    EXPECT_TRUE(gezeigt(f.meldung));
    EXPECT_EQ(name(), "DEF 300");
  }
  // The 50th row of the 60 is there; the record after the invalid code in
  // column 31 ends the list (series 9 is never reached).
  ASSERT_EQ(PROFILTAB_LESEN(4050), 0);
  EXPECT_EQ(wert(1), 50.0);
  EXPECT_EQ(PROFILTAB_LESEN(9001), 1);
  // The dialogue refuses a series without rows the same way, with 2.
  std::int64_t code = 0;
  dtest::geschrieben.clear();
  EXPECT_EQ(lesen("3", code), 2);
  EXPECT_TRUE(gezeigt("Fehler beim Lesen der Profildatei"));
  // Without the series list.
  stahltest::profilordner() = std::string(KALMO_TEST_DATA) + "/construction/data";
  dtest::geschrieben.clear();
  EXPECT_EQ(lesen("1 1", code), 2);
  EXPECT_TRUE(gezeigt("Datei PROFILE.CAD nicht vorhanden"));
  EXPECT_EQ(PROFILTAB_LESEN(2004), 1);
}

// The installation's tables: value 14 is Sy in every series, the channel's
// e is value 15; A, Iy and Sy against the published values (within 1 %).
TEST_F(Profiltabellen, InstallationTablesCarryThePublishedSectionValues) {
  stahltest::profilordner() = stahltest::installation();
  struct Fall {
    std::int64_t code;
    const char* name;
    double h, A, Iy, Sy, e;
  };
  const Fall faelle[] = {
      {1007, "IPN 200", 200, 33.4, 2140, 125, 0},   {2011, "IPE 300", 300, 53.81, 8356, 314.2, 0},
      {3011, "HEA 300", 290, 112.5, 18260, 691.5, 0}, {4011, "HEB 300", 300, 149.1, 25170, 934.5, 0},
      {5011, "HEM 300", 340, 303.1, 59200, 2039, 0}, {6007, "UPN 200", 200, 32.2, 1910, 114, 20.1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(PROFILTAB_LESEN(f.code), 0);
    EXPECT_EQ(name(), f.name);
    EXPECT_EQ(wert(1), f.h);
    EXPECT_NEAR(wert(7), f.A, 0.01 * f.A);
    EXPECT_NEAR(wert(8), f.Iy, 0.01 * f.Iy);
    EXPECT_NEAR(wert(14), f.Sy, 0.01 * f.Sy);
    EXPECT_EQ(wert(15), f.e);
  }
  // The series list keeps code k in record k.
  std::int64_t code = 0;
  for (std::int64_t s = 1; s <= 6; ++s) {
    dtest::zeile(std::to_string(s) + " 2");
    ASSERT_EQ(PROFIL_LESEN(code), 0);
    EXPECT_EQ(code, 1000 * s + 2);
  }
}

}  // namespace
