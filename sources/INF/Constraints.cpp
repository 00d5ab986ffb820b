#include "INF/Constraints.h"

#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"

#include "BASIC/Fehler.h"

void CO_InitAposteriori() { not_yet_implemented("CO_InitAposteriori"); }

VergleichT CO_LPOCMP(const TermzelleT *, const TermzelleT *) { not_yet_implemented("CO_LPOCMP"); }

VergleichT CO_LPOCMPGTEQ(const TermzelleT *, const TermzelleT *) {
  not_yet_implemented("CO_LPOCMPGTEQ");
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
