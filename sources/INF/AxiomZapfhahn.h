// Axiom taps: the axiom store's entries, classified, least first.
#pragma once

#include "INF/Zapfhaehne.h"

void AXZ_mkZapfhahn(ZapfhahnT *tap, int isCP, KlassifikationsFktT classify);
void AXZ_AxiomHinzufuegen(ZapfhahnT *tap, uint64_t number, UTermT lhs, UTermT rhs);
