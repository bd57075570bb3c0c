// Walls, wall joints, windows and doors by typed answers: the face edges
// against hand values, the refused and cancelled ways out, and the presets
// in the plan header.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "construction/fenster_tuer.h"
#include "construction/waende.h"
#include "core/drawdb/plankopf.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "drawing/kreise.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

struct Strecke {
  double x1, y1, x2, y2;
  std::int64_t p1, p2, row;
};

class Waende : public StahlTest {
 protected:
  void SetUp() override {
    StahlTest::SetUp();
    WAND_INIT();
    WAND_ZUSTAND = {};
    FENSTER_TUER_ZUSTAND = {};
  }
  void TearDown() override {
    WAND_INIT();
    WAND_ZUSTAND = {};
    FENSTER_TUER_ZUSTAND = {};
    StahlTest::TearDown();
  }
  // A command of the group with the typed line and the answers after it.
  static int lauf(int nr, const std::string& zeile, std::deque<dtest::Antwort> danach = {dtest::abbruch()}) {
    dtest::antworten = std::move(danach);
    return befehl(28, nr, zeile);
  }
  static std::vector<Strecke> kanten() {
    std::vector<Strecke> r;
    for (auto row : zeilen(kdb::TYP_KANTE)) {
      const std::int64_t a = E_FELD.I(row, 7), b = E_FELD.I(row, 8);
      r.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b), a, b, row});
    }
    return r;
  }
  // The live edge from (x1, y1) to (x2, y2) in either direction, or null.
  static const Strecke* finde(const std::vector<Strecke>& k, double x1, double y1, double x2, double y2) {
    auto nah = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    for (const auto& s : k)
      if ((nah(s.x1, x1) && nah(s.y1, y1) && nah(s.x2, x2) && nah(s.y2, y2)) ||
          (nah(s.x1, x2) && nah(s.y1, y2) && nah(s.x2, x1) && nah(s.y2, y1)))
        return &s;
    return nullptr;
  }
  static void erwarte(const std::vector<std::vector<double>>& soll) {
    const auto k = kanten();
    EXPECT_EQ(k.size(), soll.size());
    for (const auto& s : soll)
      EXPECT_NE(finde(k, s[0], s[1], s[2], s[3]), nullptr) << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
  }
};

