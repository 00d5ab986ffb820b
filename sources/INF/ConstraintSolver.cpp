// The constraint solver: decomposition, variable binding, a solved form with
// transitive derivations and a cycle test, and case splits along the path ordering.
//
// Contexts made for the recursion share the bindings array of the context they extend
// unless a new binding is made. Recorded solutions are copies with their own array and
// cells; they share terms with the caller's constraints and context.
#include "INF/ConstraintSolver.h"

#include <cstdlib>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "RUN/Parameter.h"

namespace {

// Search mode read by co_record: 0 makes the first solution end the search with 1, nonzero records
// a copy of each solution and goes on. co_search and CO_testEquation set it and restore it
// afterwards.
int co_allSolutions = 0;
// Solutions recorded by co_record in the running search, pushed at the head, so newest first.
DConsT *co_solutions = nullptr;
int co_solutionCount = 0;
// With a value above 0, co_record returns 1 and ends the search once the count exceeds it; 0 or
// below means no bound.
int co_solutionLimit = 0;

// The matrix only grows. It has co_cycleDim rows of co_cycleDim bytes, and its contents are
// rebuilt on each co_hasCycle call.
int64_t co_cycleDim = 0;
char *co_cycleMatrix = nullptr;  // co_cycleDim x co_cycleDim: row x has y below x

// One alternative and its sort keys for qsort in CO_sortDCons; the keys are computed once so that
// the comparison does no counting.
struct SortEntryT {
  ContextStruct *context;
  int bound;
  int greater;
  int greaterEqual;
};
// Grown by CO_growSortBuf in multiples of 16 entries; the used entries are zeroed again after each
// sort.
SortEntryT *co_sortBuf = nullptr;
int co_sortBufSize = 0;

// Indexed by the constraint kind 0 to 2, as CO_checkSingle uses it for printing.
const char *const co_opText[] = {":>:", ":=:", ":>="};

bool co_isConstant(SymbolT f) { return SO_Stelligkeit(f) == 0; }

// Follows one binding only. A variable (negative symbol) is replaced by its bound term, which is
// returned as it is, without further dereferencing; an unbound variable or a non-variable comes
// back unchanged.
const TermzelleT *co_deref1(const ContextStruct *context, const TermzelleT *t) {
  if (t->Symbol < 0) {
    if (const TermzelleT *b = CO_binding(context->bindings, t->Symbol)) return b;
  }
  return t;
}

// The array is indexed from below its base pointer: bindings[-i] for the variable of symbol -i.
// The n+1 slots from bindings[-n] up to bindings[0] are copied into a new block, and the pointer
// to the copy's slot 0 is returned, so indexing with -i works on the copy unchanged.
TermzelleT **co_copyBindings(TermzelleT *const *bindings) {
  const int64_t n = CO_bindingsSize(bindings);
  TermzelleT **base =
      static_cast<TermzelleT **>(our_alloc(static_cast<uint64_t>(n + 1) * sizeof(TermzelleT *)));
  std::memcpy(base, bindings - n, static_cast<size_t>(n + 1) * sizeof(TermzelleT *));
  return base + n;
}

// Copies the cells in order and ends the copy with tail; an empty list returns tail itself. The
// terms are shared, not copied.
EConsT *co_copyList(const EConsT *list, EConsT *tail) {
  EConsT *first = tail, **link = &first;
  for (; list != nullptr; list = list->next) {
    EConsT *e = CO_newEcons(list->s, list->t, tail, list->kind);
    *link = e;
    link = &e->next;
  }
  return first;
}

// The copy owns a new bindings array and new solved cells, so changes to either do not reach the
// original context.
ContextStruct *co_copyContext(const ContextStruct *context) {
  ContextStruct *c = CO_newContext(co_copyBindings(context->bindings));
  c->solved = co_copyList(context->solved, nullptr);
  return c;
}

// A context that shares its bindings array with another: the array is not released.
void co_deleteSharingContext(ContextStruct *context) {
  CO_deleteEConsList(context->solved, nullptr);
  SV_ElementZurueckgeben(&CO_ContextManager, context);
}

// Maps a comparison result to whether the constraint kind holds; :>= accepts both Groesser and
// Gleich. Any other kind stops with an error.
int co_satisfies(int code, int32_t kind) {
  switch (kind) {
    case CO_Gt: return code == Groesser;
    case CO_Eq: return code == Gleich;
    case CO_Ge: return code == Groesser || code == Gleich;
    default: our_error("falscher compare (5)");
  }
}

// Matches only literally: same kind, same orientation, structurally equal sides. Constraints that
// would follow from others are not found here.
int co_inSolved(const ContextStruct *context, const TermzelleT *s, const TermzelleT *t,
                int32_t kind) {
  for (const EConsT *e = context->solved; e != nullptr; e = e->next)
    if (e->kind == kind && TO_TermeGleich(e->s, s) && TO_TermeGleich(e->t, t)) return 1;
  return 0;
}

// 0 violated, 1 holds, 2 undecided.
int co_checkConstraint(const ContextStruct *context, const TermzelleT *s, const TermzelleT *t,
                       int32_t kind) {
  // A decided comparison gives 0 or 1 through co_satisfies; an incomparable pair counts as holding
  // only when it is recorded literally in the solved form, and otherwise as undecided (2).
  const int code = CO_LPOCMPUnder(context, s, t);
  if (code == Unvergleichbar) return co_inSolved(context, s, t, kind) ? 1 : 2;
  return co_satisfies(code, kind);
}

// ---- the cycle test ----

void co_growCycleMatrix(int64_t n) {
  // Old contents are dropped without copying, which is enough because co_hasCycle clears the whole
  // matrix before it fills it.
  if (n <= co_cycleDim) return;
  if (co_cycleMatrix != nullptr) our_dealloc(co_cycleMatrix);
  co_cycleMatrix = static_cast<char *>(our_alloc(static_cast<uint64_t>(n * n)));
  co_cycleDim = n;
}

// Variable symbol -1 is row and column 0. Example: n = 4, x = -3, y = -1 gives byte 2 * 4 + 0 = 8.
char &co_below(int64_t n, SymbolT x, SymbolT y) {
  return co_cycleMatrix[(-int64_t{x} - 1) * n + (-int64_t{y} - 1)];
}

// Marks the variables of t as below x: strictly, except the root of a non-strict
// right side (and the root of the binding such a root is bound to).
void co_markBelow(const ContextStruct *context, int64_t n, SymbolT x, const TermzelleT *t,
                  bool skipRoot) {
  // Walks the cells of t from t to t->Ende through Nachf, so every subterm is visited. Each
  // variable is marked and its binding is walked as well; only the root of a :>= right side, and
  // the root of that root's binding, stay unmarked. Example: x :>= y leaves y unmarked, while x
  // :>= f(y) and x :>: y mark y. Variables beyond the matrix size are walked but not marked.
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0) {
      const bool root = c == t;
      if (!(skipRoot && root) && -int64_t{c->Symbol} <= n) co_below(n, x, c->Symbol) = 1;
      if (const TermzelleT *b = CO_binding(context->bindings, c->Symbol))
        co_markBelow(context, n, x, b, skipRoot && root);
    }
    if (c == t->Ende) return;
  }
}

