#include "core/system/fe_modell.h"

FE_MODELL_t FE_MODELL;
