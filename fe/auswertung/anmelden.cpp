#include "fe/auswertung/anmelden.h"

#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/texte.h"

namespace kausw {

void anmelden() {
  // Opening, dispatcher, readers.
  kommandos_anmelden();
  // Settings, result texts, deformations.
  einstellungen_anmelden();
  texte_anmelden();
}

}  // namespace kausw
