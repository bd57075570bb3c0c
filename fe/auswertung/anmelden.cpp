#include "fe/auswertung/anmelden.h"

#include "fe/auswertung/kommando.h"

namespace kausw {

void anmelden() {
  // Opening, dispatcher, readers.
  kommandos_anmelden();
}

}  // namespace kausw
