/*
 * Tests of the match operations: searching the rule and equation trees for a pair whose left side
 * generalises a term, enumerating all such pairs, rewriting with the bindings of the last match
 * either into a fresh copy or in place, and matching terms and pairs directly. Each test adds
 * pairs through the Regel and Gleichung helpers, queries terms built by Term, and checks the
 * return value and MO_AngewendetesObjekt. A successful search or MO_TermMatchen must come before
 * MO_SigmaRInEZ, MO_SigmaRInLZ or MO_AllTermErsetztNeu, because these use the bindings it leaves.
 * The in-place checks compare against the copy and count free-list cells to show that the cell
 * pool stays balanced. A differential test sets the tree search against a reference matcher over
 * random rule sets.
 */
#include "INF/MatchOperationen.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "INF/Matchhilfen.h"
#include "RUN/Statistiken.h"

namespace {

using Match = MatchUmgebung;

// ---- search order and usability ----

TEST_F(Match, FunctionEdgeBeforeTheBoundVariable) {
  Regel("f(x1,x1)", "x1");
  TermpaarT *b = Regel("f(x1,a)", "b");
  TermzelleT *t = Term("f(a,a)");
  // Both rules match f(a,a); the expected winner is the rule reached through the edge labelled a
  // at the second argument, which is tried before the edge of the already bound x1.
  ASSERT_EQ(MO_RegelGefunden(t), 1);
  EXPECT_EQ(MO_AngewendetesObjekt, b);
}

TEST_F(Match, EmptyTreeAndMissingRootSymbolGiveNothing) {
  // A search in an empty tree finds nothing, and neither does a search for a root symbol that no
  // stored left side starts with.
  EXPECT_EQ(MO_RegelGefunden(Term("f(a,b)")), 0);
  Regel("g(x1)", "x1");
  EXPECT_EQ(MO_RegelGefunden(Term("f(a,b)")), 0);
  EXPECT_EQ(MO_RegelGefunden(Term("g(f(a,b))")), 1);
}

// Each search counts once in the run statistics, found or not, empty tree or not.
TEST_F(Match, SearchesAreCountedInTheStatistics) {
  // Only differences from this snapshot are compared, so counts left by earlier tests do not
  // matter.
  const StatistikT before = Stat;
  MO_RegelGefunden(Term("f(a,b)"));  // empty tree
  Regel("g(x1)", "x1");
  Gleichung("f(x1,x2)", "f(x2,x1)");
  MO_RegelGefunden(Term("g(a)"));
  MO_RegelGefunden(Term("s(a)"));
  MO_GleichungGefunden(Term("f(a,b)"));
  MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,a)"));
  MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,c)"));
  // Three rule searches: the one in the empty tree, the hit on g(a) and the miss on s(a); both
  // subsumption queries count, whether they succeed or not.
  EXPECT_EQ(Stat.RegelSuchen - before.RegelSuchen, 3u);
  EXPECT_EQ(Stat.GleichungSuchen - before.GleichungSuchen, 1u);
  EXPECT_EQ(Stat.SubsumptionsSuchen - before.SubsumptionsSuchen, 2u);
}

// One usability case: label, birthday, death day (-1 for none), block flag and the expected search
// result.
struct Nutzbar {
  const char *was;
  int64_t geburt, tod;
  int blockiert;
  int erwartet;
};

TEST_F(Match, UsabilityByBirthdayDeathTimeAndBlock) {
  // The table expects the clock to stand at 10: a birthday of 10 is usable and 11 is not, a death
  // day of 10 makes the pair unusable and 11 does not.
  const Nutzbar cases[] = {
      {"alive", 1, -1, 0, 1},           {"born at the clock", 10, -1, 0, 1},
      {"born after the clock", 11, -1, 0, 0}, {"dies at the clock", 1, 10, 0, 0},
      {"dies after the clock", 1, 11, 0, 1},  {"blocked", 1, -1, 1, 0},
  };
  for (const Nutzbar &c : cases) {
    SCOPED_TRACE(c.was);
    // The tree is cleared for each case, so only that case's rule can be found.
    BO_BaumInitialisieren(&RE_Regelbaum);
    TermpaarT *p = Regel("g(x1)", "x1", c.geburt);
    p->todesTag = c.tod;
    p->Blockiert = c.blockiert;
    EXPECT_EQ(MO_RegelGefunden(Term("g(a)")), c.erwartet);
  }
}

