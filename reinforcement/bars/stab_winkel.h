// What a rotation or a mirroring of the points leaves to the bar elements'
// own columns: the bar extract's displacement and position text and the
// position mark's offset turn with the bar; a mirrored bending shape or bent
// mesh runs the other way along its mirrored lines, and what counts its legs
// (its X-lengths, its position mark) counts them from the other end; its
// extract, its X-length table and a bent mesh's cross wires land on the
// mirror image of their picture. The X-length table turns with its bar.
#pragma once

namespace kbew {
// Enters the rules of the bending shapes, bent meshes, extracts and marks.
void stab_winkelregeln_anmelden();
}  // namespace kbew
