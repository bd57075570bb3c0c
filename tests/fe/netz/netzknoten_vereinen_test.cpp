// Merging mesh nodes: what one replacement does to mesh elements, supports
// and beams; the distances of the automatic mode (the command's and the
// writers'); the single mode by typed points; and the automatic mode against
// the plain scan over all pairs on random point clouds.
#include "fe/netz/netzknoten_vereinen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "fe/anmelden.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/lager.h"
#include "tests/fe/fetest.h"

namespace {

using I8 = std::int64_t;

class FeVereinen : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    // The FE classes and commands as the program enters them.
    kfe::anmelden();
  }
  // A new point (never shared with an equal one), held by the test until
  // loslassen.
  I8 punkt(double x, double y) {
    I8 n = -1;
    EXPECT_EQ(PKTEIN(n, x, y), 0);
    neu.push_back(n);
    return n;
  }
  // The test's own reference of the new points goes; a point no FE element
  // uses keeps it, as a point of a drawing element would.
  void loslassen() {
    for (I8 p : neu) {
      if (P_FELD.I(p, 4) > 1)
        PKTLOE(p);
      else
        fremd.push_back(p);
    }
    neu.clear();
  }
  std::vector<I8> neu, fremd;
  // A mesh element on these existing points.
  static I8 element(std::initializer_list<I8> p) { return element_auf(p); }
  static I8 lager(I8 p1, I8 p2) {
    auto& a = FEL_AKTUELL;
    a.p1 = p1, a.p2 = p2, a.art = p2 > 0 ? 2 : 1;
    a.x1 = P_FELD.X(p1), a.y1 = P_FELD.Y(p1);
    if (p2 > 0) a.x2 = P_FELD.X(p2), a.y2 = P_FELD.Y(p2);
    a.setzen(1, -1.0);
    I8 n = 0;
    EXPECT_EQ(FELEIN(n), 0);
    return n;
  }
  static I8 balken(I8 p1, I8 p2) {
    FEB_VORGABEN_SETZEN();
    auto& b = FEB_AKTUELL;
    b.p1 = p1, b.p2 = p2;
    b.x1 = P_FELD.X(p1), b.y1 = P_FELD.Y(p1), b.x2 = P_FELD.X(p2), b.y2 = P_FELD.Y(p2);
    I8 n = 0;
    EXPECT_EQ(FEBEIN(n), 0);
    return n;
  }
  static std::vector<I8> ecken(I8 r) { return {E_FELD.I(r, 7), E_FELD.I(r, 8), E_FELD.I(r, 9), E_FELD.I(r, 10)}; }
  static bool lebt(I8 p) { return P_FELD.in_use_range(p) && P_FELD.typ(p) == kdb::PT_PUNKT; }
  static I8 bezuege(I8 p) { return lebt(p) ? P_FELD.I(p, 4) : 0; }
  // Every point's reference count equals the references of the live rows
  // (and the test's own for points no FE element uses).
  void bezuege_stimmen() const {
    std::map<I8, I8> n;
    for (I8 p : fremd) ++n[p];
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      const I8 t = E_FELD.typ(r);
      const int bis = t == 310 ? 10 : (t == 320 || t == 340) ? 8 : 0;
      for (int c = 7; c <= bis; ++c)
        if (E_FELD.I(r, c) > 0) ++n[E_FELD.I(r, c)];
    }
    // No row refers to a freed point, and no point lives without users.
    for (const auto& [p, k] : n) EXPECT_EQ(bezuege(p), k) << "Punkt " << p;
    for (I8 p = 1; p <= P_FELD.anzahl; ++p) EXPECT_EQ(bezuege(p) > 0, n.count(p) > 0) << "Punkt " << p;
  }
};

}  // namespace

// One replacement: a triangle or beam that would hold the kept point twice
// is deleted, a quadrilateral loses the corner and keeps the others in
// order, a line support whose ends meet becomes a single support; the
// changed rows are marked; the reference counts follow.
TEST_F(FeVereinen, PunktErsetzen) {
  const I8 a = punkt(0, 0), b = punkt(1, 0), c = punkt(1, 1), d = punkt(0, 1), e = punkt(2, 0);
  const I8 dreieck = element({a, b, c});
  const I8 viereck = element({a, b, c, d});
  const I8 anderes = element({b, e, punkt(2, 1)});
  const I8 linie = lager(b, c);
  const I8 einzel = lager(b, 0);
  const I8 stab = balken(b, c);
  const I8 stab2 = balken(b, e);
  loslassen();
  PUNKT_ERSETZEN(b, c);
  EXPECT_NE(E_FELD.typ(dreieck), 310);
  EXPECT_EQ(FED_FORM(viereck), 1);
  EXPECT_EQ(ecken(viereck), (std::vector<I8>{a, c, d, 0}));
  EXPECT_EQ(ecken(anderes), (std::vector<I8>{c, e, E_FELD.I(anderes, 9), 0}));
  EXPECT_EQ(E_FELD.I(linie, 7), c);
  EXPECT_EQ(E_FELD.I(linie, 8), 0);
  EXPECT_EQ(E_FELD.I(einzel, 7), c);
  EXPECT_NE(E_FELD.typ(stab), 340);
  EXPECT_EQ(E_FELD.I(stab2, 7), c);
  for (I8 r : {viereck, anderes, linie, einzel, stab2}) EXPECT_TRUE(kdb::markiert(r)) << r;
  EXPECT_FALSE(lebt(b));
  bezuege_stimmen();
}

