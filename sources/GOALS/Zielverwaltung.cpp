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
