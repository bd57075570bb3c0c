#include "detailing/anmelden.h"

#include "detailing/biegeform_erkennung.h"
#include "detailing/mattenbefehle.h"
#include "detailing/sl_listen.h"
#include "detailing/sl_positionen.h"
#include "detailing/stabbefehle.h"
#include "detailing/stahlliste.h"

namespace kstb {

void bewehren_anmelden() {
  // The bar schedule: positions, counts, presets.
  stahlliste_anmelden();
  // Its output: lists on paper and in the plan.
  sl_ausgabe_anmelden();
  // The bar commands: shapes, extracts, marks, laying lines and areas.
  stabbefehle_anmelden();
  // The schedule build classifies every bar's polyline.
  SL_NACHBARN.biegeform_erkennen = &BIEGEFORM_ERKENNEN;
  mattenbefehle_anmelden();
}

}  // namespace kstb
