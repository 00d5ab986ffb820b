// Critical-pair identifiers, their reconstruction and the passive store's front.
#pragma once

void KPV_SOFTCLEANUP();
