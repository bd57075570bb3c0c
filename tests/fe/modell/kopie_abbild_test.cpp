// An FE model copied, turned and mirrored is the image of the original:
// moments turn as axial vectors and forces as vectors, polygons keep their
// sense, supports keep what they hold about the image's axes (or are not
// copied, with a word), springs turn with their angle, a single hinge
// belongs to the image of its element, and the reinforcement directions turn
// with the elements. The slab of 6 x 4 m computed by WinSULM, turned and
// mirrored, deflects at every image node as the original at its node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/geom2d.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/system/dialog_haken.h"
#include "core/system/fe_modell.h"
#include "dialogue/punkte.h"
#include "drawing/gemeinsam.h"
#include "drawing/punktaendern.h"
#include "drawing/transformieren.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/balken.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/schichtplatte.h"
#include "solver/libs/recfile.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

namespace {

using I8 = std::int64_t;
using kzeichnen::Abbildung;

// Turned by grad degrees about (10, -2), as the copies.
Abbildung drehkopie(double grad) {
  Abbildung a;
  a.art = Abbildung::drehen;
  a.cx = 10, a.cy = -2;
  a.grad = grad;
  a.bogen = grad * kzeichnen::kGradBogen;
  return a;
}

// Mirrored at the line through (x1, y1) and (x2, y2), as "spiegeln" and the
// point edit take it.
Abbildung spiegelkopie(double x1, double y1, double x2, double y2) {
  return kzeichnen::spiegelung(x1, y1, x2, y2);
}

const Abbildung kGedreht90 = drehkopie(90), kGedreht30 = drehkopie(30), kGedreht180 = drehkopie(180);
const Abbildung kSenkrecht = spiegelkopie(20, 0, 20, 1), kSchraeg = spiegelkopie(0, 0, 1, 1);
// Axes whose direction lies between 90 and 180 degrees: 135 and 120.
const Abbildung kSchraeg135 = spiegelkopie(0, 0, -1, 1), kSchraeg120 = spiegelkopie(0, 0, -1, std::sqrt(3.0));

class FeKopieAbbild : public fetest::PlattenModellTest {
 protected:
  void SetUp() override {
    PlattenModellTest::SetUp();
    kfe::balken_anmelden();
  }
  void TearDown() override {
    kzeichnen::TRANSFORM_VORGABEN = {};
    PlattenModellTest::TearDown();
  }
  static void leeren() {
    E_FELD.clear();
    P_FELD.clear();
  }
  // The copy routine of row's type with map a; its status.
  static int kopie(I8 row, const Abbildung& a) {
    return kzeichnen::KOPIERKLASSEN[std::size_t(E_FELD.typ(row))].kopieren(row, a);
  }
  static std::vector<I8> neue(I8 typ, I8 ab) {
    std::vector<I8> z;
    for (I8 r : zeilen(typ))
      if (r > ab) z.push_back(r);
    return z;
  }
  static I8 einzellast(I8 art, I8 richtung, std::vector<std::pair<double, double>> punkte, double w1, double w2,
                       I8 lastfall = 1) {
    auto& a = FEP_AKTUELL;
    a = {};
    a.art = art, a.richtung = richtung, a.lastfall = lastfall, a.wert1 = w1, a.wert2 = w2;
    a.anzahl = I8(punkte.size());
    for (std::size_t k = 0; k < punkte.size(); ++k) a.x[k + 1] = punkte[k].first, a.y[k + 1] = punkte[k].second;
    I8 n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
    return n;
  }
  // A single support (x2 = y2 = NaN) or a line support, its angle.
  static I8 lager(double x1, double y1, double x2, double y2, const double w[3], double winkel) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = std::isnan(x2) ? 1 : 2;
    a.x1 = x1, a.y1 = y1, a.x2 = std::isnan(x2) ? 0 : x2, a.y2 = std::isnan(y2) ? 0 : y2;
    for (int i = 1; i <= 3; ++i) a.setzen(i, w[i - 1]);
    a.real1 = winkel, a.real2 = 1.0;
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  static double wert(I8 row, int spalte) { return std::bit_cast<double>(E_FELD.I(row, spalte)); }
  // The point edit turning (about the end of an edge standing there) or
  // mirroring (at an edge on its axis) every point within 50 m of the
  // origin.
  static void punkt_aendern(const Abbildung& a) {
    // The window of points is asked through the dialogue's locator.
    struct Locator {
      decltype(kdialog::HAKEN) alt = kdialog::HAKEN;
      Locator() {
        kdialog::HAKEN.bsloc = [](std::string_view prompt, std::int64_t echo, double x0, double y0, double& x,
                                  double& y) { return BSLOC(prompt, x, y, x0, y0, echo); };
        kdialog::HAKEN.iniloc = [](double& x, double& y) { INILOC(x, y); };
      }
      ~Locator() { kdialog::HAKEN = alt; }
    } const locator;
    if (a.art == Abbildung::drehen) {
      kante(a.cx, a.cy, a.cx + 0.5, a.cy);
      ASSERT_EQ(befehl(2, 2, "3 1 " + kzeichnen::zahltext(a.grad, 6) + " " + kzeichnen::zahltext(a.cx, 6) + " " +
                                 kzeichnen::zahltext(a.cy, 6) + " -50 -50 50 50"),
                0);
    } else {
      const I8 achse = kante(a.ax1, a.ay1, a.ax2, a.ay2);
      dtest::antworten = {dtest::position(0.5 * (a.ax1 + a.ax2), 0.5 * (a.ay1 + a.ay2), achse),
                          dtest::position(-50, -50), dtest::position(50, 50)};
      ASSERT_EQ(befehl(2, 2, "4 1"), 0);
    }
  }
  // The selection copied by "rotieren" or "spiegeln" (at an edge on the
  // axis), the sources deleted.
  static void kopieren_und_loeschen(const Abbildung& a) {
    if (a.art == Abbildung::drehen) {
      ASSERT_EQ(befehl(4, 3, "1 " + kzeichnen::zahltext(a.grad, 6) + " " + kzeichnen::zahltext(a.cx, 6) + " " +
                                 kzeichnen::zahltext(a.cy, 6)),
                0);
    } else {
      const I8 achse = kante(a.ax1, a.ay1, a.ax2, a.ay2);
      dtest::antworten = {dtest::position(0.5 * (a.ax1 + a.ax2), 0.5 * (a.ay1 + a.ay2), achse)};
      ASSERT_EQ(befehl(4, 2, ""), 0);
    }
    ASSERT_EQ(LOEELEM(0, 2), 0);
  }
};

// Each load copied by a turn of 90, 30 and 180 degrees, and mirrored at
// x = 20, at the line y = x and at axes of 135 and 120 degrees: the loads the copy stores (direction and
// both values). On a plate a moment about x is (M, 0), about y (0, M), an
// axial vector: turned by 90 degrees M_x becomes M_y, mirrored it becomes
// -S M (a mirror at x = 20 keeps M_x and turns M_y round). Between the axes
// it is stored as two loads on the same points. On a membrane a force acts
// in +x (direction 1) or in -y (direction 2, positive downwards), a plain
// vector. The vertical load of a plate stays as it is.
TEST_F(FeKopieAbbild, LoadsTurnAndMirrorAsTheirVectors) {
  using Bild = std::vector<std::tuple<I8, double, double>>;
  const double c30 = 20 * std::cos(30 * M_PI / 180), s30 = 20 * std::sin(30 * M_PI / 180);
  struct Fall {
    I8 modell, art, richtung;
    double w1, w2;
    Abbildung a;
    Bild bild;
  } const faelle[] = {
      {0, 1, 2, 20, 20, kGedreht90, {{3, 20, 20}}},
      {0, 1, 2, 20, 20, kSenkrecht, {{2, 20, 20}}},
      {0, 1, 2, 20, 20, kGedreht180, {{2, -20, -20}}},
      {0, 1, 2, 20, 20, kGedreht30, {{2, c30, c30}, {3, s30, s30}}},
      {0, 1, 2, 20, 20, kSchraeg, {{3, -20, -20}}},
      {0, 1, 2, 20, 20, kSchraeg135, {{3, 20, 20}}},
      {0, 1, 2, 20, 20, kSchraeg120, {{2, 10, 10}, {3, 10 * std::sqrt(3.0), 10 * std::sqrt(3.0)}}},
      {0, 1, 3, 20, 20, kGedreht90, {{2, -20, -20}}},
      {0, 1, 3, 20, 20, kSenkrecht, {{3, -20, -20}}},
      {0, 2, 2, 10, 10, kGedreht90, {{3, 10, 10}}},
      {0, 5, 3, 10, 30, kSenkrecht, {{3, -10, -30}}},
      {0, 5, 1, 10, 30, kGedreht30, {{1, 10, 30}}},
      {0, 1, 1, 20, 20, kSenkrecht, {{1, 20, 20}}},
      {1, 1, 1, 10, 10, kGedreht90, {{2, -10, -10}}},
      {1, 1, 1, 10, 10, kSenkrecht, {{1, -10, -10}}},
      {1, 1, 2, 10, 10, kGedreht90, {{1, 10, 10}}},
      {1, 1, 2, 10, 10, kSenkrecht, {{2, 10, 10}}},
      {1, 1, 2, 10, 10, kSchraeg, {{1, -10, -10}}},
      {1, 1, 2, 10, 10, kSchraeg135, {{1, 10, 10}}},
      {1, 1, 1, 10, 10, kSchraeg120, {{1, -5, -5}, {2, 10 * std::cos(M_PI / 6), 10 * std::cos(M_PI / 6)}}},
      {1, 5, 2, 10, 30, kGedreht30, {{1, 5, 15}, {2, 10 * std::cos(M_PI / 6), 30 * std::cos(M_PI / 6)}}},
  };
  for (const auto& f : faelle) {
    leeren();
    FE_MODELL.FE_MODELLART = f.modell;
    const I8 r = f.art == 1 ? einzellast(1, f.richtung, {{2, 1}}, f.w1, f.w2)
                            : einzellast(f.art, f.richtung, {{2, 1}, {4, 1}}, f.w1, f.w2);
    const I8 ab = E_FELD.anzahl;
    ASSERT_EQ(kopie(r, f.a), 0);
    const auto n = neue(330, ab);
    const std::string fall = "model " + std::to_string(f.modell) + " kind " + std::to_string(f.art) + " direction " +
                             std::to_string(f.richtung) + " map " + std::to_string(f.a.grad) + "/" +
                             std::to_string(f.a.phi);
    ASSERT_EQ(n.size(), f.bild.size()) << fall;
    for (std::size_t k = 0; k < n.size(); ++k) {
      EXPECT_EQ(E_FELD.I(n[k], 9), std::get<0>(f.bild[k])) << fall;
      EXPECT_NEAR(E_FELD.R(n[k], 1), std::get<1>(f.bild[k]), 1e-12) << fall;
      EXPECT_NEAR(E_FELD.R(n[k], 2), std::get<2>(f.bild[k]), 1e-12) << fall;
    }
    // The two loads of a split stand on the same points.
    if (n.size() == 2) {
      ASSERT_EQ(FEPLES(n[0]), 0);
      const auto p = FEP_AKTUELL.p;
      ASSERT_EQ(FEPLES(n[1]), 0);
      EXPECT_EQ(FEP_AKTUELL.p, p) << fall;
    }
  }
}

// A mirrored polygon keeps its first point and its sense of rotation (the
// kind 4 load must stay counter-clockwise to load any element); the label's
// offset turns and mirrors with the load.
TEST_F(FeKopieAbbild, MirroredPolygonKeepsItsSenseAndTheLabelFollows) {
  const I8 r = einzellast(3, 1, {{1, 1}, {4, 1}, {1, 3}}, 30, 30);
  ASSERT_EQ(FEPLES(r), 0);
  FEP_AKTUELL.text_dx = 0.5, FEP_AKTUELL.text_dy = 0.25;
  I8 n = r;
  ASSERT_EQ(FEPEIN(n), 0);
  for (const auto& [a, ecken, versatz] :
       std::vector<std::tuple<Abbildung, std::vector<double>, std::pair<double, double>>>{
           {kSenkrecht, {39, 1, 39, 3, 36, 1}, {-0.5, 0.25}},
           {kGedreht90, {7, -11, 7, -8, 5, -11}, {-0.25, 0.5}}}) {
    const I8 ab = E_FELD.anzahl;
    ASSERT_EQ(kopie(r, a), 0);
    const auto neu = neue(330, ab);
    ASSERT_EQ(neu.size(), 1u);
    ASSERT_EQ(FEPLES(neu[0]), 0);
    const auto& l = FEP_AKTUELL;
    ASSERT_EQ(l.anzahl, 3);
    double flaeche = 0;
    for (std::size_t i = 1; i <= 3; ++i) {
      EXPECT_NEAR(l.x[i], ecken[2 * i - 2], 1e-9);
      EXPECT_NEAR(l.y[i], ecken[2 * i - 1], 1e-9);
      flaeche += l.x[i] * l.y[i + 1] - l.x[i + 1] * l.y[i];
    }
    EXPECT_NEAR(flaeche / 2, 3.0, 1e-9);
    EXPECT_NEAR(l.text_dx, versatz.first, 1e-12);
    EXPECT_NEAR(l.text_dy, versatz.second, 1e-12);
  }
}

// Supports: "fest" holds the plan's axis, so a fixed rotation about y
// turned by 90 degrees holds the rotation about x. A single support's
// springs act about its spring angle, which turns (+90) and mirrors (2 phi -
// a) as an axis; when its fixed axis changes between x and y the spring goes
// to the other value with the angle turned by 90 degrees, so it keeps its
// axis. A line support's springs act about the line and across it and
// follow its points. A fixed axis that comes to lie between x and y: along
// a line support with w fixed the clamping (the rotation about the line)
// becomes both rotations fixed and the rotation across the line, which w
// holds, is dropped without a word; elsewhere the rotation or the membrane's
// displacement is dropped alone and said at the image's place, and a
// support that holds nothing more is not made. The same by the copy and by
// the point edit (the support's own row followed in place).
TEST_F(FeKopieAbbild, SupportsKeepWhatTheImageCanHold) {
  const double nan = std::nan("");
  const Abbildung gedreht45 = drehkopie(45), schraeg26 = spiegelkopie(0, 0, 2, 1);
  constexpr const char* kDrehung = "Verdrehung fest um schräge Achse";
  constexpr const char* kVerschiebung = "Verschiebung fest in schräger Richtung";
  struct Fall {
    I8 modell;
    double x2, y2;  // a line support from (0, 0) to here; NaN: a single one at (2, 1)
    double w[3], winkel;
    Abbildung a;
    bool bleibt;
    double bild[3], bildwinkel;
    const char* grund;  // said, or nullptr
  } const faelle[] = {
      {0, 0, 4, {-1, 0, -1}, 0, kGedreht90, true, {-1, -1, 0}, 0, nullptr},
      {0, 0, 4, {-1, 0, -1}, 0, kSenkrecht, true, {-1, 0, -1}, 0, nullptr},
      {0, 0, 4, {-1, 0, -1}, 0, kSchraeg, true, {-1, -1, 0}, 0, nullptr},
      {0, 0, 4, {-1, 0, -1}, 0, kGedreht30, true, {-1, -1, -1}, 0, nullptr},
      {0, 0, 4, {-1, 0, -1}, 0, gedreht45, true, {-1, -1, -1}, 0, nullptr},
      {0, 0, 4, {-1, 0, -1}, 0, schraeg26, true, {-1, -1, -1}, 0, nullptr},
      {0, 4, 0, {-1, -1, 0}, 0, kGedreht30, true, {-1, -1, -1}, 0, nullptr},
      {0, 4, 4, {-1, -1, 0}, 0, kGedreht30, true, {-1, -1, -1}, 0, nullptr},
      {0, 0, 4, {-1, -1, 0}, 0, kGedreht30, true, {-1, 0, 0}, 0, nullptr},
      {0, 4, 0, {-1, 0, -1}, 0, schraeg26, true, {-1, 0, 0}, 0, nullptr},
      {0, 0, 4, {-1, -1, 3000}, 0, kGedreht90, true, {-1, 0, 3000}, 0, nullptr},
      {0, 0, 4, {-1, -1, 3000}, 0, kGedreht180, true, {-1, -1, 3000}, 0, nullptr},
      {0, 0, 4, {-1, 3000, -1}, 0, kGedreht90, true, {-1, -1, -1}, 0, nullptr},
      {0, 0, 4, {-1, 0, 3000}, 0, kGedreht30, true, {-1, 0, 3000}, 0, nullptr},
      {0, 0, 4, {5000, 0, -1}, 0, kGedreht30, true, {5000, 0, 0}, 0, kDrehung},
      {0, 0, 4, {0, 0, -1}, 0, gedreht45, false, {}, 0, kDrehung},
      {0, nan, nan, {-1, -1, 0}, 0, kGedreht90, true, {-1, 0, -1}, 0, nullptr},
      {0, nan, nan, {-1, -1, 5000}, 0, kGedreht90, true, {-1, 5000, -1}, 0, nullptr},
      {0, nan, nan, {-1, -1, 5000}, 0, kSenkrecht, true, {-1, -1, 5000}, 0, nullptr},
      {0, nan, nan, {-1, -1, 0}, 0, kGedreht30, true, {-1, 0, 0}, 0, kDrehung},
      {0, nan, nan, {-1, -1, 5000}, 0, kGedreht30, true, {-1, 0, 5000}, 30, kDrehung},
      {0, nan, nan, {-1, 0, -1}, 0, schraeg26, true, {-1, 0, 0}, 0, kDrehung},
      {0, nan, nan, {0, -1, 0}, 0, gedreht45, false, {}, 0, kDrehung},
      {0, nan, nan, {-1, 0, 5000}, 30, kGedreht90, true, {-1, 0, 5000}, 120, nullptr},
      {0, nan, nan, {-1, 0, 5000}, 30, kSenkrecht, true, {-1, 0, 5000}, 150, nullptr},
      {0, nan, nan, {-1, 2000, 5000}, 170, kGedreht30, true, {-1, 2000, 5000}, 20, nullptr},
      {0, nan, nan, {-1, -1, -1}, 0, kGedreht30, true, {-1, -1, -1}, 0, nullptr},
      {1, nan, nan, {-1, 0, 0}, 0, kGedreht90, true, {0, -1, 0}, 0, nullptr},
      {1, nan, nan, {-1, 0, 0}, 0, kSchraeg, true, {0, -1, 0}, 0, nullptr},
      {1, nan, nan, {-1, 0, 0}, 0, kSenkrecht, true, {-1, 0, 0}, 0, nullptr},
      {1, nan, nan, {-1, 0, 0}, 0, kGedreht30, false, {}, 0, kVerschiebung},
      {1, nan, nan, {-1, -1, 0}, 0, gedreht45, true, {-1, -1, 0}, 0, nullptr},
      {1, 0, 4, {0, -1, 0}, 0, kGedreht30, false, {}, 0, kVerschiebung},
      {1, 0, 4, {-1, 0, 0}, 0, schraeg26, false, {}, 0, kVerschiebung},
      // a membrane's springs: a single support's act at its angle, which
      // turns; a line support's in x and y
      {1, nan, nan, {5000, 0, 0}, 30, kGedreht30, true, {5000, 0, 0}, 60, nullptr},
      {1, nan, nan, {5000, 2000, 0}, 30, kSenkrecht, true, {5000, 2000, 0}, 150, nullptr},
      {1, nan, nan, {-1, 5000, 0}, 0, kGedreht90, true, {5000, -1, 0}, 0, nullptr},
      {1, nan, nan, {-1, 5000, 0}, 0, kGedreht30, true, {0, 5000, 0}, 30, kVerschiebung},
      {1, 0, 4, {5000, 0, 0}, 0, kGedreht90, true, {0, 5000, 0}, 0, nullptr},
      {1, 0, 4, {5000, 0, 0}, 0, kSenkrecht, true, {5000, 0, 0}, 0, nullptr},
      {1, 0, 4, {5000, 5000, 0}, 0, kGedreht30, true, {5000, 5000, 0}, 0, nullptr},
      {1, 0, 4, {5000, 0, 0}, 0, kGedreht30, false, {}, 0, "Feder in schräger Richtung"},
      {1, 0, 4, {-1, 5000, 0}, 0, kGedreht30, false, {}, 0, "Verschiebung fest und Feder in schräger Richtung"},
  };
  for (const auto& f : faelle) {
    for (const bool vor_ort : {false, true}) {
      leeren();
      boxen_.clear();
      FE_MODELL.FE_MODELLART = f.modell;
      const bool linie = !std::isnan(f.x2);
      const I8 r = linie ? lager(0, 0, f.x2, f.y2, f.w, f.winkel) : lager(2, 1, nan, nan, f.w, f.winkel);
      const I8 ab = E_FELD.anzahl;
      const std::string fall = std::to_string(f.w[0]) + " " + std::to_string(f.w[1]) + " " +
                               std::to_string(f.w[2]) + (linie ? " line" : " single") + " angle " +
                               std::to_string(f.winkel) + " map " + std::to_string(f.a.grad) + "/" +
                               std::to_string(f.a.phi) + (vor_ort ? " point edit" : " copy");
      std::vector<I8> n;
      if (vor_ort) {
        ASSERT_NO_FATAL_FAILURE(punkt_aendern(f.a));
        n = zeilen(320);
      } else {
        ASSERT_EQ(kopie(r, f.a), f.bleibt ? 0 : 3) << fall;
        n = neue(320, ab);
      }
      ASSERT_EQ(n.size(), f.bleibt ? 1u : 0u) << fall;
      if (f.bleibt) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(wert(n[0], 9 + c), f.bild[c]) << fall << " value " << c + 1;
        EXPECT_NEAR(E_FELD.R(n[0], 1), f.bildwinkel, 1e-9) << fall;
        EXPECT_EQ(E_FELD.R(n[0], 2), 1.0);
      }
      kzeichnen::nicht_kopierte_melden("Nicht kopiert:");
      if (!f.grund) {
        EXPECT_TRUE(boxen_.empty()) << fall << ": " << boxen_[0];
        continue;
      }
      double x = linie ? 0 : 2, y = linie ? 0 : 1;
      f.a.punkt(x, y);
      char ort[64];
      std::snprintf(ort, sizeof ort, " bei x=%.3f y=%.3f: ", x + 0.0, y + 0.0);
      ASSERT_EQ(boxen_.size(), 1u) << fall;
      EXPECT_EQ(boxen_[0], kbase::L1(std::string(vor_ort ? "Nicht übernommen:\n" : "Nicht kopiert:\n") +
                                     (linie ? "Linienlager" : "Lager") + ort +
                                     f.grund))
          << fall;
    }
  }
}

