// Area loads of every kind over a slab, typed either way round, and the
// whole model copied turned and mirrored by the copy routines of the
// rotate and mirror commands, the source deleted: WinSULM calculates each
// copy as the original, with the same loads in its input and the same
// largest deflection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/solver_results.h"
#include "core/drawdb/fields.h"
#include "drawing/transformieren.h"
#include "fe/berechnung/sulm_platte.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/netzelement.h"
#include "tests/fe/plattenmodell.h"
#include "tests/fe/winsulm_testlauf.h"

#ifdef WINSULM_EXE

namespace flaechenlast_kopie_test {

namespace {

using I8 = std::int64_t;
using Punkte = std::vector<std::pair<double, double>>;

struct Lastfall {
  const char* name;
  I8 art;
  Punkte polygon;
  double summe;  // kN the supports carry
  double w;      // the largest deflection (m)
};

// The slab of 6 m x 4 m, 12 x 8 quadrilaterals of 0.5 m (0.2 m thick, E
// 30 000 MN/m², no self weight), on its four edges (vertical held), 10
// kN/m²; the triangle (1,1), (4,1), (1,3) of 3 m² covers 8 elements wholly
// (20 kN, all that kind 4 takes), the rest of it partly (10 kN).
const Lastfall kFaelle[] = {
    {"Art4GanzePlatte", 4, {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 240, 0.0009459},
    {"Art4Dreieck", 4, {{1, 1}, {4, 1}, {1, 3}}, 20, 0.0001586},
    {"Art4DreieckImUhrzeigersinn", 4, {{1, 1}, {1, 3}, {4, 1}}, 20, 0.0001586},
    {"Art3Dreieck", 3, {{1, 1}, {4, 1}, {1, 3}}, 30, 0.0002363},
    {"Art3DreieckImUhrzeigersinn", 3, {{1, 1}, {1, 3}, {4, 1}}, 30, 0.0002363},
};

// What the input and the results of one calculation give.
struct Ergebnis {
  int nload = -1, eload = -1;
  double lager = 0, w = 0;  // sum of the vertical support forces, largest deflection (m)
};

class FlaechenlastKopie : public fetest::PlattenModellTest, public ::testing::WithParamInterface<Lastfall> {
 protected:
  void modell(const Lastfall& f) {
    netz(12, 8, 0.5);
    lager(0, 0, 6, 0, -1);
    lager(6, 0, 6, 4, -1);
    lager(6, 4, 0, 4, -1);
    lager(0, 4, 0, 0, -1);
    last(f.art, f.polygon, 10.0);
  }
  static bool fe_zeile(I8 r) {
    const I8 t = E_FELD.typ(r);
    return t == 310 || t == 320 || t == 330;
  }
  // The FE rows up to `ende` deleted.
  static void loeschen(I8 ende = E_FELD.anzahl) {
    for (I8 r = 1; r <= ende; ++r) {
      if (!fe_zeile(r)) continue;
      const I8 t = E_FELD.typ(r);
      ASSERT_EQ(t == 310 ? FEDLOE(r) : t == 320 ? FELLOE(r) : FEPLOE(r), 0) << r;
    }
  }
  // Every FE row copied by the transformation, the sources deleted.
  static void abbilden(const kzeichnen::Abbildung& a) {
    const I8 ende = E_FELD.anzahl;
    for (I8 r = 1; r <= ende; ++r) {
      if (!fe_zeile(r)) continue;
      ASSERT_EQ(kzeichnen::KOPIERKLASSEN[static_cast<std::size_t>(E_FELD.typ(r))].kopieren(r, a), 0) << r;
    }
    loeschen(ende);
  }
  static int zahl_hinter(const std::string& s, const std::string& marke) {
    const auto a = s.find(marke);
    return a == std::string::npos ? -1 : std::atoi(s.c_str() + a + marke.size());
  }
  Ergebnis rechnen() {
    Ergebnis e;
    EXPECT_EQ(SCHREIBE_SULM_EINGABE(basis(), 0.02), 0);
    EXPECT_EQ(sulmlauf::rechnen(ordner_, "decke"), 0) << sulmlauf::lesen(datei("inf")).substr(0, 3000);
    const std::string slm = sulmlauf::lesen(datei("slm"));
    e.nload = zahl_hinter(slm, ";nload: ");
    e.eload = zahl_hinter(slm, ";eload: ");
    e.lager = sulmlauf::vertikale_lagerkraefte(datei("lag"));
    const int numnp = zahl_hinter(slm, "numnp, Anzahl der Knoten :");
    for (int k = 1; k <= numnp; ++k) e.w = std::max(e.w, std::fabs(benchutil::sulm_displacement(basis(), k, 3, numnp)));
    return e;
  }
};

kzeichnen::Abbildung gedreht() {
  kzeichnen::Abbildung a;
  a.art = kzeichnen::Abbildung::drehen;
  a.cx = 10, a.cy = -2, a.grad = 90, a.bogen = 3.14159265358979323846 / 2;
  return a;
}

kzeichnen::Abbildung gespiegelt() {
  kzeichnen::Abbildung a;
  a.art = kzeichnen::Abbildung::spiegeln;
  a.ax1 = 20, a.ay1 = 0, a.ax2 = 20, a.ay2 = 1, a.phi = 3.14159265358979323846 / 2;
  return a;
}

}  // namespace

TEST_P(FlaechenlastKopie, TurnedAndMirroredCopiesCarryTheLoad) {
  const Lastfall& f = GetParam();
  modell(f);
  const Ergebnis o = rechnen();
  EXPECT_NEAR(std::fabs(o.lager), f.summe, 1e-6 * f.summe);
  EXPECT_NEAR(o.w, f.w, 5e-8);
  for (const auto& [name, abbildung] : {std::pair{"gedreht", gedreht()}, std::pair{"gespiegelt", gespiegelt()}}) {
    SCOPED_TRACE(name);
    loeschen();
    modell(f);
    abbilden(abbildung);
    const Ergebnis k = rechnen();
    EXPECT_EQ(k.nload, o.nload);
    EXPECT_EQ(k.eload, o.eload);
    EXPECT_NEAR(k.lager, o.lager, 1e-6 * f.summe);
    EXPECT_NEAR(k.w, o.w, 1e-6 * o.w);
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, FlaechenlastKopie, ::testing::ValuesIn(kFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace flaechenlast_kopie_test

#endif
