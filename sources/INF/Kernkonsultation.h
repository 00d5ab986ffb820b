// Staged kernel consultation ("-kern"): stages of the search for a fixpoint combinator.
#pragma once

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"

extern int KO_KonsultationErforderlich;  // 1 when the next stage is due
extern int KO_Stufe;                     // stages performed

// Every run: puts the user's first goal back if a run before replaced it; with "-kern"
// finds the Skolem pattern of the one hypothesis and performs stage 1.
void KO_InitAposteriori();
// The checks of KO_InitAposteriori that can fail, in its order, with its errors, and
// nothing installed: the checks before a fork.
void KO_KernPruefen();
// Called after every activation; performs the next stage when one is due.
void KO_Konsultieren();
// Back to the state of the program start. The user's sides of the first goal that a
// stage saved are freed, not put back: the analysed goals are freed on their own. For a
// process that starts the prover more than once (the unit tests).
void KO_Zuruecksetzen();

// Further consultation state the kernel criterion of generation reads and writes.
extern int KO_Mehrstufig;  // the hypothesis has the multi-stage Skolem pattern
extern SymbolT Skolemfunktion;  // s of that pattern, -1 if none
extern UTermT KO_Kern;
extern UTermT KO_Fixpunktkombinator;
extern int ko_mnf_pq_art;  // the queue kind saved during stage 3
