// Lines: the geometry computed from the reference points at every draw, the
// store and delete bookkeeping, the line commands; marks.
#include <bit>
#include <cmath>

#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "drawing/linien.h"
#include "drawing/marken.h"
#include "shell/wartungsbefehle.h"
#include "tests/drawing/zeichentest.h"

using ztest::dxf;
using dtest::position;

namespace {

class Linien : public ztest::ZeichenTest {
 protected:
  // Stores a line directly and returns the drawn segment (DXF LINE).
  std::vector<double> strecke(std::int64_t art, double x1, double y1, double x2, double y2, double r1, double r2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, x1, x2, r1}, y[8]{0, y1, y2, r2};
    EXPECT_EQ(LIEIN(art, row, p, x, y), 0);
    dxf.clear();
    std::int64_t r = row;
    EXPECT_EQ(kdb::KLASSEN[3].les(r), 0);
    EXPECT_EQ(kdb::KLASSEN[3].aus(r), 0);
    if (dxf.size() != 1) return {};
    return dxf[0].werte;
  }
};

TEST_F(Linien, DrawnGeometryFollowsKindOffsetAngleAndOverhangs) {
  struct Fall {
    std::int64_t art;
    double x1, y1, x2, y2, r1, r2;
    double ex[4];
  } faelle[] = {
      {1, 0, 0, 0, 0, 0, 0, {-2, 0, 2, 0}},
      {1, 0, 0, 0, 0, 1, 0, {-2, 1, 2, 1}},
      {2, 0, 0, 10, 0, 0, 0, {-2, 0, 12, 0}},
      {2, 0, 0, 10, 0, -1, 0, {-2, -1, 12, -1}},
      {2, 0, 0, 10, 0, 0, M_PI / 2, {0, -2, 0, 12}},
  };
  for (const auto& f : faelle) {
    const auto w = strecke(f.art, f.x1, f.y1, f.x2, f.y2, f.r1, f.r2);
    ASSERT_EQ(w.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[std::size_t(i)], f.ex[i], 1e-12) << f.art << " " << f.r1;
  }
  // A stored factor below 0.005 extends by 0.1 of the length; a left
  // overhang of 0 or less gives 2 m on that side.
  LINIEN_VORBELEGUNG.faktor = 0.004;
  auto w = strecke(2, 0, 0, 10, 0, 0, 0);
  EXPECT_NEAR(w[0], -1, 1e-12);
  EXPECT_NEAR(w[2], 11, 1e-12);
  LINIEN_VORBELEGUNG.links = -1;
  LINIEN_VORBELEGUNG.rechts = 3;
  w = strecke(1, 5, 5, 0, 0, 0, 0);
  EXPECT_NEAR(w[0], 3, 1e-12);
  EXPECT_NEAR(w[2], 8, 1e-12);
  LINIEN_VORBELEGUNG = {};
}

TEST_F(Linien, CirclesOfTheLineClass) {
  // A point circle 3 m from its circle point with distance 1 has radius 2;
  // with distance 3 its radius 0 becomes 1.
  for (auto [d, r] : {std::pair{1.0, 2.0}, {3.0, 1.0}}) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, 0, 3, d}, y[8]{0, 0, 0, 0.1};
    ASSERT_EQ(LIEIN(4, row, p, x, y), 0);
    std::int64_t k = 0;
    ASSERT_EQ(LILES(row, p, x, y, k), 0);
    EXPECT_EQ(k, 4);
    LIRECH(row, x, y);
    EXPECT_DOUBLE_EQ(x[6], r);
    EXPECT_DOUBLE_EQ(y[5], r);
    EXPECT_DOUBLE_EQ(y[6], 0.1);
  }
  // Deleting a radius circle frees both rows and releases only the centre.
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 7, 0, 1.5}, y[8]{0, 7, 0, 0};
  ASSERT_EQ(LIEIN(3, row, p, x, y), 0);
  const std::int64_t f = E_FELD.I(row, 4);
  ASSERT_GT(f, row);
  EXPECT_EQ(E_FELD.typ(f), -30);
  EXPECT_EQ(E_FELD.I(f, 7), 3);
  const std::int64_t vorher = punkte();
  ASSERT_EQ(LILOE(row), 0);
  EXPECT_EQ(E_FELD.typ(row), 0);
  EXPECT_EQ(E_FELD.typ(f), 0);
  EXPECT_EQ(punkte(), vorher - 1);
  // A positive row stores nothing.
  std::int64_t r5 = 5;
  EXPECT_EQ(LIEIN(2, r5, p, x, y), 0);
  EXPECT_EQ(r5, 5);
}