// A membrane's supports that hold a node both ways together are taken
// together: turned by 30 degrees or mirrored at an inclined axis, the line
// supports holding y along y = 0 and x along x = 0 (each a direction that
// cannot be held alone) leave one pin at the image of their corner, the
// single support holding x at (6, 0), where the line holds y, becomes a pin;
// the single support at (3, 4) alone is dropped. Turned by 90 degrees all
// four are exact. By the copy (source deleted) and by the point edit alike.
TEST_F(FeKopieAbbild, MembraneSupportsHoldingANodeBothWaysBecomeAPin) {
  const double nan = std::nan("");
  const double x_fest[3] = {-1, 0, 0}, y_fest[3] = {0, -1, 0};
  const Abbildung schraeg26 = spiegelkopie(0, 0, 2, 1);
  auto ort = [](const Abbildung& a, double x, double y) {
    a.punkt(x, y);
    return std::pair{std::round(x * 1e6) / 1e6 + 0.0, std::round(y * 1e6) / 1e6 + 0.0};
  };
  auto text = [](const char* was, const Abbildung& a, double x, double y) {
    a.punkt(x, y);
    char t[128];
    std::snprintf(t, sizeof t, "\n%s bei x=%.3f y=%.3f: Verschiebung fest in schräger Richtung", was, x + 0.0, y + 0.0);
    return std::string(t);
  };
  for (const Abbildung& a : {kGedreht30, schraeg26, kGedreht90})
    for (const bool vor_ort : {false, true}) {
      leeren();
      boxen_.clear();
      FE_MODELL.FE_MODELLART = 1;
      const std::vector<I8> quellen = {lager(0, 0, 6, 0, y_fest, 0), lager(0, 4, 0, 0, x_fest, 0),
                                       lager(6, 0, nan, nan, x_fest, 0), lager(3, 4, nan, nan, x_fest, 0)};
      const std::string fall =
          std::to_string(a.grad) + "/" + std::to_string(a.phi) + (vor_ort ? " point edit" : " copy");
      if (vor_ort) {
        ASSERT_NO_FATAL_FAILURE(punkt_aendern(a));
      } else {
        for (I8 r : quellen) {
          E_FELD.I(r, 6) = std::max<I8>(E_FELD.I(r, 6), 1);
          kdb::selektieren(r);
        }
        ASSERT_NO_FATAL_FAILURE(kopieren_und_loeschen(a));
      }
      kzeichnen::nicht_kopierte_melden("Nicht kopiert:");
      // What stands: place (the first point's), line or not, values 1 and 2.
      std::vector<std::tuple<std::pair<double, double>, bool, double, double>> steht, soll;
      for (I8 r : zeilen(320)) {
        const I8 p = E_FELD.I(r, 7);
        steht.emplace_back(std::pair{std::round(P_FELD.X(p) * 1e6) / 1e6 + 0.0,
                                     std::round(P_FELD.Y(p) * 1e6) / 1e6 + 0.0},
                           E_FELD.I(r, 8) > 0, wert(r, 9), wert(r, 10));
      }
      std::sort(steht.begin(), steht.end());
      if (a.grad == 90) {
        soll = {{ort(a, 0, 0), true, -1, 0}, {ort(a, 0, 4), true, 0, -1}, {ort(a, 6, 0), false, 0, -1},
                {ort(a, 3, 4), false, 0, -1}};
        EXPECT_TRUE(boxen_.empty()) << fall;
      } else {
        soll = {{ort(a, 0, 0), false, -1, -1}, {ort(a, 6, 0), false, -1, -1}};
        ASSERT_EQ(boxen_.size(), 1u) << fall;
        EXPECT_EQ(boxen_[0], kbase::L1((vor_ort ? "Nicht übernommen:" : "Nicht kopiert:") + text("Linienlager", a, 0, 0) +
                                       text("Linienlager", a, 0, 4) + text("Lager", a, 3, 4)))
            << fall;
      }
      std::sort(soll.begin(), soll.end());
      EXPECT_EQ(steht, soll) << fall;
    }
}

