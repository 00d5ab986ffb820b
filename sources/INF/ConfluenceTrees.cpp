// Confluence trees. A node is a pair term ===(l, r) under a context of ordering
// constraints C (bindings and undecided constraints) and a list E of pending
// constraints. The node is closed when l and r are equal (syntactically, by an
// active equation or modulo AC) or when E has no solution under C; otherwise it
// takes one step:
//   instantiation  apply the bindings of C,
//   split          one child per solution of E under C,
//   rewriting      l -> r by a rule or an equation ordered under C,
//   constrained    with an equation u = v at redex q and contractum c, two
//                  children: the rewritten term under q > c, the node term
//                  under c >= q.
// s = t is ground joinable when every node of the tree is closed. The trees are
// printed in a LaTeX-like notation; every line ends in "%".
//
// A control word steers a node (version 62 and version 8):
//   bit 0 leaf tests, bit 1 instantiation, bit 2 split, bit 3 rewriting,
//   bit 4 rescan from position 1, bit 5 with bit 4: skip the subterms that end
//   before the subterm at the resume position ends,
//   bits 8-23 the resume position, bits 24-31 the equation matches already
//   tried there.
// Positions are 0-based preorder cell numbers of the pair term (0 is the root),
// kept in the cells' marks.
#include "INF/ConfluenceTrees.h"

#include <cstdlib>

#include "BASIC/Fehler.h"
#include "INF/Constraints.h"
#include "INF/MatchOperationen.h"
#include "INF/Subsumption.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

// The solver of the constrained path ordering: the solutions of a list of
// constraints together with a context, satisfiability, and the orderings of
// disjunctions.
DConsT *CO_getAllSolutions(EConsT *list, ContextStruct *context);
int CO_satisfiableUnder(EConsT *list, ContextStruct *context);
void CO_sortDCons(DConsT *list);
DConsT *CO_minimizeDCons(DConsT *list);

int CO_texOutput = 0;
int depth_limit = 0;
int length_limit = 0;
int do_witnesses = 0;
TermzelleT *witness_l = nullptr;
TermzelleT *witness_r = nullptr;

uint64_t CO_Knotengrenze() {
  return PA_maxNodeCount() != 0 ? PA_maxNodeCount() : CO_StandardKnotengrenze;
}

// ---- the pair term ----

static constexpr uint32_t ct_MaxStelle = 0xffff;
static constexpr uint32_t ct_MaxZahl = 0xff;

// Writes every cell's position into its mark; 0 when a position does not fit into
// a mark, and then no skip bound read from the marks can be trusted.
static int ct_Nummerieren(TermzelleT *term) {
  uint32_t i = 0;
  for (TermzelleT *c = term;; c = c->Nachf, i++) {
    if (i > ct_MaxStelle) return 0;
    c->Marke = static_cast<uint16_t>(i);
    if (c == term->Ende) return 1;
  }
}

static TermzelleT *ct_Paarterm(const TermzelleT *s, const TermzelleT *t) {
  TermzelleT *l = TO_TermkopieXX(s), *r = TO_TermkopieXX(t);
  TermzelleT *root = TO_ZelleHolen();
  root->Symbol = SO_EQN;
  root->Marke = 0;
  root->Nachf = l;
  root->Ende = r->Ende;
  l->Ende->Nachf = r;
  r->Ende->Nachf = nullptr;
  return root;
}

static inline TermzelleT *ct_Links(TermzelleT *pair) { return pair->Nachf; }
static inline TermzelleT *ct_Rechts(TermzelleT *pair) { return pair->Nachf->Ende->Nachf; }

static inline uint32_t ct_Stelle(uint32_t word) { return (word >> 8) & 0xffff; }
static inline uint32_t ct_Zahl(uint32_t word) { return word >> 24; }

// ---- the statics of one version and its output ----

namespace {
struct ct_Statik {
  uint32_t *level;
  uint64_t *node_counter;
  int32_t *tree_counter;
};
}  // namespace

static inline int ct_Einzug(const ct_Statik &v) { return static_cast<int>(2 * *v.level); }

