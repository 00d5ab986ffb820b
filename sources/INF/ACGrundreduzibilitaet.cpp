#include "INF/ACGrundreduzibilitaet.h"

#include "BASIC/Fehler.h"

void GZ_SoftCleanup() { not_yet_implemented("GZ_SoftCleanup"); }
