// Ground joinability of active facts.
#pragma once

#include "KORBASE/Termpaare.h"

// 1 if every ground instance of the fact is joinable by the other active facts; 0 at
// once while "-gj" is off.
int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *fact);