// The kept point may lose its last user on the way (the triangle using it
// comes first and is deleted): the later rows still get a live point.
TEST_F(FeVereinen, ZielpunktBleibtWaehrendDesErsetzens) {
  const I8 a = punkt(0, 0), b = punkt(1, 0), c = punkt(1, 1);
  element({a, b, c});
  const I8 l = lager(b, 0);
  loslassen();
  ASSERT_EQ(bezuege(c), 1);
  PUNKT_ERSETZEN(b, c);
  EXPECT_EQ(E_FELD.I(l, 7), c);
  EXPECT_TRUE(lebt(c));
  bezuege_stimmen();
}

namespace {

struct Abstand {
  const char* name;
  I8 modus;
  double fangweite;       // argument
  const char* zeile;      // typed answers of the command (mode 0)
  double dx, dy;          // second point relative to (0, 0)
  bool vereint;
  double zurueck;         // distance returned
};

class FeVereinenAbstand : public FeVereinen, public ::testing::WithParamInterface<Abstand> {};

}  // namespace

// The writers' call (mode 2) joins at the distance it passes, 0.05 × the
// catch distance 0.02 = 0.001, strictly; 0 or less stands for 0.001. The
// command asks for the catch distance and joins at half of it.
TEST_P(FeVereinenAbstand, GemeinsamNurUnterhalbDesAbstands) {
  const Abstand& f = GetParam();
  const I8 a = punkt(0, 0), b = punkt(f.dx, f.dy), c = punkt(1, 0), d = punkt(1, 1);
  const I8 e1 = element({a, c, d});
  const I8 e2 = element({b, d, punkt(0, 1)});
  loslassen();
  double w = f.fangweite;
  dtest::zeile(f.zeile);
  EXPECT_EQ(NETZKNOTEN_VEREINEN(f.modus, w), 0);
  EXPECT_DOUBLE_EQ(w, f.zurueck);
  EXPECT_EQ(E_FELD.I(e1, 7) == E_FELD.I(e2, 7), f.vereint);
  // The later point survives.
  if (f.vereint) {
    EXPECT_EQ(E_FELD.I(e1, 7), b);
  }
  EXPECT_EQ(lebt(a), !f.vereint);
  bezuege_stimmen();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FeVereinenAbstand,
    ::testing::Values(Abstand{"Schreiber_0_0009", 2, 0.001, "", 0.0009, 0, true, 0.001},
                      Abstand{"Schreiber_0_0011", 2, 0.001, "", 0.0011, 0, false, 0.001},
                      Abstand{"Schreiber_genau_0_001", 2, 0.001, "", 0.001, 0, false, 0.001},
                      Abstand{"Schreiber_diagonal", 2, 0.001, "", 0.0009, -0.0009, true, 0.001},
                      Abstand{"Schreiber_null", 2, 0.0, "", 0.0009, 0, true, 0.001},
                      Abstand{"Befehl_0_005", 0, 0.0, "2 0.02", 0.005, 0.005, true, 0.01},
                      Abstand{"Befehl_0_01", 0, 0.0, "2 0.02", 0.01, 0, false, 0.01}),
    [](const auto& i) { return std::string(i.param.name); });

// The command remembers the mode and the catch distance for the run; a
// cancelled menu or prompt ends it with 0 and changes nothing.
TEST_F(FeVereinen, BefehlMerktModusUndFangweite) {
  const I8 a = punkt(0, 0), b = punkt(0.03, 0), c = punkt(1, 0), d = punkt(1, 1);
  const I8 e1 = element({a, c, d});
  element({b, d, punkt(0, 1)});
  loslassen();
  I8 drei = 3;
  dtest::zeile("2 0.1");
  EXPECT_EQ(SUBPLAT(drei), 0);
  EXPECT_EQ(E_FELD.I(e1, 7), b);
  // The menu offers "automatisch" and the prompt 0.1: Enter takes both.
  const I8 e = punkt(3, 3), f = punkt(3.04, 3);
  const I8 e3 = element({e, c, d});
  element({f, d, c});
  loslassen();
  dtest::zeile("");
  dtest::antworten = {dtest::text(""), dtest::text("\n")};
  EXPECT_EQ(SUBPLAT(drei), 0);
  EXPECT_EQ(E_FELD.I(e3, 7), f);
  dtest::zeile("]");
  EXPECT_EQ(SUBPLAT(drei), 0);
}

