// Most general unifiers in triangular form.
//
// One current unifier per process, extended call by call. Its bindings point into
// the terms given to U2_WeiterUnifiziert, which must stay unchanged and alive until
// the bindings are undone. Per use: U2_WeiterUnifiziert as often as needed, U2_MGU
// of the terms of interest, then U2_SubstAufIdentitaetSetzen.
#pragma once

#include "KORBASE/SymbolOperationen.h"
#include "KORBASE/TermOperationen.h"

// Sets up the binding array for x1 .. x4 and the stacks, once per process (in the
// first run, or in any run of a forked process).
void U2_InitApriori();
// Frees the arrays: back to the state of the program start, with no function variables.
// For a process that starts the prover more than once (the unit tests).
void U2_Zuruecksetzen();
// Widens the arrays to the variables down to SO_VarDelta(n, 4) when n lies below
// the lowest provided variable; bindings in force are kept.
void U2_VariablenfelderAnpassen(int n);
// The lowest variable the arrays provide for.
int U2_NiedrigsteVariable();
// Sets up the table of the function variables (symbols above SO_GroesstesFktSymb up
// to SO_LetzteFVar), all unbound; nothing without function variables. A signature
// with function variables needs it before the first unification.
void U2_FunktionsvariablenEintragen();

// Extends the current unifier so that s and t become equal under it. On failure
// (clash, occurs check, arity of a function variable) undoes exactly the bindings
// this call made and returns 0. Neither term is changed.
int U2_WeiterUnifiziert(const TermzelleT *s, const TermzelleT *t);
// Unifies s1 with t1 and then s2 with t2; on failure undoes what this call bound.
int U2_DoppeltWeiterUnifiziert(const TermzelleT *s1, const TermzelleT *t1, const TermzelleT *s2,
                               const TermzelleT *t2);
// Undoes every binding.
void U2_SubstAufIdentitaetSetzen();
// Undoes the bindings made after the first n; nothing if n is not below
// U2_AnzBindungen.
void U2_BindungenAufhebenBis(int n);
// 1 if variable v is bound.
int U2_VarGebunden(SymbolT v);
// A fresh term of "Termzellen": t with the current unifier applied.
TermzelleT *U2_MGU(const TermzelleT *t);
// Prints "x%d <- %t" per bound variable and "%s <- %s" per bound function variable.
void U2_DruckeMGU();
// Capacity of the copy stack of U2_MGU.
int U2_AusdehnungKopierstapel();

// Bindings (of variables and of function variables) in force.
extern int U2_AnzBindungen;
