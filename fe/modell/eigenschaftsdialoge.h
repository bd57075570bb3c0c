// The property dialogs of FE elements: the beam section (dialog 501), plate
// elements (503) and membrane elements (504), and the two helpers that show
// and read real numbers in edit fields. The dialogs show lengths in cm and
// E moduli in MN/m²; the records hold metres and kN/m².
#pragma once
#include <array>
#include <cstdint>

namespace kdlg {
class Dialog;
}

namespace kfe {
// A beam data record, [1..22] (slots 19-21 hold 8-byte integers): bw, b1,
// b2, h0, h1, h2 (m), E, G (kN/m²), web unit weight (kN/m³), equivalent and
// total moment of inertia with their ratio (10 I_ers, 11 ratio, 12 0, 13 I,
// 14 0), 15 area, 16 web area below the flanges, 17 d1, 18 d2, 19 "Überzug",
// 20 concrete, 21 steel, 22 centroid height above the bottom.
using BalkenSatz = std::array<double, 23>;
// Shows `nr` in a message box (the text table's text, else the given one).
void dialog_fehlt(int nr);
}  // namespace kfe

// Shows the value in the edit field (F20.3 with trailing zeros cut down to
// one); 1 when it cannot be written.
int DLG_SETREAL(kdlg::Dialog& d, int element, double wert);
// Reads the first number of the edit field (a comma taken as the point);
// 1 after "Eingabefehler".
int DLG_GETREAL(kdlg::Dialog& d, int element, double& wert);
// The section values of the T-beam (slots 10-16, 22) from its dimensions.
void TBALKEN_WERTE(kfe::BalkenSatz& satz);
// The dialogs: 0 after OK, 1 after "Abbrechen", a refused CHECK, a value
// that cannot be shown, or a dialog that cannot be made (message shown).
// Values read before a field that fails stay in the record.
int DLG_UNTERZUG(kfe::BalkenSatz& satz);
int DLG_PLATTE();   // the mesh-element record FED_AKTUELL
int DLG_SCHEIBE();  // the same, membrane fields
