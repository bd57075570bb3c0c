// The node index answers every segment query with the scan's list:
// random point clouds (some points no nodes, some on one line, duplicates),
// random segments of every direction and length, tolerances from 0 to
// larger than the cells.
#include "fe/modell/knotenindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/drawdb/fields.h"
#include "fe/modell/knoten.h"

namespace {

using I8 = std::int64_t;

struct Wolke {
  std::vector<double> x, y;
  std::vector<I8> tabelle;
};

Wolke wolke(std::mt19937_64& g, I8 n, int art) {
  std::uniform_real_distribution<double> u(-50.0, 50.0);
  std::uniform_int_distribution<int> k(0, 3);
  Wolke w{std::vector<double>(std::size_t(n + 1)), std::vector<double>(std::size_t(n + 1)),
          std::vector<I8>(std::size_t(n + 1))};
  for (I8 j = 1; j <= n; ++j) {
    auto i = std::size_t(j);
    switch (art) {
      case 0: w.x[i] = u(g), w.y[i] = u(g); break;                    // spread
      case 1: w.x[i] = std::round(u(g)), w.y[i] = std::round(u(g) / 5); break;  // grid, doubles
      default: w.x[i] = u(g), w.y[i] = 0.25 * w.x[i] + 3.0; break;    // one line
    }
    w.tabelle[i] = k(g) == 0 ? 0 : j;
  }
  return w;
}

}  // namespace

TEST(KnotenIndex, GleicheListenWieDerScan) {
  std::mt19937_64 g(20250305);
  std::uniform_real_distribution<double> u(-60.0, 60.0);
  const double toleranzen[] = {0.0, 1e-3, 0.01, 0.7, 12.0};
  const I8 alt = P_FELD.anzahl;
  for (const I8 n : {1, 7, 500, 4000})
    for (int art = 0; art < 3; ++art) {
      Wolke w = wolke(g, n, art);
      P_FELD.anzahl = n;  // the scan walks the point field's count
      const kfe::KnotenIndex idx(w.x.data(), w.y.data(), w.tabelle.data(), n);
      std::vector<I8> a(std::size_t(n + 1)), b(std::size_t(n + 1));
      for (int q = 0; q < 300; ++q) {
        double x1 = u(g), y1 = u(g), x2 = u(g), y2 = u(g);
        if (q % 5 == 1) y2 = y1;                            // horizontal
        if (q % 5 == 2) x2 = x1;                            // vertical
        if (q % 5 == 3) y1 = 0.25 * x1 + 3, y2 = 0.25 * x2 + 3;  // along the line
        if (q % 7 == 0 && n > 1) {                          // node to node
          x1 = w.x[1], y1 = w.y[1], x2 = w.x[std::size_t(n)], y2 = w.y[std::size_t(n)];
        }
        if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < 1e-8) continue;
        const double t = toleranzen[q % 5];
        I8 na = -1, nb = -1;
        ASSERT_EQ(MEHRFACHPUNKT(w.x.data(), w.y.data(), x1, x2, y1, y2, w.tabelle.data(), a.data(), na, t), 0);
        ASSERT_EQ(MEHRFACHPUNKT(idx, x1, x2, y1, y2, b.data(), nb, t), 0);
        ASSERT_EQ(nb, na) << n << " " << art << " " << q;
        for (I8 k = 1; k <= na; ++k) ASSERT_EQ(b[std::size_t(k)], a[std::size_t(k)]);
      }
    }
  // No node at all: an empty list.
  const std::vector<double> x(3, 0.0), y(3, 0.0);
  const std::vector<I8> leer(3, 0);
  const kfe::KnotenIndex idx(x.data(), y.data(), leer.data(), 2);
  std::vector<I8> l(3);
  I8 m = -1;
  EXPECT_EQ(MEHRFACHPUNKT(idx, -1.0, 1.0, 0.0, 0.0, l.data(), m, 1.0), 0);
  EXPECT_EQ(m, 0);
  P_FELD.anzahl = alt;
}
