// Matching against the discrimination trees and rewrite steps in place.
#pragma once

void MO_InitApriori();
// Widens the binding array to the variables down to n (called by the variable banks).
void MO_VariablenfeldAnpassen(int n);
