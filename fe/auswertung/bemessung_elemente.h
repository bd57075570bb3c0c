// The FE design started from the calculation command on the loaded model.
#pragma once

namespace kausw {
// Copies the element data of the loaded model the design runs read into
// BEMESS_ELEMENTE (fe/bemessung/laeufe.h). 1 when no model is loaded.
int bemess_elemente_uebernehmen();
// Fills the calculation command's design hook and enters the report
// dialog 508; called at start-up.
void bemessung_anmelden();
}  // namespace kausw
