// Ordering constraints and the lexicographic path ordering under a context.
//
// A context binds variables to terms and carries solved constraints l (op) r with a
// variable on one side. Under a context, a bound variable stands for its term (one
// level deep: the bound term is not itself rewritten, its variables are looked at when
// a walk enters it), and the solved constraints decide comparisons between a variable
// and a term that the path ordering alone leaves open. Under the empty (null) context
// the comparison is the path ordering on terms with variables: a variable is smaller
// than every term it occurs in, equal only to itself, unrelated to everything else.
//
// The comparison is written without memoisation: it takes exponential time in the
// worst case, which is acceptable for the small terms of the confluence trees and for
// the "cons" ordering on small specifications.
#include "INF/Constraints.h"

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORTREE/DSBaumOperationen.h"

// Three pools for the constraint cells, the context records and the disjunction cells.
// CO_InitAposteriori sets each one up with its record's size.
FreispeicherManagerT CO_EConsManager;
FreispeicherManagerT CO_ContextManager;
FreispeicherManagerT CO_DConsManager;

// Context used by CO_LPOCMP and CO_LPOCMPGTEQ. Null means the plain path ordering on terms with
// variables. Only a pointer is stored, so nothing here owns or frees it.
static ContextStruct *co_currentContext = nullptr;
// Counter behind ContextStruct::serial. Each CO_newContext takes ++co_serial, so after a reset the
// first context gets 1.
static int64_t co_serial = 0;

// Indexed by the constraint kind: 0 CO_Gt, 1 CO_Eq, 2 CO_Ge. co_opShort uses the same order.
static const char *const co_opText[] = {":>:", ":=:", ":>="};
static const char *const co_opShort[] = {">", "=", ">="};

// Creates the pools for EConsT, ContextStruct and DConsT records. This must run before any CO_new*
// or context call takes a cell.
void CO_InitAposteriori() {
  SV_BeliebigenManagerInitialisieren(&CO_EConsManager, sizeof(EConsT), 1024, 0,
                                     "Elementare Constraints");
  SV_BeliebigenManagerInitialisieren(&CO_ContextManager, sizeof(ContextStruct), 1024, 0,
                                     "ContextStruct");
  SV_BeliebigenManagerInitialisieren(&CO_DConsManager, sizeof(DConsT), 1024, 0,
                                     "Disjunktive Constraints");
}

// Clears the pointer to the current context without freeing it, and restarts the serial numbers.
void CO_ConstraintsZuruecksetzen() {
  co_currentContext = nullptr;
  co_serial = 0;
}

// Checks the kind before indexing co_opText, so a corrupt kind ends the run instead of reading
// outside the table.
static const char *co_op(int32_t kind) {
  if (kind < 0 || kind > 2) our_error("invalid constraint kind");
  return co_opText[kind];
}

// ---- constraints ----

EConsT *CO_newEcons(TermzelleT *s, TermzelleT *t, EConsT *next, int32_t kind) {
  // Takes the cell from the pool and sets every field. Passing the old head as next prepends the
  // constraint, so lists grow at the front.
  EConsT *e = SV_ElementNehmen<EConsT>(&CO_EConsManager);
  e->next = next;
  e->s = s;
  e->t = t;
  e->kind = kind;
  return e;
}

// A one-element conjunction: the same as CO_newEcons with a null tail.
EConsT *CO_newSingleEcons(TermzelleT *s, TermzelleT *t, int32_t kind) {
  return CO_newEcons(s, t, nullptr, kind);
}

// Returns only the cell; the two terms it points to stay alive.
void CO_deleteEcons(EConsT *cell) { SV_ElementZurueckgeben(&CO_EConsManager, cell); }

// The successor is read before the cell goes back to the pool. A stop that never occurs in the
// list deletes up to the end.
void CO_deleteEConsList(EConsT *first, EConsT *stop) {
  while (first != nullptr && first != stop) {
    EConsT *next = first->next;
    CO_deleteEcons(first);
    first = next;
  }
}

// The terms are freed while the cells still hold their pointers; only then are the cells returned.
void CO_deepDeleteECons(EConsT *list) {
  for (EConsT *e = list; e != nullptr; e = e->next) {
    TO_TermLoeschen(e->s);
    TO_TermLoeschen(e->t);
  }
  CO_deleteEConsList(list, nullptr);
}

