/*
 * Tests the constraint solver against an independent reference: a textbook path ordering on ground
 * trees (Lpo), checked by brute force over a fixed universe of small ground terms. Random
 * constraints are kept twice, as BaumT trees for the reference and as term cells for the solver.
 * Each disjunction of contexts the solver returns is read back as plain constraint lists
 * (AlsConstraints) and evaluated under every substitution drawn from the universe. SetUp sets up
 * the ordering and precedence before each test, and TearDown frees every term cell collected in
 * terms. The hand-written cases cover satisfiability, binding, bounded searches, sorting,
 * minimising, merging, error exits in a child process and the term-based driver.
 */
#include "INF/ConstraintSolver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "KORBASE/Aufwaertsrufe.h"
#include "Kindprozess.h"
#include "ORD/Ordnungshilfen.h"

namespace {

// f/2, g/1, a, b: symbols 0 to 3.
const char *const kSignatur = "  f : ANY ANY -> ANY\n  g : ANY -> ANY\n  a, b : -> ANY\n";
// Variables are negative symbols: x1 is -1, x2 is -2, as Zufall and AlsConstraints build them.
constexpr SymbolT F = 0, G = 1, A = 2, B = 3;

// ---- a textbook path ordering on ground trees ----

bool Lpo(const BaumT &s, const BaumT &t) {
  // A variable is above nothing, and a non-variable is above a variable exactly when the variable
  // occurs in it, so variable operands still get a defined answer.
  if (s.f < 0) return false;
  if (t.f < 0) return Vorkommen(t.f, s) > 0;
  // Subterm case: s is above t if some argument equals t or is above it, e.g. f(a,b) > b because
  // its second argument is b.
  for (const BaumT &a : s.args)
    if (a == t || Lpo(a, t)) return true;
  // Both the precedence case and the lexicographic case also require s to be above every argument
  // of t.
  const auto aboveAll = [&] {
    for (const BaumT &b : t.args)
      if (!Lpo(s, b)) return false;
    return true;
  };
  // Different heads: s wins only if its head is greater in precedence and it dominates t's
  // arguments. With f.g.a.b, f(a,a) > g(b) needs f above g and f(a,a) > b.
  if (s.f != t.f) return PR_Praezedenz(s.f, t.f) == Groesser && aboveAll();
  // Same head, so same arity: the first differing argument decides. If all arguments are equal the
  // loop ends and s is not above t.
  for (size_t i = 0; i < s.args.size(); i++)
    if (!(s.args[i] == t.args[i])) return Lpo(s.args[i], t.args[i]) && aboveAll();
  return false;
}

// Any kind other than CO_Gt or CO_Eq is checked as "greater or equal".
bool Haelt(const BaumT &s, const BaumT &t, int32_t kind) {
  switch (kind) {
    case CO_Gt: return Lpo(s, t);
    case CO_Eq: return s == t;
    default: return s == t || Lpo(s, t);
  }
}

// The tree of the term starting at cell c; c moves past it.
BaumT BaumAb(const TermzelleT *&c) {
  // The cells are in prefix order: a symbol, then as many subterms as SO_Stelligkeit gives for it,
  // each read recursively.
  BaumT t{c->Symbol, {}};
  c = c->Nachf;
  for (int i = 0; i < SO_Stelligkeit(t.f); i++) t.args.push_back(BaumAb(c));
  return t;
}
BaumT Baum(const TermzelleT *t) {
  // A copy of the pointer, so the caller's pointer is not moved past the term.
  const TermzelleT *c = t;
  return BaumAb(c);
}

// The reference form of one solver constraint, kept beside the cell form.
struct Constraint {
  BaumT s, t;
  int32_t kind;
};

// sigma[i] is the value of variable -(i+1).
bool Erfuellt(const std::vector<Constraint> &cs, const std::vector<BaumT> &sigma) {
  // Every constraint must hold after substitution, so an empty list is always satisfied.
  for (const Constraint &c : cs)
    if (!Haelt(Ersetzt(c.s, sigma), Ersetzt(c.t, sigma), c.kind)) return false;
  return true;
}

// A context read as a constraint: every binding an equation, every solved constraint.
std::vector<Constraint> AlsConstraints(const ContextStruct *context) {
  std::vector<Constraint> cs;
  // Bindings are indexed by negative variable numbers -1 to -n, and null entries are unbound
  // variables that add nothing.
  const int64_t n = CO_bindingsSize(context->bindings);
  for (int64_t i = 1; i <= n; i++)
    if (const TermzelleT *u = context->bindings[-i])
      cs.push_back({BaumT{static_cast<SymbolT>(-i), {}}, Baum(u), CO_Eq});
  for (const EConsT *e = context->solved; e != nullptr; e = e->next)
    cs.push_back({Baum(e->s), Baum(e->t), e->kind});
  return cs;
}

// T and D render a term or a DCons list through the same printers the solver uses, so tests can
// compare texts.
std::string T(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}
std::string D(DConsT *d) {
  return Geschrieben([&](FILE *stream) { CO_printDConsList(stream, d); });
}

struct ConstraintSolver : ::testing::Test {
  std::vector<TermzelleT *> terms;
  void SetUp() override { Aufsetzen("f.g.a.b"); }
  void Aufsetzen(const std::string &prec) {
    // The order matters: the signature and the LPO ordering come first, then the precedence
    // option, and only then the solver setup.
    OrdAufsetzen("  LPO\n", false, kSignatur);
    ASSERT_EQ(ORD_InitAposteriori("", ("cons:prec=" + prec).c_str()), 1);
    // The tests use at most the variables x1 to x3.
    BO_Variablenbankgrenze = -3;
    PA_Paras.mergeDCons = 0;
    CO_InitAposteriori();
    // Each test starts with no current context left over from an earlier one.
    CO_setCurrentContext(nullptr);
  }
  void TearDown() override {
    // This covers both the terms made by Neu and the cells the random tests push directly.
    for (TermzelleT *t : terms) TO_TermLoeschen(t);
    PA_Paras.mergeDCons = 0;
  }
  TermzelleT *Neu(const char *text) {
    terms.push_back(Term(text));
    return terms.back();
  }
  // Constraints as "s > t", "s = t", "s >= t" texts.
  EConsT *Liste(std::initializer_list<const char *> texts) {
    // link always points at the slot for the next node, so the list keeps the order of the texts.
    EConsT *first = nullptr, **link = &first;
    for (const char *text : texts) {
      std::string x = text;
      size_t p;
      int32_t kind;
      size_t len = 1;
      // ">=" is tested before ">", because ">" alone would match the first character of ">=" and
      // leave "= x2" as the right side. For "x1 >= x2", p is 3 and len is 2, giving "x1 " and "
      // x2".
      if ((p = x.find(">=")) != std::string::npos) {
        kind = CO_Ge;
        len = 2;
      } else if ((p = x.find('>')) != std::string::npos) {
        kind = CO_Gt;
      } else {
        p = x.find('=');
        kind = CO_Eq;
      }
      *link = CO_newSingleEcons(Neu(x.substr(0, p).c_str()), Neu(x.substr(p + len).c_str()), kind);
      link = &(*link)->next;
    }
    return first;
  }
};

// ---- random constraints against brute force ----

struct Zufall {
  std::mt19937 rng;
  int vars;
  explicit Zufall(unsigned seed, int v) : rng(seed), vars(v) {}
  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Trees have depth at most 2, because depth 2 always gives a leaf. A leaf is chosen with chance
  // 4/10 at depth 0 and 6/10 at depth 1.
  BaumT Term(int depth) {
    if (depth >= 2 || Zahl(0, 9) < 4 + 2 * depth) {
      // r 0 and 1 give a and b, and r from 2 gives the variable -(r-1). With vars = 2, r = 3 gives
      // -2, that is x2.
      const int r = Zahl(0, 1 + vars);
      if (r < 2) return {static_cast<SymbolT>(A + r), {}};
      return {static_cast<SymbolT>(-(r - 1)), {}};
    }
    if (Zahl(0, 1)) return {G, {Term(depth + 1)}};
    return {F, {Term(depth + 1), Term(depth + 1)}};
  }
};

// t1 holds the 8 terms a, b, g(a), g(b) and the four f(x,y) over {a,b}. The universe then adds the
// 8 g(t1) and the f(t1[i],t1[j]) for i in 0,2,4,6 and j in 1,4,7, for 28 terms in all.
std::vector<BaumT> GrundTerme() {
  std::vector<BaumT> t1 = {{A, {}}, {B, {}}};
  const std::vector<BaumT> t0 = t1;
  for (const BaumT &x : t0) t1.push_back({G, {x}});
  for (const BaumT &x : t0)
    for (const BaumT &y : t0) t1.push_back({F, {x, y}});
  std::vector<BaumT> all = t1;
  for (const BaumT &x : t1) all.push_back({G, {x}});
  for (size_t i = 0; i < t1.size(); i += 2)
    for (size_t j = 1; j < t1.size(); j += 3) all.push_back({F, {t1[i], t1[j]}});
  return all;
}

// Every returned solution implies the constraints and, with no bound, the solutions
// together cover every ground solution over a universe of small ground terms;
// satisfiability agrees with the existence of a solution where brute force finds one,
// and "unsatisfiable" comes only where it finds none.
TEST_F(ConstraintSolver, SolutionsAreSoundAndCompleteOnSmallGroundTerms) {
  const std::vector<BaumT> universe = GrundTerme();
  const char *const precs[] = {"f.g.a.b", "g.f.b.a", "a.f.g.b", "b.a.g.f"};
  int satisfiable = 0, unsatisfiable = 0;
  for (int p = 0; p < 4; p++) {
    Aufsetzen(precs[p]);
    Zufall z(77 + p, 2);
    for (int round = 0; round < 150; round++) {
      // Every third round uses three variables, which cubes the brute-force space instead of
      // squaring it.
      z.vars = round % 3 == 0 ? 3 : 2;
      std::vector<Constraint> cs;
      EConsT *list = nullptr, **link = &list;
      const int count = z.Zahl(1, 3);
      std::string text;
      for (int i = 0; i < count; i++) {
        Constraint c{z.Term(0), z.Term(0), static_cast<int32_t>(z.Zahl(0, 2))};
        cs.push_back(c);
        // The cells go into terms so that TearDown frees them, and the last two entries are this
        // constraint's sides.
        terms.push_back(Zellen(c.s));
        terms.push_back(Zellen(c.t));
        *link = CO_newSingleEcons(terms[terms.size() - 2], terms.back(), c.kind);
        link = &(*link)->next;
        text += Text(c.s) + " " + std::to_string(c.kind) + " " + Text(c.t) + "; ";
      }
      SCOPED_TRACE(std::string(precs[p]) + ": " + text);
      ContextStruct *context = CO_newContext(CO_allocBindings());
      DConsT *solutions = CO_getAllSolutions(list, context);
      const int sat = CO_satisfiableUnder(list, context);
      std::vector<std::vector<Constraint>> alternatives;
      for (DConsT *d = solutions; d != nullptr; d = d->next) alternatives.push_back(AlsConstraints(d->context));
      // The satisfiability check must agree with whether the full search found any alternative.
      EXPECT_EQ(sat, solutions != nullptr) << D(solutions);
      bool found = false;
      const size_t n = universe.size();
      // k counts in base n: x1 is universe[k % n], x2 is universe[(k / n) % n] and x3 is
      // universe[k / (n*n)]. With n = 28, k = 30 gives x1 = g(a) and x2 = b.
      const size_t total = z.vars == 3 ? n * n * n : n * n;
      for (size_t k = 0; k < total; k++) {
        std::vector<BaumT> sigma = {universe[k % n], universe[(k / n) % n]};
        if (z.vars == 3) sigma.push_back(universe[k / (n * n)]);
        const bool holds = Erfuellt(cs, sigma);
        found |= holds;
        bool covered = false;
        for (const auto &alt : alternatives) {
          // Soundness: any alternative that admits sigma must imply the original constraints under
          // it.
          if (!Erfuellt(alt, sigma)) continue;
          covered = true;
          ASSERT_TRUE(holds) << "a solution admits a non-solution: " << D(solutions);
        }
        // Completeness on the universe: some alternative admits sigma exactly when the original
        // holds.
        ASSERT_EQ(covered, holds) << "missed: " << Text(sigma[0]) << ", " << Text(sigma[1]) << " in "
                                  << D(solutions);
      }
      // Only this direction is checked, because a finite universe can miss solutions that need
      // larger terms.
      if (!sat) {
        EXPECT_FALSE(found);
      }
      (sat ? satisfiable : unsatisfiable)++;
      CO_deleteDConsList(solutions);
      co_deleteContext(context);
      CO_deleteEConsList(list, nullptr);
    }
  }
  // Both outcomes must occur, so the random constraints really exercise both branches.
  EXPECT_GT(satisfiable, 0);
  EXPECT_GT(unsatisfiable, 0);
}

// Under a context that an earlier search produced, the solutions are those of the
// context and the new constraint together.
TEST_F(ConstraintSolver, SolutionsUnderAContextRefineIt) {
  const std::vector<BaumT> universe = GrundTerme();
  Zufall z(4242, 3);
  for (int round = 0; round < 150; round++) {
    Constraint c1{z.Term(0), z.Term(0), static_cast<int32_t>(z.Zahl(0, 2))};
    Constraint c2{z.Term(0), z.Term(0), static_cast<int32_t>(z.Zahl(0, 2))};
    for (const Constraint *c : {&c1, &c2}) {
      terms.push_back(Zellen(c->s));
      terms.push_back(Zellen(c->t));
    }
    EConsT *e1 = CO_newSingleEcons(terms[terms.size() - 4], terms[terms.size() - 3], c1.kind);
    EConsT *e2 = CO_newSingleEcons(terms[terms.size() - 2], terms.back(), c2.kind);
    SCOPED_TRACE(Text(c1.s) + " " + std::to_string(c1.kind) + " " + Text(c1.t) + "; " + Text(c2.s) +
                 " " + std::to_string(c2.kind) + " " + Text(c2.t));
    // The outer search has no context. Each outer alternative then serves as the context for
    // solving c2.
    DConsT *outer = CO_getAllSolutions(e1, nullptr);
    for (DConsT *o = outer; o != nullptr; o = o->next) {
      // Each outer context already stands for part of c1's solutions, so the reference is that
      // context plus c2.
      std::vector<Constraint> both = AlsConstraints(o->context);
      both.push_back(c2);
      DConsT *inner = CO_getAllSolutions(e2, o->context);
      EXPECT_EQ(CO_satisfiableUnder(e2, o->context), inner != nullptr);
      std::vector<std::vector<Constraint>> alternatives;
      for (DConsT *d = inner; d != nullptr; d = d->next) alternatives.push_back(AlsConstraints(d->context));
      // These are the first 12 entries of GrundTerme, which keeps the triple loop at 1728
      // substitutions.
      const size_t n = 12;  // the terms up to depth one and four of depth two
      for (size_t k = 0; k < n * n * n; k++) {
        const std::vector<BaumT> sigma = {universe[k % n], universe[(k / n) % n], universe[k / (n * n)]};
        const bool holds = Erfuellt(both, sigma);
        bool covered = false;
        for (const auto &alt : alternatives) covered |= Erfuellt(alt, sigma);
        ASSERT_EQ(covered, holds) << D(o) << " then " << D(inner);
      }
      CO_deleteDConsList(inner);
    }
    CO_deleteDConsList(outer);
    CO_deleteEcons(e1);
    CO_deleteEcons(e2);
  }
}

// Minimising keeps the set of ground solutions: every alternative dropped is covered.
TEST_F(ConstraintSolver, MinimisingAndMergingKeepTheGroundSolutions) {
  const std::vector<BaumT> universe = GrundTerme();
  for (int merge = 0; merge < 2; merge++) {
    // TearDown resets the flag afterwards, so the second pass cannot leak into other tests.
    PA_Paras.mergeDCons = merge;
    Zufall z(5 + merge, 2);
    for (int round = 0; round < 120; round++) {
      Constraint c{z.Term(0), z.Term(0), static_cast<int32_t>(z.Zahl(0, 2))};
      terms.push_back(Zellen(c.s));
      terms.push_back(Zellen(c.t));
      EConsT *list = CO_newSingleEcons(terms[terms.size() - 2], terms.back(), c.kind);
      SCOPED_TRACE(Text(c.s) + " " + std::to_string(c.kind) + " " + Text(c.t));
      DConsT *solutions = CO_getAllSolutions(list, nullptr);
      const std::string before = D(solutions);
      DConsT *minimal = CO_minimizeDCons(solutions);
      // Minimising builds a new list and leaves the input's printed form as it was.
      EXPECT_EQ(D(solutions), before);  // the input stays as it was
      EXPECT_LE(CO_dconsLength(minimal), CO_dconsLength(solutions));
      // The check runs after sorting, so sorting must keep the set of ground solutions too.
      CO_sortDCons(minimal);
      for (const BaumT &x : universe)
        for (const BaumT &y : universe) {
          const std::vector<BaumT> sigma = {x, y};
          bool inMinimal = false;
          for (DConsT *d = minimal; d != nullptr; d = d->next) inMinimal |= Erfuellt(AlsConstraints(d->context), sigma);
          ASSERT_EQ(inMinimal, Erfuellt({c}, sigma)) << before << " became " << D(minimal);
        }
      CO_deleteDConsList(minimal);
      CO_deleteDConsList(solutions);
      CO_deleteEcons(list);
    }
  }
}

// Each case must give the same answer from CO_satisfiable and from the full search. For example,
// x1 >= x2 with x2 >= x1 holds with x1 = x2, and a > b holds because a comes before b in f.g.a.b.
TEST_F(ConstraintSolver, SatisfiabilityTable) {
  struct Fall {
    std::initializer_list<const char *> list;
    int sat;
  } cases[] = {
      {{"x1 > f(x1,a)"}, 0},
      {{"x1 = g(x1)"}, 0},
      {{"x1 > x2", "x2 > x1"}, 0},
      {{"x1 > g(x2)", "x2 > g(x1)"}, 0},
      {{"x1 >= x2", "x2 >= x1"}, 1},
      {{"x1 >= x2", "x2 > x1"}, 0},
      {{"x1 = g(x2)"}, 1},
      {{"g(x1) > g(x2)", "x2 >= x1"}, 0},
      {{"f(x1,x2) = f(a,b)", "x1 > x2"}, 1},  // a above b
      {{"f(x1,x2) = f(b,a)", "x1 > x2"}, 0},
      {{"f(x1,x2) = f(a,b)", "x2 > x1"}, 0},
      {{"a > b"}, 1},
      {{"b > a"}, 0},
      {{"b >= b"}, 1},
      {{"g(x1) > f(x1,x1)"}, 0},
  };
  for (const Fall &c : cases) {
    EConsT *list = Liste(c.list);
    SCOPED_TRACE(Geschrieben([&](FILE *s) { CO_printEConsList(s, list, 1); }));
    EXPECT_EQ(CO_satisfiable(list), c.sat);
    DConsT *all = CO_getAllSolutions(list, nullptr);
    EXPECT_EQ(all != nullptr, c.sat == 1) << D(all);
    CO_deleteDConsList(all);
    CO_deleteEConsList(list, nullptr);
  }
}

TEST_F(ConstraintSolver, EqualityBindsAndTheInputStaysUnchanged) {
  EConsT *list = Liste({"x1 = g(x2)"});
  ContextStruct *context = CO_newContext(CO_allocBindings());
  // Solving with an empty caller context must leave that context unbound.
  DConsT *all = CO_getAllSolutions(list, context);
  ASSERT_EQ(CO_dconsLength(all), 1);
  // The binding is the very cell of the input's right side, compared by pointer, not a copy.
  EXPECT_EQ(CO_binding(all->context->bindings, -1), list->t);
  EXPECT_EQ(all->context->solved, nullptr);
  EXPECT_FALSE(CO_somethingBound(context->bindings));
  EXPECT_EQ(list->next, nullptr);
  EXPECT_EQ(T(list->s), "x1");
  CO_deleteDConsList(all);
  co_deleteContext(context);
  CO_deleteEConsList(list, nullptr);
}

// With f above g, f(x1,x2) > g(x3) reduces to f(x1,x2) > x3: the same disjunction.
TEST_F(ConstraintSolver, PrecedenceSplitDropsTheTopSymbol) {
  EConsT *a = Liste({"f(x1,x2) > g(x3)"});
  EConsT *b = Liste({"f(x1,x2) > x3"});
  DConsT *da = CO_getAllSolutions(a, nullptr), *db = CO_getAllSolutions(b, nullptr);
  EXPECT_EQ(D(da), D(db));
  EXPECT_NE(da, nullptr);
  CO_deleteDConsList(da);
  CO_deleteDConsList(db);
  CO_deleteEConsList(a, nullptr);
  CO_deleteEConsList(b, nullptr);
}

// The both-directions search bounds only its own second search.
TEST_F(ConstraintSolver, TheBothDirectionsBoundEndsWithItsCall) {
  // This list has at least 6 alternatives, enough to show below whether a bound is still in force.
  EConsT *many = Liste({"f(x1,x2) > f(x3,a)", "f(x2,x1) > f(g(x3),x3)"});
  DConsT *all = CO_getAllSolutions(many, nullptr);
  const int full = CO_dconsLength(all);
  ASSERT_GE(full, 6);
  TermzelleT *s = Neu("g(x1)"), *t = Neu("x1");
  // second starts as a non-null marker, so the check below sees whether the call overwrote it.
  DConsT *first = nullptr, *second = reinterpret_cast<DConsT *>(&first);
  EXPECT_EQ(CO_getAllSolutionsInBothDirections(s, t, nullptr, &first, &second), 1);
  EXPECT_EQ(CO_dconsLength(first), 1);
  EXPECT_EQ(second, nullptr);  // x1 >= g(x1) has no solution
  CO_deleteDConsList(first);
  // The same count as before shows that the both-directions call left no bound behind.
  DConsT *again = CO_getAllSolutions(many, nullptr);
  EXPECT_EQ(CO_dconsLength(again), full);
  CO_deleteDConsList(again);
  // The explicit bound stops once it is exceeded.
  DConsT *bounded = CO_getAllSolutionsLimited(many, nullptr, 2);
  // With bound 2 the search stops at the third alternative, one past the bound.
  EXPECT_EQ(CO_dconsLength(bounded), 3);
  CO_deleteDConsList(bounded);
  // The second search is bounded by 5 minus the first's size.
  TermzelleT *u = Neu("f(x1,x2)"), *v = Neu("f(x2,x1)");
  EXPECT_EQ(CO_getAllSolutionsInBothDirections(u, v, nullptr, &first, &second), 1);
  const int m = CO_dconsLength(first);
  DConsT *reverse = CO_getAllSolutions(Liste({"f(x2,x1) >= f(x1,x2)"}), nullptr);
  // With a positive remaining bound, the second list may again exceed it by one, e.g. m = 2 allows
  // at most 4. Otherwise the second search runs unbounded and matches the reverse search.
  if (5 - m > 0) {
    EXPECT_LE(CO_dconsLength(second), 5 - m + 1);
  } else {
    EXPECT_EQ(CO_dconsLength(second), CO_dconsLength(reverse));
  }
  CO_deleteDConsList(reverse);
  CO_deleteDConsList(first);
  CO_deleteDConsList(second);
  // No first solution: the second output is not written.
  DConsT *marker = reinterpret_cast<DConsT *>(&first);
  second = marker;
  EXPECT_EQ(CO_getAllSolutionsInBothDirections(t, s, nullptr, &first, &second), 0);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, marker);
  CO_deleteDConsList(all);
  CO_deleteEConsList(many, nullptr);
}

