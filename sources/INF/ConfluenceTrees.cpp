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
#include "INF/ConstraintSolver.h"
#include "INF/Subsumption.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "NF/NFBildung.h"
#include "ORD/Ordnungen.h"
#include "RUN/Parameter.h"

// Set to 1 only by dispatcher version 78 while it reruns versions 7 and 8 after they disagreed,
// and cleared right after; CO_BaeumeZuruecksetzen clears it too.
int CO_texOutput = 0;
// Depth bound for version 2, where 0 means no bound: ct2_Tiefer fails once more than this many
// branch levels are open. The dispatcher sets it to 4, 6 or 8 for versions 20 to 22 and back to 0
// after the call.
int depth_limit = 0;
// Set to 5, 7 or 9 by the dispatcher for versions 10 to 12 around one run of version 1, and back
// to 0 after it.
int length_limit = 0;
// When nonzero, ct12_Zeuge keeps copies of the first pair that versions 1 and 2 fail on in
// witness_l and witness_r. Later failures leave them alone for as long as witness_l is set.
int do_witnesses = 0;
TermzelleT *witness_l = nullptr;
TermzelleT *witness_r = nullptr;

// The node limit of every version is PA_maxNodeCount() when that is nonzero, else
// CO_StandardKnotengrenze. Each version compares its node counter with >=, so with a limit of 1000
// the 1000th node counted is the one cut off.
uint64_t CO_Knotengrenze() {
  return PA_maxNodeCount() != 0 ? PA_maxNodeCount() : CO_StandardKnotengrenze;
}

// ---- the pair term ----

static constexpr uint32_t ct_MaxStelle = 0xffff;
// The largest position and tried-match count a control word can carry. Positions fill bits 8-23
// and the 16-bit marks; counts fill bits 24-31.
static constexpr uint32_t ct_MaxZahl = 0xff;

// Writes every cell's position into its mark; 0 when a position does not fit into
// a mark, and then no skip bound read from the marks can be trusted.
static int ct_Nummerieren(TermzelleT *term) {
  // Positions are counted along the Nachf chain from the pair's root to its last cell, which is
  // preorder: for ===(f(a,b),c) the marks become 0, 1, 2, 3, 4. A pair of more than 65536 cells
  // yields 0, with only its first 65536 cells marked.
  uint32_t i = 0;
  for (TermzelleT *c = term;; c = c->Nachf, i++) {
    if (i > ct_MaxStelle) return 0;
    c->Marke = static_cast<uint16_t>(i);
    if (c == term->Ende) return 1;
  }
}

// Builds ===(s, t) from fresh copies of both sides: a new root cell, the left copy's last cell
// chained to the right copy, and the chain ended after the right copy. The root's Ende is the
// right side's last cell, so the pair is one term; its callers free it with one TO_TermLoeschen.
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

// The left side starts right after the root. The right side starts after the left side's last
// cell, where ct_Paarterm chained it.
static inline TermzelleT *ct_Links(TermzelleT *pair) { return pair->Nachf; }
static inline TermzelleT *ct_Rechts(TermzelleT *pair) { return pair->Nachf->Ende->Nachf; }

// Field readers for a control word. For 0x02000519 the resume position is 5 and the tried-match
// count 2; its low bits 0x19 ask for leaf tests, rewriting and a rescan from position 1.
static inline uint32_t ct_Stelle(uint32_t word) { return (word >> 8) & 0xffff; }
static inline uint32_t ct_Zahl(uint32_t word) { return word >> 24; }

// ---- one version: its statics and how it steers its nodes ----

namespace {
// The steps a node tries, in the version's order.
enum ct_Schritt : uint8_t { CT_LEAF, CT_INST, CT_SPLIT, CT_REW, CT_CREW, CT_XREW, CT_ENDE };

// The fixed data of one tree version. The three pointers name statics of that version alone, so
// versions never share indentation or numbering. level is the print depth, node_counter is reset
// for each tree and checked against the node limit, and tree_counter numbers the \ctree lines.
struct ct_Version {
  int nummer;
  uint32_t *level;
  uint64_t *node_counter;
  int32_t *tree_counter;
  // The steps in the order they are tried, ended by the first CT_ENDE; ct_handleNode stops at the
  // first step that applies.
  ct_Schritt reihenfolge[6];
  // 0: no word (every scan from position 1); 1 and 2: the two word layouts.
  int schema;
  // The split waits for bit 2 of the word (version 62 and version 8 only).
  bool splitNurMitBit2;
};

// The word of the versions without one: every step on, every scan from position 1.
constexpr uint32_t ct_OhneWort = 0x11f;
}  // namespace

// The indentation width handed to IO_DruckeFlex: two per open level.
static inline int ct_Einzug(const ct_Version &v) { return static_cast<int>(2 * *v.level); }

// Prints an opening line's text at the current level and raises the level.
static void ct_Oeffnen(const ct_Version &v, const char *name) {
  IO_DruckeFlex("%*%s{%%\n", ct_Einzug(v), name);
  ++*v.level;
}

static void ct_Blatt(const ct_Version &v, const char *name) {
  IO_DruckeFlex("%*%s%%\n", ct_Einzug(v), name);
}

// Closes every level above `bis`, each at the indentation of the line that opened it.
static void ct_Schliessen(const ct_Version &v, uint32_t bis) {
  // The level is decremented before printing, so each brace lands at its opening line's
  // indentation. Going from level 3 down to 1, the braces print at widths 4 and 2.
  while (*v.level > bis) {
    --*v.level;
    IO_DruckeFlex("%*}%%\n", ct_Einzug(v));
  }
}

// Declared ahead, since every step calls back into the node handler for its children.
static int ct_handleNode(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                         EConsT *pending, uint32_t word);

