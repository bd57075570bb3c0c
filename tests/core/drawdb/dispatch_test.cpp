#include "core/drawdb/dispatch.h"

#include <cmath>
#include <vector>

#include "core/drawdb/datacheck.h"
#include "core/drawdb/konstvek.h"
#include "core/drawdb/objects.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

// Calls made by the test classes: "les 4", "aus 4", "loe 4".
std::vector<std::string>* g_calls = nullptr;

void call(const char* what, std::int64_t row) {
  if (g_calls) g_calls->push_back(std::string(what) + " " + std::to_string(row));
}

// Marks (class 1): read fails when the point cannot be read.
int ma_les(std::int64_t& n) {
  call("les", n);
  double x, y;
  return PKTLES(E_FELD.I(n, 7), x, y);
}
int any_aus(std::int64_t& n) {
  call("aus", n);
  return 0;
}
// Frees the rows and releases the points of columns 7 and 8.
int generic_loe(std::int64_t& n) {
  call("loe", n);
  const std::int64_t p7 = E_FELD.I(n, 7), p8 = E_FELD.I(n, 8);
  const std::int64_t t = E_FELD.typ(n);
  ELEMFREI(n);
  if (t != 40 && p7 > 0) PKTLOE(p7);
  if (t != 40 && p8 > 0) PKTLOE(p8);
  return 0;
}
// Dimensions (class 4): lower the dependants count of their line.
int bm_loe(std::int64_t& n) {
  const std::int64_t line = E_FELD.I(n, 9);
  kdb::libezzahl(line, -1);
  return generic_loe(n);
}
// Circles (class 5): real column 1 (radius) of 0 cannot be drawn.
int kr_aus(std::int64_t& n) {
  call("aus", n);
  return E_FELD.R(n, 1) == 0.0 ? 1 : 0;
}
int failing_loe(std::int64_t& n) {
  call("loe", n);
  return 1;
}

class Dispatch : public DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    g_calls = &calls;
    kdb::klasse_eintragen(1, {ma_les, any_aus, generic_loe});
    kdb::klasse_eintragen(2, {nullptr, any_aus, generic_loe});
    kdb::klasse_eintragen(3, {nullptr, any_aus, generic_loe});
    kdb::klasse_eintragen(4, {nullptr, any_aus, bm_loe});
    kdb::klasse_eintragen(5, {nullptr, kr_aus, generic_loe});
    kdb::klasse_eintragen(11, {nullptr, any_aus, generic_loe});
  }
  void TearDown() override {
    g_calls = nullptr;
    DrawdbTest::TearDown();
  }
  std::vector<std::string> calls;
};

