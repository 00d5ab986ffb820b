// The second relation table for conjunctions of ordering constraints.
//
// As in the first table, every distinct subterm gets an identifier and RelTab(i, j)
// holds what holds of term i against term j in every ground instance that satisfies the
// constraints (1 equal, 2 greater, 3 smaller, 4 greater or equal, 5 smaller or equal).
// Here every change goes through a log, which is worked off rule by rule:
//
//   0   transitivity                     8   a constraint of the input
//   3   monotonicity through a context  10   path ordering: greater top, majorisation
//   4   decomposition of an inequation  11   path ordering: lexicographic step
//   5   greater or equal, never equal   12   what the ordering decides for two terms
//   6   decomposition of an equality    13   heavier in every instance (weight bounds)
//   14-16  equal weights and the same top: the lexicographic step of Knuth-Bendix
//
// Under the Knuth-Bendix ordering every ground instance of x weighs at least 1, and a
// constraint whose weight difference depends on one variable bounds that variable's
// weight: s > t and s >= t need w(s) >= w(t), s = t needs w(s) = w(t).
//
// A variable recorded equal to a term is bound to it; at the end both terms of every
// recorded pair are compared by the ordering with the bindings applied, and a
// comparison that excludes the recorded relation is a contradiction. A binding that
// contains its own variable (x = f(..x..)) has no finite solution. A contradiction marks
// the log entries it was derived from. The test is sound, not complete.
//
// Identifiers live in the 16-bit mark field of a term's root cell, so a call with more
// distinct subterms than that field numbers ends with an internal error.
#include "INF/SuffSolver2.h"

#include <cstdint>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/SymbolGewichte.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Praezedenz.h"
#include "ORD/Ordnungen.h"

namespace {

enum : uint32_t { R0 = 0, REQ = 1, RGT = 2, RLT = 3, RGE = 4, RLE = 5, RCONTRA = 6 };

constexpr uint32_t converttab[3] = {RGT, REQ, RGE};
constexpr uint32_t swaptab[6] = {0, 1, 3, 2, 5, 4};
constexpr uint32_t domtab[6][6] = {{0, 1, 2, 3, 4, 5}, {1, 1, 6, 6, 1, 1}, {2, 6, 2, 6, 2, 6},
                                   {3, 6, 6, 3, 6, 3}, {4, 1, 2, 6, 4, 1}, {5, 1, 6, 3, 1, 5}};
constexpr uint32_t transtab[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, {0, 2, 2, 0, 2, 0},
                                     {0, 3, 0, 3, 0, 3}, {0, 4, 2, 0, 4, 0}, {0, 5, 0, 3, 0, 5}};
constexpr uint32_t lexikotab[6][6] = {{6, 6, 6, 6, 6, 6}, {6, 1, 2, 6, 4, 6}, {6, 2, 2, 6, 2, 6},
                                      {6, 6, 6, 6, 6, 6}, {6, 4, 2, 6, 4, 6}, {6, 6, 6, 6, 6, 6}};

enum : uint8_t {
  RULE_TRANS = 0, RULE_MONO = 3, RULE_LIFT = 4, RULE_STRICT = 5, RULE_DECOMP = 6,
  RULE_INPUT = 8, RULE_LPO_MAJO = 10, RULE_LPO_LEX = 11, RULE_SEED = 12, RULE_KBO_WEIGHT = 13,
  RULE_KBO_LEX_GT = 14, RULE_KBO_LEX_GE = 15, RULE_KBO_LEX_WEAK = 16
};

constexpr uint32_t MAX_ID = UINT16_MAX;  // what the mark field of a cell holds

struct RelEntryT {
  uint32_t code;
  uint64_t log;  // the log entry that set the code, 0 for the start state
};

// One change of RelTab. cause is the entry under work when it was derived (0 for
// seeds and constraints), partner a second premise where there is one.
struct LogEntryT {
  uint32_t row, col;
  uint8_t old, neu, rule, marked;
  uint64_t cause, partner;
};

struct ParentT {
  uint32_t id;
  int pos;
};

struct BoundT {
  uint64_t upper, lower, fixed;  // fixed 0: none
};

}  // namespace

// ---- MemoTab: rows of m + 2 words (symbol, m argument identifiers, own identifier) ----
static int st_m = -1;
static uint32_t st_width = 0, st_cap = 0, st_n = 0;
static int32_t *st_rows = nullptr;
static TermzelleT **st_cells = nullptr;
static TermzelleT **st_walk = nullptr;
static uint64_t st_walkCap = 0;

