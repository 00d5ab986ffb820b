#include "ORD/GrundTotal.h"

#include "BASIC/Fehler.h"

VergleichT ZGO_LPO(const TermzelleT *, const TermzelleT *) { not_yet_implemented("ZGO_LPO"); }

int ZGO_LPOGroesser(const TermzelleT *, const TermzelleT *) { not_yet_implemented("ZGO_LPOGroesser"); }

VergleichT ZGO_KBOVergleich(const TermzelleT *, const TermzelleT *) {
  not_yet_implemented("ZGO_KBOVergleich");
}

int ZGO_KBOGroesser(const TermzelleT *, const TermzelleT *) { not_yet_implemented("ZGO_KBOGroesser"); }
