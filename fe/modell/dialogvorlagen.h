// The templates of the FE dialogs (numbers as the FE dialogs call them):
// 501 beam, 503 plate elements, 504 membrane elements, 510 load cases with
// its pages 509 and 108, 515 FE settings, 502 the calculation.
#pragma once

namespace kfe {
// Enters the templates into the dialog-box layer (at start-up).
void dialogvorlagen_eintragen();
// The templates, and FE commands 7 (settings) and 46 (load cases).
void dialoge_anmelden();
}  // namespace kfe
