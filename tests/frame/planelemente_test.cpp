// The frame elements in the plan: store, read and delete of members,
// bearings, loads and wall panels, their records, and a store that fails
// halfway.
#include <bit>

#include "core/drawdb/dataelem.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "drawing/transformieren.h"
#include "tests/frame/rahmentest.h"

namespace {

using namespace krahmen;

class Planelemente : public rtest::RahmenTest {};

TEST_F(Planelemente, NewMemberTakesThePresetsWithoutHingesAndReadsBackWithoutResults) {
  for (int s = SD_GELENK1; s < SD_GELENK1 + 6; ++s) RS_VORGABE.set_i(s, 1);
  const std::int64_t n = stab(0, 0, 4, 0, 2e4, 1e10, 7);
  ASSERT_GT(n, 0);
  EXPECT_EQ(E_FELD.typ(n), TYP_STAB);
  EXPECT_EQ(E_FELD.I(n, 9), 0);
  EXPECT_EQ(E_FELD.I(n, 10), 2);
  EXPECT_EQ(E_FELD.typ(E_FELD.I(n, 11)), kdb::TYP_DATEN);
  for (int s = SD_GELENK1; s < SD_GELENK1 + 6; ++s) EXPECT_EQ(RS_VORGABE.i(s), 0) << s;

  RS_AKTUELL = {};
  RS_AKTUELL.ergebnis(5, 5) = 3.0;
  std::int64_t r = n;
  ASSERT_EQ(RSLES(r), 0);
  EXPECT_EQ(RS_AKTUELL.daten.i(SD_QNR), 7);
  EXPECT_DOUBLE_EQ(RS_AKTUELL.daten.r(SD_IY), 2e4 / 1e7 * 1e8);
  EXPECT_DOUBLE_EQ(RS_AKTUELL.daten.r(38), 1e20);
  EXPECT_DOUBLE_EQ(RS_AKTUELL.X[2], 4.0);
  for (double v : RS_AKTUELL.ergebnis.w) EXPECT_EQ(v, 0.0);

  // Stored again: the data record is replaced and a result record made.
  RS_AKTUELL.daten.set_i(15, 1);
  RS_AKTUELL.ergebnis(38, 12) = -2.5;
  ASSERT_EQ(RSEIN(r), 0);
  EXPECT_GT(E_FELD.I(n, 9), 0);
  RS_AKTUELL = {};
  ASSERT_EQ(RSLES(r), 0);
  EXPECT_EQ(RS_AKTUELL.daten.i(15), 1);
  EXPECT_EQ(RS_AKTUELL.ergebnis(38, 12), -2.5);

  // A damaged data record: the read succeeds and the words stay.
  E_FELD.I(n, 11) = n;
  RS_AKTUELL.daten.set_i(SD_QNR, 99);
  ASSERT_EQ(RSLES(r), 0);
  EXPECT_EQ(RS_AKTUELL.daten.i(SD_QNR), 99);
}

TEST_F(Planelemente, MembersShareTheirEndPointAndDeletingReleasesRowsRecordsAndPoints) {
  std::int64_t a = stab(0, 0, 4, 0), b = stab(4, 0, 4, 3);
  EXPECT_EQ(E_FELD.I(a, 8), E_FELD.I(b, 7));
  EXPECT_EQ(punkte(), 3);
  ASSERT_EQ(RSEIN(a), 0);  // a result record too
  ASSERT_EQ(RSLOE(a), 0);
  EXPECT_EQ(zeilen(kdb::TYP_DATEN).size(), 1u);
  EXPECT_EQ(punkte(), 2);
  ASSERT_EQ(RSLOE(b), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(punkte(), 0);
  std::int64_t null = 0;
  EXPECT_EQ(RSLES(null), 1);
  EXPECT_EQ(RSLOE(null), 1);
}

TEST_F(Planelemente, BearingsOfOneAndTwoNodesWithSpringsAndResultRecord) {
  const std::int64_t n = lager(1, 2, -1, 500.0, 0, 30);
  EXPECT_EQ(E_FELD.I(n, 8), 0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(n, 10)), -1.0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(n, 11)), 500.0);
  EXPECT_EQ(E_FELD.R(n, 1), 30.0);
  std::int64_t r = n;
  RL_AKTUELL = {};
  ASSERT_EQ(RLLES(r), 0);
  EXPECT_EQ(RL_AKTUELL.art, 1);
  EXPECT_EQ(RS_AKTUELL.P[2], 0);
  EXPECT_EQ(RL_AKTUELL.feder_y, 500.0);
  for (double v : RL_AKTUELL.ergebnis.w) EXPECT_EQ(v, 0.0);
  RL_AKTUELL.kennung = 3;
  RL_AKTUELL.ergebnis(16, 4) = 12.0;
  RL_AKTUELL.feder_phi = 7.0;
  ASSERT_EQ(RLEIN(r), 0);
  RL_AKTUELL = {};
  ASSERT_EQ(RLLES(r), 0);
  EXPECT_EQ(RL_AKTUELL.kennung, 3);
  EXPECT_EQ(RL_AKTUELL.ergebnis(16, 4), 12.0);
  EXPECT_EQ(RL_AKTUELL.feder_phi, 7.0);
  EXPECT_EQ(punkte(), 1);
  ASSERT_EQ(RLLOE(r), 0);
  EXPECT_EQ(punkte(), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);

