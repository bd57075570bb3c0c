// The plate outline: which sides are drawn (those of exactly one mesh
// element, told apart by point rows, not by coordinates), the edges' layer,
// object and presets, and the layer before the command current again.
#include "fe/berechnung/umriss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/drawdb/attrword.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/setters.h"
#include "fe/anmelden.h"
#include "fe/modell/befehle.h"
#include "tests/fe/fetest.h"

namespace {

using I8 = std::int64_t;
using UmrissStrecke = std::tuple<double, double, double, double>;

class FeUmriss : public fetest::FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    kfe::anmelden();
  }
  // A new point (never shared with an equal one).
  static I8 punkt(double x, double y) {
    I8 n = -1;
    EXPECT_EQ(PKTEIN(n, x, y), 0);
    return n;
  }
  static I8 element(std::initializer_list<I8> p) { return element_auf(p); }
  // The edges drawn, each with its ends in ascending order, sorted.
  static std::vector<UmrissStrecke> kanten() {
    std::vector<UmrissStrecke> k;
    for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
      if (E_FELD.typ(r) != 20) continue;
      const I8 a = E_FELD.I(r, 7), b = E_FELD.I(r, 8);
      std::pair<double, double> u{P_FELD.X(a), P_FELD.Y(a)}, v{P_FELD.X(b), P_FELD.Y(b)};
      if (v < u) std::swap(u, v);
      k.emplace_back(u.first, u.second, v.first, v.second);
    }
    std::sort(k.begin(), k.end());
    return k;
  }
  static std::vector<UmrissStrecke> sortiert(std::vector<UmrissStrecke> k) {
    for (auto& [x1, y1, x2, y2] : k)
      if (std::make_pair(x2, y2) < std::make_pair(x1, y1)) std::swap(x1, x2), std::swap(y1, y2);
    std::sort(k.begin(), k.end());
    return k;
  }
};

struct UmrissFall {
  const char* name;
  // Points by coordinates (row i + 1 of the list), elements by list index.
  std::vector<std::pair<double, double>> punkte;
  std::vector<std::vector<int>> elemente;
  std::vector<UmrissStrecke> erwartet;
};

class FeUmrissFaelle : public FeUmriss, public ::testing::WithParamInterface<UmrissFall> {};

const UmrissFall kUmrissFaelle[] = {
    {"EinViereck", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2, 3}},
     {{0, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}}},
    // The shared side is inner: six of the eight sides.
    {"ZweiVierecke", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}}, {{0, 1, 2, 3}, {1, 4, 5, 2}},
     {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}, {1, 1, 2, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}}},
    // A side of three elements (a mesh over itself) is not drawn.
    {"DreifacheSeite", {{0, 0}, {1, 0}, {0.5, 1}, {0.5, -1}, {0.5, 2}}, {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}},
     {{0, 0, 0.5, 1}, {0.5, 1, 1, 0}, {0, 0, 0.5, -1}, {0.5, -1, 1, 0}, {0, 0, 0.5, 2}, {0.5, 2, 1, 0}}},
    // Equal coordinates on other point rows: both elements keep that side.
    {"GleicheLageAndereZeilen", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {1, 1}},
     {{0, 1, 2, 3}, {4, 5, 6, 7}},
     {{0, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 2, 0}, {2, 0, 2, 1}, {1, 1, 2, 1},
      {1, 0, 1, 1}}},
    {"OhneNetz", {}, {}, {}},
};

TEST_P(FeUmrissFaelle, Seiten) {
  const UmrissFall& f = GetParam();
  std::vector<I8> p;
  for (auto [x, y] : f.punkte) p.push_back(punkt(x, y));
  for (const auto& e : f.elemente) {
    if (e.size() == 4) element({p[e[0]], p[e[1]], p[e[2]], p[e[3]]});
    else element({p[e[0]], p[e[1]], p[e[2]]});
  }
  ASSERT_EQ(PE_UMRISS(), 0);
  EXPECT_EQ(kanten(), sortiert(f.erwartet));
}

INSTANTIATE_TEST_SUITE_P(Umriss, FeUmrissFaelle, ::testing::ValuesIn(kUmrissFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// A fan of 20 triangles over a half circle about a point entered first: the
// point has 21 larger neighbours. The arc and the two outer spokes are the
// outline, the last spoke included (its neighbour is the 21st).
TEST_F(FeUmriss, FaecherMitVielenNachbarn) {
  constexpr int n = 20;
  const I8 mitte = punkt(0, 0);
  std::vector<I8> rand;
  std::vector<UmrissStrecke> erwartet;
  const double pi = std::acos(-1.0);
  auto lage = [&](int i) { return std::make_pair(std::cos(pi * i / n), std::sin(pi * i / n)); };
  for (int i = 0; i <= n; ++i) rand.push_back(punkt(lage(i).first, lage(i).second));
  for (int i = 0; i < n; ++i) {
    element({mitte, rand[static_cast<std::size_t>(i)], rand[static_cast<std::size_t>(i + 1)]});
    erwartet.emplace_back(lage(i).first, lage(i).second, lage(i + 1).first, lage(i + 1).second);
  }
  erwartet.emplace_back(0, 0, lage(0).first, lage(0).second);
  erwartet.emplace_back(0, 0, lage(n).first, lage(n).second);
  ASSERT_EQ(PE_UMRISS(), 0);
  EXPECT_EQ(kanten(), sortiert(erwartet));
}

// Through the FE command: the edges on layer 1000 with colour 961 and line
// type 1 in one new object; layer and edge presets as before.
TEST_F(FeUmriss, FolieObjektUndVorgaben) {
  FOLIEVOR(0, 7);
  // Colours of three digits while this test runs.
  struct Farben {
    I8 alt = PLANVOREINSTELLUNG.linienfarbe;
    ~Farben() { PLANVOREINSTELLUNG.linienfarbe = alt; }
  } farben;
  PLANVOREINSTELLUNG.linienfarbe = 1;
  I8 lt0 = 0, c0 = 0, w0 = 0;
  ASSERT_EQ(SV_KAATT(3, 5, 2), 0);
  ASSERT_EQ(QV_KAATT(lt0, c0, w0), 0);
  element({punkt(0, 0), punkt(2, 0), punkt(2, 1), punkt(0, 1)});
  I8 befehl = 25;
  ASSERT_EQ(SUBPLAT(befehl), 0);
  std::set<I8> objekte;
  int n = 0;
  for (I8 r = 1; r <= E_FELD.anzahl; ++r) {
    if (E_FELD.typ(r) != 20) continue;
    ++n;
    EXPECT_EQ(E_FELD.I(r, 6), 1000);
    I8 farbe = 0, typ = 0;
    GETATTRIB(r, 1, farbe);
    GETATTRIB(r, 2, typ);
    EXPECT_EQ(farbe, 961);
    EXPECT_EQ(typ, 1);
    objekte.insert(E_FELD.I(r, 12));
  }
  EXPECT_EQ(n, 4);
  ASSERT_EQ(objekte.size(), 1u);
  EXPECT_GT(*objekte.begin(), 0);
  I8 folie = 0, lt = 0, c = 0, w = 0;
  QV_FOLIE(folie);
  EXPECT_EQ(folie, 7);
  ASSERT_EQ(QV_KAATT(lt, c, w), 0);
  EXPECT_EQ(std::tie(lt, c, w), std::tie(lt0, c0, w0));
}

}  // namespace
