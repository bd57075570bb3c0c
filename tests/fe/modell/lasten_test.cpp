// FE loads: the typed command by kind on the 2 x 2 mesh, the labels, the
// polygon checks, a store that cannot be completed, the delete, the highest
// load case and the upgrade of the older row layout.
#include "fe/modell/lasten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/elemfield.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "drawing/transformieren.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "plans/altdaten.h"
#include "tests/fe/lagertest.h"

namespace {

class FeLasten : public fetest::FeModellTest {
 protected:
  // A membrane load typed as FE command 43 takes it: its row, the load read
  // into FEP_AKTUELL; 0 when the command did not store exactly one load.
  static std::int64_t scheibenlast(const std::string& zeile) {
    FE_MODELL.FE_MODELLART = 1;
    if (fe(43, zeile) != 0) return 0;
    const auto z = zeilen(330);
    return z.size() == 1 && FEPLES(z[0]) == 0 ? z[0] : 0;
  }
};

struct Beschriftung {
  const char* name;
  std::int64_t modell;
  const char* zeile;
  const char* text;
  std::int64_t folie;
};

class FeLastText : public FeLasten, public ::testing::WithParamInterface<Beschriftung> {};

}  // namespace

// The label by kind and model, and the layer 1000 + load case.
TEST_P(FeLastText, TextUndFolie) {
  const Beschriftung& b = GetParam();
  FE_MODELL.FE_MODELLART = b.modell;
  ASSERT_EQ(fe(b.modell == 0 ? 5 : 43, b.zeile), 0);
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(E_FELD.I(z[0], 6), b.folie);
  EXPECT_EQ(dxf_texte(), std::vector<std::string>{b.text});
  for (const auto& e : entitaeten("TEXT")) EXPECT_EQ(e.folie, b.folie);
  EXPECT_EQ(FEP_AKTUELL.text, b.text);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeLastText,
    ::testing::Values(Beschriftung{"EinzellastPlatte", 0, "1 2 1 12.5 1 1 ]", "12.5/2/V", 1002},
                      Beschriftung{"TrapezScheibe", 1, "5 1 2 3 5 0 0 2 0 ]", "3.0/1/5.0/Py", 1001},
                      Beschriftung{"LinienmomentPlatte", 0, "2 3 2 4 0 0 0 2 ]", "4.0/3/Mx", 1003},
                      Beschriftung{"FlaecheEingabe25", 0, "3 11 25 7.5 0 0 2 0 2 2 ] ]", "7.5/25/V", 1025},
                      Beschriftung{"EinzellastScheibe", 1, "1 1 1 10 2 2 ]", "10.0/1/Px", 1001}),
    [](const auto& i) { return std::string(i.param.name); });

namespace {

// A membrane load typed as the command takes it, and the way each of its
// arrows points (single load: one, line loads: one at each end).
struct Pfeilrichtung {
  const char* name;
  const char* zeile;
  std::vector<std::pair<double, double>> richtungen;
};

class FeLastPfeile : public FeLasten, public ::testing::WithParamInterface<Pfeilrichtung> {};

// The direction from the middle of an arrow head's base to its tip.
std::pair<double, double> spitze_richtung(const fetest::Zug& z, std::size_t a, std::size_t b) {
  const double mx = (z[a].first + z[b].first) / 2.0, my = (z[a].second + z[b].second) / 2.0;
  const double dx = z[0].first - mx, dy = z[0].second - my, l = std::hypot(dx, dy);
  return {std::round(dx / l * 1e9) / 1e9 + 0.0, std::round(dy / l * 1e9) / 1e9 + 0.0};
}

}  // namespace

