// The envelope of the superposition runs: per item (support, node, spring)
// a table of 12 records per component, record 2k - 1 the combination with
// the largest value of component k, record 2k the smallest, each with the
// values of all components in that combination; and the first method's
// combination rule (load case 1 with every admissible subset of the
// others, factor 1).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "fe/bemessung/ueberlagerung.h"

// Column by column: the 12 records of component 1, then those of
// component 2, ...; entry (r, i) at [(i - 1) * 12 + r - 1].
struct UMHUELLENDEN_TABELLE {
  static constexpr std::int64_t kSaetze = 12;
  std::array<double, kSaetze * 6> w{};
  double& operator()(std::int64_t r, std::int64_t i) { return w[std::size_t((i - 1) * kSaetze + r - 1)]; }
  double operator()(std::int64_t r, std::int64_t i) const { return w[std::size_t((i - 1) * kSaetze + r - 1)]; }
};

// Offers the n values of one combination (v[0..n-1]) to the table: a
// strictly larger (smaller) value of component k replaces record 2k - 1
// (2k) with all n values. n is 3 or 6.
void UMHUELLENDE(const double* v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n);

namespace kfebem {
// The first method for one item: V(i, l) the value of component i in load
// case l (n x N, as UEB_WERTE). The table is filled with load case 1 alone,
// then, without exclusion groups, every other load case is added to the
// records it makes more extreme (a value 0 to both); with groups every sum
// of load case 1 and a non-empty subset of the others that holds at most
// one member of each group is offered, depth first ({2}, {2, 3}, ...).
// The number of combinations offered: 2^(N-1) - 1 at most.
void methode1(const Tabelle& v, std::int64_t n, std::int64_t lastfaelle, UMHUELLENDEN_TABELLE& t);

// The enumeration behind it: every admissible subset of load cases
// 2..lastfaelle under the exclusion groups of BEMESS_ZUSTAND, depth first;
// `angebot` gets the load cases of each (ascending; the last one is the one
// just added to the one offered before at the depth below).
void methode1_aufzaehlen(std::int64_t lastfaelle,
                         const std::function<void(const std::vector<std::int64_t>&)>& angebot);
}  // namespace kfebem
