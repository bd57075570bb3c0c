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
#include "fe/seitennetz.h"
#include "fe/sonderlasten.h"
#include "fe/stuetzenkopf.h"
#include "fe/start.h"
#include "fe/wandlinien.h"

namespace kfe {

void anmelden() {
  fe_globals_binden();
  fe_globals_startwerte();
  befehle_anmelden();
  netzelemente_anmelden();
  netzbefehle_anmelden();
  // Side-length meshes, column heads, special loads.
  seitennetz_anmelden();
  stuetzenkopf_anmelden();
  sonderlasten_anmelden();
  balken_anmelden();
  start_anmelden();
  // Supports and hinges, loads, wall lines.
  lager_anmelden();
  lasten_anmelden();
  wandlinien_anmelden();
  dialoge_anmelden();
  // The load-case dialog counts the load cases of the plan's loads.
  MAX_LASTFALL = &FE_MAX_LASTFALL;
}

}  // namespace kfe
