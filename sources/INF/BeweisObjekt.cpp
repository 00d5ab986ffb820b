#include "INF/BeweisObjekt.h"

#include "BASIC/Fehler.h"

int BOB_ReduktionenProtokollieren = 0;

void BOB_DruckeEndsystemFuerBeweisObjekt() { not_yet_implemented("BOB_DruckeEndsystemFuerBeweisObjekt"); }
void BOB_Beenden() { not_yet_implemented("BOB_Beenden"); }
void BOB_InitAposteriori() { not_yet_implemented("BOB_InitAposteriori"); }
void BOB_NFRedStep(TermzelleT *, TermzelleT *, TermpaarT *) { not_yet_implemented("BOB_NFRedStep"); }
