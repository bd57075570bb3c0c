#include "fe/auswertung/anmelden.h"

#include "fe/auswertung/kommando.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/start.h"

namespace kausw {

void anmelden() {
  // Opening, dispatcher, readers.
  kommandos_anmelden();
  AUSW_BEFEHLE[1] = &modell_oeffnen_befehl;
  kfe::AUSWERTUNG.ausw_oeffnen = [](std::string_view b) { return AUSW_OEFFNEN(b); };
  kfe::AUSWERTUNG.dateien_schliessen = &dateien_schliessen;
}

}  // namespace kausw
