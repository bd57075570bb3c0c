// The point edit over a plan of bars finds the elements of its points in
// one pass: every field of every element and point after the edit is what
// the edit gave when it searched the plan for each moved point (PTEST point
// by point, run here step by step as the command ran it). The plan: two U
// bars sharing their bottom line and its points, a third apart, each with
// its bending shape, extract and mark, a text bound to a leg, a free text,
// the mark the rotations turn about and the edge the mirrors use.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <memory>
#include <vector>

#include "core/base/geom2d.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/pointfield.h"
#include "core/system/dialog_haken.h"
#include "dialogue/punkte.h"
#include "drawing/linien.h"
#include "drawing/punktaendern.h"
#include "drawing/transformieren.h"
#include "tests/reinforcement/bars/stabtest.h"

using dtest::position;

namespace pkt_staebe {

using namespace kbew;

constexpr double kGrad = 0.01745329251994;

struct Aenderung {
  std::int64_t op;
  double a, b, c;               // angle and centre; the axis's x at y = 0 and its slope; dx, dy
  double x1, y1, x2, y2;        // the window
  friend std::ostream& operator<<(std::ostream& o, const Aenderung& f) {
    return o << "op " << f.op << " (" << f.a << ", " << f.b << ", " << f.c << ") window " << f.x1 << " " << f.y1
             << " " << f.x2 << " " << f.y2;
  }
};

class PunktAendernStaebe : public stest::Zeichnen, public ::testing::WithParamInterface<Aenderung> {
 protected:
  std::unique_ptr<stest::Fensterhaken> ortung;
  std::int64_t achse = 0;
  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
  void SetUp() override {
    Zeichnen::SetUp();
    ortung = std::make_unique<stest::Fensterhaken>();
  }
  void TearDown() override {
    ortung.reset();
    kzeichnen::PUNKT_AENDERN_VORGABEN = {};
    Zeichnen::TearDown();
  }
  void stab(const std::vector<std::int64_t>& l, std::int64_t pos) {
    const std::int64_t bf = form({l[0], l[1], l[2]}, SA_FESTE_LAENGE, 0.5, SA_FESTE_LAENGE, 0.8);
    positionieren(bf, pos, 12.0);
    auszug(bf);
    auto& p = PZ_ZUSTAND;
    p.bf = bf;
    p.schenkel = 1;
    p.t = 0.4;
    p.option = 2;
    p.odx = -0.7, p.ody = 0.3;
    std::int64_t pz = 0;
    ASSERT_EQ(PZEIN(pz), 0);
  }
  void plan_bauen() {
    E_FELD.clear();
    P_FELD.clear();
    T_FELD.clear();
    kdb::punktfeld_geaendert();
    BF_ZUSTAND = {};  // a shape's length is written from the last one measured
    PZ_ZUSTAND = {};
    const auto u = u_linien();
    stab(u, 1);
    stab({linie(1, 0.4, 1, 0), u[1], linie(2, 0, 2, 0.4)}, 2);
    stab({linie(6, 0.5, 6, 0), linie(6, 0, 9, 0), linie(9, 0, 9, 0.5)}, 3);
    std::int64_t n = 0, p = E_FELD.I(u[2], 7), ref = u[2];
    double x = 3.2, y = 0.2, w = 90;
    ASSERT_EQ(TEXTE(n, p, x, y, w, ref, "Buegel"), 0);
    p = 0, ref = 0, x = 4, y = 1, w = 10;
    ASSERT_EQ(TEXTE(n, p, x, y, w, ref, "frei"), 0);
    std::int64_t m = 0;
    p = 0, x = 1, y = 2;
    ASSERT_EQ(MARKE(m, p, x, y), 0);
    const Aenderung f = GetParam();
    ax1 = f.b, ay1 = -4, ax2 = f.b + 8 * f.c, ay2 = 4;
    achse = kante(ax1, ay1, ax2, ay2);
  }
  void umformen(double& x, double& y) const {
    const Aenderung f = GetParam();
    if (f.op == 1) x += f.b, y += f.c;
    if (f.op == 3) V2ROTP(1.0, 2.0, x, y, f.a * kGrad, x, y);
    if (f.op == 4) V2SPIP(ax1, ay1, ax2, ay2, x, y, x, y);
  }
  // The edit as it ran before, step by step.
  void wie_bisher() {
    const Aenderung f = GetParam();
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
      double &x = P_FELD.X(p), &y = P_FELD.Y(p);
      if (P_FELD.typ(p) != kdb::PT_PUNKT || P_FELD.I(p, 5) <= 0 || P_FELD.I(p, 2) != kdb::current_scale()) continue;
      if (!(f.x1 < x && x < f.x2 && f.y1 < y && y < f.y2)) continue;
      umformen(x, y);
      P_FELD.I(p, 3) = kdb::bit_gesetzt(P_FELD.I(p, 3), CBIT.markiert);
    }
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
      if (!kdb::bit_an(P_FELD.I(p, 3), CBIT.markiert)) continue;
      P_FELD.I(p, 3) = kdb::bit_geloescht(P_FELD.I(p, 3), CBIT.markiert);
      std::int64_t n = 0;
      PTEST(p, n, 1, 0);
    }
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      if (!E_FELD.live(r) || !kdb::markiert(r)) continue;
      if (f.op == 3) kzeichnen::nachfuehren(r, kzeichnen::drehung(f.a, 1.0, 2.0));
      if (f.op == 4) WINKEL_NACHFUEHREN(r, ax1, ay1, ax2, ay2);
    }
    ASSERT_EQ(AELEM(1), 0);
    if (kzeichnen::NACHBARN.sl_anzahlen_aktualisieren) kzeichnen::NACHBARN.sl_anzahlen_aktualisieren(1);
    ASSERT_EQ(AELEM(4), 0);
  }
  void befehl_geben() {
    const Aenderung f = GetParam();
    char fenster[80];
    std::snprintf(fenster, sizeof fenster, " %g %g %g %g", f.x1, f.y1, f.x2, f.y2);
    char zeile[160] = "";
    if (f.op == 1) std::snprintf(zeile, sizeof zeile, "1 1 4 %g %g%s", f.b, f.c, fenster);
    if (f.op == 3) std::snprintf(zeile, sizeof zeile, "3 1 %g 1 2%s", f.a, fenster);
    if (f.op == 4) {
      dtest::antworten = {position(ax1, ay1, achse), position(f.x1, f.y1), position(f.x2, f.y2)};
      std::snprintf(zeile, sizeof zeile, "4 1");
    }
    ASSERT_EQ(befehl(2, 2, zeile), 0);
  }
  // Every column of every row and point in use, the reals as their bits.
  static std::vector<std::int64_t> felder() {
    std::vector<std::int64_t> v{E_FELD.anzahl, P_FELD.anzahl};
    for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
      for (int c = 1; c <= kdb::kElemIntCols; ++c) v.push_back(E_FELD.I(r, c));
      for (int c = 1; c <= kdb::kElemRealCols; ++c) v.push_back(std::bit_cast<std::int64_t>(E_FELD.R(r, c)));
    }
    for (std::int64_t p = 1; p <= P_FELD.anzahl; ++p) {
      for (int c = 1; c <= kdb::kPointIntCols; ++c) v.push_back(P_FELD.I(p, c));
      v.push_back(std::bit_cast<std::int64_t>(P_FELD.X(p)));
      v.push_back(std::bit_cast<std::int64_t>(P_FELD.Y(p)));
    }
    return v;
  }
};

