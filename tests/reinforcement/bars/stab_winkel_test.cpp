// A bar with its extract and position mark turned and mirrored by the
// point edit: what the rotation or mirroring of the lines leaves to the
// elements' own columns. The bar's picture (shape polyline, extract
// polyline, leg-text and position-text places, the mark's anchor and
// circle) is taken before and after and compared with the image of the
// transformation; damaged rows are left as they are.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <ostream>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "drawing/punktaendern.h"
#include "plans/planspeichern.h"
#include "plans/varianteneinfuegen.h"
#include "tests/platform/testhilfe.h"
#include "tests/reinforcement/bars/stabtest.h"

using dtest::position;

namespace {

using namespace kbew;
using Punkt = std::pair<double, double>;

constexpr double kGrad = 0.01745329251994;

double reell(std::int64_t row, int col) { return std::bit_cast<double>(E_FELD.I(row, col)); }
void reell_setzen(std::int64_t row, int col, double w) { E_FELD.I(row, col) = std::bit_cast<std::int64_t>(w); }

// The bar as drawn: shape and extract polylines, the extract's leg-text
// places (A/B and G/H of every leg) and position-text point and angle, the
// mark's anchor and circle centre, the shape's length.
struct Bild {
  std::vector<Punkt> form, auszug, texte;
  double textwinkel = 0, laenge = 0;
  Punkt anker, kreis;
};

class StabWinkel : public stest::Zeichnen {
 protected:
  kdialog::Haken haken;
  std::int64_t bf = 0, az = 0, pz = 0;
  void SetUp() override {
    Zeichnen::SetUp();
    // The window of points is asked through the dialogue's locator.
    haken = kdialog::HAKEN;
    kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                              double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
    kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
  }
  void TearDown() override {
    kdialog::HAKEN = haken;
    kzeichnen::PUNKT_AENDERN_VORGABEN = {};
    Zeichnen::TearDown();
  }
  // The U (0,0.5)-(0,0)-(3,0)-(3,0.5) with the given legs; its extract
  // 2 m below with its position text beside it, a text moved off leg 1 and
  // leg 2, turned by rho; the mark on leg 1.
  void bar(std::int64_t typ, std::int64_t a_art, double a_wert, std::int64_t e_art, double e_wert,
           std::int64_t modus = 0, double rho = 0) {
    const auto l = u_linien();
    bf = form({l[0], l[1], l[2]}, a_art, a_wert, e_art, e_wert);
    positionieren(bf, 4, 12.0);
    E_FELD.I(bf, 1) = typ;
    ASSERT_GT(laenge(bf), 0.0);
    az = auszug(bf);
    ASSERT_EQ(AZLES(az), 0);
    auto& a = AZ_ZUSTAND;
    a.textwinkel = 15.0;
    a.tdx = 0.4, a.tdy = -0.6;
    a.modus = modus;
    a.drehung = rho;
    a.r1 = 0.0, a.r2 = -2.0;
    if (modus == 1) {
      ASSERT_EQ(BFLES(bf), 0);
      ASSERT_EQ(BF_GEOMETRIE(bf), 0);
      const auto r = std::size_t(BF_ZUSTAND.bezug);
      a.r1 = BF_ZUSTAND.px[r], a.r2 = BF_ZUSTAND.py[r] - 2.0;
    }
    ASSERT_EQ(AZEIN(az), 0);
    const std::int64_t r2 = E_FELD.I(az, 4), r3 = E_FELD.I(r2, 4);
    reell_setzen(r2, 5, 0.05), reell_setzen(r3, 5, 0.0);
    reell_setzen(r2, 6, 0.1), reell_setzen(r3, 6, -0.2);
    auto& p = PZ_ZUSTAND;
    p.bf = bf;
    p.schenkel = 1;
    p.t = 0.4;
    p.option = 2;
    p.odx = -0.7, p.ody = 0.3;
    ASSERT_EQ(PZEIN(pz), 0);
  }
  Bild bild() const {
    Bild b;
    EXPECT_EQ(BFLES(bf), 0);
    EXPECT_EQ(BF_GEOMETRIE(bf), 0);
    const auto& f = BF_ZUSTAND;
    for (std::int64_t k = 1; k <= f.n; ++k) b.form.push_back({f.px[std::size_t(k)], f.py[std::size_t(k)]});
    b.laenge = E_FELD.R(bf, 1);
    auto& a = AZ_ZUSTAND;
    EXPECT_EQ(AZLES(az), 0);
    a.h = 0.2, a.massstab = 1;
    EXPECT_EQ(AZ_GEOMETRIE(az, 0), 0);
    for (std::int64_t k = 1; k <= a.n; ++k) {
      const auto i = std::size_t(k);
      b.auszug.push_back({a.px[i], a.py[i]});
      if (k == a.n) continue;
      b.texte.push_back({a.a[i], a.b[i]});
      b.texte.push_back({a.g[i], a.hh[i]});
    }
    b.texte.push_back({a.tx, a.ty});
    b.textwinkel = a.textwinkel;
    EXPECT_EQ(PZLES(pz), 0);
    EXPECT_EQ(PZ_GEOMETRIE(), 0);
    b.anker = {PZ_ZUSTAND.px, PZ_ZUSTAND.py};
    b.kreis = {PZ_ZUSTAND.cx, PZ_ZUSTAND.cy};
    return b;
  }
  // Every point of the plan inside (-2,-5)..(6,3), the window of the edit.
  static std::string fenster() { return "-2 -5 6 3"; }
};

void nahe(const Punkt& ist, const Punkt& soll, const std::string& was) {
  EXPECT_NEAR(ist.first, soll.first, 1e-9) << was;
  EXPECT_NEAR(ist.second, soll.second, 1e-9) << was;
}
void nahe(const std::vector<Punkt>& ist, const std::vector<Punkt>& soll, const std::string& was) {
  ASSERT_EQ(ist.size(), soll.size()) << was;
  for (std::size_t i = 0; i < ist.size(); ++i) nahe(ist[i], soll[i], was + " " + std::to_string(i + 1));
}

struct Drehfall {
  double alpha, cx, cy;
  std::int64_t modus;
  double rho;
  friend std::ostream& operator<<(std::ostream& o, const Drehfall& f) {
    return o << f.alpha << " deg about (" << f.cx << "," << f.cy << ") mode " << f.modus << " rho " << f.rho;
  }
};
class Gedreht : public StabWinkel, public ::testing::WithParamInterface<Drehfall> {};

// Turned by the point edit ("rotieren", window), the extract, its texts and
// the mark are the turned picture of the bar before: its displacement, an
// absolute place about the centre, the position text's offset and angle and
// the moved leg texts turn with it.
TEST_P(Gedreht, TheBarTurnsAsOne) {
  const auto f = GetParam();
  std::int64_t m = 0, p = 0;
  double cx = f.cx, cy = f.cy;
  ASSERT_EQ(MARKE(m, p, cx, cy), 0);  // the centre is caught on a point
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8, f.modus, f.rho);
  const Bild vor = bild();
  char zeile[120];
  std::snprintf(zeile, sizeof zeile, "3 1 %g %g %g %s", f.alpha, f.cx, f.cy, fenster().c_str());
  ASSERT_EQ(befehl(2, 2, zeile), 0);
  auto bild_von = [&](std::vector<Punkt> v) {
    for (auto& q : v) V2ROTP(f.cx, f.cy, q.first, q.second, f.alpha * kGrad, q.first, q.second);
    return v;
  };
  const Bild nach = bild();
  const std::string fall = zeile;
  nahe(nach.form, bild_von(vor.form), fall + " shape");
  nahe(nach.auszug, bild_von(vor.auszug), fall + " extract");
  nahe(nach.texte, bild_von(vor.texte), fall + " texts");
  nahe(nach.anker, bild_von({vor.anker})[0], fall + " anchor");
  nahe(nach.kreis, bild_von({vor.kreis})[0], fall + " circle");
  EXPECT_NEAR(nach.textwinkel, vor.textwinkel + f.alpha, 1e-9) << fall;
  EXPECT_NEAR(nach.laenge, vor.laenge, 1e-12) << fall;
  // The extract's own turn stays; the bar it shows has turned.
  EXPECT_EQ(E_FELD.R(E_FELD.I(E_FELD.I(az, 4), 4), 1), f.rho) << fall;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Gedreht,
                         ::testing::Values(Drehfall{90, 0, 0, 0, 0}, Drehfall{90, 2, 5, 1, 0},
                                           Drehfall{-30, 1, -2, 0, 25}, Drehfall{180, 0, 0, 1, -90},
                                           Drehfall{45, -1, 1, 1, 30}));