// A single hinge of the 2 x 2 mesh copied with the mesh belongs to the
// copied element at its own node (the mirror takes the corners in reverse:
// another column); copied alone to where no element stands it is not
// copied, and the command says so in its box.
TEST_F(FeKopieAbbild, SingleHingeBelongsToTheImageOfItsElement) {
  // The hinge at (1, 1), corner 3 (column 9) of the first element.
  auto gelenk_neu = [](I8 element) {
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = 1, a.y1 = 1;
    a.setzen(1, -5.0);
    a.wort[2] = element, a.wort[3] = 9;
    a.real2 = 1.0;
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  };
  netz(2, 2, 1.0);
  const auto quellen = zeilen(310);
  const I8 gelenk = gelenk_neu(quellen[0]);
  Abbildung schieben;
  schieben.dx = 5, schieben.dy = 1;
  for (const Abbildung& b : {kGedreht90, kSenkrecht, schieben}) {
    const I8 ab = E_FELD.anzahl;
    for (I8 r : quellen) ASSERT_EQ(kopie(r, b), 0);
    ASSERT_EQ(kopie(gelenk, b), 0);
    const auto h = neue(320, ab);
    ASSERT_EQ(h.size(), 1u);
    const I8 e = E_FELD.I(h[0], 10), c = E_FELD.I(h[0], 11);
    ASSERT_GT(e, ab);
    ASSERT_EQ(E_FELD.typ(e), 310);
    EXPECT_EQ(E_FELD.I(e, int(c)), E_FELD.I(h[0], 7));
    // The element is the image of the first one: its centroid.
    ASSERT_EQ(FEDLES(e), 0);
    double x = 0, y = 0, sx = 0.5, sy = 0.5;
    for (std::size_t i = 1; i <= 4; ++i) x += FED_AKTUELL.x[i] / 4, y += FED_AKTUELL.y[i] / 4;
    b.punkt(sx, sy);
    EXPECT_NEAR(x, sx, 1e-9);
    EXPECT_NEAR(y, sy, 1e-9);
  }
  // The hinge and a clamped line support alone, turned by 30 degrees about
  // (100, 0): no element stands there (said at the copy's place); the
  // clamped line's image holds both rotations.
  leeren();
  netz(2, 2, 1.0);
  const double w[3] = {-1, 0, -1};
  for (I8 r : {gelenk_neu(zeilen(310)[0]), lager(0, 0, 0, 2, w, 0)}) {
    if (E_FELD.I(r, 6) == 0) E_FELD.I(r, 6) = 1;
    kdb::selektieren(r);
  }
  ASSERT_EQ(befehl(4, 3, "1 30 100 0"), 0);
  const auto z = zeilen(320);
  ASSERT_EQ(z.size(), 3u);
  for (int c = 9; c <= 11; ++c) EXPECT_EQ(wert(z[2], c), -1.0);
  ASSERT_EQ(boxen_.size(), 1u);
  const double x = 100 + (1 - 100) * std::cos(M_PI / 6) - std::sin(M_PI / 6),
               y = (1 - 100) * std::sin(M_PI / 6) + std::cos(M_PI / 6);
  char t[128];
  std::snprintf(t, sizeof t, "Nicht kopiert:\nEinzelgelenk bei x=%.3f y=%.3f: kein FE-Element am Bildort", x, y);
  EXPECT_EQ(boxen_[0], kbase::L1(t));
  EXPECT_TRUE(gezeigt("Anzahl rotierter Elemente: 1"));
}

