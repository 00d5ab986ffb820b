// Critical-pair generation. The unifier here works against the left sides stored in
// the discrimination trees of the active facts: the forward pass walks a tree with a
// subterm of the new fact as the query and meets every leaf whose left side unifies
// once, binding query variables to whole stored subterms through the jump entries.
//
// Variables: stored left sides use -1, -2, ...; the new fact takes part through a
// copy whose variables are shifted below every stored one (the renaming offset of the
// variable banks), so one binding array serves both sides. Bindings are triangular
// (a variable points at a cell of some term) and undone by a stack.
#include "INF/Unifikation1.h"

#include <cstdio>

#include "ANA/PhilMarlow.h"
#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/ACErkennung.h"
#include "INF/ACGrundreduzibilitaet.h"
#include "INF/Hauptkomponente.h"
#include "INF/Kernkonsultation.h"
#include "INF/RegelOperationen.h"
#include "INF/Unifikation2.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SpezNormierung.h"
#include "KORTREE/DSBaumOperationen.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

// ---------------------------------------------------------------------------------
// Bindings.

static TermzelleT **u1_BindungAnfang = nullptr;  // as allocated: variable u1_Niedrigste first
// The pointer is offset into the allocation so that a negative symbol indexes it directly: with
// lowest -8 the block has 9 cells, bank = neu + 8, and u1_Bindung[-8] is neu[0], u1_Bindung[-1] is
// neu[7].
static TermzelleT **u1_Bindung = nullptr;        // indexed by the variable symbol
// Stays 0 until the first widening, so any negative symbol reaching u1_B then widens the bank.
static int u1_Niedrigste = 0;                    // lowest variable provided
// Sized to one entry per slot of the bank; marks taken from u1_AnzBindungen let callers undo back
// to a height.
static SymbolT *u1_Bindungsstapel = nullptr;     // bound variables in binding order
static int u1_AnzBindungen = 0;

// Widens to the variables down to SO_VarDelta(n, 8). The bindings in force and the
// binding stack are carried over: the banks can grow in the middle of a tree walk
// (a pair handed on is normalised by some classification), and the walk goes on.
static void u1_Erweitern(int n) {
  // The new bottom of the bank comes from SO_VarDelta; the block holds -lowest + 1 cells, covering
  // lowest .. 0.
  const int lowest = SO_VarDelta(n, 8);
  TermzelleT **neu = static_cast<TermzelleT **>(our_alloc(sizeof(TermzelleT *) * (-lowest + 1)));
  for (int v = 0; v <= -lowest; v++) neu[v] = nullptr;
  TermzelleT **bank = neu - lowest;
  // Bindings point into terms, not into the bank, so copying the pointers over keeps every binding
  // valid.
  for (int v = u1_Niedrigste; v < 0; v++) bank[v] = u1_Bindung[v];
  if (u1_BindungAnfang != nullptr) our_dealloc(u1_BindungAnfang);
  u1_BindungAnfang = neu;
  u1_Bindung = bank;
  // our_realloc keeps the stacked symbols, so marks held by callers in the middle of a walk stay
  // meaningful.
  u1_Bindungsstapel = static_cast<SymbolT *>(
      our_realloc(u1_Bindungsstapel, sizeof(SymbolT) * (-lowest + 1), "posarray_realloc"));
  u1_Niedrigste = lowest;
}

// Widens on demand and returns a reference into the current bank; a reference taken before a later
// widening points into the freed block, so it must not be kept across calls that can widen.
static inline TermzelleT *&u1_B(SymbolT v) {
  if (v < u1_Niedrigste) u1_Erweitern(v);
  return u1_Bindung[v];
}

// Every binding goes through here so that u1_AufhebenBis can clear it again.
static inline void u1_Setzen(SymbolT v, TermzelleT *cell) {
  u1_B(v) = cell;
  u1_Bindungsstapel[u1_AnzBindungen++] = v;
}

// Clears the bindings above the mark, newest first; a mark taken before a unification attempt
// restores the state exactly.
static void u1_AufhebenBis(int height) {
  while (u1_AnzBindungen > height) u1_Bindung[u1_Bindungsstapel[--u1_AnzBindungen]] = nullptr;
}

// Follows bindings to a non-variable cell or an unbound variable.
static inline TermzelleT *u1_Deref(TermzelleT *c) {
  // Variables are negative; following bound ones ends at a function cell or an unbound variable.
  while (c->Symbol < 0) {
    TermzelleT *b = u1_B(c->Symbol);
    if (b == nullptr) return c;
    c = b;
  }
  return c;
}

// ---- work stacks ----

struct u1_BereichT {
  // A range von .. bis of a cell chain, or, on u1_Paare, the two terms of a pair to unify.
  TermzelleT *von, *bis;
};

// Growable stack starting at 32 entries and doubling; elements are moved by our_realloc, so T must
// be plain data and pointers into xs are invalid after a push.
template <class T>
struct u1_StapelT {
  T *xs = nullptr;
  int kapazitaet = 0;
  int hoehe = 0;
  void push(const T &x) {
    if (hoehe == kapazitaet) {
      kapazitaet = kapazitaet == 0 ? 32 : 2 * kapazitaet;
      xs = static_cast<T *>(our_realloc(xs, sizeof(T) * kapazitaet, "array_realloc"));
    }
    xs[hoehe++] = x;
  }
  T pop() { return xs[--hoehe]; }
};

static u1_StapelT<u1_BereichT> u1_Paare;      // pairs still to unify
static u1_StapelT<u1_BereichT> u1_Vorkommen;  // occurs check
static u1_StapelT<u1_BereichT> u1_Kopieren;   // ranges still to copy
// Holds query subterms in the order they are still to be matched, the next one on top.
static u1_StapelT<TermzelleT *> u1_Anfrage;   // query subterms pending in a tree walk

// An open cell of a copy under construction with the number of argument subterms not yet complete.
struct u1_OffenT {
  TermzelleT *zelle;
  int offen;
};
static u1_StapelT<u1_OffenT> u1_Kopierstapel;
// Highest height the copy stack reached; only recorded here.
static int u1_KopierstapelMax = 0;

// ---- unification ----

static bool u1_Vorkommt(SymbolT x, TermzelleT *u) {
  // Occurs check with an explicit stack: each range is scanned cell by cell, bound variables are
  // followed, and a non-variable target is pushed as a new range. The base mark keeps nested use
  // apart from the caller's entries; on a hit the stack is cut back to base.
  const int base = u1_Vorkommen.hoehe;
  u1_Vorkommen.push({u, u->Ende});
  while (u1_Vorkommen.hoehe > base) {
    u1_BereichT r = u1_Vorkommen.pop();
    for (TermzelleT *c = r.von;; c = c->Nachf) {
      if (c->Symbol < 0) {
        TermzelleT *d = u1_Deref(c);
        if (d->Symbol == x) {
          u1_Vorkommen.hoehe = base;
          return true;
        }
        // An unbound variable other than x ends that branch; only terms reached through bindings
        // need scanning.
        if (d->Symbol >= 0) u1_Vorkommen.push({d, d->Ende});
      }
      if (c == r.bis) break;
    }
  }
  return false;
}

// Binds the unbound variable x to u (dereferenced); a chain ending in x needs nothing.
static inline bool u1_Binden(SymbolT x, TermzelleT *u) {
  // u is dereferenced, so a variable here is unbound; binding x to itself would make u1_Deref loop
  // forever, hence the equality test.
  if (u->Symbol < 0) {
    if (u->Symbol != x) u1_Setzen(x, u);
    return true;
  }
  // On failure nothing was bound here; earlier bindings are left for the caller to undo.
  if (u1_Vorkommt(x, u)) return false;
  u1_Setzen(x, u);
  return true;
}

