// Design and overview sheets of precast slab elements: five configured
// elements of a divided room written as sheets into the plan, read back
// from the drawn texts and edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_blatt.h"
#include "core/drawdb/objects.h"
#include "tests/construction/fertigtest.h"

namespace fertigtest {

class Blaetter : public Filigran {
 protected:
  void SetUp() override {
    Filigran::SetUp();
    ASSERT_EQ(Q_ACTMAS(s), 0);
  }
  // The room 10.16 x 4.00 divided from the left into strips of 2.5: four
  // full elements and one of 0.2; all configured with slab 20, as 4.9 and
  // 0.98, Ved 0.03, 5 girders of height 14.
  void fuenf_elemente(bool nummern = true) {
    kante(0, 0, 10.16, 0);
    kante(10.16, 0, 10.16, 4);
    kante(10.16, 4, 0, 4);
    kante(0, 4, 0, 0);
    ASSERT_EQ(lauf(46, "0 0 10.16 0 10.16 4 0 4 0 0 0 0 0 4 1 1 2 2.5 1"), 0);
    o = objekte();
    ASSERT_EQ(o.size(), 5u);
    ASSERT_EQ(lauf(48, "2 " + pick(o[0]) + "20 4.9 1 0.98 1 1 0.03 14 45 5 1 1"), 0);
    if (nummern) {
      ASSERT_EQ(lauf(47, "3"), 0);
    }
  }
  static std::string pick(std::int64_t objekt) {
    std::int64_t z[1] = {0}, n = 1;
    OBJFIND(kFiligranGruppe, objekt, z, n);
    return std::to_string(z[0]) + " 0 0 0 ";
  }
  // A command with the output point (0, 0) after the given answers; the
  // drawn texts by their place on the sheets (mm from the first sheet's
  // top left corner, rounded to 0.1 mm).
  int ausgeben(int nr, const std::string& zeile) {
    ztest::dxf.clear();
    return lauf(nr, zeile);
  }
  struct Text {
    double x, y;
    std::string t;
  };
  std::vector<Text> blatttexte() const {
    std::vector<Text> r;
    for (const auto& e : von("TEXT"))
      r.push_back({std::round(e.werte[0] * 1e4 / s) / 10, std::round(-e.werte[1] * 1e4 / s) / 10, e.text});
    return r;
  }
  bool steht(const std::string& t, double x, double y) const {
    for (const auto& e : blatttexte())
      if (e.t == t && std::abs(e.x - x) < 0.05 && std::abs(e.y - y) < 0.05) return true;
    return false;
  }
  // The lines of the block whose title stands at (x, y): the texts at x
  // below it down to the next title, top down.
  std::vector<std::string> block(double x, double y) const {
    std::vector<Text> t;
    for (const auto& e : blatttexte())
      if (std::abs(e.x - x) < 0.05 && e.y >= y - 0.05 && e.y < y + 127) t.push_back(e);
    std::sort(t.begin(), t.end(), [](const Text& a, const Text& b) { return a.y < b.y; });
    std::vector<std::string> z;
    for (const auto& e : t) z.push_back(e.t);
    return z;
  }
  static bool enthaelt(const std::vector<std::string>& z, const std::string& t) {
    return std::find(z.begin(), z.end(), kbase::L1(t)) != z.end();
  }
  // Lengths (mm) of the vertical edges longer than the header: two per frame.
  std::vector<double> rahmen() const {
    std::vector<double> h;
    for (const auto& e : von("LINE")) {
      const double x1 = e.werte[0] * 1000 / s, y1 = e.werte[1] * 1000 / s, x2 = e.werte[2] * 1000 / s,
                   y2 = e.werte[3] * 1000 / s;
      if (std::abs(x1 - x2) < 1e-6 && std::abs(y2 - y1) > 21)
        h.push_back(std::round(std::abs(y2 - y1) * 10) / 10);
    }
    return h;
  }
  double s = 100;
  std::vector<std::int64_t> o;
};

TEST_F(Blaetter, FiveElementsOnABasisSheetAndTwoElementSheets) {
  fuenf_elemente();
  const auto vorher = E_FELD.anzahl;
  ASSERT_EQ(ausgeben(52, "1 0 0"), 0);
  // Everything drawn belongs to the output object; the elements unchanged.
  for (std::int64_t z = vorher + 1; z <= E_FELD.anzahl; ++z)
    if (E_FELD.I(z, 1) > 0) {
      EXPECT_EQ(E_FELD.I(z, 12), kfiligran::blatt::kObjekt) << z;
    }
  EXPECT_EQ(objekte(), o);
  // The basis sheet at the point, its first and last line, a line with a
  // tab; sheets of elements 1-4 and 5 at 220 and 440 mm.
  EXPECT_TRUE(steht("Grundlage der Bemessung", 10, 40));
  EXPECT_TRUE(steht(kbase::L1("Formeln nach DIN 1045-1, unabhängig von der eingestellten Norm"), 10, 32));
  EXPECT_TRUE(steht(kbase::L1("Aufstandshöhe GTR (wenn parallel zur Längsbew.)\t= cnom unten + dm Querbew."), 10, 210));
  EXPECT_TRUE(steht(kbase::L1("Prüfhinweise:"), 10, 150));
  const std::map<std::string, std::pair<double, double>> titel = {
      {"Bemessung Pos.Nr. 1", {230, 27}}, {"Bemessung Pos.Nr. 2", {330, 27}},  {"Bemessung Pos.Nr. 3", {230, 155}},
      {"Bemessung Pos.Nr. 4", {330, 155}}, {"Bemessung Pos.Nr. 5", {450, 27}}, {"POS 1 - 5", {128, 18}},
      {"POS 1 - 4", {348, 18}},            {"POS 5 - 5", {568, 18}}};
  for (const auto& [t, p] : titel) EXPECT_TRUE(steht(t, p.first, p.second)) << t;
  for (double x0 : {0.0, 220.0, 440.0}) {
    EXPECT_TRUE(steht("Neubau Wohnhaus", x0 + 16, 6)) << x0;
    EXPECT_TRUE(steht(kbase::L1("Übersicht Bemessung Deckenelemente"), x0 + 128, 10)) << x0;
    EXPECT_TRUE(steht("Auf.Nr.:", x0 + 64, 14)) << x0;
  }
  EXPECT_EQ(rahmen(), std::vector<double>(6, 280.0));
  // The first element: the verification of slab 20 with Ved 0.03. The
  // stored anchorage is 0.3 lb = 0.087 m; the line for a direct support
  // takes 0.7 of it.
  const auto b1 = block(230, 27);
  for (const char* t :
       {"Betongüte: C 30", "Stahlgüte: BSt 500 S", "fyk-Diagonale: 420 MN/m²", "Erf as-l: 4.90 cm²/m",
        "Vor as-l (ohne GTR): 5.03 cm²/m", "Erf as-q: 0.98 cm²/m", "Vor as-q: 1.13 cm²/m", "Deckenstärke: 20.0 cm",
        "Statische Höhe d: 17.5 cm", "Innerer Hebelarm z: 13.5 cm", "Druckstreben Winkel teta: 45.0 °",
        "Winkel teta (min.): 18.4 °", "Erf. lbnet (direkt): 0.061 m", "Typ GTR: GTR H140 O8/U5/D5",
        "Anz. GTR pro Vollplatte: 5 Stk", "Vorh. Anz. GTR : 5 Stk", "Typ Schubzulage: ---",
        "Breite Vollplatte: 2.50 m", "Vorh. Breite: 2.50 m", "ved max (absolut): 0.030 MN/m", "vrd,ct: 0.072 MN/m",
        "vrd,sy:  0.027 MN/m", "30% vrd,max: 0.443 MN/m", "30% vrd,max (alpha=90°): 0.258 MN/m", "ved-fuge: 0.222 MN/m²",
        "vrd,ct-fuge: 0.183 MN/m²", "vrd,sy-fuge: 0.200 MN/m² Nachweis nicht erfüllt"})
    EXPECT_TRUE(enthaelt(b1, t)) << t << "\n" << ::testing::PrintToString(b1);
  EXPECT_EQ(b1.size(), 28u) << ::testing::PrintToString(b1);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_NEAR(FILIGRAN_ELEMENT.r(platte_r::VERANKERUNGSLAENGE), 0.087, 5e-4);
  // The narrow last element holds one girder.
  const auto b5 = block(450, 27);
  EXPECT_TRUE(enthaelt(b5, "Vorh. Anz. GTR : 1 Stk")) << ::testing::PrintToString(b5);
  EXPECT_TRUE(enthaelt(b5, "Vorh. Breite: 0.20 m")) << ::testing::PrintToString(b5);
}

TEST_F(Blaetter, FourElementsFromAPositionNumberAndTheBasisAlone) {
  fuenf_elemente();
  // Element 4 renumbered 7: the numbers are 1, 2, 3, 5, 7.
  ASSERT_EQ(lauf(47, "1 " + pick(o[3]) + "7"), 0);
  // 4 is not given: asked again; from 3 on one sheet at the point with
  // three blocks and no basis sheet.
  ASSERT_EQ(ausgeben(52, "2 4 3 0 0"), 0);
  EXPECT_TRUE(gezeigt("Positionsnummer nicht vergeben!"));
  EXPECT_TRUE(steht("Bemessung Pos.Nr. 3", 10, 27));
  EXPECT_TRUE(steht("Bemessung Pos.Nr. 5", 110, 27));
  EXPECT_TRUE(steht("Bemessung Pos.Nr. 7", 10, 155));
  EXPECT_TRUE(steht("POS 3 - 7", 128, 18));
  EXPECT_EQ(rahmen().size(), 2u);
  for (const auto& t : blatttexte()) EXPECT_NE(t.t, "Grundlage der Bemessung");
  // Only the basis: one sheet, no block.
  ASSERT_EQ(ausgeben(52, "3 0 0"), 0);
  EXPECT_TRUE(steht("POS 1 - 7", 128, 18));
  EXPECT_EQ(rahmen().size(), 2u);
  for (const auto& t : blatttexte()) EXPECT_EQ(t.t.find("Bemessung Pos.Nr."), std::string::npos) << t.t;
}

TEST_F(Blaetter, EveryElementOnceWithTheOutcomeOfItsVerification) {
  // Unnumbered elements share the number 0: each is printed once, with
  // its own values.
  fuenf_elemente(false);
  // Element 2: slab 18, as 6.0 (10/12.5) and 1.2 (6/20), Ved 0.05, girders
  // of 12 cm, no additional girders: the joint is not verified.
  ASSERT_EQ(lauf(48, "1 " + pick(o[1]) + "18 6.0 1 1.2 1 1 0.05 12 45 5 1 1"), 0);
  // Element 3: Ved 0, nothing verified. Element 4: bars one step smaller
  // than chosen, additional girders of the girder type laid.
  ASSERT_EQ(lauf(48, "1 " + pick(o[2]) + "20 4.9 1 0.98 1 1 0 5"), 0);
  ASSERT_EQ(lauf(48, "1 " + pick(o[3]) + "20 4.9 3 1 0.98 1 1 0.03 14 45 5 1 2 1"), 0);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[3]), 0);
  FILIGRAN_ELEMENT.i(platte_i::N_ZULAGEN) = 2;
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  ASSERT_EQ(kfiligran::element_umschreiben(o[3]), 0);
  GRPEND();

  ASSERT_EQ(ausgeben(52, "1 0 0"), 0);
  // The five blocks, each found by its first expected line.
  std::vector<std::vector<std::string>> bloecke;
  for (const auto& [x, y] : {std::pair{230.0, 27.0}, {330.0, 27.0}, {230.0, 155.0}, {330.0, 155.0}, {450.0, 27.0}}) {
    bloecke.push_back(block(x, y));
    ASSERT_FALSE(bloecke.back().empty()) << x << " " << y;
    EXPECT_EQ(bloecke.back()[0], "Bemessung Pos.Nr. 0");
  }
  struct Fall {
    std::vector<const char*> zeilen;
    std::size_t anzahl;
  };
  const Fall faelle[] = {
      {{"Vorh. Breite: 0.20 m", "vrd,sy-fuge: 0.200 MN/m² Nachweis nicht erfüllt"}, 28},
      {{"Deckenstärke: 18.0 cm", "Statische Höhe d: 15.4 cm", "Innerer Hebelarm z: 11.4 cm", "vrd,ct: 0.071 MN/m",
        "ved-fuge: 0.439 MN/m²", "vrd,ct-fuge: 0.183 MN/m²", "Winkel teta (min.): 39.0 °",
        "vrd,sy-fuge: 0.202 MN/m² Nachweis nicht erfüllt", "Vor as-l (ohne GTR): 6.28 cm²/m", "Vor as-q: 1.41 cm²/m",
        "Typ Schubzulage: ---"},
       28},
      {{"Typ GTR: GTR H120 O8/U5/D5 nicht nachgewiesen", "ved max (absolut): 0.000 MN/m", "vrd,sy-fuge: 0.000 MN/m²",
        "Erf. lbnet (direkt): 0.000 m"},
       28},
      {{"Vor as-l (ohne GTR): 2.83 cm²/m Nachweis nicht erfüllt", "Typ Schubzulage: GTR", "vrd,sy-fuge: 0.200 MN/m²",
        "vrd,sy (GTR+Zulage): 0.054 MN/m", "vrd,sy-fuge (GTR+Zulage): 0.400 MN/m²"},
       30},
      {{"Vorh. Breite: 2.50 m", "Vor as-l (ohne GTR): 5.03 cm²/m", "vrd,sy-fuge: 0.200 MN/m² Nachweis nicht erfüllt"},
       28},
  };
  std::vector<bool> gesehen(bloecke.size(), false);
  for (const auto& f : faelle) {
    std::size_t k = 0;
    while (k < bloecke.size() && (gesehen[k] || !enthaelt(bloecke[k], f.zeilen[0]))) ++k;
    ASSERT_LT(k, bloecke.size()) << f.zeilen[0];
    gesehen[k] = true;
    for (const char* t : f.zeilen) EXPECT_TRUE(enthaelt(bloecke[k], t)) << t << "\n" << ::testing::PrintToString(bloecke[k]);
    EXPECT_EQ(bloecke[k].size(), f.anzahl) << ::testing::PrintToString(bloecke[k]);
  }
  EXPECT_TRUE(steht("POS 0 - 0", 348, 18));
}

