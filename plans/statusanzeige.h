// The status panel as the drawing and plan commands refresh it after a
// change of the plan, its scales, grid or capture width.
#pragma once

// Redraws the status panel (through the drawing database's status entry,
// which the graphics kernel fills with its panel output). Always 0.
int STATUS_NEU();
