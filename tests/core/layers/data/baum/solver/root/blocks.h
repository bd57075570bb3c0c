#pragma once
#include "solver/libs/rec.h"
#include "core/base/a.h"
#include "core/system/tab.h"
