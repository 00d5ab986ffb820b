// Precedences (and for some strategies symbol weights) generated for the specification
// at hand, as texts for the option "-ord".
#pragma once

#include "KORBASE/SymbolOperationen.h"

// A new precedence text for template 0 to 5, owned by the caller (our_dealloc): symbol
// names separated by "." from the greatest down, possibly followed by weight items
// ":name=w". bindings[i] is the symbol bound to letters[i]; lpo is 1 for a text meant
// for the lexicographic path ordering, 0 for the Knuth-Bendix ordering.
char *PG_Praezedenz(int vorlage, const SymbolT *bindings, const char *letters, int lpo);

// From the order text of a template of structure letters.
char *SemantischePraezedenz(int vorlage, const SymbolT *bindings, const char *letters);
// From the arities and the defining equations of the signature.
char *MarbelPraezedenz(int lpo, int vorlage);
