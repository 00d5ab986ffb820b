// Ground-total forms of the Knuth-Bendix and the path ordering, for tests that read
// the variables of a term as constants below every other symbol (x1 > x2 > ...).
// Installed by the ordering dispatch between ORD_aufZwangsGrundUmstellen and
// ORD_vonZwangsGrundZurueckstellen.
#pragma once

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

VergleichT ZGO_LPO(const TermzelleT *s, const TermzelleT *t);
int ZGO_LPOGroesser(const TermzelleT *s, const TermzelleT *t);
VergleichT ZGO_KBOVergleich(const TermzelleT *s, const TermzelleT *t);
int ZGO_KBOGroesser(const TermzelleT *s, const TermzelleT *t);
