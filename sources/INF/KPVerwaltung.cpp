#include "INF/KPVerwaltung.h"

#include "BASIC/Fehler.h"
#include "INF/Tankstutzen.h"
#include "RUN/Statistiken.h"

void KPV_SOFTCLEANUP() { not_yet_implemented("KPV_SOFTCLEANUP"); }
void KPV_InitAposteriori() { not_yet_implemented("KPV_InitAposteriori"); }

void KPV_Axiom(UTermT, UTermT) { not_yet_implemented("KPV_Axiom"); }
void KPV_insertASet(uint64_t) { not_yet_implemented("KPV_insertASet"); }
void KPV_IROpferBehandeln(TermpaarT *) { not_yet_implemented("KPV_IROpferBehandeln"); }
int KPV_alreadySelected(UTermT, UTermT, uint64_t, uint64_t, uint64_t, int) { not_yet_implemented("KPV_alreadySelected"); }
void SUE_selectedCPRE(SelektierterKPT *) { not_yet_implemented("SUE_selectedCPRE"); }
int KPV_Select(SelektierterKPT *) { not_yet_implemented("KPV_Select"); }
void KPV_reconstruct(WId, SelektierterKPT *, int) { not_yet_implemented("KPV_reconstruct"); }
void KPV_PassiveFaktenWegwerfen() { not_yet_implemented("KPV_PassiveFaktenWegwerfen"); }
void KPV_CGHeuristikUmstellen(KlassifikationsFktT) { not_yet_implemented("KPV_CGHeuristikUmstellen"); }
void KPV_CLEANUP() { not_yet_implemented("KPV_CLEANUP"); }
void KPH_LebendeKPsZaehlen() { not_yet_implemented("KPH_LebendeKPsZaehlen"); }

// The self-test of generation under "-acgskcheck" comes with reconstruction.
void KPV_insertCP(UTermT lhs, UTermT rhs, uint64_t i, uint64_t j, uint64_t posWord) {
  Stat.KPsGeneriert++;
  TA_insertCP(lhs, rhs, i, j, posWord);
}

// Later pairs of a parent without its alive mark are dropped by the barrels.
void KPV_KillParent(TermpaarT *fact) {
  fact->lebendig = 0;
  if (fact->Gegenrichtung != nullptr) fact->Gegenrichtung->lebendig = 0;
}
