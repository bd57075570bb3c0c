// Precast slabs: the presets menu, the stored element with its label, the
// polygon helpers, and the division of a traced slab area into elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

#include "construction/fertigteil.h"
#include "construction/fertigteil_aufteilen.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "tests/construction/fertigtest.h"
#include "tests/prozess_testhilfe.h"
#include "tests/testordner.h"

namespace fertigtest {

using kfiligran::Polygon;

// ---------------------------------------------------------------- presets

TEST_F(Filigran, StartValuesAndCancelledMenu) {
  auto& V = FILIGRAN_VORBELEGUNG;
  V.FCK = 45;
  V.PLANKOPF_TEXTE[0] = "x";
  FILIGRAN_INIT();
  EXPECT_EQ(V.FCK, 30.0);
  EXPECT_EQ(V.BETA_CT, 1.4);
  EXPECT_EQ(V.MUE, 0.6);
  EXPECT_EQ(V.ELEMENT_BREITE_MAX, 2.5);
  EXPECT_EQ(V.DM_QUER_MAX, 8);
  EXPECT_EQ(V.GTR_ANZAHL, 5);
  EXPECT_EQ(V.ZULAGE_TYP, 0);
  EXPECT_EQ(V.DM_STUFEN[4], 14);
  for (const auto& t : V.PLANKOPF_TEXTE) EXPECT_FALSE(t.empty());
  EXPECT_LE(V.PLANKOPF_TEXTE[4].size(), 10u);
  // The menu preselects the first page; a cancel ends the command with 0.
  EXPECT_EQ(lauf(45, ""), 0);
  EXPECT_EQ(V.VORBELEGEN_WAHL, 1);
  EXPECT_TRUE(gezeigt(kbase::L1("Bewehrung Längs = Hauptzulagenbewehrung")));
}

TEST_F(Filigran, RoughnessFactorTakesOnlyTheFourValues) {
  struct Fall {
    std::string zeile;
    double beta, mue;
    bool meldung;
  };
  const Fall faelle[] = {
      {"1 30 500 420 2.0 ]", 2.0, 0.7, false},
      {"1 30 500 420 2.4 ]", 2.4, 1.0, false},
      {"1 30 500 420 0 ]", 0.0, 0.0, false},
      {"1 30 500 420 2.1 2.0 ]", 2.0, 0.7, true},
      // Cancelled after a refused value: the factor in force stays.
      {"1 30 500 420 2.1 ]", 1.4, 0.6, true},
  };
  for (const auto& f : faelle) {
    FILIGRAN_INIT();
    dtest::geschrieben.clear();
    EXPECT_EQ(lauf(45, f.zeile), 0);
    EXPECT_EQ(FILIGRAN_VORBELEGUNG.BETA_CT, f.beta) << f.zeile;
    EXPECT_EQ(FILIGRAN_VORBELEGUNG.MUE, f.mue) << f.zeile;
    EXPECT_EQ(gezeigt(kbase::L1("Unzulässiger Wert")), f.meldung) << f.zeile;
  }
}

TEST_F(Filigran, DiametersRefusedOnTheirPages) {
  struct Fall {
    std::string zeile;
    std::int64_t FILIGRAN_VORBELEGUNG_t::*feld;
    std::int64_t wert;
    bool meldung;
  };
  const Fall faelle[] = {
      // Longitudinal minimum 9: asked again without a word.
      {"3 9 8 ]", &FILIGRAN_VORBELEGUNG_t::DM_LAENGS_MIN, 8, false},
      // Transverse minimum 9: the message first.
      {"4 9 8 ]", &FILIGRAN_VORBELEGUNG_t::DM_QUER_MIN, 8, true},
      {"6 14 10 ]", &FILIGRAN_VORBELEGUNG_t::GTR_DM_OBERGURT, 10, false},
      {"6 14 11 12 ]", &FILIGRAN_VORBELEGUNG_t::GTR_DM_OBERGURT, 12, true},
      {"6 14 8 6 ]", &FILIGRAN_VORBELEGUNG_t::GTR_DM_UNTERGURT, 6, false},
      {"6 14 8 7 6 ]", &FILIGRAN_VORBELEGUNG_t::GTR_DM_UNTERGURT, 6, true},
  };
  for (const auto& f : faelle) {
    FILIGRAN_INIT();
    dtest::geschrieben.clear();
    EXPECT_EQ(lauf(45, f.zeile), 0);
    EXPECT_EQ(FILIGRAN_VORBELEGUNG.*f.feld, f.wert) << f.zeile;
    EXPECT_EQ(gezeigt(kbase::L1("Unzulässiger Durchmesser")), f.meldung) << f.zeile;
  }
}

TEST_F(Filigran, OverhangFormLayingLineAndTitleTexts) {
  auto& V = FILIGRAN_VORBELEGUNG;
  // "Gerade": straight overhang, the lengths still asked.
  EXPECT_EQ(lauf(45, "5 2 0.15 30 ]"), 0);
  EXPECT_EQ(V.KROEPFUNG, 0);
  EXPECT_EQ(V.FORM_WAHL, 2);
  EXPECT_EQ(V.UEBERSTAND_LAENGE, 0.15);
  EXPECT_EQ(V.KROEPF_WINKEL, 30.0);
  // Free edge distance chosen, then Esc at its prompt: mode 0, old distance.
  FILIGRAN_INIT();
  EXPECT_EQ(lauf(45, "3 6 14 7.5 20 2.5 2 ]"), 0);
  EXPECT_EQ(V.VL_MODUS_LAENGS, 0);
  EXPECT_EQ(V.VL_RAND_LAENGS, 0.075);
  // Title block: 31 characters refused, 30 taken; "Datum" takes 10.
  const std::string t30(30, 'a'), t31(31, 'b');
  EXPECT_EQ(lauf(45, "8 1 " + t31 + " 1 " + t30 + " 7 01.02.2027 ] ]"), 0);
  EXPECT_EQ(V.PLANKOPF_TEXTE[0], t30);
  EXPECT_EQ(V.PLANKOPF_TEXTE[6], "01.02.2027");
  EXPECT_TRUE(gezeigt("Text zu lang !"));
  dtest::geschrieben.clear();
  EXPECT_EQ(lauf(45, "8 7 01.02.20277 ] ]"), 0);
  EXPECT_TRUE(gezeigt("Text zu lang !"));
  EXPECT_EQ(V.PLANKOPF_TEXTE[6], "01.02.2027");
}

// ---------------------------------------------------------------- element

TEST_F(Filigran, LabelOfUnconfiguredAndConfiguredElements) {
  element_rechteck(0, 0, 2.5, 4.08);
  auto& E = FILIGRAN_ELEMENT;
  ASSERT_EQ(zeichnen(), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"00", "B 2.500m/L 4.080m", kbase::L1("F 10.200m²/Gew 1.3to"),
                                               "as-l d X-XX/as-q d X-XX", "GTR HXXX OXX/UX/DX"}));
  EXPECT_EQ(linien(), 4u);
  E.i(platte_i::POSNR) = 7;
  E.i(platte_i::KONFIGURIERT) = 1;
  E.i(platte_i::DM_LAENGS_GEW) = 8;
  E.r(platte_r::ABSTAND_LAENGS_GEW) = 10;
  E.i(platte_i::DM_QUER_GEW) = 6;
  E.r(platte_r::ABSTAND_QUER_GEW) = 12.5;
  E.i(platte_i::GTR_ANZAHL_ELEMENT) = 5;
  E.r(platte_r::VED) = 0.03;
  // Additional girders are drawn only for a girder kind other than none.
  E.i(platte_i::N_ZULAGEN) = 1;
  E.r(platte_r::ZULAGE_X1 + 1) = 0.5;
  E.r(platte_r::ZULAGE_Y1 + 1) = 0.2;
  E.r(platte_r::ZULAGE_X2 + 1) = 0.5;
  E.r(platte_r::ZULAGE_Y2 + 1) = 1.2;
  ASSERT_EQ(zeichnen(), 0);
  EXPECT_EQ(texte(), (std::vector<std::string>{"7", "B 2.500m/L 4.080m", kbase::L1("F 10.200m²/Gew 1.3to"),
                                               "as-l d 8-10/as-q d 6-12.5", "5 GTR H140 O8/U5/D5"}));
  EXPECT_EQ(linien(), 4u);
  // The drawing hands the element's bars to the presets.
  EXPECT_EQ(FILIGRAN_VORBELEGUNG.ABSTAND_QUER_GEW, 12.5);
  E.i(platte_i::ZULAGE_TYP) = 2;
  ASSERT_EQ(zeichnen(), 0);
  EXPECT_EQ(linien(), 5u);
  EXPECT_EQ(texte().back(), "GTR 1.00m");
  // The label lines straddle the centroid across the main direction (y),
  // line 3 on it, 0.004 on paper apart at 1:100, line 1 on the -x side.
  const auto t = von("TEXT");
  ASSERT_GE(t.size(), 3u);
  EXPECT_NEAR(t[2].werte[0], 1.25, 1e-9);
  EXPECT_NEAR(t[2].werte[1], 2.04, 1e-9);
  EXPECT_NEAR(t[0].werte[0], 1.25 - 0.8, 1e-9);
}

