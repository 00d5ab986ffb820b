// The built-in strategies: option texts with turn times, made from a fixed recipe per
// structure type.
#pragma once

#include <cstdint>

#include "KORBASE/SymbolOperationen.h"

// A built-in strategy: more option words, and a turn time in selections (0: to the end).
struct StrategieT {
  char *Optionen;
  uint32_t Wechselzeit;
};

// The strategies of the last analysis in automatic mode, numbered from 0 here and
// from 1 by PM_Strategie; the last has turn time 0.
extern StrategieT **PM_Strategien;
extern int PM_AnzahlStrategien;

// The k-th strategy, k from 1; no range check: callers stop after turn time 0.
StrategieT *PM_Strategie(int number);
// "\nDetected structure: <name>" without a line end, in automatic mode only.
void PM_StrategienDrucken();

// Runs the recipe of the type; bindings[i] is the symbol bound to letters[i] in the
// detected structure (null for "Orkus").
void PM_StrategienBilden(int type, const char *letters, const SymbolT *bindings);
// Frees the strategies: none, as at the program start. For a process that starts the prover more
// than once (the unit tests).
void YF_Zuruecksetzen();

// Text makers: each appends its text to the current strategy.
void YF_OrdLPO(int vorlage);
void YF_OrdKBO(int vorlage);
void YF_Zielbehandlung(int k);
void YF_Klassifikation(int k);
void YF_CGKlassifikation(int k);
void YF_Interleave(int k);
void YF_Grundzusammenfuehrbarkeit(int k);
void YF_Einsstern();
void YF_Sue();
void YF_Kombinatoren();
void YF_Kern();
void YF_Kuerzbar(const char *letters);
// Closes the current strategy with turn time 400, 6000 or 14000.
void YF_Wechsel(int k);
void YF_OrdCol4();
void YF_Golem();
void YF_Back();
