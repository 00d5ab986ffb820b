// Stand-ins for the ordering-section accessors until the specification accessors
// provide them.
#include <cstdint>

#include "BASIC/Fehler.h"

int32_t get_ordering() { not_yet_implemented("get_ordering"); }
int32_t ord_name(int32_t) { not_yet_implemented("ord_name"); }
