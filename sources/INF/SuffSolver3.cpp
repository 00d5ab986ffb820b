// Relation tables for conjunctions of ordering constraints.
//
// Every distinct subterm of the constraints gets an identifier; RelTab(i, j) holds what
// is known of term i against term j in every ground instance: 1 equal, 2 greater,
// 3 smaller, 4 greater or equal, 5 smaller or equal (0 nothing). The table is seeded
// with truths (the subterm relation, what the active ordering decides), then the
// constraints are added and the table is saturated by rules that are sound for ground
// instances. Two incompatible relations for one pair, or an equality between terms with
// different function symbols on top, prove the conjunction unsatisfiable. Under the
// Knuth-Bendix ordering a second table relates the weight vectors of the terms
// (function-symbol weight, the count of each variable, the least weight), and the two
// tables pass conclusions to each other.
//
// The test is sound, not complete: 0 only with a contradiction derived from the
// constraints. Identifiers live in the 16-bit mark field of a term's root cell, so a call
// with more distinct subterms than that field holds ends with an internal error instead
// of wrapping; every other count is kept in a wide type.
#include "INF/SuffSolver3.h"

#include <cstdint>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "CLAS/SymbolGewichte.h"
#include "INF/Unifikation1.h"
#include "KORBASE/Praezedenz.h"
#include "ORD/Ordnungen.h"

