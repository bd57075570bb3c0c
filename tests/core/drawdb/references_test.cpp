/*
 * Checks that renumbering rows in the global drawing fields E_FELD, P_FELD and T_FELD leaves the
 * numbers stored in element columns reaching the same things. The Plan helper builds a drawing
 * full of cross references and holes, notes as text what each recorded reference reaches, and
 * looks the holders up again after the three compaction calls. Smaller tests pin exact numbers for
 * compaction, for shifting references by an offset, and for freeing data elements, stray rows and
 * unused text lines. Expected row numbers depend on the order in which a test adds its rows.
 */
#include "core/drawdb/references.h"

#include <cstring>
#include <map>
#include <sstream>

#include "drawdb_support.h"

using namespace dbtest;

namespace {

class Compaction : public DrawdbTest {};

// A plan with every kind of reference, built between filler rows that are
// deleted afterwards so that all three fields get scattered holes. Each
// reference is recorded as (holder tag, column, kind, what it reaches); the
// holder is found again by the tag in its real column 2.
struct Plan {
  // One recorded reference. It holds no row number of its own, because both the holder and its
  // target may move; the tag and the target text survive the move and can be compared afterwards.
  struct Ref {
    double holder;
    int col;
    char kind;  // P point, T text line, R element row, L point list
    std::string target;
  };
  std::vector<Ref> refs;
  std::vector<std::int64_t> filler_rows, filler_points, filler_lines;
  // Tags are whole numbers counted up from 1, so comparing them as doubles with == is exact.
  double next_tag = 1;
  // Runs on for filler and wanted points alike, so no two share a place and the coordinates
  // identify a point. pt gives 1000 to its filler and 1001 to its point, so the first four points
  // of the big test lie at x 1001, 1003, 1005 and 1007.
  double next_x = 1000;
  int next_text = 1;

