// The shared node-load and spring sections: node loads summed per node,
// degree of freedom and load case into the load histories, a single load
// inside an element onto its corners, the spring group, the support codes.
#include "fe/berechnung/knotenlasten.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/units.h"
#include "fe/berechnung/sulm_datei.h"
#include "fe/modell/knoten.h"
#include "tests/fe/berechnung/sulmtest.h"
#include "tests/fe/lagertest.h"

namespace {

namespace fs = std::filesystem;
using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

// Points 11..15 are nodes 1..5.
std::vector<I8> kl_knotennummern() {
  std::vector<I8> t(static_cast<std::size_t>(kfe::kKnotentabelle + 1), 0);
  for (I8 k = 1; k <= 5; ++k) t[static_cast<std::size_t>(10 + k)] = k;
  return t;
}

const std::string kSpalten = " ;   No.  Knoten   Richtung   Lastgeschichte      Last";

struct KnotenlastFall {
  const char* name;
  I8 nlstep;
  std::vector<std::tuple<I8, I8, I8, double>> saetze;  // point, degree of freedom, load case, value
  std::vector<std::string> lastzeilen;                 // the lines after the history blocks
};

class KnotenlastFaelle : public fetest::FeTest, public testing::WithParamInterface<KnotenlastFall> {};

// Counting and writing give the same number; the lines after the blocks are
// the column lines and the summed loads.
TEST_P(KnotenlastFaelle, SummedLoadsPerHistory) {
  const auto& f = GetParam();
  fetest::SulmLauf dat;
  for (const auto& [p, i, u, w] : f.saetze) ASSERT_EQ(kfe::knotenlast_schreiben(A::einheit_lasten, p, i, u, w), 0);
  const auto tabelle = kl_knotennummern();
  I8 gezaehlt = -1, geschrieben = -1;
  ASSERT_EQ(kfe::knotenlasten_abschnitt(f.nlstep, 5, tabelle.data(), true, gezaehlt), 0);
  EXPECT_TRUE(dat.zeilen().empty());
  ASSERT_EQ(kfe::knotenlasten_abschnitt(f.nlstep, 5, tabelle.data(), false, geschrieben), 0);
  EXPECT_EQ(gezaehlt, geschrieben);
  const auto z = dat.zeilen();
  const std::size_t bloecke = static_cast<std::size_t>(4 * f.nlstep + (f.nlstep - 1) / 8 * f.nlstep);
  ASSERT_GE(z.size(), bloecke);
  EXPECT_EQ(std::vector<std::string>(z.begin() + static_cast<long>(bloecke), z.end()), f.lastzeilen);
  I8 lastzeilen = 0;
  for (const auto& s : f.lastzeilen) lastzeilen += s != kSpalten;
  EXPECT_EQ(geschrieben, lastzeilen);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KnotenlastFaelle,
    testing::Values(
        KnotenlastFall{"OhneLasten", 2, {}, {kSpalten, kSpalten}},
        // +5 and -5 cancel; three records on one node give their sum; the
        // running numbers have no gap.
        KnotenlastFall{"Summen",
                       1,
                       {{11, 3, 1, 5.0}, {12, 3, 1, 1.0}, {11, 3, 1, -5.0}, {12, 3, 1, 2.0}, {13, 3, 1, 4.0},
                        {12, 3, 1, 0.5}},
                       {kSpalten, " ;     1:     2          3           1           3.5000000",
                        " ;     2:     3          3           1           4.0000000"}},
        // However small, a load reaches the input as given (a single load
        // of 1e-9 kN, 5e-5 kN beside one of 10 kN); a sum that is only the
        // rounding of loads cancelling each other (0.1 + 0.2 - 0.3) is none.
        KnotenlastFall{"KleineLasten",
                       1,
                       {{11, 3, 1, 2.5e-10}, {12, 3, 1, 10.0}, {13, 3, 1, 5e-5}, {14, 3, 1, 0.1}, {14, 3, 1, 0.2},
                        {14, 3, 1, -0.3}, {15, 3, 1, -1e-9}},
                       {kSpalten, " ;     1:     1          3           1             2.5e-10",
                        " ;     2:     2          3           1          10.0000000",
                        " ;     3:     3          3           1           0.0000500",
                        " ;     4:     5          3           1              -1e-09"}},
        // One line in each history for a node loaded in two load cases;
        // within a history by degree of freedom, then node; load case 3 of
        // two histories and degree of freedom 7 never appear.
        KnotenlastFall{"Geschichten",
                       2,
                       {{13, 4, 2, 1.5}, {11, 3, 2, 2.0}, {11, 3, 1, 1.0}, {12, 3, 3, 9.0}, {12, 7, 1, 9.0}},
                       {kSpalten, " ;     1:     1          3           1           1.0000000", kSpalten,
                        " ;     2:     1          3           2           2.0000000",
                        " ;     3:     3          4           2           1.5000000"}}),
    [](const testing::TestParamInfo<KnotenlastFall>& i) { return std::string(i.param.name); });

class KnotenlastTest : public fetest::FeTest {};

// The blocks: factor 1.00 at the history's own place; nine load cases give
// a line of eight factors and a line of one.
TEST_F(KnotenlastTest, LoadHistoryBlocks) {
  fetest::SulmLauf dat;
  const auto tabelle = kl_knotennummern();
  I8 n = -1;
  ASSERT_EQ(kfe::knotenlasten_abschnitt(9, 5, tabelle.data(), false, n), 0);
  EXPECT_EQ(n, 0);
  const auto z = dat.zeilen();
  ASSERT_EQ(z.size(), 9u * 5 + 9);
  EXPECT_EQ(z[0], " ; Nummer der Lastgeschichte :     1");
  EXPECT_EQ(z[1], " ; Lasttyp, 1 = Kraefte :     1");
  EXPECT_EQ(z[2], " ; ReadFile : 0");
  EXPECT_EQ(z[3], " ; Lastfaktor(en) :       1.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00");
  EXPECT_EQ(z[4], "      0.00");
  EXPECT_EQ(z[5 * 8 + 3], " ; Lastfaktor(en) :       0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00");
  EXPECT_EQ(z[5 * 8 + 4], "      1.00");
}

// A node load on a point without a node, an unreadable record and a record
// that cannot be written all fail.
TEST_F(KnotenlastTest, FailuresAreReported) {
  const auto tabelle = kl_knotennummern();
  I8 n = 0;
  {
    fetest::SulmLauf dat;
    ASSERT_EQ(kfe::knotenlast_schreiben(A::einheit_lasten, 99, 3, 1, 1.0), 0);
    EXPECT_EQ(kfe::knotenlasten_abschnitt(1, 5, tabelle.data(), true, n), 1);
  }
  {
    fetest::SulmLauf dat;
    FE_ARBEITSDATEIEN.knotenlasten = 2;  // more records counted than written
    EXPECT_EQ(kfe::knotenlasten_abschnitt(1, 5, tabelle.data(), true, n), 1);
  }
  {
    fetest::SulmLauf dat;
    kbase::unit_inject_write_fault(0);
    EXPECT_EQ(kfe::knotenlast_schreiben(A::einheit_lasten, 11, 3, 1, 1.0), 1);
    EXPECT_EQ(FE_ARBEITSDATEIEN.knotenlasten, 0);
  }
}

struct VerteilFall {
  const char* name;
  std::vector<std::pair<double, double>> ecken;
  double xp, yp, kraft;
  std::vector<double> anteile;  // empty: degenerate, status 1
};

class FetfllFaelle : public fetest::FeTest, public testing::WithParamInterface<VerteilFall> {};

// The shares of the corners (linear on triangles, bilinear on
// quadrilaterals) as node-load records in corner order.
TEST_P(FetfllFaelle, SharesOfTheCorners) {
  const auto& f = GetParam();
  fetest::SulmLauf dat;
  const I8 ecken = static_cast<I8>(f.ecken.size());
  std::vector<double> px(10), py(10);
  I8 punkte[5] = {0, 0, 0, 0, 0};
  for (I8 k = 1; k <= ecken; ++k) {
    punkte[k] = k + 4;
    px[static_cast<std::size_t>(k + 4)] = f.ecken[static_cast<std::size_t>(k - 1)].first;
    py[static_cast<std::size_t>(k + 4)] = f.ecken[static_cast<std::size_t>(k - 1)].second;
  }
  I8 status = -1;
  FETFLL(ecken, px.data(), py.data(), f.xp, f.yp, punkte, 3, 2, f.kraft, 0, A::einheit_lasten, 0, status);
  if (f.anteile.empty()) {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(FE_ARBEITSDATEIEN.knotenlasten, 0);
    return;
  }
  ASSERT_EQ(status, 0);
  ASSERT_EQ(FE_ARBEITSDATEIEN.knotenlasten, ecken);
  for (I8 k = 1; k <= ecken; ++k) {
    I8 p = 0, i = 0, u = 0;
    double w = 0;
    ASSERT_EQ(kfe::knotenlast_lesen(A::einheit_lasten, k, p, i, u, w), 0);
    EXPECT_EQ(p, k + 4);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(u, 2);
    EXPECT_NEAR(w, f.anteile[static_cast<std::size_t>(k - 1)], 1e-12) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FetfllFaelle,
    testing::Values(VerteilFall{"Dreieck", {{0, 0}, {2, 0}, {0, 2}}, 0.5, 0.5, 8.0, {4.0, 2.0, 2.0}},
                    VerteilFall{"DreieckEcke", {{0, 0}, {2, 0}, {0, 2}}, 2.0, 0.0, 8.0, {0.0, 8.0, 0.0}},
                    // Apex over the middle of the base, the load at a quarter of the height on
                    // the axis: a quarter to the apex, the rest shared equally by the base.
                    VerteilFall{"DreieckSchief", {{0, 0}, {4, 0}, {2, 4}}, 2.0, 1.0, 8.0, {3.0, 3.0, 2.0}},
                    VerteilFall{"DreieckSchiefGedreht", {{2, 4}, {0, 0}, {4, 0}}, 2.0, 1.0, 8.0, {2.0, 3.0, 3.0}},
                    VerteilFall{"Viereck", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.25, 0.25, 16.0, {9.0, 3.0, 1.0, 3.0}},
                    VerteilFall{"ViereckMitte", {{0, 0}, {2, 0}, {3, 2}, {1, 2}}, 1.5, 1.0, 4.0, {1.0, 1.0, 1.0, 1.0}},
                    // At a corner of an element on surveyed coordinates: the
                    // corner takes the whole load, the others none (the shape
                    // functions' rounding gave -1e-7, 8.00000012, -1.8e-8).
                    VerteilFall{"ViereckEckeLandeskoordinaten",
                                {{3269876.03, 5717720.93}, {3269876.24, 5717720.93}, {3269876.24, 5717721.15},
                                 {3269876.03, 5717721.15}},
                                3269876.24, 5717721.15, 8.0, {0.0, 0.0, 8.0, 0.0}},
                    VerteilFall{"DreieckEntartet", {{0, 0}, {1, 1}, {2, 2}}, 1.0, 1.0, 1.0, {}},
                    VerteilFall{"ViereckEntartet", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1.0, 0.0, 1.0, {}}),
    [](const testing::TestParamInfo<VerteilFall>& i) { return std::string(i.param.name); });

class EinzellastTest : public fetest::FeModellTest {
 protected:
  // The point field's coordinates [1..].
  void SetUp() override {
    FeModellTest::SetUp();
    dateien = std::make_unique<fetest::SulmLauf>();
  }
  void TearDown() override {
    dateien.reset();
    FeModellTest::TearDown();
  }
  int last(double x, double y, I8& ausserhalb) {
    std::vector<double> px(static_cast<std::size_t>(P_FELD.anzahl + 1)), py(px.size());
    for (I8 j = 1; j <= P_FELD.anzahl; ++j) px[std::size_t(j)] = P_FELD.X(j), py[std::size_t(j)] = P_FELD.Y(j);
    return EINZELLAST_IN_ELEMENT(px.data(), py.data(), x, y, 0.02, 3, 1, 10.0, A::einheit_lasten, 0, ausserhalb);
  }
  static bool gezeigt(const std::string& t) {
    for (const auto& s : dtest::gezeigt())
      if (s.find(kbase::L1(t)) != std::string::npos) return true;
    return false;
  }
  std::unique_ptr<fetest::SulmLauf> dateien;
};

// A load on the edge shared by the first and third element goes to the
// first (lower row): half to each corner of the edge, in the corners of that
// row.
TEST_F(EinzellastTest, LoadOnASharedEdgeGoesToTheLowerRow) {
  I8 aus = -1;
  ASSERT_EQ(last(1.0, 0.5, aus), 0);
  EXPECT_EQ(aus, 0);
  ASSERT_EQ(FE_ARBEITSDATEIEN.knotenlasten, 4);
  const I8 r = netz[0];
  const double soll[4] = {0.0, 5.0, 5.0, 0.0};
  for (I8 k = 1; k <= 4; ++k) {
    I8 p = 0, i = 0, u = 0;
    double w = 0;
    ASSERT_EQ(kfe::knotenlast_lesen(A::einheit_lasten, k, p, i, u, w), 0);
    EXPECT_EQ(p, E_FELD.I(r, static_cast<int>(6 + k)));
    EXPECT_NEAR(w, soll[k - 1], 1e-12);
  }
}

// Outside every element, or inside one whose corners run clockwise: no
// element takes the load, the message says so, nothing is written.
TEST_F(EinzellastTest, LoadOverNoElement) {
  element({{10, 10}, {10, 11}, {11, 11}, {11, 10}});  // clockwise
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5.0, 5.0}, {10.5, 10.5}}) {
    I8 aus = -1;
    ASSERT_EQ(last(x, y, aus), 0);
    EXPECT_EQ(aus, 1);
  }
  EXPECT_EQ(FE_ARBEITSDATEIEN.knotenlasten, 0);
  EXPECT_TRUE(gezeigt("Einzellast liegt über keinem Element"));
}