// Builds the relation "x is above y" from the solved constraints whose left side is a variable,
// closes it transitively over the left-side variables and reports 1 when some variable ends up
// above itself. Example: x :>: y and y :>: x put y in x's row and x in y's row, and the closure
// through y puts x into x's own row.
int co_hasCycle(const ContextStruct *context) {
  if (context == nullptr || context->solved == nullptr) return 0;
  const int64_t n = CO_bindingsSize(context->bindings);
  co_growCycleMatrix(n);
  std::memset(co_cycleMatrix, 0, static_cast<size_t>(n * n));
  // When no left side is a variable in range, lo stays above hi, the loops below do nothing and
  // the result is 0.
  int64_t lo = n + 1, hi = 0;  // range of left-side variables, as indices 1..n
  for (const EConsT *e = context->solved; e != nullptr; e = e->next) {
    const int64_t x = -int64_t{e->s->Symbol};
    // Skips left sides that are not variables, and variables beyond the bindings array.
    if (x <= 0 || x > n) continue;
    co_markBelow(context, n, e->s->Symbol, e->t, e->kind == CO_Ge);
    if (x < lo) lo = x;
    if (x > hi) hi = x;
  }
  // Only left-side variables have rows with marks, so only they pass marks on.
  for (int64_t k = lo; k <= hi; k++)
    for (int64_t i = lo; i <= hi; i++) {
      char *row = co_cycleMatrix + (i - 1) * n;
      if (!row[k - 1]) continue;
      const char *via = co_cycleMatrix + (k - 1) * n;
      // The whole row is merged, not only the lo..hi range, because the marks in row k may be on
      // any variable, including ones that never occur on a left side.
      for (int64_t j = 0; j < n; j++) row[j] |= via[j];
    }
  for (int64_t i = lo; i <= hi; i++)
    if (co_cycleMatrix[(i - 1) * n + (i - 1)]) return 1;
  return 0;
}

