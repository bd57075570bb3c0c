// FE supports and hinges: the typed commands on the 2 x 2 mesh, the store,
// read and delete routines, the drawing (symbol counts and labels) and the
// copy.
#include "fe/modell/lager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "core/base/fixtext.h"
#include "core/drawdb/fields.h"
#include "drawing/transformieren.h"
#include "tests/fe/lagertest.h"

namespace {

class FeLager : public fetest::FeModellTest {
 protected:
  static double wert(std::int64_t r, int c) { return std::bit_cast<double>(E_FELD.I(r, c)); }
  static std::size_t anzahl(const std::vector<std::string>& v, const std::string& t) {
    return static_cast<std::size_t>(std::count(v.begin(), v.end(), t));
  }
};

}  // namespace

// Single supports on two FE nodes; a point of an edge is no FE node: the
// message and the prompt again. Fixed vertically, free rotations, no spring:
// no angle prompt.
TEST_F(FeLager, EinzellagerAufFeKnoten) {
  kante(5, 5, 6, 5);
  EXPECT_EQ(fe(4, "1 2 1 1 5 5 0 0 1 1 ]"), 0);
  const auto z = zeilen(320);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_TRUE(gezeigt("Das war kein FE-Knoten!"));
  for (auto r : z) {
    EXPECT_EQ(wert(r, 9), -1.0);
    EXPECT_EQ(wert(r, 10), 0.0);
    EXPECT_EQ(wert(r, 11), 0.0);
    EXPECT_EQ(E_FELD.R(r, 1), 0.0);
    EXPECT_EQ(E_FELD.R(r, 2), 1.0);
    EXPECT_EQ(E_FELD.I(r, 8), 0);
  }
  EXPECT_EQ(P_FELD.X(E_FELD.I(z[1], 7)), 1.0);
  // Drawn: square with diagonals, no caps, no labels.
  EXPECT_EQ(entitaeten("POLYLINE", 5).size(), 2u);
  EXPECT_EQ(entitaeten("LINE").size(), 4u);
  EXPECT_TRUE(entitaeten("TEXT").empty());
}

namespace {

struct Festhalten {
  const char* name;
  std::int64_t modell;
  const char* zeile;
  int ergebnis;
  std::size_t lager;
  double winkel;  // the angle answered (typed only when it is asked)
};

class FeLagerFest : public FeLager, public ::testing::WithParamInterface<Festhalten> {};

}  // namespace

// Something must be held: a spring of stiffness 0 holds nothing. The angle
// is asked only for a support with a spring, in a membrane never (its
// prompts have no spring, whatever the plate answers left behind).
TEST_P(FeLagerFest, IrgendEtwasMussFestSein) {
  const Festhalten& f = GetParam();
  FE_MODELL.FE_MODELLART = f.modell;
  FE_GLOBALS.lager_verschiebung = 3;
  EXPECT_EQ(fe(f.modell == 0 ? 4 : 42, f.zeile), f.ergebnis);
  EXPECT_EQ(zeilen(320).size(), f.lager);
  EXPECT_EQ(gezeigt("Irgend etwas muss fest sein!"), f.lager == 0);
  for (auto r : zeilen(320)) EXPECT_EQ(E_FELD.R(r, 1), f.winkel);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeLagerFest,
    ::testing::Values(Festhalten{"AllesFrei", 0, "1 1 1 1", 1, 0, 0.0},
                      Festhalten{"FederNull", 0, "1 3 0 1 1", 1, 0, 0.0},
                      Festhalten{"FederNullUndDrehfeder", 0, "1 3 0 1 3 200 15 1 1 ]", 0, 1, 15.0},
                      Festhalten{"Feder", 0, "1 3 500 1 1 30 1 1 ]", 0, 1, 30.0},
                      Festhalten{"FesteOhneWinkel", 0, "1 2 1 1 1 1 ]", 0, 1, 0.0},
                      Festhalten{"ScheibeFrei", 1, "1 1 1", 1, 0, 0.0},
                      Festhalten{"ScheibeFest", 1, "1 2 1 1 1 ]", 0, 1, 0.0}),
    [](const auto& i) { return std::string(i.param.name); });