// Extends the bindings so that s and t become equal; on failure the caller undoes
// the bindings made since its mark.
static bool u1_Unifizieren(TermzelleT *s, TermzelleT *t) {
  // Only pairs above base belong to this call, so it may run while a tree walk holds its own
  // bindings.
  const int base = u1_Paare.hoehe;
  u1_Paare.push({s, t});
  while (u1_Paare.hoehe > base) {
    u1_BereichT p = u1_Paare.pop();
    TermzelleT *a = u1_Deref(p.von), *b = u1_Deref(p.bis);
    // Identical cells are equal without looking inside, which skips shared subterms.
    if (a == b) continue;
    bool ok;
    if (a->Symbol < 0)
      ok = u1_Binden(a->Symbol, b);
    else if (b->Symbol < 0)
      ok = u1_Binden(b->Symbol, a);
    else
      ok = a->Symbol == b->Symbol;
    if (!ok) {
      // Pending pairs are dropped, bindings are not: the caller undoes to its mark.
      u1_Paare.hoehe = base;
      return false;
    }
    // After binding a variable there are no arguments to pair up.
    if (a->Symbol < 0 || b->Symbol < 0) continue;
    // Arguments in reverse, so that the first is unified first.
    const int arity = SO_Stelligkeit(a->Symbol);
    const int top = u1_Paare.hoehe;
    TermzelleT *x = a->Nachf, *y = b->Nachf;
    for (int k = 0; k < arity; k++) {
      u1_Paare.push({x, y});
      x = x->Ende->Nachf;
      y = y->Ende->Nachf;
    }
    // Reversing puts the first argument pair on top: f(x1,x2,x3) pushes 1,2,3, reversed to 3,2,1,
    // so pair 1 pops first.
    for (int lo = top, hi = u1_Paare.hoehe - 1; lo < hi; lo++, hi--) {
      u1_BereichT h = u1_Paare.xs[lo];
      u1_Paare.xs[lo] = u1_Paare.xs[hi];
      u1_Paare.xs[hi] = h;
    }
  }
  return true;
}

// ---- substituted copies ----

struct u1_Bauer {
  // kopf and letzte chain the new cells; basis is the copy stack height at construction, so a
  // builder only closes its own open cells.
  TermzelleT *kopf = nullptr, *letzte = nullptr;
  int basis;
  u1_Bauer() : basis(u1_Kopierstapel.hoehe) {}
  // Appends one cell in preorder. A symbol with arguments is pushed as open; any other cell is its
  // own Ende and closes every open cell whose count drops to zero. For f(a, g(b)): f opens with 2,
  // a leaves 1, g opens with 1, b closes g (Ende b) and then f (Ende b).
  void Zelle(SymbolT symbol) {
    TermzelleT *cell = TO_ZelleHolen();
    cell->Symbol = symbol;
    cell->Marke = 0;
    if (letzte == nullptr)
      kopf = cell;
    else
      letzte->Nachf = cell;
    letzte = cell;
    const int arity = SO_Stelligkeit(symbol);
    if (arity > 0) {
      u1_Kopierstapel.push({cell, arity});
      if (u1_Kopierstapel.hoehe > u1_KopierstapelMax) u1_KopierstapelMax = u1_Kopierstapel.hoehe;
      return;
    }
    cell->Ende = cell;
    while (u1_Kopierstapel.hoehe > basis &&
           --u1_Kopierstapel.xs[u1_Kopierstapel.hoehe - 1].offen == 0)
      u1_Kopierstapel.pop().zelle->Ende = cell;
  }
  // Needs at least one added cell; the chain is cut after the last one.
  TermzelleT *Fertig() {
    letzte->Nachf = nullptr;
    return kopf;
  }
};

// sigma of the cells von .. bis (a chain; bound variables replaced by their terms).
static void u1_SigmaBereich(u1_Bauer &bau, TermzelleT *von, TermzelleT *bis) {
  // Copies the range, replacing each variable bound to a non-variable by a copy of its term; a
  // variable that dereferences to an unbound variable is copied as that variable's symbol.
  const int base = u1_Kopieren.hoehe;
  u1_Kopieren.push({von, bis});
  while (u1_Kopieren.hoehe > base) {
    u1_BereichT r = u1_Kopieren.pop();
    for (TermzelleT *c = r.von;; c = c->Nachf) {
      if (c->Symbol < 0) {
        TermzelleT *d = u1_Deref(c);
        if (d->Symbol >= 0) {
          // The rest of the range goes below the bound term, so the stack copies the term first
          // and then resumes after the variable.
          if (c != r.bis) u1_Kopieren.push({c->Nachf, r.bis});
          u1_Kopieren.push({d, d->Ende});
          break;
        }
        bau.Zelle(d->Symbol);
      } else {
        bau.Zelle(c->Symbol);
      }
      if (c == r.bis) break;
    }
  }
}

// sigma of a whole term: the range from its root to its Ende.
static TermzelleT *u1_Sigma(TermzelleT *t) {
  u1_Bauer bau;
  u1_SigmaBereich(bau, t, t->Ende);
  return bau.Fertig();
}

// sigma(l[c := ersatz]) for a whole term l; *start gets the cell where sigma(ersatz)
// begins.
static TermzelleT *u1_SigmaErsetzt(TermzelleT *l, TermzelleT *c, TermzelleT *ersatz,
                                   TermzelleT **start) {
  // Built in three segments: cells of l before c, then sigma(ersatz), then the cells after c's
  // subterm; remembering the last cell before the middle segment finds where it starts.
  u1_Bauer bau;
  // When c is the root there is no prefix.
  if (c != l) u1_SigmaBereich(bau, l, TO_VorgaengerZelle(c, l));
  TermzelleT *before = bau.letzte;
  u1_SigmaBereich(bau, ersatz, ersatz->Ende);
  *start = before == nullptr ? bau.kopf : before->Nachf;
  // The suffix exists only when c's subterm is not the last part of the chain.
  if (c->Ende->Nachf != nullptr) u1_SigmaBereich(bau, c->Ende->Nachf, l->Ende);
  return bau.Fertig();
}

// ---------------------------------------------------------------------------------
// Module state of generation.

using u1_KriteriumT = int (*)(TermpaarT *outer, TermzelleT *c, TermpaarT *inner);
// Up to ten criteria plus a null terminator written after the last one.
static u1_KriteriumT u1_Kriterien[11];
static int u1_AnzKriterien = 0;

static TermpaarT *u1_Primaer = nullptr;  // the new fact
// Switches to the mirror record for the second orientation, which sets KPV_BIT_I_GEGEN in
// u1_Einfuegen.
static TermpaarT *u1_Aktuell = nullptr;  // its primary record, later its mirror
static TermpaarT u1_Kopie;               // the shifted copy of the current record
// 1 when the goal's head symbol found in U1_InitAposteriori is one u1_NichtInGleichungen accepts;
// U1_KritBack then looks for c in the left unwrapped side, else in the right.
static int u1_ZielseiteLinks = 0;        // the backward criterion's goal side

// The candidate cache: sigma(r_O); sigma(l_O[c := r_I]) with the start of sigma(r_I);
// the peak sigma(l_O) with the start of sigma(l_I).
static struct {
  // links holds sigma(r_O), which becomes the pair's left side; rechtsInnen and spitzeInnen point
  // inside rechts and spitze and are never freed on their own.
  TermzelleT *links, *rechts, *rechtsInnen, *spitze, *spitzeInnen;
} u1_Cache;

// Forgets the terms without freeing them, for when their ownership has passed on.
static void u1_CacheLeeren() { u1_Cache = {nullptr, nullptr, nullptr, nullptr, nullptr}; }

// Frees the three owned terms; the inner pointers go with them.
static void u1_CacheFreigeben() {
  if (u1_Cache.links != nullptr) TO_TermLoeschen(u1_Cache.links);
  if (u1_Cache.rechts != nullptr) TO_TermLoeschen(u1_Cache.rechts);
  if (u1_Cache.spitze != nullptr) TO_TermLoeschen(u1_Cache.spitze);
  u1_CacheLeeren();
}

// Lets a caller that used U1_KPAnZelle's criteria machinery drop the built terms.
void U1_KandidatVerwerfen() { u1_CacheFreigeben(); }

