// Rolled-steel girders drawn from the installation's profile tables:
// outlines and their placement, the hatched areas of both corner kinds, views
// and plans with their reference and side, and the ways out (cancels, series
// without a shape, missing tables) with what they leave in the plan.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "graphics/eingabewarten.h"
#include "tests/construction/stahltest.h"

namespace {

using stahltest::StahlTest;

class Stahltraeger : public StahlTest {
 protected:
  static int traeger(const std::string& zeile) { return befehl(28, 8, zeile); }
  // Horizontal edges: y (rounded to 1e-9) -> line type.
  static std::vector<std::pair<double, std::int64_t>> waagrechte() {
    std::vector<std::pair<double, std::int64_t>> w;
    for (auto r : zeilen(kdb::TYP_KANTE)) {
      const auto a = punkt(E_FELD.I(r, 7)), b = punkt(E_FELD.I(r, 8));
      if (std::abs(a.second - b.second) > 1e-12) continue;
      std::int64_t lt = 0;
      Q_LTYPE(lt, E_FELD.I(r, 2));
      w.push_back({std::round(a.second * 1e9) / 1e9 + 0.0, lt});
    }
    std::sort(w.begin(), w.end());
    return w;
  }
  static bool hat_punkt(double x, double y) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT && std::abs(P_FELD.X(p) - x) < 1e-9 && std::abs(P_FELD.Y(p) - y) < 1e-9)
        return true;
    return false;
  }
};

void punkt_ist(int i, double x, double y) {
  EXPECT_NEAR(STAHLTRAEGER_ZUSTAND.STT_X[i], x, 1e-12) << "P" << i;
  EXPECT_NEAR(STAHLTRAEGER_ZUSTAND.STT_Y[i], y, 1e-12) << "P" << i;
}

TEST_F(Stahltraeger, OutlinesOfIBeamAndChannelAroundTheCentroid) {
  ASSERT_EQ(PROFILTAB_LESEN(2011), 0);  // IPE 300
  TRAEGER_UMRISS_I2(traeger_werte(2), 1, 0.0);
  punkt_ist(2, 0.075, -0.1393);
  punkt_ist(3, 0.01855, -0.1393);
  punkt_ist(4, 0.00355, -0.1243);
  punkt_ist(6, 0.01855, 0.1393);
  punkt_ist(16, -0.075, -0.15);
  ASSERT_EQ(PROFILTAB_LESEN(6007), 0);  // UPN 200: e from value 15, r1 = tf from value 4
  const TRAEGER_WERTE u = traeger_werte(6);
  EXPECT_DOUBLE_EQ(u.e, 0.0201);
  EXPECT_DOUBLE_EQ(u.r1, 0.0115);
  EXPECT_DOUBLE_EQ(u.r2, 0.006);
  TRAEGER_UMRISS_U(u, 1, 0.0);
  punkt_ist(2, 0.0489, -0.094);
  punkt_ist(3, -0.0001, -0.09008);
  punkt_ist(4, -0.0116, -0.07858);
  punkt_ist(9, -0.0201, 0.1);
  punkt_ist(12, -0.01585, 0.0);
  // The flange slope: 8 % up to 300 mm height, 5 % above.
  for (const auto& [code, s] : {std::pair{6012, 0.08}, std::pair{6013, 0.05}}) {
    ASSERT_EQ(PROFILTAB_LESEN(code), 0);
    const TRAEGER_WERTE w = traeger_werte(6);
    TRAEGER_UMRISS_U(w, 1, 0.0);
    const auto& Z = STAHLTRAEGER_ZUSTAND;
    EXPECT_NEAR(Z.STT_Y[3] - Z.STT_Y[2], s * std::abs(w.b - w.r2 - w.tw - w.r1), 1e-12) << code;
  }
}

