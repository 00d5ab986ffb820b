// Stand-ins for the operations of later modules that this layer calls (declared in
// KORBASE/Aufwaertsrufe.h). Each goes when its own module defines it: the
// Knuth-Bendix ordering.
#include "KORBASE/Aufwaertsrufe.h"

KB_FliegengewichtT KB_Fliegengewicht = {0, 0};
