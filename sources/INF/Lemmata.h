// Lemma generator: families of lemmata about an AC symbol, taken by the completion loop
// one per step before any selected pair.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"

// Builds family 0 (all permutations), 1 (jump permutations), 2 (idempotency) or 3 (C')
// for f, or queues the request while lemmata are waiting.
void LE_LemmataAktivieren(int family, SymbolT f);
// 0 if no lemma waits; else fills the record with the next one and gives 1. The terms
// go to the caller; the next activation is taken to be the lemma's.
int LE_getLemma(SelektierterKPT *out);

// The facts a lemma follows from: the associativity and commutativity laws of its
// symbol and, for the idempotency lemmata, its idempotency law.
struct LE_HerleitungT {
  TermpaarT *ARegel, *CGleichung, *IRegel;
};
// The derivation of the lemma that became the fact born at `birthday` in this run, or
// null if no lemma was handed out for that birthday.
const LE_HerleitungT *LE_Herleitung(uint64_t birthday);
// The lemmata built and not yet taken.
int LE_WartendeLemmata();

// Empties the queue and gives the terms of all waiting lemmata back; forgets the
// derivations handed out. Between strategy runs, before the pools are emptied.
void LE_Aufraeumen();
// As LE_Aufraeumen, and frees the arrays.
void LE_Cleanup();
