#include "INF/Kernkonsultation.h"

#include "BASIC/Fehler.h"

void KO_InitAposteriori() { not_yet_implemented("KO_InitAposteriori"); }
