#include "NF/NFBildung.h"

#include "BASIC/Fehler.h"

void NF_InitAposteriori(const char *) { not_yet_implemented("NF_InitAposteriori"); }