// The three closing tests run in fixed order. The subsumption test runs only under PA_CTreeS and
// the AC test only under PA_CTreeP. The subsumed leaf prints the absolute number of the fact that
// MO_AngewendetesObjekt holds right after the successful test.
static int ct_LeafTests(const ct_Version &v, TermzelleT *term) {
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
static int ct_Inst(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                   EConsT *pending, uint32_t word, int *result) {
  // With nothing bound, 0 lets the node go on to its next step. A pending list at this point ends
  // the run through our_error.
  if (!CO_somethingBound(context->bindings)) return 0;
  if (pending != nullptr) our_error("rethink for e != NULL!");
  // inst and solved are new objects owned here; both are freed once the child's subtree is done.
  TermzelleT *inst = CO_substitute(context->bindings, term);
  ContextStruct *solved = CO_solveEQPart(context);
  ct_Oeffnen(v, "\\Inst");
  uint32_t child = ct_OhneWort;
  // Schema 1 restarts the child at position 1 with rewriting on. Versions 61 and 71 (nummer / 10
  // >= 6) give 0x10a, instantiation without leaf tests. Versions 31, 41 and 51 give 0x109, leaf
  // tests without instantiation.
  if (v.schema == 1) {
    child = v.nummer / 10 >= 6 ? 0x10a : 0x109;
  } else if (v.schema == 2) {
    // The resume position still means the same subterm when nothing up to it changed.
    const uint32_t p = ct_Stelle(word);
    // Cells 1 to p of the pair and of its instance are compared symbol by symbol; with p = 1 only
    // the left side's root cell is compared.
    int same = 1;
    const TermzelleT *a = term->Nachf, *b = inst->Nachf;
    for (uint32_t i = 1; i <= p; i++, a = a->Nachf, b = b->Nachf) {
      if (a == nullptr || b == nullptr || a->Symbol != b->Symbol) {
        same = 0;
        break;
      }
    }
    // With an unchanged prefix, the child keeps bit 2, the resume position and the tried count,
    // and asks for leaf tests, rewriting and a rescan from 1 (0x19). Otherwise it gets 0x109 plus
    // bit 2: leaf tests and rewriting from position 1, with count 0.
    child = same ? (word & 0x4) | 0x19 | (p << 8) | (word & 0xff000000) : (word & 0x4) | 0x109;
  }
  *result = ct_handleNode(v, inst, solved, nullptr, child);
  CO_deepDelete(solved);
  TO_TermLoeschen(inst);
  return 1;
}

// Each solution of the pending list under the context becomes one child, with the pending list
// consumed. No solution at all closes the node as unsatisfiable.
static int ct_Split(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                    EConsT *pending, uint32_t word) {
  DConsT *solutions = CO_getAllSolutions(pending, context);
  if (solutions == nullptr) {
    ct_Blatt(v, "\\Unsat");
    return 1;
  }
  // Under PA_optDCons a minimised list is used, and it is freed apart from the full solution list.
  // PA_sortDCons reorders whichever list is in use.
  DConsT *alternatives = PA_optDCons() ? CO_minimizeDCons(solutions) : solutions;
  if (PA_sortDCons()) CO_sortDCons(alternatives);
  ct_Oeffnen(v, "\\Split");
  // Schema 2 children keep bits 4 and 5, the resume position and the tried count (mask
  // 0xffffff30), and ask for instantiation and rewriting (0xa). For the stay word 0x02000504 of a
  // constrained step, the child gets 0x0200050a, so its constrained step resumes at position 5
  // after the first two matches.
  const uint32_t child =
      v.schema == 0 ? ct_OhneWort : v.schema == 1 ? 0x10a : (word & 0xffffff30) | 0xa;
  // Children are handled in list order. The first failing child ends the loop and makes the node's
  // result 0.
  int result = 1;
  for (DConsT *d = alternatives; d != nullptr; d = d->next) {
    result = ct_handleNode(v, term, d->context, nullptr, child);
    if (!result) break;
  }
  if (PA_optDCons()) CO_deleteDConsList(alternatives);
  CO_deleteDConsList(solutions);
  return result;
}

// The position of the last cell of the subterm at position p, 0 for p = 1.
static uint32_t ct_Schranke(TermzelleT *term, uint32_t p) {
  // Gives the skip bound for a resume position and needs the marks that ct_Nummerieren wrote. In
  // ===(f(a,b),c) the bound for position 2 is 2; for position 1 it is 0, which turns skipping off.
  if (p == 1) return 0;
  return TO_TermAnStelle(term, static_cast<int>(p))->Ende->Marke;
}

// A preorder scan of the pair term from a start position; the cells whose subterms
// end before the bound g are passed over with their subterms, until the resume
// position p is reached.
namespace {
// The state of one scan: the pair, the current cell and its position i, the skip bound g (0 for no
// skipping), and the resume position p at which skipping ends.
struct ct_Durchlauf {
  TermzelleT *term;
  TermzelleT *cell;
  uint32_t i;
  uint32_t g;
  uint32_t p;
  // Starts at the cell at position start and applies the skip rule to it at once, so the start
  // cell itself may be passed over.
  void Anfang(TermzelleT *t, uint32_t start, uint32_t bound, uint32_t resume) {
    term = t;
    i = start;
    g = bound;
    p = resume;
    cell = TO_TermAnStelle(t, static_cast<int>(start));
    Stellen();
  }
  // Passes over each subterm whose last cell lies before g, jumping to the cell after it, or
  // ending the scan when that subterm ends the pair. Example: ===(f(a,b),c) from 1 with p = 3 and
  // g = 3. f is visited, since b ends it at 3. a is jumped over to reach b. From b on, where i >=
  // p, g is 0 and nothing more is skipped.
  void Stellen() {
    while (cell != nullptr && g != 0 && cell->Ende->Marke < g) {
      i = cell->Ende->Marke + 1u;
      cell = cell->Ende == term->Ende ? nullptr : cell->Ende->Nachf;
    }
    if (cell != nullptr && i >= p) g = 0;
  }
  // The scan ends after the pair's last cell, and the skip rule is applied to every new cell.
  void Weiter() {
    cell = cell == term->Ende ? nullptr : cell->Nachf;
    i++;
    Stellen();
  }
};
}  // namespace

// The child word after an unconditional step at position i.
static uint32_t ct_RewriteWort(const ct_Version &v, uint32_t word, uint32_t i) {
  // Schema 0 always uses the full word. In schema 1, versions 31, 51 and 71 restart the child at
  // position 1 (0x109), while 41 and 61 rescan from 1 (0x19) carrying position i, which gives the
  // child's rewriting scan its skip bound. Schema 2 rescans the same way and keeps bit 2.
  switch (v.schema) {
    case 0: return ct_OhneWort;
    case 1: return v.nummer == 51 || v.nummer == 71 || v.nummer == 31 ? 0x109 : (i << 8) | 0x19;
    default: return (word & 0x4) | 0x19 | (i << 8);
  }
}

// An unconditional step at cell q (position i) when a rule or an ordered equation
// applies there.
static int ct_RewriteAn(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                        EConsT *pending, uint32_t word, TermzelleT *q, uint32_t i,
                        int *result) {
  // A rule or ordered equation found at q leaves the applied fact in MO_AngewendetesObjekt, which
  // is read before anything else is matched. Facts with a Gegenrichtung print as E, all others as
  // R. The level raised after the \Rewrite line is closed by the calling node's ct_Schliessen.
  if (!MO_RegelGefunden(q) && !MO_GleichungGefunden(q)) return 0;
  TermpaarT *fact = MO_AngewendetesObjekt;
  // rewritten is a new pair owned here; one child handles it, and it is freed afterwards.
  TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
  IO_DruckeFlex("%*\\Rewrite{%s}{%d}{%P}{%%\n", ct_Einzug(v),
                fact->Gegenrichtung != nullptr ? "E" : "R",
                static_cast<int>(std::llabs(fact->Nummer)), term, q);
  ++*v.level;
  *result = ct_handleNode(v, rewritten, context, pending, ct_RewriteWort(v, word, i));
  TO_TermLoeschen(rewritten);
  return 1;
}

// Starts a scan as the word says: with bit 4 from position 1 (skipping up to the
// resume position's end when `skip` holds), else at the resume position with its
// count of tried matches.
static void ct_ScanAnfang(ct_Durchlauf *d, TermzelleT *term, uint32_t word, bool skip,
                          uint32_t *k0) {
  // With bit 4 the tried count is 0, since a rescan from 1 starts every cell's matches afresh.
  const uint32_t p = ct_Stelle(word);
  if (word & 0x10) {
    d->Anfang(term, 1, skip ? ct_Schranke(term, p) : 0, p);
    *k0 = 0;
  } else {
    d->Anfang(term, p, 0, p);
    *k0 = ct_Zahl(word);
  }
}

static int ct_Rewrite(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                      EConsT *pending, uint32_t word, int *result) {
  ct_Durchlauf d;
  uint32_t k0;
  // The rewriting scan always applies the skip bound when bit 4 is set.
  ct_ScanAnfang(&d, term, word, true, &k0);
  // The node's context is current for the whole scan, including the child's subtree, and the
  // previous context is restored afterwards.
  ContextStruct *saved = CO_getCurrentContext();
  CO_setCurrentContext(context);
  int applicable = 0;
  for (; d.cell != nullptr; d.Weiter()) {
    // Variable cells are never taken as redexes.
    if (TO_TermIstVar(d.cell)) continue;
    if (ct_RewriteAn(v, term, context, pending, word, d.cell, d.i, result)) {
      applicable = 1;
      break;
    }
  }
  CO_setCurrentContext(saved);
  return applicable;
}

// The constrained step, and with `xrew` first the unconditional test at every cell
// whose matches start afresh (the node's context is then not made current).
static int ct_CRew(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                   EConsT *pending, uint32_t word, bool xrew, int *result) {
  ct_Durchlauf d;
  uint32_t k0;
  // The constrained scan skips subterms only when bit 5 is set.
  ct_ScanAnfang(&d, term, word, (word & 0x20) != 0, &k0);
  // The tried count k0 applies only to the first cell of the scan; every later cell starts its
  // matches at 1.
  for (; d.cell != nullptr; d.Weiter(), k0 = 0) {
    TermzelleT *q = d.cell;
    if (TO_TermIstVar(q)) continue;
    // With xrew, the unconditional test runs only where no matches are to be passed over, that is,
    // at a fresh cell.
    if (xrew && k0 == 0 && ct_RewriteAn(v, term, context, pending, word, q, d.i, result))
      return 1;
    MO_AllGleichungMatchInit(q);
    TermpaarT *fact;
    // k numbers the equation matches at q. The first k0 were already expanded by an ancestor and
    // are passed over.
    for (uint32_t k = 1; MO_AllGleichungMatchNext(0, &fact); k++) {
      if (k <= k0) continue;
      // A count above 255 cannot be stored in bits 24-31 of the stay word.
      if (k > ct_MaxZahl && v.schema != 0) {
        // The unchanged child could not resume after this match: give up here
        // rather than retry the matches already used.
        ct_Blatt(v, "\\GiveUp");
        *result = 0;
        return 1;
      }
      TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
      // c is the contractum: the rewritten pair's cell at the redex's position.
      TermzelleT *c = TO_TermAnStelle(rewritten, static_cast<int>(d.i));
      // m adds q > c to the pending list. When m has no solution under the context, this match
      // gives no case and the next match is tried.
      EConsT *m = CO_newEcons(q, c, pending, CO_Gt);
      if (!CO_satisfiableUnder(m, context)) {
        CO_deleteEcons(m);
        TO_TermLoeschen(rewritten);
        continue;
      }
      // o adds c >= q and keeps the node's own pair, under the constraint that the step does not
      // decrease.
      EConsT *o = CO_newEcons(c, q, pending, CO_Ge);
      uint32_t down = ct_OhneWort, stay = ct_OhneWort;
      // In schema 1, the rewritten child restarts at position 1 with leaf tests and rewriting
      // (0x109). The stay child carries only position i and count k, with no step bits.
      if (v.schema == 1) {
        down = 0x109;
        stay = (d.i << 8) | (k << 24);
      } else if (v.schema == 2) {
        down = (d.i << 8) | (v.nummer == 52 || v.nummer == 72 ? 0x3d : 0x35);
        stay = (d.i << 8) | 0x4 | (k << 24);
      }
      IO_DruckeFlex("%*\\CRewrite{%d%s}{%P}{%%\n", ct_Einzug(v),
                    static_cast<int>(std::llabs(fact->Nummer)), fact->IstPrimaer ? "" : "'",
                    term, q);
      ++*v.level;
      // PA_preferD1 picks which child comes first; && skips the second child when the first fails.
      if (PA_preferD1()) {
        *result = ct_handleNode(v, rewritten, context, m, down) &&
                  ct_handleNode(v, term, context, o, stay);
      } else {
        *result = ct_handleNode(v, term, context, o, stay) &&
                  ct_handleNode(v, rewritten, context, m, down);
      }
      CO_deleteEcons(o);
      CO_deleteEcons(m);
      TO_TermLoeschen(rewritten);
      // Only the first usable match expands a node, and the step counts as applied whatever its
      // children return.
      return 1;
    }
  }
  return 0;
}

static int ct_handleNode(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                         EConsT *pending, uint32_t word) {
  // One node: count it, print it, try the version's steps in order until one applies, and close
  // every level opened below. The pair is renumbered on entry, because each node may hold a
  // different pair.
  const uint32_t level = *v.level;
  ++*v.node_counter;
  IO_DruckeFlex("%*\\Node{%t}{%t}{%E%C}{%%\n", ct_Einzug(v), ct_Links(term), ct_Rechts(term),
                pending, context);
  ++*v.level;
  int result = 0;
  // The node limit makes a failing leaf; the check uses the count that already includes this node.
  if (*v.node_counter >= CO_Knotengrenze()) {
    ct_Blatt(v, "\\ToManyNodes");
  } else if (!ct_Nummerieren(term) || ct_Stelle(word) > term->Ende->Marke) {
    // A position beyond a mark: no resume position or skip bound can be read.
    ct_Blatt(v, "\\GiveUp");
  } else {
    int applied = 0;
    // Each step reports whether it applied, and result carries the outcome of its subtree.
    for (const ct_Schritt *s = v.reihenfolge; *s != CT_ENDE && !applied; s++) {
      switch (*s) {
        case CT_LEAF:
          if ((word & 0x1) && ct_LeafTests(v, term)) applied = result = 1;
          break;
        case CT_INST:
          if (word & 0x2) applied = ct_Inst(v, term, context, pending, word, &result);
          break;
        case CT_SPLIT:
          // A pending list is split whenever present, except that versions 62 and 8 wait for bit
          // 2.
          if (pending != nullptr && (!v.splitNurMitBit2 || (word & 0x4))) {
            result = ct_Split(v, term, context, pending, word);
            applied = 1;
          }
          break;
        case CT_REW:
          if (word & 0x8) applied = ct_Rewrite(v, term, context, pending, word, &result);
          break;
        // The constrained steps need no bit: they run whenever they are reached.
        case CT_CREW: applied = ct_CRew(v, term, context, pending, word, false, &result); break;
        case CT_XREW: applied = ct_CRew(v, term, context, pending, word, true, &result); break;
        case CT_ENDE: break;
      }
    }
    // When no step applied, the node fails with result 0.
    if (!applied) ct_Blatt(v, "\\GiveUp");
  }
  // Closes the node's own brace and any brace a step opened.
  ct_Schliessen(v, level);
  return result;
}

static int ct_Baum(const ct_Version &v, TermzelleT *s, TermzelleT *t) {
  // One tree per call, with a fresh pair, an empty context, the tree numbered and the node counter
  // reset. Schema 0 starts with every step on. The other schemas start at 0x100: resume position 1
  // and no leaf, instantiation or rewriting bit, so the root takes only a constrained step (for
  // orders 3 and 4, with the unconditional test first).
  TermzelleT *pair = ct_Paarterm(s, t);
  ContextStruct *context = CO_newContext(CO_allocBindings());
  ++*v.tree_counter;
  *v.node_counter = 0;
  IO_DruckeFlex("\\ctree{%d}{%%\n", static_cast<int>(*v.tree_counter));
  if (v.nummer == 41 && *v.tree_counter == 50) {
    std::fflush(stdout);
    std::puts("Hallo");
  }
  ++*v.level;
  const int result = ct_handleNode(v, pair, context, nullptr, v.schema == 0 ? ct_OhneWort : 0x100);
  IO_DruckeFlex("}{%s}%%\n", result ? "\\Success" : "\\Fail");
  --*v.level;
  CO_deepDelete(context);
  TO_TermLoeschen(pair);
  return result;
}

// The order of steps by the first digit of the version.
#define CT_ORDER_3 {CT_LEAF, CT_INST, CT_XREW, CT_SPLIT, CT_ENDE, CT_ENDE}
// Orders 3 and 4 differ only in whether the split comes before the combined step. Orders 5, 6 and
// 7 put the split after, before, or between the two rewriting steps.
#define CT_ORDER_4 {CT_LEAF, CT_INST, CT_SPLIT, CT_XREW, CT_ENDE, CT_ENDE}
#define CT_ORDER_5 {CT_LEAF, CT_INST, CT_REW, CT_CREW, CT_SPLIT, CT_ENDE}
#define CT_ORDER_6 {CT_LEAF, CT_INST, CT_SPLIT, CT_REW, CT_CREW, CT_ENDE}
#define CT_ORDER_7 {CT_LEAF, CT_INST, CT_REW, CT_SPLIT, CT_CREW, CT_ENDE}

// Each version gets its own level, node and tree counters and a function-local constant ct_Version
// naming them, so runs of different versions never disturb one another's numbering.
#define CT_VERSION(N, ORDER, SCHEMA, BIT2)                                          \
  static uint32_t ct##N##_level = 0;                                                \
  static uint64_t ct##N##_node_counter = 0;                                         \
  static int32_t ct##N##_tree_counter = 0;                                          \
  int CO_GroundJoinable##N(TermzelleT *s, TermzelleT *t) {                          \
    static const ct_Version v = {N,     &ct##N##_level, &ct##N##_node_counter,      \
                                 &ct##N##_tree_counter, ORDER, SCHEMA, BIT2};       \
    return ct_Baum(v, s, t);                                                        \
  }

// The last digit picks the word schema: 0 for none, 1 for the first layout, and 2 for the layout
// that carries position and count through splits.
CT_VERSION(30, CT_ORDER_3, 0, false)
CT_VERSION(31, CT_ORDER_3, 1, false)
CT_VERSION(32, CT_ORDER_3, 2, false)
CT_VERSION(40, CT_ORDER_4, 0, false)
CT_VERSION(41, CT_ORDER_4, 1, false)
CT_VERSION(42, CT_ORDER_4, 2, false)
CT_VERSION(50, CT_ORDER_5, 0, false)
CT_VERSION(51, CT_ORDER_5, 1, false)
CT_VERSION(52, CT_ORDER_5, 2, false)
CT_VERSION(60, CT_ORDER_6, 0, false)
CT_VERSION(61, CT_ORDER_6, 1, false)
CT_VERSION(62, CT_ORDER_6, 2, true)
CT_VERSION(70, CT_ORDER_7, 0, false)
CT_VERSION(71, CT_ORDER_7, 1, false)
CT_VERSION(72, CT_ORDER_7, 2, false)
// Version 8 computes what version 62 computes, with statics of its own.
CT_VERSION(8, CT_ORDER_6, 2, true)

// ---- versions 4 to 7: the early pair-term versions ----
//
// Version 4 has no control word: Equal, split, constrained step. Versions 5, 6 and 7
// steer their nodes by a word of their own layout:
//   bit 0 leaf tests, bit 1 instantiation, bit 2 unconditional rewriting,
//   bit 3 scan from position 1 (version 7: rescan with the skip bound, bit 4 with
//   bit 3: the constrained step skips too), bits 8-23 resume position, bits 24-31
//   tried matches (versions 6 and 7).
// Their constraint lists hold one element: a pending list is always split first.

static int ct47_handleNode(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                           EConsT *pending, uint32_t word);

// Makes no AC test; version 4 also makes no subsumption test.
static int ct47_LeafTests(const ct_Version &v, TermzelleT *term) {
  TermzelleT *l = ct_Links(term), *r = ct_Rechts(term);
  if (TO_TermeGleich(l, r)) {
    ct_Blatt(v, "\\Equal");
    return 1;
  }
  if (v.nummer != 4 && SS_TermpaarSubsummiertVonGM(l, r)) {
    IO_DruckeFlex("%*\\Subsumed{%d}%%\n", ct_Einzug(v),
                  static_cast<int>(std::llabs(MO_AngewendetesObjekt->Nummer)));
    return 1;
  }
  return 0;
}

// Works as ct_Split does, but without minimising or sorting. Version 7 first lists every solution
// as comment lines between START and STOP markers.
static int ct47_Split(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                      EConsT *pending, uint32_t word) {
  DConsT *solutions = CO_getAllSolutions(pending, context);
  if (solutions == nullptr) {
    ct_Blatt(v, "\\Unsat");
    return 1;
  }
  if (v.nummer == 7) {
    int n = 1;
    IO_DruckeFlex("%% ####################START\n%% %d: %C\n", n, solutions->context);
    for (DConsT *d = solutions->next; d != nullptr; d = d->next)
      IO_DruckeFlex("%% %d: %C\n", ++n, d->context);
    IO_DruckeFlex("%% ####################STOP\n");
  }
  ct_Oeffnen(v, "\\Split");
  uint32_t child = 0;
  // Children get instantiation and rewriting (0x6). Version 5 keeps bit 3 and the resume position;
  // version 6 also keeps the tried count; version 7 keeps bits 3, 4 and all of bits 8-31. Version
  // 4 passes 0, which its node handler replaces. For version 6, the stay word 0x03000700 gives
  // 0x03000706, resuming at position 7 after three matches.
  switch (v.nummer) {
    case 5: child = (word & 0x8) | (word & 0xffff00) | 0x6; break;
    case 6: child = (word & 0x8) | (word & 0xffffff00) | 0x6; break;
    case 7: child = (word & 0xffffff18) | 0x6; break;
  }
  int result = 1;
  for (DConsT *d = solutions; d != nullptr && result; d = d->next)
    result = ct47_handleNode(v, term, d->context, nullptr, child);
  CO_deleteDConsList(solutions);
  return result;
}

// Reached only when no pending list is left, since the node handler splits one first.
static int ct47_Inst(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                     uint32_t word, int *result) {
  if (!CO_somethingBound(context->bindings)) return 0;
  TermzelleT *inst = CO_substitute(context->bindings, term);
  ContextStruct *solved = CO_solveEQPart(context);
  ct_Oeffnen(v, "\\Inst");
  // The child starts with leaf tests and rewriting at position 1 (0x105). For version 7 with an
  // unchanged prefix up to p, it keeps the word above bit 7 and adds the scan-from-1 bit (0xd).
  uint32_t child = 0x105;
  if (v.nummer == 7) {
    const uint32_t p = ct_Stelle(word);
    int same = 1;
    const TermzelleT *a = term->Nachf, *b = inst->Nachf;
    for (uint32_t i = 1; i <= p; i++, a = a->Nachf, b = b->Nachf) {
      if (a == nullptr || b == nullptr || a->Symbol != b->Symbol) {
        same = 0;
        break;
      }
    }
    if (same) child = (word & 0xffffff00) | 0xd;
  }
  *result = ct47_handleNode(v, inst, solved, nullptr, child);
  CO_deepDelete(solved);
  TO_TermLoeschen(inst);
  return 1;
}

// Versions 5 and 6 scan from position 1 with bit 3, else from the resume position,
// never skipping; version 7 as version 62 with its own bits.
static void ct47_ScanAnfang(const ct_Version &v, ct_Durchlauf *d, TermzelleT *term,
                            uint32_t word, bool crew, uint32_t *k0) {
  // Version 4 always scans the whole pair from 1. Version 7 always skips in the rewriting scan,
  // but in the constrained scan only with bit 4. Versions 5 and 6 never skip, and version 5
  // ignores the tried count.
  const uint32_t p = ct_Stelle(word);
  *k0 = 0;
  if (v.nummer == 4) {
    d->Anfang(term, 1, 0, 1);
  } else if (word & 0x8) {
    const bool skip = v.nummer == 7 && (!crew || (word & 0x10));
    d->Anfang(term, 1, skip ? ct_Schranke(term, p) : 0, p);
  } else {
    d->Anfang(term, p, 0, p);
    if (v.nummer != 5) *k0 = ct_Zahl(word);
  }
}

// Only the first redex found is rewritten. Its child carries the redex's position and asks for
// leaf tests, rewriting and a scan from 1 (0xd).
static int ct47_Rewrite(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                        uint32_t word, int *result) {
  ct_Durchlauf d;
  uint32_t k0;
  ct47_ScanAnfang(v, &d, term, word, false, &k0);
  ContextStruct *saved = CO_getCurrentContext();
  CO_setCurrentContext(context);
  int applicable = 0;
  // The !applicable test ends the scan right after the one rewrite.
  for (; d.cell != nullptr && !applicable; d.Weiter()) {
    TermzelleT *q = d.cell;
    if (TO_TermIstVar(q) || (!MO_RegelGefunden(q) && !MO_GleichungGefunden(q))) continue;
    TermpaarT *fact = MO_AngewendetesObjekt;
    TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
    IO_DruckeFlex("%*\\Rewrite{%s}{%d}{%P}{%%\n", ct_Einzug(v),
                  fact->Gegenrichtung != nullptr ? "E" : "R",
                  static_cast<int>(std::llabs(fact->Nummer)), term, q);
    ++*v.level;
    *result = ct47_handleNode(v, rewritten, context, nullptr, (d.i << 8) | 0xd);
    TO_TermLoeschen(rewritten);
    applicable = 1;
  }
  CO_setCurrentContext(saved);
  return applicable;
}

// m and o hold one constraint each, because a node that reaches this step has no pending list.
static int ct47_CRew(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                     uint32_t word, int *result) {
  ct_Durchlauf d;
  uint32_t k0;
  ct47_ScanAnfang(v, &d, term, word, true, &k0);
  for (; d.cell != nullptr; d.Weiter(), k0 = 0) {
    TermzelleT *q = d.cell;
    if (TO_TermIstVar(q)) continue;
    MO_AllGleichungMatchInit(q);
    TermpaarT *fact;
    for (uint32_t k = 1; MO_AllGleichungMatchNext(0, &fact); k++) {
      if (k <= k0) continue;
      // Versions 6 and 7 put k into bits 24-31, which hold at most 255; the stay word of version 5
      // carries no count.
      if (k > ct_MaxZahl && (v.nummer == 6 || v.nummer == 7)) {
        // The unrewritten child could not resume after this match.
        ct_Blatt(v, "\\GiveUp");
        *result = 0;
        return 1;
      }
      TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
      TermzelleT *c = TO_TermAnStelle(rewritten, static_cast<int>(d.i));
      EConsT *m = CO_newEcons(q, c, nullptr, CO_Gt);
      if (!CO_satisfiableUnder(m, context)) {
        CO_deleteEcons(m);
        TO_TermLoeschen(rewritten);
        continue;
      }
      EConsT *o = CO_newEcons(c, q, nullptr, CO_Ge);
      uint32_t down = 0, stay = 0;
      // Version 4 keeps words of 0, which its handler replaces by 1. The rewritten child gets leaf
      // tests and a scan from 1 (0x9; version 7 adds bit 4, giving 0x19). The stay child gets
      // position i, plus the count in versions 6 and 7.
      switch (v.nummer) {
        case 5:
          down = (d.i << 8) | 0x9;
          stay = d.i << 8;
          break;
        case 6:
          down = (d.i << 8) | 0x9;
          stay = (d.i << 8) | (k << 24);
          break;
        case 7:
          down = (d.i << 8) | 0x19;
          stay = (d.i << 8) | (k << 24);
          break;
      }
      IO_DruckeFlex("%*\\CRewrite{%d%s}{%P}{%%\n", ct_Einzug(v),
                    static_cast<int>(std::llabs(fact->Nummer)), fact->IstPrimaer ? "" : "'",
                    term, q);
      ++*v.level;
      *result = ct47_handleNode(v, rewritten, context, m, down) &&
                ct47_handleNode(v, term, context, o, stay);
      CO_deleteEcons(o);
      CO_deleteEcons(m);
      TO_TermLoeschen(rewritten);
      return 1;
    }
  }
  return 0;
}

static int ct47_handleNode(const ct_Version &v, TermzelleT *term, ContextStruct *context,
                           EConsT *pending, uint32_t word) {
  // The steps run in fixed order: leaf tests (bit 0), split of a pending list, instantiation (bit
  // 1), unconditional rewriting (bit 2), then the constrained step. Each step is tried only when
  // the earlier ones did not apply. A step that applied has already set result, which is why those
  // branches are empty.
  const uint32_t level = *v.level;
  ++*v.node_counter;
  IO_DruckeFlex("%*\\Node{%t}{%t}{%E%C}{%%\n", ct_Einzug(v), ct_Links(term), ct_Rechts(term),
                pending, context);
  ++*v.level;
  int result = 0;
  // Version 4 makes its leaf test in every node.
  if (v.nummer == 4) word = 0x1;
  if (*v.node_counter >= CO_Knotengrenze()) {
    ct_Blatt(v, "\\ToManyNodes");
  } else if (!ct_Nummerieren(term) || ct_Stelle(word) > term->Ende->Marke) {
    ct_Blatt(v, "\\GiveUp");
  } else if ((word & 0x1) && ct47_LeafTests(v, term)) {
    result = 1;
  } else if (pending != nullptr) {
    result = ct47_Split(v, term, context, pending, word);
  } else if (v.nummer != 4 && (word & 0x2) && ct47_Inst(v, term, context, word, &result)) {
  } else if (v.nummer != 4 && (word & 0x4) && ct47_Rewrite(v, term, context, word, &result)) {
  } else if (ct47_CRew(v, term, context, word, &result)) {
  } else {
    ct_Blatt(v, "\\GiveUp");
  }
  ct_Schliessen(v, level);
  return result;
}

// The early versions use ct_Version only for its counters and number. Their handler branches on
// nummer and never reads the order or the schema. Their tree counter is named ct<N>_counter, which
// CO_BaeumeZuruecksetzen relies on.
#define CT_VERSION47(N)                                                                 \
  static uint32_t ct##N##_level = 0;                                                    \
  static uint64_t ct##N##_node_counter = 0;                                             \
  static int32_t ct##N##_counter = 0;                                                   \
  int CO_GroundJoinable##N(TermzelleT *s, TermzelleT *t) {                              \
    static const ct_Version v = {N, &ct##N##_level, &ct##N##_node_counter, &ct##N##_counter, \
                                 {CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE}, 0,  \
                                 false};                                                \
    TermzelleT *pair = ct_Paarterm(s, t);                                               \
    ContextStruct *context = CO_newContext(CO_allocBindings());                         \
    ++*v.tree_counter;                                                                  \
    *v.node_counter = 0;                                                                \
    IO_DruckeFlex("\\ctree{%d}{%%\n", static_cast<int>(*v.tree_counter));               \
    ++*v.level;                                                                         \
    const int result = ct47_handleNode(v, pair, context, nullptr, 0x100);               \
    IO_DruckeFlex("}{%s}%%\n", result ? "\\Success" : "\\Fail");                        \
    --*v.level;                                                                         \
    CO_deepDelete(context);                                                             \
    TO_TermLoeschen(pair);                                                              \
    return result;                                                                      \
  }

