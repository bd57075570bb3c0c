// The bar catalogue and the support-type table as read from their files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "core/system/errorfile.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/platform/testhilfe.h"

namespace {

std::string datei(const std::string& name, const std::string& inhalt) {
  const auto p = testhilfe::tmpdir("stahlkatalog") / name;
  std::ofstream(p, std::ios::binary) << inhalt;
  return p.string();
}

std::string installation(const std::string& n) { return std::string(KALMO_TEST_DATA) + "/../installation/" + n; }

TEST(Stahlkatalog, InstallationCatalogueHoldsTheBarProgramsAndMeshWires) {
  ASSERT_EQ(kbew::stahl_cad_lesen(installation("STAHL.CAD")), 0);
  const auto& k = STAHL_KATALOG;
  ASSERT_EQ(k.zeilen, 47);
  int deutsch = 0, usa = 0, kanada = 0;
  for (int r = 1; r <= k.zeilen; ++r) {
    const double d = k.wert(r, 1);
    switch (k.art(r)) {
      case 1:
        ++deutsch;
        EXPECT_NEAR(k.wert(r, 2), 0.00617 * d * d, 1e-5) << d;
        EXPECT_NEAR(k.wert(r, 4), M_PI * d * d / 400, 1e-8) << d;
        break;
      case 2: ++usa; break;
      case 3: ++kanada; break;
      case 99: EXPECT_GE(r, 31) << "mesh wires from row 31"; break;
      default: ADD_FAILURE() << r;
    }
  }
  EXPECT_EQ(deutsch, 11);
  EXPECT_EQ(usa, 11);
  EXPECT_EQ(kanada, 8);
  EXPECT_EQ(k.wert(1, 1), 6.0);
  EXPECT_EQ(k.wert(4, 1), 12.0);
  EXPECT_EQ(k.wert(31, 1), 6.0);
  EXPECT_EQ(k.art(31), 99);
  EXPECT_EQ(k.wert(47, 1), 14.0);
  // #18 (2.257 in, 4.00 in²) and 55M (2500 mm²).
  EXPECT_NEAR(k.wert(22, 4), 25.8064, 1e-6);
  EXPECT_NEAR(k.wert(30, 4), 25.0, 1e-9);
}

TEST(Stahlkatalog, RecordsFreeFormatLimitAndSlash) {
  std::string s;
  for (int i = 1; i <= 61; ++i) s += std::to_string(i) + ",1.0 2.0\n 3.0,1\n";
  ASSERT_EQ(kbew::stahl_cad_lesen(datei("S61.CAD", s)), 0);
  EXPECT_EQ(STAHL_KATALOG.zeilen, 60);
  EXPECT_EQ(STAHL_KATALOG.wert(60, 1), 60.0);
  EXPECT_EQ(STAHL_KATALOG.wert(60, 4), 3.0);
  ASSERT_EQ(kbew::stahl_cad_lesen(datei("SLASH.CAD", "8 0.395 / rest\n10 0.617 12 0.785 1\n")), 0);
  EXPECT_EQ(STAHL_KATALOG.zeilen, 2);
  EXPECT_EQ(STAHL_KATALOG.wert(1, 2), 0.395);
  EXPECT_EQ(STAHL_KATALOG.wert(1, 3), 0.0) << "not given: 0";
  EXPECT_EQ(STAHL_KATALOG.wert(2, 5), 1.0);
  ASSERT_EQ(kbew::stahl_cad_lesen(datei("LEER.CAD", "")), 0);
  EXPECT_EQ(STAHL_KATALOG.zeilen, 0);
}

TEST(Stahlkatalog, BadRecordOrMissingFileFailsAndIsLogged) {
  const auto vorher = kdialog::fehleranzahl();
  EXPECT_EQ(kbew::stahl_cad_lesen(datei("BAD.CAD", "6 0.222 14 0.283 1\n8 x 14 0.503 1\n")), 1);
  EXPECT_EQ(kdialog::fehleranzahl(), vorher + 1);
  EXPECT_EQ(kbew::stahl_cad_lesen("/nicht/da/STAHL.CAD"), 1);
  kbew::KATALOG = {};
  EXPECT_EQ(LIES_STAHL_CAD(), 1) << "no system file found";
  EXPECT_EQ(kbew::apsta_cad_lesen(datei("ABAD.CAD", "  1  0.500 U\n 2x  0.600 U\n")), 1);
}

TEST(Stahlkatalog, SupportTypesInFixedColumns) {
  ASSERT_EQ(kbew::apsta_cad_lesen(datei("A.CAD", "  5   12.5 DBV-DK\n  7  12500 SBA 10\r\n  9       \n")), 0);
  ASSERT_EQ(APSTA_TABELLE.anzahl, 3);
  std::int64_t key = -1;
  double wert = -1;
  char name[20];
  APSTA_WERT(1, key, wert, name, 20);
  EXPECT_EQ(key, 5);
  EXPECT_EQ(wert, 12.5);
  EXPECT_EQ(std::string(name, 20), "DBV-DK              ");
  APSTA_WERT(2, key, wert, name, 3);
  EXPECT_EQ(wert, 12.5) << "without a decimal point the last three digits are decimals";
  EXPECT_EQ(std::string(name, 3), "SBA");
  APSTA_WERT(3, key, wert, name, 20);
  EXPECT_EQ(wert, 0.0);
  key = 77;
  APSTA_WERT(0, key, wert, name, 20);
  APSTA_WERT(4, key, wert, name, 20);
  EXPECT_EQ(key, 77);
  std::int64_t satz = -1;
  APSTA_SUCHEN(7, satz);
  EXPECT_EQ(satz, 2);
  APSTA_SUCHEN(8, satz);
  EXPECT_EQ(satz, 0) << "an unknown key finds no record";
}

TEST(Stahlkatalog, InstallationSupportTypesInTheMeshListsGroupOrder) {
  ASSERT_EQ(kbew::apsta_cad_lesen(installation("APSTA.CAD")), 0);
  ASSERT_GE(APSTA_TABELLE.anzahl, 309);
  // First record of each group of the mesh list's support choice.
  const std::pair<int, const char*> erste[] = {{1, "U "},       {30, "SBA "},    {66, "S "},
                                               {92, "DBV-DK "}, {114, "DBV-DS"}, {151, "DBV-DT"},
                                               {187, "DBV-BK"}, {208, "DBV-BS"}, {247, "DBV-BT"},
                                               {283, "DBV-DKI"}};
  for (auto [r, name] : erste) {
    std::int64_t key = 0;
    double w = 0;
    char n[15];
    APSTA_WERT(r, key, w, n, 15);
    EXPECT_EQ(std::string(n, std::strlen(name)), name) << r;
    EXPECT_EQ(key, r);
    EXPECT_GT(w, 0.0);
  }
}

}  // namespace
