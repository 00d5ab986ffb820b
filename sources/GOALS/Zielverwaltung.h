// The goal manager.
#pragma once

// Goal result code read by the summary: 0 all proved, 1 refuted and none proved,
// 2 refuted and some proved, 3 some proved and some open, 4 none proved, 5 no goals.
extern int Z_Zielergebnis;

unsigned Z_AnzahlZiele();
unsigned Z_AnzahlBewiesenerZiele();
int Z_ZieleBewiesen();
void Z_AusgabeZieleEnde(int refuted);

// Empty goal lists and the goal treatment of "-zb" for a new run; gives 1.
int Z_InitAposteriori();
