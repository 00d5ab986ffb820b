#include "KORTREE/DSBaumKnoten.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void BK_InitApriori() {}
