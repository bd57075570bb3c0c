// Layers from the user's side: the layer choice and the routines that hide,
// show and move elements by layer, type, range or row.
#pragma once
#include <cstdint>
#include <string_view>

// Layer choice: mode 0 asks for the method, 1 used layers, 2 number,
// 3 from the layer list; 0 chosen (nummer out), 1 refused or cancelled.
int QFOLIE(const std::int64_t& modus, std::string_view titel, std::int64_t& nummer);
// Hides: 1 all visible, 2 layer = wert, 3 type = wert, 4 wert <= layer <=
// bis, 5 row wert; anzahl = number hidden.
int FOLIEUN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis, std::int64_t& anzahl);
// Shows: 1 all hidden, 2 layer = wert, 3 type = wert, 4 wert <= layer <= bis.
int FOLIESI(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& bis);
// Moves to layer neu (visibility kept): 1 type = wert, 2 selected, 3 layer = wert.
int FOLIEAEN(const std::int64_t& modus, const std::int64_t& wert, const std::int64_t& neu);

namespace kzeichnen {
struct FolienVorgaben {
  std::int64_t methode = 1;
  std::int64_t position = 1;  // position in the used-layer list chosen last
};
extern FolienVorgaben FOLIEN_VORGABEN;
}  // namespace kzeichnen

// The layer commands of group 5: current layer (5), show (6), hide (7),
// move to another layer (8), edit the layer list (16), put the layer list
// out (17).
int FOLIE_AKTUELL();
int FOLIESI_KMD();
int FOLIEUN_KMD();
int FOLIE_AENDERN_KMD();
int FOLIENLISTE_BEARBEITEN();
int FOLIENLISTE_AUSGEBEN();

namespace kzeichnen {
// The scratch layer file that "editieren" writes and opens: "layer_temp.lay"
// in the layer folder below the user's data folder (the installation may be
// read-only), as the program names files.
std::string folien_tempdatei();
}  // namespace kzeichnen
