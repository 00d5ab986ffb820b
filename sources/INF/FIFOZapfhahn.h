// Generation-order taps: every overlap of the facts of this run in the order of the
// parents' birthdays, rebuilt on the fly.
#pragma once

#include "INF/Zapfhaehne.h"

// kind 1 critical pairs, 0 critical goals.
ZapfhahnT *FIFO_mkTacho(int kind);
// The same as the only tap of its group: it also enumerates the newest fact, and when
// it has nothing it asks rest (the group's barrel tap, owned from now on) for the pairs
// only the barrel holds.
ZapfhahnT *FIFO_mkTachoAllein(int kind, ZapfhahnT *rest);
