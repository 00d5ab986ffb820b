// Discrimination-tree operations: normalisation, insertion, removal, variable banks.
#pragma once

void BO_InitApriori();
