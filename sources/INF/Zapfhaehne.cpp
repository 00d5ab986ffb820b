#include "INF/Zapfhaehne.h"

#include "BASIC/Fehler.h"

void ZPA_Initialisieren() { not_yet_implemented("ZPA_Initialisieren"); }
void ZPA_ZapfhahnAnmelden(ZapfhahnT *, int, int, int) { not_yet_implemented("ZPA_ZapfhahnAnmelden"); }
void ZPA_ZapfhahnAbmelden(ZapfhahnT *) { not_yet_implemented("ZPA_ZapfhahnAbmelden"); }
int ZPA_Selektiere(SelektierterKPT *) { not_yet_implemented("ZPA_Selektiere"); }
void ZPA_Weiterdrehen() { not_yet_implemented("ZPA_Weiterdrehen"); }
int ZPA_BereitsSelektiert(TId *) { not_yet_implemented("ZPA_BereitsSelektiert"); }
int ZPA_BereitsSelektiertWId(WId *) { not_yet_implemented("ZPA_BereitsSelektiertWId"); }
void ZPA_Aufrauemen() { not_yet_implemented("ZPA_Aufrauemen"); }
uint64_t MaxSelektionsVersuche = 0;
