#include "KORBASE/TermOperationen.h"

#include "BASIC/Fehler.h"

void TO_InitAposteriori() { not_yet_implemented("TO_InitAposteriori"); }
