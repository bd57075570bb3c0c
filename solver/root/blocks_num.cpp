#include "solver/root/blocks_num.h"

namespace numblk {
RunBlock run;
}  // namespace numblk
