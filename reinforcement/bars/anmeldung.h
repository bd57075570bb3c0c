// The laying lines, their positioning marks and the laying areas enter their
// element classes and services into the tables of the lower layers; the
// program's wiring calls it at start-up.
#pragma once

namespace kbew {
void verlegung_anmelden();
}  // namespace kbew
