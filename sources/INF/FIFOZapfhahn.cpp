#include "INF/FIFOZapfhahn.h"

#include "BASIC/Fehler.h"

ZapfhahnT * FIFO_mkTacho(int) { not_yet_implemented("FIFO_mkTacho"); }
