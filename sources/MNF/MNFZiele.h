// Goals by multiple normal forms (goal treatment "mnf"): each goal keeps the sets of
// terms reachable from its two sides.
#pragma once

#include "GOALS/Zielverwaltung.h"

void MNFZ_InitAposteriori();
void MNFZ_ZielEinfuegen(ZielT *goal);
void MNFZ_LoeschePrivateData(ZielT *goal);
int MNFZ_TesteZielErledigt(ZielT *goal);
int MNFZ_ZielErledigtMitNeuemFaktum(ZielT *goal, TermpaarT *fact);
int MNFZ_ZielFinalerDurchlauf(ZielT *goal);
void MNFZ_AusgabeZiel(ZielT *goal, int mode);
int MNFZ_ZielBeobachtung(ZielT *goal, Z_BeobachtungsProzT proc);
void MNFZ_InitZielBeobachtungsProz(ZielT *goal);