  // Adds one row to each of the three fields ahead of a wanted one. The tag -1 matches no real
  // tag, so fillers that outlive delete_fillers are not mistaken for holders.
  void filler() {
    const std::int64_t p = point(next_x++, -1);
    const std::int64_t r = element(10, {{7, p}});
    E_FELD.R(r, 2) = -1;
    filler_rows.push_back(r);
    filler_points.push_back(p);
    filler_lines.push_back(text_line("filler " + std::to_string(next_text++)));
  }
  std::int64_t pt() {
    filler();
    return point(next_x++, 1);
  }
  std::int64_t tl() {
    filler();
    return text_line("text " + std::to_string(next_text++));
  }
  // Returns the row so that the call can wrap the one creating it. Integer column 2 is separate
  // from this real column 2: ex1 and s1 below carry a reference there as well as their tag.
  std::int64_t tag(std::int64_t row) {
    E_FELD.R(row, 2) = next_tag++;
    return row;
  }
  std::int64_t el(std::int64_t type, std::initializer_list<std::pair<int, std::int64_t>> cols) {
    filler();
    return tag(element(type, cols));
  }
  // Hangs a new row on the end of the chain that after belongs to. The chain runs through integer
  // column 4 and ends at 0, so repeated calls with the same head give head, first row, second row
  // in call order.
  std::int64_t cont(std::int64_t after, std::int64_t type,
                    std::initializer_list<std::pair<int, std::int64_t>> cols) {
    filler();
    // The continuation row goes behind the filler rows: ELEMPLATZ from the
    // end of the field.
    std::int64_t n = E_FELD.anzahl;
    EXPECT_EQ(ELEMPLATZ(n), 0);
    // A continuation row carries the negated type of its head, for example -110 behind an element
    // of type 110.
    E_FELD.I(n, 1) = -type;
    for (auto [c, v] : cols) E_FELD.I(n, c) = v;
    std::int64_t last = after;
    while (E_FELD.I(last, 4) != 0) last = E_FELD.I(last, 4);
    E_FELD.I(last, 4) = n;
    return tag(n);
  }
  // Tags the data element's first row and the rows chained behind it. The first tag is what lets a
  // reference to the list be recorded as kind R; kind L reads the points instead.
  std::int64_t list(std::vector<std::int64_t> pts) {
    filler();
    const std::int64_t d = point_list(std::move(pts));
    tag(d);
    for (std::int64_t r = E_FELD.I(d, 4); r != 0; r = E_FELD.I(r, 4)) tag(r);
    return d;
  }
  // Turns a reference into text that does not depend on row numbers, so equal text before and
  // after compaction means the same target. A point gives its type and coordinates, a row its tag,
  // a list its points in order joined by semicolons. The default stream precision of six digits is
  // enough for the small whole numbers used here.
  static std::string resolve(char kind, std::int64_t v) {
    std::ostringstream s;
    switch (kind) {
      case 'P': s << P_FELD.typ(v) << ":" << P_FELD.X(v) << "," << P_FELD.Y(v); break;
      case 'T': s << line_text(v); break;
      case 'R': s << E_FELD.R(v, 2); break;
      case 'L': {
        // The buffer length must match the 100 passed to IDATLES. The longest list built here has
        // 11 points.
        std::vector<std::int64_t> a(100);
        std::int64_t i1, i2, m = 0, n = 0;
        if (IDATLES(v, i1, i2, 100, m, n, a.data()) != 0) return "unreadable";
        for (std::int64_t k = 0; k < m; ++k) s << resolve('P', a[static_cast<std::size_t>(k)]) << ";";
        break;
      }
    }
    return s.str();
  }
  // Call this while the plan is still intact, since the target text is taken at once. The assert
  // leaves just this helper, not the calling test: a zero column is reported as a failure and not
  // recorded, and the test goes on.
  void ref(std::int64_t holder, int col, char kind) {
    const std::int64_t v = E_FELD.I(holder, col);
    ASSERT_GT(v, 0);
    refs.push_back({E_FELD.R(holder, 2), col, kind, resolve(kind, v)});
  }
  void refs_of(std::int64_t holder, std::initializer_list<int> cols, char kind) {
    for (int c : cols) ref(holder, c, kind);
  }
  // Frees each second filler, starting with the first, so holes alternate with fillers that stay.
  // The element goes before its point, so no used filler row names a freed point.
  void delete_fillers() {
    for (std::size_t i = 0; i < filler_rows.size(); i += 2) {
      ELEMFREI(filler_rows[i]);
      PKTFREI(filler_points[i]);
      TLOE(filler_lines[i]);
    }
  }
  // Finds a holder's present row by scanning. Free rows are skipped because their columns do not
  // describe an element; 0 means the tag is gone, as rows count from 1.
  static std::int64_t row_of_tag(double tag) {
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) != 0 && E_FELD.R(r, 2) == tag) return r;
    return 0;
  }
};

