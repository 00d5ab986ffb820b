// Variable sets: bit sets of term variables in chained 64-bit words, and counting
// multisets of variables.
#pragma once

#include <cstdint>

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/SymbolOperationen.h"  // SymbolT

// One word of a set. The first word of a set is the owner's own record, initialised
// to {0, nullptr} for the empty set; further words come from the pool "VariablenMengen".
struct VariablenMengeT {
  uint64_t bits;
  VariablenMengeT *next;
};

extern FreispeicherManagerT VM_FreispeicherManager;

void VM_InitApriori();

// Adds the variable v (a negative symbol), appending words as it needs them.
void VM_ElementEinfuegen(VariablenMengeT *set, SymbolT v);
// 1 if v is not in the set; a chain too short to hold v allocates nothing.
int VM_NichtEnthaltenIn(const VariablenMengeT *set, SymbolT v);
int VM_EnthaltenIn(const VariablenMengeT *set, SymbolT v);
// 1 if a is a subset of b; a chain of a longer than b's is not a subset.
int VM_Teilmenge(const VariablenMengeT *a, const VariablenMengeT *b);
// 0 a proper superset of b, 1 a proper subset, 2 equal, 3 incomparable; extra words
// of the longer chain count as members.
int VM_MengenVergleich(const VariablenMengeT *a, const VariablenMengeT *b);
// Clears every word; the chain stays.
void VM_MengeLeeren(VariablenMengeT *set);
// Returns every word after the first to the pool; the owner's first word is left as
// it is and must be initialised again before the set is used.
void VM_MengeLoeschen(VariablenMengeT *set);

// Variable difference multisets: one block of n + 2 entries. Entry 0 holds n and the
// most recently touched entry, entry 1 the numbers of positive and negative counts,
// entry i + 1 the count of x_i and the link of the chain of touched entries (the
// last touched entry links to itself, 0 while untouched).
struct VariablenDiffMEintragT {
  int count;
  int link;
};
using VariablenDiffMMengeT = VariablenDiffMEintragT *;

VariablenDiffMMengeT VMS_alloc(int n);
VariablenDiffMMengeT VMS_enlarge(VariablenDiffMMengeT set, int n);
void VMS_dealloc(VariablenDiffMMengeT set);
void VMS_inc(VariablenDiffMMengeT set, int i);
void VMS_dec(VariablenDiffMMengeT set, int i);
void VMS_clear(VariablenDiffMMengeT set);
// 0 some counts positive and none negative, 1 only negative ones, 2 all zero, 3 both.
int VMS_compare(VariablenDiffMMengeT set);
int VMW_noNeg(VariablenDiffMMengeT set);
int VMW_noPos(VariablenDiffMMengeT set);
