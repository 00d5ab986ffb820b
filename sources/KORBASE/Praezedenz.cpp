#include "KORBASE/Praezedenz.h"

int PR_PraezedenzTotal = 0;