// Prints an opening line's text at the current level and raises the level.
static void ct_Oeffnen(const ct_Statik &v, const char *name) {
  IO_DruckeFlex("%*%s{%%\n", ct_Einzug(v), name);
  ++*v.level;
}

static void ct_Blatt(const ct_Statik &v, const char *name) {
  IO_DruckeFlex("%*%s%%\n", ct_Einzug(v), name);
}

// Closes every level above `bis`, each at the indentation of the line that opened it.
static void ct_Schliessen(const ct_Statik &v, uint32_t bis) {
  while (*v.level > bis) {
    --*v.level;
    IO_DruckeFlex("%*}%%\n", ct_Einzug(v));
  }
}

// ---- the model of version 62 (and of version 8, with statics of its own) ----

static int ct62_handleNode(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                           EConsT *pending, uint32_t word);

static int ct62_handleNode(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                           uint32_t word) {
  return ct62_handleNode(v, term, context, nullptr, word);
}

static int ct62_LeafTests(const ct_Statik &v, TermzelleT *term) {
  TermzelleT *l = ct_Links(term), *r = ct_Rechts(term);
  if (TO_TermeGleich(l, r)) {
    ct_Blatt(v, "\\Equal");
    return 1;
  }
  if (PA_CTreeS() && SS_TermpaarSubsummiertVonGM(l, r)) {
    IO_DruckeFlex("%*\\Subsumed{%d}%%\n", ct_Einzug(v),
                  static_cast<int>(std::llabs(MO_AngewendetesObjekt->Nummer)));
    return 1;
  }
  if (PA_CTreeP() && TO_ACGleich(l, r)) {
    ct_Blatt(v, "\\PSubsumed{}");
    return 1;
  }
  return 0;
}

// Applicable when the context binds a variable; the child gets the instance under
// the context without bindings.
static int ct62_Inst(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                     EConsT *pending, uint32_t word, int *result) {
  if (!CO_somethingBound(context->bindings)) return 0;
  TermzelleT *inst = CO_substitute(context->bindings, term);
  ContextStruct *solved = CO_solveEQPart(context);
  if (pending != nullptr) our_error("rethink for e != NULL!");
  ct_Oeffnen(v, "\\Inst");
  // The resume position still means the same subterm when nothing up to it changed.
  const uint32_t p = ct_Stelle(word);
  int same = 1;
  const TermzelleT *a = term->Nachf, *b = inst->Nachf;
  for (uint32_t i = 1; i <= p; i++, a = a->Nachf, b = b->Nachf) {
    if (a == nullptr || b == nullptr || a->Symbol != b->Symbol) {
      same = 0;
      break;
    }
  }
  const uint32_t child = same ? (word & 0x4) | 0x19 | (p << 8) | (word & 0xff000000)
                              : (word & 0x4) | 0x109;
  *result = ct62_handleNode(v, inst, solved, child);
  CO_deepDelete(solved);
  TO_TermLoeschen(inst);
  return 1;
}

static int ct62_Split(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                      EConsT *pending, uint32_t word) {
  DConsT *solutions = CO_getAllSolutions(pending, context);
  if (solutions == nullptr) {
    ct_Blatt(v, "\\Unsat");
    return 1;
  }
  DConsT *alternatives = PA_optDCons() ? CO_minimizeDCons(solutions) : solutions;
  if (PA_sortDCons()) CO_sortDCons(alternatives);
  ct_Oeffnen(v, "\\Split");
  int result = 1;
  for (DConsT *d = alternatives; d != nullptr; d = d->next) {
    result = ct62_handleNode(v, term, d->context, (word & 0xffffff30) | 0xa);
    if (!result) break;
  }
  if (PA_optDCons()) CO_deleteDConsList(alternatives);
  CO_deleteDConsList(solutions);
  return result;
}

// The position of the last cell of the subterm at position p, 0 for p = 1.
static uint32_t ct_Schranke(TermzelleT *term, uint32_t p) {
  if (p == 1) return 0;
  return TO_TermAnStelle(term, static_cast<int>(p))->Ende->Marke;
}

