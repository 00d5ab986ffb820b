#include "RUN/SpecZugriff.h"

#include "BASIC/Fehler.h"

int32_t get_mode() { not_yet_implemented("get_mode"); }