// ---- the search ----

int co_solve(EConsT *pending, ContextStruct *context);

// In first-solution mode this returns 1 without storing anything, so the success travels back up
// and ends the search. In all-solutions mode a copy is stored, and 0 normally makes the callers go
// on with their other alternatives.
int co_record(const ContextStruct *context) {
  if (!co_allSolutions) return 1;
  DConsT *d = SV_ElementNehmen<DConsT>(&CO_DConsManager);
  d->context = co_copyContext(context);
  d->next = co_solutions;
  co_solutions = d;
  co_solutionCount++;
  return co_solutionLimit > 0 && co_solutionCount > co_solutionLimit;
}

// Fails at once when x occurs in the term under the current bindings. Otherwise the binding is
// made in a fresh copy of the bindings array, so that the caller's context keeps its own.
int co_bindVariable(SymbolT x, const TermzelleT *term, EConsT *rest, ContextStruct *context) {
  if (CO_occursUnder(context, x, term)) return 0;
  TermzelleT **bindings = co_copyBindings(context->bindings);
  TermzelleT *bound = const_cast<TermzelleT *>(term);
  CO_setBinding(bindings, x, bound);
  const int64_t n = CO_bindingsSize(bindings);
  for (int64_t i = 1; i <= n; i++)
    if (bindings[-i] != nullptr && bindings[-i]->Symbol == x) bindings[-i] = bound;
  ContextStruct *next = CO_newContext(bindings);
  EConsT *again = rest, **againLink = &again;
  EConsT **solvedLink = &next->solved;
  // Solved constraints with x at the root of either side are queued again in front of rest,
  // because the new binding may now decide them; all other constraints stay in the solved form of
  // the new context.
  for (const EConsT *e = context->solved; e != nullptr; e = e->next) {
    EConsT *copy = CO_newEcons(e->s, e->t, nullptr, e->kind);
    if (e->s->Symbol == x || e->t->Symbol == x) {
      copy->next = rest;
      *againLink = copy;
      againLink = &copy->next;
    } else {
      *solvedLink = copy;
      solvedLink = &copy->next;
    }
  }
  // A cycle in the remaining solved form means no solution. The requeued cells and the new context
  // are released afterwards, but rest still belongs to the caller.
  const int result = co_hasCycle(next) ? 0 : co_solve(again, next);
  CO_deleteEConsList(again, rest);
  co_deleteContext(next);
  return result;
}

// Any code outside 0 to 2 stops with an error; first only selects the message.
void co_checkDerived(int code, int first) {
  if (code < 0 || code > 2) our_error(first ? "wrong BRI(3)" : "wrong BRI(4)");
}

// The new context shares the caller's bindings array, since no binding is made here, and starts
// its solved form with the added constraint. result -1 means still open, 0 means failed; each of
// the following steps stops once result is 0.
int co_addSolved(const TermzelleT *s, const TermzelleT *t, int32_t kind, EConsT *rest,
                 ContextStruct *context) {
  TermzelleT *cs = const_cast<TermzelleT *>(s), *ct = const_cast<TermzelleT *>(t);
  ContextStruct *next = CO_newContext(context->bindings);
  EConsT *added = CO_newSingleEcons(cs, ct, kind);
  next->solved = added;
  EConsT **link = &added->next;
  int result = -1;
  // Each old solved constraint is checked again under the new context: one that now fails ends the
  // branch, one that now holds is dropped, and only the undecided ones are kept.
  for (const EConsT *d = context->solved; d != nullptr && result < 0; d = d->next) {
    const int code = co_checkConstraint(next, d->s, d->t, d->kind);
    if (code == 0) result = 0;
    if (code != 2) continue;
    EConsT *copy = CO_newEcons(d->s, d->t, nullptr, d->kind);
    *link = copy;
    link = &copy->next;
  }
  if (result < 0 && co_hasCycle(next)) result = 0;
  EConsT *derived = rest, **derivedLink = &derived;
  // Transitivity with each kept constraint d. If t is a variable and d starts with it, s op d.t is
  // derived; if s is a variable and d ends with it, d.s op t is derived. op is :>= only when both
  // constraints are :>=. Example: adding x :>: y to y :>= z derives x :>: z.
  for (const EConsT *d = added->next; d != nullptr && result < 0; d = d->next) {
    const int32_t op = kind == CO_Ge && d->kind == CO_Ge ? CO_Ge : CO_Gt;
    for (int first = 1; first >= 0 && result < 0; first--) {
      const TermzelleT *l, *r;
      if (first) {
        if (t->Symbol >= 0 || d->s->Symbol != t->Symbol) continue;
        l = s;
        r = d->t;
      } else {
        if (s->Symbol >= 0 || d->t->Symbol != s->Symbol) continue;
        l = d->s;
        r = t;
      }
      const int code = co_checkConstraint(next, l, r, op);
      co_checkDerived(code, first);
      if (code == 0) result = 0;
      if (code != 2) continue;
      // Derived constraints that are still undecided are queued in front of rest, so co_solve
      // treats them before the caller's remaining constraints.
      EConsT *e = CO_newEcons(const_cast<TermzelleT *>(l), const_cast<TermzelleT *>(r), rest, op);
      *derivedLink = e;
      derivedLink = &e->next;
    }
  }
  if (result < 0) result = co_solve(derived, next);
  CO_deleteEConsList(derived, rest);
  co_deleteSharingContext(next);
  return result;
}

