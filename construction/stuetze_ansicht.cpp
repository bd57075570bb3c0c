#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"

// The elevation's zones, bars and starter stirrups follow the cross-section.
namespace kbau {
int stue_ansicht(StueDetail&) { return 0; }
int stue_anschluss(StueDetail&) { return 0; }
}  // namespace kbau
