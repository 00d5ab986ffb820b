#include "INF/BeweisObjekt.h"

#include "BASIC/Fehler.h"

int BOB_ReduktionenProtokollieren = 0;

void BOB_DruckeEndsystemFuerBeweisObjekt() { not_yet_implemented("BOB_DruckeEndsystemFuerBeweisObjekt"); }
void BOB_Beenden() { not_yet_implemented("BOB_Beenden"); }
void BOB_InitAposteriori() { not_yet_implemented("BOB_InitAposteriori"); }
void BOB_NFRedStep(TermzelleT *, TermzelleT *, TermpaarT *) { not_yet_implemented("BOB_NFRedStep"); }

void BOB_BeweisFuerAktivum(TermpaarT *) { not_yet_implemented("BOB_BeweisFuerAktivum"); }
int BOB_BeweisFuerFaktum(TermpaarT *) { not_yet_implemented("BOB_BeweisFuerFaktum"); }
void BOB_RedStep(UTermT, UTermT, TermpaarT *, int, UTermT, char) { not_yet_implemented("BOB_RedStep"); }
void BOB_PrepareNF(UTermT, UTermT, uint64_t) { not_yet_implemented("BOB_PrepareNF"); }
void BOB_ClearNF() { not_yet_implemented("BOB_ClearNF"); }
void BOB_SetScanMode() { not_yet_implemented("BOB_SetScanMode"); }
void BOB_SetPrintMode() { not_yet_implemented("BOB_SetPrintMode"); }
void BOB_BeweiseFuerAktiva() { not_yet_implemented("BOB_BeweiseFuerAktiva"); }
void BOB_BeweisFuerNormalesZiel(UTermT, UTermT, unsigned, unsigned, const uint64_t *) { not_yet_implemented("BOB_BeweisFuerNormalesZiel"); }
void BOB_UrspruenglichesZiel(UTermT, UTermT, unsigned) { not_yet_implemented("BOB_UrspruenglichesZiel"); }
void BOB_ZielBewiesen(UTermT, UTermT) { not_yet_implemented("BOB_ZielBewiesen"); }
