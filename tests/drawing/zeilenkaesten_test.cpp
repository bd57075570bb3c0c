// The kept index of row boxes against the plain pass over every row: random
// plans of edges and circles changed the ways the program changes them
// (rows made and freed, points moved, rows retyped, layers and scales
// changed, counts lowered and raised directly, an undo restoring whole
// columns), asked at random places after every change.
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "core/drawdb/creators.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/undo.h"
#include "drawing/kanten.h"
#include "drawing/kreise.h"
#include "drawing/zeilenkaesten.h"
#include "tests/drawing/zeichentest.h"

namespace {

class Zeilenkaesten : public ztest::ZeichenTest {
 protected:
  void SetUp() override {
    ZeichenTest::SetUp();
    PLAN_MASSSTAEBE.folie = 1;
  }
};

// Random places and the places of a quarter of the points asked of both, for the
// current scale and another one.
void kaesten_wie_durchgang(std::mt19937& zufall, const char* schritt) {
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::int64_t> a, b;
  const int zufaellig = 12;
  for (int i = 0; i < zufaellig + int(P_FELD.anzahl / 4); ++i) {
    const bool punkt = i >= zufaellig;
    const std::int64_t p = 4 * (i - zufaellig) + 1 + i % 4;
    const double x = punkt ? std::as_const(P_FELD).X(p) : 24 * u(zufall) - 2;
    const double y = punkt ? std::as_const(P_FELD).Y(p) : 24 * u(zufall) - 2;
    // From a point to beyond the plan, now and then an empty square.
    const double h = punkt ? 0.1 * (i % 3) : i % 4 == 0 ? 0.0 : std::pow(10.0, 3 * u(zufall) - 2);
    const double x0 = x - h, x1 = !punkt && i % 7 == 6 ? x - 2 * h - 1 : x + h;
    for (const std::int64_t massstab : {kdb::current_scale(), kdb::current_scale() + 1}) {
      bool alles_a = false, alles_b = false;
      kzeichnen::zeilen_am_ort(x0, y - h, x1, y + h, massstab, a, alles_a);
      kzeichnen::zeilen_am_ort_durchgehen(x0, y - h, x1, y + h, massstab, b, alles_b);
      ASSERT_EQ(a, b) << schritt << " at " << x << " " << y << " half side " << h;
      ASSERT_EQ(alles_a, alles_b) << schritt << " at " << x << " " << y << " half side " << h;
    }
  }
}

TEST_F(Zeilenkaesten, ChangedPlansGiveThePlainPassRows) {
  std::mt19937 zufall(2718);
  std::uniform_real_distribution<double> u(0, 1);
  auto zahl = [&](std::int64_t bis) { return 1 + std::int64_t(u(zufall) * double(bis)) % bis; };
  auto kante = [&] {
    std::int64_t p[2]{}, row = 0;
    const double x = 20 * u(zufall), y = 20 * u(zufall), l = u(zufall) < 0.9 ? u(zufall) : 15 * u(zufall);
    double xs[2]{x, x + l * (u(zufall) - 0.5)}, ys[2]{y, y + l * (u(zufall) - 0.5)};
    EXPECT_EQ(KANTE(row, p, xs, ys), 0);
  };
  auto kreis = [&] {
    std::int64_t p[3]{}, row = 0;
    const double xm = 20 * u(zufall), ym = 20 * u(zufall), r = 0.05 + u(zufall);
    if (u(zufall) < 0.6) {
      double x[4]{xm - r, xm + r, 0, 0}, y[4]{ym, ym, 0, 0};
      EXPECT_EQ(KREIS(row, p, x, y, 1), 0);
    } else {
      double x[4]{xm - r, xm + r, 0, 0.2 + 0.6 * u(zufall)}, y[4]{ym, ym + r * (u(zufall) - 0.5), 0, 0};
      EXPECT_EQ(KREIS(row, p, x, y, 6), 0);
    }
  };
  for (int plan = 0; plan < 3; ++plan) {
    E_FELD.clear();
    P_FELD.clear();
    kdb::punktfeld_geaendert();
    kdb::undo_leeren();
    kaesten_wie_durchgang(zufall, "empty");
    for (int i = 0; i < 150; ++i) u(zufall) < 0.7 ? kante() : kreis();
    kaesten_wie_durchgang(zufall, "made");
    for (int schritt = 0; schritt < 40; ++schritt) {
      const std::int64_t r = zahl(E_FELD.anzahl), p = zahl(P_FELD.anzahl);
      const char* was = "";
      switch (schritt % 10) {
        case 0:
          was = "new rows";
          for (int i = 0; i < 5; ++i) u(zufall) < 0.7 ? kante() : kreis();
          break;
        case 1:
          was = "point moved";
          P_FELD.X(p) += 10 * (u(zufall) - 0.5);
          P_FELD.Y(p) = 20 * u(zufall);
          break;
        case 2:
          was = "row freed";
          ELEMFREI(r);
          break;
        case 3:
          was = "row retyped";
          E_FELD.I(r, 1) = u(zufall) < 0.5 ? kdb::TYP_TEXT : kdb::TYP_KANTE;
          break;
        case 4:
          was = "layer and scale";
          E_FELD.I(r, 6) = u(zufall) < 0.3 ? 0 : 2;
          E_FELD.I(zahl(E_FELD.anzahl), 2) += 100000;
          break;
        case 5:
          was = "radius and kind";
          E_FELD.R(r, 1) = 3 * u(zufall);
          E_FELD.I(r, 11) = u(zufall) < 0.5 ? 3 : 1;
          break;
        case 6:
          was = "end point renumbered";
          E_FELD.I(r, 7 + int(u(zufall) * 2)) = zahl(P_FELD.anzahl + 20);
          break;
        case 7:
          was = "counts lowered and raised";
          {
            const std::int64_t e = E_FELD.anzahl, n = P_FELD.anzahl;
            E_FELD.anzahl = e - 7, P_FELD.anzahl = n - 9;
            kaesten_wie_durchgang(zufall, "counts lowered");
            E_FELD.anzahl = e, P_FELD.anzahl = n;
          }
          break;
        case 8:
          was = "copy taken";
          PLZUSTAND();
          for (int i = 0; i < 8; ++i) kante();
          P_FELD.X(p) = -5;
          break;
        case 9:
          was = "undo";
          if (kdb::undo_anzahl() > 0) {
            EXPECT_EQ(PLZURUECK(), 0);
          }
          break;
      }
      kaesten_wie_durchgang(zufall, was);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
