// Stand-ins for the solver of the constrained path ordering until it is built: each
// ends the run as not yet implemented. Remove this file when the solver lands.
#include "BASIC/Fehler.h"
#include "INF/Constraints.h"

DConsT *CO_getAllSolutions(EConsT *list, ContextStruct *context);
int CO_satisfiableUnder(EConsT *list, ContextStruct *context);
void CO_sortDCons(DConsT *list);
DConsT *CO_minimizeDCons(DConsT *list);
int CO_getAllSolutionsInBothDirections(TermzelleT *s, TermzelleT *t, ContextStruct *context,
                                       DConsT **first, DConsT **second);

DConsT *CO_getAllSolutions(EConsT *, ContextStruct *) {
  not_yet_implemented("CO_getAllSolutions");
}
int CO_satisfiableUnder(EConsT *, ContextStruct *) {
  not_yet_implemented("CO_satisfiableUnder");
}
void CO_sortDCons(DConsT *) { not_yet_implemented("CO_sortDCons"); }
DConsT *CO_minimizeDCons(DConsT *) {
  not_yet_implemented("CO_minimizeDCons");
}
int CO_getAllSolutionsInBothDirections(TermzelleT *, TermzelleT *, ContextStruct *, DConsT **,
                                       DConsT **) {
  not_yet_implemented("CO_getAllSolutionsInBothDirections");
}
