// Discrimination-tree nodes: node pools and iteration.
#pragma once

void BK_InitApriori();
// The node pools and the successor-array size classes for the current symbols.
void BK_InitAposteriori();