TEST_F(Match, NewestUsablePairOfALeafWins) {
  TermpaarT *old = Regel("g(x1)", "x1");
  TermpaarT *young = Regel("g(x1)", "a");
  ASSERT_EQ(MO_RegelGefunden(Term("g(b)")), 1);
  EXPECT_EQ(MO_AngewendetesObjekt, young);
  // A death day of 5, before the clock, retires the young pair, and the search falls back to the
  // older pair on the same leaf.
  young->todesTag = 5;
  ASSERT_EQ(MO_RegelGefunden(Term("g(b)")), 1);
  EXPECT_EQ(MO_AngewendetesObjekt, old);
}

TEST_F(Match, EquationsOnlyForOrderedInstances) {
  TermpaarT *e = Gleichung("f(x1,x2)", "f(x2,x1)");
  // Under the path ordering a > b, so f(a,b) > f(b,a).
  ASSERT_EQ(MO_GleichungGefunden(Term("f(a,b)")), 1);
  // The equation is stored in both orientations, and either one may be the one reported.
  EXPECT_TRUE(MO_AngewendetesObjekt == e || MO_AngewendetesObjekt == e->Gegenrichtung);
  EXPECT_EQ(MO_GleichungGefunden(Term("f(b,a)")), 0);
  // With equal arguments both sides of the instance coincide, so it is not ordered and is not
  // used.
  EXPECT_EQ(MO_GleichungGefunden(Term("f(a,a)")), 0);
}

TEST_F(Match, InstanceTermsOnlyWhileTheOrderingIsTotal) {
  // The right side has x2, which is missing on the left; the instance term h(x1,c) supplies a
  // value for it.
  TermpaarT *e = Gleichung("g(x1)", "h(x1,x2)");
  e->Instanzterm = Term("h(x1,c)");
  TermzelleT *t = Term("g(a)");
  ORD_OrdnungTotal = 1;
  ASSERT_EQ(MO_GleichungGefunden(t), 1);
  EXPECT_EQ(MO_AngewendetesObjekt, e);
  MO_SigmaRInEZ();
  EXPECT_EQ(T(t), "h(a,c)");
  // ORD_OrdnungTotal is global; turning it off again also keeps later tests unaffected.
  ORD_OrdnungTotal = 0;
  EXPECT_EQ(MO_GleichungGefunden(Term("g(a)")), 0);
}

TEST_F(Match, ExcludedRootIsNeverReported) {
  Regel("g(x1)", "x1");
  TermzelleT *t = Term("g(g(a))");
  MO_WurzelAusschliessen(t);
  EXPECT_EQ(MO_RegelGefunden(t), 0);
  // The exclusion applies to the cell t alone: the inner g(a) at t->Nachf is still found.
  EXPECT_EQ(MO_RegelGefunden(t->Nachf), 1);
  MO_WurzelFreigeben();
  EXPECT_EQ(MO_RegelGefunden(t), 1);
}

// ---- enumerations ----

TEST_F(Match, RuleEnumerationGivesTheNewestUsableRuleOfEachLeaf) {
  Regel("f(x1,x2)", "x1");
  // f(x1,x2) -> x1 and -> x2 share a leaf, so only the newer n1 is reported for it; f(b,x1) does
  // not match f(a,a). That leaves two results, n2 first.
  TermpaarT *n1 = Regel("f(x1,x2)", "x2");
  TermpaarT *n2 = Regel("f(x1,a)", "b");
  Regel("f(b,x1)", "c");
  MO_AllRegelMatchInit(Term("f(a,a)"));
  std::vector<TermpaarT *> seen;
  for (TermpaarT *p; MO_AllRegelMatchNext(&p);) seen.push_back(p);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], n2);
  EXPECT_EQ(seen[1], n1);
}

TEST_F(Match, EquationEnumerationWithAndWithoutOrderTest) {
  Gleichung("f(x1,x2)", "f(x2,x1)");
  for (int mustOrder : {0, 1}) {
    MO_AllGleichungMatchInit(Term("f(b,a)"));
    int n = 0;
    for (TermpaarT *p; MO_AllGleichungMatchNext(mustOrder, &p);) n++;
    // Without the order test both orientations of the commutation match f(b,a); with it neither
    // does, since each would give f(a,b), which is greater than f(b,a) when a > b.
    EXPECT_EQ(n, mustOrder ? 0 : 2) << mustOrder;
  }
}