namespace {

// Decides, for a list of ordering constraints between terms, whether a contradiction follows, and
// returns 0 only when one is derived. Suff_satisfiable3 numbers every distinct subterm into
// MemoTab rows, keeping the identifiers in the cells' marks and linking each term into parent
// lists per argument position. It then sizes the square RelTab. Under an admissible Knuth-Bendix
// ordering it also builds weight rows with their own table WRelTab. It seeds truths, saturates,
// adds the constraints and saturates again. Each change to either table is appended to LogTab,
// which RelTab_Saturieren3 consumes as a queue until no insertion changes a cell. All state is
// module-static and reused across calls, so each call resets its counts and tables first.
enum : uint8_t { R0 = 0, REQ = 1, RGT = 2, RLT = 3, RGE = 4, RLE = 5, RCONTRA = 6 };

// Indexed by the constraint kind 0..2, as checked in Suff_satisfiable3, giving the relation of s
// to t: greater, equal, greater or equal.
constexpr uint8_t converttab[3] = {RGT, REQ, RGE};
// Gives the relation of j to i from that of i to j: greater and smaller swap, as do the two weak
// ones. Equal and nothing stay as they are.
constexpr uint8_t swaptab[6] = {0, 1, 3, 2, 5, 4};
// domtab[old][new] is the strongest relation allowed by both facts, or 6 when they exclude each
// other. For example, greater or equal met with smaller or equal gives 1 (equal), while greater
// met with smaller or equal gives 6.
constexpr uint8_t domtab[6][6] = {{0, 1, 2, 3, 4, 5}, {1, 1, 6, 6, 1, 1}, {2, 6, 2, 6, 2, 6},
                                  {3, 6, 6, 3, 6, 3}, {4, 1, 2, 6, 4, 1}, {5, 1, 6, 3, 1, 5}};
// transtab[a][b] is what follows for i against k from i a j and j b k, with 0 when nothing does.
// For example, greater then greater or equal gives greater, and greater then smaller gives 0. B3
// also folds argument relations through it, starting from 1.
constexpr uint8_t transtab[6][6] = {{0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, {0, 2, 2, 0, 2, 0},
                                    {0, 3, 0, 3, 0, 3}, {0, 4, 2, 0, 4, 0}, {0, 5, 0, 3, 0, 5}};
// State machine of the lexicographic test, starting in state 1. Equal keeps the state, greater
// leads to 2 from any live state, and greater or equal leads to 4 unless 2 is already reached. For
// example, (greater or equal, greater) runs 1 -> 4 -> 2. Only state 2 counts as a success.
constexpr uint8_t lexikotab[6][6] = {{6, 6, 6, 6, 6, 6}, {6, 1, 2, 6, 4, 6}, {6, 2, 2, 6, 2, 6},
                                     {6, 6, 6, 6, 6, 6}, {6, 4, 2, 6, 4, 6}, {6, 6, 6, 6, 6, 6}};
// State machine over per-variable count comparisons, whose inputs are 1 equal, 2 more and 3 fewer.
// State 1 means all equal so far, 4 means none fewer and some more, 5 means none more and some
// fewer, and 6 means mixed, which is final.
constexpr uint8_t koefftab[6][6] = {{6, 6, 6, 6, 6, 6}, {6, 1, 4, 5, 6, 6}, {6, 6, 6, 6, 6, 6},
                                    {6, 6, 6, 6, 6, 6}, {6, 4, 4, 6, 6, 6}, {6, 5, 6, 5, 6, 6}};

// Rule numbers of the log.
enum : uint8_t {
  // RelTab changes carry rules 0 to 17 and rule 20, and WRelTab changes carry 18, 19, 21 and 22;
  // isWRule sorts log entries by this split.
  RULE_TRANS = 0, RULE_SUBTERM = 1, RULE_MONO = 3, RULE_LIFT = 4, RULE_STRICT = 5,
  RULE_DECOMP = 6, RULE_INPUT = 8, RULE_LPO_MAJO = 10, RULE_LPO_LEX = 11, RULE_SEED = 12,
  RULE_KBO_VAR = 17, RULE_W_LIGHTEST = 18, RULE_W_SEED = 19, RULE_W_TO_TERMS = 20,
  RULE_W_TRANS = 21, RULE_TERMS_TO_W = 22
};

// Identifier 0 means an unnumbered cell and is also the scratch row, so real identifiers run from
// 1 up to this value.
constexpr uint32_t MAX_ID = UINT16_MAX;  // what the mark field of a cell holds

// Records are chained by index, record 0 is never used so that 0 can end a list, and the list
// heads sit in the child's row.
struct ParentT {
  uint32_t id;    // a term that has this one as its argument at the list's position
  uint32_t next;  // next record, 0 at the end
};

// One change to RelTab (row and col are term identifiers) or to WRelTab (row and col are weight
// rows), with the relation before and after and the rule that made it.
struct LogT {
  uint32_t row, col;
  uint8_t old, neu, rule;
};

inline bool isWRule(uint8_t rule) { return rule > RULE_KBO_VAR && rule != RULE_W_TO_TERMS; }

}  // namespace

// ---- MemoTab: rows of 2m + 2 words (symbol, m argument ids, m parent-list heads) ----
static int st_m = -1;
// Column 0 holds the symbol, columns 1..m the argument identifiers, and columns m+1..2m the
// parent-list heads for each argument position.
static uint32_t st_width = 0;
// Row 0 is scratch where a candidate row is built before the lookup; numbered terms occupy rows
// 1..st_n.
static int32_t *st_rows = nullptr;
// The first cell numbered with each identifier; the ordering comparison, the unification test and
// the symbol counts of the weight rules read it.
static TermzelleT **st_cells = nullptr;
static uint32_t *st_wrowOf = nullptr;     // weight row of each identifier
static uint32_t *st_wListNext = nullptr;  // next identifier with the same weight row
static uint32_t st_cap = 0;               // rows 0 .. st_cap - 1
// Count of identifiers handed out in the current call.
static uint32_t st_n = 0;
static ParentT *st_parents = nullptr;
static uint64_t st_parentCap = 0, st_parentCount = 0;
static uint32_t *st_hash = nullptr;  // open addressing over columns 0 .. m of the rows
static uint64_t st_hashSize = 0;
static uint32_t *st_varId = nullptr;  // identifier of variable x_i, 0 for none
static uint64_t st_varIdCap = 0;

// ---- RelTab and LogTab ----
static uint8_t **st_relLines = nullptr;
static uint8_t *st_relData = nullptr;
static uint64_t st_relDim = 0;
static LogT *st_log = nullptr;
// The log holds entries 1..st_logCount; st_logNext is the first entry that saturation has not yet
// processed.
static uint64_t st_logCap = 0, st_logCount = 0, st_logNext = 1;

// ---- weights (Knuth-Bendix ordering only) ----
static bool st_kbo = false;
static int64_t st_k = 0;  // variables x_1 .. x_k; a vector has k + 2 columns
// Row r of this array starts at word r*(k+2). Column 0 sums the function-symbol weights, columns
// 1..k count the occurrences of each variable, and the last column holds the least weight. Row 0
// is scratch and row 1 is the lightest ground term.
static int64_t *st_wemo = nullptr;
static uint64_t st_wemoCap = 0;  // in words
// Count of distinct weight rows, row 1 included.
static uint32_t st_wCount = 0;
static uint32_t *st_wListHead = nullptr;
static uint64_t st_wListCap = 0;
static uint8_t **st_wrelLines = nullptr;
static uint8_t *st_wrelData = nullptr;
static uint64_t st_wrelDim = 0;

// ---- the variable coefficient vector and weight bounds (see the end of the module) ----
struct kbo_BoundT {
  // Bounds on one variable's weight; fixed 0 means not fixed. vars_setUp resets them to an
  // unbounded upper, a lower of 1 and no fixed value.
  uint64_t upper, lower, fixed;
};
// Indexed by variable number (the negated symbol); slot 0 is never written by the coefficient
// pass.
static int64_t *st_varKoeff = nullptr;
static kbo_BoundT *st_wTab = nullptr;
static uint64_t st_varCap = 0;

// The offset is computed in 64 bits, so identifier times width cannot wrap a 32-bit product.
static inline int32_t *row(uint32_t id) { return st_rows + uint64_t{id} * st_width; }
static inline SymbolT topOf(uint32_t id) { return static_cast<SymbolT>(row(id)[0]); }
static inline uint32_t argOf(uint32_t id, int p) { return static_cast<uint32_t>(row(id)[p]); }
static inline uint32_t parentHead(uint32_t id, int p) {
  return static_cast<uint32_t>(row(id)[st_m + p]);
}
static inline int arityOf(uint32_t id) { return SO_Stelligkeit(topOf(id)); }
static inline uint8_t rel(uint32_t i, uint32_t j) { return st_relLines[i][j]; }
static inline uint8_t wrel(uint32_t a, uint32_t b) { return st_wrelLines[a][b]; }
static inline int64_t *wvec(uint32_t r) { return st_wemo + uint64_t{r} * uint64_t(st_k + 2); }

template <class T>
static T *st_grow(T *p, uint64_t count, const char *reason) {
  return static_cast<T *>(our_realloc(p, count * sizeof(T), reason));
}

// ---- MemoTab ----

static void memo_setUp(int m) {
  // A changed arity limit changes the row width, so the row block is allocated anew instead of
  // resized. Capacity stays at st_cap, or 128 on the first call.
  if (st_m != m) {  // a new signature: the old rows do not fit
    our_dealloc(st_rows);
    st_rows = nullptr;
    st_m = m;
    st_width = static_cast<uint32_t>(2 * m + 2);
    st_rows = st_grow<int32_t>(nullptr, uint64_t{st_cap ? st_cap : 128} * st_width,
                               "Extending MemoTab");
  }
  // Only on the first call: the side arrays and the parent records get their initial capacity.
  if (st_cap == 0) {
    st_cap = 128;
    st_cells = st_grow<TermzelleT *>(nullptr, st_cap, "Extending MemoTab(2)");
    st_wrowOf = st_grow<uint32_t>(nullptr, st_cap, "Extending MemoTab(4)");
    st_wListNext = st_grow<uint32_t>(nullptr, st_cap, "Extending MemoTab(4)");
    st_parentCap = 128;
    st_parents = st_grow<ParentT>(nullptr, st_parentCap, "Extending MemoTab(3)");
  }
}

static void memo_hashReset();
static void memo_hashInsert(uint32_t id);

// Doubles the row capacity up to MAX_ID + 1, then rebuilds the hash from scratch because its slot
// count follows the capacity. For example, 128 rows become 256, and the table is cleared to at
// least 512 slots before ids 1..st_n are reinserted.
static void memo_growRows() {
  if (st_cap > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
  uint64_t cap = uint64_t{st_cap} * 2;
  if (cap > uint64_t{MAX_ID} + 1) cap = uint64_t{MAX_ID} + 1;
  st_rows = st_grow(st_rows, cap * st_width, "Extending MemoTab");
  st_cells = st_grow(st_cells, cap, "Extending MemoTab(2)");
  st_wrowOf = st_grow(st_wrowOf, cap, "Extending MemoTab(4)");
  st_wListNext = st_grow(st_wListNext, cap, "Extending MemoTab(4)");
  st_cap = static_cast<uint32_t>(cap);
  memo_hashReset();
  for (uint32_t id = 1; id <= st_n; id++) memo_hashInsert(id);
}

// Prepends a record to the child's list for position p. Because the count is incremented before
// use, record 0 stays empty, and the capacity check keeps index n below the capacity.
static void memo_pushParent(uint32_t child, int p, uint32_t parent) {
  if (st_parentCount + 1 >= st_parentCap) {
    st_parentCap *= 2;
    st_parents = st_grow(st_parents, st_parentCap, "Extending MemoTab(3)");
  }
  const uint64_t n = ++st_parentCount;
  if (n > UINT32_MAX) our_error("SuffSolver: too many parent records");
  st_parents[n] = {parent, static_cast<uint32_t>(row(child)[st_m + p])};
  row(child)[st_m + p] = static_cast<int32_t>(n);
}

// Variable symbols are negative, so x_i sits at index i. The table grows to at least i+1 or double
// its size, and new slots are zeroed so they read as no identifier.
static void memo_noteVariable(SymbolT v, uint32_t id) {
  const uint64_t i = static_cast<uint64_t>(-int64_t{v});
  if (i >= st_varIdCap) {
    const uint64_t cap = i + 1 > 2 * st_varIdCap ? i + 1 : 2 * st_varIdCap;
    st_varId = st_grow(st_varId, cap, "varKoeffVec");
    for (uint64_t j = st_varIdCap; j < cap; j++) st_varId[j] = 0;
    st_varIdCap = cap;
  }
  st_varId[i] = id;
}

// Mixes only the symbol and the argument ids; the parent heads in the same row change as parents
// are added and must not move a row's slot. The mask works because the table size is a power of
// two.
static uint64_t memo_hash(const int32_t *r) {
  uint64_t h = 1469598103934665603ULL;
  for (int c = 0; c <= st_m; c++) h = (h ^ static_cast<uint32_t>(r[c])) * 1099511628211ULL;
  return (h ^ (h >> 29)) & (st_hashSize - 1);
}

// Linear probing. It always finds a free slot, because the table has at least twice as many slots
// as there are rows.
static void memo_hashInsert(uint32_t id) {
  uint64_t h = memo_hash(row(id));
  while (st_hash[h] != 0) h = (h + 1) & (st_hashSize - 1);
  st_hash[h] = id;
}

// The hash table is kept at least twice as large as the row capacity.
static void memo_hashReset() {
  // The table is also cleared every time, so the caller must either reinsert the live rows or
  // start numbering afresh.
  const uint64_t need = uint64_t{st_cap} * 2;
  if (st_hashSize < need) {
    uint64_t size = st_hashSize ? st_hashSize : 256;
    while (size < need) size *= 2;
    st_hash = st_grow(st_hash, size, "Extending MemoTab");
    st_hashSize = size;
  }
  std::memset(st_hash, 0, st_hashSize * sizeof(uint32_t));
}

// Numbers a term bottom-up. The arguments are numbered first, so the row can hold their
// identifiers. A nonzero mark means the cell already has an identifier in this call, and equal
// subterms in different cells receive the same identifier through the hash lookup.
static uint32_t MemoTab_insertTerm3(TermzelleT *t) {
  if (t->Marke != 0) return t->Marke;
  const int arity = SO_Stelligkeit(t->Symbol);
  // The next argument starts at the cell after the end of the previous argument's subterm; the
  // walk stops after the last cell of t.
  for (TermzelleT *a = t->Nachf; a != nullptr && a != t->Ende->Nachf; a = a->Ende->Nachf)
    MemoTab_insertTerm3(a);
  // Unused argument columns are zeroed so that the memcmp over columns 0..m compares equal rows as
  // equal.
  int32_t *r0 = row(0);
  for (uint32_t c = 0; c < st_width; c++) r0[c] = 0;
  r0[0] = t->Symbol;
  {
    int p = 1;
    for (TermzelleT *a = t->Nachf; p <= arity; a = a->Ende->Nachf, p++) r0[p] = a->Marke;
  }
  // Identical terms share one identifier: look the row up by its columns 0 .. m.
  const size_t bytes = sizeof(int32_t) * static_cast<size_t>(st_m + 1);
  uint64_t h = memo_hash(row(0));
  for (uint32_t id; (id = st_hash[h]) != 0; h = (h + 1) & (st_hashSize - 1))
    if (std::memcmp(row(id), row(0), bytes) == 0) {
      t->Marke = static_cast<uint16_t>(id);
      return id;
    }
  // Grows before the copy, because row id must lie below st_cap.
  if (st_n + 1 >= st_cap) memo_growRows();
  if (st_n + 1 > MAX_ID) our_error("SuffSolver: more distinct subterms than identifiers");
  const uint32_t id = ++st_n;
  std::memcpy(row(id), row(0), sizeof(int32_t) * st_width);
  st_cells[id] = t;
  if (t->Symbol < 0) memo_noteVariable(t->Symbol, id);
  // A term with a fresh constant on top is not entered in its arguments' parent lists, so the
  // parent-driven rules B2, B3 and B5 never reach it from below.
  if (!SO_SymbIstFrischeKonstante(t->Symbol))
    for (int p = 1; p <= arity; p++) memo_pushParent(argOf(id, p), p, id);
  memo_hashInsert(id);
  t->Marke = static_cast<uint16_t>(id);
  return id;
}

// The cells of a term run linearly from t to t->Ende, so this walk clears every cell of the term.
static void clearMarks(TermzelleT *t) {
  for (TermzelleT *c = t;; c = c->Nachf) {
    c->Marke = 0;
    if (c == t->Ende) return;
  }
}

// ---- the log and the two matrices ----

static void log_append(uint32_t i, uint32_t j, uint8_t old, uint8_t neu, uint8_t rule) {
  // Entries start at index 1, and the check keeps the next index below the capacity.
  if (st_logCount + 1 >= st_logCap) {
    st_logCap *= 2;
    st_log = st_grow(st_log, st_logCap, "Extending LogTab");
  }
  st_log[++st_logCount] = {i, j, old, neu, rule};
}

static int WRelTab_insertRel3(uint32_t a, uint32_t b, uint8_t r, uint8_t rule);

// Meets the new relation with the stored one and writes both directions. It returns 1 when nothing
// changes and 0 when a contradiction is found; otherwise it logs the change for saturation. For
// example, a stored greater or equal met with smaller or equal stores and logs equal.
static int RelTab_insertRel3(uint32_t i, uint32_t j, uint8_t r, uint8_t rule) {
  const uint8_t old = rel(i, j);
  const uint8_t meet = domtab[old][r];
  // On a contradiction the incoming relation itself is stored and logged before the function
  // returns 0.
  if (meet != RCONTRA) r = meet;
  if (r == old) return 1;
  st_relLines[i][j] = r;
  st_relLines[j][i] = swaptab[r];
  log_append(i, j, old, r, rule);
  if (meet == RCONTRA) return 0;
  if (r == REQ) {
    const SymbolT f = topOf(i), g = topOf(j);
    if (f >= 0 && g >= 0 && f != g) return 0;
  }
  // Equal terms weigh the same, and a term greater under this ordering weighs at least as much. A
  // change that came from a strict weight relation (rule 20) is not sent back, because its weak
  // consequence already holds there.
  if (st_kbo && rule != RULE_W_TO_TERMS) {
    const uint32_t a = st_wrowOf[i], b = st_wrowOf[j];
    switch (r) {
      case REQ:
        if (a != b) return WRelTab_insertRel3(a, b, REQ, RULE_TERMS_TO_W);
        break;
      case RGT: return WRelTab_insertRel3(a, b, RGE, RULE_TERMS_TO_W);
      case RLT: return WRelTab_insertRel3(a, b, RLE, RULE_TERMS_TO_W);
      default: break;
    }
  }
  return 1;
}

static int RelTab_insertGreater3(uint32_t i, uint32_t j, uint8_t rule) {
  return RelTab_insertRel3(i, j, RGT, rule);
}

// Works like the term version on weight rows. A strictly heavier row makes every term of it
// greater than every term of the other row, so all pairs taken from the two identifier lists
// receive the relation.
static int WRelTab_insertRel3(uint32_t a, uint32_t b, uint8_t r, uint8_t rule) {
  const uint8_t old = wrel(a, b);
  const uint8_t meet = domtab[old][r];
  if (meet != RCONTRA) r = meet;
  if (r == old) return 1;
  st_wrelLines[a][b] = r;
  st_wrelLines[b][a] = swaptab[r];
  log_append(a, b, old, r, rule);
  if (meet == RCONTRA) return 0;
  // A strict weight relation holds between every two terms of the rows.
  if ((r == RGT || r == RLT) && rule != RULE_W_LIGHTEST)
    for (uint32_t i = st_wListHead[a]; i != 0; i = st_wListNext[i])
      for (uint32_t j = st_wListHead[b]; j != 0; j = st_wListNext[j])
        if (!RelTab_insertRel3(i, j, r, RULE_W_TO_TERMS)) return 0;
  return 1;
}

static int WRelTab_insertSeed3(uint32_t a, uint32_t b, uint8_t r) {
  return WRelTab_insertRel3(a, b, r, RULE_W_SEED);
}

// Row 1 is the lightest ground term, so the relation is stated from it to row b.
static int WRelTab_insertLightest3(uint32_t b, uint8_t r) {
  return WRelTab_insertRel3(1, b, r, RULE_W_LIGHTEST);
}

// Grows only when the table must get larger, but rebuilds the line pointers with stride need on
// each call, so a smaller table reuses the front of the block. The diagonal is set to equal and
// every other cell to nothing. For example, need 4 puts line i at data + 4i.
static void square_setUp(uint8_t ***lines, uint8_t **data, uint64_t *dim, uint64_t need,
                         const char *linesReason, const char *dataReason) {
  if (need > *dim) {
    *lines = st_grow(*lines, need, linesReason);
    *data = st_grow(*data, need * need, dataReason);
    *dim = need;
  }
  for (uint64_t i = 0; i < need; i++) {
    (*lines)[i] = *data + i * need;
    for (uint64_t j = 0; j < need; j++) (*lines)[i][j] = i == j ? REQ : R0;
  }
}

// ---- weights ----

static int64_t weightOf(SymbolT f) {
  // The table is indexed from -1, where it holds the variable weight; variables and symbols past
  // SO_LetzteFVar take that weight.
  return (f < 0 || f > SO_LetzteFVar) ? Sg_KBO_Tafel[-1] : Sg_KBO_Tafel[f];
}

// The weight rows rest on admissible weights: none negative, and a variable weight of
// at least 1 that no ground term undercuts. Anything else leaves the solver without its
// weight rules.
static bool weightsAdmissible() {
  if (Sg_KBO_Tafel == nullptr || Sg_KBO_Tafel[-1] < 1) return false;
  for (SymbolT f = 0; f <= SO_LetzteFVar; f++)
    if (Sg_KBO_Tafel[f] < 0) return false;
  return true;
}

// Weight sums end in an internal error instead of wrapping.
static int64_t addChecked(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) our_error("SuffSolver: weight overflow");
  return r;
}

// Makes room for rows 0..rows-1 of the vectors and of the list heads, growing each at least to
// double its size.
static void wemo_ensure(uint64_t rows) {
  const uint64_t words = rows * uint64_t(st_k + 2);
  if (words > st_wemoCap) {
    const uint64_t cap = words > 2 * st_wemoCap ? words : 2 * st_wemoCap;
    st_wemo = st_grow(st_wemo, cap, st_wemoCap == 0 ? "Init_WemoTab(1)" : "Init_WemoTab(2)");
    st_wemoCap = cap;
  }
  if (rows > st_wListCap) {
    const uint64_t cap = rows > 2 * st_wListCap ? rows : 2 * st_wListCap;
    st_wListHead = st_grow(st_wListHead, cap, "Init_WemoTab(3)");
    st_wListCap = cap;
  }
}

// Builds the weight rows and seeds WRelTab; 0 if the seeds contradict each other.
static int weights_build() {
  // Identifiers are handled in increasing order, and arguments always have smaller identifiers
  // than their parents, so their rows already exist. For example, with all weights 1 and k = 1,
  // f(x1, a) gets [1,0,1] + [0,1,1] + [1,0,1] = [2,1,3].
  const uint64_t cols = uint64_t(st_k + 2);
  wemo_ensure(2);
  int64_t *light = wvec(1);
  for (uint64_t c = 0; c < cols; c++) light[c] = 0;
  // The lightest ground term; a signature without constants has ground terms only
  // through fresh constants, which weigh as much as a variable.
  const int64_t lightest =
      Sg_KBO_Mu_Gewicht < Sg_KBO_Tafel[-1] ? Sg_KBO_Mu_Gewicht : Sg_KBO_Tafel[-1];
  light[0] = lightest;
  light[cols - 1] = lightest;
  st_wCount = 1;
  st_wListHead[1] = 0;
  for (uint32_t id = 1; id <= st_n; id++) {
    // Room for one more row before row 0 is used as scratch and possibly copied into a new row.
    wemo_ensure(uint64_t{st_wCount} + 2);
    int64_t *v = wvec(0);
    for (uint64_t c = 0; c < cols; c++) v[c] = 0;
    const SymbolT f = topOf(id);
    if (f < 0) {
      // The column is the variable's number, which lies in 1..k because st_k comes from the lowest
      // variable of the list.
      v[-f] = 1;
      v[cols - 1] = Sg_KBO_Tafel[-1];
    } else {
      v[0] = v[cols - 1] = weightOf(f);
      for (int p = 1; p <= arityOf(id); p++) {
        const int64_t *a = wvec(st_wrowOf[argOf(id, p)]);
        for (uint64_t c = 0; c < cols; c++) v[c] = addChecked(v[c], a[c]);
      }
    }
    // Linear search over rows 1..st_wCount. A vector equal to the lightest one shares row 1.
    uint32_t found = 0;
    for (uint32_t r = 1; r <= st_wCount && found == 0; r++)
      if (std::memcmp(wvec(r), v, cols * sizeof(int64_t)) == 0) found = r;
    if (found == 0) {
      found = ++st_wCount;
      std::memcpy(wvec(found), wvec(0), cols * sizeof(int64_t));
      st_wListHead[found] = 0;
    }
    // Threads the identifier into its row's list, whose head is the most recent identifier.
    st_wrowOf[id] = found;
    st_wListNext[id] = st_wListHead[found];
    st_wListHead[found] = id;
  }
  square_setUp(&st_wrelLines, &st_wrelData, &st_wrelDim, uint64_t{st_wCount} + 1,
               "Extendige WRelTab-Lines", "Extending WRelTab");
  // Column 0 plus the variable counts is added up in 128 bits. The lightest row is recorded as
  // strictly below each other row unless that sum is exactly 1, in which case it is recorded only
  // as smaller or equal.
  for (uint32_t r = 2; r <= st_wCount; r++) {
    const int64_t *v = wvec(r);
    __int128 sum = 0;
    for (int64_t c = 0; c <= st_k; c++) sum += v[c];
    if (!WRelTab_insertLightest3(r, sum == 1 ? RLE : RLT)) return 0;
  }
  // Compares the variable counts position by position through koefftab, then the least weights.
  // For example, r = [2,1,3] against the row of a, [1,0,1], has counts 1 against 0, giving state 4
  // (dominates), and 3 > 1, so r is recorded as greater.
  for (uint32_t r = 2; r <= st_wCount; r++)
    for (uint32_t q = 1; q < r; q++) {
      const int64_t *vr = wvec(r), *vq = wvec(q);
      uint8_t state = 1;
      for (int64_t c = 1; c <= st_k && state != 6; c++)
        state = koefftab[state][vr[c] > vq[c] ? 2 : vr[c] < vq[c] ? 3 : 1];
      const bool dominates = state == 1 || state == 4, dominated = state == 1 || state == 5;
      const int64_t wr = vr[cols - 1], wq = vq[cols - 1];
      int ok = 1;
      if (dominates && wr > wq) {
        ok = WRelTab_insertSeed3(r, q, RGT);
      } else if (dominates && wr == wq) {
        ok = WRelTab_insertSeed3(r, q, RGE);
        if (ok && dominated) ok = WRelTab_insertSeed3(r, q, RLE);
      } else if (dominates && dominated && wr < wq) {
        ok = WRelTab_insertSeed3(r, q, RLT);
      } else if (!dominates && dominated) {
        if (wr < wq)
          ok = WRelTab_insertSeed3(r, q, RLT);
        else if (wr == wq)
          ok = WRelTab_insertSeed3(r, q, RLE);
      }
      if (!ok) return 0;
    }
  return 1;
}

// ---- seeding by the ordering ----

static int RelTab_LPOGreater3(uint32_t s, uint32_t t) {
  // Returns 1 only when the current table proves s greater than t under the path ordering. The
  // cases are: an argument of s is equal to or greater than t; or f is above g in precedence and s
  // exceeds every argument of t; or f equals g, the first differing argument pair is greater, and
  // s exceeds every argument of t. A variable s is never greater.
  const SymbolT f = topOf(s), g = topOf(t);
  if (f < 0) return 0;
  const int sa = arityOf(s), ta = arityOf(t);
  for (int p = 1; p <= sa; p++) {
    const uint8_t r = rel(argOf(s, p), t);
    if (r == REQ || r == RGT) return 1;
  }
  if (g < 0) return 0;
  if (PR_Praezedenz(f, g) == Groesser) {
    for (int p = 1; p <= ta; p++)
      if (rel(s, argOf(t, p)) != RGT) return 0;
    return 1;
  }
  if (f == g) {
    int p = 1;
    while (p <= sa && rel(argOf(s, p), argOf(t, p)) == REQ) p++;
    if (p > sa) return 0;
    if (rel(argOf(s, p), argOf(t, p)) != RGT) return 0;
    for (int q = 1; q <= ta; q++)
      if (rel(s, argOf(t, q)) != RGT) return 0;
    return 1;
  }
  return 0;
}

// Needs s at least as heavy as t in the weight table. Then either strictly heavier, f above g in
// precedence, or the same top with the first non-equal argument pair greater decides it.
static int RelTab_KBOGreater3(uint32_t s, uint32_t t) {
  const uint8_t w = wrel(st_wrowOf[s], st_wrowOf[t]);
  if (w == RGT) return 1;
  if (w != REQ && w != RGE) return 0;
  const SymbolT f = topOf(s), g = topOf(t);
  if (f >= 0 && g >= 0 && PR_Praezedenz(f, g) == Groesser) return 1;
  if (f == g && f >= 0) {
    for (int p = 1; p <= arityOf(s); p++) {
      const uint8_t r = rel(argOf(s, p), argOf(t, p));
      if (r == REQ) continue;
      return r == RGT;
    }
  }
  return 0;
}

// Two terms with the same function symbol and pairwise equal arguments are equal; variables are
// excluded.
static int allArgsEqual(uint32_t i, uint32_t j) {
  if (topOf(i) != topOf(j) || topOf(i) < 0) return 0;
  for (int p = 1; p <= arityOf(i); p++)
    if (rel(argOf(i, p), argOf(j, p)) != REQ) return 0;
  return 1;
}

// Seeds each unrelated pair. Under the path ordering or the admissible Knuth-Bendix ordering it
// uses the table-based tests, so facts inserted earlier in this loop help later pairs; any other
// ordering is asked about the cells directly. It returns 0 when a seed contradicts the table.
static int RelTab_copyOrdering() {
  for (uint32_t i = 2; i <= st_n; i++)
    for (uint32_t j = 1; j < i; j++) {
      if (rel(i, j) != R0) continue;
      int ok = 1;
      if (ORD_OrdIstLPO || st_kbo) {
        int (*greater)(uint32_t, uint32_t) = st_kbo ? RelTab_KBOGreater3 : RelTab_LPOGreater3;
        if (allArgsEqual(i, j))
          ok = RelTab_insertRel3(i, j, REQ, RULE_SEED);
        else if (greater(i, j))
          ok = RelTab_insertRel3(i, j, RGT, RULE_SEED);
        else if (greater(j, i))
          ok = RelTab_insertRel3(i, j, RLT, RULE_SEED);
      } else {
        switch (ORD_VergleicheTerme(st_cells[i], st_cells[j])) {
          case Groesser: ok = RelTab_insertRel3(i, j, RGT, RULE_SEED); break;
          case Kleiner: ok = RelTab_insertRel3(i, j, RLT, RULE_SEED); break;
          case Gleich: ok = RelTab_insertRel3(i, j, REQ, RULE_SEED); break;
          default: break;
        }
      }
      if (!ok) return 0;
    }
  return 1;
}

// Each term is greater than each of its arguments. A single pass then adds i > j wherever some k
// has i > k > j, and saturation completes the rest from the log. A failure here contradicts truths
// and ends with an internal error.
static void RelTab_copyTTfromMemTabTransitive() {
  for (uint32_t i = 1; i <= st_n; i++)
    for (int p = 1; p <= arityOf(i); p++)
      if (!RelTab_insertGreater3(i, argOf(i, p), RULE_SUBTERM))
        our_error("### RelTab_copyTTfromMemTabTransitive: Arrrgh !");
  for (uint32_t i = 2; i <= st_n; i++)
    for (uint32_t j = 1; j < i; j++)
      for (uint32_t k = 1; k <= st_n; k++) {
        if (k == i || k == j) continue;
        if (rel(i, k) == RGT && rel(k, j) == RGT) {
          if (!RelTab_insertGreater3(i, j, RULE_TRANS))
            our_error("### RelTab_copyTTfromMemTabTransitive: Arrrgh !");
          break;
        }
      }
}

static int RelTab_prepare3() { return 1; }

// ---- saturation ----

static int cannotBeEqual(uint32_t g, uint32_t o) {
  const SymbolT f = topOf(g), h = topOf(o);
  if (f >= 0 && h >= 0 && f != h) return 1;
  return !U1_TermeUnifizierbar(st_cells[g], st_cells[o]);
}

// When i and j share a non-variable top and differ only at one argument position, the relation r
// is carried down to that argument pair. For example, f(a,x) greater than f(b,x) gives a greater
// than b. It returns 1 whenever there is no single differing position.
static int RelTab_Lift3(uint32_t i, uint8_t r, uint32_t j) {
  const SymbolT f = topOf(i);
  if (f < 0 || f != topOf(j)) return 1;
  int differing = 0;
  for (int p = 1; p <= arityOf(i); p++)
    if (rel(argOf(i, p), argOf(j, p)) != REQ) {
      if (differing != 0) return 1;
      differing = p;
    }
  if (differing == 0) return 1;
  return RelTab_insertRel3(argOf(i, differing), argOf(j, differing), r, RULE_LIFT);
}

static bool strictOrWeak(uint8_t r) { return r >= RGT && r <= RLE; }

// Tests whether v is greater than every argument of c from position from onward; from must lie in
// 1..arity.
static int inferenz_LPO_Majorisierung(uint32_t v, uint32_t c, int from) {
  const int a = arityOf(c);
  if (from == 0 || from > a)
    our_error("SuffSolver: inferenz_LPO_Majorisierung: ungueltige TT-Angabe!\n");
  for (int p = from; p <= a; p++)
    if (rel(v, argOf(c, p)) != RGT) return 0;
  return 1;
}

// Scans the argument pairs of two terms with the same top, advancing lexikotab while each pair is
// equal, greater, or greater or equal. At the first other relation it succeeds only if state 2 was
// already reached and f exceeds the arguments of e from that position on. For example, (greater,
// nothing) succeeds if f exceeds the second argument of e. It returns 2 on success.
static int inferenz_LPO_Gamma_Lexiko_Majo(uint32_t f, uint32_t e) {
  const SymbolT top = topOf(f);
  if (top != topOf(e)) our_error("SuffSolver: inferenz_LPO_Gamma_Lexiko_Majo: top(s) != top(t)\n");
  if (top < 0 || SO_SymbIstFrischeKonstante(top) || arityOf(f) == 0) return 0;
  uint8_t state = 1;
  const int a = arityOf(f);
  for (int p = 1; p <= a; p++) {
    const uint8_t r = rel(argOf(f, p), argOf(e, p));
    if (r == REQ || r == RGT || r == RGE) {
      state = lexikotab[state][r];
      continue;
    }
    return state == 2 && inferenz_LPO_Majorisierung(f, e, p) ? 2 : 0;
  }
  return state == 2 ? 2 : 0;
}

// Variables without an identifier in this call end in an internal error.
static uint32_t MemoTab_varID_to_ID(int64_t var) {
  if (var < 0 || static_cast<uint64_t>(var) >= st_varIdCap || st_varId[var] == 0)
    our_error("MemoTab_varID_to_ID: keine Var mit varID in MemoTab!\n");
  return st_varId[var];
}

// Adds sign times each symbol's weight into diff[0] and sign per occurrence into the variable's
// slot, walking every cell of the identifier's first term.
static void kbo_addCounts(uint32_t id, int64_t sign, __int128 *diff) {
  const TermzelleT *t = st_cells[id];
  for (const TermzelleT *c = t;; c = c->Nachf) {
    if (c->Symbol < 0)
      diff[-c->Symbol] += sign;
    else
      diff[0] += sign * weightOf(c->Symbol);
    if (c == t->Ende) return;
  }
}

// Rule 17: w(G) >= w(S) with G - S = c0 + x_a - sum of n_b x_b and c0 + 1 - sum n_b < 0
// forces w(x_a) > w(x_b) for each such b, since every ground term weighs at least 1.
static int kbo_rule17(uint32_t greater, uint32_t smaller) {
  // A scratch buffer kept across calls, grown to k+1 slots when needed.
  static __int128 *diff = nullptr;
  static int64_t diffCap = 0;
  if (st_k + 1 > diffCap) {
    diffCap = st_k + 1;
    diff = static_cast<__int128 *>(
        our_realloc(diff, static_cast<uint64_t>(diffCap) * sizeof(__int128), "varKoeffVec"));
  }
  for (int64_t c = 0; c <= st_k; c++) diff[c] = 0;
  kbo_addCounts(greater, 1, diff);
  kbo_addCounts(smaller, -1, diff);
  // Looks for exactly one variable with coefficient 1; any other positive coefficient stops the
  // rule. total ends as c0 plus the sum of all coefficients.
  int64_t a = 0;
  __int128 total = diff[0];
  for (int64_t c = 1; c <= st_k; c++) {
    total += diff[c];
    if (diff[c] == 1 && a == 0)
      a = c;
    else if (diff[c] >= 1)
      return 1;
  }
  // For example, G = x1 and S = g(x2,x2) with all weights 1 give diff = [-1, 1, -2] and total -2,
  // so x1 is greater than x2.
  if (a == 0 || total >= 0) return 1;
  const uint32_t xa = MemoTab_varID_to_ID(a);
  for (int64_t b = 1; b <= st_k; b++)
    if (diff[b] < 0)
      if (!RelTab_insertRel3(xa, MemoTab_varID_to_ID(b), RGT, RULE_KBO_VAR)) return 0;
  return 1;
}

// Weight-row transitivity for the logged pair (g, o, t). Each other row related to g gets a
// relation to o, and each other row related to o gets one from g.
static int saturate_weights(const LogT &e) {
  const uint32_t g = e.row, o = e.col;
  const uint8_t t = e.neu;
  for (uint32_t r = 1; r <= st_wCount; r++) {
    if (r == g || r == o) continue;
    if (const uint8_t x = transtab[wrel(r, g)][t])
      if (!WRelTab_insertRel3(r, o, x, RULE_W_TRANS)) return 0;
    if (const uint8_t x = transtab[t][wrel(o, r)])
      if (!WRelTab_insertRel3(g, r, x, RULE_W_TRANS)) return 0;
  }
  return 1;
}

// Applies rules B1 to B7 to the logged term pair; the first contradiction returns 0.
static int saturate_terms(const LogT &e) {
  const uint32_t g = e.row, o = e.col;
  const uint8_t t = e.neu;
  const int m = st_m;
  // B1: a weak relation between terms that cannot be equal is strict.
  if ((t == RGE || t == RLE) && cannotBeEqual(g, o))
    if (!RelTab_insertRel3(g, o, t == RGE ? RGT : RLT, RULE_STRICT)) return 0;
  // B2: decomposition of an inequation through a shared context.
  if (strictOrWeak(t)) {
    if (!RelTab_Lift3(g, t, o)) return 0;
  } else if (t == REQ) {
    // Once g equals o, parents that held g and o at the same position may now differ in only one
    // place, so Lift is retried on their stored relations.
    for (int p = 1; p <= m; p++)
      for (uint32_t P = parentHead(g, p); P != 0; P = st_parents[P].next)
        for (uint32_t Q = parentHead(o, p); Q != 0; Q = st_parents[Q].next) {
          const uint32_t pi = st_parents[P].id, qi = st_parents[Q].id;
          const uint8_t r = rel(pi, qi);
          if (strictOrWeak(r) && !RelTab_Lift3(pi, r, qi)) return 0;
        }
  }
  // B3: monotonicity.
  for (int p = 1; p <= m; p++)
    for (uint32_t P = parentHead(g, p); P != 0; P = st_parents[P].next)
      for (uint32_t Q = parentHead(o, p); Q != 0; Q = st_parents[Q].next) {
        const uint32_t pi = st_parents[P].id, qi = st_parents[Q].id;
        if (topOf(pi) != topOf(qi)) continue;
        uint8_t state = 1;
        for (int q = 1; q <= arityOf(pi) && state != 0; q++)
          state = transtab[state][rel(argOf(pi, q), argOf(qi, q))];
        if (state != 0 && !RelTab_insertRel3(pi, qi, state, RULE_MONO)) return 0;
      }
  // B4: an equality of two terms with the same function symbol on top is one of the
  // arguments.
  if (t == REQ) {
    const SymbolT f = topOf(g);
    if (f >= 0 && f == topOf(o) && !SO_SymbIstFrischeKonstante(f) && arityOf(g) >= 1)
      for (int p = 1; p <= arityOf(g); p++) {
        // Argument identifiers of a numbered function term are never 0, so this ends in an
        // internal error.
        if (argOf(g, p) == 0 || argOf(o, p) == 0) our_error("huch");
        if (!RelTab_insertRel3(argOf(g, p), argOf(o, p), REQ, RULE_DECOMP)) return 0;
      }
  }
  // Orients the pair so that big is the larger side; for equal and the greater relations, big is
  // g.
  const uint32_t big = (t == RLT || t == RLE) ? o : g;
  const uint32_t small = big == g ? o : g;
  // B5: the path ordering.
  if (ORD_OrdIstLPO) {
    // A parent c of small whose top is below big's top in precedence is exceeded by big once big
    // exceeds every argument of c.
    if ((t == RGT || t == RLT) && topOf(big) >= 0) {
      const SymbolT vTop = topOf(big);
      for (int p = 1; p <= m; p++)
        for (uint32_t C = parentHead(small, p); C != 0; C = st_parents[C].next) {
          const uint32_t c = st_parents[C].id;
          const SymbolT cTop = topOf(c);
          if (cTop < 0 || PR_Praezedenz(cTop, vTop) != Kleiner) continue;
          if (inferenz_LPO_Majorisierung(big, c, 1) && !RelTab_insertRel3(big, c, RGT, RULE_LPO_MAJO))
            return 0;
        }
    }
    // Parents of big and small at the same position with the same top get the lexicographic test.
    for (int p = 1; p <= m; p++)
      for (uint32_t F = parentHead(big, p); F != 0; F = st_parents[F].next)
        for (uint32_t E = parentHead(small, p); E != 0; E = st_parents[E].next) {
          const uint32_t fi = st_parents[F].id, ei = st_parents[E].id;
          if (topOf(fi) != topOf(ei)) continue;
          if (inferenz_LPO_Gamma_Lexiko_Majo(fi, ei) == 2 &&
              !RelTab_insertRel3(fi, ei, RGT, RULE_LPO_LEX))
            return 0;
        }
    // Parents of small that share big's top are compared with big itself.
    for (int p = 1; p <= m; p++)
      for (uint32_t E = parentHead(small, p); E != 0; E = st_parents[E].next) {
        const uint32_t ei = st_parents[E].id;
        if (topOf(ei) != topOf(big)) continue;
        if (inferenz_LPO_Gamma_Lexiko_Majo(big, ei) == 2 &&
            !RelTab_insertRel3(big, ei, RGT, RULE_LPO_LEX))
          return 0;
      }
  }
  // B6: the Knuth-Bendix ordering relates variables through weights.
  if (st_kbo && (t == REQ || strictOrWeak(t)) && !kbo_rule17(big, small)) return 0;
  // B7: transitivity.
  for (uint32_t i = 1; i <= st_n; i++) {
    if (i == g || i == o) continue;
    if (const uint8_t x = transtab[rel(i, g)][t])
      if (!RelTab_insertRel3(i, o, x, RULE_TRANS)) return 0;
  }
  for (uint32_t i = 1; i <= st_n; i++) {
    if (i == g || i == o) continue;
    if (const uint8_t x = transtab[t][rel(o, i)])
      if (!RelTab_insertRel3(g, i, x, RULE_TRANS)) return 0;
  }
  return 1;
}

// Entries appended while processing are handled later in the same loop. st_logNext is kept between
// calls, so the second call in Suff_satisfiable3 only handles entries added after the first one
// finished.
static int RelTab_Saturieren3() {
  while (st_logNext <= st_logCount) {
    // The entry is copied because insertions during processing may reallocate the log.
    const LogT e = st_log[st_logNext++];
    if (isWRule(e.rule)) {
      if (st_kbo && !saturate_weights(e)) return 0;
    } else if (!saturate_terms(e)) {
      return 0;
    }
  }
  return 1;
}

// ---- the entry ----

static void vars_setUp(uint64_t need) {
  // Grows both arrays, then resets every slot to a zero coefficient, no upper bound, a lower bound
  // of 1 and no fixed weight.
  if (need > st_varCap) {
    st_varKoeff = st_grow(st_varKoeff, need, "varKoeffVec");
    st_wTab = st_grow(st_wTab, need, "KBO_wTab.entries");
    st_varCap = need;
  }
  for (uint64_t i = 0; i < st_varCap; i++) {
    st_varKoeff[i] = 0;
    st_wTab[i] = {UINT64_MAX, 1, 0};
  }
}

// Returns 1 for an empty list. The variable arrays cover both the lowest variable of the list and
// the newest variable, and relation tables are sized by the number of identifiers plus one.
int Suff_satisfiable3(const EConsT *list) {
  if (list == nullptr) return 1;
  const SymbolT lowest = CO_lowestVariable(list);
  st_k = -int64_t{lowest};
  {
    int64_t need = 1 - int64_t{SO_NeuesteVariable};
    if (need < st_k + 1) need = st_k + 1;
    vars_setUp(static_cast<uint64_t>(need));
  }
  // Clears the variable map, so identifiers from an earlier call cannot be found.
  for (uint64_t i = 0; i < st_varIdCap; i++) st_varId[i] = 0;
  memo_setUp(SO_MaximaleStelligkeit);
  if (st_logCap == 0) {
    st_logCap = 128;
    st_log = st_grow<LogT>(nullptr, st_logCap, "Extending LogTab");
  }

  st_n = 0;
  st_parentCount = 0;
  memo_hashReset();
  // All marks are cleared before any numbering, so a mark left from an earlier call is not taken
  // for an identifier of this call.
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    clearMarks(e->s);
    clearMarks(e->t);
  }
  for (const EConsT *e = list; e != nullptr; e = e->next) {
    MemoTab_insertTerm3(e->s);
    MemoTab_insertTerm3(e->t);
  }
  square_setUp(&st_relLines, &st_relData, &st_relDim, uint64_t{st_n} + 1, "Extendige RelTab-Lines",
               "Extending RelTab");
  st_logCount = 0;
  st_logNext = 1;

