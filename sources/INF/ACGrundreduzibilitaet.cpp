#include "INF/ACGrundreduzibilitaet.h"

#include "BASIC/Fehler.h"

int GZ_TraceAn = 0;

void GZ_SoftCleanup() { not_yet_implemented("GZ_SoftCleanup"); }

void GZ_GuardProtokoll(TermpaarT *) { not_yet_implemented("GZ_GuardProtokoll"); }
void GZ_RewrProtokoll(TermpaarT *, TermzelleT *) { not_yet_implemented("GZ_RewrProtokoll"); }
int GZ_ACVerzichtbar(UTermT, UTermT) { not_yet_implemented("GZ_ACVerzichtbar"); }

// Set only when the AC detector announces an ACC-active symbol.
static int ac_DoItReally = 0;

int AC_FaktumGrundreduzibel(TermpaarT *) {
  if (!ac_DoItReally) return 0;
  not_yet_implemented("AC_FaktumGrundreduzibel");
}

int AC_FaktumStrengKonsistent(TermpaarT *) {
  if (!ac_DoItReally) return 0;
  not_yet_implemented("AC_FaktumStrengKonsistent");
}

int AC_Reduzibel(UTermT) {
  if (!ac_DoItReally) return 0;
  not_yet_implemented("AC_Reduzibel");
}
