// Classification heuristics: a pair's weight, least first, and the term measures they use.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

int64_t CH_AddWeight(TId *pair);
int64_t CH_OrdWeight(TId *pair);
int64_t CH_GtWeight(TId *pair);
int64_t CH_MixWeight(TId *pair);
int64_t CH_MixWeight2(TId *pair);
int64_t CH_MaxWeight(TId *pair);
int64_t CH_Unifikationsmass(TId *pair);
int64_t CH_Fifo(TId *pair);
int64_t CH_Golem(TId *pair);
int64_t CH_PolyWeight(TId *pair);
int64_t CH_PolyWeight2(TId *pair);
int64_t CPinGoal(TId *pair);
int64_t GoalinCP(TId *pair);

// Generation of a new fact from its parents (either may be null).
uint32_t CF_Generation(TermpaarT *parent1, TermpaarT *parent2);
