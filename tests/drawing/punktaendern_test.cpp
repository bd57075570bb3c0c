// The point edit: the cases worked out by hand, the angle rules of the
// classes (one entered by a test), the redraw of large edits, a circle
// whose points the edit made collinear, and texts and arcs mirrored (in
// place and as copies) at axes between 90 and 180 degrees.
#include <cmath>
#include <numbers>

#include "core/base/curves.h"
#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/pointfield.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "drawing/ellipsen.h"
#include "drawing/flaeche.h"
#include "drawing/kreise.h"
#include "drawing/linien.h"
#include "drawing/punktaendern.h"
#include "drawing/transformieren.h"
#include "drawing/schraffur.h"
#include "tests/drawing/zeichentest.h"

using dtest::position;
using dtest::text;

namespace {

std::vector<std::string> protokoll;

class PunktAendern : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    protokoll.clear();
    // The window of points is asked through the dialogue's locator.
    haken = kdialog::HAKEN;
    kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                              double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
    kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
    kdb::svc.gks3ierr = [](std::string_view tag, std::int64_t a, std::int64_t b, std::int64_t) {
      protokoll.push_back(std::string(tag) + " " + std::to_string(a) + " " + std::to_string(b));
    };
  }
  void TearDown() override {
    kdb::svc.gks3ierr = nullptr;
    kdialog::HAKEN = haken;
    kzeichnen::PUNKT_AENDERN_VORGABEN = {};
    kzeichnen::KOPIERKLASSEN[225] = {};
    LINIEN_VORBELEGUNG.links = LINIEN_VORBELEGUNG.rechts = 2.0;
    ZeichenTest::TearDown();
  }
  static std::int64_t marke(double x, double y) {
    std::int64_t m = 0, p = 0;
    EXPECT_EQ(MARKE(m, p, x, y), 0);
    return m;
  }
  static std::vector<double> punkt(std::int64_t p) {
    return {std::round(P_FELD.X(p) * 1e9) / 1e9 + 0.0, std::round(P_FELD.Y(p) * 1e9) / 1e9 + 0.0};
  }
  static std::vector<double> ende(std::int64_t row, int spalte) { return punkt(E_FELD.I(row, spalte)); }
  static std::int64_t text_an(double x, double y, double w, std::int64_t linie = 0) {
    std::int64_t n = 0, p = linie > 0 ? E_FELD.I(linie, 7) : 0, ref = linie;
    double px = x, py = y, pw = w;
    EXPECT_EQ(TEXTE(n, p, px, py, pw, ref, "Achse A"), 0);
    return n;
  }
  // A line stored and drawn; kind, points, real columns 1 and 2.
  static std::int64_t linie(std::int64_t art, double x1, double y1, double x2, double y2, double r1, double r2) {
    std::int64_t p[3]{}, row = 0;
    double x[8]{0, x1, x2, r1}, y[8]{0, y1, y2, r2};
    EXPECT_EQ(LIEIN(art, row, p, x, y), 0);
    return row;
  }
  // Entries 4 to 7 of the computed line.
  static std::vector<double> gerechnet(std::int64_t row) {
    std::int64_t p[3]{}, art = 0;
    double x[8]{}, y[8]{};
    EXPECT_EQ(LILES(row, p, x, y, art), 0);
    LIRECH(row, x, y);
    std::vector<double> v;
    for (int k = 4; k <= 7; ++k) v.push_back(x[k]), v.push_back(y[k]);
    return v;
  }
  using V = std::vector<double>;
  kdialog::Haken haken;
};

