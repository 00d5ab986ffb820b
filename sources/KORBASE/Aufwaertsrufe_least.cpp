// Stand-ins for the operations of later modules that this layer calls (declared in
// KORBASE/Aufwaertsrufe.h). Each goes when its own module defines it: the
// Knuth-Bendix ordering, the goal manager and the ordering constraints.
#include "BASIC/Fehler.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORBASE/TermOperationen.h"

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