// ---- RelTab, LogTab ----
static RelEntryT *st_rel = nullptr;
static uint64_t st_relCap = 0;  // rows and columns
static LogEntryT *st_log = nullptr;
static uint64_t st_logCap = 0, st_logCount = 0, st_logNext = 1, st_current = 0;
static uint64_t *st_markStack = nullptr;
static uint64_t st_markCap = 0;

// ---- parents found by scanning the rows ----
static ParentT *st_parentsA = nullptr, *st_parentsB = nullptr;
static uint64_t st_parentsCap = 0;

// ---- variables: bindings, the coefficient vector, the weight bounds ----
static uint64_t st_vars = 0, st_varCap = 0;  // variables x_1 .. x_{st_vars - 1}
static TermzelleT **st_bindings = nullptr;
static uint32_t *st_rawBinding = nullptr;  // identifier of the recorded equal term
static uint8_t *st_bindState = nullptr;
static int64_t *st_varKoeff = nullptr;
static BoundT *st_wTab = nullptr;
static SymbolT *st_symbols = nullptr;
static uint64_t st_symbolsCap = 0;
static bool st_kbo = false;

static inline int32_t *row(uint32_t id) { return st_rows + uint64_t{id} * st_width; }
static inline SymbolT topOf(uint32_t id) { return static_cast<SymbolT>(row(id)[0]); }
static inline uint32_t argOf(uint32_t id, int p) { return static_cast<uint32_t>(row(id)[p]); }
static inline int arityOf(uint32_t id) { return SO_Stelligkeit(topOf(id)); }
static inline RelEntryT &entry(uint32_t i, uint32_t j) { return st_rel[uint64_t{i} * st_relCap + j]; }
static inline uint32_t rel(uint32_t i, uint32_t j) { return entry(i, j).code; }
static inline bool isFunction(SymbolT f) { return f >= 0; }

template <class T>
static T *grown(T *p, uint64_t count, const char *reason) {
  return static_cast<T *>(our_realloc(p, count * sizeof(T), reason));
}

// ---- MemoTab ----

static void memo_setUp() {
  const int m = SO_MaximaleStelligkeit;
  if (st_cap == 0) st_cap = 128;
  if (st_m != m) {
    st_m = m;
    st_width = static_cast<uint32_t>(m + 2);
    st_rows = grown(st_rows, uint64_t{st_cap} * st_width, "Extending MemoTab");
    st_cells = grown(st_cells, st_cap, "Extending MemoTab(2)");
  }
  st_n = 0;
}

