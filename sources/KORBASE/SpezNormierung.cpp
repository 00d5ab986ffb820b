#include "KORBASE/SpezNormierung.h"

#include "BASIC/Fehler.h"

void SN_SpezifikationNormieren(int) { not_yet_implemented("SN_SpezifikationNormieren"); }
