// Copy, rotate and mirror of the selection: reported cases worked out by
// hand, a class entered by a test, and what is passed over.
#include <cmath>

#include "core/base/fixtext.h"
#include "core/drawdb/creators.h"
#include "core/drawdb/pointfield.h"
#include "core/base/curves.h"
#include "drawing/flaeche.h"
#include "drawing/kreise.h"
#include "drawing/kurve.h"
#include "drawing/linien.h"
#include "drawing/schraffur.h"
#include "drawing/transformieren.h"
#include "tests/drawing/zeichentest.h"

using dtest::position;

namespace {

class Transformieren : public ztest::ZeichenTest {
 protected:
  void TearDown() override {
    kzeichnen::TRANSFORM_VORGABEN = {};
    kzeichnen::KOPIERKLASSEN[777] = {};
    kzeichnen::RAHMEN_VORGABEN = {};
    CFLAECHEN.vor = {1, 2, 2, 1, 1, 1};
    CFLAECHEN.vor_faktor = 1.0;
    KURVEN_ZUSTAND.vor_art = 3;
    ZeichenTest::TearDown();
  }
  // Coordinates of a list of point numbers.
  static std::vector<double> xy(const std::vector<std::int64_t>& p) {
    std::vector<double> v;
    for (auto n : p) {
      v.push_back(std::round(P_FELD.X(n) * 1e9) / 1e9 + 0.0);
      v.push_back(std::round(P_FELD.Y(n) * 1e9) / 1e9 + 0.0);
    }
    return v;
  }
  static std::vector<double> umriss() {
    std::vector<std::int64_t> p;
    for (std::int64_t i = 1; i <= CSCHI4.anzahl; ++i) p.push_back(CSCHI4.P(i));
    return xy(p);
  }
  static std::int64_t schraffur(const std::vector<double>& ecken) {
    auto& c = CSCHI4;
    c.anzahl = std::int64_t(ecken.size() / 2);
    for (std::int64_t i = 1; i <= c.anzahl; ++i)
      c.P(i) = 0, c.X(i) = ecken[std::size_t(2 * i - 2)], c.Y(i) = ecken[std::size_t(2 * i - 1)];
    c.fuellzeile = 0;
    c.namenszeile = 0;
    std::int64_t r = 0;
    EXPECT_EQ(SCHEIN(r), 0);
    return r;
  }
  // An area with its label offset (dx, dy).
  static std::int64_t flaeche(const std::vector<double>& ecken, double dx, double dy) {
    auto& c = CFLAECHEN;
    c.anzahl = std::int64_t(ecken.size() / 2);
    for (std::int64_t i = 1; i <= c.anzahl; ++i)
      c.P(i) = 0, c.X(i) = ecken[std::size_t(2 * i - 2)], c.Y(i) = ecken[std::size_t(2 * i - 1)];
    c.dx = dx, c.dy = dy, c.winkel = 0;
    c.text = std::string(80, ' ');
    std::int64_t r = 0;
    EXPECT_EQ(FLEIN(r), 0);
    return r;
  }
  // The rows of a type above `ab`.
  static std::vector<std::int64_t> neue(std::int64_t typ, std::int64_t ab) {
    std::vector<std::int64_t> z;
    for (auto r : zeilen(typ))
      if (r > ab) z.push_back(r);
    return z;
  }
  static std::vector<std::vector<double>> kanten(std::int64_t ab = 0) {
    std::vector<std::vector<double>> k;
    for (auto r : zeilen(kdb::TYP_KANTE))
      if (r > ab) {
        const std::int64_t a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
        k.push_back({P_FELD.X(a), P_FELD.Y(a), P_FELD.X(b), P_FELD.Y(b)});
      }
    return k;
  }
  static std::int64_t text(double x, double y, double w) {
    std::int64_t n = 0, p = 0, ref = 0;
    double px = x, py = y, pw = w;
    EXPECT_EQ(TEXTE(n, p, px, py, pw, ref, "Achse A"), 0);
    return n;
  }
  // Selected on layer 1 (rows of layer 0 are never taken).
  static void waehlen(std::int64_t r) {
    if (E_FELD.I(r, 6) == 0) E_FELD.I(r, 6) = 1;
    kdb::selektieren(r);
  }
  using K = std::vector<std::vector<double>>;
};

TEST_F(Transformieren, CopiesAlongAVectorShareTheirPoints) {
  const std::int64_t a = kante(0, 0, 1, 0);
  E_FELD.I(a, 6) = 4;
  E_FELD.I(a, 2) += 7;
  waehlen(a);
  const std::int64_t ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "3 4 2 0 ]"), 0);
  EXPECT_EQ(kanten(ab), (K{{2, 0, 3, 0}, {4, 0, 5, 0}, {6, 0, 7, 0}}));
  for (auto r : zeilen(kdb::TYP_KANTE)) {
    EXPECT_EQ(E_FELD.I(r, 2), E_FELD.I(a, 2));
    EXPECT_EQ(E_FELD.I(r, 6), 4);
    if (r > ab) {
      EXPECT_FALSE(kdb::selektiert(r));
    }
  }
  EXPECT_TRUE(gezeigt("Anzahl kopierter Elemente: 3"));
  // A chain copied by (-1,0): the copies share (0,0) as the sources share
  // (1,0), and the first lands on the existing point (0,0)... of the source.
  E_FELD.clear();
  P_FELD.clear();
  const std::int64_t b = kante(0, 0, 1, 0), c = kante(1, 0, 1, 1);
  waehlen(b);
  waehlen(c);
  const std::int64_t ab2 = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "1 4 -1 0 ]"), 0);
  const auto z = zeilen(kdb::TYP_KANTE);
  ASSERT_EQ(z.size(), 4u);
  EXPECT_EQ(kanten(ab2), (K{{-1, 0, 0, 0}, {0, 0, 0, 1}}));
  EXPECT_EQ(E_FELD.I(z[2], 8), E_FELD.I(z[3], 7));
  EXPECT_EQ(E_FELD.I(z[2], 8), E_FELD.I(b, 7));
  // Size 0: no copy, no message.
  ASSERT_EQ(befehl(4, 1, "1 5 0 0"), 0);
  EXPECT_EQ(zeilen(kdb::TYP_KANTE).size(), 4u);
}