// The first cell at or after `start` in preorder that the scan visits; the cells
// whose subterms end before g are passed over with their subterms.
namespace {
struct ct_Durchlauf {
  TermzelleT *term;
  TermzelleT *cell;
  uint32_t i;
  uint32_t g;
  uint32_t p;
  void Anfang(TermzelleT *t, uint32_t start, uint32_t bound, uint32_t resume) {
    term = t;
    i = start;
    g = bound;
    p = resume;
    cell = TO_TermAnStelle(t, static_cast<int>(start));
    Stellen();
  }
  // Skips at the current cell while it ends before g.
  void Stellen() {
    while (cell != nullptr && g != 0 && cell->Ende->Marke < g) {
      i = cell->Ende->Marke + 1u;
      cell = cell->Ende == term->Ende ? nullptr : cell->Ende->Nachf;
    }
    if (cell != nullptr && i >= p) g = 0;
  }
  void Weiter() {
    cell = cell == term->Ende ? nullptr : cell->Nachf;
    i++;
    Stellen();
  }
};
}  // namespace

static int ct62_Rewrite(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                        EConsT *pending, uint32_t word, int *result) {
  const uint32_t p = ct_Stelle(word);
  ct_Durchlauf d;
  if (word & 0x10)
    d.Anfang(term, 1, ct_Schranke(term, p), p);
  else
    d.Anfang(term, p, 0, p);
  ContextStruct *saved = CO_getCurrentContext();
  CO_setCurrentContext(context);
  int applicable = 0;
  for (; d.cell != nullptr; d.Weiter()) {
    TermzelleT *q = d.cell;
    if (TO_TermIstVar(q)) continue;
    if (!MO_RegelGefunden(q) && !MO_GleichungGefunden(q)) continue;
    TermpaarT *fact = MO_AngewendetesObjekt;
    TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
    IO_DruckeFlex("%*\\Rewrite{%s}{%d}{%P}{%%\n", ct_Einzug(v),
                  fact->Gegenrichtung != nullptr ? "E" : "R",
                  static_cast<int>(std::llabs(fact->Nummer)), term, q);
    ++*v.level;
    *result = ct62_handleNode(v, rewritten, context, pending, (word & 0x4) | 0x19 | (d.i << 8));
    TO_TermLoeschen(rewritten);
    applicable = 1;
    break;
  }
  CO_setCurrentContext(saved);
  return applicable;
}

static int ct62_CRew(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                     EConsT *pending, uint32_t word, int *result) {
  const uint32_t p = ct_Stelle(word);
  ct_Durchlauf d;
  uint32_t k0;
  if (word & 0x10) {
    d.Anfang(term, 1, (word & 0x20) ? ct_Schranke(term, p) : 0, p);
    k0 = 0;
  } else {
    d.Anfang(term, p, 0, p);
    k0 = ct_Zahl(word);
  }
  for (; d.cell != nullptr; d.Weiter(), k0 = 0) {
    TermzelleT *q = d.cell;
    if (TO_TermIstVar(q)) continue;
    MO_AllGleichungMatchInit(q);
    TermpaarT *fact;
    for (uint32_t k = 1; MO_AllGleichungMatchNext(0, &fact); k++) {
      if (k <= k0) continue;
      if (k > ct_MaxZahl) {
        // The unrewritten child could not resume after this match: give up here
        // rather than retry the matches already used.
        ct_Blatt(v, "\\GiveUp");
        *result = 0;
        return 1;
      }
      TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
      TermzelleT *c = TO_TermAnStelle(rewritten, static_cast<int>(d.i));
      EConsT *m = CO_newEcons(q, c, pending, CO_Gt);
      if (!CO_satisfiableUnder(m, context)) {
        CO_deleteEcons(m);
        TO_TermLoeschen(rewritten);
        continue;
      }
      EConsT *o = CO_newEcons(c, q, pending, CO_Ge);
      const uint32_t down = (d.i << 8) | 0x35;
      const uint32_t stay = (d.i << 8) | 0x4 | (k << 24);
      IO_DruckeFlex("%*\\CRewrite{%d%s}{%P}{%%\n", ct_Einzug(v),
                    static_cast<int>(std::llabs(fact->Nummer)), fact->IstPrimaer ? "" : "'",
                    term, q);
      ++*v.level;
      if (PA_preferD1()) {
        *result = ct62_handleNode(v, rewritten, context, m, down) &&
                  ct62_handleNode(v, term, context, o, stay);
      } else {
        *result = ct62_handleNode(v, term, context, o, stay) &&
                  ct62_handleNode(v, rewritten, context, m, down);
      }
      CO_deleteEcons(o);
      CO_deleteEcons(m);
      TO_TermLoeschen(rewritten);
      return 1;
    }
  }
  return 0;
}