// ---- rewritten copies ----

TEST_F(Match, AllTermErsetztNeuLeavesTheQuery) {
  TermzelleT *s = Term("h(g(a),c)");
  // x1 is bound to a at the subterm g(a); the copy replaces only that subterm, and a match at the
  // root instead gives just the binding of x2.
  ASSERT_EQ(MO_TermMatchen(Term("g(x1)"), Term("f(x1,x1)"), s->Nachf), 1);
  TermzelleT *n = MO_AllTermErsetztNeu(s, s->Nachf);
  EXPECT_EQ(T(n), "h(f(a,a),c)");
  EXPECT_EQ(T(s), "h(g(a),c)");
  EXPECT_EQ(EndenPruefen(n), "");
  ASSERT_EQ(MO_TermMatchen(Term("h(x1,x2)"), Term("x2"), s), 1);
  EXPECT_EQ(T(MO_AllTermErsetztNeu(s, s)), "c");
}

// ---- rewriting in place against the copy ----

struct Schritt {
  // A rule l -> r and a term that it matches at the root.
  const char *l, *r, *redex;
};

// The steps cover erasing, duplicating and reordering variables, ground sides, nonlinear left
// sides and a bare variable left side.
const Schritt kSchritte[] = {
    {"g(x1)", "x1", "g(a)"},
    {"g(x1)", "x1", "g(f(a,b))"},
    {"f(x1,x2)", "f(x2,x1)", "f(a,g(b))"},
    {"f(x1,x2)", "f(x2,x1)", "f(g(b),a)"},
    {"f(x1,x2)", "x2", "f(a,g(b))"},
    {"f(x1,x2)", "x1", "f(g(a),g(b))"},
    {"f(x1,x2)", "h(x2,x2)", "f(a,g(b))"},
    {"f(x1,x2)", "h(x2,g(x2))", "f(a,g(b))"},
    {"f(x1,x2)", "k(x1,x1,x2)", "f(g(a),s(b))"},
    {"f(x1,x2)", "a", "f(g(a),b)"},
    {"f(x1,a)", "g(x1)", "f(g(c),a)"},
    {"f(x1,x1)", "g(x1)", "f(s(a),s(a))"},
    {"f(x1,x1)", "x1", "f(s(a),s(a))"},
    {"k(x1,x1,x2)", "f(x2,x1)", "k(a,a,g(b))"},
    {"k(x1,x2,x3)", "h(x3,f(x1,x2))", "k(a,b,c)"},
    {"a", "b", "a"},
    {"a", "g(b)", "a"},
    {"g(a)", "c", "g(a)"},
    {"x1", "g(x1)", "f(a,b)"},
    {"x1", "g(x1)", "a"},
    {"x1", "x1", "f(a,b)"},
    {"x1", "h(x1,x1)", "g(c)"},
};

// Context in which the redex is a proper subterm; the redex goes at #1.
const char *const kKontexte[] = {"g(#1)", "h(#1,c)", "h(c,#1)", "k(a,#1,b)", "f(g(#1),s(#1))"};

// Every #1 is replaced, so f(g(#1),s(#1)) holds the redex twice.
std::string Einsetzen(const std::string &context, const std::string &redex) {
  std::string out = context;
  for (size_t at; (at = out.find("#1")) != std::string::npos;) out.replace(at, 2, redex);
  return out;
}

