// Experimental patch heuristics for critical pairs and critical goals, chosen by a
// variant number.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

int64_t CPA_CPPatch(TId *pair);
int64_t CPA_CGPatch(TId *pair);
// Set the variant and announce it.
void CPA_CPInit(int variant);
void CPA_CGInit(int variant);
// Variant 0 for both, as at the program start. For a process that starts the prover more than once
// (the unit tests).
void CPA_Zuruecksetzen();

// R (n by n, row-major, one byte per entry): for every nest f(a1, f(a2, ... ak)) of an
// AC symbol f in term, the variable arguments in a row are related, R[b][c] := 1 for a
// variable argument c following a different variable argument b. Variable x_k is
// index k - 1; indices beyond n are not recorded.
void RelationSetzen(unsigned char *R, int n, const TermzelleT *term);
