#include "INF/Unifikation1.h"

#include "BASIC/Fehler.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void U1_InitApriori() {}

void U1_InitAposteriori() { not_yet_implemented("U1_InitAposteriori"); }

// No binding array yet.
void U1_VariablenfelderAnpassen(int) {}
