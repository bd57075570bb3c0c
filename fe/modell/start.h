// The FE start-up routines (start values of the FE globals, beam and load
// presets; the support presets PL_INIT are with the supports), the plan hooks (the results of a plan's last
// calculation reopened after loading, load-case data for plans of old data
// versions) and the two evaluation commands that hide and show the plan's
// elements around the result plots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Start values of the FE globals; 1 when a missing tape file cannot be
// written.
int PE_INIT();
// Beam presets and the working copy of the beam record.
void PB_INIT();
// Load presets.
void PP_INIT();
// After a plan has been read: opens the evaluation of "<base>.slm" when the
// file exists. 0, 1 when it cannot be opened (message shown, plan stays).
int READ_GLOBALFEDATA();
// Load-case data for plans of data version below 12 that hold FE loads.
void UPDATEFEKLEINERV12();
// Evaluation commands 58 and 57: every visible element hidden and layer
// 2001 current / the layer and the elements back. 1 when CHECK refuses.
int FE_FOLIEN_VERSTECKEN();
int FE_FOLIEN_ZEIGEN();

namespace kfe {
// The routines of the FE evaluation (and its design) that the plan hooks
// and the calculation call; empty until the evaluation is built.
struct AuswertungsHaken {
  // AUSW_OEFFNEN: opens the solver files of the base name; 0 / 1.
  int (*ausw_oeffnen)(std::string_view basis) = nullptr;
  // Closes the evaluation's model database and scratch file when it holds
  // them open, and clears their open flags; 1 when one cannot be closed,
  // its name (8-bit) and the system's reason (errno, 0: none known) in the
  // two where given. Empty: the evaluation holds nothing open.
  int (*dateien_schliessen)(std::string* datei, int* grund) = nullptr;
  // BEMESS_FE of the FE design: designs the model the evaluation opened
  // last and writes "<base>.lfu"; negative on failure. Empty until the
  // design is built.
  std::int16_t (*bemess_fe)() = nullptr;
};
extern AuswertungsHaken AUSWERTUNG;

// The base name of the current plan's FE files: the project file without
// ".P64", "%", the plan name without trailing blanks, whose "/" and "\"
// become "_" (the name stays inside the project folder).
std::string fe_basisname();
// Enters the plan hooks (the start-up routines are entered by the shell).
void start_anmelden();
}  // namespace kfe
