// The division command typed in: a room traced along its walls, the main
// direction, openings and supports, the strips and the stored elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "core/drawdb/objects.h"
#include "tests/construction/fertigtest.h"

namespace fertigtest {

class Aufteilen : public Filigran {
 protected:
  void SetUp() override {
    Filigran::SetUp();
    // The room 5.16 x 4.00, its wall inner edges.
    rechteck(0, 0, 5.16, 4.0);
  }
  void rechteck(double x0, double y0, double x1, double y1) {
    kante(x0, y0, x1, y0);
    kante(x1, y0, x1, y1);
    kante(x1, y1, x0, y1);
    kante(x0, y1, x0, y0);
  }
  static std::string raum() { return "0 0 5.16 0 5.16 4 0 4 0 0 0 0 0 4 "; }
  struct El {
    double breite, laenge, flaeche, x0, x1;
    std::vector<double> auflager;
    std::int64_t n_elemente, n_db;
  };
  // The stored elements in the order of their object numbers.
  static std::vector<El> elemente() {
    std::vector<El> r;
    for (std::int64_t o : objekte()) {
      EXPECT_EQ(FILIGRAN_ELEMENT_LESEN(o), 0);
      auto& E = FILIGRAN_ELEMENT;
      El e{E.r(platte_r::BREITE), E.r(platte_r::LAENGE), E.r(platte_r::FLAECHE), 1e9, -1e9, {},
           E.i(platte_i::N_ELEMENTE), E.i(platte_i::N_DURCHBRUCH)};
      for (int k = 1; k <= E.i(platte_i::N_UMRISS); ++k) {
        e.x0 = std::min(e.x0, E.x(k));
        e.x1 = std::max(e.x1, E.x(k));
        if (k < E.i(platte_i::N_UMRISS)) e.auflager.push_back(E.r(platte_r::AUFLAGER + k));
      }
      r.push_back(e);
    }
    return r;
  }
  static std::vector<double> breiten() {
    std::vector<double> b;
    for (const auto& e : elemente()) b.push_back(std::round(e.breite * 1e6) / 1e6);
    return b;
  }
  // A typed pick of the element's first drawn row.
  static std::string pick(std::int64_t objekt) {
    std::int64_t z[1] = {0}, n = 1;
    OBJFIND(kFiligranGruppe, objekt, z, n);
    return std::to_string(z[0]) + " 0 0 0 ";
  }

  static std::vector<std::int64_t> positionen() {
    std::vector<std::int64_t> p;
    for (std::int64_t o : objekte()) {
      EXPECT_EQ(FILIGRAN_ELEMENT_LESEN(o), 0);
      p.push_back(FILIGRAN_ELEMENT.i(platte_i::POSNR));
    }
    return p;
  }
};

TEST_F(Aufteilen, RoomDividedFromTheLeft) {
  ASSERT_EQ(lauf(46, raum() + "1 1 2 2.5 1"), 0);
  const auto el = elemente();
  ASSERT_EQ(el.size(), 3u);
  EXPECT_EQ(breiten(), (std::vector<double>{2.5, 2.5, 0.2}));
  // The outline of the precast slab is 5.20 x 4.08.
  EXPECT_NEAR(el[0].x0, -0.02, 1e-9);
  EXPECT_NEAR(el[2].x1, 5.18, 1e-9);
  for (const auto& e : el) {
    EXPECT_NEAR(e.laenge, 4.08, 1e-9);
    EXPECT_EQ(e.n_elemente, 3);
  }
  // Supports 0.04 at both ends, 0.02 outside, 0 at the joint.
  auto a = el[0].auflager;
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<double>{0, 0.02, 0.04, 0.04}));
  a = el[1].auflager;
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<double>{0, 0, 0.04, 0.04}));
  // Labels of the supports stay, the outline edges go; the element label.
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "4/12"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "2/0"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "B 2.500m/L 4.080m"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), kbase::L1("F 10.200m²/Gew 1.3to")), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "00"), 3);
}