TEST_F(ConstraintSolver, SortingKeys) {
  // Three hand-made alternatives: {x1 = a}, {x1 > x2, x2 >= x3}, {x1 > x2, x1 > x3}.
  auto make = [&](std::initializer_list<std::pair<const char *, const char *>> gt, int ge, bool bind) {
    ContextStruct *c = CO_newContext(CO_allocBindings());
    if (bind) CO_setBinding(c->bindings, -1, Neu("a"));
    // CO_newEcons puts each new constraint at the head of solved.
    for (auto [l, r] : gt) c->solved = CO_newEcons(Neu(l), Neu(r), c->solved, CO_Gt);
    for (int i = 0; i < ge; i++) c->solved = CO_newEcons(Neu("x2"), Neu("x3"), c->solved, CO_Ge);
    // The nodes are taken straight from the manager, so sorting works on a list the solver never
    // built.
    DConsT *d = SV_ElementNehmen<DConsT>(&CO_DConsManager);
    d->context = c;
    d->next = nullptr;
    return d;
  };
  DConsT *bound = make({}, 0, true);
  DConsT *oneGt = make({{"x1", "x2"}}, 1, false);
  DConsT *twoGt = make({{"x1", "x2"}, {"x1", "x3"}}, 0, false);
  bound->next = oneGt;
  oneGt->next = twoGt;
  ContextStruct *cb = bound->context, *c1 = oneGt->context, *c2 = twoGt->context;
  // The nodes stay in place and their contexts move: the context with two strict constraints comes
  // first and the bound one last.
  CO_sortDCons(bound);
  EXPECT_EQ(bound->context, c2);
  EXPECT_EQ(oneGt->context, c1);
  EXPECT_EQ(twoGt->context, cb);
  // These check the counts the sort is expected to use: one bound variable and one CO_Ge
  // constraint.
  EXPECT_EQ(CO_countBound(cb->bindings), 1);
  EXPECT_EQ(CO_countKind(c1->solved, CO_Ge), 1);
  CO_deleteDConsList(bound);
}

