// A diagnostic: the closure of an equation under the argument swaps of AC symbols, with
// the AC redundancy tests of every pair reached.
#pragma once

#include "KORBASE/TermOperationen.h"

// Closes l = r under exchanging the arguments of ACC-active symbols (and an argument
// with the first argument of a nested application of the same symbol) and prints a
// table of five flags per pair reached: AC ground reducible, strongly consistent,
// subsumed by an active equation, reducible, joinable by the normal forms. The pair is
// renamed in place and stays the caller's; everything else is freed.
void FP_ACKPsBildenZuGleichung(TermzelleT *l, TermzelleT *r);