TEST_F(Filigran, ElementStoredAndReadBackWithItsOpenings) {
  element_rechteck(1, 2, 2.0, 3.0);
  auto& E = FILIGRAN_ELEMENT;
  E.i(platte_i::N_DURCHBRUCH) = 2;
  for (int j = 1; j <= 2; ++j) {
    E.i(platte_i::N_DB_PUNKTE + j) = 5;
    const double xs[5] = {1.5, 1.8, 1.8, 1.5, 1.5}, ys[5] = {2.5, 2.5, 2.8, 2.8, 2.5};
    for (int k = 1; k <= 5; ++k) {
      E.dbx(j, k) = xs[k - 1] + j;
      E.dby(j, k) = ys[k - 1];
    }
  }
  E.i(platte_i::N_ELEMENTE) = 2;
  E.i(platte_i::ELEMENT_OBJ + 1) = 4;
  E.i(platte_i::ELEMENT_OBJ + 2) = 9;
  std::int64_t o = 4;
  OBJBEG(o);
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  ASSERT_EQ(FILIGRAN_ELEMENT_SCHREIBEN(), 0);
  OBJEND();
  GRPEND();
  const FILIGRAN_ELEMENT_t alt = E;
  E = {};
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(4), 0);
  EXPECT_EQ(E.R, alt.R);
  EXPECT_EQ(E.I, alt.I);
  EXPECT_EQ(E.DX, alt.DX);
  EXPECT_EQ(E.DY, alt.DY);
  EXPECT_EQ(E.n_liste, 2);
  EXPECT_EQ(E.liste[2], 9);
  // Another object, or one without its opening arrays, cannot be read.
  EXPECT_EQ(FILIGRAN_ELEMENT_LESEN(5), 1);
  std::int64_t z = 0, ld = 0, m = 0, n = 0;
  DATFIND(z, kFiligranGruppe, 4, 5, 0, ld, m, n);
  ASSERT_GT(z, 0);
  LOESCH(z);
  EXPECT_EQ(FILIGRAN_ELEMENT_LESEN(4), 1);
}