TEST_F(PunktAendern, MovesThePointsInsideTheWindowAndTheEdgesFollow) {
  const std::int64_t a = kante(0, 0, 1, 0), b = kante(5, 5, 6, 5);
  const std::int64_t m = marke(1.5, 0);  // on the window's border: not taken
  ASSERT_EQ(befehl(2, 2, "1 1 4 2 0 0.5 -0.5 1.5 0.5"), 0);
  EXPECT_EQ(ende(a, 7), (V{0, 0}));
  EXPECT_EQ(ende(a, 8), (V{3, 0}));
  EXPECT_EQ(ende(m, 7), (V{1.5, 0}));
  EXPECT_TRUE(gezeigt("Bitte kurz warten"));
  // Both ends inside: the edge moves as a whole.
  ASSERT_EQ(befehl(2, 2, "1 1 4 2 0 4.5 4.5 6.5 5.5"), 0);
  EXPECT_EQ(ende(b, 7), (V{7, 5}));
  EXPECT_EQ(ende(b, 8), (V{8, 5}));
  for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
    EXPECT_FALSE(kdb::bit_an(P_FELD.I(p, 3), CBIT.markiert)) << "point " << p;
  // Single points: "vertikal" keeps only the y of the vector (1, 1).
  ASSERT_EQ(befehl(2, 2, "1 3 3 0 0 1 1 3 0 ]"), 0);
  EXPECT_EQ(ende(a, 8), (V{3, 1}));
  ASSERT_EQ(befehl(2, 2, "1 3 2 0 0 1 1 3 1 ]"), 0);
  EXPECT_EQ(ende(a, 8), (V{4, 1}));
  // The selected points.
  std::int64_t& s = P_FELD.I(E_FELD.I(a, 7), 3);
  s = kdb::bit_gesetzt(s, CBIT.selektiert);
  ASSERT_EQ(befehl(2, 2, "1 2 4 0 -1"), 0);
  EXPECT_EQ(ende(a, 7), (V{0, -1}));
  EXPECT_EQ(ende(a, 8), (V{4, 1}));
}

TEST_F(PunktAendern, RotatingTurnsFreeTextsAndOnePointLinesBoundTextsKeepTheirAngle) {
  marke(0, 0);
  const std::int64_t t = text_an(1, 0, 10);
  const std::int64_t l = linie(2, 1, 1, 1, 2, 0, 0);
  const std::int64_t g = text_an(1, 1, 20, l);
  const double gw = E_FELD.R(g, 1);
  const std::int64_t e = linie(1, 1, 0.5, 0, 0, 0, 0.25);
  ASSERT_EQ(befehl(2, 2, "3 1 90 0 0 -0.5 -0.5 1.5 2.5"), 0);
  EXPECT_EQ(ende(t, 9), (V{0, 1}));
  EXPECT_EQ(E_FELD.R(t, 1), 100);
  EXPECT_EQ(E_FELD.R(g, 1), gw);
  EXPECT_NEAR(E_FELD.R(e, 2), 0.25 + 90 * kzeichnen::kGradBogen, 1e-15);
  EXPECT_EQ(ende(l, 7), (V{-1, 1}));
  // Single points: the point moves, no angle changes.
  ASSERT_EQ(befehl(2, 2, "3 3 90 0 0 0 1 ]"), 0);
  EXPECT_EQ(ende(t, 9), (V{-1, 0}));
  EXPECT_EQ(E_FELD.R(t, 1), 100);
}

