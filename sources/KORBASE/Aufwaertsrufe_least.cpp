// Stand-ins for the operations of later modules that this layer calls (declared in
// KORBASE/Aufwaertsrufe.h). Each goes when its own module defines it: the
// discrimination trees, the Knuth-Bendix ordering, the goal manager and the ordering
// constraints.
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/TermOperationen.h"

SymbolT BO_Variablenbankgrenze = 0;

// Renames by first occurrence over l and then r.
void BO_TermpaarNormierenAlsKP(TermzelleT *l, TermzelleT *r) {
  static SymbolT neu[32769];  // indexed by minus the old variable
  SymbolT used[64];
  int count = 0;
  SymbolT next = -1;
  for (TermzelleT *side : {l, r}) {
    for (TermzelleT *c = side, *stop = side->Ende->Nachf; c != stop; c = c->Nachf) {
      if (c->Symbol >= 0) continue;
      SymbolT &slot = neu[-c->Symbol];
      if (slot == 0) {
        if (count == 64) not_yet_implemented("BO_TermpaarNormierenAlsKP: more than 64 variables");
        used[count++] = c->Symbol;
        slot = next--;
      }
      c->Symbol = slot;
    }
  }
  for (int i = 0; i < count; i++) neu[-used[i]] = 0;
}

KB_FliegengewichtT KB_Fliegengewicht = {0, 0};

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

void CO_printContext(FILE *stream, ContextStruct *context) {
  if (context != nullptr) not_yet_implemented("CO_printContext");
  IO_DruckeFlexDatei(stream, "C[<null>]");
}

void CO_printDConsList(FILE *stream, DConsT *list) {
  if (list != nullptr) not_yet_implemented("CO_printDConsList");
  IO_DruckeFlexDatei(stream, "D(<null>)");
}

void CO_printEConsList(FILE *stream, EConsT *list, int) {
  if (list != nullptr) not_yet_implemented("CO_printEConsList");
  IO_DruckeFlexDatei(stream, ";");
}
