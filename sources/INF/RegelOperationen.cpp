#include "INF/RegelOperationen.h"

#include "BASIC/Fehler.h"

uint64_t HK_AbsTime = 0;
DSBaumT RE_Regelbaum;
DSBaumT RE_Gleichungsbaum;

// Nothing is kept yet between runs; the set-up grows with the module.
void RE_InitApriori() {}
void RE_setActivaOffset(uint64_t) { not_yet_implemented("RE_setActivaOffset"); }
void RE_AusgabeAktiva() { not_yet_implemented("RE_AusgabeAktiva"); }

TermpaarT * RE_ErzeugtesFaktum(SelektierterKPT) { not_yet_implemented("RE_ErzeugtesFaktum"); }
void RE_FaktumEinfuegen(TermpaarT *) { not_yet_implemented("RE_FaktumEinfuegen"); }
TermpaarT * RE_FaktumToeten(TermpaarT *) { not_yet_implemented("RE_FaktumToeten"); }
uint64_t RE_ActiveFirstIndex() { not_yet_implemented("RE_ActiveFirstIndex"); }
uint64_t RE_ActiveLastIndex() { not_yet_implemented("RE_ActiveLastIndex"); }
TermpaarT * RE_getActive(uint64_t) { not_yet_implemented("RE_getActive"); }
TermpaarT * RE_getActiveWithBirthday(uint64_t) { not_yet_implemented("RE_getActiveWithBirthday"); }
TermpaarT * RE_ErstesFaktum() { not_yet_implemented("RE_ErstesFaktum"); }
TermpaarT * RE_NaechstesFaktum() { not_yet_implemented("RE_NaechstesFaktum"); }
int RE_FaktumEntmanteln(UTermT *, UTermT *, TermpaarT *) { not_yet_implemented("RE_FaktumEntmanteln"); }
void RE_TermpaarVerschieben(TermpaarT *) { not_yet_implemented("RE_TermpaarVerschieben"); }
void RE_TermpaarZurueckschieben(TermpaarT *) { not_yet_implemented("RE_TermpaarZurueckschieben"); }
AktivaT Activa;
