// Normal-form strategies: rewriting a term to normal form with the active facts.
//
// A strategy is called as (useRules, useEquations, term); it rewrites the term in
// place, keeps its root cell, and returns nonzero if it changed the term. Callers go
// through the slot NF_Normalform, which NF_InitAposteriori fills from "-nf".
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

using NF_StrategieT = int (*)(int useRules, int useEquations, TermzelleT *t);
extern NF_StrategieT NF_Normalform;

int NF_Outermost(int useRules, int useEquations, TermzelleT *t);
int NF_Innermost(int useRules, int useEquations, TermzelleT *t);
int NF_Mixmost(int useRules, int useEquations, TermzelleT *t);
int NF_Mixmost2(int useRules, int useEquations, TermzelleT *t);
int NF_Mixmost3(int useRules, int useEquations, TermzelleT *t);
int NF_OutermostFlags(int useRules, int useEquations, TermzelleT *t);
int NF_InnermostFlags(int useRules, int useEquations, TermzelleT *t);

// Installs the strategy of PA_NFStrategie; marks the symbols the "-cc" text names as
// cancellative.
void NF_InitAposteriori(const char *ccText);
// The checks of the "-cc" text alone: nothing is marked.
void NF_KuerzungPruefen(const char *ccText);

// Normalises s, then t, then cancels common cancellative contexts in place.
int NF_Normalform2(int useRules, int useEquations, TermzelleT *s, TermzelleT *t);
int NF_TermReduzibel(int useRules, int useEquations, TermzelleT *t);
int NF_EchterTeiltermReduzibel(int useRules, int useEquations, TermzelleT *t);
// Applies the fact once at its first place in preorder, then normalises; 0 if the
// fact applies nowhere.
int NF_NormalformstRE(TermpaarT *fact, TermzelleT *t);
int NF_ObjektAnwendbar(TermpaarT *fact, TermzelleT *t, int n);
int NF_TermpaarAnwendbar(TermzelleT *l, TermzelleT *r, TermzelleT *t);
int NF_NormalformOhneWurzel(TermzelleT *t);
// The step after a successful redex search at a cell of term; predecessor null at
// the root.
int NF_Reduktionsschritt(TermzelleT *term, TermzelleT *predecessor);

// Capacity of the mixmost path, for the internal statistics.
int NF_AusdehnungNormalformPfad();
