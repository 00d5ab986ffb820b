#include "KORBASE/SymbolOperationen.h"

#include "BASIC/Fehler.h"

void SO_InitAposteriori() { not_yet_implemented("SO_InitAposteriori"); }
