#include "ANA/PhilMarlow.h"

#include "BASIC/Fehler.h"

void PM_SpezifikationAnalysieren() { not_yet_implemented("PM_SpezifikationAnalysieren"); }
