/*
 * Draws the system lines, the outline and the folded-plate results, and resets the drawing state.
 * The drawing commands go through gruppen_bild_plot, which hands groups_to_plot to the group
 * choice, places the picture and then runs the lambda that passes the same array to the plot
 * routine. MUELL works directly on the shared state instead.
 */
#include <new>
#include <vector>

#include "core/drawdb/setters.h"
#include "core/system/errorfile.h"
#include "fe/auswertung/bildlage.h"
#include "fe/auswertung/ergebnisbefehle.h"
#include "fe/auswertung/faltwerk.h"
#include "fe/auswertung/faltwerk_bewehrung.h"
#include "fe/auswertung/kommando.h"
#include "fe/auswertung/modellumriss.h"
#include "fe/auswertung/oeffnen.h"
#include "fe/auswertung/risse.h"
#include "fe/auswertung/systemlinien.h"
#include "fe/auswertung/zustand.h"
#include "graphics/segmente.h"
#include "plans/check.h"

namespace kausw {

int gruppen_bild_plot(bool gruppenwahl, std::string_view tag, const std::function<int()>& plot) {
  // With gruppenwahl false the choice is skipped and groups_to_plot stays as it was. A placement
  // cancelled afterwards does not undo a choice already made.
  if (gruppenwahl && AW_GRUPPENWAHL(AUSW_MODELL.groups_to_plot.data()) != 0) return 0;
  if (PLAZIERE_BILD() != 0) return 0;
  if (plot() == 0) return 0;
  GKSINFO(tag);
  return 1;
}

void ergebnisbefehle_anmelden() {
  auto& b = AUSW_BEFEHLE;
  b[2] = &AW_SYSTEM;
  b[5] = &AWCRACK;
  b[29] = &AWUMRISS;
  b[33] = &MUELL;
  b[44] = &AW_FAOBENUNTEN;
  b[45] = &AW_FABEWRICHTUNG;
  b[46] = &AW_FABEWEHRUNG;
}

}  // namespace kausw

int AW_SYSTEM() {
  const auto& z = AUSW_ZUSTAND;
  const auto& m = AUSW_MODELL;
  return kausw::gruppen_bild_plot(true, "<AUSW>, SYLIN", [&] {
    SV_KAATT(1, 1, 1);
    const double block[3] = {0.0, 0.0, 0.0};
    // The node values and the displacements of the undeformed system: zeros,
    // for this call only.
    std::vector<double> arbeit, uges;
    try {
      // One entry more than the count, so 100 nodes give 101 zeros and data() points to a real
      // element even for a count of 0.
      arbeit.assign(static_cast<std::size_t>(z.numnp() + 1), 0.0);
      uges.assign(static_cast<std::size_t>(z.neq() + 1), 0.0);
    } catch (const std::bad_alloc&) {
      // Turns the exception into the plot's failure value, so running out of memory is logged
      // under the same tag as a failed SYLIN.
      return 1;
    }
    return SYLIN(m.x.data(), m.y.data(), m.z.data(), m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(),
                 m.inz.data(), m.id.data(), uges.data(), m.groups_to_plot.data(), 0, arbeit.data(), block, 1);
  });
}

int AWUMRISS() {
  const auto& m = AUSW_MODELL;
  return kausw::gruppen_bild_plot(true, "<AUSW>, AWUMRISS", [&] {
    return UMRISS(m.xp.data(), m.yp.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(), m.groups_to_plot.data(),
                  0);
  });
}

int MUELL() {
  SEGINIT();
  AUSW_WEITERE.ergebnis_objekt = 1;
  AUSW_ZUSTAND.bild_gesetzt = 0;
  // Comes after the reset, so a result of 1 still leaves the segments initialised and both state
  // fields set.
  if (CHECK(4) != 0) {
    GKSERR("<AUSW> MUELL");
    return 1;
  }
  return 0;
}

int AW_FAOBENUNTEN() {
  const auto& m = AUSW_MODELL;
  return kausw::gruppen_bild_plot(true, "<AUSW> AW_FAOBENUNTEN", [&] {
    // Bare pointers go over without lengths, so the model arrays must agree with each other and
    // must not be resized while the plot runs.
    return FA_OBENUNTEN(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                        m.groups_to_plot.data());
  });
}

int AW_FABEWRICHTUNG() {
  const auto& m = AUSW_MODELL;
  return kausw::gruppen_bild_plot(true, "<AUSW> AW_FABEWRICHTUNG", [&] {
    return FA_BEWRICHTUNG(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                          m.groups_to_plot.data());
  });
}

int AW_FABEWEHRUNG() {
  const auto& m = AUSW_MODELL;
  return kausw::gruppen_bild_plot(true, "<AUSW> AW_FABEWEHRUNG", [&] {
    return FA_BEWEHRUNG(m.x.data(), m.y.data(), m.z.data(), m.gpoint.data(), m.ipoint.data(), m.inz.data(),
                        m.groups_to_plot.data(), m.numegrb.data());
  });
}
