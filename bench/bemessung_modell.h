// The plate model the FE design benchmarks run on: one plate group of
// `elemente` quadrilaterals (8 result points each, 9 values a point),
// h 0.20, directions 0 and 90, concrete index 4 (C25/30; B 45 for the kh
// tables), BSt 500; load case 1 permanent, the others category 2, each
// leading; design code `norm`; its files under `basis`.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/system/fe_modell.h"
#include "fe/bemessung/ergebnisdateien.h"
#include "fe/bemessung/laeufe.h"
#include "fe/bemessung/ueberlagerung.h"

namespace benchutil {

inline constexpr std::int64_t kPlattenPunkte = 8, kPlattenWorte = 9;

inline void plattenmodell(const std::string& basis, std::int64_t n, std::int64_t elemente, std::int64_t norm) {
  using I8 = std::int64_t;
  auto& m = BEMESS_MODELL;
  auto& e = BEMESS_ELEMENTE;
  m = BEMESS_MODELL_t{};
  m.basis = basis;
  m.nlf = n;
  m.numeg = 1;
  m.nelemt = elemente * kPlattenPunkte;
  m.mom_recl = 4 * kPlattenWorte;
  m.gruppen_typ = {0, kfebem::kTypPlatte};
  m.gruppen_material = {0, 1};
  m.gpoint = {0, 1, elemente + 1};
  m.numegr = {0, 1, m.nelemt + 1};
  e.ipoint.assign(std::size_t(elemente + 2), 0);
  for (I8 k = 1; k <= elemente + 1; ++k) e.ipoint[std::size_t(k)] = 1 + 4 * (k - 1);
  std::array<double, 22> w{};
  w[1] = 0.20;
  w[8] = 90.0;
  w[9] = w[10] = w[11] = w[12] = 0.035;
  w[13] = 4;
  w[14] = 1;
  e.flaechen = {{}, std::vector<std::array<double, 22>>(std::size_t(elemente + 1), w)};
  kfebem::LF_ANLEGEN(n);
  for (I8 k = 1; k <= n; ++k) {
    LF_MERKMALE.LF_EINWIRKUNG[std::size_t(k)] = k == 1 ? 1 : 2;
    LF_MERKMALE.LF_LEITNUMMER[std::size_t(k)] = k == 1 ? 0 : k - 1;
    LF_MERKMALE.LF_GRUPPE[std::size_t(k)] = 0;
  }
  LF_SETZE_NGRUPPEN(0);
  LF_LEITNUMMERN_PLUS1();
  BEMESS_ZUSTAND.AUSSCHLUSSGRUPPEN = AUSSCHLUSSGRUPPEN_t{};
  FE_MODELL.FE_NORM = norm;
}

}  // namespace benchutil
