// A sufficient test for the unsatisfiability of conjunctions of ordering constraints.
#pragma once

#include "INF/Constraints.h"

// 0 when a contradiction is derived: no ground instance satisfies every constraint of
// the list under the active ordering. 1 otherwise (satisfiable, or not decided). The
// list and its terms are not changed, except that the mark fields of their cells are
// used as scratch and keep the solver's identifiers. A null list gives 1.
int Suff_satisfiable3(const EConsT *list);