CT_VERSION47(4)
CT_VERSION47(5)
CT_VERSION47(6)
CT_VERSION47(7)

// ---- versions 1 to 3: the two sides as two terms ----
//
// Versions 1 and 2 print nothing and normalise the instances of each case before
// they expand it; version 3 prints its tree. Each counts its nodes against the
// node limit like every other version.

static int co_level = 0;
// The open branch depth of version 2, raised by ct2_Tiefer and lowered by its callers, never below
// 0.
static int level2 = 0;
// The node count shared by versions 1 and 2, reset at the start of each of their runs.
static uint64_t ct12_node_counter = 0;

static void ct12_Zeuge(TermzelleT *l, TermzelleT *r) {
  // Only the first failing pair is kept, and it is kept as copies.
  if (do_witnesses && witness_l == nullptr) {
    witness_l = TO_TermkopieXX(l);
    witness_r = TO_TermkopieXX(r);
  }
}

// The rewritten side's cell at the place of q in side.
static TermzelleT *ct_Gegenstueck(TermzelleT *side, TermzelleT *q, TermzelleT *rewritten) {
  // Returns the cell of the rewritten side at q's position in side, which is the contractum of the
  // step.
  return TO_TermAnStelle(rewritten, TO_StelleVonTeilterm(q, side));
}

