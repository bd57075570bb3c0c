// The commands of the precast-slab module in the construction group (28).
#include "construction/fertigteil.h"
#include "construction/filigran_plan.h"
#include "construction/fertigteil_blatt.h"
#include "core/system/befehlstabelle.h"

namespace kfiligran {

void anmelden() {
  kshell::befehl_eintragen(28, 45, &FILIGRAN_VORBELEGEN);
  kshell::befehl_eintragen(28, 46, &FILIGRAN_AUFTEILEN);
  kshell::befehl_eintragen(28, 47, &FILIGRAN_POSITION);
  kshell::befehl_eintragen(28, 48, &FILIGRAN_KONFIGURIEREN);
  kshell::befehl_eintragen(28, 49, &FILIGRAN_BEWEHREN);
  kshell::befehl_eintragen(28, 50, &FILIGRAN_RECHNEN);
  kshell::befehl_eintragen(28, 51, &FILIGRAN_UEBERSICHT);
  kshell::befehl_eintragen(28, 52, &FILIGRAN_AUSGABE);
  kshell::befehl_eintragen(28, 53, &FILIGRAN_AENDERN);
  kshell::befehl_eintragen(28, 54, &FILIGRAN_LOESCHEN);
}

}  // namespace kfiligran
