// Conversion of plans written by older data versions: every row step just
// below its version (converted) and at it (left alone), the plan-wide steps,
// the calls into the element classes' table, and reading a converted plan
// back from the project file.
#include <bit>
#include <cmath>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "core/drawdb/feldpruefung.h"
#include "plans/altdaten.h"
#include "plans_support.h"

namespace {

using plantest::PlanFileTest;

// Builds rows as older versions left them directly in the global fields, stamps the plan header
// with a version, runs PLAN_ALTDATEN_ANPASSEN and compares the rows afterwards. Columns are
// integers, so a real kept in one travels as its bit pattern. The conversion calls out through the
// global table kplan::ALTDATEN; the hooks set here capture nothing and report through static or
// global pointers, which is why the table has to be emptied again before their targets go. The
// later plan tests take the same path through the project file, by saving a plan, changing its
// stored version and reading it back.
std::int64_t bits(double v) { return std::bit_cast<std::int64_t>(v); }
// Undoes bits by reading the pattern of an integer as a double. No value is converted: real(16) is
// a tiny number and not 16.0, which is how the header test recognises a word that was left as an
// integer.
double real(std::int64_t v) { return std::bit_cast<double>(v); }

// Continuation rows of head row n in chain order.
std::vector<std::int64_t> folgen(std::int64_t n) {
  std::vector<std::int64_t> k;
  // A link of 0 or less ends the chain. The limit of 20 rows ends the walk when a link leads back
  // into the chain, so the caller gets a wrong length to compare and not an endless loop.
  for (std::int64_t c = E_FELD.I(n, 4); c > 0 && k.size() < 20; c = E_FELD.I(c, 4)) k.push_back(c);
  return k;
}

// Reads an integer data element back as a flat list of m * n values. The buffer has to hold the
// largest element met here; a converted hatch declares a leading dimension of 3999. A failed read
// is recorded and the test goes on.
std::vector<std::int64_t> ipunkte(std::int64_t row) {
  std::vector<std::int64_t> a(4000, 0);
  std::int64_t i1, i2, m = 0, n = 0;
  EXPECT_EQ(IDATLES(row, i1, i2, 4000, m, n, a.data()), 0);
  a.resize(static_cast<std::size_t>(m * n));
  return a;
}

// Values that are integers inside a real record come back as doubles with that bit pattern, so the
// tests compare them through bits and the true reals directly.
std::vector<double> rwerte(std::int64_t row) {
  std::vector<double> a(100, 0.0);
  std::int64_t i1, i2, m = 0, n = 0;
  EXPECT_EQ(RDATLES(row, i1, i2, 100, m, n, a.data()), 0);
  a.resize(static_cast<std::size_t>(m * n));
  return a;
}

// Stores the values as one column of reals and returns the row of the data element, the number an
// FE beam keeps in its column 10.
std::int64_t rdaten(std::vector<double> w) {
  std::int64_t row = 0;
  const std::int64_t m = static_cast<std::int64_t>(w.size()), eins = 1, null = 0;
  COBJECT.kennung = 99;
  EXPECT_EQ(RDATEIN(row, null, null, m, m, eins, w.data()), 0);
  return row;
}

// Where the info_box hook puts its texts. It points to the list of the running fixture and is null
// between tests.
std::vector<std::string>* g_boxen = nullptr;

class Altdaten : public PlanFileTest {
 protected:
  void SetUp() override {
    PlanFileTest::SetUp();
    // With an empty table the conversion has to manage without the class routines. A test that
    // wants one sets it after this point.
    kplan::ALTDATEN = {};
    g_boxen = &boxen;
    kplan::ALTDATEN.info_box = [](std::string_view t) { g_boxen->emplace_back(t); };
  }
  void TearDown() override {
    // The hook writes through g_boxen into a member of this fixture, so the table is emptied
    // before the pointer is cleared and the fixture ends.
    kplan::ALTDATEN = {};
    g_boxen = nullptr;
    PlanFileTest::TearDown();
  }
  void umwandeln(std::int64_t version) {
    PLANKOPF.datenversion = version;
    PLAN_ALTDATEN_ANPASSEN();
  }
  std::vector<std::string> boxen;
};

// One row step: the plan built fresh, converted with the version just below
// the step's limit (the step runs) and at the limit (it does not).
struct Schritt {
  const char* was;
  // The first version that the step leaves alone: a plan of grenze - 1 is converted, one of grenze
  // is not.
  std::int64_t grenze;
  std::function<std::int64_t()> bauen;                       // returns the row to check
  std::function<void(std::int64_t, bool)> pruefen;           // row, converted
};

TEST_F(Altdaten, EachRowStepRunsBelowItsVersionOnly) {
  const Schritt schritte[] = {
      {"hatch: point list into a data element", 600,
       [] {
         // Twelve points fill columns 7 to 11 of the head row (1 to 5) and columns 5 to 11 of the
         // continuation row (6 to 12). The 0 in column 12 ends the list, so the 77 behind it must
         // not turn up among the points.
         std::vector<std::int64_t> p;
         for (int i = 1; i <= 12; ++i) p.push_back(dbtest::point(i, 2 * i));
         const std::int64_t n = dbtest::element(60, {{7, p[0]}, {8, p[1]}, {9, p[2]}, {10, p[3]}, {11, p[4]}});
         dbtest::continuation(n, 60, {{5, p[5]}, {6, p[6]}, {7, p[7]}, {8, p[8]}, {9, p[9]}, {10, p[10]},
                                      {11, p[11]}, {12, 0}, {13, 77}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         if (!neu) {
           EXPECT_EQ(E_FELD.I(n, 7), 1);
           EXPECT_EQ(E_FELD.I(E_FELD.I(n, 4), 1), -60);
           return;
         }
         // Column 7 changes its meaning: it held the first point's number and now names the row of
         // a data element with all points, their count standing in column 8.
         const std::int64_t d = E_FELD.I(n, 7);
         ASSERT_EQ(E_FELD.I(d, 1), 999);
         EXPECT_EQ(E_FELD.I(d, 9), 3999);  // declared leading dimension
         EXPECT_EQ(E_FELD.I(d, 12), 0);  // no object or group
         std::vector<std::int64_t> soll;
         for (int i = 1; i <= 12; ++i) soll.push_back(i);
         EXPECT_EQ(ipunkte(d), soll);
         EXPECT_EQ(E_FELD.I(n, 8), 12);
         for (int c : {4, 9, 10, 11}) EXPECT_EQ(E_FELD.I(n, c), 0) << c;
         // The old continuation row is free again (or now holds data rows).
         for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) EXPECT_NE(E_FELD.I(r, 1), -60) << r;
       }},
      {"FE load of the old layout, without the class routines", 600,
       [] {
         // The table is empty here, so the conversion rebuilds the load itself. The two points
         // move into a data element, and the 3.5 kept as a bit pattern in column 10 replaces the
         // 3.0 in the second real. Layer and object stay.
         const std::int64_t p1 = dbtest::point(0, 0), p2 = dbtest::point(4, 0);
         const std::int64_t n = dbtest::element(330, {{2, 1000000L * 2 + 100000}, {6, 1003}, {7, p1}, {8, p2},
                                                      {10, bits(3.5)}, {11, 5}, {12, 4}, {13, 9}});
         E_FELD.R(n, 1) = 2.0;
         E_FELD.R(n, 2) = 3.0;
         return n;
       },
       [](std::int64_t n, bool neu) {
         if (!neu) {
           EXPECT_EQ(E_FELD.I(n, 7), 1);
           EXPECT_EQ(E_FELD.I(n, 4), 0);
           return;
         }
         EXPECT_EQ(ipunkte(E_FELD.I(n, 7)), (std::vector<std::int64_t>{1, 2}));
         EXPECT_EQ(E_FELD.I(E_FELD.I(n, 7), 9), 101);  // declared leading dimension
         EXPECT_EQ(E_FELD.I(n, 8), 2);
         EXPECT_EQ(E_FELD.I(n, 9), 1);
         EXPECT_EQ(E_FELD.I(n, 10), 3);
         EXPECT_EQ(E_FELD.I(n, 11), 5);
         EXPECT_EQ(E_FELD.R(n, 1), 2.0);
         EXPECT_EQ(E_FELD.R(n, 2), 3.5);
         EXPECT_EQ(E_FELD.I(n, 6), 1003);
         EXPECT_EQ(E_FELD.I(n, 12), 4);
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), 1u);
         EXPECT_EQ(E_FELD.I(k[0], 1), -330);
       }},
      {"FE beam: section data element from its rows", 1103,
       [] {
         const std::int64_t n = dbtest::element(340, {{7, dbtest::point(0, 0)}, {8, dbtest::point(5, 0)}});
         E_FELD.R(n, 1) = 0.0;  // web width missing
         E_FELD.R(n, 2) = 0.6;
         dbtest::continuation(n, 340, {{5, bits(0.8)}, {6, 0}, {7, bits(0.2)}, {8, bits(0.15)},
                                       {9, bits(3e7)}, {10, bits(1.2e7)}, {11, bits(25.0)}, {12, 0}, {13, bits(0.04)}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         if (!neu) {
           // A plan of 1103 still goes through the step below 1200. That step finds no record in
           // column 10 and has to leave the beam as it is.
           EXPECT_EQ(E_FELD.I(n, 10), 0);
           EXPECT_EQ(E_FELD.I(E_FELD.I(n, 4), 1), -340);
           return;
         }
         EXPECT_EQ(E_FELD.I(n, 4), 0);
         const auto w = rwerte(E_FELD.I(n, 10));
         ASSERT_EQ(w.size(), 22u);  // extended by the step below 1200 as well
         // The missing web width becomes 0.3. The row's second real, 0.6, lands as value 4; column
         // 5 of the continuation row becomes value 2 and columns 7 to 11 become values 5 to 9. The
         // last of the added values is half of value 4, 0.6 / 2 = 0.3.
         const double soll[19] = {0.3, 0.8, 0.5, 0.6, 0.2, 0.15, 3e7, 1.2e7, 25.0, 0, 1.0, 0, 0, 0, 0, 0, 0.03, 0.04, 0};
         for (int i = 0; i < 19; ++i) EXPECT_EQ(w[i], soll[i]) << "value " << i + 1;
         EXPECT_EQ(bits(w[19]), 2);
         EXPECT_EQ(bits(w[20]), 1);
         EXPECT_EQ(w[21], 0.3);
         for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) EXPECT_NE(E_FELD.I(r, 1), -340) << r;
       }},
      {"FE beam: record of 22 values", 1200,
       [] {
         std::vector<double> w(19, 0.0);
         // The added value 22 is derived from this one, 0.7 / 2 = 0.35, while the existing 19
         // values are to be carried over.
         w[3] = 0.7;
         w[0] = 0.25;
         const std::int64_t d = rdaten(w);
         return dbtest::element(340, {{7, dbtest::point(0, 0)}, {8, dbtest::point(5, 0)}, {10, d}});
       },
       [](std::int64_t n, bool neu) {
         const auto w = rwerte(E_FELD.I(n, 10));
         ASSERT_EQ(w.size(), neu ? 22u : 19u);
         EXPECT_EQ(w[0], 0.25);
         if (!neu) return;
         EXPECT_EQ(bits(w[19]), 2);
         EXPECT_EQ(bits(w[20]), 1);
         EXPECT_EQ(w[21], 0.35);
         EXPECT_EQ(E_FELD.I(E_FELD.I(n, 10), 1), 999);
       }},
      {"FE mesh element: data record from its continuation row", 1200,
       [] {
         const std::int64_t n = dbtest::element(310, {{7, dbtest::point(0, 0)}, {8, dbtest::point(1, 0)},
                                                      {9, dbtest::point(1, 1)}});
         E_FELD.R(n, 1) = 1.0;
         // Columns 5 to 12 become the first eight values of the record in the same order. The 5 in
         // column 13 has no place in it, and the row itself is given up: the head's link is 0
         // afterwards.
         dbtest::continuation(n, 310, {{5, bits(0.2)}, {6, bits(0.25)}, {7, bits(3e7)}, {8, bits(25.0)},
                                       {9, bits(1e4)}, {10, bits(0.2)}, {11, bits(0.0)}, {12, bits(90.0)}, {13, 5}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         if (!neu) {
           EXPECT_EQ(E_FELD.I(n, 11), 0);
           EXPECT_EQ(E_FELD.I(E_FELD.I(n, 4), 1), -310);
           return;
         }
         EXPECT_EQ(E_FELD.I(n, 4), 0);
         const auto w = rwerte(E_FELD.I(n, 11));
         ASSERT_EQ(w.size(), 21u);
         const double soll[12] = {0.2, 0.25, 3e7, 25.0, 1e4, 0.2, 0.0, 90.0, 0.035, 0.035, 0.035, 0.035};
         for (int i = 0; i < 12; ++i) EXPECT_EQ(w[i], soll[i]) << "value " << i + 1;
         EXPECT_EQ(bits(w[12]), 1);
         EXPECT_EQ(bits(w[13]), 2);
         for (int i = 14; i < 21; ++i) EXPECT_EQ(w[i], 0.0);
       }},
      {"bending shape: data reference must name a data element", 1201,
       [] {
         const std::int64_t linie = dbtest::element(30, {{7, dbtest::point(0, 0)}});
         // Column 9 names row 1, which is a line and not a data element of type 999. The step
         // therefore clears the reference; at its limit the 1 stays.
         const std::int64_t n = dbtest::element(110, {{7, 3}, {9, linie}});
         dbtest::continuation(n, 110, {});
         dbtest::continuation(E_FELD.I(n, 4), 110, {});
         return n;
       },
       [](std::int64_t n, bool neu) { EXPECT_EQ(E_FELD.I(n, 9), neu ? 0 : 1); }},
      {"text: continuation row with the style of its height", 1216,
       [] {
         const std::int64_t n = dbtest::element(70, {{2, 300000}, {8, dbtest::text_line("Decke")}, {9, dbtest::point(1, 1)}});
         // The old form packs style and height into one real: 202.5 is 2 * 100 + 2.5. After the
         // step the height stands alone as 2.5, and the new continuation row takes up the rest.
         E_FELD.R(n, 2) = 202.5;  // italic, 2.5 high
         return n;
       },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         if (!neu) {
           EXPECT_TRUE(k.empty());
           EXPECT_EQ(E_FELD.R(n, 2), 202.5);
           return;
         }
         ASSERT_EQ(k.size(), 1u);
         const std::int64_t c = k[0];
         EXPECT_EQ(E_FELD.I(c, 1), -70);
         const std::int64_t soll[13] = {-70, 0, 0, 0, 0, 0, 1, 0, 1, 3, 0, 0, 0};
         for (int s = 1; s <= 13; ++s) EXPECT_EQ(E_FELD.I(c, s), soll[s - 1]) << "column " << s;
         EXPECT_EQ(E_FELD.R(n, 2), 2.5);
       }},
      {"area: continuation row with the display options", 1222,
       [] {
         const std::int64_t pl = dbtest::point_list({dbtest::point(0, 0), dbtest::point(1, 0), dbtest::point(1, 1)});
         // The old entries 44 and 55 in columns 8 and 11 have no meaning in the new form and are
         // expected to be 0 after the step.
         return dbtest::element(80, {{2, 110000 + 1}, {7, pl}, {8, 44}, {11, 55}});
       },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         if (!neu) {
           EXPECT_TRUE(k.empty());
           EXPECT_EQ(E_FELD.I(n, 11), 55);
           return;
         }
         ASSERT_EQ(k.size(), 1u);
         const std::int64_t soll[6] = {1, 1, 2, 1, 1, 1};  // text flag 1: description not shown
         for (int s = 0; s < 6; ++s) EXPECT_EQ(E_FELD.I(k[0], 5 + s), soll[s]) << "column " << 5 + s;
         EXPECT_EQ(E_FELD.I(k[0], 1), -80);
         EXPECT_EQ(E_FELD.R(k[0], 1), 1.0);
         EXPECT_EQ(E_FELD.I(n, 8), 0);
         EXPECT_EQ(E_FELD.I(n, 11), 0);
       }},
      {"bar extract: two continuation rows", 1510,
       [] { return dbtest::element(120, {{11, 0}}); },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 2u : 0u);
         for (std::int64_t c : k) EXPECT_EQ(E_FELD.I(c, 1), -120);
       }},
      {"positioning mark: continuation row with zero offsets", 1511,
       [] { return dbtest::element(150, {{7, 1}}); },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 1u : 0u);
         if (neu) {
           EXPECT_EQ(E_FELD.I(k[0], 1), -150);
         }
       }},
      {"single mesh: row 3 with the mesh-list presets", 1512,
       [] {
         const std::int64_t n = dbtest::element(170, {{7, 4}, {8, 3}});
         // The existing continuation row has to stay first in the chain with its own entry; the
         // new row is hung behind it. Its 25, 5, 2 and 0.75 come from the header words that the
         // loop at the end of this test sets.
         dbtest::continuation(n, 170, {{5, 1}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 2u : 1u);
         if (!neu) return;
         EXPECT_EQ(E_FELD.I(k[1], 1), -170);
         EXPECT_EQ(E_FELD.I(k[1], 7), 25);
         EXPECT_EQ(E_FELD.I(k[1], 8), 5);
         EXPECT_EQ(E_FELD.I(k[1], 9), 2);
         EXPECT_EQ(E_FELD.R(k[1], 1), 0.75);
         EXPECT_EQ(E_FELD.I(k[0], 5), 1);
       }},
      {"mesh area: row 3 with the mesh-list presets", 1512,
       [] {
         const std::int64_t n = dbtest::element(180, {{7, 4}, {8, 3}});
         dbtest::continuation(n, 180, {{7, 1}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 2u : 1u);
         if (neu) {
           EXPECT_EQ(E_FELD.I(k[1], 1), -180);
           EXPECT_EQ(E_FELD.I(k[1], 7), 25);
         }
       }},
      {"text: expansion squared", 1604,
       [] {
         const std::int64_t n = dbtest::element(70, {{10, bits(0.9)}});
         dbtest::continuation(n, 70, {{7, 1}});
         return n;
       },
       [](std::int64_t n, bool neu) { EXPECT_DOUBLE_EQ(real(E_FELD.I(n, 10)), neu ? 0.81 : 0.9); }},
      {"TrueType text: expansion 1.0", 1613,
       [] {
         const std::int64_t n = dbtest::element(70, {{10, bits(0.9)}});
         // The 1001 in column 7 marks the TrueType text. The step before this one has 1 in the
         // same column, and its text keeps a squared expansion of 0.81, although the plan of 1603
         // passes this step as well.
         dbtest::continuation(n, 70, {{7, 1001}});
         return n;
       },
       [](std::int64_t n, bool neu) { EXPECT_EQ(real(E_FELD.I(n, 10)), neu ? 1.0 : 0.9); }},
      {"counts become reals", 1707,
       [] {
         // The count 12 keeps its value and only changes its form, from the integer to the bit
         // pattern of 12.0. The mesh area is the exception: its 600 becomes 10.0.
         for (std::int64_t t : {110, 115, 140, 160, 170}) dbtest::element(t, {{8, 12}});
         return dbtest::element(180, {{8, 600}});
       },
       [](std::int64_t n, bool neu) {
         for (std::int64_t r = 1; r < n; ++r) EXPECT_EQ(E_FELD.I(r, 8), neu ? bits(12.0) : 12) << r;
         EXPECT_EQ(E_FELD.I(n, 8), neu ? bits(10.0) : 600);
       }},
      {"laying area: third row", 2104,
       [] {
         const std::int64_t n = dbtest::element(160, {{8, bits(10.0)}});
         dbtest::continuation(n, 160, {{2, 1}});
         return n;
       },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 2u : 1u);
         EXPECT_EQ(E_FELD.I(k.back(), 1), -160);
         EXPECT_EQ(E_FELD.I(k[0], 2), 1);
       }},
      {"position mark: continuation row", 2105, [] { return dbtest::element(130, {{11, 0}}); },
       [](std::int64_t n, bool neu) {
         const auto k = folgen(n);
         ASSERT_EQ(k.size(), neu ? 1u : 0u);
         if (neu) {
           EXPECT_EQ(E_FELD.I(k[0], 1), -130);
         }
       }},
      // Every save writes this program's version: what its check asks of a
      // mark's and a circle's columns 10 and 11 holds from the conversion on;
      // their points, kind and real stay.
      {"mark and circle: columns 10 and 11 in this program's form", kdb::kProgrammVersion,
       [] {
         const std::int64_t p = dbtest::point(1, 2), q = dbtest::point(3, 2);
         dbtest::element(10, {{7, p}, {8, 5}, {10, 1}, {11, 2}});
         const std::int64_t k = dbtest::element(50, {{7, p}, {8, q}, {10, 7}, {11, 4}});
         E_FELD.R(k, 1) = 1.5;
         // Columns 10 and 11 of other types keep their values.
         dbtest::element(20, {{7, p}, {8, q}, {9, 9}, {10, 3}, {11, 4}});
         return k;
       },
       [](std::int64_t k, bool neu) {
         // Rows are handed out in building order from an empty field, so the mark lies just before
         // the circle and the edge just behind it.
         const std::int64_t m = k - 1, kante = k + 1;
         EXPECT_GT(E_FELD.I(m, 7), 0);
         EXPECT_EQ(E_FELD.I(m, 8), 5);
         EXPECT_EQ(E_FELD.I(m, 10), neu ? 0 : 1);
         EXPECT_EQ(E_FELD.I(m, 11), neu ? 0 : 2);
         EXPECT_EQ(E_FELD.I(k, 7), E_FELD.I(m, 7));
         EXPECT_EQ(E_FELD.I(kante, 8), E_FELD.I(k, 8));
         EXPECT_EQ(E_FELD.I(k, 10), neu ? 0 : 7);
         EXPECT_EQ(E_FELD.I(k, 11), 4);
         EXPECT_EQ(E_FELD.R(k, 1), 1.5);
         for (int c : {9, 10, 11}) EXPECT_EQ(E_FELD.I(kante, c), c == 9 ? 9 : c - 7);
         // Saved, the plan is of this version: the check finds the
         // converted rows clean, the unconverted ones not.
         PLANKOPF.datenversion = kdb::kProgrammVersion;
         // Stamping the current version makes the check apply this program's rules to rows that
         // were left unconverted. It then has to name the mark and the circle, in row order, but
         // not the edge with its filled columns 10 and 11.
         const std::vector<std::int64_t> soll = neu ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{m, k};
         EXPECT_EQ(kdb::beschaedigte_elemente(), soll);
       }},
  };
  for (const auto& s : schritte) {
    for (const bool neu : {true, false}) {
      SCOPED_TRACE(std::string(s.was) + (neu ? " below " : " at ") + std::to_string(s.grenze));
      // Emptying the fields lets row and point numbers start at 1 again in each run, and
      // expectations such as a reference to row 1 rest on that. The header words set next are the
      // presets for the mesh steps.
      kdb::felder_leeren();
      kdb::kopf_setzen_i8(360, 25);
      kdb::kopf_setzen_i8(361, 5);
      kdb::kopf_setzen_i8(362, 2);
      kdb::kopf_setzen_r8(363, 0.75);
      const std::int64_t n = s.bauen();
      umwandeln(s.grenze - (neu ? 1 : 0));
      s.pruefen(n, neu);
    }
  }
}

