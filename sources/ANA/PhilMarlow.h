// Analysis of the specification: the equations and goals the engine starts from, the AC
// and distributivity marks, and in automatic mode the algebraic structure.
#pragma once

#include "BASIC/Listen.h"
#include "KORBASE/TermOperationen.h"

// Lists of (left side . right side) pairs of term cells, in the order of the normalised
// specification; the equations' variables renumbered from -1.
extern ConszelleT *PM_Gleichungen;
extern ConszelleT *PM_Ziele;

// The place among the conclusions of the file (from 1) of the k-th goal of PM_Ziele
// (k from 0).
unsigned PM_Zielnummer(int k);

// The sides of the pair held by a cell of PM_Gleichungen or PM_Ziele.
inline TermzelleT *PM_Links(const ConszelleT *cell) {
  return static_cast<TermzelleT *>(static_cast<ConszelleT *>(cell->car)->car);
}
inline TermzelleT *PM_Rechts(const ConszelleT *cell) {
  return reinterpret_cast<TermzelleT *>(static_cast<ConszelleT *>(cell->car)->cdr);
}

// The structure types; 19 ("Orkus") when none is recognised.
constexpr int PM_AnzahlTypen = 20;
constexpr int PM_Orkus = 19;
// Letter binding of a structure letter that is bound to nothing.
constexpr SymbolT PM_KeineBindung = static_cast<SymbolT>(0x8000);

// The type of the last analysis in automatic mode (19 when none was searched).
extern int PM_ErkannterTyp;
const char *PM_StrukturTypName(int type);
// Comparison code of the type order of the last analysis in automatic mode: 0 type i is
// more specific than type j, 1 less specific, 2 equally specific, 3 unrelated.
int PM_TypVergleich(int i, int j);

void PM_SpezifikationAnalysieren();
void PM_Aufraeumen();
// As PM_Aufraeumen, and no type recognised or ordered, as at the program start. For a process that
// starts the prover more than once (the unit tests).
void PM_Zuruecksetzen();
