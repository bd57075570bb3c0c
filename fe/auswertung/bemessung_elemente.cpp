// The element data handed to the FE design and the design hook.
#include "fe/auswertung/bemessung_elemente.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/base/fixtext.h"
#include "fe/auswertung/bemessung_modell.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/laeufe.h"
#include "fe/modell/start.h"
#include "platform/dialogbox.h"

namespace kausw {

namespace {
using I8 = std::int64_t;

// The result points of a wall element and how many of them are
// integration points: 4-node plane elements (16) 1 + 3 corners for 3
// nodes, m² + 4 corners for 4 (m the integration order, word 6); plane
// elements (2) k² n c integration points (k word 10, n word 6, c by the
// element's shape code).
std::array<I8, 2> wandpunkte(I8 g, I8 e, I8 knoten) {
  const auto& npar = AUSW_GRUPPEN.npar[std::size_t(g)];
  const I8 n = npar[6];
  if (npar[1] == 16) return knoten == 3 ? std::array<I8, 2>{4, 1} : std::array<I8, 2>{n * n + 4, n * n};
  const I8 code = AUSW_MODELL.element_typ_at(g, e);
  I8 c = n;
  if (code == 10 || code == 12 || code == 14) c = n - 1;
  else if (code == 15 || code == 16) c = n - 2;
  else if (code == 18) c = n - 3;
  const I8 q = npar[10] * npar[10] * n * c;
  return {q, q};
}
}  // namespace

int bemess_elemente_uebernehmen() {
  auto& m = AUSW_MODELL;
  auto& b = BEMESS_ELEMENTE;
  if (AUSW_ZUSTAND.modell_geladen <= 0) return 1;
  b.ipoint = m.ipoint;
  b.flaechen.assign(m.group.size(), {});
  b.wandpunkte.assign(m.group.size(), {});
  b.balken.assign(m.group.size(), {});
  for (std::size_t g = 0; g < m.group.size(); ++g) {
    if (m.group[g].dkt) b.flaechen[g] = *m.group[g].dkt;
    if (m.group[g].bthii) b.balken[g] = *m.group[g].bthii;
  }
  const I8 numeg = AUSW_ZUSTAND.numeg();
  for (I8 g = 1; g <= numeg && g <= kGruppenMax && std::size_t(g + 1) < m.gpoint.size() &&
                 std::size_t(g) < b.wandpunkte.size();
       ++g) {
    const I8 typ = AUSW_GRUPPEN.npar[std::size_t(g)][1];
    if (typ != 2 && typ != 16) continue;
    const I8 anfang = m.gpoint[std::size_t(g)], n = m.gpoint[std::size_t(g + 1)] - anfang;
    auto& p = b.wandpunkte[std::size_t(g)];
    p.assign(std::size_t(std::max<I8>(n, 0) + 1), {0, 0});
    for (I8 e = 1; e <= n; ++e) {
      const I8 k = anfang + e - 1;
      const I8 knoten = std::size_t(k + 1) < m.ipoint.size() ? m.ipoint[std::size_t(k + 1)] - m.ipoint[std::size_t(k)] : 0;
      p[std::size_t(e)] = wandpunkte(g, e, knoten);
    }
  }
  return 0;
}

namespace {
// The design of the model the calculation has just opened; -1 failed.
std::int16_t bemessen() {
  if (bemess_modell_uebernehmen() != 0 || bemess_elemente_uebernehmen() != 0) return -1;
  return static_cast<std::int16_t>(BEMESS_FE());
}
}  // namespace

void bemessung_anmelden() {
  kfe::AUSWERTUNG.bemess_fe = &bemessen;
  // The report: dialog units doubled, as the calculation dialog's.
  kdlg::Vorlage v{508, "FE-INFO", 610, 506, {}};
  v.elemente.push_back({1054, kdlg::Art::liste, "", 14, 14, 582, 442});
  v.elemente.push_back({1, kdlg::Art::ok, "OK", 496, 464, 100, 28});
  kdlg::vorlage_eintragen(std::move(v));
}

}  // namespace kausw