  RS_AKTUELL.X[1] = 0, RS_AKTUELL.Y[1] = 0, RS_AKTUELL.X[2] = 5, RS_AKTUELL.Y[2] = 0;
  RL_AKTUELL.art = 2;
  std::int64_t z = 0;
  ASSERT_EQ(RLEIN(z), 0);
  EXPECT_GT(E_FELD.I(z, 8), 0);
  EXPECT_EQ(punkte(), 2);
  ASSERT_EQ(RLLOE(z), 0);
  EXPECT_EQ(punkte(), 0);
}

TEST_F(Planelemente, LoadsCountOnTheirMemberKeepTheirLayerAndReadFactorOne) {
  const std::int64_t s = stab(0, 0, 6, 0);
  const std::int64_t q = last(201, s, 0, 0, 10.0, 10.0, 0, 0, 3, 2, 0, 0.0);
  const std::int64_t k = last(101, 0, 6, 0, 5.0, 90.0, 0, 0, 1, 1, 0, -1.0);
  EXPECT_EQ(E_FELD.I(s, 5), 1);
  EXPECT_EQ(E_FELD.I(q, 6), 100003);
  EXPECT_EQ(E_FELD.I(q, 7), 0);
  EXPECT_EQ(E_FELD.I(q, 8), s);
  EXPECT_EQ(E_FELD.typ(E_FELD.I(q, 4)), -TYP_LAST);
  EXPECT_EQ(E_FELD.I(k, 8), 0);
  EXPECT_EQ(E_FELD.I(k, 7), E_FELD.I(s, 8));  // the node load takes the member's end point

  // Reading a member load reads its member into the current member.
  RS_AKTUELL = {};
  std::int64_t r = q;
  ASSERT_EQ(RPLES(r), 0);
  EXPECT_EQ(RP_AKTUELL.werte[kLastFaktor], 1.0);
  EXPECT_EQ(RP_AKTUELL.werte[1], 10.0);
  EXPECT_EQ(RP_AKTUELL.kategorie, 2);
  EXPECT_EQ(RS_AKTUELL.X[2], 6.0);
  EXPECT_EQ(RP_AKTUELL.x, 0.0);
  std::int64_t rk = k;
  ASSERT_EQ(RPLES(rk), 0);
  EXPECT_EQ(RP_AKTUELL.werte[kLastFaktor], 1.0);
  EXPECT_EQ(RP_AKTUELL.x, 6.0);

  // A new load case stays on the old layer.
  ASSERT_EQ(RPLES(r), 0);
  RP_AKTUELL.lastfall = 4;
  RP_AKTUELL.werte[1] = 20.0;
  ASSERT_EQ(RPEIN(r), 0);
  ASSERT_EQ(RPLES(r), 0);
  EXPECT_EQ(RP_AKTUELL.lastfall, 4);
  EXPECT_EQ(RP_AKTUELL.werte[1], 20.0);
  EXPECT_EQ(E_FELD.I(q, 6), 100003);

  // The member's count falls with the last load and not below 0.
  ASSERT_EQ(RPLOE(r), 0);
  EXPECT_EQ(E_FELD.I(s, 5), 0);
  const std::int64_t q2 = last(201, s, 0, 0, 1.0);
  E_FELD.I(s, 5) = 0;
  std::int64_t r2 = q2;
  ASSERT_EQ(RPLOE(r2), 0);
  EXPECT_EQ(E_FELD.I(s, 5), 0);
  const auto p = punkte();
  ASSERT_EQ(RPLOE(rk), 0);
  EXPECT_EQ(punkte(), p);  // the member still holds the point
  EXPECT_TRUE(zeilen(-TYP_LAST).empty());
}