TEST_F(Match, InPlaceRewriteAgreesWithTheCopyKeepsEndsAndBalancesThePool) {
  for (const Schritt &c : kSchritte) {
    for (int ctx = -1; ctx < static_cast<int>(std::size(kKontexte)); ctx++) {
      const std::string text = ctx < 0 ? c.redex : Einsetzen(kKontexte[ctx], c.redex);
      SCOPED_TRACE(std::string(c.l) + " -> " + c.r + " in " + text);
      TermzelleT *l = Term(c.l), *r = Term(c.r);
      BO_TermpaarNormierenAlsKP(l, r);
      TermzelleT *t = Term(text);
      // The first redex of that shape in preorder.
      TermzelleT *p = t, *pred = nullptr;
      if (ctx >= 0) {
        const std::vector<SymbolT> want = Symbole(Term(c.redex));
        // The walk stops only because the context does contain the redex; pred ends as the cell
        // before it, which the in-place variant has to relink.
        for (pred = t, p = t->Nachf; Symbole(p) != want; pred = p, p = p->Nachf) {
        }
      }
      ASSERT_EQ(MO_TermMatchen(l, r, p), 1);
      // The expected copy is built before the in-place rewrite, which changes t.
      TermzelleT *expected = MO_AllTermErsetztNeu(t, p);
      const long sizeBefore = TO_Termlaenge(t);
      // The last cell of the redex is recorded now, because after the rewrite the new first cell's
      // Ende must be this same cell.
      TermzelleT *lastOfRedex = p->Ende;
      const size_t freeBefore = FreilistenLaenge();
      // At the root MO_SigmaRInEZ rewrites through the cell t; under a parent MO_SigmaRInLZ
      // returns the new first cell, and the caller links it in from pred.
      if (pred == nullptr) {
        MO_SigmaRInEZ();
        EXPECT_EQ(TO_TermeGleich(t, expected), 1) << T(t) << " vs " << T(expected);
      } else {
        TermzelleT *first = MO_SigmaRInLZ();
        pred->Nachf = first;
        EXPECT_EQ(TO_TermeGleich(t, expected), 1) << T(t) << " vs " << T(expected);
        // The kept last cell still ends the result.
        EXPECT_EQ(first->Ende, lastOfRedex);
      }
      EXPECT_EQ(EndenPruefen(t), "");
      EXPECT_EQ(TO_TermKonsistent(t), 1);
      // Cells taken from the free list must equal the growth of the term: g(x1) -> x1 on g(a)
      // shrinks it by one, returns one cell, and gives taken = -1.
      const long taken = static_cast<long>(freeBefore) - static_cast<long>(FreilistenLaenge());
      EXPECT_EQ(taken, TO_Termlaenge(t) - sizeBefore);
      TO_TermLoeschen(expected);
      TO_TermLoeschen(t);
    }
  }
}

TEST_F(Match, SubtermRewriteReturnsTheMovedCell) {
  TermzelleT *t = Term("f(g(a),c)");
  TermzelleT *g = t->Nachf, *a = g->Nachf;
  Regel("g(x1)", "x1");
  ASSERT_EQ(MO_RegelGefunden(g), 1);
  const size_t freeBefore = FreilistenLaenge();
  TermzelleT *first = MO_SigmaRInLZ();
  // The returned first cell is the old cell a itself; the g cell goes to the head of the free
  // list, so the list grows by exactly one.
  EXPECT_EQ(first, a);
  t->Nachf = first;
  EXPECT_EQ(T(t), "f(a,c)");
  EXPECT_EQ(FreilistenLaenge(), freeBefore + 1);
  EXPECT_EQ(static_cast<TermzelleT *>(TO_FreispeicherManager.Freiliste), g);
}

TEST_F(Match, MarksOfARewrite) {
  // Skeleton cells 0, inserted roots 1.
  TermzelleT *t = Term("f(s(a),b)");
  ASSERT_EQ(MO_TermMatchen(Term("f(x1,x2)"), Term("h(x2,g(x1))"), t), 1);
  MO_SigmaRInEZ();
  ASSERT_EQ(T(t), "h(b,g(s(a)))");
  std::vector<int> marks;
  // The cells inside a moved subterm keep whatever marks they had.
  for (TermzelleT *c = t; c != t->Ende; c = c->Nachf) marks.push_back(c->Marke);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 0, 1}));
  // One cell for one cell: 1 at the root, 0 below it.
  TermzelleT *u = Term("a");
  ASSERT_EQ(MO_TermMatchen(Term("a"), Term("b"), u), 1);
  MO_SigmaRInEZ();
  EXPECT_EQ(u->Marke, 1);
  TermzelleT *v = Term("g(a)");
  ASSERT_EQ(MO_TermMatchen(Term("a"), Term("b"), v->Nachf), 1);
  // The same one-cell rewrite done through MO_SigmaRInLZ under g leaves mark 0.
  v->Nachf = MO_SigmaRInLZ();
  EXPECT_EQ(v->Nachf->Marke, 0);
}

// ---- differential: the tree search against a textbook matcher ----

