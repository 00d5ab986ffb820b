// The first relation table for conjunctions of ordering constraints.
//
// Every distinct subterm of the constraints gets an identifier; RelTab(i, j) holds what
// holds of term i against term j in every ground instance that satisfies the
// constraints: 1 equal, 2 greater, 3 smaller, 4 greater or equal, 5 smaller or equal
// (0 nothing). A relation is recorded with eager propagation: an equality between two
// terms with the same function symbol on top is one of the arguments, a unary symbol
// passes every relation to its argument, and every new relation between two arguments is
// lifted through the terms that share all other arguments (monotonicity). After the
// constraints, one pass of transitivity; last, every derived strict relation must not
// contradict what the ordering itself decides for the two terms. Two incompatible
// relations for one pair prove the conjunction unsatisfiable; the test is sound, not
// complete.
//
// Identifiers live in the 16-bit mark field of a term's root cell, so a call with more
// distinct subterms than that field numbers ends with an internal error.
#include "INF/SuffSolver.h"

#include <cstdint>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "ORD/Ordnungen.h"

namespace {

enum : uint32_t { R0 = 0, REQ = 1, RGT = 2, RLT = 3, RGE = 4, RLE = 5, RCONTRA = 6 };

constexpr uint32_t converttab[3] = {RGT, REQ, RGE};
constexpr uint32_t swaptab[6] = {0, 1, 3, 2, 5, 4};
constexpr uint32_t domtab[6][6] = {{0, 1, 2, 3, 4, 5}, {1, 1, 6, 6, 1, 1}, {2, 6, 2, 6, 2, 6},
                                   {3, 6, 6, 3, 6, 3}, {4, 1, 2, 6, 4, 1}, {5, 1, 6, 3, 1, 5}};
constexpr uint32_t transtab[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, {0, 2, 2, 0, 2, 0},
                                     {0, 3, 0, 3, 0, 3}, {0, 4, 2, 0, 4, 0}, {0, 5, 0, 3, 0, 5}};

constexpr uint32_t MAX_ID = UINT16_MAX;  // what the mark field of a cell holds

// A pending relation of the eager propagation.
struct PendingT {
  uint32_t rel, a, b;
};

// MemoTab: rows of m + 2 words, column 0 the top symbol, 1 .. m the argument
// identifiers, m + 1 the row's own identifier. Row 0 is scratch.
struct MemoTabT {
  int m = -1;
  uint32_t width = 0;
  uint32_t capacity = 0;
  uint32_t count = 0;
  int32_t *rows = nullptr;
  TermzelleT **cells = nullptr;
};

struct RelTabT {
  uint32_t capacity = 0;  // rows and columns 0 .. capacity - 1
  uint32_t size = 0;
  uint32_t *codes = nullptr;
};

}  // namespace

static MemoTabT memos;
static RelTabT relations;
static PendingT *st_pending = nullptr;
static uint64_t st_pendingCap = 0, st_pendingCount = 0;
static TermzelleT **st_walk = nullptr;
static uint64_t st_walkCap = 0;

static inline int32_t *row(uint32_t id) { return memos.rows + uint64_t{id} * memos.width; }
static inline SymbolT topOf(uint32_t id) { return static_cast<SymbolT>(row(id)[0]); }
static inline uint32_t argOf(uint32_t id, int p) { return static_cast<uint32_t>(row(id)[p]); }
static inline int arityOf(uint32_t id) { return SO_Stelligkeit(topOf(id)); }
static inline uint32_t &relAt(uint32_t i, uint32_t j) {
  return relations.codes[uint64_t{i} * relations.capacity + j];
}

template <class T>
static T *grown(T *p, uint64_t count, const char *reason) {
  return static_cast<T *>(our_realloc(p, count * sizeof(T), reason));
}

// ---- MemoTab ----

static void memo_setUp() {
  const int m = SO_MaximaleStelligkeit;
  if (memos.capacity == 0) memos.capacity = 128;
  if (memos.m != m) {  // another signature: rows of another width
    memos.m = m;
    memos.width = static_cast<uint32_t>(m + 2);
    memos.rows = grown(memos.rows, uint64_t{memos.capacity} * memos.width, "Extending MemoTab");
    memos.cells = grown(memos.cells, memos.capacity, "Extending MemoTab(2)");
  }
  memos.count = 0;
}