TEST_F(Compaction, EverySurvivingReferenceReachesTheSameRowAfterCompaction) {
  Plan pl;
  const std::int64_t p1 = pl.pt(), p2 = pl.pt(), p3 = pl.pt(), p4 = pl.pt();
  const std::int64_t mark = pl.el(10, {{7, p1}});
  pl.refs_of(mark, {7}, 'P');
  const std::int64_t edge = pl.el(20, {{7, p1}, {8, p2}});
  pl.refs_of(edge, {7, 8}, 'P');
  const std::int64_t line = pl.el(30, {{7, p2}, {8, p3}});
  const std::int64_t line2 = pl.el(30, {{7, p3}, {8, p4}});
  const std::int64_t line3 = pl.el(30, {{7, p4}, {8, p1}});
  pl.refs_of(line, {7, 8}, 'P');
  const std::int64_t t1 = pl.tl();
  const std::int64_t dim = pl.el(40, {{7, p1}, {8, p2}, {9, line}, {11, t1}});
  pl.cont(dim, 40, {});
  pl.refs_of(dim, {7, 8}, 'P');
  pl.ref(dim, 9, 'R');
  pl.ref(dim, 11, 'T');
  const std::int64_t circle = pl.el(50, {{7, p1}, {8, p2}, {9, p3}});
  pl.refs_of(circle, {7, 8, 9}, 'P');
  // Eleven entries with repeats, so a point number that occurs several times in one list has to be
  // rewritten at each place.
  const std::int64_t hl = pl.list({p1, p2, p3, p4, p1, p2, p3, p4, p1, p2, p3});
  const std::int64_t bitmap = pl.list({p4});
  const std::int64_t t2 = pl.tl();
  const std::int64_t hatch = pl.el(60, {{7, hl}, {9, bitmap}, {11, t2}});
  pl.ref(hatch, 7, 'L');
  // The same column is recorded twice: as L for the points in the list and as R for the row where
  // the list starts.
  pl.ref(hatch, 7, 'R');
  pl.ref(hatch, 9, 'R');
  pl.ref(hatch, 11, 'T');
  const std::int64_t t3 = pl.tl();
  const std::int64_t text = pl.el(70, {{7, line}, {8, t3}, {9, p4}});
  pl.cont(text, 70, {});
  pl.ref(text, 7, 'R');
  pl.ref(text, 8, 'T');
  pl.ref(text, 9, 'P');
  const std::int64_t al = pl.list({p2, p3});
  const std::int64_t t4 = pl.tl();
  const std::int64_t area = pl.el(80, {{7, al}, {10, t4}});
  pl.cont(area, 80, {});
  pl.ref(area, 7, 'L');
  pl.ref(area, 10, 'T');
  const std::int64_t ell = pl.el(90, {{8, p3}});
  pl.ref(ell, 8, 'P');
  const std::int64_t parl = pl.list({p1});
  // Column 11 of this type is left unrecorded because it is no row, point or text number; in the
  // shifting test below it follows the variant offset.
  const std::int64_t par = pl.el(100, {{7, parl}, {11, 3}});
  pl.ref(par, 7, 'L');
  // Bending shape with extract, position mark and lines in r1 and r2.
  const std::int64_t bdata = pl.list({p1, p2});
  const std::int64_t shape = pl.el(110, {{7, 5}, {9, bdata}});
  const std::int64_t extract = pl.el(120, {{11, shape}});
  const std::int64_t t5 = pl.tl();
  const std::int64_t ex1 = pl.cont(extract, 120, {{2, t5}});
  const std::int64_t posmark = pl.el(130, {{10, line2}, {11, shape}});
  const std::int64_t t6 = pl.tl();
  const std::int64_t pm1 = pl.cont(posmark, 130, {{7, t6}});
  // The extract and the position mark name the shape in column 11 and the shape's continuation
  // names them back. The cycle is why this row is added only after both exist.
  const std::int64_t s1 = pl.cont(shape, 110, {{2, extract}, {3, posmark}, {7, line}, {8, line2}, {11, line3}});
  const std::int64_t s2 = pl.cont(shape, 110, {{7, line3}, {10, line}});
  // Recorded as a row only, so the test says nothing about the entries inside this list after the
  // points are renumbered. The same goes for the other lists recorded just as R.
  pl.ref(shape, 9, 'R');
  pl.refs_of(s1, {2, 3, 7, 8, 11}, 'R');
  pl.refs_of(s2, {7, 10}, 'R');
  pl.ref(extract, 11, 'R');
  pl.ref(ex1, 2, 'T');
  pl.refs_of(posmark, {10, 11}, 'R');
  pl.ref(pm1, 7, 'T');
  // Laying line with its positioning mark, laying area.
  const std::int64_t lay = pl.el(140, {{7, 6}});
  const std::int64_t lpos = pl.el(150, {{11, lay}});
  const std::int64_t t7 = pl.tl();
  const std::int64_t lp1 = pl.cont(lpos, 150, {{7, t7}});
  const std::int64_t l1 = pl.cont(lay, 140, {{7, line}, {9, line2}, {10, lpos}});
  pl.refs_of(l1, {7, 9, 10}, 'R');
  pl.ref(lpos, 11, 'R');
  pl.ref(lp1, 7, 'T');
  const std::int64_t larea = pl.el(160, {{7, 6}});
  const std::int64_t la1 = pl.cont(larea, 160, {{7, line}, {10, line3}});
  const std::int64_t t8 = pl.tl();
  // Column 7 means different things along one chain: an element row in the first continuation, a
  // text line in this second one.
  const std::int64_t la2 = pl.cont(larea, 160, {{7, t8}});
  pl.refs_of(la1, {7, 10}, 'R');
  pl.ref(la2, 7, 'T');
  // Single meshes: by two points and by a reference line; mesh area.
  const std::int64_t mesh = pl.el(170, {{7, 8}});
  // With 1 in column 5, columns 7 and 8 hold points. The row n1 below has 0 there and an element
  // row in column 7, so the same column is tested with both meanings.
  const std::int64_t m1 = pl.cont(mesh, 170, {{5, 1}, {7, p2}, {8, p3}});
  const std::int64_t t9 = pl.tl();
  const std::int64_t m2 = pl.cont(mesh, 170, {{11, t9}});
  pl.refs_of(m1, {7, 8}, 'P');
  pl.ref(m2, 11, 'T');
  const std::int64_t mesh2 = pl.el(170, {{7, 8}, {9, shape}});
  const std::int64_t n1 = pl.cont(mesh2, 170, {{5, 0}, {7, line2}});
  pl.cont(mesh2, 170, {});
  pl.ref(mesh2, 9, 'R');
  pl.ref(n1, 7, 'R');
  const std::int64_t marea = pl.el(180, {{7, 8}});
  const std::int64_t ma1 = pl.cont(marea, 180, {{7, line}, {8, line2}, {9, line3}, {10, line}});
  const std::int64_t t10 = pl.tl();
  const std::int64_t ma2 = pl.cont(marea, 180, {{11, t10}});
  pl.refs_of(ma1, {7, 8, 9, 10}, 'R');
  pl.ref(ma2, 11, 'T');
  const std::int64_t cl = pl.list({p4, p3, p2});
  const std::int64_t curve = pl.el(190, {{7, cl}});
  pl.ref(curve, 7, 'L');
  // Strut-and-tie, FE and frame elements.
  const std::int64_t bar = pl.el(210, {{7, p1}, {8, p2}});
  pl.refs_of(bar, {7, 8}, 'P');
  const std::int64_t bearing = pl.el(220, {{7, p1}, {8, bar}});
  pl.ref(bearing, 7, 'P');
  pl.ref(bearing, 8, 'R');
  const std::int64_t fedata = pl.list({p1});
  const std::int64_t fe = pl.el(310, {{7, p1}, {8, p2}, {9, p3}, {10, p4}, {11, fedata}});
  pl.refs_of(fe, {7, 8, 9, 10}, 'P');
  pl.ref(fe, 11, 'R');
  const std::int64_t fel = pl.list({p3, p4});
  const std::int64_t feload = pl.el(330, {{7, fel}});
  pl.cont(feload, 330, {});
  pl.ref(feload, 7, 'L');
  const std::int64_t bdat = pl.list({p2});
  const std::int64_t beam = pl.el(340, {{7, p3}, {8, p4}, {10, bdat}});
  pl.ref(beam, 10, 'R');
  pl.refs_of(beam, {7, 8}, 'P');
  const std::int64_t f350 = pl.el(350, {{7, p2}, {9, p4}});
  pl.refs_of(f350, {7, 9}, 'P');
  const std::int64_t f360 = pl.el(360, {{7, p1}, {8, p2}, {9, p3}, {10, p4}});
  const std::int64_t c360 = pl.cont(f360, 360, {{7, p1}, {9, p2}, {13, p4}});
  pl.refs_of(c360, {7, 9, 13}, 'P');
  const std::int64_t wall = pl.el(400, {{7, p4}, {8, p1}});
  pl.refs_of(wall, {7, 8}, 'P');
  const std::int64_t d1 = pl.list({p1}), d2 = pl.list({p2});
  const std::int64_t member = pl.el(510, {{7, p1}, {8, p2}, {9, d1}, {11, d2}});
  pl.refs_of(member, {9, 11}, 'R');
  const std::int64_t d3 = pl.list({p3});
  const std::int64_t fbear = pl.el(520, {{7, p3}, {8, p4}, {9, d3}});
  pl.ref(fbear, 9, 'R');
  const std::int64_t fload = pl.el(530, {{7, p4}, {8, member}});
  pl.cont(fload, 530, {});
  pl.ref(fload, 7, 'P');
  pl.ref(fload, 8, 'R');
  const std::int64_t panel = pl.el(540, {{7, p1}, {8, p2}, {9, p3}, {10, p4}});
  pl.refs_of(panel, {7, 8, 9, 10}, 'P');
  pl.filler();
  // The reference point is stored negated here. Its target is resolved from the positive number
  // and must be taken before the points are renumbered.
  kdb::ref_point() = -p4;
  const std::string ref_target = Plan::resolve('P', p4);

  // The calls above record 84 references when none fails. The bound keeps the comparison loop from
  // passing on a nearly empty list; dropping four of them already trips it.
  EXPECT_GT(pl.refs.size(), 80u);
  pl.delete_fillers();
  // Counts the used rows after deletion, heads and continuations alike, as the row count expected
  // after compaction. The assert below makes sure there is at least one hole to close.
  const std::int64_t rows_used = [] {
    std::int64_t n = 0;
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) n += E_FELD.typ(r) != 0;
    return n;
  }();
  ASSERT_LT(rows_used, E_FELD.anzahl);

  // Each field is compacted in turn and the checks follow only after the third, so references must
  // survive all the rewrites together.
  TFELD_VERDICHTEN();
  EFELD_VERDICHTEN();
  PFELD_VERDICHTEN();

  EXPECT_EQ(E_FELD.anzahl, rows_used);
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) EXPECT_NE(E_FELD.typ(r), 0) << r;
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) EXPECT_NE(P_FELD.typ(p), 0) << p;
  for (std::int64_t l = 1; l <= T_FELD.anzahl; ++l) EXPECT_FALSE(T_FELD.blank(l)) << l;
  for (const Plan::Ref& r : pl.refs) {
    const std::int64_t holder = Plan::row_of_tag(r.holder);
    ASSERT_GT(holder, 0) << "tag " << r.holder;
    EXPECT_EQ(Plan::resolve(r.kind, E_FELD.I(holder, r.col)), r.target)
        << "tag " << r.holder << " column " << r.col << " kind " << r.kind;
  }
  EXPECT_LT(kdb::ref_point(), 0);
  EXPECT_EQ(Plan::resolve('P', -kdb::ref_point()), ref_target);
  // Continuation chains still hold their own rows.
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    // Looks at heads with a chain, data elements included. The row named by column 4 must still be
    // a continuation; a head there would mean the link was not moved along with its row.
    if (E_FELD.typ(r) <= 0 || E_FELD.I(r, 4) == 0) continue;
    const std::int64_t c = E_FELD.I(r, 4);
    EXPECT_LT(E_FELD.typ(c), 0) << "row " << r;
  }
}

