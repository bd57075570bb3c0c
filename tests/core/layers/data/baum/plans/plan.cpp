#include "dialogue/zeile.h"
#include "../shell/befehl.h"
#include "solver/root/blocks.h"