  // A contradiction before the constraints are added would be one between truths; it
  // can only come from a flaw, and then "no conclusion" is the safe answer.
  st_kbo = ORD_OrdIstKBO && weightsAdmissible();
  // The weight rows are built before any term relation is inserted, because insertions under this
  // ordering pass on to the weight rows.
  if (st_kbo && !weights_build()) return 1;
  RelTab_copyTTfromMemTabTransitive();
  if (!RelTab_copyOrdering()) return 1;
  if (!RelTab_prepare3() || !RelTab_Saturieren3()) return 1;

  for (const EConsT *e = list; e != nullptr; e = e->next) {
    if (e->kind < 0 || e->kind > 2) our_error("invalid constraint kind");
    // After numbering, each constraint side's mark holds its identifier.
    if (!RelTab_insertRel3(e->s->Marke, e->t->Marke, converttab[e->kind], RULE_INPUT)) return 0;
  }
  // The result is 1 unless saturation of the constraints derives a contradiction.
  return RelTab_Saturieren3();
}

// ---- weight bounds of single variables ----
// Nothing calls these yet; they derive and use bounds on the weights of variables from
// constraints whose weight difference depends on one variable.

static bool kbo_coefficients(const EConsT *e, int64_t *c0) {
  // Puts the weight difference of s minus t into the form c0 + sum of coefficient times variable
  // weight, returning false when a variable is beyond the coefficient array.
  for (uint64_t i = 0; i < st_varCap; i++) st_varKoeff[i] = 0;
  *c0 = 0;
  for (int side = 0; side < 2; side++) {
    const TermzelleT *t = side == 0 ? e->s : e->t;
    const int64_t sign = side == 0 ? 1 : -1;
    for (const TermzelleT *c = t;; c = c->Nachf) {
      if (c->Symbol < 0) {
        const uint64_t v = static_cast<uint64_t>(-int64_t{c->Symbol});
        if (v >= st_varCap) return false;
        st_varKoeff[v] += sign;
      } else {
        *c0 += sign * weightOf(c->Symbol);
      }
      if (c == t->Ende) break;
    }
  }
  return true;
}

