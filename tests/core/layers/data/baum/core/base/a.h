#pragma once
#include <string>
#include "core/base/b.h"
