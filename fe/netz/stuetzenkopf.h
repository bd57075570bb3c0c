// Column heads: four quadrilateral mesh elements over the cross-section of
// a column, meeting at its centre, with an effective plate thickness of
// their own.
#pragma once

// FE command 24: 0 done or a prompt cancelled, 1 no plan or an element
// could not be stored (the elements stored before stay). The thickness hx
// of the current mesh-element record is put back on every way out.
int STUETZENKOPF();

namespace kfe {
// Enters command 24.
void stuetzenkopf_anmelden();
}  // namespace kfe
