// Position numbers of slab elements: one element, a slab area, or every
// element of the plan in the order of the object numbers.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "construction/fertigteil.h"
#include "core/base/fixtext.h"
#include "core/drawdb/dataelem.h"
#include "core/drawdb/objects.h"
#include "core/drawdb/setters.h"
#include "dialogue/meldezeile.h"
#include "dialogue/zahlen.h"
#include "drawing/gemeinsam.h"
#include "drawing/selektion.h"
#include "plans/check.h"

namespace {

auto& E = FILIGRAN_ELEMENT;
constexpr std::int64_t kAlleMax = 10000;

int nummer_geben(std::int64_t objekt, std::int64_t p) {
  if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
  E.i(platte_i::POSNR) = p;
  return kfiligran::element_umschreiben(objekt);
}

int alle_automatisch() {
  std::vector<std::int64_t> L(kAlleMax);
  std::int64_t n = kAlleMax;
  GRPFIND(kFiligranGruppe, L.data(), n);
  n = std::min(n, kAlleMax);
  std::vector<std::int64_t> gefunden;
  std::set<std::int64_t> gesehen;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t o = L[static_cast<std::size_t>(k)];
    if (o == 0 || (k > 0 && o == L[static_cast<std::size_t>(k - 1)]) || !gesehen.insert(o).second) continue;
    std::int64_t z = 0, ld = 0, m = 0, s = 0;
    DATFIND(z, kFiligranGruppe, o, 1, 0, ld, m, s);
    if (z > 0) gefunden.push_back(o);
  }
  if (gefunden.empty()) {
    OUT24I(0, "Kein Plattenelement vorhanden");
    return 1;
  }
  std::vector<std::int64_t> sortiert(gefunden.size());
  FILIGRAN_SORT_INT(static_cast<std::int64_t>(gefunden.size()), gefunden.data(), sortiert.data());
  E.zaehler = 0;
  for (std::int64_t o : sortiert) {
    ++E.zaehler;
    if (nummer_geben(o, std::min<std::int64_t>(E.zaehler, 1000)) != 0) return 1;
  }
  return 0;
}

int ablauf() {
  COUT24();
  std::int64_t w = 1;
  if (kzeichnen::wahl(0, "Positionieren", {{0, "Einzelelement"}, {0, "Deckenfläche"}, {0, "Alle automatisch"}},
                      w) != 0)
    return 1;
  if (w == 3) return alle_automatisch();
  std::int64_t objekt = 0, zeile = 0;
  if (kfiligran::element_picken(objekt, zeile) != 0) return 1;
  std::int64_t q = 0, richtung = 1;
  if (w == 1) {
    E.n_liste = 1;
    E.liste[1] = objekt;
    double wx[2] = {0, 0}, wy[2] = {0, 0};
    ESELEKT(1, zeile, 0, wx, wy);
    if (BSINT("Positionsnummer eingeben", q, 1, 1000) != 0) return 1;
  } else {
    if (FILIGRAN_ELEMENT_LESEN(objekt) != 0) return 1;
    for (std::int64_t k = 1; k <= E.n_liste; ++k) kfiligran::element_markieren(E.liste[static_cast<std::size_t>(k)]);
    const std::int64_t N = E.n_liste;
    std::int64_t p = 0;
    while (p == 0) {
      kzeichnen::info(kbase::L1("Negative Zahl: Änderung der Vergabe Richtung"));
      if (BSINT("Erste Positionsnummer eingeben", p, N - 1000, 1000 - N) != 0) return 1;
    }
    richtung = p > 0 ? 1 : -1;
    q = p > 0 ? p : -p;
  }
  const std::vector<std::int64_t> liste(E.liste.begin() + 1, E.liste.begin() + 1 + E.n_liste);
  E.zaehler = richtung > 0 ? q - 1 : static_cast<std::int64_t>(liste.size()) + q;
  for (std::int64_t o : liste) {
    E.zaehler += richtung;
    if (nummer_geben(o, E.zaehler) != 0) return 1;
  }
  return 0;
}

}  // namespace

int FILIGRAN_POSITION() {
  if (CHECK(1) != 0) return 1;
  SAVE_ATTRIBUTES();
  std::int64_t g = kFiligranGruppe;
  GRPBEG(g);
  const int rc = ablauf();
  GRPEND();
  OBJEND();
  RESTORE_ATTRIBUTES();
  if (rc != 0) {
    double wx[2] = {0, 0}, wy[2] = {0, 0};
    UNSEL(0, 0, wx, wy);
  }
  return rc;
}
