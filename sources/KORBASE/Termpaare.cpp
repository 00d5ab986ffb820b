#include "KORBASE/Termpaare.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void TP_InitApriori() {}
