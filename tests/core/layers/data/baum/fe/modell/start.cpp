#include "fe/modell/netz.h"
#include "fe/auswertung/zustand.h"
