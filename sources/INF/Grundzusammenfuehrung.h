// Ground joinability of active facts ("-gj").
//
// A fact l = r is ground joinable when every ground instance of it is joined by the
// other active facts. The test splits on the fact's variables one at a time, putting
// fresh constants (symbols above SO_LetzteFVar) in their place in every weak order,
// and normalises both sides in each case. A fact found ground joinable stays active
// and rewrites, but forms no critical pairs.
#pragma once

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Ground-joinability status codes of a fact (GZStatus).
enum GZ_StatusT : int {
  GZ_Zusammenfuehrbar = 0,       // ground joinable
  GZ_ACGesetz = 1,               // an associativity, commutativity or AC-permutation law
  GZ_ZuWenigeVariablen = 2,      // ground, or at most one variable
  GZ_ZuVieleVariablen = 3,       // more than five variables
  GZ_Gescheitert = 4,            // a case failed; the witness pair may hold it
  GZ_Ungetestet = 6,             // the value at creation
};

// The flags of the case analysis; higher bits are passed on unchanged.
constexpr int GZ_LinkerGuard = 1;    // normalise the left side without a step at its root
constexpr int GZ_RechterGuard = 2;   // the same for the right side
constexpr int GZ_ErstVergleichen = 4;  // compare the sides before normalising

// 1 if every ground instance of the new fact is joinable by the other active facts;
// stores the status in the fact. 0 at once without "-gj", status untouched.
int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *fact);
// 1 if fact has become ground joinable now that newFact is active; stores the status.
// A failed fact with a witness pair is analysed again only when newFact applies at the
// root of a witness term. The fact (both records of an equation) is blocked while its
// own test runs. 0 without "-gj".
int GZ_GrundzusammenfuehrbarRueckwaerts(TermpaarT *fact, TermpaarT *newFact);

// The case analysis on s = t with depth fresh constants in use. Consumes s and t:
// they are freed on every return, except that a failing ground case stores them in
// fact as its witness pair. 1 if every case below joins.
int guteVariable(TermzelleT *s, TermzelleT *t, int depth, TermpaarT *fact, int flags);

// The forward test on a bare pair, whose variables are renamed in place in order of
// first occurrence; 1 if ground joinable. 0 without "-gj".
int GZ_TermpaarGrundzusammenfuehrbar(TermzelleT *s, TermzelleT *t);

// The trace of the case analysis; no option switches it on.
extern int GZ_TraceAn;
// Trace hooks: a fact not applied at an excluded root, and a rewrite step at cell.
void GZ_GuardProtokoll(TermpaarT *fact);
void GZ_RewrProtokoll(TermpaarT *fact, TermzelleT *cell);
// Closes n trace nodes.
void GZ_KnotenSchliessen(int n);
