#include "fe/anmelden.h"

#include "fe/balken.h"
#include "fe/befehle.h"
#include "fe/dialogvorlagen.h"
#include "fe/fe_globals.h"
#include "fe/lager.h"
#include "fe/lasten.h"
#include "fe/lastfaelle.h"
#include "fe/netzbefehle.h"
#include "fe/netzelement.h"
#include "fe/netzknoten_vereinen.h"
#include "fe/start.h"
#include "fe/wandlinien.h"

namespace kfe {

void anmelden() {
  fe_globals_binden();
  fe_globals_startwerte();
  befehle_anmelden();
  netzelemente_anmelden();
  netzbefehle_anmelden();
  balken_anmelden();
  start_anmelden();
  // Supports and hinges, loads, wall lines.
  lager_anmelden();
  lasten_anmelden();
  wandlinien_anmelden();
  dialoge_anmelden();
  // Solver coupling: the node merge.
  netzknoten_vereinen_anmelden();
  // The load-case dialog counts the load cases of the plan's loads.
  MAX_LASTFALL = &FE_MAX_LASTFALL;
}

}  // namespace kfe
