#pragma once
#include "fe/modell/netz.h"
