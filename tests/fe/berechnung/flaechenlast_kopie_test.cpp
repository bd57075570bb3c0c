// Loads of every kind over a slab (area loads typed either way round,
// single and line forces, single and line moments about x and y, a
// trapezoid, a beam), and the whole model copied turned and mirrored by the
// copy routines of the rotate and mirror commands, the source deleted, or
// turned and mirrored in place by the point edit: WinSULM calculates each
// image as the original, with the same largest deflection and the same
// support forces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/solver_results.h"
#include "core/drawdb/fields.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "drawing/kanten.h"
#include "drawing/transformieren.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/balken.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "tests/dialogue/dialogtest.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace flaechenlast_kopie_test {

namespace {

using I8 = std::int64_t;
using Punkte = std::vector<std::pair<double, double>>;

struct Lastfall {
  const char* name;
  I8 art;
  Punkte polygon;
  double summe;  // kN the supports carry (NaN: not pinned)
  double w;      // the largest deflection (m) (NaN: not pinned)
  I8 richtung = 1;        // 1 vertical, 2 moment about x, 3 about y
  double wert2 = 10.0;    // the second value of a line load or trapezoid
  bool balken = false;    // with a beam of a flange on one side along y = 2
};

const double kFrei = std::nan("");

// The slab of 6 m x 4 m, 12 x 8 quadrilaterals of 0.5 m (0.2 m thick, E
// 30 000 MN/m², no self weight), on its four edges (vertical held), 10
// kN/m²; the triangle (1,1), (4,1), (1,3) of 3 m² covers 8 elements wholly
// (20 kN, all that kind 4 takes), the rest of it partly (10 kN). The other
// kinds 10 kN, 10 kNm, 10 kN/m or 10 kNm/m off the slab's axes of symmetry.
const Lastfall kFaelle[] = {
    {"Art4GanzePlatte", 4, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 240, 0.0009459},
    {"Art4Dreieck", 4, {{1, 1}, {4, 1}, {1, 3}}, 20, 0.0001586},
    {"Art4DreieckImUhrzeigersinn", 4, {{1, 1}, {1, 3}, {4, 1}}, 20, 0.0001586},
    {"Art3Dreieck", 3, {{1, 1}, {4, 1}, {1, 3}}, 30, 0.0002363},
    {"Art3DreieckImUhrzeigersinn", 3, {{1, 1}, {1, 3}, {4, 1}}, 30, 0.0002363},
    {"Einzelkraft", 1, {{2, 1.5}}, 10, kFrei},
    {"EinzelmomentUmX", 1, {{2, 2.5}}, kFrei, kFrei, 2},
    {"EinzelmomentUmY", 1, {{4, 1}}, kFrei, kFrei, 3},
    {"Linienlast", 2, {{1, 1}, {5, 3}}, kFrei, kFrei},
    {"LinienmomentUmX", 2, {{2, 3}, {4, 3}}, kFrei, kFrei, 2},
    {"LinienmomentUmY", 2, {{1.5, 0.5}, {1.5, 3}}, kFrei, kFrei, 3},
    {"Trapezlast", 5, {{0, 2}, {6, 2}}, kFrei, kFrei, 1, 30.0},
    {"BalkenUnterFlaechenlast", 4, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, kFrei, kFrei, 1, 10.0, true},
};

// What the input and the results of one calculation give.
struct Ergebnis {
  int nload = -1, eload = -1;
  double lager = 0, w = 0;  // sum of the vertical support forces, largest deflection (m)
  // The largest and the smallest vertical support force and deflection:
  // a load of the wrong sign changes them round.
  double lager_max = -1e30, lager_min = 1e30, w_max = -1e30, w_min = 1e30;
};

class FlaechenlastKopie : public fetest::PlattenModellTest, public ::testing::WithParamInterface<Lastfall> {
 protected:
  void SetUp() override {
    PlattenModellTest::SetUp();
    kfe::balken_anmelden();
    // The point edit's window is asked through the dialogue's locator.
    haken_ = kdialog::HAKEN;
    kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x, double& y) {
      return BSLOC(prompt, x, y, x0, y0, echo);
    };
    kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
  }
  void TearDown() override {
    kdialog::HAKEN = haken_;
    PlattenModellTest::TearDown();
  }
  kdialog::Haken haken_;
  void modell(const Lastfall& f) {
    netz(12, 8, 0.5);
    lager(0, 0, 6, 0, -1);
    lager(6, 0, 6, 4, -1);
    lager(6, 4, 0, 4, -1);
    lager(0, 4, 0, 0, -1);
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = f.art, a.richtung = f.richtung, a.lastfall = 1, a.wert1 = 10.0, a.wert2 = f.wert2;
    a.anzahl = I8(f.polygon.size());
    for (std::size_t k = 0; k < f.polygon.size(); ++k) a.x[k + 1] = f.polygon[k].first, a.y[k + 1] = f.polygon[k].second;
    I8 n = 0;
    ASSERT_EQ(FEPEIN(n), 0);
    if (!f.balken) return;
    // A beam of 0.3 x 0.6 m with a flange of 0.8 x 0.2 m on its right,
    // element by element on the nodes of y = 2.
    FEB_VORGABEN_SETZEN();
    auto& d = FEB_DATENSATZ;
    d[kfe::B_BW] = 0.3, d[kfe::B_H] = 0.6, d[kfe::B_B1] = 0.8, d[kfe::B_T1] = 0.2, d[kfe::B_B2] = 0, d[kfe::B_T2] = 0;
    FEB_QUERSCHNITT();
    for (int i = 0; i < 12; ++i) {
      auto& b = FEB_AKTUELL;
      b = {};
      b.x1 = 0.5 * i, b.y1 = 2, b.x2 = 0.5 * (i + 1), b.y2 = 2;
      I8 r = 0;
      ASSERT_EQ(FEBEIN(r), 0);
    }
  }
  static bool fe_zeile(I8 r) {
    const I8 t = E_FELD.typ(r);
    return t == 310 || t == 320 || t == 330 || t == 340;
  }
  // The FE rows up to `ende` deleted.
  static void loeschen(I8 ende = E_FELD.anzahl) {
    for (I8 r = 1; r <= ende; ++r) {
      if (!fe_zeile(r)) continue;
      const I8 t = E_FELD.typ(r);
      ASSERT_EQ(t == 310 ? FEDLOE(r) : t == 320 ? FELLOE(r) : t == 330 ? FEPLOE(r) : FEBLOE(r), 0) << r;
    }
  }
  // Every FE row copied by the transformation, the sources deleted.
  static void abbilden(const kzeichnen::Abbildung& a) {
    const I8 ende = E_FELD.anzahl;
    for (I8 r = 1; r <= ende; ++r) {
      if (!fe_zeile(r)) continue;
      ASSERT_EQ(kzeichnen::KOPIERKLASSEN[static_cast<std::size_t>(E_FELD.typ(r))].kopieren(r, a), 0) << r;
    }
    loeschen(ende);
  }
  // The whole model turned by grad degrees about its corner (6, 4) (a point
  // to catch), or mirrored at
  // the edge from (x1, y1) to (x2, y2) drawn beside it, by the point edit
  // ("Punkt_ändern", window round the slab).
  static void punkt_drehen(double grad) {
    ASSERT_EQ(befehl(2, 2, "3 1 " + std::to_string(grad) + " 6 4 -0.2 -0.2 6.2 4.2"), 0);
  }
  static void punkt_spiegeln(double x1, double y1, double x2, double y2) {
    const I8 achse = kante(x1, y1, x2, y2);
    dtest::antworten = {dtest::position(0.5 * (x1 + x2), 0.5 * (y1 + y2), achse), dtest::position(-0.2, -0.2),
                        dtest::position(6.2, 4.2)};
    ASSERT_EQ(befehl(2, 2, "4 1"), 0);
    ASSERT_EQ(KALOE(achse), 0);
  }
  static int zahl_hinter(const std::string& s, const std::string& marke) {
    const auto a = s.find(marke);
    return a == std::string::npos ? -1 : std::atoi(s.c_str() + a + marke.size());
  }
  Ergebnis rechnen() {
    Ergebnis e;
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
    EXPECT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
    const std::string slm = sulmlauf::lesen(datei("slm"));
    e.nload = zahl_hinter(slm, ";nload: ");
    e.eload = zahl_hinter(slm, ";eload: ");
    e.lager = sulmlauf::vertikale_lagerkraefte(datei("lag"));
    const std::string lag = sulmlauf::lesen(datei("lag"));
    for (std::size_t k = 0; k < lag.size() / 24; ++k) {
      const double r = sulmlauf::f32(lag, 4 * (k * 6 + 2));
      e.lager_max = std::max(e.lager_max, r), e.lager_min = std::min(e.lager_min, r);
    }
    const int numnp = zahl_hinter(slm, "numnp, Anzahl der Knoten :");
    for (int k = 1; k <= numnp; ++k) {
      const double w = benchutil::sulm_displacement(basis(), k, 3, numnp);
      e.w = std::max(e.w, std::fabs(w)), e.w_max = std::max(e.w_max, w), e.w_min = std::min(e.w_min, w);
    }
    return e;
  }
};

