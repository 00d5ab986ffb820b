// Test hooks of the discrimination trees.
#pragma once

void BT_InitApriori();
