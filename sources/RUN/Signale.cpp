#include "RUN/Signale.h"

#include "BASIC/Fehler.h"

void SI_SignalsSetzen() { not_yet_implemented("SI_SignalsSetzen"); }
void SI_SignalsDeaktivieren() { not_yet_implemented("SI_SignalsDeaktivieren"); }