TEST_F(Match, RandomRuleSetsAgreeWithTheTextbookMatcher) {
  // The fixed seed keeps the rule sets and queries the same from run to run.
  std::mt19937 rng(7);
  const std::vector<SymbolT> funcs = {0, 1, 2, 3};  // f h g s
  const std::vector<SymbolT> consts = {5, 6, 7};
  // Writes a random term in preorder into out. In patterns, 2 of 10 leaf picks become variables,
  // with v ranging from 1 to vars + 1, so variables appear in order and may repeat: with vars 0
  // the first variable is x1, and after it x1 or x2.
  std::function<void(SymV &, int, int &, bool)> zufall = [&](SymV &out, int depth, int &vars,
                                                            bool pattern) {
    const int pick = static_cast<int>(rng() % 10);
    if (depth == 0 || pick < 4) {
      if (pattern && pick < 2) {
        const int v = static_cast<int>(rng() % (vars + 1)) + 1;
        if (v > vars) vars = v;
        out.push_back(static_cast<SymbolT>(-v));
      } else {
        out.push_back(consts[rng() % consts.size()]);
      }
      return;
    }
    const SymbolT f = funcs[rng() % funcs.size()];
    out.push_back(f);
    for (int i = 0; i < SO_Stelligkeit(f); i++) zufall(out, depth - 1, vars, pattern);
  };
  for (int round = 0; round < 40; round++) {
    BO_BaumInitialisieren(&RE_Regelbaum);
    std::vector<std::pair<SymV, SymV>> rules;
    for (int i = 0; i < 6; i++) {
      SymV l, r;
      int vars = 0;
      // Each left side has a function symbol at its root, so no rule has a bare variable as its
      // left side; right sides come out ground.
      l.push_back(funcs[rng() % funcs.size()]);
      for (int a = 0; a < SO_Stelligkeit(l[0]); a++) zufall(l, 2, vars, true);
      int rv = 0;
      zufall(r, 2, rv, false);
      TermzelleT *lt = AusVek(l), *rt = AusVek(r);
      int depth;
      TermpaarT *p = NeuesPaar(EinzelzellKopie(lt), EinzelzellKopie(rt), &depth);
      p->Nummer = ++regeln;
      p->geburtsTag = 1;
      BO_TermpaarEinfuegen(&RE_Regelbaum, p, depth);
      // The reference rules are read back from the stored pair, so they cover exactly what the
      // tree holds.
      rules.push_back({Vek(p->linkeSeite), Vek(p->rechteSeite)});
    }
    for (int q = 0; q < 30; q++) {
      SymV tv;
      int none = 0;
      zufall(tv, 3, none, false);
      TermzelleT *t = AusVek(tv);
      bool any = false;
      for (auto &rule : rules) {
        std::map<SymbolT, SymV> sigma;
        // A rule matches only if its left side matches from position 0 and RefEnde confirms that
        // the whole query vector was used.
        any |= RefMatch(rule.first, tv, 0, sigma) && RefEnde(tv, 0) == tv.size();
      }
      const int found = MO_RegelGefunden(t);
      ASSERT_EQ(found, any ? 1 : 0) << T(t);
      if (!found) continue;
      std::map<SymbolT, SymV> sigma;
      // The reported pair is checked by matching its own left side again and instantiating its
      // right side with those bindings.
      ASSERT_TRUE(RefMatch(Vek(MO_AngewendetesObjekt->linkeSeite), tv, 0, sigma));
      const SymV expected = RefInstanz(Vek(MO_AngewendetesObjekt->rechteSeite), sigma);
      MO_SigmaRInEZ();
      EXPECT_EQ(Vek(t), expected);
      EXPECT_EQ(EndenPruefen(t), "");
    }
  }
}

// ---- direct matching, pairs and Skolem variants ----