TEST_F(Transformieren, RotatedTextsAndMirroredTextAndArc) {
  const std::int64_t t = text(1, 0, 10);
  waehlen(t);
  const std::int64_t ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 3, "4 90 0 0"), 0);
  std::vector<double> w;
  for (auto r : zeilen(kdb::TYP_TEXT))
    if (r > ab) w.push_back(E_FELD.R(r, 1));
  EXPECT_EQ(w, (std::vector<double>{100, 190, 280, 370}));
  EXPECT_TRUE(gezeigt("Anzahl rotierter Elemente: 4"));
  // Mirrored at the edge on x = 0: a text at (2,0) angle 0 stands at (-2,0), 360.
  E_FELD.clear();
  P_FELD.clear();
  T_FELD.clear();
  const std::int64_t achse = kante(0, -5, 0, 5);
  const std::int64_t s = text(2, 0, 0);
  std::int64_t bogen = 0, bp[3]{};
  double bx[4] = {1, 0, 0, 1}, by[4] = {0, 1, 0, 0};
  ASSERT_EQ(KREIS(bogen, bp, bx, by, KB_PPR), 0);
  waehlen(s);
  waehlen(bogen);
  const std::int64_t ab2 = E_FELD.anzahl;
  dtest::antworten = {position(0, 1, achse)};
  ASSERT_EQ(befehl(4, 2, ""), 0);
  std::int64_t neu_text = 0, neu_bogen = 0;
  for (std::int64_t r = ab2 + 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) == kdb::TYP_TEXT) neu_text = r;
    if (E_FELD.typ(r) == kdb::TYP_KREIS) neu_bogen = r;
  }
  ASSERT_GT(neu_text, 0);
  ASSERT_GT(neu_bogen, 0);
  const std::int64_t tp = E_FELD.I(neu_text, 9);
  EXPECT_NEAR(P_FELD.X(tp), -2, 1e-12);
  EXPECT_NEAR(E_FELD.R(neu_text, 1), 360, 1e-9);
  ASSERT_EQ(KR_RECHNE(neu_bogen), 0);
  EXPECT_NEAR(KREISDATEN.px[0], 0, 1e-12);
  EXPECT_NEAR(KREISDATEN.py[0], 1, 1e-12);
  EXPECT_NEAR(KREISDATEN.px[1], -1, 1e-12);
  EXPECT_NEAR(KREISDATEN.py[1], 0, 1e-12);
  EXPECT_NEAR(KREISDATEN.x[0], 0, 1e-9);  // the same centre: the mirror image
  EXPECT_NEAR(KREISDATEN.y[0], 0, 1e-9);
  EXPECT_TRUE(gezeigt("Anzahl gespiegelter Elemente: 2"));
}

