// Normal-form strategies: rewriting a term to normal form with the active facts.
#pragma once

// Installs the strategy of PA_NFStrategie; marks the symbols the "-cc" text names as
// cancellative.
void NF_InitAposteriori(const char *ccText);
