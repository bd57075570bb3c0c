// The bending design form: a new position asks its fields in order and
// stores the record; in edit mode a changed mode asks the fields that depend
// on it again and raises a one-layer input to two layers.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/drawdb/dataelem.h"
#include "design/stb_zustand.h"
#include "modules/modulrahmen.h"
#include "modules/stb_biegung.h"
#include "tests/modules/modultest.h"

namespace {

class BiegungFormular : public mtest::ModulTest {
 protected:
  void SetUp() override {
    ModulTest::SetUp();
    GRPEND();
    kstb::zustand_vorbelegen();
    ST_BIEGEBEMESSUNG_VORBELEGEN();
    ST_MODUL = {};
    COBJECT.modulgruppe = COBJECT.modulgruppe2 = 104;
  }
  // The module without its drawing (the frame's output is tested apart).
  static const kmodul::Modul& modul() {
    static const kmodul::Modul m = [] {
      kmodul::Modul m = kmodul::biegebemessung();
      m.ausgabe = [] { return 0; };
      m.protokoll = "biegebem_test.erg";
      return m;
    }();
    return m;
  }
  static std::vector<double> satz() {
    std::int64_t start = 0, ld = 0, m = 0, n = 0;
    EXPECT_EQ(DATFIND(start, 104, 0, 0, 0, ld, m, n), 0);
    double a[100] = {};
    std::int64_t i1 = 0, i2 = 0, l = 100;
    EXPECT_EQ(RDATLES(start, i1, i2, l, m, n, a), 0);
    return std::vector<double>(a, a + m);
  }
  static std::deque<dtest::Antwort> texte(const std::vector<std::string>& t) {
    std::deque<dtest::Antwort> a;
    for (const auto& s : t) a.push_back(dtest::text(s));
    return a;
  }
};

TEST_F(BiegungFormular, NewPositionThenAChangedModeAsksTheDependentFieldsAgain) {
  // Position, C30/37, B500A-S, 1.5, 1.15, steel law 1, concrete law 1
  // (stored 0), mode 1, rectangle 0.3 x 0.6, one layer at 0.55 with 19.6 cm²,
  // strains -3.5 / 10, no prestrains, phi 1, relaxation 1, no concrete
  // tension, Newton.
  dtest::antworten = texte({"B1", "5",    "1",    "1.5",  "1.15", "1", "1", "1", "1", "0.3", "0.6",
                            "1",  "0.55", "19.6", "-3.5", "10",   "0", "0", "1", "1", "1",   "2"});
  ST_MODUL.aendern = 0;
  kmodul::biegebemessung().layout();
  ASSERT_EQ(kmodul::modul_hauptteil(modul()), 0);
  auto r = satz();
  ASSERT_EQ(r.size(), 34u);
  EXPECT_EQ(r[0], 30);  // class
  EXPECT_EQ(r[2], 1);   // mode
  EXPECT_EQ(r[17], 1);  // layers
  EXPECT_EQ(r[26], 0);  // concrete law, list position minus one
  EXPECT_EQ(objekttext(2, 104), "C30/37");
  EXPECT_EQ(objekttext(23, 104), "-3.50");
  EXPECT_NEAR(BIEGEBEM_ZUSTAND.sum_h, 263.47, 0.05);

  // Mode 2: the layer fields, strains and loads go; two layers at least,
  // so the depth of layer 2 is asked; N, M and max_xi follow.
  ST_MODUL.aendern = 1;
  std::deque<dtest::Antwort> a = {dtest::position(9.0, 24.1, objekt(8, 104).front()), dtest::text("2")};
  for (const auto& t : texte({"2", "0.55", "0.05", "0", "250", "0.617"})) a.push_back(t);
  a.push_back(dtest::abbruch());
  dtest::antworten = a;
  ASSERT_EQ(kmodul::modul_hauptteil(modul()), 0);
  r = satz();
  EXPECT_EQ(r[2], 2);
  EXPECT_EQ(r[17], 2);
  EXPECT_DOUBLE_EQ(r[12], 0.05);
  EXPECT_DOUBLE_EQ(r[15], 250);
  EXPECT_TRUE(objekt(23, 104).empty());  // no strain fields in a design mode
  EXPECT_EQ(objekttext(16, 104), "0.050");
  EXPECT_NEAR(BIEGEBEM_ZUSTAND.as_c[0], 11.51, 0.01);

  // Back to mode 1 with one layer: the fields of layer 2 go.
  a = {dtest::position(9.0, 24.1, objekt(8, 104).front()), dtest::text("1")};
  for (const auto& t : texte({"1", "0.55", "19.6", "-3.5", "10"})) a.push_back(t);
  a.push_back(dtest::abbruch());
  dtest::antworten = a;
  ASSERT_EQ(kmodul::modul_hauptteil(modul()), 0);
  r = satz();
  EXPECT_EQ(r[2], 1);
  EXPECT_EQ(r[17], 1);
  EXPECT_TRUE(objekt(16, 104).empty());
  EXPECT_TRUE(objekt(1016, 104).empty());
}

}  // namespace
