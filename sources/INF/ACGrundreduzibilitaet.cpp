#include "INF/ACGrundreduzibilitaet.h"

#include "BASIC/Fehler.h"

int GZ_TraceAn = 0;

void GZ_SoftCleanup() { not_yet_implemented("GZ_SoftCleanup"); }

void GZ_GuardProtokoll(TermpaarT *) { not_yet_implemented("GZ_GuardProtokoll"); }
void GZ_RewrProtokoll(TermpaarT *, TermzelleT *) { not_yet_implemented("GZ_RewrProtokoll"); }
int GZ_ACVerzichtbar(UTermT, UTermT) { not_yet_implemented("GZ_ACVerzichtbar"); }