// The reinforcement directions of an element (30/120) turn with it: a + 45
// on a turn by 45 degrees, 2 phi - a on a mirror, modulo 180; a shift keeps
// them; the layered-plate record's too. So do the point edit's rules.
TEST_F(FeKopieAbbild, ReinforcementDirectionsTurnWithTheElement) {
  auto& v = FE_GLOBALS.vorgabe;
  v[kfe::V_RICHTUNG_X] = 30, v[kfe::V_RICHTUNG_Y] = 120;
  const I8 r = element({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  kfe::SchichtSatz schicht;
  schicht.hoehe_oben = 0.3, schicht.asx_oben = 5.0, schicht.richtung1 = 30, schicht.richtung2 = 120;
  ASSERT_EQ(kfe::schichtzeile_anlegen(r, schicht), 0);
  Abbildung schieben;
  schieben.dx = 7;
  for (const auto& [a, x, y] : std::vector<std::tuple<Abbildung, double, double>>{
           {drehkopie(45), 75, 165}, {kSenkrecht, 150, 60}, {kGedreht90, 120, 30}, {kSchraeg, 60, 150},
           {drehkopie(-90), 120, 30}, {schieben, 30, 120}}) {
    const I8 ab = E_FELD.anzahl;
    ASSERT_EQ(kopie(r, a), 0);
    const auto n = neue(310, ab);
    ASSERT_EQ(n.size(), 1u);
    ASSERT_EQ(FEDLES(n[0]), 0);
    EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_X], x) << a.grad << "/" << a.phi;
    EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_Y], y) << a.grad << "/" << a.phi;
    kfe::SchichtSatz s;
    ASSERT_EQ(kfe::schichtsatz_lesen(n[0], s), 0);
    EXPECT_EQ(s.richtung1, x);
    EXPECT_EQ(s.richtung2, y);
    EXPECT_EQ(s.asx_oben, 5.0);
  }
  // The point edit: turned by 45 about a point, then mirrored at x = 20.
  WINKEL_DREHEN(r, 45.0);
  ASSERT_EQ(FEDLES(r), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_X], 75);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_Y], 165);
  WINKEL_NACHFUEHREN(r, 20, 0, 20, 1);
  ASSERT_EQ(FEDLES(r), 0);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_X], 105);
  EXPECT_EQ(FED_AKTUELL.daten[kfe::D_RICHTUNG_Y], 15);
  ASSERT_EQ(kfe::schichtsatz_lesen(r, schicht), 0);
  EXPECT_EQ(schicht.richtung1, 105);
  EXPECT_EQ(schicht.richtung2, 15);
}

