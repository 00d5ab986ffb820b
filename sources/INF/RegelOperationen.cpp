#include "INF/RegelOperationen.h"

#include "BASIC/Fehler.h"

uint64_t HK_AbsTime = 0;
DSBaumT RE_Regelbaum;
DSBaumT RE_Gleichungsbaum;

// Nothing is kept yet between runs; the set-up grows with the module.
void RE_InitApriori() {}
void RE_setActivaOffset(uint64_t) { not_yet_implemented("RE_setActivaOffset"); }
void RE_AusgabeAktiva() { not_yet_implemented("RE_AusgabeAktiva"); }