// The example by hand: turned by 90 degrees about the origin, the
// extract's displacement (0,-2) becomes (2,0), its text offset (0.4,-0.6)
// becomes (0.6,0.4) at 105 degrees; the mark's offset (-0.7,0.3) becomes
// (-0.3,-0.7). WINKEL_DREHEN turns about the origin.
TEST_F(StabWinkel, ByHandAboutTheOrigin) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  for (std::int64_t r : {bf, az, pz}) WINKEL_DREHEN(r, 90.0);
  EXPECT_NEAR(E_FELD.R(az, 1), 2.0, 1e-9);
  EXPECT_NEAR(E_FELD.R(az, 2), 0.0, 1e-9);
  EXPECT_NEAR(reell(az, 9), 0.6, 1e-9);
  EXPECT_NEAR(reell(az, 10), 0.4, 1e-9);
  EXPECT_NEAR(reell(az, 8), 105.0, 1e-12);
  EXPECT_NEAR(E_FELD.R(pz, 1), -0.3, 1e-9);
  EXPECT_NEAR(E_FELD.R(pz, 2), -0.7, 1e-9);
  // Leg text of leg 2: (0.1,-0.2) to (0.2,0.1).
  const std::int64_t r2 = E_FELD.I(az, 4), r3 = E_FELD.I(r2, 4);
  EXPECT_NEAR(reell(r2, 6), 0.2, 1e-9);
  EXPECT_NEAR(reell(r3, 6), 0.1, 1e-9);
  // A mirror leaves the extract and the mark's own rows to the shape.
  const double r1 = E_FELD.R(az, 1);
  WINKEL_NACHFUEHREN(az, 0.0, 0.0, 0.0, 1.0);
  WINKEL_NACHFUEHREN(pz, 0.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(E_FELD.R(az, 1), r1);
  EXPECT_NEAR(E_FELD.R(pz, 1), -0.3, 1e-9);
}

