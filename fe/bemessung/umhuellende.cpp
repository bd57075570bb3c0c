// The envelope table and the first method's combination rule.
#include "fe/bemessung/umhuellende.h"

#include <algorithm>

#include "fe/bemessung/zustand.h"

void UMHUELLENDE(const double* v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n) {
  const std::int64_t bis = n == 3 ? 3 : 6;
  for (std::int64_t k = 1; k <= bis; ++k) {
    if (v[k - 1] > t(2 * k - 1, k))
      for (std::int64_t i = 1; i <= n; ++i) t(2 * k - 1, i) = v[i - 1];
    if (v[k - 1] < t(2 * k, k))
      for (std::int64_t i = 1; i <= n; ++i) t(2 * k, i) = v[i - 1];
  }
}

namespace kfebem {
namespace {

using Flaggen = std::array<bool, kGruppenMax + 1>;  // [j]: group j taken

struct Aufzaehlung {
  I8 lastfaelle;
  const AUSSCHLUSSGRUPPEN_t& g;
  const std::function<void(const std::vector<I8>&)>& angebot;
  std::vector<I8> liste;

  // Whether load case o may join a combination whose groups are taken as
  // in f; f then has o's free groups taken.
  bool zulassen(I8 o, Flaggen& f) const {
    if (o > kLastfaelleMax || !g.markiert[std::size_t(o)]) return true;
    for (I8 j = 1; j <= g.anzahl; ++j) {
      if (!g.enthaelt(j, o)) continue;
      if (f[std::size_t(j)]) return false;
      f[std::size_t(j)] = true;
    }
    return true;
  }

  // Every admissible extension of the list by load cases after c.
  void weiter(I8 c, const Flaggen& flaggen) {
    for (I8 o = c + 1; o <= lastfaelle; ++o) {
      Flaggen f = flaggen;
      if (!zulassen(o, f)) continue;
      liste.push_back(o);
      angebot(liste);
      weiter(o, f);
      liste.pop_back();
    }
  }
};

}  // namespace

void methode1(const Tabelle& v, I8 n, I8 lastfaelle, UMHUELLENDEN_TABELLE& t) {
  const auto& g = BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN;
  for (I8 i = 1; i <= n; ++i)
    for (I8 r = 1; r <= 2 * n; ++r) t(r, i) = v(i, 1);
  if (g.anzahl == 0) {
    for (I8 l = 2; l <= lastfaelle; ++l)
      for (I8 k = 1; k <= n; ++k) {
        if (v(k, l) >= 0.0)
          for (I8 i = 1; i <= n; ++i) t(2 * k - 1, i) += v(i, l);
        if (v(k, l) <= 0.0)
          for (I8 i = 1; i <= n; ++i) t(2 * k, i) += v(i, l);
      }
    return;
  }
  // The sum of each depth: load case 1 and the list up to that depth.
  std::vector<std::array<double, 6>> summe(std::size_t(std::max<I8>(lastfaelle, 1)));
  for (I8 i = 1; i <= n; ++i) summe[0][std::size_t(i - 1)] = v(i, 1);
  methode1_aufzaehlen(lastfaelle, [&](const std::vector<I8>& liste) {
    const std::size_t d = liste.size();
    const I8 o = liste.back();
    for (I8 i = 1; i <= n; ++i) summe[d][std::size_t(i - 1)] = summe[d - 1][std::size_t(i - 1)] + v(i, o);
    UMHUELLENDE(summe[d].data(), t, n);
  });
}

void methode1_aufzaehlen(I8 lastfaelle, const std::function<void(const std::vector<I8>&)>& angebot) {
  Aufzaehlung a{lastfaelle, BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN, angebot, {}};
  a.weiter(1, Flaggen{});
}

}  // namespace kfebem
