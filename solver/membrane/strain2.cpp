#include "solver/membrane/strain2.h"

strain2_t strain2;
