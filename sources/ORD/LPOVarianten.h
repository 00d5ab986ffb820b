// Alternative implementations of the lexicographic path ordering in use (S_LPO5):
// each a comparison and a greater test with the signatures of the ordering slots,
// differing in the order in which the cases are tried, in shortcuts and in
// bookkeeping, not in the relation they compute. Nothing installs them.
#pragma once

#include <cstdint>

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// Calls of the traced greater test since the last S_LPOGroesser.
extern uint64_t RekAufrufeLPOGroesserZaehler;
// Nesting depth of the traced output.
extern int tracelevel;
// Calls of the comparisons of versions 4 and 50.
extern uint64_t counter;

// Traced: with ordtracing set every case prints an entry and a result line.
VergleichT S_LPO(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser(const TermzelleT *s, const TermzelleT *t);

VergleichT S_LPO1(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser1(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO2(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser2(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO3(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser3(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO37(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser37(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO4(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser4(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO40(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser40(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO41(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser41(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO42(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser42(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO43(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser43(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO50(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser50(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO6(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser6(const TermzelleT *s, const TermzelleT *t);
// Version 7 and the stubs need a variable set that is never provided: they end the
// run.
VergleichT S_LPO7(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser7(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPOStub(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesserStub(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO9(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser9(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO10(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser10(const TermzelleT *s, const TermzelleT *t);
VergleichT S_LPO11(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser11(const TermzelleT *s, const TermzelleT *t);
// Bottom up over a table of all pairs of subterms (version 100). The table and the
// numbering of the cells are the module's own; the terms are not touched.
VergleichT S_LPO1BU(const TermzelleT *s, const TermzelleT *t);
int S_LPOGroesser1BU(const TermzelleT *s, const TermzelleT *t);