// Only the cells of list up to rest are released; rest belongs to the caller.
int co_solveWith(EConsT *list, EConsT *rest, ContextStruct *context) {
  const int result = co_solve(list, context);
  CO_deleteEConsList(list, rest);
  return result;
}

// s :>: t_j for every argument t_j of t from `from` on, in front of rest.
EConsT *co_greaterThanArgs(TermzelleT *s, TermzelleT *from, TermzelleT *t, EConsT *rest) {
  EConsT *first = rest, **link = &first;
  for (TermzelleT *a = from; a != nullptr && a != t->Ende->Nachf; a = a->Ende->Nachf) {
    EConsT *e = CO_newEcons(s, a, rest, CO_Gt);
    *link = e;
    link = &e->next;
  }
  return first;
}

// Splits s :>: t, or s :>= t when nonStrict, for two non-variable terms that are not yet
// comparable, by the precedence of their root symbols. Each alternative is solved separately, and
// the first nonzero result is returned. So in first-solution mode the first success wins, while in
// all-solutions mode every alternative is searched.
int co_lpoSplit(ContextStruct *context, TermzelleT *s, TermzelleT *t, EConsT *rest,
                int nonStrict) {
  const TermzelleT *sEnd = s->Ende->Nachf;
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    // Only a dominating argument can help here: some argument a of s with a :>= t. A constant s
    // has no arguments and fails.
    case Kleiner:
    case Unvergleichbar:
      if (s->Ende == s) return 0;
      for (TermzelleT *a = s->Nachf; a != sEnd; a = a->Ende->Nachf)
        if (const int r = co_solveWith(CO_newEcons(a, t, rest, CO_Ge), rest, context)) return r;
      return 0;
    // Here s only has to be above every argument of t, and a constant t adds no constraint at all.
    case Groesser:
      if (co_isConstant(t->Symbol)) return co_solve(rest, context);
      return co_solveWith(co_greaterThanArgs(s, t->Nachf, t, rest), rest, context);
    case Gleich: {
      if (co_isConstant(s->Symbol)) return nonStrict ? co_solve(rest, context) : 0;
      // Lexicographic alternatives, one for each position k: the arguments before k equal, the
      // argument at k strictly greater (or :>= at the last position when nonStrict), and s :>:
      // every later argument of t. Example: f(a1, a2) :>: f(b1, b2) tries a1 :>: b1 with s :>: b2,
      // and then a1 = b1 with a2 :>: b2.
      for (TermzelleT *ak = s->Nachf, *bk = t->Nachf; ak != sEnd;
           ak = ak->Ende->Nachf, bk = bk->Ende->Nachf) {
        const bool last = ak->Ende == s->Ende;
        EConsT *list = co_greaterThanArgs(s, last ? nullptr : bk->Ende->Nachf, t, rest);
        list = CO_newEcons(ak, bk, list, nonStrict && last ? CO_Ge : CO_Gt);
        EConsT *eqs = list, **link = &eqs;
        for (TermzelleT *a = s->Nachf, *b = t->Nachf; a != ak; a = a->Ende->Nachf, b = b->Ende->Nachf) {
          EConsT *e = CO_newEcons(a, b, list, CO_Eq);
          *link = e;
          link = &e->next;
        }
        if (const int r = co_solveWith(eqs, rest, context)) return r;
      }
      // The remaining alternative: an argument of s, from the second one on, that is :>= t.
      for (TermzelleT *a = s->Nachf->Ende->Nachf; a != sEnd; a = a->Ende->Nachf)
        if (co_solveWith(CO_newEcons(a, t, rest, CO_Ge), rest, context)) return 1;
      return 0;
    }
    default: our_error("wrong compare 8");
  }
}

