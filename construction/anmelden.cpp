#include "construction/anmelden.h"

#include "construction/schrauben.h"
#include "construction/stahltraeger.h"
#include "construction/stirnplatte.h"
#include "core/system/befehlstabelle.h"

namespace kbau {

void anmelden() {
  kshell::befehl_eintragen(28, 8, &STAHLTRAEGER);
  kshell::befehl_eintragen(28, 40, &STIRNPLATTE);
  kshell::befehl_eintragen(28, 41, &SCHWEISSNAHT);
  kshell::befehl_eintragen(28, 42, &SCHRAUBE);
}

}  // namespace kbau