// Walks the cells from t to t->Ende inclusive, so a one-cell term is still looked at. Variables
// have negative symbols, so the minimum is the most negative one. For example, over x-1 and x-3 it
// returns -3.
static SymbolT co_lowestIn(const TermzelleT *t, SymbolT lowest) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < lowest) lowest = c->Symbol;
    if (c == t->Ende) return lowest;
  }
}

// The sides may be subterms of larger terms (the AC tests share the fact's cells), so
// each walk stops at its side's end.
SymbolT CO_lowestVariable(const EConsT *list) {
  // Starts at 0, so function symbols (never below 0) cannot lower it. A result of 0 therefore
  // means the list holds no variable.
  SymbolT lowest = 0;
  for (; list != nullptr; list = list->next) {
    lowest = co_lowestIn(list->s, lowest);
    lowest = co_lowestIn(list->t, lowest);
  }
  return lowest;
}

// ---- bindings and contexts ----

TermzelleT **CO_allocBindings() {
  // With a limit of -20, n is 40. With a limit of -3, n would be 6 and is raised to the minimum of
  // 10.
  int64_t n = -2 * int64_t{BO_Variablenbankgrenze};
  if (n < 10) n = 10;
  TermzelleT **base =
      static_cast<TermzelleT **>(our_alloc(static_cast<uint64_t>(n + 1) * sizeof(TermzelleT *)));
  for (int64_t i = 0; i < n; i++) base[i] = nullptr;
  // The returned pointer is the size word, so bindings[-1] .. bindings[-n] are base[n-1] ..
  // base[0].
  TermzelleT **bindings = base + n;
  reinterpret_cast<int64_t *>(bindings)[0] = n;
  return bindings;
}

// Goes back n words from the size word to the start of the allocation.
static void co_freeBindings(TermzelleT **bindings) {
  our_dealloc(bindings - CO_bindingsSize(bindings));
}

void CO_setBinding(TermzelleT **bindings, SymbolT v, TermzelleT *term) {
  // Rejects function symbols and variables beyond -n. For example, with n = 10, variable -11 would
  // land before base[0].
  if (v >= 0 || -int64_t{v} > CO_bindingsSize(bindings))
    our_assertion_failed("CO_setBinding: variable outside the bindings array");
  bindings[v] = term;
}

// Scans all n slots and stops at the first binding found.
int CO_somethingBound(TermzelleT *const *bindings) {
  const int64_t n = CO_bindingsSize(bindings);
  for (int64_t i = 1; i <= n; i++)
    if (bindings[-i] != nullptr) return 1;
  return 0;
}

// Splices copies of the bindings into the copy in place. A multi-cell binding reuses
// the variable's cell as its last cell, so that every end pointer that named the
// variable's cell still names the end of the subterm now standing there.
TermzelleT *CO_substitute(TermzelleT *const *bindings, const TermzelleT *t) {
  // Without bindings this is a plain copy. Otherwise a bound root is replaced by a copy of its
  // term, and the loop then works on the cells after that root.
  if (!CO_somethingBound(bindings)) return TO_TermkopieXX(t);
  if (const TermzelleT *b = CO_binding(bindings, t->Symbol)) t = b;
  TermzelleT *copy = TO_TermkopieXX(t);
  TermzelleT *prev = copy;
  // prev trails c so that a copy of a binding can be linked in where c stood. c is not advanced
  // after a replacement, so the new contents are checked again.
  for (TermzelleT *c = copy->Nachf; c != nullptr;) {
    const TermzelleT *b = CO_binding(bindings, c->Symbol);
    if (b == nullptr) {
      prev = c;
      c = c->Nachf;
      continue;
    }
    if (b->Ende == b) {
      c->Symbol = b->Symbol;  // looked at again: a variable may be bound in turn
      continue;
    }
    // Example: x bound to f(a,b) gives the copy cells f, a, b. last is b and beforeLast is a. f's
    // end pointer moves from b to c, a now links to c, c takes b's symbol as a leaf, and b's cell
    // is freed. The chain becomes prev, f, a, c, followed by whatever came after c.
    TermzelleT *inserted = TO_TermkopieXX(b);
    TermzelleT *last = inserted->Ende;
    TermzelleT *beforeLast = inserted;
    while (beforeLast->Nachf != last) beforeLast = beforeLast->Nachf;
    for (TermzelleT *d = inserted; d != last; d = d->Nachf)
      if (d->Ende == last) d->Ende = c;
    beforeLast->Nachf = c;
    c->Symbol = last->Symbol;
    c->Ende = c;
    TO_ZelleLoeschen(last);
    prev->Nachf = inserted;
    // The walk resumes at the inserted root, so variables inside the inserted copy are looked up
    // as well.
    c = inserted;
  }
  return copy;
}

