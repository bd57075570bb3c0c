#pragma once
#include "dxf/export.h"
#include "plans/plan.h"