TEST_F(Altdaten, HeaderPresetsAndDesignCodeOfOlderPlans) {
  struct Fall {
    std::int64_t version;
    bool presets_real;  // words of 1020..1510
    bool norm;          // design code from group 501 below 1610
  };
  // The versions sit on both sides of each border: header words change from 1020 to 1510
  // inclusive, and the design code is taken over up to 1609.
  const Fall faelle[] = {{1019, false, true}, {1020, true, true}, {1510, true, true},
                         {1511, false, true}, {1609, false, true}, {1610, false, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.version);
    kdb::felder_leeren();
    // The 16 is written as an integer. In the converted range it has to read as the real 16.0,
    // while words 198 and 199 are replaced by 1.0 and 2.0; outside the range the bits stay.
    kdb::kopf_setzen_i8(138, 16);
    kdb::kopf_setzen_r8(198, 7.0);
    kdb::kopf_setzen_r8(199, 7.0);
    kdb::kopf_setzen_i8(394, 3);
    // A marked line elsewhere in the plan keeps its mark and survives.
    const std::int64_t linie = dbtest::element(30, {{7, dbtest::point(0, 0)}, {8, dbtest::point(1, 0)}});
    kdb::markieren(linie);
    std::int64_t row = 0, code[1] = {2};
    const std::int64_t eins = 1, null = 0;
    COBJECT.objekt = 1;
    // The data element takes its group from COBJECT, and the conversion finds the old design code
    // by group 501. COBJECT is reset afterwards so that this group doesn't pass on to later
    // elements.
    COBJECT.gruppe = 501;
    ASSERT_EQ(IDATEIN(row, null, null, eins, eins, eins, code), 0);
    COBJECT = {};
    umwandeln(f.version);
    EXPECT_EQ(kdb::kopf_wert_r8(138), f.presets_real ? 16.0 : real(16));
    EXPECT_EQ(kdb::kopf_wert_r8(198), f.presets_real ? 1.0 : 7.0);
    EXPECT_EQ(kdb::kopf_wert_r8(199), f.presets_real ? 2.0 : 7.0);
    EXPECT_EQ(kdb::kopf_wert_i8(394), f.norm ? 2 : 3);
    // Once its 2 has gone into header word 394, the data element is freed: type 0 instead of 999.
    // From 1610 on it stays, and so does the 3 in the header.
    EXPECT_EQ(E_FELD.I(row, 1), f.norm ? 0 : 999);
    EXPECT_EQ(E_FELD.I(linie, 1), 30);
    // The mark is gone after converting 1019 and 1020 and kept for 1510 and later; the line itself
    // stays in each case.
    EXPECT_EQ(kdb::markiert(linie), f.version >= 1211);
  }
}