// Declared ahead, because handleNode and expandOneSide recurse into each other.
static int handleNode(TermzelleT *l, TermzelleT *r, ContextStruct *context);

// The cases of a step from redex q to contractum c: every solution of q :>: c and, when
// there is one, every solution of c :>= q; 0 when the step never holds. Neither list is
// bounded: a case left out would be a case never tested, and the pair called joinable
// without it.
static int ct1_Faelle(TermzelleT *q, TermzelleT *c, ContextStruct *context, DConsT **greater,
                      DConsT **notGreater) {
  // greater gets every context under which q > c holds. With none, the step never decreases and 0
  // is returned, leaving notGreater as the caller set it.
  EConsT *gt = CO_newSingleEcons(q, c, CO_Gt);
  *greater = CO_getAllSolutions(gt, context);
  CO_deleteEcons(gt);
  if (*greater == nullptr) return 0;
  // notGreater may end up null when c >= q has no solution; the caller then has no unchanged case.
  EConsT *ge = CO_newSingleEcons(c, q, CO_Ge);
  *notGreater = CO_getAllSolutions(ge, context);
  CO_deleteEcons(ge);
  return 1;
}

// Scans side in preorder for the first equation match whose step can decrease, and expands that
// match. The pair stays unchanged under every context where the step does not decrease, and side
// is rewritten under every context where it does. The first failing case ends the expansion. found
// stays 0 when no match at any cell qualifies, and the caller then tries the other side.
static int expandOneSide(TermzelleT *side, TermzelleT *l, TermzelleT *r, ContextStruct *context,
                         int *found) {
  *found = 0;
  for (TermzelleT *q = side;; q = q->Nachf) {
    if (!TO_TermIstVar(q)) {
      MO_AllGleichungMatchInit(q);
      TermpaarT *fact;
      while (MO_AllGleichungMatchNext(0, &fact)) {
        TermzelleT *rewritten = MO_AllTermErsetztNeu(side, q);
        TermzelleT *c = ct_Gegenstueck(side, q, rewritten);
        DConsT *greater = nullptr, *notGreater = nullptr;
        if (!ct1_Faelle(q, c, context, &greater, &notGreater)) {
          TO_TermLoeschen(rewritten);
          continue;
        }
        *found = 1;
        int result = 1;
        for (DConsT *d = notGreater; d != nullptr && result; d = d->next)
          result = handleNode(l, r, d->context);
        for (DConsT *d = greater; d != nullptr && result; d = d->next)
          result = side == l ? handleNode(rewritten, r, d->context)
                             : handleNode(l, rewritten, d->context);
        CO_deleteDConsList(greater);
        CO_deleteDConsList(notGreater);
        TO_TermLoeschen(rewritten);
        return result;
      }
    }
    // Past the last cell of side with no usable match, the answer is 0 with found at 0.
    if (q == side->Ende) return 0;
  }
}

