// The calls of the symbol, term and output layer into the layers above it: the
// specification accessors, the parameter record and the run counters of run
// control, the analysed equations (for the apply operator of combinatory logic), the
// variable renaming of the discrimination trees, the flyweight symbol of the
// Knuth-Bendix ordering, the goal manager's unwrapping of inequations and the
// printers of ordering constraints. This layer reaches them through this header only.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ANA/PhilMarlow.h"       // PM_Gleichungen
#include "KORBASE/SymbolOperationen.h"
#include "RUN/Kommunikation.h"   // COM_forked
#include "RUN/KorvantheimII.h"   // KV_AnlaufNr
#include "RUN/Parameter.h"       // PA_Frischzellenkur, PA_Ordering
#include "RUN/SpecZugriff.h"     // get_sig, map_func, ord_chain_list, ...

struct TermzelleT;
struct ContextStruct;
struct DConsT;
struct EConsT;

// Discrimination trees: renames the variables of l and then r in place to -1, -2, ...
// in order of first occurrence.
void BO_TermpaarNormierenAlsKP(TermzelleT *l, TermzelleT *r);
extern SymbolT BO_Variablenbankgrenze;  // lowest variable of any normalised pair

// Knuth-Bendix ordering: the unary symbol of weight 0, if there is one.
struct KB_FliegengewichtT {
  int Vorhanden;
  SymbolT Symbol;
};
extern KB_FliegengewichtT KB_Fliegengewicht;

// Goals: if (l, r) is an inequation wrapped as eq(s, t) against false, in either
// orientation, sets s and t and answers 1.
int Z_GemantelteUngleichungEntmanteln(TermzelleT **s, TermzelleT **t, TermzelleT *l,
                                      TermzelleT *r);

// Ordering constraints: the printers behind the letters C, D, E and e.
void CO_printContext(FILE *stream, ContextStruct *context);
void CO_printDConsList(FILE *stream, DConsT *list);
void CO_printEConsList(FILE *stream, EConsT *list, int all);