TEST_F(Altdaten, OldFeElementsShowTheirBoxesAndConvertTheFeData) {
  static int fe_daten = 0;
  fe_daten = 0;
  kplan::ALTDATEN.updatefekleinerv12 = [] { ++fe_daten; };
  struct Fall {
    std::int64_t typ, version;
    std::vector<std::string> boxen;
  };
  const std::string pe = kbase::L1(
      "Alte PE-Elemente im Plan vor einer Neuberechnung unbedingt kontrollieren hinsichtl. :\n"
      " Stahlschwerpunktlage + Betongüte");
  const std::string pb = kbase::L1(
      "Alte PB-Elemente im Plan vor einer Neuberechnung unbedingt neu belegen,\n"
      " da erweiterte Eingaben erforderlich sind.");
  // Type 0 builds both element types. Each then shows its own box, the one for 310 first, but the
  // FE data are converted once for the whole plan and not once per box.
  const Fall faelle[] = {{310, 1199, {pe}}, {340, 1199, {pb}}, {0, 1199, {pe, pb}}, {310, 1200, {}}, {340, 1200, {}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.typ) + " " + std::to_string(f.version));
    kdb::felder_leeren();
    boxen.clear();
    fe_daten = 0;
    for (std::int64_t t : {310, 340})
      if (f.typ == 0 || f.typ == t) dbtest::element(t, {{7, dbtest::point(0, 0)}, {8, dbtest::point(1, 0)}});
    umwandeln(f.version);
    EXPECT_EQ(boxen, f.boxen);
    EXPECT_EQ(fe_daten, f.boxen.empty() ? 0 : 1);
  }
}

