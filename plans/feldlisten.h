// Listings of the element, point and text fields for the maintainer
// ("elem.deb", "pkte.deb", "txt.deb" in the user's temp folder), written
// with fixed columns so that two listings compare line by line.
#pragma once
#include <cstdint>
#include <string>

namespace kplan {
// The folder the listings go to, as the program names files (ending in a
// separator).
std::string temp_ordner();
// The text of the listings (what the commands write). Element choice: 1 all
// elements, 2 the selected ones, 3 the unselected ones.
std::string elem_liste(std::int64_t auswahl);
std::string pkte_liste();
std::string txt_liste();
}  // namespace kplan

int ELEM_DEB();
int PKTE_DEB();
int TXT_DEB();