static uint32_t memo_insertCell(TermzelleT *t) {
  const int arity = SO_Stelligkeit(t->Symbol);
  int32_t *r0 = row(0);
  for (uint32_t c = 0; c < st_width; c++) r0[c] = 0;
  r0[0] = t->Symbol;
  int p = 1;
  for (TermzelleT *a = t->Nachf; p <= arity; a = a->Ende->Nachf, p++) r0[p] = a->Marke;
  const size_t bytes = sizeof(int32_t) * static_cast<size_t>(st_m + 1);
  for (uint32_t id = 1; id <= st_n; id++)
    if (std::memcmp(row(id), r0, bytes) == 0) {
      t->Marke = static_cast<uint16_t>(id);
      return id;
    }
  if (st_n + 1 >= st_cap) {
    if (st_cap > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
    st_cap *= 2;
    st_rows = grown(st_rows, uint64_t{st_cap} * st_width, "Extending MemoTab");
    st_cells = grown(st_cells, st_cap, "Extending MemoTab(2)");
  }
  if (st_n + 1 > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
  const uint32_t id = ++st_n;
  std::memcpy(row(id), row(0), sizeof(int32_t) * st_width);
  row(id)[st_m + 1] = static_cast<int32_t>(id);
  st_cells[id] = t;
  t->Marke = static_cast<uint16_t>(id);
  return id;
}

// Arguments before the term they belong to, by a backward walk over the cells.
static uint32_t MemoTab_insertTerm2(TermzelleT *t) {
  uint64_t n = 0;
  for (TermzelleT *c = t;; c = c->Nachf) {
    if (n == st_walkCap) {
      st_walkCap = st_walkCap ? 2 * st_walkCap : 128;
      st_walk = grown(st_walk, st_walkCap, "Extending MemoTab");
    }
    st_walk[n++] = c;
    if (c == t->Ende) break;
  }
  while (n > 0) {
    TermzelleT *c = st_walk[--n];
    if (c->Marke == 0) memo_insertCell(c);
  }
  return t->Marke;
}

static void clearMarks(TermzelleT *t) {
  for (TermzelleT *c = t;; c = c->Nachf) {
    c->Marke = 0;
    if (c == t->Ende) return;
  }
}

// The rows that have child as an argument, with the position.
static uint64_t parentsOf(uint32_t child, ParentT *out) {
  uint64_t count = 0;
  for (uint32_t i = 1; i <= st_n; i++) {
    if (SO_SymbIstFrischeKonstante(topOf(i))) continue;
    for (int p = 1; p <= arityOf(i); p++)
      if (argOf(i, p) == child) out[count++] = {i, p};
  }
  return count;
}

// ---- the log and RelTab ----

static void LogTab_markDerivation2(uint64_t first, uint64_t second) {
  uint64_t top = 0;
  const auto push = [&top](uint64_t e) {
    if (e == 0 || st_log[e].marked) return;
    if (top == st_markCap) {
      st_markCap = st_markCap ? 2 * st_markCap : 128;
      st_markStack = grown(st_markStack, st_markCap, "Extending LogTab");
    }
    st_log[e].marked = 1;
    st_markStack[top++] = e;
  };
  push(first);
  push(second);
  while (top > 0) {
    const LogEntryT &e = st_log[st_markStack[--top]];
    const uint64_t cause = e.cause, partner = e.partner;
    push(cause);
    push(partner);
  }
}

static int RelTab_insertRel2(uint32_t i, uint32_t j, uint32_t r, uint8_t rule, uint64_t partner = 0) {
  const uint32_t old = rel(i, j);
  const uint32_t meet = domtab[old][r];
  if (meet != RCONTRA) r = meet;
  if (r == old) return 1;
  const uint64_t oldLog = entry(i, j).log;
  if (st_logCount + 1 >= st_logCap) {
    st_logCap *= 2;
    st_log = grown(st_log, st_logCap, "Extending LogTab");
  }
  const uint64_t n = ++st_logCount;
  st_log[n] = {i, j, static_cast<uint8_t>(old), static_cast<uint8_t>(r), rule, 0, st_current, partner};
  entry(i, j) = {r, n};
  entry(j, i) = {swaptab[r], n};
  const SymbolT f = topOf(i), g = topOf(j);
  if (meet == RCONTRA || (r == REQ && isFunction(f) && isFunction(g) && f != g)) {
    LogTab_markDerivation2(n, oldLog);
    return 0;
  }
  return 1;
}

// ---- variables ----

static void vars_setUp(uint64_t need) {
  if (need > st_varCap) {
    st_bindings = grown(st_bindings, need, "Extending subs.bindings");
    st_rawBinding = grown(st_rawBinding, need, "Extending subs.bindings");
    st_bindState = grown(st_bindState, need, "Extending subs.bindings");
    st_varKoeff = grown(st_varKoeff, need, "varKoeffVec");
    st_wTab = grown(st_wTab, need, "KBO_wTab.entries");
    st_varCap = need;
  }
  st_vars = need;
  for (uint64_t i = 0; i < need; i++) {
    st_bindings[i] = nullptr;
    st_rawBinding[i] = 0;
    st_varKoeff[i] = 0;
    st_wTab[i] = {UINT64_MAX, 1, 0};
  }
}

static uint64_t varIndex(SymbolT v, const char *error) {
  const uint64_t i = static_cast<uint64_t>(-int64_t{v});
  if (v >= 0 || i >= st_vars) our_error(error);
  return i;
}

static void Subs_setBinding(SymbolT v, TermzelleT *t) {
  const uint64_t i = varIndex(v, "Subs_setBinding() out of Bounds!\n");
  if (t == nullptr) our_error("Subs_setBinding: Variable soll an Nullterm gebunden werden!");
  st_bindings[i] = t;
}

static void symbols_push(SymbolT s, uint64_t *count) {
  if (*count == st_symbolsCap) {
    st_symbolsCap = st_symbolsCap ? 2 * st_symbolsCap : 128;
    st_symbols = grown(st_symbols, st_symbolsCap, "Extending subs.bindings");
  }
  st_symbols[(*count)++] = s;
}

// The symbols of t with every bound variable replaced by its binding, appended.
static void subs_collect(const TermzelleT *t, uint64_t *count) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    TermzelleT *b = c->Symbol < 0 ? st_bindings[varIndex(c->Symbol, "Subs_getBinding() out of Bounds!\n")]
                                  : nullptr;
    if (b == nullptr)
      symbols_push(c->Symbol, count);
    else
      for (const TermzelleT *d = b;; d = d->Nachf) {
        symbols_push(d->Symbol, count);
        if (d == b->Ende) break;
      }
    if (c == t->Ende) return;
  }
}