// Mirrored at the edge on x = 0 (window choice): every element becomes the
// mirror image of itself.
TEST_F(PunktAendern, MirroringMakesEachElementItsMirrorImage) {
  const std::int64_t achse = kante(0, -5, 0, 5);
  const std::int64_t t = text_an(2, 0, 0);
  std::int64_t bogen = 0, bp[3]{};
  double bx[4] = {2, 3, 0, 1}, by[4] = {1, 2, 0, 0};
  ASSERT_EQ(KREIS(bogen, bp, bx, by, KB_PPR), 0);
  ASSERT_EQ(KR_RECHNE(bogen), 0);
  const double mx = KREISDATEN.x[0], my = KREISDATEN.y[0];
  LINIEN_VORBELEGUNG.links = 1.0;
  LINIEN_VORBELEGUNG.rechts = 3.0;
  const std::int64_t eins = linie(1, 2, -1, 0, 0, 0.5, 0.3);
  const std::int64_t zwei = linie(2, 1, -2, 3, -2, 0.25, 0);
  const std::int64_t kreis = linie(4, 3, -3, 3.5, -3, 0.1, 0);
  const V e1 = gerechnet(eins), e2 = gerechnet(zwei), k4 = gerechnet(kreis);
  // An area with its label at (2.5, 3.5).
  auto& c = CFLAECHEN;
  c.anzahl = 4;
  const double ex[4] = {2, 3, 3, 2}, ey[4] = {3, 3, 4, 4};
  for (int i = 1; i <= 4; ++i) c.P(i) = 0, c.X(i) = ex[i - 1], c.Y(i) = ey[i - 1];
  c.dx = 0.5, c.dy = 0.5, c.text = std::string(80, ' ');
  std::int64_t f = 0;
  ASSERT_EQ(FLEIN(f), 0);
  std::int64_t sp[4]{}, h = 0;
  const double hx[3] = {1, 2, 1}, hy[3] = {-4, -4, -3};
  ASSERT_EQ(SCHRAFFUR(h, 3, sp, hx, hy), 0);
  std::int64_t el = 0;
  ASSERT_EQ(ELLIPSE(el, 2, 0.3, 1.0, 0.5, 2, 5, 0.1, 1.0), 0);

  // The axis picked, then the window.
  dtest::antworten = {position(0, 1, achse), position(0.5, -6), position(4, 6)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  EXPECT_EQ(ende(t, 9), (V{-2, 0}));
  EXPECT_NEAR(E_FELD.R(t, 1), 180, 1e-9);
  // The arc bulges to the mirrored side: its centre is the mirrored centre.
  ASSERT_EQ(KR_RECHNE(bogen), 0);
  EXPECT_NEAR(KREISDATEN.x[0], -mx, 1e-9);
  EXPECT_NEAR(KREISDATEN.y[0], my, 1e-9);
  // Lines: base point, second point, start and end mirrored (a one-point
  // line keeps its overhang 1 behind and 3 in front).
  auto gespiegelt = [](const V& v) {
    V w = v;
    for (std::size_t i = 0; i < w.size(); i += 2) w[i] = -w[i];
    return w;
  };
  const V n1 = gerechnet(eins), n2 = gerechnet(zwei), n4 = gerechnet(kreis);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(n1[i], gespiegelt(e1)[i], 1e-9) << "one-point line, value " << i;
    if (i >= 4) {
      EXPECT_NEAR(n2[i], gespiegelt(e2)[i ^ 2], 1e-9) << "two-point line runs the other way, value " << i;
    }
  }
  EXPECT_NEAR(E_FELD.R(eins, 1), -0.5, 1e-15);
  // The point circle keeps centre and circle point.
  EXPECT_EQ(ende(kreis, 7), (V{-3, -3}));
  EXPECT_NEAR(n4[0], -k4[0], 1e-12);
  EXPECT_NEAR(n4[4], k4[4], 1e-12);
  // Area and hatch keep their sense; the area label is mirrored.
  ASSERT_EQ(FLLES(f), 0);
  EXPECT_GT(kzeichnen::flaeche_wert(), 0);
  EXPECT_NEAR(c.X(1) + c.dx, -2.5, 1e-12);
  EXPECT_NEAR(c.Y(1) + c.dy, 3.5, 1e-12);
  ASSERT_EQ(SCHLES(h), 0);
  double fl = 0;
  V2FPOLY(CSCHI4.anzahl, CSCHI4.x.data(), CSCHI4.y.data(), fl);
  EXPECT_GT(fl, 0);
  // The ellipse: inclination -0.3 (mod pi), start pi - 1, end pi - 0.1.
  ASSERT_EQ(ELLES(el), 0);
  EXPECT_NEAR(ELLIPSENDATEN.xm, -2, 1e-12);
  EXPECT_NEAR(std::sin(2 * ELLIPSENDATEN.neigung), std::sin(-0.6), 1e-9);
  EXPECT_NEAR(ELLIPSENDATEN.anfang, 3.1415926535892 - 1.0, 1e-12);
  EXPECT_NEAR(ELLIPSENDATEN.ende, 3.1415926535892 - 0.1, 1e-12);
  // A picked circle is no axis; the pick is asked again.
  dtest::antworten = {position(1.5, 1, bogen), dtest::abbruch()};
  EXPECT_EQ(befehl(2, 2, "4 1"), 0);
  EXPECT_TRUE(gezeigt("Element ist nicht vom Typ Kante(KA)"));
}

