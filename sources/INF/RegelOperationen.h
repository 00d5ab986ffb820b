// The active facts, indexed by birthday, and the global clock.
#pragma once

#include <cstdint>

extern uint64_t HK_AbsTime;  // counts activations; never reset between runs

void RE_InitApriori();
void RE_setActivaOffset(uint64_t offset);
void RE_AusgabeAktiva();