TEST_F(Match, DirectMatchingTable) {
  struct Fall {
    const char *p, *t;
    int generalisierung;
  } cases[] = {
      {"f(x1,x2)", "f(a,g(b))", 1}, {"f(x1,x1)", "f(g(b),g(b))", 1}, {"f(x1,x1)", "f(a,b)", 0},
      {"g(x1)", "f(a,b)", 0},       {"x1", "k(a,b,c)", 1},           {"a", "a", 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::string(c.p) + " vs " + c.t);
    // The general and the local test must agree on every case.
    EXPECT_EQ(MO_TermIstGeneralisierung(Term(c.p), Term(c.t)), c.generalisierung);
    EXPECT_EQ(MO_TermIstGeneralisierungLokal(Term(c.p), Term(c.t)), c.generalisierung);
  }
  // Consistent with the bindings in force, which are kept.
  ASSERT_EQ(MO_TermIstGeneralisierung(Term("g(x1)"), Term("g(a)")), 1);
  // x1 stays bound to a from the line above, so f(b,b) conflicts with it.
  EXPECT_EQ(MO_SigmaTermIstGeneralisierung(Term("f(x1,x2)"), Term("f(a,b)")), 1);
  EXPECT_EQ(MO_SigmaTermIstGeneralisierung(Term("f(x1,x2)"), Term("f(b,b)")), 0);
}

TEST_F(Match, PairMatchingSharesBindings) {
  // Both pairs share one binding set: x1 bound to a by f(a,b) rules out g(b), while x3, which
  // occurs only in the second pattern, binds freely.
  EXPECT_EQ(MO_TermpaarMatchen(Term("f(x1,x2)"), Term("g(x1)"), Term("f(a,b)"), Term("g(a)")), 1);
  EXPECT_EQ(MO_TermpaarMatchen(Term("f(x1,x2)"), Term("g(x1)"), Term("f(a,b)"), Term("g(b)")), 0);
  EXPECT_EQ(MO_TermpaarMatchen(Term("f(x1,x2)"), Term("h(x3,x2)"), Term("f(a,b)"),
                               Term("h(c,b)")),
            1);
  // By numbers: the reversed orientation of a normalised pair.
  EXPECT_EQ(MO_TermpaarMatchenNachNummern(Term("g(x2)"), Term("f(x1,g(x2))"), Term("g(b)"),
                                          Term("f(a,g(b))")),
            1);
  EXPECT_EQ(MO_TermpaarMatchenNachNummern(Term("g(x2)"), Term("f(x1,g(x2))"), Term("g(b)"),
                                          Term("f(a,g(c))")),
            0);
}

// A blocked equation is under its own ground-joinability test and subsumes nothing;
// the instance term plays no role.
TEST_F(Match, EquationSubsumptionIgnoresInstanceTermButNotBlockOrDeath) {
  TermpaarT *e = Gleichung("f(x1,x2)", "f(x2,x1)");
  e->Instanzterm = Term("a");
  EXPECT_EQ(MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,a)")), 1);
  EXPECT_EQ(MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,c)")), 0);
  e->Blockiert = 1;
  // Blocking one orientation leaves the other one, which still subsumes; blocking both, or a death
  // day of 3 on both, stops it.
  EXPECT_EQ(MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,a)")), 1);  // the mirror
  e->Gegenrichtung->Blockiert = 1;
  EXPECT_EQ(MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,a)")), 0);
  e->Blockiert = e->Gegenrichtung->Blockiert = 0;
  e->todesTag = 3;
  e->Gegenrichtung->todesTag = 3;
  EXPECT_EQ(MO_GleichungSubsummiert(Term("f(a,b)"), Term("f(b,a)")), 0);
}

TEST_F(Match, SkolemVariant) {
  // The specification's equation f(x, y) = y puts f in the equations; g does not occur.
  EXPECT_EQ(MO_TermpaarSkolemvariante(Term("f(x1,x1)"), Term("g(x1)"), Term("f(a,a)"),
                                      Term("g(b)")),
            1);
  // Swapping the two terms still counts as a variant.
  EXPECT_EQ(MO_TermpaarSkolemvariante(Term("f(x1,x1)"), Term("g(x1)"), Term("g(b)"),
                                      Term("f(a,a)")),
            1);
  EXPECT_EQ(MO_TermpaarSkolemvariante(Term("f(x1,x1)"), Term("g(x1)"), Term("f(a,b)"),
                                      Term("g(a)")),
            0);
  EXPECT_EQ(MO_TermeSkolemGleich(Term("g(a)"), Term("g(b)")), 1);
  EXPECT_EQ(MO_TermeSkolemGleich(Term("f(a,b)"), Term("f(a,c)")), 0);
}

