// The reader, scanner and parser of specification files.
#pragma once

void parse_spec(const char *file);
