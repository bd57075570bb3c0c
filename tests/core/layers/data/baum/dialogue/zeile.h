#pragma once
#include "graphics/gks.h"
#include "platform/raster.h"