// The bank only grows, and an earlier test may have grown it: the sizes are taken from
// where it stands.
TEST_F(Match, BindingArrayGrowsAndKeepsBindings) {
  const int n = MO_AusdehnungReduktionsvariablenbank();
  EXPECT_GE(n, 4);
  EXPECT_EQ(n % 4, 0);
  // A negative argument asks for at least that many slots: n+21 rounds up to n+24, the next
  // multiple of 4, and the request of 5 that follows does not shrink the bank.
  MO_VariablenfeldAnpassen(-(n + 21));
  EXPECT_EQ(MO_AusdehnungReduktionsvariablenbank(), n + 24);
  MO_VariablenfeldAnpassen(-5);
  EXPECT_EQ(MO_AusdehnungReduktionsvariablenbank(), n + 24);
  // Variables n + 25 .. n + 64, bound in that order: the bank grows while it holds the
  // bindings made so far.
  std::string p = "a", t = "a";
  for (int i = 1; i <= 40; i++) {
    // With i = 1 the innermost f takes x(n+64); with i = 40 the outermost takes x(n+25), which
    // comes first in preorder.
    p = "f(x" + std::to_string(n + 24 + 41 - i) + "," + p + ")";
    t = "f(g(c)," + t + ")";
  }
  EXPECT_EQ(MO_TermIstGeneralisierung(Term(p), Term(t)), 1);
  EXPECT_GE(MO_AusdehnungReduktionsvariablenbank(), n + 64);
}

}  // namespace

namespace {

TEST_F(Match, ObjektAnwendbarTriesBothDirectionsOfAnEquation) {
  TermpaarT *e = Gleichung("g(x1)", "s(x1)");  // g > s: only g(x) -> s(x) is ordered
  TermzelleT *t = Term("s(a)");
  // Only the orientation g(x1) -> s(x1) is ordered, and it does not match s(a).
  EXPECT_EQ(MO_ObjektAnwendbar(e, t), 0);
  TermzelleT *u = Term("g(a)");
  ASSERT_EQ(MO_ObjektAnwendbar(e->Gegenrichtung, u), 1);
  // The orientation passed is e->Gegenrichtung, yet the search reports e, the orientation that was
  // ordered and applied.
  EXPECT_EQ(MO_AngewendetesObjekt, e);
  MO_SigmaRInEZ();
  EXPECT_EQ(T(u), "s(a)");
  TermpaarT *r = Regel("s(x1)", "g(x1)");  // a rule applies by matching alone
  ASSERT_EQ(MO_ObjektAnwendbar(r, t), 1);
  EXPECT_EQ(MO_AngewendetesObjekt, r);
}

TEST_F(Match, ObjektAnwendenNeuBuildsACopy) {
  TermpaarT *r = Regel("g(x1)", "f(x1,x1)");
  TermzelleT *s = Term("h(g(a),b)"), *out = nullptr;
  ASSERT_EQ(MO_ObjektAnwendenNeu(r, s, &out, s->Nachf), 1);
  EXPECT_EQ(T(out), "h(f(a,a),b)");
  EXPECT_EQ(T(s), "h(g(a),b)");
  // At the root h(g(a),b) does not match g(x1), so no copy is made.
  EXPECT_EQ(MO_ObjektAnwendenNeu(r, s, &out, s), 0);
  TermpaarT *e = Gleichung("s(x1)", "h(x1,x2)");
  e->Instanzterm = Term("h(x1,c)");
  TermzelleT *u = Term("s(b)");
  ORD_OrdnungTotal = 0;
  // The extra right-side variable needs the instance term, which is used only while
  // ORD_OrdnungTotal is 1; the flag is set back to 0 at the end.
  EXPECT_EQ(MO_ObjektAnwendenNeu(e, u, &out, u), 0);
  ORD_OrdnungTotal = 1;
  ASSERT_EQ(MO_ObjektAnwendenNeu(e, u, &out, u), 1);
  EXPECT_EQ(T(out), "h(b,c)");
  ORD_OrdnungTotal = 0;
}

TEST_F(Match, AnEnumerationLeftEarlyDoesNotBlockTheSearches) {
  Regel("g(x1)", "x1");
  Regel("g(a)", "b");
  MO_AllRegelMatchInit(Term("g(a)"));
  TermpaarT *p;
  ASSERT_EQ(MO_AllRegelMatchNext(&p), 1);
  // An enumeration abandoned after its first result must not keep a later single search from
  // finding g(c).
  EXPECT_EQ(MO_RegelGefunden(Term("g(c)")), 1);
}

}  // namespace
