// Critical-pair generation by unification over the index trees.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

void U1_InitApriori();
// Back to the state of the program start: nothing bound, no criterion installed, no
// fact under way. For a process that starts the prover more than once (the unit tests).
void U1_Zuruecksetzen();
// Builds the list of critical-pair criteria from the parameters.
void U1_InitAposteriori();
// Widens the binding array and stacks to the variables down to n (called by the
// variable banks). Bindings in force are kept.
void U1_VariablenfelderAnpassen(int n);

// All critical pairs of the fact with the usable active facts, handed to KPV_insertCP.
void U1_KPsBildenZuFaktum(TermpaarT *fact);
// The pair of one overlap, without criteria; fresh terms.
void U1_KPRekonstruieren(TermpaarT *outer, uint64_t posWord, TermpaarT *inner, UTermT *lhs,
                         UTermT *rhs);
// A one-parent extension pair: both sides and parent 2.
void U1_CC_KPRekonstruieren(TermpaarT *fact, uint64_t posWord, int side, SelektierterKPT *out);
// As U1_KPRekonstruieren, but 0 unless the position is no variable, the sides unify and
// every criterion passes.
int U1_KPAnStelle(TermpaarT *outer, uint64_t posWord, TermpaarT *inner, UTermT *lhs, UTermT *rhs);
// The same at a cell of the outer left side the caller has found already.
int U1_KPAnZelle(TermpaarT *outer, TermzelleT *cell, TermpaarT *inner, UTermT *lhs, UTermT *rhs);
int U1_TermeUnifizierbar(UTermT s, UTermT t);
uint64_t U1_Unifikationsmass(UTermT s, UTermT t);
uint64_t U1_AusdehnungKopierstapel();
int U1_AusdehnungKopierstapel2();
void U1_KPsZwischenFakten(TermpaarT *a, TermpaarT *b);
void U1_KPRekonstruierenAusTermen(UTermT outerL, UTermT outerR, UTermT innerL, UTermT innerR,
                                 uint64_t posWord, UTermT *lhs, UTermT *rhs);
void U1_DruckeBindungen();

// The criteria, each with (outer, overlapped cell of the outer left side, inner): 1
// passes, 0 rejects. U1_InitAposteriori installs them in this order.
int U1_KritElternBrauchbar(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritAussenGeordnet(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritInnenGeordnet(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritSubconSubst(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritSubcon(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritSubconP(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritEinsStern(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritNusfu(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritKern(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
int U1_KritBack(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
// Frees what the criteria built for the current candidate; a criterion called on its
// own starts from a fresh candidate after it.
void U1_KandidatVerwerfen();
// The installed list: its length and its k-th entry.
int U1_AnzahlKriterien();
int (*U1_Kriterium(int k))(TermpaarT *, TermzelleT *, TermpaarT *);
