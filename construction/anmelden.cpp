#include "construction/anmelden.h"

#include "construction/fertigteil.h"
#include "construction/schrauben.h"
#include "construction/stahltraeger.h"
#include "construction/stirnplatte.h"
#include "construction/zeichenhilfen.h"
#include "core/system/befehlstabelle.h"

namespace kbau {

void anmelden() {
  kshell::befehl_eintragen(28, 8, &STAHLTRAEGER);
  kshell::befehl_eintragen(28, 40, &STIRNPLATTE);
  kshell::befehl_eintragen(28, 41, &SCHWEISSNAHT);
  kshell::befehl_eintragen(28, 42, &SCHRAUBE);
  // Drawing aids.
  kshell::befehl_eintragen(28, 9, &ACHSEN);
  kshell::befehl_eintragen(28, 10, &POSMARKE);
  kshell::befehl_eintragen(28, 19, &SCHNITTPFEIL);
  kshell::befehl_eintragen(28, 21, &PARALLELKANTEN);
  kshell::befehl_eintragen(28, 22, &PFEIL);
  kshell::befehl_eintragen(28, 28, &POLYGON_WINKEL);
  // Precast lattice-girder slabs (45-54).
  kfiligran::anmelden();
}

}  // namespace kbau