TEST_F(Compaction, TextFieldExample) {
  for (const char* s : {"a", "b", "c", "d", "e"}) text_line(s);
  TLOE(3);
  TLOE(4);
  const std::int64_t d5 = element(40, {{11, 5}});
  const std::int64_t d2 = element(40, {{11, 2}});
  TFELD_VERDICHTEN();
  EXPECT_EQ(T_FELD.anzahl, 3);
  EXPECT_EQ(line_text(3), "e");
  EXPECT_TRUE(T_FELD.blank(4));
  EXPECT_TRUE(T_FELD.blank(5));
  EXPECT_EQ(E_FELD.I(d5, 11), 3);
  EXPECT_EQ(E_FELD.I(d2, 11), 2);
}

TEST_F(Compaction, NoFreeRowBelowTheCountChangesNothing) {
  // The 3 in column 7 is a point number that happens to equal the row freed below; compacting
  // elements must not touch it.
  const std::int64_t a = element(30, {{7, 3}});
  const std::int64_t b = element(40, {{9, a}});
  const std::int64_t c = element(20, {});
  ELEMFREI(c);  // above the count after freeing: not counted
  EFELD_VERDICHTEN();
  EXPECT_EQ(E_FELD.anzahl, b);
  EXPECT_EQ(E_FELD.I(b, 9), a);
  EXPECT_EQ(E_FELD.I(a, 7), 3);
}