TEST_F(Filigran, FullFieldDuringARewriteKeepsTheElement) {
  element_rechteck(0, 0, 2.5, 4.0);
  std::int64_t o = 0;
  ASSERT_EQ(element_speichern(o), 0);
  // The rewrite draws three additional girders more than the element had.
  auto zulagen = [] {
    auto& E = FILIGRAN_ELEMENT;
    E.i(platte_i::POSNR) = 12;
    E.i(platte_i::ZULAGE_TYP) = 2;
    E.i(platte_i::N_ZULAGEN) = 3;
    for (int k = 1; k <= 3; ++k) {
      E.r(platte_r::ZULAGE_X1 + k) = E.r(platte_r::ZULAGE_X2 + k) = 0.5 * k;
      E.r(platte_r::ZULAGE_Y1 + k) = 0.2;
      E.r(platte_r::ZULAGE_Y2 + k) = 1.2;
    }
  };
  zulagen();
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  feld_fuellen(2);
  EXPECT_EQ(kfiligran::element_umschreiben(o), 1);
  feld_leeren();
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o), 0);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::POSNR), 0);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::N_ZULAGEN), 0);
  // With room the element takes the new values and keeps its object number.
  zulagen();
  EXPECT_EQ(kfiligran::element_umschreiben(o), 0);
  GRPEND();
  ASSERT_EQ(FILIGRAN_ELEMENT_LESEN(o), 0);
  EXPECT_EQ(FILIGRAN_ELEMENT.i(platte_i::POSNR), 12);
  EXPECT_EQ(objekte(), std::vector<std::int64_t>{o});
  std::int64_t z[100], n = 100;
  OBJFIND(kFiligranGruppe, o, z, n);
  EXPECT_EQ(n, 4 + 5 * 2 + 3 * 3 + 4);  // edges, labels with marks, girders, data
}

