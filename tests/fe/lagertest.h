// Shared set-up of the tests of FE supports, loads and wall lines: a plate
// model with a mesh of 2 x 2 quadrilaterals of 1 m (corners (0,0)..(2,2)),
// the FE classes and commands entered as the program enters them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/system/fe_modell.h"
#include "fe/modell/befehle.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/wandlinien.h"
#include "graphics/gks.h"
#include "graphics/primitive.h"
#include "graphics/segmente.h"
#include "tests/fe/fetest.h"

namespace fetest {

// A support (or hinge line) from (x1, y1) to (x2, y2) with the three
// direction values, stored as a new row.
inline void linienlager(double x1, double y1, double x2, double y2, double w1, double w2 = 0.0, double w3 = 0.0) {
  auto& a = FEL_AKTUELL;
  a = {};
  a.art = 2;
  a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
  a.setzen(1, w1), a.setzen(2, w2), a.setzen(3, w3);
  a.real2 = 1.0;
  std::int64_t n = 0;
  ASSERT_EQ(FELEIN(n), 0);
}
// A load of kind `art` (1 single, 2 line, 4 area) over the points, stored
// as a new row.
inline void plattenlast(std::int64_t art, const std::vector<std::pair<double, double>>& punkte, double wert,
                 std::int64_t lastfall = 1) {
  auto& a = FEP_AKTUELL;
  a = {};
  a.art = art, a.richtung = 1, a.lastfall = lastfall, a.wert1 = a.wert2 = wert;
  a.anzahl = static_cast<std::int64_t>(punkte.size());
  for (std::size_t k = 0; k < punkte.size(); ++k) a.x[k + 1] = punkte[k].first, a.y[k + 1] = punkte[k].second;
  std::int64_t n = 0;
  ASSERT_EQ(FEPEIN(n), 0);
}

// The plate model kind, the presets of the 0.2 m slab (E 30e6, nu 0.2, no
// bedding or self weight, axes 0/90) and one load case of category 1.
inline void plattenvorgaben() {
  FE_MODELL.FE_MODELLART = 0;
  auto& v = FE_GLOBALS.vorgabe;
  v[kfe::V_EMODUL] = 30e6, v[kfe::V_HX] = v[kfe::V_HY] = 0.2, v[kfe::V_QUERDEHNUNG] = 0.2;
  v[kfe::V_BETTUNG] = 0.0, v[kfe::V_EIGENGEWICHT] = 0.0, v[kfe::V_RICHTUNG_X] = 0.0, v[kfe::V_RICHTUNG_Y] = 90.0;
  const std::int64_t kategorie = 1, leit = 0;
  ASSERT_EQ(kfe::lastfall_daten_speichern(1, &kategorie, &leit), 0);
}

// A test on the square slab of a m in n x n quadrilaterals (the presets of
// plattenvorgaben) on four line supports that hold w, under q kN/m² over
// it all (an area load of kind 4).
class QuadratplatteTest : public FeTest {
 protected:
  static void quadratplatte(double a, int n, double q) {
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    plattenvorgaben();
    const double h = a / n;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) element({{i * h, j * h}, {(i + 1) * h, j * h}, {(i + 1) * h, (j + 1) * h}, {i * h, (j + 1) * h}});
    linienlager(0, 0, a, 0, -1);
    linienlager(a, 0, a, a, -1);
    linienlager(a, a, 0, a, -1);
    linienlager(0, a, 0, 0, -1);
    plattenlast(4, {{0, 0}, {a, 0}, {a, a}, {0, a}}, q);
  }
};

// A drawn polyline: its points.
using Zug = std::vector<std::pair<double, double>>;

class FeModellTest : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::befehle_anmelden();
    kfe::netzelemente_anmelden();
    kfe::lager_anmelden();
    kfe::lasten_anmelden();
    kfe::wandlinien_anmelden();
    FE_MODELL.FE_MODELLART = 0;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) netz.push_back(element({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}));
  }
  std::vector<std::int64_t> netz;  // rows of the four quadrilaterals
  // FE command k with the typed line.
  static int fe(std::int64_t k, const std::string& zeile) {
    dtest::zeile(zeile);
    ztest::dxf.clear();
    return SUBPLAT(k);
  }
  // The recorded DXF entities of one kind (and of n points for polylines).
  static std::vector<ztest::Entitaet> entitaeten(const std::string& art, std::size_t punkte = 0) {
    std::vector<ztest::Entitaet> e;
    for (const auto& d : ztest::dxf)
      if (d.art == art && (punkte == 0 || d.werte.size() == 2 * punkte)) e.push_back(d);
    return e;
  }
  static std::vector<std::string> dxf_texte() {
    std::vector<std::string> t;
    for (const auto& d : entitaeten("TEXT")) t.push_back(d.text);
    return t;
  }
  // The polylines of GKS segment n, in world coordinates of the
  // normalization transformation in force.
  static std::vector<Zug> segment_zuege(std::int64_t n) {
    gint f = 0, t = 0;
    GQCNTN(f, t);
    const auto& sg = GKS_SEGMENTTABELLE;
    const auto& el = GKS_ELEMENTSPEICHER;
    std::vector<Zug> z;
    const std::int32_t r = kgks::segmentsatz(n);
    if (r <= 0) return z;
    std::int32_t e = sg.erstes[r];
    for (std::int32_t k = 0; k < sg.anzahl[r]; ++k, e = el.next[e]) {
      if (el.opcode[e] != kOpPolylinie) continue;
      const std::int64_t m = el.i(e, 5);
      std::vector<double> nd = {el.r(e, 1), el.r(e, 2), el.r(e, 3), el.r(e, 4)};
      for (std::int32_t c = e, i = 2; i < m; i += 4) {
        c = el.next[c];
        for (int j = 0; j < 4 && i + j < m; ++j) nd.insert(nd.end(), {el.r(c, 2 * j + 1), el.r(c, 2 * j + 2)});
      }
      Zug p;
      for (std::size_t i = 0; i < nd.size(); i += 2) {
        double x = 0, y = 0;
        GKNDWC(nd[i], nd[i + 1], x, y, t);
        p.emplace_back(x, y);
      }
      z.push_back(p);
    }
    return z;
  }
  // The character height the draw routines of row n find.
  static double zeichenhoehe(std::int64_t n) {
    SETATT(n);
    gint f = 0;
    double h = 0;
    GQCHH(f, h);
    return h;
  }
};

}  // namespace fetest