// The hooks record what they were called with.
struct Aufrufe {
  // Each list keeps the rows or positions in the order of the calls, so a doubled, missing or
  // misplaced call shows when the list is compared; the counters serve the hooks that get no row.
  std::vector<std::int64_t> schlesalt, feplesalt, feploealt, biegeform, verlegelinie, sl_pos;
  int fepein = 0, sl_alle = 0, stoss = 0;
  std::int64_t neue_last = 0;
};
Aufrufe* g_auf = nullptr;

TEST_F(Altdaten, ElementClassRoutinesAreCalledWithTheirRows) {
  Aufrufe auf;
  g_auf = &auf;
  auto& h = kplan::ALTDATEN;
  // The routine hands its points over in the global CSCHI4, and the conversion is expected to
  // build the hatch's data element from there.
  h.schlesalt = [](std::int64_t n) {
    g_auf->schlesalt.push_back(n);
    CSCHI4.anzahl = 3;
    CSCHI4.P(1) = 7;
    CSCHI4.P(2) = 8;
    CSCHI4.P(3) = 9;
    return 0;
  };
  h.feplesalt = [](std::int64_t n) {
    g_auf->feplesalt.push_back(n);
    return 0;
  };
  // The old load is freed here before fepein stores the new one. The conversion thus has to keep
  // attribute word, layer, object and group from before this call.
  h.feploealt = [](std::int64_t n) {
    g_auf->feploealt.push_back(n);
    ELEMFREI(n);
    return 0;
  };
  h.fepein = [](std::int64_t& n) {
    ++g_auf->fepein;
    n = 300;  // far behind the old rows: it must not be converted again
    E_FELD.I(n, 1) = 330;
    // Attribute word and layer differ from the old load's on purpose, so the later checks see
    // whether the conversion wrote the kept values over them. The old layer -1002 has to come back
    // as 1002.
    E_FELD.I(n, 2) = 1;
    E_FELD.I(n, 6) = 1001;
    E_FELD.anzahl = std::max<std::int64_t>(E_FELD.anzahl, n);
    g_auf->neue_last = n;
    return 0;
  };
  h.biegeform = [](std::int64_t n, std::int64_t& art, double& s1, double& x1, double& y1, double& x2, double& y2) {
    g_auf->biegeform.push_back(n);
    art = E_FELD.I(n, 10);  // the test keeps the start-leg kind there
    s1 = real(E_FELD.I(n, 11));
    // The two points differ by 0.5 and 2.0, the shift a bar extract gets: 0.25 + 0.5 = 0.75 and
    // -0.5 + 2.0 = 1.5.
    x1 = 1.0, y1 = 1.0, x2 = 1.5, y2 = 3.0;
    return 0;
  };
  h.verlegelinie = [](std::int64_t n, double& f) {
    g_auf->verlegelinie.push_back(n);
    f = 8.0;
    return 0;
  };
  h.sl_pos_anzahl = [](std::int64_t pos, std::int64_t& a) {
    g_auf->sl_pos.push_back(pos);
    a = pos == 5 ? 3 : 0;
    return 0;
  };
  h.sl_anzahlen_aktualisieren = [] { ++g_auf->sl_alle; };
  h.matte_stoss = [] { ++g_auf->stoss; };

  const std::int64_t schraffur = dbtest::element(60, {{7, 7}, {8, 8}, {9, 9}});
  const std::int64_t last = dbtest::element(330, {{2, 1000200001}, {6, -1002}, {12, 6}, {13, 8}});
  // Bar extracts on bending shapes with start-leg kind 3, kind 1 with a long
  // and a short first leg.
  struct Auszug {
    std::int64_t art;
    double schenkel;
    bool verschoben;
  };
  // Kind 3 shifts the extract even with a first leg of 0, kind 1 only with a leg that isn't
  // negligible (0.2 but not 0.0005), and kind 0 not at all, however long the leg.
  const Auszug auszuege[] = {{3, 0.0, true}, {1, 0.2, true}, {1, 0.0005, false}, {0, 1.0, false}};
  std::vector<std::int64_t> bf_zeilen, az_zeilen;
  for (const auto& a : auszuege) {
    const std::int64_t bf = dbtest::element(110, {{7, 5}, {10, a.art}, {11, bits(a.schenkel)}});
    dbtest::continuation(bf, 110, {});
    dbtest::continuation(E_FELD.I(bf, 4), 110, {});
    bf_zeilen.push_back(bf);
    az_zeilen.push_back(dbtest::element(120, {{9, bits(0.25)}, {10, bits(-0.5)}, {11, bf}}));
  }
  const std::int64_t bf_ohne = dbtest::element(110, {{7, 6}, {11, 123}});
  dbtest::continuation(bf_ohne, 110, {});
  dbtest::continuation(E_FELD.I(bf_ohne, 4), 110, {});
  // Positioning marks: old parameter along the line -> side and distance.
  const std::int64_t vl = dbtest::element(140, {{7, 5}});
  struct Marke {
    double t;
    std::int64_t seite;
    double abstand;
  };
  // The line is 8.0 long. On the line the distance is t * 8, so 0.25 gives 2.0 with side -1. Off
  // the line the side is 1 and the distance counts from the nearer end: -0.5 gives -4.0 and 1.5
  // gives (1.5 - 1) * 8 = 4.0.
  const Marke marken[] = {{0.25, -1, 2.0}, {0.0, -1, 0.0}, {1.0, -1, 8.0}, {-0.5, 1, -4.0}, {1.5, 1, 4.0}};
  std::vector<std::int64_t> vp_zeilen;
  for (const auto& m : marken) {
    const std::int64_t vp = dbtest::element(150, {{11, vl}});
    E_FELD.R(vp, 2) = m.t;
    vp_zeilen.push_back(vp);
  }

  // 599 lies below every limit tested above, so all steps run over these rows in one pass and each
  // hook gets its turn.
  umwandeln(599);

  EXPECT_EQ(auf.schlesalt, (std::vector<std::int64_t>{schraffur}));
  EXPECT_EQ(ipunkte(E_FELD.I(schraffur, 7)), (std::vector<std::int64_t>{7, 8, 9}));
  EXPECT_EQ(auf.feplesalt, (std::vector<std::int64_t>{last}));
  EXPECT_EQ(auf.feploealt, (std::vector<std::int64_t>{last}));
  EXPECT_EQ(auf.fepein, 1);
  // The load stored anew keeps attribute word, layer (made visible), object and group.
  const std::int64_t nl = auf.neue_last;
  EXPECT_EQ(E_FELD.I(nl, 2), 1000200001);
  EXPECT_EQ(E_FELD.I(nl, 6), 1002);
  EXPECT_EQ(E_FELD.I(nl, 12), 6);
  EXPECT_EQ(E_FELD.I(nl, 13), 8);
  EXPECT_EQ(auf.biegeform, bf_zeilen);
  for (std::size_t i = 0; i < az_zeilen.size(); ++i) {
    const bool v = auszuege[i].verschoben;
    EXPECT_EQ(real(E_FELD.I(az_zeilen[i], 9)), v ? 0.75 : 0.25) << i;
    EXPECT_EQ(real(E_FELD.I(az_zeilen[i], 10)), v ? 1.5 : -0.5) << i;
  }
  EXPECT_EQ(auf.verlegelinie, std::vector<std::int64_t>(vp_zeilen.size(), vl));
  for (std::size_t i = 0; i < vp_zeilen.size(); ++i) {
    EXPECT_EQ(E_FELD.I(vp_zeilen[i], 10), marken[i].seite) << marken[i].t;
    EXPECT_EQ(E_FELD.R(vp_zeilen[i], 2), marken[i].abstand) << marken[i].t;
  }
  // Position 5 counts 3 elements: the second continuation row of its shapes
  // gets column 11 of the shape; position 6 counts none.
  std::vector<std::int64_t> pos(bf_zeilen.size(), 5);
  // The shapes are visited in row order, four with position 5 and then the one with position 6.
  pos.push_back(6);
  EXPECT_EQ(auf.sl_pos, pos);
  for (std::int64_t bf : bf_zeilen) EXPECT_EQ(E_FELD.I(folgen(bf)[1], 3), E_FELD.I(bf, 11));
  EXPECT_EQ(E_FELD.I(folgen(bf_ohne)[1], 3), 0);
  EXPECT_EQ(auf.sl_alle, 1);
  EXPECT_EQ(auf.stoss, 1);
  // auf ends with this test, so the global pointer must not outlive it.
  g_auf = nullptr;
}

