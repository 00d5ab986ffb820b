#include "MNF/MNFZiele.h"

#include "BASIC/Fehler.h"

void MNFZ_InitAposteriori() { not_yet_implemented("MNFZ_InitAposteriori"); }
void MNFZ_ZielEinfuegen(ZielT *) { not_yet_implemented("MNFZ_ZielEinfuegen"); }
void MNFZ_LoeschePrivateData(ZielT *) { not_yet_implemented("MNFZ_LoeschePrivateData"); }
int MNFZ_TesteZielErledigt(ZielT *) { not_yet_implemented("MNFZ_TesteZielErledigt"); }
int MNFZ_ZielErledigtMitNeuemFaktum(ZielT *, TermpaarT *) {
  not_yet_implemented("MNFZ_ZielErledigtMitNeuemFaktum");
}
int MNFZ_ZielFinalerDurchlauf(ZielT *) { not_yet_implemented("MNFZ_ZielFinalerDurchlauf"); }
void MNFZ_AusgabeZiel(ZielT *, int) { not_yet_implemented("MNFZ_AusgabeZiel"); }
int MNFZ_ZielBeobachtung(ZielT *, Z_BeobachtungsProzT) { not_yet_implemented("MNFZ_ZielBeobachtung"); }
void MNFZ_InitZielBeobachtungsProz(ZielT *) { not_yet_implemented("MNFZ_InitZielBeobachtungsProz"); }
