// Variable sets: bit sets of term variables in chained 64-bit words.
#pragma once

void VM_InitApriori();