EConsT *CO_substituteECons(TermzelleT *const *bindings, const EConsT *list) {
  // tail always addresses the last next field, which keeps the input order. An empty list gives
  // null.
  EConsT *first = nullptr, **tail = &first;
  for (; list != nullptr; list = list->next) {
    EConsT *e = CO_newEcons(CO_substitute(bindings, list->s), CO_substitute(bindings, list->t),
                            nullptr, list->kind);
    *tail = e;
    tail = &e->next;
  }
  return first;
}

// The new context starts with no solved constraints and owns the array it is given.
ContextStruct *CO_newContext(TermzelleT **bindings) {
  ContextStruct *c = SV_ElementNehmen<ContextStruct>(&CO_ContextManager);
  c->bindings = bindings;
  c->solved = nullptr;
  c->serial = ++co_serial;
  return c;
}

// The given context is neither changed nor freed. The new one gets a fresh empty array, and its
// solved sides are new terms that it owns.
ContextStruct *CO_solveEQPart(const ContextStruct *context) {
  ContextStruct *c = CO_newContext(CO_allocBindings());
  c->solved = CO_substituteECons(context->bindings, context->solved);
  return c;
}

// Frees each bound term first, then the array, then the solved constraints with their terms, and
// finally the record.
void CO_deepDelete(ContextStruct *context) {
  const int64_t n = CO_bindingsSize(context->bindings);
  for (int64_t i = 1; i <= n; i++)
    if (context->bindings[-i] != nullptr) TO_TermLoeschen(context->bindings[-i]);
  co_freeBindings(context->bindings);
  CO_deepDeleteECons(context->solved);
  SV_ElementZurueckgeben(&CO_ContextManager, context);
}

// Frees the array, the solved cells and the record, but no terms: the bound and solved terms stay
// with whoever else holds them.
void co_deleteContext(ContextStruct *context) {
  co_freeBindings(context->bindings);
  CO_deleteEConsList(context->solved, nullptr);
  SV_ElementZurueckgeben(&CO_ContextManager, context);
}

// The first pass frees the context of each alternative. The second returns the cells, reading next
// before each cell goes back.
void CO_deleteDConsList(DConsT *list) {
  for (DConsT *d = list; d != nullptr; d = d->next) co_deleteContext(d->context);
  while (list != nullptr) {
    DConsT *next = list->next;
    SV_ElementZurueckgeben(&CO_DConsManager, list);
    list = next;
  }
}

// Sets the context that CO_LPOCMP and CO_LPOCMPGTEQ compare under until the next call.
void CO_setCurrentContext(ContextStruct *context) { co_currentContext = context; }
ContextStruct *CO_getCurrentContext() { return co_currentContext; }

// ---- equality, occurrence and subterms under a context ----

static const TermzelleT *co_bound(const ContextStruct *context, const TermzelleT *t) {
  // Only a negative symbol under a non-null context can be bound. CO_binding also gives null for a
  // variable beyond the array.
  if (context == nullptr || t->Symbol >= 0) return nullptr;
  return CO_binding(context->bindings, t->Symbol);
}

// One step only: a bound variable stands for its term, and that term's own variables are not
// resolved here.
static const TermzelleT *co_deref(const ContextStruct *context, const TermzelleT *t) {
  const TermzelleT *b = co_bound(context, t);
  return b != nullptr ? b : t;
}

