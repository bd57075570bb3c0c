// The loaded model handed to the FE design.
#include "fe/auswertung/bemessung_modell.h"

#include "core/base/fixtext.h"
#include "fe/auswertung/ergebnispruefung.h"
#include "fe/auswertung/zustand.h"
#include "fe/bemessung/zustand.h"

namespace kausw {

int bemess_modell_uebernehmen() {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  auto& b = BEMESS_MODELL;
  // Tested before the first write, so a return of 1 leaves BEMESS_MODELL as it was.
  if (z.modell_geladen <= 0) return 1;
  b.basis = basisname();
  b.isys = z.isys;
  b.nlf = z.nlstep();
  b.lager_knoten = z.lager_knoten();
  b.numeg = z.numeg();
  b.nelemt = z.nelemt();
  // Word 32 of the database header wins when positive; at 0 the length held in the state is used
  // instead.
  b.mom_recl = z.db_kopf[32] > 0 ? z.db_kopf[32] : z.mom_recl;
  const I8 hoechstens = mom_saetze_hoechstens();
  // A limit at or above kSaetzeUnbegrenzt is handed over as 0, not as a number.
  b.mom_saetze = hoechstens < kfebem::kSaetzeUnbegrenzt ? hoechstens : 0;
  b.neq = z.neq();
  b.numnp = z.numnp();
  b.ndf = z.MAXNDF;
  b.fm_datei = z.fm_datei;
  b.sul_offen = AUSW_FLAGS.sul_offen;
  b.einheit_ergebnis = z.einheit_ver;
  b.stempel = z.modell_stempel;
  b.id = m.id;
  const I8 numeg = b.numeg;
  // Groups count from 1, hence numeg + 1 entries: 3 groups give indices 0 to 3, with entry 0 left
  // at 0.
  b.gruppen_typ.assign(std::size_t(numeg + 1), 0);
  b.gruppen_material.assign(std::size_t(numeg + 1), 0);
  for (I8 g = 1; g <= numeg && g <= kGruppenMax; ++g) {
    b.gruppen_typ[std::size_t(g)] = AUSW_GRUPPEN.npar[std::size_t(g)][1];
    b.gruppen_material[std::size_t(g)] = AUSW_GRUPPEN.npar[std::size_t(g)][7];
  }
  b.gpoint = m.gpoint;
  b.numegr = m.numegr;
  return 0;
}

}  // namespace kausw