// A mirrored beam keeps its point order; its flanges change sides, as its
// copy and in place by the point edit (the section the dialog shows and the
// outline drawn are read from the beam's stored record).
TEST_F(FeKopieAbbild, MirroredBeamChangesItsFlangesSides) {
  auto& d = FEB_DATENSATZ;
  const auto balken = [&d] {
    FEB_VORGABEN_SETZEN();
    d[kfe::B_B1] = 0.6, d[kfe::B_T1] = 0.2, d[kfe::B_B2] = 0.0, d[kfe::B_T2] = 0.0;
    FEB_QUERSCHNITT();
    auto& b = FEB_AKTUELL;
    b = {};
    b.x1 = 0, b.y1 = 0, b.x2 = 4, b.y2 = 0;
    I8 r = 0;
    EXPECT_EQ(FEBEIN(r), 0);
    return r;
  };
  const I8 quelle = balken();
  const double traegheit = d[kfe::B_I];
  const std::vector<std::pair<Abbildung, double>> faelle = {
      {kSenkrecht, 0.0}, {kSchraeg135, 0.0}, {kGedreht90, 0.6}};
  for (const bool im_ort : {false, true}) {
    for (const auto& [a, b1] : faelle) {
      SCOPED_TRACE(std::string(im_ort ? "point edit " : "copy ") + std::to_string(a.phi));
      I8 r = quelle;
      if (im_ort) {
        leeren();
        r = balken();
        punkt_aendern(a);
      } else {
        const I8 ab = E_FELD.anzahl;
        ASSERT_EQ(kopie(quelle, a), 0);
        const auto n = neue(340, ab);
        ASSERT_EQ(n.size(), 1u);
        r = n[0];
      }
      ASSERT_EQ(FEBLES(r), 0);
      EXPECT_EQ(d[kfe::B_B1], b1);
      EXPECT_EQ(d[kfe::B_B2], 0.6 - b1);
      EXPECT_EQ(d[kfe::B_T1], b1 > 0 ? 0.2 : 0.0);
      EXPECT_EQ(d[kfe::B_I], traegheit);
    }
  }
}

}  // namespace