static int ct62_handleNode(const ct_Statik &v, TermzelleT *term, ContextStruct *context,
                           EConsT *pending, uint32_t word) {
  const uint32_t level = *v.level;
  ++*v.node_counter;
  IO_DruckeFlex("%*\\Node{%t}{%t}{%E%C}{%%\n", ct_Einzug(v), ct_Links(term), ct_Rechts(term),
                pending, context);
  ++*v.level;
  int result = 0;
  if (*v.node_counter >= CO_Knotengrenze()) {
    ct_Blatt(v, "\\ToManyNodes");
  } else if (!ct_Nummerieren(term) || ct_Stelle(word) > term->Ende->Marke) {
    // Positions beyond a mark: no resume position or skip bound can be read.
    ct_Blatt(v, "\\GiveUp");
  } else if ((word & 0x1) && ct62_LeafTests(v, term)) {
    result = 1;
  } else if ((word & 0x2) && ct62_Inst(v, term, context, pending, word, &result)) {
  } else if ((word & 0x4) && pending != nullptr) {
    result = ct62_Split(v, term, context, pending, word);
  } else if ((word & 0x8) && ct62_Rewrite(v, term, context, pending, word, &result)) {
  } else if (ct62_CRew(v, term, context, pending, word, &result)) {
  } else {
    ct_Blatt(v, "\\GiveUp");
  }
  ct_Schliessen(v, level);
  return result;
}

static int ct62_Baum(const ct_Statik &v, TermzelleT *s, TermzelleT *t) {
  TermzelleT *pair = ct_Paarterm(s, t);
  ContextStruct *context = CO_newContext(CO_allocBindings());
  ++*v.tree_counter;
  *v.node_counter = 0;
  IO_DruckeFlex("\\ctree{%d}{%%\n", static_cast<int>(*v.tree_counter));
  ++*v.level;
  const int result = ct62_handleNode(v, pair, context, 0x100);
  IO_DruckeFlex("}{%s}%%\n", result ? "\\Success" : "\\Fail");
  --*v.level;
  CO_deepDelete(context);
  TO_TermLoeschen(pair);
  return result;
}

static uint32_t ct62_level = 0;
static uint64_t ct62_node_counter = 0;
static int32_t ct62_tree_counter = 0;

int CO_GroundJoinable62(TermzelleT *s, TermzelleT *t) {
  return ct62_Baum({&ct62_level, &ct62_node_counter, &ct62_tree_counter}, s, t);
}

static uint32_t ct8_level = 0;
static uint64_t ct8_node_counter = 0;
static int32_t ct8_tree_counter = 0;

int CO_GroundJoinable8(TermzelleT *s, TermzelleT *t) {
  return ct62_Baum({&ct8_level, &ct8_node_counter, &ct8_tree_counter}, s, t);
}

// ---- the dispatcher ----