struct Spiegelfall {
  std::int64_t typ;
  std::int64_t a_art;
  double a_wert;
  std::int64_t e_art;
  double e_wert;
  double x1, y1, x2, y2;  // the mirror axis
  friend std::ostream& operator<<(std::ostream& o, const Spiegelfall& f) {
    return o << f.typ << " legs " << f.a_art << "/" << f.e_art << " axis (" << f.x1 << "," << f.y1 << ")-(" << f.x2
             << "," << f.y2 << ")";
  }
};
class Gespiegelt : public StabWinkel, public ::testing::WithParamInterface<Spiegelfall> {};

// Mirrored by the point edit ("spiegeln", window): the shape is the mirror
// image of the bar before, run from its other end (its legs stay at their
// ends, lengths and hooks with them); the mark stands at the mirror image of
// its place; the extract shows the mirrored bar at its displacement, legs
// the right way up.
TEST_P(Gespiegelt, TheBarIsItsMirrorImage) {
  const auto f = GetParam();
  bar(f.typ, f.a_art, f.a_wert, f.e_art, f.e_wert);
  // X-lengths on leg 1 that vary from 0.5 to 1.0 over 3 m.
  ASSERT_EQ(BFLES(bf), 0);
  auto& z = BF_ZUSTAND;
  z.x[1] = 1, z.x[2] = 4.0, z.x[3] = 2.0, z.x[4] = 3.0, z.x[5] = 0.3, z.x[6] = 1, z.x[10] = 0.5, z.x[14] = 1.0;
  ASSERT_EQ(BFEIN(bf), 0);
  const Bild vor = bild();
  const std::int64_t n = std::int64_t(vor.form.size());
  const std::int64_t achse = kante(f.x1, f.y1, f.x2, f.y2);
  dtest::antworten = {position(f.x1, f.y1, achse), position(-2, -5), position(6, 3)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  auto bild_von = [&](std::vector<Punkt> v) {
    for (auto& q : v) V2SPIP(f.x1, f.y1, f.x2, f.y2, q.first, q.second, q.first, q.second);
    return v;
  };
  const Bild nach = bild();
  const std::string fall = std::to_string(f.typ) + " " + std::to_string(f.a_art) + "/" + std::to_string(f.e_art) +
                           " axis " + std::to_string(f.x1) + "," + std::to_string(f.y1);
  auto soll = bild_von(vor.form);
  std::reverse(soll.begin(), soll.end());
  nahe(nach.form, soll, fall + " shape");
  EXPECT_NEAR(nach.laenge, vor.laenge, 1e-9) << fall << " the same bars in the schedule";
  const std::int64_t r2 = E_FELD.I(bf, 4);
  EXPECT_EQ(E_FELD.I(r2, 5), f.e_art) << fall;
  EXPECT_EQ(E_FELD.I(r2, 6), f.a_art) << fall;
  ASSERT_EQ(BFLES(bf), 0);
  EXPECT_EQ(BF_ZUSTAND.x[6], double(n - 1)) << fall << " the variable leg counted from the other end";
  nahe(nach.anker, bild_von({vor.anker})[0], fall + " anchor");
  nahe(nach.kreis, bild_von({vor.kreis})[0], fall + " circle");
  // The extract: the mirrored bar at its displacement (0,-2).
  std::vector<Punkt> auszug = nach.form;
  for (auto& q : auszug) q.second -= 2.0;
  nahe(nach.auszug, auszug, fall + " extract");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gespiegelt,
    ::testing::Values(Spiegelfall{kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5, 1.5, -1, 1.5, 1},
                      Spiegelfall{kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 1.2, 1.5, -1, 1.5, 1},
                      Spiegelfall{kdb::TYP_BIEGEFORM, SA_BUEGELHAKEN_90, 0.3, SA_FESTE_LAENGE, 0.8, -1, 2, 5, 2},
                      Spiegelfall{kdb::TYP_BIEGEFORM, SA_HAKEN_30, -0.4, SA_STUMPFSTOSS, 0, 0, 3, 3, -1},
                      Spiegelfall{kdb::TYP_BIEGEMATTE, SA_FESTE_LAENGE, 0.5, SA_GERADE, 0.7, 5, -1, 5, 1}));

// The symmetric U mirrored at its own axis is drawn as before: the shape,
// its extract and the extract's texts land where they were.
TEST_F(StabWinkel, TheSymmetricUAtItsOwnAxisStaysAsItWas) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.5);
  const Bild vor = bild();
  const std::int64_t achse = kante(1.5, -1, 1.5, 1);
  dtest::antworten = {position(1.5, -1, achse), position(-2, -5), position(6, 3)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  const Bild nach = bild();
  nahe(nach.form, vor.form, "shape");
  nahe(nach.auszug, vor.auszug, "extract");
  nahe(nach.texte, vor.texte, "texts");
  EXPECT_EQ(nach.textwinkel, vor.textwinkel);
}

