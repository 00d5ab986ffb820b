// Staged kernel consultation ("-kern"): stages of the search for a fixpoint combinator.
#pragma once

extern int KO_KonsultationErforderlich;  // 1 when the next stage is due
extern int KO_Stufe;                     // stages performed

void KO_InitAposteriori();
// Called after every activation; performs the next stage when one is due.
void KO_Konsultieren();

#include "KORBASE/TermOperationen.h"

// Further consultation state the kernel criterion of generation reads and writes.
extern int KO_Mehrstufig;  // the hypothesis has the multi-stage Skolem pattern
extern UTermT KO_Kern;
extern UTermT KO_Fixpunktkombinator;