// Uses only constraints with a single variable. For equality, a*w + c0 = 0 needs an integer w of
// at least 1 inside the bounds and agreeing with a fixed value; for example, a = 2 and c0 = -6 fix
// w = 3. Otherwise a*w >= -c0 is required, plus 1 for greater. For example, a = 2 and rhs = 5
// raise the lower bound to 3, while a = -2 with c0 = 7 lowers the upper bound to 3. It returns 0
// when the bounds become empty.
[[maybe_unused]] static int KBO_boundsFromECons(const EConsT *e) {
  int64_t c0;
  if (!kbo_coefficients(e, &c0)) return 0;
  uint64_t only = 0;
  for (uint64_t v = 1; v < st_varCap; v++)
    if (st_varKoeff[v] != 0) {
      if (only != 0) return 1;  // more than one variable: nothing to derive
      only = v;
    }
  if (only == 0) return 1;
  const int64_t a = st_varKoeff[only];
  kbo_BoundT &b = st_wTab[only];
  // a * w + c0 (op) 0
  if (e->kind == CO_Eq) {
    if ((-c0) % a != 0) return 0;
    const int64_t w = -c0 / a;
    if (w < 1 || static_cast<uint64_t>(w) < b.lower || static_cast<uint64_t>(w) > b.upper) return 0;
    if (b.fixed != 0 && b.fixed != static_cast<uint64_t>(w)) return 0;
    b.fixed = static_cast<uint64_t>(w);
    return 1;
  }
  const int64_t strict = e->kind == CO_Gt ? 1 : 0;
  const int64_t rhs = -c0 + strict;  // a * w >= rhs
  if (a > 0) {
    const int64_t q = rhs >= 0 ? (rhs + a - 1) / a : -((-rhs) / a);  // upwards
    if (q > 0 && static_cast<uint64_t>(q) > b.lower) b.lower = static_cast<uint64_t>(q);
  } else {
    const int64_t n = -a;  // w <= -rhs / n, taken downwards
    const int64_t num = -rhs;
    if (num < 0) return 0;
    const uint64_t q = static_cast<uint64_t>(num / n);
    if (q < b.upper) b.upper = q;
  }
  return b.lower <= b.upper && (b.fixed == 0 || (b.fixed >= b.lower && b.fixed <= b.upper));
}

