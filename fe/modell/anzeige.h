// What the drawing of mesh elements and beams writes into them (FE command
// 12), the data of one picked FE element or the counts of the model (FE
// command 15), and the fault pointers at mesh elements without a layered
// row (FE command 37).
#pragma once
#include <cstdint>
#include <string>

// FE command 12: nothing, marks, numbers or one attribute of the plate,
// membrane or beam; legend on the message line, then the redraw. 0 done or
// cancelled, 1 refused (frame model, failed read or redraw).
int FE_DARSTELLUNG();
// FE command 15: "picken" shows the picked element's data (dialogs 503,
// 504, 501 or the support's line), "allgemein" dialog 508. 0 done or
// cancelled; 1 refused, a mesh element that cannot be read, a cancelled
// dialog.
int FE_INFO();
// FE command 37: the fault pointer at the centroid of every mesh element
// without a layered row. 1 after "Fehler in PEDEBUG aufgetreten".
int PEDEBUG();

namespace kfe {
// The entries chosen last, kept for the run: "Darstellung", the one shared
// by the three attribute menus, "FE-Info".
struct AnzeigeWahl {
  std::int64_t darstellung = 4;
  std::int64_t attribut = 6;
  std::int64_t info = 1;
};
extern AnzeigeWahl ANZEIGE_WAHL;
// The steel weight (kg) of the required reinforcement read back into the
// mesh elements: for every element its signed area times 0.785 times the
// two values of the layer (oben: as-x/as-y top, else bottom) whose
// magnitude is below 9998. 1 when an element cannot be read.
int stahlgewicht(bool oben, double& kg);
// The information line of the steel weight (at most 255 characters).
std::string stahlgewicht_zeile(double kg);
// The support line of FE-Info for row n in the current model kind (empty
// in an undefined or frame model).
std::string lager_info(std::int64_t n);
// Enters FE commands 12, 15 and 37.
void anzeige_anmelden();
}  // namespace kfe
