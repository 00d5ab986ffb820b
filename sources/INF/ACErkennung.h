// Detection of associative-commutative symbols in new facts.
#pragma once

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/Termpaare.h"

void MM_SoftCleanup();

// The recorded commutativity law and left-commutativity law of f, or null.
TermpaarT *MM_CGleichung(SymbolT f);
TermpaarT *MM_C_Gleichung(SymbolT f);
// 1 if f has its associativity, commutativity and left-commutativity laws recorded.
int MM_ACC_aktiviert(SymbolT f);