// A variable bound to an unbound variable y is not taken as equal to y itself: the
// difference is decided only where the other side is bound or a function symbol.
static int co_termsEqual(const ContextStruct *context, const TermzelleT *s,
                         const TermzelleT *t) {
  // Both terms are walked in lockstep. Equal symbols step into the next cell; a mismatch compares
  // the two whole subterms and skips them.
  if (s == t) return 1;
  const TermzelleT *cs = s, *ct = t;
  for (;;) {
    const TermzelleT *nextS, *nextT;
    if (cs->Symbol == ct->Symbol) {
      if (cs == s->Ende) return 1;
      nextS = cs->Nachf;
      nextT = ct->Nachf;
    } else {
      // Example: s = f(x,a), t = f(b,a), with x bound to b. The f cells match. x against b
      // recurses with b against b and is equal. x is not the end of s, so both sides move on, and
      // a against a at s's end gives 1.
      const TermzelleT *bs = co_bound(context, cs), *bt = co_bound(context, ct);
      if (bs == nullptr && bt == nullptr) return 0;
      // An unbound variable facing a different symbol is unequal, whatever the other side is bound
      // to.
      if ((bs == nullptr && cs->Symbol < 0) || (bt == nullptr && ct->Symbol < 0)) return 0;
      if (!co_termsEqual(context, bs ? bs : cs, bt ? bt : ct)) return 0;
      if (cs->Ende == s->Ende) return 1;
      // After a mismatch both sides skip their whole current subterm via its end cell.
      nextS = cs->Ende->Nachf;
      nextT = ct->Ende->Nachf;
    }
    cs = nextS;
    ct = nextT;
  }
}

// Looks at every cell of t, root included, and descends into the term of every bound variable it
// meets. So x also counts when it is reached only through bindings.
static int co_occurs(const ContextStruct *context, SymbolT x, const TermzelleT *t) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol == x) return 1;
    if (const TermzelleT *b = co_bound(context, c))
      if (co_occurs(context, x, b)) return 1;
    if (c == t->Ende) return 0;
  }
}

// Pointer identity is checked before dereferencing: u equals v, which is a subterm only in the
// non-proper sense.
static int co_isSubterm(const ContextStruct *context, const TermzelleT *u, const TermzelleT *v,
                        int proper) {
  if (u == v) return !proper;
  u = co_deref(context, u);
  v = co_deref(context, v);
  // Every cell of v starts one of its subterms. Testing u against each cell therefore tries all
  // subterms of v, skipping v itself when proper is set.
  const TermzelleT *c = v;
  if (proper) {
    if (v->Ende == v) return 0;
    c = v->Nachf;
  }
  for (;; c = c->Nachf) {
    if (c == u || co_termsEqual(context, u, c)) return 1;
    if (c == v->Ende) return 0;
  }
}

// ---- lookups in the solved constraints ----

static int co_kindProper(const EConsT *e) { return e->kind == CO_Ge; }

// Tries each solved constraint l op r in turn. Within one constraint only the first branch whose
// variable test matches is tried.
static VergleichT co_lookupCompare(const ContextStruct *context, const TermzelleT *s,
                                   const TermzelleT *t) {
  if (context == nullptr) return Unvergleichbar;
  for (const EConsT *e = context->solved; e != nullptr; e = e->next) {
    const TermzelleT *l = e->s, *r = e->t;
    // s op r with t inside r gives s > t. For s >= r, t must lie strictly inside r. Example: with
    // x > g(y), s = x and t = y gives Groesser, because y is a subterm of g(y).
    if (s->Symbol < 0 && l->Symbol == s->Symbol) {
      if (co_isSubterm(context, t, r, co_kindProper(e))) return Groesser;
    } else if (t->Symbol < 0 && l->Symbol == t->Symbol) {
      if (co_isSubterm(context, s, r, co_kindProper(e))) return Kleiner;
    } else if (s->Symbol < 0 && r->Symbol == s->Symbol && e->kind == CO_Gt) {
      if (co_isSubterm(context, l, t, 0)) return Kleiner;
    } else if (t->Symbol < 0 && r->Symbol == t->Symbol && e->kind == CO_Gt) {
      if (co_isSubterm(context, l, s, 0)) return Groesser;
    }
  }
  return Unvergleichbar;
}

static VergleichT co_lookupGreater(const ContextStruct *context, const TermzelleT *s,
                                   const TermzelleT *t) {
  // Yields only Groesser or CO_NOT_GTEQ, and gives the second when neither side is a variable or
  // nothing is solved.
  const VergleichT none = static_cast<VergleichT>(CO_NOT_GTEQ);
  if (context == nullptr || context->solved == nullptr) return none;
  const bool sVar = s->Symbol < 0, tVar = t->Symbol < 0;
  if (!sVar && !tVar) return none;
  for (const EConsT *e = context->solved; e != nullptr; e = e->next) {
    const TermzelleT *l = e->s, *r = e->t;
    // When both sides are variables and l is not s, the constraint is tried in the t branch
    // instead: l > t with l inside s.
    if (sVar && (!tVar || l->Symbol == s->Symbol)) {
      if (l->Symbol == s->Symbol && co_isSubterm(context, t, r, co_kindProper(e))) return Groesser;
    } else if (tVar) {
      if (e->kind == CO_Gt && r->Symbol == t->Symbol && co_isSubterm(context, l, s, 0))
        return Groesser;
    }
  }
  return none;
}

