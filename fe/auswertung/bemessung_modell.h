// What the FE design takes of the loaded evaluation model.
#pragma once

namespace kausw {
// Copies the loaded model's counts, base name, stamp, record-file number,
// node codes and group table into BEMESS_MODELL (fe/bemessung/zustand.h);
// the design reads nothing else of the evaluation. 1 when no model is loaded.
int bemess_modell_uebernehmen();
}  // namespace kausw