#ifdef WINSULM_EXE

namespace {

// The solver's results of a plate run on the input's nodes: their places
// and each load case's deflection.
struct Durchbiegungen {
  std::vector<std::pair<double, double>> orte;  // node k at [k - 1]
  std::vector<std::vector<double>> w;           // [load case - 1][k - 1]
};

class FeKopieRechnen : public FeKopieAbbild {
 protected:
  static constexpr I8 kLastfaelle = 6;
  void SetUp() override {
    FeKopieAbbild::SetUp();
    kfe::MAX_LASTFALL = &FE_MAX_LASTFALL;
  }
  void TearDown() override {
    kfe::MAX_LASTFALL = nullptr;
    FeKopieAbbild::TearDown();
  }
  // The slab of 6 x 4 m, 3 x 4 quadrilaterals of 2 x 1 m, 0.5 m thick:
  // clamped along x = 0 (w and the rotation about y held), w held along
  // x = 6, and at (4, 4) w and the rotation about x held with a spring of
  // 5000 kNm/rad about y (angle 0). Load case 1 a moment of 20 kNm about
  // x at (2, 2), 2 one about y at (4, 1), 3 a line moment of 10 kNm/m about
  // x from (2, 3) to (4, 3), 4 an area load of kind 4 of 10 kN/m² over
  // the slab, 5 one of kind 3 of 30 kN/m² over the triangle (1, 1), (4,
  // 1), (1, 3), 6 a trapezoid of 5 to 15 kN/m from (0, 2) to (6, 2).
  // The supports of the slab: as above; clamped along x = 0 and w held on
  // the other three edges; w held along x = 0 and x = 6 and at (4, 2) w and
  // the rotation about x held, or w alone.
  enum class Lagerung { feder, eingespannt, innen, innen_nur_w };
  static void platte(Lagerung l = Lagerung::feder) {
    auto& v = FE_GLOBALS.vorgabe;
    v[kfe::V_HX] = v[kfe::V_HY] = 0.5;
    const std::vector<I8> kat(kLastfaelle, 1), leit(kLastfaelle, 0);
    ASSERT_EQ(kfe::lastfall_daten_speichern(kLastfaelle, kat.data(), leit.data()), 0);
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 3; ++i) element({{2 * i, j}, {2 * i + 2, j}, {2 * i + 2, j + 1}, {2 * i, j + 1}});
    const double nan = std::nan("");
    const double eingespannt[3] = {-1, 0, -1}, gelenkig[3] = {-1, 0, 0}, feder[3] = {-1, -1, 5000};
    const double w_und_x[3] = {-1, -1, 0};
    switch (l) {
      case Lagerung::feder:
        lager(0, 0, 0, 4, eingespannt, 0);
        lager(6, 0, 6, 4, gelenkig, 0);
        lager(4, 4, nan, nan, feder, 0);
        break;
      case Lagerung::eingespannt:
        lager(0, 4, 0, 0, eingespannt, 0);
        lager(0, 0, 6, 0, gelenkig, 0);
        lager(6, 0, 6, 4, gelenkig, 0);
        lager(6, 4, 0, 4, gelenkig, 0);
        break;
      case Lagerung::innen:
      case Lagerung::innen_nur_w:
        lager(0, 0, 0, 4, gelenkig, 0);
        lager(6, 0, 6, 4, gelenkig, 0);
        lager(4, 2, nan, nan, l == Lagerung::innen ? w_und_x : gelenkig, 0);
        break;
    }
    einzellast(1, 2, {{2, 2}}, 20, 20, 1);
    einzellast(1, 3, {{4, 1}}, 20, 20, 2);
    einzellast(2, 2, {{2, 3}, {4, 3}}, 10, 10, 3);
    einzellast(4, 1, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 10, 10, 4);
    einzellast(3, 1, {{1, 1}, {4, 1}, {1, 3}}, 30, 30, 5);
    einzellast(5, 1, {{0, 2}, {6, 2}}, 5, 15, 6);
  }
  // Every FE row selected (on layer 1 where it stood on 0).
  static void alles_waehlen() {
    for (I8 t : {310, 320, 330})
      for (I8 r : zeilen(t)) {
        if (E_FELD.I(r, 6) == 0) E_FELD.I(r, 6) = 1;
        kdb::selektieren(r);
      }
  }
  Durchbiegungen rechnen() {
    Durchbiegungen d;
    kdialog::melde_puffer_leeren();
    boxen_.clear();
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0) << (boxen_.empty() ? "" : boxen_[0]);
    EXPECT_NE(std::string(kdialog::melde_puffer()).find("erfolgreich"), std::string::npos)
        << kdialog::melde_puffer();
    EXPECT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
    const auto knoten = sulmlauf::knotentabelle(datei("slm"));
    for (std::size_t k = 0; k < knoten.size(); ++k) {
      EXPECT_EQ(knoten[k].nr, int(k + 1));
      d.orte.emplace_back(knoten[k].x, knoten[k].y);
    }
    const int numnp = int(d.orte.size());
    std::vector<std::int32_t> kopf(100), id;
    EXPECT_EQ(FMOPEN(basis() + ".sul", 9, 170, 512, "OLD"), 0);
    EXPECT_EQ(FMINIT(0, 9), 0);
    EXPECT_EQ(FMGETI(kopf.data(), 100, 1, 9), 0);
    EXPECT_EQ(kopf[0], numnp);
    id.resize(std::size_t(kopf[20]) * std::size_t(numnp));
    EXPECT_EQ(FMGETI(id.data(), std::int64_t(id.size()), 8, 9), 0);
    FMCLOS(9);
    int neq = 0;
    for (auto e : id) neq = std::max(neq, std::abs(e));
    // A record of the displacements a load case, at least neq reals.
    const std::string ver = sulmlauf::lesen(datei("ver"));
    const std::size_t satz = ver.size() / kLastfaelle;
    EXPECT_EQ(satz * kLastfaelle, ver.size());
    EXPECT_GE(satz, 4 * std::size_t(neq));
    d.w.assign(kLastfaelle, std::vector<double>(std::size_t(numnp), 0.0));
    for (I8 l = 0; l < kLastfaelle; ++l)
      for (int k = 0; k < numnp; ++k) {
        const int e = std::abs(id[std::size_t(kopf[20] * k + 2)]);
        if (e > 0) d.w[std::size_t(l)][std::size_t(k)] = sulmlauf::f32(ver, std::size_t(l) * satz + 4 * std::size_t(e - 1));
      }
    return d;
  }
  // In the load cases from `ab` on, every image node of the original deflects
  // as the original's node (to the solver's single precision), the largest
  // deflection too. The solver input holds the nodes to the millimetre: an
  // image off the grid of millimetres (a turn by 30 degrees) is a mesh of
  // slightly other shape, to be compared within `genau` of the value.
  static void wie_das_original(const Durchbiegungen& original, const Durchbiegungen& bild, const Abbildung& a,
                               std::size_t ab = 0, double genau = 1e-5) {
    ASSERT_EQ(bild.orte.size(), original.orte.size());
    for (std::size_t l = ab; l < std::size_t(kLastfaelle); ++l) {
      double groesste = 0, groesste_bild = 0;
      for (std::size_t k = 0; k < original.orte.size(); ++k) {
        auto [x, y] = original.orte[k];
        a.punkt(x, y);
        std::size_t j = 0;
        while (j < bild.orte.size() &&
               (std::fabs(bild.orte[j].first - x) > 1e-3 || std::fabs(bild.orte[j].second - y) > 1e-3))
          ++j;
        ASSERT_LT(j, bild.orte.size()) << x << " " << y;
        const double w = original.w[l][k];
        EXPECT_NEAR(bild.w[l][j], w, genau * std::fabs(w) + 1e-10)
            << "load case " << l + 1 << " node at " << original.orte[k].first << " " << original.orte[k].second;
        groesste = std::max(groesste, std::fabs(w));
        groesste_bild = std::max(groesste_bild, std::fabs(bild.w[l][j]));
      }
      EXPECT_GT(groesste, 1e-6) << l + 1;
      EXPECT_NEAR(groesste_bild, groesste, genau * groesste) << l + 1;
    }
  }
  // The slab of supports l made and mapped by a: by the point edit, or
  // copied with its source deleted; what was said.
  std::string abbilden(Lagerung l, const Abbildung& a, bool vor_ort) {
    leeren();
    platte(l);
    boxen_.clear();
    if (vor_ort) {
      punkt_aendern(a);
    } else {
      alles_waehlen();
      kopieren_und_loeschen(a);
    }
    kzeichnen::nicht_kopierte_melden("Nicht kopiert:");
    return boxen_.empty() ? "" : boxen_[0];
  }
};

}  // namespace

