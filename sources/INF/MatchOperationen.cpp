#include "INF/MatchOperationen.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void MO_InitApriori() {}

// No binding array yet.
void MO_VariablenfeldAnpassen(int) {}
