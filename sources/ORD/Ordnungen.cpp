#include "ORD/Ordnungen.h"

#include "BASIC/Fehler.h"

int ORD_InitAposteriori(const char *, const char *) { not_yet_implemented("ORD_InitAposteriori"); }

void ORD_ParamInfo() {}