TEST_F(Aufteilen, ArrangementsAndTheFinalChange) {
  struct Fall {
    std::string zeile;
    std::vector<double> b;
  };
  const Fall faelle[] = {
      {"1 1 1 1", {0.1, 2.5, 2.5, 0.1}},
      {"1 1 3 2.5 1", {0.2, 2.5, 2.5}},
      {"1 1 2 1 1", {1.0, 2.5, 1.7}},
      // A joint 3.0 from the left edge.
      {"1 1 4 2.98 2 1", {0.5, 2.5, 2.2}},
      // "ja,ändern": the first arrangement leaves nothing behind.
      {"1 1 1 2 2 2.5 1", {2.5, 2.5, 0.2}},
  };
  for (const auto& f : faelle) {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    rechteck(0, 0, 5.16, 4.0);
    EXPECT_EQ(lauf(46, raum() + f.zeile), 0) << f.zeile;
    EXPECT_EQ(breiten(), f.b) << f.zeile;
  }
}

TEST_F(Aufteilen, OpeningsOutsideOrNearAnEdgeRestartTheInput) {
  rechteck(6, 1, 6.5, 1.5);      // outside the room
  rechteck(1, 0.03, 1.5, 0.5);   // 0.03 from the bottom wall
  rechteck(1, 1, 1.5, 1.5);      // inside the first element
  const std::string aussen = "2 6 1 6.5 1 6.5 1.5 6 1.5 6 1 x ";
  const std::string nah = "2 1 0.03 1.5 0.03 1.5 0.5 1 0.5 1 0.03 1 x ";
  const std::string gut = "2 1 1 1.5 1 1.5 1.5 1 1.5 1 1 1 ";
  ASSERT_EQ(lauf(46, raum() + aussen + raum() + nah + raum() + gut + "1 2 2.5 1"), 0);
  EXPECT_TRUE(gezeigt("Nochmal von vorne starten!"));
  EXPECT_TRUE(gezeigt("Eingabe nochmals von vorne starten!!!"));
  const auto el = elemente();
  ASSERT_EQ(el.size(), 3u);
  EXPECT_EQ(el[0].n_db, 1);
  EXPECT_EQ(el[1].n_db, 0);
}

TEST_F(Aufteilen, SupportLengthsChangedInTurnAndOverhangsByLabel) {
  // The bottom edge to the transverse support 0.02: overhang 0; the top
  // edge to 0.035, its overhang stays. Then a text of another group picked for its overhang:
  // a miss.
  std::int64_t fremd = 0, p = 0, ref = 0;
  double x = 8, y = 8, w = 0;
  std::int64_t g = 77;
  GRPBEG(g);
  TEXTE(fremd, p, x, y, w, ref, "4/12");
  GRPEND();
  // The outline starts at its first corner after the capture's first
  // point: edges right, top, left, bottom.
  ASSERT_EQ(lauf(46, raum() + "1 3 0.02 0.035 0.02 0.02 4 " + std::to_string(fremd) + " 0 8 8 ] 1 2 2.5 1"), 0);
  EXPECT_TRUE(gezeigt("Gesuchter Text nicht getroffen, nochmal picken"));
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "2/0"), 3);
  EXPECT_EQ(std::count(t.begin(), t.end(), "3.5/12"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "4/12"), 0);
  // Bottom edge in to 0.02, top edge to 0.035: the elements are 4.055 long.
  for (const auto& e : elemente()) EXPECT_NEAR(e.laenge, 4.055, 1e-9);
}

