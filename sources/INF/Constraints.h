// Ordering constraints, contexts and the constrained path ordering.
#pragma once

#include <cstdio>

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// An elementary ordering constraint; a list of them is a conjunction. The terms are not
// owned by the record.
struct EConsT {
  EConsT *next;
  TermzelleT *s;
  TermzelleT *t;
  int32_t kind;  // 0 s > t, 1 s = t, 2 s >= t
};

enum : int32_t { CO_Gt = 0, CO_Eq = 1, CO_Ge = 2 };

// A context: variable bindings (indexed -1 .. -n through the array's end) and the
// undecided constraints in solved form.
struct ContextStruct {
  TermzelleT **bindings;
  EConsT *solved;
  int64_t serial;
};

// One alternative of a disjunction of contexts.
struct DConsT {
  DConsT *next;
  ContextStruct *context;
};

// Codes beside VergleichT: only the greater-or-equal test produces NOT_GTEQ; the
// others exist for printing.
enum : int { CO_NOT_FOUND = 5, CO_NOT_GTEQ = 6, CO_NOT_LTEQ = 7, CO_UNKNOWN = 8 };

extern FreispeicherManagerT CO_EConsManager;
extern FreispeicherManagerT CO_ContextManager;
extern FreispeicherManagerT CO_DConsManager;

// Sets up the constraint pools; a second call changes nothing.
void CO_InitAposteriori();
// Back to the state of the program start: no current context (it lives in the pools),
// serial numbers from 1 again. For a process that starts the prover more than once (the
// unit tests).
void CO_ConstraintsZuruecksetzen();

// ---- constraints ----

// A new cell in front of next; the terms are stored as given, not copied.
EConsT *CO_newEcons(TermzelleT *s, TermzelleT *t, EConsT *next, int32_t kind);
EConsT *CO_newSingleEcons(TermzelleT *s, TermzelleT *t, int32_t kind);
void CO_deleteEcons(EConsT *cell);
// Returns the cells from first up to (not including) stop; null stop: to the end.
// The terms stay.
void CO_deleteEConsList(EConsT *first, EConsT *stop);
// Returns both terms of every constraint and then the cells.
void CO_deepDeleteECons(EConsT *list);
// The lowest variable number in any side of the list, 0 if there is none.
SymbolT CO_lowestVariable(const EConsT *list);

// ---- bindings and contexts ----

// A bindings array of n = max(10, -2 * BO_Variablenbankgrenze) null entries, indexed
// -1 .. -n; the size is kept in entry 0, one word past the last binding.
TermzelleT **CO_allocBindings();
// The number n of entries of an array from CO_allocBindings.
inline int64_t CO_bindingsSize(TermzelleT *const *bindings) {
  return reinterpret_cast<const int64_t *>(bindings)[0];
}
// The binding of variable v, null when unbound or outside the array.
inline TermzelleT *CO_binding(TermzelleT *const *bindings, SymbolT v) {
  if (bindings == nullptr || v >= 0 || -int64_t{v} > CO_bindingsSize(bindings)) return nullptr;
  return bindings[v];
}
// Binds v to term; a variable outside the array ends the run (it would be written in
// front of the array).
void CO_setBinding(TermzelleT **bindings, SymbolT v, TermzelleT *term);
int CO_somethingBound(TermzelleT *const *bindings);
// A new copy of t with every bound variable replaced by its term; t is not changed.
TermzelleT *CO_substitute(TermzelleT *const *bindings, const TermzelleT *t);
// New cells, in the same order, holding substituted copies of both sides.
EConsT *CO_substituteECons(TermzelleT *const *bindings, const EConsT *list);
// A new context that owns the given array.
ContextStruct *CO_newContext(TermzelleT **bindings);
// A new context without bindings whose solved constraints are those of the given one
// with both sides substituted.
ContextStruct *CO_solveEQPart(const ContextStruct *context);
// Frees the bound terms, the array, the solved constraints with their terms, the record.
void CO_deepDelete(ContextStruct *context);
// Frees the array, the cells of the solved list and the record; no terms.
void co_deleteContext(ContextStruct *context);
void CO_deleteDConsList(DConsT *list);
void CO_setCurrentContext(ContextStruct *context);
ContextStruct *CO_getCurrentContext();

// ---- the path ordering under a context ----

// s against t under the current context: Groesser, Kleiner, Gleich or Unvergleichbar.
VergleichT CO_LPOCMP(const TermzelleT *s, const TermzelleT *t);
// Groesser if s > t, Gleich if equal, else CO_NOT_GTEQ.
VergleichT CO_LPOCMPGTEQ(const TermzelleT *s, const TermzelleT *t);
VergleichT CO_LPOCMPUnder(const ContextStruct *context, const TermzelleT *s,
                          const TermzelleT *t);
VergleichT CO_LPOCMPGTEQUnder(const ContextStruct *context, const TermzelleT *s,
                              const TermzelleT *t);
int CO_equalUnder(const ContextStruct *context, const TermzelleT *s, const TermzelleT *t);
// Whether variable x occurs in t, looking into the bindings of bound variables.
int CO_occursUnder(const ContextStruct *context, SymbolT x, const TermzelleT *t);

// ---- printers ----

// "%e" (all = 0: the first constraint only) and "%E" (all = 1).
void CO_printEConsList(FILE *stream, EConsT *list, int all);
void CO_printContext(FILE *stream, ContextStruct *context);
void CO_printDConsList(FILE *stream, DConsT *list);
// The list as a nested list term .(op(s,t), ...).
void co_printEConsListTerm(FILE *stream, const EConsT *list);
void co_printCompare(FILE *stream, int code);
