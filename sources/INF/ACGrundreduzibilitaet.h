// Associative-commutative redundancy tests, and the trace of ground joinability.
#pragma once

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Between strategy runs: empties the private trees of the AC laws. The second entry
// does the same.
void GZ_SoftCleanup();
void GZ_SoftCleanup2();
// Back to the state of the program start: the private trees gone (their records go with
// the pools), "-acg" not taken. For a process that starts the prover more than once (the
// unit tests); between strategy runs the trees stay set up.
void AC_Zuruecksetzen();

// A private copy of a fact record: new copies of both sides from the store of the
// active facts, no tree links and no partner; birthday and death time are kept.
TermpaarT *GZ_PrivateFaktumKopie(const TermpaarT *fact);

// Announcements of the AC detector: f has become ACC-active, or its idempotency laws
// are complete; AC_lohntSich switches the AC fact tests on or off by "-acg".
void GZ_ACC_vorhanden(SymbolT f);
void GZ_ACCII_vorhanden(SymbolT f);
int AC_lohntSich();

// The ground-joinability trace; no option switches it on.
extern int GZ_TraceAn;
// Trace hooks: a fact not applied at an excluded root, and a rewrite step.
void GZ_GuardProtokoll(TermpaarT *fact);
void GZ_RewrProtokoll(TermpaarT *fact, TermzelleT *cell);

// 1 if the pair is redundant by the AC tests and may be dropped. A pair equal modulo AC
// below an AC root has its variables renamed in place (-1, -2, ...).
int GZ_ACVerzichtbar(UTermT l, UTermT r);

// The AC fact tests and the AC reducibility of a term; all 0 until the AC detector has
// announced an ACC-active symbol with "-acg" on.
int AC_FaktumGrundreduzibel(TermpaarT *fact);
int AC_FaktumStrengKonsistent(TermpaarT *fact);
// The same for a bare pair of terms. The sides' mark fields are used as scratch.
int AC_TermeGrundreduzibel(TermzelleT *l, TermzelleT *r);
int AC_TermeStrengKonsistent(TermzelleT *l, TermzelleT *r);
int AC_Reduzibel(UTermT t);