TEST_P(PunktAendernStaebe, EveryFieldAsWhenEachPointWasSearchedAlone) {
  plan_bauen();
  const std::vector<std::int64_t> vor = felder();
  wie_bisher();
  const std::vector<std::int64_t> bisher = felder();
  ASSERT_NE(bisher, vor);
  plan_bauen();
  const std::vector<std::int64_t> neu = felder();
  for (std::size_t k = 0; k < neu.size(); ++k) ASSERT_EQ(neu[k], vor[k]) << " word " << k;
  befehl_geben();
  const std::vector<std::int64_t> jetzt = felder();
  ASSERT_EQ(jetzt.size(), bisher.size());
  for (std::size_t k = 0; k < jetzt.size(); ++k) ASSERT_EQ(jetzt[k], bisher[k]) << GetParam() << " word " << k;
  for (std::int64_t r = 1; r <= E_FELD.anzahl; ++r) {
    EXPECT_FALSE(E_FELD.live(r) && kdb::markiert(r)) << "row " << r;
  }
}

// Rotations about the mark at (1, 2), mirrors at a vertical and an inclined
// edge, a move; the whole plan, and a window round the shared bottom line's
// left end (bar 1's left leg and bar 2's, bar 3 untouched).
INSTANTIATE_TEST_SUITE_P(
    Faelle, PunktAendernStaebe,
    ::testing::Values(Aenderung{3, 90, 0, 0, -5, -5, 12, 5}, Aenderung{3, -30, 0, 0, -0.5, -0.5, 1.5, 1},
                      Aenderung{4, 0, 4.5, 0, -5, -5, 12, 5}, Aenderung{4, 0, 1, 0.5, -0.5, -0.5, 1.5, 1},
                      Aenderung{1, 0, 1, 0.5, -5, -5, 12, 5}, Aenderung{1, 0, -0.3, 0.2, -0.5, -0.5, 1.5, 1}));

}  // namespace pkt_staebe
