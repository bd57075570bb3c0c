#pragma once
#include "solver/libs/rec.h"
