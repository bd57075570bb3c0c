// Form fields: a label and a value text per field, asked only when the value
// text is missing; the value written with the field's decimals.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/base/units.h"
#include "modules/formular.h"
#include "tests/modules/modultest.h"
#include "tests/testordner.h"

namespace {

class Formular : public mtest::ModulTest {};

TEST_F(Formular, NewRealFieldAsksOnceAndWritesLabelAndValueAtTheirPlaces) {
  dtest::antworten = {dtest::text("2.5")};
  double w = 1.0;
  ASSERT_EQ(ST_REINGABE("Wanddicke d =", "Wanddicke (m)", w, 0.0, 10.0, 3, 4, 2.5, 26.0, 6.5, 1.2), 0);
  EXPECT_DOUBLE_EQ(w, 2.5);
  ASSERT_EQ(objekt(1004).size(), 1u);
  ASSERT_EQ(objekt(4).size(), 1u);
  EXPECT_EQ(objekttext(1004), "Wanddicke d =");
  EXPECT_EQ(objekttext(4), "2.500");
  // Where the value was drawn.
  bool da = false;
  for (const auto& e : ztest::dxf)
    if (e.art == "TEXT" && e.text == "2.500") {
      da = true;
      EXPECT_NEAR(e.werte[0], 9.0, 1e-9);
      EXPECT_NEAR(e.werte[1], 24.8, 1e-9);
    }
  EXPECT_TRUE(da);
  // Both objects there: nothing asked, nothing changed (no answer left).
  w = 7.0;
  ASSERT_EQ(ST_REINGABE("Wanddicke d =", "Wanddicke (m)", w, 0.0, 10.0, 3, 4, 2.5, 26.0, 6.5, 1.2), 0);
  EXPECT_DOUBLE_EQ(w, 7.0);
  EXPECT_EQ(objekt(4).size(), 1u);
  EXPECT_EQ(objekt(1004).size(), 1u);
}

TEST_F(Formular, DecimalsOfTheValueText) {
  struct Fall {
    std::int64_t dez;
    const char* text;
  };
  std::int64_t feld = 2;
  for (const Fall& f : {Fall{2, "2.50"}, Fall{-1, "2.5"}, Fall{-3, "2.500"}, Fall{0, "3"}}) {
    dtest::antworten = {dtest::abbruch()};  // the default is written
    double w = 2.5;
    ASSERT_EQ(ST_REINGABE("x", "x", w, 0.0, 10.0, f.dez, feld, 2.5, 26.0, 2.5, 0.3), 0);
    EXPECT_EQ(objekttext(feld), f.text) << f.dez;
    ++feld;
  }
}

TEST_F(Formular, DeletedLabelComesBackWithoutAsking) {
  dtest::antworten = {dtest::text("12")};
  std::int64_t w = 4;
  ASSERT_EQ(ST_IEINGABE("SFK", "Steinfestigkeitsklasse", w, 2, 60, 5, 2.5, 26.0, 2.5, 0.6), 0);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(objekttext(5), "12");
  ASSERT_EQ(OBJLOE(kGruppe, 1005), 0);
  EXPECT_TRUE(objekt(1005).empty());
  ASSERT_EQ(ST_IEINGABE("SFK", "Steinfestigkeitsklasse", w, 2, 60, 5, 2.5, 26.0, 2.5, 0.6), 0);
  EXPECT_EQ(objekttext(1005), "SFK");
  // A deleted value is asked again with the previous value as default.
  ASSERT_EQ(OBJLOE(kGruppe, 5), 0);
  dtest::antworten = {dtest::text("\n")};
  ASSERT_EQ(ST_IEINGABE("SFK", "Steinfestigkeitsklasse", w, 2, 60, 5, 2.5, 26.0, 2.5, 0.6), 0);
  EXPECT_EQ(objekttext(5), "12");
  ASSERT_FALSE(dtest::vorgaben.empty());
  EXPECT_NE(dtest::vorgaben.back().find("12"), std::string::npos);
}

TEST_F(Formular, ChoiceFieldWritesTheChosenTextWithoutTrailingBlanks) {
  std::string alt = kbase::pad("MG II", 80) + kbase::pad("MG IIa", 80) + kbase::pad("MG III", 80);
  dtest::antworten = {dtest::text("2")};
  std::int64_t wahl = 1;
  ASSERT_EQ(ST_WEINGABE("Mörtelgruppe", "Mörtelgruppe", alt.data(), 80, wahl, 3, 6, 2.5, 26.0, 6.5, 0.9), 0);
  EXPECT_EQ(wahl, 2);
  EXPECT_EQ(objekttext(6), "MG IIa");
}

TEST_F(Formular, OutputLineToAUnitStartsWithABlankAndKeepsTheText) {
  const std::string datei = testhilfe::prozessordner() + "ausgabe.txt";
  kbase::unit_options o;
  o.status = kbase::unit_status::replace;
  ASSERT_EQ(kbase::unit_open(61, datei, o), 0);
  ST_AUSGABE(0, 61, "Zeile  ", 0, 0);
  ST_AUSGABE(-1, 61, "nichts", 0, 0);
  kbase::unit_close(61);
  std::ifstream f(datei);
  std::string l, alles;
  while (std::getline(f, l)) alles += l + "|";
  EXPECT_EQ(alles, " Zeile  |");
  ST_AUSGABE(1, 0, "im Plan   ", 3.0, 4.0);
  ASSERT_EQ(zeilen(kdb::TYP_TEXT).size(), 1u);
  EXPECT_EQ(text(zeilen(kdb::TYP_TEXT).front()), "im Plan");
}

}  // namespace
