#include "GOALS/Zielverwaltung.h"

#include "BASIC/Fehler.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/TermOperationen.h"

int Z_Zielergebnis = 0;

unsigned Z_AnzahlZiele() { not_yet_implemented("Z_AnzahlZiele"); }
unsigned Z_AnzahlBewiesenerZiele() { not_yet_implemented("Z_AnzahlBewiesenerZiele"); }
int Z_ZieleBewiesen() { not_yet_implemented("Z_ZieleBewiesen"); }
void Z_AusgabeZieleEnde(int) { not_yet_implemented("Z_AusgabeZieleEnde"); }
int Z_InitAposteriori() { not_yet_implemented("Z_InitAposteriori"); }

int Z_GemantelteUngleichungEntmanteln(TermzelleT **s, TermzelleT **t, TermzelleT *l,
                                      TermzelleT *r) {
  if (!PM_Existenzziele) return 0;
  TermzelleT *eq;
  if (l->Symbol == SO_EQ && r->Symbol == SO_FALSE)
    eq = l;
  else if (r->Symbol == SO_EQ && l->Symbol == SO_FALSE)
    eq = r;
  else
    return 0;
  *s = eq->Nachf;
  *t = eq->Nachf->Ende->Nachf;
  return 1;
}

void Z_ZieleAusSpezifikationHolen() { not_yet_implemented("Z_ZieleAusSpezifikationHolen"); }
void Z_EinZielEinfuegen(UTermT, UTermT, unsigned, int) { not_yet_implemented("Z_EinZielEinfuegen"); }
int Z_ZieleErledigtMitNeuemFaktum(TermpaarT *) { not_yet_implemented("Z_ZieleErledigtMitNeuemFaktum"); }
int Z_FinalerZielDurchlauf() { not_yet_implemented("Z_FinalerZielDurchlauf"); }
int Z_ZielmengeLeer() { not_yet_implemented("Z_ZielmengeLeer"); }
int Z_MindEinZielBewiesen() { not_yet_implemented("Z_MindEinZielBewiesen"); }
void Z_ZielmengenBeobachtungsDurchlauf(Z_BeobachtungsProzT) { not_yet_implemented("Z_ZielmengenBeobachtungsDurchlauf"); }
void Z_BeobachtungsProzSetzen(Z_BeobachtungsProzT) { not_yet_implemented("Z_BeobachtungsProzSetzen"); }
void Z_UngleichungEinmanteln(UTermT *, UTermT *) { not_yet_implemented("Z_UngleichungEinmanteln"); }
int Z_IstGemantelteUngleichung(UTermT, UTermT) { not_yet_implemented("Z_IstGemantelteUngleichung"); }
void Z_UngleichungEntmanteln(UTermT *, UTermT *, UTermT, UTermT) { not_yet_implemented("Z_UngleichungEntmanteln"); }
int Z_SeiteIstEqTerm(UTermT, UTermT) { not_yet_implemented("Z_SeiteIstEqTerm"); }
int Z_IstGrundungleichung(UTermT, UTermT) { not_yet_implemented("Z_IstGrundungleichung"); }
int Z_IstSkolemvarianteZuUngleichung(UTermT, UTermT) { not_yet_implemented("Z_IstSkolemvarianteZuUngleichung"); }
void ZA_ZielReduziertDrucken(unsigned, UTermT, UTermT) { not_yet_implemented("ZA_ZielReduziertDrucken"); }
void ZA_ZielZusammengefuehrtDrucken() { not_yet_implemented("ZA_ZielZusammengefuehrtDrucken"); }
void Z_ZielmengenAusgeben(int) { not_yet_implemented("Z_ZielmengenAusgeben"); }
void Z_ZieleFreigeben() { not_yet_implemented("Z_ZieleFreigeben"); }
