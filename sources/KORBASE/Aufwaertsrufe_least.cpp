// Stand-ins for the operations of later modules that this layer calls (declared in
// KORBASE/Aufwaertsrufe.h). Each goes when its own module defines it: the
// discrimination trees.
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "KORBASE/Aufwaertsrufe.h"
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
