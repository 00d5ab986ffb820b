// Classification heuristics: a pair's weight, least first, and the term measures they use.
#pragma once

#include <cstdint>

#include "CLAS/ClasFunktionen.h"
#include "GOALS/Zielverwaltung.h"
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

// One row of the heuristic table; a null function: not implemented.
struct HeuristikT {
  const char *Name;
  int Nummer;
  KlassifikationsFktT Funktion;
};
// The rows in their order of look-up, ended by the row named "" (number 16).
extern const HeuristikT CH_Heuristiken[];
constexpr int CH_ENDE = 16;

// The sides a heuristic weighs: (lhs, rhs) of a critical pair, the two arguments of
// the eq side of a critical goal. A pair marked as a critical goal that is no wrapped
// inequation is weighed as the critical pair it is. Returns the table selector used
// (1 critical pairs, 0 critical goals).
int ch_Tid2LhsRhs(const TId *pair, UTermT *s, UTermT *t);

// CPinGoal and GoalinCP over the goals that walk hands to its observer: the goal
// manager's walk over the open goals, or another.
using CH_ZielDurchlaufT = void (*)(Z_BeobachtungsProzT observer);
int64_t ch_CPinGoalUeber(TId *pair, CH_ZielDurchlaufT walk);
int64_t ch_GoalinCPUeber(TId *pair, CH_ZielDurchlaufT walk);

// Parameters of CPinGoal and GoalinCP; a 0 gives the default 5, 50, 4.
void CIGICInit(int64_t singleMatch, int64_t noMatch, int64_t minStruct);
// Back to the state of the program start: the FIFO counter at 0, the default parameters,
// no binding. For a process that starts the prover more than once (the unit tests).
void CH_Zuruecksetzen();
