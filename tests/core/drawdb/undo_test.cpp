// The undo ring: four copies, exact restore, header values travel with it.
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

}  // namespace
