// The buffer plan: elements of one plan stored with a reference point as a
// plan of its own in a scratch project file (replaced whole or not at all),
// and inserted into another plan through the variant insertion.
#pragma once
#include <string>

// Commands: store into the buffer plan, insert the buffer plan.
int ZWISCHENSPEICHERN();
int ZWISCHENSPEICHER_EINLESEN();

namespace kplan {
// The buffer file and the buffer plan name as set at start-up.
std::string zwischendatei();
std::string zwischenplan();
}  // namespace kplan
