#include "solver/root/blocks_num.h"

namespace numblk {
SolBlock sol;
DimBlock dim;
RunBlock run;
ElBlock el;
}  // namespace numblk
