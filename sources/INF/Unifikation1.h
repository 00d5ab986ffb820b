// Critical-pair generation by unification over the index trees.
#pragma once

void U1_InitApriori();
// Builds the list of critical-pair criteria from the parameters.
void U1_InitAposteriori();