TEST_F(Stahltraeger, VerticalSectionAtItsLowerLeftCorner) {
  // nur_Polygon, IPE 300, Schnitt, vertikal, not hatched, Eckpunkt_links_unten.
  ASSERT_EQ(traeger("1 2 11 2 3 1 2 2 1"), 0);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{1.85, 1.075}}));
  EXPECT_TRUE(hat_punkt(1.70, 1.15));
  EXPECT_TRUE(hat_punkt(2.0, 1.0));
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 16u);
  EXPECT_EQ(zeilen(kdb::TYP_KREIS).size(), 0u);
  // One object, closed again.
  std::set<std::int64_t> objekte;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) objekte.insert(E_FELD.I(r, 12));
  EXPECT_EQ(objekte.size(), 1u);
  EXPECT_GT(*objekte.begin(), 0);
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Stahltraeger, HatchedSectionsOfBothCornerKinds) {
  struct Fall {
    const char* name;
    std::string zeile;
    double flaeche;  // cm2
    std::size_t boegen;
    std::vector<double> marke;
  };
  // Arcs become 7 chords a quarter circle in the boundary search (32 per
  // full circle).
  const Fall faelle[] = {
      {"IPE 300 arcs", "2 2 11 2 2 2 1 5 5", 53.871, 4, {5, 5}},
      {"IPE 300 straight", "1 2 11 2 2 2 1 5 5", 56.381, 0, {5, 5}},
      {"HEB 300 arcs", "2 4 11 2 2 2 1 5 5", 149.270, 4, {5, 5}},
      {"HEA 300 arcs", "2 3 11 2 2 2 1 5 5", 112.720, 4, {5, 5}},
      {"UPN 200 arcs", "2 6 7 2 2 2 1 5 5", 28.228, 4, {5, 5}},
      {"UPN 200 straight", "1 6 7 2 2 2 1 5 5", 28.765, 0, {5, 5}},
      {"IPN 200 arcs", "2 1 7 2 2 2 1 5 5", 0, 8, {5, 5}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    E_FELD.clear();
    P_FELD.clear();
    ASSERT_EQ(traeger(f.zeile), 0) << ::testing::PrintToString(dtest::gezeigt());
    EXPECT_EQ(zeilen(kdb::TYP_KREIS).size(), f.boegen);
    // The mark at the centroid, also for the channel whose hatch search
    // starts at the middle of its web.
    EXPECT_EQ(marken(), (std::vector<std::vector<double>>{f.marke}));
    const double a = schraffurflaeche() * 1e4;
    if (f.flaeche > 0) EXPECT_NEAR(a, f.flaeche, 5e-4);
    else EXPECT_GT(a, 30.0);
  }
}

// The element field fills up while a hatched section is drawn: the section
// stops with 1 wherever the field ran out, the rows already in the plan
// stay as they were, and every row the section got is a whole element.
TEST_F(Stahltraeger, FullFieldStopsTheSectionAndKeepsThePlan) {
  for (const std::int64_t frei : {0, 3, 12, 17}) {
    SCOPED_TRACE(frei);
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    const std::int64_t vorher = kante(-5, -5, -4, -5);
    const std::int64_t belegt = kdb::kElemRows - frei;
    for (std::int64_t r = vorher + 1; r <= belegt; ++r) E_FELD.I(r, 1) = 999;
    E_FELD.anzahl = belegt;
    EXPECT_EQ(traeger("2 2 11 2 2 2 1 5 5"), 1);
    EXPECT_EQ(E_FELD.typ(vorher), kdb::TYP_KANTE);
    EXPECT_EQ(punkt(E_FELD.I(vorher, 7)), std::make_pair(-5.0, -5.0));
    for (std::int64_t r = belegt + 1; r <= E_FELD.anzahl; ++r) {
      const std::int64_t typ = E_FELD.typ(r);
      if (typ == kdb::TYP_KANTE || typ == kdb::TYP_KREIS) {
        EXPECT_TRUE(P_FELD.in_use_range(E_FELD.I(r, 7))) << r;
        EXPECT_TRUE(P_FELD.in_use_range(E_FELD.I(r, 8))) << r;
      }
    }
    EXPECT_EQ(COBJECT.objekt, 0);
  }
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
}

TEST_F(Stahltraeger, ViewByOuterEdgeOnTheRightThenByAxis) {
  // nur_Polygon, IPE 300, Ansicht, horizontal, Außenkante, (0,0)-(6,0), side
  // point below: the girder lies right of P1->P2.
  ASSERT_EQ(traeger("1 2 11 1 2 2 0 0 6 0 3 -1"), 0);
  const std::vector<std::pair<double, std::int64_t>> soll = {
      {-0.3, 1}, {-0.2893, 1}, {-0.15, 4}, {-0.0107, 1}, {0.0, 1}};
  EXPECT_EQ(waagrechte(), soll);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 7u);
  EXPECT_EQ(STAHLTRAEGER_ZUSTAND.STT_BEZUG, -2);
  // The edge presets keep their line type.
  std::int64_t wort = 0, lt = 0;
  ASSERT_EQ(QV_ATT(20, wort), 0);
  Q_LTYPE(lt, wort);
  EXPECT_EQ(lt, 1);
  // The next call preselects "Schwerlinie"; P2 above P1 with "horizontal"
  // keeps the girder on P1's horizontal.
  E_FELD.clear();
  P_FELD.clear();
  dtest::antworten = {dtest::text(""), dtest::position(0, 1), dtest::position(6, 1.5)};
  ASSERT_EQ(traeger("1 2 11 1 2"), 0) << ::testing::PrintToString(dtest::gezeigt());
  const std::vector<std::pair<double, std::int64_t>> achse = {
      {0.85, 1}, {0.8607, 1}, {1.0, 4}, {1.1393, 1}, {1.15, 1}};
  EXPECT_EQ(waagrechte(), achse);
  EXPECT_TRUE(hat_punkt(6.0, 1.15));
}

