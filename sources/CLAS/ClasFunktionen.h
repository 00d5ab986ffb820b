// Term measures of the classification: weights, variable counts, the polynomial size
// tests, the generation of a new fact and the predicates of the classification criteria.
#pragma once

#include <cstdint>

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// The multiplication and addition of the polynomial heuristics; 0 until initialised.
extern SymbolT Mal, Plus;

// a * b + c in 64 bits, wrapping as the machine does: large user weights give large,
// not undefined, products.
inline int64_t CF_MalPlus(int64_t a, int64_t b, int64_t c = 0) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b) + static_cast<uint64_t>(c));
}

// phi(t) with the critical-pair table (isCP 1) or the critical-goal table (isCP 0).
int64_t CF_Phi(const TermzelleT *t, int isCP);
// phi(t) with the table of the Knuth-Bendix ordering.
int64_t CF_Phi_KBO(const TermzelleT *t);
// As CF_Phi, but a function symbol that occurs in no equation hides its arguments.
int64_t CF_GolemGewicht(const TermzelleT *t, int isCP);
// Renumbers the pair's variables in place; the number of distinct variables.
int CF_AnzahlVariablen(TermzelleT *s, TermzelleT *t);
// The monomial degree of t with respect to Mal.
int Monomgrad(const TermzelleT *t);
// 1 if the pair is too large a polynomial; both renumber the pair in place.
int CF_PolyZuGross(TermzelleT *s, TermzelleT *t);
int CF_PolyZuGross2(TermzelleT *s, TermzelleT *t);
// Mal and Plus from the first distributive symbol; ends the run without one.
void CF_PolyWeightInitialisieren();
// Generation of a new fact from its parents (either may be null); 32-bit, wrapping.
uint32_t CF_Generation(TermpaarT *parent1, TermpaarT *parent2);

// The fact born at the birthday in this run, or null if there is none (0 included).
TermpaarT *CF_Faktum(uint64_t birthday);

// Criterion predicates.
int CF_EChildPraedikat(TermpaarT *parent1, TermpaarT *parent2);
int CF_KillerPraedikatR(TermzelleT *s, TermzelleT *t);
int CF_KillerPraedikatE(TermzelleT *s, TermzelleT *t);
int CF_KillerPraedikatRE(TermzelleT *s, TermzelleT *t);