// A spring support: its value, the angle, and the label below the node
// turned by the angle.
TEST_F(FeLager, FederMitWinkelUndBeschriftung) {
  ASSERT_EQ(fe(4, "1 3 500 1 3 250 30 1 1 ]"), 0);
  const auto z = zeilen(320);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(wert(z[0], 9), 500.0);
  EXPECT_EQ(wert(z[0], 11), 250.0);
  EXPECT_EQ(E_FELD.R(z[0], 1), 30.0);
  const auto t = dxf_texte();
  EXPECT_EQ(t, (std::vector<std::string>{"Fz(kN/m)= 500.0", "Fdy(kNm/rad)= 250.0"}));
  // The first label at 2h below the node, turned by 30 degrees.
  const auto e = entitaeten("TEXT");
  const double c = zeichenhoehe(z[0]), h = 0.35 * c;
  EXPECT_NEAR(e[0].werte[0], 1.0 + 2 * h * std::sin(30 * M_PI / 180), 1e-9);
  EXPECT_NEAR(e[0].werte[1], 1.0 - 2 * h * std::cos(30 * M_PI / 180), 1e-9);
}

// A line support between two FE nodes; the end node equal to the start is
// asked again.
TEST_F(FeLager, Linienlager) {
  ASSERT_EQ(fe(4, "2 2 2 1 0 0 0 0 2 0 ]"), 0);
  const auto z = zeilen(320);
  ASSERT_EQ(z.size(), 1u);
  ASSERT_EQ(FELLES(z[0]), 0);
  EXPECT_EQ(FEL_AKTUELL.art, 2);
  EXPECT_EQ(FEL_AKTUELL.x2, 2.0);
  EXPECT_EQ(wert(z[0], 10), -1.0);
}

namespace {

struct Symbole {
  const char* name;
  std::int64_t modell;
  double faktor;
  std::size_t anzahl;
};

class FeLagerSymbole : public FeLager, public ::testing::WithParamInterface<Symbole> {};

}  // namespace

// A line support of 6 m at character height 0.25 (the line scaled with the
// character height the drawing finds): 15 plate symbols at factor 1, 8 at
// factor 2, 10 membrane symbols at factor 1.
TEST_P(FeLagerSymbole, AnzahlAufDerLinie) {
  const Symbole& s = GetParam();
  FE_MODELL.FE_MODELLART = s.modell;
  FE_GLOBALS.zf_lager = s.faktor;
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.setzen(1, -1.0);
  a.setzen(2, s.modell == 0 ? -1.0 : 0.0);
  std::int64_t n = 0;
  ASSERT_EQ(FELEIN(n), 0);
  const double l = 6.0 * zeichenhoehe(n) / 0.25;
  ASSERT_EQ(FELLOE(n), 0);
  a.p1 = a.p2 = 0;
  a.x1 = 0, a.y1 = 5, a.x2 = l, a.y2 = 5;
  ASSERT_EQ(FELEIN(n), 0);
  ztest::dxf.clear();
  ASSERT_EQ(FELAUS(n), 0);
  EXPECT_EQ(entitaeten("POLYLINE", s.modell == 0 ? 5 : 4).size(), s.anzahl);
}

INSTANTIATE_TEST_SUITE_P(Faelle, FeLagerSymbole,
                         ::testing::Values(Symbole{"PlatteFaktor1", 0, 1.0, 15}, Symbole{"PlatteFaktor2", 0, 2.0, 8},
                                           Symbole{"ScheibeFaktor1", 1, 1.0, 10},
                                           Symbole{"FaktorNullWieEins", 0, 0.0, 15}),
                         [](const auto& i) { return std::string(i.param.name); });