// A variant inserted turned by 90 degrees at (20,10) brings its bar as one:
// an extract kept at a place of the plan moves and turns with the points.
TEST_F(StabWinkel, AVariantInsertedTurnedBringsItsBarAsOne) {
  const std::string datei = (testhilfe::tmpdir("stabvariante") / "VAR.P64").string();
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8, 1, 20);
  const Bild vor = bild();
  ASSERT_EQ(PL_SICH(0, datei, "BUEGEL"), 0);
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
  kante(100, 0, 100, 1);  // the plan's own
  const std::int64_t e0 = E_FELD.anzahl;
  PROJEKTPFADE.variantendatei = datei;
  dtest::zeile("1 1 BUEGEL 90 20 10");
  ASSERT_EQ(VALES(), 0);
  bf += e0, az += e0, pz += e0;
  auto bild_von = [&](std::vector<Punkt> v) {
    for (auto& q : v) q = {20.0 - q.second, 10.0 + q.first};
    return v;
  };
  const Bild nach = bild();
  nahe(nach.form, bild_von(vor.form), "shape");
  nahe(nach.auszug, bild_von(vor.auszug), "extract");
  nahe(nach.texte, bild_von(vor.texte), "texts");
  nahe(nach.kreis, bild_von({vor.kreis})[0], "circle");
  EXPECT_NEAR(nach.textwinkel, vor.textwinkel + 90, 1e-9);
}

// Rows whose chains are broken are passed over; a shape whose lines no
// longer meet keeps its mark's leg.
TEST_F(StabWinkel, DamagedRowsStayAsTheyAre) {
  bar(kdb::TYP_BIEGEFORM, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8);
  const std::int64_t r2 = E_FELD.I(bf, 4);
  E_FELD.I(bf, 4) = 0;
  WINKEL_NACHFUEHREN(bf, 0.0, 0.0, 0.0, 1.0);
  E_FELD.I(bf, 4) = r2;
  EXPECT_EQ(E_FELD.I(r2, 5), SA_FESTE_LAENGE);
  EXPECT_EQ(E_FELD.R(r2, 2), 0.8);
  // The extract without its continuation rows: the displacement turns.
  const std::int64_t a2 = E_FELD.I(az, 4);
  E_FELD.I(az, 4) = 0;
  WINKEL_DREHEN(az, 90.0);
  EXPECT_NEAR(E_FELD.R(az, 1), 2.0, 1e-9);
  E_FELD.I(az, 4) = a2;
  // Lines 1 and 2 made parallel: the legs change places, the mark stays.
  const std::int64_t l1 = E_FELD.I(r2, 7);
  const std::int64_t p1 = E_FELD.I(l1, 7);
  P_FELD.X(p1) = 1.0, P_FELD.Y(p1) = 0.0;
  WINKEL_NACHFUEHREN(bf, 0.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(E_FELD.R(r2, 1), 0.8);
  EXPECT_EQ(E_FELD.I(pz, 8), 1);
  EXPECT_EQ(reell(pz, 7), 0.4);
}

}  // namespace
