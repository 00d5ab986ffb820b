#include "INF/Unifikation2.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void U2_InitApriori() {}
