// Pre-tests of the path ordering. The comparison that the "cons" ordering installs does
// not use them; its installation only sets up their pool, one record per place where
// a term might start inside another during the walk of the pre-test.
#include "ORD/LPOVortests.h"

#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/TermOperationen.h"

namespace {
// A partial match: where it started in the walked term and how far it has come.
struct lv_TeilmatchT {
  lv_TeilmatchT *Naechster;
  const TermzelleT *Anfang;
  const TermzelleT *Stand;
  int64_t Tiefe;
};
}  // namespace

FreispeicherManagerT LV_FreispeicherManager;

void LV_InitAposteriori() {
  SV_BeliebigenManagerInitialisieren(&LV_FreispeicherManager, sizeof(lv_TeilmatchT), 32, 0,
                                     "LPOVortests");
}
