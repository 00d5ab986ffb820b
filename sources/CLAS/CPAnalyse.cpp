// Patch heuristics: variations of the weight of critical pairs (variants 17 to 21
// and 30) and of critical goals (variant 1). Variant 17 adds to mixweight a share of
// the variables that lie on a cycle of the "follows in an AC nest" relation.
#include "CLAS/CPAnalyse.h"

#include <cstdio>
#include <initializer_list>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/Heuristiken.h"
#include "INF/Unifikation2.h"
#include "ORD/Ordnungen.h"

static int CPvariante = 0;
static int CGvariante = 0;

void CPA_CPInit(int variant) {
  CPvariante = variant;
  std::printf("  Spielwiese fuer CPs: Variante %d initialisiert.\n", variant);
}

void CPA_Zuruecksetzen() { CPvariante = CGvariante = 0; }

void CPA_CGInit(int variant) {
  CGvariante = variant;
  std::printf("  Spielwiese fuer CGs: Variante %d initialisiert.\n", variant);
}

// Walks one nest of f starting at the cell `nest` and returns the cell after it.
static const TermzelleT *cpa_Nest(unsigned char *R, int n, const TermzelleT *nest);

static void cpa_Suchen(unsigned char *R, int n, const TermzelleT *t) {
  const TermzelleT *stop = t->Ende->Nachf;
  for (const TermzelleT *c = t; c != stop;)
    c = (SO_IstACSymbol(c->Symbol) && SO_Stelligkeit(c->Symbol) == 2) ? cpa_Nest(R, n, c) : c->Nachf;
}

static const TermzelleT *cpa_Nest(unsigned char *R, int n, const TermzelleT *nest) {
  const SymbolT f = nest->Symbol;
  int latest = -1;  // index of the most recent variable argument
  const TermzelleT *after = nest->Ende->Nachf;
  const TermzelleT *node = nest;
  for (;;) {
    const TermzelleT *first = node->Nachf, *second = first->Ende->Nachf;
    for (const TermzelleT *arg : {first, second}) {
      if (arg == second && arg->Symbol == f) break;  // the nest goes on
      if (arg->Symbol < 0) {
        const int c = -arg->Symbol - 1;
        if (latest >= 0 && latest != c && latest < n && c < n) R[latest * n + c] = 1;
        latest = c;
      } else {
        cpa_Suchen(R, n, arg);
      }
    }
    if (second->Symbol != f) break;
    node = second;
  }
  return after;
}

void RelationSetzen(unsigned char *R, int n, const TermzelleT *term) { cpa_Suchen(R, n, term); }

static unsigned char *cpa_Relation = nullptr;
static int cpa_RelationKapazitaet = 0;

// w + u * 99 / n, u the variables related to themselves in the transitive closure.
static int64_t cpa_Variante17(TId *pair) {
  const int64_t w = CF_MalPlus(CH_MixWeight(pair), 100);
  UTermT s, t;
  ch_Tid2LhsRhs(pair, &s, &t);
  const int n = CF_AnzahlVariablen(s, t);
  if (n < 2) return w;
  if (n * n > cpa_RelationKapazitaet) {
    cpa_RelationKapazitaet = n * n;
    cpa_Relation = static_cast<unsigned char *>(
        our_realloc(cpa_Relation, static_cast<uint64_t>(n) * n, "CPA Relation"));
  }
  unsigned char *R = cpa_Relation;
  for (int k = 0; k < n * n; k++) R[k] = 0;
  RelationSetzen(R, n, s);
  RelationSetzen(R, n, t);
  for (int k = 0; k < n; k++)
    for (int i = 0; i < n; i++)
      if (R[i * n + k])
        for (int j = 0; j < n; j++)
          if (R[k * n + j]) R[i * n + j] = 1;
  int64_t u = 0;
  for (int i = 0; i < n; i++) u += R[i * n + i];
  return CF_MalPlus(1, w, u * 99 / n);
}

// The greater side alone, halved when its root is binary.
static int64_t cpa_Variante30(UTermT s, UTermT t, int isCP) {
  const VergleichT d = ORD_VergleicheTerme(s, t);
  if (d != Groesser && d != Kleiner) return CF_Phi(s, isCP) + CF_Phi(t, isCP);
  const UTermT big = d == Groesser ? s : t;
  const int64_t w = CF_Phi(big, isCP);
  return (big->Symbol >= 0 && SO_Stelligkeit(big->Symbol) == 2) ? w / 2 : w;
}

int64_t CPA_CPPatch(TId *pair) {
  UTermT s, t;
  switch (CPvariante) {
    case 17: return cpa_Variante17(pair);
    case 18: {
      const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
      return CF_AnzahlVariablen(s, t) * 3 + CF_Phi(s, isCP) + CF_Phi(t, isCP);
    }
    case 19: {
      const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
      const double o = static_cast<double>(CF_Phi(s, isCP)), r = static_cast<double>(CF_Phi(t, isCP));
      double w;
      switch (ORD_VergleicheTerme(s, t)) {
        case Groesser: w = o * 1.333333 + r; break;
        case Kleiner: w = o + r * 1.333333; break;
        default: w = o * 1.333333 + r * 1.333333; break;
      }
      return static_cast<int64_t>(w);
    }
    case 20: {
      const int64_t g = CH_GtWeight(pair);
      ch_Tid2LhsRhs(pair, &s, &t);
      const int n = CF_AnzahlVariablen(s, t);
      return n > 4 ? g + 3 * n : g;
    }
    case 21:
      return CH_GtWeight(pair) + CF_Generation(CF_Faktum(pair->i), CF_Faktum(pair->j));
    case 30: {
      const int isCP = ch_Tid2LhsRhs(pair, &s, &t);
      return cpa_Variante30(s, t, isCP);
    }
    default: our_error("Nicht implementiert!");
  }
}

int64_t CPA_CGPatch(TId *pair) {
  if (CGvariante != 1) our_error("Nicht implementiert!");
  U2_SubstAufIdentitaetSetzen();
  const int unifiable = U2_WeiterUnifiziert(pair->lhs, pair->rhs);
  // The unifier is shared; leave it as found.
  U2_SubstAufIdentitaetSetzen();
  return unifiable ? 0 : CH_AddWeight(pair);
}
