#include "INF/ACErkennung.h"

#include "BASIC/Fehler.h"

void MM_SoftCleanup() { not_yet_implemented("MM_SoftCleanup"); }

// No law is recorded before the detector runs.
TermpaarT *MM_CGleichung(SymbolT) { return nullptr; }
TermpaarT *MM_C_Gleichung(SymbolT) { return nullptr; }
int MM_ACC_aktiviert(SymbolT) { return 0; }