kzeichnen::Abbildung gedreht() {
  kzeichnen::Abbildung a;
  a.art = kzeichnen::Abbildung::drehen;
  a.cx = 10, a.cy = -2, a.grad = 90, a.bogen = 3.14159265358979323846 / 2;
  return a;
}

kzeichnen::Abbildung gespiegelt() {
  kzeichnen::Abbildung a;
  a.art = kzeichnen::Abbildung::spiegeln;
  a.ax1 = 20, a.ay1 = 0, a.ax2 = 20, a.ay2 = 1, a.phi = 3.14159265358979323846 / 2;
  return a;
}

}  // namespace

TEST_P(FlaechenlastKopie, TurnedAndMirroredImagesCarryTheLoad) {
  const Lastfall& f = GetParam();
  modell(f);
  const Ergebnis o = rechnen();
  if (!std::isnan(f.summe)) {
    EXPECT_NEAR(std::fabs(o.lager), f.summe, 1e-6 * f.summe);
  }
  if (!std::isnan(f.w)) {
    EXPECT_NEAR(o.w, f.w, 5e-8);
  }
  EXPECT_GT(o.w, 1e-6);
  // The image deflects and rests on its supports as the original: to
  // round-off where the image's nodes stand where the original's do in
  // their frame, to the millimetres of the solver input's coordinates
  // (F10.3) where a turn between the axes moves them off (genau false).
  auto gleich = [&](const Ergebnis& k, bool gleiche_eingabe, bool genau = true) {
    const double t = genau ? 1e-5 : 2e-3;
    if (gleiche_eingabe) {
      EXPECT_EQ(k.nload, o.nload);
      EXPECT_EQ(k.eload, o.eload);
    }
    const double r = std::max(o.lager_max, -o.lager_min);
    EXPECT_NEAR(k.lager, o.lager, t * r + 1e-6);
    EXPECT_NEAR(k.lager_max, o.lager_max, t * r);
    EXPECT_NEAR(k.lager_min, o.lager_min, t * r);
    EXPECT_NEAR(k.w, o.w, t * o.w);
    EXPECT_NEAR(k.w_max, o.w_max, t * o.w);
    EXPECT_NEAR(k.w_min, o.w_min, t * o.w);
  };
  for (const auto& [name, abbildung] : {std::pair{"gedreht", gedreht()}, std::pair{"gespiegelt", gespiegelt()}}) {
    SCOPED_TRACE(name);
    loeschen();
    modell(f);
    abbilden(abbildung);
    gleich(rechnen(), true);
  }
  // The point edit: turned by 90 and by 30 degrees (a moment about x or y
  // then acts about both), mirrored at a vertical and at an inclined axis
  // (of direction 135 degrees).
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("Punkt_ändern " + std::to_string(k));
    loeschen();
    boxen_.clear();
    modell(f);
    if (k == 0) punkt_drehen(90);
    if (k == 1) punkt_drehen(30);
    if (k == 2) punkt_spiegeln(8, 0, 8, 1);
    if (k == 3) punkt_spiegeln(9, 4, 8, 5);
    EXPECT_TRUE(boxen_.empty()) << boxen_[0];
    // The load's first point is the image of the original's.
    double x = f.polygon[0].first, y = f.polygon[0].second;
    (k < 2 ? kzeichnen::drehung(k == 0 ? 90 : 30, 6, 4) : k == 2 ? kzeichnen::spiegelung(8, 0, 8, 1)
                                                              : kzeichnen::spiegelung(9, 4, 8, 5))
        .punkt(x, y);
    ASSERT_EQ(FEPLES(zeilen(330)[0]), 0);
    EXPECT_NEAR(FEP_AKTUELL.x[1], x, 1e-9);
    EXPECT_NEAR(FEP_AKTUELL.y[1], y, 1e-9);
    gleich(rechnen(), k != 1, k != 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, FlaechenlastKopie, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace flaechenlast_kopie_test

#endif
