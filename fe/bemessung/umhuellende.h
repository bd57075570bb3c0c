// The envelope of the superposition runs: per item (support, node, spring)
// a table of 12 records per component, record 2k - 1 the combination with
// the largest value of component k, record 2k the smallest, each with the
// values of all components in that combination; and the first method's
// combination rule (load case 1 with every admissible subset of the
// others, factor 1).
#pragma once
#include <array>
#include <cstdint>

#include "fe/bemessung/ueberlagerung.h"
#include "fe/bemessung/zustand.h"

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
// case l (n x N, as UEB_WERTE, N its columns). The table is filled with
// load case 1 alone, then, without exclusion groups, every other load case
// is added to the records it makes more extreme (a value 0 to both); with
// groups every sum of load case 1 and a non-empty subset of the others
// that holds at most one member of each group is offered, depth first
// ({2}, {2, 3}, ...), through the item's own level routine `stufe`
// (LAGUEB1, DISPUEB1, FEDUEB1, BALKUEB1), which calls itself for the next
// depth. The number of combinations offered: 2^(N-1) - 1 at most.
using Gruppenflaggen = std::array<bool, kGruppenMax + 1>;  // [j]: group j taken
using Methode1Stufe = int (*)(const std::int64_t& letzter, const double* summe, const Tabelle& v,
                              UMHUELLENDEN_TABELLE& t, const Gruppenflaggen& flaggen, const std::int64_t& n);
void methode1(const Tabelle& v, std::int64_t n, UMHUELLENDEN_TABELLE& t, Methode1Stufe stufe);

// One level below the combination whose last load case is `letzter` and
// whose sum is summe[0..n-1]: each later load case that the exclusion
// groups of BEMESS_ZUSTAND admit beside those taken (flaggen) is added,
// the sum offered to the table, and `stufe` goes on below it. Always 0.
int methode1_stufe(Methode1Stufe stufe, const std::int64_t& letzter, const double* summe, const Tabelle& v,
                   UMHUELLENDEN_TABELLE& t, const Gruppenflaggen& flaggen, const std::int64_t& n);

}  // namespace kfebem