// Each cached term is built at most once per candidate, however many criteria ask for it.
static TermzelleT *u1_Links(TermpaarT *O) {
  if (u1_Cache.links == nullptr) u1_Cache.links = u1_Sigma(O->rechteSeite);
  return u1_Cache.links;
}

static TermzelleT *u1_Rechts(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  if (u1_Cache.rechts == nullptr)
    u1_Cache.rechts = u1_SigmaErsetzt(O->linkeSeite, c, I->rechteSeite, &u1_Cache.rechtsInnen);
  return u1_Cache.rechts;
}

// Replacing c by c itself gives sigma(l_O) and records where sigma(c) starts; after unification
// that subterm equals sigma(l_I).
static TermzelleT *u1_Spitze(TermpaarT *O, TermzelleT *c) {
  if (u1_Cache.spitze == nullptr)
    u1_Cache.spitze = u1_SigmaErsetzt(O->linkeSeite, c, c, &u1_Cache.spitzeInnen);
  return u1_Cache.spitze;
}

// ---------------------------------------------------------------------------------
// The criteria.

static int u1_Brauchbar(const TermpaarT *p) {
  // A parent is unusable when redundant, not alive at HK_AbsTime, not lebendig,
  // AC-ground-reducible, or strictly consistent while that option is on.
  if (p->Redundant) return 0;
  if (!TP_LebtZumZeitpunkt(p, static_cast<int64_t>(HK_AbsTime))) return 0;
  if (!p->lebendig) return 0;
  if (p->ACGrundreduzibel) return 0;
  if (PA_doSK() && p->StrengKonsistent) return 0;
  return 1;
}

int U1_KritElternBrauchbar(TermpaarT *O, TermzelleT *, TermpaarT *I) {
  return u1_Brauchbar(O) && u1_Brauchbar(I);
}

int U1_KritAussenGeordnet(TermpaarT *O, TermzelleT *c, TermpaarT *) {
  // Records with Nummer >= 0 pass unchecked; otherwise the candidate is dropped when sigma(r_O) is
  // greater than the peak under ORD_TermGroesserUnif.
  if (O->Nummer >= 0) return 1;
  return !ORD_TermGroesserUnif(u1_Links(O), u1_Spitze(O, c));
}

int U1_KritInnenGeordnet(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  if (I->Nummer >= 0) return 1;
  // Both are built for their inner pointers: rechtsInnen is sigma(r_I), spitzeInnen sigma(l_I);
  // the terms stay cached for insertion.
  u1_Rechts(O, c, I);
  u1_Spitze(O, c);
  return !ORD_TermGroesserUnif(u1_Cache.rechtsInnen, u1_Cache.spitzeInnen);
}

int U1_KritSubconSubst(TermpaarT *, TermzelleT *, TermpaarT *) {
  // Each bound variable's term is instantiated and tested for reducibility; the instance is freed
  // before the answer so nothing leaks on rejection.
  for (int k = 0; k < u1_AnzBindungen; k++) {
    TermzelleT *instance = u1_Sigma(u1_Bindung[u1_Bindungsstapel[k]]);
    const int reducible = NF_TermReduzibel(PA_SubconR(), PA_SubconE(), instance);
    TO_TermLoeschen(instance);
    if (reducible) return 0;
  }
  return 1;
}

int U1_KritSubcon(TermpaarT *O, TermzelleT *c, TermpaarT *) {
  u1_Spitze(O, c);
  // Rejects when a proper subterm of sigma(l_I) inside the peak is reducible by the subcon rules
  // or equations.
  return !NF_EchterTeiltermReduzibel(PA_SubconR(), PA_SubconE(), u1_Cache.spitzeInnen);
}

int U1_KritSubconP(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  // Only left sides of length 6 or more on both parents are tested.
  if (O->laengeLinks < 6 || I->laengeLinks < 6) return 1;
  TermzelleT *peak = u1_Spitze(O, c);
  if (!AC_Reduzibel(peak)) return 1;
  IO_DruckeFlex("ACreduzibel: %t\n", peak);
  return 0;
}

// c on the path root, first argument's root, ... down to the first leaf of t.
static bool u1_AufLinkemPfad(const TermzelleT *c, const TermzelleT *t) {
  // In the preorder chain the Nachf of a function cell is its first argument, so following Nachf
  // until a constant walks the leftmost path: for f(g(a,b),c) it visits f, g, a.
  for (;; t = t->Nachf) {
    if (t == c) return true;
    if (SO_Stelligkeit(t->Symbol) == 0) return false;
  }
}

int U1_KritEinsStern(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  bool pass;
  // With existence goals and an eq on O's left: two eq sides pass only when one of them is equal
  // to true; otherwise c must lie on the leftmost path of one of eq's two arguments.
  if (PM_Existenzziele && O->linkeSeite->Symbol == SO_EQ) {
    if (I->linkeSeite->Symbol == SO_EQ) {
      pass = O->rechteSeite->Symbol == SO_TRUE || I->rechteSeite->Symbol == SO_TRUE;
    } else {
      TermzelleT *first = O->linkeSeite->Nachf;
      pass = u1_AufLinkemPfad(c, first) || u1_AufLinkemPfad(c, first->Ende->Nachf);
    }
  } else {
    pass = u1_AufLinkemPfad(c, O->linkeSeite);
  }
  // Every rejection by this criterion clears HK_fair.
  if (!pass) HK_fair = 0;
  return pass;
}

static bool u1_NichtInGleichungen(SymbolT f) {
  // Only function symbols 0 .. SO_LetzteFVar with InGleichungen 0 count; under existence goals
  // symbols from SO_EQ up never do.
  if (f < 0 || f > SO_LetzteFVar) return false;
  if (PM_Existenzziele && f >= SO_EQ) return false;
  return SO_SymbolInfo[f].InGleichungen == 0;
}

int U1_KritNusfu(TermpaarT *O, TermzelleT *c, TermpaarT *) {
  // Cells before c in preorder are exactly those that can contain it; one with such a symbol whose
  // subterm contains c rejects.
  for (TermzelleT *d = O->linkeSeite; d != c; d = d->Nachf)
    if (u1_NichtInGleichungen(d->Symbol) && TO_ZelleImTeilterm(c, d)) return 0;
  return 1;
}

static bool u1_WahrFalsch(const TermzelleT *l, const TermzelleT *r) {
  return (l->Symbol == SO_TRUE && r->Symbol == SO_FALSE) ||
         (l->Symbol == SO_FALSE && r->Symbol == SO_TRUE);
}

// The pair of the candidate unwraps as a goal inequation whose sides unify.
static bool u1_PaarSchliesst(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  // U2 keeps its own substitution; resetting it before and after keeps this test from leaving
  // bindings behind.
  TermzelleT *s, *t;
  if (!Z_GemantelteUngleichungEntmanteln(&s, &t, u1_Links(O), u1_Rechts(O, c, I))) return false;
  U2_SubstAufIdentitaetSetzen();
  const bool unify = U2_WeiterUnifiziert(s, t) != 0;
  U2_SubstAufIdentitaetSetzen();
  return unify;
}

// Passes when an inner combinator tuple meets c inside the goal side chosen by u1_ZielseiteLinks,
// when the pair closes a goal, or under existence goals when the pair is true against false.
int U1_KritBack(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  TermzelleT *s, *t;
  if (TO_IstKombinatorTupel(I->rechteSeite, I->linkeSeite) &&
      Z_GemantelteUngleichungEntmanteln(&s, &t, O->linkeSeite, O->rechteSeite) &&
      TO_ZelleImTeilterm(c, u1_ZielseiteLinks ? s : t))
    return 1;
  if (u1_PaarSchliesst(O, c, I)) return 1;
  if (PM_Existenzziele && u1_WahrFalsch(u1_Links(O), u1_Rechts(O, c, I))) return 1;
  // Otherwise the candidate is dropped and fairness is given up.
  HK_fair = 0;
  return 0;
}

// Counts apply cells in the whole subterm t.
static int u1_Apply_Zellen(const TermzelleT *t) {
  int n = 0;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol == TO_ApplyOperator) n++;
    if (c == t->Ende) break;
  }
  return n;
}