static void memo_grow() {
  if (memos.capacity > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
  const uint32_t capacity = memos.capacity * 2;
  memos.rows = grown(memos.rows, uint64_t{capacity} * memos.width, "Extending MemoTab");
  memos.cells = grown(memos.cells, capacity, "Extending MemoTab(2)");
  memos.capacity = capacity;
}

// One cell whose argument subterms have identifiers already.
static uint32_t memo_insertCell(TermzelleT *t) {
  const int arity = SO_Stelligkeit(t->Symbol);
  int32_t *r0 = row(0);
  for (uint32_t c = 0; c < memos.width; c++) r0[c] = 0;
  r0[0] = t->Symbol;
  int p = 1;
  for (TermzelleT *a = t->Nachf; p <= arity; a = a->Ende->Nachf, p++) r0[p] = a->Marke;
  const size_t bytes = sizeof(int32_t) * static_cast<size_t>(memos.m + 1);
  for (uint32_t id = 1; id <= memos.count; id++)
    if (std::memcmp(row(id), r0, bytes) == 0) {
      t->Marke = static_cast<uint16_t>(id);
      return id;
    }
  if (memos.count + 1 >= memos.capacity) memo_grow();
  if (memos.count + 1 > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
  const uint32_t id = ++memos.count;
  std::memcpy(row(id), row(0), sizeof(int32_t) * memos.width);
  row(id)[memos.m + 1] = static_cast<int32_t>(id);
  memos.cells[id] = t;
  t->Marke = static_cast<uint16_t>(id);
  return id;
}

// The cells in preorder walked backwards: every argument gets its identifier before the
// term it belongs to, without recursion on deep terms.
static uint32_t MemoTab_insertTerm(TermzelleT *t) {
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

// ---- RelTab with eager propagation ----

static void relTab_setUp(uint32_t n) {
  if (n + 1 > relations.capacity) {
    relations.capacity = n + 1;
    relations.codes = grown(relations.codes, uint64_t{n + 1} * (n + 1), "Extending RelTab");
  }
  relations.size = n;
  for (uint32_t i = 0; i <= n; i++)
    for (uint32_t j = 0; j <= n; j++) relAt(i, j) = i == j ? REQ : R0;
}

static void pending_push(uint32_t r, uint32_t a, uint32_t b) {
  if (st_pendingCount == st_pendingCap) {
    st_pendingCap = st_pendingCap ? 2 * st_pendingCap : 128;
    st_pending = grown(st_pending, st_pendingCap, "Extending RelTab");
  }
  st_pending[st_pendingCount++] = {r, a, b};
}

// Monotonicity after a new relation between a and b: two terms with the same top that
// have a and b at one position relate as their argument pairs combined.
static void RelTab_Lift(uint32_t a, uint32_t b) {
  const uint32_t n = memos.count;
  for (uint32_t i = 1; i <= n; i++) {
    const SymbolT f = topOf(i);
    if (f < 0 || SO_SymbIstFrischeKonstante(f)) continue;
    const int arity = arityOf(i);
    for (int p = 1; p <= arity; p++) {
      if (argOf(i, p) != a) continue;
      for (uint32_t k = 1; k <= n; k++) {
        if (k == i || topOf(k) != f || argOf(k, p) != b) continue;
        uint32_t state = 1;
        for (int q = 1; q <= arity && state != 0; q++)
          state = transtab[state][relAt(argOf(i, q), argOf(k, q))];
        if (state != 0) pending_push(state, i, k);
      }
    }
  }
}

// Records one relation and everything that follows from it at once.
static int RelTab_insertRel(uint32_t rel, uint32_t a, uint32_t b) {
  st_pendingCount = 0;
  pending_push(rel, a, b);
  while (st_pendingCount > 0) {
    PendingT e = st_pending[--st_pendingCount];
    const SymbolT f = topOf(e.a), g = topOf(e.b);
    const bool functions = f >= 0 && g >= 0;
    // Terms with different function symbols on top are never equal.
    if (functions && f != g) {
      if (e.rel == RGE) e.rel = RGT;
      if (e.rel == RLE) e.rel = RLT;
    }
    const uint32_t neu = domtab[relAt(e.a, e.b)][e.rel];
    if (neu == RCONTRA) return 0;
    if (neu == relAt(e.a, e.b)) continue;
    relAt(e.a, e.b) = neu;
    relAt(e.b, e.a) = swaptab[neu];
    if (functions) {
      if (neu == REQ) {
        if (f != g) return 0;
        for (int p = 1; p <= arityOf(e.a) && argOf(e.a, p) != 0; p++)
          pending_push(REQ, argOf(e.a, p), argOf(e.b, p));
      } else if (f == g && arityOf(e.a) == 1) {
        // under a unary symbol every relation is one of the arguments
        pending_push(neu, argOf(e.a, 1), argOf(e.b, 1));
      }
    }
    RelTab_Lift(e.a, e.b);
  }
  return 1;
}

int Suff_satisfiable(const EConsT *list) {
  if (list == nullptr) return 1;
  memo_setUp();
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    clearMarks(e->s);
    clearMarks(e->t);
  }
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    MemoTab_insertTerm(e->s);
    MemoTab_insertTerm(e->t);
  }
  const uint32_t n = memos.count;
  relTab_setUp(n);

  for (uint32_t l = 1; l <= n; l++)
    for (int p = 1; p <= arityOf(l) && argOf(l, p) != 0; p++)
      if (!RelTab_insertRel(RGT, l, argOf(l, p))) return 0;

  for (const EConsT *e = list; e != nullptr; e = e->next) {
    if (e->kind < CO_Gt || e->kind > CO_Ge) our_error("invalid constraint kind");
    if (!RelTab_insertRel(converttab[e->kind], e->s->Marke, e->t->Marke)) return 0;
  }

  for (uint32_t k = 1; k <= n; k++)
    for (uint32_t l = 1; l <= n; l++)
      for (uint32_t m = 1; m <= n; m++)
        if (const uint32_t r = transtab[relAt(k, m)][relAt(m, l)])
          if (!RelTab_insertRel(r, k, l)) return 0;

  // A relation derived for all solutions must not be one the ordering excludes for all
  // instances.
  for (uint32_t j = 2; j <= n; j++)
    for (uint32_t l = 1; l < j; l++) {
      const uint32_t r = relAt(j, l);
      if (r != RGT && r != RLT) continue;
      const VergleichT v = ORD_VergleicheTerme(memos.cells[j], memos.cells[l]);
      if (r == RGT && v != Groesser && v != Unvergleichbar) return 0;
      if (r == RLT && v != Kleiner && v != Unvergleichbar) return 0;
    }
  return 1;
}
