// Critical-pair identifiers, their reconstruction and the passive store's front.
#pragma once

void KPV_SOFTCLEANUP();

// Installs taps, barrels and filler necks once the options are known.
void KPV_InitAposteriori();