std::vector<std::vector<double>> fremde;

TEST_F(Transformieren, AClassEnteredByItsOwnerIsTransformedUnregisteredOnesSkipped) {
  // A class of another module: a row of type 777 with its point in column 7.
  kzeichnen::kopierklasse_eintragen(777, [](std::int64_t row, const kzeichnen::Abbildung& a) {
    double x = 0, y = 0;
    if (PKTLES(E_FELD.I(row, 7), x, y) != 0) return 1;
    a.punkt(x, y);
    fremde.push_back({x, y, a.textwinkel(30)});
    return 0;
  });
  std::int64_t m = 0, mp = 0;
  double mx = 2, my = 0;
  ASSERT_EQ(MARKE(m, mp, mx, my), 0);
  E_FELD.I(m, 1) = 777;
  waehlen(m);
  std::int64_t u = 0, up = 0;
  double ux = 5, uy = 5;
  ASSERT_EQ(MARKE(u, up, ux, uy), 0);
  E_FELD.I(u, 1) = 778;  // nobody entered this one
  waehlen(u);
  const std::int64_t achse = kante(0, -5, 0, 5);
  fremde.clear();
  ASSERT_EQ(befehl(4, 1, "2 4 1 0 ]"), 0);
  ASSERT_EQ(befehl(4, 3, "1 90 0 0"), 0);
  dtest::antworten = {position(0, 1, achse)};
  ASSERT_EQ(befehl(4, 2, ""), 0);
  ASSERT_EQ(fremde.size(), 4u);
  EXPECT_EQ(fremde[0], (std::vector<double>{3, 0, 30}));
  EXPECT_EQ(fremde[1], (std::vector<double>{4, 0, 30}));
  EXPECT_NEAR(fremde[2][0], 0, 1e-12);
  EXPECT_NEAR(fremde[2][1], 2, 1e-12);
  EXPECT_EQ(fremde[2][2], 120);
  EXPECT_NEAR(fremde[3][0], -2, 1e-12);
  EXPECT_TRUE(gezeigt("Anzahl kopierter Elemente: 2"));
  EXPECT_TRUE(gezeigt("Anzahl gespiegelter Elemente: 1"));
  // Only the unregistered class selected: nothing counted.
  kdb::abwaehlen(m);
  ASSERT_EQ(befehl(4, 3, "1 90 0 0"), 0);
  EXPECT_TRUE(gezeigt("Es sind keine Elemente selektiert"));
}

