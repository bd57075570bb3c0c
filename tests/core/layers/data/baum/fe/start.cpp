#include "fe/netz.h"
#include "fe/auswertung/zustand.h"