// Works through the pending constraints front to back. A constraint that holds is dropped and the
// loop goes on; one that is violated returns 0; the first constraint that needs a binding, a
// solved entry, a split or a decomposition hands the rest of the work to a recursive call.
int co_solve(EConsT *pending, ContextStruct *context) {
  for (;;) {
    if (pending == nullptr) return co_record(context);
    TermzelleT *s = const_cast<TermzelleT *>(co_deref1(context, pending->s));
    TermzelleT *t = const_cast<TermzelleT *>(co_deref1(context, pending->t));
    const int32_t kind = pending->kind;
    EConsT *rest = pending->next;
    const int code = CO_LPOCMPUnder(context, s, t);
    if (code != Unvergleichbar) {
      if (!co_satisfies(code, kind)) return 0;
      pending = rest;
      continue;
    }
    if (co_inSolved(context, s, t, kind)) {
      pending = rest;
      continue;
    }
    if (s->Symbol < 0) {
      if (kind != CO_Eq) return co_addSolved(s, t, kind, rest, context);
      // Of two variables, the one with the more negative symbol is bound to the other. Example:
      // symbols -5 and -2 bind -5 to the variable -2. Equal variables would already have compared
      // as Gleich, so reaching the error means that comparison failed.
      if (t->Symbol >= 0 || s->Symbol < t->Symbol) return co_bindVariable(s->Symbol, t, rest, context);
      if (s->Symbol == t->Symbol) our_error("versuch x an x zu binden");
      return co_bindVariable(t->Symbol, s, rest, context);
    }
    if (t->Symbol < 0) {
      if (kind != CO_Eq) return co_addSolved(s, t, kind, rest, context);
      return co_bindVariable(t->Symbol, s, rest, context);
    }
    // Neither side is a variable from here on, so an ordering constraint can only be split along
    // the path ordering.
    if (kind == CO_Gt || kind == CO_Ge) return co_lpoSplit(context, s, t, rest, kind == CO_Ge);
    if (kind != CO_Eq) our_error("falscher compare (7)");
    if (s->Symbol != t->Symbol) return 0;
    if (co_isConstant(s->Symbol)) {
      pending = rest;
      continue;
    }
    // Equal roots: the equation is replaced by the equations of their arguments, position by
    // position.
    EConsT *eqs = rest, **link = &eqs;
    for (TermzelleT *a = s->Nachf, *b = t->Nachf; a != s->Ende->Nachf;
         a = a->Ende->Nachf, b = b->Ende->Nachf) {
      EConsT *e = CO_newEcons(a, b, rest, CO_Eq);
      *link = e;
      link = &e->next;
    }
    return co_solveWith(eqs, rest, context);
  }
}

// Runs a search in the given mode with the given bound; the module's list and count
// are reset, the previous bound is restored.
DConsT *co_search(EConsT *list, ContextStruct *context, int all, int limit, int *result) {
  const int savedAll = co_allSolutions, savedLimit = co_solutionLimit;
  DConsT *savedList = co_solutions;
  const int savedCount = co_solutionCount;
  co_allSolutions = all;
  co_solutionLimit = limit;
  co_solutions = nullptr;
  co_solutionCount = 0;
  ContextStruct *own = nullptr;
  if (context == nullptr) context = own = CO_newContext(CO_allocBindings());
  *result = co_solve(list, context);
  if (own != nullptr) co_deleteContext(own);
  DConsT *found = co_solutions;
  co_allSolutions = savedAll;
  co_solutionLimit = savedLimit;
  co_solutions = savedList;
  co_solutionCount = savedCount;
  return found;
}

// ---- sorting ----

int co_compareSortEntries(const void *pa, const void *pb) {
  const SortEntryT *a = static_cast<const SortEntryT *>(pa);
  const SortEntryT *b = static_cast<const SortEntryT *>(pb);
  if (a->bound != b->bound) return a->bound < b->bound ? -1 : 1;
  if (a->greater != b->greater) return a->greater > b->greater ? -1 : 1;
  if (a->greaterEqual != b->greaterEqual) return a->greaterEqual > b->greaterEqual ? -1 : 1;
  return 0;
}

void co_fillSortEntry(SortEntryT *entry, ContextStruct *context) {
  entry->context = context;
  entry->bound = CO_countBound(context->bindings);
  entry->greater = CO_countKind(context->solved, CO_Gt);
  entry->greaterEqual = CO_countKind(context->solved, CO_Ge);
}

