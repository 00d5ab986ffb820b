// The proof object and its cnf protocol.
#pragma once

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

void BOB_DruckeEndsystemFuerBeweisObjekt();
void BOB_Beenden();

// Opens the proof protocol under "-pcl".
void BOB_InitAposteriori();

// 1 while a replayed normalisation runs: every rewrite step is then recorded.
extern int BOB_ReduktionenProtokollieren;
void BOB_NFRedStep(TermzelleT *term, TermzelleT *cell, TermpaarT *applied);
