#include "INF/ACGrundreduzibilitaet.h"

#include "BASIC/Fehler.h"
#include "RUN/Parameter.h"

int GZ_TraceAn = 0;

// Copy of "-acg" taken when the detector first finds an ACC-active symbol.
static int ac_DoItReally = 0;

int AC_lohntSich() {
  ac_DoItReally = PA_doACG();
  return ac_DoItReally;
}

// The ACC trees are not built yet; without "-permsubAC"/"-permsubACI" nothing is kept.
void GZ_ACC_vorhanden(SymbolT) {
  if (!PA_PermsubAC() && !PA_PermsubACI()) return;
  not_yet_implemented("GZ_ACC_vorhanden");
}

void GZ_ACCII_vorhanden(SymbolT) {
  if (!PA_PermsubACI()) return;
  not_yet_implemented("GZ_ACCII_vorhanden");
}

void GZ_SoftCleanup() { not_yet_implemented("GZ_SoftCleanup"); }

void GZ_GuardProtokoll(TermpaarT *) { not_yet_implemented("GZ_GuardProtokoll"); }
void GZ_RewrProtokoll(TermpaarT *, TermzelleT *) { not_yet_implemented("GZ_RewrProtokoll"); }
int GZ_ACVerzichtbar(UTermT, UTermT) { not_yet_implemented("GZ_ACVerzichtbar"); }
