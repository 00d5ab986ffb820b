// The active facts, indexed by birthday, and the global clock.
#pragma once

#include <cstdint>

#include "KORTREE/DSBaumKnoten.h"

extern uint64_t HK_AbsTime;  // counts activations; never reset between runs

// The index trees of the active rules and of both directions of the active equations.
extern DSBaumT RE_Regelbaum;
extern DSBaumT RE_Gleichungsbaum;

void RE_InitApriori();
void RE_setActivaOffset(uint64_t offset);
void RE_AusgabeAktiva();
