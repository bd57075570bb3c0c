#pragma once
#include "solver/root/blocks.h"