// The slab, then the slab turned by 90 degrees about (10, -2) and the slab
// mirrored at x = 20 by the commands, each with its source deleted and
// calculated: in every load case every image node deflects as the
// original's node (to the solver's single precision), the largest
// deflection too.
TEST_F(FeKopieRechnen, TurnedAndMirroredSlabDeflectsAsTheOriginal) {
  ASSERT_NO_FATAL_FAILURE(platte());
  const Durchbiegungen original = rechnen();
  ASSERT_EQ(original.orte.size(), 20u);
  for (const Abbildung& a : {kGedreht90, kSenkrecht}) {
    leeren();
    ASSERT_NO_FATAL_FAILURE(platte());
    alles_waehlen();
    boxen_.clear();
    if (a.art == Abbildung::drehen) {
      ASSERT_EQ(befehl(4, 3, "1 90 10 -2"), 0);
      EXPECT_TRUE(gezeigt("Anzahl rotierter Elemente: 21"));
    } else {
      const I8 achse = kante(20, 0, 20, 1);
      dtest::antworten = {dtest::position(0, 1, achse)};
      ASSERT_EQ(befehl(4, 2, ""), 0);
      EXPECT_TRUE(gezeigt("Anzahl gespiegelter Elemente: 21"));
    }
    EXPECT_TRUE(boxen_.empty()) << boxen_[0];
    ASSERT_EQ(LOEELEM(0, 2), 0);
    const Durchbiegungen bild = rechnen();
    wie_das_original(original, bild, a);
  }
}

