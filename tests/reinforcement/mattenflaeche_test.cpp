// The mesh area: count, lap and mesh size from the four lines for every
// joint kind, the meshes laid (the last one cut at corner 1), the three
// displays and the label, areas that cannot be covered (kept, marked, out of
// the list), delete, a full field, and the positions of the mesh list.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <random>

#include "core/drawdb/attrword.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "reinforcement/meshes/matte.h"
#include "reinforcement/meshes/mattenflaeche.h"
#include "reinforcement/meshes/mattenkatalog.h"
#include "reinforcement/meshes/mattenliste.h"
#include "tests/reinforcement/bars/stabtest.h"
#include "tests/reinforcement/mattentest.h"

namespace {

class Mattenflaeche : public stest::Zeichnen {
 protected:
  kmatten::MattenDienste dienste = kmatten::DIENSTE;
  std::unique_ptr<MATTEN_KATALOG_t> katalog = std::make_unique<MATTEN_KATALOG_t>(MATTEN_KATALOG);
  void SetUp() override {
    Zeichnen::SetUp();
    ASSERT_EQ(mtest::matten_verdrahten(), 0);
    MATTEN_VERLEGEART = 0;
    BEW_INIT();
  }
  void TearDown() override {
    kmatten::DIENSTE = dienste;
    MATTEN_KATALOG = *katalog;
    MF_ZUSTAND = {};
    MT_ZUSTAND = {};
    kmatten::positionsindex(false);
    Zeichnen::TearDown();
  }
  // The area of the examples: line 1 (0,0)-(9,0) (base from corner 4 at
  // (0,0) to corner 1 at (9,0)), line 2 x = 9, line 3 y = 4, line 4 from
  // (0,0) to (1,4).
  std::int64_t flaeche(double laenge, std::int64_t stossart, double stoss, std::int64_t darstellung = 0,
                       std::int64_t richtung = 1) {
    auto& z = MF_ZUSTAND;
    z.linie[1] = linie(0, 0, laenge, 0);
    z.linie[2] = linie(laenge, 0, laenge, 4);
    z.linie[3] = linie(0, 4, laenge, 4);
    z.linie[4] = linie(0, 0, 1, 4);
    z.v_stossart = stossart, z.v_stoss = stoss, z.v_darstellung = darstellung, z.v_richtung = richtung;
    z.ohne_text = 0;
    std::int64_t row = 0;
    EXPECT_EQ(MFEIN(row), 0);
    return row;
  }
  static double lap(std::int64_t row) { return std::bit_cast<double>(E_FELD.I(E_FELD.I(row, 4), 5)); }
  // The start of every mesh along the base and its length (after drawing).
  static std::vector<std::pair<double, double>> matten(std::int64_t row) {
    EXPECT_EQ(MFLES(row), 0);
    EXPECT_EQ(MF_GEOMETRIE(row), 0);
    std::vector<std::pair<double, double>> m;
    for (std::int64_t k = 0; k < MF_ZUSTAND.anzahl; ++k) {
      MF_MATTE_GEOMETRIE(0);
      const auto& z = MF_ZUSTAND;
      m.push_back({std::round(z.px[1] * 1e6) / 1e6, std::round((z.px[2] - z.px[1]) * 1e6) / 1e6});
    }
    return m;
  }
};

using Matten = std::vector<std::pair<double, double>>;

// Q188A 2.30 x 6.00 over a base of 9 m, 4 m deep: "passend" fits 5 meshes
// at a lap of (11.5 - 9)/4; "fest" 0.30 lays 5 from 0, 2, 4, 6, 8, the last
// cut to 1.00 at corner 1 and listed whole; a base of 2.0 takes one mesh.
TEST_F(Mattenflaeche, CountLapAndMeshesPerJointKind) {
  struct Fall {
    double laenge;
    std::int64_t art;
    double stoss;
    std::int64_t anzahl;
    double lap;
    Matten matten;
  };
  const Fall faelle[] = {
      {9.0, 0, 0.0, 5, 0.625, {{0, 2.3}, {1.675, 2.3}, {3.35, 2.3}, {5.025, 2.3}, {6.7, 2.3}}},
      {9.0, 1, 0.30, 5, 0.30, {{0, 2.3}, {2.0, 2.3}, {4.0, 2.3}, {6.0, 2.3}, {8.0, 1.0}}},
      {2.0, 0, 0.0, 1, 0.25, {{0, 2.0}}},
      {2.0, 1, 0.30, 1, 0.30, {{0, 2.0}}},
  };
  for (const auto& f : faelle) {
    const std::int64_t a = flaeche(f.laenge, f.art, f.stoss);
    zeichnen(a);
    SCOPED_TRACE(testing::Message() << "base " << f.laenge << " kind " << f.art);
    EXPECT_EQ(E_FELD.I(a, 11), f.anzahl);
    EXPECT_NEAR(lap(a), f.lap, 1e-9);
    EXPECT_DOUBLE_EQ(E_FELD.R(a, 1), 2.3) << "listed whole";
    EXPECT_DOUBLE_EQ(E_FELD.R(a, 2), 4.0) << "cut to the region's depth";
    EXPECT_EQ(matten(a), f.matten);
    EXPECT_FALSE(kdb::markiert(a));
  }
}

// The computed kinds ask the lap of the type; "quer" lays the height along
// the base and cuts the width to the region.
TEST_F(Mattenflaeche, ComputedLapsAndDirectionQuer) {
  double quer = 0.0, regel = 0.0;
  MATTE_STOSS_RICHTUNG(1, 0, 40, 25, 5, 1, 1.0, quer);
  MATTE_STOSS_RICHTUNG(1, 1, 40, 25, 5, 1, 1.0, regel);
  const std::int64_t a = flaeche(9.0, 2, 0.0), b = flaeche(9.0, 3, 0.0);
  zeichnen(a);
  zeichnen(b);
  EXPECT_DOUBLE_EQ(lap(a), quer);
  EXPECT_DOUBLE_EQ(lap(b), regel);
  EXPECT_EQ(E_FELD.I(a, 11), 5);
  const std::int64_t c = flaeche(9.0, 1, 0.5, 0, 2);
  zeichnen(c);
  EXPECT_EQ(E_FELD.I(c, 11), 2) << "6.00 + 5.50 covers 9";
  EXPECT_DOUBLE_EQ(E_FELD.R(c, 1), 2.3);
  EXPECT_DOUBLE_EQ(E_FELD.R(c, 2), 6.0);
}

// An area that cannot be covered stays in the plan, marked, with count 0
// so that the mesh list leaves it out: a lap not below the mesh length, and
// lines that no longer meet.
TEST_F(Mattenflaeche, AreasThatCannotBeCoveredAreKeptMarkedAndOutOfTheList) {
  const std::int64_t a = flaeche(9.0, 1, 2.3);
  zeichnen(a);
  EXPECT_EQ(E_FELD.typ(a), kdb::TYP_MATTENFLAECHE);
  EXPECT_EQ(E_FELD.I(a, 11), 0);
  EXPECT_TRUE(kdb::markiert(a));
  // The first mesh's ticks and closing edges, the strip diagonal, the box.
  EXPECT_EQ(entitaeten("POLYLINE").size(), 6u) << "the first mesh only, with the strip label";

  const std::int64_t b = flaeche(9.0, 1, 0.3);
  const std::int64_t l2 = E_FELD.I(E_FELD.I(b, 4), 8);
  // Line 2 turned parallel to line 1.
  std::int64_t p[8]{}, art = 0;
  double x[8]{}, y[8]{};
  ASSERT_EQ(LILES(l2, p, x, y, art), 0);
  PKT_SETZEN(p[2], 1.0, 0.0);
  PKT_SETZEN(p[3], 5.0, 0.0);
  zeichnen(b);
  EXPECT_EQ(E_FELD.typ(b), kdb::TYP_MATTENFLAECHE) << "kept";
  EXPECT_EQ(E_FELD.I(b, 11), 0);
  EXPECT_TRUE(kdb::markiert(b));
  EXPECT_EQ(E_FELD.I(l2, 5), 1) << "the line stays held";
  ASSERT_EQ(MFLOE(b), 0);
  EXPECT_EQ(E_FELD.I(l2, 5), 0);
}

// "angedeutet": ticks per mesh, the lap written at every joint, one label
// on the strip diagonal with the count; "komplett": each mesh with its own
// box and label without count; label switch 1: numbers only.
TEST_F(Mattenflaeche, DisplaysAndLabels) {
  const std::int64_t a = flaeche(9.0, 1, 0.3, 0);
  E_FELD.I(a, 7) = 12;
  zeichnen(a);
  auto t = texte();
  EXPECT_TRUE(hat(t, "5 Q188A 400/230")) << testing::PrintToString(t);
  EXPECT_TRUE(hat(t, "12"));
  EXPECT_EQ(std::count(t.begin(), t.end(), "30"), 4) << "the lap at each of the four joints";
  // 2 tick polylines per mesh, the two closing edges, the diagonal, the box.
  EXPECT_EQ(entitaeten("POLYLINE").size(), 5u * 2 + 2 + 1 + 1);

  const std::int64_t b = flaeche(9.0, 1, 0.3, 1);
  E_FELD.I(b, 10) = 2;
  zeichnen(b);
  t = texte();
  EXPECT_EQ(std::count(t.begin(), t.end(), "2X Q188A 400/230"), 5) << testing::PrintToString(t);
  EXPECT_EQ(entitaeten("POLYLINE").size(), 5u * 2);

  const std::int64_t c = flaeche(9.0, 1, 0.3, 2);
  E_FELD.I(E_FELD.I(c, 4), 13) = 1;
  zeichnen(c);
  t = texte();
  EXPECT_EQ(t, (std::vector<std::string>{"0"}));
}

// Corner marks instead of the meshes, one set per mesh; delete releases the
// lines and the text; a full field stores nothing.
TEST_F(Mattenflaeche, CornerMarksDeleteAndFullField) {
  const std::int64_t a = flaeche(9.0, 1, 0.3);
  const std::int64_t vorher = E_FELD.anzahl;
  E_FELD.I(a, 3) |= std::int64_t{1} << CBIT.gepickt;
  zeichnen(a);
  EXPECT_EQ(E_FELD.anzahl - vorher, 5 * 4);
  EXPECT_EQ((E_FELD.I(a, 3) >> CBIT.gepickt) & 1, 0);

  const std::int64_t l1 = E_FELD.I(E_FELD.I(a, 4), 7);
  EXPECT_EQ(E_FELD.I(l1, 5), 1);
  std::int64_t tz = 0;
  ASSERT_EQ(TEIN(tz, "Zusatz", 6), 0);
  E_FELD.I(E_FELD.I(E_FELD.I(a, 4), 4), 11) = tz;
  ASSERT_EQ(MFLOE(a), 0);
  EXPECT_EQ(E_FELD.I(l1, 5), 0);
  char puffer[80];
  EXPECT_NE(TLES(tz, puffer, 80), 0) << "the additional text is freed";

  auto& z = MF_ZUSTAND;
  z.linie[1] = linie(0, 0, 9, 0);
  z.linie[2] = linie(9, 0, 9, 4);
  z.linie[3] = linie(0, 4, 9, 4);
  z.linie[4] = linie(0, 0, 0, 4);
  const std::int64_t frei = E_FELD.anzahl;
  const std::int64_t alt = E_FELD.anzahl;
  E_FELD.anzahl = kdb::kElemRows - 1;
  for (std::int64_t r = frei + 1; r <= E_FELD.anzahl; ++r) E_FELD.I(r, 1) = kdb::TYP_MARKE;
  std::int64_t row = 0;
  EXPECT_EQ(MFEIN(row), 1);
  EXPECT_EQ(E_FELD.I(z.linie[1], 5), 0) << "nothing written";
  for (std::int64_t r = frei + 1; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
  E_FELD.anzahl = alt;
  E_FELD.frei = alt;
}

// ---------------------------------------------------------------------------
// Mesh-list positions.

class Mattenliste : public Mattenflaeche {};

// Two areas (counts 4 and 3, factors 1 and 2) and a bent mesh of one
// position: the bent mesh counts 10 at factor 1, both areas name it.
TEST_F(Mattenliste, BentMeshTakesTheCountOfItsPosition) {
  const std::int64_t a = flaeche(9.0, 1, 0.3), b = flaeche(9.0, 1, 0.3);
  zeichnen(a);
  zeichnen(b);
  E_FELD.I(a, 11) = 4;
  E_FELD.I(b, 11) = 3;
  E_FELD.I(b, 10) = 2;
  const auto u = u_linien();
  std::int64_t bf = form({u[0], u[1], u[2]}, 0, 0.0, 0, 0.0);
  ASSERT_EQ(ML_POS_SETZEN(7, bf), 0);
  EXPECT_EQ(E_FELD.typ(bf), kdb::TYP_BIEGEMATTE);
  EXPECT_DOUBLE_EQ(E_FELD.R(bf, 2), 2.3) << "the type's width";
  E_FELD.I(a, 7) = E_FELD.I(b, 7) = 7;
  ML_POS_PFLEGE(1, 7, CBIT.neuzeichnen);
  EXPECT_EQ(E_FELD.I(bf, 11), 10);
  EXPECT_EQ(E_FELD.I(bf, 10), 1);
  EXPECT_EQ(E_FELD.I(a, 9), bf);
  EXPECT_EQ(E_FELD.I(b, 9), bf);
  EXPECT_DOUBLE_EQ(E_FELD.R(a, 2), E_FELD.R(bf, 1)) << "the bent dimension is the developed length";
  EXPECT_DOUBLE_EQ(E_FELD.R(bf, 2), 2.3);
}

// The extracts of a position's bent meshes: line type 1 on the extract of
// the first bent mesh met, 2 on the others; when the first has no extract,
// no other extract takes its place.
TEST_F(Mattenliste, FirstBentMeshGivesTheLineTypeOfItsExtract) {
  const auto u = u_linien();
  struct Fall {
    const char* name;
    std::vector<bool> mit_auszug;  // per bent mesh in row order
    std::vector<std::int64_t> linientyp;  // per extract in row order
  };
  for (const Fall& f : {Fall{"all with extracts", {true, true, true}, {1, 2, 2}},
                        Fall{"the first without", {false, true, true}, {2, 2}},
                        Fall{"only the first", {true, false}, {1}}}) {
    SCOPED_TRACE(f.name);
    std::vector<std::int64_t> auszuege;
    for (bool mit : f.mit_auszug) {
      std::int64_t bf = form({u[0], u[1], u[2]}, 0, 0.0, 0, 0.0);
      if (mit) auszuege.push_back(auszug(bf));
      ASSERT_EQ(ML_POS_SETZEN(9, bf), 0);
    }
    ML_POS_PFLEGE(1, 9, CBIT.neuzeichnen);
    std::vector<std::int64_t> typ;
    for (auto az : auszuege) {
      std::int64_t lt = 0;
      INTGET(E_FELD.I(az, 2), 1, lt);
      typ.push_back(lt);
    }
    EXPECT_EQ(typ, f.linientyp);
    // The next case starts with its own position 9.
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r)
      if (E_FELD.typ(r) == kdb::TYP_BIEGEMATTE && E_FELD.I(r, 7) == 9) E_FELD.I(r, 7) = 8;
  }
}

// Positions given one by one: a single mesh takes its drawn size and the
// mesh presets; the bookkeeping of the old position runs too.
TEST_F(Mattenliste, PositionQueriesAndSetting) {
  std::int64_t lo = 0, hi = 0;
  kmatten::mlpos_max(lo, hi);
  EXPECT_EQ(lo, 999999999);
  EXPECT_EQ(hi, 0);
  kmatten::mlpos_min(lo);
  EXPECT_EQ(lo, 99999999);
  std::int64_t m = mtest::freie_matte(0, 0, 2.3, 6.0);
  zeichnen(m);
  std::int64_t n = mtest::freie_matte(5, 0, 7.15, 6.0);
  zeichnen(n);
  kmatten::mlpos_max(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0) << "unpositioned meshes count 0";
  ML_VORBELEGUNG.ML_BETON = 30;
  ASSERT_EQ(ML_POS_SETZEN(101, m), 0);
  ML_VORBELEGUNG.ML_BETON = 25;
  ASSERT_EQ(ML_POS_SETZEN(105, n), 0);
  EXPECT_EQ(E_FELD.I(E_FELD.I(E_FELD.I(m, 4), 4), 7), 30);
  EXPECT_DOUBLE_EQ(E_FELD.R(n, 1), 2.15);
  kmatten::mlpos_max(lo, hi);
  EXPECT_EQ(lo, 101);
  EXPECT_EQ(hi, 105);
  kmatten::mlpos_min(lo);
  EXPECT_EQ(lo, 101);
  std::int64_t linie1 = linie(0, 0, 1, 0);
  EXPECT_EQ(ML_POS_SETZEN(3, linie1), 1) << "no mesh element";
  // Marking by property: position, concrete, mesh number; mode 2 deselects.
  ML_MARKIEREN(1, 1, 105, CBIT.markiert);
  EXPECT_TRUE(kdb::selektiert(n));
  EXPECT_FALSE(kdb::selektiert(m));
  ML_MARKIEREN(1, 5, 40, CBIT.markiert);
  EXPECT_TRUE(kdb::selektiert(m));
  ML_MARKIEREN(2, 2, 30, CBIT.markiert);
  EXPECT_FALSE(kdb::selektiert(m));
  EXPECT_TRUE(kdb::selektiert(n));
}

// Property: the bookkeeping of every position gives the same field with
// the position index as with the passes over the whole field, on random
// plans of meshes, areas and bent meshes.
TEST_F(Mattenliste, PositionIndexMatchesThePasses) {
  std::mt19937 zufall(4711);
  const auto u = u_linien();
  for (int plan = 0; plan < 6; ++plan) {
    const std::int64_t anfang = E_FELD.anzahl;
    std::vector<std::int64_t> zeilen;
    for (int k = 0; k < 40; ++k) {
      std::int64_t r = 0;
      switch (zufall() % 4) {
        case 0:
        case 1: {
          const double b = 1.0 + double(zufall() % 130) / 100.0;
          r = mtest::freie_matte(0, 0, b, 6.0);
          MT_ZUSTAND.lage = std::int64_t(zufall() % 2);
          E_FELD.I(E_FELD.I(r, 4), 11) = MT_ZUSTAND.lage;
          break;
        }
        case 2:
          r = flaeche(5.0 + double(zufall() % 5), std::int64_t(zufall() % 2), 0.3, 0, 1 + std::int64_t(zufall() % 2));
          break;
        default:
          r = form({u[0], u[1], u[2]}, 0, 0.0, 0, 0.0);
          E_FELD.I(r, 1) = kdb::TYP_BIEGEMATTE;
          break;
      }
      zeichnen(r);
      E_FELD.I(r, 7) = 1 + std::int64_t(zufall() % 6);
      E_FELD.I(r, 10) = 1 + std::int64_t(zufall() % 3);
      E_FELD.I(r, 11) = std::int64_t(zufall() % 5);
      zeilen.push_back(r);
    }
    const auto stand = [&] {
      std::vector<std::int64_t> s;
      for (std::int64_t r = anfang + 1; r <= E_FELD.anzahl; ++r) {
        for (int c = 1; c <= kdb::kElemIntCols; ++c) s.push_back(E_FELD.I(r, c));
        for (int c = 1; c <= 2; ++c) s.push_back(std::bit_cast<std::int64_t>(E_FELD.R(r, c)));
      }
      return s;
    };
    const auto vorher = stand();
    const auto zurueck = [&](const std::vector<std::int64_t>& s) {
      std::size_t i = 0;
      for (std::int64_t r = anfang + 1; r <= E_FELD.anzahl; ++r) {
        for (int c = 1; c <= kdb::kElemIntCols; ++c) E_FELD.I(r, c) = s[i++];
        for (int c = 1; c <= 2; ++c) E_FELD.R(r, c) = std::bit_cast<double>(s[i++]);
      }
    };
    for (std::int64_t p = 1; p <= 6; ++p) ML_POS_PFLEGE(1, p, CBIT.neuzeichnen);
    const auto durchgaenge = stand();
    zurueck(vorher);
    kmatten::positionsindex(true);
    for (std::int64_t p = 1; p <= 6; ++p) ML_POS_PFLEGE(1, p, CBIT.neuzeichnen);
    kmatten::positionsindex(false);
    EXPECT_EQ(stand(), durchgaenge) << "plan " << plan;
    EXPECT_NE(durchgaenge, vorher) << "the bookkeeping changed something";
  }
}

}  // namespace
