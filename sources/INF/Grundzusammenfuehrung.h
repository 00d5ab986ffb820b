// Ground joinability of active facts ("-gj").
#pragma once

#include "KORBASE/Termpaare.h"

// 1 if every ground instance of the new fact is joinable by the other active facts; 0
// at once without "-gj".
int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *fact);
// 1 if fact has become ground joinable now that newFact is active; 0 without "-gj".
int GZ_GrundzusammenfuehrbarRueckwaerts(TermpaarT *fact, TermpaarT *newFact);
