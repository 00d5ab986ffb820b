#include "INF/Grundzusammenfuehrung.h"

#include "BASIC/Fehler.h"
#include "RUN/Parameter.h"

// The case analysis over the fact's variables comes with the ground-joinability module.
int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *) {
  if (!PA_doGZFB()) return 0;
  not_yet_implemented("GZ_GrundzusammenfuehrbarVorwaerts");
}