// t->Nachf is the first argument and its Ende->Nachf the second.
static TermzelleT *u1_ZweitesArgument(const TermzelleT *t) { return t->Nachf->Ende->Nachf; }

// Stage 1: whether the kernel k found by the current pair is worth recording.
static bool u1_KernAufzeichnen(TermzelleT *k) {
  // For each constant or symbol above SO_LetzteFVar, the first combinator-defining equation that
  // contains it decides: the kernel must then contain the symbol too, or it is not recorded.
  for (int s = 0; s <= SO_GroesstesFktSymb; s++) {
    if (!(SO_Stelligkeit(static_cast<SymbolT>(s)) == 0 || s > SO_LetzteFVar)) continue;
    for (ConszelleT *e = PM_Gleichungen; e != nullptr; e = e->cdr) {
      ConszelleT *pair = static_cast<ConszelleT *>(e->car);
      TermzelleT *l = static_cast<TermzelleT *>(pair->car);
      TermzelleT *r = reinterpret_cast<TermzelleT *>(pair->cdr);
      TermzelleT *defining = TO_IstKombinatorTupel(l, r)   ? l
                             : TO_IstKombinatorTupel(r, l) ? r
                                                           : nullptr;
      if (defining == nullptr || !TO_SymbolEnthalten(static_cast<SymbolT>(s), defining)) continue;
      if (!TO_SymbolEnthalten(static_cast<SymbolT>(s), k)) return false;
      break;
    }
  }
  // A ground apply kernel whose second argument u has at most three apply cells is also refused
  // when u equals a term met by starting at k's first argument and stepping to second arguments
  // along the apply chain.
  if (TO_TermIstGrund(k) && k->Symbol == TO_ApplyOperator) {
    TermzelleT *u = u1_ZweitesArgument(k);
    if (u1_Apply_Zellen(u) <= 3) {
      for (TermzelleT *w = k->Nachf;; w = u1_ZweitesArgument(w)) {
        if (TO_TermeGleich(w, u)) return false;
        if (w->Symbol != TO_ApplyOperator) break;
      }
    }
  }
  return true;
}

// A fact eq(u, v) = true with a non-variable u: the binding of the first variable of u.
static bool u1_Fixpunkt(TermpaarT *p) {
  // The first side of the form eq(u, v) facing true decides; the other side is only tried when u
  // is a variable or the side has another form.
  TermzelleT *sides[2] = {p->linkeSeite, p->rechteSeite};
  for (int k = 0; k < 2; k++) {
    TermzelleT *eq = sides[k], *other = sides[1 - k];
    if (eq->Symbol != SO_EQ || other->Symbol != SO_TRUE) continue;
    TermzelleT *u = eq->Nachf;
    if (u->Symbol < 0) continue;
    // The first variable in u's preorder is instantiated as the fixpoint combinator; when u has
    // none the result is false without trying the other side.
    for (TermzelleT *c = u;; c = c->Nachf) {
      if (c->Symbol < 0) {
        KO_Fixpunktkombinator = u1_Sigma(c);
        KO_KonsultationErforderlich = 1;
        return true;
      }
      if (c == u->Ende) break;
    }
    return false;
  }
  return false;
}

int U1_KritKern(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  // HK_fair is cleared on every call, whatever the outcome.
  HK_fair = 0;
  TermzelleT *s, *t;
  // Requires an inner combinator tuple, an outer wrapped inequation and c inside its unwrapped
  // right side t.
  const bool combinator = TO_IstKombinatorTupel(I->rechteSeite, I->linkeSeite) &&
                          Z_GemantelteUngleichungEntmanteln(&s, &t, O->linkeSeite, O->rechteSeite) &&
                          TO_ZelleImTeilterm(c, t);
  switch (KO_Stufe) {
    case 1: {
      if (!combinator) return 0;
      // Built before the test on KO_Kern so the cache already holds them when the pair is
      // inserted.
      TermzelleT *l = u1_Links(O), *r = u1_Rechts(O, c, I);
      if (KO_Kern != nullptr) return 1;
      TermzelleT *ps, *pt;
      if (!Z_GemantelteUngleichungEntmanteln(&ps, &pt, l, r)) return 1;
      U2_SubstAufIdentitaetSetzen();
      // When the unwrapped sides do not unify further the pair passes unrecorded.
      if (!U2_WeiterUnifiziert(ps, pt)) {
        U2_SubstAufIdentitaetSetzen();
        return 1;
      }
      // Without several stages the search moves directly to stage 12.
      if (!KO_Mehrstufig) {
        U2_SubstAufIdentitaetSetzen();
        KO_Stufe = 12;
        return 1;
      }
      // The kernel is read from U2 before the reset clears its substitution.
      TermzelleT *k = U2_MGU(ps);
      U2_SubstAufIdentitaetSetzen();
      // A refused kernel is freed; an accepted one is kept in KO_Kern and asks for consultation.
      if (!u1_KernAufzeichnen(k)) {
        TO_TermLoeschen(k);
        return 1;
      }
      KO_Kern = k;
      KO_KonsultationErforderlich = 1;
      return 1;
    }
    case 2: {
      if (combinator) {
        TermzelleT *ps, *pt;
        // A combinator pair whose unwrapped left side is a variable passes; all others are dropped
        // after the fixpoint test.
        if (Z_GemantelteUngleichungEntmanteln(&ps, &pt, u1_Links(O), u1_Rechts(O, c, I)) &&
            ps->Symbol < 0)
          return 1;
      }
      if (O->IstGemantelteUngleichung && u1_Fixpunkt(I)) return 0;
      if (I->IstGemantelteUngleichung) u1_Fixpunkt(O);
      return 0;
    }
    case 3:
      return 0;
    case 4:
      if (u1_PaarSchliesst(O, c, I)) return 1;
      if (!PM_Existenzziele) return 0;
      return u1_WahrFalsch(u1_Links(O), u1_Rechts(O, c, I));
    case 12:
      u1_Links(O);
      u1_Rechts(O, c, I);
      if (!PM_Existenzziele) return 0;
      // Stage 12 keeps only true-against-false pairs, and only under existence goals.
      return u1_WahrFalsch(u1_Cache.links, u1_Cache.rechts);
    default:
      return 1;
  }
}

// ---------------------------------------------------------------------------------
// Set-up.

void U1_InitApriori() {
  // The first call allocates the bank; later calls only clear bindings.
  if (u1_BindungAnfang == nullptr) u1_Erweitern(-1);
  u1_AufhebenBis(0);
  u1_AnzKriterien = 0;
  u1_Kriterien[0] = nullptr;
}

void U1_Zuruecksetzen() {
  if (u1_BindungAnfang != nullptr) u1_AufhebenBis(0);
  u1_AnzKriterien = 0;
  u1_Kriterien[0] = nullptr;
  u1_Primaer = u1_Aktuell = nullptr;
  // Clears the copy record without freeing its terms.
  u1_Kopie = TermpaarT{};
  u1_ZielseiteLinks = 0;
  u1_CacheLeeren();
}

void U1_VariablenfelderAnpassen(int n) {
  // Widens only; the bank never shrinks.
  if (n < u1_Niedrigste) u1_Erweitern(n);
}

static void u1_Anhaengen(u1_KriteriumT k) {
  // Writes the terminator after each append, so u1_Kriterien stays null-terminated.
  u1_Kriterien[u1_AnzKriterien++] = k;
  u1_Kriterien[u1_AnzKriterien] = nullptr;
}

