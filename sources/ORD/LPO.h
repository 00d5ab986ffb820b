// The lexicographic path ordering in use: the four-valued comparison and the greater
// test that the ordering dispatch installs for the kind "lpo". Neither keeps state,
// changes its terms or allocates.
#pragma once

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// 1 if s > t, else 0.
int S_LPOGroesser5(const TermzelleT *s, const TermzelleT *t);

// Groesser, Kleiner, Gleich (identical) or Unvergleichbar.
VergleichT S_LPO5(const TermzelleT *s, const TermzelleT *t);
