#include "KORTREE/DSBaumKnoten.h"

#include "BASIC/Fehler.h"

// Nothing is kept yet between runs; the set-up grows with the module.
void BK_InitApriori() {}

void BK_InitAposteriori() { not_yet_implemented("BK_InitAposteriori"); }
