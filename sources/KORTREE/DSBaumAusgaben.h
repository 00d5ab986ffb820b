// Printing and drawing of discrimination trees: hooks without output in this
// system, kept so that callers of a tracing build have something to call.
#pragma once

#include <cstdio>

#include "KORTREE/DSBaumKnoten.h"

void BA_DruckeBaum(const DSBaumT *tree);
void BA_BaumMalen(const DSBaumT *tree, const char *name);
void BA_BaumMalenDefaultMitG(const DSBaumT *tree);
void BA_BaumMalenDefaultOhneG(const DSBaumT *tree);
void BA_DumpBaum(FILE *stream, const DSBaumT *tree);
void BA_AdressassoziierungBeginnen();
int BA_Assoziation(const void *address);  // 0: no association is kept
void BA_AdressassoziierungBeenden();
void BA_DruckeAssAdresse(const void *address);
void BA_BaumknotenAssoziieren(const DSBaumT *tree);
