#include "KORBASE/Praezedenz.h"

#include "BASIC/Fehler.h"

int PR_PraezedenzTotal = 0;

void PR_PraezedenzVonSpecLesen() { not_yet_implemented("PR_PraezedenzVonSpecLesen"); }
