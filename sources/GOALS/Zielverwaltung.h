// The goal manager: open and proved goals, and the tests of new facts against them.
#pragma once

#include <cstdint>

#include "KORBASE/TermOperationen.h"
#include "KORBASE/Termpaare.h"

// Goal result code read by the summary: 0 all proved, 1 refuted and none proved,
// 2 refuted and some proved, 3 some proved and some open, 4 none proved, 5 no goals.
extern int Z_Zielergebnis;

// An observer sees the current sides of a goal with its number.
using Z_BeobachtungsProzT = int (*)(UTermT lhs, UTermT rhs, unsigned number);

int Z_InitAposteriori();
void Z_ZieleAusSpezifikationHolen();
void Z_EinZielEinfuegen(UTermT lhs, UTermT rhs, unsigned number, int kind);
int Z_ZieleErledigtMitNeuemFaktum(TermpaarT *fact);
int Z_FinalerZielDurchlauf();
int Z_ZielmengeLeer();
int Z_ZieleBewiesen();
unsigned Z_AnzahlBewiesenerZiele();
unsigned Z_AnzahlZiele();
int Z_MindEinZielBewiesen();
void Z_AusgabeZieleEnde(int refuted);
void Z_ZielmengenBeobachtungsDurchlauf(Z_BeobachtungsProzT proc);
void Z_BeobachtungsProzSetzen(Z_BeobachtungsProzT proc);

// Wrapped inequations eq(s, t) ?= false of existential goals; every test is 0 without
// existential goals.
void Z_UngleichungEinmanteln(UTermT *l, UTermT *r);
int Z_IstGemantelteUngleichung(UTermT l, UTermT r);
int Z_GemantelteUngleichungEntmanteln(UTermT *s, UTermT *t, UTermT l, UTermT r);
void Z_UngleichungEntmanteln(UTermT *s, UTermT *t, UTermT l, UTermT r);
int Z_SeiteIstEqTerm(UTermT l, UTermT r);
int Z_IstGrundungleichung(UTermT l, UTermT r);
int Z_IstSkolemvarianteZuUngleichung(UTermT l, UTermT r);

void ZA_ZielReduziertDrucken(unsigned number, UTermT lhs, UTermT rhs);
void ZA_ZielZusammengefuehrtDrucken();
void Z_ZielmengenAusgeben(int mode);
void Z_ZieleFreigeben();
