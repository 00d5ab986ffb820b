// Detection of associative-commutative symbols in new facts: per function symbol, which
// of the laws A, C, C' (left commutativity), I and I' are active and which fact holds
// each.
#pragma once

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/Termpaare.h"

// Looks at every new active fact; announces AC symbols and requests their lemmata.
void MM_untersuchen(TermpaarT *fact);
int MM_AC_aktiviert(SymbolT f);
int MM_ACC_aktiviert(SymbolT f);
int MM_ACCII_aktiviert(SymbolT f);
// The recorded fact of each law of f, or null.
TermpaarT *MM_ARegel(SymbolT f);
TermpaarT *MM_CGleichung(SymbolT f);
TermpaarT *MM_C_Gleichung(SymbolT f);
TermpaarT *MM_IRegel(SymbolT f);
TermpaarT *MM_I_Regel(SymbolT f);
// Between strategy runs: forgets every law; the table stays.
void MM_SoftCleanup();
void MM_Cleanup();