// A new copy of t with the bindings applied; the bindings are resolved among each other.
static TermzelleT *Subs_getBinding(const TermzelleT *t) {
  uint64_t count = 0;
  subs_collect(t, &count);
  if (count > INT32_MAX) our_error("SuffSolver: term too large");
  return to_TermAusSymbolen(st_symbols, static_cast<int>(count));
}

static void subs_clear() {
  for (uint64_t i = 1; i < st_vars; i++)
    if (st_bindings[i] != nullptr) {
      TO_TermLoeschen(st_bindings[i]);
      st_bindings[i] = nullptr;
    }
}

// Resolves the binding of variable i after the bindings of the variables in it; 0 when
// the variable occurs in its own binding.
static int subs_resolve(uint64_t i) {
  if (st_bindState[i] == 2) return 1;
  if (st_bindState[i] == 1) return 0;
  st_bindState[i] = 1;
  const TermzelleT *t = st_cells[st_rawBinding[i]];
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0) {
      const uint64_t j = varIndex(c->Symbol, "Subs_getBinding() out of Bounds!\n");
      if (st_rawBinding[j] != 0 && !subs_resolve(j)) return 0;
    }
    if (c == t->Ende) break;
  }
  Subs_setBinding(static_cast<SymbolT>(-static_cast<int64_t>(i)), Subs_getBinding(t));
  st_bindState[i] = 2;
  return 1;
}

// Every recorded equality between a variable and another term binds the variable; of
// two variables the lower symbol is bound to the other, so that bindings between
// variables never run in a circle.
static int subs_rebuild() {
  subs_clear();
  for (uint64_t i = 1; i < st_vars; i++) {
    st_rawBinding[i] = 0;
    st_bindState[i] = 0;
  }
  for (uint32_t i = 1; i <= st_n; i++) {
    const SymbolT x = topOf(i);
    if (x >= 0) continue;
    const uint64_t vi = varIndex(x, "Subs_setBinding() out of Bounds!\n");
    if (st_rawBinding[vi] != 0) continue;
    for (uint32_t j = 1; j <= st_n; j++) {
      if (j == i || rel(i, j) != REQ) continue;
      if (topOf(j) < 0 && topOf(j) < x) continue;  // the other one is bound
      st_rawBinding[vi] = j;
      break;
    }
  }
  for (uint64_t i = 1; i < st_vars; i++)
    if (st_rawBinding[i] != 0 && !subs_resolve(i)) return 0;
  return 1;
}

// ---- weights ----

