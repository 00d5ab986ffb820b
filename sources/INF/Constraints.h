// Ordering constraints, contexts and the constrained path ordering.
#pragma once

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// Sets up the constraint pools; a second call changes nothing.
void CO_InitAposteriori();

// The constrained path ordering under the current context: s against t.
VergleichT CO_LPOCMP(const TermzelleT *s, const TermzelleT *t);
// Groesser if s >= t under the current context, else 6 (neither).
VergleichT CO_LPOCMPGTEQ(const TermzelleT *s, const TermzelleT *t);