// Makes room for the whole list and fills the entries in list order; returns the number of
// alternatives.
int co_fillSortBuf(const DConsT *list) {
  const int n = CO_dconsLength(list);
  CO_growSortBuf(n);
  int i = 0;
  for (const DConsT *d = list; d != nullptr; d = d->next) co_fillSortEntry(&co_sortBuf[i++], d->context);
  return n;
}

// The list cells stay where they are and take the contexts in sorted order; afterwards the used
// entries are cleared again.
void co_readSortBuf(DConsT *list, int n) {
  int i = 0;
  for (DConsT *d = list; d != nullptr; d = d->next) d->context = co_sortBuf[i++].context;
  std::memset(co_sortBuf, 0, static_cast<size_t>(n) * sizeof(SortEntryT));
}

// ---- minimising ----

int co_contextImplies(const ContextStruct *a, TermzelleT *const *bindings, const EConsT *solved) {
  const int64_t n = CO_bindingsSize(bindings);
  for (int64_t i = 1; i <= n; i++) {
    const TermzelleT *u = bindings[-i];
    if (u == nullptr) continue;
    TermzelleT x;
    x.Nachf = nullptr;
    x.Symbol = static_cast<SymbolT>(-i);
    x.Marke = 0;
    x.Ende = &x;
    if (!CO_equalUnder(a, &x, u)) return 0;
  }
  for (const EConsT *e = solved; e != nullptr; e = e->next)
    if (co_checkConstraint(a, e->s, e->t, e->kind) != 1) return 0;
  return 1;
}

int co_implies(const ContextStruct *a, const ContextStruct *b) {
  return co_contextImplies(a, b->bindings, b->solved);
}

// Removes from the list every alternative that implies the context.
DConsT *co_removeImplying(DConsT *list, const ContextStruct *context) {
  DConsT **link = &list;
  while (*link != nullptr) {
    DConsT *d = *link;
    if (co_implies(d->context, context)) {
      *link = d->next;
      co_deleteContext(d->context);
      SV_ElementZurueckgeben(&CO_DConsManager, d);
    } else {
      link = &d->next;
    }
  }
  return list;
}

// The solved constraint of c between x and u (either way round), or null.
EConsT *co_constraintBetween(const ContextStruct *c, SymbolT x, const TermzelleT *u) {
  for (EConsT *e = c->solved; e != nullptr; e = e->next) {
    if (e->s->Symbol == x && e->s->Ende == e->s && TO_TermeGleich(e->t, u)) return e;
    if (e->t->Symbol == x && e->t->Ende == e->t && TO_TermeGleich(e->s, u)) return e;
  }
  return nullptr;
}

// Whether `bound` (binding x to u) and `withCons` (a constraint between x and u, taken as
// :>=) together are `withCons`: the constraint's kind stays :>= on success.
int co_tryMerge(ContextStruct *bound, ContextStruct *withCons, SymbolT x, TermzelleT *u) {
  EConsT *e = co_constraintBetween(withCons, x, u);
  if (e == nullptr) return 0;
  const int32_t kind = e->kind;
  e->kind = CO_Ge;
  if (co_implies(bound, withCons)) {
    if (CO_binding(withCons->bindings, x) != nullptr) our_error("Cannot happen ;-(");
    CO_setBinding(withCons->bindings, x, u);
    const int back = co_implies(withCons, bound);
    CO_setBinding(withCons->bindings, x, nullptr);
    if (back) return 1;
  }
  e->kind = kind;
  return 0;
}

