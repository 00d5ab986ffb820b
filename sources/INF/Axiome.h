// The axiom store: the input equations of the current run, and those the kernel
// consultation adds during it, numbered from 1 in order of arrival. The store owns its
// terms and hands out copies only.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"

// Axiom n is entry n - 1 of both arrays; both grow together by 10 entries.
extern UTermT *ax_linkeSeite;
extern UTermT *ax_rechteSeite;
extern uint64_t ax_arraySize;
extern uint64_t ax_anzahlAxiome;

// Where an axiom comes from, for the protocol: the input, the definition of a fresh
// constant, or a proved goal whose constant was made a variable again.
enum AxiomArtT : uint8_t { AX_Eingabe = 0, AX_Definition = 1, AX_Verallgemeinerung = 2 };

// The store takes the terms over; the axiom counts as input until marked otherwise.
void AX_AddAxiom(UTermT lhs, UTermT rhs);
// Marks the axiom added last; `ziel` is the number of the goal a generalisation rests on.
void AX_LetztesAxiomKennzeichnen(AxiomArtT art, uint64_t ziel);
// The origin of axiom n and, for a generalisation, its goal's number.
AxiomArtT AX_Art(uint64_t n, uint64_t *ziel);
// Fresh copies of axiom n (1 to the count); any other number ends the run.
void AX_AxiomKopieren(uint64_t n, UTermT *lhs, UTermT *rhs);
uint64_t AX_AnzahlAxiome();
// Returns every stored term to the free list and empties the store.
void AX_SoftCleanup();
void AX_Cleanup();