// ---- the path ordering ----

static VergleichT co_lpoGreaterEqual(const ContextStruct *context, const TermzelleT *s,
                                     const TermzelleT *t);

// The non-strict test used for the subterm rule.
static bool co_geq(const ContextStruct *context, const TermzelleT *s, const TermzelleT *t) {
  const VergleichT v = co_lpoGreaterEqual(context, s, t);
  return v == Groesser || v == Gleich;
}

// Some argument of s from `from` on is greater than or equal to t.
static bool co_someArgGeq(const ContextStruct *context, const TermzelleT *from,
                          const TermzelleT *s, const TermzelleT *t) {
  // Each a->Ende->Nachf moves to the next argument of s, and the loop stops at the cell after s. A
  // null from, meaning no arguments, gives false.
  for (const TermzelleT *a = from; a != nullptr && a != s->Ende->Nachf; a = a->Ende->Nachf)
    if (co_geq(context, a, t)) return true;
  return false;
}

// The first argument of t from `from` on that s does not majorise, or null.
static const TermzelleT *co_firstNotMajorised(const ContextStruct *context, const TermzelleT *s,
                                              const TermzelleT *from, const TermzelleT *t) {
  // Majorise means strictly greater; Gleich does not count.
  for (const TermzelleT *a = from; a != nullptr && a != t->Ende->Nachf; a = a->Ende->Nachf)
    if (co_lpoGreaterEqual(context, s, a) != Groesser) return a;
  return nullptr;
}

static VergleichT co_lpoCompare(const ContextStruct *context, const TermzelleT *s,
                                const TermzelleT *t) {
  // The identity test comes before dereferencing, so a shared cell is equal even if it is a
  // variable.
  if (s == t) return Gleich;
  s = co_deref(context, s);
  t = co_deref(context, t);
  if (s->Symbol < 0) {
    if (t->Symbol == s->Symbol) return Gleich;
    // A variable that occurs in t without being t itself is a proper subterm of t, hence smaller.
    if (co_occurs(context, s->Symbol, t)) return Kleiner;
    return co_lookupCompare(context, s, t);
  }
  if (t->Symbol < 0) {
    if (co_occurs(context, t->Symbol, s)) return Groesser;
    return co_lookupCompare(context, s, t);
  }
  const bool sLeaf = s->Ende == s, tLeaf = t->Ende == t;
  // A leaf has no arguments, which the argument loops see as a null start.
  const TermzelleT *sArgs = sLeaf ? nullptr : s->Nachf, *tArgs = tLeaf ? nullptr : t->Nachf;
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    // Arguments of s before a are already below t and so cannot be >= t. Example: with g above f,
    // s = f(g) and t = g. t does not majorise the argument g, because they are only Gleich, and
    // that g is >= t, so f(g) > g.
    case Kleiner: {
      const TermzelleT *a = co_firstNotMajorised(context, t, sArgs, s);
      if (a == nullptr) return Kleiner;
      return co_someArgGeq(context, a, s, t) ? Groesser : Unvergleichbar;
    }
    case Groesser: {
      const TermzelleT *a = co_firstNotMajorised(context, s, tArgs, t);
      if (a == nullptr) return Groesser;
      return co_someArgGeq(context, a, t, s) ? Kleiner : Unvergleichbar;
    }
    case Gleich: {
      const TermzelleT *a = sArgs, *b = tArgs;
      // b walks t's arguments alongside a, and equal heads give the same count. The first pair
      // that is not Gleich decides the comparison.
      for (; a != nullptr && a != s->Ende->Nachf; a = a->Ende->Nachf, b = b->Ende->Nachf) {
        const VergleichT v = co_lpoCompare(context, a, b);
        if (v == Gleich) continue;
        const TermzelleT *aNext = a->Ende == s->Ende ? nullptr : a->Ende->Nachf;
        const TermzelleT *bNext = b->Ende == t->Ende ? nullptr : b->Ende->Nachf;
        switch (v) {
          case Kleiner: {
            const TermzelleT *f = co_firstNotMajorised(context, t, aNext, s);
            if (f == nullptr) return Kleiner;
            return co_someArgGeq(context, f, s, t) ? Groesser : Unvergleichbar;
          }
          case Groesser: {
            const TermzelleT *f = co_firstNotMajorised(context, s, bNext, t);
            if (f == nullptr) return Groesser;
            return co_someArgGeq(context, f, t, s) ? Kleiner : Unvergleichbar;
          }
          // Earlier arguments are equal to the other side's and so lie below it. Only the
          // arguments after a, or after b, can still reach the other term.
          case Unvergleichbar:
            if (co_someArgGeq(context, aNext, s, t)) return Groesser;
            if (co_someArgGeq(context, bNext, t, s)) return Kleiner;
            return Unvergleichbar;
          default: our_error("wrong compare 4");
        }
      }
      // All arguments are pairwise equal, so the terms are equal.
      return Gleich;
    }
    case Unvergleichbar:
      // With incomparable heads, only the subterm rule can order the two terms.
      if (co_someArgGeq(context, sArgs, s, t)) return Groesser;
      if (co_someArgGeq(context, tArgs, t, s)) return Kleiner;
      return Unvergleichbar;
    default: our_error("wrong compare 3");
  }
}