// The order matters: u1_Kandidat stops at the first failing criterion, and the cheap usability
// test runs before the ones that build cached terms.
void U1_InitAposteriori() {
  u1_AnzKriterien = 0;
  u1_Kriterien[0] = nullptr;
  u1_Anhaengen(U1_KritElternBrauchbar);
  u1_Anhaengen(U1_KritAussenGeordnet);
  u1_Anhaengen(U1_KritInnenGeordnet);
  if (PA_SubconR() || PA_SubconE())
    u1_Anhaengen(PA_SubconSubst() ? U1_KritSubconSubst : U1_KritSubcon);
  else if (PA_SubconP())
    u1_Anhaengen(U1_KritSubconP);
  if (PA_EinsSternAn()) u1_Anhaengen(U1_KritEinsStern);
  if (PA_NusfuAn()) u1_Anhaengen(U1_KritNusfu);
  if (PA_KernAn()) u1_Anhaengen(U1_KritKern);
  if (PA_BackAn()) {
    TO_KombinatorapparatAktivieren();
    u1_ZielseiteLinks = 0;
    // The goal's head symbol is found by following first arguments down the apply chain of the
    // first goal's left term.
    if (PM_Ziele != nullptr) {
      const TermzelleT *c =
          static_cast<TermzelleT *>(static_cast<ConszelleT *>(PM_Ziele->car)->car);
      while (c->Symbol == TO_ApplyOperator) c = c->Nachf;
      u1_ZielseiteLinks = u1_NichtInGleichungen(c->Symbol) ? 1 : 0;
    }
    u1_Anhaengen(U1_KritBack);
  }
}

int U1_AnzahlKriterien() { return u1_AnzKriterien; }
int (*U1_Kriterium(int k))(TermpaarT *, TermzelleT *, TermpaarT *) { return u1_Kriterien[k]; }

// Reports capacities, not current heights.
uint64_t U1_AusdehnungKopierstapel() { return static_cast<uint64_t>(u1_Kopierstapel.kapazitaet); }
int U1_AusdehnungKopierstapel2() { return u1_Kopieren.kapazitaet; }

// ---------------------------------------------------------------------------------
// Candidates and insertion.

static void u1_Einfuegen(TermpaarT *O, TermzelleT *c, TermpaarT *I, TermzelleT *lhs,
                         TermzelleT *rhs) {
  // KPV_BIT_I_GEGEN marks pairs found while the mirror record is current.
  uint64_t posWord = u1_Aktuell->IstPrimaer ? 0 : KPV_BIT_I_GEGEN;
  TermpaarT *other;
  // Exactly one parent is the copy: as outer it sets KPV_BIT_IN_I, and the other parent is the
  // stored fact.
  if (O == &u1_Kopie) {
    other = I;
    posWord |= KPV_BIT_IN_I;
  } else if (I == &u1_Kopie) {
    other = O;
  } else {
    our_error("ups");
  }
  // KPV_BIT_J_GEGEN marks a partner that is not its fact's primary record.
  if (!other->IstPrimaer) posWord |= KPV_BIT_J_GEGEN;
  const uint64_t i = static_cast<uint64_t>(u1_Aktuell->geburtsTag);
  const uint64_t j = static_cast<uint64_t>(other->geburtsTag);
  // The current fact must be born no earlier than its partner, so i >= j.
  if (i < j) our_error("############## ActualParent ist nicht A[i]\n");
  // The position of c in O's left side goes into the low bits; U1_KPAnStelle and the rebuilding
  // functions read it back through TO_TermAnStelle.
  posWord |= static_cast<uint64_t>(TO_StelleVonTeilterm(c, O->linkeSeite)) & KPV_POS_MASKE;
  KPV_insertCP(lhs, rhs, i, j, posWord);
}

// Runs the criteria; the survivor is built and inserted. Bindings stay to the caller.
static void u1_Kandidat(TermpaarT *O, TermzelleT *c, TermpaarT *I) {
  // The pairs of one big fact may take long: poll for a timeout or SIGTERM.
  SI_Pruefpunkt();
  // Each candidate starts with an empty cache, so no term from a previous one is reused.
  u1_CacheLeeren();
  for (int k = 0; k < u1_AnzKriterien; k++)
    if (!u1_Kriterien[k](O, c, I)) {
      u1_CacheFreigeben();
      return;
    }
  // lhs and rhs pass to KPV_insertCP, so the cache is cleared without freeing them; only the peak
  // is freed here.
  TermzelleT *lhs = u1_Links(O);
  TermzelleT *rhs = u1_Rechts(O, c, I);
  if (u1_Cache.spitze != nullptr) TO_TermLoeschen(u1_Cache.spitze);
  u1_CacheLeeren();
  u1_Einfuegen(O, c, I, lhs, rhs);
}

// ---------------------------------------------------------------------------------
// The tree walk of the forward pass.

static TermzelleT *u1_Stelle = nullptr;  // the overlapped cell of the copy
// Chooses how u1_BlattGefunden reads a leaf's records.
static int u1_Gleichungsmodus = 0;       // 1 while walking the equation tree

static void u1_BlattGefunden(BlattT *leaf) {
  // In the rule tree only the first record of a leaf is a partner.
  if (!u1_Gleichungsmodus) {
    TermpaarT *R = leaf->ErstesTermpaar;
    if (R != u1_Primaer) u1_Kandidat(&u1_Kopie, u1_Stelle, R);
    return;
  }
  for (TermpaarT *E = leaf->ErstesTermpaar; E != nullptr; E = E->Nachf)
    if (E != u1_Primaer && E != u1_Primaer->Gegenrichtung) u1_Kandidat(&u1_Kopie, u1_Stelle, E);
}

// The rest of a stored left side from cell rest on against the pending query subterms.
static void u1_Blatt(BlattT *leaf, TermzelleT *rest) {
  // The remaining stored cells are consecutive sibling subterms; each is unified with the next
  // pending query subterm, then the stack height and the bindings are restored so the caller's
  // state is unchanged.
  const int mark = u1_AnzBindungen;
  const int pending = u1_Anfrage.hoehe;
  bool ok = true;
  // rest null means the stored side was fully matched on the way down.
  for (TermzelleT *c = rest; c != nullptr && ok; c = c->Ende->Nachf)
    ok = u1_Unifizieren(c, u1_Anfrage.pop());
  u1_Anfrage.hoehe = pending;
  if (ok) u1_BlattGefunden(leaf);
  u1_AufhebenBis(mark);
}

static void u1_Abstieg(InnererKnotenT *node);

static inline void u1_Weiter(DSKnotenT *child, TermzelleT *rest) {
  if (BK_IstBlatt(child))
    u1_Blatt(BK_Blatt(child), rest);
  else
    u1_Abstieg(BK_Innerer(child));
}

// At an inner node with the next query subterm on top of the pending stack.
static void u1_Abstieg(InnererKnotenT *node) {
  // Pops the next query subterm and tries every kind of branch in turn: the same function symbol,
  // stored subterms at jump entries for an unbound query variable, a fresh stored variable, and
  // stored variables met before; q is put back at the end.
  const int top = u1_Anfrage.hoehe - 1;
  TermzelleT *q = u1_Anfrage.xs[top];
  TermzelleT *d = u1_Deref(q);
  u1_Anfrage.hoehe = top;
  const int mark = u1_AnzBindungen;
  // The node's next fresh stored variable; the ones from -1 down to neu + 1 were met earlier on
  // the path.
  const SymbolT neu = static_cast<SymbolT>(-BK_Variablenslots(node));

  if (d->Symbol >= 0) {
    DSKnotenT *child = BK_Nachfolger(node, d->Symbol);
    if (child != nullptr) {
      const int arity = SO_Stelligkeit(d->Symbol);
      // Slots are pushed first and filled from the top down, so the first argument ends on top:
      // for arity 2, xs[top+1] is the first argument and xs[top] the second.
      for (int k = 0; k < arity; k++) u1_Anfrage.push(nullptr);
      TermzelleT *a = d->Nachf;
      for (int k = 1; k <= arity; k++, a = a->Ende->Nachf) u1_Anfrage.xs[top + arity - k] = a;
      // At a leaf the match continues with the leaf's unmatched rest.
      u1_Weiter(child, BK_IstBlatt(child) ? BK_Blatt(child)->Rest : nullptr);
      u1_Anfrage.hoehe = top;
    }
  } else {
    // An unbound variable takes every stored subterm that begins here as a whole.
    for (SprungeintragT *j = node->Sprungquellen; j != nullptr; j = j->NachfAusQuelle) {
      // The query variable is bound to each whole stored subterm; the occurs check can refuse one.
      if (!u1_Binden(d->Symbol, j->Zelle)) continue;
      // At a leaf the stored side resumes after the subterm just taken.
      u1_Weiter(j->Ziel, BK_IstBlatt(j->Ziel) ? j->Zelle->Ende->Nachf : nullptr);
      u1_AufhebenBis(mark);
      u1_Anfrage.hoehe = top;
    }
  }

  // A new stored variable takes the query subterm.
  if (DSKnotenT *child = BK_Nachfolger(node, neu); child != nullptr) {
    // A fresh stored variable cannot clash, so it is bound directly to the dereferenced query
    // cell.
    u1_Setzen(neu, d);
    u1_Weiter(child, BK_IstBlatt(child) ? BK_Blatt(child)->Rest : nullptr);
    u1_AufhebenBis(mark);
    u1_Anfrage.hoehe = top;
  }
  // A stored variable met before must unify with it.
  for (SymbolT v = -1; v > neu; v--) {
    DSKnotenT *child = BK_Nachfolger(node, v);
    if (child == nullptr) continue;
    TermzelleT *b = u1_B(v);
    // A bound earlier variable must unify with its binding; an unbound one is simply bound.
    bool ok = b != nullptr ? u1_Unifizieren(b, d) : u1_Binden(v, d);
    if (ok) u1_Weiter(child, BK_IstBlatt(child) ? BK_Blatt(child)->Rest : nullptr);
    u1_AufhebenBis(mark);
    u1_Anfrage.hoehe = top;
  }
  // Restores the popped query so the caller's pending stack is as before.
  u1_Anfrage.xs[top] = q;
  u1_Anfrage.hoehe = top + 1;
}

