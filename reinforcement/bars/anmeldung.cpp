#include "reinforcement/bars/anmeldung.h"

#include <cstdint>

#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "drawing/transformieren.h"
#include "plans/altdaten.h"
#include "reinforcement/bars/verlegeflaeche.h"
#include "reinforcement/bars/verlegelinie.h"
#include "reinforcement/bars/verlegepos.h"

namespace kbew {

namespace {

int vl_lesen(std::int64_t& row) { return VLLES(row); }
int vl_zeichnen(std::int64_t& row) { return VLAUS(row); }
int vl_loeschen(std::int64_t& row) { return VLLOE(row); }
int vf_lesen(std::int64_t& row) { return VFLES(row); }
int vf_zeichnen(std::int64_t& row) { return VFAUS(row); }
int vf_loeschen(std::int64_t& row) { return VFLOE(row); }
int vp_lesen(std::int64_t& row) { return VPLES(row); }
int vp_zeichnen(std::int64_t& row) { return VPAUS(row); }
int vp_loeschen(std::int64_t& row) { return VPLOE(row); }

// Mirrored, the laying direction turns: start and end line change places.
void vl_nachfuehren(std::int64_t row, const kzeichnen::Abbildung& a) {
  if (a.art != kzeichnen::Abbildung::spiegeln) return;
  const std::int64_t f = E_FELD.I(row, 4);
  if (!E_FELD_t::in_field(f)) return;
  std::swap(E_FELD.I(f, 7), E_FELD.I(f, 9));
}

}  // namespace

void verlegung_anmelden() {
  kdb::klasse_eintragen(14, {&vl_lesen, &vl_zeichnen, &vl_loeschen});
  kdb::klasse_eintragen(15, {&vp_lesen, &vp_zeichnen, &vp_loeschen});
  kdb::klasse_eintragen(16, {&vf_lesen, &vf_zeichnen, &vf_loeschen});
  kzeichnen::nachfuehrung_eintragen(kdb::TYP_VERLEGELINIE, &vl_nachfuehren);
  // Positioning marks of old plans: the distance from start to end point.
  kplan::ALTDATEN.verlegelinie = [](std::int64_t n, double& faktor) {
    if (VLLES(n) != 0 || VL_GEOMETRIE() != 0) return 1;
    faktor = VL_ZUSTAND.schnittabstand;
    return 0;
  };
}

}  // namespace kbew