TEST_F(Linien, DependantCounterAndKindTest) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 0, 10, 0}, y[8]{0, 0, 0, 0};
  ASSERT_EQ(LIEIN(2, row, p, x, y), 0);
  LIBEZZAHL(row, 2);
  LIBEZZAHL(row, -5);
  EXPECT_EQ(E_FELD.I(row, 5), 0);
  LIBEZZAHL(row, 3);
  EXPECT_EQ(E_FELD.I(row, 5), 3);
  EXPECT_EQ(LITEST(30, row, 3), 1);
  EXPECT_TRUE(gezeigt("Typ = Linie, aber falsche Linienart"));
  EXPECT_EQ(LITEST(30, 999, 0), 0);  // any line, the row not read
  EXPECT_EQ(LITEST(20, row, 0), 1);
  EXPECT_TRUE(gezeigt("Element ist keine Linie"));
  std::int64_t m = 0, mp = 0;
  double mx = 1, my = 1;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  LIBEZZAHL(m, 4);
  EXPECT_EQ(E_FELD.I(m, 5), 0);
}

TEST_F(Linien, AddCommandModes) {
  double x = 0, y = 0;
  std::int64_t a = -1, b = -1;
  ASSERT_EQ(PKTEIN(a, x, y), 0);
  x = 10;
  ASSERT_EQ(PKTEIN(b, x, y), 0);
  // "2_P+Ab+Wi" (0,0)-(10,0) with distance 1.
  dtest::antworten = {position(0, 0), position(10, 0)};
  ASSERT_EQ(befehl(13, 1, "2 0 1"), 0);
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].werte, (std::vector<double>{-2, 1, 12, 1}));
  // "1_P+Loc" at 90 degrees through (3,5) from (0,0): offset -3.
  dtest::antworten = {position(0, 0), position(3, 5)};
  ASSERT_EQ(befehl(13, 1, "3 90"), 0);
  auto z = zeilen(30);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_NEAR(E_FELD.R(z[1], 1), -3, 1e-9);
  EXPECT_EQ(E_FELD.I(z[1], 8), 0);
  // "Block" -1, 0.5, 3 lines; the same point twice for point 2 is refused.
  dtest::antworten = {position(0, 0), position(0, 0), position(10, 0), dtest::abbruch()};
  ASSERT_EQ(befehl(13, 1, "5 -1 0.5 3"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  z = zeilen(30);
  ASSERT_EQ(z.size(), 5u);
  EXPECT_DOUBLE_EQ(E_FELD.R(z[2], 1), -1);
  EXPECT_DOUBLE_EQ(E_FELD.R(z[3], 1), -1.5);
  EXPECT_DOUBLE_EQ(E_FELD.R(z[4], 1), -2);
  // The lines share the point: its own reference and one per line.
  EXPECT_EQ(P_FELD.I(a, 4), 6);
}

TEST_F(Linien, ChangeCommandRelativeAndDirection) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 0, 10, -1}, y[8]{0, 0, 0, 0};
  ASSERT_EQ(LIEIN(2, row, p, x, y), 0);
  // Relative 0.5 on offset -1 gives -1.5.
  ASSERT_EQ(befehl(13, 2, std::to_string(row) + " 0 0 0 2 2 0.5"), 0);
  EXPECT_DOUBLE_EQ(E_FELD.R(row, 1), -1.5);
  E_FELD.R(row, 1) = 0;
  ASSERT_EQ(befehl(13, 2, std::to_string(row) + " 0 0 0 2 2 0.5"), 0);
  EXPECT_DOUBLE_EQ(E_FELD.R(row, 1), 0.5);
  // "Richtung": the points swap, the offset changes its sign, the line stays.
  E_FELD.R(row, 1) = 1;
  ASSERT_EQ(befehl(13, 2, std::to_string(row) + " 0 0 0 5"), 0);
  EXPECT_EQ(E_FELD.I(row, 7), p[2]);
  EXPECT_EQ(E_FELD.I(row, 8), p[1]);
  EXPECT_DOUBLE_EQ(E_FELD.R(row, 1), -1);
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].werte, (std::vector<double>{12, 1, -2, 1}));
}

