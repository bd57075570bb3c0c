// The exported reinforcement interface driven by a generator written in C.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "detailing/bewehrung_export.h"
#include "detailing/sl_positionen.h"
#include "reinforcement/bars/slvorbelegung.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "reinforcement/stahlkatalog.h"
#include "tests/detailing/treiber_plan.h"
#include "tests/reinforcement/mattentest.h"

namespace {

class Schnittstelle : public stest::TreiberTest {
 protected:
  void SetUp() override {
    TreiberTest::SetUp();
    kstb::stahlliste_anmelden();
    ASSERT_EQ(kbew::stahl_cad_lesen(std::string(KALMO_TEST_DATA) + "/../installation/STAHL.CAD"), 0);
  }
  static double dm(std::int64_t row) { return std::bit_cast<double>(E_FELD.I(row, 8)); }
};

// U 0.5/3.0/0.5 of ⌀12 in a laying area 3.0 at 0.15, a straight ⌀8 of own
// count 10, a laying line of 7 bars: counts, diameters, the schedule
// queries, and the refusals that store nothing.
TEST_F(Schnittstelle, GeneratorInC) {
  const auto plan = treiber_plan();
  ASSERT_EQ(plan.ergebnis, 0);
  const auto& rows = plan.rows;
  const std::int64_t bf = rows[0], vf = rows[1], stab = rows[2];
  EXPECT_EQ(E_FELD.typ(vf), kdb::TYP_VERLEGEFLAECHE);
  EXPECT_EQ(E_FELD.I(vf, 11), 21);
  EXPECT_EQ(E_FELD.I(bf, 7), 1);
  EXPECT_EQ(dm(bf), 12.0);
  EXPECT_EQ(E_FELD.I(bf, 11), 21);
  EXPECT_NEAR(E_FELD.R(bf, 1), 4.0, 1e-9);
  EXPECT_EQ(E_FELD.I(stab, 7), 2);
  EXPECT_EQ(dm(stab), 8.0);
  EXPECT_EQ(E_FELD.I(stab, 11), 10);
  EXPECT_NEAR(E_FELD.R(stab, 1), 2.4, 1e-9);

  std::int64_t p = 0, n = 0;
  double d = 0.0;
  EXPECT_EQ(Q_SLPOS(p), 0);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(Q_SLINFO(1, d, n), 0);
  EXPECT_EQ(d, 12.0);
  EXPECT_EQ(n, 21);
  EXPECT_EQ(Q_SLINFO(0, d, n), 1);

  // Count 5 and factor 2, then a laying line of 7: 10, then 14.
  std::int64_t s = stab;
  ASSERT_EQ(S_SLPOS(3, s, -5), 0);
  E_FELD.I(stab, 10) = 2;
  EXPECT_EQ(Q_SLINFO(3, d, n), 0);
  EXPECT_EQ(n, 10);
  std::int64_t v = rows[3];
  ASSERT_EQ(E_FELD.I(v, 11), 7);
  ASSERT_EQ(S_SLPOS(3, v, 1), 0);
  EXPECT_EQ(Q_SLINFO(3, d, n), 0);
  EXPECT_EQ(n, 14);

  // A diameter the bar programme lacks is refused; the preset stays.
  EXPECT_EQ(S_SLVOR(13.0), 1);
  EXPECT_EQ(S_DMVOR(13.0), 1);
  double vor = 0.0;
  Q_DMVOR(vor);
  EXPECT_EQ(vor, 8.0);
  EXPECT_EQ(S_DMVOR(16.0), 0);
  Q_DMVOR(vor);
  EXPECT_EQ(vor, 16.0);
  std::int64_t r0 = 0;
  EXPECT_EQ(S_SLPOS(0, r0, 1), 1);
}

// BFORM stores nothing for n outside 1..10, a leg kind above 9 or a row that
// is no line; BF_KOORD reads a U back.
TEST_F(Schnittstelle, ShapeRefusalsAndCoordinates) {
  const auto l = u_linien();
  const std::int64_t u[3] = {l[0], l[1], l[2]};
  std::int64_t lines[11];
  for (auto& x : lines) x = l[1];
  const auto anzahl = E_FELD.anzahl;
  std::int64_t row = -1;
  struct Fall {
    std::int64_t n, a, e;
    const std::int64_t* linien;
  };
  const std::int64_t kein[3] = {l[0], 999999, l[2]};
  for (const Fall& f : {Fall{0, 1, 1, u}, Fall{11, 1, 1, lines}, Fall{3, 10, 1, u}, Fall{3, 1, 12, u},
                        Fall{3, 1, 1, kein}}) {
    EXPECT_EQ(BFORM(row, f.n, f.linien, f.a, f.e, 0.0, 0.0), 1);
    EXPECT_EQ(E_FELD.anzahl, anzahl);
    EXPECT_EQ(row, -1);
  }
  std::int64_t n = 0, a = -1, e = -1;
  double x[15]{}, y[15]{}, s[14]{}, w[13]{};
  // Kinds 1 and 1: no end legs.
  ASSERT_EQ(BFORM(row, 3, u, 1, 1, 0.0, 0.0), 0);
  ASSERT_EQ(BF_KOORD(row, n, x, y, s, w, a, e), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(e, 0);
  EXPECT_NEAR(s[0], 3.0, 1e-9);
  // Kinds 2 and 2: fixed legs of 0.5.
  ASSERT_EQ(BFORM(row, 3, u, 2, 2, 0.5, 0.5), 0);
  ASSERT_EQ(BF_KOORD(row, n, x, y, s, w, a, e), 0);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(e, 1);
  EXPECT_NEAR(s[0], 0.5, 1e-9);
  EXPECT_NEAR(s[1], 3.0, 1e-9);
  EXPECT_NEAR(s[2], 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(w[0]), M_PI / 2, 1e-9);
  EXPECT_NEAR(std::fabs(w[1]), M_PI / 2, 1e-9);
  EXPECT_EQ(BF_KOORD(l[0], n, x, y, s, w, a, e), 1);
  EXPECT_EQ(n, 0);
}

// Extracts and position marks: a second AZUG replaces the extract without
// position text, AZUG_NEU moves it and keeps the text, PZEICH reuses the
// shape's mark.
TEST_F(Schnittstelle, ExtractsAndMarks) {
  const auto l = u_linien();
  const std::int64_t u[3] = {l[0], l[1], l[2]};
  std::int64_t bf = 0, az = 0, az2 = 0, pz = 0, pz2 = 0;
  ASSERT_EQ(BFORM(bf, 3, u, 2, 2, 0.5, 0.5), 0);
  auto auszug_von = [&] { return E_FELD.I(E_FELD.I(bf, 4), 2); };
  ASSERT_EQ(AZUG(az, bf, 0.0, -2.0), 0);
  EXPECT_EQ(E_FELD.typ(az), kdb::TYP_AUSZUG);
  EXPECT_EQ(auszug_von(), az);
  EXPECT_EQ(E_FELD.I(az, 7), 0);
  ASSERT_EQ(AZUGTX(az, 0.5, 0.5, 0.0), 0);
  EXPECT_EQ(E_FELD.I(az, 7), 1);
  ASSERT_EQ(AZUG(az2, bf, 0.0, -3.0), 0);
  EXPECT_EQ(auszug_von(), az2);
  EXPECT_EQ(E_FELD.I(az2, 7), 0);
  EXPECT_EQ(E_FELD.I(bf, 5), 1);  // one extract hangs on the shape
  ASSERT_EQ(AZUGTX(az2, 0.5, 0.5, 0.0), 0);
  std::int64_t az3 = 0;
  ASSERT_EQ(AZUG_NEU(1, 0.0, az3, bf, 1.0, -4.0), 0);
  EXPECT_EQ(az3, az2);
  ASSERT_EQ(AZUG_NEU(0, 0.0, az3, bf, 0.0, -5.0), 0);
  EXPECT_EQ(az3, az2);
  EXPECT_EQ(E_FELD.I(az2, 7), 1);
  EXPECT_EQ(E_FELD.R(az2, 2), -5.0);
  EXPECT_EQ(AZUGTX(bf, 0.0, 0.0, 0.0), 1);
  EXPECT_EQ(AZUG(az, l[0], 0.0, 0.0), 1);

  ASSERT_EQ(PZEICH(pz, bf, 2, 0.3, 0.3, 0.5), 0);
  EXPECT_EQ(E_FELD.typ(pz), kdb::TYP_POSITION);
  EXPECT_EQ(E_FELD.I(E_FELD.I(bf, 4), 3), pz);
  ASSERT_EQ(PZEICH(pz2, bf, 1, 0.2, 0.2, 0.25), 0);
  EXPECT_EQ(pz2, pz);
  EXPECT_EQ(E_FELD.I(pz, 8), 1);
  EXPECT_EQ(PZEICH(pz2, bf, 0, 0.2, 0.2, 0.25), 1);
}

// The positioning mark of a straight laying line from (10, 0) to (13, 0):
// beyond the end point side +1 and the distance from the end point, between
// the points side -1 and the distance from the start; reused on a second call.
TEST_F(Schnittstelle, LayingLineMark) {
  const std::int64_t vl[3] = {linie(10, -1, 10, 3), linie(9, 0, 14, 0), linie(13, -1, 13, 3)};
  std::int64_t v = 0, m = 0, m2 = 0;
  ASSERT_EQ(VLINIE(v, vl, 0.0, 0.0, 0.0, 0.25), 0);
  ASSERT_EQ(VLPOS(m, v, 1, 14.0, 0.5), 0);
  EXPECT_EQ(E_FELD.typ(m), kdb::TYP_VERLEGEPOS);
  EXPECT_EQ(E_FELD.I(m, 10), 1);
  EXPECT_NEAR(E_FELD.R(m, 1), 0.5, 1e-9);
  EXPECT_NEAR(E_FELD.R(m, 2), 1.0, 1e-9);
  ASSERT_EQ(VLPOS(m2, v, 3, 11.0, -0.5), 0);
  EXPECT_EQ(m2, m);
  EXPECT_EQ(E_FELD.I(m, 7), 3);
  EXPECT_EQ(E_FELD.I(m, 10), -1);
  EXPECT_NEAR(E_FELD.R(m, 1), -0.5, 1e-9);
  EXPECT_NEAR(E_FELD.R(m, 2), 1.0, 1e-9);
  std::int64_t falsch = vl[0];
  EXPECT_EQ(VLPOS(falsch, v, 1, 0.0, 0.0), 1);
  EXPECT_EQ(VLPOS(m, v, 6, 0.0, 0.0), 1);
  EXPECT_EQ(VLPOS(m, vl[1], 1, 0.0, 0.0), 1);
  // Equal lines and lines that do not meet are refused.
  const std::int64_t gleich[3] = {vl[0], vl[0], vl[2]};
  const std::int64_t parallel[3] = {vl[0], vl[2], vl[1]};
  EXPECT_EQ(VLINIE(v, gleich, 0.0, 0.0, 0.0, 0.25), 1);
  EXPECT_EQ(VLINIE(v, parallel, 0.0, 0.0, 0.0, 0.25), 1);
}

// The position text at a plan point: the offset from the extract's
// reference point.
TEST_F(Schnittstelle, ExtractTextAtAPlanPoint) {
  const auto l = u_linien();
  const std::int64_t u[3] = {l[0], l[1], l[2]};
  std::int64_t bf = 0, az = 0;
  ASSERT_EQ(BFORM(bf, 3, u, 2, 2, 0.5, 0.5), 0);
  ASSERT_EQ(AZUG(az, bf, 0.0, -2.0), 0);
  ASSERT_EQ(AZLES(az), 0);
  ASSERT_EQ(AZ_GEOMETRIE(az, 0), 0);
  const auto& z = kbew::AZ_ZUSTAND;
  const double px = z.px[static_cast<std::size_t>(z.bezug)], py = z.py[static_cast<std::size_t>(z.bezug)];
  ASSERT_EQ(AZUGTX_ABSOLUT(az, px + 0.5, py - 0.25, 30.0), 0);
  EXPECT_EQ(E_FELD.I(az, 7), 1);
  EXPECT_NEAR(std::bit_cast<double>(E_FELD.I(az, 9)), 0.5, 1e-9);
  EXPECT_NEAR(std::bit_cast<double>(E_FELD.I(az, 10)), -0.25, 1e-9);
  EXPECT_EQ(std::bit_cast<double>(E_FELD.I(az, 8)), 30.0);
}

// The mesh routines: a mesh type the catalogue lacks is refused; without the
// mesh list's positions S_MLPOS gives 1 and the queries 0.
TEST_F(Schnittstelle, MeshRoutines) {
  mtest::installationsdateien();
  ASSERT_EQ(kmatten::katalog_start(), 0);
  EXPECT_EQ(S_MLVOR(0), 1);
  EXPECT_EQ(S_MLVOR(9999), 1);
  EXPECT_EQ(ML_VORBELEGUNG.ML_MATTENART, 40);
  EXPECT_EQ(S_MLVOR(44), 0);
  EXPECT_EQ(ML_VORBELEGUNG.ML_MATTENART, 44);
  ML_VORBELEGUNG.ML_MATTENART = 40;
  std::int64_t lo = -1, hi = -1, row = 5;
  Q_MLPOS_MAX(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  Q_MLPOS_MIN(lo);
  EXPECT_EQ(lo, 0);
  kmatten::MATTENLISTE = {};
  EXPECT_EQ(S_MLPOS(1, row), 1);
}

}  // namespace
