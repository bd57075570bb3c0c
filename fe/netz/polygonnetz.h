// The general polygon mesh generator: a simple polygon entered point by
// point counter-clockwise is divided into boundary nodes (existing FE nodes
// on its sides taken over), meshed from its boundary inwards, smoothed and
// stored as mesh elements with the current presets.
#pragma once

// Status 0 done (or the side-length or smoothing prompt cancelled), 1 the
// input refused or the meshing failed (elements stored before stay).
int ALLG_POLY();
