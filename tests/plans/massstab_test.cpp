// Second scales, sheet frames and extents.
#include <algorithm>
#include <cmath>

#include "core/drawdb/attrword.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/elemfield.h"
#include "graphics/anmeldung.h"
#include "graphics/eingabewarten.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/massstab.h"
#include "plans/projekt.h"
#include "plans_support.h"

using namespace plantest;

namespace {

class ScalesTest : public PlansTest {
 protected:
  void SetUp() override {
    PlansTest::SetUp();
    projekt_oeffnen();
    plan_eg();
    fragen.clear();
    listen.clear();
  }
};

}  // namespace

TEST_F(ScalesTest, NewSecondScaleCoversTheSheetWithItsOriginAtTheCentre) {
  antworte({"4", "ABBRUCH"});  // M1:20, origin: break off
  ASSERT_EQ(MASSTAB_NEU(), 0);
  EXPECT_EQ(kplan::nenner(2), 20.0);
  EXPECT_EQ(kplan::aktueller_massstab(), 2);
  // 84.1 m of sheet at 1:100 are 16.82 m at 1:20, centred on the origin.
  EXPECT_NEAR(kplan::fx0(2), -8.41, 1e-9);
  EXPECT_NEAR(kplan::fx1(2), 8.41, 1e-9);
  EXPECT_NEAR(kplan::fy0(2), -5.94, 1e-9);
  EXPECT_NEAR(kplan::start_x(2), -42.05, 1e-9);
  EXPECT_NEAR(kplan::start_y(2), -29.7, 1e-9);
  EXPECT_TRUE(kplan::rahmen_da[2]);
  // The same value again, and a value below 1e-5 (a free slot has 0).
  antworte({"4"});
  EXPECT_EQ(MASSTAB_NEU(), 1);
  EXPECT_TRUE(gemeldet("Maßstab schon vorhanden"));
  log.messages.clear();
  antworte({"13", "0.000001"});
  EXPECT_EQ(MASSTAB_NEU(), 1);
  EXPECT_TRUE(gemeldet("Maßstab schon vorhanden"));
}

TEST_F(ScalesTest, CaptureWidthFollowsTheScaleAndLine6IsTheTypedValue) {
  PLAN_MASSSTAEBE.fangweite = 0.5;
  antworte({"4", "ABBRUCH"});
  ASSERT_EQ(MASSTAB_NEU(), 0);
  EXPECT_NEAR(PLAN_MASSSTAEBE.fangweite, 0.1, 1e-12);
  ASSERT_EQ(PLM2BEL(100.0), 0);
  EXPECT_NEAR(PLAN_MASSSTAEBE.fangweite, 0.5, 1e-12);
  PLAN_MASSSTAEBE.fangweite = -0.5;
  ASSERT_EQ(PLM2BEL(20.0), 0);
  EXPECT_EQ(PLAN_MASSSTAEBE.fangweite, -0.5);
  antworte({"6", "ABBRUCH"});
  ASSERT_EQ(MASSTAB_NEU(), 0);
  EXPECT_EQ(kplan::nenner(3), 33.333333);
  EXPECT_EQ(PLM2NEU(33.333333, 0.0, 0.0), 1);
  EXPECT_TRUE(gemeldet("Maßstab schon vorhanden"));
  ASSERT_EQ(PLM2BEL(33.333333), 0);
  EXPECT_EQ(kplan::aktueller_massstab(), 3);
  EXPECT_EQ(PLM2BEL(7.0), 1);
  EXPECT_TRUE(gemeldet("Maßstab existiert nicht"));
}

