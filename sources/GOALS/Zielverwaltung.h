// The goal manager: open and proved goals, and the tests of new facts against them.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Goal result code read by the summary: 0 all proved, 1 refuted and none proved,
// 2 refuted and some proved, 3 some proved and some open, 4 none proved, 5 no goals.
extern int Z_Zielergebnis;

// An observer sees the current sides of a goal with its number.
using Z_BeobachtungsProzT = int (*)(UTermT lhs, UTermT rhs, unsigned number);

// How a goal is worked on.
enum ZielArtT : int {
  Z_Undefiniert = 0,
  Z_Schrittweise = 1,  // "snf": the current pair rewritten by each new fact
  Z_MNF = 2,           // "mnf": sets of reachable terms
  Z_Existenzziel = 3,  // true ?= false over the wrapped inequation eq(s, t) = false
  Z_Renormiert = 4,    // "rnf": the stated sides normalised again after each fact
};

// One goal; records from the pool "Zielmenge". The stated sides belong to the goal.
struct ZielT {
  ZielT *next;  // first word: also the pool's link
  ZielT *prev;
  uint16_t number;  // its place among the conclusions of the file, from 1; 3, 4 the kernel's
  UTermT lhs, rhs;
  Z_BeobachtungsProzT observer;  // set in at most one goal
  int status;                    // 0 open, 1 joined, 2 unified
  int64_t proofTime;             // HK_AbsTime when a normal goal was joined; 0 before
  ZielArtT kind;
  void *privateData;  // the kind's own record
};

int Z_InitAposteriori();
void Z_ZieleAusSpezifikationHolen();
// The checks of the existential goals that Z_ZieleAusSpezifikationHolen makes first,
// for the mode given: none in COMPLETION mode (0), at most one.
void Z_ExistenzzielePruefen(int mode);
// Takes lhs and rhs over.
void Z_EinZielEinfuegen(UTermT lhs, UTermT rhs, unsigned number, int kind);
int Z_ZieleErledigtMitNeuemFaktum(TermpaarT *fact);
int Z_FinalerZielDurchlauf();
int Z_ZielmengeLeer();
int Z_ZieleBewiesen();
// The counts and tests speak of the specification's goals only, never of a goal the
// prover set itself.
unsigned Z_AnzahlBewiesenerZiele();
unsigned Z_AnzahlZiele();
int Z_MindEinZielBewiesen();
// The place in the file of the conclusion that goal `number` stands for; 0 for a goal
// the prover set itself.
unsigned Z_Konjekturnummer(unsigned number);
void Z_AusgabeZieleEnde(int refuted);
void Z_ZielmengenBeobachtungsDurchlauf(Z_BeobachtungsProzT proc);
void Z_BeobachtungsProzSetzen(Z_BeobachtungsProzT proc);

// The open and the proved goals, first record or null (for reports and tests).
ZielT *Z_ErstesOffenesZiel();
ZielT *Z_ErstesBewiesenesZiel();

// Wrapped inequations eq(s, t) ?= false of existential goals; every test is 0 without
// existential goals.
void Z_UngleichungEinmanteln(UTermT *l, UTermT *r);
int Z_IstGemantelteUngleichung(UTermT l, UTermT r);
int Z_GemantelteUngleichungEntmanteln(UTermT *s, UTermT *t, UTermT l, UTermT r);
// Only for pairs known to be wrapped: no test.
void Z_UngleichungEntmanteln(UTermT *s, UTermT *t, UTermT l, UTermT r);
int Z_SeiteIstEqTerm(UTermT l, UTermT r);
int Z_IstGrundungleichung(UTermT l, UTermT r);
int Z_IstSkolemvarianteZuUngleichung(UTermT l, UTermT r);

void ZA_ZielReduziertDrucken(unsigned number, UTermT lhs, UTermT rhs);
void ZA_ZielZusammengefuehrtDrucken();
void Z_ZielmengenAusgeben(int mode);
void Z_ZieleFreigeben();
// Frees the goals and goes back to the state of the program start. For a process that starts the
// prover more than once (the unit tests).
void Z_Zuruecksetzen();
