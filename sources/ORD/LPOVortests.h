// Pre-tests of the lexicographic path ordering that decide many comparisons
// without recursion.
#pragma once

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// The pool "LPOVortests" (32 records a block).
extern FreispeicherManagerT LV_FreispeicherManager;

// Sets up the pool "LPOVortests"; called when the constrained path ordering is
// installed. A second call changes nothing.
void LV_InitAposteriori();

// Pre-tests: 1 when the question is decided (the answer in *result), 0 when the
// caller must go on; a common unary prefix of s and t has then been stripped (s and t
// advanced). Variable sets come from the pool "VariablenMengen".
int LV_VortestLPO(const TermzelleT **s, const TermzelleT **t, VergleichT *result);
int LV_VortestLPOGroesser(const TermzelleT **s, const TermzelleT **t, int *result);
int LV_VortestLPOGroesserGleich(const TermzelleT **s, const TermzelleT **t, int *result);

// The path ordering with the pre-tests asked before every recursive step: the
// comparison, s > t and s >= t.
VergleichT VLPO_Vergleich(const TermzelleT *s, const TermzelleT *t);
int vlpo_Groesser(const TermzelleT *s, const TermzelleT *t);
int vlpo_GroesserGleich(const TermzelleT *s, const TermzelleT *t);
