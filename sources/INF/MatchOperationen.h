// Matching against the discrimination trees and rewrite steps in place.
//
// One module-wide match state holds the last successful match: the redex, the
// bindings of the pattern's variables (pointers into the redex, no copies), the
// right side to instantiate and the applied record. Searches, enumerations and
// rewrite steps share it and therefore never nest.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"
#include "KORTREE/DSBaumKnoten.h"
#include "INF/RegelOperationen.h"

// One binding of the variable bank.
struct MO_BindungT {
  TermzelleT *Teilterm;    // bound query subterm
  TermzelleT *Vorgaenger;  // query cell before it; null for the whole query
  TermzelleT *Nachfolger;  // cell after its last cell (set when a match is reported)
  int32_t Benutzt;         // 1 once a rewrite step has moved it into the result
};

extern TermpaarT *MO_AngewendetesObjekt;

void MO_InitApriori();
// Back to the state of the program start: no binding array, no match reported, no
// enumeration under way. For a process that starts the prover more than once (the unit
// tests); the terms and facts the state points into go with the pools.
void MO_Zuruecksetzen();
// Widens the binding array to the variables down to n (called by the variable banks).
void MO_VariablenfeldAnpassen(int n);
int MO_AusdehnungReduktionsvariablenbank();
int MO_AusdehnungKopierstapel();
int MO_AusdehnungErsetzungsstapel();

// The binding of variable -j (j >= 1) of the last match.
const MO_BindungT *MO_Bindung(int j);

// A redex at the root of t.
int MO_RegelGefunden(TermzelleT *t);
int MO_GleichungGefunden(TermzelleT *t);
int MO_ObjektGefunden(DSBaumT *tree, TermzelleT *t);
int MO_ObjektAnwendbar(TermpaarT *fact, TermzelleT *t);

// Rewrites the last match in place: the redex as a whole term keeps its first cell;
// a proper subterm keeps its last cell, and the new first cell is returned for the
// caller to link after the redex's predecessor.
void MO_SigmaRInEZ();
TermzelleT *MO_SigmaRInLZ();

// Enumerations of all matches at the root of t.
void MO_AllRegelMatchInit(TermzelleT *t);
int MO_AllRegelMatchNext(TermpaarT **fact);
void MO_AllGleichungMatchInit(TermzelleT *t);
int MO_AllGleichungMatchNext(int mustOrder, TermpaarT **fact);

// New terms: s with the subterm at p replaced by sigma(right side); s unchanged.
TermzelleT *MO_AllTermErsetztNeu(const TermzelleT *s, const TermzelleT *p);
int MO_SeitenAnwendenNeu(TermzelleT *l, TermzelleT *r, TermzelleT *s, TermzelleT *p,
                         TermzelleT **out);
int MO_ObjektAnwendenNeu(TermpaarT *fact, TermzelleT *s, TermzelleT **out, TermzelleT *p);

// Direct matching of normalised patterns.
int MO_TermMatchen(TermzelleT *pattern, TermzelleT *replacement, TermzelleT *t);
int MO_TermIstGeneralisierung(const TermzelleT *p, TermzelleT *t);
int MO_SigmaTermIstGeneralisierung(const TermzelleT *p, TermzelleT *t);
int MO_TermIstGeneralisierungLokal(const TermzelleT *p, const TermzelleT *t);
int MO_TermpaarMatchen(const TermzelleT *l, const TermzelleT *r, TermzelleT *s, TermzelleT *t);
// As MO_TermpaarMatchen, binding each variable by its number whatever the order of
// first occurrence.
int MO_TermpaarMatchenNachNummern(const TermzelleT *l, const TermzelleT *r, TermzelleT *s,
                                  TermzelleT *t);
// Equation directions that are blocked (under their own ground-joinability test)
// subsume nothing.
int MO_GleichungSubsummiert(TermzelleT *s, TermzelleT *t);
int MO_TermpaarSkolemvariante(const TermzelleT *l, const TermzelleT *r, const TermzelleT *s,
                              const TermzelleT *t);
int MO_TermeSkolemGleich(const TermzelleT *s, const TermzelleT *t);
void MO_BindungenDrucken();

void MO_WurzelAusschliessen(const TermzelleT *cell);
void MO_WurzelFreigeben();
