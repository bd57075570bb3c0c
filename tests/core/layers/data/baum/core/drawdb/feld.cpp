#include "core/system/tab.h"
#include "dialogue/zeile.h"
