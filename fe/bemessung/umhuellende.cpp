// The envelope table and the first method's combination rule.
#include "fe/bemessung/umhuellende.h"

#include <algorithm>

#include "fe/bemessung/zustand.h"

void UMHUELLENDE(const double* v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n) {
  // For n = 3 only records 1 to 6 are touched; any other n makes the loop compare six components,
  // so v must then hold six values.
  const std::int64_t bis = n == 3 ? 3 : 6;
  for (std::int64_t k = 1; k <= bis; ++k) {
    // Strict comparison: of two combinations with the same extreme value, the one offered first
    // keeps its accompanying values.
    if (v[k - 1] > t(2 * k - 1, k))
      for (std::int64_t i = 1; i <= n; ++i) t(2 * k - 1, i) = v[i - 1];
    if (v[k - 1] < t(2 * k, k))
      for (std::int64_t i = 1; i <= n; ++i) t(2 * k, i) = v[i - 1];
  }
}

namespace kfebem {
namespace {

// Whether load case o may join a combination whose groups are taken as in
// f; f then has o's groups taken.
bool zulassen(const AUSSCHLUSSGRUPPEN_t& g, I8 o, Gruppenflaggen& f) {
  // The range test comes first because markiert ends at load case 100; a later one counts as
  // belonging to no group.
  if (o > kLastfaelleMax || !g.markiert[std::size_t(o)]) return true;
  for (I8 j = 1; j <= g.anzahl; ++j) {
    if (!g.enthaelt(j, o)) continue;
    // Groups found free before this one stay marked in f, so f is usable only after true.
    if (f[std::size_t(j)]) return false;
    f[std::size_t(j)] = true;
  }
  return true;
}

}  // namespace

void methode1(const Tabelle& v, I8 n, UMHUELLENDEN_TABELLE& t, Methode1Stufe stufe) {
  const auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  const I8 lastfaelle = v.spalten();
  for (I8 i = 1; i <= n; ++i)
    for (I8 r = 1; r <= 2 * n; ++r) t(r, i) = v(i, 1);
  if (g.anzahl == 0) {
    for (I8 l = 2; l <= lastfaelle; ++l)
      for (I8 k = 1; k <= n; ++k) {
        // Without groups each load case decides alone. With values 5, 3, -2 of component k, record
        // 2k - 1 reaches 8 and record 2k reaches 3.
        if (v(k, l) >= 0.0)
          for (I8 i = 1; i <= n; ++i) t(2 * k - 1, i) += v(i, l);
        if (v(k, l) <= 0.0)
          for (I8 i = 1; i <= n; ++i) t(2 * k, i) += v(i, l);
      }
    return;
  }
  std::array<double, 6> summe{};
  for (I8 i = 1; i <= n; ++i) summe[std::size_t(i - 1)] = v(i, 1);
  stufe(1, summe.data(), v, t, Gruppenflaggen{}, n);
}

int methode1_stufe(Methode1Stufe stufe, const I8& letzter, const double* summe, const Tabelle& v,
                   UMHUELLENDEN_TABELLE& t, const Gruppenflaggen& flaggen, const I8& n) {
  const auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  for (I8 o = letzter + 1; o <= v.spalten(); ++o) {
    // A fresh copy per load case, so that the groups o takes do not block its siblings.
    Gruppenflaggen f = flaggen;
    if (!zulassen(g, o, f)) continue;
    std::array<double, 6> s{};
    for (I8 i = 1; i <= n; ++i) s[std::size_t(i - 1)] = summe[i - 1] + v(i, o);
    UMHUELLENDE(s.data(), t, n);
    // Only load cases after o follow, so no subset appears twice and the recursion ends at the
    // last column.
    stufe(o, s.data(), v, t, f, n);
  }
  return 0;
}

}  // namespace kfebem
