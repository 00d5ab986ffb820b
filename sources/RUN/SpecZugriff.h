// Read access to the parsed specification.
#pragma once

#include <cstdint>

int32_t get_mode();
