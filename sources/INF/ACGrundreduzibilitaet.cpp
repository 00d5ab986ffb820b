// AC redundancy of a pair: s = t is redundant when s and t are equal modulo the
// associativity and commutativity of the symbols marked AC, unless the pair is itself an
// AC law of its root symbol (associativity, commutativity, or f(x,f(y,z)) equated with
// another arrangement of x, y, z); those laws must stay, since everything else is judged
// modulo them.
#include "INF/ACGrundreduzibilitaet.h"

#include "BASIC/Fehler.h"
#include "KORTREE/DSBaumOperationen.h"
#include "RUN/Parameter.h"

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

// Between strategy runs. The private trees of the AC laws are filled only for the
// rewriting test of "-permsubAC" / "-permsubACI", which does not exist yet: they are
// always empty, so there is nothing to give back.
void GZ_SoftCleanup() {}

// The rewriting test of "-permsubAC" / "-permsubACI" beside the comparison modulo AC,
// with its timing line; it needs the trees of the AC laws.
static int gz_ACTestsVergleichen(UTermT, UTermT) { not_yet_implemented("gz_ACTestsVergleichen"); }

int GZ_ACVerzichtbar(UTermT s, UTermT t) {
  if (PA_PermsubAC() || PA_PermsubACI()) {
    if (!gz_ACTestsVergleichen(s, t)) return 0;
  } else if (!TO_ACGleich(s, t)) {
    return 0;
  }
  // Equal modulo AC. Below a symbol that is not AC that is redundancy enough; at an AC
  // root the pair may be one of the AC laws themselves, which must stay.
  if (!SO_IstACSymbol(TO_TopSymbol(s))) return 1;
  BO_TermpaarNormierenAlsKP(s, t);
  if (TO_IstAssoziativitaet(s, t) || TO_IstKommutativitaet(s, t) || TO_IstACPermutation(s, t))
    return 0;
  return 1;
}

// The fact tests and the reducibility of a term reduce to ordering constraints, which
// come with the constraint solvers; until the detector announces a symbol under "-acg"
// every answer is no.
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
