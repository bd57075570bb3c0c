#include "fe/auswertung/anmelden.h"

#include "fe/auswertung/einstellungen.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/texte.h"
#include "fe/auswertung/verformung.h"

namespace kausw {

void anmelden() {
  // Opening, dispatcher, readers.
  kommandos_anmelden();
  // Settings, result texts, deformations.
  einstellungen_anmelden();
  texte_anmelden();
  textbefehle_anmelden();
  verformung_anmelden();
}

}  // namespace kausw