// On a membrane the arrows point the way the load acts: a positive
// vertical load downwards, a negative one upwards, a horizontal load to the
// right when positive; a trapezoidal load whose values change sign turns
// its arrow at the end of the other sign. A single load's tip stands on its
// point.
TEST_P(FeLastPfeile, ZeigenWieDieLastWirkt) {
  const Pfeilrichtung& f = GetParam();
  const std::int64_t n = scheibenlast(f.zeile);
  ASSERT_GT(n, 0);
  const auto& a = FEP_AKTUELL;
  std::vector<std::pair<double, double>> ist;
  for (const auto& zug : segment_zuege(n)) {
    if (zug.size() == 8) {
      ist.push_back(spitze_richtung(zug, 1, 6));
      EXPECT_NEAR(zug[0].first, a.x[1], 1e-12);
      EXPECT_NEAR(zug[0].second, a.y[1], 1e-12);
    }
    if (zug.size() == 4) ist.push_back(spitze_richtung(zug, 1, 2));
  }
  EXPECT_EQ(ist, f.richtungen);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeLastPfeile,
    ::testing::Values(Pfeilrichtung{"EinzelnAbwaerts", "1 1 2 100 2 2 ]", {{0, -1}}},
                      Pfeilrichtung{"EinzelnAufwaerts", "1 1 2 -100 2 2 ]", {{0, 1}}},
                      Pfeilrichtung{"EinzelnNachRechts", "1 1 1 10 2 2 ]", {{1, 0}}},
                      Pfeilrichtung{"EinzelnNachLinks", "1 1 1 -10 2 2 ]", {{-1, 0}}},
                      Pfeilrichtung{"LinieAbwaerts", "2 1 2 100 0 2 2 2 ]", {{0, -1}, {0, -1}}},
                      Pfeilrichtung{"LinieAufwaerts", "2 1 2 -100 0 2 2 2 ]", {{0, 1}, {0, 1}}},
                      Pfeilrichtung{"LinieNachLinks", "2 1 1 -5 0 0 0 2 ]", {{-1, 0}, {-1, 0}}},
                      Pfeilrichtung{"TrapezWechseltDasVorzeichen", "5 1 2 3 -5 0 2 2 2 ]", {{0, -1}, {0, 1}}},
                      Pfeilrichtung{"TrapezAufwaertsMitNull", "5 1 2 0 -5 0 2 2 2 ]", {{0, 1}, {0, 1}}}),
    [](const auto& i) { return std::string(i.param.name); });

namespace {

// A membrane line load typed as the command takes it, and the side of the
// line its band stands on (the unit vector across the line).
struct Lastseite {
  const char* name;
  const char* zeile;
  double dx, dy;
};

class FeLastBeschriftung : public FeLasten, public ::testing::WithParamInterface<Lastseite> {};

// The text drawn into GKS segment n: its point in world coordinates of the
// normalization transformation in force, its up vector and its alignments.
struct Textlage {
  double x = 0, y = 0, hoch_x = 0, hoch_y = 0;
  gint waagerecht = 0, senkrecht = 0;
  bool da = false;
};
Textlage textlage(std::int64_t n) {
  gint f = 0, t = 0;
  GQCNTN(f, t);
  const auto& sg = GKS_SEGMENTTABELLE;
  const auto& el = GKS_ELEMENTSPEICHER;
  Textlage l;
  const std::int32_t r = kgks::segmentsatz(n);
  if (r <= 0) return l;
  std::int32_t e = sg.erstes[r];
  for (std::int32_t k = 0; k < sg.anzahl[r]; ++k, e = el.next[e]) {
    if (el.opcode[e] != kOpText) continue;
    // The head: font, expansion, angle of the base line, alignments; the
    // third record: the point.
    const double w = el.r(e, 3);
    l.hoch_x = -std::sin(w), l.hoch_y = std::cos(w);
    l.waagerecht = gint(el.i(e, 4)), l.senkrecht = gint(el.i(e, 5));
    const std::int32_t c = el.next[el.next[e]];
    GKNDWC(el.r(c, 1), el.r(c, 2), l.x, l.y, t);
    l.da = true;
  }
  return l;
}

}  // namespace