TEST_F(Waende, WallsOfEveryKindAgainstTheirFaces) {
  struct Fall {
    const char* name;
    std::int64_t wandtyp;
    std::string zeile;
    std::deque<dtest::Antwort> danach;
    std::vector<std::vector<double>> soll;
  };
  using dtest::abbruch;
  using dtest::position;
  const std::vector<Fall> faelle = {
      // Side to the left (above): the reference face on the line.
      {"beliebig", 0, "0.3 1 0 0 5 0", {position(2, 1)}, {{0, 0, 5, 0}, {0, 0.3, 5, 0.3}}},
      // Esc at the side: centred.
      {"mittig", 0, "0.3 1 0 0 5 0", {abbruch()}, {{0, 0.15, 5, 0.15}, {0, -0.15, 5, -0.15}}},
      // A facade wall to the right: facade beyond the far face.
      {"Fassade", 2, "0.3 1 0 0 5 0", {position(2, -1)},
       {{0, 0, 5, 0}, {0, -0.3, 5, -0.3}, {0, -0.38, 5, -0.38}, {0, -0.48, 5, -0.48}}},
      // A centred facade wall: the facade outside the face at -t/2.
      {"Fassade mittig", 2, "0.3 1 0 0 5 0", {abbruch()},
       {{0, 0.15, 5, 0.15}, {0, -0.15, 5, -0.15}, {0, -0.23, 5, -0.23}, {0, -0.33, 5, -0.33}}},
      // Vertical: x of the end taken from the start.
      {"vertikal", 0, "0.2 3 1 1 1.5 4", {position(0, 2)}, {{1, 1, 1, 4}, {0.8, 1, 0.8, 4}}},
      // Fixed by length and angle.
      {"fest", 0, "0.2 7 1 0 0 2 90", {position(-1, 1)}, {{0, 0, 0, 2}, {-0.2, 0, -0.2, 2}}},
      // Fixed by components.
      {"fest dx/dy", 0, "0.2 7 2 0 0 3 0", {position(1, 1)}, {{0, 0, 3, 0}, {0, 0.2, 3, 0.2}}},
      // Orthogonal polygon clicked at 45 degrees: vertical.
      {"Poly_orthog. 45", 0, "0.2 5 0 0 2 2", {position(1, 1), abbruch()}, {{0, 0, 0, 2}, {0.2, 0, 0.2, 2}}},
      // A left-placed polygon: inner corner on both joined faces.
      {"Poly_bel.", 0, "0.3 4 0 0 4 0", {position(2, 1), dtest::text("4 3"), abbruch()},
       {{0, 0, 4, 0}, {4, 0, 4, 3}, {0, 0.3, 3.7, 0.3}, {3.7, 0.3, 3.7, 3}}},
      // A centred polygon of three segments: six faces, both corners closed.
      {"Poly_bel. mittig", 0, "0.2 4 0 0 4 0", {abbruch(), dtest::text("4 3"), dtest::text("0 3"), abbruch()},
       {{0, 0.1, 3.9, 0.1}, {3.9, 0.1, 3.9, 2.9}, {3.9, 2.9, 0, 2.9},
        {0, -0.1, 4.1, -0.1}, {4.1, -0.1, 4.1, 3.1}, {4.1, 3.1, 0, 3.1}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    WAND_VORBELEGUNG.wandtyp = f.wandtyp;
    EXPECT_EQ(lauf(1, f.zeile, f.danach), 0);
    erwarte(f.soll);
  }
}

TEST_F(Waende, CaughtEndOfAHorizontalWallIsNotUsedAndPolygonFacesSharePoints) {
  const std::int64_t fremd = kante(5, 0.7, 6, 0.7);
  const std::int64_t p_fremd = E_FELD.I(fremd, 7);
  EXPECT_EQ(lauf(1, "0.3 2 0 0", {dtest::position(5, 0.7), dtest::position(2, 1)}), 0);
  auto k = kanten();
  const Strecke* s = finde(k, 0, 0, 5, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->p2, p_fremd);
  EXPECT_NE(finde(k, 0, 0.3, 5, 0.3), nullptr);

  E_FELD.clear();
  P_FELD.clear();
  EXPECT_EQ(lauf(1, "0.3 4 0 0 4 0", {dtest::position(2, 1), dtest::text("4 3"), dtest::abbruch()}), 0);
  k = kanten();
  const Strecke *a = finde(k, 0, 0, 4, 0), *b = finde(k, 4, 0, 4, 3), *c = finde(k, 0, 0.3, 3.7, 0.3),
                *d = finde(k, 3.7, 0.3, 3.7, 3);
  ASSERT_TRUE(a && b && c && d);
  EXPECT_EQ(a->p2, b->p1);  // the faces on the polygon share its corner
  const std::int64_t innen = c->x2 == 3.7 ? c->p2 : c->p1;
  EXPECT_TRUE(innen == d->p1 || innen == d->p2);
  // Orthogonal components written back for the next fixed wall.
  E_FELD.clear();
  P_FELD.clear();
  EXPECT_EQ(lauf(1, "0.2 5 0 0 3 1", {dtest::position(1, 1), dtest::abbruch()}), 0);
  EXPECT_EQ(WAND_ZUSTAND.dx, 3.0);
  EXPECT_EQ(WAND_ZUSTAND.dy, 0.0);
}

TEST_F(Waende, RefusedInputIsAskedAgainAndEscEndsWithWhatWasDrawn) {
  // The same caught point twice, a too short length, a too small wall.
  kante(0, 0, 1, 0);
  EXPECT_EQ(lauf(1, "0.3 1", {dtest::position(0, 0), dtest::position(0, 0), dtest::position(3, 0),
                              dtest::position(1, 1)}),
            0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_EQ(lauf(1, "0.3 7 1 0 0 0.000001 2 0", {dtest::position(1, 1)}), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Länge zu klein")));
  EXPECT_EQ(lauf(1, "0.3 7 2 0 0 0 0 1 1", {dtest::position(1, 0)}), 0);
  EXPECT_TRUE(gezeigt("Wand ist zu klein"));
  // Esc before the end point draws nothing.
  E_FELD.clear();
  P_FELD.clear();
  EXPECT_EQ(lauf(1, "0.3 1 0 0"), 0);
  EXPECT_TRUE(kanten().empty());
  // Two parallel polygon segments: the second stays drawn unjoined, status 1.
  EXPECT_EQ(lauf(1, "0.3 4 0 0 2 0", {dtest::position(1, 1), dtest::text("4 0")}), 1);
  EXPECT_EQ(kanten().size(), 4u);
}

TEST_F(Waende, FullElementFieldMidDrawingLeavesWhatWasDrawn) {
  struct Fall {
    const char* name;
    int nr;
    std::string zeile;
    std::deque<dtest::Antwort> danach;
    std::int64_t frei;
  };
  const Fall faelle[] = {
      {"polygon", 1, "0.3 4 0 0 4 0", {dtest::position(2, 1), dtest::text("4 3")}, 3},
      {"facade", 1, "0.3 1 0 0 4 0", {dtest::position(2, 1)}, 3},
      {"window", 3, "", {}, 5},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    WAND_VORBELEGUNG.wandtyp = std::string(f.name) == "facade" ? 2 : 0;
    std::string zeile = f.zeile;
    if (f.nr == 3) {
      const std::int64_t a = kante(0, 0, 10, 0), b = kante(0, 0.3, 10, 0.3);
      zeile = "2 1.01 " + std::to_string(a) + " 0 5 0 " + std::to_string(b) + " 0 5 0.3 0 0 1.49 5 0";
    }
    const std::int64_t vorher = E_FELD.anzahl;
    const std::int64_t belegt = kdb::kElemRows - f.frei;
    for (std::int64_t r = vorher + 1; r <= belegt; ++r) E_FELD.I(r, 1) = 999;
    E_FELD.anzahl = belegt;
    std::int64_t wort = 0;
    QV_ATT(kdb::TYP_KANTE, wort);
    EXPECT_EQ(lauf(f.nr, zeile, f.danach), 1);
    // Every free row holds an edge drawn before the field ran full.
    const std::int64_t frei_zeilen = f.nr == 3 ? f.frei + 2 : f.frei;
    EXPECT_EQ(static_cast<std::int64_t>(kanten().size()), frei_zeilen);
    std::int64_t nach = 0;
    QV_ATT(kdb::TYP_KANTE, nach);
    EXPECT_EQ(nach, wort);
  }
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
}

TEST_F(Waende, PerpendicularAndParallelWalls) {
  const std::int64_t ref = kante(0, 2, 10, 2);
  // Perpendicular from (3, 0) onto y = 2; a start on the line is refused.
  EXPECT_EQ(lauf(1, "0.2 6 3 0 " + std::to_string(ref) + " 0 5 2", {dtest::position(4, 1)}), 0);
  auto k = kanten();
  EXPECT_NE(finde(k, 3, 0, 3, 2), nullptr);
  EXPECT_NE(finde(k, 3.2, 0, 3.2, 2), nullptr);
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t r2 = kante(0, 2, 10, 2);
  const std::string pick = std::to_string(r2) + " 0 5 2";
  EXPECT_EQ(lauf(1, "0.2 6 3 2 " + pick, {dtest::abbruch()}), 0);
  EXPECT_TRUE(gezeigt("senkrechte Wand ist zu klein"));
  // Parallel at 1 m, on the side of the locator below.
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t r3 = kante(0, 2, 10, 2);
  EXPECT_EQ(lauf(1, "0.3 9 1 1 " + std::to_string(r3) + " 0 5 2 5 0", {dtest::position(5, 0)}), 0);
  k = kanten();
  EXPECT_NE(finde(k, 0, 1, 10, 1), nullptr);
  EXPECT_NE(finde(k, 0, 0.7, 10, 0.7), nullptr);
  // Through a point on the edge's own line: the reference face on the edge.
  EXPECT_EQ(lauf(1, "0.3 9 2 12 2 " + std::to_string(r3) + " 0 5 2", {dtest::position(5, 5)}), 0);
  k = kanten();
  EXPECT_EQ(std::count_if(k.begin(), k.end(),
                          [](const Strecke& s) { return s.y1 == 2 && s.y2 == 2 && s.x1 == 0 && s.x2 == 10; }),
            2);
  EXPECT_NE(finde(k, 0, 2.3, 10, 2.3), nullptr);
}

TEST_F(Waende, ButtJointCutsTheButtEdgeAndKeepsItsColumns) {
  const std::int64_t stoss = kante(0, 0.3, 10, 0.3);
  std::int64_t wort = E_FELD.I(stoss, 2);
  S_LCOLOR(77, wort);
  E_FELD.I(stoss, 2) = wort;
  E_FELD.I(stoss, 6) = 7;
  E_FELD.I(stoss, 12) = 55;
  E_FELD.I(stoss, 13) = 1001;
  const std::int64_t a = kante(5, 0.5, 5, 4), b = kante(5.24, 0.5, 5.24, 4);
  const std::string z = "2 " + std::to_string(a) + " 0 5 2 " + std::to_string(b) + " 0 5.24 2 " +
                        std::to_string(stoss) + " 0 2 0.3";
  EXPECT_EQ(lauf(2, z), 0);
  const auto k = kanten();
  EXPECT_EQ(k.size(), 4u);
  const Strecke *l = finde(k, 0, 0.3, 5, 0.3), *r = finde(k, 10, 0.3, 5.24, 0.3);
  ASSERT_TRUE(l && r);
  for (const auto* s : {l, r}) {
    EXPECT_EQ(E_FELD.I(s->row, 2), wort);
    EXPECT_EQ(E_FELD.I(s->row, 6), 7);
    EXPECT_EQ(E_FELD.I(s->row, 12), 55);
    EXPECT_EQ(E_FELD.I(s->row, 13), 1001);
  }
  const Strecke *f1 = finde(k, 5, 4, 5, 0.3), *f2 = finde(k, 5.24, 4, 5.24, 0.3);
  ASSERT_TRUE(f1 && f2);
  EXPECT_EQ(f1->p2, l->p2);  // the joint shares its points
  EXPECT_EQ(f2->p2, r->p2);
}

TEST_F(Waende, ButtJointOutsideTheButtEdgeChangesNothing) {
  const std::int64_t stoss = kante(0, 0.3, 10, 0.3);
  // The first face meets the butt edge exactly at its end: refused.
  const std::int64_t a = kante(0, 0.5, 0, 4), b = kante(0.24, 0.5, 0.24, 4);
  const std::string z = "2 " + std::to_string(a) + " 0 0 2 " + std::to_string(b) + " 0 0.24 2 " +
                        std::to_string(stoss) + " 0 2 0.3";
  const auto vorher = kanten();
  EXPECT_EQ(lauf(2, z), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Schnittpunkt außerhalb der Kante")));
  const auto nachher = kanten();
  ASSERT_EQ(nachher.size(), vorher.size());
  for (std::size_t i = 0; i < vorher.size(); ++i) EXPECT_EQ(nachher[i].row, vorher[i].row);
  // The same edge twice is refused and asked again; the edge preset comes
  // back after the join.
  std::int64_t wort = 0;
  QV_ATT(kdb::TYP_KANTE, wort);
  EXPECT_EQ(lauf(2, "2 " + std::to_string(a) + " 0 0 2 " + std::to_string(a) + " 0 0 2"), 0);
  EXPECT_TRUE(gezeigt("Kante identisch!"));
  std::int64_t nach = 0;
  QV_ATT(kdb::TYP_KANTE, nach);
  EXPECT_EQ(nach, wort);
}

TEST_F(Waende, PresetsTravelWithThePlanHeader) {
  EXPECT_EQ(lauf(26, "1 2"), 0);
  EXPECT_EQ(lauf(26, "2 0.05"), 0);
  EXPECT_EQ(lauf(26, "3 0.12"), 0);
  EXPECT_EQ(lauf(23, "4 0.02"), 0);
  EXPECT_EQ(lauf(24, "1 2"), 0);
  EXPECT_EQ(lauf(24, "4 0.03"), 0);
  const WAND_VORBELEGUNG_t gesetzt = WAND_VORBELEGUNG;
  EXPECT_EQ(gesetzt.wandtyp, 2);
  EXPECT_EQ(gesetzt.fassade_abstand, 0.05);
  EXPECT_EQ(gesetzt.fassade_dicke, 0.12);
  EXPECT_EQ(gesetzt.rahmen_lage, 0.02);
  EXPECT_EQ(gesetzt.tuertyp, 2);
  EXPECT_EQ(gesetzt.anschlag_rand, 0.03);
  // Esc leaves a preset alone.
  EXPECT_EQ(lauf(26, "2"), 0);
  EXPECT_EQ(WAND_VORBELEGUNG.fassade_abstand, 0.05);
  PLANKOPF_PACKEN(0);
  const auto kopf = PLANKOPF;
  EXPECT_EQ(kopf.i8(369), 2);
  EXPECT_EQ(kopf.r8(390), 0.02);
  WAND_INIT();
  EXPECT_EQ(WAND_VORBELEGUNG.wandtyp, 0);
  PLANKOPF = kopf;
  PLANKOPF.zeilen = 512;
  PLANKOPF.datenversion = kdb::kProgrammVersion;
  PLANKOPF_ENTPACKEN(0);
  const auto& v = WAND_VORBELEGUNG;
  EXPECT_EQ(v.wandtyp, 2);
  EXPECT_EQ(v.fassade_abstand, 0.05);
  EXPECT_EQ(v.fassade_dicke, 0.12);
  EXPECT_EQ(v.rahmen_lage, 0.02);
  EXPECT_EQ(v.tuertyp, 2);
  EXPECT_EQ(v.anschlag_rand, 0.03);
  EXPECT_EQ(v.doppelstrich_abstand, 0.04);
}

// Windows and doors in two faces y = 0 and y = 0.3, 10 m long.
class Oeffnungen : public Waende {
 protected:
  std::int64_t e1 = 0, e2 = 0;
  void SetUp() override {
    Waende::SetUp();
    e1 = kante(0, 0, 10, 0);
    e2 = kante(0, 0.3, 10, 0.3);
  }
  // Placement from the reference point (0, 0) at distance a, width b,
  // towards (5, 0).
  std::string zeile(double b, double a = 1.49) const {
    return "2 " + kzeichnen::zahltext(b, 3) + " " + std::to_string(e1) + " 0 5 0 " + std::to_string(e2) +
           " 0 5 0.3 0 0 " + kzeichnen::zahltext(a, 3) + " 5 0";
  }
};

TEST_F(Oeffnungen, WindowJambsGlassAndFrame) {
  struct Fall {
    double lage, rahmen;
    double g1, g2;
  };
  for (const Fall f : {Fall{0, 0, 0.13, 0.17}, Fall{0.28, 0, 0.25, 0.29}, Fall{0.1, 0.05, 0.1, 0.14}}) {
    SCOPED_TRACE(f.lage);
    E_FELD.clear();
    P_FELD.clear();
    e1 = kante(0, 0, 10, 0);
    e2 = kante(0, 0.3, 10, 0.3);
    WAND_VORBELEGUNG.doppelstrich_lage = f.lage;
    WAND_VORBELEGUNG.rahmen_lage = f.rahmen;
    EXPECT_EQ(lauf(3, zeile(1.01)), 0);
    const auto k = kanten();
    EXPECT_EQ(k.size(), f.rahmen > 0 ? 12u : 10u);
    for (const auto& s : std::vector<std::vector<double>>{{1.49, 0, 2.5, 0},
                                                          {1.49, 0.3, 2.5, 0.3},
                                                          {1.49, 0, 1.49, 0.3},
                                                          {2.5, 0, 2.5, 0.3},
                                                          {0, 0, 1.49, 0},
                                                          {10, 0, 2.5, 0},
                                                          {0, 0.3, 1.49, 0.3},
                                                          {10, 0.3, 2.5, 0.3},
                                                          {1.49, f.g1, 2.5, f.g1},
                                                          {1.49, f.g2, 2.5, f.g2}})
      EXPECT_NE(finde(k, s[0], s[1], s[2], s[3]), nullptr) << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
    if (f.rahmen > 0) {
      EXPECT_NE(finde(k, 1.54, f.g1, 1.54, f.g2), nullptr);
      EXPECT_NE(finde(k, 2.45, f.g1, 2.45, f.g2), nullptr);
    }
    // The remaining faces end on the jambs' points.
    const Strecke *j = finde(k, 1.49, 0, 1.49, 0.3), *r = finde(k, 0, 0, 1.49, 0);
    ASSERT_TRUE(j && r);
    EXPECT_EQ(r->p2, j->p1);
  }
}

TEST_F(Oeffnungen, WindowThatDoesNotFitLeavesThePlanUnchanged) {
  const auto vorher = kanten();
  EXPECT_EQ(lauf(3, zeile(8.51)), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Fenster zu groß für diese Wand")));
  const auto nachher = kanten();
  ASSERT_EQ(nachher.size(), 2u);
  EXPECT_EQ(nachher[0].row, vorher[0].row);
  EXPECT_EQ(nachher[1].row, vorher[1].row);
  EXPECT_EQ(lauf(3, zeile(8.509)), 0);
  EXPECT_NE(finde(kanten(), 9.999, 0, 9.999, 0.3), nullptr);
  // A corner within 1 % of the face's end is refused and asked again.
  E_FELD.clear();
  P_FELD.clear();
  e1 = kante(0, 0, 10, 0);
  e2 = kante(0, 0.3, 10, 0.3);
  EXPECT_EQ(lauf(3, "2 1 " + std::to_string(e1) + " 0 5 0 " + std::to_string(e2) + " 0 5 0.3 0 0 0.1"), 0);
  EXPECT_TRUE(gezeigt(kbase::L1("Schnittpunkt außerhalb der Kante")));
  EXPECT_EQ(kanten().size(), 2u);
  // A point of no face and the same edge twice are refused.
  kante(20, 20, 21, 21);
  EXPECT_EQ(lauf(3, "2 1 " + std::to_string(e1) + " 0 5 0 " + std::to_string(e1) + " 0 5 0 " +
                        std::to_string(e2) + " 0 5 0.3 20 20"),
            0);
  EXPECT_TRUE(gezeigt("Kante identisch!"));
  EXPECT_TRUE(gezeigt(kbase::L1("Punkt gehört zu keiner Wandkante")));
}

TEST_F(Oeffnungen, DoorWithStopsHingesOnAStopCorner) {
  WAND_VORBELEGUNG.tuertyp = 2;
  // Hinge: first a jamb corner (refused), then the stop corner K1'.
  EXPECT_EQ(lauf(4, zeile(0.885), {dtest::text("1.49 0"), dtest::text("1.59 0.1")}), 0);
  EXPECT_TRUE(gezeigt("falscher Punkt"));
  const auto k = kanten();
  // Opening 1.085: jambs at 1.49 and 2.575.
  EXPECT_NE(finde(k, 1.49, 0, 1.49, 0.3), nullptr);
  EXPECT_NE(finde(k, 2.575, 0, 2.575, 0.3), nullptr);
  // Stops centred (0.1 of 0.3): K at 0.1, L at 0.2; their front faces.
  EXPECT_NE(finde(k, 1.59, 0.1, 1.59, 0.2), nullptr);
  EXPECT_NE(finde(k, 2.475, 0.1, 2.475, 0.2), nullptr);
  EXPECT_NE(finde(k, 1.49, 0.1, 1.59, 0.1), nullptr);
  // The leaf from K1' away from L1', 0.885 long.
  EXPECT_NE(finde(k, 1.59, 0.1, 1.59, 0.1 - 0.885), nullptr);
  // The swing: a quarter arc about the hinge from the leaf's end to K2'.
  const auto boegen = zeilen(kdb::TYP_KREIS);
  ASSERT_EQ(boegen.size(), 1u);
  ASSERT_EQ(KR_RECHNE(boegen[0]), 0);
  EXPECT_NEAR(KREISDATEN.radius, 0.885, 1e-9);
  EXPECT_NEAR(KREISDATEN.x[0], 1.59, 1e-9);
  EXPECT_NEAR(KREISDATEN.y[0], 0.1, 1e-9);
}

TEST_F(Oeffnungen, PlainDoorSwingsFromEveryJambCorner) {
  // Hinge F1, F2, G1, G2: the leaf points out of the hinge's face and the
  // swing is centred on the hinge.
  struct Fall {
    const char* eck;
    double hx, hy, lx, ly;
  };
  for (const Fall f : {Fall{"1.49 0", 1.49, 0, 1.49, -1.01}, Fall{"1.49 0.3", 1.49, 0.3, 1.49, 1.31},
                       Fall{"2.5 0", 2.5, 0, 2.5, -1.01}, Fall{"2.5 0.3", 2.5, 0.3, 2.5, 1.31}}) {
    SCOPED_TRACE(f.eck);
    E_FELD.clear();
    P_FELD.clear();
    e1 = kante(0, 0, 10, 0);
    e2 = kante(0, 0.3, 10, 0.3);
    EXPECT_EQ(lauf(4, zeile(1.01), {dtest::text(f.eck)}), 0);
    EXPECT_NE(finde(kanten(), f.hx, f.hy, f.lx, f.ly), nullptr);
    const auto boegen = zeilen(kdb::TYP_KREIS);
    ASSERT_EQ(boegen.size(), 1u);
    ASSERT_EQ(KR_RECHNE(boegen[0]), 0);
    EXPECT_NEAR(KREISDATEN.radius, 1.01, 1e-9);
    EXPECT_NEAR(KREISDATEN.x[0], f.hx, 1e-9);
    EXPECT_NEAR(KREISDATEN.y[0], f.hy, 1e-9);
  }
  // Esc at the hinge: the opening stays, no leaf.
  E_FELD.clear();
  P_FELD.clear();
  e1 = kante(0, 0, 10, 0);
  e2 = kante(0, 0.3, 10, 0.3);
  EXPECT_EQ(lauf(4, zeile(1.01)), 0);
  EXPECT_EQ(kanten().size(), 6u);
  EXPECT_TRUE(zeilen(kdb::TYP_KREIS).empty());
}

}  // namespace
