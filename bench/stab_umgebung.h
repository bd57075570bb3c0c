// The plan the bar benchmarks build on: the screen of the drawing
// benchmarks with the graphics services, the drawing and reinforcement
// classes entered as the program enters them, the bar catalogue of the
// installation, a plan "EG" in P:\BAU.P64; and line elements made at
// routine level.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/bildschirm_umgebung.h"
#include "core/drawdb/planblocks.h"
#include "detailing/sl_positionen.h"
#include "drawing/anmeldung.h"
#include "drawing/linien.h"
#include "graphics/anmeldung.h"
#include "plans/projekt.h"
#include "reinforcement/bars/anmeldung.h"
#include "reinforcement/bars/stab_anmeldung.h"
#include "reinforcement/stahlkatalog.h"
#include "shell/verdrahtung.h"

namespace benchstab {

inline void einrichten(const std::filesystem::path& ordner, double breite, double hoehe) {
  benchbild::einrichten(ordner, breite, hoehe);
  // The graphics services as the program wires them: without them a redraw
  // keeps the element's old segment and fails to open its new one.
  kgks::dienste_anmelden();
  kzeichnen::anmelden();
  kbew::verlegung_anmelden();
  kshell::bewehrung_verdrahten();
  BEW_INIT();
  kstb::stahlliste_anmelden();
  kbew::stahl_cad_lesen(std::string(KALMO_INSTALLATION) + "/STAHL.CAD");
  PROJEKTPFADE.projektdatei = "P:\\BAU.P64";
  kdb::plan_name_setzen("EG");
}

// A line from (x1, y1) to (x2, y2); its row.
inline std::int64_t linie(double x1, double y1, double x2, double y2) {
  std::int64_t p[3]{}, row = 0;
  double x[8]{0, x1, x2, 0}, y[8]{0, y1, y2, 0};
  LIEIN(2, row, p, x, y);
  return row;
}

}  // namespace benchstab
