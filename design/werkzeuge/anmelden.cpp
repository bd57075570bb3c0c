#include "design/werkzeuge/anmelden.h"

#include "core/system/befehlstabelle.h"
#include "design/werkzeuge/aussteifung.h"
#include "design/werkzeuge/duennwandig_befehl.h"
#include "design/werkzeuge/fachwerk.h"
#include "design/werkzeuge/querschnittswerte_befehl.h"

namespace kstb {

void werkzeuge_anmelden() {
  // The statics menu and the two tools it starts.
  kshell::befehl_eintragen(10, 20, &ST_STATIK_MENUE);
  kdw::STATIK_BEFEHLE.querschnittswerte = &ST_QUERSCHNITTSWERTE;
  kdw::STATIK_BEFEHLE.aussteifung = &ST_AUSSTEIFUNG;
  // Strut-and-tie models: classes 21-23, bar copies, header words, group 27.
  kfw::anmelden();
}

}  // namespace kstb
