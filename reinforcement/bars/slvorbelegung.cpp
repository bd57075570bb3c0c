/*
 * Resets the bar schedule presets to their member defaults and binds some of them, by address, to
 * numbered words of the plan header.
 */
#include "reinforcement/bars/slvorbelegung.h"

#include "core/drawdb/plankopf.h"

SL_VORBELEGUNG_t SL_VORBELEGUNG;

namespace kbew {

// Assigns into the existing object, so addresses already handed to kopf_binden keep pointing at
// the presets.
void sl_vorbelegung_start() { SL_VORBELEGUNG = {}; }

void sl_vorbelegung_binden() {
  auto& v = SL_VORBELEGUNG;
  kdb::kopf_binden(138, &v.durchmesser);
  kdb::kopf_binden(139, &v.stahl);
  kdb::kopf_binden(140, &v.beton);
  kdb::kopf_binden(142, &v.verbund);
  kdb::kopf_binden(143, &v.as_verhaeltnis);
  kdb::kopf_binden(144, &v.stossanteil);
  kdb::kopf_binden(178, &v.faktor_texthoehe);
  kdb::kopf_binden(196, &v.buendel);
  kdb::kopf_binden(197, &v.belastung);
  kdb::kopf_binden(198, &v.alfa1);
  kdb::kopf_binden(199, &v.alfa6);
  kdb::kopf_binden(395, &v.zaehlweise);
}

}  // namespace kbew