static int handleNode(TermzelleT *l, TermzelleT *r, ContextStruct *context) {
  // Equal pairs close without counting a node. Otherwise both sides are instantiated by the
  // bindings. If still unequal, they are normalised with the solved context made current, then
  // tested again for equality and subsumption before either side is expanded.
  if (TO_TermeGleich(l, r)) return 1;
  // The counter is incremented first, so the node that reaches the limit fails.
  if (++ct12_node_counter >= CO_Knotengrenze()) return 0;
  co_level++;
  TermzelleT *li = CO_substitute(context->bindings, l), *ri = CO_substitute(context->bindings, r);
  int result = 1;
  // An instance that is already equal closes the node with result 1.
  if (!TO_TermeGleich(li, ri)) {
    ContextStruct *solved = CO_solveEQPart(context);
    ContextStruct *saved = CO_getCurrentContext();
    CO_setCurrentContext(solved);
    NF_Normalform(1, 1, li);
    NF_Normalform(1, 1, ri);
    if (!TO_TermeGleich(li, ri) && !SS_TermpaarSubsummiertVonGM(li, ri)) {
      int found;
      result = expandOneSide(li, li, ri, solved, &found);
      if (!found) result = expandOneSide(ri, li, ri, solved, &found);
      // A node that found no match on either side also ends with result 0, and so records a
      // witness too.
      if (!result) ct12_Zeuge(li, ri);
    }
    CO_setCurrentContext(saved);
    CO_deepDelete(solved);
  }
  // li and ri are new terms and are freed here on every path.
  TO_TermLoeschen(li);
  TO_TermLoeschen(ri);
  co_level--;
  return result;
}

