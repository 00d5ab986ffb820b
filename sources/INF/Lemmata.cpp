// The families are not built yet, so the buffer stays empty: no lemma is ever waiting.
#include "INF/Lemmata.h"

#include "BASIC/Fehler.h"

void LE_LemmataAktivieren(int, SymbolT) { not_yet_implemented("LE_LemmataAktivieren"); }

int LE_getLemma(SelektierterKPT *) { return 0; }