// Returns only Groesser, Gleich or CO_NOT_GTEQ. It needs fewer cases than co_lpoCompare because
// the smaller direction is never asked.
static VergleichT co_lpoGreaterEqual(const ContextStruct *context, const TermzelleT *s,
                                     const TermzelleT *t) {
  const VergleichT none = static_cast<VergleichT>(CO_NOT_GTEQ);
  if (s == t) return Gleich;
  s = co_deref(context, s);
  t = co_deref(context, t);
  // A variable s that differs from t can be >= t only through the solved constraints.
  if (s->Symbol < 0) {
    if (t->Symbol == s->Symbol) return Gleich;
    return co_lookupGreater(context, s, t);
  }
  if (t->Symbol < 0) {
    if (co_occurs(context, t->Symbol, s)) return Groesser;
    return co_lookupGreater(context, s, t);
  }
  const TermzelleT *sArgs = s->Ende == s ? nullptr : s->Nachf;
  const TermzelleT *tArgs = t->Ende == t ? nullptr : t->Nachf;
  switch (PR_Praezedenz(s->Symbol, t->Symbol)) {
    // With a higher head, s > t needs s to majorise every argument of t.
    case Groesser: return co_firstNotMajorised(context, s, tArgs, t) == nullptr ? Groesser : none;
    case Kleiner:
    case Unvergleichbar: return co_someArgGeq(context, sArgs, s, t) ? Groesser : none;
    case Gleich: {
      const TermzelleT *a = sArgs, *b = tArgs;
      for (; a != nullptr && a != s->Ende->Nachf; a = a->Ende->Nachf, b = b->Ende->Nachf) {
        // v is an int because CO_NOT_GTEQ lies outside VergleichT.
        const int v = co_lpoGreaterEqual(context, a, b);
        if (v == Gleich) continue;
        const TermzelleT *aNext = a->Ende == s->Ende ? nullptr : a->Ende->Nachf;
        const TermzelleT *bNext = b->Ende == t->Ende ? nullptr : b->Ende->Nachf;
        // a > b decides the lexicographic step, provided s still majorises the arguments of t
        // after b.
        if (v == Groesser) return co_firstNotMajorised(context, s, bNext, t) == nullptr ? Groesser : none;
        if (v == CO_NOT_GTEQ || v == Kleiner || v == Unvergleichbar)
          return co_someArgGeq(context, aNext, s, t) ? Groesser : none;
        our_error("wrong compare 14");
      }
      return Gleich;
    }
    default: our_error("wrong compare 13");
  }
}

// These wrappers take an explicit context; CO_LPOCMP and CO_LPOCMPGTEQ use the current one.
VergleichT CO_LPOCMPUnder(const ContextStruct *context, const TermzelleT *s,
                          const TermzelleT *t) {
  return co_lpoCompare(context, s, t);
}