TEST_F(Altdaten, DamagedRowsAreConvertedWithoutHarm) {
  // A hatch whose continuation link runs in a circle, a beam whose record is
  // a data element claiming an absurd size, a text whose link leaves the field.
  const std::int64_t s = dbtest::element(60, {{7, 3}, {8, 4}, {9, 5}, {10, 6}, {11, 7}});
  const std::int64_t c = dbtest::continuation(s, 60, {{5, 8}});
  // The row links to itself. Its points, 8 alone, must be taken once: the list is expected as 3 to
  // 8 and the conversion has to come to an end.
  E_FELD.I(c, 4) = c;
  const std::int64_t d = rdaten({1.0, 2.0});
  // The claimed size can't fit any record, so the beam keeps its reference to the data element and
  // the extension to 22 values is left out.
  E_FELD.I(d, 10) = 4000000000000LL;
  const std::int64_t b = dbtest::element(340, {{10, d}});
  const std::int64_t t = dbtest::element(70, {{4, 999999999}, {10, bits(0.5)}});
  umwandeln(500);
  EXPECT_EQ(ipunkte(E_FELD.I(s, 7)), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(E_FELD.I(b, 10), d);
  // The link to a row outside the field counts as none: the text gets a proper continuation row in
  // its place.
  EXPECT_EQ(E_FELD.I(E_FELD.I(t, 4), 1), -70);
  EXPECT_EQ(boxen.size(), 1u);
}

}  // namespace