static uint64_t co_Dispatch(int version, TermzelleT *s, TermzelleT *t) {
  if (!ORD_OrdIstcLPO()) return 0;
  int r = 0;
  switch (version) {
    case 0: return 0;
    case 1: return CO_GroundJoinable1(s, t);
    case 2: return CO_GroundJoinable2(s, t);
    case 3: return CO_GroundJoinable3(s, t);
    case 4: return CO_GroundJoinable4(s, t);
    case 5: return CO_GroundJoinable5(s, t);
    case 6: return CO_GroundJoinable6(s, t);
    case 7: return CO_GroundJoinable7(s, t);
    case 8: return CO_GroundJoinable8(s, t);
    case 10:
    case 11:
    case 12:
      length_limit = 5 + 2 * (version - 10);
      r = CO_GroundJoinable1(s, t);
      length_limit = 0;
      return r;
    case 20:
    case 21:
    case 22:
      depth_limit = 4 + 2 * (version - 20);
      r = CO_GroundJoinable2(s, t);
      depth_limit = 0;
      return r;
    case 30: return CO_GroundJoinable30(s, t);
    case 31: return CO_GroundJoinable31(s, t);
    case 32: return CO_GroundJoinable32(s, t);
    case 40: return CO_GroundJoinable40(s, t);
    case 41: return CO_GroundJoinable41(s, t);
    case 42: return CO_GroundJoinable42(s, t);
    case 50: return CO_GroundJoinable50(s, t);
    case 51: return CO_GroundJoinable51(s, t);
    case 52: return CO_GroundJoinable52(s, t);
    case 60: return CO_GroundJoinable60(s, t);
    case 61: return CO_GroundJoinable61(s, t);
    case 62: return CO_GroundJoinable62(s, t);
    case 70: return CO_GroundJoinable70(s, t);
    case 71: return CO_GroundJoinable71(s, t);
    case 72: return CO_GroundJoinable72(s, t);
    case 78: {
      const int a = CO_GroundJoinable7(s, t), b = CO_GroundJoinable8(s, t);
      if (a == b) return a;
      CO_texOutput = 1;
      CO_GroundJoinable7(s, t);
      CO_GroundJoinable8(s, t);
      CO_texOutput = 0;
      // One of the two failed: the pair is not shown joinable.
      return 0;
    }
    case 80: return CO_GroundJoinable80(s, t);
    case 4567:
      CO_GroundJoinable4(s, t);
      CO_GroundJoinable5(s, t);
      CO_GroundJoinable6(s, t);
      return CO_GroundJoinable7(s, t);
    default: our_error("unsupported version!");
  }
}

uint64_t CO_GroundJoinable(int version, TermzelleT *s, TermzelleT *t) {
  return co_Dispatch(version, s, t);
}

uint32_t CO_GroundJoinableWithWitnesses(int version, TermzelleT *s, TermzelleT *t,
                                        TermzelleT **witness_left_out,
                                        TermzelleT **witness_right_out) {
  *witness_left_out = nullptr;
  *witness_right_out = nullptr;
  return static_cast<uint32_t>(co_Dispatch(version, s, t));
}

void CO_HandleGoal() { our_error("no longer use for CO_HandleGoal"); }

// ---- not built yet ----

__attribute__((weak)) DConsT *CO_getAllSolutions(EConsT *, ContextStruct *) {
  not_yet_implemented("CO_getAllSolutions");
}
__attribute__((weak)) int CO_satisfiableUnder(EConsT *, ContextStruct *) {
  not_yet_implemented("CO_satisfiableUnder");
}
__attribute__((weak)) void CO_sortDCons(DConsT *) { not_yet_implemented("CO_sortDCons"); }
__attribute__((weak)) DConsT *CO_minimizeDCons(DConsT *) {
  not_yet_implemented("CO_minimizeDCons");
}
int CO_GroundJoinable1(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable1"); }
int CO_GroundJoinable2(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable2"); }
int CO_GroundJoinable3(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable3"); }
int CO_GroundJoinable4(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable4"); }
int CO_GroundJoinable5(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable5"); }
int CO_GroundJoinable6(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable6"); }
int CO_GroundJoinable7(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable7"); }
int CO_GroundJoinable30(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable30"); }
int CO_GroundJoinable31(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable31"); }
int CO_GroundJoinable32(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable32"); }
int CO_GroundJoinable40(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable40"); }
int CO_GroundJoinable41(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable41"); }
int CO_GroundJoinable42(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable42"); }
int CO_GroundJoinable50(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable50"); }
int CO_GroundJoinable51(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable51"); }
int CO_GroundJoinable52(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable52"); }
int CO_GroundJoinable60(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable60"); }
int CO_GroundJoinable61(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable61"); }
int CO_GroundJoinable70(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable70"); }
int CO_GroundJoinable71(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable71"); }
int CO_GroundJoinable72(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable72"); }
int CO_GroundJoinable80(TermzelleT *, TermzelleT *) { not_yet_implemented("CO_GroundJoinable80"); }