// With -mergeDCons: folds a into a kept alternative where x :> u and x = u make x :>= u.
// Returns 1 when a is covered and must not be added.
int co_merge(DConsT *kept, ContextStruct *a) {
  for (DConsT *k = kept; k != nullptr; k = k->next) {
    const int64_t n = CO_bindingsSize(a->bindings);
    for (int64_t i = 1; i <= n; i++)
      if (TermzelleT *u = a->bindings[-i]; u != nullptr && i <= CO_bindingsSize(k->context->bindings))
        if (co_tryMerge(a, k->context, static_cast<SymbolT>(-i), u)) return 1;
    const int64_t m = CO_bindingsSize(k->context->bindings);
    for (int64_t i = 1; i <= m; i++) {
      TermzelleT *u = k->context->bindings[-i];
      if (u == nullptr || i > n) continue;
      EConsT *e = co_constraintBetween(a, static_cast<SymbolT>(-i), u);
      if (e == nullptr) continue;
      // The kind is saved so that a's cell can be restored after the copy is made: a belongs to
      // the input list, which CO_minimizeDCons leaves unchanged.
      const int32_t kind = e->kind;
      if (co_tryMerge(k->context, a, static_cast<SymbolT>(-i), u)) {
        ContextStruct *replacement = co_copyContext(a);
        e->kind = kind;
        co_deleteContext(k->context);
        k->context = replacement;
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

// ---- entries ----

DConsT *CO_getAllSolutions(EConsT *list, ContextStruct *context) {
  // The search result is not needed here; the list of solutions is the answer, and it has no
  // bound.
  int result;
  return co_search(list, context, 1, 0, &result);
}

DConsT *CO_getAllSolutionsLimited(EConsT *list, ContextStruct *context, int limit) {
  int result;
  return co_search(list, context, 1, limit > 0 ? limit : 0, &result);
}

// In first-solution mode co_record stores nothing, so the answer is the search result alone.
int CO_satisfiableUnder(EConsT *list, ContextStruct *context) {
  int result;
  DConsT *found = co_search(list, context, 0, 0, &result);
  CO_deleteDConsList(found);
  return result;
}

int CO_getAllSolutionsInBothDirections(TermzelleT *s, TermzelleT *t, ContextStruct *context,
                                       DConsT **first, DConsT **second) {
  EConsT *greater = CO_newSingleEcons(s, t, CO_Gt);
  *first = CO_getAllSolutions(greater, context);
  CO_deleteEcons(greater);
  if (*first == nullptr) return 0;
  // Example: three solutions in first give the bound 2, so the second search stops once it has
  // recorded a third solution, because co_record stops only when the count exceeds the bound.
  const int limit = 5 - CO_dconsLength(*first);
  EConsT *notGreater = CO_newSingleEcons(t, s, CO_Ge);
  *second = CO_getAllSolutionsLimited(notGreater, context, limit);
  CO_deleteEcons(notGreater);
  return 1;
}

void CO_sortDCons(DConsT *list) {
  // An empty list or a list of one alternative is already sorted.
  if (list == nullptr || list->next == nullptr) return;
  const int n = co_fillSortBuf(list);
  std::qsort(co_sortBuf, static_cast<size_t>(n), sizeof(SortEntryT), co_compareSortEntries);
  co_readSortBuf(list, n);
}

// Each input alternative is skipped when it implies one already kept. Otherwise the kept
// alternatives that imply it are removed, it may be merged in, or else a copy is pushed at the
// head, so the result comes out in reverse input order.
DConsT *CO_minimizeDCons(DConsT *list) {
  DConsT *kept = nullptr;
  for (const DConsT *d = list; d != nullptr; d = d->next) {
    ContextStruct *a = d->context;
    bool redundant = false;
    for (const DConsT *k = kept; k != nullptr && !redundant; k = k->next)
      redundant = co_implies(a, k->context);
    if (redundant) continue;
    kept = co_removeImplying(kept, a);
    if (PA_mergeDCons() && co_merge(kept, a)) continue;
    DConsT *copy = SV_ElementNehmen<DConsT>(&CO_DConsManager);
    copy->context = co_copyContext(a);
    copy->next = kept;
    kept = copy;
  }
  return kept;
}

int CO_dconsLength(const DConsT *list) {
  int n = 0;
  for (; list != nullptr; list = list->next) n++;
  return n;
}

// Counts the non-null slots from 1 to the array's size.
int CO_countBound(TermzelleT *const *bindings) {
  int count = 0;
  const int64_t n = CO_bindingsSize(bindings);
  for (int64_t i = 1; i <= n; i++) count += bindings[-i] != nullptr;
  return count;
}

int CO_countKind(const EConsT *list, int32_t kind) {
  int count = 0;
  for (; list != nullptr; list = list->next) count += list->kind == kind;
  return count;
}

// Rounds up to a multiple of 16: a request for 17 entries allocates 32. Entries beyond the old
// size are zeroed.
void CO_growSortBuf(int n) {
  if (n <= co_sortBufSize) return;
  const int size = (n + 15) / 16 * 16;
  co_sortBuf = static_cast<SortEntryT *>(our_realloc(
      co_sortBuf, static_cast<uint64_t>(size) * sizeof(SortEntryT), "reallocating co_sortBuf"));
  std::memset(co_sortBuf + co_sortBufSize, 0,
              static_cast<size_t>(size - co_sortBufSize) * sizeof(SortEntryT));
  co_sortBufSize = size;
}

void CO_mergerProblem() { our_error("merger problem ORD_OrdIstcLPO"); }

// ---- test driver ----

int CO_satisfiable(EConsT *list) {
  ContextStruct *context = CO_newContext(CO_allocBindings());
  const int result = CO_satisfiableUnder(list, context);
  co_deleteContext(context);
  return result;
}

// Kinds outside 0 to 2 stop with an error before co_opText is indexed.
int CO_checkSingle(TermzelleT *s, TermzelleT *t, int32_t kind) {
  if (kind < 0 || kind > 2) our_error("falscher compare (5)");
  IO_DruckeFlex("checking %t %s %t\n", s, co_opText[kind], t);
  EConsT *e = CO_newSingleEcons(s, t, kind);
  ContextStruct *context = CO_newContext(CO_allocBindings());
  int result;
  // An all-solutions search; the solutions found are only released again, and only the search's
  // result is returned.
  DConsT *found = co_search(e, context, 1, 0, &result);
  CO_deleteDConsList(found);
  co_deleteContext(context);
  CO_deleteEcons(e);
  return result;
}

// Requires a function symbol within the range of named symbols, with a name and an arity of 2.
static bool co_named(const TermzelleT *t, const char *name) {
  return t->Symbol >= 0 && t->Symbol <= SO_LetzteFVar && IO_Namen[t->Symbol] != nullptr &&
         std::strcmp(IO_Namen[t->Symbol], name) == 0 && SO_Stelligkeit(t->Symbol) == 2;
}

// The same name test as co_named, without the arity check.
static bool co_namedConstant(const TermzelleT *t, const char *name) {
  return t->Symbol >= 0 && t->Symbol <= SO_LetzteFVar && IO_Namen[t->Symbol] != nullptr &&
         std::strcmp(IO_Namen[t->Symbol], name) == 0;
}

// A variable is rejected before the name test. The two arguments of the constraint term become the
// two sides, shared, not copied.
static EConsT *co_econsFromTerm(TermzelleT *t, EConsT *next) {
  if (t->Symbol < 0) our_error("Formaterror 11");
  int32_t kind;
  if (co_named(t, "cgt"))
    kind = CO_Gt;
  else if (co_named(t, "cge"))
    kind = CO_Ge;
  else if (co_named(t, "ceq"))
    kind = CO_Eq;
  else
    our_error("Formaterror 12");
  TermzelleT *s = t->Nachf;
  return CO_newEcons(s, s->Ende->Nachf, next, kind);
}

// Follows right-nested "and" terms and keeps their order: and(c1, and(c2, c3)) gives c1, c2, c3.
// The left argument of each "and" has to be a constraint term itself.
EConsT *CO_constraintsFromTerm(TermzelleT *t) {
  EConsT *first = nullptr, **link = &first;
  while (t->Symbol >= 0 && co_named(t, "and")) {
    EConsT *e = co_econsFromTerm(t->Nachf, nullptr);
    *link = e;
    link = &e->next;
    t = t->Nachf->Ende->Nachf;
  }
  *link = co_econsFromTerm(t, nullptr);
  return first;
}

int CO_testEquation(TermzelleT *l, TermzelleT *r) {
  const int savedAll = co_allSolutions;
  co_allSolutions = 1;
  int result = 1;
  bool handled = false;
  // The first side whose partner is True or False decides: r is tested first, and then l is tried.
  for (int side = 0; side < 2 && !handled; side++) {
    TermzelleT *constraints = side == 0 ? l : r, *truth = side == 0 ? r : l;
    const bool yes = co_namedConstant(truth, "True"), no = co_namedConstant(truth, "False");
    if (!yes && !no) continue;
    handled = true;
    EConsT *list = CO_constraintsFromTerm(constraints);
    const int satisfiable = CO_satisfiable(list);
    if (satisfiable != (yes ? 1 : 0)) IO_DruckeFlex("##Problem##\n");
    // 1 when the satisfiability found matches the expected truth value, 0 otherwise.
    result = satisfiable == (yes ? 1 : 0);
    CO_deleteEConsList(list, nullptr);
  }
  // Without a True or False side, the results of the six checks are only printed, and the result
  // stays 1.
  if (!handled) {
    CO_checkSingle(l, r, CO_Gt);
    CO_checkSingle(l, r, CO_Ge);
    CO_checkSingle(l, r, CO_Eq);
    CO_checkSingle(r, l, CO_Gt);
    CO_checkSingle(r, l, CO_Ge);
    CO_checkSingle(r, l, CO_Eq);
  }
  co_allSolutions = savedAll;
  return result;
}