TEST_F(Linien, MarksAbsoluteRelativeAndShared) {
  // "relativ" with reference (2,3) and deltas 1, -0.5: a mark at (3, 2.5).
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(11, 1, "2 2 3 1 -0.5"), 0);
  auto z = zeilen(10);
  ASSERT_EQ(z.size(), 1u);
  const std::int64_t p = E_FELD.I(z[0], 7);
  EXPECT_EQ(P_FELD.X(p), 3);
  EXPECT_EQ(P_FELD.Y(p), 2.5);
  ASSERT_EQ(dxf.size(), 1u);
  EXPECT_EQ(dxf[0].art, "POINT");
  // A mark within 1e-5 of that point reuses it.
  std::int64_t row = 0, q = 0;
  double x = 3.000001, y = 2.5;
  ASSERT_EQ(MAEIN(row, q, x, y), 0);
  EXPECT_EQ(q, p);
  EXPECT_EQ(P_FELD.I(p, 4), 2);
  // Deleting one leaves the point to the other.
  ASSERT_EQ(MALOE(row), 0);
  EXPECT_EQ(P_FELD.typ(p), kdb::PT_PUNKT);
  EXPECT_EQ(P_FELD.I(p, 4), 1);
  // A positive row stores nothing.
  std::int64_t r5 = 5;
  EXPECT_EQ(MAEIN(r5, q, x, y), 0);
  EXPECT_EQ(zeilen(10).size(), 1u);
}

TEST_F(Linien, FullElementFieldStoresNothingHalf) {
  for (std::int64_t r = 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 999;
  E_FELD.anzahl = kdb::kElemRows;
  std::int64_t row = 0, q = 0;
  double x = 1, y = 1;
  EXPECT_EQ(MAEIN(row, q, x, y), 1);
  EXPECT_TRUE(gezeigt("Elementfeld ist voll"));
  EXPECT_EQ(punkte(), 0);
  std::int64_t p[3]{}, l = 0;
  double lx[8]{0, 0, 1, 0}, ly[8]{};
  EXPECT_EQ(LIEIN(2, l, p, lx, ly), 1);
  EXPECT_EQ(punkte(), 0);
  E_FELD.clear();
}

}  // namespace

namespace {

TEST_F(Linien, ShowPresetAndCheckCommands) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 0, 10, 1}, y[8]{0, 0, 0, 0};
  ASSERT_EQ(LIEIN(2, row, p, x, y), 0);
  // Show: the values on the information line.
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(13, 3, std::to_string(row) + " 0 5 0"), 0);
  EXPECT_TRUE(gezeigt("Abstand: 1.000m"));
  // Presets: the three reals of new lines; existing lines keep theirs.
  ASSERT_EQ(befehl(13, 4, "1.5 2.5 0.3"), 0);
  EXPECT_EQ(LINIEN_VORBELEGUNG.links, 1.5);
  EXPECT_EQ(LINIEN_VORBELEGUNG.rechts, 2.5);
  EXPECT_EQ(LINIEN_VORBELEGUNG.faktor, 0.3);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 9)), 0.2);
  LINIEN_VORBELEGUNG = {};
  // Check entry 3 on a mark bound to no line.
  std::int64_t m = 0, mp = 0;
  double mx = 3, my = 3;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(13, 5, "3 " + std::to_string(m) + " 0 3 3"), 0);
  EXPECT_TRUE(gezeigt("Keine Bezugslinie vorhanden"));
  // Entry 1 deletes the line nobody refers to.
  ASSERT_EQ(befehl(13, 5, "1"), 0);
  EXPECT_TRUE(zeilen(30).empty());
}

TEST_F(Linien, FullPointFieldStoresNothing) {
  for (std::int64_t p = 1; p <= kdb::kPointRows; ++p) P_FELD.I(p, 1) = kdb::PT_VEKTOR;
  P_FELD.anzahl = kdb::kPointRows;
  kdb::punktfeld_geaendert();
  std::int64_t row = 0, q = 0;
  double x = 1, y = 1;
  EXPECT_EQ(MAEIN(row, q, x, y), 1);
  EXPECT_TRUE(gezeigt("Punkt-Feld ist voll"));
  std::int64_t kp[2]{}, k = 0;
  double kx[2] = {0, 1}, ky[2] = {0, 0};
  EXPECT_EQ(KANTE(k, kp, kx, ky), 1);
  EXPECT_TRUE(zeilen(10).empty());
  EXPECT_TRUE(zeilen(20).empty());
  P_FELD.clear();
}

