// The symbol table.
#pragma once

// Builds the symbol table from the normalised specification; called once.
void SO_InitAposteriori();
