// Critical-pair generation by unification over the index trees.
#pragma once

void U1_InitApriori();
