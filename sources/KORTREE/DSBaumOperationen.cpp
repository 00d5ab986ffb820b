#include "KORTREE/DSBaumOperationen.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void BO_InitApriori() {}
