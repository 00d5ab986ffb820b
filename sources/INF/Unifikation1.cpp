#include "INF/Unifikation1.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void U1_InitApriori() {}