// A text and an elliptic arc mirrored at axes whose direction lies between
// 90 and 180 degrees (100, 120, 135, 170), by the mirror copy and in place
// by the point edit: each is the exact image of its source. The text stands
// at the image of the source's base point and runs along the image of its
// baseline, which the mirror copy turns round as well (so that the copy
// reads forwards); the arc runs from the image of the source's end through
// the image of its middle to the image of its start.
TEST_F(PunktAendern, TextAndEllipseArcMirroredAtAxesBetween90And180DegreesAreExactImages) {
  constexpr double kGrad = 0.017453292519943295;
  for (const double grad : {100.0, 120.0, 135.0, 170.0}) {
    for (const bool im_ort : {false, true}) {
      SCOPED_TRACE(std::to_string(grad) + (im_ort ? " point edit" : " mirror copy"));
      E_FELD.clear();
      P_FELD.clear();
      T_FELD.clear();
      const double ax = 5 * std::cos(grad * kGrad), ay = 5 * std::sin(grad * kGrad);
      const std::int64_t achse = kante(-ax, -ay, ax, ay);
      const auto bild = [&](double x, double y) {
        double xn = 0, yn = 0;
        V2SPIP(-ax, -ay, ax, ay, x, y, xn, yn);
        return V{xn, yn};
      };
      std::int64_t t = text_an(2, 1, 10), el = 0;
      ASSERT_EQ(ELLIPSE(el, 2, 20 * kGrad, 2, 1, 3, 1, 30 * kGrad, 150 * kGrad), 0);
      ASSERT_EQ(ELLES(el), 0);
      const ELLIPSENDATEN_t quelle = ELLIPSENDATEN;
      const auto auf = [](const ELLIPSENDATEN_t& e, double anteil) {
        const double bogen = std::fmod(e.ende - e.anfang + 4 * std::numbers::pi, 2 * std::numbers::pi);
        double x = 0, y = 0;
        kzeichnen::ellipsenpunkt(e, e.anfang + anteil * bogen, x, y);
        return V{x, y};
      };
      if (im_ort) {
        dtest::antworten = {position(0, 0, achse), position(-9, -9), position(9, 9)};
        ASSERT_EQ(befehl(2, 2, "4 1"), 0);
      } else {
        for (const std::int64_t r : {t, el}) {
          E_FELD.I(r, 6) = 1;
          kdb::selektieren(r);
        }
        const std::int64_t ab = E_FELD.anzahl;
        dtest::antworten = {position(0, 0, achse)};
        ASSERT_EQ(befehl(4, 2, ""), 0);
        for (std::int64_t r = ab + 1; r <= E_FELD.anzahl; ++r) {
          if (E_FELD.typ(r) == kdb::TYP_TEXT) t = r;
          if (E_FELD.typ(r) == kdb::TYP_ELLIPSE) el = r;
        }
        ASSERT_GT(t, ab);
        ASSERT_GT(el, ab);
      }
      const V p = bild(2, 1), q = bild(2 + std::cos(10 * kGrad), 1 + std::sin(10 * kGrad));
      const V tp = punkt(E_FELD.I(t, 9));
      EXPECT_NEAR(tp[0], p[0], 1e-9);
      EXPECT_NEAR(tp[1], p[1], 1e-9);
      const double richtung = std::atan2(q[1] - p[1], q[0] - p[0]) / kGrad + (im_ort ? 0 : 180);
      EXPECT_NEAR(std::remainder(E_FELD.R(t, 1) - richtung, 360.0), 0.0, 1e-9);
      ASSERT_EQ(ELLES(el), 0);
      const ELLIPSENDATEN_t e = ELLIPSENDATEN;
      for (const double anteil : {0.0, 0.5, 1.0}) {
        const V soll = bild(auf(quelle, 1.0 - anteil)[0], auf(quelle, 1.0 - anteil)[1]), ist = auf(e, anteil);
        EXPECT_NEAR(ist[0], soll[0], 1e-9) << anteil;
        EXPECT_NEAR(ist[1], soll[1], 1e-9) << anteil;
      }
    }
  }
}

