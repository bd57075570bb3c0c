#include "core/base/a.h"
#include "solver/libs/rec.h"
