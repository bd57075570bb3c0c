// Element-load pass: every group adds its element loads (phase code and
// selector set by the caller) into the load vectors.
#pragma once
#include <cstdint>

int ELOADV(std::int32_t* a);