TEST_F(ConstraintSolver, MergingFoldsGreaterAndEqualIntoGreaterOrEqual) {
  TermzelleT *x1 = Neu("x1"), *u = Neu("g(x2)");
  ContextStruct *greater = CO_newContext(CO_allocBindings());
  greater->solved = CO_newSingleEcons(x1, u, CO_Gt);
  ContextStruct *equal = CO_newContext(CO_allocBindings());
  CO_setBinding(equal->bindings, -1, u);
  // Merging must not depend on whether the strict or the equal alternative comes first.
  for (int order = 0; order < 2; order++) {
    SCOPED_TRACE(order);
    DConsT *d2 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
    DConsT *d1 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
    d1->context = order == 0 ? greater : equal;
    d2->context = order == 0 ? equal : greater;
    d1->next = d2;
    d2->next = nullptr;
    PA_Paras.mergeDCons = 0;
    // Without merging, two alternatives that imply neither each other stay apart.
    DConsT *plain = CO_minimizeDCons(d1);
    EXPECT_EQ(CO_dconsLength(plain), 2);
    PA_Paras.mergeDCons = 1;
    DConsT *merged = CO_minimizeDCons(d1);
    EXPECT_EQ(D(merged), "D (x1 :>= g(x2);)");
    EXPECT_EQ(greater->solved->kind, CO_Gt);  // the input keeps its kinds and bindings
    EXPECT_EQ(CO_binding(greater->bindings, -1), nullptr);
    CO_deleteDConsList(plain);
    CO_deleteDConsList(merged);
    // The nodes go back to the manager directly, so the shared contexts survive for the next order
    // and are deleted once at the end.
    SV_ElementZurueckgeben(&CO_DConsManager, d1);
    SV_ElementZurueckgeben(&CO_DConsManager, d2);
  }
  co_deleteContext(greater);
  co_deleteContext(equal);
}

