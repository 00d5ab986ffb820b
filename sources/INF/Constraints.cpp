#include "INF/Constraints.h"

#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Ausgaben.h"

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"

static FreispeicherManagerT co_EConsPool;
static FreispeicherManagerT co_ContextPool;
static FreispeicherManagerT co_DConsPool;

void CO_InitAposteriori() {
  SV_BeliebigenManagerInitialisieren(&co_EConsPool, sizeof(EConsT), 1024, 0,
                                     "Elementare Constraints");
  SV_BeliebigenManagerInitialisieren(&co_ContextPool, sizeof(ContextStruct), 1024, 0,
                                     "ContextStruct");
  SV_BeliebigenManagerInitialisieren(&co_DConsPool, sizeof(DConsT), 1024, 0,
                                     "Disjunktive Constraints");
}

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
