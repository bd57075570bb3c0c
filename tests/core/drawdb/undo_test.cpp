// The undo ring: four copies, exact restore, header values travel with it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/base/fixtext.h"
#include "plan_support.h"

namespace {

class UndoTest : public plantest::PlanFileTest {};

TEST_F(UndoTest, FourCopiesRestoreEveryFieldExactly) {
  std::vector<plantest::Snapshot> states;
  std::vector<std::int64_t> scales;
  for (int step = 1; step <= 5; ++step) {
    // A "command": add elements, points and a text, change the scale.
    for (int i = 0; i < step; ++i) {
      const std::int64_t p = dbtest::point(step, i);
      const std::int64_t n = dbtest::element(30 + step, {{7, p}});
      E_FELD.R(n, 1) = step + 0.5;
    }
    dbtest::text_line("Schritt " + std::to_string(step));
    *kdb::planval.current_scale = step;
    states.push_back(plantest::snapshot());
    scales.push_back(step);
    PLZUSTAND();
  }
  EXPECT_EQ(kdb::undo_anzahl(), 4);
  dbtest::element(70, {});
  *kdb::planval.current_scale = 9;
  static int redraws = 0;
  redraws = 0;
  kdb::psvc.planaus = [] { ++redraws; };
  // Copies 5, 4, 3, 2 come back; the first was overwritten.
  for (int k = 4; k >= 1; --k) {
    ASSERT_EQ(PLZURUECK(), 0);
    plantest::expect_same(states[static_cast<std::size_t>(k)], plantest::snapshot());
    EXPECT_EQ(kdb::current_scale(), scales[static_cast<std::size_t>(k)]);
  }
  EXPECT_EQ(redraws, 4);
  const auto now = plantest::snapshot();
  EXPECT_EQ(PLZURUECK(), 1);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], kbase::L1("Zurück ist nicht mehr möglich!"));
  plantest::expect_same(now, plantest::snapshot());
}

TEST_F(UndoTest, RowsAddedAfterTheCopyAreClearedAndDeletedLinesReturn) {
  dbtest::element(30, {});
  const std::int64_t t = dbtest::text_line("bleibt");
  FOLIENLISTE.anzahl = 1;
  FOLIENLISTE.nummer[1] = 7;
  PARAMETERFELD.anzahl = 1;
  std::memcpy(PARAMETERFELD.name_ptr(1), "B", 1);
  PLZUSTAND();
  const std::int64_t added = dbtest::element(50, {});
  std::memset(T_FELD.line(t), ' ', 80);
  T_FELD.anzahl = 0;
  FOLIENLISTE.anzahl = 2;
  FOLIENLISTE.nummer[2] = 8;
  PARAMETERFELD.anzahl = 2;
  std::memcpy(PARAMETERFELD.name_ptr(2), "H", 1);
  COBJECT.objekt = 12;
  kdb::plan_name_setzen("ANDERER");
  ASSERT_EQ(PLZURUECK(), 0);
  EXPECT_EQ(E_FELD.anzahl, 1);
  EXPECT_EQ(E_FELD.I(added, 1), 0);
  EXPECT_EQ(dbtest::line_text(t), "bleibt");
  EXPECT_EQ(T_FELD.anzahl, 1);
  EXPECT_EQ(FOLIENLISTE.anzahl, 1);
  EXPECT_EQ(FOLIENLISTE.nummer[2], 0);
  EXPECT_EQ(PARAMETERFELD.anzahl, 1);
  EXPECT_EQ(PARAMETERFELD.name_ptr(2)[0], ' ');
  EXPECT_EQ(COBJECT.objekt, 12);  // not part of a copy
  EXPECT_EQ(kdb::plan_name().substr(0, 11), "ERDGESCHOSS");
}

