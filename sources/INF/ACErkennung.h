// Detection of associative-commutative symbols in new facts.
#pragma once

void MM_SoftCleanup();
