#include "fe/anmelden.h"

#include "fe/anzeige.h"
#include "fe/balken.h"
#include "fe/beschriftung.h"
#include "fe/befehle.h"
#include "fe/berechnung.h"
#include "fe/dialogvorlagen.h"
#include "fe/fe_globals.h"
#include "fe/hoehenlinien.h"
#include "fe/lager.h"
#include "fe/lasten.h"
#include "fe/lastfaelle.h"
#include "fe/netzbefehle.h"
#include "fe/netzbearbeiten.h"
#include "fe/netzelement.h"
#include "fe/rahmen_export.h"
#include "fe/plattenbefehle.h"
#include "fe/scheibe.h"
#include "fe/netzknoten_vereinen.h"
#include "fe/seitennetz.h"
#include "fe/sonderlasten.h"
#include "fe/stuetzenkopf.h"
#include "fe/start.h"
#include "fe/sulmeinstellung.h"
#include "fe/wandlinien.h"
// Solver coupling: plate outline and reinforcement read-back.
#include "fe/bewehrung_lesen.h"
#include "fe/umriss.h"
// Solver input of layered nonlinear plates.
#include "fe/sulm_schicht.h"
// Solver coupling: the folded-plate description.
#include "fe/sulm_faltwerk.h"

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
  // Plate presets and changes, solver settings, mesh editing.
  plattenbefehle_anmelden();
  sulmeinstellung_anmelden();
  netzbearbeiten_anmelden();
  // Membrane presets and changes, system lines; dimension cross and
  // information text.
  scheibe_anmelden();
  beschriftung_anmelden();
  // Solver coupling: the node merge.
  netzknoten_vereinen_anmelden();
  // The load-case dialog counts the load cases of the plan's loads.
  MAX_LASTFALL = &FE_MAX_LASTFALL;
  // Frame command 4: the frame as solver input.
  rahmen_export_anmelden();
  // Solver coupling: plate outline and reinforcement read-back.
  umriss_anmelden();
  bewehrung_lesen_anmelden();
  // FE display, FE-Info, debug pointers.
  anzeige_anmelden();
  // Reinforcement contour lines and their labels.
  hoehenlinien_anmelden();
  // Solver input of layered nonlinear plates.
  sulm_schicht_anmelden();
  // Solver coupling: the folded-plate description (FE command 33).
  faltwerk_anmelden();
  // The calculation command.
  berechnung_anmelden();
}

}  // namespace kfe