static void u1_BaumDurchsuchen(DSBaumT *tree, TermzelleT *query) {
  // An empty tree gives no candidates.
  if (tree->Wurzel == nullptr) return;
  const int base = u1_Anfrage.hoehe;
  u1_Anfrage.push(query);
  u1_Abstieg(tree->Wurzel);
  u1_Anfrage.hoehe = base;
}

// ---------------------------------------------------------------------------------
// The passes.

static void u1_Vorwaerts(bool equationsFirst) {
  // Each non-variable cell of the copy's left side is a query into both trees; with equationsFirst
  // false, k = 0 gives Gleichungsmodus 0, so the rule tree comes first.
  for (TermzelleT *p = u1_Kopie.linkeSeite; p != nullptr; p = p->Nachf) {
    if (p->Symbol < 0) continue;
    u1_Stelle = p;
    for (int k = 0; k < 2; k++) {
      u1_Gleichungsmodus = (k == 0) == equationsFirst;
      u1_BaumDurchsuchen(u1_Gleichungsmodus ? &RE_Gleichungsbaum : &RE_Regelbaum, p);
    }
  }
}

static void u1_RueckwaertsBaum(DSBaumT *tree) {
  // Every live, non-redundant stored record acts as outer parent at each of its non-variable
  // positions below the root, with the copy's left side as inner.
  const int64_t now = static_cast<int64_t>(HK_AbsTime);
  for (BlattT *leaf = tree->ErstesBlatt; leaf != nullptr; leaf = leaf->Nachf)
    for (TermpaarT *F = leaf->ErstesTermpaar; F != nullptr; F = F->Nachf) {
      // Polled per record since a tree may hold many.
      SI_Pruefpunkt();
      if (!TP_LebtZumZeitpunkt(F, now) || F->Redundant) continue;
      for (TermzelleT *p = F->linkeSeite->Nachf; p != nullptr; p = p->Nachf) {
        if (p->Symbol < 0) continue;
        const int mark = u1_AnzBindungen;
        if (u1_Unifizieren(p, u1_Kopie.linkeSeite)) u1_Kandidat(F, p, &u1_Kopie);
        u1_AufhebenBis(mark);
      }
    }
}

static void u1_Rueckwaerts(bool equationsFirst) {
  u1_RueckwaertsBaum(equationsFirst ? &RE_Gleichungsbaum : &RE_Regelbaum);
  u1_RueckwaertsBaum(equationsFirst ? &RE_Regelbaum : &RE_Gleichungsbaum);
}

// Root overlap of the copy (outer) with a record of the new fact (inner).
static void u1_Wurzel(TermpaarT *inner) {
  // Bindings are undone whether or not a candidate was inserted.
  const int mark = u1_AnzBindungen;
  if (u1_Unifizieren(u1_Kopie.linkeSeite, inner->linkeSeite))
    u1_Kandidat(&u1_Kopie, u1_Kopie.linkeSeite, inner);
  u1_AufhebenBis(mark);
}

static void u1_KopieAnlegen(TermpaarT *N) {
  u1_Kopie = TermpaarT{};
  // Shifted below every stored variable so one binding array serves both the copy and the stored
  // facts.
  u1_Kopie.linkeSeite = TO_TermkopieVariablenVerschoben(N->linkeSeite, BO_Variablenbankgrenze);
  u1_Kopie.rechteSeite = TO_TermkopieVariablenVerschoben(N->rechteSeite, BO_Variablenbankgrenze);
  u1_Kopie.Nummer = N->Nummer;
  u1_Kopie.lebendig = N->lebendig;
  u1_Kopie.IstGemantelteUngleichung = N->IstGemantelteUngleichung;
  u1_Kopie.geburtsTag = N->geburtsTag;
  u1_Kopie.todesTag = N->todesTag;
}

static void u1_Erweiterungen(TermpaarT *f);

void U1_KPsBildenZuFaktum(TermpaarT *N) {
  // Such facts only give extension pairs at ACC symbols, and fairness is given up.
  if (N->ACGrundreduzibel || (PA_doSK() && N->StrengKonsistent)) {
    HK_fair = 0;
    u1_Erweiterungen(N);
    return;
  }
  // A ground-joinable fact gives no pairs at all.
  if (N->GrundZusammenfuehrbar) return;
  u1_Primaer = u1_Aktuell = N;
  u1_KopieAnlegen(N);
  u1_Vorwaerts(false);
  u1_Rueckwaerts(false);
  // For a negative Nummer the fact also overlaps itself at the root, then, when not symmetric, the
  // mirror orientation runs the same passes.
  if (N->Nummer < 0) {
    u1_Wurzel(N);
    if (!N->IstSymmetrisch) {
      TermpaarT *M = N->Gegenrichtung;
      u1_Aktuell = M;
      // After the swap the copy matches the mirror record M.
      TO_TermeTauschen(&u1_Kopie.linkeSeite, &u1_Kopie.rechteSeite);
      u1_Wurzel(N);
      u1_Vorwaerts(true);
      u1_Rueckwaerts(true);
      u1_Wurzel(M);
    }
  }
  // The copy's terms belong to this call and are freed here.
  TO_TermLoeschen(u1_Kopie.linkeSeite);
  TO_TermLoeschen(u1_Kopie.rechteSeite);
  u1_Kopie.linkeSeite = u1_Kopie.rechteSeite = nullptr;
  u1_Primaer = u1_Aktuell = nullptr;
}

// Restricted to the two facts: no tree is searched, and every non-variable position of each left
// side meets the other's left side.
void U1_KPsZwischenFakten(TermpaarT *a, TermpaarT *b) {
  if (a->GrundZusammenfuehrbar || b->GrundZusammenfuehrbar) return;
  // Each fact in turn as the new one, the other as its only partner: the overlaps of
  // both roles, a with b as outer and as inner.
  for (int k = 0; k < 2; k++) {
    TermpaarT *N = k == 0 ? a : b, *P = k == 0 ? b : a;
    u1_Primaer = u1_Aktuell = N;
    u1_KopieAnlegen(N);
    for (TermzelleT *p = u1_Kopie.linkeSeite; p != nullptr; p = p->Nachf) {
      if (p->Symbol < 0) continue;
      const int mark = u1_AnzBindungen;
      if (u1_Unifizieren(p, P->linkeSeite)) u1_Kandidat(&u1_Kopie, p, P);
      u1_AufhebenBis(mark);
    }
    TO_TermLoeschen(u1_Kopie.linkeSeite);
    TO_TermLoeschen(u1_Kopie.rechteSeite);
  }
  u1_Primaer = u1_Aktuell = nullptr;
}

