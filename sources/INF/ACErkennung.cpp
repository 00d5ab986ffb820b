#include "INF/ACErkennung.h"

#include "BASIC/Fehler.h"

void MM_SoftCleanup() { not_yet_implemented("MM_SoftCleanup"); }
