// The axiom store: the input equations of the current run, numbered from 1.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"

// The store takes the terms over.
void AX_AddAxiom(UTermT lhs, UTermT rhs);
// Fresh copies of axiom n (1 to the count).
void AX_AxiomKopieren(uint64_t n, UTermT *lhs, UTermT *rhs);
uint64_t AX_AnzahlAxiome();
void AX_SoftCleanup();
void AX_Cleanup();
