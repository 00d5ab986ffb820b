#include "ANA/PhilMarlow.h"

#include "BASIC/Fehler.h"

ConszelleT *PM_Gleichungen = nullptr;
ConszelleT *PM_Ziele = nullptr;

void PM_SpezifikationAnalysieren() { not_yet_implemented("PM_SpezifikationAnalysieren"); }

void PM_Aufraeumen() { not_yet_implemented("PM_Aufraeumen"); }
