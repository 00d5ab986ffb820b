// Associative-commutative redundancy tests.
#pragma once

void GZ_SoftCleanup();