// The spring group from the records of "el-fed.da1"; a spring on a point
// without a node fails.
TEST_F(KnotenlastTest, SpringGroupFromTheRecords) {
  const auto tabelle = kl_knotennummern();
  {
    fetest::SulmLauf dat;
    I8 n = 0;
    const double a[3] = {5000.0, 0.0, 0.0}, b[3] = {0.0, 250.0, 0.0};
    ASSERT_EQ(kfe::feder_schreiben(A::einheit_federn, n, 11, a, 0.5, 90.0), 0);
    ASSERT_EQ(kfe::feder_schreiben(A::einheit_federn, n, 14, b, 1.0, 0.0), 0);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(kfe::federn_abschnitt(n, tabelle.data()), 0);
    const auto z = dat.zeilen();
    ASSERT_EQ(z.size(), 19u);
    EXPECT_EQ(z[2], " ; PLFED Feder-Elemente");
    EXPECT_EQ(z[5], " ; PLFED Elemente : 15     ; nume :     2 ; nummat :     2 ; dummy : 0 ; mxnods  : 1");
    EXPECT_EQ(z[11], "");
    EXPECT_EQ(z[12], "         1        5000.0000000           0.0000000           0.0000000");
    EXPECT_EQ(z[13], "         2           0.0000000         250.0000000           0.0000000");
    EXPECT_EQ(z[15], ";  Element  Mtyp    Breite    Winkel    Knoten");
    EXPECT_EQ(z[17], "         1     1     0.500    90.000         1");
    EXPECT_EQ(z[18], "         2     2     1.000     0.000         4");
  }
  {
    fetest::SulmLauf dat;
    I8 n = 0;
    const double a[3] = {1.0, 0.0, 0.0};
    ASSERT_EQ(kfe::feder_schreiben(A::einheit_federn, n, 98, a, 1.0, 0.0), 0);
    EXPECT_EQ(kfe::federn_abschnitt(n, tabelle.data()), 1);
  }
}

TEST_F(KnotenlastTest, SupportCodesOfANode) {
  std::vector<I8> t(16);
  for (I8 k = 1; k <= 15; ++k) t[static_cast<std::size_t>(k)] = k;
  I8 aus[4] = {0, 0, 0, 0};
  IDLAGER(t.data(), aus, 5, 2);
  EXPECT_EQ(aus[1], 2);
  EXPECT_EQ(aus[2], 7);
  EXPECT_EQ(aus[3], 12);
}

}  // namespace
