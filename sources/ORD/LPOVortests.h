// Pre-tests of the lexicographic path ordering that decide many comparisons
// without recursion.
#pragma once

#include "BASIC/SpeicherVerwaltung.h"

// The pool "LPOVortests" (32 records a block).
extern FreispeicherManagerT LV_FreispeicherManager;

// Sets up the pool "LPOVortests"; called when the constrained path ordering is
// installed. A second call changes nothing.
void LV_InitAposteriori();
