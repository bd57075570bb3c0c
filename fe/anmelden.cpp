#include "fe/anmelden.h"

#include "fe/befehle.h"
#include "fe/dialogvorlagen.h"
#include "fe/fe_globals.h"
#include "fe/netzelement.h"

namespace kfe {

void anmelden() {
  fe_globals_binden();
  fe_globals_startwerte();
  befehle_anmelden();
  netzelemente_anmelden();
  dialoge_anmelden();
}

}  // namespace kfe
