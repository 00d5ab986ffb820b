// Normalisation of the specification: the canonical symbol order and, under
// "-symbnorm", oriented, renumbered and sorted equations and conclusions.
#pragma once

#include <cstdint>

#include "RUN/SpecParser.h"

struct SN_ZielT {
  SpecTermT *links;
  SpecTermT *rechts;
  int32_t nummer;  // its place among the conclusions of the file, from 1; kept by the sort
};

// Element f-1: the 0-based position of parser symbol f in the canonical order.
extern int32_t *SN_PosVon;
// The parser symbols in canonical order (the inverse of SN_PosVon).
extern int32_t *SN_Reihenfolge;
extern int32_t SN_AnzahlGleichungen;
extern int32_t SN_AnzahlZiele;
// The sides point into the parser's own terms; nothing is copied.
extern SpecTermT **SN_LinkeSeiten;
extern SpecTermT **SN_RechteSeiten;
extern SN_ZielT *SN_Ziele;
// 1 if a side of a conclusion holds a variable.
extern int32_t PM_Existenzziele;

// Called once, right after the parser, with the value of "-symbnorm". With it on,
// the variables of the parser's equation and conclusion terms are renumbered in place.
void SN_SpezifikationNormieren(int symbnorm);
// Frees what the normalisation made: back to the state of the program start. For a
// process that starts the prover more than once (the unit tests).
void SN_Zuruecksetzen();

// The building blocks of the measures (unsigned 64-bit with wrap-around); they read
// the measures of the last call of SN_SpezifikationNormieren. Only the tests call them
// from outside.
uint64_t SN_Termgewicht(const SpecTermT *t, uint64_t start);
uint64_t SN_SeiteTermgewicht(const SpecTermT *side);
uint64_t SN_Kontextgewicht(const SpecTermT *t, uint64_t start);
// Position code of every function-symbol occurrence of a side, added to codes[f-1].
void SN_SeitePositionscode(const SpecTermT *side, uint64_t *codes);
// The factor of argument index i (1-based) taken at depth d (1 to 14).
uint64_t SN_Positionscode(int depth, int index);
// 0: a comes after b, 1: a comes first, 2: all eleven measures equal.
int SN_SymbolVergleich(int64_t a, int64_t b);
// 0: s is greater (the pair gets swapped), 1: smaller, 2: undecided.
int SN_SeitenVergleich(const SpecTermT *s, const SpecTermT *t);
// By SN_PosVon: 0 s greater, 1 s smaller, 2 equal.
int SN_TermVergleich(const SpecTermT *s, const SpecTermT *t);
int SN_EnthaeltVariable(const SpecTermT *t);
// Sorts n pairs stably by SN_TermVergleich of the left sides, then of the right sides.
void SN_PaareSortieren(SN_ZielT *paare, int32_t n);
