// Pre-tests of the lexicographic path ordering that decide many comparisons
// without recursion.
#pragma once

// Sets up the pool "LPOVortests"; called when the constrained path ordering is
// installed.
void LV_InitAposteriori();