// ---------------------------------------------------------------------------------
// Extension pairs at ACC symbols.

// The permuted copy of side at the cell of the given position, or null when the
// ordering forbids the step (unless forced).
static TermzelleT *u1_Permutiert(const TermzelleT *side, int position, bool forced, int *leftComm) {
  // Works on a copy of side: c is the cell at position, a and b its two arguments. When b has c's
  // symbol, b's first argument is compared with a and the subterms at c and b are swapped;
  // otherwise b is compared with a and c is swapped with a's last cell. Unless forced, a greater
  // compared term frees the copy and yields null.
  TermzelleT *copy = TO_TermkopieXX(side);
  TermzelleT *c = TO_TermAnStelle(copy, position);
  TermzelleT *a = c->Nachf;
  TermzelleT *b = a->Ende->Nachf;
  *leftComm = b->Symbol == c->Symbol;
  if (*leftComm) {
    TermzelleT *b1 = b->Nachf;
    if (!forced && ORD_TermGroesserUnif(b1, a)) {
      TO_TermLoeschen(copy);
      return nullptr;
    }
    TO_TeiltermeTauschen(c, b);
  } else {
    if (!forced && ORD_TermGroesserUnif(b, a)) {
      TO_TermLoeschen(copy);
      return nullptr;
    }
    TO_TeiltermeTauschen(c, a->Ende);
  }
  return copy;
}

static void u1_SeiteErweitern(TermpaarT *f, TermzelleT *side, TermzelleT *other, bool rightOfRule,
                              uint64_t bit30) {
  // Positions count cells of side in chain order from 0, matching posWord.
  int position = 0;
  for (TermzelleT *c = side; c != nullptr; c = c->Nachf, position++) {
    if (c->Symbol < 0 || !MM_ACC_aktiviert(c->Symbol)) continue;
    int leftComm;
    TermzelleT *permuted = u1_Permutiert(side, position, false, &leftComm);
    if (permuted == nullptr) continue;
    // Partner 0 and KPV_BIT_IN_I mark an extension pair; bit30 carries KPV_BIT_I_GEGEN for the
    // other side or mirror.
    const uint64_t posWord =
        (static_cast<uint64_t>(position) & KPV_POS_MASKE) | KPV_BIT_IN_I | bit30;
    TermzelleT *copy = TO_TermkopieXX(other);
    // The permuted side keeps its place in the pair: right of a rule, left otherwise.
    if (rightOfRule)
      KPV_insertCP(permuted, copy, static_cast<uint64_t>(f->geburtsTag), 0, posWord);
    else
      KPV_insertCP(copy, permuted, static_cast<uint64_t>(f->geburtsTag), 0, posWord);
  }
}

static void u1_Erweiterungen(TermpaarT *f) {
  u1_SeiteErweitern(f, f->linkeSeite, f->rechteSeite, false, 0);
  // Positive numbers extend the right side only when the options for AC-ground-reducible or
  // strictly consistent facts allow it; non-symmetric others extend the mirror's left side.
  if (f->Nummer > 0) {
    if ((f->ACGrundreduzibel && PA_acgRechts()) || (f->StrengKonsistent && PA_skRechts()))
      u1_SeiteErweitern(f, f->rechteSeite, f->linkeSeite, true, KPV_BIT_I_GEGEN);
  } else if (!f->IstSymmetrisch) {
    TermpaarT *M = f->Gegenrichtung;
    u1_SeiteErweitern(f, M->linkeSeite, M->rechteSeite, false, KPV_BIT_I_GEGEN);
  }
}

void U1_CC_KPRekonstruieren(TermpaarT *f, uint64_t posWord, int side, SelektierterKPT *out) {
  // side 0 means the left side was permuted, so its right side becomes lhs.
  out->lhs = TO_TermkopieXX(side == 0 ? f->rechteSeite : f->linkeSeite);
  const TermzelleT *given = side == 0 ? f->linkeSeite : f->rechteSeite;
  const int position = static_cast<int>(posWord & KPV_POS_MASKE);
  TermzelleT *c = TO_TermAnStelle(given, position);
  // The recorded position must hold an ACC symbol; anything else is reported and stops the run.
  if (c->Symbol < 0 || !MM_ACC_aktiviert(c->Symbol)) {
    TermzelleT *t = TO_TermkopieXX(given);
    IO_DruckeFlex("links = %t, rechts = %t, pos = %z, Stelle = %t rechts = %b...\n", out->lhs, t,
                  posWord, c, side);
    our_error("U1_CC_KPRekonstruieren: die Position war kein AC-Symbol!\n");
  }
  int leftComm;
  // Forced, so the ordering test cannot refuse the step being rebuilt.
  out->rhs = u1_Permutiert(given, position, true, &leftComm);
  out->Elter2 = leftComm ? MM_C_Gleichung(c->Symbol) : MM_CGleichung(c->Symbol);
}

// ---------------------------------------------------------------------------------
// Rebuilding.

// The pair of the overlap (O outer at c, inner sides l_I, r_I already apart from l_O's
// variables); 0 when they do not unify. Bindings undone.
static bool u1_Bauen(TermpaarT *O, TermzelleT *c, TermzelleT *innerL, TermzelleT *innerR,
                     UTermT *lhs, UTermT *rhs) {
  // Unifies c with the inner left side and builds the pair as in u1_Links and u1_Rechts; the start
  // of sigma(r_I) is not needed.
  const int mark = u1_AnzBindungen;
  const bool ok = u1_Unifizieren(c, innerL);
  if (ok) {
    *lhs = u1_Sigma(O->rechteSeite);
    TermzelleT *start;
    *rhs = u1_SigmaErsetzt(O->linkeSeite, c, innerR, &start);
  }
  u1_AufhebenBis(mark);
  return ok;
}

void U1_KPRekonstruieren(TermpaarT *O, uint64_t posWord, TermpaarT *I, UTermT *lhs, UTermT *rhs) {
  TermzelleT *c = TO_TermAnStelle(O->linkeSeite, static_cast<int>(posWord & KPV_POS_MASKE));
  bool ok;
  // A self-overlap needs the inner variables apart from the outer ones; with a mirror, shifting G
  // serves, and its right side is O's left side.
  if (O == I && O->Gegenrichtung != nullptr) {
    // The other record holds the fact's sides the other way round: shifted, its right
    // side is the inner left side.
    TermpaarT *G = O->Gegenrichtung;
    RE_TermpaarVerschieben(G);
    ok = u1_Bauen(O, c, G->rechteSeite, G->linkeSeite, lhs, rhs);
    RE_TermpaarZurueckschieben(G);
  } else if (O == I) {
    // Without a mirror the fact's sides are copied with shifted variables and freed after.
    TermzelleT *l = TO_TermkopieVariablenVerschoben(O->linkeSeite, BO_Variablenbankgrenze);
    TermzelleT *r = TO_TermkopieVariablenVerschoben(O->rechteSeite, BO_Variablenbankgrenze);
    ok = u1_Bauen(O, c, l, r, lhs, rhs);
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  } else {
    RE_TermpaarVerschieben(I);
    ok = u1_Bauen(O, c, I->linkeSeite, I->rechteSeite, lhs, rhs);
    RE_TermpaarZurueckschieben(I);
  }
  if (!ok) our_assertion_failed("U1_KPRekonstruieren: the identified overlap does not unify");
}

void U1_KPRekonstruierenAusTermen(UTermT outerL, UTermT outerR, UTermT innerL, UTermT innerR,
                                 uint64_t posWord, UTermT *lhs, UTermT *rhs) {
  TermpaarT O{};
  O.linkeSeite = outerL;
  O.rechteSeite = outerR;
  TermzelleT *c = TO_TermAnStelle(outerL, static_cast<int>(posWord & KPV_POS_MASKE));
  TermzelleT *l = TO_TermkopieVariablenVerschoben(innerL, BO_Variablenbankgrenze);
  TermzelleT *r = TO_TermkopieVariablenVerschoben(innerR, BO_Variablenbankgrenze);
  const bool ok = u1_Bauen(&O, c, l, r, lhs, rhs);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  if (!ok) our_assertion_failed("U1_KPRekonstruierenAusTermen: the overlap does not unify");
}

