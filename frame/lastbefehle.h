// The loads of a plane frame (type 530): frame commands 8 (add node and
// member loads) and 10 (change a load, the factor and action category of
// its load case, or copy it), and the load-case question both ask.
#pragma once
#include <cstdint>

int RP_ADDIEREN();
int RP_AENDERN();

extern "C" {
// Asks a load case: "LF 1" .. "LF 10" or "beliebig" (then a number 1..max);
// lf in: preselected, out: chosen. 1 when cancelled (lf unchanged), else 0.
int Q_LASTFALL(const std::int64_t& max, std::int64_t& lf);
}

namespace krahmen {
// The load commands' remembered answers back to their start values.
void lastbefehle_zuruecksetzen();
// Enters the load commands (group 30); called at start-up.
void lastbefehle_anmelden();
}  // namespace krahmen
