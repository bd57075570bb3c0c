// The screen the drawing benchmarks draw on: a scratch folder with the error
// file, a 1280 x 1024 back buffer, the screen workstation (1) and the segment
// store (3) open, workstation window 1 x 0.8 onto the whole buffer, and
// transformation 1 showing the world window 0..breite x 0..hoehe; the
// graphics kernel's installation folder (fonts, print colours) as given.
#pragma once
#include <filesystem>
#include <string_view>

#include "core/drawdb/fields.h"
#include "core/drawdb/planblocks.h"
#include "core/drawdb/pointfield.h"
#include "core/drawdb/services.h"
#include "core/system/errorfile.h"
#include "core/system/system_blocks.h"
#include "graphics/bildschirm.h"
#include "graphics/gks.h"
#include "graphics/segmente.h"
#include "platform/zeichnen.h"

namespace benchbild {

constexpr int kW = 1280, kH = 1024;

inline void einrichten(const std::filesystem::path& ordner, double breite, double hoehe,
                       std::string_view installation = "") {
  std::filesystem::create_directories(ordner / "temp");
  kshell::ordner_setzen(ordner.string() + "/");
  FEHLERDATEI_START();
  W_S_FARBE(kPaletteHintergrund, 0, 0, 0, 1);
  kshell::flaeche_einrichten(kW, kH, 0, 0);
  W_S_DIREKT(0);
  GOPKS(0, installation);
  GKS_BILDSCHIRM.grafik[1] = kW - 1;
  GKS_BILDSCHIRM.grafik[3] = kH - 1;
  GOPWK(1, 0, 8);
  GACWK(1);
  GOPWK(3, 0, 2);
  GSWKWN(1, 0, 1, 0, 0.8);
  GSVP(1, 0, 1, 0, 0.8);
  GSWN(1, 0, breite, 0, hoehe);
  GSELNT(1);
}

// An empty plan: no elements, no points, no segments on the screen.
inline void plan_leeren() {
  E_FELD.clear();
  P_FELD.clear();
  kdb::punktfeld_geaendert();
  GCLRWK(1, 1);
  GCLRWK(3, 1);
  SEGINIT();
}

// The plan's scale 1 at 1:100 on layer 1, current (the benchmarks' plans).
inline void massstab_100() {
  *kdb::planval.current_scale = 1;
  PLAN_MASSSTAEBE.nenner[1] = 100.0;
  PLAN_MASSSTAEBE.folie = 1;
}

}  // namespace benchbild