// Hatches and areas keep their sense of rotation when mirrored; an area's
// label point is mirrored with it, and the mirrored copy keeps the source's
// display values (which stay the presets). Copies by a vector take the
// presets; the label offset is neither rotated nor moved.
TEST_F(Transformieren, HatchesAreasAndCurvesCopiedRotatedAndMirrored) {
  const std::int64_t achse = kante(0, -5, 0, 5);
  const std::int64_t h = schraffur({1, 0, 2, 0, 2, 1, 1, 1});
  const std::int64_t f = flaeche({1, 2, 2, 2, 2, 3, 1, 3}, 0.25, 0.5);
  const std::int64_t fz = E_FELD.I(f, 4);
  for (int k = 0; k < 6; ++k) E_FELD.I(fz, 5 + k) = k % 2 ? 1 : 2;  // the area's own display values
  const std::vector<std::int64_t> eigene = {2, 1, 2, 1, 2, 1};
  auto& k = KURVEN_ZUSTAND;
  k.n = 3;
  for (int i = 1; i <= 3; ++i) k.pkt[std::size_t(i)] = 0, k.x[std::size_t(i)] = i, k.y[std::size_t(i)] = 5;
  k.vor_art = 1;
  std::int64_t kv = 0;
  ASSERT_EQ(KVEIN(kv), 0);
  for (auto r : {h, f, kv}) waehlen(r);
  CFLAECHEN.vor_faktor = 0.75;
  KURVEN_ZUSTAND.vor_art = 2;

  // Copied by (4, 0).
  std::int64_t ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "1 4 4 0 ]"), 0);
  EXPECT_TRUE(gezeigt("Anzahl kopierter Elemente: 3"));
  auto hs = neue(kdb::TYP_SCHRAFFUR, ab);
  ASSERT_EQ(hs.size(), 1u);
  ASSERT_EQ(SCHLES(hs[0]), 0);
  EXPECT_EQ(umriss(), (std::vector<double>{5, 0, 6, 0, 6, 1, 5, 1}));
  auto fs = neue(kdb::TYP_FLAECHE, ab);
  ASSERT_EQ(fs.size(), 1u);
  ASSERT_EQ(FLLES(fs[0]), 0);
  EXPECT_EQ(CFLAECHEN.X(1), 5);
  EXPECT_EQ(CFLAECHEN.dx, 0.25);
  EXPECT_EQ(CFLAECHEN.dy, 0.5);
  EXPECT_EQ(CFLAECHEN.faktor, 0.75);
  EXPECT_EQ(std::vector<std::int64_t>(CFLAECHEN.opt.begin(), CFLAECHEN.opt.end()),
            (std::vector<std::int64_t>{1, 2, 2, 1, 1, 1}));
  auto ks = neue(kdb::TYP_KURVE, ab);
  ASSERT_EQ(ks.size(), 1u);
  ASSERT_EQ(KVLES(ks[0]), 0);
  EXPECT_EQ(KURVEN_ZUSTAND.art, 2) << "kind from the curve presets";
  EXPECT_EQ(KURVEN_ZUSTAND.x[1], 5);
  EXPECT_EQ(KURVEN_ZUSTAND.x[3], 7);
  EXPECT_EQ(E_FELD.I(ks[0], 2), E_FELD.I(kv, 2));

  // Rotated by 90 degrees about (0, 0): the label keeps its offset.
  ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 3, "1 90 0 0"), 0);
  fs = neue(kdb::TYP_FLAECHE, ab);
  ASSERT_EQ(fs.size(), 1u);
  ASSERT_EQ(FLLES(fs[0]), 0);
  EXPECT_NEAR(CFLAECHEN.X(1), -2, 1e-9);
  EXPECT_NEAR(CFLAECHEN.Y(1), 1, 1e-9);
  EXPECT_EQ(CFLAECHEN.dx, 0.25);
  EXPECT_EQ(CFLAECHEN.dy, 0.5);

  // Mirrored at x = 0.
  ab = E_FELD.anzahl;
  dtest::antworten = {position(0, 1, achse)};
  ASSERT_EQ(befehl(4, 2, ""), 0);
  EXPECT_TRUE(gezeigt("Anzahl gespiegelter Elemente: 3"));
  hs = neue(kdb::TYP_SCHRAFFUR, ab);
  ASSERT_EQ(hs.size(), 1u);
  ASSERT_EQ(SCHLES(hs[0]), 0);
  EXPECT_EQ(umriss(), (std::vector<double>{-1, 1, -2, 1, -2, 0, -1, 0}));
  double fl = 0;
  V2FPOLY(CSCHI4.anzahl, CSCHI4.x.data(), CSCHI4.y.data(), fl);
  EXPECT_GT(fl, 0) << "the mirrored boundary keeps its counter-clockwise sense";
  fs = neue(kdb::TYP_FLAECHE, ab);
  ASSERT_EQ(fs.size(), 1u);
  ASSERT_EQ(FLLES(fs[0]), 0);
  EXPECT_GT(kzeichnen::flaeche_wert(), 0);
  // The label stood at (1.25, 2.5): mirrored (-1.25, 2.5), from the new first
  // corner (-1, 3).
  EXPECT_EQ(CFLAECHEN.X(1), -1);
  EXPECT_EQ(CFLAECHEN.Y(1), 3);
  EXPECT_NEAR(CFLAECHEN.dx, -0.25, 1e-12);
  EXPECT_NEAR(CFLAECHEN.dy, -0.5, 1e-12);
  EXPECT_EQ(std::vector<std::int64_t>(CFLAECHEN.opt.begin(), CFLAECHEN.opt.end()), eigene);
  EXPECT_EQ(std::vector<std::int64_t>(CFLAECHEN.vor.begin(), CFLAECHEN.vor.end()), eigene)
      << "the source's display values stay the presets";
  ks = neue(kdb::TYP_KURVE, ab);
  ASSERT_EQ(ks.size(), 1u);
  ASSERT_EQ(KVLES(ks[0]), 0);
  EXPECT_EQ(KURVEN_ZUSTAND.x[1], -1) << "curves keep their order";
  EXPECT_EQ(KURVEN_ZUSTAND.x[3], -3);
}

