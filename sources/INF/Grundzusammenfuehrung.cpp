// The ground-joinability tests are not built yet; without "-gj" they touch nothing.
#include "INF/Grundzusammenfuehrung.h"

#include "BASIC/Fehler.h"
#include "RUN/Parameter.h"

int GZ_GrundzusammenfuehrbarVorwaerts(TermpaarT *) {
  if (!PA_doGZFB()) return 0;
  not_yet_implemented("GZ_GrundzusammenfuehrbarVorwaerts");
}

int GZ_GrundzusammenfuehrbarRueckwaerts(TermpaarT *, TermpaarT *) {
  if (!PA_doGZFB()) return 0;
  not_yet_implemented("GZ_GrundzusammenfuehrbarRueckwaerts");
}