// x1 > g(x2) implies x1 >= x2, because g(x2) > x2 by the subterm rule. The stronger alternative is
// dropped and the weaker one is kept.
TEST_F(ConstraintSolver, MinimisingDropsImpliedAlternatives) {
  ContextStruct *weak = CO_newContext(CO_allocBindings());
  weak->solved = CO_newSingleEcons(Neu("x1"), Neu("x2"), CO_Ge);
  ContextStruct *strong = CO_newContext(CO_allocBindings());
  strong->solved = CO_newSingleEcons(Neu("x1"), Neu("g(x2)"), CO_Gt);
  DConsT *d2 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
  DConsT *d1 = SV_ElementNehmen<DConsT>(&CO_DConsManager);
  d1->context = strong;
  d1->next = d2;
  d2->context = weak;
  d2->next = nullptr;
  DConsT *m = CO_minimizeDCons(d1);
  ASSERT_EQ(CO_dconsLength(m), 1);
  EXPECT_EQ(D(m), D(d2));
  CO_deleteDConsList(m);
  CO_deleteDConsList(d1);
}

// Internal errors end the run with status 4 and their text.
TEST_F(ConstraintSolver, ErrorsEndTheRun) {
  // The run ends in a child process, so its exit status and output can be checked without ending
  // the test.
  KindErgebnis r = ImKindprozess([] { CO_mergerProblem(); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("merger problem ORD_OrdIstcLPO"), std::string::npos) << r.out;
  EConsT *bad = Liste({"a > b"});
  // An invalid kind reaches the solver's comparison. It is restored before the list is deleted.
  bad->kind = 7;
  r = ImKindprozess([&] { CO_satisfiable(bad); });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("falscher compare (5)"), std::string::npos) << r.out;
  bad->kind = CO_Gt;
  CO_deleteEConsList(bad, nullptr);
}