TEST_F(ScalesTest, DeletionListShowsTheSlotsAndRemovesTheScaleWithItsElements) {
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  ASSERT_EQ(PLM2NEU(50.0, 0.0, 0.0), 0);
  ASSERT_EQ(PLM2NEU(5.0, 0.0, 0.0), 0);
  ASSERT_EQ(PLM2LOE(2), 0);  // slot 3 (M1:50) freed: scales 1, 2 and 4 remain
  dbtest::element(30, {{2, dbtest::att_scale(2)}, {7, dbtest::point(1, 1)}, {8, dbtest::point(2, 2)}});
  dbtest::element(30, {{2, dbtest::att_scale(1)}, {7, dbtest::point(1, 1)}, {8, dbtest::point(2, 2)}});
  antworte({"3"});
  EXPECT_EQ(MASSTAB_LOESCHEN(), 1);
  EXPECT_TRUE(gemeldet("Maßstab existiert nicht"));
  ASSERT_FALSE(listen.empty());
  EXPECT_EQ(listen.back(),
            (std::vector<std::string>{"", "20.0", "", "5.0", "", "", "", "", ""}));
  antworte({"2", "NEIN"});
  EXPECT_EQ(MASSTAB_LOESCHEN(), 0);
  EXPECT_EQ(kplan::nenner(2), 20.0);
  // An element that cannot be deleted (no delete routine for its class)
  // keeps the scale: the slot is not freed under it.
  log.messages.clear();
  antworte({"2", "JA"});
  EXPECT_EQ(MASSTAB_LOESCHEN(), 1);
  EXPECT_TRUE(gemeldet("Maßstab enthält noch Elemente"));
  EXPECT_EQ(kplan::nenner(2), 20.0);
  EXPECT_EQ(E_FELD.I(1, 1), 30);
  kdb::klassen_routinen r;
  r.loe = [](std::int64_t& n) {
    ELEMFREI(n);
    return 0;
  };
  kdb::klasse_eintragen(3, r);
  antworte({"2", "JA"});
  ASSERT_EQ(MASSTAB_LOESCHEN(), 0);
  EXPECT_EQ(kplan::nenner(2), 0.0);
  EXPECT_EQ(kplan::fx1(2), 0.0);
  EXPECT_FALSE(kplan::rahmen_da[2]);
  EXPECT_EQ(kplan::aktueller_massstab(), 1);
  EXPECT_LE(E_FELD.I(1, 1), 0);  // the element of scale 2 is gone
  EXPECT_EQ(E_FELD.I(2, 1), 30);
  // PLM2LOE(8) and PLM2LOE(9) both mean plan scale 9: empty, refused quietly.
  log.messages.clear();
  EXPECT_EQ(PLM2LOE(9), 1);
  EXPECT_EQ(PLM2LOE(8), 1);
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(ScalesTest, ExtentsAndFramesFollowTheirRules) {
  // No points: the window of scale 1, widened by 5 % on each side.
  ASSERT_EQ(PLMAX(), 0);
  EXPECT_NEAR(kplan::fx0(1), -42.05 - 4.205, 1e-9);
  EXPECT_NEAR(kplan::fy1(1), 29.7 + 2.97, 1e-9);
  dbtest::point(0, 0);
  dbtest::point(10, 4);
  ASSERT_EQ(PLMAX(), 0);
  EXPECT_NEAR(kplan::fx0(1), -0.5, 1e-12);
  EXPECT_NEAR(kplan::fx1(1), 10.5, 1e-12);
  EXPECT_NEAR(kplan::fy0(1), -0.2, 1e-12);
  EXPECT_NEAR(kplan::fy1(1), 4.2, 1e-12);
  EXPECT_NEAR(kplan::start_x(1), -0.5, 1e-12);
  // A point of a second scale at its window's lower-left corner counts as
  // scale 1's lower-left corner.
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  const std::int64_t p = dbtest::point(kplan::fx0(2), kplan::fy0(2));
  P_FELD.I(p, 2) = 2;
  double x0, x1, y0, y1;
  ASSERT_EQ(PLMAXKOORDS(x0, x1, y0, y1), 0);
  EXPECT_NEAR(x0, kplan::fx0(1), 1e-9);
  EXPECT_NEAR(y0, kplan::fy0(1), 1e-9);
  // Frames: removal keeps the current scale, 0 redraws the current one,
  // 12 does nothing.
  ASSERT_EQ(MASSTAB_SETZEN(1), 0);
  RAHMEN(-2);
  EXPECT_FALSE(kplan::rahmen_da[2]);
  EXPECT_EQ(kplan::aktueller_massstab(), 1);
  RAHMEN(0);
  EXPECT_TRUE(kplan::rahmen_da[1]);
  RAHMEN(12);
  EXPECT_EQ(kplan::aktueller_massstab(), 1);
  EXPECT_EQ(MASSTAB_SETZEN(10), 1);
}

// The fit takes what the visible elements draw, not their points alone: a
// dimension chain drawn below and left of the points it measures, a text
// reaching left of its point; an element on a hidden layer does not count.
TEST_F(ScalesTest, PlmaxFitsWhatTheVisibleElementsDraw) {
  const std::int64_t p1 = dbtest::point(0, 0), p2 = dbtest::point(10, 4);
  auto element = [](std::int64_t typ, std::initializer_list<double> xs, std::initializer_list<double> ys,
                    bool sichtbar = true) {
    const std::int64_t r = dbtest::element(typ, {});
    const std::vector<double> x(xs), y(ys);
    GSELNT(1);
    GCRSG(r);
    GSVIS(r, sichtbar ? 1 : 0);
    GPL(gint(x.size()), x.data(), y.data());
    GCLSG();
    return r;
  };
  element(20, {0, 10}, {0, 4});
  element(40, {0, 0, 10, 10}, {0, -2.5, -2.5, 0});    // the chain below
  element(40, {0, -1.5, -1.5, 0}, {0, 0, 4, 4});      // the chain on the left
  element(70, {-3, 0}, {1, 1});                        // a right-aligned text's box
  element(20, {500, 600}, {500, 600}, false);          // hidden
  (void)p1, (void)p2;
  double x0, x1, y0, y1;
  ASSERT_EQ(PLMAXKOORDS(x0, x1, y0, y1), 0);
  EXPECT_NEAR(x0, -3, 1e-9);
  EXPECT_NEAR(x1, 10, 1e-9);
  EXPECT_NEAR(y0, -2.5, 1e-9);
  EXPECT_NEAR(y1, 4, 1e-9);
  ASSERT_EQ(PLMAX(), 0);
  EXPECT_NEAR(kplan::fx0(1), -3 - 0.65, 1e-9);
  EXPECT_NEAR(kplan::fx1(1), 10 + 0.65, 1e-9);
  EXPECT_NEAR(kplan::fy0(1), -2.5 - 0.325, 1e-9);
  EXPECT_NEAR(kplan::fy1(1), 4 + 0.325, 1e-9);
}

TEST_F(ScalesTest, PlanNamesAreUpperCasedAndChecked) {
  std::string n = "  eg nord";
  EXPECT_EQ(TPLNAM(n), 0);
  EXPECT_EQ(n, "  EG NORD");
  std::string leer = "   ";
  EXPECT_EQ(TPLNAM(leer), 1);
  EXPECT_FALSE(kplan::planname_sicher("A/B"));
  EXPECT_FALSE(kplan::planname_sicher("A\\B"));
  EXPECT_FALSE(kplan::planname_sicher(".."));
  EXPECT_TRUE(kplan::planname_sicher("EG.1"));
}

TEST_F(ScalesTest, NewPlanIsRefusedWhileOneIsOpenAndFreeSizeHasItsLimits) {
  EXPECT_EQ(PLNEU(), 1);
  EXPECT_TRUE(gemeldet("Es darf kein Plan vorhanden sein!"));
  ASSERT_EQ(PLWEG(0), 0);
  // "beliebig" with long side 1.0: a short side of 2.0 is outside 0.1..1.0.
  antworte({"9", "1", "1.0", "2.0"});
  EXPECT_EQ(PLNEU(), 0);
  EXPECT_TRUE(kbase::trim_right(kdb::plan_name()).empty());
  // Portrait A4 at 1:50, origin at (1, 2).
  antworte({"7", "6", "2", "og", "1,2"});
  ASSERT_EQ(PLNEU(), 0);
  EXPECT_NEAR(kplan::fx0(1), -1.0, 1e-12);
  EXPECT_NEAR(kplan::fx1(1), 0.21 * 50 - 1.0, 1e-12);
  EXPECT_NEAR(kplan::fy1(1), 0.297 * 50 - 2.0, 1e-12);
  EXPECT_EQ(PLAN_MASSSTAEBE.blattformat, 5);
}

namespace {
std::vector<std::string>* g_ereignisse = nullptr;
}  // namespace

TEST_F(ScalesTest, ChangedSecondScaleShowsInTheStatusPanelAfterTheRedraw) {
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  dbtest::element(30, {{2, dbtest::att_scale(2)}, {7, dbtest::point(1, 1)}, {8, dbtest::point(2, 2)}});
  std::vector<std::string> ereignisse;
  g_ereignisse = &ereignisse;
  kdb::klassen_routinen r;
  r.aus = [](std::int64_t&) {
    g_ereignisse->push_back("element");
    return 0;
  };
  kdb::klasse_eintragen(3, r);
  kdb::psvc.statusaus = [] { g_ereignisse->push_back("status " + std::to_string(kplan::nenner(2))); };
  antworte({"2", "8", "ABBRUCH"});  // scale 2, new value M1:75, origin: centre
  ASSERT_EQ(MASSTAB_AENDERN(), 0);
  ASSERT_GE(ereignisse.size(), 2u);
  EXPECT_EQ(std::count(ereignisse.begin(), ereignisse.end(), "element"), 1);
  EXPECT_EQ(ereignisse.back(), "status " + std::to_string(75.0));
  kdb::psvc.statusaus = nullptr;
  kdb::klasse_eintragen(3, {});
  g_ereignisse = nullptr;
}

TEST_F(PlansTest, ResetGivesTheFixedTransformationsTheirDenominators) {
  PLAN_MASSSTAEBE.nenner.fill(7.0);
  PLFELDINIT();
  const double soll[13] = {1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100.0, 1.0, 1.0};
  for (std::int64_t k = 0; k <= 12; ++k) {
    EXPECT_EQ(PLAN_MASSSTAEBE.nenner[static_cast<std::size_t>(k)], soll[k]) << k;
    EXPECT_EQ(kdb::massstab_nenner(k), soll[k]) << k;
  }
  EXPECT_EQ(kdb::massstab_nenner(13), 0.0);
  // A plan read from its file gets them as well (its header carries only
  // scales 1 to 9).
  projekt_oeffnen();
  plan_eg();
  ASSERT_EQ(PLSPEI(), 0);
  PLAN_MASSSTAEBE.nenner[10] = 3.0;
  ASSERT_EQ(PLANLES(PROJEKTPFADE.projektdatei, "EG"), 0);
  EXPECT_EQ(kdb::massstab_nenner(10), 100.0);
  EXPECT_EQ(kdb::massstab_nenner(1), 100.0);
}

TEST_F(ScalesTest, FrameIsDrawnWithItsOwnLineWhateverWasDrawnBefore) {
  ASSERT_GT(CIIVOR.WF[7], 0.0);
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  // The drawing database sets the kernel's line state through its table.
  kgks::dienste_anmelden();
  struct Zustand {
    gint typ, farbe;
    double breite, skala;
  };
  auto rahmen = [](std::int64_t k, gint typ, gint farbe, double breite) {
    GSELNT(k);
    GSLN(typ);
    GSPLCI(farbe);
    GSLWSC(breite);
    GSLTSC(breite);
    RAHMEN(k);
    const auto& a = GKS_ATTRIBUTE;
    return Zustand{a.linientyp, a.linienfarbe, a.linienbreite, a.lt_skala};
  };
  Zustand erster{};
  for (std::int64_t k : {1, 2}) {
    const Zustand z1 = rahmen(k, 4, 5, 40.0), z2 = rahmen(k, 2, 17, 0.01);
    EXPECT_EQ(z1.typ, 1) << k;
    EXPECT_EQ(z1.farbe, 982) << k;
    EXPECT_DOUBLE_EQ(z1.breite, z2.breite) << k;
    EXPECT_DOUBLE_EQ(z1.skala, z2.skala) << k;
    if (k == 1) erster = z1;
    // Both frames lie on the same sheet: the same width there.
    EXPECT_NEAR(z1.breite, erster.breite, 1e-9 * erster.breite) << k;
  }
}

namespace {
struct Gummiband {
  gint gruppen = -1, punkte = 0;
  std::vector<double> dx, dy;
};
Gummiband* g_band = nullptr;
}  // namespace

TEST_F(ScalesTest, PlanChangeCarriesTheDrawingRectangleOnlyWhileAskingTheOrigin) {
  dbtest::point(0, 0);
  dbtest::point(10, 4);
  Gummiband band;
  g_band = &band;
  kplan::eingabe.bsloc = [](std::string_view p, double& x, double& y) {
    const auto& g = GKS_GUMMIBAND;
    g_band->gruppen = g.gruppen;
    g_band->punkte = g.punkte[1];
    g_band->dx.assign(g.dx + 1, g.dx + 1 + g.gespeichert);
    g_band->dy.assign(g.dy + 1, g.dy + 1 + g.gespeichert);
    std::string a;
    if (!naechste(p, a)) return 1;
    x = std::stod(a.substr(0, a.find(',')));
    y = std::stod(a.substr(a.find(',') + 1));
    return 0;
  };
  for (const char* ursprung : {"ABBRUCH", "10,5"}) {
    band = {};
    antworte({"1", "9", ursprung});  // scale M1:100 again
    ASSERT_EQ(PLAN_AENDERN(), 0) << ursprung;
    EXPECT_EQ(band.gruppen, 1) << ursprung;
    EXPECT_EQ(band.punkte, 5) << ursprung;
    EXPECT_EQ(band.dx, (std::vector<double>{-5, 5, 5, -5, -5})) << ursprung;
    EXPECT_EQ(band.dy, (std::vector<double>{-2, -2, 2, 2, -2})) << ursprung;
    EXPECT_EQ(GKS_GUMMIBAND.gruppen, 0) << ursprung;
    EXPECT_EQ(GKS_GUMMIBAND.gespeichert, 0) << ursprung;
  }
  g_band = nullptr;
}

// A plan made by the creators' PLANNEU (a calculation module's plan) finds
// the open project, and its second scales get the viewport scale 1 is drawn
// with (the plans' own record of it stays empty on that path).
TEST_F(ScalesTest, SecondScaleOfAPlanMadeByPlanneuTakesTheDrawnViewport) {
  EXPECT_EQ(&kdb::projektdatei(), &PROJEKTPFADE.projektdatei);
  kplan::viewport[1] = {};
  GSVP(1, 0.0, 0.7, 0.0, 1.0);
  ASSERT_EQ(PLM2NEU(20.0, 2.5, 11.5), 0);
  const auto& v = kplan::viewport[2];
  EXPECT_DOUBLE_EQ(v[0], 0.0);
  EXPECT_DOUBLE_EQ(v[1], 0.7);
  EXPECT_DOUBLE_EQ(v[2], 0.0);
  EXPECT_DOUBLE_EQ(v[3], 1.0);
}

// A plan whose window the graphics alone was given (the element interface's
// new plan) still gets second scales on scale 1's viewport as the graphics
// fitted it, not on a stale one.
TEST_F(ScalesTest, SecondScaleTakesScaleOnesViewportFromTheGraphics) {
  auto* alt = kdb::psvc.setfenster;
  kdb::psvc.setfenster = [](std::int64_t, double&, double&, double&, double&) {
    GKS_TRANSFORMATION.viewport[1][0] = 0.0;
    GKS_TRANSFORMATION.viewport[1][1] = 0.7;
    GKS_TRANSFORMATION.viewport[1][2] = 0.0;
    GKS_TRANSFORMATION.viewport[1][3] = 1.0;
  };
  double x0 = 0, x1 = 21, y0 = 0, y1 = 29.7;
  kdb::psvc.setfenster(1, x0, x1, y0, y1);
  kplan::viewport[1] = {0.0, 1.0, 0.0, 0.5};  // what an earlier plan left
  ASSERT_EQ(PLM2NEU(20.0, 0.0, 0.0), 0);
  const auto& v = kplan::viewport[2];
  EXPECT_DOUBLE_EQ(v[1], 0.7);
  EXPECT_DOUBLE_EQ(v[3], 1.0);
  kdb::psvc.setfenster = alt;
}