// A full element field stops the pass: the copies made stay, the command
// ends with 1 and no count.
TEST_F(Transformieren, AFullElementFieldStopsTheCopyAndKeepsTheCopiesMade) {
  const std::int64_t a = kante(0, 0, 1, 0);
  waehlen(a);
  const std::int64_t ende = kdb::kElemRows - 2;
  for (std::int64_t r = E_FELD.anzahl + 1; r <= ende; ++r) E_FELD.I(r, 1) = -1;
  E_FELD.anzahl = ende;
  ASSERT_EQ(befehl(4, 1, "3 4 2 0 ]"), 1);
  EXPECT_EQ(kanten(ende), (K{{2, 0, 3, 0}, {4, 0, 5, 0}}));
  EXPECT_TRUE(gezeigt("Elementfeld ist voll"));
  EXPECT_FALSE(gezeigt("Anzahl kopierter Elemente"));
}

// The vector modes: a typed vector kept only in x or y; two points caught
// on the same point are refused and the end point asked again.
TEST_F(Transformieren, VectorModesAndPointsIdentical) {
  const std::int64_t a = kante(0, 0, 1, 0);
  waehlen(a);
  std::int64_t ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "1 2 0 0 3 5 ]"), 0);
  EXPECT_EQ(kanten(ab), (K{{3, 0, 4, 0}}));
  ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "1 3 0 0 3 5 ]"), 0);
  EXPECT_EQ(kanten(ab), (K{{0, 5, 1, 5}}));
  // "beliebig": start and end caught on (1, 0), then the end caught on (0, 0).
  ab = E_FELD.anzahl;
  dtest::antworten = {position(1, 0.01), position(1.01, 0), position(0, 0), dtest::abbruch()};
  ASSERT_EQ(befehl(4, 1, "1 1"), 0);
  EXPECT_TRUE(gezeigt("Punkte identisch"));
  EXPECT_EQ(kanten(ab), (K{{-1, 0, 0, 0}}));
  // Equal typed coordinates: a zero vector ends the command silently.
  ab = E_FELD.anzahl;
  ASSERT_EQ(befehl(4, 1, "1 1 2 2 2 2"), 0);
  EXPECT_EQ(kanten(ab), K{});
}

// The axis from a straight line: the two points on its drawn line; a
// circular line is refused and picked again.
TEST_F(Transformieren, ALineAsMirrorAxisACircularLineRefused) {
  std::int64_t p[3]{}, linie = 0, kreislinie = 0;
  double lx[8]{0, 0, 0, 1, 0}, ly[8]{0, 0, 1, 0, 0};  // x = 1: offset 1 to the right of (0,0)->(0,1)
  lx[3] = -1;
  ASSERT_EQ(LIEIN(2, linie, p, lx, ly), 0);
  std::int64_t q[3]{};
  double kx[8]{0, 5, 0, 1}, ky[8]{0, 5, 0, 0};
  ASSERT_EQ(LIEIN(3, kreislinie, q, kx, ky), 0);
  const std::int64_t t = text(3, 0, 0);
  waehlen(t);
  const std::int64_t ab = E_FELD.anzahl;
  dtest::antworten = {position(6, 5, kreislinie), position(1, 0.5, linie)};
  ASSERT_EQ(befehl(4, 2, ""), 0);
  EXPECT_TRUE(gezeigt("Typ = Linie, aber falsche Linienart"));
  const auto z = neue(kdb::TYP_TEXT, ab);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_NEAR(P_FELD.X(E_FELD.I(z[0], 9)), -1, 1e-12);
  EXPECT_NEAR(E_FELD.R(z[0], 1), 360, 1e-9);
}

// The frame presets are saved when a command starts and restored at every
// exit: done, refused, cancelled, nothing selected.
int gesichert = 0, zurueck = 0;
TEST_F(Transformieren, FramePresetsSavedAndRestoredAroundEveryCommand) {
  kzeichnen::RAHMEN_VORGABEN = {[] { ++gesichert; }, [] { ++zurueck; }};
  gesichert = zurueck = 0;
  ASSERT_EQ(befehl(4, 3, "1 90 0 0"), 0);  // nothing selected
  const std::int64_t a = kante(0, 0, 1, 0);
  waehlen(a);
  ASSERT_EQ(befehl(4, 1, "1 4 1 0 ]"), 0);
  ASSERT_EQ(befehl(4, 1, "]"), 0);  // cancelled
  dtest::antworten = {dtest::abbruch()};
  ASSERT_EQ(befehl(4, 2, ""), 0);
  PROJEKTPFADE.projektdatei.clear();
  EXPECT_EQ(befehl(4, 3, "1 90 0 0"), 1);  // refused
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  EXPECT_EQ(gesichert, 5);
  EXPECT_EQ(zurueck, 5);
}

}  // namespace