// Matching, stretching, pushing and aligning, each on single points or a
// window; the pairs that catch one point twice are asked again.
TEST_F(PunktAendern, MatchStretchPushAndAlign) {
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {3.0, 2.0}, {1.0, 1.0}, {1.0, 3.0}, {5.0, 0.0}, {5.0, 1.0},
                      {10.0, 0.0}, {11.0, 0.0}, {7.0, 7.0}, {1.0, 2.0}})
    marke(x, y);
  auto p_an = [](double x, double y) {
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p)
      if (P_FELD.typ(p) == kdb::PT_PUNKT && std::fabs(P_FELD.X(p) - x) < 1e-9 && std::fabs(P_FELD.Y(p) - y) < 1e-9)
        return true;
    return false;
  };
  ASSERT_EQ(befehl(2, 2, "5 3 0 0 1 0 3 2 ]"), 0);
  EXPECT_TRUE(p_an(3, 0));
  ASSERT_EQ(befehl(2, 2, "6 3 1 2 0 0 1 1 0 0 ]"), 0);
  EXPECT_TRUE(p_an(2, 2));
  EXPECT_TRUE(p_an(0, 0));
  ASSERT_EQ(befehl(2, 2, "7 3 5 0 5 1 0 0 1 0 1 3 ]"), 0);
  EXPECT_TRUE(p_an(5, 3));
  EXPECT_FALSE(p_an(1, 3));
  // Parallel push line: the message and 1, nothing asked further.
  EXPECT_EQ(befehl(2, 2, "7 3 5 0 5 1 5 0 5 1"), 1);
  EXPECT_TRUE(gezeigt(kbase::from_utf8("Stoßgerade ist parallel zur Stoßrichtung")));
  // Aligned: D = 3 from F = (0,0) towards M = (1,0): every point by (2, 0).
  ASSERT_EQ(befehl(2, 2, "2 1 1 3 0 0 1 0 9.5 -0.5 11.5 0.5"), 0);
  EXPECT_TRUE(p_an(12, 0));
  EXPECT_TRUE(p_an(13, 0));
  // Too small a distance, and F and M on one point: asked again.
  dtest::antworten = {text("3"), position(0, 0), position(0, 0), position(0, 0), position(1, 0),
                      position(11.5, -0.5), position(13.5, 0.5)};
  ASSERT_EQ(befehl(2, 2, "2 1 1 0.000001"), 0);
  EXPECT_TRUE(gezeigt("Strecke zu klein"));
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_TRUE(p_an(14, 0));
  // Stretched at a line of no length: about its one point, as "zentrisch".
  ASSERT_EQ(befehl(2, 2, "6 3 2 2 0 0 0 0 7 7 ]"), 0);
  EXPECT_TRUE(p_an(14, 14));
  // Aligned "horizontal" and "vertikal" with D = 3 from F = (0,0) towards
  // M = (1,2): by (3 - 1, 0), then by (0, 3 - 2).
  ASSERT_EQ(befehl(2, 2, "2 3 2 3 0 0 1 2 14 14 ]"), 0);
  EXPECT_TRUE(p_an(16, 14));
  ASSERT_EQ(befehl(2, 2, "2 3 3 3 0 0 1 2 16 14 ]"), 0);
  EXPECT_TRUE(p_an(16, 15));
}

