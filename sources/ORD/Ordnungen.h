// Ordering dispatch: installs the run's term ordering in the comparison slots.
#pragma once

// Installs the ordering of a strategy run from the default and the given text of
// "-ord" over the kind the specification chose; gives 1.
int ORD_InitAposteriori(const char *defaultText, const char *givenText);

// Prints nothing and does nothing.
void ORD_ParamInfo();
