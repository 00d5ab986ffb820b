#include "INF/AxiomZapfhahn.h"

#include "BASIC/Fehler.h"

void AXZ_mkZapfhahn(ZapfhahnT *, int, KlassifikationsFktT) { not_yet_implemented("AXZ_mkZapfhahn"); }
void AXZ_AxiomHinzufuegen(ZapfhahnT *, uint64_t, UTermT, UTermT) { not_yet_implemented("AXZ_AxiomHinzufuegen"); }
