// Normal goals (kinds 1 "snf", 3 existential and 4 "rnf"): one current pair of terms
// per goal, joined when the two current terms are identical.
#pragma once

#include <cstdint>

#include "GOALS/Zielverwaltung.h"

// The goal's own record. Kinds 1 and 3 record the clock of every rewrite by a new
// fact; kind 4 normalises the stated sides again and records nothing.
struct NZ_PrivatT {
  UTermT aktLinks, aktRechts;  // owned copies, rewritten in place
  int geaendert;               // rewritten since last copied from the stated sides
  int kapazitaet;              // entries of zeiten: 32, then 32 more per growth
  int anzahl;
  int64_t *zeiten;
};

// Copies lhs and rhs as the current pair.
void NZ_ZielEinfuegen(ZielT *goal, UTermT lhs, UTermT rhs);
int NZ_TesteZielErledigt(ZielT *goal);
int NZ_ZielErledigtMitNeuemFaktum(ZielT *goal, TermpaarT *fact);
int NZ_ZielFinalerDurchlauf(ZielT *goal);
void NZ_AusgabeZiel(ZielT *goal, int mode);
int NZ_ZielBeobachtung(ZielT *goal, Z_BeobachtungsProzT proc);
void NZ_InitZielBeobachtungsProz(ZielT *goal);
void NZ_LoeschePrivateData(ZielT *goal);

inline NZ_PrivatT *NZ_Privat(const ZielT *goal) { return static_cast<NZ_PrivatT *>(goal->privateData); }
