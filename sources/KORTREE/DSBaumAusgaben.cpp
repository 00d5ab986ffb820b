/*
 * Gives each tree printing, drawing and address-association hook an empty body, so tracing callers
 * run without output.
 */
#include "KORTREE/DSBaumAusgaben.h"

void BA_DruckeBaum(const DSBaumT *) {}
void BA_BaumMalen(const DSBaumT *, const char *) {}
void BA_BaumMalenDefaultMitG(const DSBaumT *) {}
void BA_BaumMalenDefaultOhneG(const DSBaumT *) {}
// Never touches the stream, so nothing is written or flushed.
void BA_DumpBaum(FILE *, const DSBaumT *) {}
void BA_AdressassoziierungBeginnen() {}
int BA_Assoziation(const void *) { return 0; }
void BA_AdressassoziierungBeenden() {}
void BA_DruckeAssAdresse(const void *) {}
void BA_BaumknotenAssoziieren(const DSBaumT *) {}
