#include "GOALS/Zielverwaltung.h"

#include "BASIC/Fehler.h"

int Z_Zielergebnis = 0;

unsigned Z_AnzahlZiele() { not_yet_implemented("Z_AnzahlZiele"); }
unsigned Z_AnzahlBewiesenerZiele() { not_yet_implemented("Z_AnzahlBewiesenerZiele"); }
int Z_ZieleBewiesen() { not_yet_implemented("Z_ZieleBewiesen"); }
void Z_AusgabeZieleEnde(int) { not_yet_implemented("Z_AusgabeZieleEnde"); }
int Z_InitAposteriori() { not_yet_implemented("Z_InitAposteriori"); }
