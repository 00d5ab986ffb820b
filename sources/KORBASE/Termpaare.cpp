// The pool of term-pair records. Set up before every run; the set-up of a pool is
// idempotent, and its blocks vanish with all pools between two runs.
#include "KORBASE/Termpaare.h"

FreispeicherManagerT TP_FreispeicherManager;

void TP_InitApriori() {
  SV_BeliebigenManagerInitialisieren(&TP_FreispeicherManager, sizeof(TermpaarT), 1000, 0,
                                     "Regeln/Gleichungen");
}
