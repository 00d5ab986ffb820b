#include "KORBASE/VariablenMengen.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void VM_InitApriori() {}
