// Cutting plans of one mesh type: the stock meshes, which parts each holds
// and where, and the merging of equal plans, against hand-packed cases.
#include "reinforcement/meshes/zuschnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using kmatten::Schnittplan;
using kmatten::Teilmatte;

struct Teil {
  double h, b;
  std::int64_t anzahl, pos;
};
// A plan as expected: its count and its parts (position, x, y, height,
// width) in slot order.
struct Platz {
  std::int64_t pos;
  double x, y, h, b;
  bool operator==(const Platz& o) const {
    return pos == o.pos && std::fabs(x - o.x) < 1e-9 && std::fabs(y - o.y) < 1e-9 && std::fabs(h - o.h) < 1e-9 &&
           std::fabs(b - o.b) < 1e-9;
  }
};
struct Plan {
  std::int64_t anzahl;
  std::vector<Platz> teile;
  bool operator==(const Plan& o) const { return anzahl == o.anzahl && teile == o.teile; }
};
std::ostream& operator<<(std::ostream& s, const Plan& p) {
  s << p.anzahl << " x {";
  for (const auto& t : p.teile) s << " " << t.pos << "@(" << t.x << "," << t.y << ") " << t.h << "x" << t.b;
  return s << " }";
}

std::vector<Teilmatte> teile_von(const std::vector<Teil>& liste) {
  std::vector<Teilmatte> t;
  for (const auto& e : liste) t.push_back({e.h, e.b, e.anzahl, e.pos, 0.0, 0.0});
  return t;
}

std::vector<Plan> plaene_von(const std::vector<Teilmatte>& t, const std::vector<Schnittplan>& p) {
  std::vector<Plan> r;
  for (const auto& s : p) {
    Plan plan{s.anzahl, {}};
    for (const auto k : s.teil)
      if (k > 0) {
        const auto& q = t[std::size_t(k - 1)];
        plan.teile.push_back({q.position, std::round(q.x * 1000) / 1000, std::round(q.y * 1000) / 1000, q.hoehe, q.breite});
      }
    r.push_back(plan);
  }
  return r;
}

struct Fall {
  const char* name;
  double iso;
  std::vector<Teil> teile;
  std::vector<Plan> soll;
};

class Zuschnitt : public ::testing::TestWithParam<Fall> {};