// The slab clamped along x = 0 (w and the rotation about y held) with w
// held on its other three edges, turned by 30 and 45 degrees and mirrored
// at an inclined axis, by the copy and by the point edit: nothing is
// dropped, the clamping's image holds both rotations, and every image node
// deflects as the original's node under the vertical loads.
TEST_F(FeKopieRechnen, TurnedClampedSlabDeflectsAsTheOriginal) {
  ASSERT_NO_FATAL_FAILURE(platte(Lagerung::eingespannt));
  const Durchbiegungen original = rechnen();
  ASSERT_EQ(original.orte.size(), 20u);
  for (const Abbildung& a : {kGedreht30, drehkopie(45), spiegelkopie(0, 0, 2, 1)})
    for (const bool vor_ort : {false, true}) {
      SCOPED_TRACE(std::to_string(a.grad) + "/" + std::to_string(a.phi) + (vor_ort ? " point edit" : " copy"));
      EXPECT_EQ(abbilden(Lagerung::eingespannt, a, vor_ort), "");
      const Durchbiegungen bild = rechnen();
      wie_das_original(original, bild, a, 3, a.art == Abbildung::drehen ? 1e-3 : 1e-5);
    }
}

// An interior single support holding w and the rotation about x, turned by
// 30 degrees or mirrored at an inclined axis, keeps w: the rotation alone
// is dropped and said at the image's place, and the slab deflects as the
// original with w alone held there under the vertical loads.
TEST_F(FeKopieRechnen, InteriorSupportTurnedKeepsW) {
  ASSERT_NO_FATAL_FAILURE(platte(Lagerung::innen_nur_w));
  const Durchbiegungen original = rechnen();
  for (const Abbildung& a : {kGedreht30, spiegelkopie(0, 0, 2, 1)})
    for (const bool vor_ort : {false, true}) {
      SCOPED_TRACE(std::to_string(a.grad) + "/" + std::to_string(a.phi) + (vor_ort ? " point edit" : " copy"));
      double x = 4, y = 2;
      a.punkt(x, y);
      char t[128];
      std::snprintf(t, sizeof t, "%s\nLager bei x=%.3f y=%.3f: Verdrehung fest um schräge Achse",
                    vor_ort ? "Nicht übernommen:" : "Nicht kopiert:", x, y);
      EXPECT_EQ(abbilden(Lagerung::innen, a, vor_ort), kbase::L1(t));
      const Durchbiegungen bild = rechnen();
      wie_das_original(original, bild, a, 3, a.art == Abbildung::drehen ? 1e-3 : 1e-5);
    }
}

// A single hinge (M = 0) at (2, 1), a corner where the first of the two
// elements it joins holds it in its fourth column: the slab mirrored at
// x = 20 by the copy and by the point edit keeps the hinge at the image of
// its node (the point edit takes the mirrored element's corners in reverse
// as the copy does; an element left turning clockwise would have its
// corners put right by the calculation, and the hinge's column with them
// would name another node), and every image node deflects as the
// original's node.
TEST_F(FeKopieRechnen, SingleHingeMirroredStaysAtTheImageOfItsNode) {
  const auto mit_gelenk = [] {
    ASSERT_NO_FATAL_FAILURE(platte(Lagerung::eingespannt));
    const I8 element = zeilen(310)[1];
    I8 spalte = 0;
    for (int c = 7; c <= 10; ++c)
      if (P_FELD.X(E_FELD.I(element, c)) == 2.0 && P_FELD.Y(E_FELD.I(element, c)) == 1.0) spalte = c;
    ASSERT_EQ(spalte, 10);
    auto& a = FEL_AKTUELL;
    a = {};
    a.art = 1;
    a.x1 = 2, a.y1 = 1;
    a.setzen(1, -5.0);
    a.wort[2] = element, a.wort[3] = spalte;
    a.real2 = 1.0;
    I8 n = 0;
    ASSERT_EQ(FELEIN(n), 0);
    ASSERT_EQ(E_FELD.I(n, 7), E_FELD.I(element, int(spalte)));
  };
  ASSERT_NO_FATAL_FAILURE(mit_gelenk());
  const Durchbiegungen original = rechnen();
  for (const bool vor_ort : {false, true}) {
    SCOPED_TRACE(vor_ort ? "point edit" : "copy");
    leeren();
    ASSERT_NO_FATAL_FAILURE(mit_gelenk());
    boxen_.clear();
    if (vor_ort) {
      ASSERT_NO_FATAL_FAILURE(punkt_aendern(kSenkrecht));
    } else {
      alles_waehlen();
      ASSERT_NO_FATAL_FAILURE(kopieren_und_loeschen(kSenkrecht));
    }
    EXPECT_TRUE(boxen_.empty()) << boxen_[0];
    const Durchbiegungen bild = rechnen();
    wie_das_original(original, bild, kSenkrecht);
  }
}

#endif
