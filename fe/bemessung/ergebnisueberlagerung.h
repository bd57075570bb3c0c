// The superposition of the support reactions (model store key 11), the
// node displacements (<base>.vfu) and the plate-spring results (model
// store key 12) over all load cases of the solved model, by the first
// method (design code 1) or the second (codes 2 and 3). Each returns 0
// done, 1 failed (its tag in the error file); each writes its heading and
// closing line to the design report, which the design run holds open.
#pragma once
#include <cstdint>

#include "fe/bemessung/umhuellende.h"

namespace kfebem {
inline constexpr std::int64_t kSchluesselLager = 11;  // UEB_LAGER
inline constexpr std::int64_t kSchluesselFeder = 12;  // UEB_FEDER
inline constexpr std::int64_t kFedertyp = 15;         // plate springs
}  // namespace kfebem

// Supports: <base>.lag read on the evaluation's result unit; per support
// the 2n x n table, support after support, under key 11.
int BemLagerUeberlagerung();
int BemLagerUeberlagerung2();
// Displacements: the displacement file open as direct-access file 1 (it is
// closed here); with two load cases or more <base>.vfu, per node 2n
// records of the n directions; with one load case no file (an old one,
// which belongs to another run, is removed).
int BemVerformUeberlagerung();
int BemVerformUeberlagerung2();
// Plate springs: the element-result file open on unit 2; per spring the
// 6 x 3 table, the spring groups one after the other in model order, under
// key 12 (a model without springs leaves the key as it was).
int BemFederUeberlagerung();
int BemFederUeberlagerung2();

// The first method for one support (LAGUEB), node (DISPUEB) or spring
// (FEDKUEB): v its values, n components by the load cases; the table as the
// first method's rule fills it. The level routines below go through the
// admissible combinations one load case deeper each. All answer 0.
int LAGUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n);
int LAGUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
            const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n);
int DISPUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n);
int DISPUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
             const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n);
int FEDKUEB(const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t, const std::int64_t& n);
int FEDUEB1(const std::int64_t& letzter, const double* summe, const kfebem::Tabelle& v, UMHUELLENDEN_TABELLE& t,
            const kfebem::Gruppenflaggen& flaggen, const std::int64_t& n);
