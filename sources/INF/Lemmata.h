// Lemma generator: families of lemmata about an AC symbol, taken by the completion loop
// one per step before any selected pair.
#pragma once

#include "INF/KPVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"

// Builds family 0 (all permutations), 1 (jump permutations), 2 (idempotency) or 3 (C')
// for f, or queues the request while lemmata are waiting.
void LE_LemmataAktivieren(int family, SymbolT f);
// 0 if no lemma waits; else fills the record with the next one and gives 1.
int LE_getLemma(SelektierterKPT *out);
