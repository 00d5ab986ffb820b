#include "ORD/LPOVortests.h"

#include "BASIC/Fehler.h"

void LV_InitAposteriori() { not_yet_implemented("LV_InitAposteriori"); }
