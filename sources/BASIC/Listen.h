// Lisp-like lists of cons cells.
#pragma once

void LL_InitApriori();
