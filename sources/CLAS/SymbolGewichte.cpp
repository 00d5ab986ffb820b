#include "CLAS/SymbolGewichte.h"

#include "BASIC/Fehler.h"

void SG_KBOGewichteVonSpecLesen() { not_yet_implemented("SG_KBOGewichteVonSpecLesen"); }