// Hinges: a single hinge at a node of the picked element (an edge picked
// first: asked again), a hinge line with its label; a node that is no
// corner of the picked element ends the command with 1.
TEST_F(FeLager, Gelenke) {
  const std::int64_t k = kante(5, 5, 6, 5);
  const std::string pick = std::to_string(netz[0]) + " 1 0.5 0.5";
  ASSERT_EQ(fe(45, "1 1 1 1 " + std::to_string(k) + " 1 5.5 5 " + pick + " ]"), 0);
  EXPECT_TRUE(gezeigt("Bitte nur Platten-Element picken!"));
  auto z = zeilen(320);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(wert(z[0], 9), -5.0);
  EXPECT_EQ(E_FELD.I(z[0], 10), netz[0]);
  EXPECT_EQ(E_FELD.I(z[0], 11), 9);
  EXPECT_EQ(dxf_texte(), std::vector<std::string>{"M-Gelenk"});

  ASSERT_EQ(fe(45, "2 3 0 1 2 1 ]"), 0);
  z = zeilen(320);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(wert(z[1], 9), -4.0);
  EXPECT_EQ(dxf_texte(), std::vector<std::string>{"Schlitz "});

  EXPECT_EQ(fe(45, "1 2 2 2 " + pick), 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Der Knoten gehört nicht zu einem PE-Element")));
  EXPECT_EQ(zeilen(320).size(), 2u);

  // Not in a membrane: nothing asked.
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(45, ""), 0);
}

// Commands 4 and 42 only in their model kind.
TEST_F(FeLager, NurImModell) {
  EXPECT_EQ(fe(42, "1 2 2 0 0 ]"), 1);
  EXPECT_TRUE(zeilen(320).empty());
  FE_MODELL.FE_MODELLART = 1;
  EXPECT_EQ(fe(4, "1 2 1 1 0 0 ]"), 1);
  EXPECT_TRUE(zeilen(320).empty());
}

// Store, rewrite, read and delete: the rewrite changes only the values and
// the angle of a support row; the delete gives back the points.
TEST_F(FeLager, SpeichernLesenLoeschen) {
  const auto pkte = punkte();
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.x1 = 0, a.y1 = 0, a.x2 = 7, a.y2 = 0;
  a.setzen(1, -1.0);
  a.real2 = 1.0;
  std::int64_t n = 0;
  ASSERT_EQ(FELEIN(n), 0);
  EXPECT_EQ(punkte(), pkte + 1);
  a.setzen(1, 0.0);
  a.setzen(3, 12.5);
  a.real1 = 45.0;
  a.real2 = 9.0;
  std::int64_t m = n;
  ASSERT_EQ(FELEIN(m), 0);
  ASSERT_EQ(FELLES(n), 0);
  EXPECT_EQ(a.wert(1), 0.0);
  EXPECT_EQ(a.wert(3), 12.5);
  EXPECT_EQ(a.real1, 45.0);
  EXPECT_EQ(a.real2, 1.0);
  // Another type's row stays as it is.
  const std::int64_t e = netz[0];
  const auto vorher = E_FELD.I(e, 9);
  m = e;
  EXPECT_EQ(FELEIN(m), 0);
  EXPECT_EQ(E_FELD.I(e, 9), vorher);
  ASSERT_EQ(FELLOE(n), 0);
  EXPECT_EQ(punkte(), pkte);
  EXPECT_TRUE(zeilen(320).empty());
  EXPECT_EQ(FELLOE(0), 1);
  EXPECT_TRUE(gezeigt("Fehler in felloe"));
  EXPECT_EQ(FELLES(0), 1);
  EXPECT_EQ(FELAUS(0), 1);
}

// A copied line support moves both points and keeps its values.
TEST_F(FeLager, Kopie) {
  ASSERT_EQ(fe(4, "2 3 800 2 1 0 0 2 0 ]"), 0);
  const auto z = zeilen(320);
  ASSERT_EQ(z.size(), 1u);
  kzeichnen::Abbildung b;
  b.dx = 0, b.dy = 2;
  ASSERT_EQ(kzeichnen::KOPIERKLASSEN[320].kopieren(z[0], b), 0);
  const auto k = zeilen(320);
  ASSERT_EQ(k.size(), 2u);
  ASSERT_EQ(FELLES(k[1]), 0);
  EXPECT_EQ(FEL_AKTUELL.art, 2);
  EXPECT_EQ(FEL_AKTUELL.y1, 2.0);
  EXPECT_EQ(FEL_AKTUELL.y2, 2.0);
  EXPECT_EQ(FEL_AKTUELL.wert(1), 800.0);
  EXPECT_EQ(E_FELD.I(k[1], 2), E_FELD.I(z[0], 2));
}
