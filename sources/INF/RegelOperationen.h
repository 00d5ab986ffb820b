// The active facts, indexed by birthday, and the global clock.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"
#include "KORTREE/DSBaumKnoten.h"

extern uint64_t HK_AbsTime;  // counts activations; never reset between runs

// Facts by birthday: the fact born at clock b is xs[b - 1]; entries below the first index
// belong to earlier runs and must not be read.
struct AktivaT {
  TermpaarT **xs;
  uint64_t capacity;
  uint64_t count;
  uint64_t firstIndex;
};
extern AktivaT Activa;

// The index trees of the active rules and of both directions of the active equations.
extern DSBaumT RE_Regelbaum;
extern DSBaumT RE_Gleichungsbaum;

void RE_InitApriori();
// Back to the state of the program start: no tree, no fact, the clock at 0. For a
// process that starts the prover more than once (the unit tests); between strategy runs
// the facts stay in Activa behind its first index. The records go with the pools.
void RE_Zuruecksetzen();
// Creates the fact (one record, two for an equation) from a selected pair; the pair's
// sides are taken over. Must be followed at once by RE_FaktumEinfuegen.
TermpaarT *RE_ErzeugtesFaktum(SelektierterKPT selected);
void RE_FaktumEinfuegen(TermpaarT *fact);
// Death time := HK_AbsTime on both records; returns the mirror or null.
TermpaarT *RE_FaktumToeten(TermpaarT *fact);
uint64_t RE_ActiveFirstIndex();
uint64_t RE_ActiveLastIndex();
TermpaarT *RE_getActive(uint64_t index);
TermpaarT *RE_getActiveWithBirthday(uint64_t birthday);
void RE_setActivaOffset(uint64_t offset);
// All records of the rule tree, then the primary records of the equation tree; dead
// facts included; null at the end.
TermpaarT *RE_ErstesFaktum();
TermpaarT *RE_NaechstesFaktum();
int RE_FaktumEntmanteln(UTermT *s, UTermT *t, TermpaarT *fact);
void RE_TermpaarVerschieben(TermpaarT *pair);
void RE_TermpaarZurueckschieben(TermpaarT *pair);
void RE_AusgabeAktiva();

// Facilities of the module that the engine does not use.
void RE_RegelEntfernen(TermpaarT *rule);
// A primary record, or a mirror that is not symmetric, leaves the equation tree.
void RE_GleichungEntfernen(TermpaarT *record);
// The fact, its mirror and all their terms go back to the free lists.
void RE_FaktumFreigeben(TermpaarT *fact);
// Every record leaves both trees; every fact of the current run is freed.
void RE_AktivaLoeschen();
// A fact from finished, normalised sides (the receiving end of the distributed mode):
// bit 0 rule, 1 instance term, 2 symmetric, 3-6 redundant, ground joinable, AC ground
// reducible, strongly consistent, 7 instance term of the mirror. Not yet inserted.
TermpaarT *RE_ErzeugeFaktumAusFertigenTeilen(unsigned flags, int32_t generation, UTermT left,
                                             UTermT right);