// The value label of a line load on a membrane stands beside its band, on
// the side away from the line: at the middle of the band's edge nearer the
// line, centred along it, and reaching on from there away from the line
// (aligned at its bottom when its up vector points away from the line, at
// its top when it points towards it); whichever way the line was drawn.
TEST_P(FeLastBeschriftung, NebenDemBandVonDerLinieWeg) {
  const Lastseite& f = GetParam();
  const std::int64_t n = scheibenlast(f.zeile);
  ASSERT_GT(n, 0);
  const auto& a = FEP_AKTUELL;
  const double mx = (a.x[1] + a.x[2]) / 2, my = (a.y[1] + a.y[2]) / 2;
  const double lx = a.x[2] - a.x[1], ly = a.y[2] - a.y[1], l = std::hypot(lx, ly);
  double band = 1e300;
  for (const auto& zug : segment_zuege(n))
    if (zug.size() == 5)
      for (const auto& [x, y] : zug) band = std::min(band, (x - mx) * f.dx + (y - my) * f.dy);
  ASSERT_GT(band, 0.0);  // the band on its side
  const Textlage t = textlage(n);
  ASSERT_TRUE(t.da);
  EXPECT_NEAR((t.x - mx) * f.dx + (t.y - my) * f.dy, band, 1e-9 * band);
  EXPECT_NEAR(((t.x - mx) * lx + (t.y - my) * ly) / l, 0.0, 1e-9);
  EXPECT_EQ(t.waagerecht, kAlMitte);
  const double weg = t.senkrecht == kAlUnten ? 1.0 : t.senkrecht == kAlOben ? -1.0 : 0.0;
  EXPECT_NEAR(weg * (t.hoch_x * f.dx + t.hoch_y * f.dy), 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeLastBeschriftung,
    ::testing::Values(Lastseite{"Abwaerts", "2 1 2 100 0 2 2 2 ]", 0, 1},
                      Lastseite{"Aufwaerts", "2 1 2 -100 0 2 2 2 ]", 0, -1},
                      Lastseite{"NachRechts", "2 1 1 5 0 0 0 2 ]", -1, 0},
                      Lastseite{"NachLinks", "2 1 1 -5 0 0 0 2 ]", 1, 0},
                      Lastseite{"TrapezMeistAufwaerts", "5 1 2 3 -5 0 2 2 2 ]", 0, -1},
                      Lastseite{"AbwaertsVonRechtsGezogen", "2 1 2 100 2 2 0 2 ]", 0, 1},
                      Lastseite{"AufwaertsVonRechtsGezogen", "2 1 2 -100 2 2 0 2 ]", 0, -1},
                      Lastseite{"NachRechtsVonObenGezogen", "2 1 1 5 0 2 0 0 ]", -1, 0}),
    [](const auto& i) { return std::string(i.param.name); });

namespace {

struct Polygon {
  const char* name;
  const char* zeile;
  int ergebnis;
  std::size_t lasten;
  const char* meldung;
};

class FeLastPolygon : public FeLasten, public ::testing::WithParamInterface<Polygon> {};

}  // namespace

// Area loads: convex only counter-clockwise, no double points, at least 3
// points; nothing stored when refused.
TEST_P(FeLastPolygon, Pruefung) {
  const Polygon& p = GetParam();
  const auto pkte = punkte();
  EXPECT_EQ(fe(5, p.zeile), p.ergebnis);
  EXPECT_EQ(zeilen(330).size(), p.lasten);
  if (*p.meldung) {
    EXPECT_TRUE(gezeigt(kbase::L1(p.meldung))) << p.meldung;
  }
  if (p.lasten == 0) {
    EXPECT_EQ(punkte(), pkte);
    EXPECT_TRUE(zeilen(kdb::TYP_DATEN).size() == netz.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeLastPolygon,
    ::testing::Values(
        Polygon{"KonvexLinksherum", "4 1 2 0 0 1 0 1 1 0 1 ] ]", 0, 1, "Nur komplett belastete Elemente"},
        Polygon{"KonvexRechtsherum", "4 1 2 0 0 0 1 1 1 1 0 ]", 1, 0, "Das ist keine konvexe Fläche!"},
        Polygon{"BeliebigRechtsherum", "3 1 2 0 0 0 1 1 1 1 0 ] ]", 0, 1, "Teilflächenbelastung"},
        Polygon{"DoppelterPunkt", "3 1 2 0 0 1 0 1 0.0005 1 1 ]", 1, 0, "Doppelte Punkte sind nicht erlaubt!"},
        Polygon{"ZweiPunkte", "3 1 2 0 0 1 0 ]", 0, 0, "Mindestens 3 Punkte erforderlich!"},
        Polygon{"KeinFeKnoten", "3 1 2 0 0 1 0 0.5 0.5 ] ]", 0, 1, "Achtung, das war kein FE-Knoten"}),
    [](const auto& i) { return std::string(i.param.name); });

// Node 2 of a line load typed equal to node 1 is asked again.
TEST_F(FeLasten, LinienlastZweiterKnotenNeu) {
  ASSERT_EQ(fe(5, "2 1 1 3 0 0 0 0 1 0 ]"), 0);
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 1u);
  ASSERT_EQ(FEPLES(z[0]), 0);
  EXPECT_EQ(FEP_AKTUELL.anzahl, 2);
  EXPECT_EQ(FEP_AKTUELL.x[2], 1.0);
}

// A new load that cannot be stored whole (the element field full at any of
// its rows) leaves fields as they were: no points, no point list, no row
// without its continuation row.
TEST_F(FeLasten, VollesFeldLaesstNichtsZurueck) {
  auto& a = FEP_AKTUELL;
  const std::int64_t frei0 = E_FELD.anzahl + 1;
  for (std::int64_t frei = 0; frei <= 6; ++frei) {
    SCOPED_TRACE(frei);
    for (std::int64_t r = frei0 + frei; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = kdb::TYP_KANTE;
    const auto pkte = punkte();
    a = {};
    a.anzahl = 3, a.art = 3, a.richtung = 1, a.lastfall = 2, a.wert1 = a.wert2 = 4.0;
    a.x = {0, 5, 6, 6}, a.y = {0, 5, 5, 6};
    std::int64_t n = 0;
    const int st = FEPEIN(n);
    for (std::int64_t r = frei0 + frei; r <= kdb::kElemRows; ++r) E_FELD.I(r, 1) = 0;
    if (frei == 0) {
      EXPECT_EQ(st, 1);
    }
    if (frei == 6) {
      EXPECT_EQ(st, 0);
    }
    if (st != 0) {
      EXPECT_EQ(n, 0);
      EXPECT_EQ(punkte(), pkte);
      for (std::int64_t r = frei0; r < frei0 + frei; ++r) EXPECT_EQ(E_FELD.I(r, 1), 0) << r;
    } else {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(E_FELD.I(E_FELD.I(n, 4), 1), -330);
      EXPECT_EQ(FEPLOE(n), 0);
    }
  }
}

// Delete: every listed point released once, point list and continuation
// row gone; the change of an existing load keeps its layer.
TEST_F(FeLasten, AendernUndLoeschen) {
  const auto pkte = punkte();
  ASSERT_EQ(fe(5, "4 7 2 0 0 3 0 3 3 ] ]"), 0);
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(punkte(), pkte + 2);
  EXPECT_EQ(E_FELD.I(z[0], 6), 1007);
  ASSERT_EQ(FEPLES(z[0]), 0);
  FEP_AKTUELL.lastfall = 3;
  FEP_AKTUELL.text_dx = 0.5;
  std::int64_t n = z[0];
  ASSERT_EQ(FEPEIN(n), 0);
  EXPECT_EQ(E_FELD.I(z[0], 6), 1007);
  EXPECT_EQ(E_FELD.I(z[0], 10), 3);
  ASSERT_EQ(FEPLES(z[0]), 0);
  EXPECT_EQ(FEP_AKTUELL.text_dx, 0.5);
  EXPECT_EQ(FE_MAX_LASTFALL(), 3);
  ASSERT_EQ(FEPLOE(z[0]), 0);
  EXPECT_EQ(punkte(), pkte);
  EXPECT_TRUE(zeilen(330).empty());
  EXPECT_TRUE(zeilen(-330).empty());
  EXPECT_EQ(zeilen(kdb::TYP_DATEN).size(), netz.size());
  EXPECT_EQ(FE_MAX_LASTFALL(), 1);
  EXPECT_EQ(FEPLOE(0), 1);
  EXPECT_TRUE(gezeigt("Fehler in feploe"));
}

// An old-layout trapezoidal load (points in columns 7 and 8, the end value
// in column 10, the load case as real 2) upgraded as the plan reading does:
// read, delete, stored anew at its points.
TEST_F(FeLasten, AlteZeileUmgespeichert) {
  const auto pkte = punkte();
  std::int64_t r = 0, p1 = 0, p2 = 0;
  double x1 = 0, y1 = 0, x2 = 2, y2 = 0;
  ASSERT_EQ(PKTEIN(p1, x1, y1), 0);
  ASSERT_EQ(PKTEIN(p2, x2, y2), 0);
  ASSERT_EQ(ELEMPLATZ(r), 0);
  E_FELD.I(r, 1) = 330;
  E_FELD.I(r, 6) = 1;
  E_FELD.I(r, 7) = p1;
  E_FELD.I(r, 8) = p2;
  E_FELD.I(r, 10) = std::bit_cast<std::int64_t>(5.0);
  E_FELD.I(r, 11) = 5;
  E_FELD.R(r, 1) = 3.0;
  E_FELD.R(r, 2) = 2.0;
  auto& alt = kplan::ALTDATEN;
  ASSERT_EQ(alt.feplesalt(r), 0);
  ASSERT_EQ(alt.feploealt(r), 0);
  EXPECT_EQ(E_FELD.I(r, 1), 0);
  std::int64_t neu = 0;
  ASSERT_EQ(alt.fepein(neu), 0);
  EXPECT_EQ(punkte(), pkte);
  ASSERT_EQ(FEPLES(neu), 0);
  const auto& a = FEP_AKTUELL;
  EXPECT_EQ(a.art, 5);
  EXPECT_EQ(a.lastfall, 2);
  EXPECT_EQ(a.wert1, 3.0);
  EXPECT_EQ(a.wert2, 5.0);
  EXPECT_EQ(a.x[2], 2.0);
  EXPECT_EQ(kfe::last_text(a), "3.0/2/5.0/V");
  EXPECT_EQ(FEPLESALT(0), 1);
  EXPECT_EQ(FEPLOEALT(0), 1);
}

// A copied area load stands on its own moved points.
TEST_F(FeLasten, Kopie) {
  ASSERT_EQ(fe(5, "3 2 1 0 0 1 0 1 1 ] ]"), 0);
  const auto z = zeilen(330);
  ASSERT_EQ(z.size(), 1u);
  kzeichnen::Abbildung b;
  b.dx = 1, b.dy = 1;
  ASSERT_EQ(kzeichnen::KOPIERKLASSEN[330].kopieren(z[0], b), 0);
  const auto k = zeilen(330);
  ASSERT_EQ(k.size(), 2u);
  ASSERT_EQ(FEPLES(k[1]), 0);
  EXPECT_EQ(FEP_AKTUELL.anzahl, 3);
  EXPECT_EQ(FEP_AKTUELL.x[3], 2.0);
  EXPECT_EQ(FEP_AKTUELL.y[3], 2.0);
  EXPECT_EQ(E_FELD.I(k[1], 6), 1002);
}

// Mirrored at x = 2: each point is its exact image, a polygon keeps its
// sense of rotation (the first point first, the others reversed), a
// trapezoid keeps its two points with their values in order.
TEST_F(FeLasten, SpiegelbildBehaeltDenUmlauf) {
  kzeichnen::Abbildung b;
  b.art = kzeichnen::Abbildung::spiegeln;
  b.ax1 = 2, b.ay1 = 0, b.ax2 = 2, b.ay2 = 1;
  struct Fall {
    const char* zeile;
    std::vector<std::pair<double, double>> bild;
  };
  for (const Fall& f : {Fall{"3 1 10 1 1 4 1 1 3 ] ]", {{3, 1}, {3, 3}, {0, 1}}},
                        Fall{"4 1 10 0 0 6 0 6 4 0 4 ] ]", {{4, 0}, {4, 4}, {-2, 4}, {-2, 0}}},
                        Fall{"5 1 1 3 5 0 0 2 1 ]", {{4, 0}, {2, 1}}}}) {
    SCOPED_TRACE(f.zeile);
    for (std::int64_t r : zeilen(330)) ASSERT_EQ(FEPLOE(r), 0);
    ASSERT_EQ(fe(5, f.zeile), 0);
    const auto z = zeilen(330);
    ASSERT_EQ(z.size(), 1u);
    ASSERT_EQ(FEPLES(z[0]), 0);
    const double w1 = FEP_AKTUELL.wert1, w2 = FEP_AKTUELL.wert2;
    ASSERT_EQ(kzeichnen::KOPIERKLASSEN[330].kopieren(z[0], b), 0);
    const auto k = zeilen(330);
    ASSERT_EQ(k.size(), 2u);
    ASSERT_EQ(FEPLES(k[1]), 0);
    const auto& a = FEP_AKTUELL;
    ASSERT_EQ(a.anzahl, static_cast<std::int64_t>(f.bild.size()));
    for (std::size_t i = 0; i < f.bild.size(); ++i) {
      EXPECT_NEAR(a.x[i + 1], f.bild[i].first, 1e-12) << i;
      EXPECT_NEAR(a.y[i + 1], f.bild[i].second, 1e-12) << i;
    }
    EXPECT_EQ(a.wert1, w1);
    EXPECT_EQ(a.wert2, w2);
  }
}

// Area loads are filled with the hatch flag set, except those of load case
// 1: the same polygon and label length give the same segment size then.
TEST_F(FeLasten, SchraffurAbLastfall2) {
  auto saetze = [](std::int64_t lastfall, std::int64_t schraffur) {
    FE_GLOBALS.FE_LASTSCHRAFFUR = schraffur;
    auto& a = FEP_AKTUELL;
    a = {};
    a.anzahl = 3, a.art = 3, a.richtung = 1, a.lastfall = lastfall, a.wert1 = a.wert2 = 1.0;
    a.x = {0, 0, 2, 2}, a.y = {0, 0, 0, 2};
    std::int64_t n = 0;
    EXPECT_EQ(FEPEIN(n), 0);
    EXPECT_EQ(FEPLES(n), 0);
    EXPECT_EQ(FEPAUS(n), 0);
    const std::int32_t r = kgks::segmentsatz(n);
    return r > 0 ? GKS_SEGMENTTABELLE.anzahl[r] : -1;
  };
  const auto ohne = saetze(2, 0);
  ASSERT_GT(ohne, 0);
  EXPECT_EQ(saetze(1, 1), ohne);
  EXPECT_GT(saetze(2, 1), ohne);
}