namespace plantest {

// A plan of an old version written to the project file and read back:
// converted on reading, with no class routine in the table.
TEST_F(PlansTest, OldPlanIsConvertedWhenRead) {
  kplan::ALTDATEN = {};
  projekt_oeffnen();
  plan_eg();
  const std::int64_t p1 = dbtest::point(0, 0), p2 = dbtest::point(2, 0), p3 = dbtest::point(2, 2);
  const std::int64_t s = dbtest::element(60, {{2, 3100001}, {7, p1}, {8, p2}, {9, p3}});
  const std::int64_t t = dbtest::element(70, {{2, 4100000}, {8, dbtest::text_line("Wand")}, {9, p1}, {10, bits(0.9)}});
  E_FELD.R(t, 2) = 0.25;
  ASSERT_EQ(PLSICH(), 0);
  struct Fall {
    std::int64_t version;
    bool schraffur, text;
  };
  // The borders of the hatch step (600) and the text step (1216) are met from both sides. At 1215
  // the text is still converted while the hatch keeps its points in the row.
  const Fall faelle[] = {{599, true, true}, {600, false, true}, {1215, false, true}, {1216, false, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.version);
    // Only the stored version changes; the saved rows remain as they were built. The plan is then
    // dropped from memory so that PLANLES really fetches it, and since nothing is saved in
    // between, each case starts from the same rows.
    ASSERT_EQ(DB_EXTRA_SETZEN(projekt, kdb::plan_key("PL_", "EG"), f.version), 0);
    PLWEG(0);
    ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
    EXPECT_EQ(E_FELD.I(s, 1), 60);
    // Column 8 tells the two forms apart: the number of points, 3, after the conversion, the
    // second point itself without it.
    EXPECT_EQ(E_FELD.I(s, 8), f.schraffur ? 3 : p2);
    if (f.schraffur) {
      EXPECT_EQ(ipunkte(E_FELD.I(s, 7)), (std::vector<std::int64_t>{p1, p2, p3}));
    }
    const auto k = folgen(t);
    EXPECT_EQ(k.size(), f.text ? 1u : 0u);
    EXPECT_DOUBLE_EQ(real(E_FELD.I(t, 10)), 0.81);  // squared below 1604 in every case
  }
  kplan::ALTDATEN = {};
}

// Every converted type in one plan: an old version reads (the FE boxes are
// shown), the program's own version reads back exactly as it was saved.
TEST_F(PlansTest, PlanOfEveryConvertedTypeReads) {
  kplan::ALTDATEN = {};
  // Static, because the hook captures nothing and could not reach a plain local variable.
  static std::vector<std::string>* boxen = nullptr;
  std::vector<std::string> b;
  boxen = &b;
  kplan::ALTDATEN.info_box = [](std::string_view t) { boxen->emplace_back(t); };
  projekt_oeffnen();
  plan_eg();
  const std::int64_t att = 10100001;  // colour 1, line type 1, scale 1
  const std::int64_t p1 = dbtest::point(0, 0), p2 = dbtest::point(2, 0), p3 = dbtest::point(2, 2);
  const std::int64_t last = dbtest::element(330, {{2, att}, {7, p1}, {8, p2}, {11, 2}, {10, bits(1.5)}});
  E_FELD.R(last, 1) = 1.5;
  E_FELD.R(last, 2) = 2.0;
  const std::int64_t fe = dbtest::element(310, {{2, att}, {7, p1}, {8, p2}, {9, p3}});
  dbtest::continuation(fe, 310, {{5, bits(0.2)}});
  dbtest::element(340, {{2, att}, {7, p1}, {8, p2}});
  const std::int64_t bf = dbtest::element(110, {{2, att}, {7, 1}, {8, 4}});
  dbtest::continuation(bf, 110, {});
  dbtest::continuation(E_FELD.I(bf, 4), 110, {});
  dbtest::element(120, {{2, att}, {11, bf}});
  const std::int64_t vl = dbtest::element(140, {{2, att}, {7, 1}, {8, 3}});
  dbtest::element(150, {{2, att}, {11, vl}});
  dbtest::element(160, {{2, att}, {8, 8}});
  dbtest::element(170, {{2, att}, {8, 2}});
  dbtest::element(180, {{2, att}, {8, 2}});
  dbtest::element(130, {{2, att}, {11, bf}});
  dbtest::element(80, {{2, att}, {7, dbtest::point_list({p1, p2, p3})}});
  ASSERT_EQ(PLSICH(), 0);
  // Taken before any conversion; the last part of the test compares the plan read with the
  // program's own version against it.
  const Snapshot gespeichert = snapshot();

  ASSERT_EQ(DB_EXTRA_SETZEN(projekt, kdb::plan_key("PL_", "EG"), 599), 0);
  PLWEG(0);
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  // One box for the FE mesh element and one for the FE beam; the other types show none.
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(E_FELD.I(last, 8), 2);
  EXPECT_GT(E_FELD.I(fe, 11), 0);
  // Every head but the FE mesh element, the FE beam and the laying line now
  // has its continuation rows.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    const std::int64_t typ = E_FELD.I(r, 1);
    // Negative types are continuation rows and types above 900 are data elements; neither is the
    // head of a chain of its own.
    if (typ <= 0 || typ > 900) continue;
    EXPECT_EQ(E_FELD.I(r, 4) > 0, typ != 310 && typ != 340 && typ != 140) << typ;
  }