TEST_F(Aufteilen, PositionNumbersOfASlabAreaAndOfAllElements) {
  ASSERT_EQ(lauf(46, raum() + "1 1 1 1"), 0);
  const auto o = objekte();
  ASSERT_EQ(o.size(), 4u);
  // Choice, picked element (its rows move with every rewrite), answer.
  struct Fall {
    std::string wahl;
    std::size_t element;
    std::string antwort;
    std::vector<std::int64_t> p;
  };
  const Fall faelle[] = {
      {"2", 2, "7", {7, 8, 9, 10}},
      {"2", 0, "-7", {10, 9, 8, 7}},
      // 0 is asked again; 996 is the highest first number of four.
      {"2", 1, "0 996", {996, 997, 998, 999}},
      {"1", 3, "1000", {996, 997, 998, 1000}},
      {"3", 0, "", {1, 2, 3, 4}},
  };
  for (const auto& f : faelle) {
    const std::string zeile = f.wahl == "3" ? f.wahl : f.wahl + " " + pick(o[f.element]) + f.antwort;
    EXPECT_EQ(lauf(47, zeile), 0) << zeile;
    EXPECT_EQ(positionen(), f.p) << zeile;
    // Numbering keeps every element's object number and list.
    EXPECT_EQ(objekte(), o);
  }
  // 997 lies beyond the limit.
  EXPECT_EQ(lauf(47, "2 " + pick(o[1]) + "997"), 1);
  EXPECT_TRUE(gezeigt("Eingabe"));
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "00"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "4"), 1);
}

TEST_F(Aufteilen, PicksOfLabelsAndOtherGroupsAreRefused) {
  ASSERT_EQ(lauf(46, raum() + "1 1 2 2.5 1"), 0);
  // A support label: group 303 without element data; an edge of group 0.
  std::int64_t label = 0;
  for (auto z : zeilen(kdb::TYP_TEXT))
    if (E_FELD.I(z, 13) == kFiligranGruppe && E_FELD.I(z, 12) == 0) label = z;
  ASSERT_GT(label, 0);
  const std::int64_t wand = zeilen(kdb::TYP_KANTE).front();
  const auto o = objekte();
  EXPECT_EQ(lauf(47, "1 " + std::to_string(label) + " 0 0 0 " + std::to_string(wand) + " 0 0 0 " + pick(o[0]) + "5"),
            0);
  EXPECT_TRUE(gezeigt("Falsches Element"));
  EXPECT_EQ(positionen(), (std::vector<std::int64_t>{5, 0, 0}));
  // Cancelled: status 1.
  EXPECT_EQ(lauf(47, "1 " + pick(o[1]) + "]"), 1);
}

TEST_F(Aufteilen, AllAutomaticOnAPlanWithoutElements) {
  dtest::geschrieben.clear();
  EXPECT_EQ(lauf(47, "3"), 1);
  EXPECT_TRUE(gezeigt("Kein Plattenelement vorhanden"));
}

TEST_F(Aufteilen, DeletingOneOfFourLeavesThreeListingEachOther) {
  ASSERT_EQ(lauf(46, raum() + "1 1 1 1"), 0);
  const auto o = objekte();
  ASSERT_EQ(o.size(), 4u);
  // Not confirmed: nothing changes.
  EXPECT_EQ(lauf(54, pick(o[1]) + "2"), 1);
  EXPECT_EQ(objekte(), o);
  EXPECT_EQ(lauf(54, pick(o[1]) + "1"), 0);
  const std::vector<std::int64_t> rest = {o[0], o[2], o[3]};
  EXPECT_EQ(objekte(), rest);
  for (std::int64_t e : rest) {
    ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(e), 0);
    EXPECT_EQ(FILIGRAN_ELEMENT.n_liste, 3);
    EXPECT_EQ(std::vector<std::int64_t>(FILIGRAN_ELEMENT.liste.begin() + 1, FILIGRAN_ELEMENT.liste.begin() + 4), rest);
  }
  // No row of the deleted element is left.
  std::int64_t z[1] = {0}, n = 1;
  OBJFIND(kFiligranGruppe, o[1], z, n);
  EXPECT_EQ(n, 0);
}