TEST(FiligranTexte, BarAndGirderDesignations) {
  struct Fall {
    std::int64_t dm;
    double s;
    std::string text;
  };
  for (const Fall& f : {Fall{8, 15.0, "d 8-15"}, Fall{6, 12.5, "d 6-12.5"}, Fall{10, 20.0, "d 10-20"}}) {
    std::string t;
    std::int64_t e = 0;
    FILIGRAN_STAB_TEXT(f.dm, f.s, t, e);
    EXPECT_EQ(t, f.text);
    EXPECT_EQ(e, static_cast<std::int64_t>(f.text.size()));
  }
  std::string t = "x";
  std::int64_t e = 1;
  FILIGRAN_GTR_TEXT(14, 8, 5, 5, t, e);
  EXPECT_EQ(t, "xGTR H140 O8/U5/D5");
  e = 0;
  t.clear();
  FILIGRAN_STR_TEXT(14, 6, t, e);
  EXPECT_EQ(t, "STR H140-D6");
  std::string z;
  FILIGRAN_ZEILE_REAL("d", 4, 1, "m", 1, 1, 0.175, 3, e, z);
  EXPECT_EQ(z, "d    0.175 m");
  FILIGRAN_ZEILE_INT("GTR", 3, 3, "", 0, 0, 5, e, z);
  EXPECT_EQ(z, "GTR 5 ");
  const std::int64_t qi[4] = {7, 3, 9, 3};
  std::int64_t zi[4];
  FILIGRAN_SORT_INT(4, qi, zi);
  EXPECT_EQ(std::vector<std::int64_t>(zi, zi + 4), (std::vector<std::int64_t>{3, 3, 7, 9}));
}