// The driver reads constraints written as terms of a signature with and/cgt/cge/ceq.
TEST_F(ConstraintSolver, DriverReadsConstraintsFromTerms) {
  // The driver needs the connective symbols in the signature, so the ordering is set up again here
  // with a larger signature.
  OrdAufsetzen("  LPO\n", false,
               "  and, cgt, cge, ceq, f : ANY ANY -> ANY\n  g : ANY -> ANY\n"
               "  a, b, True, False : -> ANY\n");
  ASSERT_EQ(ORD_InitAposteriori("", "cons:prec=f.g.a.b"), 1);
  CO_InitAposteriori();
  struct Fall {
    const char *l, *r;
    int result;
    bool problem;
  } cases[] = {
      {"and(cgt(x1,x2),cgt(x2,x1))", "False", 1, false},
      {"and(cgt(x1,x2),cgt(x2,x1))", "True", 0, true},
      {"True", "and(cge(x1,x2),cge(x2,x1))", 1, false},
      {"False", "and(ceq(x1,g(x2)),and(cgt(x2,a),cge(g(a),x2)))", 0, true},
      {"True", "and(ceq(x1,g(x2)),and(cgt(x2,b),cge(g(b),x2)))", 1, false},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    TermzelleT *l = Neu(c.l), *r = Neu(c.r);
    // The child exits with the driver's result as its status. It flushes first, because _exit
    // skips stdio buffers and the output would be lost.
    const KindErgebnis k = ImKindprozess([&] {
      const int result = CO_testEquation(l, r);
      std::fflush(nullptr);
      _exit(result);
    });
    EXPECT_EQ(k.status, c.result);
    EXPECT_EQ(k.out.find("##Problem##") != std::string::npos, c.problem) << k.out;
  }
  TermzelleT *l = Neu("g(x1)"), *r = Neu("x1");
  const KindErgebnis k = ImKindprozess([&] {
      const int result = CO_testEquation(l, r);
      std::fflush(nullptr);
      _exit(result);
    });
  EXPECT_EQ(k.status, 1);
  // Each direction is tried as strict, greater-or-equal and equal, in that order.
  EXPECT_EQ(k.out,
            "checking g(x1) :>: x1\nchecking g(x1) :>= x1\nchecking g(x1) :=: x1\n"
            "checking x1 :>: g(x1)\nchecking x1 :>= g(x1)\nchecking x1 :=: g(x1)\n");
  // Arguments of and that are not constraint terms end the run with status 4.
  for (auto [text, message] : {std::pair{"and(x1,cgt(a,b))", "Formaterror 11"},
                               std::pair{"and(g(a),cgt(a,b))", "Formaterror 12"}}) {
    TermzelleT *t = Neu(text);
    const KindErgebnis e = ImKindprozess([&] { CO_constraintsFromTerm(t); });
    EXPECT_EQ(e.status, 4);
    EXPECT_NE(e.out.find(message), std::string::npos) << e.out;
  }
  // terms[0] is the first case's left side, because SetUp makes no terms and Neu appends in order.
  // Its conjunction becomes a two-element list in the same order.
  EConsT *list = CO_constraintsFromTerm(terms[0]);
  EXPECT_EQ(Geschrieben([&](FILE *s) { CO_printEConsList(s, list, 1); }), "x1 :>: x2;x2 :>: x1;");
  CO_deleteEConsList(list, nullptr);
}

}  // namespace
