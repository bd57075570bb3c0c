#include "fe/anmelden.h"

#include "fe/auswertung/hoehenlinien.h"
#include "fe/berechnung/berechnung.h"
#include "fe/berechnung/rahmen_export.h"
#include "fe/berechnung/sulmeinstellung.h"
#include "fe/modell/anzeige.h"
#include "fe/modell/balken.h"
#include "fe/modell/befehle.h"
#include "fe/modell/beschriftung.h"
#include "fe/modell/dialogvorlagen.h"
#include "fe/modell/fe_globals.h"
#include "fe/modell/lager.h"
#include "fe/modell/lasten.h"
#include "fe/modell/lastfaelle.h"
#include "fe/modell/netzelement.h"
#include "fe/modell/plattenbefehle.h"
#include "fe/modell/scheibe.h"
#include "fe/modell/sonderlasten.h"
#include "fe/modell/start.h"
#include "fe/modell/wandlinien.h"
#include "fe/netz/netzbearbeiten.h"
#include "fe/netz/netzbefehle.h"
#include "fe/netz/netzknoten_vereinen.h"
#include "fe/netz/seitennetz.h"
#include "fe/netz/stuetzenkopf.h"
// Solver coupling: plate outline and reinforcement read-back.
#include "fe/berechnung/bewehrung_lesen.h"
#include "fe/berechnung/umriss.h"
// Solver input of layered nonlinear plates.
#include "fe/berechnung/sulm_schicht.h"
// Solver coupling: the folded-plate description.
#include "fe/berechnung/sulm_faltwerk.h"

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