// The data element starts at row 120 behind 119 fillers and runs to row 122. Freeing rows 81 to
// 100 moves it down by 20, so it starts at 100 and its column 4 links become 101 and 102.
TEST_F(Compaction, AHatchDataElementMovesDownAndItsLinksFollow) {
  for (int i = 0; i < 119; ++i) element(10, {});
  std::vector<std::int64_t> pts(12, 0);
  std::int64_t d = 0;
  ASSERT_EQ(IDATEIN(d, 0, 0, 12, 12, 1, pts.data()), 0);
  ASSERT_EQ(d, 120);
  const std::int64_t hatch = element(60, {{7, d}});
  for (std::int64_t r = 81; r <= 100; ++r) ELEMFREI(r);
  EFELD_VERDICHTEN();
  EXPECT_EQ(E_FELD.I(hatch - 20, 7), 100);
  EXPECT_EQ(E_FELD.I(100, 4), 101);
  EXPECT_EQ(E_FELD.I(101, 4), 102);
  EXPECT_EQ(E_FELD.typ(102), -999);
}

// Point 7 has x 6. With points 3 and 4 gone it becomes point 5, so the stored -7 must turn into -5
// and the count into 6.
TEST_F(Compaction, VariantReferencePointKeepsItsSign) {
  for (int i = 0; i < 8; ++i) point(i, 0);
  kdb::ref_point() = -7;
  PKTFREI(3);
  PKTFREI(4);
  PFELD_VERDICHTEN();
  EXPECT_EQ(kdb::ref_point(), -5);
  EXPECT_EQ(P_FELD.anzahl, 6);
  EXPECT_EQ(P_FELD.X(5), 6.0);
}

