// Discrimination-tree nodes: node pools and iteration.
#pragma once

void BK_InitApriori();
