#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"

// The added bars and ties follow the elevation.
namespace kbau {
int stue_zulagen(StueDetail&) { return 0; }
}  // namespace kbau