TEST_F(Planelemente, WallPanelsStoreThreeRowsAndAPositiveRowChangesNothing) {
  for (int i = 1; i <= 4; ++i) RS_AKTUELL.X[std::size_t(i)] = i, RS_AKTUELL.Y[std::size_t(i)] = i * i;
  RS_AKTUELL.daten.set_i(SD_QNR, 5);
  WS_AKTUELL.ho = 0.4;
  std::int64_t n = 0;
  ASSERT_EQ(WSEIN(n), 0);
  EXPECT_EQ(E_FELD.I(n, 11), 5);
  const std::int64_t f1 = E_FELD.I(n, 4), f2 = E_FELD.I(f1, 4);
  EXPECT_EQ(E_FELD.typ(f1), -TYP_WAND);
  EXPECT_EQ(E_FELD.typ(f2), -TYP_WAND);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(f1, 7)), 0.4);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(f1, 11)), 30000.0);
  const auto anzahl = E_FELD.anzahl;
  std::int64_t r = n;
  EXPECT_EQ(WSEIN(r), 0);
  EXPECT_EQ(E_FELD.anzahl, anzahl);
  RS_AKTUELL = {};
  ASSERT_EQ(WSLES(r), 0);
  EXPECT_EQ(RS_AKTUELL.Y[4], 16.0);
  ASSERT_EQ(WSLOE(r), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);
  EXPECT_EQ(punkte(), 0);
}

// A store that runs out of rows halfway leaves nothing behind: no row, no
// point reference.
TEST_F(Planelemente, AStoreThatFailsHalfwayLeavesNothing) {
  const std::int64_t s = stab(0, 0, 4, 0);
  const auto p = punkte();
  const std::int64_t frei = 3;  // the member row fits, its data record (6 rows) does not
  for (std::int64_t r = E_FELD.anzahl + 1; r <= kdb::kElemRows - frei; ++r) E_FELD.I(r, 1) = 30;
  E_FELD.anzahl = kdb::kElemRows - frei;
  RS_AKTUELL.X[1] = 50, RS_AKTUELL.Y[1] = 50, RS_AKTUELL.X[2] = 4, RS_AKTUELL.Y[2] = 0;
  std::int64_t n = 0;
  EXPECT_EQ(RSEIN(n), 1);
  EXPECT_EQ(n, 0);
  for (std::int64_t r = kdb::kElemRows - frei + 1; r <= kdb::kElemRows; ++r) EXPECT_EQ(E_FELD.typ(r), 0) << r;
  EXPECT_EQ(punkte(), p);
  EXPECT_EQ(P_FELD.I(E_FELD.I(s, 8), 4), 1);  // the shared end point keeps one user

  // A wall panel needs three rows: with two free none is taken.
  E_FELD.I(kdb::kElemRows - 2, 1) = 30;
  std::int64_t w = 0;
  EXPECT_EQ(WSEIN(w), 1);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows - 1), 0);
  EXPECT_EQ(E_FELD.typ(kdb::kElemRows), 0);
  EXPECT_EQ(punkte(), p);
  E_FELD.clear();
}

TEST_F(Planelemente, PresetsSurviveACopyAndTheClassesAreEntered) {
  RS_VORGABE.set_i(SD_QNR, 4);
  kzeichnen::RAHMEN_VORGABEN.sichern();
  RS_VORGABE.set_i(SD_QNR, 9);
  kzeichnen::RAHMEN_VORGABEN.zurueck();
  EXPECT_EQ(RS_VORGABE.i(SD_QNR), 4);
  for (int k = 51; k <= 54; ++k) {
    EXPECT_NE(kdb::KLASSEN[std::size_t(k)].les, nullptr) << k;
    EXPECT_NE(kdb::KLASSEN[std::size_t(k)].loe, nullptr) << k;
  }
  // Deleting through the class dispatch: a loaded member waits for its loads.
  const std::int64_t s = stab(0, 0, 4, 0);
  const std::int64_t q = last(201, s, 0, 0, 1.0);
  EXPECT_EQ(LOEELEM(s, 1), 0);
  EXPECT_EQ(E_FELD.typ(s), TYP_STAB);
  EXPECT_EQ(LOEELEM(q, 1), 0);
  EXPECT_EQ(LOEELEM(s, 1), 0);
  EXPECT_EQ(E_FELD.anzahl, 0);
}

}  // namespace
