#include "INF/KPVerwaltung.h"

#include "BASIC/Fehler.h"

void KPV_SOFTCLEANUP() { not_yet_implemented("KPV_SOFTCLEANUP"); }
void KPV_InitAposteriori() { not_yet_implemented("KPV_InitAposteriori"); }

void KPV_Axiom(UTermT, UTermT) { not_yet_implemented("KPV_Axiom"); }
void KPV_insertCP(UTermT, UTermT, uint64_t, uint64_t, uint64_t) { not_yet_implemented("KPV_insertCP"); }
void KPV_insertASet(uint64_t) { not_yet_implemented("KPV_insertASet"); }
void KPV_IROpferBehandeln(TermpaarT *) { not_yet_implemented("KPV_IROpferBehandeln"); }
void KPV_KillParent(TermpaarT *) { not_yet_implemented("KPV_KillParent"); }
int KPV_alreadySelected(UTermT, UTermT, uint64_t, uint64_t, uint64_t, int) { not_yet_implemented("KPV_alreadySelected"); }
void SUE_selectedCPRE(SelektierterKPT *) { not_yet_implemented("SUE_selectedCPRE"); }
int KPV_Select(SelektierterKPT *) { not_yet_implemented("KPV_Select"); }
void KPV_reconstruct(WId, SelektierterKPT *, int) { not_yet_implemented("KPV_reconstruct"); }
void KPV_PassiveFaktenWegwerfen() { not_yet_implemented("KPV_PassiveFaktenWegwerfen"); }
void KPV_CGHeuristikUmstellen(KlassifikationsFktT) { not_yet_implemented("KPV_CGHeuristikUmstellen"); }
void KPV_CLEANUP() { not_yet_implemented("KPV_CLEANUP"); }
void KPH_LebendeKPsZaehlen() { not_yet_implemented("KPH_LebendeKPsZaehlen"); }
