// Ordering dispatch: every comparison of two terms goes through the two slots of
// this module, which hold the functions of the ordering installed for the run.
// Callers never name an ordering function themselves.
#pragma once

#include "KORBASE/Praezedenz.h"  // VergleichT
#include "KORBASE/TermOperationen.h"

// The ordering kind, as kept in PA_Ordering.
enum OrdnungT : int {
  ordering_kbo = 0,
  ordering_lpo = 1,
  ordering_empty = 2,
  ordering_col3 = 3,
  ordering_col4 = 4,
  ordering_cons = 5
};

using ORD_VergleichsfktT = VergleichT (*)(const TermzelleT *s, const TermzelleT *t);
using ORD_TestfktT = int (*)(const TermzelleT *s, const TermzelleT *t);

extern ORD_VergleichsfktT ORD_Vergleichsfkt;  // the installed comparison
extern ORD_TestfktT ORD_RedTestfkt;           // the installed greater test, 1 or 0
extern int ORD_OrdIstKBO;                     // 1 while the Knuth-Bendix ordering is installed
extern int ORD_OrdIstLPO;                     // 1 while the path ordering is installed
// 1 while a Knuth-Bendix or path ordering over a total precedence is installed: the
// value of PR_PraezedenzTotal when it was installed.
extern int ORD_OrdnungTotal;
// 1 during a call through ORD_VergleicheTerme, 0 during a greater test.
extern int ordtracing;
// The numbers of the keys "lpoversion" and "kboversion"; nothing compares by them.
extern int lpoversion, kboversion;

inline VergleichT ORD_VergleicheTerme(const TermzelleT *s, const TermzelleT *t) {
  ordtracing = 1;
  return ORD_Vergleichsfkt(s, t);
}

// s > t, for a rewrite step.
inline int ORD_TermGroesserRed(const TermzelleT *s, const TermzelleT *t) {
  ordtracing = 0;
  return ORD_RedTestfkt(s, t);
}

// s > t, for critical-pair generation.
inline int ORD_TermGroesserUnif(const TermzelleT *s, const TermzelleT *t) {
  ordtracing = 0;
  return ORD_RedTestfkt(s, t);
}

// Installs the ordering of a strategy run from the default and the user's text of
// "-ord": the first of the bare items kbo, lpo, empty, col3, col4, cons in the given
// text, else in the default, sets PA_Ordering, else the specification's kind stays; the
// specification's precedence is installed again, then "prec=" replaces it and the
// weight keys fill the Knuth-Bendix weights. Gives 1.
int ORD_InitAposteriori(const char *defaultText, const char *givenText);
// No ordering installed and none saved, as at the program start; the trace switch is
// left as it is. For a process that starts the prover more than once (the unit tests).
void ORD_Deinstallieren();
// The checks of ORD_InitAposteriori that can fail, for the checks before the runs:
// the apply operator of col3 and col4, the "prec=" value and, under KBO, the weights
// against the run's precedence. Afterwards the specification's precedence and weights
// are in force.
void ORD_WertePruefen(const char *defaultText, const char *givenText);
// Whether the precedence a run with these texts computes with is total: the one of
// its "prec=" value (checked by ORD_WertePruefen), else the specification's.
int ORD_PraezedenzTotal(const char *defaultText, const char *givenText);

// Installs ordering kind code during a run; weights and precedence stay as they are.
void ORD_OrdnungUmstellen(int code);

// Replace the installed ordering by its total form on terms whose variables count
// as constants, and put it back. The two calls form a bracket that does not nest.
void ORD_aufZwangsGrundUmstellen();
void ORD_vonZwangsGrundZurueckstellen();

// 1 while the constrained path ordering ("cons") is installed.
int ORD_OrdIstcLPO();

// 1 while the ordering in force is a reduction ordering (Knuth-Bendix, path or
// constrained path ordering). Under col3, col4 and empty a completed system decides
// nothing, and under col3 a normalisation need not even end.
int ORD_IstReduktionsordnung();

// Prints nothing and does nothing.
void ORD_ParamInfo();
