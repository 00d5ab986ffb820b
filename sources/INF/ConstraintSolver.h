// Solving conjunctions of ordering constraints under the constrained path ordering:
// satisfiability, all solved contexts as a disjunction, sorting and minimising
// disjunctions, and a small driver that reads constraints written as terms.
#pragma once

#include "INF/Constraints.h"

// All solutions of the conjunction together with the context, newest first; null if
// there are none. Neither the list nor the context is changed. The solutions share
// terms with both and are released with CO_deleteDConsList.
DConsT *CO_getAllSolutions(EConsT *list, ContextStruct *context);
// The same search stopped once more than limit solutions are recorded (limit <= 0: no
// bound). A bounded disjunction may miss cases: only for callers that accept that.
DConsT *CO_getAllSolutionsLimited(EConsT *list, ContextStruct *context, int limit);
// 1 if the constraints have a solution together with the context, else 0.
int CO_satisfiableUnder(EConsT *list, ContextStruct *context);
// All solutions of s :>: t into first; if there are any, the solutions of t :>= s into
// second, a search bounded by 5 minus the size of first (no bound at 0 or below), and
// the result 1. Otherwise 0, and second is not written. The bound ends with the call.
int CO_getAllSolutionsInBothDirections(TermzelleT *s, TermzelleT *t, ContextStruct *context,
                                       DConsT **first, DConsT **second);
// Sorts the alternatives in place: bound variables ascending, then :>: constraints
// descending, then :>= constraints descending.
void CO_sortDCons(DConsT *list);
// A new disjunction without alternatives that imply another; the list is not changed.
DConsT *CO_minimizeDCons(DConsT *list);

// ---- small operations on disjunctions ----
int CO_dconsLength(const DConsT *list);
int CO_countBound(TermzelleT *const *bindings);
int CO_countKind(const EConsT *list, int32_t kind);
void CO_growSortBuf(int n);
[[noreturn]] void CO_mergerProblem();

// ---- test driver ----
// Satisfiability under a fresh empty context.
int CO_satisfiable(EConsT *list);
// Prints the constraint, searches all its solutions under a fresh empty context and
// returns the search's result.
int CO_checkSingle(TermzelleT *s, TermzelleT *t, int32_t kind);
// Reads "and"/2 of constraints "cgt", "cge", "ceq" (each /2); the cells are new, the
// terms are subterms of t.
EConsT *CO_constraintsFromTerm(TermzelleT *t);
// l = True/False (either side) checks satisfiability, printing "##Problem##" on a
// difference; any other pair runs the six single checks between l and r.
int CO_testEquation(TermzelleT *l, TermzelleT *r);
