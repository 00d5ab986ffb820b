// Analysis of the specification: the equations and goals the engine starts from, the AC
// and distributivity marks, and in automatic mode the algebraic structure.
#pragma once

#include "BASIC/Listen.h"

// Lists of (left side . right side) pairs of term cells, in specification order; the
// equations' variables renumbered from -1.
extern ConszelleT *PM_Gleichungen;
extern ConszelleT *PM_Ziele;

void PM_SpezifikationAnalysieren();
void PM_Aufraeumen();
