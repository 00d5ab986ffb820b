// The proof object: the cnf protocol, rebuilt by replaying each fact's origin.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// 1 while a replayed normalisation runs: every rewrite step is then recorded.
extern int BOB_ReduktionenProtokollieren;

// Opens the proof protocol under "-pcl".
void BOB_InitAposteriori();
void BOB_BeweisFuerAktivum(TermpaarT *fact);
int BOB_BeweisFuerFaktum(TermpaarT *fact);
void BOB_NFRedStep(UTermT term, UTermT cell, TermpaarT *applied);
void BOB_RedStep(UTermT term, UTermT other, TermpaarT *applied, int side, UTermT cell,
                 char sideLetter);
void BOB_PrepareNF(UTermT left, UTermT right, uint64_t time);
void BOB_ClearNF();
void BOB_SetScanMode();
void BOB_SetPrintMode();
void BOB_BeweiseFuerAktiva();
void BOB_BeweisFuerNormalesZiel(UTermT left, UTermT right, unsigned goal, unsigned n,
                                const uint64_t *times);
void BOB_UrspruenglichesZiel(UTermT left, UTermT right, unsigned goal);
void BOB_ZielBewiesen(UTermT left, UTermT right);
void BOB_DruckeEndsystemFuerBeweisObjekt();
void BOB_Beenden();
