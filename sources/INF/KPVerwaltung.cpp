#include "INF/KPVerwaltung.h"

#include "BASIC/Fehler.h"

void KPV_SOFTCLEANUP() { not_yet_implemented("KPV_SOFTCLEANUP"); }
void KPV_InitAposteriori() { not_yet_implemented("KPV_InitAposteriori"); }
