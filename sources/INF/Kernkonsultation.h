// Staged kernel consultation.
#pragma once

void KO_InitAposteriori();

#include "KORBASE/TermOperationen.h"

// The consultation state the kernel criterion of generation reads and writes.
extern int KO_Stufe;                    // stages performed so far
extern int KO_KonsultationErforderlich;
extern int KO_Mehrstufig;
extern UTermT KO_Kern;
extern UTermT KO_Fixpunktkombinator;
