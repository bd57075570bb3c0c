#include "fe/netz.h"
