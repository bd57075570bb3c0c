// Start-up registration of the graphics kernel's routines in the tables of
// the drawing database, which sits below the kernel and reaches it only
// through those tables.
#pragma once

namespace kgks {

// Fills the drawing database's graphics entries (attribute setters, colour
// table, text extent, transformation selection, segment deletion, back-buffer
// switches). Called once by the program's start-up; calling it again is
// harmless.
void dienste_anmelden();

}  // namespace kgks