// Returns 1 only when every occurring variable has a fixed weight and the weighted sum with c0 is
// 0.
[[maybe_unused]] static int KBO_equalWeight(const EConsT *e) {
  int64_t c0;
  if (!kbo_coefficients(e, &c0)) return 0;
  __int128 sum = c0;
  for (uint64_t v = 1; v < st_varCap; v++) {
    if (st_varKoeff[v] == 0) continue;
    if (st_wTab[v].fixed == 0) return 0;
    sum += static_cast<__int128>(st_varKoeff[v]) * st_wTab[v].fixed;
  }
  return sum == 0;
}

// Takes the least value of w(s) - w(t) under the bounds: lower bounds for positive coefficients,
// upper bounds for negative ones. For example, c0 = 1 with x1 (lower 2) and -x2 (upper 5) gives
// -2. It returns 0 when a needed upper bound is unbounded or the value does not fit in 64 bits.
[[maybe_unused]] static int KBO_weightDifference(const EConsT *e, int64_t *difference) {
  int64_t c0;
  if (!kbo_coefficients(e, &c0)) return 0;
  __int128 sum = c0;
  for (uint64_t v = 1; v < st_varCap; v++) {
    const int64_t a = st_varKoeff[v];
    if (a > 0) sum += static_cast<__int128>(a) * st_wTab[v].lower;
    if (a < 0) {
      if (st_wTab[v].upper == UINT64_MAX) return 0;
      sum += static_cast<__int128>(a) * st_wTab[v].upper;
    }
  }
  if (sum > INT64_MAX || sum < INT64_MIN) return 0;
  *difference = static_cast<int64_t>(sum);
  return 1;
}