TEST(FiligranPolygon, CollinearRepeatedOrientationAndExtent) {
  struct Fall {
    std::vector<double> x, y, ex, ey;
  };
  const Fall faelle[] = {
      // A point in the middle of the bottom edge goes.
      {{0, 1, 2, 2, 0, 0}, {0, 0, 0, 1, 1, 0}, {2, 2, 0, 0, 2}, {0, 1, 1, 0, 0}},
      // The first point lies on an edge: the polygon starts at the next corner.
      {{1, 2, 2, 0, 0, 1}, {0, 0, 1, 1, 0, 0}, {2, 2, 0, 0, 2}, {0, 1, 1, 0, 0}},
      // A plain square stays.
      {{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, {1, 1, 0, 0, 1}, {0, 1, 1, 0, 0}},
  };
  for (const auto& f : faelle) {
    std::vector<double> x = f.x, y = f.y;
    std::int64_t n = static_cast<std::int64_t>(x.size());
    EXPECT_EQ(FILIGRAN_POLYGON_KOLLINEAR(n, x.data(), y.data()), 0);
    x.resize(static_cast<std::size_t>(n));
    y.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(x, f.ex);
    EXPECT_EQ(y, f.ey);
  }
  std::vector<double> x = {0, 0, 0.00005, 2, 2, 2}, y = {0, 0, 0.00002, 0, 1, 1};
  std::int64_t n = 6;
  FILIGRAN_POLYGON_DOPPELT(n, x.data(), y.data());
  EXPECT_EQ(n, 3);
  // A rectangle given clockwise comes out counter-clockwise.
  double cx[6] = {0, 0, 3, 3, 0}, cy[6] = {0, 2, 2, 0, 0}, ox[6], oy[6];
  ASSERT_EQ(FILIGRAN_POLYGON_ORIENTIEREN(5, cx, cy, ox, oy), 0);
  double F = 0;
  V2FPOLY(5, ox, oy, F);
  EXPECT_DOUBLE_EQ(F, 6.0);
  EXPECT_EQ(ox[1], 3);
  ASSERT_EQ(FILIGRAN_POLYGON_ORIENTIEREN(5, ox, oy, cx, cy), 0);
  EXPECT_EQ(cx[1], 3);
  double fx[6] = {0, 1, 2, 0}, fy[6] = {0, 0, 0, 0};
  EXPECT_EQ(FILIGRAN_POLYGON_ORIENTIEREN(4, fx, fy, ox, oy), 1);
  // Extents along and across a direction.
  const double px[5] = {1, 4, 4, 1, 1}, py[5] = {1, 1, 3, 3, 1};
  double l = 0;
  FILIGRAN_AUSDEHNUNG(5, px, py, 0.0, l, 3.141592653589793);
  EXPECT_NEAR(l, 3, 1e-12);
  FILIGRAN_AUSDEHNUNG(5, px, py, 3.141592653589793 / 2, l, 3.141592653589793);
  EXPECT_NEAR(l, 2, 1e-12);
}

TEST_F(Filigran, CaptureRefusesRepeatsAndAnOpenPolygon) {
  for (auto [x1, y1, x2, y2] : {std::array<double, 4>{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 0}})
    kante(x1, y1, x2, y2);
  std::int64_t p[6], n = 6;
  double x[7], y[7];
  // A repeated point and point 3 = point 1 are refused; the first point
  // again closes.
  dtest::zeile("0 0 2 0 2 0 0 0 2 2.00004 0 0");
  ASSERT_EQ(FILIGRAN_POLYGON_FANGEN("Fläche", n, p, x, y), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(x[2], 2);
  EXPECT_EQ(y[2], 2);
  EXPECT_EQ(x[3], 0);
  EXPECT_TRUE(gezeigt("Punkt wurde schon gepickt"));
  EXPECT_TRUE(gezeigt(kbase::L1("Unzulässig, Punkt 3 = Punkt 1, keine Fläche")));
  // The room used up without closing: refused.
  n = 3;
  dtest::zeile("0 0 2 0 2 2");
  EXPECT_EQ(FILIGRAN_POLYGON_FANGEN("Fläche", n, p, x, y), 1);
  EXPECT_TRUE(gezeigt("Zu viele Punkte, Polygon nicht geschlossen"));
}

// ---------------------------------------------------------------- division

Polygon rechteck(double x0, double y0, double x1, double y1) {
  return Polygon{{x0, x1, x1, x0, x0}, {y0, y0, y1, y1, y0}};
}

// Widths of the strips of a division of the outline (main direction y).
std::vector<double> streifen(const kfiligran::Teilung& t) {
  std::vector<double> b;
  double vorher = 0;
  for (double c : t.c) {
    b.push_back(std::round((c - vorher) * 1e6) / 1e6);
    vorher = c;
  }
  b.push_back(std::round((t.dmax - t.dmin - vorher) * 1e6) / 1e6);
  return b;
}

TEST(FiligranTeilung, StripsOfTheFourArrangements) {
  using A = kfiligran::Anordnung;
  const double pi2 = 3.141592653589793 / 2;
  struct Fall {
    double breite, w;
    A art;
    double rx;
    std::vector<double> b;
  };
  const Fall faelle[] = {
      {5.2, 2.5, A::von_links, 5.2, {2.5, 2.5, 0.2}},
      {5.2, 2.5, A::zentrisch, 5.2, {0.1, 2.5, 2.5, 0.1}},
      {5.2, 2.5, A::von_rechts, 5.2, {0.2, 2.5, 2.5}},
      {5.2, 1.0, A::von_links, 5.2, {1.0, 2.5, 1.7}},
      // A forced joint 3.0 from the left edge.
      {5.2, 2.5, A::zwangspunkt, 3.0, {0.5, 2.5, 2.2}},
      // b1 = 0: the first line runs through the leftmost corner.
      {5.0, 2.5, A::zentrisch, 5.0, {0, 2.5, 2.5}},
      {2.44, 2.5, A::von_links, 2.44, {2.44}},
  };
  for (const auto& f : faelle) {
    // Main direction +y: left is -x, the strips count from x = 0.
    const auto t = kfiligran::teilung(rechteck(0, 0, f.breite, 4.08), pi2, f.rx, 0, f.art, f.w, 2.5);
    EXPECT_EQ(streifen(t), f.b) << int(f.art) << " " << f.breite;
  }
}

// Element outlines of a division along x (main direction 0) at the given
// distances below the top edge y = yo.
std::vector<Polygon> teilen(const Polygon& u, double yo, std::vector<double> c) {
  std::vector<double> lx(2 * c.size()), ly(2 * c.size());
  for (std::size_t j = 0; j < c.size(); ++j) {
    lx[j] = 0;
    ly[j] = ly[c.size() + j] = yo - c[j];
    lx[c.size() + j] = 1;
  }
  std::vector<Polygon> e;
  EXPECT_EQ(kfiligran::streifen_elemente(u, lx, ly, 2.5, e), 0);
  return e;
}

double flaeche(const Polygon& p) {
  double F = 0;
  V2FPOLY(p.n(), p.x.data(), p.y.data(), F);
  return F;
}

TEST(FiligranTeilung, ElementOutlinesOfTheStrips) {
  // 4.08 long along x, 5.2 across: strips 2.5, 2.5, 0.2 from the top.
  auto e = teilen(rechteck(0, 0, 4.08, 5.2), 5.2, {2.5, 5.0});
  ASSERT_EQ(e.size(), 3u);
  const double soll[3] = {2.5 * 4.08, 2.5 * 4.08, 0.2 * 4.08};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(flaeche(e[static_cast<std::size_t>(k)]), soll[k], 1e-9) << k;
    EXPECT_EQ(e[static_cast<std::size_t>(k)].n(), 5) << k;
  }
  // A U open at the top: both legs reach into the first strip, two elements.
  const Polygon u{{0, 6, 6, 4, 4, 2, 2, 0, 0}, {0, 0, 5, 5, 2, 2, 5, 5, 0}};
  e = teilen(u, 5, {2.5});
  ASSERT_EQ(e.size(), 3u);
  EXPECT_NEAR(flaeche(e[0]) + flaeche(e[1]), 2 * 2 * 2.5, 1e-9);
  EXPECT_NEAR(flaeche(e[0]), 5.0, 1e-9);
  // Below the line the base with the feet of both legs is one element.
  EXPECT_NEAR(flaeche(e[2]), 6 * 2 + 2 * 2 * 0.5, 1e-9);
  // The same U upside down: the notch reaches into the first strip, which
  // stays one element; the legs below make two.
  const Polygon n{{0, 2, 2, 4, 4, 6, 6, 0, 0}, {0, 0, 3, 3, 0, 0, 5, 5, 0}};
  e = teilen(n, 5, {2.5});
  ASSERT_EQ(e.size(), 3u);
  EXPECT_NEAR(flaeche(e[0]), 6 * 2 + 2 * 2 * 0.5, 1e-9);
  EXPECT_NEAR(flaeche(e[1]), 2 * 2.5, 1e-9);
  EXPECT_NEAR(flaeche(e[2]), 2 * 2.5, 1e-9);
  // b1 = 0: the first strip gives no element.
  e = teilen(rechteck(0, 0, 4, 5), 5, {0, 2.5});
  EXPECT_EQ(e.size(), 2u);
}

// Outlines with notches, teeth and legs divided into strips along y, the
// parts against those of python3-shapely (outline intersected with each
// strip).
TEST(FiligranTeilung, PartsOfConcaveOutlinesAsShapelyCutsThem) {
  std::vector<Polygon> umrisse = {
      // A U open at the top and one open at the bottom.
      {{0, 6, 6, 4, 4, 2, 2, 0, 0}, {0, 0, 5, 5, 2, 2, 5, 5, 0}},
      {{0, 2, 2, 4, 4, 6, 6, 0, 0}, {0, 0, 3, 3, 0, 0, 5, 5, 0}},
      // An L and a stair.
      {{0, 4, 4, 1.2, 1.2, 0, 0}, {0, 0, 1, 1, 3, 3, 0}},
      // A U open to the right: two legs in the middle and the last strip;
      // one open to the left: its notch reaches into the last strip, which
      // stays one part.
      {{0, 6, 6, 1, 1, 6, 6, 0, 0}, {0, 0, 2, 2, 4, 4, 6, 6, 0}},
      {{0, 6, 6, 0, 0, 4, 4, 0, 0}, {0, 0, 6, 6, 4, 4, 2, 2, 0}},
      {{0, 7, 7, 5.1, 5.1, 2.6, 2.6, 0, 0}, {0, 0, 1, 1, 2, 2, 3, 3, 0}},
  };
  // A saw-tooth of 49 corners, 12.5 long.
  Polygon zahn{{0, 12.5}, {0, 0}};
  for (int k = 0; k < 47; ++k) {
    zahn.x.push_back(12.5 - 12.5 * k / 46.0);
    zahn.y.push_back(k % 2 ? 6.0 : 8.0);
  }
  zahn.x.push_back(0);
  zahn.y.push_back(0);
  umrisse.push_back(zahn);
  const std::string datei = testhilfe::prozessordner() + "filigran_streifen.txt";
  std::ofstream f(datei);
  f << std::setprecision(17);
  std::vector<std::vector<double>> unsere(umrisse.size());
  for (std::size_t i = 0; i < umrisse.size(); ++i) {
    const auto& u = umrisse[i];
    const double breite = *std::max_element(u.x.begin(), u.x.end());
    // Main direction +y: strip 1 lies at x < 1.1, then 2.5 wide.
    std::vector<double> c;
    for (double x = 1.1; x < breite - 1e-9; x += 2.5) c.push_back(x);
    std::vector<double> lx(2 * c.size()), ly(2 * c.size());
    for (std::size_t j = 0; j < c.size(); ++j) {
      lx[j] = lx[c.size() + j] = c[j];
      ly[j] = 0;
      ly[c.size() + j] = 1;
    }
    std::vector<Polygon> e;
    ASSERT_EQ(kfiligran::streifen_elemente(u, lx, ly, 2.5, e), 0);
    for (const auto& p : e) {
      EXPECT_GT(flaeche(p), 0) << i;  // counter-clockwise
      unsere[i].push_back(std::round(flaeche(p) * 1e6) / 1e6);
    }
    f << "P";
    for (std::int64_t k = 0; k + 1 < u.n(); ++k) f << " " << u.x[k] << " " << u.y[k];
    f << "\n";
    double x0 = -1;
    for (double x : c) {
      f << "S " << x0 << " " << x << "\n";
      x0 = x;
    }
    f << "S " << x0 << " " << breite + 1 << "\n";
  }
  f.close();
  const std::string aus = datei + ".aus";
  ASSERT_EQ(testprozess::ausfuehren(
                {"/usr/bin/python3", std::string(KALMO_TEST_DATA) + "/construction/data/filigran/streifen_shapely.py",
                 datei},
                testprozess::eigene_umgebung(), {"/dev/null", aus, ""}, true),
            0);
  std::vector<std::vector<double>> shapely(umrisse.size());
  std::ifstream in(aus);
  std::size_t i = 0;
  for (double a; in >> i >> a;) shapely.at(i).push_back(std::round(a * 1e6) / 1e6);
  for (std::size_t k = 0; k < umrisse.size(); ++k) {
    std::sort(unsere[k].begin(), unsere[k].end());
    std::sort(shapely[k].begin(), shapely[k].end());
    EXPECT_EQ(unsere[k], shapely[k]) << k;
  }
}

// The edge classifier of the strips: lines y = 5 and y = 2.5 along +x, strip
// 1 above y = 5, strip 2 between, strip 3 below.
TEST(FiligranTeilung, EdgesClassifiedAndClippedPerStrip) {
  const double lx[4] = {0, 0, 1, 1}, ly[4] = {5, 2.5, 5, 2.5};
  struct Fall {
    std::int64_t s;
    double x1, y1, x2, y2;
    std::int64_t zustand;
    double ex1, ey1, ex2, ey2;
  };
  const Fall faelle[] = {
      {1, 0, 0, 0, 7, 1, 0, 5, 0, 7},
      {2, 0, 0, 0, 7, 1, 0, 2.5, 0, 5},
      {2, 0, 3, 0, 4, 2, 0, 3, 0, 4},
      {2, 0, 6, 0, 7, 0, 0, 6, 0, 7},
      {2, 1, 7, 1, 3, 2, 1, 5, 1, 3},
      {2, 2, 4, 2, 0, 3, 2, 4, 2, 2.5},
      {3, 0, 4, 0, 0, 1, 0, 2.5, 0, 0},
      {1, 0, 6, 0, 4, 3, 0, 6, 0, 5},
      // Entering at its start, on the line.
      {1, 3, 5, 3, 6, 1, 3, 5, 3, 6},
  };
  for (const auto& f : faelle) {
    double x[2] = {f.x1, f.x2}, y[2] = {f.y1, f.y2};
    std::int64_t z = -1;
    ASSERT_EQ(FILIGRAN_STREIFEN_KANTE(f.s, z, 2, lx, ly, x, y, 2.5, 1e-4, 2), 0);
    EXPECT_EQ(z, f.zustand) << f.s << " " << f.y1 << " " << f.y2;
    EXPECT_NEAR(x[0], f.ex1, 1e-12);
    EXPECT_NEAR(y[0], f.ey1, 1e-12) << f.s << " " << f.y1 << " " << f.y2;
    EXPECT_NEAR(x[1], f.ex2, 1e-12);
    EXPECT_NEAR(y[1], f.ey2, 1e-12) << f.s << " " << f.y1 << " " << f.y2;
  }
}

TEST(FiligranTeilung, OpeningsStoredNotchedOrReported) {
  struct Fall {
    Polygon db;
    std::vector<std::size_t> gespeichert;  // elements that store it
    std::vector<double> flaeche;           // areas of the two elements afterwards
    bool offen;
  };
  // Two elements side by side: [0, 2.5] and [2.5, 5] x [0, 4].
  const Fall faelle[] = {
      {rechteck(1, 1, 1.5, 1.5), {0}, {10, 10}, false},
      // Crosses the top edge of the first element: a notch.
      {rechteck(1, 3.8, 1.5, 4.3), {}, {10 - 0.1, 10}, false},
      // Across the joint: both notched, stored in neither.
      {rechteck(2.3, 2, 2.8, 2.4), {}, {10 - 0.08, 10 - 0.12}, false},
      // At the corner of the first element: neither stored nor cut.
      {rechteck(2.3, 3.8, 2.8, 4.3), {}, {10, 10}, true},
  };
  for (const auto& f : faelle) {
    std::vector<Polygon> el = {rechteck(0, 0, 2.5, 4), rechteck(2.5, 0, 5, 4)};
    std::vector<std::vector<int>> je;
    std::vector<int> offen;
    ASSERT_EQ(kfiligran::durchbrueche_verteilen({f.db}, el, je, offen), 0);
    for (std::size_t e = 0; e < 2; ++e) {
      const bool soll = std::find(f.gespeichert.begin(), f.gespeichert.end(), e) != f.gespeichert.end();
      EXPECT_EQ(je[e].size(), soll ? 1u : 0u) << f.db.x[0] << " " << e;
      EXPECT_NEAR(flaeche(el[e]), f.flaeche[e], 1e-9) << f.db.x[0] << " " << e;
    }
    EXPECT_EQ(offen.size(), f.offen ? 1u : 0u) << f.db.x[0];
  }
  // The notch follows the opening inside the element.
  std::vector<Polygon> el = {rechteck(0, 0, 2.5, 4)};
  ASSERT_EQ(kfiligran::ausschneiden(el[0], rechteck(1, 3.8, 1.5, 4.3)), 0);
  EXPECT_EQ(el[0].x, (std::vector<double>{0, 0, 2.5, 2.5, 1.5, 1.5, 1, 1, 0}));
  EXPECT_EQ(el[0].y, (std::vector<double>{4, 0, 0, 4, 4, 3.8, 3.8, 4, 4}));
}

}  // namespace fertigtest