static int64_t weightOf(SymbolT f) {
  return (f < 0 || f > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[f];
}

// The bounds rest on every ground term weighing at least 1.
static bool weightsAdmissible() {
  if (Sg_KBO_Tafel == nullptr || Sg_KBO_Tafel[-1] < 1) return false;
  for (SymbolT f = 0; f <= SO_LetzteFVar; f++)
    if (Sg_KBO_Tafel[f] < (SO_Stelligkeit(f) == 0 ? 1 : 0)) return false;
  return true;
}

// w(s) - w(t) = c0 + sum of koeff[v] * w(x_v); 0 if it cannot be held in 64 bits.
static int kbo_coefficients(const TermzelleT *s, const TermzelleT *t, int64_t *c0) {
  for (uint64_t i = 0; i < st_vars; i++) st_varKoeff[i] = 0;
  __int128 sum = 0;
  for (int side = 0; side < 2; side++) {
    const TermzelleT *u = side == 0 ? s : t;
    const int64_t sign = side == 0 ? 1 : -1;
    for (const TermzelleT *c = u;; c = c->Nachf) {
      if (c->Symbol < 0)
        st_varKoeff[varIndex(c->Symbol, "Subs_getBinding() out of Bounds!\n")] += sign;
      else
        sum += sign * weightOf(c->Symbol);
      if (c == u->Ende) break;
    }
  }
  if (sum > INT64_MAX || sum < INT64_MIN) return 0;
  *c0 = static_cast<int64_t>(sum);
  return 1;
}

static __int128 floorDiv(__int128 a, __int128 b) {  // b > 0
  __int128 q = a / b;
  if (a % b != 0 && a < 0) q--;
  return q;
}

// s kind t narrows the weight bounds of its variable when its weight difference depends
// on a single variable; 0 on a conflict.
static int KBO_boundsFromECons(const TermzelleT *s, const TermzelleT *t, int32_t kind) {
  int64_t c0;
  if (!kbo_coefficients(s, t, &c0)) return 1;
  uint64_t only = 0;
  for (uint64_t v = 1; v < st_vars; v++)
    if (st_varKoeff[v] != 0) {
      if (only != 0) return 1;
      only = v;
    }
  if (only == 0) return 1;
  const __int128 a = st_varKoeff[only];
  BoundT &b = st_wTab[only];
  __int128 lower = b.lower, upper = b.upper;
  if (kind == CO_Eq) {  // a * w + c0 = 0
    if ((-__int128{c0}) % a != 0) return 0;
    const __int128 w = -__int128{c0} / a;
    if (w < lower || w > upper || (b.fixed != 0 && b.fixed != static_cast<uint64_t>(w))) return 0;
    b.fixed = b.lower = b.upper = static_cast<uint64_t>(w);
    return 1;
  }
  // a * w + c0 >= 0, also for the strict kind: equal weights leave the rest to the
  // precedence and the arguments
  if (a > 0) {
    const __int128 q = -floorDiv(__int128{c0}, a);  // ceil(-c0 / a)
    if (q > lower) lower = q;
  } else {
    const __int128 q = floorDiv(__int128{c0}, -a);  // floor(c0 / -a)
    if (q < upper) upper = q;
  }
  if (lower > upper) return 0;
  b.lower = static_cast<uint64_t>(lower);
  b.upper = static_cast<uint64_t>(upper);
  if (b.fixed != 0 && (b.fixed < b.lower || b.fixed > b.upper)) return 0;
  return 1;
}

// w(s) - w(t) is zero in every instance that respects the fixed weights.
static int KBO_equalWeight(const TermzelleT *s, const TermzelleT *t) {
  int64_t c0;
  if (!kbo_coefficients(s, t, &c0)) return 0;
  __int128 sum = c0;
  for (uint64_t v = 1; v < st_vars; v++) {
    if (st_varKoeff[v] == 0) continue;
    if (st_wTab[v].fixed == 0) return 0;
    sum += __int128{st_varKoeff[v]} * st_wTab[v].fixed;
  }
  return sum == 0;
}

// The least weight difference under the bounds; 0 if it has none (a variable of the
// right side without an upper bound).
static int KBO_weightDifference(const TermzelleT *s, const TermzelleT *t, __int128 *difference) {
  int64_t c0;
  if (!kbo_coefficients(s, t, &c0)) return 0;
  __int128 sum = c0;
  for (uint64_t v = 1; v < st_vars; v++) {
    const int64_t a = st_varKoeff[v];
    if (a > 0) sum += __int128{a} * st_wTab[v].lower;
    if (a < 0) {
      if (st_wTab[v].upper == UINT64_MAX) return 0;
      sum += __int128{a} * st_wTab[v].upper;
    }
  }
  *difference = sum;
  return 1;
}

static int kbo_heavier(uint32_t i, uint32_t j) {
  __int128 d;
  if (!KBO_weightDifference(st_cells[i], st_cells[j], &d)) return 0;
  if (d > 0) return 1;
  const SymbolT f = topOf(i), g = topOf(j);
  return d == 0 && isFunction(f) && isFunction(g) && PR_Praezedenz(f, g) == Groesser;
}

// ---- the path ordering ----

static int inferenz_LPO_Majorisierung(uint32_t v, uint32_t c, int from) {
  const int a = arityOf(c);
  if (from == 0 || from > a)
    our_error("SuffSolver: inferenz_LPO_Majorisierung: ungueltige TT-Angabe!\n");
  for (int p = from; p <= a; p++)
    if (rel(v, argOf(c, p)) != RGT) return 0;
  return 1;
}

static int inferenz_LPO_Gamma_Lexiko_Majo(uint32_t f, uint32_t e) {
  const SymbolT top = topOf(f);
  if (top != topOf(e)) our_error("SuffSolver: inferenz_LPO_Gamma_Lexiko_Majo: top(s) != top(t)\n");
  if (top < 0 || SO_SymbIstFrischeKonstante(top) || arityOf(f) == 0) return 0;
  uint32_t state = 1;
  const int a = arityOf(f);
  for (int p = 1; p <= a; p++) {
    const uint32_t r = rel(argOf(f, p), argOf(e, p));
    if (r == REQ || r == RGT || r == RGE) {
      state = lexikotab[state][r];
      continue;
    }
    return state == 2 && inferenz_LPO_Majorisierung(f, e, p) ? 2 : 0;
  }
  return state == 2 ? 2 : 0;
}

// ---- saturation ----

static bool strictOrWeak(uint32_t r) { return r >= RGT && r <= RLE; }

static int RelTab_Lift2(uint32_t i, uint32_t r, uint32_t j) {
  const SymbolT f = topOf(i);
  if (!isFunction(f) || f != topOf(j)) return 1;
  int differing = 0;
  for (int p = 1; p <= arityOf(i); p++)
    if (rel(argOf(i, p), argOf(j, p)) != REQ) {
      if (differing != 0) return 1;
      differing = p;
    }
  if (differing == 0) return 1;
  return RelTab_insertRel2(argOf(i, differing), argOf(j, differing), r, RULE_LIFT);
}

// Knuth-Bendix: big r small with the same top and equal weights in every instance is
// decided by the first argument pair not recorded equal.
static int kbo_lexiko(uint32_t big, uint32_t small, uint32_t r) {
  const SymbolT f = topOf(big);
  if (f != topOf(small)) our_error("SuffSolver: LPO_lexiko: top(s) != top(t)\n");
  const int a = arityOf(big);
  int p = 1;
  while (p <= a && rel(argOf(big, p), argOf(small, p)) == REQ) p++;
  if (p > a) return 1;
  if (r == RGE) return RelTab_insertRel2(argOf(big, p), argOf(small, p), RGE, RULE_KBO_LEX_WEAK);
  for (int q = p + 1; q <= a; q++)
    if (rel(argOf(big, q), argOf(small, q)) != REQ)
      return RelTab_insertRel2(argOf(big, p), argOf(small, p), RGE, RULE_KBO_LEX_GE);
  return RelTab_insertRel2(argOf(big, p), argOf(small, p), RGT, RULE_KBO_LEX_GT);
}

static int saturate(const LogEntryT e) {
  const uint32_t g = e.row, o = e.col, t = e.neu;
  // 5: a weak relation between terms that cannot be equal is strict
  if (t == RGE || t == RLE) {
    const SymbolT f = topOf(g), h = topOf(o);
    const bool apart = (isFunction(f) && isFunction(h) && f != h) ||
                       !U1_TermeUnifizierbar(st_cells[g], st_cells[o]);
    if (apart && !RelTab_insertRel2(g, o, t == RGE ? RGT : RLT, RULE_STRICT)) return 0;
  }
  if (st_parentsCap < uint64_t{st_n} * uint64_t(st_m > 0 ? st_m : 1) + 1) {
    st_parentsCap = uint64_t{st_n} * uint64_t(st_m > 0 ? st_m : 1) + 1;
    st_parentsA = grown(st_parentsA, st_parentsCap, "Extending MemoTab");
    st_parentsB = grown(st_parentsB, st_parentsCap, "Extending MemoTab");
  }
  const uint64_t na = parentsOf(g, st_parentsA), nb = parentsOf(o, st_parentsB);
  // 4: decomposition of an inequation through a shared context
  if (strictOrWeak(t)) {
    if (!RelTab_Lift2(g, t, o)) return 0;
  } else if (t == REQ) {
    for (uint64_t x = 0; x < na; x++)
      for (uint64_t y = 0; y < nb; y++) {
        if (st_parentsA[x].pos != st_parentsB[y].pos) continue;
        const uint32_t P = st_parentsA[x].id, Q = st_parentsB[y].id;
        const uint32_t r = rel(P, Q);
        if (strictOrWeak(r) && !RelTab_Lift2(P, r, Q)) return 0;
      }
  }
  // 3: monotonicity
  for (uint64_t x = 0; x < na; x++)
    for (uint64_t y = 0; y < nb; y++) {
      const uint32_t P = st_parentsA[x].id, Q = st_parentsB[y].id;
      if (st_parentsA[x].pos != st_parentsB[y].pos || topOf(P) != topOf(Q)) continue;
      uint32_t state = 1;
      for (int q = 1; q <= arityOf(P) && state != 0; q++)
        state = transtab[state][rel(argOf(P, q), argOf(Q, q))];
      if (state != 0 && !RelTab_insertRel2(P, Q, state, RULE_MONO)) return 0;
    }
  // 6: an equality of two terms with the same function symbol on top
  if (t == REQ) {
    const SymbolT f = topOf(g);
    if (isFunction(f) && f == topOf(o) && !SO_SymbIstFrischeKonstante(f))
      for (int p = 1; p <= arityOf(g); p++)
        if (!RelTab_insertRel2(argOf(g, p), argOf(o, p), REQ, RULE_DECOMP)) return 0;
  }
  const bool reversed = t == RLT || t == RLE;
  const uint32_t big = reversed ? o : g, small = reversed ? g : o;
  const ParentT *bigParents = reversed ? st_parentsB : st_parentsA;
  const ParentT *smallParents = reversed ? st_parentsA : st_parentsB;
  const uint64_t nBig = reversed ? nb : na, nSmall = reversed ? na : nb;
  if (ORD_OrdIstLPO) {
    // 10: a greater top above all arguments
    if ((t == RGT || t == RLT) && isFunction(topOf(big)))
      for (uint64_t y = 0; y < nSmall; y++) {
        const uint32_t c = smallParents[y].id;
        if (!isFunction(topOf(c)) || PR_Praezedenz(topOf(c), topOf(big)) != Kleiner) continue;
        if (inferenz_LPO_Majorisierung(big, c, 1) && !RelTab_insertRel2(big, c, RGT, RULE_LPO_MAJO))
          return 0;
      }
    // 11: the lexicographic step
    for (uint64_t x = 0; x < nBig; x++)
      for (uint64_t y = 0; y < nSmall; y++) {
        const uint32_t F = bigParents[x].id, E = smallParents[y].id;
        if (bigParents[x].pos != smallParents[y].pos || topOf(F) != topOf(E)) continue;
        if (inferenz_LPO_Gamma_Lexiko_Majo(F, E) == 2 && !RelTab_insertRel2(F, E, RGT, RULE_LPO_LEX))
          return 0;
      }
    for (uint64_t y = 0; y < nSmall; y++) {
      const uint32_t E = smallParents[y].id;
      if (topOf(E) != topOf(big)) continue;
      if (inferenz_LPO_Gamma_Lexiko_Majo(big, E) == 2 && !RelTab_insertRel2(big, E, RGT, RULE_LPO_LEX))
        return 0;
    }
  }
  // 14 to 16: the lexicographic step of the Knuth-Bendix ordering
  if (st_kbo && strictOrWeak(t)) {
    const SymbolT f = topOf(big);
    if (isFunction(f) && f == topOf(small) && !SO_SymbIstFrischeKonstante(f) && arityOf(big) >= 1 &&
        KBO_equalWeight(st_cells[big], st_cells[small]) &&
        !kbo_lexiko(big, small, (t == RGT || t == RLT) ? RGT : RGE))
      return 0;
  }
  // 0: transitivity
  for (uint32_t i = 1; i <= st_n; i++) {
    if (i == g || i == o) continue;
    if (const uint32_t x = transtab[rel(i, g)][t])
      if (!RelTab_insertRel2(i, o, x, RULE_TRANS, entry(i, g).log)) return 0;
  }
  for (uint32_t i = 1; i <= st_n; i++) {
    if (i == g || i == o) continue;
    if (const uint32_t x = transtab[t][rel(o, i)])
      if (!RelTab_insertRel2(g, i, x, RULE_TRANS, entry(o, i).log)) return 0;
  }
  return 1;
}

static int RelTab_Saturieren2() {
  while (st_logNext <= st_logCount) {
    st_current = st_logNext++;
    const int ok = saturate(st_log[st_current]);
    st_current = 0;
    if (!ok) return 0;
  }
  return subs_rebuild();
}

// ---- the entry ----

static void relTab_setUp() {
  const uint64_t need = uint64_t{st_n} + 1;
  if (need > st_relCap) {
    st_rel = grown(st_rel, need * need, "Extending RelTab");
    st_relCap = need;
  }
  for (uint64_t i = 0; i < need; i++)
    for (uint64_t j = 0; j < need; j++)
      entry(static_cast<uint32_t>(i), static_cast<uint32_t>(j)) = {i == j ? REQ : R0, 0};
  if (st_logCap == 0) {
    st_logCap = 128;
    st_log = grown<LogEntryT>(nullptr, st_logCap, "Extending LogTab");
  }
  st_logCount = 0;
  st_logNext = 1;
  st_current = 0;
}

// Every pair of terms by what the ordering decides for them and, under Knuth-Bendix,
// by their weights under the bounds.
static int relTab_seed() {
  for (uint32_t i = 2; i <= st_n; i++)
    for (uint32_t j = 1; j < i; j++) {
      if (rel(i, j) != R0) continue;
      int ok = 1;
      switch (ORD_VergleicheTerme(st_cells[i], st_cells[j])) {
        case Groesser: ok = RelTab_insertRel2(i, j, RGT, RULE_SEED); break;
        case Kleiner: ok = RelTab_insertRel2(i, j, RLT, RULE_SEED); break;
        case Gleich: ok = RelTab_insertRel2(i, j, REQ, RULE_SEED); break;
        default:
          if (st_kbo) {
            if (kbo_heavier(i, j))
              ok = RelTab_insertRel2(i, j, RGT, RULE_KBO_WEIGHT);
            else if (kbo_heavier(j, i))
              ok = RelTab_insertRel2(i, j, RLT, RULE_KBO_WEIGHT);
          }
          break;
      }
      if (!ok) return 0;
    }
  return 1;
}

// The recorded relations against the ordering on the terms with the bindings applied.
static int finalCheck() {
  for (uint32_t j = 2; j <= st_n; j++)
    for (uint32_t l = 1; l < j; l++) {
      const uint32_t r = rel(j, l);
      if (r == R0) continue;
      if (r != REQ) {
        TermzelleT *s = Subs_getBinding(st_cells[j]), *t = Subs_getBinding(st_cells[l]);
        const VergleichT v = ORD_VergleicheTerme(s, t);
        TO_TermLoeschen(s);
        TO_TermLoeschen(t);
        const bool excluded = (r == RGT && v != Groesser && v != Unvergleichbar) ||
                              (r == RLT && v != Kleiner && v != Unvergleichbar) ||
                              (r == RGE && v == Kleiner) || (r == RLE && v == Groesser);
        if (excluded) return 0;
      }
      if (st_kbo) {
        const bool reversed = r == RLT || r == RLE;
        const int32_t kind = r == REQ ? CO_Eq : (r == RGT || r == RLT) ? CO_Gt : CO_Ge;
        if (!KBO_boundsFromECons(st_cells[reversed ? l : j], st_cells[reversed ? j : l], kind))
          return 0;
      }
    }
  return 1;
}

static int solve(const EConsT *list) {
  st_kbo = ORD_OrdIstKBO && weightsAdmissible();
  if (st_kbo)
    for (const EConsT *e = list; e != nullptr; e = e->next)
      if (!KBO_boundsFromECons(e->s, e->t, e->kind)) return 0;
  if (!relTab_seed() || !RelTab_Saturieren2()) return 0;
  for (const EConsT *e = list; e != nullptr; e = e->next)
    if (!RelTab_insertRel2(e->s->Marke, e->t->Marke, converttab[e->kind], RULE_INPUT)) return 0;
  if (!RelTab_Saturieren2()) return 0;
  return finalCheck();
}

int Suff_satisfiable2(const EConsT *list) {
  if (list == nullptr) return 1;
  for (const EConsT *e = list; e != nullptr; e = e->next)
    if (e->kind < CO_Gt || e->kind > CO_Ge) our_error("invalid constraint kind");
  const int64_t k = -int64_t{CO_lowestVariable(list)};
  int64_t need = 1 - int64_t{SO_NeuesteVariable};
  if (need < k + 1) need = k + 1;
  vars_setUp(static_cast<uint64_t>(need));
  memo_setUp();
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    clearMarks(e->s);
    clearMarks(e->t);
  }
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    MemoTab_insertTerm2(e->s);
    MemoTab_insertTerm2(e->t);
  }
  relTab_setUp();
  const int result = solve(list);
  subs_clear();
  return result;
}
