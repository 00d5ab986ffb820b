// Ordering constraints, contexts and the constrained path ordering.
#pragma once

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

// Sets up the constraint pools; a second call changes nothing.
void CO_InitAposteriori();

// The constrained path ordering under the current context: s against t.
VergleichT CO_LPOCMP(const TermzelleT *s, const TermzelleT *t);
// Groesser if s >= t under the current context, else 6 (neither).
VergleichT CO_LPOCMPGTEQ(const TermzelleT *s, const TermzelleT *t);