TEST_F(Stahltraeger, ChannelPlanHasItsWebOnTheLeft) {
  // UPN 200 from above, horizontal, by its axis from (0,0) to (4,0).
  ASSERT_EQ(traeger("1 6 7 3 2 1 0 0 4 0"), 0);
  EXPECT_TRUE(gezeigt("Achtung: Bei Unsymmetrie liegt der Steg links von P1-P2"));
  const std::vector<std::pair<double, std::int64_t>> soll = {{-0.0375, 1}, {0.029, 4}, {0.0375, 1}};
  EXPECT_EQ(waagrechte(), soll);
  EXPECT_EQ(marken(), (std::vector<std::vector<double>>{{0, 0}, {4, 0}}));
}

TEST_F(Stahltraeger, WaysOutLeaveWhatWasDrawn) {
  const std::int64_t vorher = kante(-5, -5, -4, -5);
  struct Fall {
    const char* name;
    std::string zeile;
    bool abbruch;
    int status;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"cancel corner choice", "", true, 0, nullptr},
      {"cancel series", "1", true, 1, nullptr},
      {"cancel kind", "1 2 11", true, 0, nullptr},
      {"cancel at P1", "1 2 11 1 2 1", true, 1, nullptr},
      {"cancel at the side", "1 2 11 1 2 2 0 0 6 0", true, 1, nullptr},
      {"cancel at the place", "1 2 11 2 2 1 1", true, 1, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.abbruch) dtest::antworten = {dtest::abbruch()};
    EXPECT_EQ(traeger(f.zeile), f.status);
    EXPECT_EQ(E_FELD.anzahl, vorher);
    EXPECT_EQ(COBJECT.objekt, 0);
    EXPECT_EQ(GKS_GUMMIBAND.gruppen, 0);
  }
  // A series that has no shape: a message and 1, nothing drawn, in a view
  // and in a section.
  stahltest::profilordner() = stahltest::fixtur();
  for (const std::string z : {"1 8 1 1 2 1 0 0 1 0", "1 8 1 2 2 1 1"}) {
    dtest::geschrieben.clear();
    EXPECT_EQ(traeger(z), 1) << z;
    EXPECT_TRUE(gezeigt("Profilreihe nicht darstellbar")) << z;
    EXPECT_EQ(E_FELD.anzahl, vorher);
  }
  // Without the series list.
  stahltest::profilordner() = std::string(KALMO_TEST_DATA) + "/construction/data";
  dtest::geschrieben.clear();
  EXPECT_EQ(traeger("1 1 1"), 1);
  EXPECT_TRUE(gezeigt("Datei PROFILE.CAD nicht vorhanden"));
  EXPECT_EQ(E_FELD.anzahl, vorher);
}

}  // namespace
