// Pre-solving of ordering constraints by the active reduction ordering.
#pragma once

#include "INF/Constraints.h"

// Drops the constraints that the ordering decides for every instance and returns the
// others as new cells (in reverse order) sharing the input's terms; the input is not
// changed. A constraint the ordering refutes makes the whole conjunction unsatisfiable:
// then null comes back with 0 in *decided. A dropped constraint writes 1 to *decided.
// So *decided tells the answer exactly when the result is null; a null input returns
// null and writes nothing.
EConsT *PS_PreSolve(const EConsT *list, int *decided);
