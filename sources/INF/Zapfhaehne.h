// The taps, the sources of selected pairs, and the schedule that decides which one is
// asked next.
#pragma once

#include <cstdint>

#include "INF/KPVerwaltung.h"

struct ZapfhahnT {
  int (*Selektiere)(ZapfhahnT *tap, SelektierterKPT *out);
  int (*bereitsSelektiert)(ZapfhahnT *tap, TId *pair);
  int (*bereitsSelektiertWId)(ZapfhahnT *tap, WId *w);
  void (*freigeben)(ZapfhahnT *tap);
  void *privat;
};

// The sum of the weights of the taps registered in the groups. Not the bound of a
// selection: ZPA_Selektiere answers "no pair" only when every registered tap is empty.
extern uint64_t MaxSelektionsVersuche;

void ZPA_Initialisieren();
// group 0 critical pairs, 1 critical goals.
void ZPA_ZapfhahnAnmelden(ZapfhahnT *tap, int important, int weight, int group);
void ZPA_ZapfhahnAbmelden(ZapfhahnT *tap);
int ZPA_Selektiere(SelektierterKPT *out);
void ZPA_Weiterdrehen();
int ZPA_BereitsSelektiert(TId *pair);
int ZPA_BereitsSelektiertWId(WId *w);
void ZPA_Aufrauemen();
