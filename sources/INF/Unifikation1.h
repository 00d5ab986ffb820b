// Critical-pair generation by unification over the index trees.
#pragma once

void U1_InitApriori();
// Builds the list of critical-pair criteria from the parameters.
void U1_InitAposteriori();
// Widens the binding array and stacks to the variables down to n (called by the
// variable banks).
void U1_VariablenfelderAnpassen(int n);
