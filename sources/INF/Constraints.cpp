#include "INF/Constraints.h"

#include "BASIC/Fehler.h"

void CO_InitAposteriori() { not_yet_implemented("CO_InitAposteriori"); }