// A class of another module enters its in-place rule; an unregistered one
// is left to its points.
std::vector<double> gedreht;
TEST_F(PunktAendern, AClassEnteredByItsOwnerFollowsItsAngleRules) {
  kzeichnen::nachfuehrung_eintragen(225, [](std::int64_t r, const kzeichnen::Abbildung& a) {
    if (a.art == kzeichnen::Abbildung::drehen) E_FELD.R(r, 1) += a.grad;
    if (a.art != kzeichnen::Abbildung::spiegeln) return;
    E_FELD.R(r, 1) = -E_FELD.R(r, 1);
    gedreht.push_back(a.phi);
  });
  gedreht.clear();
  auto fremd = [](std::int64_t typ, double x, double y) {
    std::int64_t p = 0, r = 0;
    EXPECT_EQ(PKTEIN(p, x, y), 0);
    EXPECT_EQ(ELEMPLATZ(r), 0);
    E_FELD.I(r, 1) = typ;
    E_FELD.I(r, 6) = 1;
    E_FELD.I(r, 7) = p;
    E_FELD.R(r, 1) = 10;
    return r;
  };
  marke(0, 0);
  const std::int64_t a = fremd(225, 1, 0), b = fremd(226, 2, 0);
  const std::int64_t achse = kante(-1, -5, -1, 5);
  ASSERT_EQ(befehl(2, 2, "3 1 90 0 0 0.5 -0.5 2.5 0.5"), 0);
  EXPECT_EQ(E_FELD.R(a, 1), 100);
  EXPECT_EQ(E_FELD.R(b, 1), 10);
  EXPECT_EQ(ende(a, 7), (V{0, 1}));
  EXPECT_EQ(ende(b, 7), (V{0, 2}));
  dtest::antworten = {position(-1, 1, achse), position(-0.5, 0.5), position(0.5, 2.5)};
  ASSERT_EQ(befehl(2, 2, "4 1"), 0);
  EXPECT_EQ(E_FELD.R(a, 1), -100);
  EXPECT_EQ(E_FELD.R(b, 1), 10);
  ASSERT_EQ(gedreht.size(), 1u);
  EXPECT_NEAR(gedreht[0], kbase::kPi / 2, 1e-12);
  EXPECT_EQ(ende(a, 7), (V{-2, 1}));
  // The routines themselves leave rows outside the field and rotations by 0.
  WINKEL_DREHEN(a, 0.0);
  WINKEL_DREHEN(E_FELD.anzahl + 1, 90.0);
  EXPECT_EQ(E_FELD.R(a, 1), -100);
}

// A point edit may make a three-point circle collinear: the circle stays and
// is logged at each redraw.
TEST_F(PunktAendern, ACircleMadeCollinearStaysAndIsLoggedAtEachRedraw) {
  std::int64_t k = 0, kp[3]{};
  double kx[4] = {0, 1, 2, 0}, ky[4] = {0, 1, 0, 0};
  ASSERT_EQ(KREIS(k, kp, kx, ky, KB_3P), 0);
  ASSERT_TRUE(protokoll.empty());
  ASSERT_EQ(befehl(2, 2, "1 1 4 0 -1 0.5 0.5 1.5 1.5"), 0);
  EXPECT_EQ(E_FELD.typ(k), kdb::TYP_KREIS);
  EXPECT_EQ(ende(k, 8), (V{1, 0}));
  const std::string eintrag = "aelem index typ icon " + std::to_string(k) + " 50";
  ASSERT_EQ(protokoll, (std::vector<std::string>{eintrag}));
  AELEM(0);
  EXPECT_EQ(protokoll, (std::vector<std::string>{eintrag, eintrag}));
  EXPECT_EQ(E_FELD.typ(k), kdb::TYP_KREIS);
}

// More than 100 points moved in a plan of more than 10000 used rows: the
// whole plan is drawn again (an element far away among the drawn); a
// rotation updates element by element.
TEST_F(PunktAendern, LargeMovesRedrawTheWholePlanRotationsUpdateElementByElement) {
  marke(0, 0);  // the centre, on the window's corner
  const std::int64_t t = text_an(0.5, 0.5, 0);
  for (int i = 0; i < 100; ++i) marke(0.01 * (i + 1), 0.2);
  kante(50, 50, 60, 50);
  for (std::int64_t r = E_FELD.anzahl + 1; r <= 10001; ++r) E_FELD.I(r, 1) = -1;
  E_FELD.anzahl = 10001;
  auto weit_gezeichnet = [] {
    for (const auto& e : ztest::dxf)
      if (e.art == "LINE" && e.werte[0] == 50) return true;
    return false;
  };
  ASSERT_EQ(befehl(2, 2, "1 1 4 1 0 0 0 2 2"), 0);
  EXPECT_TRUE(weit_gezeichnet());
  EXPECT_EQ(ende(t, 9), (V{1.5, 0.5}));
  ASSERT_EQ(befehl(2, 2, "3 1 90 0 0 0 0 2 2"), 0);
  EXPECT_FALSE(weit_gezeichnet());
  EXPECT_EQ(E_FELD.R(t, 1), 90);
  // 100 points (the text and 99 marks; the last mark stood on the border):
  // element by element.
  ASSERT_EQ(befehl(2, 2, "1 1 4 1 0 -1 1 0 2.5"), 0);
  EXPECT_FALSE(weit_gezeichnet());
  EXPECT_EQ(ende(t, 9), (V{0.5, 1.5}));
}

}  // namespace