// The root pair is neither instantiated, normalised nor compared; its expansion starts at once,
// with s first and t only when s has no usable match. A root with no usable match on either side
// yields 0.
int CO_GroundJoinable1(TermzelleT *s, TermzelleT *t) {
  co_level = 0;
  ct12_node_counter = 0;
  ContextStruct *context = CO_newContext(CO_allocBindings());
  int found;
  int result = expandOneSide(s, s, t, context, &found);
  if (!found) result = expandOneSide(t, s, t, context, &found);
  if (!result) ct12_Zeuge(s, t);
  CO_deepDelete(context);
  return result;
}

// Raises the depth; 0 (and the depth back to 0) when the depth limit is passed.
static int ct2_Tiefer() {
  // The comma expression raises level2 before the test. With depth_limit 4, the fifth nested raise
  // fails and resets level2 to 0; with depth_limit 0 the test never fails.
  if (++level2, depth_limit != 0 && level2 > depth_limit) {
    level2 = 0;
    return 0;
  }
  return 1;
}

// Declared ahead, because branches and expansions recurse into each other.
static int handleBranch2(TermzelleT *l, TermzelleT *r, EConsT *pending, ContextStruct *context);

// Works like expandOneSide, but the cases stay constraint lists: m (q > c) and o (c >= q) each
// extend the pending list, and they are split only once no side can be expanded further.
static int expandOneSide2(TermzelleT *side, TermzelleT *l, TermzelleT *r, EConsT *pending,
                          ContextStruct *context, int *found) {
  *found = 0;
  for (TermzelleT *q = side;; q = q->Nachf) {
    if (!TO_TermIstVar(q)) {
      MO_AllGleichungMatchInit(q);
      TermpaarT *fact;
      while (MO_AllGleichungMatchNext(0, &fact)) {
        TermzelleT *rewritten = MO_AllTermErsetztNeu(side, q);
        TermzelleT *c = ct_Gegenstueck(side, q, rewritten);
        // Both lists are built on the current pending list, so constraints build up along a
        // branch.
        EConsT *m = CO_newEcons(q, c, pending, CO_Gt);
        EConsT *o = CO_newEcons(c, q, pending, CO_Ge);
        if (!CO_satisfiableUnder(m, context)) {
          CO_deleteEcons(m);
          CO_deleteEcons(o);
          TO_TermLoeschen(rewritten);
          continue;
        }
        *found = 1;
        int result = 1;
        // The unchanged pair is handled under o only when o can hold. The rewritten pair comes
        // next, and only if that branch succeeded.
        if (CO_satisfiableUnder(o, context)) result = handleBranch2(l, r, o, context);
        if (result) {
          // A normalised copy is used, so rewritten stays intact for freeing. A pair that is equal
          // or subsumed after normalising closes without a branch.
          TermzelleT *copy = TO_TermkopieXX(rewritten);
          NF_Normalform(1, 0, copy);
          TermzelleT *nl = side == l ? copy : l, *nr = side == l ? r : copy;
          if (!TO_TermeGleich(nl, nr) && !SS_TermpaarSubsummiertVonGM(nl, nr))
            result = handleBranch2(nl, nr, m, context);
          TO_TermLoeschen(copy);
        }
        CO_deleteEcons(m);
        CO_deleteEcons(o);
        TO_TermLoeschen(rewritten);
        return result;
      }
    }
    if (q == side->Ende) return 0;
  }
}

static int handleBranch2(TermzelleT *l, TermzelleT *r, EConsT *pending, ContextStruct *context) {
  // A branch first raises the depth and counts a node; the raise is undone when the node limit is
  // hit.
  if (!ct2_Tiefer()) return 0;
  if (++ct12_node_counter >= CO_Knotengrenze()) {
    if (level2 > 0) level2--;
    return 0;
  }
  int found;
  int result = expandOneSide2(l, l, r, pending, context, &found);
  if (!found) result = expandOneSide2(r, l, r, pending, context, &found);
  // With no usable match on either side, a branch without a pending list fails. With a pending
  // list, each solution is instantiated, normalised, and expanded once more without constraints.
  if (!found) {
    result = 0;
    if (pending != nullptr) {
      DConsT *solutions = CO_getAllSolutions(pending, context);
      // result starts at 1, so a pending list with no solution closes the branch.
      result = 1;
      for (DConsT *d = solutions; d != nullptr && result; d = d->next) {
        TermzelleT *li = CO_substitute(d->context->bindings, l);
        TermzelleT *ri = CO_substitute(d->context->bindings, r);
        ContextStruct *solved = CO_solveEQPart(d->context);
        ContextStruct *saved = CO_getCurrentContext();
        CO_setCurrentContext(solved);
        NF_Normalform(1, 1, li);
        NF_Normalform(1, 1, ri);
        if (!TO_TermeGleich(li, ri) && !SS_TermpaarSubsummiertVonGM(li, ri)) {
          // The extra expansion counts as one more level of depth and is undone afterwards.
          if (!ct2_Tiefer()) {
            result = 0;
          } else {
            result = expandOneSide2(li, li, ri, nullptr, solved, &found);
            if (!found) result = expandOneSide2(ri, li, ri, nullptr, solved, &found);
            if (!result) ct12_Zeuge(li, ri);
            level2--;
          }
        }
        CO_setCurrentContext(saved);
        CO_deepDelete(solved);
        TO_TermLoeschen(li);
        TO_TermLoeschen(ri);
      }
      CO_deleteDConsList(solutions);
    }
  }
  // Every failing branch records a witness, but only the first one kept survives.
  if (!result) ct12_Zeuge(l, r);
  if (level2 > 0) level2--;
  return result;
}

int CO_GroundJoinable2(TermzelleT *s, TermzelleT *t) {
  level2 = 0;
  ct12_node_counter = 0;
  ContextStruct *context = CO_newContext(CO_allocBindings());
  int result = 0;
  // Depth counting starts at the root, which counts as level 1.
  if (ct2_Tiefer()) {
    int found;
    result = expandOneSide2(s, s, t, nullptr, context, &found);
    if (!found) result = expandOneSide2(t, s, t, nullptr, context, &found);
    if (!result) ct12_Zeuge(s, t);
    if (level2 > 0) level2--;
  }
  CO_deepDelete(context);
  return result;
}

// Version 3 prints its tree; its formats once assumed printf-style widths, the
// output is the common tree notation.
static uint32_t ct3_level = 0;
static uint64_t ct3_node_counter = 0;
static int32_t ct3_counter = 0;
// Version 3 uses ct_Version only for its print level and counters; the order and schema fields are
// unused.
static const ct_Version ct3_version = {3, &ct3_level, &ct3_node_counter, &ct3_counter,
                                       {CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE},
                                       0, false};

static int ct3_handleNode(TermzelleT *l, TermzelleT *r, ContextStruct *context,
                          EConsT *pending);

// Rewrites the first redex of one side, found as a rule or ordered equation under the context. The
// context is current only for the search: the caller's context is restored before the child runs,
// and the child makes its own current.
static int ct3_RewriteOneSide(int side, TermzelleT *lcopy, TermzelleT *rcopy,
                              ContextStruct *context, int *result) {
  const ct_Version &v = ct3_version;
  TermzelleT *term = side == 0 ? lcopy : rcopy;
  ContextStruct *saved = CO_getCurrentContext();
  CO_setCurrentContext(context);
  int applicable = 0;
  for (TermzelleT *q = term;; q = q->Nachf) {
    if (!TO_TermIstVar(q) && (MO_RegelGefunden(q) || MO_GleichungGefunden(q))) {
      TermpaarT *fact = MO_AngewendetesObjekt;
      // The printer gets the side number along with the side's term and the redex.
      IO_DruckeFlex("%*\\Rewrite{%s}{%d}{%p}{%%\n", ct_Einzug(v),
                    fact->Gegenrichtung != nullptr ? "E" : "R",
                    static_cast<int>(std::llabs(fact->Nummer)), side, term, q);
      TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
      ++*v.level;
      CO_setCurrentContext(saved);
      *result = side == 0 ? ct3_handleNode(rewritten, rcopy, context, nullptr)
                          : ct3_handleNode(lcopy, rewritten, context, nullptr);
      TO_TermLoeschen(rewritten);
      applicable = 1;
      break;
    }
    if (q == term->Ende) break;
  }
  CO_setCurrentContext(saved);
  return applicable;
}