TEST_F(Linien, MarkWithExplicitAttributesKeepsThePreset) {
  const std::int64_t vorher = ATT_VOREINSTELLUNG.wort[1];
  std::int64_t row = 0, p = 0;
  double x = 2, y = 2;
  ASSERT_EQ(MARKE_MIT_ATT(row, p, x, y, 3, 4, 5), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[1], vorher);
  EXPECT_NE(E_FELD.I(row, 2), vorher);
  std::int64_t kp[2]{}, k = 0;
  double kx[2] = {0, 1}, ky[2] = {0, 0};
  const std::int64_t kvor = ATT_VOREINSTELLUNG.wort[2];
  ASSERT_EQ(KANTE_MIT_ATT(k, kp, kx, ky, 3, 2, 5), 0);
  EXPECT_EQ(ATT_VOREINSTELLUNG.wort[2], kvor);
}

}  // namespace

namespace {

TEST_F(Linien, PresetsReachNewLinesAndCheckSelectsTheLine) {
  // A cancel at the second preset prompt keeps the first value entered.
  const auto vorher = LINIEN_VORBELEGUNG;
  ASSERT_EQ(befehl(13, 4, "1.5 ]"), 0);
  EXPECT_EQ(LINIEN_VORBELEGUNG.links, 1.5);
  EXPECT_EQ(LINIEN_VORBELEGUNG.rechts, vorher.rechts);
  EXPECT_EQ(LINIEN_VORBELEGUNG.faktor, vorher.faktor);
  // A new line takes factor, left and right overhang into columns 9 to 11.
  ASSERT_EQ(befehl(13, 4, "1.5 2.5 0.3"), 0);
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 0, 10, 1}, y[8]{0, 0, 0, 0};
  ASSERT_EQ(LIEIN(2, row, p, x, y), 0);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 9)), 0.3);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 10)), 1.5);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(row, 11)), 2.5);
  LINIEN_VORBELEGUNG = vorher;
  // Show refuses a picked mark and goes on to the next pick.
  std::int64_t m = 0, mp = 0;
  double mx = 3, my = 3;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(13, 3, std::to_string(m) + " 0 3 3 " + std::to_string(row) + " 0 5 0"), 0);
  EXPECT_TRUE(gezeigt("Element ist nicht vom Typ Linie(LI)"));
  EXPECT_TRUE(gezeigt("Abstand: 1.000m"));
  // Check entry 2: a line nobody refers to is selected, with no dependants.
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(13, 5, "2 " + std::to_string(row) + " 0 5 0"), 0);
  EXPECT_TRUE(gezeigt("Anzahl Elemente an der Linie: 0"));
  EXPECT_TRUE(kdb::selektiert(row));
  EXPECT_FALSE(kdb::selektiert(m));
}

// Enter at the first "Linien checken" of a run, and at the maintenance
// command's first question, shows instead of deleting: the line nobody
// refers to stays.
TEST_F(Linien, EnterLoeschtKeineLinieOhneBezug) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, 0, 10, 1}, y[8]{0, 0, 0, 0};
  ASSERT_EQ(LIEIN(2, row, p, x, y), 0);
  auto& befehle = kzeichnen::LINIEN_BEFEHLE;
  const kzeichnen::LinienBefehle vorher = befehle;
  befehle = {};
  dtest::antworten = {position(0, 0), dtest::abbruch()};
  EXPECT_EQ(befehl(13, 5, ""), 0);
  EXPECT_EQ(zeilen(30).size(), 1u);
  dtest::zeile("");
  dtest::antworten = {position(0, 0), dtest::abbruch()};
  EXPECT_EQ(PROGRAMMIERER(), 0);
  EXPECT_EQ(zeilen(30).size(), 1u);
  EXPECT_TRUE(dtest::antworten.empty()) << "both questions were asked";
  befehle = vorher;
}

}  // namespace
