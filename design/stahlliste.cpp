#include "design/stahlliste.h"

#include <algorithm>
#include <cmath>

STAHLLISTE_t STAHLLISTE;

namespace kstb {
StahllisteNachbarn SL_NACHBARN;
}  // namespace kstb

STAHLLISTE_t::STAHLLISTE_t() {
  for (auto& s : spalte) s.assign(std::size_t(kStartZeilen + 1), 0.0);
  L1.assign(std::size_t(kStartZeilen + 1), 0.0);
  L2 = G = L1;
  erkennung.assign(std::size_t(kStartZeilen + 1), SlErkennung{});
  summe.assign(std::size_t(kStartSummen + 1), std::array<double, 5>{});
}

void STAHLLISTE_t::leeren() {
  n = 0;
  for (auto& s : spalte) std::fill(s.begin(), s.end(), 0.0);
  std::fill(erkennung.begin(), erkennung.end(), SlErkennung{});
}

std::int64_t STAHLLISTE_t::zeile_von(double p) {
  // The rows are sorted by position: the first row not below p - 1e-12.
  const auto& pos = spalte[SL_POS];
  const auto anfang = pos.begin() + 1, ende = pos.begin() + 1 + n;
  const auto it = std::lower_bound(anfang, ende, p, [](double a, double b) { return a <= b - 1e-12; });
  const std::int64_t i = std::int64_t(it - pos.begin());
  if (i <= n && std::fabs(T(i, SL_POS) - p) < 1e-12) return i;
  if (n == kapazitaet()) {
    const std::size_t neu = std::size_t(2 * kapazitaet() + 1);
    for (auto& s : spalte) s.resize(neu, 0.0);
    L1.resize(neu, 0.0);
    L2.resize(neu, 0.0);
    G.resize(neu, 0.0);
    erkennung.resize(neu);
  }
  // Rows i..n move down by one in every column.
  for (auto& s : spalte) {
    std::copy_backward(s.begin() + i, s.begin() + n + 1, s.begin() + n + 2);
    s[std::size_t(i)] = 0.0;
  }
  std::copy_backward(erkennung.begin() + i, erkennung.begin() + n + 1, erkennung.begin() + n + 2);
  erkennung[std::size_t(i)] = SlErkennung{};
  ++n;
  T(i, SL_POS) = p;
  return i;
}
