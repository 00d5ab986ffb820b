#include "BASIC/Listen.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void LL_InitApriori() {}
