// Analysis of the specification: the equations and goals the engine starts from, the AC
// and distributivity marks, and in automatic mode the algebraic structure.
#pragma once

#include "BASIC/Listen.h"
#include "KORBASE/TermOperationen.h"

// Lists of (left side . right side) pairs of term cells, in specification order; the
// equations' variables renumbered from -1.
extern ConszelleT *PM_Gleichungen;
extern ConszelleT *PM_Ziele;

// The sides of the pair held by a cell of PM_Gleichungen or PM_Ziele.
inline TermzelleT *PM_Links(const ConszelleT *cell) {
  return static_cast<TermzelleT *>(static_cast<ConszelleT *>(cell->car)->car);
}
inline TermzelleT *PM_Rechts(const ConszelleT *cell) {
  return reinterpret_cast<TermzelleT *>(static_cast<ConszelleT *>(cell->car)->cdr);
}

void PM_SpezifikationAnalysieren();
void PM_Aufraeumen();
