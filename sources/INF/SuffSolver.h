// The first relation-table test for the unsatisfiability of ordering constraints.
#pragma once

#include "INF/Constraints.h"

// 0 when a contradiction is derived: no ground instance satisfies every constraint of
// the list under the active ordering. 1 otherwise. The list and its terms are not
// changed, except that the mark fields of their cells keep the identifiers. A null list
// gives 1.
int Suff_satisfiable(const EConsT *list);