// The constrained step on one side. The first equation match that can decrease gives a child with
// the side rewritten under q > c and then, if that child succeeds, the unchanged pair under c >=
// q.
static int ct3_CRewOneSide(int side, TermzelleT *lcopy, TermzelleT *rcopy,
                           ContextStruct *context, int *result) {
  const ct_Version &v = ct3_version;
  TermzelleT *term = side == 0 ? lcopy : rcopy;
  for (TermzelleT *q = term;; q = q->Nachf) {
    if (!TO_TermIstVar(q)) {
      MO_AllGleichungMatchInit(q);
      TermpaarT *fact;
      while (MO_AllGleichungMatchNext(0, &fact)) {
        TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
        TermzelleT *c = ct_Gegenstueck(term, q, rewritten);
        EConsT *m = CO_newEcons(q, c, nullptr, CO_Gt);
        if (!CO_satisfiableUnder(m, context)) {
          CO_deleteEcons(m);
          TO_TermLoeschen(rewritten);
          continue;
        }
        EConsT *o = CO_newEcons(c, q, nullptr, CO_Ge);
        IO_DruckeFlex("%*\\CRewrite{%d}{%p}{%%\n", ct_Einzug(v),
                      static_cast<int>(std::llabs(fact->Nummer)), side, term, q);
        ++*v.level;
        *result = (side == 0 ? ct3_handleNode(rewritten, rcopy, context, m)
                             : ct3_handleNode(lcopy, rewritten, context, m)) &&
                  ct3_handleNode(lcopy, rcopy, context, o);
        CO_deleteEcons(o);
        CO_deleteEcons(m);
        TO_TermLoeschen(rewritten);
        return 1;
      }
    }
    if (q == term->Ende) return 0;
  }
}

static int ct3_handleNode(TermzelleT *l, TermzelleT *r, ContextStruct *context,
                          EConsT *pending) {
  // Tries in order: node limit, equality, subsumption, split of a pending list, instantiation, an
  // unconditional rewrite of the left side and then the right, and a constrained step on the left
  // and then the right. The first check that applies decides the node.
  const ct_Version &v = ct3_version;
  const uint32_t level = *v.level;
  ++*v.node_counter;
  IO_DruckeFlex("%*\\Node{%t}{%t}{%E%C}{%%\n", ct_Einzug(v), l, r, pending, context);
  ++*v.level;
  int result = 0;
  if (*v.node_counter >= CO_Knotengrenze()) {
    ct_Blatt(v, "\\ToManyNodes");
  } else if (TO_TermeGleich(l, r)) {
    ct_Blatt(v, "\\Equal");
    result = 1;
  } else if (SS_TermpaarSubsummiertVonGM(l, r)) {
    // Prints the negated Nummer of the fact left in MO_AngewendetesObjekt by the subsumption test.
    IO_DruckeFlex("%*\\Subsumed{%l}%%\n", ct_Einzug(v), -MO_AngewendetesObjekt->Nummer);
    result = 1;
  } else if (pending != nullptr) {
    DConsT *solutions = CO_getAllSolutions(pending, context);
    // With no solution, the node closes as unsatisfiable.
    if (solutions == nullptr) {
      ct_Blatt(v, "\\Unsat");
      result = 1;
    } else {
      ct_Oeffnen(v, "\\Split");
      result = 1;
      // Split children carry no pending list, and the first failure stops the loop.
      for (DConsT *d = solutions; d != nullptr && result; d = d->next)
        result = ct3_handleNode(l, r, d->context, nullptr);
      CO_deleteDConsList(solutions);
    }
  } else if (CO_somethingBound(context->bindings)) {
    TermzelleT *li = CO_substitute(context->bindings, l), *ri = CO_substitute(context->bindings, r);
    ContextStruct *solved = CO_solveEQPart(context);
    ct_Oeffnen(v, "\\Inst");
    result = ct3_handleNode(li, ri, solved, nullptr);
    CO_deepDelete(solved);
    TO_TermLoeschen(li);
    TO_TermLoeschen(ri);
  } else {
    // The rewriting steps work on copies of l and r, which are freed after the chosen step's
    // subtree.
    TermzelleT *lc = TO_TermkopieXX(l), *rc = TO_TermkopieXX(r);
    if (!ct3_RewriteOneSide(0, lc, rc, context, &result) &&
        !ct3_RewriteOneSide(1, lc, rc, context, &result) &&
        !ct3_CRewOneSide(0, lc, rc, context, &result) &&
        !ct3_CRewOneSide(1, lc, rc, context, &result)) {
      ct_Blatt(v, "\\GiveUp");
      result = 0;
    }
    TO_TermLoeschen(lc);
    TO_TermLoeschen(rc);
  }
  ct_Schliessen(v, level);
  return result;
}

int CO_GroundJoinable3(TermzelleT *s, TermzelleT *t) {
  // The sides are handled as given, with no pair term and no numbering. The level is raised for
  // the tree's body and restored afterwards.
  const ct_Version &v = ct3_version;
  ContextStruct *context = CO_newContext(CO_allocBindings());
  ++*v.tree_counter;
  *v.node_counter = 0;
  IO_DruckeFlex("\\ctree{%d}{%%\n", static_cast<int>(*v.tree_counter));
  ++*v.level;
  const int result = ct3_handleNode(s, t, context, nullptr);
  IO_DruckeFlex("}{%s}%%\n", result ? "\\Success" : "\\Fail");
  --*v.level;
  CO_deepDelete(context);
  return result;
}

// ---- version 80: nodes that backtrack over their alternative steps ----
//
// A node succeeds when one of its alternatives does. The enumeration of matches has
// one global state that a child's handling uses again, so the j-th alternative at a
// cell restarts the enumeration and passes over the j - 1 matches before it.

static uint32_t ct80_level = 0;
static uint64_t ct80_node_counter = 0;
static int32_t ct80_tree_counter = 0;
// Version 80 uses ct_Version only for its level and counters.
static const ct_Version ct80_version = {80, &ct80_level, &ct80_node_counter, &ct80_tree_counter,
                                        {CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE, CT_ENDE},
                                        0, false};

static int ct80_handleNode(TermzelleT *term, ContextStruct *context, EConsT *pending,
                           bool withPending);

static int ct80_Inst(TermzelleT *term, ContextStruct *context) {
  // Unlike the other versions, this returns the child's result, so a failed instantiation leaves
  // the node free to try its other alternatives. Its level is closed here, because a later
  // alternative prints at the same level.
  const ct_Version &v = ct80_version;
  if (!CO_somethingBound(context->bindings)) return 0;
  TermzelleT *inst = CO_substitute(context->bindings, term);
  ContextStruct *solved = CO_solveEQPart(context);
  const uint32_t level = *v.level;
  ct_Oeffnen(v, "\\Inst");
  const int result = ct80_handleNode(inst, solved, nullptr, false);
  ct_Schliessen(v, level);
  CO_deepDelete(solved);
  TO_TermLoeschen(inst);
  return result;
}

// Restarts the enumeration at q and moves it to its j-th match; 0 when there are
// fewer than j matches. `weniger` is the error when the restart yields fewer than
// the j - 1 matches seen before.
static int ct80_Match(TermzelleT *q, int regeln, int ordered, uint32_t j, TermpaarT **fact,
                      const char *weniger) {
  // Example with j = 3: the enumeration restarts, two matches are passed over, and the result of
  // the third call is returned. A failure among the passed-over calls means the restart found
  // fewer matches than before, and our_error ends the run.
  if (regeln)
    MO_AllRegelMatchInit(q);
  else
    MO_AllGleichungMatchInit(q);
  for (uint32_t n = 1; n < j; n++)
    if (!(regeln ? MO_AllRegelMatchNext(fact) : MO_AllGleichungMatchNext(ordered, fact)))
      our_error(weniger);
  return regeln ? MO_AllRegelMatchNext(fact) : MO_AllGleichungMatchNext(ordered, fact);
}

static int ct80_Rewrite(TermzelleT *term, ContextStruct *context, EConsT *pending) {
  // Visits every non-variable cell in preorder, rules before equations, and every match in turn
  // until a child succeeds. The node's context is current while matching, is set back to the
  // caller's during each child, and is made current again for the next match.
  const ct_Version &v = ct80_version;
  ContextStruct *saved = CO_getCurrentContext();
  CO_setCurrentContext(context);
  int result = 0;
  for (TermzelleT *q = term;; q = q->Nachf) {
    if (!TO_TermIstVar(q)) {
      for (int regeln = 1; regeln >= 0 && !result; regeln--) {
        TermpaarT *fact;
        // ct80_Match restarts the enumeration for each j, because the child's handling reuses the
        // global enumeration.
        for (uint32_t j = 1; !result && ct80_Match(q, regeln, 1, j, &fact, regeln ? "hach" : "huch");
             j++) {
          TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
          const uint32_t level = *v.level;
          IO_DruckeFlex("%*\\Rewrite{%s}{%d}{%P}{%%\n", ct_Einzug(v),
                        fact->Gegenrichtung != nullptr ? "E" : "R",
                        static_cast<int>(std::llabs(fact->Nummer)), term, q);
          ++*v.level;
          CO_setCurrentContext(saved);
          result = ct80_handleNode(rewritten, context, pending, true);
          CO_setCurrentContext(context);
          // The lines of a failed alternative are closed before the next alternative prints.
          ct_Schliessen(v, level);
          TO_TermLoeschen(rewritten);
        }
      }
    }
    if (result || q == term->Ende) break;
  }
  CO_setCurrentContext(saved);
  return result;
}