VergleichT CO_LPOCMPGTEQUnder(const ContextStruct *context, const TermzelleT *s,
                              const TermzelleT *t) {
  return co_lpoGreaterEqual(context, s, t);
}

int CO_equalUnder(const ContextStruct *context, const TermzelleT *s, const TermzelleT *t) {
  return co_termsEqual(context, s, t);
}

int CO_occursUnder(const ContextStruct *context, SymbolT x, const TermzelleT *t) {
  return co_occurs(context, x, t);
}

VergleichT CO_LPOCMP(const TermzelleT *s, const TermzelleT *t) {
  return co_lpoCompare(co_currentContext, s, t);
}

VergleichT CO_LPOCMPGTEQ(const TermzelleT *s, const TermzelleT *t) {
  return co_lpoGreaterEqual(co_currentContext, s, t);
}

// ---- printers ----

void CO_printEConsList(FILE *stream, EConsT *list, int all) {
  // An empty list prints a lone ";". With all = 0, only the first constraint is printed, and
  // ",..." marks that more follow.
  if (list == nullptr) {
    IO_DruckeFlexDatei(stream, ";");
    return;
  }
  if (!all) {
    IO_DruckeFlexDatei(stream, "E [%t %s %t%s]", list->s, co_op(list->kind), list->t,
                       list->next != nullptr ? ",..." : "");
    return;
  }
  for (const EConsT *e = list; e != nullptr; e = e->next)
    IO_DruckeFlexDatei(stream, "%t %s %t;", e->s, co_op(e->kind), e->t);
}

// A null context prints as a marker. Each bound slot -i prints as xi, followed by every solved
// constraint ending in ";", or a single ";" when none are solved.
void CO_printContext(FILE *stream, ContextStruct *context) {
  if (context == nullptr) {
    IO_DruckeFlexDatei(stream, "C[<null>]");
    return;
  }
  const int64_t n = CO_bindingsSize(context->bindings);
  for (int64_t i = 1; i <= n; i++)
    if (const TermzelleT *b = context->bindings[-i])
      IO_DruckeFlexDatei(stream, "x%d = %t;", static_cast<int>(i), b);
  if (context->solved == nullptr) {
    IO_DruckeFlexDatei(stream, ";");
    return;
  }
  for (const EConsT *e = context->solved; e != nullptr; e = e->next)
    IO_DruckeFlexDatei(stream, "%t %s %t;", e->s, co_op(e->kind), e->t);
}

// Each alternative's context is printed with %C, and the alternatives are separated by commas.
void CO_printDConsList(FILE *stream, DConsT *list) {
  if (list == nullptr) {
    IO_DruckeFlexDatei(stream, "D(<null>)");
    return;
  }
  IO_DruckeFlexDatei(stream, "D (%C", list->context);
  for (const DConsT *d = list->next; d != nullptr; d = d->next)
    IO_DruckeFlexDatei(stream, ", %C", d->context);
  IO_DruckeFlexDatei(stream, ")");
}

// Example: x > y followed by y = z prints .(>(x,y),.(=(y,z),[])). Each level opens with ".(", then
// the inner list ends in "[]" and each level closes its parenthesis.
void co_printEConsListTerm(FILE *stream, const EConsT *list) {
  if (list == nullptr) {
    IO_DruckeFlexDatei(stream, "[]");
    return;
  }
  if (list->kind < 0 || list->kind > 2) our_error("invalid constraint kind");
  IO_DruckeFlexDatei(stream, ".(%s(%t,%t),", co_opShort[list->kind], list->s, list->t);
  co_printEConsListTerm(stream, list->next);
  IO_DruckeFlexDatei(stream, ")");
}

// Index 4 has no label. It prints, like any code outside 0 .. 8, as the unknown marker followed by
// the number. Codes 5 .. 8 are the CO_NOT_* and CO_UNKNOWN values.
void co_printCompare(FILE *stream, int code) {
  static const char *const labels[] = {"Groesser",  "Kleiner",  "Gleich",   "Unvergleichbar", nullptr,
                                       "NOT_FOUND", "NOT_GTEQ", "NOT_LTEQ", "UNKNOWN"};
  if (code >= 0 && code <= 8 && labels[code] != nullptr)
    IO_DruckeFlexDatei(stream, "%s", labels[code]);
  else
    IO_DruckeFlexDatei(stream, "??VGL?? %d", code);
}