// Single mode: the caught point is replaced by the target; the same point
// twice is refused with "Knoten identisch" and asked again.
TEST_F(FeVereinen, EinzelnMitGefangenenPunkten) {
  const I8 a = punkt(0, 0), b = punkt(0.5, 0), c = punkt(1, 0), d = punkt(1, 1);
  const I8 e1 = element({a, c, d});
  const I8 e2 = element({b, d, punkt(0, 1)});
  loslassen();
  I8 drei = 3;
  dtest::zeile("1 0 0 0 0 0 0 0.5 0 ]");
  EXPECT_EQ(SUBPLAT(drei), 0);
  EXPECT_TRUE(gezeigt("Knoten identisch"));
  EXPECT_EQ(E_FELD.I(e1, 7), b);
  EXPECT_EQ(E_FELD.I(e2, 7), b);
  EXPECT_FALSE(lebt(a));
  bezuege_stimmen();
}

namespace {

// What a merge leaves: per row its type, columns 7..10 and shape; per point
// its type and reference counts.
using Stand = std::vector<std::tuple<I8, I8, I8, I8, I8, I8, double>>;
Stand stand() {
  Stand s;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r)
    s.emplace_back(r, E_FELD.typ(r), E_FELD.I(r, 7), E_FELD.I(r, 8), E_FELD.I(r, 9), E_FELD.I(r, 10),
                   E_FELD.R(r, 1));
  for (I8 p = 1; p <= P_FELD.anzahl; ++p)
    s.emplace_back(-p, P_FELD.typ(p), P_FELD.I(p, 4), P_FELD.I(p, 5), 0, 0, P_FELD.X(p) + 3 * P_FELD.Y(p));
  return s;
}

}  // namespace

// The automatic mode through the grid gives the plan of the plain scan over
// all pairs: seeded clouds on a lattice of the catch distance (points on
// the cell lines), exact and near duplicates, with triangles,
// quadrilaterals, supports, hinge lines and beams on them, so that joins
// delete elements and free points while the scan goes on.
TEST_F(FeVereinen, AutomatischWieDieVolleSuche) {
  for (int runde = 0; runde < 24; ++runde) {
    SCOPED_TRACE(runde);
    const double t = runde % 3 == 0 ? 0.001 : 0.01 * (1 + runde % 4);
    auto aufbauen = [&] {
      E_FELD.clear();
      P_FELD.clear();
      kdb::punktfeld_geaendert();
      fremd.clear();
      std::mt19937 g(static_cast<unsigned>(runde));
      std::uniform_real_distribution<double> w(-1.0, 1.0);
      // Clusters of one to five points within the catch distance, their
      // centres on the lattice of the catch distance (the grid's cell
      // lines) or anywhere; every fourth point an exact duplicate.
      std::vector<std::vector<I8>> haufen;
      const int n = 20 + 6 * runde;
      for (int h = 0; h < n; ++h) {
        const bool gitter = h % 2 == 0;
        const double cx = gitter ? t * double(int(g() % 40) - 20) : 0.3 * w(g);
        const double cy = gitter ? t * double(int(g() % 40) - 20) : 0.3 * w(g);
        std::vector<I8> k;
        const int m = 1 + int(g() % 5);
        for (int i = 0; i < m; ++i) {
          const double s = i % 4 == 3 ? 0.0 : t;
          k.push_back(punkt(cx + s * w(g), cy + s * w(g)));
        }
        haufen.push_back(k);
      }
      // Elements on the points of two neighbouring clusters, so that joins
      // delete elements and points lose their last users while the scan
      // goes on; supports, hinge lines and beams the same way.
      auto zwei = [&] {
        const std::size_t h = g() % haufen.size();
        std::vector<I8> v = haufen[h];
        const auto& n2 = haufen[(h + 1) % haufen.size()];
        v.insert(v.end(), n2.begin(), n2.end());
        return v;
      };
      for (int e = 0; e < 2 * n; ++e) {
        const auto v = zwei();
        auto z = [&] { return v[g() % v.size()]; };
        const I8 a = z(), b = z(), c = z(), d = z();
        if (a == b || a == c || b == c) continue;
        if (e % 3 == 0 && d != a && d != b && d != c)
          element({a, b, c, d});
        else
          element({a, b, c});
      }
      for (int e = 0; e < n / 2; ++e) {
        const auto v = zwei();
        const I8 a = v[g() % v.size()], b = v[g() % v.size()];
        if (a == b) continue;
        lager(a, e % 2 ? b : 0);
        balken(a, b);
      }
      loslassen();
    };
    aufbauen();
    double w = t;
    ASSERT_EQ(NETZKNOTEN_VEREINEN(2, w), 0);
    const Stand gitter = stand();
    bezuege_stimmen();
    aufbauen();
    for (I8 i = 1; i <= P_FELD.anzahl; ++i) {
      if (!lebt(i)) continue;
      const double xi = P_FELD.X(i), yi = P_FELD.Y(i);
      for (I8 j = i + 1; j <= P_FELD.anzahl; ++j)
        if (lebt(j) && std::fabs(P_FELD.X(j) - xi) < t && std::fabs(P_FELD.Y(j) - yi) < t) PUNKT_ERSETZEN(i, j);
    }
    EXPECT_EQ(gitter, stand());
  }
}