class Shifting : public DrawdbTest {};

TEST_F(Shifting, AppendedRowsFollowTheirOffsetsAndZeroStaysNone) {
  // Rows 1-2 are the plan; rows 3-5 an appended variant numbered from 1.
  element(30, {{7, 1}, {8, 2}});
  element(30, {{7, 1}, {8, 2}});
  const std::int64_t line = element(30, {{7, 1}, {8, 0}});
  const std::int64_t dim = element(40, {{7, 2}, {8, 1}, {9, 1}, {11, 1}});
  E_FELD.I(dim, 4) = 3;
  const std::int64_t cont = element(-40, {});
  const std::int64_t par = element(100, {{11, 2}});
  // The arguments are first row, last row and offset, then a limit. The four offsets 2, 10, 4 and
  // 30 differ, so a column shifted as the wrong kind gives a wrong number: column 11 goes from 1
  // to 5 in dim as text, and from 2 to 32 in par as variant.
  ZEILEN_VERWEISE_VERSCHIEBEN(3, 6, 2, 0);
  PKT_VERWEISE_VERSCHIEBEN(3, 6, 10, 0);
  TEXT_VERWEISE_VERSCHIEBEN(3, 6, 4, 0);
  VAR_VERWEISE_VERSCHIEBEN(3, 6, 30, 0);
  EXPECT_EQ(E_FELD.I(line, 7), 11);
  EXPECT_EQ(E_FELD.I(line, 8), 0);
  EXPECT_EQ(E_FELD.I(dim, 4), cont);
  EXPECT_EQ(E_FELD.I(dim, 9), 3);
  EXPECT_EQ(E_FELD.I(dim, 11), 5);
  EXPECT_EQ(E_FELD.I(dim, 7), 12);
  EXPECT_EQ(E_FELD.I(par, 11), 32);
  EXPECT_EQ(E_FELD.I(1, 7), 1);  // rows before first untouched
}

TEST_F(Shifting, PointListsAndTheReferencePointShift) {
  const std::int64_t d = point_list({1, 2, 0});
  const std::int64_t area = element(80, {{7, d}});
  kdb::ref_point() = -2;
  // The range covers just the area row, yet the list it names is shifted too. With the limit 1 the
  // entry 1 stays and 2 becomes 7, whereas the limit 0 above let 1 move. The reference point grows
  // in size and keeps its sign, from -2 to -7.
  PKT_VERWEISE_VERSCHIEBEN(area, area, 5, 1);
  std::int64_t a[3], i1, i2, m, n;
  ASSERT_EQ(IDATLES(d, i1, i2, 3, m, n, a), 0);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 7);
  EXPECT_EQ(a[2], 0);
  EXPECT_EQ(kdb::ref_point(), -7);
}

class Cleaning : public DrawdbTest {};

