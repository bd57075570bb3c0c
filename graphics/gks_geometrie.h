// Start-up of the kernel's line, hatch, curve, marker and stroke-font
// topics: fills their entries of the kernel's hook table (kgks::KERN) and the
// font tool's table of the drawing database's routines (kgks::ZEICHNUNG).
// Called once by the start-up before the GKS open (which reads the
// stroke-font catalogue through it).
#pragma once

namespace kgks {
void geometrie_eintragen();
}  // namespace kgks
