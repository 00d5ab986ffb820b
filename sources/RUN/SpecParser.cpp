#include "RUN/SpecParser.h"

#include "BASIC/Fehler.h"

void parse_spec(const char *) { not_yet_implemented("parse_spec"); }
