#include "INF/Unifikation1.h"

#include "BASIC/Fehler.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void U1_InitApriori() {}

void U1_InitAposteriori() { not_yet_implemented("U1_InitAposteriori"); }

// No binding array yet.
void U1_VariablenfelderAnpassen(int) {}

void U1_KPsBildenZuFaktum(TermpaarT *) { not_yet_implemented("U1_KPsBildenZuFaktum"); }
void U1_KPRekonstruieren(TermpaarT *, uint64_t, TermpaarT *, UTermT *, UTermT *) { not_yet_implemented("U1_KPRekonstruieren"); }
void U1_CC_KPRekonstruieren(TermpaarT *, uint64_t, int, SelektierterKPT *) { not_yet_implemented("U1_CC_KPRekonstruieren"); }
int U1_KPAnStelle(TermpaarT *, uint64_t, TermpaarT *, UTermT *, UTermT *) { not_yet_implemented("U1_KPAnStelle"); }
int U1_TermeUnifizierbar(UTermT, UTermT) { not_yet_implemented("U1_TermeUnifizierbar"); }
uint64_t U1_Unifikationsmass(UTermT, UTermT) { not_yet_implemented("U1_Unifikationsmass"); }
uint64_t U1_AusdehnungKopierstapel() { not_yet_implemented("U1_AusdehnungKopierstapel"); }
int U1_AusdehnungKopierstapel2() { not_yet_implemented("U1_AusdehnungKopierstapel2"); }
void U1_KPsZwischenFakten(TermpaarT *, TermpaarT *) { not_yet_implemented("U1_KPsZwischenFakten"); }
void U1_KPRekonstruierenAusTermen(UTermT, UTermT, UTermT, UTermT, uint64_t, UTermT *, UTermT *) { not_yet_implemented("U1_KPRekonstruierenAusTermen"); }
void U1_DruckeBindungen() { not_yet_implemented("U1_DruckeBindungen"); }