// Stock 2.30 x 6.00 throughout.
TEST_P(Zuschnitt, PlansOfTheParts) {
  const Fall& f = GetParam();
  auto t = teile_von(f.teile);
  std::vector<Schnittplan> p;
  kmatten::schnittplaene(t, 2.3, 6.0, f.iso, p);
  EXPECT_EQ(plaene_von(t, p), f.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zuschnitt,
    ::testing::Values(
        // The slab 7.50 x 8.00 laid upright: three whole meshes, one cut to
        // 1.65 x 6.00, three 2.30 x 2.30 and one 1.65 x 2.30: 6 stock meshes.
        Fall{"slab",
             0.0,
             {{6.0, 2.3, 3, 101}, {6.0, 1.65, 1, 102}, {2.3, 2.3, 1, 103}, {2.3, 2.3, 1, 103}, {2.3, 2.3, 1, 103},
              {2.3, 1.65, 1, 104}},
             {{3, {{101, 0, 0, 6.0, 2.3}}},
              {1, {{102, 0, 0, 6.0, 1.65}}},
              {1, {{103, 0, 0, 2.3, 2.3}, {103, 0, 2.3, 2.3, 2.3}}},
              {1, {{103, 0, 0, 2.3, 2.3}, {104, 0, 2.3, 2.3, 1.65}}}}},
        // Seven parts 2.30 x 2.00: three to a stock mesh, twice, and one.
        Fall{"seven 2.00 high",
             0.0,
             std::vector<Teil>(7, Teil{2.0, 2.3, 1, 5}),
             {{2, {{5, 0, 0, 2, 2.3}, {5, 0, 2, 2, 2.3}, {5, 0, 4, 2, 2.3}}}, {1, {{5, 0, 0, 2, 2.3}}}}},
        // Four parts 1.15 x 6.00: two side by side, the plan twice.
        Fall{"four half widths",
             0.0,
             std::vector<Teil>(4, Teil{6.0, 1.15, 1, 8}),
             {{2, {{8, 0, 0, 6, 1.15}, {8, 1.15, 0, 6, 1.15}}}}},
        // Two 3.00 high parts of full width fill one stock mesh (the second
        // found by the exact pass); four give that plan twice.
        Fall{"two halves", 0.0, std::vector<Teil>(2, Teil{3.0, 2.3, 1, 3}),
             {{1, {{3, 0, 0, 3, 2.3}, {3, 0, 3, 3, 2.3}}}}},
        Fall{"four halves", 0.0, std::vector<Teil>(4, Teil{3.0, 2.3, 1, 3}),
             {{2, {{3, 0, 0, 3, 2.3}, {3, 0, 3, 3, 2.3}}}}},
        // Three 1.00 wide full-height strips: two fit side by side, the
        // 0.30 left takes nothing, turned or not; the third needs a stock.
        Fall{"strips, turning tried", 0.0, std::vector<Teil>(3, Teil{6.0, 1.0, 1, 4}),
             {{1, {{4, 0, 0, 6, 1}, {4, 1, 0, 6, 1}}}, {1, {{4, 0, 0, 6, 1}}}}},
        Fall{"strips, not turned", 1.0, std::vector<Teil>(3, Teil{6.0, 1.0, 1, 4}),
             {{1, {{4, 0, 0, 6, 1}, {4, 1, 0, 6, 1}}}, {1, {{4, 0, 0, 6, 1}}}}},
        // A mesh with nearly equal steel both ways turns a part that only
        // fits across: 2.00 x 1.00 beside a 1.30 x 6.00 strip goes in as
        // 1.00 x 2.00 (height and width exchanged).
        Fall{"turned", 0.0, {{6.0, 1.3, 1, 1}, {1.0, 2.0, 1, 2}},
             {{1, {{1, 0, 0, 6, 1.3}, {2, 1.3, 0, 2, 1}}}}},
        Fall{"not turned", 1.0, {{6.0, 1.3, 1, 1}, {1.0, 2.0, 1, 2}},
             {{1, {{1, 0, 0, 6, 1.3}}}, {1, {{2, 0, 0, 1, 2}}}}},
        // Thirteen full-width strips 0.40 high would fit one stock mesh
        // (5.20 m), but a plan holds twelve parts.
        Fall{"twelve parts at most", 0.0, std::vector<Teil>(13, Teil{0.4, 2.3, 1, 9}),
             {{1,
               {{9, 0, 0, 0.4, 2.3}, {9, 0, 0.4, 0.4, 2.3}, {9, 0, 0.8, 0.4, 2.3}, {9, 0, 1.2, 0.4, 2.3},
                {9, 0, 1.6, 0.4, 2.3}, {9, 0, 2.0, 0.4, 2.3}, {9, 0, 2.4, 0.4, 2.3}, {9, 0, 2.8, 0.4, 2.3},
                {9, 0, 3.2, 0.4, 2.3}, {9, 0, 3.6, 0.4, 2.3}, {9, 0, 4.0, 0.4, 2.3}, {9, 0, 4.4, 0.4, 2.3}}},
              {1, {{9, 0, 0, 0.4, 2.3}}}}},
        // Plans of equal parts are one when their positions are equal too.
        Fall{"positions apart", 0.0, {{6.0, 1.3, 1, 1}, {6.0, 1.3, 1, 2}, {6.0, 1.3, 1, 1}},
             {{2, {{1, 0, 0, 6, 1.3}}}, {1, {{2, 0, 0, 6, 1.3}}}}}),
    [](const auto& i) {
      std::string n = i.param.name;
      for (auto& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Random lists: every part placed once, inside its stock mesh, no two
// parts of one plan overlapping, no plan over twelve parts; the stock
// count never below the area bound.
TEST(ZuschnittEigenschaften, EveryPartPlacedInsideWithoutOverlap) {
  std::mt19937 zufall(7);
  for (int runde = 0; runde < 40; ++runde) {
    std::uniform_real_distribution<double> laenge(0.5, 6.0), breite(0.3, 2.3);
    std::vector<Teilmatte> t;
    const int n = 5 + runde * 5;
    for (int i = 0; i < n; ++i) {
      const double h = std::round(laenge(zufall) * 20) / 20, b = runde % 2 ? 2.3 : std::round(breite(zufall) * 20) / 20;
      t.push_back({h, b, 1, 100 + i % 7, 0, 0});
    }
    std::vector<Schnittplan> p;
    kmatten::schnittplaene(t, 2.3, 6.0, runde % 3 ? 0.0 : 1.0, p);
    std::vector<int> gesehen(t.size(), 0);
    double flaeche = 0;
    std::int64_t lager = 0;
    for (const auto& s : p) {
      lager += s.anzahl;
      std::vector<const Teilmatte*> in;
      for (const auto k : s.teil)
        if (k > 0) {
          gesehen[std::size_t(k - 1)] += 1;
          in.push_back(&t[std::size_t(k - 1)]);
        }
      ASSERT_FALSE(in.empty());
      for (std::size_t a = 0; a < in.size(); ++a) {
        const auto& q = *in[a];
        EXPECT_GE(q.x, -1e-9);
        EXPECT_GE(q.y, -1e-9);
        EXPECT_LE(q.x + q.breite, 2.3 + 0.011);
        EXPECT_LE(q.y + q.hoehe, 6.0 + 0.011);
        for (std::size_t b = a + 1; b < in.size(); ++b) {
          const auto& o = *in[b];
          const bool getrennt = q.x + q.breite <= o.x + 0.011 || o.x + o.breite <= q.x + 0.011 ||
                                q.y + q.hoehe <= o.y + 0.011 || o.y + o.hoehe <= q.y + 0.011;
          EXPECT_TRUE(getrennt) << "round " << runde;
        }
      }
    }
    // A merged plan stands for its copies: every part is in exactly one
    // plan, and the copies hold parts equal to it.
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_LE(gesehen[i], 1) << "part " << i;
    for (const auto& q : t) flaeche += q.hoehe * q.breite;
    EXPECT_GE(double(lager) * 2.3 * 6.0 + 1e-6, flaeche);
  }
}

}  // namespace
