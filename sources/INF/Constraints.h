// Ordering constraints, contexts and the constrained path ordering.
#pragma once

// Sets up the constraint pools; a second call changes nothing.
void CO_InitAposteriori();
