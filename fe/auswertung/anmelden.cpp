/*
 * Fills the tables through which the evaluation is reached: slot 1 of the command table, two
 * entries in kfe::AUSWERTUNG for the model input, and the rest through the registration functions
 * of the other evaluation sources.
 */
#include "fe/auswertung/anmelden.h"

#include "fe/auswertung/balkenkraefte.h"
#include "fe/auswertung/bemessung_elemente.h"
#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/ergebnisbefehle.h"
#include "fe/auswertung/ergebnisbefehle_plots.h"
#include "fe/auswertung/hoehenplot.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/spannungen.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/verformung.h"
#include "fe/modell/start.h"

namespace kausw {

void anmelden() {
  // Opening, dispatcher, readers.
  kommandos_anmelden();
  AUSW_BEFEHLE[1] = &modell_oeffnen_befehl;
  // The lambda captures nothing and hands the name through unchanged, returning the result of
  // AUSW_OEFFNEN.
  kfe::AUSWERTUNG.ausw_oeffnen = [](std::string_view b) { return AUSW_OEFFNEN(b); };
  kfe::AUSWERTUNG.dateien_schliessen = &dateien_schliessen;
  // Settings, result texts, deformations.
  einstellungen_anmelden();
  texte_anmelden();
  textbefehle_anmelden();
  verformung_anmelden();
  plotbefehle_anmelden();
  hoehen_anmelden();
  ergebnisbefehle_anmelden();
  kreuze_anmelden();
  balken_schnitt_beschriftung_anmelden();
  bemessung_anmelden();
}

}  // namespace kausw