TEST_F(Cleaning, DataElementsWithoutUsersAreFreedUnlessTheyBelongToAGroup) {
  const std::int64_t v[] = {1};
  std::int64_t kept = 0, module = 0, orphan = 0, framed = 0;
  IDATEIN(kept, 0, 0, 1, 1, 1, v);
  element(190, {{7, kept}});
  // The group in force when IDATEIN runs is what marks the data element, so it is set for this one
  // call and reset before the next.
  COBJECT.gruppe = 121;
  IDATEIN(module, 0, 0, 1, 1, 1, v);
  COBJECT.gruppe = 0;
  IDATEIN(orphan, 0, 0, 1, 1, 1, v);
  IDATEIN(framed, 0, 0, 1, 1, 1, v);
  // A reference from a type 410 row does not count as use: framed is freed although this row names
  // it, while kept survives through its type 190 user.
  element(410, {{7, framed}});
  DATEL_PRUEFEN();
  EXPECT_EQ(E_FELD.typ(kept), 999);
  EXPECT_EQ(E_FELD.typ(module), 999);
  EXPECT_EQ(E_FELD.typ(orphan), 0);
  EXPECT_EQ(E_FELD.typ(framed), 0);
}

TEST_F(Cleaning, AnUnlinkedContinuationRowGoesWithItsChain) {
  const std::int64_t head = element(30, {});
  const std::int64_t c1 = continuation(head, 30, {});
  // A continuation row that no head links to. The row chained behind it must be freed with it,
  // while c1 stays because its head is in use.
  const std::int64_t lost = element(-40, {});
  const std::int64_t lost2 = continuation(lost, 40, {});
  element(20, {});
  DATEL_PRUEFEN();
  EXPECT_EQ(E_FELD.typ(c1), -30);
  EXPECT_EQ(E_FELD.typ(lost), 0);
  EXPECT_EQ(E_FELD.typ(lost2), 0);
}

TEST_F(Cleaning, TextCleanupFreesUnusedLinesAndRemovesBlankTexts) {
  const std::int64_t p = point(0, 0);
  const std::int64_t line = element(30, {{7, p}, {5, 1}});
  const std::int64_t used = text_line("used");
  const std::int64_t unused = text_line("unused");
  const std::int64_t blank_line = text_line("soon blank");
  const std::int64_t dim = element(40, {{11, used}});
  double x, y;
  std::int64_t q = 0;
  x = 5, y = 5;
  PKTEIN(q, x, y);
  const std::int64_t text = element(70, {{7, line}, {8, blank_line}, {9, q}});
  // Blanks the line in place, so the text element still points at it. TXKOMPR then has to free the
  // element and its point, and column 5 of the line it sits on goes from 1 to 0.
  std::memset(T_FELD.line(blank_line), ' ', 80);
  TXKOMPR();
  EXPECT_EQ(line_text(used), "used");
  EXPECT_TRUE(T_FELD.blank(unused));
  EXPECT_EQ(E_FELD.typ(text), 0);
  EXPECT_EQ(E_FELD.I(line, 5), 0);
  EXPECT_EQ(P_FELD.typ(q), 0);
  EXPECT_EQ(E_FELD.typ(dim), 40);
  EXPECT_EQ(T_FELD.anzahl, used);
}

TEST_F(Cleaning, ATextCandidateThatCannotBeReadKeepsEveryLine) {
  // The registered reader reports failure with 1. What the type 40 element uses is then unknown,
  // so neither line may be freed, although column 11 names none.
  kdb::klasse_eintragen(4, {[](std::int64_t&) { return 1; }, nullptr, nullptr});
  text_line("one");
  text_line("two");
  element(40, {{11, 0}});
  TXKOMPR();
  EXPECT_EQ(line_text(1), "one");
  EXPECT_EQ(line_text(2), "two");
}

TEST_F(Cleaning, FrameDataRowsGoWithTheirDataElements) {
  const std::int64_t v[] = {1};
  std::int64_t a = 0, b = 0, c = 0;
  // The data elements are created under a group here, and RAHMEN_DATEN_FREI must free them all the
  // same, through columns 7 and 8 of the 410 row and column 7 of the 420 row.
  COBJECT.gruppe = 700;
  IDATEIN(a, 0, 0, 1, 1, 1, v);
  IDATEIN(b, 0, 0, 1, 1, 1, v);
  IDATEIN(c, 0, 0, 1, 1, 1, v);
  const std::int64_t r410 = element(410, {{7, a}, {8, b}});
  const std::int64_t r420 = element(420, {{7, c}});
  const std::int64_t keep = element(30, {});
  RAHMEN_DATEN_FREI();
  for (std::int64_t r : {a, b, c, r410, r420}) EXPECT_EQ(E_FELD.typ(r), 0) << r;
  EXPECT_EQ(E_FELD.typ(keep), 30);
}

}  // namespace