  b.clear();
  // The converted plan was never saved, so the file still holds the rows as built. Read with the
  // current version they have to pass untouched and without a box.
  ASSERT_EQ(DB_EXTRA_SETZEN(projekt, kdb::plan_key("PL_", "EG"), kdb::kProgrammVersion), 0);
  PLWEG(0);
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  EXPECT_TRUE(b.empty());
  expect_same(gespeichert, snapshot());
  // The hook writes through boxen into the local b, so the table is emptied before this test
  // returns.
  kplan::ALTDATEN = {};
  boxen = nullptr;
}

}  // namespace plantest

namespace {

// Rows of every converted type filled with arbitrary values (links into
// other rows, huge counts, NaN patterns): every version converts them without
// touching memory outside the fields (the sanitizers watch) and without
// touching the points.
TEST_F(Altdaten, ArbitraryRowsConvertSafely) {
  const std::int64_t typen[] = {20, 60, 70, 80, 110, 115, 120, 130, 140, 150, 160, 170, 180, 310, 330, 340, 999};
  // A fixed start value makes each run build the same rows, so a failure can be repeated. It must
  // not be 0, because the shifts and XORs would then give 0 for ever.
  std::uint64_t z = 0x9E3779B97F4A7C15ULL;
  auto zufall = [&z] {
    z ^= z << 13;
    z ^= z >> 7;
    z ^= z << 17;
    return z;
  };
  // The later the version, the fewer steps run: 100 goes through all of them, 1600 through those
  // with a higher limit. The random sequence goes on across the versions, so each one gets
  // different rows.
  for (const std::int64_t version : {100, 1100, 1300, 1600}) {
    SCOPED_TRACE(version);
    kdb::felder_leeren();
    for (int i = 1; i <= 20; ++i) dbtest::point(i, i);
    for (int i = 0; i < 120; ++i) {
      const std::int64_t t = typen[zufall() % std::size(typen)];
      std::int64_t n = 0;
      ASSERT_EQ(ELEMPLATZ(n), 0);
      // About one row in five becomes a continuation row, which lets links hit rows of the wrong
      // kind and continuation rows stand without a head.
      E_FELD.I(n, 1) = zufall() % 5 == 0 ? -t : t;
      for (int c = 2; c <= 13; ++c) {
        const std::uint64_t w = zufall();
        switch (w % 4) {
          // Gives -5 to 144. With 120 rows and 20 points this hits valid numbers often and also
          // reaches just outside both ends.
          case 0: E_FELD.I(n, c) = static_cast<std::int64_t>(w % 150) - 5; break;  // rows and points
          case 1: E_FELD.I(n, c) = static_cast<std::int64_t>(w); break;
          case 2: E_FELD.I(n, c) = bits(std::nan("")); break;
          default: E_FELD.I(n, c) = bits(static_cast<double>(w % 1000) / 7.0);
        }
      }
      E_FELD.R(n, 1) = static_cast<double>(zufall() % 1000) / 3.0 - 100.0;
      E_FELD.R(n, 2) = static_cast<double>(zufall() % 1000) / 3.0 - 100.0;
    }
    std::vector<std::int64_t> zaehler;
    // The counters in column 4 are noted after the rows are filled and before the conversion, so a
    // point added to or released from a count by any step shows up below.
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) zaehler.push_back(P_FELD.I(p, 4));
    umwandeln(version);
    // The points are the rows' business only: none is added or released.
    ASSERT_EQ(P_FELD.anzahl, 20);
    for (std::int64_t p = 1; p <= 20; ++p) {
      EXPECT_EQ(P_FELD.X(p), static_cast<double>(p));
      EXPECT_EQ(P_FELD.I(p, 4), zaehler[static_cast<std::size_t>(p - 1)]);
    }
  }
}

}  // namespace