TEST_F(UndoTest, PresetsTravelInTheHeaderCopy) {
  ATT_VOREINSTELLUNG.wort[3] = 10100099;
  PLAN_MASSSTAEBE.raster_x = 0.5;
  PLZUSTAND();
  ATT_VOREINSTELLUNG.wort[3] = 1;
  PLAN_MASSSTAEBE.raster_x = 2.0;
  ASSERT_EQ(PLZURUECK(), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[3], 1);  // header row count 0: words from 76 stay
  EXPECT_EQ(PLAN_MASSSTAEBE.raster_x, 0.5);
  PLANKOPF.zeilen = 512;
  PLANKOPF.datenversion = 2703;
  ATT_VOREINSTELLUNG.wort[3] = 10100099;
  PLZUSTAND();
  ATT_VOREINSTELLUNG.wort[3] = 1;
  ASSERT_EQ(PLZURUECK(), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[3], 10100099);
}

// After undo or reading the points back, a new point at the place of a
// restored one is that row (the lowest visible one of the scale there),
// whatever the equal-point search had seen in between: rows freed and taken
// again elsewhere, points moved, new points at the old places.
TEST_F(UndoTest, EqualPointsAfterRestoringAreTheRestoredRows) {
  struct Way {
    const char* what;
    std::function<void(const std::string&)> keep, restore;
  };
  const Way ways[] = {
      {"undo", [](const std::string&) { PLZUSTAND(); }, [](const std::string&) { ASSERT_EQ(PLZURUECK(), 0); }},
      {"reading the points", [](const std::string& f) { ASSERT_EQ(SPKTE(f, "ERDGESCHOSS", 0), 0); },
       [](const std::string& f) { ASSERT_EQ(LPKTE(f, "ERDGESCHOSS"), 0); }},
  };
  auto place = [](int i, double& x, double& y) {
    x = (i % 40) * 1e-3 + (i % 3 - 1) * 4e-6;  // on and beside cell borders
    y = (i / 40) * 2.5e-3;
  };
  auto enter = [](std::int64_t n, double x, double y) {
    EXPECT_EQ(PKTEIN(n, x, y), 0);
    return n;
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    kdb::felder_leeren();
    kdb::undo_leeren();
    std::vector<std::int64_t> rows;
    for (int i = 0; i < 1200; ++i) {
      double x = 0, y = 0;
      place(i, x, y);
      *kdb::planval.current_scale = 1 + i % 2;
      rows.push_back(enter(i % 7 == 0 ? -1 : 0, x, y));
    }
    const std::int64_t a = enter(0, 5.0, 5.0);  // seen by the search once more
    enter(-1, 5.0, 5.0);
    w.keep(file);
    const std::int64_t count = P_FELD.anzahl;
    for (std::size_t k = 0; k < rows.size(); k += 3) PKTLOE(rows[k]);
    for (std::size_t k = 1; k < rows.size(); k += 5) PKT_SETZEN(rows[k], 7.0 + static_cast<double>(k), 1.0);
    PKTLOE(a);
    // Into freed rows only: the point count stays as the search last saw it.
    for (int i = 0; i < 150; ++i) {
      double x = 0, y = 0;
      place(i, x, y);
      *kdb::planval.current_scale = 1 + (i + 1) % 2;
      enter(0, x, y);
      enter(0, x + 3.0, y);
    }
    ASSERT_EQ(P_FELD.anzahl, count);
    w.restore(file);
    for (int i = 0; i < 1200; ++i) {
      double x = 0, y = 0;
      place(i, x, y);
      *kdb::planval.current_scale = 1 + i % 2;
      std::int64_t lowest = 0;
      for (std::int64_t p = 1; p <= P_FELD.anzahl && lowest == 0; ++p)
        if (P_FELD.typ(p) == kdb::PT_PUNKT && P_FELD.I(p, 2) == kdb::current_scale() && P_FELD.I(p, 5) > 0 &&
            std::fabs(P_FELD.X(p) - x) < kdb::kPointTol && std::fabs(P_FELD.Y(p) - y) < kdb::kPointTol)
          lowest = p;
      ASSERT_GT(lowest, 0) << i;
      EXPECT_EQ(lowest, rows[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(enter(0, x, y), lowest) << i;
    }
    EXPECT_EQ(enter(0, 5.0, 5.0), a);
    *kdb::planval.current_scale = 1;
  }
}

}  // namespace