TEST_F(Dispatch, WholePlanDrawingSelectsATransformationOnlyWhenTheScaleChanges) {
  const std::int64_t p = point(0, 0);
  element(10, {{7, p}}, 1);
  element(20, {{7, p}, {8, p}}, 2);
  element(20, {{7, p}, {8, p}}, 2);
  element(30, {{7, p}}, 1);
  EXPECT_EQ(AELEM(0), 0);
  EXPECT_EQ(log.gselnt, (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(calls, (std::vector<std::string>{"les 1", "aus 1", "aus 2", "aus 3", "aus 4"}));
  EXPECT_EQ(log.copies, 1);
  EXPECT_EQ(log.error_counts_shown, 1);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(Dispatch, AnElementThatFailsToDrawIsLoggedAndKept) {
  const std::int64_t p1 = point(0, 0), p2 = point(1, 0);
  const std::int64_t circle = element(50, {{7, p1}, {8, p2}});  // radius 0: cannot be drawn
  EXPECT_EQ(AELEM(0), 0);
  EXPECT_EQ(log.errors, (std::vector<std::string>{"aelem index typ icon " + std::to_string(circle) +
                                                   " 50 0"}));
  EXPECT_EQ(E_FELD.typ(circle), 50);
  EXPECT_EQ(P_FELD.I(p1, 4), 1);
  // Drawn again, it is still there.
  AELEM(0);
  EXPECT_EQ(E_FELD.typ(circle), 50);
}

TEST_F(Dispatch, AnElementWithBrokenStructureIsRemoved) {
  const std::int64_t p = point(0, 0);
  const std::int64_t good = element(10, {{7, p}});
  const std::int64_t bad = element(10, {{7, 55}});  // names a point that is not there
  EXPECT_EQ(AELEM(0), 0);
  EXPECT_EQ(E_FELD.typ(bad), 0);
  EXPECT_EQ(E_FELD.typ(good), 10);
  ASSERT_GE(log.errors.size(), 2u);
  EXPECT_EQ(log.errors[0], "pktles index 55");
  EXPECT_EQ(log.errors[1], "aelem index typ icon " + std::to_string(bad) + " 10 0");
}

TEST_F(Dispatch, BrokenChainsCountAsBrokenStructure) {
  const std::int64_t circle = element(50, {});
  E_FELD.I(circle, 4) = 300;  // continuation beyond the count
  FEHLERZEILEN_FREIGEBEN = 1;
  AELEM(0);
  EXPECT_EQ(E_FELD.typ(circle), 0);
  // With the maintenance switch the row is freed without its delete routine.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loe " + std::to_string(circle)), 0);
}

TEST_F(Dispatch, DrawingModesOnMarkedAndPendingElements) {
  struct Case {
    std::int64_t mode;
    std::int64_t bits_before;
    bool drawn;
    bool segment_deleted;
    std::int64_t bits_after;
  } cases[] = {
      {1, 2, true, true, 0}, {2, 2, true, false, 0}, {3, 2, true, true, 2},
      {4, 8, true, true, 0}, {1, 0, false, false, 0}, {4, 2, false, false, 2},
  };
  for (const Case& c : cases) {
    kdb::felder_leeren();
    calls.clear();
    log.gdsg.clear();
    log.copies = 0;
    const std::int64_t e = element(20, {{3, c.bits_before}});
    EXPECT_EQ(AELEM(c.mode), 0);
    EXPECT_EQ(!calls.empty(), c.drawn) << "mode " << c.mode;
    EXPECT_EQ(!log.gdsg.empty(), c.segment_deleted) << "mode " << c.mode;
    EXPECT_EQ(E_FELD.I(e, 3), c.bits_after) << "mode " << c.mode;
    EXPECT_EQ(log.copies, c.drawn ? 1 : 0) << "mode " << c.mode;
  }
}

TEST_F(Dispatch, DrawingFreesRowsToBeRemovedAndUnknownTypes) {
  const std::int64_t removed = element(1200, {});
  const std::int64_t cont = element(-1500, {});
  const std::int64_t unknown = element(600 * 1, {});  // class 60: beyond 54
  const std::int64_t odd = element(950, {});         // neither drawn nor freed
  const std::int64_t none = element(240, {});        // class 24: no routines
  const std::int64_t low = element(5, {});           // class 0
  AELEM(5);
  EXPECT_EQ(E_FELD.typ(removed), 0);
  EXPECT_EQ(E_FELD.typ(unknown), 0);
  EXPECT_EQ(E_FELD.typ(low), 0);
  EXPECT_EQ(E_FELD.typ(cont), -1500);  // negative types are not drawn
  EXPECT_EQ(E_FELD.typ(odd), 950);
  EXPECT_EQ(E_FELD.typ(none), 240);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, NegativeModeOnlyClosesTheDrawingSequence) {
  element(20, {}, 2);
  *kdb::planval.current_scale = 3;
  EXPECT_EQ(AELEM(-1), 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.gselnt, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(log.error_counts_shown, 1);
}

TEST_F(Dispatch, DxfOutputGetsTheTransformationOfEachScale) {
  static std::vector<double> seen;
  seen.clear();
  kdb::svc.massstab_nenner = [](std::int64_t k) { return k == 1 ? 100.0 : 50.0; };
  kdb::svc.fenster_unten_links = [](std::int64_t k, double& x, double& y) {
    x = k == 1 ? 1.0 : 10.0;
    y = k == 1 ? 2.0 : 20.0;
  };
  kdb::svc.dxf_transformation = [](double r, double dx, double dy, std::int64_t k) {
    seen.insert(seen.end(), {r, dx, dy, static_cast<double>(k)});
  };
  element(20, {}, 2);
  DXF_AUSGABE_AKTIV = 1;
  AELEM(0);
  EXPECT_EQ(seen, (std::vector<double>{2.0, 19.0, 38.0, 2.0}));
}

class Deletion : public Dispatch {};

TEST_F(Deletion, ALineWithItsDimensionGoesInTwoPasses) {
  const std::int64_t p1 = point(0, 0), p2 = point(1, 0);
  const std::int64_t line = element(30, {{7, p1}, {8, p2}, {5, 1}, {3, 2}});
  const std::int64_t dim = element(40, {{7, p1}, {8, p2}, {9, line}, {3, 2}});
  EXPECT_EQ(LOEELEM(0, 3), 0);
  EXPECT_EQ(E_FELD.typ(dim), 0);
  EXPECT_EQ(E_FELD.typ(line), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(P_FELD.anzahl, 0);
  EXPECT_EQ(log.gdsg, (std::vector<std::int64_t>{dim, line}));
  EXPECT_EQ(log.copies, 1);
}

TEST_F(Deletion, ElementsWithDependantsAreNeverDeleted) {
  const std::int64_t line = element(30, {{5, 1}, {3, 1}});
  EXPECT_EQ(LOEELEM(line, 1), 0);
  EXPECT_EQ(E_FELD.typ(line), 30);
  EXPECT_EQ(LOEELEM(0, 2), 0);
  EXPECT_EQ(E_FELD.typ(line), 30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Deletion, SelectedElementsOnHiddenLayersStay) {
  const std::int64_t shown = element(20, {{3, 1}});
  const std::int64_t hidden = element(20, {{3, 1}, {6, -1}});
  const std::int64_t unselected = element(20, {});
  LOEELEM(0, 2);
  EXPECT_EQ(E_FELD.typ(shown), 0);
  EXPECT_EQ(E_FELD.typ(hidden), 20);
  EXPECT_EQ(E_FELD.typ(unselected), 20);
  LOEELEM(0, 4);  // every unselected element, on any layer
  EXPECT_EQ(E_FELD.typ(unselected), 0);
  EXPECT_EQ(E_FELD.typ(hidden), 20);
}

TEST_F(Deletion, BadModesAndRowsChangeNothing) {
  const std::int64_t e = element(20, {});
  EXPECT_EQ(LOEELEM(e, 0), 1);
  EXPECT_EQ(LOEELEM(e, 5), 1);
  EXPECT_EQ(LOEELEM(e + 1, 1), 0);
  EXPECT_EQ(LOEELEM(-1, 1), 0);
  EXPECT_EQ(E_FELD.typ(e), 20);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Deletion, DeletingABendingShapeRedrawsItsPosition) {
  static std::int64_t other = 0;
  static std::vector<std::int64_t> bookkeeping;
  bookkeeping.clear();
  kdb::svc.sl_pos_pflege = [](std::int64_t mode, std::int64_t pos, std::int64_t bit) {
    bookkeeping.insert(bookkeeping.end(), {mode, pos, bit});
    E_FELD.I(other, 3) = kdb::bit_gesetzt(E_FELD.I(other, 3), bit);
  };
  const std::int64_t shape = element(110, {{7, 5}});
  continuation(shape, 110, {});
  other = element(20, {});
  EXPECT_EQ(LOEELEM(shape, 1), 0);
  EXPECT_EQ(bookkeeping, (std::vector<std::int64_t>{1, 5, 3}));
  EXPECT_EQ(calls, (std::vector<std::string>{"loe " + std::to_string(shape),
                                             "aus " + std::to_string(other)}));
  EXPECT_EQ(E_FELD.I(other, 3), 0);
}

TEST_F(Deletion, AFailingDeleteRoutineStopsWithTwoErrorRecords) {
  kdb::klasse_eintragen(2, {nullptr, any_aus, failing_loe});
  const std::int64_t a = element(10, {{3, 2}});
  const std::int64_t b = element(20, {{3, 2}});
  const std::int64_t c = element(10, {{3, 2}});
  EXPECT_EQ(LOEELEM(0, 3), 0);
  EXPECT_EQ(E_FELD.typ(a), 0);
  EXPECT_EQ(E_FELD.typ(b), 20);
  EXPECT_EQ(E_FELD.typ(c), 10);
  EXPECT_TRUE(kdb::markiert(c));
  EXPECT_EQ(log.errors, (std::vector<std::string>{"loeelem index " + std::to_string(b),
                                                   "loeelem typ 20"}));
}

TEST_F(Deletion, DataElementsGoOnlyWithAnObjectOrGroup) {
  const std::int64_t v[] = {1};
  std::int64_t owned = 0, loose = 0;
  COBJECT.gruppe = 121;
  IDATEIN(owned, 0, 0, 1, 1, 1, v);
  COBJECT.gruppe = 0;
  IDATEIN(loose, 0, 0, 1, 1, 1, v);
  LOEELEM(owned, 1);
  LOEELEM(loose, 1);
  EXPECT_EQ(E_FELD.typ(owned), 0);
  EXPECT_EQ(E_FELD.typ(loose), 999);
}

TEST_F(Deletion, CleanupRemovesElementsOfUndefinedScales) {
  kdb::svc.massstab_nenner = [](std::int64_t k) { return k == 2 ? 0.0 : 100.0; };
  const std::int64_t a = element(20, {}, 2);
  const std::int64_t held = element(30, {{5, 1}}, 2);
  const std::int64_t b = element(20, {}, 1);
  const std::int64_t c = element(20, {}, 0);  // scale 0 counts as 1
  const std::int64_t gone = element(-1300, {});
  ELEM_BEREINIGEN();
  EXPECT_EQ(E_FELD.typ(a), 0);
  EXPECT_EQ(E_FELD.typ(held), 30);
  EXPECT_EQ(E_FELD.typ(b), 20);
  EXPECT_EQ(E_FELD.typ(c), 20);
  EXPECT_EQ(E_FELD.typ(gone), 0);
}

// The scale repair: an element of an undefined scale goes, one whose scale
// digit names no plan scale takes the current scale and keeps its layer
// number (made visible, at least 1); points lose status bits and get equal
// counters; vectors and constants keep their number column.
TEST_F(Deletion, ScaleRepairGivesElementsAndPointsADefinedScale) {
  kdb::svc.massstab_nenner = [](std::int64_t k) { return k == 2 ? 0.0 : 50.0; };
  *kdb::planval.current_scale = 3;
  const std::int64_t p = point(1, 1), q = point(2, 2), leer = point(3, 3);
  const std::int64_t undef = element(20, {}, 2);
  const std::int64_t ohne = element(20, {{7, p}, {8, q}}, 0);
  E_FELD.I(ohne, 2) += 4;  // other digits stay
  E_FELD.I(ohne, 6) = -5;  // hidden layer 5
  const std::int64_t layer0 = element(30, {}, 1);
  E_FELD.I(layer0, 6) = 0;
  const std::int64_t gut = element(30, {}, 4);
  E_FELD.I(gut, 6) = 7;
  ASSERT_EQ(KONST_SETZEN(6, 2.5), 0);
  P_FELD.I(p, 2) = 12;  // a scale beyond 9
  P_FELD.I(p, 3) = 5;
  P_FELD.I(p, 5) = 0;
  P_FELD.I(leer, 1) = 0;  // type lost, coordinates left
  P_FELD.I(leer, 2) = 0;
  kdb::massstab_reparieren();
  EXPECT_EQ(E_FELD.typ(undef), 0);
  EXPECT_EQ(E_FELD.I(ohne, 2), 300004);
  EXPECT_EQ(E_FELD.I(ohne, 6), 5);
  EXPECT_EQ(E_FELD.I(layer0, 6), 1);
  EXPECT_EQ(E_FELD.I(layer0, 2), 100000);
  EXPECT_EQ(E_FELD.I(gut, 2), 400000);
  EXPECT_EQ(E_FELD.I(gut, 6), 7);
  EXPECT_EQ(P_FELD.typ(p), 10);
  EXPECT_EQ(P_FELD.I(p, 2), 3);
  EXPECT_EQ(P_FELD.I(p, 3), 0);
  EXPECT_EQ(P_FELD.I(p, 5), P_FELD.I(p, 4));
  EXPECT_EQ(P_FELD.typ(leer), 10);
  EXPECT_EQ(P_FELD.I(leer, 2), 3);
  std::int64_t konstanten = 0;
  for (std::int64_t r = 1; r <= P_FELD.anzahl; ++r)
    if (P_FELD.typ(r) == kdb::PT_KONSTANTE) konstanten += P_FELD.I(r, 2) == 6 ? 1 : 100;
  EXPECT_EQ(konstanten, 1);
  // The point search finds the repaired point in its new scale.
  std::int64_t n = -1;
  PKTSUCH(1, 1, 3, n);
  EXPECT_EQ(n, p);
}

TEST_F(Deletion, LinesThatNothingRefersToAreDeleted) {
  const std::int64_t used = element(30, {});
  const std::int64_t lone = element(30, {{5, 3}});  // its count is not consulted
  element(40, {{9, used}});
  LINIEN_OHNE_BEZUG_LOESCHEN();
  EXPECT_EQ(E_FELD.typ(used), 30);
  EXPECT_EQ(E_FELD.typ(lone), 0);
}

class PointTest : public Dispatch {};

TEST_F(PointTest, TheVariantReferencePointCountsOnce) {
  const std::int64_t p = point(0, 0);
  kdb::ref_point() = -p;
  std::int64_t count = 9;
  PTEST(p, count, 1, 0);
  EXPECT_EQ(count, 1);
  count = 9;
  PTEST(0, count, 1, 0);
  EXPECT_EQ(count, 9);
}

TEST_F(PointTest, ModeZeroMarksNoElementButTheirGroupsAndObjects) {
  const std::int64_t p = point(0, 0), q = point(1, 1);
  const std::int64_t a = element(20, {{7, p}, {8, q}, {13, 1001}});
  const std::int64_t mate = element(20, {{13, 1001}});
  const std::int64_t b = element(310, {{7, p}, {8, q}, {9, p}, {10, 0}, {12, 4}});
  const std::int64_t objmate = element(10, {{12, 4}});
  const std::int64_t other = element(10, {{7, q}});
  const std::int64_t plain = element(10, {{7, p}});
  std::int64_t count = 0;
  PTEST(p, count, 0, 0);
  EXPECT_EQ(count, 4);  // the edge and the mark once, the FE element twice
  EXPECT_FALSE(kdb::markiert(plain));
  EXPECT_TRUE(kdb::markiert(a));  // through its group (GRPMARK with mode -1)
  EXPECT_TRUE(kdb::markiert(mate));
  EXPECT_TRUE(kdb::markiert(b));  // through its object
  EXPECT_TRUE(kdb::markiert(objmate));
  EXPECT_FALSE(kdb::selektiert(a));
  EXPECT_FALSE(kdb::markiert(other));
  ELEM_ALLE_ENTMARKIEREN();
  PTEST(p, count, 0, 310);
  EXPECT_EQ(count, 2);
}

TEST_F(PointTest, ModeTwoMarksAndSelectsAndALineBringsItsDependants) {
  const std::int64_t p = point(0, 0), q = point(2, 0);
  const std::int64_t line = element(30, {{7, p}, {8, q}});
  const std::int64_t dim = element(40, {{7, q}, {8, q}, {9, line}});
  const std::int64_t d = point_list({q, p, p});
  const std::int64_t hatch = element(60, {{7, d}});
  std::int64_t count = 0;
  PTEST(p, count, 2, 0);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(kdb::markiert(line) && kdb::selektiert(line));
  EXPECT_TRUE(kdb::markiert(dim));  // through the line
  EXPECT_FALSE(kdb::selektiert(dim));
  EXPECT_TRUE(kdb::markiert(hatch) && kdb::selektiert(hatch));
}

// The elements of many points marked at once are those PTEST marks point by
// point, to the bit: points shared by an edge, lines, an FE element naming
// one twice and a point list; lines with dependants (a dimension in a group,
// a text, a bending shape with the extract and mark its continuation row
// names, a mesh); a group and an object reached through several points; an
// element marked before, whose group stays as it was; a line no point of the
// set reaches, whose dependants stay unmarked.
TEST_F(PointTest, ManyPointsAtOnceMarkWhatPtestMarksPointByPoint) {
  std::vector<std::int64_t> p;
  for (int k = 0; k < 7; ++k) p.push_back(point(k, 0));
  const std::int64_t l1 = element(30, {{7, p[1]}, {8, p[2]}});
  const std::int64_t l2 = element(30, {{7, p[2]}, {8, p[3]}});
  const std::int64_t fern = element(30, {{7, p[6]}, {8, p[6]}});
  element(20, {{7, p[1]}, {8, p[1]}});
  element(40, {{7, p[3]}, {8, p[4]}, {9, l1}, {13, 1002}});
  const std::int64_t dim_mate = element(10, {{13, 1002}});
  element(70, {{7, l2}, {9, p[6]}});
  const std::int64_t az = element(120, {}), pz = element(130, {});
  const std::int64_t bf = element(110, {});
  continuation(bf, 110, {{2, az}, {3, pz}, {7, l1}, {8, l2}});
  const std::int64_t az_fern = element(120, {});
  const std::int64_t bf_fern = element(110, {});
  continuation(bf_fern, 110, {{2, az_fern}, {7, fern}});
  const std::int64_t matte = element(170, {});
  continuation(matte, 170, {{5, 0}, {7, l2}});
  const std::int64_t matte_pkt = element(170, {});
  continuation(matte_pkt, 170, {{5, 1}, {7, p[5]}, {8, p[4]}});
  element(10, {{7, p[4]}, {13, 1001}});
  element(10, {{7, p[5]}, {13, 1001}});
  const std::int64_t g_mate = element(50, {{13, 1001}});
  element(20, {{7, p[3]}, {8, p[4]}, {12, 7}});
  const std::int64_t o_mate = element(90, {{12, 7}});
  const std::int64_t vorher = element(10, {{7, p[2]}, {13, 1003}});
  const std::int64_t vorher_mate = element(10, {{13, 1003}});
  kdb::markieren(vorher);
  element(310, {{7, p[1]}, {8, p[2]}, {9, p[1]}, {10, p[3]}});
  element(60, {{7, point_list({p[4], p[2], p[4]})}});
  const std::int64_t allein = element(10, {{7, p[6]}});
  const std::vector<std::int64_t> menge = {p[1], p[2], p[3], p[4], p[5]};
  auto felder = [] {
    std::vector<std::int64_t> v;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      for (int c = 1; c <= kdb::kElemIntCols; ++c) v.push_back(E_FELD.I(r, c));
    return v;
  };
  const std::vector<std::int64_t> vor = felder();
  for (std::int64_t q : menge) {
    std::int64_t n = 0;
    PTEST(q, n, 1, 0);
  }
  const std::vector<std::int64_t> einzeln = felder();
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) E_FELD.I(r, 3) = vor[std::size_t((r - 1) * kdb::kElemIntCols + 2)];
  ASSERT_EQ(felder(), vor);
  kdb::punkt_elemente elemente;
  for (std::int64_t q : menge) elemente.markieren(q);
  EXPECT_EQ(felder(), einzeln);
  for (std::int64_t r : {az, pz, dim_mate, g_mate, o_mate, matte, matte_pkt}) EXPECT_TRUE(kdb::markiert(r)) << r;
  for (std::int64_t r : {vorher_mate, az_fern, bf_fern, allein}) EXPECT_FALSE(kdb::markiert(r)) << r;
}

}  // namespace
