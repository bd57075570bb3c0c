#include "fe/auswertung/zustand.h"
#include "fe/modell/netz.h"