int U1_KPAnStelle(TermpaarT *O, uint64_t posWord, TermpaarT *I, UTermT *lhs, UTermT *rhs) {
  return U1_KPAnZelle(O, TO_TermAnStelle(O->linkeSeite, static_cast<int>(posWord & KPV_POS_MASKE)),
                      I, lhs, rhs);
}

// Variable positions never give a pair, and differing head symbols end most positions before any
// shifting.
int U1_KPAnZelle(TermpaarT *O, TermzelleT *c, TermpaarT *I, UTermT *lhs, UTermT *rhs) {
  if (c->Symbol < 0) return 0;
  // Two different function symbols never unify: most positions end here, before the
  // inner fact's variables are shifted.
  if (I->linkeSeite->Symbol >= 0 && I->linkeSeite->Symbol != c->Symbol) return 0;
  TermpaarT copy;
  const bool same = O == I;
  if (same) {
    copy = *I;
    copy.linkeSeite = TO_TermkopieXX(I->linkeSeite);
    copy.rechteSeite = TO_TermkopieXX(I->rechteSeite);
    I = &copy;
  }
  RE_TermpaarVerschieben(I);
  const int mark = u1_AnzBindungen;
  int result = 0;
  if (u1_Unifizieren(c, I->linkeSeite)) {
    u1_CacheLeeren();
    int k = 0;
    while (k < u1_AnzKriterien && u1_Kriterien[k](O, c, I)) k++;
    if (k == u1_AnzKriterien) {
      *lhs = u1_Links(O);
      *rhs = u1_Rechts(O, c, I);
      if (u1_Cache.spitze != nullptr) TO_TermLoeschen(u1_Cache.spitze);
      u1_CacheLeeren();
      result = 1;
    } else {
      u1_CacheFreigeben();
    }
  }
  u1_AufhebenBis(mark);
  if (same) {
    TO_TermLoeschen(copy.linkeSeite);
    TO_TermLoeschen(copy.rechteSeite);
  } else {
    RE_TermpaarZurueckschieben(I);
  }
  return result;
}

// ---------------------------------------------------------------------------------
// Services.

int U1_TermeUnifizierbar(UTermT s, UTermT t) {
  // Bindings are undone, so the test leaves no trace.
  const int mark = u1_AnzBindungen;
  const int result = u1_Unifizieren(s, t) ? 1 : 0;
  u1_AufhebenBis(mark);
  return result;
}

void U1_DruckeBindungen() {
  for (int k = 0; k < u1_AnzBindungen; k++) {
    const SymbolT v = u1_Bindungsstapel[k];
    // Each binding is shown fully instantiated, with the variable printed as a positive number.
    TermzelleT *instance = u1_Sigma(u1_Bindung[v]);
    IO_DruckeFlex("x%d <- %t\n", -v, instance);
    TO_TermLoeschen(instance);
  }
}

// ---- the unification measure ----
//
// Works with a substitution of its own (applied on reading), so that it neither sees
// nor disturbs the bindings of a walk it may be called from.

static TermzelleT **u1m_BindungAnfang = nullptr;
// A bank of its own, widened like u1_Bindung but without a binding stack; u1m_Gebunden takes its
// place.
static TermzelleT **u1m_Bindung = nullptr;
static int u1m_Niedrigste = 0;
static u1_StapelT<SymbolT> u1m_Gebunden;
static u1_StapelT<u1_BereichT> u1m_Offen, u1m_Naechste;

static inline TermzelleT *&u1m_B(SymbolT v) {
  if (v < u1m_Niedrigste) {
    const int lowest = SO_VarDelta(v, 8);
    TermzelleT **neu =
        static_cast<TermzelleT **>(our_alloc(sizeof(TermzelleT *) * (-lowest + 1)));
    for (int k = 0; k <= -lowest; k++) neu[k] = nullptr;
    TermzelleT **bank = neu - lowest;
    for (int k = u1m_Niedrigste; k < 0; k++) bank[k] = u1m_Bindung[k];
    if (u1m_BindungAnfang != nullptr) our_dealloc(u1m_BindungAnfang);
    u1m_BindungAnfang = neu;
    u1m_Bindung = bank;
    u1m_Niedrigste = lowest;
  }
  return u1m_Bindung[v];
}

static TermzelleT *u1m_Deref(TermzelleT *c) {
  while (c->Symbol < 0 && u1m_B(c->Symbol) != nullptr) c = u1m_B(c->Symbol);
  return c;
}

// Occurrences of x in u under the substitution.
static uint64_t u1m_Vorkommen(SymbolT x, TermzelleT *u) {
  uint64_t n = 0;
  const int base = u1_Vorkommen.hoehe;
  u1_Vorkommen.push({u, u->Ende});
  while (u1_Vorkommen.hoehe > base) {
    u1_BereichT r = u1_Vorkommen.pop();
    for (TermzelleT *c = r.von;; c = c->Nachf) {
      if (c->Symbol < 0) {
        TermzelleT *d = u1m_Deref(c);
        if (d->Symbol == x)
          n++;
        else if (d->Symbol >= 0)
          u1_Vorkommen.push({d, d->Ende});
      }
      if (c == r.bis) break;
    }
  }
  return n;
}

// Compares the terms in breadth-first sweeps with a weight m that starts at the larger depth and
// drops by one per sweep down to 1. A clash adds m, an occurs failure 2*m per occurrence, a
// solvable variable is bound. With depth d, f(a,b) against f(a,c) pairs the arguments in sweep
// one, then b against c costs d-1.
uint64_t U1_Unifikationsmass(UTermT s, UTermT t) {
  const int ds = TO_Termtiefe(s), dt = TO_Termtiefe(t);
  uint64_t m = static_cast<uint64_t>(ds > dt ? ds : dt);
  uint64_t total = 0;
  u1m_Offen.hoehe = 0;
  u1m_Offen.push({s, t});
  while (u1m_Offen.hoehe > 0) {
    u1m_Naechste.hoehe = 0;
    for (int k = 0; k < u1m_Offen.hoehe; k++) {
      TermzelleT *a = u1m_Deref(u1m_Offen.xs[k].von), *b = u1m_Deref(u1m_Offen.xs[k].bis);
      // Equal symbols pair their arguments for the next sweep.
      if (a->Symbol == b->Symbol) {
        TermzelleT *x = a->Nachf, *y = b->Nachf;
        for (int i = SO_Stelligkeit(a->Symbol); i > 0; i--, x = x->Ende->Nachf, y = y->Ende->Nachf)
          u1m_Naechste.push({x, y});
      } else if (a->Symbol < 0 || b->Symbol < 0) {
        const SymbolT x = a->Symbol < 0 ? a->Symbol : b->Symbol;
        TermzelleT *u = a->Symbol < 0 ? b : a;
        // Against a variable there is no occurrence, so distinct variables are simply bound.
        const uint64_t occurrences = u->Symbol < 0 ? 0 : u1m_Vorkommen(x, u);
        if (occurrences > 0) {
          total += 2 * m * occurrences;
        } else {
          u1m_B(x) = u;
          u1m_Gebunden.push(x);
        }
      } else {
        total += m;
      }
    }
    // The next sweep works on what is pending now.
    u1m_Offen.hoehe = 0;
    for (int k = 0; k < u1m_Naechste.hoehe; k++) u1m_Offen.push(u1m_Naechste.xs[k]);
    // The weight never falls below 1.
    if (u1m_Offen.hoehe > 0 && m > 1) m--;
  }
  while (u1m_Gebunden.hoehe > 0) u1m_Bindung[u1m_Gebunden.pop()] = nullptr;
  return total;
}
