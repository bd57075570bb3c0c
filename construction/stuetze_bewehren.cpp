#include "construction/stuetze.h"
#include "construction/stuetze_intern.h"

namespace kbau {
StueDetail STUE_DETAIL;
}  // namespace kbau

// The detailing follows the layout choice.
int STUETZE_BEWEHREN() { return 0; }