TEST_F(Blaetter, NothingWithoutElementsOrWhenThePlacementIsCancelled) {
  struct Fall {
    int nr;
    const char* zeile;
    int rc;
  };
  for (const Fall& f : {Fall{52, "1", 1}, Fall{52, "3", 1}, Fall{51, "0 0", 1}}) {
    dtest::geschrieben.clear();
    EXPECT_EQ(ausgeben(f.nr, f.zeile), f.rc) << f.zeile;
    EXPECT_TRUE(gezeigt("Kein Plattenelement vorhanden")) << f.nr << " " << f.zeile;
    EXPECT_TRUE(ztest::dxf.empty()) << f.zeile;
  }
  fuenf_elemente();
  const auto vorher = E_FELD.anzahl;
  for (const Fall& f : {Fall{52, "1", 0}, Fall{51, "", 0}}) {
    EXPECT_EQ(ausgeben(f.nr, f.zeile), f.rc) << f.nr;
    EXPECT_TRUE(ztest::dxf.empty()) << f.nr;
    EXPECT_EQ(E_FELD.anzahl, vorher) << f.nr;
  }
}

TEST_F(Blaetter, OverviewTableWithMaterialGroupsOfNeighbours) {
  fuenf_elemente();
  // Elements 2 and 4 of slab 18: five material rows; the frame follows.
  for (std::size_t k : {1u, 3u})
    ASSERT_EQ(lauf(48, "1 " + pick(o[k]) + "18 6.0 1 1.2 1 1 0.05 12 45 5 1 1"), 0);
  ASSERT_EQ(ausgeben(51, "0 0"), 0);
  const std::map<std::string, std::pair<double, double>> erwartet = {
      {"1 - 1", {2, 36}},
      {"2 - 2", {2, 42}},
      {"3 - 3", {2, 48}},
      {"5 - 5", {2, 60}},
      {"20.0 cm", {22, 36}},
      {"18.0 cm", {22, 42}},
      {"5.0 cm", {50, 36}},
      {"1.5 cm", {80, 36}},
      {"C 30", {114, 36}},
      {"BSt 500 S", {144, 36}},
      {"Pos", {2, 70}},
      {"S-Zul", {178, 70}},
      {"Anz+Typ", {144, 74}},
      {"   1", {2, 80}},
      {"2.50", {10, 80}},
      {"4.08", {22, 80}},
      {"4.90", {34, 80}},
      {"5.03", {50, 80}},
      {"5.81", {66, 80}},
      {"d 8-10", {80, 80}},
      {"0.98", {98, 80}},
      {"1.13", {114, 80}},
      {"d 6-25", {128, 80}},
      {"5 GTR H140 O8/U5/D5", {144, 80}},
      {"---", {178, 80}},
      {"6.28", {50, 86}},
      {"d 10-12.5", {80, 86}},
      {"d 6-20", {128, 86}},
      // The narrow element: one girder over 0.2 m.
      {"   5", {2, 104}},
      {"0.20", {10, 104}},
      {"1 GTR H140 O8/U5/D5", {144, 104}},
      {"*asvorl+GTR= Zulagenbewehrung laengs plus Untergurt GTR", {2, 114}},
      {"aserfq auf El.= erf. Querbewehrung *\t d Querbew. in Platte/d Querbew. auf Platte", {2, 122}},
      {"POS 1 - 5", {128, 18}},
  };
  for (const auto& [t, p] : erwartet)
    EXPECT_TRUE(steht(kbase::L1(t), p.first, p.second)) << t << " " << p.first << " " << p.second;
  EXPECT_TRUE(steht(kbase::L1("Übersicht Bewehrung Deckenelemente"), 128, 10));
  EXPECT_TRUE(steht(kbase::L1("cm²/m"), 34, 74));
  // 2.5 wide with 5 girders: 5.03 + 2 x 5 x 0.196 / 2.5; 0.2 wide with one.
  EXPECT_TRUE(steht("5.03", 50, 104));
  EXPECT_TRUE(steht("6.99", 66, 104));
  EXPECT_EQ(rahmen(), std::vector<double>(2, 126.0));
}

}  // namespace fertigtest
