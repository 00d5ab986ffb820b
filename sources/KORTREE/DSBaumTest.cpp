#include "KORTREE/DSBaumTest.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void BT_InitApriori() {}
