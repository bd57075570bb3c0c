#include "construction/anmelden.h"

#include "construction/stahltraeger.h"
#include "core/system/befehlstabelle.h"

namespace kbau {

void anmelden() {
  kshell::befehl_eintragen(28, 8, &STAHLTRAEGER);
}

}  // namespace kbau