static int ct80_CRew(TermzelleT *term, ContextStruct *context, EConsT *pending) {
  // The scan starts at the first cell after the root. Every match whose step can decrease is tried
  // in turn, until both children of one match succeed.
  const ct_Version &v = ct80_version;
  for (TermzelleT *q = term->Nachf; q != nullptr; q = q == term->Ende ? nullptr : q->Nachf) {
    if (TO_TermIstVar(q)) continue;
    TermpaarT *fact;
    // Equation matches are enumerated with 0 as the second argument, where ct80_Rewrite passes 1.
    for (uint32_t j = 1; ct80_Match(q, 0, 0, j, &fact, "hich"); j++) {
      TermzelleT *rewritten = MO_AllTermErsetztNeu(term, q);
      TermzelleT *c = TO_TermAnStelle(rewritten, TO_StelleVonTeilterm(q, term));
      EConsT *m = CO_newEcons(q, c, pending, CO_Gt);
      if (!CO_satisfiableUnder(m, context)) {
        CO_deleteEcons(m);
        TO_TermLoeschen(rewritten);
        continue;
      }
      EConsT *o = CO_newEcons(c, q, pending, CO_Ge);
      const uint32_t level = *v.level;
      IO_DruckeFlex("%*\\CRewrite{%d%s}{%P}{%%\n", ct_Einzug(v),
                    static_cast<int>(std::llabs(fact->Nummer)), fact->IstPrimaer ? "" : "'",
                    term, q);
      ++*v.level;
      int result;
      if (PA_preferD1())
        result = ct80_handleNode(rewritten, context, m, true) &&
                 ct80_handleNode(term, context, o, true);
      else
        result = ct80_handleNode(term, context, o, true) &&
                 ct80_handleNode(rewritten, context, m, true);
      ct_Schliessen(v, level);
      CO_deleteEcons(o);
      CO_deleteEcons(m);
      TO_TermLoeschen(rewritten);
      if (result) return 1;
    }
  }
  return 0;
}

static int ct80_handleNode(TermzelleT *term, ContextStruct *context, EConsT *pending,
                           bool withPending) {
  // withPending says whether the pending list may be split here. It is false at the root and for
  // children of a split or an instantiation, and true below a rewriting step.
  const ct_Version &v = ct80_version;
  const uint32_t level = *v.level;
  ++*v.node_counter;
  IO_DruckeFlex("%*\\Node{%t}{%t}{%E%C}{%%\n", ct_Einzug(v), ct_Links(term), ct_Rechts(term),
                pending, context);
  ++*v.level;
  int result = 0;
  // The limit leaf returns at once and closes its own level.
  if (*v.node_counter >= CO_Knotengrenze()) {
    ct_Blatt(v, "\\ToManyNodes");
    ct_Schliessen(v, level);
    return 0;
  }
  // A failed instantiation counts as no alternative taken, so the node goes on to split or
  // rewrite.
  if (ct_LeafTests(v, term) || ct80_Inst(term, context)) {
    result = 1;
  } else if (withPending && pending != nullptr) {
    DConsT *solutions = CO_getAllSolutions(pending, context);
    if (solutions == nullptr) {
      ct_Blatt(v, "\\Unsat");
      result = 1;
    } else {
      DConsT *alternatives = PA_optDCons() ? CO_minimizeDCons(solutions) : solutions;
      if (PA_sortDCons()) CO_sortDCons(alternatives);
      const uint32_t inner = *v.level;
      ct_Oeffnen(v, "\\Split");
      result = 1;
      for (DConsT *d = alternatives; d != nullptr && result; d = d->next)
        result = ct80_handleNode(term, d->context, nullptr, false);
      ct_Schliessen(v, inner);
      if (PA_optDCons()) CO_deleteDConsList(alternatives);
      CO_deleteDConsList(solutions);
      if (!result) result = ct80_Rewrite(term, context, pending) || ct80_CRew(term, context, pending);
    }
  } else {
    result = ct80_Rewrite(term, context, pending) || ct80_CRew(term, context, pending);
  }
  if (!result) ct_Blatt(v, "\\GiveUp");
  ct_Schliessen(v, level);
  return result;
}

int CO_GroundJoinable80(TermzelleT *s, TermzelleT *t) {
  // Prints the pair as a plain line before the tree, then builds one numbered tree the way ct_Baum
  // does.
  const ct_Version &v = ct80_version;
  TermzelleT *pair = ct_Paarterm(s, t);
  ContextStruct *context = CO_newContext(CO_allocBindings());
  IO_DruckeFlex("testing %t = %t...\n", ct_Links(pair), ct_Rechts(pair));
  ++*v.tree_counter;
  *v.node_counter = 0;
  IO_DruckeFlex("\\ctree{%d}{%%\n", static_cast<int>(*v.tree_counter));
  ++*v.level;
  const int result = ct80_handleNode(pair, context, nullptr, false);
  IO_DruckeFlex("}{%s}%%\n", result ? "\\Success" : "\\Fail");
  --*v.level;
  CO_deepDelete(context);
  TO_TermLoeschen(pair);
  return result;
}

// ---- the dispatcher ----

static uint64_t co_Dispatch(int version, TermzelleT *s, TermzelleT *t) {
  // When ORD_OrdIstcLPO() is false, every version is bypassed and the answer is 0.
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
    // Versions 10 to 12 run version 1 with length_limit 5, 7 or 9. Versions 20 to 22 run version 2
    // with depth_limit 4, 6 or 8. Both limits are cleared afterwards.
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
    // Runs versions 7 and 8 and returns their answer when they agree. Otherwise it reruns both
    // with CO_texOutput set and returns 0; each rerun advances both versions' tree numbers once
    // more.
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
    // Runs versions 4 to 6 for their printed trees only; the answer is version 7's.
    case 4567:
      CO_GroundJoinable4(s, t);
      CO_GroundJoinable5(s, t);
      CO_GroundJoinable6(s, t);
      return CO_GroundJoinable7(s, t);
    default: our_error("unsupported version!");
  }
}

// The public entry: the chosen version's int answer, widened to 64 bits.
uint64_t CO_GroundJoinable(int version, TermzelleT *s, TermzelleT *t) {
  return co_Dispatch(version, s, t);
}

// Both witness outputs are set to null, and the answer is the dispatcher's, narrowed to 32 bits.
uint32_t CO_GroundJoinableWithWitnesses(int version, TermzelleT *s, TermzelleT *t,
                                        TermzelleT **witness_left_out,
                                        TermzelleT **witness_right_out) {
  *witness_left_out = nullptr;
  *witness_right_out = nullptr;
  return static_cast<uint32_t>(co_Dispatch(version, s, t));
}

// Any call ends the run through our_error.
void CO_HandleGoal() { our_error("no longer use for CO_HandleGoal"); }

// Restores the program-start state of every version, for a process that runs the prover more than
// once. The macro pastes each version's tree counter name: ct<N>_counter for versions 3 to 7, and
// ct<N>_tree_counter for the rest.
void CO_BaeumeZuruecksetzen() {
#define CT_ZURUECK(N, ZAEHLER) ct##N##_level = 0, ct##N##_node_counter = 0, ct##N##_##ZAEHLER = 0
  CT_ZURUECK(3, counter);
  CT_ZURUECK(4, counter);
  CT_ZURUECK(5, counter);
  CT_ZURUECK(6, counter);
  CT_ZURUECK(7, counter);
  CT_ZURUECK(8, tree_counter);
  CT_ZURUECK(30, tree_counter);
  CT_ZURUECK(31, tree_counter);
  CT_ZURUECK(32, tree_counter);
  CT_ZURUECK(40, tree_counter);
  CT_ZURUECK(41, tree_counter);
  CT_ZURUECK(42, tree_counter);
  CT_ZURUECK(50, tree_counter);
  CT_ZURUECK(51, tree_counter);
  CT_ZURUECK(52, tree_counter);
  CT_ZURUECK(60, tree_counter);
  CT_ZURUECK(61, tree_counter);
  CT_ZURUECK(62, tree_counter);
  CT_ZURUECK(70, tree_counter);
  CT_ZURUECK(71, tree_counter);
  CT_ZURUECK(72, tree_counter);
  CT_ZURUECK(80, tree_counter);
#undef CT_ZURUECK
  ct12_node_counter = 0;
  co_level = level2 = 0;
  CO_texOutput = depth_limit = length_limit = do_witnesses = 0;
  witness_l = witness_r = nullptr;  // their cells go with the pools
}