TEST_F(Aufteilen, NewOutlineOpeningsAddedAndRemoved) {
  ASSERT_EQ(lauf(46, raum() + "1 1 2 2.5 1"), 0);
  const auto o = objekte();
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  const double auflager = FILIGRAN_ELEMENT.r(platte_r::AUFLAGER + 1);
  // A new outline caught clockwise: stored counter-clockwise, measured anew.
  kante(0, 0, 0, 3);
  kante(0, 3, 2, 3);
  kante(2, 3, 2, 0);
  ASSERT_EQ(lauf(53, pick(o[0]) + "1 0 0 0 3 2 3 2 0 0 0"), 0);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  auto& E = FILIGRAN_ELEMENT;
  EXPECT_NEAR(E.r(platte_r::FLAECHE), 6.0, 1e-9);
  EXPECT_NEAR(E.r(platte_r::BREITE), 2.0, 1e-9);
  EXPECT_NEAR(E.r(platte_r::LAENGE), 3.0, 1e-9);
  EXPECT_NEAR(E.r(platte_r::GEWICHT), 6.0 * 2.5 * 5 / 100, 1e-9);
  EXPECT_NEAR(E.r(platte_r::X_SCHWERPUNKT), 1.0, 1e-9);
  EXPECT_EQ(E.r(platte_r::AUFLAGER + 1), auflager);
  EXPECT_EQ(objekte(), o);
  // An opening with a point outside: unchanged; any answer to the pause
  // picks again, here cancelled.
  kante(1, 1, 1.5, 1);
  kante(1.5, 1, 1.5, 1.5);
  kante(1.5, 1.5, 1, 1.5);
  kante(1, 1.5, 1, 1);
  kante(1.5, 1, 2.5, 1.5);
  kante(2.5, 1.5, 1.5, 1.5);
  EXPECT_EQ(lauf(53, pick(o[0]) + "2 1.5 1 2.5 1.5 1.5 1.5 1.5 1 x ]"), 1);
  EXPECT_TRUE(gezeigt("Nochmal von vorne starten!"));
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(E.i(platte_i::N_DURCHBRUCH), 0);
  EXPECT_EQ(lauf(53, pick(o[0]) + "2 1 1 1.5 1 1.5 1.5 1 1.5 1 1"), 0);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(E.i(platte_i::N_DURCHBRUCH), 1);
  EXPECT_EQ(E.i(platte_i::N_DB_PUNKTE + 1), 5);
  EXPECT_EQ(lauf(53, pick(o[0]) + "3"), 0);
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o[0]), 0);
  EXPECT_EQ(E.i(platte_i::N_DURCHBRUCH), 0);
  EXPECT_EQ(FILIGRAN_RECHNEN(), 0);
}

TEST_F(Aufteilen, ShortAndSlopingEdgesAndTheirLabels) {
  // A corner cut off at 135 degrees, 0.42 long: no support, no overhang,
  // the label turned to 315 degrees so that it reads upright.
  kante(4, 0, 4, 3.7);
  kante(4, 3.7, 3.7, 4);
  kante(3.7, 4, 0, 4);
  ASSERT_EQ(lauf(46, "0 0 4 0 4 3.7 3.7 4 0 4 0 0 0 0 0 4 1 1 2 2.5 1"), 0);
  const auto t = plantexte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "0/0"), 1);
  bool gedreht = false;
  for (const auto& e : von("TEXT"))
    if (e.text == "0/0") gedreht = std::abs(e.werte[2] - 315) < 1e-6 || std::abs(e.werte[2] + 45) < 1e-6;
  EXPECT_TRUE(gedreht);
  // The cut corner belongs to the second element.
  const auto el = elemente();
  ASSERT_EQ(el.size(), 2u);
  // Moved outline x -0.02..4.02, y -0.04..4.04; the cut edge stays on x + y
  // = 7.7, so the triangle cut off has legs of 0.36.
  EXPECT_NEAR(el[1].flaeche, 1.54 * 4.08 - 0.36 * 0.36 / 2, 1e-9);
}

}  // namespace fertigtest
