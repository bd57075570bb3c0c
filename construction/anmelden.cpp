#include "construction/anmelden.h"

#include "construction/balken.h"
#include "construction/durchlauftraeger.h"
#include "construction/fenster_tuer.h"
#include "construction/querschnitt.h"
#include "construction/flaechenbewehrung.h"
#include "construction/fundament.h"
#include "construction/fertigteil.h"
#include "construction/schrauben.h"
#include "construction/stahltraeger.h"
#include "construction/stirnplatte.h"
#include "construction/stuetze.h"
#include "construction/treppe.h"
#include "construction/waende.h"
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
  // Walls, windows, doors and stairs; the wall presets in the plan header.
  kshell::befehl_eintragen(28, 1, &WAND);
  kshell::befehl_eintragen(28, 2, &WAND_VERBINDEN);
  kshell::befehl_eintragen(28, 3, &FENSTER);
  kshell::befehl_eintragen(28, 4, &TUER);
  kshell::befehl_eintragen(28, 12, &TREPPE);
  kshell::befehl_eintragen(28, 23, &FENSTER_VORBELEGEN);
  kshell::befehl_eintragen(28, 24, &TUER_VORBELEGEN);
  kshell::befehl_eintragen(28, 26, &WAND_VORBELEGEN);
  wand_kopf_binden();
  // Beam cross-sections, continuous and single beams.
  kshell::befehl_eintragen(28, 5, &QUERSCHNITT);
  kshell::befehl_eintragen(28, 6, &DURCHLAUFTRAEGER);
  kshell::befehl_eintragen(28, 13, &BALKEN);
  // RC column detailing.
  kshell::befehl_eintragen(28, 18, &STUETZE);
  // Area reinforcement and pad foundations.
  kshell::befehl_eintragen(28, 11, &FLAECHENBEWEHRUNG);
  kshell::befehl_eintragen(28, 17, &FUNDAMENT);
  // Precast lattice-girder slabs (45-54).
  kfiligran::anmelden();
}

}  // namespace kbau
