// Generation-order taps: every overlap of the facts of this run in the order of the
// parents' birthdays, rebuilt on the fly.
#pragma once

#include "INF/Zapfhaehne.h"

// kind 1 critical pairs, 0 critical goals.
ZapfhahnT *FIFO_mkTacho(int kind);
